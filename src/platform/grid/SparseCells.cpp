#include "platform/grid/SparseCells.h"

#include <algorithm>

namespace platform::grid {

void CellSource::clearBlock(int col1, int row1, int col2, int row2)
{
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c)
            if (hasText(c, r))
                setText(c, r, QString());
}

void CellSource::forEachText(int cols, int rows,
                             const std::function<void(int col, int row, const QString &text)> &visit) const
{
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            if (hasText(c, r))
                visit(c, r, text(c, r));
}

SparseCells::SparseCells(int cols, int rows) { setShape(cols, rows); }

SparseCells::Row *SparseCells::rowAt(int row) const
{
    if (row < 1 || row > m_rows)
        return nullptr;
    return m_data[size_t(row - 1)].get();
}

QString SparseCells::text(int col, int row) const
{
    const Row *r = rowAt(row);
    if (!r)
        return QString();
    auto it = std::lower_bound(r->begin(), r->end(), col, [](const auto &e, int c) { return e.first < c; });
    return (it != r->end() && it->first == col) ? it->second : QString();
}

bool SparseCells::hasText(int col, int row) const
{
    const Row *r = rowAt(row);
    if (!r)
        return false;
    auto it = std::lower_bound(r->begin(), r->end(), col, [](const auto &e, int c) { return e.first < c; });
    return it != r->end() && it->first == col;
}

void SparseCells::setText(int col, int row, const QString &text)
{
    if (col < 1 || col > m_cols || row < 1 || row > m_rows)
        return;
    auto &slot = m_data[size_t(row - 1)];
    if (!slot) {
        if (text.isEmpty())
            return;
        slot = std::make_unique<Row>();
    }
    Row &r = *slot;
    auto it = std::lower_bound(r.begin(), r.end(), col, [](const auto &e, int c) { return e.first < c; });
    const bool found = it != r.end() && it->first == col;
    if (text.isEmpty()) {
        if (found)
            r.erase(it);
        if (r.empty())
            slot.reset();
    } else if (found) {
        it->second = text;
    } else {
        r.insert(it, {col, text});
    }
}

void SparseCells::dropColsFrom(Row &r, int col)
{
    auto it = std::lower_bound(r.begin(), r.end(), col, [](const auto &e, int c) { return e.first < c; });
    r.erase(it, r.end());
}

void SparseCells::setShape(int cols, int rows)
{
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    m_data.resize(size_t(rows));
    if (cols < m_cols) {
        for (auto &slot : m_data) {
            if (slot) {
                dropColsFrom(*slot, cols + 1);
                if (slot->empty())
                    slot.reset();
            }
        }
    }
    m_cols = cols;
    m_rows = rows;
}

void SparseCells::insertRows(int row, int count)
{
    if (count <= 0 || row < 1 || row > m_rows)
        return;
    count = std::min(count, m_rows - row + 1);
    m_data.erase(m_data.end() - count, m_data.end());
    std::vector<std::unique_ptr<Row>> fresh(static_cast<size_t>(count));
    m_data.insert(m_data.begin() + (row - 1), std::make_move_iterator(fresh.begin()),
                  std::make_move_iterator(fresh.end()));
}

void SparseCells::removeRows(int row, int count)
{
    if (count <= 0 || row < 1 || row > m_rows)
        return;
    count = std::min(count, m_rows - row + 1);
    m_data.erase(m_data.begin() + (row - 1), m_data.begin() + (row - 1 + count));
    m_data.resize(size_t(m_rows));
}

void SparseCells::insertCols(int col, int count)
{
    if (count <= 0 || col < 1 || col > m_cols)
        return;
    count = std::min(count, m_cols - col + 1);  // more would only push texts off the sheet
    for (auto &slot : m_data) {
        if (!slot)
            continue;
        for (auto &e : *slot)
            if (e.first >= col)
                e.first += count;
        dropColsFrom(*slot, m_cols + 1);
        if (slot->empty())
            slot.reset();
    }
}

void SparseCells::removeCols(int col, int count)
{
    if (count <= 0 || col < 1 || col > m_cols)
        return;
    count = std::min(count, m_cols - col + 1);
    for (auto &slot : m_data) {
        if (!slot)
            continue;
        Row &r = *slot;
        r.erase(std::remove_if(r.begin(), r.end(),
                               [&](const auto &e) { return e.first >= col && e.first < col + count; }),
                r.end());
        for (auto &e : r)
            if (e.first >= col + count)
                e.first -= count;
        if (r.empty())
            slot.reset();
    }
}

void SparseCells::permuteRows(int firstRow, const std::vector<int> &order, int firstCol, int lastCol)
{
    const int n = int(order.size());
    if (firstRow < 1 || firstRow + n - 1 > m_rows)
        return;
    firstCol = std::max(firstCol, 1);
    lastCol = std::min(lastCol, m_cols);
    if (firstCol <= 1 && lastCol >= m_cols) {
        std::vector<std::unique_ptr<Row>> moved(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            moved[size_t(i)] = std::move(m_data[size_t(firstRow - 1 + order[size_t(i)])]);
        for (int i = 0; i < n; ++i)
            m_data[size_t(firstRow - 1 + i)] = std::move(moved[size_t(i)]);
        return;
    }
    // Only some columns move: take their texts out, then put them back in the new order.
    std::vector<std::vector<QString>> texts(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        for (int c = firstCol; c <= lastCol; ++c)
            texts[size_t(i)].push_back(text(c, firstRow + i));
    for (int i = 0; i < n; ++i) {
        const auto &src = texts[size_t(order[size_t(i)])];
        for (int c = firstCol; c <= lastCol; ++c)
            setText(c, firstRow + i, src[size_t(c - firstCol)]);
    }
}

void SparseCells::clearBlock(int col1, int row1, int col2, int row2)
{
    row1 = std::max(row1, 1);
    row2 = std::min(row2, m_rows);
    for (int r = row1; r <= row2; ++r) {
        auto &slot = m_data[size_t(r - 1)];
        if (!slot)
            continue;
        slot->erase(std::remove_if(slot->begin(), slot->end(),
                                   [&](const auto &e) { return e.first >= col1 && e.first <= col2; }),
                    slot->end());
        if (slot->empty())
            slot.reset();
    }
}

void SparseCells::forEachCell(const std::function<void(int, int, const QString &)> &visit) const
{
    for (size_t i = 0; i < m_data.size(); ++i)
        if (m_data[i])
            for (const auto &e : *m_data[i])
                visit(e.first, int(i) + 1, e.second);
}

void SparseCells::forEachText(int cols, int rows,
                              const std::function<void(int col, int row, const QString &text)> &visit) const
{
    const size_t lastRow = size_t(std::clamp(rows, 0, m_rows));
    for (size_t i = 0; i < lastRow; ++i) {
        if (!m_data[i])
            continue;
        for (const auto &e : *m_data[i]) {
            if (e.first > cols)
                break;
            visit(e.first, int(i) + 1, e.second);
        }
    }
}

qsizetype SparseCells::filledCells() const
{
    qsizetype n = 0;
    for (const auto &slot : m_data)
        if (slot)
            n += qsizetype(slot->size());
    return n;
}

}  // namespace platform::grid
