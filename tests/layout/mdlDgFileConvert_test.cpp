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
