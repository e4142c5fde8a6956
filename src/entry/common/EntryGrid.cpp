/*
 * Connects one SpreadGrid to a document window's Rules and handles what the window would otherwise
 * repeat for each of its grids. The constructor passes the input, store, intake and value-kind
 * rules down to the grid, then connects the grid's leave-cell, key, right-click and focus signals
 * to the handlers here. Keys go first to the window's keys callback, then to the Tab handling,
 * then (only while no cell is being edited) to Delete, undo, redo, the window's steer and the
 * arrow handling. The clipboard commands and Undo/Redo first check that the grid holds the focus.
 * They then act either on the editor's text or on the block, wrapping each block change in a
 * DataChangeScope and a BlockEdit with redraw off. Zoom measures the grid once and scales from
 * those sizes on every later call.
 */
#include "entry/common/EntryGrid.h"

#include "data/DataChangeScope.h"
#include "data/RecordStep.h"
#include "data/RecordSet.h"

#include "entry/common/DocumentForm.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "platform/grid/BlockText.h"
#include "platform/widgets/Beep.h"
#include "platform/widgets/TypingRules.h"
#include "shell/Hourglass.h"
#include "shell/MDIMain.h"
#include "shell/basMenuStatus.h"
#include "shell/mdlControlform.h"
#include "shell/mdlIMEMode.h"
#include "shell/mdlIMEModeWidget.h"
#include "shell/ssActTlb.h"
#include "data/RecordSet.h"

#include <QToolBar>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <cmath>
#include <functional>

using platform::GridKey;
using platform::SpreadGrid;

namespace {

// Acts on the text editor of a cell being edited: a line (also inside a drop-down) or a text area.
template <class OnLine, class OnArea>
void onEditor(QWidget *editor, OnLine line, OnArea area)
{
    // A drop-down's text is its line edit; when it has none, qobject_cast of the null pointer
    // gives null and neither action runs.
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        editor = combo->lineEdit();
    if (auto *box = qobject_cast<QLineEdit *>(editor))
        std::invoke(line, box);
    else if (auto *text = qobject_cast<QPlainTextEdit *>(editor))
        std::invoke(area, text);
}

// The document records as a step over a grid's cells begins, to be taken back with it and put
// forward again.
class KeptDocumentRecords : public SpreadGrid::KeptRecords {
public:
    // show is called only after a take back or put forward that changed something.
    explicit KeptDocumentRecords(const std::function<void()> &show) : m_show(show) {}
    bool finish() override { return m_step.finish(); }
    bool holds() const override { return m_step.holds(); }
    void takeBack() override
    {
        // Only a step that really changed the records marks the data changed and shows the records
        // again.
        if (m_step.takeBack())
            changed();
    }
    bool heldBack() override { return m_step.heldBack(); }
    void putForward() override
    {
        if (m_step.putForward())
            changed();
    }

private:
    void changed()
    {
        gDataChanged = true;
        m_show();
    }

    RecordStep m_step;
    std::function<void()> m_show;
};

// Tells the window that a block of cells is being changed, for as long as it lives.
class BlockEdit {
public:
    // The pair is scoped: blockEdit(true) on construction and blockEdit(false) on destruction,
    // also on an early return; the object keeps a reference, so it must not outlive the rules it
    // was given.
    explicit BlockEdit(const EntryGrid::Rules &rules) : m_rules(rules)
    {
        if (m_rules.blockEdit)
            m_rules.blockEdit(true);
    }
    ~BlockEdit()
    {
        if (m_rules.blockEdit)
            m_rules.blockEdit(false);
    }
    BlockEdit(const BlockEdit &) = delete;
    BlockEdit &operator=(const BlockEdit &) = delete;

private:
    const EntryGrid::Rules &m_rules;
};

// The cell after (or, going back, before) col, row along the rows, past hidden columns and rows;
// false at the grid's end.
bool nextCellAlongRows(const SpreadGrid &g, bool back, int *col, int *row)
{
    // Columns and rows count from 1, so index 0 is never returned; the walk goes along the row,
    // then wraps to the next visible row.
    const int step = back ? -1 : 1;
    const platform::grid::GridLayout &layout = g.layoutModel();
    int c = *col + step;
    int r = *row;
    for (;;) {
        while (c >= 1 && c <= g.maxCols() && layout.colHidden(c))
            c += step;
        if (c >= 1 && c <= g.maxCols())
            break;
        r += step;
        while (r >= 1 && r <= g.maxRows() && layout.rowHidden(r))
            r += step;
        if (r < 1 || r > g.maxRows())
            return false;
        // Example: maxCols 5, from column 5 of row 2 going forward: c becomes 6, r becomes 3, c
        // restarts at 1 and the loop skips any hidden columns from there.
        c = back ? g.maxCols() : 1;
    }
    *col = c;
    *row = r;
    return true;
}

}  // namespace

