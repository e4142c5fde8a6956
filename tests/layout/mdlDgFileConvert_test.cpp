#include "layout/mdlDgFileConvert.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    int code;
    int shNo, DtNo;
    int expectShNo, expectDtNo;
};

}  // namespace

TEST(mdlDgFileConvert, DataReferencesAreRenumbered)
{
    using namespace mdlDgFileConvert;
    const Case cases[] = {
        // 5.0: group 8 has no place any more
        {FromVersion50, 8, 5, 23, 0},
        {FromVersion50, 8, 0, 23, 0},
        {FromVersion50, 3, 47, 4, 0},
        {FromVersion50, 3, 41, 23, 0},
        {FromVersion50, 3, 20, 4, 22},
        {FromVersion50, 3, 119, 4, 47},
        {FromVersion50, 0, 0, 23, 0},
        {FromVersion50, 0, 1, 0, 0},
        {FromVersion50, 0, 16, 0, 3},
        {FromVersion50, 0, 200, 0, 200},
        {FromVersion50, 5, 22, 6, 0},
        {FromVersion50, 5, 23, 6, 1},
        {FromVersion50, 5, 5, 23, 0},
        {FromVersion50, 5, 40, 6, 0},
        {FromVersion50, 20, 21, 21, 56},
        {FromVersion50, 20, 24, 21, 21},
        {FromVersion50, 21, 7, 22, 8},
        {FromVersion50, 9, 3, 9, 3},
        {FromVersion50, -1, 5, -1, 0},
        // 5.0 and 4.0 continue through the 8.0 step
        {FromVersion50, 14, 149, 15, 150},
        {FromVersion50, 15, 5, 17, 5},
        {FromVersion50, 18, 158, 16, 149},
        // 4.0
        {FromVersion40, 10, 17, 11, 13},
        {FromVersion40, 0, 5, 0, 1},
        {FromVersion40, 0, 85, 0, 115},
        {FromVersion40, 3, 25, 4, 38},
        {FromVersion40, 3, 47, 23, 0},
        {FromVersion40, 18, 0, 16, 1},
        {FromVersion40, 19, 158, 20, 0},
        {FromVersion40, 25, 3, 25, 0},
        {FromVersion40, 8, 1, 23, 0},
        // 8.0
        {FromVersion80, 19, 158, 16, 149},
        {FromVersion80, 20, 158, 20, 158},
        {FromVersion80, 12, 149, 12, 150},
        {FromVersion80, 16, 157, 17, 158},
        {FromVersion80, 17, 149, 18, 150},
        {FromVersion80, 11, 149, 11, 149},
        // current: untouched
        {Current, -3, -7, -3, -7},
        {Current, 99, 99999, 99, 99999},
    };
    for (const Case &c : cases) {
        int32_t sh = c.shNo, dt = c.DtNo;
        ConvertDataRef(sh, dt, c.code);
        EXPECT_EQ(sh, c.expectShNo) << "code " << c.code << " (" << c.shNo << ", " << c.DtNo << ")";
        EXPECT_EQ(dt, c.expectDtNo) << "code " << c.code << " (" << c.shNo << ", " << c.DtNo << ")";
    }
}

TEST(mdlDgFileConvert, CheckReferencesAreRenumbered)
{
    using namespace mdlDgFileConvert;
    const Case cases[] = {
        {FromVersion50, 2, 30, 3, 8},    {FromVersion50, 2, 10, 0, 0},   {FromVersion50, 0, 8, 0, 4},
        {FromVersion50, 0, 2, 0, 2},     {FromVersion50, 0, 4, 0, 0},    {FromVersion50, 0, 20, 0, 0},
        {FromVersion50, 3, 40, 0, 0},    {FromVersion50, 5, 77, 5, 77},  {FromVersion50, 2, 133, 3, 55},
        {FromVersion40, 7, 4, 8, 4},     {FromVersion40, 9, 1, 11, 1},   {FromVersion40, 20, 1, 0, 1},
        {FromVersion40, 2, 106, 3, 28},  {FromVersion40, 3, 0, 0, 0},
        {FromVersion80Check, -5, -6, -5, -6}, {FromVersion80Check, 2, 30, 2, 30},
    };
    for (const Case &c : cases) {
        int32_t sh = c.shNo, dt = c.DtNo;
        ConvertCheckRef(sh, dt, c.code);
        EXPECT_EQ(sh, c.expectShNo) << "code " << c.code << " (" << c.shNo << ", " << c.DtNo << ")";
        EXPECT_EQ(dt, c.expectDtNo) << "code " << c.code << " (" << c.shNo << ", " << c.DtNo << ")";
    }
}

