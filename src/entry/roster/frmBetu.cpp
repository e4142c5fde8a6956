/*
 * Builds and runs the entry page of the change notification's attached table: a name box above a
 * grid of registration rows under a fixed heading row. Edits flow from the box and the grid cells
 * into gBetuData through SaveName, StoreCell and LeaveCell, with gDataChanged or a DataChangeScope
 * marking the data as changed. ShowBetuData and showTable copy the record back onto the page. A
 * Showing guard, read through showing(), keeps the stores from acting while the box is being
 * filled. Keys at the grid's edges carry the focus back to the name box or open the document form
 * at RosterIndex.
 */
#include "entry/roster/frmBetu.h"

#include "data/DataChangeScope.h"
#include "data/RecordSet.h"
#include "entry/common/EntryGrid.h"
#include "entry/common/PaperPage.h"
#include "entry/roster/BetuSheet.h"
#include "platform/widgets/TypingRules.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "resources/StringTable.h"
#include "shell/basInputDate.h"
#include "shell/basMenuStatus.h"
#include "shell/frmInputDate.h"
#include "shell/mdlControlform.h"
#include "shell/mdlIMEMode.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

using namespace BetuSheet;
using platform::SpreadGrid;
namespace grid = platform::grid;

namespace {

// Index this form passes to DocumentForm; RosterIndex is the form ShowDocumentForm opens when the
// grid's last cell is left forward.
constexpr int DocumentIndex = 9;
constexpr int RosterIndex = 10;
// Paper size, in the same units as the Place coordinates below.
constexpr double PageWidth = 9975;
constexpr double PageHeight = 6045;

// The date and trader-code columns take input with the IME off; every other column uses hiragana.
int imeModeOf(int col) { return col == DateCol || col == CodeCol ? mdlIMEMode::ImeDisable : mdlIMEMode::ImeHiragana; }

}  // namespace

frmBetu::frmBetu(QWidget *parent) : DocumentForm(DocumentIndex, parent)
{
    buildPage();
    buildGrid();
    BuildToolbar({});
    // Moving on to RosterIndex happens only from the grid's last cell, in steerGridKey.
    Button(QStringLiteral("nextfrm"))->setEnabled(false);
    // ShowBetuData needs both txtName and the grid, so it runs after both are built.
    ShowBetuData();
    ShowPageWidget(vpPage);
}

frmBetu::~frmBetu() = default;

void frmBetu::buildPage()
{
    vpPage = AddPaperPage(QStringLiteral("vpPage"), PageWidth, PageHeight);
    QWidget *sheet = vpPage->sheet();

    // The title box and its black shadow.
    auto *shadow = new QLabel(sheet);
    // The shadow is created first and placed 60 units right of and below the title, so the title,
    // created later and stacked above it, leaves a black edge on its right and bottom.
    shadow->setStyleSheet(QStringLiteral("background: black;"));
    Place(shadow, 3560, 440, 2900, 520);
    auto *title = new QLabel(QStringLiteral("変更届　別表"), sheet);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setFont(PaperPage::sheetFont(true, 14));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
    Place(title, 3500, 380, 2900, 520);

    lblName = new QLabel(QStringLiteral("申請者名(&N)"), sheet);
    lblName->setFont(PaperPage::sheetFont());
    Place(lblName, 900, 1300, 1300, 300);
    txtName = new QLineEdit(sheet);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setFont(PaperPage::sheetFont());
    platform::setTypingLimit(txtName, NameLength);
    Place(txtName, 2200, 1300, 5500, 300);
    // With the buddy set, the &N mnemonic of the label moves the focus into txtName.
    lblName->setBuddy(txtName);

    EntryInput name;
    name.imeMode = mdlIMEMode::ImeHiragana;
    name.store = [this] { SaveName(); };
    // The frame moves the focus through the box while it maximizes the window; only a box the user
    // leaves stores the trade name it shows.
    name.leave = [this] {
        if (isVisible())
            SaveName();
    };
    // nameKey consumes the keys that jump into the grid; every other key falls through to the
    // frame.
    name.keys = [this](int key, bool pressed) { return nameKey(key, pressed); };
    AddInput(txtName, name);
}