// Stops at the first refused character; empty key text refuses nothing and returns false.
bool EntryGrid::RefuseTyped(GridKey *key, const std::function<bool(QChar)> &accepts)
{
    for (const QChar c : key->text) {
        if (!accepts(c)) {
            platform::beep();
            key->consumed = true;
            return true;
        }
    }
    return false;
}

EntryGrid::EntryGrid(DocumentForm *form, SpreadGrid *grid, Rules rules)
    : QObject(form), m_form(form), m_grid(grid), m_rules(std::move(rules))
{
    connect(grid, &SpreadGrid::leaveCell, this, &EntryGrid::leaveCell);
    connect(grid, &SpreadGrid::keyDown, this, &EntryGrid::keyDown);
    grid->setInputRule(m_rules.accepts, m_rules.typingLimit);
    grid->setStoreRule(m_rules.takes);
    grid->setIntake(m_rules.intake);
    grid->setValueKinds(m_rules.kind);
    // A record keeper is set only when the window gives showRecords.
    if (m_rules.showRecords)
        grid->setRecordKeeper(KeepRecords(m_rules.showRecords));
    if (m_rules.accepts || m_rules.typingLimit)
        connect(grid, &SpreadGrid::keyPress, this, [this](GridKey *key) {
            const int col = m_grid->activeCol();
            const int row = m_grid->activeRow();
            if (m_rules.accepts && RefuseTyped(key, [&](QChar c) { return m_rules.accepts(col, row, c); }))
                return;
            if (m_rules.typingLimit)
                refuseBeyondLimit(key, m_rules.typingLimit(col, row));
        });
    connect(grid, &SpreadGrid::rightClicked, this, &EntryGrid::rightClicked);
    connect(grid, &SpreadGrid::focusGained, this, &EntryGrid::focusGained);
    connect(grid, &SpreadGrid::focusLost, this, &EntryGrid::focusLost);
    // Menus write their own hints over the status bar: the keyboard coming back from one finds the
    // hint of its cell again.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // The keyboard counts as coming back from a menu when the old focus was a menu bar or lay
        // in a popup window; the hint returns only if focus lands on the grid or its editor.
        const bool fromMenu = old && (qobject_cast<QMenuBar *>(old) || old->window()->windowType() == Qt::Popup);
        if (fromMenu && now && (now == m_grid || m_grid->isAncestorOf(now)) &&
            m_rules.toolRule != ToolRule::Untouched && m_rules.hintId)
            m_form->ShowHint(m_rules.hintId(m_grid->activeCol(), m_grid->activeRow()));
    });
}

SpreadGrid::RecordKeeper EntryGrid::KeepRecords(std::function<void()> show)
{
    // Each call of the returned keeper makes a fresh record step sharing its own copy of show.
    return [show = std::move(show)] { return std::make_unique<KeptDocumentRecords>(show); };
}

