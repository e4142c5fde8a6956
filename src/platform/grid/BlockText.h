#pragma once

#include <QString>
#include <QStringList>
#include <QList>

// The text form of a block of cells: TAB between cells, CR after each row. Text from other programs
// may end its rows in CR LF or LF; all three end a row, but LF alone only in text without any CR.
// A final row without its end still counts.
// A cell holding a tab, a line break or a double quote is written as spreadsheets write one: the whole
// cell in double quotes, each quote inside doubled. A quoted cell is read back as one cell, whatever it
// holds, its doubled quotes single. A text that only looks quoted (no closing quote, or a closing
// quote followed by more of the cell) is read as it stands.
namespace platform::grid {

class CellSource;

// The rows of cells of a text, each cell as written (a quoted one without its quotes). quoted, when
// given, tells of each cell whether it was written quoted.
QList<QStringList> splitBlockText(const QString &text, QList<QList<bool>> *quoted = nullptr);

// Cells col1..col2 of rows row1..row2 as they stand, each row ended by CR.
QString joinBlockText(const CellSource &cells, int col1, int row1, int col2, int row2);

// A cell's text as the grid's copy writes it, and the text of a cell read by splitBlockText as the
// cell stores it. A cell stores a line break as CR LF, and a spreadsheet writes one inside a cell as
// LF; so that every cell comes back exactly as it was, a quoted cell's CR LF is written as LF, a lone
// CR as CR and a lone LF (from a file) as CR LF, and reading turns each LF into CR LF and each CR LF
// into LF, leaving a lone CR alone. A CR LF right after a lone CR is written as CR CR LF (its CR as a
// lone CR, its LF as a lone LF): written as LF it would join that CR into a CR LF.
// The roster's older copies wrote a line break inside a cell as the character 8: with oldLineBreaks
// (the roster's paste of a cell not written quoted) reading turns it into CR LF too. A cell holding
// one is written quoted, so that it comes back with its character 8.
QString cellToClipboard(const QString &cellText);
QString cellFromClipboard(const QString &clipText, bool oldLineBreaks = false);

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
