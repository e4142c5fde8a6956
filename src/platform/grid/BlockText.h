#pragma once

#include <QString>
#include <QStringList>
#include <QList>

// The text form of a block of cells: TAB between cells, CR after each row. Text from other programs
// may end its rows in CR LF or LF; all three end a row, but LF alone only in text without any CR.
// A final row without its end still counts.
// A cell holding line breaks is written as spreadsheets write one: the whole cell in double quotes, a
// quote inside doubled; so is a cell that begins with a quote, which would otherwise be taken for the
// start of such a cell. Such a cell is read back as one cell, tabs and line breaks and all; any other
// text is read as it stands, so a word in quotes from another program keeps its quotes.
namespace platform::grid {

class CellSource;

// The rows of cells of a text, each cell as written (a quoted one without its quotes).
QList<QStringList> splitBlockText(const QString &text);

// Cells col1..col2 of rows row1..row2 as they stand, each row ended by CR.
QString joinBlockText(const CellSource &cells, int col1, int row1, int col2, int row2);

// A cell's text as the grid's copy writes it: quoted when it holds a line break or begins with a
// quote, each line break then an LF as spreadsheets write it. And the text of a cell read by
// splitBlockText as the cell stores it: each line break (CR LF, CR or LF) a CR LF.
QString cellToClipboard(const QString &cellText);
QString cellFromClipboard(const QString &clipText);

// The first cell of a text brought into a box. For a box that takes one line it ends where a cell of
// splitBlockText ends; for one that keeps line breaks it ends at a tab only (all lines of a plain text
// are the box's). A quoted cell is read whole either way.
struct FirstCell {
    QString text;
    qsizetype end = 0;  // where what follows the cell starts in the text
    bool quoted = false;
};
FirstCell firstCell(const QString &text, bool keepsLineBreaks);

// The clipboard holds text to paste (the paste tools follow this).
bool clipboardHasText();

}  // namespace platform::grid