void EntryGrid::refuseBeyondLimit(GridKey *key, int limit)
{
    // A limit of 0 or less means no limit.
    if (limit <= 0)
        return;
    // What stays of the cell's text beside the typed characters: nothing when typing starts the edit.
    qsizetype kept = 0;
    // Example: the editor holds "12345" with "34" selected and the limit is 5: kept is 3, so
    // typing "ab" gives 5 and passes while "abc" gives 6 and beeps.
    if (m_grid->editMode())
        onEditor(
            m_grid->editor(), [&](QLineEdit *box) { kept = box->text().size() - box->selectedText().size(); },
            [&](QPlainTextEdit *area) {
                kept = area->toPlainText().size() - area->textCursor().selectedText().size();
            });
    if (kept + key->text.size() > limit) {
        platform::beep();
        key->consumed = true;
    }
}

bool EntryGrid::isActive() const
{
    // A child of the grid, such as its cell editor, also counts as the grid being active.
    QWidget *focus = m_form->focusWidget();
    return focus && (focus == m_grid || m_grid->isAncestorOf(focus));
}

void EntryGrid::EnterCell(int col, int row)
{
    // A mode of 0 or less leaves the input method as it is; ImeOff and ImeDisable switch the
    // grid's input method off, every other positive mode switches it on before it is set.
    const int mode = m_rules.imeMode ? m_rules.imeMode(col, row) : 0;
    if (mode > 0) {
        m_grid->setInputMethodOn(mode != mdlIMEMode::ImeOff && mode != mdlIMEMode::ImeDisable);
        mdlIMEMode::SetIMEMode(m_grid, mode);
    }
    // Under Untouched only the input method changes.
    if (m_rules.toolRule == ToolRule::Untouched)
        return;
    m_form->ShowHint(m_rules.hintId ? m_rules.hintId(col, row) : 0);
    // Only Frame with frameTools enables the two tool ids; CellsKeepTools and FocusKeepsTools stop
    // after the hint.
    if (!m_rules.frameTools || m_rules.toolRule != ToolRule::Frame)
        return;
    if (ssActTlb *tools = mdlControlform::MainTools()) {
        tools->setEnabled(QStringLiteral("IDM_MNUEDIT"), true);
        tools->setEnabled(QStringLiteral("IDM_MNUPOPUP2"), true);
    }
}

void EntryGrid::MoveTo(int col, int row)
{
    // The cell entered is the one the grid reports as active after the move, not the arguments.
    m_grid->setActiveCell(col, row);
    EnterCell(m_grid->activeCol(), m_grid->activeRow());
}

void EntryGrid::leaveCell(int, int, int newCol, int newRow, bool *cancel)
{
    // Cancelling keeps the cursor where it was, and the refused cell is not entered.
    if (m_rules.enterable && !m_rules.enterable(newCol, newRow)) {
        *cancel = true;
        return;
    }
    EnterCell(newCol, newRow);
}

void EntryGrid::keyDown(GridKey *key)
{
    // The window's callback sees every key first, also during editing, and can stop the rest by
    // consuming it.
    if (m_rules.keys) {
        m_rules.keys(key);
        if (key->consumed)
            return;
    }
    // Tab is handled before the edit-mode check, so Tab out of an edited cell also skips locked
    // cells.
    if (tabPastLockedCells(key))
        return;
    // While a cell is edited, the remaining keys belong to its editor.
    if (m_grid->editMode())
        return;
    if (key->key == Qt::Key_Delete && m_rules.frameTools) {
        Delete();
        key->consumed = true;
        return;
    }
    // Only the keypad flag is ignored: Ctrl+Alt+Z is neither undo nor redo.
    const Qt::KeyboardModifiers mods = key->modifiers & ~Qt::KeypadModifier;
    if (key->key == Qt::Key_Z && mods == Qt::ControlModifier) {
        Undo();
        key->consumed = true;
        return;
    }
    if ((key->key == Qt::Key_Y && mods == Qt::ControlModifier) ||
        (key->key == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier))) {
        Redo();
        key->consumed = true;
        return;
    }
    // steer gets the unmasked modifiers; a key it refuses may still move past a locked cell.
    if (m_rules.steer && m_rules.steer(key->key, key->modifiers, m_grid->activeCol(), m_grid->activeRow()))
        key->consumed = true;
    else
        arrowPastLockedCells(key);
}

