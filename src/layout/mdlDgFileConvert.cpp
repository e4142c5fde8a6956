#include "layout/mdlDgFileConvert.h"

#include <initializer_list>

namespace mdlDgFileConvert {

namespace {

enum class Act { Same, To, Zero, Unmappable, Plus13 };

// Items lo..hi act alike; To maps them one to one onto target, target + 1, ...
struct Rule {
    int32_t lo;
    int32_t hi;
    Act act;
    int32_t target = 0;
};

struct Step {
    bool unmappable = false;

    int32_t apply(int32_t v, std::initializer_list<Rule> rules, Act other)
    {
        for (const Rule &r : rules)
            if (v >= r.lo && v <= r.hi)
                return act(v, r.act, int64_t(r.target) + (int64_t(v) - r.lo));
        return act(v, other, 0);
    }

    int32_t act(int32_t v, Act a, int64_t target)
    {
        switch (a) {
        case Act::Same:
            return v;
        case Act::To:
            return int32_t(target);
        case Act::Zero:
            return 0;
        case Act::Unmappable:
            unmappable = true;
            return 0;
        case Act::Plus13:
            // Wraps rather than overflowing for a hostile item number.
            return int32_t(uint32_t(v) + 13u);
        }
        return v;
    }

    // Data groups, 4.0 and 5.0 numbering to 8.0 numbering.
    int32_t SheetNo50(int32_t g)
    {
        return apply(g,
                     {{0, 2, Act::Same}, {3, 7, Act::To, 4}, {8, 8, Act::Unmappable}, {9, 9, Act::Same},
                      {10, 22, Act::To, 11}},
                     Act::Same);
    }

    // Data groups, 8.0 numbering to the current one.
    int32_t SheetNo80(int32_t g)
    {
        return apply(g, {{16, 18, Act::To, 17}, {19, 19, Act::To, 16}}, Act::Same);
    }

    // Data items, 4.0 to 5.0, keyed by the 4.0 group.
    int32_t DataNo40(int32_t g, int32_t i)
    {
        switch (g) {
        case 0:
            return apply(i, {{0, 81, Act::Same}, {82, 91, Act::To, 112}}, Act::Zero);
        case 1: case 2: case 4: case 5: case 6: case 7: case 8: case 9: case 17: case 20:
            return i;
        case 3:
            return apply(i, {{0, 19, Act::Same}}, Act::Plus13);
        case 10: case 11: case 12: case 13: case 14: case 15: case 16:
            return apply(i,
                         {{0, 12, Act::Same},      {13, 13, Act::To, 18},   {14, 14, Act::To, 20},
                          {15, 15, Act::To, 22},   {16, 16, Act::To, 15},   {17, 17, Act::To, 13},
                          {18, 21, Act::To, 22},   {22, 22, Act::To, 32},   {23, 23, Act::To, 34},
                          {24, 24, Act::To, 36},   {25, 25, Act::To, 29},   {26, 26, Act::To, 27},
                          {27, 50, Act::To, 37},   {51, 51, Act::To, 66},   {52, 52, Act::To, 68},
                          {53, 53, Act::To, 70},   {54, 54, Act::To, 63},   {55, 55, Act::To, 61},
                          {56, 60, Act::To, 71},   {61, 61, Act::To, 81},   {62, 62, Act::To, 83},
                          {63, 63, Act::To, 85},   {64, 64, Act::To, 78},   {65, 65, Act::To, 76},
                          {66, 70, Act::To, 86},   {71, 71, Act::To, 96},   {72, 72, Act::To, 98},
                          {73, 73, Act::To, 100},  {74, 74, Act::To, 93},   {75, 75, Act::To, 91},
                          {76, 80, Act::To, 101},  {81, 81, Act::To, 111},  {82, 82, Act::To, 113},
                          {83, 83, Act::To, 115},  {84, 84, Act::To, 108},  {85, 85, Act::To, 106},
                          {86, 90, Act::To, 116},  {91, 91, Act::To, 126},  {92, 92, Act::To, 128},
                          {93, 93, Act::To, 130},  {94, 94, Act::To, 123},  {95, 95, Act::To, 121},
                          {96, 102, Act::To, 131}, {103, 103, Act::To, 141}, {104, 104, Act::To, 143},
                          {105, 119, Act::To, 145}},
                         Act::Zero);
        case 18:
            return apply(i,
                         {{0, 11, Act::To, 1},   {12, 12, Act::To, 14}, {13, 14, Act::To, 20},
                          {15, 15, Act::To, 23}, {16, 16, Act::To, 22}, {17, 17, Act::To, 25},
                          {18, 18, Act::To, 24}, {19, 23, Act::To, 33}, {24, 24, Act::To, 39},
                          {25, 25, Act::To, 38}, {26, 35, Act::To, 41}},
                         Act::Zero);
        case 19:
            return apply(i, {{0, 15, Act::To, 1}, {16, 18, Act::To, 18}}, Act::Zero);
        default:
            return 0;
        }
    }

