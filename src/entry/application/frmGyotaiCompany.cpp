#include "entry/application/frmGyotaiCompany.h"

#include "data/DataChangeScope.h"
#include "data/RecordSet.h"
#include "entry/application/GyotaiSheet.h"
#include "entry/common/EntryGrid.h"
#include "entry/common/PaperPage.h"
#include "entry/common/PhoneNumberBoxes.h"
#include "entry/common/TitleBox.h"
#include "platform/widgets/TypingRules.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/mdlControlform.h"
#include "shell/mdlIMEMode.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace GyotaiSheet;
using platform::GridKey;
using platform::SpreadGrid;
using platform::grid::BorderBottom;
using platform::grid::BorderLeft;
using platform::grid::CellFormat;
using platform::grid::CellKind;
using platform::grid::HAlign;

namespace {

constexpr int DocumentIndex = 2;
constexpr int BoxHeight = 300;
constexpr double SheetWidth = 11900;
constexpr double SheetHeight = 17900;
constexpr double KogaisyaTop = 7050;
constexpr double KenninTop = 14200;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

bool plain(Qt::KeyboardModifiers m) { return !(m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)); }

}  // namespace

frmGyotaiCompany::frmGyotaiCompany(QWidget *parent) : DocumentForm(DocumentIndex, parent)
{
    SetSheetWidthFollowsControls(true);

    buildSheet();
    wireInputs();
    InitSpread();
    BuildToolbar({});
    ShowOyakoData();
    ShowPageWidget(picPage);
}

frmGyotaiCompany::~frmGyotaiCompany() = default;

// ---------------------------------------------------------------------------------------- sheet

