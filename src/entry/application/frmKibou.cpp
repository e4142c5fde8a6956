/*
 * Builds and runs the 希望工事内容 window: two ratio boxes in a top strip above one SpreadGrid of
 * one-letter code cells. The ratio boxes write gSinseiData.Hiritu as the user types and again on
 * leaving. Grid cells are stored into gKibouList by ssKibou_Change through StoreCode, which then
 * warns about disallowed or duplicate codes. During a block edit, warn shows each distinct warning
 * text once. mlngCol and mlngRow follow the last code cell entered, for the code table window
 * (frmNaiyouCode) opened from the toolbar or a key. Showing guards keep redraws from being stored.
 */
#include "entry/application/frmKibou.h"

#include "data/DataChangeScope.h"
#include "data/RecordSet.h"
#include "entry/application/KibouGrid.h"
#include "entry/application/frmNaiyouCode.h"
#include "entry/common/EntryGrid.h"
#include "entry/common/PaperPage.h"
#include "entry/common/StripPage.h"
#include "entry/common/TitleBox.h"
#include "platform/Prompts.h"
#include "platform/widgets/ToolWindow.h"
#include "platform/widgets/TypingRules.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/MDIMain.h"
#include "shell/mdlControlform.h"
#include "shell/mdlIMEMode.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

using namespace KibouGrid;
using platform::SpreadGrid;
using platform::grid::Block;
using platform::grid::BorderBottom;
using platform::grid::BorderRight;
using platform::grid::CellFormat;
using platform::grid::CellKind;
using platform::grid::CharSet;
using platform::grid::HAlign;

namespace {

// Passed to DocumentForm; the grid's NextDocument key opens documentIndex() + 1.
constexpr int DocumentIndex = 4;
constexpr int TopHeight = 900;
constexpr int HintRatio = 280;
constexpr int HintGrid = 364;
// A ratio box takes at most three characters.
constexpr int RatioLength = 3;
// Where the ratio boxes sit, in twips of the top strip.
constexpr int LabelLeft = 200;
// The box's left edge lies BoxOffset twips right of its caption's left edge; RowTop gives the top
// of each of the two rows.
constexpr int BoxOffset = 4245;
constexpr int BoxWidth = 500;
constexpr int RowTop[2] = {130, 490};
constexpr int RowHeight = 300;
constexpr QRgb EdgeColor = 0xFF404040;
constexpr QRgb LineColor = 0xFF808080;

int px(double twips) { return PaperPage::px(twips); }

}  // namespace

frmKibou::frmKibou(QWidget *parent) : DocumentForm(DocumentIndex, parent)
{
    page = new StripPage(TopHeight, 100, this);
    page->setObjectName(QStringLiteral("pageKibou"));
    buildTop();
    ssKibou = new SpreadGrid;
    ssKibou->setObjectName(QStringLiteral("ssKibou"));
    page->addGrid(ssKibou);
    AddGridPage(page);

    InitToolbar();
    InitSpread();
    EntryGrid::Rules rules;
    // Only code cells take the cursor; heading cells are skipped.
    rules.enterable = [](int col, int row) { return IsCodeCell(col, row); };
    rules.imeMode = [](int, int) { return int(mdlIMEMode::ImeDisable); };
    rules.hintId = [](int, int) { return HintGrid; };
    rules.steer = [this](int key, Qt::KeyboardModifiers modifiers, int col, int row) {
        return steerGridKey(key, modifiers, col, row);
    };
    // The grid's hint comes with its focus; leaving it keeps the edit tools for the ratios.
    rules.toolRule = EntryGrid::ToolRule::FocusKeepsTools;
    // Called at the start and end of a block edit. Clearing the remembered texts both times lets
    // warn show each distinct warning once per block.
    rules.blockEdit = [this](bool starting) {
        m_blockEdit = starting;
        m_blockWarnings.clear();
    };
    rules.showRecords = [this] { showCodes(); };
    m_grid = new EntryGrid(this, ssKibou, rules);
    AddGrid(m_grid);
    connect(ssKibou, &SpreadGrid::cellChanged, this, &frmKibou::ssKibou_Change);
    // Every cell the cursor enters becomes the code table's target.
    connect(ssKibou, &SpreadGrid::leaveCell, this, [this](int, int, int col, int row, bool *cancel) {
        if (!*cancel && IsCodeCell(col, row)) {
            mlngCol = col;
            mlngRow = row;
        }
    });
    connect(ssKibou, &SpreadGrid::focusGained, this, [this] { ShowHint(HintGrid); });

    wireRatios();
    // The record is shown before the window first appears.
    ShowKibouData();
    page->arrangeStrip = [this] { arrangeTop(); };
    ShowPageWidget(page);
    // Tab runs from ratio box 0 to ratio box 1 and then into the grid.
    setTabOrder(txtHiritu[0], txtHiritu[1]);
    setTabOrder(txtHiritu[1], ssKibou);
}

