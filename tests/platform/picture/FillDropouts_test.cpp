// The pixels an aliased fill leaves out where a shape is thinner than a pixel: which are kept, and
// that nothing the fill paints itself is among them.

#include "platform/picture/FillDropouts.h"

#include <QPainterPath>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

using platform::metafile::droppedPixels;

namespace {

QPainterPath box(double l, double t, double r, double b)
{
    QPainterPath p;
    p.addRect(QRectF(QPointF(l, t), QPointF(r, b)));
    return p;
}

std::vector<QPoint> row(int y, int from, int to)
{
    std::vector<QPoint> pixels;
    for (int x = from; x <= to; ++x)
        pixels.emplace_back(x, y);
    return pixels;
}

std::vector<QPoint> column(int x, int from, int to)
{
    std::vector<QPoint> pixels;
    for (int y = from; y <= to; ++y)
        pixels.emplace_back(x, y);
    return pixels;
}

// The places of the pixels kept.
std::vector<QPoint> placesOf(const std::vector<platform::metafile::DroppedPixel> &pixels)
{
    std::vector<QPoint> places;
    for (const auto &p : pixels)
        places.push_back(p.at);
    return places;
}

}  // namespace

TEST(FillDropouts, PartsBetweenPixelCentresKeepTheNearestPixel)
{
    const QRect area(0, 0, 40, 40);
    // Two squares, the one inside the other and drawn the same way round: a ring 0.4 pixels wide
    // where the fill's rule makes the inner one a hole.
    QPainterPath ring = box(0, 0, 10, 10);
    ring.addRect(QRectF(QPointF(0.4, 0.4), QPointF(9.6, 9.6)));
    std::vector<QPoint> ringPixels = row(0, 0, 9);
    for (int y = 1; y <= 8; ++y)
        ringPixels.emplace_back(0, y), ringPixels.emplace_back(9, y);
    const std::vector<QPoint> lastRow = row(9, 0, 9);
    ringPixels.insert(ringPixels.end(), lastRow.begin(), lastRow.end());
    const struct {
        const char *what;
        QPainterPath path;
        Qt::FillRule rule;
        std::vector<QPoint> kept;
        double cover;
    } cases[] = {
        {"a bar across, between two rows of centres", box(5.2, 10.6, 20.8, 11.1), Qt::OddEvenFill, row(10, 5, 20), 0.5},
        {"a bar down, between two columns of centres", box(10.6, 3.2, 11.0, 7.8), Qt::OddEvenFill, column(10, 3, 7), 0.4},
        {"a thin bar over a row of centres, which the fill paints", box(5.2, 10.3, 20.8, 10.7), Qt::OddEvenFill, {}, 0},
        // A centre on a shape's top or left edge lies outside it for the fill, one on its bottom or
        // right edge inside.
        {"a bar whose top lies on a row of centres", box(5.2, 10.5, 20.8, 10.9), Qt::OddEvenFill, row(10, 5, 20), 0.4},
        {"a bar whose bottom lies on a row of centres", box(5.2, 10.1, 20.8, 10.5), Qt::OddEvenFill, {}, 0},
        {"a bar whose left lies on a column of centres", box(10.5, 3.2, 10.9, 7.8), Qt::OddEvenFill, column(10, 3, 7), 0.4},
        {"a bar whose right lies on a column of centres", box(10.1, 3.2, 10.5, 7.8), Qt::OddEvenFill, {}, 0},
        {"a shape of many pixels", box(2.3, 2.3, 9.7, 9.7), Qt::OddEvenFill, {}, 0},
        {"a bar thinner than a sixteenth of a pixel", box(5.2, 10.6, 20.8, 10.65), Qt::OddEvenFill, {}, 0},
        {"a bar outside the area", box(45.2, 10.6, 60.8, 11.1), Qt::OddEvenFill, {}, 0},
        {"a ring with its hole", ring, Qt::OddEvenFill, ringPixels, 0.4},
        {"a ring filled whole", ring, Qt::WindingFill, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto kept = droppedPixels(c.path, c.rule, area);
        EXPECT_EQ(placesOf(kept), c.kept);
        for (const auto &p : kept)
            EXPECT_NEAR(p.cover, c.cover, 1e-9) << p.at.x() << "," << p.at.y();
    }
}

// A shape reaching far past the area, or with places that are no numbers, is looked at only within
// the area.
TEST(FillDropouts, FarAndBrokenPlacesAreLookedAtWithinTheArea)
{
    QPainterPath far;
    far.moveTo(-1e12, 10.6);
    far.lineTo(1e12, 10.6);
    far.lineTo(1e12, 11.1);
    far.lineTo(-1e12, 11.1);
    far.closeSubpath();
    EXPECT_EQ(placesOf(droppedPixels(far, Qt::OddEvenFill, QRect(0, 0, 8, 20))), row(10, 0, 7));

    QPainterPath broken = box(5.2, 10.6, 20.8, 11.1);
    broken.moveTo(std::numeric_limits<double>::infinity(), 3);
    broken.lineTo(4, std::numeric_limits<double>::quiet_NaN());
    broken.lineTo(4, 8);
    droppedPixels(broken, Qt::WindingFill, QRect(0, 0, 40, 40));
}
