#include "print/data/SpreadCellTable.h"

#include <gtest/gtest.h>

namespace {

TEST(SpreadCellRef, ReferencesAndRows)
{
    struct { const char *text; int col, row, step; } good[] = {
        {"A1", 1, 1, 0}, {"Z9", 26, 9, 0}, {"AA3", 27, 3, 0}, {"AZ1", 52, 1, 0}, {"BA1", 53, 1, 0},
        {"AB12P20", 28, 12, 20}, {"b3p20", 2, 3, 20}, {"B2P20", 2, 2, 20}, {"A1P0", 1, 1, 0}, {"AP20", 42, 20, 0},
    };
    for (const auto &c : good) {
        const auto ref = SpreadCellRef::parse(c.text);
        ASSERT_TRUE(ref.has_value()) << c.text;
        EXPECT_EQ(ref->col, c.col) << c.text;
        EXPECT_EQ(ref->row, c.row) << c.text;
        EXPECT_EQ(ref->step, c.step) << c.text;
    }
    for (const char *bad : {"", "A", "1A", "A-1", "P", "A1P", "A1Px", "A1 2", "ABC1", "A99999999999", "@1"})
        EXPECT_FALSE(SpreadCellRef::parse(bad).has_value()) << bad;

    // Row 0 names no cell on page 1; stepped, it reaches real rows on later pages.
    EXPECT_FALSE(SpreadCellRef::parse("A0")->rowOnPage(1).has_value());
    EXPECT_FALSE(SpreadCellRef::parse("A0P20")->rowOnPage(1).has_value());
    EXPECT_EQ(SpreadCellRef::parse("A0P20")->rowOnPage(2), 20);
    EXPECT_EQ(SpreadCellRef::parse("B2P20")->rowOnPage(3), 42);
    EXPECT_EQ(SpreadCellRef::parse("B2")->rowOnPage(3), 2);
    EXPECT_FALSE(SpreadCellRef::parse("B2P20")->rowOnPage(-5).has_value());
    EXPECT_FALSE(SpreadCellRef::parse("B2P999999999")->rowOnPage(32767).has_value());
}

TEST(SpreadCellTable, ReadsInsideTheSheetOnly)
{
    SpreadCellTable t(50, 3);
    t.setText(2, 45, "x");
    t.setText(4, 1, "outside");
    t.setText(1, 51, "outside");
    EXPECT_EQ(t.text(2, 45), "x");
    EXPECT_EQ(t.text(2, 46), "");
    EXPECT_EQ(t.text(0, 1), "");
    EXPECT_EQ(t.text(4, 1), "");
    EXPECT_EQ(t.text(1, -3), "");
    EXPECT_EQ(t.lastFilledRow(2), 44);
    EXPECT_EQ(t.lastFilledRow(1), -1);
    EXPECT_EQ(t.lastFilledRow(9), -1);

    t.reshape(40, 2);
    EXPECT_EQ(t.text(2, 45), "");
    EXPECT_EQ(t.lastFilledRow(2), -1);
    t.reset(1000000, -4);
    EXPECT_EQ(t.rows(), SpreadCellTable::kMaxRows);
    EXPECT_EQ(t.cols(), 1);
}

}  // namespace