frmKibou::~frmKibou()
{
    // The code table is its own window, so it is closed together with this one.
    if (m_codeTable)
        m_codeTable->close();
}

// ------------------------------------------------------------------------------- building

void frmKibou::InitToolbar()
{
    BuildToolbar({{QStringLiteral("code"), QStringLiteral("コード"), QStringLiteral("希望する工事の内容コード表を表示"),
                   QStringLiteral("code")}});
    // The close button gets its own tip and status text.
    QAction *close = Button(QStringLiteral("close"));
    close->setToolTip(QStringLiteral("閉じる"));
    close->setStatusTip(QStringLiteral("閉じる"));
}

void frmKibou::buildTop()
{
    QWidget *top = page->strip();
    const char16_t *captions[2] = {u"電気設備工事における屋内の工事の比率", u"暖冷房衛生設備工事における暖冷房設備工事の比率"};
    for (int i = 0; i < 2; ++i) {
        auto *label = lblHiritu[size_t(i)] = new QLabel(top);
        label->setObjectName(QStringLiteral("lblHiritu%1").arg(i));
        // The box sits in the blanks between the caption and its "%".
        QString text = QString::fromUtf16(captions[i]);
        const QFontMetrics metrics(label->font());
        while (metrics.horizontalAdvance(text) < px(BoxOffset + BoxWidth + 60))
            text += QLatin1Char(' ');
        text += QLatin1Char('%');
        label->setText(text);
        // The label is as wide as its padded text plus 2 px.
        label->setGeometry(px(LabelLeft), px(RowTop[i]), metrics.horizontalAdvance(text) + 2, px(RowHeight));

        auto *box = txtHiritu[size_t(i)] = new QLineEdit(top);
        box->setObjectName(QStringLiteral("txtHiritu%1").arg(i));
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Typing stops at RatioLength characters.
        platform::setTypingLimit(box, RatioLength);
        box->setGeometry(px(LabelLeft + BoxOffset), px(RowTop[i]), px(BoxWidth), px(RowHeight));
    }

    lblTitle = new TitleBox(QStringLiteral("希望工事内容"), top);
    lblTitle->fitText(570, 150);

    lblAttention = new QLabel(QStringLiteral("※国交省書式のみ入力"), top);
    lblAttention->setObjectName(QStringLiteral("lblAttention"));
    QFont bold = font();
    bold.setBold(true);
    lblAttention->setFont(bold);
    lblAttention->setStyleSheet(QStringLiteral("color: red;"));
    lblAttention->adjustSize();
}

// The boxes follow label 0's left edge, keeping BoxOffset. The title is centred on the strip but
// kept 100 twips right of label 0. The attention note sits 150 twips right of the title, centred
// on its height.
void frmKibou::arrangeTop()
{
    const int stripWidth = page->strip()->width();
    const QRect label0 = lblHiritu[0]->geometry();
    for (int i = 0; i < 2; ++i)
        txtHiritu[size_t(i)]->move(label0.left() + px(BoxOffset), txtHiritu[size_t(i)]->y());
    const QSize box = lblTitle->boxGeometry().size();
    int left = (stripWidth - box.width()) / 2;
    left = std::max(left, label0.right() + px(100));
    const int top = (page->strip()->height() - box.height()) / 2;
    lblTitle->move(left, top);
    lblAttention->move(lblTitle->boxGeometry().right() + px(150), top + (box.height() - lblAttention->height()) / 2);
}

