/*
 * Builds and runs the entry page of the change notification. The page holds a dated header,
 * addressee, registration and company details in the numbered boxes txtInp, a representative's
 * title combo, change-item check boxes, a change grid and an attachment box. Each box follows
 * ItemRule(n) and stores through SaveHenkouItem into gHenkouData, with gSinseiData passed
 * alongside; the title, check items and grid cells store into gHenkouData directly. ShowHenkouData
 * fills the page from the records under a Showing guard, which each store checks through
 * showing(), so filling writes nothing back. Focus follows a fixed chain of boxes, combo, check
 * items, grid and attachment box, set by setTabOrder and by MoveNextItem, MovePrevItem and the
 * grid's steering.
 */
#include "entry/roster/frmHenkou.h"

#include "data/DataChangeScope.h"
#include "data/RecordSet.h"
#include "data/basKihonReferring.h"
#include "data/frmCompareKihon.h"
#include "data/mdlMaster.h"
#include "entry/application/SinseiSheet.h"
#include "entry/common/EntryGrid.h"
#include "entry/common/PaperPage.h"
#include "entry/common/PostalCodeBoxes.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "platform/widgets/Beep.h"
#include "platform/widgets/TypingRules.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "resources/StringTable.h"
#include "shell/MdlMainStartup.h"
#include "shell/basInputDate.h"
#include "shell/frmInputDate.h"
#include "shell/mdlControlform.h"
#include "shell/mdlIMEMode.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace HenkouSheet;
using platform::GridKey;
using platform::SpreadGrid;
namespace grid = platform::grid;

namespace {

// This form's document index; Enter in the attachment box opens DocumentIndex + 1.
constexpr int DocumentIndex = 8;
constexpr double PageWidth = 11500;
constexpr double PageHeight = 9060;
// Height of every box and label on the page, in page units; RowHeight is the height of each grid
// row.
constexpr int BoxHeight = 300;
constexpr int RowHeight = 420;
constexpr int LastCol = TableCols;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

frmHenkou::frmHenkou(QWidget *parent) : DocumentForm(DocumentIndex, parent)
{
    // A single-shot timer of 1 ms, started by AfterActivate, moves the focus to the notice year
    // box after activation has returned to the event loop, not during it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, [this] { focusControl(txtInp[NoticeYear]); });

    // Order matters: buildGrid creates ssHenkou, which Change_OtherName, the tab chain in
    // wireInputs and ShowHenkouData all use.
    buildPage();
    buildGrid();
    wireInputs();
    BuildToolbar({});
    // Replaces the default captions of columns 5 and 6, set in InitSpread, with the record's
    // OtherName texts.
    Change_OtherName();
    {
        Showing guard(this);
        InitComboList();
    }
    ShowHenkouData();
    ShowPageWidget(vpPage);
}

frmHenkou::~frmHenkou() = default;

// ------------------------------------------------------------------------------------------ page

void frmHenkou::buildPage()
{
    vpPage = AddPaperPage(QStringLiteral("vpPage"), PageWidth, PageHeight);
    QWidget *sheet = vpPage->sheet();

    auto label = [this](QWidget *parent, const QString &text, double x, double y, double w,
                        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        auto *l = new QLabel(text, parent);
        l->setFont(PaperPage::sheetFont());
        l->setAlignment(align);
        Place(l, x, y, w, BoxHeight);
        return l;
    };
    // box keeps each line edit at txtInp[n] under the object name txtInp plus its number; digit
    // items are right-aligned, and every box gets its item's maxLength.
    auto box = [this, sheet](int n, double x, double y, double w) {
        auto *b = new QLineEdit(sheet);
        b->setObjectName(QStringLiteral("txtInp%1").arg(n));
        b->setFont(PaperPage::sheetFont());
        if (ItemRule(n).digits)
            b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        platform::setTypingLimit(b, ItemRule(n).maxLength);
        Place(b, x, y, w, BoxHeight);
        txtInp[size_t(n)] = b;
        return b;
    };
    const Qt::Alignment centre = Qt::AlignCenter;
    // Year, month and day boxes from input n on, after the era's label.
    auto date = [&](int n, double x, double y, int era) {
        lblEra[size_t(era)] = label(sheet, QString(), x, y, 500, centre);
        box(n, x + 500, y, 330);
        label(sheet, QStringLiteral("年"), x + 830, y, 250, centre);
        box(n + 1, x + 1080, y, 330);
        label(sheet, QStringLiteral("月"), x + 1410, y, 250, centre);
        box(n + 2, x + 1660, y, 330);
        label(sheet, QStringLiteral("日"), x + 1990, y, 250, centre);
    };

    auto *title = new QLabel(LoadResString(18), sheet);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setFont(PaperPage::sheetFont(true, 14));
    title->setAlignment(Qt::AlignCenter);
    title->setFrameShape(QFrame::Box);
    Place(title, 1500, 250, 8500, 480);

    // Era label 0 belongs to the notice date and era label 1 to the certification date, as
    // ShowHenkouData fills them.
    date(NoticeYear, 8200, 950, 0);
    box(Addressee, 400, 1400, 4000);
    label(sheet, QStringLiteral("殿"), 4450, 1400, 300);
    auto *note = new QLabel(QStringLiteral("複数の部局に登録している場合には変更届別表も必ず作成してください。"), sheet);
    note->setObjectName(QStringLiteral("lblNote"));
    note->setFont(PaperPage::sheetFont());
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("background: #FFFFE0; border: 1px solid #A0A080;"));
    Place(note, 4900, 1380, 6400, 340);

