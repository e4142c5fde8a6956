#include "platform/grid/GridLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform::grid {

namespace {

auto findCol(std::vector<std::pair<int, int>> &v, int col)
{
    return std::lower_bound(v.begin(), v.end(), col, [](const auto &e, int c) { return e.first < c; });
}

}  // namespace

GridLayout::GridLayout(int cols, int rows)
{
    m_defaultFmt = intern(CellFormat());
    setShape(cols, rows);
}

int GridLayout::intern(const CellFormat &format)
{
    const QByteArray key = format.key();
    auto it = m_poolIndex.constFind(key);
    if (it != m_poolIndex.constEnd())
        return it.value();
    m_pool.push_back(format);
    const int id = int(m_pool.size() - 1);
    m_poolIndex.insert(key, id);
    return id;
}

void GridLayout::setShape(int cols, int rows)
{
    m_cols = std::max(cols, 0);
    m_rows = std::max(rows, 0);
    m_colInfo.resize(size_t(m_cols + 1));
    m_rowInfo.resize(size_t(m_rows + 1));
    for (RowInfo &r : m_rowInfo) {
        if (r.cells) {
            r.cells->erase(findCol(*r.cells, m_cols + 1), r.cells->end());
            if (r.cells->empty())
                r.cells.reset();
        }
    }
    std::erase_if(m_spans, [&](const Span &s) { return s.col > m_cols || s.row > m_rows; });
    spansMoved();
}

int GridLayout::colWidth(int col) const
{
    if (col < 0 || col > m_cols)
        return 0;
    const int w = m_colInfo[size_t(col)].width;
    return w < 0 ? m_defaultColWidth : w;
}

int GridLayout::rowHeight(int row) const
{
    if (row < 0 || row > m_rows)
        return 0;
    const int h = m_rowInfo[size_t(row)].height;
    return h < 0 ? m_defaultRowHeight : h;
}

void GridLayout::setDefaultColWidth(int twips) { m_defaultColWidth = std::clamp(twips, 0, kMaxSizeTwips); }

void GridLayout::setDefaultRowHeight(int twips) { m_defaultRowHeight = std::clamp(twips, 0, kMaxSizeTwips); }

void GridLayout::setColWidth(int col, int twips)
{
    if (col >= 0 && col <= m_cols)
        m_colInfo[size_t(col)].width = std::clamp(twips, 0, kMaxSizeTwips);
}

void GridLayout::setRowHeight(int row, int twips)
{
    if (row >= 0 && row <= m_rows)
        m_rowInfo[size_t(row)].height = std::clamp(twips, 0, kMaxSizeTwips);
}

int GridLayout::ownColWidth(int col) const
{
    return col >= 0 && col <= m_cols ? m_colInfo[size_t(col)].width : -1;
}

int GridLayout::ownRowHeight(int row) const
{
    return row >= 0 && row <= m_rows ? m_rowInfo[size_t(row)].height : -1;
}

bool GridLayout::rowHiddenFlag(int row) const
{
    return row >= 0 && row <= m_rows && m_rowInfo[size_t(row)].hidden;
}

bool GridLayout::rowHidden(int row) const
{
    if (row < 0 || row > m_rows)
        return true;
    return m_rowInfo[size_t(row)].hidden || m_rowInfo[size_t(row)].height == 0;
}

void GridLayout::setRowHidden(int row, bool hidden)
{
    if (row >= 0 && row <= m_rows)
        m_rowInfo[size_t(row)].hidden = hidden;
}

int GridLayout::cellFormatId(int col, int row) const
{
    if (row < 0 || row > m_rows)
        return -1;
    const auto &cells = m_rowInfo[size_t(row)].cells;
    if (!cells)
        return -1;
    auto it = findCol(*cells, col);
    return (it != cells->end() && it->first == col) ? it->second : -1;
}

void GridLayout::setCellFormatId(int col, int row, int id)
{
    auto &cells = m_rowInfo[size_t(row)].cells;
    if (!cells)
        cells = std::make_unique<CellFormats>();
    auto it = findCol(*cells, col);
    if (it != cells->end() && it->first == col)
        it->second = id;
    else
        cells->insert(it, {col, id});
}

int GridLayout::effectiveId(int col, int row) const
{
    const int own = cellFormatId(col, row);
    if (own >= 0)
        return own;
    if (row >= 0 && row <= m_rows && m_rowInfo[size_t(row)].fmt >= 0)
        return m_rowInfo[size_t(row)].fmt;
    if (col >= 0 && col <= m_cols && m_colInfo[size_t(col)].fmt >= 0)
        return m_colInfo[size_t(col)].fmt;
    return m_defaultFmt;
}

