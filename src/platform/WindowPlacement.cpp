/*
 * Places rectangles inside an area using plain integer geometry. FitInto shrinks a window to the
 * area, then clamps its corner; ClearOf starts from that result. ClearOf then tries the window
 * flush against each side of each taken window, refitting every try. It keeps the try with the
 * least overlapping area, the nearest on a tie.
 */
#include "platform/WindowPlacement.h"

#include <algorithm>
#include <cstdlib>

namespace platform::placement {

QRect FitInto(const QRect &window, const QRect &area)
{
    const int w = std::clamp(window.width(), 0, std::max(0, area.width()));
    const int h = std::clamp(window.height(), 0, std::max(0, area.height()));
    // The size was clamped first, so the upper bound never falls below the left edge. A 400-wide
    // window at x 900 in a 1024-wide area from 0 lands at 624.
    const int x = std::clamp(window.x(), area.left(), area.left() + area.width() - w);
    const int y = std::clamp(window.y(), area.top(), area.top() + area.height() - h);
    return QRect(x, y, w, h);
}

QRect CentreIn(const QSize &size, const QRect &area)
{
    const int w = std::clamp(size.width(), 0, std::max(0, area.width()));
    const int h = std::clamp(size.height(), 0, std::max(0, area.height()));
    // An area of 1000 by 600 and a size of 400 by 300 give a corner 300 in and 100 down.
    return QRect(area.left() + (area.width() - w) / 2, area.top() + (area.height() - h) / 3, w, h);
}

namespace {

// How much of the window the taken windows cover, counted once for each of them.
long long coveredArea(const QRect &window, const QList<QRect> &taken)
{
    long long covered = 0;
    for (const QRect &t : taken) {
        const QRect both = window.intersected(t);
        if (!both.isEmpty())
            covered += 1LL * both.width() * both.height();
    }
    return covered;
}

}  // namespace

QRect ClearOf(const QRect &window, const QList<QRect> &taken, const QRect &area)
{
    const QRect start = FitInto(window, area);
    if (coveredArea(start, taken) == 0)
        return start;
    // The places worth trying: where it is, and flush against each side of each taken window.
    QList<int> xs{start.x()}, ys{start.y()};
    for (const QRect &t : taken) {
        // QRect's right() is its last pixel, so right() + 1 sits just clear of it.
        xs << t.left() - start.width() << t.right() + 1;
        ys << t.top() - start.height() << t.bottom() + 1;
    }
    QRect best = start;
    long long bestCovered = coveredArea(start, taken);
    long long bestDistance = 0;
    for (const int y : ys)
        for (const int x : xs) {
            const QRect place = FitInto(QRect(QPoint(x, y), start.size()), area);
            const long long covered = coveredArea(place, taken);
            const long long distance =
                std::llabs(place.x() - start.x()) + std::llabs(place.y() - start.y());
            // The start counts as distance 0, so it loses only to a strictly smaller cover. Among
            // equal covers, the first nearest try wins, with ys in the outer loop.
            if (covered < bestCovered || (covered == bestCovered && distance < bestDistance)) {
                best = place;
                bestCovered = covered;
                bestDistance = distance;
            }
        }
    return best;
}

}  // namespace platform::placement
