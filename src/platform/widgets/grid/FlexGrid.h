#pragma once

#include "platform/TextIntake.h"
#include "platform/grid/GridKey.h"
#include "platform/grid/GridLayout.h"
#include "platform/grid/SparseCells.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <functional>
#include <optional>

// The flexible grid of the property window and the staff editors' code lists: cells by row and
// column from 0, fixed rows and columns drawn as headers, widths and heights in twips, and a cell
// editor that is a line or, with a list, a drop-down ("a|b|c"; a list beginning with "|" also takes
// typed text). Texts and sizes are kept by the same stores as the spreadsheet grid's.
//
// Notifications are signals. beforeEdit and validateEdit carry a cancel flag: a cancelled
// beforeEdit opens no editor, a cancelled validateEdit keeps the editor open with the typed text.
// Programmatic changes send none, except setCurrentCell, which reports rowColChange like a click.
//
// Keys: keyDown reports every key the grid gets, Tab and Shift+Tab included, but an Alt chord, which
// types nothing, as in a box (platform::isAltChord); what a window leaves alone, the grid does
// (arrows move, Tab moves to the window's next field). Return or Tab in the cell editor store the
// cell and then reach the grid as keyDown, marked endedEdit, so that the window's keys go on from
// there; Escape drops the edit. Either way the keyboard stays in the grid. Leaving the cell in any
// other way stores it too, before what left it acts: a click elsewhere (another cell, another window,
// the frame's menus and toolbars), the keyboard going to another window, a frame command
// (storeOpenEdit). A value refused there keeps its editor and swallows the click; refused once, it is
// given up as the cell is left again, so that nothing asks twice. Ctrl+V on
// a cell not being edited comes to keyPress with the clipboard's text, as if typed: a window that
// opens the editor on it gets the paste there; a window that opens the editor on keyDown gets the key
// itself in the editor.
namespace platform {

class FlexGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit FlexGrid(QWidget *parent = nullptr);
    ~FlexGrid() override;

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    void setRows(int rows);
    void setCols(int cols);
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    void setFixedRows(int rows);
    void setFixedCols(int cols);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);

    // Twips; a width of 0 hides the column.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);
    void setDefaultRowHeight(int twips);
    void setColAlignment(int col, Qt::Alignment alignment);
    void setCellBackColor(int row, int col, const QColor &color);
    void setCellForeColor(int row, int col, const QColor &color);

    // The current cell.
    int row() const { return m_row; }
    int col() const { return m_col; }
    void setCurrentCell(int row, int col);
    void clearSelection();

    // What the cells' line editors take: the characters (unset: all) and the most characters (unset
    // or 0: no limit). A typed key with another character beeps and types nothing; a paste, a drop or
    // a commit keeps only what both take, by the rules of every box (platform::setAcceptedCharacters).
    using CellCharacters = std::function<bool(int row, int col, QChar c)>;
    using CellLength = std::function<int(int row, int col)>;
    void setInputRule(CellCharacters accepts, CellLength limit = {});
    // Whether the window's store takes the text a cell's editor would hold after a paste (a date that
    // is a date): a paste it would not take changes nothing.
    using CellStore = std::function<bool(int row, int col, const QString &text)>;
    void setStoreRule(CellStore takes);
    // What a cell holds, for what a paste brings into it (platform::intake); unset, or nothing for a
    // cell: a cell whose characters are restricted to no letters or kana holds a value, any other free
    // text.
    using CellValueKind = std::function<std::optional<intake::Kind>(int row, int col)>;
    void setValueKinds(CellValueKind kinds);

    // Opens the editor on the current cell (after beforeEdit); the list set for it during
    // beforeEdit is its drop-down.
    void editCell();
    void setComboList(const QString &list) { m_comboList = list; }
    QString comboList() const { return m_comboList; }
    bool isEditing() const { return m_editor != nullptr; }
    // The open editor shows a text its validation refused (the user has been told).
    bool showsRefusedText() const { return m_editor && m_refused && editText() == *m_refused; }
    QWidget *editor() const { return m_editor; }
    QString editText() const;
    void setEditText(const QString &text);
    // Ends editing as Enter does (validation may keep the editor open); false when it stayed open.
    bool commitEdit();
    // Ends editing as leaving the cell does: as Enter, except that a text refused before is given up
    // (the cell keeps what it holds) rather than refused again. False when the editor stayed open.
    bool leaveEdit();
    void cancelEdit();
    // Stores the cell being edited in whichever grid has one open, as leaving it does (a frame command
    // is about to act on what the cell shows); false when its editor stayed open.
    static bool storeOpenEdit();

    // The cell's rectangle in viewport pixels (empty when it is hidden) and the cell at a point.
    QRect cellRect(int row, int col) const;
    bool cellAt(const QPoint &pos, int *row, int *col) const;
    int twipsToPixels(int twips) const;

    QSize sizeHint() const override;