void frmBetu::buildGrid()
{
    sprTourokuData = new SpreadGrid(vpPage->sheet());
    sprTourokuData->setObjectName(QStringLiteral("sprTourokuData"));
    sprTourokuData->setFont(PaperPage::sheetFont());
    InitSpread();
    // The grid shows all its cells: no scrolling, the heading row always in view.
    Place(sprTourokuData, 900, 1900, 8000 + 60, 450 + 300 * (LastRow - FirstRow + 1) + 60);
    sprTourokuData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sprTourokuData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    EntryGrid::Rules rules;
    // The heading row cannot be entered, so the cursor never lands on the captions.
    rules.enterable = [](int col, int row) { return col >= 1 && row >= FirstRow; };
    rules.imeMode = [](int col, int) { return imeModeOf(col); };
    rules.accepts = [](int col, int, QChar c) { return TakesCharacter(col, c); };
    rules.takes = [](int col, int, const QString &text) { return Takes(col, text); };
    rules.kind = EntryGrid::ValuesIn(HoldsValue);
    // steerGridKey returns true for keys it has handled itself; false lets EntryGrid move as
    // usual.
    rules.steer = [this](int key, Qt::KeyboardModifiers modifiers, int col, int row) {
        return steerGridKey(key, modifiers, col, row);
    };
    rules.showRecords = [this] { showTable(); };
    m_grid = new EntryGrid(this, sprTourokuData, rules);
    AddGrid(m_grid);
    connect(sprTourokuData, &SpreadGrid::cellChanged, this, &frmBetu::sprTourokuData_Change);
    connect(sprTourokuData, &SpreadGrid::doubleClicked, this, &frmBetu::sprTourokuData_DblClick);
    connect(sprTourokuData, &SpreadGrid::leaveCell, this, &frmBetu::leaveCell);
    // EnterCell is told the cell the grid already sits on, because the focus can arrive without
    // any cell move.
    connect(sprTourokuData, &SpreadGrid::focusGained, this, [this] {
        m_grid->EnterCell(sprTourokuData->activeCol(), sprTourokuData->activeRow());
        ClearHint();
    });
}

void frmBetu::InitSpread()
{
    SpreadGrid *g = sprTourokuData;
    // Redraw stays off while the shape, sizes and formats change and is turned back on at the end,
    // so the grid repaints once.
    g->setRedraw(false);
    g->setColHeaderVisible(false);
    g->setRowHeaderVisible(false);
    g->setShape(Cols, LastRow);
    g->setEnterAction(SpreadGrid::EnterAction::Right);
    const int widths[Cols] = {2000, 3000, 1500, 1500};
    for (int c = 1; c <= Cols; ++c)
        g->setColWidth(c, widths[c - 1]);
    g->setRowHeight(HeadingRow, 450);
    for (int r = FirstRow; r <= LastRow; ++r)
        g->setRowHeight(r, 300);
    // The heading colours come from the palette, so the captions take the button face and text
    // colour of the current style.
    const QRgb face = palette().color(QPalette::Button).rgb();
    const QRgb line = palette().color(QPalette::WindowText).rgb();
    g->changeFormat({1, HeadingRow, Cols, HeadingRow}, [face, line](grid::CellFormat &f) {
        f.kind = grid::CellKind::Static;
        f.locked = true;
        f.multiLine = true;
        f.wrap = true;
        f.hAlign = grid::HAlign::Center;
        f.vAlign = grid::VAlign::Center;
        f.backColor = face;
        f.borders[grid::BorderLeft] = grid::Border{true, line};
        f.borders[grid::BorderBottom] = grid::Border{true, line};
    });
    const grid::HAlign aligns[Cols] = {grid::HAlign::Center, grid::HAlign::Left, grid::HAlign::Center,
                                       grid::HAlign::Center};
    for (int c = 1; c <= Cols; ++c)
        g->changeFormat({c, FirstRow, c, LastRow}, [align = aligns[c - 1]](grid::CellFormat &f) {
            f.hAlign = align;
            f.vAlign = grid::VAlign::Center;
        });
    // A trader code is cut to its length when it is left: its cell takes no more, so nothing shown is cut.
    g->changeFormat({CodeCol, FirstRow, CodeCol, LastRow}, [](grid::CellFormat &f) { f.maxLength = CodeLimit; });
    g->setProtected(true);
    g->setText(1, HeadingRow, QStringLiteral("登録部局名"));
    g->setText(2, HeadingRow, QStringLiteral("登録工事種類"));
    // The \r\n gives the date caption two lines, which the heading row's multiLine and wrap
    // settings allow.
    g->setText(DateCol, HeadingRow, QStringLiteral("認定年月日\r\n(例：S52/7/20)"));
    g->setText(CodeCol, HeadingRow, QStringLiteral("業者コード"));
    // Freezing the rows up to HeadingRow keeps the captions in place.
    g->setFrozenRows(HeadingRow);
    g->setActiveCell(1, FirstRow);
    g->setRedraw(true);
}