const CellFormat &GridLayout::format(int col, int row) const { return m_pool[size_t(effectiveId(col, row))]; }

void GridLayout::changeCells(int col1, int row1, int col2, int row2, const FormatChange &change)
{
    // Cells of one row often share their format: remember what each old format became.
    QHash<int, int> changed;
    auto apply = [&](int oldId) {
        auto it = changed.constFind(oldId);
        if (it != changed.constEnd())
            return it.value();
        CellFormat f = m_pool[size_t(oldId)];
        change(f);
        const int id = intern(f);
        changed.insert(oldId, id);
        return id;
    };
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c)
            setCellFormatId(c, r, apply(effectiveId(c, r)));
}

void GridLayout::changeFormat(const Block &block, const FormatChange &change)
{
    QHash<int, int> changed;
    auto apply = [&](int oldId) {
        auto it = changed.constFind(oldId);
        if (it != changed.constEnd())
            return it.value();
        CellFormat f = m_pool[size_t(oldId)];
        change(f);
        const int id = intern(f);
        changed.insert(oldId, id);
        return id;
    };
    auto changeOwnCells = [&](int r, int c1, int c2) {
        auto &cells = m_rowInfo[size_t(r)].cells;
        if (!cells)
            return;
        for (auto &e : *cells)
            if (e.first >= c1 && e.first <= c2)
                e.second = apply(e.second);
    };

    if (block.wholeRows() && block.wholeCols()) {
        m_defaultFmt = apply(m_defaultFmt);
        for (ColInfo &c : m_colInfo)
            if (c.fmt >= 0)
                c.fmt = apply(c.fmt);
        for (int r = 0; r <= m_rows; ++r) {
            if (m_rowInfo[size_t(r)].fmt >= 0)
                m_rowInfo[size_t(r)].fmt = apply(m_rowInfo[size_t(r)].fmt);
            changeOwnCells(r, 0, m_cols);
        }
        return;
    }
    if (block.wholeCols()) {
        const int c1 = std::max(0, std::min(block.col1, block.col2));
        const int c2 = std::min(m_cols, std::max(block.col1, block.col2));
        for (int r = 0; r <= m_rows; ++r) {
            RowInfo &ri = m_rowInfo[size_t(r)];
            changeOwnCells(r, c1, c2);
            if (ri.fmt >= 0) {
                // The row's own format wins over the column's: the changed cells get their own.
                for (int c = c1; c <= c2; ++c)
                    if (cellFormatId(c, r) < 0)
                        setCellFormatId(c, r, apply(ri.fmt));
            }
        }
        for (int c = c1; c <= c2; ++c) {
            ColInfo &ci = m_colInfo[size_t(c)];
            ci.fmt = apply(ci.fmt >= 0 ? ci.fmt : m_defaultFmt);
        }
        return;
    }
    if (block.wholeRows()) {
        const int r1 = std::max(0, std::min(block.row1, block.row2));
        const int r2 = std::min(m_rows, std::max(block.row1, block.row2));
        for (int r = r1; r <= r2; ++r) {
            RowInfo &ri = m_rowInfo[size_t(r)];
            changeOwnCells(r, 0, m_cols);
            if (ri.fmt < 0) {
                // Columns with their own format keep it under the change.
                for (int c = 0; c <= m_cols; ++c)
                    if (m_colInfo[size_t(c)].fmt >= 0 && cellFormatId(c, r) < 0)
                        setCellFormatId(c, r, apply(m_colInfo[size_t(c)].fmt));
            }
            ri.fmt = apply(ri.fmt >= 0 ? ri.fmt : m_defaultFmt);
        }
        return;
    }
    const int c1 = std::max(0, std::min(block.col1, block.col2));
    const int c2 = std::min(m_cols, std::max(block.col1, block.col2));
    const int r1 = std::max(0, std::min(block.row1, block.row2));
    const int r2 = std::min(m_rows, std::max(block.row1, block.row2));
    changeCells(c1, r1, c2, r2, change);
}

void GridLayout::setFormat(const Block &block, const CellFormat &format)
{
    changeFormat(block, [&](CellFormat &f) { f = format; });
}

void GridLayout::clearFormats(const Block &block)
{
    if (block.wholeRows() && block.wholeCols()) {
        m_pool.clear();
        m_poolIndex.clear();
        m_defaultFmt = intern(CellFormat());
        for (ColInfo &c : m_colInfo)
            c.fmt = -1;
        for (RowInfo &r : m_rowInfo) {
            r.fmt = -1;
            r.cells.reset();
        }
        return;
    }
    setFormat(block, CellFormat());
}