signals:
    void rowColChange();
    void click();
    void dblClick();
    void keyDown(platform::GridKey *key);
    void keyPress(platform::GridKey *key);
    void beforeEdit(int row, int col, bool *cancel);
    // A key went down in the cell editor; a copy, and a paste that leaves the editor's text as it was,
    // are no key of the edit and are not reported.
    void keyDownEdit(int row, int col, int key);
    void validateEdit(int row, int col, const QString &text, bool *cancel);
    void afterEdit(int row, int col);
    void focusGained();
    void focusLost();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Elsewhere;
    // A press outside the cell editor, the grid and its scroll bars, anywhere in the program: the edit
    // is left first; true when the press is swallowed (the value was refused).
    bool pressElsewhere(QWidget *target);
    // Watching the program's presses (while editing, and until a swallowed press is released).
    void watchElsewhere(bool on);
    // The keyboard went where it is now: leaving the cell, unless it went to the editor's own list or
    // menu, or out of the program.
    void keyboardMoved();
    // The stores count from 1; the grid's cells from 0.
    int rowTop(int row) const;
    int colLeft(int col) const;
    void updateScrollBars();
    void placeEditor();
    bool endEdit(bool store);
    // Tab and Shift+Tab: reported, then, unless the window took them, the focus moves to the
    // window's next or previous field.
    void tabKey(const QKeyEvent *event, bool endedEdit);
    // A key that ended an edit, handed on to the grid.
    void passOn(const QKeyEvent *event);
    // The widget of the editor that takes keys: the line box, also of a drop-down that takes text.
    QWidget *editorInput() const;
    // Whether the cell being edited takes every character of a typed text; beeps when it does not.
    bool takesTyped(const QString &text) const;
    intake::Kind valueKind(int row, int col) const;
    // A typed key's text as the cell keeps it: a character the data file holds under another code as
    // that one (〜 as ～), and in a cell that holds a value full-width digits as half-width ones.
    QString keptOfTyped(int row, int col, const QString &text) const;

    grid::SparseCells m_cells;
    grid::GridLayout m_layout;
    int m_rows = 0;
    int m_cols = 0;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    int m_row = -1;
    int m_col = -1;
    QHash<int, Qt::Alignment> m_alignments;
    QPointer<QWidget> m_editor;
    int m_editRow = -1;
    int m_editCol = -1;
    QString m_comboList;
    bool m_ending = false;
    // The text of the last refusal of the open edit, while the editor still shows it.
    std::optional<QString> m_refused;
    Elsewhere *m_elsewhere = nullptr;
    QPointer<QWidget> m_swallowed;  // the widget whose press was swallowed, until its release
    QMetaObject::Connection m_focusWatch;
    CellCharacters m_inputAccepts;
    CellLength m_inputLimit;
    CellStore m_storeTakes;
    CellValueKind m_valueKinds;
};

}  // namespace platform
