/*
 * Works out which grid rows the roster's commands touch, and keeps gMeiboList, gMeiboCount and
 * gMeiboOrder consistent when staff are added, inserted or deleted. Inserts and appends only add
 * records at the end of gMeiboList. Deletes fill each gap with the last record and rewrite
 * gMeiboOrder to match, then report the moves through RecordStep::Moved. Sorting and filtering
 * only read records through the display order. Paste planning sizes the clipboard text and fixes a
 * target; both ApplyPaste overloads then walk that target through forEachTarget.
 */
#include "entry/roster/mdlMeiboRows.h"

#include "data/RecordStep.h"
#include "data/basShokuin.h"
#include "entry/roster/mdlMeiboGrid.h"
#include "platform/grid/BlockText.h"
#include "platform/grid/CellSource.h"

#include <algorithm>
#include <limits>

namespace mdlMeiboRows {

using platform::grid::Block;
using platform::grid::SortKey;

namespace {

constexpr int kFirst = mdlMeiboGrid::FirstDataRow;

// The block's rows in order; whole columns stand for rows first..lastRow.
void blockRows(const Block &b, int lastRow, int *r1, int *r2)
{
    // Callers that pass no lastRow (AddRowCount passes 0) only reach this for a block without
    // whole columns.
    if (b.wholeCols()) {
        *r1 = kFirst;
        *r2 = lastRow;
        return;
    }
    *r1 = std::min(b.row1, b.row2);
    *r2 = std::max(b.row1, b.row2);
}

// Sort keys read from the records in display order, without copying them into a grid.
class OrderKeys : public platform::grid::CellSource {
public:
    explicit OrderKeys(const RecordSet &set) : m_set(set) {}
    // row is a display position (1-based), not a grid row: sortOrder runs over rows 1..n of this
    // source.
    QString text(int col, int row) const override
    {
        // A position outside the order, or one holding an out-of-range record, gives an empty key.
        const int rec = m_set.gMeiboOrder.value(row - 1, -1);
        if (rec < 0 || rec >= m_set.gMeiboList.size())
            return QString();
        // The sennin lookup is only done for column 20.
        const bool sennin = col == mdlMeiboGrid::ColSennin && basShokuin::HasSenninData(m_set, rec);
        return mdlMeiboGrid::SortText(m_set.gMeiboList[rec], col, sennin);
    }
    // The sort only reads keys, so every write and shape change does nothing.
    void setText(int, int, const QString &) override {}
    void setShape(int, int) override {}
    void insertRows(int, int) override {}
    void removeRows(int, int) override {}
    void insertCols(int, int) override {}
    void removeCols(int, int) override {}
    void permuteRows(int, const std::vector<int> &, int, int) override {}

private:
    const RecordSet &m_set;
};

}  // namespace

int AddRowCount(const Selection &sel, int meiboCount)
{
    int n = 1;
    if (sel.hasBlock) {
        if (sel.block.wholeCols()) {
            n = meiboCount;
        } else {
            int r1, r2;
            blockRows(sel.block, 0, &r1, &r2);
            // Row 1 at either end counts as row 2: a block of rows 1..5 gives 5 - 2 + 1 = 4 rows.
            n = std::max(r2, kFirst) - std::max(r1, kFirst) + 1;
        }
    }
    // With 9,998 records, a request for 4 is cut to 2. With 10,000 or more records the result is
    // 0.
    return std::clamp(n, 0, std::max(0, MaxMeiboCount - meiboCount));
}

std::optional<RowSpan> InsertRowTarget(const Selection &sel, int lastRow)
{
    if (!sel.hasBlock) {
        if (sel.activeRow < kFirst)
            return std::nullopt;
        return RowSpan{sel.activeRow, sel.activeRow};
    }
    int r1, r2;
    blockRows(sel.block, lastRow, &r1, &r2);
    // A block that lies only in the caption row becomes the span {2, 2}.
    return RowSpan{std::max(r1, kFirst), std::max(r2, kFirst)};
}

std::optional<RowSpan> DeleteRowTarget(const Selection &sel, int lastRow)
{
    if (!sel.hasBlock) {
        if (sel.activeRow < kFirst)
            return std::nullopt;
        return RowSpan{sel.activeRow, sel.activeRow};
    }
    // A block of whole columns, or one that never reaches row 2, falls through to every data row.
    if (!sel.block.wholeCols()) {
        int r1, r2;
        blockRows(sel.block, lastRow, &r1, &r2);
        if (r2 >= kFirst)
            return RowSpan{std::max(r1, kFirst), std::min(r2, lastRow)};
    }
    return RowSpan{kFirst, lastRow};
}

int AppendRecords(RecordSet &set, int n)
{
    // The new records' indexes start at gMeiboCount, so gMeiboOrder points at the records appended
    // to gMeiboList.
    n = std::clamp(n, 0, std::max(0, MaxMeiboCount - set.gMeiboCount));
    const qsizetype was = set.gMeiboList.size();
    for (int i = 0; i < n; ++i) {
        set.gMeiboOrder.append(set.gMeiboCount + i);
        set.gMeiboList.append(MeiboRecord());
    }
    set.gMeiboCount += n;
    RecordStep::Moved(set, &RecordSet::gMeiboList, RecordMoves::Resized(was, set.gMeiboList.size()));
    return n;
}

void InsertRecords(RecordSet &set, int position, int n)
{
    n = std::clamp(n, 0, std::max(0, MaxMeiboCount - set.gMeiboCount));
    // A position past the end clamps to the order's size, so the records are shown last.
    const int at = std::clamp(position - 1, 0, int(set.gMeiboOrder.size()));
    const qsizetype was = set.gMeiboList.size();
    // The records go to the list's end; only the display order shows them at the position.
    for (int i = 0; i < n; ++i) {
        set.gMeiboOrder.insert(at + i, set.gMeiboCount + i);
        set.gMeiboList.append(MeiboRecord());
    }
    set.gMeiboCount += n;
    RecordStep::Moved(set, &RecordSet::gMeiboList, RecordMoves::Resized(was, set.gMeiboList.size()));
}

void DeleteRecords(RecordSet &set, int position, int n)
{
    const int at = position - 1;
    // Where each record left came from: the last record fills the place of each one taken out.
    RecordMoves moves = RecordMoves::Resized(set.gMeiboList.size(), set.gMeiboList.size());
    // at is not advanced: after removeAt the next position slides into at. The loop stops with one
    // record left, or when at leaves the order.
    for (int i = 0; i < n && set.gMeiboCount > 1 && at >= 0 && at < set.gMeiboOrder.size(); ++i) {
        --set.gMeiboCount;
        const int last = set.gMeiboCount;
        const int k = set.gMeiboOrder[at];
        // Example: count 5, order [4,0,3,1,2], deleting position 2. Here k = 0 and last = 4.
        // Record 4 is copied into slot 0, the order entry that showed 4 now shows 0, and after the
        // removal the order is [0,3,1,2].
        if (k != last && k >= 0 && k < set.gMeiboList.size() && last < set.gMeiboList.size()) {
            set.gMeiboList[k] = set.gMeiboList[last];
            moves.from[size_t(k)] = moves.from[size_t(last)];
            // Each record appears once in gMeiboOrder, so one lookup finds the entry that showed
            // the moved record.
            const qsizetype holder = set.gMeiboOrder.indexOf(last);
            if (holder >= 0)
                set.gMeiboOrder[holder] = k;
        }
        // When k equals last, no copy is needed; the position is just dropped and the list
        // shortened.
        set.gMeiboOrder.removeAt(at);
        set.gMeiboList.resize(set.gMeiboCount);
        moves.from.resize(size_t(set.gMeiboList.size()), -1);
    }
    RecordStep::Moved(set, &RecordSet::gMeiboList, moves);
}

void SortMeiboOrder(RecordSet &set, const std::vector<SortKey> &keys)
{
    const int n = int(set.gMeiboOrder.size());
    const OrderKeys source(set);
    // Each index in the result picks an element of the old order, so only the order is rebuilt.
    const std::vector<int> order = platform::grid::sortOrder(source, 1, n, keys);
    QList<int> sorted;
    sorted.reserve(n);
    for (int i : order)
        sorted.append(set.gMeiboOrder[i]);
    set.gMeiboOrder = std::move(sorted);
}

std::vector<SortKey> SortKeysOf(const std::array<qint16, 3> &cols, const std::array<qint16, 3> &orders)
{
    std::vector<SortKey> keys;
    // Slots with column 0 or order 0 are skipped and the remaining keys close up in slot order.
    // Order 1 gives true (ascending); order 2 gives false.
    for (size_t i = 0; i < 3; ++i)
        if (cols[i] >= 1 && cols[i] <= mdlMeiboGrid::ColCount && orders[i] != 0)
            keys.push_back(SortKey{cols[i], orders[i] == 1});
    return keys;
}

QList<int> SortDialogColumns()
{
    QList<int> cols;
    for (int c = 1; c <= mdlMeiboGrid::ColCount; ++c) {
        // Column 48 is left out of the dialog together with column 20 and the hidden columns.
        if (c == mdlMeiboGrid::ColSennin || mdlMeiboGrid::HiddenColumn(c) || c == 48)
            continue;
        cols.append(c);
    }
    return cols;
}

int FilterMark(int item)
{
    switch (item) {
    // The list runs 1-4, then 5-6 for marks 7-8, then 7-9 for marks 4-6. For example, item 7 gives
    // mark 4. Item 0 and anything above 9 give -1.
    case 1: case 2: case 3: case 4: return item - 1;
    case 5: return 7;
    case 6: return 8;
    case 7: case 8: case 9: return item - 3;
    default: return -1;
    }
}

QList<int> FilterPositions(const RecordSet &set, int mark)
{
    QList<int> positions;
    constexpr int marks = int(std::tuple_size_v<decltype(MeiboRecord::Bunrui)>);
    // -1 (全て) and any index beyond the Bunrui array give an empty list here.
    if (mark < 0 || mark >= marks)
        return positions;
    for (int p = 1; p <= set.gMeiboOrder.size(); ++p) {
        const int rec = set.gMeiboOrder[p - 1];
        if (rec >= 0 && rec < set.gMeiboList.size() && !set.gMeiboList[rec].Bunrui[size_t(mark)].isEmpty())
            positions.append(p);
    }
    return positions;
}

PasteSize PasteSizeOf(const QString &text)
{
    const QList<QStringList> rows = platform::grid::splitBlockText(text);
    if (rows.isEmpty())
        return {};
    // Only the first row's cell count sets the width, even when later rows are longer.
    return {int(rows.first().size()), int(rows.size())};
}

PastePlan PlanPaste(const QString &text, const Block &target, bool singleCell, int lastCol, int lastRow)
{
    PastePlan plan;
    plan.size = PasteSizeOf(text);
    if (plan.size.rows == 0 || plan.size.cols == 0)
        return plan;
    // Whole rows stand for every column and whole columns for every data row; the caption row and
    // column 0 are then cut off.
    if (target.wholeRows()) {
        plan.col1 = 1;
        plan.col2 = lastCol;
    } else {
        plan.col1 = std::min(target.col1, target.col2);
        plan.col2 = std::max(target.col1, target.col2);
    }
    if (target.wholeCols()) {
        plan.row1 = kFirst;
        plan.row2 = lastRow;
    } else {
        plan.row1 = std::min(target.row1, target.row2);
        plan.row2 = std::max(target.row1, target.row2);
    }
    plan.row1 = std::max(plan.row1, kFirst);
    plan.col1 = std::max(plan.col1, 1);
    // Example of growing: 3 columns of data pasted at column 63 with lastCol 64 gives col2 =
    // min(65, 64) = 64.
    if (singleCell) {
        plan.kind = PastePlan::Grow;
        plan.col2 = std::min(plan.col1 + plan.size.cols - 1, lastCol);
        plan.row2 = std::min(plan.row1 + plan.size.rows - 1, lastRow);
    } else {
        plan.col2 = std::min(plan.col2, lastCol);
        plan.row2 = std::min(plan.row2, lastRow);
        const int cols = plan.col2 - plan.col1 + 1;
        const int rows = plan.row2 - plan.row1 + 1;
        // Example: a 4-row, 6-column target takes 2 × 3 data as tiles. A 5-row target is a
        // Mismatch.
        plan.kind = (rows % plan.size.rows == 0 && cols % plan.size.cols == 0) ? PastePlan::Tile : PastePlan::Mismatch;
    }
    // A target lying wholly past the grid's edge, or whose rows end before row 2, becomes Nothing.
    if (plan.col2 < plan.col1 || plan.row2 < plan.row1)
        plan.kind = PastePlan::Nothing;
    return plan;
}

namespace {

// Visits every cell of the plan's target with the text the data gives it, if any.
void forEachTarget(const QString &text, const PastePlan &plan,
                   const std::function<void(int col, int row, const QString *value)> &visit)
{
    if (plan.kind == PastePlan::Nothing)
        return;
    QList<QList<bool>> quoted;
    const QList<QStringList> rows = platform::grid::splitBlockText(text, &quoted);
    // The data's height and width as it repeats: a tile per kr rows and kc columns, or once.
    const bool tiled = plan.kind == PastePlan::Tile;
    // For Grow and Mismatch, INT_MAX makes the modulo leave each offset unchanged, so the data
    // lands once and target cells beyond it get null.
    const int kr = tiled ? plan.size.rows : std::numeric_limits<int>::max();
    const int kc = tiled ? plan.size.cols : std::numeric_limits<int>::max();
    for (int c = plan.col1; c <= plan.col2; ++c) {
        // Cells are visited column by column, each column from top to bottom.
        const int j = (c - plan.col1) % kc;
        for (int r = plan.row1; r <= plan.row2; ++r) {
            const int i = (r - plan.row1) % kr;
            if (i < rows.size() && j < rows[i].size()) {
                // The roster's older copies wrote a line break inside a cell as the character 8.
                const QString value = platform::grid::cellFromClipboard(rows[i][j], !quoted[i][j]);
                visit(c, r, &value);
            } else {
                visit(c, r, nullptr);
            }
        }
    }
}

}  // namespace

void ApplyPaste(platform::grid::CellSource &cells, const QString &text, const PastePlan &plan)
{
    forEachTarget(text, plan, [&cells](int c, int r, const QString *value) {
        // A cell the data does not reach stores its own text again, which passes it through the
        // column's rule once more.
        cells.setText(c, r, value ? *value : cells.text(c, r));
    });
}

bool ApplyPaste(const PasteWriter &write, const QString &text, const PastePlan &plan)
{
    bool whole = true;
    forEachTarget(text, plan, [&](int c, int r, const QString *value) {
        // A refused write clears whole but does not stop the paste; the remaining cells are still
        // written.
        if (value && !write(c, r, *value))
            whole = false;
    });
    return whole;
}

}  // namespace mdlMeiboRows