    // Data items, 5.0 to 8.0, keyed by the 8.0 group.
    int32_t DataNo50(int32_t g, int32_t i)
    {
        switch (g) {
        case 0:
            return apply(i,
                         {{0, 0, Act::Unmappable},  {1, 1, Act::To, 0},       {2, 4, Act::Unmappable},
                          {5, 5, Act::To, 1},       {6, 7, Act::Unmappable},  {8, 8, Act::To, 2},
                          {9, 15, Act::Unmappable}, {16, 32, Act::To, 3},     {33, 34, Act::Unmappable},
                          {35, 38, Act::To, 20},    {39, 40, Act::Unmappable}, {41, 42, Act::To, 24},
                          {43, 43, Act::Unmappable}, {44, 46, Act::To, 26},   {47, 47, Act::Unmappable},
                          {48, 55, Act::To, 29},    {56, 60, Act::Unmappable}, {61, 71, Act::To, 37},
                          {72, 73, Act::To, 50},    {74, 75, Act::Unmappable}, {76, 81, Act::To, 61},
                          {82, 102, Act::Unmappable}},
                         Act::Same);
        case 1: case 2: case 5: case 7: case 8: case 9: case 11: case 12: case 13: case 14: case 15:
        case 16: case 17: case 18: case 19: case 20: case 23:
            return i;
        case 4:
            return apply(i,
                         {{0, 19, Act::Same},     {20, 20, Act::To, 22},     {21, 21, Act::Same},
                          {22, 23, Act::To, 23},  {24, 24, Act::To, 26},     {25, 25, Act::Same},
                          {26, 26, Act::To, 28},  {27, 27, Act::Same},       {28, 29, Act::To, 29},
                          {30, 30, Act::To, 33},  {31, 32, Act::Same},       {33, 33, Act::To, 35},
                          {34, 34, Act::Same},    {35, 36, Act::To, 36},     {37, 37, Act::To, 39},
                          {38, 38, Act::Same},    {39, 39, Act::To, 41},     {40, 40, Act::Same},
                          {41, 41, Act::Unmappable}, {42, 43, Act::Same},    {44, 44, Act::To, 46},
                          {45, 46, Act::To, 44},  {47, 47, Act::Zero},       {48, 118, Act::Unmappable},
                          {119, 126, Act::To, 47}, {127, 127, Act::To, 48},  {128, 158, Act::Unmappable},
                          {159, 160, Act::To, 55}},
                         Act::Zero);
        case 6:
            return apply(i,
                         {{0, 21, Act::Unmappable}, {22, 22, Act::To, 0}, {23, 32, Act::To, 1},
                          {33, 33, Act::Unmappable}, {34, 38, Act::To, 11}},
                         Act::Zero);
        case 21:
            return apply(i,
                         {{0, 20, Act::Same}, {21, 21, Act::To, 56}, {22, 23, Act::To, 21}, {24, 33, Act::To, 21},
                          {34, 35, Act::To, 30}, {36, 53, Act::To, 31}},
                         Act::Same);
        case 22:
            return apply(i, {{0, 6, Act::Same}, {7, 19, Act::To, 8}}, Act::Same);
        default:
            return 0;
        }
    }

    // Data items, 8.0 to current, keyed by the current group.
    int32_t DataNo80(int32_t g, int32_t i)
    {
        if (g < 12 || g > 19)
            return i;
        return apply(i, {{149, 157, Act::To, 150}, {158, 158, Act::To, 149}}, Act::Same);
    }

    int32_t CheckSheetNo40(int32_t g)
    {
        return apply(g, {{0, 6, Act::Same}, {7, 7, Act::To, 8}, {8, 13, Act::To, 10}}, Act::Zero);
    }

    int32_t CheckSheetNo50(int32_t g)
    {
        return apply(g, {{2, 2, Act::To, 3}, {3, 3, Act::Unmappable}}, Act::Same);
    }

    int32_t CheckDataNo50(int32_t g, int32_t i)
    {
        switch (g) {
        case 0:
            return apply(i,
                         {{0, 2, Act::Same}, {3, 6, Act::Unmappable}, {7, 9, Act::To, 3}, {10, 15, Act::Unmappable}},
                         Act::Zero);
        case 3:
            return apply(i,
                         {{0, 21, Act::Unmappable}, {22, 49, Act::To, 0}, {50, 105, Act::Unmappable},
                          {106, 133, Act::To, 28}},
                         Act::Zero);
        default:
            return i;
        }
    }
};

}  // namespace

void ConvertDataRef(int32_t &shNo, int32_t &DtNo, int code)
{
    Step s;
    int32_t group = shNo;
    int32_t item = DtNo;
    switch (code) {
    case FromVersion40: {
        const int32_t item1 = s.DataNo40(shNo, DtNo);
        group = s.SheetNo50(shNo);
        item = s.DataNo50(group, item1);
        group = s.SheetNo80(group);
        item = s.DataNo80(group, item);
        break;
    }
    case FromVersion50:
        group = s.SheetNo50(shNo);
        item = s.DataNo50(group, DtNo);
        group = s.SheetNo80(group);
        item = s.DataNo80(group, item);
        break;
    case FromVersion80:
        group = s.SheetNo80(shNo);
        item = s.DataNo80(group, DtNo);
        break;
    default:
        return;
    }
    if (s.unmappable) {
        shNo = 23;
        DtNo = 0;
    } else {
        shNo = group;
        DtNo = item;
    }
}

void ConvertCheckRef(int32_t &shNo, int32_t &DtNo, int code)
{
    Step s;
    int32_t group = shNo;
    int32_t item = DtNo;
    switch (code) {
    case FromVersion40:
        group = s.CheckSheetNo50(s.CheckSheetNo40(shNo));
        item = s.CheckDataNo50(group, DtNo);
        break;
    case FromVersion50:
        group = s.CheckSheetNo50(shNo);
        item = s.CheckDataNo50(group, DtNo);
        break;
    default:
        return;
    }
    if (s.unmappable) {
        shNo = 0;
        DtNo = 0;
    } else {
        shNo = group;
        DtNo = item;
    }
}

}  // namespace mdlDgFileConvert