    label(sheet, QStringLiteral("登録部局名"), 400, 1850, 1400);
    box(Bukyoku, 1850, 1850, 3000);
    label(sheet, QStringLiteral("登録工事種別名"), 5200, 1850, 1600);
    box(Kosyu, 6850, 1850, 3000);

    label(sheet, QStringLiteral("資格認定通知書の認定年月日"), 400, 2250, 2600);
    date(NinteiYear, 3000, 2250, 1);
    label(sheet, QStringLiteral("業者コード"), 5600, 2250, 1100);
    label(sheet, QStringLiteral("第"), 6700, 2250, 250, centre);
    box(GyosyaCode, 6950, 2250, 2000);
    label(sheet, QStringLiteral("号"), 8950, 2250, 250, centre);

    label(sheet, QStringLiteral("郵便番号"), 400, 2700, 1100);
    box(ZipUpper, 1850, 2700, 450);
    label(sheet, QStringLiteral("－"), 2300, 2700, 220, centre);
    box(ZipLower, 2520, 2700, 550);
    PostalCodeBoxes::Join(txtInp[ZipUpper], txtInp[ZipLower]);
    cmdSansho = new QPushButton(QStringLiteral("基本情報参照(&K)..."), sheet);
    cmdSansho->setObjectName(QStringLiteral("cmdSansho"));
    Place(cmdSansho, 3400, 2660, 2200, 380);

    label(sheet, QStringLiteral("住所"), 400, 3100, 1100);
    box(Address1, 1850, 3100, 6600);
    box(Address2, 1850, 3450, 6600);
    label(sheet, QStringLiteral("商号又は名称"), 400, 3850, 1400);
    box(CorpName, 1850, 3850, 5000);
    label(sheet, QStringLiteral("代表者"), 400, 4250, 1100);
    cboInp = new QComboBox(sheet);
    cboInp->setObjectName(QStringLiteral("cboInp"));
    platform::keepTypedText(cboInp);
    cboInp->setFont(PaperPage::sheetFont());
    Place(cboInp, 1850, 4235, 2600, 330);
    label(sheet, QStringLiteral("氏名"), 4650, 4250, 600);
    box(ApfName, 5250, 4250, 2600);

    fraHenko = new QGroupBox(QStringLiteral("変更事項"), sheet);
    fraHenko->setObjectName(QStringLiteral("fraHenko"));
    fraHenko->setFont(PaperPage::sheetFont());
    Place(fraHenko, 300, 4700, 10900, 850);
    const char16_t *items[ChangeItems] = {u"商号又は名称", u"営業所の名称", u"住所(郵便番号)", u"代表者(受任者)",
                                          u"電話番号",     u"代理人の氏名", u"建設業の許可の区分", u"その他"};
    for (int i = 0; i < ChangeItems; ++i) {
        auto *c = new QCheckBox(QString::fromUtf16(items[i]), fraHenko);
        c->setObjectName(QStringLiteral("chkHenko%1").arg(i));
        c->setFont(PaperPage::sheetFont());
        // Four items per row: item i goes to column i % 4 and row i / 4, so item 5 sits at x 2850,
        // y 530 inside the frame.
        Place(c, 200 + (i % 4) * 2650, 250 + (i / 4) * 280, 2500, 270);
        chkHenko[size_t(i)] = c;
    }

