/*
 * Runs the 申請先・許可業種 dialog: the addressee, the head's name, the permit number parts, the 般/特 check
 * boxes, and two SpreadGrids that split the work types RowsPerGrid to each. ShowData reads
 * KyokaInfo::Values from the records into the inputs and into the mirror arrays m_kindCells and
 * m_dateCells, with m_normalising set so the grid change handler ignores the loading. Each later
 * cell change goes through gridCellChanged, which keeps a kind or date only in the form KyokaInfo
 * accepts and otherwise puts the mirror value back. cmdOK_Click reads every input and cell back
 * and writes them through ToRecords. setEditAccess locks every input and the cut and paste tools.
 */
#include "entry/company/frmKihonKyokaInfo.h"

#include "data/DataChangeScope.h"
#include "data/RecordSet.h"
#include "entry/company/DialogInputs.h"
#include "entry/company/KihonProfile.h"
#include "entry/company/KyokaInfo.h"
#include "entry/company/mdlMinister.h"
#include "platform/Prompts.h"
#include "platform/widgets/Beep.h"
#include "platform/widgets/TypingRules.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/ToolIcons.h"
#include "shell/basComboBox.h"
#include "shell/frmInputDate.h"
#include "shell/mdlControlform.h"
#include "shell/mdlIMEMode.h"
#include "shell/mdlIMEModeWidget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

using platform::SpreadGrid;
namespace grid = platform::grid;

// Window title and band text. A locked dialog puts (編集不可) in front of the title.
const QString kCaption = QStringLiteral("申請先・許可業種");

// Grid columns: 般特, 許可を受けた年月日, the date button.
constexpr int kKindCol = 1;
constexpr int kDateCol = 2;
constexpr int kButtonCol = 3;
// Widths are in twips and indexed by column, the head column first, so the entries are in the
// order of kKindCol, kDateCol and kButtonCol after it.
constexpr int kColWidths[4] = {420, 1000, 1900, 720};  // twips, the row heads first
// This height applies to the header row 0 as well as to each work-type row.
constexpr int kRowHeight = 300;

// The box is wide enough for digits + 3 zeros: 5 for the two-digit code and year, 9 for the
// six-digit number. The input method is disabled.
QLineEdit *numberBox(QWidget *parent, const char *name, int digits, Qt::Alignment align)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(align);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (digits + 3));
    mdlIMEMode::SetIMEMode(box, mdlIMEMode::ImeDisable);
    return box;
}

// The brackets and dash around the check boxes are drawn in an 18-point font so they match the
// height of the two stacked boxes.
QLabel *bigBracket(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setFont(CompanyDialogs::Font(QStringLiteral("ＭＳ 明朝"), 18));
    return label;
}

}  // namespace

