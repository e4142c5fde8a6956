#pragma once

#include "entry/application/CellUpdate.h"

#include <QList>
#include <QString>

struct SikakuCell;
struct SikakuSyokuinData;

// The qualified-technical-staff breakdown (様式３-２) as its window shows it: one grid of 6 columns
// and 49 rows (counted from 1) over gSikakuSyokuinData.
//   columns: 1 group label, 2 qualification code, 3 qualification, 4 人数, 5 小計, 6 合計に含む;
//   rows 1-46 the qualifications (1-16 施工管理技士等, 17-42 技術士 with 17-29 総合技術監理部門,
//   43-46 建築士等), 47 合計 (computed), 48 実人数, 49 the holders of the 監理技術者 certificate.
// Counts are whole numbers; the subtotals and the total are kept in step with every change.
namespace SikakuTable {

constexpr int Cols = 6;
constexpr int Rows = 49;
constexpr int LabelCol = 1;
constexpr int CodeCol = 2;
constexpr int NameCol = 3;
constexpr int CountCol = 4;
constexpr int SubtotalCol = 5;
constexpr int IncludeCol = 6;
constexpr int LastQualificationRow = 46;
constexpr int TotalRow = 47;
constexpr int JituRow = 48;
constexpr int KanriRow = 49;
constexpr int CountMax = 9999;

// The column headings of row 0.
QString HeaderText(int col);
// Column 2: the qualification code of rows 1-46 ("" elsewhere).
QString Code(int row);
// Column 3: the qualification of rows 1-46 and the captions of rows 47-49.
QString Name(int row);
// Column 1: one character of the group's label, in the rows that carry one.
QString GroupLabel(int row);
// The three blocks of the label column: rows 1-16, 17-42 and 43-46 (0 for rows 47-49).
int Block(int row);
// The subtotal groups end in rows 2, 6, 10, 12, 14, 16, 42 and 46; the group's 小計 shows there.
bool IsGroupEnd(int row);

// The record cell of a qualification row (nullptr outside rows 1-46).
SikakuCell *Cell(SikakuSyokuinData &data, int row);

// What a cell shows of the record (fixed columns included).
QString CellText(const SikakuSyokuinData &data, int col, int row);

// Stores a changed cell: a count of rows 1-46, 48 or 49 (an emptied count is 0), or the 合計に含む
// tick of rows 1-46. The group's subtotal and the total follow. Returns the cells to show again.
// Every other cell stores nothing.
QList<entrygrid::CellUpdate> StoreCell(SikakuSyokuinData &data, int col, int row, const QString &text);
// The 合計に含む flag of a qualification row, then the total.
QList<entrygrid::CellUpdate> SetInclude(SikakuSyokuinData &data, int row, bool on);
// The subtotal of the group of row 1-46, into its field and its cell.
QList<entrygrid::CellUpdate> SumSubtotal(SikakuSyokuinData &data, int row);
// The total of the ticked counts of rows 1-46, into its field and its cell.
entrygrid::CellUpdate SumTotal(SikakuSyokuinData &data);

// Cells the cursor may enter: counts and ticks (not the ticks of rows 47-49).
bool Enterable(int col, int row);
// String-table id of the hint of a cell.
int HintId(int col, int row);

// Keys the window steers (also while a cell is being edited).
enum class KeyAction {
    None,          // the grid's own
    Stay,          // swallowed, the cursor stays
    MoveTo,        // to (col, row)
    NextDocument,  // open 様式３-３
};
struct Steer {
    KeyAction action = KeyAction::None;
    int col = 0;
    int row = 0;
    bool operator==(const Steer &) const = default;
};
Steer SteerKey(int key, bool shiftCtrlAlt, int col, int row);

}  // namespace SikakuTable