void frmGyotaiCompany::buildSheet()
{
    picPage = AddPaperPage(QStringLiteral("vpPage"), SheetWidth, SheetHeight);
    QWidget *sheet = picPage->sheet();

    auto label = [this, sheet](const QString &text, double x, double y, double w, QFont font = PaperPage::sheetFont(),
                               Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        auto *l = new QLabel(text, sheet);
        l->setFont(font);
        l->setAlignment(align);
        Place(l, x, y, w, BoxHeight);
        return l;
    };
    auto note = [&](const QString &text, double x, double y, double w) {
        QLabel *l = label(text, x, y, w, PaperPage::sheetFont(true));
        l->setStyleSheet(QStringLiteral("color: #ff0000"));
        return l;
    };
    auto dash = [&](double x, double y) { label(QStringLiteral("－"), x, y, 250, PaperPage::sheetFont(), Qt::AlignCenter); };
    auto box = [this, sheet](int n, double x, double y, double w) {
        auto *b = txtInp[size_t(n)] = new QLineEdit(sheet);
        b->setObjectName(QStringLiteral("txtInp%1").arg(n));
        if (ItemRule(n).digits)
            b->setAlignment(Qt::AlignCenter);
        platform::setTypingLimit(b, ItemRule(n).maxLength);
        Place(b, x, y, w, BoxHeight);
        return b;
    };

    lblTitle = new TitleBox(QStringLiteral("　　親子会社に関する調書"), sheet);
    Place(lblTitle, 300, 250, 4800, 560);
    note(QStringLiteral("※国交省書式のみ入力"), 5400, 400, 2600);

    label(QStringLiteral("該当の有無について"), 300, 1050, 2000, PaperPage::sheetFont(true));
    auto *group = new QButtonGroup(this);
    const char16_t *answers[2] = {u"無", u"有"};
    for (int i : {1, 0}) {
        optUmu[size_t(i)] = new QRadioButton(QString::fromUtf16(answers[i]), sheet);
        optUmu[size_t(i)]->setObjectName(QStringLiteral("optUmu%1").arg(i));
        group->addButton(optUmu[size_t(i)], i);
        Place(optUmu[size_t(i)], i == 1 ? 2400 : 3200, 1050, 700, BoxHeight);
    }
    note(QStringLiteral("※該当無しの場合はこれ以外の項目の記入は不要です。"), 4100, 1050, 6400);

    label(QStringLiteral("資本関係に関する事項"), 300, 1600, 4000, PaperPage::sheetFont(true, 10.5));
    const QString permit[2] = {QStringLiteral("建設業許可番号(&A)"), QStringLiteral("建設業許可番号(&F)")};
    const QString tel[2] = {QStringLiteral("本店電話番号（大代表）(&B)"), QStringLiteral("本店電話番号（大代表）(&G)")};
    const QString name[2] = {QStringLiteral("商号又は名称(&D)"), QStringLiteral("商号又は名称(&I)")};
    const QString address[2] = {QStringLiteral("本店住所(&E)"), QStringLiteral("本店住所(&J)")};
    for (int b = 0; b < 2; ++b) {
        const double top = 2050 + b * 2300;
        const int n = b * BlockSize;
        label(QStringLiteral("親会社%1").arg(QChar(u'１' + b)), 400, top, 1500, PaperPage::sheetFont(true));
        double y = top + 400;
        label(permit[b], 600, y, 2500)->setBuddy(box(n, 3200, y, 450));
        dash(3650, y);
        box(n + 1, 3900, y, 900);
        y += 400;
        label(tel[b], 600, y, 2500)->setBuddy(box(n + 2, 3200, y, 700));
        dash(3900, y);
        box(n + 3, 4150, y, 550);
        dash(4700, y);
        box(n + 4, 4950, y, 550);
        PhoneNumberBoxes::Join(txtInp[size_t(n + 2)], txtInp[size_t(n + 3)], txtInp[size_t(n + 4)]);
        chkKousei[size_t(b)] = new QCheckBox(QStringLiteral("←更正会社・再生手続き中の会社の場合はチェックをつけます(&C)"), sheet);
        chkKousei[size_t(b)]->setObjectName(QStringLiteral("chkKousei%1").arg(b));
        chkKousei[size_t(b)]->setFont(PaperPage::sheetFont());
        Place(chkKousei[size_t(b)], 5650, y, 6050, BoxHeight);
        y += 400;
        label(name[b], 600, y, 2500)->setBuddy(box(n + 5, 3200, y, 6600));
        y += 400;
        label(address[b], 600, y, 2500)->setBuddy(box(n + 6, 3200, y, 6600));
    }
    chkKousei[1]->setText(QStringLiteral("←更正会社・再生手続き中の会社の場合はチェックをつけます(&H)"));

    chkNashiMode = new QCheckBox(QStringLiteral("空欄の部分で「なし」の記載が必要な部分に「なし」を印刷する"), sheet);
    chkNashiMode->setObjectName(QStringLiteral("chkNashiMode"));
    chkNashiMode->hide();

    label(QStringLiteral("子会社のうち建設業許可を有している子会社"), 300, KogaisyaTop - 450, 6000, PaperPage::sheetFont(true, 10.5));
    sprKogaisya = new SpreadGrid(sheet);
    sprKogaisya->setObjectName(QStringLiteral("sprKogaisya"));
    label(QStringLiteral("役員の兼任に関する事項"), 300, KenninTop - 450, 6000, PaperPage::sheetFont(true, 10.5));
    sprKennin = new SpreadGrid(sheet);
    sprKennin->setObjectName(QStringLiteral("sprKennin"));
}

void frmGyotaiCompany::initGrid(SpreadGrid *g, int cols, int rows, const QList<int> &widths)
{
    g->setRedraw(false);
    g->setShape(cols, rows);
    g->setColHeaderVisible(false);
    g->setRowHeaderVisible(false);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setEnterAction(SpreadGrid::EnterAction::None);
    for (int c = 1; c <= cols; ++c)
        g->setColWidth(c, widths[c - 1]);
    g->setRowHeight(1, 450);
    for (int r = 2; r <= rows; ++r)
        g->setRowHeight(r, 300);
    g->changeFormat({1, 1, cols, rows}, [](CellFormat &f) {
        f.borders[BorderLeft].on = true;
        f.borders[BorderBottom].on = true;
    });
}

