#pragma once

#include "platform/TextIntake.h"
#include "platform/grid/CellFormat.h"
#include "platform/grid/GridKey.h"
#include "platform/grid/GridFile.h"
#include "platform/grid/GridLayout.h"
#include "platform/grid/GridSort.h"
#include "platform/grid/SparseCells.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;

// The spreadsheet grid of the entry windows and the special-input sheet.
//
// Cells count from 1 by column and row; row 0 holds the column headers and column 0 the row headers.
// Texts come from a CellSource: the grid's own sparse store, or a window's source over its records.
// Sizes are twips. Notifications are signals; those with a GridKey or a cancel flag are sent before
// the grid acts, and a handler that consumes or cancels stops the grid's own handling. An Alt chord
// types nothing and is reported to no handler (platform::isAltChord).
//
// Programmatic changes (setText, setBlockText, clearTexts without reporting, setActiveCell) send no
// notification. What the user changes (typing, a check box, paste, cut, clear, undo) sends cellChanged
// for every cell it wrote, so that a window can store it.
//
// For the windows' set-up code:
// - formats of a block (whole columns, whole rows, the sheet): changeFormat({c1, r1, c2, r2}, change),
//   with -1 for "every" as in grid::Block; a cell kind, limit, alignment, colour, border or lock is
//   one field of grid::CellFormat.
// - a block selected by the program: setSelection; "no block" is clearSelection.
// - insertRows/deleteRows keep maxRows: rows move down (the last ones drop off) or up (empty ones
//   come in at the end); a window that grows the grid sets maxRows first.
// - sizes are twips; width 0 hides a column; row and column 0 are the headers.
// - the cell's editor is editor(); selText/setSelText act on its selected text.
// - the whole grid goes to a file and back with saveFile and loadFile (GridFile.h); a file that does not
//   load leaves the grid as it was.
namespace platform {

class SpreadGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    enum class EnterAction { None, Down, Right };
    enum class HeaderMode { Blank, Numbers, Letters };

    explicit SpreadGrid(QWidget *parent = nullptr);
    ~SpreadGrid() override;

    // --- Cells and shape
    void setSource(grid::CellSource *source);  // nullptr: the grid's own store
    grid::CellSource &source() const { return *m_source; }
    int maxCols() const { return m_layout.cols(); }
    int maxRows() const { return m_layout.rows(); }
    void setMaxCols(int cols);
    void setMaxRows(int rows);
    // Both at once: the source is told the new shape once, never a shape halfway between.
    void setShape(int cols, int rows);

    QString text(int col, int row) const;
    void setText(int col, int row, const QString &text);
    bool hasText(int col, int row) const;
    // TAB between cells, CR after rows; -1 pairs as in grid::Block.
    QString blockText(const grid::Block &block) const;
    void setBlockText(const grid::Block &block, const QString &text);
    // Reporting, it clears as the user does: fixed-text and button cells keep their texts.
    void clearTexts(const grid::Block &block, bool reportChanges = false);
    void clearFormats(const grid::Block &block);

    // --- Headers
    void setColHeaderMode(HeaderMode mode);
    void setRowHeaderMode(HeaderMode mode);
    void setColHeaderVisible(bool visible);
    void setRowHeaderVisible(bool visible);
    // Numbers mode shows row + offset; a number below 1 shows nothing, so rows above the numbered
    // ones (a caption row) stay blank.
    int rowNumberOffset() const { return m_rowNumberOffset; }
    void setRowNumberOffset(int offset);
    // What a header shows: its own text when one was set, else the letters or number of the mode.
    QString headerText(int col, int row) const;
    // How a row header's text sits (centred unless set); kept by row number.
    void setRowHeaderAlignment(int row, Qt::Alignment alignment);