    label(sheet, QStringLiteral("変更内容"), 300, 5650, 1500);
    label(sheet, QStringLiteral("変更事項に係る添付書類名"), 300, 8350, 2500);
    box(Tenpu, 2800, 8350, 8400);
}

// ------------------------------------------------------------------------------------- inputs

void frmHenkou::wireInputs()
{
    for (int n = 0; n < InputCount; ++n) {
        const Item &rule = ItemRule(n);
        EntryInput input;
        input.hintId = rule.hintId;
        input.imeMode = rule.imeMode;
        if (rule.digits) {
            input.accepts = isDigit;
            // A month of 13 or a day of 0 is emptied when the box is left: pasted, it is no value of
            // the box.
            input.takes = [n](const QString &text) { return text.isEmpty() || !CheckedText(n, text).isEmpty(); };
            // A pasted text would bypass the digit rule: Ctrl+V is refused as a letter is.
            input.keys = [](int key, bool pressed) {
                if (!pressed || key != Qt::Key_V || !(QApplication::keyboardModifiers() & Qt::ControlModifier))
                    return false;
                platform::beep();
                return true;
            };
        }
        // In the attachment box, the last in the tab chain, Enter stores the text and opens the
        // next form instead of moving the focus.
        if (n == Tenpu) {
            input.keys = [this](int key, bool pressed) {
                if (!pressed || !isEnter(key))
                    return false;
                SaveHenkouItem(Tenpu);
                mdlControlform::ShowDocumentForm(DocumentIndex + 1);
                return true;
            };
        }
        // store and leave both save the box; leave first normalizes the text through
        // txtInp_Validate.
        input.store = [this, n] { SaveHenkouItem(n); };
        input.leave = [this, n] { txtInp_Validate(n); };
        AddInput(txtInp[size_t(n)], input);
    }

    EntryInput title;
    title.hintId = TitleHint;
    title.imeMode = mdlIMEMode::ImeHiragana;
    title.store = [this] { saveTitle(); };
    AddInput(cboInp, title);
    // Picking a list item stores the title at once, after gEditPending is cleared; during
    // showing() nothing is stored.
    connect(cboInp, &QComboBox::activated, this, [this] {
        if (showing())
            return;
        gEditPending = false;
        saveTitle();
    });

    for (int i = 0; i < ChangeItems; ++i) {
        EntryInput item;
        item.hintId = ChangeItemHint;
        item.imeMode = mdlIMEMode::ImeDisable;
        // checkKey handles Up and Down itself; every other key stays with the frame and the check
        // box.
        item.keys = [this, i](int key, bool pressed) { return checkKey(i, key, pressed); };
        AddInput(chkHenko[size_t(i)], item);
        connect(chkHenko[size_t(i)], &QCheckBox::clicked, this, [this, i] { chkHenko_Click(i); });
    }
    connect(cmdSansho, &QPushButton::clicked, this, &frmHenkou::cmdSansho_Click);

    // Tab chain: boxes 0 to ZipLower, the reference button, the address, name, title and
    // representative boxes, each check item, the grid, then the attachment box. It relies on
    // inputs 0 to ZipLower lying in page order.
    QList<QWidget *> tabs;
    for (int n = 0; n <= ZipLower; ++n)
        tabs << txtInp[size_t(n)];
    tabs << cmdSansho << txtInp[Address1] << txtInp[Address2] << txtInp[CorpName] << cboInp << txtInp[ApfName];
    for (QCheckBox *c : chkHenko)
        tabs << c;
    tabs << ssHenkou << txtInp[Tenpu];
    for (int i = 1; i < tabs.size(); ++i)
        setTabOrder(tabs[i - 1], tabs[i]);
}

void frmHenkou::focusControl(QWidget *control)
{
    if (!control)
        return;
    // Scrolling first keeps the focused control visible on the paper page.
    vpPage->ScrollIntoView(control);
    control->setFocus(Qt::TabFocusReason);
}