void frmGyotaiCompany::InitSpread()
{
    const QRgb face = palette().color(QPalette::Button).rgb();
    auto locked = [face](CellFormat &f) {
        f.kind = CellKind::Static;
        f.locked = true;
        f.backColor = face;
        f.hAlign = HAlign::Center;
        f.wrap = true;
    };
    auto centred = [](int length) {
        return [length](CellFormat &f) {
            f.maxLength = length;
            f.hAlign = HAlign::Center;
        };
    };

    SpreadGrid *k = sprKogaisya;
    initGrid(k, Kogaisya::Cols, Kogaisya::Rows, {300, 1260, 270, 1260, 1980});
    k->changeFormat({Kogaisya::CodeCol, 2, Kogaisya::CodeCol, Kogaisya::Rows}, centred(2));
    k->changeFormat({Kogaisya::NumberCol, 2, Kogaisya::NumberCol, Kogaisya::Rows}, centred(6));
    k->changeFormat({1, 1, Kogaisya::Cols, 1}, locked);
    k->changeFormat({1, 1, 1, Kogaisya::Rows}, locked);
    k->changeFormat({3, 1, 3, Kogaisya::Rows}, locked);
    k->setProtected(true);
    Place(k, 500, KogaisyaTop, 5070 + 45, 450 + 20 * 300 + 45);

    SpreadGrid *o = sprKennin;
    initGrid(o, Kennin::Cols, Kennin::Rows, {300, 1410, 1980, 1260, 270, 1260, 1980, 1410});
    for (int c : {Kennin::TitleCol, Kennin::CorpTitleCol}) {
        o->changeFormat({c, 2, c, Kennin::Rows}, [](CellFormat &f) {
            f.kind = CellKind::ComboEdit;
            f.items = TitleItems();
            f.hAlign = HAlign::Center;
        });
    }
    o->changeFormat({Kennin::CodeCol, 2, Kennin::CodeCol, Kennin::Rows}, centred(2));
    o->changeFormat({Kennin::NumberCol, 2, Kennin::NumberCol, Kennin::Rows}, centred(6));
    o->changeFormat({1, 1, Kennin::Cols, 1}, locked);
    o->changeFormat({1, 1, 1, Kennin::Rows}, locked);
    o->changeFormat({5, 1, 5, Kennin::Rows}, locked);
    o->setProtected(true);
    Place(o, 500, KenninTop, 9870 + 45, 450 + 10 * 300 + 45);

    for (SpreadGrid *g : {k, o}) {
        g->setActiveCell(2, 2);
        g->setRedraw(true);
    }

    EntryGrid::Rules kRules;
    kRules.frameTools = false;
    kRules.enterOnFocus = true;
    kRules.enterable = [](int col, int row) { return !Kogaisya::IsFixed(col, row); };
    kRules.imeMode = [](int col, int) { return Kogaisya::ImeMode(col); };
    // A permit part pasted that is no number would be emptied: the cell keeps its number.
    kRules.takes = [](int col, int, const QString &text) { return Kogaisya::Takes(col, text); };
    kRules.kind = [](int col, int) { return ValueKind(false, col); };
    kRules.accepts = [](int col, int, QChar c) { return AcceptsCharacter(false, col, c); };
    kRules.keys = [this](GridKey *key) { kogaisyaKey(key); };
    kRules.showRecords = [this] { showTables(); };
    m_kogaisya = new EntryGrid(this, k, kRules);
    AddGrid(m_kogaisya);

    EntryGrid::Rules oRules = kRules;
    oRules.enterable = [](int col, int row) { return !Kennin::IsFixed(col, row); };
    oRules.imeMode = [](int col, int) { return Kennin::ImeMode(col); };
    // Officers' permit parts keep a text that is no number as it comes.
    oRules.takes = [](int col, int, const QString &text) { return Kennin::Takes(col, text); };
    oRules.kind = [](int col, int) { return ValueKind(true, col); };
    oRules.accepts = [](int col, int, QChar c) { return AcceptsCharacter(true, col, c); };
    oRules.keys = [this](GridKey *key) { kenninKey(key); };
    m_kennin = new EntryGrid(this, o, oRules);
    AddGrid(m_kennin);

    connect(k, &SpreadGrid::cellChanged, this, &frmGyotaiCompany::sprKogaisya_Change);
    connect(o, &SpreadGrid::cellChanged, this, &frmGyotaiCompany::sprKennin_Change);
    for (SpreadGrid *g : {k, o}) {
        connect(g, &SpreadGrid::leaveCell, this, [this, g](int, int, int newCol, int newRow, bool *cancel) {
            if (!*cancel)
                showGridCell(g, newCol, newRow);
        });
        connect(g, &SpreadGrid::focusGained, this, [this, g] { showGridCell(g, g->activeCol(), g->activeRow()); });
    }
}