// Both ends of every range of the item tables, and the first item past the last range, for the groups
// that have a table of their own: an item shifted by one at either end prints another datum.
TEST(mdlDgFileConvert, EveryRangeOfTheItemTablesHoldsAtBothEnds)
{
    using namespace mdlDgFileConvert;
    const Case dataCases[] = {
        {FromVersion50, 0, 0, 23, 0}, {FromVersion50, 0, 1, 0, 0}, {FromVersion50, 0, 2, 23, 0},
        {FromVersion50, 0, 4, 23, 0}, {FromVersion50, 0, 5, 0, 1}, {FromVersion50, 0, 6, 23, 0},
        {FromVersion50, 0, 7, 23, 0}, {FromVersion50, 0, 8, 0, 2}, {FromVersion50, 0, 9, 23, 0},
        {FromVersion50, 0, 15, 23, 0}, {FromVersion50, 0, 16, 0, 3}, {FromVersion50, 0, 32, 0, 19},
        {FromVersion50, 0, 33, 23, 0}, {FromVersion50, 0, 34, 23, 0}, {FromVersion50, 0, 35, 0, 20},
        {FromVersion50, 0, 38, 0, 23}, {FromVersion50, 0, 39, 23, 0}, {FromVersion50, 0, 40, 23, 0},
        {FromVersion50, 0, 41, 0, 24}, {FromVersion50, 0, 42, 0, 25}, {FromVersion50, 0, 43, 23, 0},
        {FromVersion50, 0, 44, 0, 26}, {FromVersion50, 0, 46, 0, 28}, {FromVersion50, 0, 47, 23, 0},
        {FromVersion50, 0, 48, 0, 29}, {FromVersion50, 0, 55, 0, 36}, {FromVersion50, 0, 56, 23, 0},
        {FromVersion50, 0, 60, 23, 0}, {FromVersion50, 0, 61, 0, 37}, {FromVersion50, 0, 71, 0, 47},
        {FromVersion50, 0, 72, 0, 50}, {FromVersion50, 0, 73, 0, 51}, {FromVersion50, 0, 74, 23, 0},
        {FromVersion50, 0, 75, 23, 0}, {FromVersion50, 0, 76, 0, 61}, {FromVersion50, 0, 81, 0, 66},
        {FromVersion50, 0, 82, 23, 0}, {FromVersion50, 0, 102, 23, 0}, {FromVersion50, 0, 103, 0, 103},
        {FromVersion50, 3, 0, 4, 0}, {FromVersion50, 3, 19, 4, 19}, {FromVersion50, 3, 20, 4, 22},
        {FromVersion50, 3, 21, 4, 21}, {FromVersion50, 3, 22, 4, 23}, {FromVersion50, 3, 23, 4, 24},
        {FromVersion50, 3, 24, 4, 26}, {FromVersion50, 3, 25, 4, 25}, {FromVersion50, 3, 26, 4, 28},
        {FromVersion50, 3, 27, 4, 27}, {FromVersion50, 3, 28, 4, 29}, {FromVersion50, 3, 29, 4, 30},
        {FromVersion50, 3, 30, 4, 33}, {FromVersion50, 3, 31, 4, 31}, {FromVersion50, 3, 32, 4, 32},
        {FromVersion50, 3, 33, 4, 35}, {FromVersion50, 3, 34, 4, 34}, {FromVersion50, 3, 35, 4, 36},
        {FromVersion50, 3, 36, 4, 37}, {FromVersion50, 3, 37, 4, 39}, {FromVersion50, 3, 38, 4, 38},
        {FromVersion50, 3, 39, 4, 41}, {FromVersion50, 3, 40, 4, 40}, {FromVersion50, 3, 41, 23, 0},
        {FromVersion50, 3, 42, 4, 42}, {FromVersion50, 3, 43, 4, 43}, {FromVersion50, 3, 44, 4, 46},
        {FromVersion50, 3, 45, 4, 44}, {FromVersion50, 3, 46, 4, 45}, {FromVersion50, 3, 47, 4, 0},
        {FromVersion50, 3, 48, 23, 0}, {FromVersion50, 3, 118, 23, 0}, {FromVersion50, 3, 119, 4, 47},
        {FromVersion50, 3, 126, 4, 54}, {FromVersion50, 3, 127, 4, 48}, {FromVersion50, 3, 128, 23, 0},
        {FromVersion50, 3, 158, 23, 0}, {FromVersion50, 3, 159, 4, 55}, {FromVersion50, 3, 160, 4, 56},
        {FromVersion50, 3, 161, 4, 0}, {FromVersion50, 5, 0, 23, 0}, {FromVersion50, 5, 21, 23, 0},
        {FromVersion50, 5, 22, 6, 0}, {FromVersion50, 5, 23, 6, 1}, {FromVersion50, 5, 32, 6, 10},
        {FromVersion50, 5, 33, 23, 0}, {FromVersion50, 5, 34, 6, 11}, {FromVersion50, 5, 38, 6, 15},
        {FromVersion50, 5, 39, 6, 0}, {FromVersion50, 20, 0, 21, 0}, {FromVersion50, 20, 20, 21, 20},
        {FromVersion50, 20, 21, 21, 56}, {FromVersion50, 20, 22, 21, 21}, {FromVersion50, 20, 23, 21, 22},
        {FromVersion50, 20, 24, 21, 21}, {FromVersion50, 20, 33, 21, 30}, {FromVersion50, 20, 34, 21, 30},
        {FromVersion50, 20, 35, 21, 31}, {FromVersion50, 20, 36, 21, 31}, {FromVersion50, 20, 53, 21, 48},
        {FromVersion50, 20, 54, 21, 54}, {FromVersion50, 21, 0, 22, 0}, {FromVersion50, 21, 6, 22, 6},
        {FromVersion50, 21, 7, 22, 8}, {FromVersion50, 21, 19, 22, 20}, {FromVersion50, 21, 20, 22, 20},
        {FromVersion40, 0, 0, 23, 0}, {FromVersion40, 0, 81, 0, 66}, {FromVersion40, 0, 82, 0, 112},
        {FromVersion40, 0, 91, 0, 121}, {FromVersion40, 0, 92, 23, 0}, {FromVersion40, 3, 0, 4, 0},
        {FromVersion40, 3, 19, 4, 19}, {FromVersion40, 3, 20, 4, 35}, {FromVersion40, 13, 0, 14, 0},
        {FromVersion40, 13, 12, 14, 12}, {FromVersion40, 13, 13, 14, 18}, {FromVersion40, 13, 14, 14, 20},
        {FromVersion40, 13, 15, 14, 22}, {FromVersion40, 13, 16, 14, 15}, {FromVersion40, 13, 17, 14, 13},
        {FromVersion40, 13, 18, 14, 22}, {FromVersion40, 13, 21, 14, 25}, {FromVersion40, 13, 22, 14, 32},
        {FromVersion40, 13, 23, 14, 34}, {FromVersion40, 13, 24, 14, 36}, {FromVersion40, 13, 25, 14, 29},
        {FromVersion40, 13, 26, 14, 27}, {FromVersion40, 13, 27, 14, 37}, {FromVersion40, 13, 50, 14, 60},
        {FromVersion40, 13, 51, 14, 66}, {FromVersion40, 13, 52, 14, 68}, {FromVersion40, 13, 53, 14, 70},
        {FromVersion40, 13, 54, 14, 63}, {FromVersion40, 13, 55, 14, 61}, {FromVersion40, 13, 56, 14, 71},
        {FromVersion40, 13, 60, 14, 75}, {FromVersion40, 13, 61, 14, 81}, {FromVersion40, 13, 62, 14, 83},
        {FromVersion40, 13, 63, 14, 85}, {FromVersion40, 13, 64, 14, 78}, {FromVersion40, 13, 65, 14, 76},
        {FromVersion40, 13, 66, 14, 86}, {FromVersion40, 13, 70, 14, 90}, {FromVersion40, 13, 71, 14, 96},
        {FromVersion40, 13, 72, 14, 98}, {FromVersion40, 13, 73, 14, 100}, {FromVersion40, 13, 74, 14, 93},
        {FromVersion40, 13, 75, 14, 91}, {FromVersion40, 13, 76, 14, 101}, {FromVersion40, 13, 80, 14, 105},
        {FromVersion40, 13, 81, 14, 111}, {FromVersion40, 13, 82, 14, 113}, {FromVersion40, 13, 83, 14, 115},
        {FromVersion40, 13, 84, 14, 108}, {FromVersion40, 13, 85, 14, 106}, {FromVersion40, 13, 86, 14, 116},
        {FromVersion40, 13, 90, 14, 120}, {FromVersion40, 13, 91, 14, 126}, {FromVersion40, 13, 92, 14, 128},
        {FromVersion40, 13, 93, 14, 130}, {FromVersion40, 13, 94, 14, 123}, {FromVersion40, 13, 95, 14, 121},
        {FromVersion40, 13, 96, 14, 131}, {FromVersion40, 13, 102, 14, 137}, {FromVersion40, 13, 103, 14, 141},
        {FromVersion40, 13, 104, 14, 143}, {FromVersion40, 13, 105, 14, 145}, {FromVersion40, 13, 119, 14, 159},
        {FromVersion40, 13, 120, 14, 0}, {FromVersion40, 18, 0, 16, 1}, {FromVersion40, 18, 11, 16, 12},
        {FromVersion40, 18, 12, 16, 14}, {FromVersion40, 18, 13, 16, 20}, {FromVersion40, 18, 14, 16, 21},
        {FromVersion40, 18, 15, 16, 23}, {FromVersion40, 18, 16, 16, 22}, {FromVersion40, 18, 17, 16, 25},
        {FromVersion40, 18, 18, 16, 24}, {FromVersion40, 18, 19, 16, 33}, {FromVersion40, 18, 23, 16, 37},
        {FromVersion40, 18, 24, 16, 39}, {FromVersion40, 18, 25, 16, 38}, {FromVersion40, 18, 26, 16, 41},
        {FromVersion40, 18, 35, 16, 50}, {FromVersion40, 18, 36, 16, 0}, {FromVersion40, 19, 0, 20, 1},
        {FromVersion40, 19, 15, 20, 16}, {FromVersion40, 19, 16, 20, 18}, {FromVersion40, 19, 18, 20, 20},
        {FromVersion40, 19, 19, 20, 0},
    };
    for (const Case &c : dataCases) {
        int32_t sh = c.shNo, dt = c.DtNo;
        ConvertDataRef(sh, dt, c.code);
        EXPECT_EQ(sh, c.expectShNo) << "code " << c.code << " (" << c.shNo << ", " << c.DtNo << ")";
        EXPECT_EQ(dt, c.expectDtNo) << "code " << c.code << " (" << c.shNo << ", " << c.DtNo << ")";
    }

    const Case checkCases[] = {
        {FromVersion50, 0, 0, 0, 0}, {FromVersion50, 0, 2, 0, 2}, {FromVersion50, 0, 3, 0, 0},
        {FromVersion50, 0, 6, 0, 0}, {FromVersion50, 0, 7, 0, 3}, {FromVersion50, 0, 9, 0, 5},
        {FromVersion50, 0, 10, 0, 0}, {FromVersion50, 0, 15, 0, 0}, {FromVersion50, 0, 16, 0, 0},
        {FromVersion50, 2, 0, 0, 0}, {FromVersion50, 2, 21, 0, 0}, {FromVersion50, 2, 22, 3, 0},
        {FromVersion50, 2, 49, 3, 27}, {FromVersion50, 2, 50, 0, 0}, {FromVersion50, 2, 105, 0, 0},
        {FromVersion50, 2, 106, 3, 28}, {FromVersion50, 2, 133, 3, 55}, {FromVersion50, 2, 134, 3, 0},
    };
    for (const Case &c : checkCases) {
        int32_t sh = c.shNo, dt = c.DtNo;
        ConvertCheckRef(sh, dt, c.code);
        EXPECT_EQ(sh, c.expectShNo) << "code " << c.code << " (" << c.shNo << ", " << c.DtNo << ")";
        EXPECT_EQ(dt, c.expectDtNo) << "code " << c.code << " (" << c.shNo << ", " << c.DtNo << ")";
    }
}

TEST(mdlDgFileConvert, HostileNumbersNeverOverflow)
{
    for (int code : {1, 2, 4}) {
        int32_t sh = 3, dt = INT32_MAX;
        mdlDgFileConvert::ConvertDataRef(sh, dt, code);
        int32_t sh2 = INT32_MIN, dt2 = INT32_MIN;
        mdlDgFileConvert::ConvertDataRef(sh2, dt2, code);
        int32_t sh3 = INT32_MAX, dt3 = INT32_MAX;
        mdlDgFileConvert::ConvertCheckRef(sh3, dt3, code);
    }
}