void frmHenkou::focusCell(int col, int row)
{
    // The grid's cell is chosen before the focus arrives, so the focusGained handler's EnterCell
    // works on that cell.
    m_grid->MoveTo(col, row);
    focusControl(ssHenkou);
}

void frmHenkou::MoveNextItem(QWidget *from)
{
    // Boxes up to Address2 move to the next index, CorpName moves to the title combo and ApfName
    // to the first check item; any other box returns without moving.
    for (int n = 0; n < InputCount; ++n) {
        if (from != txtInp[size_t(n)])
            continue;
        if (n <= Address2)
            focusControl(txtInp[size_t(n + 1)]);
        else if (n == CorpName)
            focusControl(cboInp);
        else if (n == ApfName)
            focusControl(chkHenko[0]);
        return;
    }
    if (from == cboInp) {
        focusControl(txtInp[ApfName]);
        return;
    }
    for (int i = 0; i < ChangeItems; ++i) {
        if (from != chkHenko[size_t(i)])
            continue;
        // The last check item leads into the grid's first cell.
        if (i < ChangeItems - 1)
            focusControl(chkHenko[size_t(i + 1)]);
        else
            focusCell(1, 1);
        return;
    }
}

void frmHenkou::MovePrevItem(QWidget *from)
{
    for (int n = 0; n < InputCount; ++n) {
        if (from != txtInp[size_t(n)])
            continue;
        // Tenpu goes back to the grid, ApfName to the title combo and other boxes to the box
        // before; box 0 has nowhere to go.
        if (n == Tenpu)
            focusControl(ssHenkou);
        else if (n == ApfName)
            focusControl(cboInp);
        else if (n >= 1)
            focusControl(txtInp[size_t(n - 1)]);
        return;
    }
    if (from == cboInp) {
        focusControl(txtInp[CorpName]);
        return;
    }
    for (int i = 0; i < ChangeItems; ++i) {
        if (from != chkHenko[size_t(i)])
            continue;
        // The first check item goes back to the representative's name box.
        focusControl(i == 0 ? static_cast<QWidget *>(txtInp[ApfName]) : chkHenko[size_t(i - 1)]);
        return;
    }
}

bool frmHenkou::checkKey(int i, int key, bool pressed)
{
    // The arrows move on their release; Enter is the frame's (it moves on).
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    // The press is swallowed and the move made on release, so each press and release moves the
    // focus once.
    if (pressed)
        return true;
    if (key == Qt::Key_Down)
        MoveNextItem(chkHenko[size_t(i)]);
    else
        MovePrevItem(chkHenko[size_t(i)]);
    return true;
}

// ------------------------------------------------------------------------------------ storing

void frmHenkou::SaveHenkouItem(int n)
{
    // Ignored while the page is being filled and for indices outside the inputs.
    if (showing() || n < 0 || n >= InputCount)
        return;
    // The scope wraps the store, as in the grid's store path, so that only a store that changes
    // the record marks the data.
    DataChangeScope changes;
    SaveItem(gHenkouData, gSinseiData, n, txtInp[size_t(n)]->text());
}

void frmHenkou::txtInp_Validate(int n)
{
    if (showing())
        return;
    QLineEdit *b = txtInp[size_t(n)];
    // CheckedText can empty an invalid value such as a month of 13, or rewrite the text; the box
    // is updated before storing so that box and record agree.
    const QString checked = CheckedText(n, b->text());
    if (checked != b->text())
        b->setText(checked);
    SaveHenkouItem(n);
}

void frmHenkou::saveTitle()
{
    if (showing())
        return;
    // Leading and trailing blanks are trimmed, and gDataChanged is set only when the title
    // differs.
    const QString title = cboInp->currentText().trimmed();
    if (gHenkouData.ApfTitle != title) {
        gHenkouData.ApfTitle = title;
        gDataChanged = true;
    }
}

void frmHenkou::chkHenko_Click(int i)
{
    if (showing())
        return;
    // A checked item stores -1 and an unchecked one 0; ShowHenkouData treats any non-zero value as
    // checked. Every click sets gDataChanged.
    gHenkouData.Item[size_t(i)] = qint16(chkHenko[size_t(i)]->isChecked() ? -1 : 0);
    gDataChanged = true;
}