void frmKibou::InitSpread()
{
    SpreadGrid *g = ssKibou;
    g->setRedraw(false);
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPointSizeF(9);
    g->setFont(f);
    g->setColHeaderVisible(false);
    g->setRowHeaderMode(SpreadGrid::HeaderMode::Blank);
    g->setShape(Cols, Rows);
    // Enter moves right, along a row of codes.
    g->setEnterAction(SpreadGrid::EnterAction::Right);
    g->setInputMethodOn(false);
    g->setColWidth(0, 1000);
    for (int c = 1; c <= Cols; ++c)
        g->setColWidth(c, 500);
    g->setRowHeight(KindRow, 420);
    for (int r = RankRow; r <= Rows; ++r)
        g->setRowHeight(r, 270);

    const QRgb face = palette().color(QPalette::Button).rgb();
    // KindRow and RankRow are fixed, wrapping headings; KindRow takes the button face colour.
    g->changeFormat({1, KindRow, Cols, RankRow}, [](CellFormat &c) {
        c.kind = CellKind::Static;
        c.locked = true;
        c.hAlign = HAlign::Center;
        c.wrap = true;
    });
    g->changeFormat({1, KindRow, Cols, KindRow}, [face](CellFormat &c) { c.backColor = face; });
    // Bureau rows are text cells of one capital letter each, centred.
    g->changeFormat({1, FirstBureauRow, Cols, LastBureauRow}, [](CellFormat &c) {
        c.kind = CellKind::Text;
        c.maxLength = 1;
        c.charSet = CharSet::Capitals;
        c.hAlign = HAlign::Center;
    });
    g->changeFormat({1, RankRow, Cols, LastBureauRow}, [](CellFormat &c) {
        c.borders[BorderRight] = {true, LineColor};
        c.borders[BorderBottom] = {true, LineColor};
    });
    g->changeFormat({1, RankRow, Cols, RankRow}, [](CellFormat &c) { c.borders[BorderBottom] = {true, EdgeColor}; });
    // The last column of each kind gets a darker right edge. For example, a kind with firstCol 5
    // and count 3 ends at column 7.
    for (int k = 0; k < KindCount; ++k) {
        const int last = KindAt(k).firstCol + KindAt(k).count - 1;
        g->changeFormat({last, KindRow, last, LastBureauRow}, [](CellFormat &c) { c.borders[BorderRight] = {true, EdgeColor}; });
    }
    g->setProtected(true);

    // Column 0 holds the row headings of every row.
    for (int r = 1; r <= Rows; ++r)
        g->setText(0, r, RowHeaderText(r));
    for (int r = KindRow; r <= RankRow; ++r)
        for (int c = 1; c <= Cols; ++c)
            g->setText(c, r, HeaderText(c, r));
    g->setActiveCell(1, FirstBureauRow);
    // The code table's target starts at the cell that is active at the start.
    mlngCol = 1;
    mlngRow = FirstBureauRow;
    g->setRedraw(true);
}

// ----------------------------------------------------------------------------- ratio boxes