const CellFormat *GridLayout::colFormat(int col) const
{
    if (col < 0 || col > m_cols || m_colInfo[size_t(col)].fmt < 0)
        return nullptr;
    return &m_pool[size_t(m_colInfo[size_t(col)].fmt)];
}

const CellFormat *GridLayout::rowFormat(int row) const
{
    if (row < 0 || row > m_rows || m_rowInfo[size_t(row)].fmt < 0)
        return nullptr;
    return &m_pool[size_t(m_rowInfo[size_t(row)].fmt)];
}

void GridLayout::forEachCellFormat(const std::function<void(int, int, const CellFormat &)> &visit) const
{
    for (int r = 0; r <= m_rows; ++r) {
        const auto &cells = m_rowInfo[size_t(r)].cells;
        if (!cells)
            continue;
        for (const auto &e : *cells)
            visit(e.first, r, m_pool[size_t(e.second)]);
    }
}

void GridLayout::putSheetFormat(const CellFormat &format) { m_defaultFmt = intern(format); }

void GridLayout::putColFormat(int col, const CellFormat &format)
{
    if (col >= 0 && col <= m_cols)
        m_colInfo[size_t(col)].fmt = intern(format);
}

void GridLayout::putRowFormat(int row, const CellFormat &format)
{
    if (row >= 0 && row <= m_rows)
        m_rowInfo[size_t(row)].fmt = intern(format);
}

void GridLayout::putCellFormat(int col, int row, const CellFormat &format)
{
    if (col >= 0 && col <= m_cols && row >= 0 && row <= m_rows)
        setCellFormatId(col, row, intern(format));
}

bool GridLayout::spanInside(const Span &s) const
{
    return s.col >= 1 && s.col <= m_cols && s.row >= 1 && s.row <= m_rows;
}

void GridLayout::ensureSpanIndex() const
{
    if (m_spanIndexBuilt)
        return;
    m_spanIndex.reset(m_cols, m_rows);
    for (int id = 0; id < int(m_spans.size()); ++id)
        m_spanIndex.add(id, m_spans[size_t(id)]);
    m_spanIndexBuilt = true;
}

void GridLayout::dropSpan(int id)
{
    m_spanIndex.remove(id, m_spans[size_t(id)]);
    const int last = int(m_spans.size()) - 1;
    if (id != last) {
        m_spanIndex.renumber(last, id, m_spans[size_t(last)]);
        m_spans[size_t(id)] = m_spans[size_t(last)];
    }
    m_spans.pop_back();
}

void GridLayout::addSpan(const Span &span)
{
    // Spans join cells: one reaching into the headers (row or column 0) or before them would
    // make a header, or no cell at all, the active cell.
    if (span.col < 1 || span.row < 1)
        return;
    // The end of a span must be a number too; moving a span keeps it so.
    Span added = span;
    added.cols = std::min(added.cols, INT_MAX - added.col);
    added.rows = std::min(added.rows, INT_MAX - added.row);
    if (added.cols < 1 || added.rows < 1 || (added.cols == 1 && added.rows == 1))
        return;
    ensureSpanIndex();
    std::vector<int> &covered = m_spansCovered;
    covered.clear();
    if (spanInside(added)) {
        m_spanIndex.overlapping(added, covered);
    } else {
        // A span beginning beyond the sheet (which may grow to it) is rare: it is met with every span.
        for (int id = 0; id < int(m_spans.size()); ++id) {
            const Span &s = m_spans[size_t(id)];
            if (s.col < added.col + added.cols && added.col < s.col + s.cols && s.row < added.row + added.rows &&
                added.row < s.row + s.rows)
                covered.push_back(id);
        }
    }
    // From the last one down, so that the span moved into a freed place is never one still to go.
    std::sort(covered.begin(), covered.end(), std::greater<int>());
    covered.erase(std::unique(covered.begin(), covered.end()), covered.end());
    for (int id : covered)
        dropSpan(id);
    m_spans.push_back(added);
    m_spanIndex.add(int(m_spans.size()) - 1, added);
}

void GridLayout::removeSpan(int col, int row)
{
    std::erase_if(m_spans, [&](const Span &s) { return s.contains(col, row); });
    spansMoved();
}

const Span *GridLayout::spanAt(int col, int row) const
{
    if (m_spans.empty())
        return nullptr;
    // Spans never overlap (adding one removes those it meets; removing lines shrinks them), so the
    // first that holds the cell is the only one.
    if (col >= 1 && col <= m_cols && row >= 1 && row <= m_rows) {
        ensureSpanIndex();
        const int id = m_spanIndex.at(col, row);
        return id >= 0 ? &m_spans[size_t(id)] : nullptr;
    }
    for (const Span &s : m_spans)
        if (s.contains(col, row))
            return &s;
    return nullptr;
}