// ------------------------------------------------------------------------------------ showing

void frmHenkou::ShowHenkouData()
{
    Showing guard(this);
    // Showing the records changes no record: the data stays as it was.
    for (int n = 0; n < InputCount; ++n) {
        const QString text = ItemText(gHenkouData, gSinseiData, n);
        // Only boxes whose text differs are rewritten.
        if (txtInp[size_t(n)]->text() != text)
            txtInp[size_t(n)]->setText(text);
    }
    const QDate today = platform::clock::today();
    // Each era label comes from the record's era, with today's date also passed to EraOrTodays.
    lblEra[0]->setText(basInputDate::EraOrTodays(gHenkouData.TodokeDate.Era, today));
    lblEra[1]->setText(basInputDate::EraOrTodays(gHenkouData.NinteiDate.Era, today));
    // setEditText shows the stored title even when it is not one of the listed items.
    cboInp->setEditText(gHenkouData.ApfTitle);
    for (int i = 0; i < ChangeItems; ++i)
        chkHenko[size_t(i)]->setChecked(gHenkouData.Item[size_t(i)] != 0);
    showTable();
}

void frmHenkou::showTable()
{
    // The guard makes ssHenkou_Change ignore the setText calls below.
    Showing guard(this);
    ssHenkou->setRedraw(false);
    for (int r = 1; r <= TableRows; ++r)
        for (int c = 1; c <= TableCols; ++c)
            ssHenkou->setText(c, r, CellText(gHenkouData, c, r));
    ssHenkou->setRedraw(true);
}

bool frmHenkou::Change_OtherName()
{
    // Row 0 is the header row; columns 5 and 6 take their captions from the record.
    ssHenkou->setText(5, 0, gHenkouData.OtherName[0]);
    ssHenkou->setText(6, 0, gHenkouData.OtherName[1]);
    return true;
}

bool frmHenkou::InitComboList()
{
    Showing guard(this);
    // The typed text survives the rebuild: it is saved before clear(), and index -1 leaves no list
    // item selected before the text is put back.
    const QString text = cboInp->currentText();
    cboInp->hide();
    cboInp->clear();
    // At most gSyokuCount entries from the start of gSyokuList are offered.
    cboInp->addItems(gSyokuList.mid(0, gSyokuCount));
    cboInp->setCurrentIndex(-1);
    cboInp->setEditText(text);
    cboInp->show();
    return true;
}

// ---------------------------------------------------------------------------------- activation

void frmHenkou::RefreshLists() { InitComboList(); }

void frmHenkou::ReShow() { ShowHenkouData(); }

void frmHenkou::FirstActivate()
{
    // With basic-information items already in the record, the reference is offered and the page is
    // redrawn only if it is taken; without them the basic information is copied in with false and
    // shown.
    if (HasKihonItems()) {
        CompareKihonData();
    } else {
        basKihonReferring::ReferKihonToHenkou(false);
        ShowHenkouData();
    }
}

void frmHenkou::AfterActivate() { Timer1->start(); }

bool frmHenkou::HasKihonItems() const { return HenkouSheet::HasKihonItems(gHenkouData); }

void frmHenkou::CompareKihonData()
{
    if (OfferKihonReference(basKihonReferring::DocumentHenkou, this))
        ShowHenkouData();
}

void frmHenkou::cmdSansho_Click()
{
    // Only OK copies the basic information in, here with true.
    if (platform::MsgBox(QStringLiteral("基本情報のデータを読み込みます。よろしいですか？"),
                         platform::vbOKCancel + platform::vbExclamation, gAppTitle) != platform::vbOK)
        return;
    basKihonReferring::ReferKihonToHenkou(true);
    ShowHenkouData();
}

void frmHenkou::Form_Unload()
{
    // Stopping the timer keeps its deferred focus move away from a closing form.
    Timer1->stop();
    // Every box is stored, including any whose leave handler never ran; SaveHenkouItem writes
    // nothing while showing().
    for (int n = 0; n < InputCount; ++n)
        SaveHenkouItem(n);
    // An edit still open in the grid's active cell is stored as a change.
    if (m_grid->isActive())
        ssHenkou_Change(ssHenkou->activeCol(), ssHenkou->activeRow());
}