frmKihonKyokaInfo::frmKihonKyokaInfo(QWidget *parent) : QDialog(parent), m_inputs(new DialogInputs(this))
{
    setObjectName(QStringLiteral("frmKihonKyokaInfo"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton *b : {cmdOK, cmdCancel})
        b->setAutoDefault(false);
    QFrame *band = CompanyDialogs::Band(this, kCaption, {cmdOK, cmdCancel});

    // First line: the addressee and the head's name.
    cboApfPlace = CompanyDialogs::TypedCombo(this);
    cboApfPlace->setObjectName(QStringLiteral("cboApfPlace"));
    cboApfPlace->setToolTip(QStringLiteral("申請先宛名：関東地方整備局長、東京都知事など"));
    cboApfPlace->setMinimumContentsLength(12);
    // Addressees 1 to Count are listed. The index of -1 leaves the list with no selection until
    // ShowData sets it.
    for (qint32 i = 1; i <= mdlMinister::Count; ++i)
        cboApfPlace->addItem(mdlMinister::GetApplyPlaceName(i));
    cboApfPlace->setCurrentIndex(-1);
    basComboBox::SetDropDownRows(cboApfPlace, 20);
    mdlIMEMode::SetIMEMode(cboApfPlace, mdlIMEMode::ImeHiragana);
    txtKihon7 = new QLineEdit(this);
    txtKihon7->setObjectName(QStringLiteral("txtKihon7"));
    mdlIMEMode::SetIMEMode(txtKihon7, mdlIMEMode::ImeHiragana);

    // Second line: the permit number.
    txtKihon22 = numberBox(this, "txtKihon22", 2, Qt::AlignCenter);
    lblKyoka = new QLabel(QStringLiteral("許可"), this);
    lblKyoka->setObjectName(QStringLiteral("lblKyoka"));
    lblKyoka->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblKyoka->setMinimumWidth(lblKyoka->fontMetrics().horizontalAdvance(QStringLiteral("国土交通大臣許可")) + 4);
    // chkSin[0] is 般 (general) and chkSin[1] is 特 (specific), in the order cmdOK_Click reads them.
    chkSin = {new QCheckBox(QStringLiteral("般"), this), new QCheckBox(QStringLiteral("特"), this)};
    for (int i = 0; i < 2; ++i) {
        chkSin[size_t(i)]->setObjectName(QStringLiteral("chkSin%1").arg(i));
        mdlIMEMode::SetIMEMode(chkSin[size_t(i)], mdlIMEMode::ImeDisable);
    }
    txtKihon23 = numberBox(this, "txtKihon23", 2, Qt::AlignCenter);
    txtKihon24 = numberBox(this, "txtKihon24", 6, Qt::AlignRight | Qt::AlignVCenter);

    // The hint band and the clipboard buttons.
    QLabel *hint = CompanyDialogs::Hint(this, QStringLiteral("般特は数字入力可能です。「1」・・一般、「2」・・特定、「0」・・なし\n"
                                                             "キーボードを使ってのコピー(Ctrlキー + Ｃ)、貼り付け(Ctrlキー + Ｖ)が可能です。"));
    tlbEdit = new QToolBar(this);
    tlbEdit->setObjectName(QStringLiteral("tlbEdit"));
    tlbEdit->setFocusPolicy(Qt::NoFocus);
    struct Tool {
        const char *key;
        const char *image;
        const char16_t *tip;
    };
    for (const Tool &t : {Tool{"cut", "IDM_CUT", u"切り取り"}, Tool{"copy", "IDM_COPY", u"コピー"},
                          Tool{"paste", "IDM_PASTE", u"貼り付け"}}) {
        QAction *a = tlbEdit->addAction(ToolIcons::icon(QString::fromLatin1(t.image)), QString::fromUtf16(t.tip));
        a->setObjectName(QString::fromLatin1(t.key));
        a->setToolTip(QString::fromUtf16(t.tip));
        const QString key = QString::fromLatin1(t.key);
        // The action's key is copied into the lambda and passed to tlbEdit_ButtonClick, which
        // works on whichever grid has the focus.
        connect(a, &QAction::triggered, this, [this, key] { tlbEdit_ButtonClick(key); });
    }

    // The grids must exist before the layout below places them.
    for (int g = 0; g < 2; ++g)
        setUpGrid(g);

    // Layout.
    auto *line1 = new QHBoxLayout;
    line1->addWidget(new QLabel(QStringLiteral("申請先宛名："), this));
    line1->addWidget(cboApfPlace, 1);
    line1->addSpacing(12);
    line1->addWidget(new QLabel(QStringLiteral("局長、知事名："), this));
    line1->addWidget(txtKihon7, 1);

    auto *kinds = new QVBoxLayout;
    kinds->setSpacing(0);
    kinds->addWidget(chkSin[0]);
    kinds->addWidget(chkSin[1]);
    auto *line2 = new QHBoxLayout;
    line2->addWidget(new QLabel(QStringLiteral("許可番号："), this));
    line2->addWidget(txtKihon22);
    line2->addWidget(lblKyoka);
    line2->addWidget(bigBracket(this, QStringLiteral("(")));
    line2->addLayout(kinds);
    line2->addWidget(bigBracket(this, QStringLiteral("-")));
    line2->addWidget(txtKihon23);
    line2->addWidget(bigBracket(this, QStringLiteral(")")));
    line2->addWidget(new QLabel(QStringLiteral("第"), this));
    line2->addWidget(txtKihon24);
    line2->addWidget(new QLabel(QStringLiteral("号"), this));
    line2->addStretch();

    auto *hintRow = new QHBoxLayout;
    hintRow->addWidget(hint, 1);
    hintRow->addWidget(tlbEdit, 0, Qt::AlignBottom);

    auto *grids = new QHBoxLayout;
    grids->setSpacing(0);
    grids->addStretch();
    grids->addWidget(ssGyoshu[0]);
    grids->addWidget(ssGyoshu[1]);
    grids->addStretch();

    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 10);
    body->addLayout(line1);
    body->addLayout(line2);
    body->addLayout(hintRow);
    body->addLayout(grids);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(band);
    layout->addLayout(body);

    CompanyDialogs::SetTabOrder({cboApfPlace, txtKihon7, txtKihon22, chkSin[0], chkSin[1], txtKihon23, txtKihon24,
                          ssGyoshu[0], ssGyoshu[1], cmdOK, cmdCancel});

    // Inputs and their rules.
    m_inputs->addCombo(cboApfPlace);
    // The typing limits are 15 for the head's name, 2 each for the code and year, and 6 for the
    // permit number.
    m_inputs->addText(txtKihon7, DialogInputs::AnyText, {}, 15);
    m_inputs->addText(txtKihon22, DialogInputs::AnyText, [this] {
        const KyokaInfo::CodeInput in = KyokaInfo::CodeLeft(txtKihon22->text());
        // The 許可 label changes only when settle takes the code.
        if (m_inputs->settle(txtKihon22, in.text))
            lblKyoka->setText(in.label);
    }, 2);
    m_inputs->addText(txtKihon23, DialogInputs::AnyText,
                      [this] { m_inputs->settle(txtKihon23, KyokaInfo::YearLeft(txtKihon23->text())); }, 2);
    m_inputs->addText(txtKihon24, DialogInputs::AnyText,
                      [this] { m_inputs->settle(txtKihon24, KyokaInfo::NumberLeft(txtKihon24->text())); }, 6);
    // Typing is held to the rules of leaving; a paste brings a number the box keeps, whole or not at
    // all, wide digits read as narrow ones.
    const auto digits = [](QChar c) { return c >= u'0' && c <= u'9'; };
    platform::setAcceptedCharacters(txtKihon22, digits);
    platform::setStoreRule(txtKihon22, [](const QString &text) { return KyokaInfo::CodeLeft(text).text.has_value(); });
    platform::setAcceptedCharacters(txtKihon23, digits);
    platform::setStoreRule(txtKihon23, [](const QString &text) { return KyokaInfo::YearLeft(text).has_value(); });
    platform::setAcceptedCharacters(txtKihon24, digits);
    platform::setStoreRule(txtKihon24, [](const QString &text) { return KyokaInfo::NumberLeft(text).has_value(); });
    m_inputs->addOther(chkSin[0]);
    m_inputs->addOther(chkSin[1]);
    // Setting the cleaned text fires textChanged again, but then the text is already clean and the
    // handler stops.
    connect(txtKihon24, &QLineEdit::textChanged, this, [this](const QString &text) {
        const QString clean = KyokaInfo::NumberTyped(text);
        if (clean != text)
            txtKihon24->setText(clean);
    });
    // A number pasted over cells or lines (12345⇥6) is one number: the tabs and line breaks go before
    // the box would take only its first cell.
    platform::setIntake(txtKihon24, [this](const QString &brought, bool) {
        const QString clean = KyokaInfo::NumberTyped(brought);
        // Returning false lets an already clean paste go the normal way. Returning true means the
        // cleaned text was pasted here instead.
        if (clean == brought)
            return false;
        platform::pasteText(txtKihon24, clean);
        return true;
    });
    m_inputs->addButtons();
    connect(cboApfPlace, &QComboBox::activated, this, &frmKihonKyokaInfo::cboApfPlace_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmKihonKyokaInfo::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // 9645 / 15 = 643 and 7590 / 15 = 506 pixels are the smallest size; the size hint wins when it
    // is larger.
    setFixedSize(std::max(9645 / 15, sizeHint().width()), std::max(7590 / 15, sizeHint().height()));
    mdlControlform::CenterForm(this);
    // The keyboard starts in the first input, not on the band's OK (made first, so first in line).
    cboApfPlace->setFocus(Qt::OtherFocusReason);
}

void frmKihonKyokaInfo::setUpGrid(int g)
{
    // Grid g shows work types g × RowsPerGrid up to the next RowsPerGrid. Row 0 and column 0 are
    // heads.
    auto *grid = new SpreadGrid(this);
    grid->setObjectName(QStringLiteral("ssGyoshu%1").arg(g));
    ssGyoshu[size_t(g)] = grid;
    grid->setMaxCols(3);
    grid->setMaxRows(KyokaInfo::RowsPerGrid);
    grid->setColHeaderMode(SpreadGrid::HeaderMode::Blank);
    grid->setRowHeaderMode(SpreadGrid::HeaderMode::Blank);
    grid->setText(0, 0, QStringLiteral("業種"));
    grid->setText(kKindCol, 0, QStringLiteral("般特"));
    grid->setText(kDateCol, 0, QStringLiteral("許可を受けた年月日"));
    for (int r = 1; r <= KyokaInfo::RowsPerGrid; ++r)
        grid->setText(0, r, KyokaInfo::RowHead(g, r));
    // The fixed size adds up every column and row, heads included, in pixels. Twice the frame
    // width plus one is added so no scroll bar is ever needed; both bars are turned off.
    int width = 0;
    for (int c = 0; c <= 3; ++c) {
        grid->setColWidth(c, kColWidths[c]);
        width += grid->twipsToPixels(kColWidths[c]);
    }
    int height = 0;
    for (int r = 0; r <= KyokaInfo::RowsPerGrid; ++r) {
        grid->setRowHeight(r, kRowHeight);
        height += grid->twipsToPixels(kRowHeight);
    }
    grid->changeFormat({kKindCol, -1, kKindCol, -1}, [](grid::CellFormat &f) {
        f.kind = grid::CellKind::ComboEdit;
        // The kind cell offers a blank and the shown forms of kinds 1 and 2, and takes one typed
        // character.
        f.items = {QString(), KyokaInfo::KindCellOf(1), KyokaInfo::KindCellOf(2)};
        f.maxLength = 1;
    });
    grid->changeFormat({kDateCol, -1, kDateCol, -1}, [](grid::CellFormat &f) {
        f.maxLength = 20;
        f.hAlign = grid::HAlign::Center;
    });
    grid->changeFormat({kButtonCol, -1, kButtonCol, -1}, [](grid::CellFormat &f) {
        f.kind = grid::CellKind::Button;
        f.buttonText = QStringLiteral("日付...");
    });
    // Double-click does not open an editor, so the doubleClicked handler can open the date dialog
    // on a date cell instead.
    grid->setEditOnDoubleClick(false);
    grid->setInputMethodOn(false);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setFixedSize(width + 2 * grid->frameWidth() + 1, height + 2 * grid->frameWidth() + 1);

    // A kind and a date are values: a paste, a drop or a commit brings one taken whole or not at all,
    // never its first character (12 is no kind 1), and a full-width digit reads as the digit. A kind
    // is 0, 1 or 2, or what a kind cell shows (a copied "1 一般"), whatever the typing limit; a date one
    // the cell reads as a date.
    const auto kindShown = [](const QString &text) {
        const QString t = text.trimmed();
        return t == KyokaInfo::KindCellOf(1) || t == KyokaInfo::KindCellOf(2) ? std::optional(t) : std::nullopt;
    };
    grid->setValueKinds([](int col, int) {
        return col == kKindCol || col == kDateCol ? std::optional(platform::intake::Kind::Value) : std::nullopt;
    });
    // In the kind column, full-width digits ０-９ are refused as typed. Every other column accepts
    // any character.
    grid->setInputRule([](int col, int, QChar c) { return col != kKindCol || c < u'０' || c > u'９'; });
    // Only text entered into a kind cell that already matches a shown kind form is taken whole as
    // that trimmed form; anything else gets the grid's normal intake.
    grid->setIntake([kindShown](int col, int, const QString &entered) -> std::optional<SpreadGrid::Intake> {
        const std::optional<QString> shown = col == kKindCol ? kindShown(entered) : std::nullopt;
        if (!shown)
            return std::nullopt;
        return SpreadGrid::Intake{*shown, false};
    });
    grid->setStoreRule([kindShown](int col, int, const QString &text) {
        if (col == kKindCol)
            return text.isEmpty() || (text.size() == 1 && KyokaInfo::KindCellText(text)) || kindShown(text);
        return col != kDateCol || KyokaInfo::DateCellText(text).has_value();
    });
    // The grid index g is captured so each handler knows which half of the work types it is
    // editing.
    connect(grid, &SpreadGrid::cellChanged, this, [this, g](int col, int row) { gridCellChanged(g, col, row); });
    connect(grid, &SpreadGrid::buttonClicked, this, [this, g](int col, int row, int) {
        if (col == kButtonCol)
            chooseDate(g, row);
    });
    connect(grid, &SpreadGrid::doubleClicked, this, [this, g](int col, int row) {
        if (col == kDateCol && row >= 1)
            chooseDate(g, row);
    });
    connect(grid, &SpreadGrid::keyDown, this, [this, g](platform::GridKey *key) { gridKeyDown(g, key); });
}

void frmKihonKyokaInfo::ShowData()
{
    const KyokaInfo::Values v = KyokaInfo::FromRecords(gRecordSet);
    // An addressee not in the list clears the selection but is still shown as edit text.
    cboApfPlace->setCurrentIndex(cboApfPlace->findText(v.addressee));
    cboApfPlace->setEditText(v.addressee);
    txtKihon7->setText(v.headName);
    txtKihon22->setText(v.code);
    txtKihon23->setText(v.year);
    chkSin[0]->setChecked(v.ippan);
    chkSin[1]->setChecked(v.tokutei);
    txtKihon24->setText(v.number);
    lblKyoka->setText(KyokaInfo::ShownPermitLabel(v.code));
    // While this is set, gridCellChanged ignores the cell writes below, so the loaded values are
    // not re-checked or beeped at.
    m_normalising = true;
    m_kindCells = v.kindCells;
    m_dateCells = v.dateCells;
    // Work type i goes to grid i / RowsPerGrid at row i % RowsPerGrid + 1. For example, i =
    // RowsPerGrid lands on grid 1, row 1.
    for (int i = 0; i < KyokaInfo::WorkTypes; ++i) {
        SpreadGrid *grid = ssGyoshu[size_t(i / KyokaInfo::RowsPerGrid)];
        const int row = i % KyokaInfo::RowsPerGrid + 1;
        grid->setText(kKindCol, row, v.kindCells[size_t(i)]);
        grid->setText(kDateCol, row, v.dateCells[size_t(i)]);
    }
    m_normalising = false;
}

// Copy stays enabled when locked; only cut and paste, the inputs and the grid cells follow the
// flag. chooseDate, Delete and OK also check m_editAccess.
void frmKihonKyokaInfo::setEditAccess(bool editable)
{
    m_editAccess = editable;
    setWindowTitle(editable ? kCaption : QStringLiteral("(編集不可)") + kCaption);
    cboApfPlace->setEnabled(editable);
    for (QLineEdit *box : {txtKihon7, txtKihon22, txtKihon23, txtKihon24})
        box->setReadOnly(!editable);
    for (QCheckBox *box : chkSin)
        box->setEnabled(editable);
    for (SpreadGrid *grid : ssGyoshu) {
        grid->changeFormat({-1, -1, -1, -1}, [editable](grid::CellFormat &f) { f.locked = !editable; });
        grid->setProtected(!editable);
    }
    for (const char *key : {"cut", "paste"})
        if (QAction *a = tlbEdit->findChild<QAction *>(QString::fromLatin1(key)))
            a->setEnabled(editable);
}

void frmKihonKyokaInfo::cboApfPlace_Click()
{
    const KyokaInfo::AddresseeChoice c =
        KyokaInfo::ChooseAddressee(cboApfPlace->currentText(), txtKihon7->text(), txtKihon22->text());
    // An addressee that ChooseAddressee does not know changes nothing, not even the label.
    if (!c.known)
        return;
    // When c.ask is set, the name and code are overwritten only after OK in the question box. The
    // label is updated for a known addressee even when the overwrite is declined.
    const bool write = !c.ask || platform::MsgBox(KyokaInfo::OverwriteQuestion(),
                                                  platform::vbInformation + platform::vbOKCancel) == platform::vbOK;
    if (write) {
        if (c.setName)
            txtKihon7->setText(c.name);
        if (c.setCode)
            txtKihon22->setText(c.code);
    }
    lblKyoka->setText(c.label);
}

void frmKihonKyokaInfo::gridCellChanged(int g, int col, int row)
{
    // Only the kind and date cells of work-type rows are checked. Head cells, button cells and
    // loading are skipped.
    if (m_normalising || row < 1 || row > KyokaInfo::RowsPerGrid || (col != kKindCol && col != kDateCol))
        return;
    SpreadGrid *grid = ssGyoshu[size_t(g)];
    const size_t i = size_t(KyokaInfo::WorkTypeOf(g, row));
    // shown refers to the mirror entry, so a taken value updates the mirror at once.
    QString &shown = col == kKindCol ? m_kindCells[i] : m_dateCells[i];
    const QString text = grid->text(col, row);
    const std::optional<QString> taken =
        col == kKindCol ? KyokaInfo::KindCellText(text) : KyokaInfo::DateCellText(text);
    // What the cell refuses (a kind other than 0, 1 or 2, a text that is no date) leaves its value.
    if (taken)
        shown = *taken;
    else
        platform::beep();
    // The cell is rewritten only when its text differs from the mirror, such as a refused entry or
    // a value KyokaInfo reshaped.
    if (shown != text)
        grid->setText(col, row, shown);
}

void frmKihonKyokaInfo::chooseDate(int g, int row)
{
    // A locked dialog and the head row open no date dialog.
    if (!m_editAccess || row < 1 || row > KyokaInfo::RowsPerGrid)
        return;
    SpreadGrid *grid = ssGyoshu[size_t(g)];
    const QString chosen = basInputDate::InputDateText(grid->text(kDateCol, row), 0, this);
    if (basInputDate::IsDate(chosen)) {
        QString &shown = m_dateCells[size_t(KyokaInfo::WorkTypeOf(g, row))];
        shown = KihonProfile::ShownDate(chosen);
        grid->setText(kDateCol, row, shown);
    }
}

void frmKihonKyokaInfo::gridKeyDown(int g, platform::GridKey *key)
{
    SpreadGrid *grid = ssGyoshu[size_t(g)];
    // Keys are left to the grid while a cell editor is open.
    if (grid->editMode())
        return;
    const int col = grid->activeCol();
    const int row = grid->activeRow();
    const bool shift = key->modifiers & Qt::ShiftModifier;
    // The last cell is the button column of the last row; the first is the kind cell of row 1.
    const bool onLast = col == 3 && row == KyokaInfo::RowsPerGrid;
    const bool onFirst = col == 1 && row == 1;
    const bool forward = (key->key == Qt::Key_Tab && !shift) || key->key == Qt::Key_Return
                         || key->key == Qt::Key_Enter || key->key == Qt::Key_Down;
    const bool backward = key->key == Qt::Key_Backtab || (key->key == Qt::Key_Tab && shift) || key->key == Qt::Key_Up;

    if (key->key == Qt::Key_Delete) {
        // Delete is consumed even in a locked dialog, so the grid does no deleting of its own
        // there.
        key->consumed = true;
        if (!m_editAccess)
            return;
        grid->setRedraw(false);
        grid->clearTexts(grid->selectedBlock(), true);
        grid->setRedraw(true);
        return;
    }
    // Leaving forward from the last cell goes on to grid 1's first kind cell, and from grid 1 to
    // OK. This chains the two grids in the tab order.
    if (forward && onLast) {
        key->consumed = true;
        if (g == 0) {
            ssGyoshu[1]->setActiveCell(1, 1);
            ssGyoshu[1]->setFocus(Qt::TabFocusReason);
        } else {
            cmdOK->setFocus(Qt::TabFocusReason);
        }
        return;
    }
    // Leaving backward from the first cell goes to grid 0's last cell, and from grid 0 to the
    // permit number box.
    if (backward && onFirst) {
        key->consumed = true;
        if (g == 1) {
            ssGyoshu[0]->setActiveCell(3, KyokaInfo::RowsPerGrid);
            ssGyoshu[0]->setFocus(Qt::BacktabFocusReason);
        } else {
            txtKihon24->setFocus(Qt::BacktabFocusReason);
        }
    }
}

SpreadGrid *frmKihonKyokaInfo::focusedGrid() const
{
    // The focus may rest on a cell editor inside a grid, which isAncestorOf catches.
    QWidget *focus = focusWidget();
    for (SpreadGrid *grid : ssGyoshu)
        if (focus && (focus == grid || grid->isAncestorOf(focus)))
            return grid;
    return nullptr;
}

void frmKihonKyokaInfo::tlbEdit_ButtonClick(const QString &key)
{
    SpreadGrid *grid = focusedGrid();
    if (!grid)
        return;
    // While a cell is being edited they act on its editor, as the keys do: a paste under an open
    // editor would be taken back by Escape's cancel only in appearance, and overwritten by Return.
    if (key == u"copy")
        grid->copyToClipboard();
    else if (!m_editAccess)
        return;
    else if (key == u"cut")
        grid->cutToClipboard();
    else if (key == u"paste")
        grid->pasteFromClipboard();
}

void frmKihonKyokaInfo::cmdOK_Click()
{
    m_inputs->leaveFocused();
    // Open cell editors are closed so their text reaches the cells before the cells are read.
    for (SpreadGrid *grid : ssGyoshu)
        if (grid->editMode())
            grid->setEditMode(false);
    if (!m_editAccess) {
        // A locked dialog has nothing to store.
        reject();
        return;
    }
    // A permit input typed into is stored in the form it shows once left, whether or not it was
    // left before OK: the number as six digits, as the application form and its comparison with the
    // profile read it. What was not typed into is stored as it was shown.
    for (QLineEdit *box : {txtKihon22, txtKihon23, txtKihon24})
        m_inputs->leaveIfTyped(box);
    KyokaInfo::Values v;
    v.addressee = cboApfPlace->currentText();
    v.headName = txtKihon7->text();
    v.code = txtKihon22->text();
    v.year = txtKihon23->text();
    v.ippan = chkSin[0]->isChecked();
    v.tokutei = chkSin[1]->isChecked();
    v.number = txtKihon24->text();
    for (int i = 0; i < KyokaInfo::WorkTypes; ++i) {
        SpreadGrid *grid = ssGyoshu[size_t(i / KyokaInfo::RowsPerGrid)];
        const int row = i % KyokaInfo::RowsPerGrid + 1;
        v.kindCells[size_t(i)] = grid->text(kKindCol, row);
        v.dateCells[size_t(i)] = grid->text(kDateCol, row);
    }
    {
        DataChangeScope changes;
        KyokaInfo::ToRecords(v, gRecordSet);
    }
    // m_cancel turns false only on a stored OK; a locked dialog leaves by reject above.
    m_cancel = false;
    accept();
}
