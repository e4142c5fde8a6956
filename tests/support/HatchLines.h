#pragma once

#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace testsupport {

// A hatch as drawn in a box of a picture: the columns and rows drawn whole in its ink (its lines,
// the vertical and the horizontal ones), and how many of the pixels off them, its gaps, are of
// another colour than the gaps should have.
struct HatchLines {
    std::vector<int> columns, rows;
    int gaps = 0;
    int gapsOtherwise = 0;
};

inline HatchLines hatchLinesIn(const QImage &image, const QRect &box, QRgb ink, QRgb gap)
{
    HatchLines h;
    // Whether the column (or row) at `at` is drawn whole in the ink across the box.
    const auto whole = [&](int at, bool column) {
        for (int v = column ? box.top() : box.left(); v <= (column ? box.bottom() : box.right()); ++v)
            if (image.pixel(column ? at : v, column ? v : at) != ink)
                return false;
        return true;
    };
    for (int x = box.left(); x <= box.right(); ++x)
        if (whole(x, true))
            h.columns.push_back(x);
    for (int y = box.top(); y <= box.bottom(); ++y)
        if (whole(y, false))
            h.rows.push_back(y);
    const auto on = [](const std::vector<int> &lines, int v) { return std::find(lines.begin(), lines.end(), v) != lines.end(); };
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (!on(h.columns, x) && !on(h.rows, y)) {
                ++h.gaps;
                h.gapsOtherwise += image.pixel(x, y) == gap ? 0 : 1;
            }
    return h;
}

// Whether lines (columns or rows from `from` to `to`) lie every step pixels across all of it, each a
// pixel wide.
inline testing::AssertionResult everyStep(const std::vector<int> &lines, int from, int to, int step)
{
    if (lines.empty())
        return testing::AssertionFailure() << "no line";
    if (lines.front() - from >= step || to - lines.back() >= step)
        return testing::AssertionFailure() << "no line within " << step << " pixels of an end: from " << lines.front() << " to "
                                           << lines.back();
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i] - lines[i - 1] != step)
            return testing::AssertionFailure() << "lines at " << lines[i - 1] << " and " << lines[i];
    return testing::AssertionSuccess();
}

}  // namespace testsupport