// ------------------------------------------------------------------------------- change table

void frmHenkou::buildGrid()
{
    ssHenkou = new SpreadGrid(vpPage->sheet());
    ssHenkou->setObjectName(QStringLiteral("ssHenkou"));
    ssHenkou->setFont(PaperPage::sheetFont());
    Place(ssHenkou, 300, 5950, 10900, 2250);
    InitSpread();

    EntryGrid::Rules rules;
    // Row 0 holds the captions and cannot be entered.
    rules.enterable = [](int col, int row) { return col >= 1 && row >= 1; };
    rules.imeMode = [](int col, int) { return CellImeMode(col); };
    rules.hintId = [](int col, int) { return CellHint(col); };
    rules.takes = [](int col, int, const QString &text) { return Takes(col, text); };
    rules.kind = EntryGrid::ValuesIn(HoldsValue);
    rules.steer = [this](int key, Qt::KeyboardModifiers modifiers, int col, int row) {
        return steerGridKey(key, modifiers, col, row);
    };
    rules.showRecords = [this] { showTable(); };
    m_grid = new EntryGrid(this, ssHenkou, rules);
    AddGrid(m_grid);

    connect(ssHenkou, &SpreadGrid::cellChanged, this, &frmHenkou::ssHenkou_Change);
    connect(ssHenkou, &SpreadGrid::doubleClicked, this, &frmHenkou::ssHenkou_DblClick);
    connect(ssHenkou, &SpreadGrid::keyDown, this, &frmHenkou::gridKeyDown);
    // On focus the page scrolls to the grid, and EntryGrid re-enters the active cell.
    connect(ssHenkou, &SpreadGrid::focusGained, this, [this] {
        vpPage->ScrollIntoView(ssHenkou);
        m_grid->EnterCell(ssHenkou->activeCol(), ssHenkou->activeRow());
    });
}

void frmHenkou::InitSpread()
{
    SpreadGrid *g = ssHenkou;
    g->setRedraw(false);
    g->setRowHeaderVisible(false);
    g->setShape(TableCols, TableRows);
    g->setEnterAction(SpreadGrid::EnterAction::Right);
    const int widths[TableCols] = {1500, 3000, 3000, 1400, 1500, 1500};
    for (int c = 1; c <= TableCols; ++c)
        g->setColWidth(c, widths[c - 1]);
    // Header row 0 and every data row get the same height.
    for (int r = 0; r <= TableRows; ++r)
        g->setRowHeight(r, RowHeight);
    for (int c = 1; c <= 3; ++c)
        g->setText(c, 0, LoadResString(658 + c));
    g->setText(DateCol, 0, LoadResString(662) + QStringLiteral("\r") + LoadResString(663));
    g->setText(5, 0, LoadResString(664));
    g->setText(6, 0, LoadResString(665));
    g->changeFormat({1, -1, TableCols, -1}, [](grid::CellFormat &f) {
        f.kind = grid::CellKind::Text;
        f.multiLine = true;
        f.wrap = true;
        f.maxLength = CellLimit;
        f.vAlign = grid::VAlign::Center;
    });
    // The date column overrides the text format: one line, no wrap, centred, and DateTypingLimit
    // in place of CellLimit.
    g->changeFormat({DateCol, -1, DateCol, -1}, [](grid::CellFormat &f) {
        f.multiLine = false;
        f.wrap = false;
        f.maxLength = DateTypingLimit;
        f.hAlign = grid::HAlign::Center;
    });
    g->setActiveCell(1, 1);
    g->setRedraw(true);
}

void frmHenkou::ssHenkou_Change(int col, int row)
{
    // Writes while showing, the header row and cells outside the table are ignored.
    if (showing() || row < 1 || row > TableRows || col < 1 || col > TableCols)
        return;
    // Only a store that changes the record marks the data (a paste may write what a cell holds).
    DataChangeScope changes;
    const QString text = ssHenkou->text(col, row);
    // StoreCell returns the text as stored; a differing result is written back so the cell shows
    // it.
    const QString stored = StoreCell(gHenkouData, col, row, text);
    if (stored != text)
        ssHenkou->setText(col, row, stored);
}