    // --- Sizes (twips)
    // The sizes as set and stored; the size zoom changes only how large they are shown.
    int colWidth(int col) const { return m_layout.colWidth(col); }
    int rowHeight(int row) const { return m_layout.rowHeight(row); }
    void setColWidth(int col, int twips);
    void setRowHeight(int row, int twips);
    void setDefaultColWidth(int twips);
    void setDefaultRowHeight(int twips);
    // Text zoom: every size is shown multiplied by zoom (1 shows them as they are). The sizes
    // themselves stay as they are, so a grid stored while zoomed holds the same sizes as unzoomed,
    // and a size dragged while zoomed is stored divided by it.
    void setSizeZoom(double zoom);
    double sizeZoom() const { return m_sizeZoom; }
    // A size as the zoom shows it, in twips.
    int shownColWidth(int col) const;
    int shownRowHeight(int row) const;
    bool rowHidden(int row) const { return m_layout.rowHidden(row); }
    void setRowHidden(int row, bool hidden);
    int frozenRows() const { return m_frozenRows; }
    int frozenCols() const { return m_frozenCols; }
    void setFrozenRows(int rows);
    void setFrozenCols(int cols);
    // A dark line marks the edge of the frozen rows and columns; off, the cells' own borders do.
    bool frozenLinesShown() const { return m_frozenLines; }
    void setFrozenLinesShown(bool on);

    // --- Formats
    const grid::CellFormat &cellFormat(int col, int row) const { return m_layout.format(col, row); }
    void changeFormat(const grid::Block &block, const grid::GridLayout::FormatChange &change);
    void setFormat(const grid::Block &block, const grid::CellFormat &format);
    void addSpan(const grid::Span &span);
    void removeSpan(int col, int row);
    bool isProtected() const { return m_protected; }
    void setProtected(bool on);
    bool cellLocked(int col, int row) const;
    const grid::GridLayout &layoutModel() const { return m_layout; }

    // --- Active cell, selection, editing
    int activeCol() const { return m_activeCol; }
    int activeRow() const { return m_activeRow; }
    void setActiveCell(int col, int row);
    bool isBlockSelected() const { return m_hasBlock; }
    grid::Block selectedBlock() const;  // the active cell when no block is selected
    void setSelection(const grid::Block &block);
    void clearSelection();
    void selectAll();
    bool editMode() const { return m_editor != nullptr; }
    // Turning it off stores the editor's text when the cell takes it, and drops it otherwise.
    void setEditMode(bool on);
    // Opens the list of the active drop-down cell as its button, F4 and Alt+Down do: the cell is
    // edited and its list shown, as wide as its widest entry. A list without entries does not open;
    // listEmpty tells the window instead.
    void openList();
    QWidget *editor() const { return m_editor; }
    QString selText() const;
    void setSelText(const QString &text);
    EnterAction enterAction() const { return m_enterAction; }
    void setEnterAction(EnterAction action) { m_enterAction = action; }
    // The input method for typing into cells, switched per column by the windows; an open editor
    // follows at once.
    bool inputMethodOn() const { return m_inputMethodOn; }
    void setInputMethodOn(bool on);
    bool editOnDoubleClick() const { return m_editOnDoubleClick; }
    void setEditOnDoubleClick(bool on) { m_editOnDoubleClick = on; }
    // What the window's cells take beyond what their formats take: the characters (unset: all) and
    // the most characters (unset or 0: only the format's limit). Typed keys, a cell's editor (a paste,
    // a drop, a commit or any other edit) and a block pasted over cells at rest keep only what both the
    // format and this rule take.
    using CellCharacters = std::function<bool(int col, int row, QChar c)>;
    using CellLength = std::function<int(int col, int row)>;
    void setInputRule(CellCharacters accepts, CellLength limit = {});
    // Whether the window's store takes a text for a cell (read by the format: a date in its stored
    // form), as it would then show it: false when it would refuse it, empty it or make another value
    // of it (a date that is no date, a number that is no number, a code it does not know). A paste
    // over the cell at rest leaves it as it was when the store would not take the text pasted or what
    // the cell keeps of it; what the user types into the editor and leaves is stored all the same.
    using CellStore = std::function<bool(int col, int row, const QString &text)>;
    void setStoreRule(CellStore takes);
    // A window's own reading of a text brought into a cell (a whole postal code followed by its
    // address): given the cell's text as the user's paste, drop or commit would leave it with all of
    // the text in it, the text the cell takes instead, kept whole whatever the cell's limit, and
    // whether anything was left out of it; nothing leaves the text to the cell's rules.
    struct Intake {
        QString text;
        bool lost = false;
    };
    using CellIntake = std::function<std::optional<Intake>(int col, int row, const QString &entered)>;
    void setIntake(CellIntake intake);
    // What a window's cell holds, for what a paste brings into it (platform::intake): a phone number
    // or a postal code where the window says so. Unset, or nothing for a cell: a number, date or cell
    // whose characters are restricted to no letters or kana holds a value, taken whole; any other text
    // cell free text.
    using CellValueKind = std::function<std::optional<intake::Kind>(int col, int row)>;
    void setValueKinds(CellValueKind kinds);
    // The cells hold texts of a data file, which holds code page 932 alone (the default): a character
    // it cannot hold is never typed or pasted in. With everyCodePage the cells go into a file that holds
    // every character (intake::Rule::everyCodePage): characters outside code page 932 are taken too.
    void setEveryCodePage(bool on) { m_everyCodePage = on; }

