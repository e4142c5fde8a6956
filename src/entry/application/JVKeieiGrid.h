#pragma once

#include <QString>
#include <QtGlobal>

struct JVData;

// The management grid of 様式５ (経営状況等): 11 columns and 7 rows, counted from 1, with the column
// headers in row 0, on the sheet s (0 経状(1) with members ①-⑤ and 「⑥or計」, 1 経状(2) with ⑦-⑪
// and 計):
//   column 1 the row labels; columns 2-7 the six member columns; 8 ※数値, 9 ※点数, 10 ※合計,
//   11 ※評点; rows 1 自己資本額, 2 職員数, 3 経営状況, 4 その他の評価項目; row 5 a separator;
//   rows 6-7 年間平均完成工事高 (its caption and, in column 1, its amount).
namespace JVKeieiGrid {

constexpr int Cols = 11;
constexpr int Rows = 7;
constexpr int LabelCol = 1;
constexpr int FirstMemberCol = 2;
constexpr int LastMemberCol = 7;
constexpr int GokeiCol = 10;
constexpr int HyotenCol = 11;
constexpr int SeparatorRow = 5;
constexpr int AmountCaptionRow = 6;
constexpr int AmountRow = 7;

// Cells that hold a value of the record.
bool IsValueCell(int col, int row);
// Cells the cursor may enter (the value cells).
bool Enterable(int col, int row);
// The range of a value cell: 0 to this.
qint64 MaxValue(int col, int row);
// Whether a value cell shows its digits in groups of three (自己資本額 and the amount).
bool Grouped(int col, int row);

// The column headers (row 0) on sheet s.
QString ColumnHeader(int col, int sheet);
// The fixed texts of the grid's cells (labels of column 1, the ※評点 captions); "" elsewhere.
QString LabelText(int col, int row);
// What a value cell shows of the record (plain digits; the amount as a whole number); "" elsewhere.
QString CellText(const JVData &jv, int sheet, int col, int row);

// Stores a cell of sheet s. An empty text empties the field, except that an emptied amount keeps
// the amount stored; the members of rows 1-4 then set the row's total by the option. Cells outside
// the value cells store nothing. True when the cell is a value cell.
bool StoreCell(JVData &jv, int sheet, int col, int row, const QString &text);

// Keys the window steers while no cell is being edited.
enum class KeyAction {
    None,          // the grid's own handling
    MoveTo,        // to (col, row)
    Sheet,         // show sheet `sheet` (0 技職(1), 1 技職(2), 2 経状(1), 3 経状(2))
    NextDocument,  // open the change notification
};
struct Steer {
    KeyAction action = KeyAction::None;
    int col = 0;
    int row = 0;
    int sheet = 0;
    bool operator==(const Steer &) const = default;
};
Steer SteerKey(int key, bool shiftCtrlAlt, int sheet, int col, int row);

}  // namespace JVKeieiGrid
