#pragma once

#include "platform/widgets/grid/SpreadGrid.h"

#include <QChar>
#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>
#include <vector>

class DocumentForm;

namespace platform {
struct GridKey;
}  // namespace platform

// The grid rules that every document window applies to its grids: the cursor enters only the cells
// the window allows, each cell sets the input method and the hint of its column, Delete clears the
// selection, right click opens the frame's edit menu, the clipboard commands act on the block or on
// the text of a cell being edited, the edit tools follow the focus as far as the window's tool rule
// says, undo follows the grid's step back while it has the focus, and the text zoom scales the grid.
// What a changed cell means for the records stays with the window (the grid's cellChanged).
class EntryGrid : public QObject {
    Q_OBJECT
public:
    // How far the focus and the cursor drive the frame's edit tools and the status bar.
    enum class ToolRule {
        // Gaining the focus turns the edit tools on, losing it turns them off and clears the hint;
        // entering a cell shows its hint and turns on the edit menu and the grid's menu.
        Frame,
        // As Frame, but entering a cell changes no tool.
        CellsKeepTools,
        // As CellsKeepTools, and losing the focus leaves the edit tools as they are.
        FocusKeepsTools,
        // Neither the focus nor the cursor changes a tool or the status bar: the window turns the
        // edit tools on as it is activated.
        Untouched,
    };

    struct Rules {
        // Cells the cursor may enter (headers, computed and locked cells may not).
        std::function<bool(int col, int row)> enterable;
        // mdlIMEMode mode of a cell: 3 closed, 4 hiragana.
        std::function<int(int col, int row)> imeMode;
        // String-table id of a cell's hint (0: none).
        std::function<int(int col, int row)> hintId;
        // Characters a cell takes; a keystroke with any other beeps and is dropped. Empty: every
        // character. A paste into the cell's editor and a block pasted over cells at rest keep only
        // these.
        std::function<bool(int col, int row, QChar c)> accepts;
        // How many characters a cell takes (0: no limit beyond its format's); a keystroke beyond beeps
        // and is dropped, and a paste, into the cell's editor or over cells at rest, keeps its first
        // characters up to it.
        std::function<int(int col, int row)> typingLimit;
        // Whether the window's store takes a text pasted into a cell, as pasted and as the cell's rules
        // keep it (platform::SpreadGrid::setStoreRule): a paste it would refuse or empty leaves the cell
        // as it was. Empty: the store takes every text.
        std::function<bool(int col, int row, const QString &text)> takes;
        // The window's own reading of a text brought into a cell (platform::SpreadGrid::setIntake).
        platform::SpreadGrid::CellIntake intake;
        // What a cell holds where the grid would not tell it from the cell's characters: a phone
        // number or a postal code (platform::SpreadGrid::setValueKinds).
        platform::SpreadGrid::CellValueKind kind;
        // The window's own handling of every key, before the rules here, also while a cell is being
        // edited; it consumes the keys it takes.
        std::function<void(platform::GridKey *key)> keys;
        // Keys the window steers while no cell is being edited (row-end wraps, jumps to other pages
        // or documents); true when it handled the key.
        std::function<bool(int key, Qt::KeyboardModifiers modifiers, int col, int row)> steer;
        // Tool states of the edit menu that differ from the frame's, set just before it opens.
        std::function<void()> beforeMenu;
        // The grid offers the frame's edit commands: the edit tools follow its focus, Delete clears
        // the selection and right click opens the edit menu. Off, the frame's tools are left alone.
        bool frameTools = true;
        ToolRule toolRule = ToolRule::Frame;
        // Gaining the focus enters the active cell (its input method and hint).
        bool enterOnFocus = false;
        // Called with true before and false after a cut, paste, Delete or undo changes the cells of a
        // block, so that the window can take the cells as one edit (warn once, not per cell).
        std::function<void(bool starting)> blockEdit;
        // Shows the window's records in the cells again. With it, a step back over cells at rest takes
        // back what the step changed in the records (KeepRecords), and this shows it; without it, the
        // cells get the texts they showed, stored again (for cells over no record).
        std::function<void()> showRecords;
    };