    // --- Block operations
    void insertRows(int row, int count);
    void deleteRows(int row, int count);
    void insertCols(int col, int count);
    void deleteCols(int col, int count);
    // Sorts rows row1..row2, moving columns col1..col2 (-1 for all) by up to three keys.
    void sort(const grid::Block &block, const std::vector<grid::SortKey> &keys);
    void copy();
    void cut();
    // Pastes the clipboard at the selected block's first cell, each cell by pasteIntoCell; one beep
    // for whatever was left out. A text without a tab whose rows do not end in a lone CR (text from
    // another program, not the grid's own copy) is one cell's text to a single multi-line cell, line
    // breaks and all, as a paste into its editor takes it.
    void paste();
    // Writes what a paste at rest leaves in a cell, one cell's text read out of a block, and reports
    // the cell changed. The cell keeps what F2, a paste over its whole text and Return would store
    // there: the window's intake first (a whole postal code), else one value by platform::intake (free
    // text its start, a number, code or date whole, a phone number its leading one) that the cell's
    // format and the window's store take as it is. A check cell takes a check value only. A blank
    // text empties the cell; the text the cell shows already it keeps, neither written again nor
    // reported, so that what a window stores behind a rounded text stays. A text the cell does not
    // take leaves it as it was. False when anything of the text was left out; a cell the user cannot
    // change (fixed, locked, under a span) is passed over.
    bool pasteIntoCell(int col, int row, const QString &text);
    // The Edit menu's commands on the grid: while a cell is edited they act on the editor's selected
    // text, otherwise on the selected cells as copy, cut and paste do.
    void copyToClipboard();
    void cutToClipboard();
    void pasteFromClipboard();