QWidget *EntryGrid::neighbourInput(bool back) const
{
    // Walks the focus chain in the given direction until it comes round to the grid again.
    for (QWidget *w = back ? m_grid->previousInFocusChain() : m_grid->nextInFocusChain(); w && w != m_grid;
         w = back ? w->previousInFocusChain() : w->nextInFocusChain()) {
        // The toolbar's buttons are no input: Tab reaches them from a box, not from a grid.
        if (m_grid->isAncestorOf(w) || !m_form->isAncestorOf(w) || m_form->tlb->isAncestorOf(w))
            continue;
        // Only a visible, enabled widget that accepts Tab focus qualifies.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            return w;
    }
    return nullptr;
}

void EntryGrid::arrowPastLockedCells(GridKey *key)
{
    // Only plain Left and Right are handled, and only when the window restricts entry.
    if ((key->modifiers & ~Qt::KeypadModifier) != Qt::NoModifier || !m_rules.enterable ||
        (key->key != Qt::Key_Left && key->key != Qt::Key_Right))
        return;
    // The grid's own arrow stops at a cell the cursor may not enter (a fixed "－" between the parts of
    // a number); the cursor goes on along the row to the next cell it may enter, if there is one.
    const int step = key->key == Qt::Key_Left ? -1 : 1;
    const int row = m_grid->activeRow();
    int col = m_grid->activeCol() + step;
    while (col >= 1 && col <= m_grid->maxCols() && m_grid->layoutModel().colHidden(col))
        col += step;
    // At the row's edge, or when the next visible column is enterable, the grid's own arrow moves
    // as usual.
    if (col < 1 || col > m_grid->maxCols() || m_rules.enterable(col, row))
        return;
    // The key is consumed even when no enterable cell follows, so the cursor stays put. Example:
    // on column 2 with column 3 locked and column 4 enterable, Right lands on 4.
    key->consumed = true;
    for (; col >= 1 && col <= m_grid->maxCols(); col += step) {
        if (!m_grid->layoutModel().colHidden(col) && m_rules.enterable(col, row)) {
            MoveTo(col, row);
            m_grid->showCell(col, row);
            return;
        }
    }
}

bool EntryGrid::tabPastLockedCells(GridKey *key)
{
    const Qt::KeyboardModifiers mods = key->modifiers & ~Qt::KeypadModifier;
    // Shift+Tab arrives as Backtab carrying Shift.
    const bool back = key->key == Qt::Key_Backtab && mods == Qt::ShiftModifier;
    if (!m_rules.enterable || !(back || (key->key == Qt::Key_Tab && mods == Qt::NoModifier)))
        return false;
    // The grid's own Tab goes to the next cell along the rows and stops when that one may not be
    // entered; the cursor goes on to the next cell it may enter, and from the grid's first (last)
    // such cell to the input before (after) the grid.
    int col = m_grid->activeCol();
    int row = m_grid->activeRow();
    bool found = nextCellAlongRows(*m_grid, back, &col, &row);
    // The grid's own Tab already reaches an enterable cell, so it is left to the grid.
    if (found && m_rules.enterable(col, row))
        return false;
    while (found && !m_rules.enterable(col, row))
        found = nextCellAlongRows(*m_grid, back, &col, &row);
    // A neighbouring input is looked for only when no enterable cell remains in that direction.
    QWidget *beyond = found ? nullptr : neighbourInput(back);
    // With no cell, no input and no steer for Shift+Tab, the grid keeps its own Tab behaviour.
    if (!found && !beyond && !(back && m_rules.steer))
        return false;
    // The cell being typed is stored, as leaving it stores it.
    key->consumed = true;
    // The edit is committed before the cursor moves or the focus leaves, so the typed text is not
    // lost.
    Commit();
    // Read after Commit, so steer sees the cell as it is at rest.
    const int c = m_grid->activeCol(), r = m_grid->activeRow();
    // A window's own rule for the key comes first.
    if (m_rules.steer && m_rules.steer(key->key, key->modifiers, c, r))
        return true;
    if (found) {
        MoveTo(col, row);
        m_grid->showCell(col, row);
    } else if (beyond) {
        beyond->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    } else {
        // Nothing before the grid in this window: Shift+Tab goes where Left goes (another page).
        m_rules.steer(Qt::Key_Left, Qt::NoModifier, c, r);
    }
    return true;
}

