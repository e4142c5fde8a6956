#include "data/SortKeys.h"

namespace {

constexpr int LastPlainPosition = 35;
constexpr int SkippedColumns = 4;

int columnOf(int position, const QList<int> &columnMap)
{
    if (position <= 0)
        return 0;
    if (!columnMap.isEmpty())
        return position <= columnMap.size() ? columnMap.at(position - 1) : 0;
    return position > LastPlainPosition ? position + SkippedColumns : position;
}

}  // namespace

SortKeys SortKeysFromRows(const std::array<int, 3> &positions, const std::array<bool, 3> &descending,
                          const QList<int> &columnMap)
{
    SortKeys keys;
    int n = 0;
    for (size_t row = 0; row < positions.size(); ++row) {
        const int column = columnOf(positions[row], columnMap);
        if (column <= 0)
            continue;
        keys.key[n] = qint16(column);
        keys.order[n] = descending[row] ? 2 : 1;
        ++n;
    }
    return keys;
}
