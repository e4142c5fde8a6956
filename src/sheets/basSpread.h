#pragma once

#include "platform/grid/GridLayout.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// The special-input sheet's size and Enter direction, the settings they come from, and every change of
// shape the sheet goes through: a new sheet, the options dialog's reshape and the row and column
// commands. Each of them changes the cell table gSpreadCells and gSpreadSize together, so the two
// always agree; the sheet window then tells its grid, which reads its texts from the table.
struct SpreadSize {
    qint32 Rows = 500;
    qint32 Cols = 30;
    qint32 EnterMove = 0;  // 0 Enter moves right, 1 down
};

extern SpreadSize gSpreadSize;
// The current sheet's file, empty for a new sheet.
extern QString gSpreadFileName;

namespace basSpread {

constexpr int MaxRows = 32767;
constexpr int MaxCols = 256;
// The sheet's row height and column width in twips while the text is not enlarged.
constexpr int RowHeight = 225;
constexpr int ColWidth = 960;
// Characters a cell takes from typing.
constexpr int InputLimit = 200;

// A number of rows (max MaxRows) or columns (max MaxCols) from a setting or a size box: the nearest
// whole number (a half to the even one), held to 1..max.
int HoldSize(double value, int max);
// The same from a stored text; nothing when the text is no number.
std::optional<int> SizeFromText(const QString &text, int max);

// Reads SpreadRows, SpreadCols and SprEntMove (Options) into gSpreadSize, sizes held to their limits;
// a value that is no number leaves its field as it was. The cell table becomes an empty sheet of that
// size. Never fails.
void LoadSpreadSettings();
// Writes the three settings in decimal.
void SaveSpreadSettings(int rows, int cols, int enterMove);

// A new shape for the sheet: every text whose cell still exists stays.
void ReshapeSheet(int rows, int cols);
// gSpreadSize takes the table's shape.
void SyncSizeFromTable();

// The layout of an empty sheet: default sizes, every cell a text cell of InputLimit characters on
// white.
platform::grid::GridLayout FreshSheetLayout(int cols, int rows);

// Rows or columns, for the commands that work on either.
enum class Axis { Rows, Cols };

struct LineRange {
    int first = 1;
    int last = 1;
    int count() const { return last - first + 1; }
};

// The rows (columns) a command works on: those of the selected block, in ascending order, with whole
// columns (rows) selected counting every row (column); the active one when no block is selected.
LineRange SelectedLines(Axis axis, const platform::grid::Block &block, bool blockSelected, int activeLine);

// What a row or column command did, or why it did nothing.
struct LineEdit {
    bool refused = false;
    QString message;  // the refusal
    QString title;    // its title; empty for the program's
    int first = 0;
    int count = 0;
};

// Inserts as many empty rows (columns) as the range holds at its first, as far as the limit allows;
// refused at the limit with "これ以上挿入できません".
LineEdit InsertLines(Axis axis, LineRange range);
// Appends count empty rows (columns), as far as the limit allows; refused at the limit with
// "これ以上追加できません" under the same title.
LineEdit AddLines(Axis axis, int count);

// What deleting a range asks first: a range that covers every row (column) keeps its last one; refused
// with "これ以上削除できません" when one row (column) is left.
struct DeleteQuestion {
    bool refused = false;
    QString message;
    LineRange range;
    QString question;
};
DeleteQuestion PlanDeleteLines(Axis axis, LineRange range);
// Removes the rows (columns) of the range; returns how many it removed.
int DeleteLines(Axis axis, LineRange range);

}  // namespace basSpread