    // --- Undo of the cells changed at rest
    // A paste, a cut or Delete over cells at rest is one step back (Ctrl+Z at rest takes it), and so are
    // the cells a window pastes one by one while an UndoStep lives. Undo gives back what the window
    // keeps behind the cells where it keeps records (setRecordKeeper); elsewhere it gives every cell the
    // step wrote the text it showed before, reported by cellChanged as the step reported it, so that the
    // window stores it again. Only the latest step is offered, and only while what it changed holds what
    // it left: a step of texts while its cells show them, a step of records while those hold them,
    // whichever records the cells show meanwhile. A cell typed into or checked, rows or columns moved,
    // the shape or the source changed takes the offer back; so do, for a step of texts, a text the
    // program writes over one of its cells and the view drawn again from a window's records. A paste
    // that leaves every cell showing what it showed (the window stored it in the form the cell had)
    // changed nothing and is no step: the latest step stays offered.
    bool canUndo() const;
    // False when there was no step to take back (or a cell is being edited, whose editor has its own).
    bool undo();
    // The step just taken back is offered to be done again (Ctrl+Y or Ctrl+Shift+Z at rest), while its
    // cells, and what the window keeps behind them, hold what taking it back left: redo puts back what
    // the step left, the same way undo took it back, and the step is offered for undo again.
    bool canRedo() const;
    // False when there was no step to do again (or a cell is being edited).
    bool redo();
    // What a window keeps behind its cells (its records), made as a step begins: a store may round what
    // it shows of a value, or write fields beside the one of the cell (the other part of a code, a
    // total). With it, the step is what the window's store changed in them, taken back there and shown
    // again, never the texts the cells showed; a step that changed nothing there is none, and the step
    // is offered only while what it changed holds what it left.
    class KeptRecords {
    public:
        virtual ~KeptRecords() = default;
        // The step ended: whether it changed what the window keeps.
        virtual bool finish() = 0;
        // What the step changed holds what it left there.
        virtual bool holds() const = 0;
        // Puts back what the step changed as it was before, and shows it in the cells.
        virtual void takeBack() = 0;
        // What the step changed holds what taking it back left there.
        virtual bool heldBack() = 0;
        // Puts back what the step left in what it changed, and shows it in the cells.
        virtual void putForward() = 0;
    };
    using RecordKeeper = std::function<std::unique_ptr<KeptRecords>()>;
    void setRecordKeeper(RecordKeeper keeper) { m_recordKeeper = std::move(keeper); }
    class UndoStep {
    public:
        explicit UndoStep(SpreadGrid &grid) : m_grid(grid) { m_grid.beginStep(); }
        ~UndoStep() { m_grid.endStep(); }
        UndoStep(const UndoStep &) = delete;
        UndoStep &operator=(const UndoStep &) = delete;

    private:
        SpreadGrid &m_grid;
    };

    // --- The grid's file
    // The whole grid as it stands, texts from the source.
    grid::GridParts parts() const;
    grid::GridFileResult saveFile(const QString &path) const;
    // Reads a file into a fresh store and takes it only when the whole file was read.
    grid::GridFileResult loadFile(const QString &path, const grid::GridFileLimits &limits = {});
    // Takes a grid read from a file: shape, sizes, formats, spans, frozen parts and header texts; with
    // withTexts its cell texts too (written into the source, which takes the shape first), else the
    // source keeps its own.
    void setContent(grid::GridContent &&content, bool withTexts = true);

    // --- Drawing and scrolling
    bool redraw() const { return m_redraw; }
    void setRedraw(bool on);
    int topRow() const { return m_topRow; }
    int leftCol() const { return m_leftCol; }
    void setTopRow(int row);
    void setLeftCol(int col);
    void showCell(int col, int row);
    // Draws again what a source over a window's records shows, after the records changed or the
    // view moved over them (a filter, a sort). A step back of the window's records stays offered while
    // they hold what it left; a step of the texts shown is no longer offered.
    void refreshView();
    // The active cell stays plainly marked (tinted, framed in the highlight colour) while the grid
    // lacks the focus; off, it shows only a grey frame then.
    bool activeCellMarkedAlways() const { return m_activeMarkedAlways; }
    void setActiveCellMarkedAlways(bool on);
    // Drop-down buttons on every drop-down cell, or only on the active one.
    bool comboButtonsAlways() const { return m_comboButtonsAlways; }
    void setComboButtonsAlways(bool on);
    // The cell's rectangle in viewport pixels; empty when it is not in view.
    QRect cellRect(int col, int row) const;
    // Column and row at a viewport point; -1 outside the cells.
    bool cellAt(const QPoint &pos, int *col, int *row) const;
    // Grid sizes to screen pixels and back, through the size zoom.
    int twipsToPixels(int twips) const;
    int pixelsToTwips(int pixels) const;

