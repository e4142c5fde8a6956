#include "platform/picture/FillDropouts.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform::metafile {

namespace {

// An edge of the outline across the scan lines, from its top end (v0 < v1); u along the lines.
// winding: +1 for an edge drawn down the lines, -1 for one drawn up.
struct Edge {
    double u0, v0, u1, v1;
    int winding;
};

// The inside of the shape along one scan line, from one crossing to the next.
struct Span {
    double from, to;
};

// Narrower than this a part shows nothing even smoothed (edges laid back over themselves, two
// shapes' outlines meeting), and is left out.
constexpr double kLeast = 1.0 / 16;

// The scan lines first to last (the line k through the centres k + 0.5), each line's spans from
// offsets[k - first] to offsets[k - first + 1], in order along the line.
struct Lines {
    int first = 0, last = -1;
    std::vector<std::size_t> offsets;
    std::vector<Span> spans;

    const Span *begin(int k) const { return spans.data() + offsets[std::size_t(k - first)]; }
    const Span *end(int k) const { return spans.data() + offsets[std::size_t(k - first + 1)]; }
};

// The lines an edge crosses: those whose centres v satisfy v0 < v <= v1, as the fill samples them
// (a centre on the top of a shape lies outside it, one on its bottom inside; so too along a line).
bool linesCrossed(const Edge &e, int first, int last, int &from, int &to)
{
    const double a = std::floor(e.v0 - 0.5) + 1, b = std::floor(e.v1 - 0.5);
    if (!(a <= b) || b < first || a > last)
        return false;
    from = int(std::max(a, double(first)));
    to = int(std::min(b, double(last)));
    return from <= to;
}

Lines spansAlong(const std::vector<Edge> &edges, Qt::FillRule rule, int first, int last)
{
    Lines lines;
    lines.first = first;
    lines.last = last;
    if (last < first)
        return lines;
    const std::size_t count = std::size_t(last - first) + 1;
    // The edges in order of the first line each crosses (a counting sort), and the last line.
    std::vector<std::size_t> startsAt(count + 1, 0);
    std::vector<int> from(edges.size()), to(edges.size());
    std::vector<char> crosses(edges.size(), 0);
    for (std::size_t i = 0; i < edges.size(); ++i)
        if (linesCrossed(edges[i], first, last, from[i], to[i])) {
            crosses[i] = 1;
            ++startsAt[std::size_t(from[i] - first) + 1];
        }
    for (std::size_t k = 0; k < count; ++k)
        startsAt[k + 1] += startsAt[k];
    std::vector<std::size_t> order(startsAt[count]);
    {
        std::vector<std::size_t> next(startsAt.begin(), startsAt.end() - 1);
        for (std::size_t i = 0; i < edges.size(); ++i)
            if (crosses[i])
                order[next[std::size_t(from[i] - first)]++] = i;
    }
    std::vector<std::size_t> active;
    std::vector<std::pair<double, int>> crossings;
    lines.offsets.reserve(count + 1);
    lines.offsets.push_back(0);
    for (int k = first; k <= last; ++k) {
        const std::size_t line = std::size_t(k - first);
        for (std::size_t j = startsAt[line]; j < startsAt[line + 1]; ++j)
            active.push_back(order[j]);
        std::erase_if(active, [&](std::size_t i) { return to[i] < k; });
        const double v = k + 0.5;
        crossings.clear();
        for (std::size_t i : active) {
            const Edge &e = edges[i];
            crossings.emplace_back(e.u0 + (v - e.v0) * (e.u1 - e.u0) / (e.v1 - e.v0), e.winding);
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        double start = 0;
        const auto inside = [rule](int w) { return rule == Qt::OddEvenFill ? (w & 1) != 0 : w != 0; };
        for (const auto &[u, w] : crossings) {
            const bool before = inside(winding);
            winding += w;
            const bool after = inside(winding);
            if (!before && after)
                start = u;
            else if (before && !after)
                lines.spans.push_back({start, u});
        }
        lines.offsets.push_back(lines.spans.size());
    }
    return lines;
}

// The place of the pixel a span with no centre in it keeps; none where the span holds a centre,
// is too narrow to show, or keeps a pixel outside [low, high].
bool keptPixel(const Span &s, int low, int high, int &pixel)
{
    if (!(s.to - s.from >= kLeast))
        return false;
    const double firstCentre = std::floor(s.from + 0.5) + 0.5;
    if (firstCentre <= s.to)
        return false;  // the fill paints this crossing
    const double middle = std::floor((s.from + s.to) / 2);
    if (!(middle >= low && middle <= high))
        return false;
    pixel = int(middle);
    return true;
}

// Whether the centre of the pixel x lies inside one of a line's spans: whether the fill paints it.
bool painted(const Lines &rows, int x, int y)
{
    if (y < rows.first || y > rows.last)
        return false;
    const double centre = x + 0.5;
    const Span *b = rows.begin(y), *e = rows.end(y);
    const Span *after = std::lower_bound(b, e, centre, [](const Span &s, double c) { return s.from < c; });
    return after != b && centre <= (after - 1)->to;
}

}  // namespace

std::vector<DroppedPixel> droppedPixels(const QPainterPath &path, Qt::FillRule rule, const QRect &area)
{
    std::vector<DroppedPixel> kept;
    if (path.isEmpty() || area.isEmpty())
        return kept;
    // The outline's edges as rows cross them, and as columns do (x and y exchanged).
    std::vector<Edge> across, down;
    for (const QPolygonF &figure : path.toSubpathPolygons()) {
        for (qsizetype i = 0; i < figure.size(); ++i) {
            const QPointF a = figure[i], b = figure[(i + 1) % figure.size()];
            if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y()))
                continue;
            if (a.y() != b.y())
                across.push_back(a.y() < b.y() ? Edge{a.x(), a.y(), b.x(), b.y(), 1} : Edge{b.x(), b.y(), a.x(), a.y(), -1});
            if (a.x() != b.x())
                down.push_back(a.x() < b.x() ? Edge{a.y(), a.x(), b.y(), b.x(), 1} : Edge{b.y(), b.x(), a.y(), a.x(), -1});
        }
    }
    const Lines rows = spansAlong(across, rule, area.top(), area.bottom());
    const Lines columns = spansAlong(down, rule, area.left(), area.right());
    for (int y = rows.first; y <= rows.last; ++y)
        for (const Span *s = rows.begin(y); s != rows.end(y); ++s)
            if (int x = 0; keptPixel(*s, area.left(), area.right(), x))
                kept.push_back({QPoint(x, y), s->to - s->from});
    for (int x = columns.first; x <= columns.last; ++x)
        for (const Span *s = columns.begin(x); s != columns.end(x); ++s)
            if (int y = 0; keptPixel(*s, area.top(), area.bottom(), y))
                kept.push_back({QPoint(x, y), s->to - s->from});
    const auto before = [](const DroppedPixel &a, const DroppedPixel &b) {
        return a.at.y() != b.at.y() ? a.at.y() < b.at.y() : a.at.x() != b.at.x() ? a.at.x() < b.at.x() : a.cover > b.cover;
    };
    std::sort(kept.begin(), kept.end(), before);
    kept.erase(std::unique(kept.begin(), kept.end(), [](const DroppedPixel &a, const DroppedPixel &b) { return a.at == b.at; }),
               kept.end());
    // A column's kept pixel may be one the fill paints, and so may a row's, where two of its spans
    // lie less than a pixel apart.
    std::erase_if(kept, [&](const DroppedPixel &p) { return painted(rows, p.at.x(), p.at.y()); });
    return kept;
}

}  // namespace platform::metafile
