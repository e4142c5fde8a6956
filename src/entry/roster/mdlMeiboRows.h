#pragma once

#include "data/RecordSet.h"
#include "platform/grid/GridLayout.h"
#include "platform/grid/GridSort.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace platform::grid {
class CellSource;
}

// The staff roster's row arithmetic, apart from the window: which grid rows a command works on, how
// adding, inserting and deleting staff keep gMeiboList, gMeiboCount and gMeiboOrder in step, sorting
// (which only reorders gMeiboOrder), the classification filter, and the shape of a paste.
//
// Grid row r (r >= 2) shows display position r - 1; gMeiboOrder holds the record of display
// position p at element p - 1.
namespace mdlMeiboRows {

constexpr int MaxMeiboCount = 10000;

// What the grid has selected when a command runs. block uses -1 for "every row" or "every column".
struct Selection {
    bool hasBlock = false;
    platform::grid::Block block;
    int activeCol = 1;
    int activeRow = 2;
};

// Grid rows first..last.
struct RowSpan {
    int first = 0;
    int last = -1;
    int count() const { return last - first + 1; }
    bool operator==(const RowSpan &) const = default;
};

// Rows to append: the rows of the block (each end at least row 2), every record for a block of whole
// columns, one without a block; never more than the cap leaves room for.
int AddRowCount(const Selection &sel, int meiboCount);
// Rows to insert before: the active row, or the block's rows (whole columns: every data row; a row 1
// at either end counts as row 2). Nothing when the active row is a header or the caption row.
std::optional<RowSpan> InsertRowTarget(const Selection &sel, int lastRow);
// Rows to delete: the active row, or the block's rows when it reaches past row 1, or every data row
// for any other block (whole columns, the caption row alone).
std::optional<RowSpan> DeleteRowTarget(const Selection &sel, int lastRow);

// Appends n empty staff records at the end of the roster (at most up to the cap); the number added.
int AppendRecords(RecordSet &set, int n);
// Inserts n empty staff records before display position `position` (1-based); their records are
// appended to gMeiboList, so no record moves.
void InsertRecords(RecordSet &set, int position, int n);
// Deletes the staff of n display positions from `position` (1-based). The last record moves into each
// freed slot, so gMeiboList keeps no gap; at least one record always stays.
void DeleteRecords(RecordSet &set, int position, int n);

// Sorts the display order by up to three columns (1-64) of what the roster shows, equal keys keeping
// their order; records never move.
void SortMeiboOrder(RecordSet &set, const std::vector<platform::grid::SortKey> &keys);
// The keys of the sort dialog: three columns (0: no key) and their orders (1 ascending, 2
// descending, 0: no key).
std::vector<platform::grid::SortKey> SortKeysOf(const std::array<qint16, 3> &cols, const std::array<qint16, 3> &orders);
// The grid column of each entry of the sort dialog's list (entry 1 at index 0): the roster's columns
// without column 20, the four hidden experience columns and column 48.
QList<int> SortDialogColumns();

// The classification mark (Bunrui index) of an entry of the filter list, -1 for 全て (every member).
int FilterMark(int item);
// The display positions (1-based) of the members that carry the mark, in display order.
QList<int> FilterPositions(const RecordSet &set, int mark);

// The size of a clipboard text: cells of its first row and number of rows, rows ending in CR, CR LF,
// or LF in a text without any CR, a last row without its end included.
struct PasteSize {
    int cols = 0;
    int rows = 0;
    bool operator==(const PasteSize &) const = default;
};
PasteSize PasteSizeOf(const QString &text);

// Where a paste goes. A single target cell grows to the size of the data (cut at the grid's edge);
// a larger target that holds the data a whole number of times in both directions takes it in tiles;
// any other target takes it once from its top-left cell after a question (Mismatch).
struct PastePlan {
    enum Kind { Nothing, Grow, Tile, Mismatch } kind = Nothing;
    int col1 = 0, row1 = 0, col2 = -1, row2 = -1;  // the target
    PasteSize size;
};
PastePlan PlanPaste(const QString &text, const platform::grid::Block &target, bool singleCell, int lastCol, int lastRow);

// Writes the pasted text into the target of the plan, through the cells' own store: each target cell
// takes the text the data gives it (the character 8 of a cell not written quoted back into a line
// break) or, where the data has no cell for it, its own text again.
void ApplyPaste(platform::grid::CellSource &cells, const QString &text, const PastePlan &plan);
// The same through a writer that takes what it can of each text the data gives a cell (the cells the
// data has none for are left alone) and tells whether it took the text whole; false when anything of
// the paste was left out.
using PasteWriter = std::function<bool(int col, int row, const QString &text)>;
bool ApplyPaste(const PasteWriter &write, const QString &text, const PastePlan &plan);

}  // namespace mdlMeiboRows