// ------------------------------------------------------------------------------- inputs and keys

void frmGyotaiCompany::wireInputs()
{
    for (int n = 0; n < InputCount; ++n) {
        const Item &rule = ItemRule(n);
        EntryInput input;
        input.imeMode = rule.digits ? mdlIMEMode::ImeDisable : mdlIMEMode::ImeHiragana;
        if (rule.digits) {
            input.accepts = isDigit;
            input.takes = [n](const QString &text) { return text.isEmpty() || !CheckedText(n, text).isEmpty(); };
        }
        input.store = [this, n] { SaveOyakoItem(n); };
        input.leave = [this, n] { txtInp_Validate(n); };
        AddInput(txtInp[size_t(n)], input);
    }
    for (int b = 0; b < 2; ++b) {
        EntryInput check;
        check.keys = [this, b](int key, bool pressed) { return checkKey(b, key, pressed); };
        AddInput(chkKousei[size_t(b)], check);
        connect(chkKousei[size_t(b)], &QCheckBox::clicked, this, [this, b](bool on) {
            if (showing())
                return;
            gGyotaiData.OyaKosei[size_t(b)] = on ? 1 : 0;
            gDataChanged = true;
        });
    }
    for (int i = 0; i < 2; ++i) {
        AddInput(optUmu[size_t(i)], EntryInput{});
        // The arrow keys choose too, not only a click.
        connect(optUmu[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on || showing())
                return;
            gGaitouUmu[0] = i;
            gDataChanged = true;
        });
    }

    QList<QWidget *> tabs{optUmu[1], optUmu[0]};
    for (int n = 0; n < InputCount; ++n) {
        tabs << txtInp[size_t(n)];
        if (n == 4)
            tabs << chkKousei[0];
        if (n == 11)
            tabs << chkKousei[1];
    }
    tabs << sprKogaisya << sprKennin;
    for (int i = 1; i < tabs.size(); ++i)
        setTabOrder(tabs[i - 1], tabs[i]);
}

void frmGyotaiCompany::focusInput(QWidget *control)
{
    if (!control)
        return;
    picPage->ScrollIntoView(control);
    control->setFocus(Qt::TabFocusReason);
}

void frmGyotaiCompany::focusGrid(EntryGrid *grid, int col, int row)
{
    grid->grid()->setFocus(Qt::TabFocusReason);
    grid->MoveTo(col, row);
    showGridCell(grid->grid(), col, row);
}

void frmGyotaiCompany::showGridCell(SpreadGrid *grid, int col, int row)
{
    // The grids show all their cells; it is the sheet that scrolls to the cell.
    picPage->ScrollIntoView(grid->viewport(), grid->cellRect(col, row));
}