void frmBetu::ShowBetuData()
{
    {
        // The guard covers only the name box. NameShown also gets gHenkouData, so the box can show
        // a name that gBetuData.ShinseiName does not hold.
        Showing guard(this);
        txtName->setText(NameShown(gBetuData, gHenkouData));
    }
    showTable();
}

void frmBetu::showTable()
{
    sprTourokuData->setRedraw(false);
    // Every data cell is rewritten from the record with CellText, heading row excluded, between
    // one redraw off and on.
    for (int r = FirstRow; r <= LastRow; ++r)
        for (int c = 1; c <= Cols; ++c)
            sprTourokuData->setText(c, r, CellText(gBetuData, c, r));
    sprTourokuData->setRedraw(true);
}

// Each activation turns on the shell's edit tools, which reach this form through fncCopy, fncCut,
// fncPaste and SelectAll.
void frmBetu::AfterActivate() { basMenuStatus::EnableEditTools(true); }

void frmBetu::SaveName()
{
    // The trade name shown in an empty box becomes a change once it is stored.
    if (!showing() && gBetuData.ShinseiName != txtName->text()) {
        // Only a differing text is written, and only then is gDataChanged set; leaving the box
        // unchanged marks nothing.
        gBetuData.ShinseiName = txtName->text();
        gDataChanged = true;
    }
}

bool frmBetu::nameKey(int key, bool pressed)
{
    // Only a press of Tab, Return, Enter or Down acts; the release and every other key return
    // false and reach the box as usual.
    if (!pressed || (key != Qt::Key_Tab && key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Down))
        return false;
    SaveName();
    // MoveTo runs before setFocus, so the focusGained handler's EnterCell sees column 1 of
    // FirstRow.
    m_grid->MoveTo(1, FirstRow);
    sprTourokuData->setFocus(Qt::TabFocusReason);
    return true;
}

// ----------------------------------------------------------------------------------------- grid

void frmBetu::sprTourokuData_Change(int col, int row)
{
    // Writes made while the page is being filled, and any change to the heading row, are ignored.
    if (showing() || row < FirstRow)
        return;
    // Only a store that changes the record marks the data (a paste may write what a cell holds).
    DataChangeScope changes;
    const QString text = sprTourokuData->text(col, row);
    // StoreCell returns the text as the record now holds it; when that differs from the cell, the
    // cell is rewritten so that the grid shows the stored form.
    const QString stored = StoreCell(gBetuData, col, row, text);
    if (stored != text)
        sprTourokuData->setText(col, row, stored);
}