void frmHenkou::ssHenkou_DblClick(int col, int row)
{
    // Double-click edits every column but the date column, which opens the date dialog instead.
    ssHenkou->setEditOnDoubleClick(col != DateCol);
    if (col != DateCol || row < 1)
        return;
    // A cell that does not parse opens the dialog with an invalid QDate.
    QDate date = basInputDate::ParseDate(ssHenkou->text(col, row)).value_or(QDate());
    if (!basInputDate::ShowInputDate(date, 1, this))
        return;
    ssHenkou->setText(col, row, DialogDate(date));
    // The chosen date is stored through the same path as a typed edit.
    ssHenkou_Change(col, row);
}

bool frmHenkou::steerGridKey(int key, Qt::KeyboardModifiers modifiers, int col, int row)
{
    const Qt::KeyboardModifiers mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // lastCell is the bottom-right cell (LastCol, TableRows), from which forward moves leave the
    // grid for the attachment box.
    const bool lastCell = col == LastCol && row == TableRows;
    switch (key) {
    case Qt::Key_Tab:
        if (mods == Qt::NoModifier && lastCell) {
            focusControl(txtInp[Tenpu]);
            return true;
        }
        // Shift+Tab on the first cell goes back to the last check item, as Backtab does.
        if (mods == Qt::ShiftModifier && col == 1 && row == 1) {
            focusControl(chkHenko[ChangeItems - 1]);
            return true;
        }
        return false;
    case Qt::Key_Backtab:
        if (col == 1 && row == 1) {
            focusControl(chkHenko[ChangeItems - 1]);
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ctrl+Enter is swallowed here without moving; while a cell is being edited, gridKeyDown
        // lets it stand as a line break.
        if (mods & Qt::ControlModifier)
            return true;
        if (mods == Qt::NoModifier && lastCell) {
            focusControl(txtInp[Tenpu]);
            return true;
        }
        return false;
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Left and Up in column 1 wrap to the last column of the previous row; from row 1 they
        // leave for the last check item.
        if (mods != Qt::NoModifier || col != 1)
            return false;
        if (row == 1)
            focusControl(chkHenko[ChangeItems - 1]);
        else
            m_grid->MoveTo(LastCol, row - 1);
        return true;
    case Qt::Key_Right:
        // Right on the last column wraps to column 1 of the next row; on the last row it leaves
        // for the attachment box.
        if (mods != Qt::NoModifier || col != LastCol)
            return false;
        if (row == TableRows)
            focusControl(txtInp[Tenpu]);
        else
            m_grid->MoveTo(1, row + 1);
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Insert:
        if (mods != Qt::NoModifier)
            return false;
        // Without modifiers these keys start editing; if edit mode did not take, false lets the
        // grid handle the key.
        ssHenkou->setEditMode(true);
        return ssHenkou->editMode();
    default:
        return false;
    }
}

void frmHenkou::gridKeyDown(GridKey *key)
{
    // Keys of a cell being edited; the others went through the steering rules.
    if (key->consumed || !ssHenkou->editMode() || !isEnter(key->key))
        return;
    const Qt::KeyboardModifiers mods = key->modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods & Qt::ControlModifier)
        return;  // a line break in the cell
    const int col = ssHenkou->activeCol();
    const int row = ssHenkou->activeRow();
    // Edit mode is ended first and the key consumed; if edit mode is still on afterwards, or Shift
    // or Alt was held, the cursor stays.
    ssHenkou->setEditMode(false);
    key->consumed = true;
    if (ssHenkou->editMode() || mods != Qt::NoModifier)
        return;
    // An Enter that ends typing in a Japanese column moves on; in the date column it stays.
    if (col == DateCol)
        return;
    // For example, Enter in column LastCol of row 2 moves to column 1 of row 3; on the
    // bottom-right cell the cursor stays.
    if (col < LastCol)
        m_grid->MoveTo(col + 1, row);
    else if (row < TableRows)
        m_grid->MoveTo(1, row + 1);
}

// The shell's edit commands, routed to EntryGrid for the change grid.
bool frmHenkou::fncCopy() { return m_grid->Copy(); }
bool frmHenkou::fncCut() { return m_grid->Cut(); }
bool frmHenkou::fncPaste() { return m_grid->Paste(); }
bool frmHenkou::fncDelete() { return m_grid->Delete(); }
