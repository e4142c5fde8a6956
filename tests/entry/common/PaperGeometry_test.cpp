#include "entry/common/PaperGeometry.h"

#include <gtest/gtest.h>

using namespace PaperGeometry;

TEST(PaperGeometry, NarrowViewsStartTheSheet120InAndWideViewsCentreIt)
{
    struct Case {
        int view, sheet, scroll, start, range;
    };
    // A sheet of 10695 twips: it fits with its margins from 10695 + 540 on.
    for (const Case &c : {Case{6000, 10695, 0, 120, 10695 + 420 - 6000},
                          Case{6000, 10695, 3000, 120 - 3000, 10695 + 420 - 6000},
                          Case{11235, 10695, 0, 120, 0},                 // exactly sheet + 540: still narrow
                          Case{11237, 10695, 0, 1, 0},                   // wider: (view − sheet − 540) / 2
                          Case{15000, 10695, 0, (15000 - 10695 - 540) / 2, 0},
                          Case{100, 400, 0, 120, 400 + 420 - 500}}) {    // views count as at least 500
        EXPECT_EQ(SheetStart(c.view, c.sheet, c.scroll), c.start) << c.view;
        EXPECT_EQ(ScrollRange(c.view, c.sheet), c.range) << c.view;
    }
}

TEST(PaperGeometry, ScrollIntoViewKeepsItsMarginsAndItsRange)
{
    const Scroll range{5000, 5000};
    const int w = 6000, h = 4000;
    struct Case {
        const char *what;
        int left, top, right, bottom;
        Scroll now, want;
    };
    for (const Case &c : {
             Case{"in view", 1000, 1000, 2000, 1300, {2000, 2000}, {2000, 2000}},
             Case{"above: 100 above its top", 1000, -400, 2000, -100, {2000, 2000}, {2000, 1500}},
             Case{"low: 600 above the edge", 1000, 3300, 2000, 3600, {2000, 2000}, {2000, 2200}},
             Case{"left: 1000 before it", -300, 1000, 500, 1300, {2000, 2000}, {700, 2000}},
             Case{"right: 600 inside", 5200, 1000, 5700, 1300, {2000, 2000}, {2300, 2000}},
             Case{"kept within the range", -3000, -3000, -2500, -2700, {1000, 1000}, {0, 0}},
             Case{"and below it", 9000, 9000, 9500, 9300, {4800, 4800}, {5000, 5000}},
         })
        EXPECT_EQ(ScrollIntoView(c.left, c.top, c.right, c.bottom, w, h, c.now, range), c.want) << c.what;
}

TEST(PaperGeometry, SheetWidthGrowsAndShrinksBackByTheSameFactor)
{
    EXPECT_DOUBLE_EQ(SheetWidthFactor(1), 1.32);
    EXPECT_DOUBLE_EQ(SheetWidthFactor(2), 0.7575757575757576);
    EXPECT_NEAR(10695 * SheetWidthFactor(1) * SheetWidthFactor(2), 10695, 1e-9);
}