void frmBetu::leaveCell(int col, int row, int newCol, int newRow, bool *cancel)
{
    // A cancelled move, or one into the heading row, leaves the cell as it is; the check is on the
    // row being entered, not the one left.
    if (*cancel || newRow < FirstRow)
        return;
    const QString text = sprTourokuData->text(col, row);
    // LeaveCell can return a changed text, for example a trader code cut to CodeLimit; only then
    // is the cell rewritten and gDataChanged set.
    const QString kept = LeaveCell(gBetuData, col, row, text);
    if (kept != text) {
        sprTourokuData->setText(col, row, kept);
        gDataChanged = true;
    }
}

void frmBetu::sprTourokuData_DblClick(int col, int row)
{
    // Double-click edits every column except the date column, where it opens the date dialog
    // instead; the flag is set again on each double-click from the clicked column.
    sprTourokuData->setEditOnDoubleClick(col != DateCol);
    if (col != DateCol || row < FirstRow)
        return;
    // A cell whose text does not parse hands an invalid QDate to the dialog.
    QDate date = basInputDate::ParseDate(sprTourokuData->text(col, row)).value_or(QDate());
    // A false return from ShowInputDate leaves the cell untouched.
    if (!basInputDate::ShowInputDate(date, 1, this))
        return;
    sprTourokuData->setText(col, row, DialogDate(date));
    // The date from the dialog is then stored through the same path as a typed edit.
    sprTourokuData_Change(col, row);
}

bool frmBetu::steerGridKey(int key, Qt::KeyboardModifiers modifiers, int col, int row)
{
    // Only Shift, Ctrl and Alt count; all other modifier bits are masked off.
    const Qt::KeyboardModifiers mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (key) {
    case Qt::Key_Backspace:
        // Backspace runs the same Delete as the shell's delete command instead of editing the
        // cell.
        fncDelete();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab and Shift+Tab are swallowed: they neither move within the grid nor leave it.
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
    case Qt::Key_Down:
        // Forward keys on the last cell (Cols, LastRow) open the form at RosterIndex; elsewhere
        // EntryGrid moves as usual.
        if (col == Cols && row == LastRow) {
            mdlControlform::ShowDocumentForm(RosterIndex);
            return true;
        }
        return false;
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Backward keys on the first data cell return the focus to the name box.
        if (col == 1 && row == FirstRow) {
            txtName->setFocus(Qt::BacktabFocusReason);
            return true;
        }
        return false;
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Insert:
        if (mods != Qt::NoModifier)
            return false;
        // Without modifiers, Home, End and Insert start editing the cell; if edit mode did not
        // take, false hands the key back to the grid.
        sprTourokuData->setEditMode(true);
        return sprTourokuData->editMode();
    default:
        return false;
    }
}

bool frmBetu::SelectAll()
{
    // The selection includes the heading row; when the grid is not active nothing is selected, yet
    // true is still returned.
    if (m_grid->isActive())
        sprTourokuData->setSelection({1, HeadingRow, Cols, LastRow});
    return true;
}

bool frmBetu::fncCopy() { return m_grid->Copy(); }
bool frmBetu::fncCut() { return m_grid->Cut(); }
bool frmBetu::fncPaste() { return m_grid->Paste(); }
bool frmBetu::fncDelete() { return m_grid->Delete(); }

void frmBetu::Form_Unload()
{
    // A name typed into the box is kept also when the window is closed while hidden (at shutdown),
    // where leaving the box stores nothing; the trade name shown in an empty box is not stored by
    // closing alone.
    if (txtName->text() != NameShown(gBetuData, gHenkouData))
        SaveName();
    // The active cell's text is stored as a change, so an edit still open in the grid is kept.
    if (m_grid->isActive())
        sprTourokuData_Change(sprTourokuData->activeCol(), sprTourokuData->activeRow());
}
