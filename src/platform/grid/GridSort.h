#pragma once

#include <vector>

// Sorting rows of a grid by up to three key columns, each ascending or descending. Ascending puts
// empty cells first, then numbers by value, then other texts by character code (which orders kana in
// their syllabary order); equal keys keep their rows' order.
namespace platform::grid {

class CellSource;

struct SortKey {
    int col = 0;  // 0: no key
    bool ascending = true;
};

// The new order of rows firstRow..lastRow: element i is the offset from firstRow of the row that comes
// i-th. Keys with column 0 take no part.
std::vector<int> sortOrder(const CellSource &cells, int firstRow, int lastRow, const std::vector<SortKey> &keys);

}  // namespace platform::grid
