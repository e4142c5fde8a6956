#pragma once

#include <QString>
#include <QStringList>
#include <QList>

// The text form of a block of cells: TAB between cells, CR after each row. Text from other programs
// may end its rows in CR LF or LF; all three end a row, but LF alone only in text without any CR.
// A final row without its end still counts.
namespace platform::grid {

class CellSource;

QList<QStringList> splitBlockText(const QString &text);

// Cells col1..col2 of rows row1..row2, each row ended by CR.
QString joinBlockText(const CellSource &cells, int col1, int row1, int col2, int row2);

// A line break inside a cell travels through the clipboard as the character 8, so that the row ends
// stay unambiguous; these turn it into that form and back.
QString cellToClipboard(const QString &cellText);
QString cellFromClipboard(const QString &clipText);

// The clipboard holds text to paste (the paste tools follow this).
bool clipboardHasText();

}  // namespace platform::grid
