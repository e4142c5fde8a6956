#include "platform/grid/GridSort.h"

#include "platform/grid/CellSource.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace platform::grid {

namespace {

struct KeyValue {
    QString text;
    double number = 0;
    bool numeric = false;
};

// Empty cells first, then numbers, then other texts: one total order, whatever the mix.
int rank(const KeyValue &v) { return v.text.isEmpty() ? 0 : (v.numeric ? 1 : 2); }

int compareValues(const KeyValue &a, const KeyValue &b)
{
    const int ra = rank(a), rb = rank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (ra == 1)
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    const int c = a.text.compare(b.text);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

std::vector<int> sortOrder(const CellSource &cells, int firstRow, int lastRow, const std::vector<SortKey> &keys)
{
    const int n = std::max(0, lastRow - firstRow + 1);
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::vector<SortKey> used;
    for (const SortKey &k : keys)
        if (k.col > 0)
            used.push_back(k);
    if (used.empty() || n < 2)
        return order;

    // Read every key once; the comparisons then never go back to the source.
    std::vector<std::vector<KeyValue>> values(used.size(), std::vector<KeyValue>(size_t(n)));
    for (size_t k = 0; k < used.size(); ++k) {
        for (int i = 0; i < n; ++i) {
            KeyValue &v = values[k][size_t(i)];
            v.text = cells.text(used[k].col, firstRow + i);
            const QString t = v.text.trimmed();
            if (!t.isEmpty()) {
                v.number = t.toDouble(&v.numeric);
                // "nan" and "inf" read as numbers, but a NaN compares with nothing and would leave
                // the rows in no order at all: such cells sort as texts.
                if (v.numeric && !std::isfinite(v.number))
                    v.numeric = false;
            }
        }
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t k = 0; k < used.size(); ++k) {
            const int c = compareValues(values[k][size_t(a)], values[k][size_t(b)]);
            if (c != 0)
                return used[k].ascending ? c < 0 : c > 0;
        }
        return false;
    });
    return order;
}

}  // namespace platform::grid
