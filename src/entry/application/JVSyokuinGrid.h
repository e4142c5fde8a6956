#pragma once

#include <QString>
#include <QtGlobal>

struct JVData;

// The staff grid of 様式５ (技術職員数): 21 columns and 32 rows, counted from 1, on the sheet s (0
// 技職(1) with members ①-⑤ and 「⑥or計」, 1 技職(2) with ⑦-⑪ and 計):
//   rows 1-3 headers; rows 4-31 the 28 work types; row 32 the 計 row;
//   column 1 the work types; columns 2-7 １級, 8-13 ２級, 14-19 その他 of the six member columns;
//   column 20 合計; column 21 ※評点（Ｚ）.
namespace JVSyokuinGrid {

constexpr int Cols = 21;
constexpr int Rows = 32;
constexpr int LabelCol = 1;
constexpr int FirstValueCol = 2;
constexpr int GokeiCol = 20;
constexpr int HyotenCol = 21;
constexpr int MemberRow = 3;
constexpr int FirstWorkRow = 4;
constexpr int LastWorkRow = 31;
constexpr int KeiRow = 32;

// The class of a column (0 １級, 1 ２級, 2 その他) and its member (0-5); -1 outside columns 2-19.
int ClassOfColumn(int col);
int MemberOfColumn(int col);
// The 「⑥or計」 / 計 column of a class: 7, 13, 19.
bool IsSixthColumn(int col);
// Typing limit of a value column: 7 for the sixth columns and 合計, 4 for ※評点, 5 for members.
int MaxLength(int col);
// The largest value a column keeps: 9,999,999 for the sixth columns and 合計, 99,999 elsewhere.
qint64 Cap(int col);

// Cells the cursor may enter: columns 2-21 of rows 4-32.
bool Enterable(int col, int row);
// Texts of the header rows and of column 1 on sheet s; "" elsewhere.
QString HeaderText(int col, int row, int sheet);
// What a value cell shows of the record; "" for any other cell.
QString CellText(const JVData &jv, int sheet, int col, int row);

// A typed or pasted text as kept: "" when it is no number, else its whole number (halves to even)
// without leading zeros, at most the column's cap.
QString NormalisedText(int col, const QString &text);
// Whether a text is kept as a number rather than emptied.
bool Takes(const QString &text);

struct Stored {
    bool stored = false;  // a value cell: its field took the text
    QString text;         // what the cell shows now
};
// Stores a cell of sheet s: the normalised text into its field, then, for a member value of a work
// type, the column total, the row's totals by the option and the 計 row's totals. 合計, ※評点 and
// the 計 row compute nothing; cells outside the value cells store nothing. A text that stands for
// what the field holds already leaves the field as it is, uncapped.
Stored StoreCell(JVData &jv, int sheet, int col, int row, const QString &text);

// Keys the window steers while no cell is being edited.
enum class KeyAction {
    None,    // the grid's own handling
    MoveTo,  // to (col, row)
    Stay,    // swallowed
    Sheet,   // show sheet `sheet` (0 技職(1), 1 技職(2), 2 経状(1), 3 経状(2))
};
struct Steer {
    KeyAction action = KeyAction::None;
    int col = 0;
    int row = 0;
    int sheet = 0;
    bool operator==(const Steer &) const = default;
};
Steer SteerKey(int key, bool shiftCtrlAlt, int sheet, int col, int row);

}  // namespace JVSyokuinGrid