void frmKibou::wireRatios()
{
    for (int i = 0; i < 2; ++i) {
        EntryInput input;
        input.hintId = HintRatio;
        input.imeMode = mdlIMEMode::ImeDisable;
        // While typing the record takes the number the box holds; leaving shows the stored form.
        input.store = [this, i] {
            const QString value = RatioText(txtHiritu[size_t(i)]->text());
            if (gSinseiData.Hiritu[size_t(i)] != value) {
                gSinseiData.Hiritu[size_t(i)] = value;
                gDataChanged = true;
            }
        };
        // On leaving, the box shows RatioText's form of its text, and SaveHiritu writes that text
        // to the record.
        input.leave = [this, i] {
            ClearHint();
            QLineEdit *box = txtHiritu[size_t(i)];
            const QString value = RatioText(box->text());
            if (box->text() != value)
                box->setText(value);
            SaveHiritu(i);
        };
        input.keys = [this, i](int key, bool pressed) { return ratioKey(i, key, pressed); };
        // Typing is not filtered; what is pasted is a number the box stores, or nothing.
        input.takes = [](const QString &text) { return !RatioText(text).isEmpty(); };
        AddInput(txtHiritu[size_t(i)], input);
        platform::setAcceptedCharacters(txtHiritu[size_t(i)],
                                        [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-'; });
    }
}

// Writes the box's text as it stands; nothing is stored during a redraw or for an index other than
// 0 or 1.
void frmKibou::SaveHiritu(int index)
{
    if (showing() || index < 0 || index > 1)
        return;
    const QString text = txtHiritu[size_t(index)]->text();
    if (gSinseiData.Hiritu[size_t(index)] != text) {
        gSinseiData.Hiritu[size_t(index)] = text;
        gDataChanged = true;
    }
}

// Handles only Enter, Down and Up, consuming both press and release. Up moves from box 1 to box 0
// and stays on box 0. Enter and Down move from box 0 to box 1, and from box 1 to the grid's first
// code cell.
bool frmKibou::ratioKey(int index, int key, bool pressed)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter && key != Qt::Key_Down && key != Qt::Key_Up)
        return false;
    if (!pressed)
        return true;
    if (key == Qt::Key_Up) {
        if (index == 1)
            txtHiritu[0]->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    if (index == 0) {
        txtHiritu[1]->setFocus(Qt::TabFocusReason);
    } else {
        MoveToCell(1, FirstBureauRow);
        ssKibou->setFocus(Qt::TabFocusReason);
    }
    return true;
}

// ------------------------------------------------------------------------------------ grid

void frmKibou::ShowKibouData()
{
    // showCodes opens its own guard inside this one, so the ratios and the grid are both shown
    // without storing.
    Showing guard(this);
    for (int i = 0; i < 2; ++i)
        txtHiritu[size_t(i)]->setText(gSinseiData.Hiritu[size_t(i)]);
    showCodes();
}

void frmKibou::showCodes()
{
    Showing guard(this);
    ssKibou->setRedraw(false);
    // Only the bureau rows hold record values; the heading rows were written once in InitSpread.
    for (int r = FirstBureauRow; r <= LastBureauRow; ++r)
        for (int c = 1; c <= Cols; ++c)
            ssKibou->setText(c, r, CellText(gKibouList, c, r));
    ssKibou->setRedraw(true);
}

void frmKibou::ssKibou_Change(int col, int row)
{
    // m_holdChanges is set by closeEvent during its commit, which then calls this handler itself
    // once.
    if (showing() || m_holdChanges)
        return;
    // Only a store that changes the record marks the data (a paste may write what a cell holds).
    DataChangeScope changes;
    const Stored stored = StoreCode(gKibouList, col, row, ssKibou->text(col, row));
    if (!stored.stored)
        return;
    // A code the store marked invalid is checked against the codes its kind allows, and a warning
    // is shown if it fails.
    if (stored.invalid)
        CheckCode(stored.kind, ssKibou->text(col, row));
    if (stored.duplicate)
        warn(DuplicateWarningText(), DuplicateWarningTitle());
}

void frmKibou::CheckCode(int kind, const QString &text)
{
    if (!IsAllowedCode(kind, text))
        warn(CodeWarningText(kind), CodeWarningTitle());
}

void frmKibou::warn(const QString &text, const QString &title)
{
    // During a block edit a text already shown in this block is not shown again; outside a block
    // edit every warning is shown.
    if (m_blockEdit) {
        if (m_blockWarnings.contains(text))
            return;
        m_blockWarnings << text;
    }
    platform::MsgBox(text, platform::vbExclamation, title);
}

void frmKibou::MoveToCell(int col, int row)
{
    // Moves to code cells only, and keeps the code table's target on the cell moved to.
    if (!IsCodeCell(col, row))
        return;
    m_grid->MoveTo(col, row);
    mlngCol = col;
    mlngRow = row;
}

bool frmKibou::steerGridKey(int key, Qt::KeyboardModifiers modifiers, int col, int row)
{
    // Only the fact that some modifier is held reaches SteerKey.
    const bool modified = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const Steer steer = SteerKey(key, modified, col, row);
    switch (steer.action) {
    case KeyAction::MoveTo:
        MoveToCell(steer.col, steer.row);
        return true;
    case KeyAction::Stay:
        return true;
    case KeyAction::RatioBox:
        // Leaving the grid backwards lands on the second ratio box.
        txtHiritu[1]->setFocus(Qt::BacktabFocusReason);
        return true;
    case KeyAction::NextDocument:
        mdlControlform::ShowDocumentForm(documentIndex() + 1);
        return true;
    case KeyAction::CodeTable:
        ShowCodeTable();
        return true;
    case KeyAction::None:
        break;
    }
    return false;
}

bool frmKibou::fncCopy() { return m_grid->Copy(); }
bool frmKibou::fncCut() { return m_grid->Cut(); }
bool frmKibou::fncPaste() { return m_grid->Paste(); }
bool frmKibou::fncDelete() { return m_grid->Delete(); }

// ------------------------------------------------------------------------------ window

void frmKibou::PageButton(const QString &key)
{
    // The code button is the only page button this window handles.
    if (key == QLatin1String("code"))
        ShowCodeTable();
}

void frmKibou::ShowCodeTable()
{
    // Created on first use and reused afterwards; it is parented to the main form when there is
    // one, else to this window's top-level window.
    if (!m_codeTable)
        m_codeTable = new frmNaiyouCode(this, mdlControlform::gMainForm ? static_cast<QWidget *>(mdlControlform::gMainForm)
                                                                            : window());
    // The table takes the keyboard as it comes up, so that it can be used from the keys.
    m_codeTable->faCode->setFocus(Qt::OtherFocusReason);
    platform::showWithKeyboard(m_codeTable);
}

frmNaiyouCode *frmKibou::codeTable() const { return m_codeTable.data(); }

// The cursor returns to the first ratio box.
void frmKibou::ReShow()
{
    // The records are not shown again: every edit of this document is made here.
    txtHiritu[0]->setFocus(Qt::OtherFocusReason);
}

void frmKibou::closeEvent(QCloseEvent *event)
{
    if (m_codeTable)
        m_codeTable->close();
    // The active code cell is stored and checked once more, its warnings too, as the window goes;
    // checking a code again changes no data, and the store marks only a changed record.
    if (m_grid->isActive()) {
        // Under m_holdChanges the commit's own change is not stored; the direct call below then
        // stores and checks the active cell exactly once.
        m_holdChanges = true;
        m_grid->Commit();
        m_holdChanges = false;
        ssKibou_Change(ssKibou->activeCol(), ssKibou->activeRow());
    }
    DocumentForm::closeEvent(event);
}
