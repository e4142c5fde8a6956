#include "entry/common/PostalCode.h"

#include <gtest/gtest.h>

TEST(PostalCode, AnEntryInTheFirstBoxSplitsAtItsSeparatorOrAfterThreeDigits)
{
    struct Case {
        const char *entered;
        const char *ue;    // nullptr: no split, the box keeps the entry
        const char *sita;
    } cases[] = {
        {"1000001", "100", "0001"},
        {"100-0001", "100", "0001"},
        {"１００－０００１", "100", "0001"},
        {"100ー0001", "100", "0001"},
        {" 100 0001 ", "100", "0001"},
        // Copied from a table: over two cells, or with the cell's line break.
        {"100\t0001", "100", "0001"},
        {"1000001\r\n", "100", "0001"},
        {"100 - 0001", "100", "0001"},
        {"100‐0001", "100", "0001"},
        {"100ｰ0001", "100", "0001"},
        {"100―0001", "100", "0001"},
        {"1000", "100", "0"},
        {"100-", "100", ""},
        {"12-34", "12", "34"},
        {"100", nullptr, nullptr},
        {"", nullptr, nullptr},
        {"10a0001", nullptr, nullptr},
        {"abc-defg", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        const auto parts = PostalCode::Split(QString::fromUtf8(c.entered));
        if (!c.ue) {
            EXPECT_FALSE(parts) << c.entered;
            continue;
        }
        ASSERT_TRUE(parts) << c.entered;
        EXPECT_EQ(parts->ue, QString::fromUtf8(c.ue)) << c.entered;
        EXPECT_EQ(parts->sita, QString::fromUtf8(c.sita)) << c.entered;
    }
}