void frmGyotaiCompany::MoveNextItem(QWidget *from)
{
    if (from == optUmu[0] || from == optUmu[1]) {
        focusInput(txtInp[0]);
        return;
    }
    for (int b = 0; b < 2; ++b) {
        if (from == chkKousei[size_t(b)]) {
            focusInput(txtInp[size_t(b * BlockSize + 5)]);
            return;
        }
    }
    for (int n = 0; n < InputCount; ++n) {
        if (from != txtInp[size_t(n)])
            continue;
        if (n == 4 || n == 11)
            focusInput(chkKousei[size_t(n / BlockSize)]);
        else if (n == InputCount - 1)
            focusGrid(m_kogaisya, Kogaisya::CodeCol, Kogaisya::FirstRow);
        else
            focusInput(txtInp[size_t(n + 1)]);
        return;
    }
}

void frmGyotaiCompany::MovePrevItem(QWidget *from)
{
    for (int b = 0; b < 2; ++b) {
        if (from == chkKousei[size_t(b)]) {
            focusInput(txtInp[size_t(b * BlockSize + 4)]);
            return;
        }
    }
    for (int n = 1; n < InputCount; ++n) {
        if (from != txtInp[size_t(n)])
            continue;
        if (n == 5 || n == 12)
            focusInput(chkKousei[size_t(n / BlockSize)]);
        else
            focusInput(txtInp[size_t(n - 1)]);
        return;
    }
}

bool frmGyotaiCompany::checkKey(int kind, int key, bool pressed)
{
    // Enter and Down go on in the sheet's order, Up goes back; each moves once, on the press.
    const bool forward = isEnter(key) || key == Qt::Key_Down;
    if (!forward && key != Qt::Key_Up)
        return false;
    if (pressed) {
        if (forward)
            MoveNextItem(chkKousei[size_t(kind)]);
        else
            MovePrevItem(chkKousei[size_t(kind)]);
    }
    return true;
}

bool frmGyotaiCompany::moveInGrid(EntryGrid *grid, bool (*isFixed)(int, int), int cols, int rows, bool back)
{
    SpreadGrid *g = grid->grid();
    if (const auto cell = NextCell(isFixed, cols, rows, g->activeCol(), g->activeRow(), back)) {
        grid->MoveTo(cell->col, cell->row);
        showGridCell(g, cell->col, cell->row);
    }
    return true;
}

void frmGyotaiCompany::kogaisyaKey(GridKey *key)
{
    SpreadGrid *g = sprKogaisya;
    const int col = g->activeCol(), row = g->activeRow();
    const bool shift = key->modifiers & Qt::ShiftModifier;
    const bool back = key->key == Qt::Key_Backtab || (key->key == Qt::Key_Tab && shift) ||
                      (key->key == Qt::Key_Up && plain(key->modifiers));
    const bool forward = (key->key == Qt::Key_Tab && !shift) ||
                         ((isEnter(key->key) || key->key == Qt::Key_Down) && plain(key->modifiers));
    if (!back && !forward)
        return;
    key->consumed = true;
    m_kogaisya->Commit();
    if (back && col == Kogaisya::CodeCol && row == Kogaisya::FirstRow)
        focusInput(txtInp[InputCount - 1]);
    else if (forward && col == Kogaisya::Cols && row == Kogaisya::Rows)
        focusGrid(m_kennin, Kennin::TitleCol, Kennin::FirstRow);
    else
        moveInGrid(m_kogaisya, &Kogaisya::IsFixed, Kogaisya::Cols, Kogaisya::Rows, back);
}