    QSize sizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void cellChanged(int col, int row);
    void clicked(int col, int row);
    void doubleClicked(int col, int row);
    void rightClicked(int col, int row, const QPoint &globalPos);
    void leaveCell(int col, int row, int newCol, int newRow, bool *cancel);
    void keyDown(platform::GridKey *key);
    void keyPress(platform::GridKey *key);
    void blockSelected(int col1, int row1, int col2, int row2);
    void buttonClicked(int col, int row, int state);
    void columnWidthChanged(int col);
    void rowHeightChanged(int row);
    void topLeftChanged(int leftCol, int topRow);
    void focusGained();
    void focusLost();
    void editModeChanged(bool editing);
    // The list of a drop-down cell was asked for and has no entries.
    void listEmpty(int col, int row);
    // A step back came or went (canUndo).
    void undoAvailable(bool available);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Pos {
        int index;
        int start;  // pixel
        int size;
    };
    void relayout();
    void updateScrollBars();
    void refresh();
    std::vector<Pos> visibleCols() const;
    std::vector<Pos> visibleRows() const;
    const Pos *findPos(const std::vector<Pos> &v, int index) const;
    QRect spanRect(const grid::Span &span, const std::vector<Pos> &cols, const std::vector<Pos> &rows) const;
    void paintCell(QPainter &p, const QRect &r, int col, int row, bool selected);
    void paintHeader(QPainter &p, const QRect &r, const QString &text, bool highlighted,
                     Qt::Alignment alignment = Qt::AlignCenter);
    bool inBlock(int col, int row) const;

    int nextVisibleRow(int row, int step) const;
    int nextVisibleCol(int col, int step) const;
    void anchorOf(int *col, int *row) const;
    // Moves the active cell as the user does: ends editing, asks leaveCell. False when refused.
    bool moveTo(int col, int row, bool extend = false);
    void moveBy(int dCol, int dRow, bool extend);
    void extendBlockTo(int col, int row);
    void setBlock(const grid::Block &b, bool notify);
    void resolved(const grid::Block &b, int *c1, int *r1, int *c2, int *r2) const;

    bool canEdit(int col, int row) const;
    void beginEdit(const QString *initialText, bool selectAll = false);
    // An input method's event for the editor its conversion opened.
    void takeConversion(QInputMethodEvent *event);
    // Stores the editor's text; `forced` drops a refused text instead of keeping the editor open.
    bool endEdit(bool store, bool forced);
    void placeEditor();
    // Holds what the user's edits put into the editor of the cell being edited (its line, or its
    // text area) to what the cell takes.
    template <class Editor>
    void holdToCell(Editor *editor, const grid::CellFormat &format);
    // Hands what the user brings into the line of the cell being edited to the window's intake first,
    // and into a capitals cell as capitals.
    void takeIntake(QLineEdit *line, const grid::CellFormat &format);
    // The most characters the user can type or paste into a cell (0: no limit).
    int editLimit(const grid::CellFormat &format, int col, int row) const;
    // A typed key's text as the cell keeps it: a character the data file holds under another code as
    // that one (〜 as ～), and in a cell that holds a value full-width digits as half-width ones.
    QString keptOfTyped(int col, int row, const QString &text) const;
    // The characters a cell takes: its format's and the window's.
    bool takesCharacter(const grid::CellFormat &format, int col, int row, QChar c) const;
    // What a paste at rest leaves in a cell (pasteIntoCell); nothing when the cell keeps its text.
    // Without wholeCell the text is a plain text brought to a multi-line cell, read as its editor would.
    std::optional<QString> pastedText(int col, int row, const QString &text, bool wholeCell, bool *lost) const;
    bool pasteIntoCell(int col, int row, const QString &text, bool wholeCell);
    // What a cell holds (setValueKinds), and the rule a text brought into it goes by, its line breaks
    // as it stores them.
    intake::Kind valueKind(const grid::CellFormat &format, int col, int row) const;
    intake::Rule cellRule(const grid::CellFormat &format, int col, int row) const;
    // Whether the cell's format and the window's store take a text, and what is then stored.
    bool takesText(const grid::CellFormat &format, int col, int row, const QString &text,
                   QString *stored = nullptr) const;
    QWidget *editorInput() const;
    QString editorText() const;
    void toggleCheck(int col, int row);
    bool handleEditorKey(QKeyEvent *event);
    bool handleNavigationKey(QKeyEvent *event);
    void shiftHeaderTexts(QHash<int, QString> &texts, int from, int count);
    void emitFocusLostIfGone();
    // Writes what the user puts into a cell at rest and reports it, keeping what the cell showed for
    // the step back.
    void writeAtRest(int col, int row, const QString &text);
    void beginStep();
    void endStep();
    // The cells changed another way: the step back is no longer offered. Inside a step it is the
    // step's own doing (a window's store writing what it keeps), and the step goes on.
    void dropUndo();
    bool inUndoStep(int col, int row) const;
    // Whether the step offered holds in its cells, and behind them, what it left (what taking it back
    // left, with takenBack).
    bool stepHolds(bool takenBack) const;
    // Takes the step offered back, or puts it forward again, and offers it the other way.
    void turnStep(bool back);