void GridLayout::insertRows(int row, int count)
{
    if (count <= 0 || row < 1 || row > m_rows)
        return;
    count = std::min(count, m_rows - row + 1);
    m_rowInfo.erase(m_rowInfo.end() - count, m_rowInfo.end());
    std::vector<RowInfo> fresh(static_cast<size_t>(count));
    m_rowInfo.insert(m_rowInfo.begin() + row, std::make_move_iterator(fresh.begin()),
                     std::make_move_iterator(fresh.end()));
    // Spans pushed off the end go first (a span may lie beyond the sheet, where adding would overflow).
    std::erase_if(m_spans, [&](const Span &s) { return s.row >= row && s.row > m_rows - count; });
    for (Span &s : m_spans) {
        if (s.row >= row) {
            s.row += count;
            s.rows = std::min(s.rows, INT_MAX - s.row);
        }
    }
    spansMoved();
}

void GridLayout::removeRows(int row, int count)
{
    if (count <= 0 || row < 1 || row > m_rows)
        return;
    count = std::min(count, m_rows - row + 1);
    m_rowInfo.erase(m_rowInfo.begin() + row, m_rowInfo.begin() + row + count);
    m_rowInfo.resize(size_t(m_rows + 1));
    std::erase_if(m_spans, [&](const Span &s) { return s.row >= row && s.row < row + count; });
    // A span from above loses the removed rows it held, so that it never reaches over the rows that
    // move up into its place (and the spans among them).
    for (Span &s : m_spans) {
        if (s.row >= row + count)
            s.row -= count;
        else if (s.row < row && s.rows > row - s.row)
            s.rows -= std::min(count, s.rows - (row - s.row));
    }
    std::erase_if(m_spans, [](const Span &s) { return s.cols == 1 && s.rows == 1; });
    spansMoved();
}

void GridLayout::insertCols(int col, int count)
{
    if (count <= 0 || col < 1 || col > m_cols)
        return;
    count = std::min(count, m_cols - col + 1);
    m_colInfo.erase(m_colInfo.end() - count, m_colInfo.end());
    m_colInfo.insert(m_colInfo.begin() + col, size_t(count), ColInfo());
    for (RowInfo &r : m_rowInfo) {
        if (!r.cells)
            continue;
        for (auto &e : *r.cells)
            if (e.first >= col)
                e.first += count;
        r.cells->erase(findCol(*r.cells, m_cols + 1), r.cells->end());
    }
    std::erase_if(m_spans, [&](const Span &s) { return s.col >= col && s.col > m_cols - count; });
    for (Span &s : m_spans) {
        if (s.col >= col) {
            s.col += count;
            s.cols = std::min(s.cols, INT_MAX - s.col);
        }
    }
    spansMoved();
}

void GridLayout::removeCols(int col, int count)
{
    if (count <= 0 || col < 1 || col > m_cols)
        return;
    count = std::min(count, m_cols - col + 1);
    m_colInfo.erase(m_colInfo.begin() + col, m_colInfo.begin() + col + count);
    m_colInfo.resize(size_t(m_cols + 1));
    for (RowInfo &r : m_rowInfo) {
        if (!r.cells)
            continue;
        std::erase_if(*r.cells, [&](const auto &e) { return e.first >= col && e.first < col + count; });
        for (auto &e : *r.cells)
            if (e.first >= col + count)
                e.first -= count;
    }
    std::erase_if(m_spans, [&](const Span &s) { return s.col >= col && s.col < col + count; });
    for (Span &s : m_spans) {
        if (s.col >= col + count)
            s.col -= count;
        else if (s.col < col && s.cols > col - s.col)
            s.cols -= std::min(count, s.cols - (col - s.col));
    }
    std::erase_if(m_spans, [](const Span &s) { return s.cols == 1 && s.rows == 1; });
    spansMoved();
}

void GridLayout::permuteRows(int firstRow, const std::vector<int> &order)
{
    const int n = int(order.size());
    if (firstRow < 1 || firstRow + n - 1 > m_rows)
        return;
    std::vector<RowInfo> moved(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        moved[size_t(i)] = std::move(m_rowInfo[size_t(firstRow + order[size_t(i)])]);
    for (int i = 0; i < n; ++i)
        m_rowInfo[size_t(firstRow + i)] = std::move(moved[size_t(i)]);
}

}  // namespace platform::grid