void EntryGrid::rightClicked(int col, int row, const QPoint &globalPos)
{
    if (m_grid->editMode() || !m_rules.frameTools)
        return;
    if (m_grid->isBlockSelected()) {
        const platform::grid::Block b = m_grid->selectedBlock();
        // A whole-row selection spans every column and a whole-column selection every row; a click
        // outside the block opens no menu.
        const bool inside = (b.wholeRows() || (col >= b.col1 && col <= b.col2)) &&
                            (b.wholeCols() || (row >= b.row1 && row <= b.row2));
        if (!inside)
            return;
    } else {
        if (m_rules.enterable && !m_rules.enterable(col, row))
            return;
        // The cell is already checked as enterable, so moving without the leave check is enough.
        if (col != m_grid->activeCol() || row != m_grid->activeRow())
            MoveTo(col, row);
    }
    ssActTlb *tools = mdlControlform::MainTools();
    if (!tools)
        return;
    // The first group is enabled, the paste items follow whether the clipboard holds text, and the
    // row and column items are disabled.
    for (const char *id : {"IDM_MNUPOPCUT", "IDM_MNUPOPCOPY", "IDM_MNUPOPDEL"})
        tools->setEnabled(QString::fromLatin1(id), true);
    for (const char *id : {"IDM_MNUEDITPASTE", "IDM_MNUPOPPASTE"})
        tools->setEnabled(QString::fromLatin1(id), platform::grid::clipboardHasText());
    for (const char *id : {"IDM_MNUPOPROW", "IDM_MNUINSADDROW", "IDM_MNUEDITDELROW", "IDM_MNUPOPCOL",
                           "IDM_MNUINSADDCOL", "IDM_MNUEDITDELCOL"})
        tools->setEnabled(QString::fromLatin1(id), false);
    // Runs after the defaults so the window's own states win.
    if (m_rules.beforeMenu)
        m_rules.beforeMenu();
    tools->showPopup(QStringLiteral("IDM_MNUPOPUP2"), globalPos);
}

void EntryGrid::focusGained()
{
    if (m_rules.enterOnFocus)
        EnterCell(m_grid->activeCol(), m_grid->activeRow());
    basMenuStatus::FollowGridUndo(*m_grid);
    if (m_rules.frameTools && m_rules.toolRule != ToolRule::Untouched)
        basMenuStatus::EnableEditTools(true);
}

void EntryGrid::FocusKept()
{
    if (isActive())
        focusGained();
}

void EntryGrid::focusLost()
{
    // Under Untouched nothing changes; FocusKeepsTools clears the hint but leaves the tools on.
    if (m_rules.toolRule == ToolRule::Untouched)
        return;
    m_form->ClearHint();
    if (m_rules.frameTools && (m_rules.toolRule == ToolRule::Frame || m_rules.toolRule == ToolRule::CellsKeepTools))
        basMenuStatus::EnableEditTools(false);
}

bool EntryGrid::Copy()
{
    if (!isActive())
        return false;
    // During editing only the editor's selection is copied, not the cell's block.
    if (m_grid->editMode())
        onEditor(m_grid->editor(), &QLineEdit::copy, &QPlainTextEdit::copy);
    else
        m_grid->copy();
    basMenuStatus::EnableEditTools(true);
    return true;
}

bool EntryGrid::Cut()
{
    if (!isActive())
        return false;
    if (m_grid->editMode()) {
        onEditor(m_grid->editor(), &QLineEdit::cut, &QPlainTextEdit::cut);
        // An edit of the cell's text marks the data as typing does.
        gDataChanged = true;
    } else {
        // Locals are destroyed in reverse order, so blockEdit(false) runs before the change scope
        // ends; redraw stays off while the cells change.
        DataChangeScope changes;
        BlockEdit block(m_rules);
        m_grid->setRedraw(false);
        m_grid->cut();
        m_grid->setRedraw(true);
    }
    basMenuStatus::EnableEditTools(true);
    return true;
}

