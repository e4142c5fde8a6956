#include "data/SortKeys.h"

#include <gtest/gtest.h>

TEST(SortKeys, RowsBecomePackedColumnsWithTheirOrders)
{
    struct Case {
        std::array<int, 3> positions;
        std::array<bool, 3> descending;
        QList<int> columnMap;
        SortKeys expected;
    };
    const Case cases[] = {
        // (empty, 職種, No.): 職種 is list position 36, which names column 40.
        {{0, 36, 1}, {false, true, false}, {}, {{40, 1, 0}, {2, 1, 0}}},
        {{35, 58, 2}, {false, false, true}, {}, {{35, 62, 2}, {1, 1, 2}}},
        {{0, 0, 0}, {true, true, true}, {}, {}},
        {{3, 0, 0}, {true, false, false}, {}, {{3, 0, 0}, {2, 0, 0}}},
        // With a column map the positions name its entries.
        {{2, 5, 1}, {false, false, true}, {7, 9}, {{9, 7, 0}, {1, 2, 0}}},
    };
    for (const Case &c : cases) {
        const SortKeys keys = SortKeysFromRows(c.positions, c.descending, c.columnMap);
        EXPECT_EQ(keys.key, c.expected.key) << c.positions[0] << "," << c.positions[1] << "," << c.positions[2];
        EXPECT_EQ(keys.order, c.expected.order) << c.positions[0] << "," << c.positions[1] << "," << c.positions[2];
        EXPECT_EQ(keys.any(), c.expected.key[0] != 0);
    }
}