void frmGyotaiCompany::kenninKey(GridKey *key)
{
    SpreadGrid *g = sprKennin;
    const int col = g->activeCol(), row = g->activeRow();
    const bool shift = key->modifiers & Qt::ShiftModifier;
    const bool back = key->key == Qt::Key_Backtab || (key->key == Qt::Key_Tab && shift) ||
                      (key->key == Qt::Key_Up && plain(key->modifiers));
    const bool forward = (key->key == Qt::Key_Tab && !shift) ||
                         ((isEnter(key->key) || key->key == Qt::Key_Down) && plain(key->modifiers));
    if (!back && !forward)
        return;
    // An open drop-down list takes its own arrows and Enter.
    if (auto *combo = qobject_cast<QComboBox *>(g->editor()); combo && combo->view()->isVisible())
        return;
    key->consumed = true;
    m_kennin->Commit();
    if (back && col == Kennin::TitleCol && row == Kennin::FirstRow)
        focusGrid(m_kogaisya, Kogaisya::Cols, Kogaisya::Rows);
    else if (forward && col == Kennin::Cols && row == Kennin::Rows)
        mdlControlform::ShowDocumentForm(documentIndex() + 1);
    else
        moveInGrid(m_kennin, &Kennin::IsFixed, Kennin::Cols, Kennin::Rows, back);
}

// ------------------------------------------------------------------------------------- storing

void frmGyotaiCompany::SaveOyakoItem(int index)
{
    if (showing() || index < 0 || index >= InputCount)
        return;
    if (SaveItem(gGyotaiData, index, txtInp[size_t(index)]->text()))
        gDataChanged = true;
}

void frmGyotaiCompany::txtInp_Validate(int index)
{
    if (showing())
        return;
    QLineEdit *b = txtInp[size_t(index)];
    const QString checked = CheckedText(index, b->text());
    if (checked != b->text())
        b->setText(checked);
    SaveOyakoItem(index);
    ClearHint();
}

void frmGyotaiCompany::sprKogaisya_Change(int col, int row)
{
    if (showing())
        return;
    // Only a store that changes the record marks the data (a paste may write what a cell holds).
    DataChangeScope changes;
    const QString text = sprKogaisya->text(col, row);
    const std::optional<QString> stored = Kogaisya::StoreCell(gGyotaiData, col, row, text);
    if (!stored)
        return;
    if (*stored != text)
        sprKogaisya->setText(col, row, *stored);
}

void frmGyotaiCompany::sprKennin_Change(int col, int row)
{
    if (showing())
        return;
    // Only a store that changes the record marks the data (a paste may write what a cell holds).
    DataChangeScope changes;
    const QString text = sprKennin->text(col, row);
    const std::optional<QString> stored = Kennin::StoreCell(gGyotaiData, col, row, text);
    if (!stored)
        return;
    if (*stored != text)
        sprKennin->setText(col, row, *stored);
}

// ------------------------------------------------------------------------------------- showing

void frmGyotaiCompany::ShowOyakoData()
{
    Showing guard(this);
    const int answer = gGaitouUmu[0] == 1 ? 1 : 0;
    optUmu[size_t(answer)]->setChecked(true);
    for (int n = 0; n < InputCount; ++n)
        txtInp[size_t(n)]->setText(ItemText(gGyotaiData, n));
    for (int b = 0; b < 2; ++b)
        chkKousei[size_t(b)]->setChecked(gGyotaiData.OyaKosei[size_t(b)] == 1);
    showTables();
    chkNashiMode->setChecked(gGyotaiData.NashiPrint != 0);
}

void frmGyotaiCompany::showTables()
{
    Showing guard(this);
    for (SpreadGrid *g : {sprKogaisya, sprKennin})
        g->setRedraw(false);
    for (int r = 1; r <= Kogaisya::Rows; ++r)
        for (int c = 1; c <= Kogaisya::Cols; ++c)
            sprKogaisya->setText(c, r, Kogaisya::CellText(gGyotaiData, c, r));
    for (int r = 1; r <= Kennin::Rows; ++r)
        for (int c = 1; c <= Kennin::Cols; ++c)
            sprKennin->setText(c, r, Kennin::CellText(gGyotaiData, c, r));
    for (SpreadGrid *g : {sprKogaisya, sprKennin})
        g->setRedraw(true);
}
