#include "print/data/SpreadCellTable.h"

#include "platform/WidthConv.h"

#include <algorithm>

SpreadCellTable gSpreadCells;

void SpreadCellTable::reset(int rows, int cols)
{
    m_cells = platform::grid::SparseCells(std::clamp(cols, 1, kMaxCols), std::clamp(rows, 1, kMaxRows));
}

void SpreadCellTable::reshape(int rows, int cols)
{
    m_cells.setShape(std::clamp(cols, 1, kMaxCols), std::clamp(rows, 1, kMaxRows));
}

QString SpreadCellTable::text(int col, int row) const { return m_cells.text(col, row); }

void SpreadCellTable::setText(int col, int row, const QString &text) { m_cells.setText(col, row, text); }

void SpreadCellTable::clear(int col1, int row1, int col2, int row2)
{
    m_cells.clearBlock(std::max(col1, 1), std::max(row1, 1), std::min(col2, cols()), std::min(row2, rows()));
}

void SpreadCellTable::forEachText(const std::function<void(int, int, const QString &)> &visit) const
{
    m_cells.forEachCell(visit);
}

int SpreadCellTable::insertRows(int first, int count) { return insertLines(true, first, count); }

int SpreadCellTable::removeRows(int first, int count) { return removeLines(true, first, count); }

int SpreadCellTable::insertCols(int first, int count) { return insertLines(false, first, count); }

int SpreadCellTable::removeCols(int first, int count) { return removeLines(false, first, count); }

int SpreadCellTable::insertLines(bool rowLines, int first, int count)
{
    const int total = rowLines ? rows() : cols();
    const int n = std::min(count, (rowLines ? kMaxRows : kMaxCols) - total);
    if (first < 1 || first > total + 1 || n <= 0)
        return 0;
    // Grow first, then move the lines from first on down over the new empty ones at the end.
    if (rowLines)
        m_cells.setShape(cols(), total + n);
    else
        m_cells.setShape(total + n, rows());
    if (first <= total) {
        if (rowLines)
            m_cells.insertRows(first, n);
        else
            m_cells.insertCols(first, n);
    }
    return n;
}

int SpreadCellTable::removeLines(bool rowLines, int first, int count)
{
    const int total = rowLines ? rows() : cols();
    if (first < 1 || first > total)
        return 0;
    const int n = std::min({count, total - first + 1, total - 1});
    if (n <= 0)
        return 0;
    // The lines below move up over the removed ones, then the empty ones at the end go.
    if (rowLines) {
        m_cells.removeRows(first, n);
        m_cells.setShape(cols(), total - n);
    } else {
        m_cells.removeCols(first, n);
        m_cells.setShape(total - n, rows());
    }
    return n;
}

int SpreadCellTable::lastFilledRow(int col) const
{
    if (col < 1 || col > cols())
        return -1;
    for (int r = rows(); r >= 1; --r) {
        if (m_cells.hasText(col, r))
            return r - 1;
    }
    return -1;
}

std::optional<SpreadCellRef> SpreadCellRef::parse(const QString &text)
{
    const QString t = platform::width::toNarrow(text).trimmed().toUpper();
    auto isLetter = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); };
    if (t.isEmpty() || !isLetter(t.at(0)))
        return std::nullopt;
    SpreadCellRef ref;
    int pos = 1;
    ref.col = t.at(0).unicode() - 64;
    if (t.size() > 1 && isLetter(t.at(1))) {
        ref.col = ref.col * 26 + (t.at(1).unicode() - 64);
        pos = 2;
    }
    // Digits only, and few enough that the value stays well inside 32 bits.
    auto number = [](const QString &s) -> std::optional<int> {
        if (s.isEmpty() || s.size() > 9)
            return std::nullopt;
        for (const QChar c : s) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        }
        return s.toInt();
    };
    const QString rest = t.mid(pos);
    const int p = rest.indexOf(QLatin1Char('P'));
    // Row 0 is a reference too: "A0P20" prints nothing on page 1 and row 20 on page 2.
    const auto row = number(p >= 0 ? rest.left(p) : rest);
    if (!row)
        return std::nullopt;
    ref.row = *row;
    if (p >= 0) {
        const auto step = number(rest.mid(p + 1));
        if (!step)
            return std::nullopt;
        ref.step = *step;
        ref.hasStep = true;
    }
    return ref;
}

std::optional<int> SpreadCellRef::rowOnPage(int page) const
{
    const long long r = static_cast<long long>(row) + static_cast<long long>(step) * (static_cast<long long>(page) - 1);
    if (r < 1 || r > SpreadCellTable::kMaxRows)
        return std::nullopt;
    return static_cast<int>(r);
}