    grid::GridLayout m_layout;
    grid::SparseCells m_ownCells;
    grid::CellSource *m_source;
    QHash<int, QString> m_colHeaderTexts;
    QHash<int, QString> m_rowHeaderTexts;
    QHash<int, Qt::Alignment> m_rowHeaderAlignments;
    HeaderMode m_colHeaderMode = HeaderMode::Letters;
    HeaderMode m_rowHeaderMode = HeaderMode::Numbers;
    bool m_colHeaderVisible = true;
    bool m_rowHeaderVisible = true;
    int m_rowNumberOffset = 0;

    int m_frozenRows = 0;
    int m_frozenCols = 0;
    bool m_frozenLines = true;
    int m_topRow = 1;
    int m_leftCol = 1;
    int m_activeCol = 1;
    int m_activeRow = 1;
    bool m_hasBlock = false;
    grid::Block m_block;
    int m_anchorCol = 1;
    int m_anchorRow = 1;

    QPointer<QWidget> m_editor;
    int m_editCol = 0;
    int m_editRow = 0;
    bool m_ending = false;
    bool m_forwardingKey = false;  // a key of the grid is on its way to the editor
    bool m_keyReported = false;    // a typed key, reported and made what the cell takes, goes to the editor
    bool m_editByTyping = false;
    // The editor was opened by an input method's conversion and has taken nothing of it yet.
    bool m_editByInputMethod = false;
    bool m_passingConversion = false;  // such an event is on its way to the editor
    bool m_protected = false;
    bool m_redraw = true;
    bool m_placingBars = false;  // updateScrollBars is setting the bars' ranges and places
    double m_sizeZoom = 1.0;
    bool m_hasFocus = false;
    // The application's keyboard moves, heard while the grid is one: a grid on its way out is none.
    QMetaObject::Connection m_focusWatch;
    EnterAction m_enterAction = EnterAction::Down;
    bool m_editOnDoubleClick = true;
    bool m_inputMethodOn = true;
    bool m_comboButtonsAlways = true;
    bool m_activeMarkedAlways = false;
    CellCharacters m_inputAccepts;
    CellLength m_inputLimit;
    CellStore m_storeTakes;
    CellIntake m_intake;
    CellValueKind m_valueKinds;
    bool m_everyCodePage = false;

    // A cell of a step back: what it showed before the step and after it.
    struct UndoCell {
        int col;
        int row;
        QString before;
        QString after;
    };
    std::vector<UndoCell> m_undoCells;  // the step offered
    std::vector<UndoCell> m_stepCells;  // the step being taken
    int m_stepDepth = 0;
    RecordKeeper m_recordKeeper;
    std::unique_ptr<KeptRecords> m_undoRecords;  // of the step offered
    std::unique_ptr<KeptRecords> m_stepRecords;  // of the step being taken
    bool m_stepTakenBack = false;                // the step offered was taken back: it is offered for redo
    bool hasUndoStep() const { return !m_undoCells.empty() || m_undoRecords; }

    enum class Drag { None, Cells, Cols, Rows, ColSize, RowSize };
    Drag m_drag = Drag::None;
    int m_dragIndex = 0;
    int m_dragOrigin = 0;
    int m_dragStartSize = 0;
    bool m_dragMoved = false;
    bool m_listOnRelease = false;  // a press on a drop-down button opens the list as it is released
};

}  // namespace platform