    EntryGrid(DocumentForm *form, platform::SpreadGrid *grid, Rules rules);

    // Drops a typed keystroke with a beep when a character of it is not one accepts takes; true
    // when it was dropped. For grids that keep their own rules too.
    static bool RefuseTyped(platform::GridKey *key, const std::function<bool(QChar)> &accepts);
    // The digits 0 to 9, what number cells take (the grid reads a full-width digit typed or pasted as
    // the half-width one).
    static bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
    // The cells of the columns that hold one value (a date, a code), which a paste brings whole or not
    // at all; elsewhere the grid tells what a cell holds from its characters.
    static platform::SpreadGrid::CellValueKind ValuesIn(bool (*holdsValue)(int col))
    {
        return [holdsValue](int col, int) -> std::optional<platform::intake::Kind> {
            return holdsValue(col) ? std::optional(platform::intake::Kind::Value) : std::nullopt;
        };
    }

    // The records behind a grid's cells, kept for its step back (platform::SpreadGrid::setRecordKeeper):
    // taken back, what the step changed in the document records is as it was, and show shows it.
    static platform::SpreadGrid::RecordKeeper KeepRecords(std::function<void()> show);

    platform::SpreadGrid *grid() const { return m_grid; }
    // Whether the window lets the cursor into a cell.
    bool Enterable(int col, int row) const { return !m_rules.enterable || m_rules.enterable(col, row); }
    // The grid (or its cell editor) is the window's focused control.
    bool isActive() const;

    // The cell the cursor is on now gets its input method and hint, and the edit menu is enabled.
    void EnterCell(int col, int row);
    // Makes a cell active as the program does (no leave check) and enters it.
    void MoveTo(int col, int row);
    // The window came to the front with the grid holding the keyboard: the grid had set the frame's
    // tools as it took the keyboard, and the window's activation has reset them since. They are set
    // again as gaining the focus sets them.
    void FocusKept();

    // Clipboard commands: the selected text of a cell being edited, else the selected block.
    // False when the grid is not the focused control.
    bool Copy();
    bool Cut();
    bool Paste();
    // Clears the selection and leaves the clipboard as it was.
    bool Delete();
    // Takes back the latest paste, cut or Delete over cells at rest (Ctrl+Z on the grid, and the
    // frame's 元に戻す, which sends that key): the cells get what they showed before, stored again.
    bool Undo();
    // Does again the step Undo took back (Ctrl+Y or Ctrl+Shift+Z on the grid at rest).
    bool Redo();
    // Stores the cell being edited.
    void Commit();

    // Text zoom: fonts, column widths and row heights follow the window's scale.
    void Zoom(double scale);

private:
    // Drops a typed keystroke with a beep when the cell being typed would then hold more than limit
    // characters.
    void refuseBeyondLimit(platform::GridKey *key, int limit);
    void leaveCell(int col, int row, int newCol, int newRow, bool *cancel);
    void keyDown(platform::GridKey *key);
    // Tab and Shift+Tab over a cell the cursor may not enter; true when it took the key.
    bool tabPastLockedCells(platform::GridKey *key);
    // The input of the window's Tab order before (after) the grid; nothing when the grid is alone.
    QWidget *neighbourInput(bool back) const;
    // Left and Right over a cell the cursor may not enter, along the row.
    void arrowPastLockedCells(platform::GridKey *key);
    void rightClicked(int col, int row, const QPoint &globalPos);
    void focusGained();
    void focusLost();
    // Undo or Redo: the grid's step turned one way, with the block's cells taken as one edit.
    bool turnStep(bool (platform::SpreadGrid::*turn)());

    DocumentForm *m_form;
    platform::SpreadGrid *m_grid;
    Rules m_rules;
    bool m_sizesKept = false;
    double m_fontPoints = 9;
    std::vector<int> m_colWidths;
    std::vector<int> m_rowHeights;
};
