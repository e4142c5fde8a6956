#include "print/data/SpreadCellTable.h"

#include "platform/WidthConv.h"

#include <algorithm>

SpreadCellTable gSpreadCells;

void SpreadCellTable::reset(int rows, int cols)
{
    m_rows = std::clamp(rows, 1, kMaxRows);
    m_cols = std::clamp(cols, 1, kMaxCols);
    m_columns.assign(m_cols, {});
}

void SpreadCellTable::reshape(int rows, int cols)
{
    m_rows = std::clamp(rows, 1, kMaxRows);
    m_cols = std::clamp(cols, 1, kMaxCols);
    m_columns.resize(m_cols);
    for (auto &column : m_columns) {
        if (column.size() > static_cast<size_t>(m_rows))
            column.resize(m_rows);
    }
}

QString SpreadCellTable::text(int col, int row) const
{
    if (col < 1 || col > m_cols || row < 1 || row > m_rows)
        return QString();
    const auto &column = m_columns[col - 1];
    return static_cast<size_t>(row) <= column.size() ? column[row - 1] : QString();
}

void SpreadCellTable::setText(int col, int row, const QString &text)
{
    if (col < 1 || col > m_cols || row < 1 || row > m_rows)
        return;
    auto &column = m_columns[col - 1];
    if (static_cast<size_t>(row) > column.size()) {
        if (text.isEmpty())
            return;
        column.resize(row);
    }
    column[row - 1] = text;
}

int SpreadCellTable::lastFilledRow(int col) const
{
    if (col < 1 || col > m_cols)
        return -1;
    const auto &column = m_columns[col - 1];
    for (int r = static_cast<int>(column.size()) - 1; r >= 0; --r) {
        if (!column[r].isEmpty())
            return r;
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