bool EntryGrid::Paste()
{
    if (!isActive())
        return false;
    if (m_grid->editMode()) {
        // Into the editor as a paste by key goes: by the rules it is held to. The cell's own copy
        // pasted back over its text changes nothing.
        const auto paste = [](auto *box, auto textOf) {
            // The data is marked changed only when the paste altered the text.
            const QString before = textOf(box);
            platform::pasteText(box, QGuiApplication::clipboard()->text());
            if (textOf(box) != before)
                gDataChanged = true;
        };
        onEditor(
            m_grid->editor(), [&](QLineEdit *line) { paste(line, std::mem_fn(&QLineEdit::text)); },
            [&](QPlainTextEdit *area) { paste(area, std::mem_fn(&QPlainTextEdit::toPlainText)); });
    } else {
        DataChangeScope changes;
        BlockEdit block(m_rules);
        m_grid->setRedraw(false);
        m_grid->paste();
        m_grid->setRedraw(true);
    }
    return true;
}

bool EntryGrid::Delete()
{
    if (!isActive())
        return false;
    Hourglass wait;
    if (m_grid->editMode()) {
        // QLineEdit::del removes the selection or the character after the caret; the text area
        // removes only its selection.
        onEditor(m_grid->editor(), &QLineEdit::del,
                 [](QPlainTextEdit *area) { area->textCursor().removeSelectedText(); });
        // Marked changed even when nothing was removed.
        gDataChanged = true;
    } else {
        DataChangeScope changes;
        BlockEdit block(m_rules);
        m_grid->clearTexts(m_grid->selectedBlock(), true);
    }
    return true;
}

bool EntryGrid::Undo() { return turnStep(&SpreadGrid::undo); }

bool EntryGrid::Redo() { return turnStep(&SpreadGrid::redo); }

bool EntryGrid::turnStep(bool (SpreadGrid::*turn)())
{
    // Undo and redo are refused while a cell is edited, leaving the keys to the editor.
    if (!isActive() || m_grid->editMode())
        return false;
    DataChangeScope changes;
    BlockEdit block(m_rules);
    m_grid->setRedraw(false);
    (m_grid->*turn)();
    m_grid->setRedraw(true);
    return true;
}

void EntryGrid::Commit()
{
    // At rest this does nothing.
    if (m_grid->editMode())
        m_grid->setEditMode(false);
}

void EntryGrid::Zoom(double scale)
{
    // The first call measures the grid at scale 1; later calls scale from those sizes, so zooms do
    // not compound. Example: width 80 at 1.25 becomes 100, then at 0.9 becomes 72, not 90.
    if (!m_sizesKept) {
        m_sizesKept = true;
        // A font without a point size reports 0 or less, and 9 points is used instead.
        m_fontPoints = m_grid->font().pointSizeF() > 0 ? m_grid->font().pointSizeF() : 9;
        m_colWidths.clear();
        m_rowHeights.clear();
        // Index 0 and maxCols are both included; columns or rows added after the first call are
        // never scaled.
        for (int c = 0; c <= m_grid->maxCols(); ++c)
            m_colWidths.push_back(m_grid->colWidth(c));
        for (int r = 0; r <= m_grid->maxRows(); ++r)
            m_rowHeights.push_back(m_grid->rowHeight(r));
    }
    // Redraw stays off while the font and every size change, so the grid repaints once at the end.
    m_grid->setRedraw(false);
    QFont f = m_grid->font();
    f.setPointSizeF(m_fontPoints * scale);
    m_grid->setFont(f);
    for (size_t c = 0; c < m_colWidths.size(); ++c)
        m_grid->setColWidth(int(c), int(std::lround(m_colWidths[c] * scale)));
    for (size_t r = 0; r < m_rowHeights.size(); ++r)
        m_grid->setRowHeight(int(r), int(std::lround(m_rowHeights[r] * scale)));
    m_grid->setRedraw(true);
}
