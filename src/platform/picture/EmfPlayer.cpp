#include "platform/picture/EmfPlayer.h"
#include "platform/picture/EmfText.h"
#include "platform/picture/FillDropouts.h"

#include "platform/picture/MetafileCheck.h"
#include "platform/picture/MetafileRecords.h"
#include "platform/picture/MetafileWmf.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <utility>
#include <variant>

namespace platform::metafile {

namespace {

// The scale of a transform on lengths: the geometric mean of its axes'.
double lengthScale(const QTransform &t)
{
    return std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
}

// Places in target pixels as whole pixels, kept within an area first: a place as far as a record's
// coordinates under a large scale reach passes int's range, and converted as it is would wrap round
// onto the page.
double within(double v, int low, int high)
{
    return std::isnan(v) ? double(low) : std::clamp(v, double(low), double(high));
}
// The whole pixels a box (target pixels) touches within an area.
QRect pixelsWithin(const QRectF &box, const QRect &area)
{
    const QRectF cut(QPointF(within(box.left(), area.left(), area.right() + 1), within(box.top(), area.top(), area.bottom() + 1)),
                     QPointF(within(box.right(), area.left(), area.right() + 1), within(box.bottom(), area.top(), area.bottom() + 1)));
    return cut.isEmpty() ? QRect() : cut.toAlignedRect().intersected(area);
}

}  // namespace

QTransform DcState::pageMapping() const
{
    // MM_TEXT maps a unit to a pixel; every other mode by its extents, which GDI sets for the fixed
    // modes and fits for the isotropic one as they are set.
    double sx = 1, sy = 1;
    if (mapMode != 1 && windowExt.width() != 0 && windowExt.height() != 0) {
        sx = double(viewportExt.width()) / windowExt.width();
        sy = double(viewportExt.height()) / windowExt.height();
    }
    return QTransform(sx, 0, 0, sy, viewportOrg.x() - windowOrg.x() * sx, viewportOrg.y() - windowOrg.y() * sy);
}

double DcState::logicalUnitOnTarget() const
{
    return lengthScale(logicalToDevice());
}

QBrush deviceBrush(const DcState &dc, const LogBrush &brush)
{
    if (brush.isNull())
        return Qt::NoBrush;
    // GDI lays a hatch in the pixels of the device it draws on, whatever device the picture was
    // made for: 8 × 8 of the target's pixels, lines a pixel wide. Laid in the reference device's
    // pixels instead, the hatch of a file made for 1,200 dots an inch shrinks to an eighth of a
    // pixel and vanishes. A pattern's bitmap is laid in the reference device's pixels, scaled with
    // the picture.
    QTransform place;
    if (brush.style == 2) {
        const QPointF start = brushStart(dc.brushOrigin, QSizeF(8, 8));
        place.translate(start.x(), start.y());
        QImage cell(8, 8, QImage::Format_ARGB32_Premultiplied);
        cell.fill(dc.backgroundMode == 2 ? dc.backgroundColour.rgba() : qRgba(0, 0, 0, 0));
        const QRgb ink = brush.colour.rgba();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                bool on = false;
                switch (brush.hatch) {
                case 0: on = y == 7; break;                      // HS_HORIZONTAL
                case 1: on = x == 7; break;                      // HS_VERTICAL
                case 2: on = x == y; break;                      // HS_FDIAGONAL
                case 3: on = x + y == 7; break;                  // HS_BDIAGONAL
                case 4: on = x == 7 || y == 7; break;            // HS_CROSS
                case 5: on = x == y || x + y == 7; break;        // HS_DIAGCROSS
                default: on = true; break;
                }
                if (on)
                    cell.setPixel(x, y, ink);
            }
        QBrush b(cell);
        b.setTransform(place);
        return b;
    }
    if (brush.style == 3 || brush.style == 5 || brush.style == 6) {
        if (brush.pattern.isNull())
            return Qt::NoBrush;
        const double s = std::max(lengthScale(dc.deviceToTarget), 1e-3);
        const QPointF start = brushStart(dc.brushOrigin, QSizeF(brush.pattern.size()) * s);
        place.translate(start.x(), start.y());
        place.scale(s, s);
        QImage pattern = brush.pattern;
        if (brush.monochrome) {
            pattern = pattern.convertToFormat(QImage::Format_Mono);
            pattern.setColorTable({dc.textColour.rgba(), dc.backgroundColour.rgba()});
        }
        QBrush b(pattern);
        b.setTransform(place);
        return b;
    }
    return QBrush(brush.colour);
}

QPointF brushStart(const QPointF &origin, const QSizeF &period)
{
    // Reduced in doubles, which hold every whole number an origin of 32 bits under any mapping
    // reaches exactly enough; a place past them (or none) starts where the origin 0 does.
    const auto reduce = [](double v, double p) {
        if (!std::isfinite(v) || !(p > 0))
            return 0.0;
        const double r = std::fmod(std::round(v), p);
        return r < 0 ? r + p : r;
    };
    return QPointF(reduce(origin.x(), period.width()), reduce(origin.y(), period.height()));
}

void applyClip(QPainter &painter, const DcState &dc)
{
    // A clip that holds the whole picture clips nothing, and the painter is quicker without one.
    // (A painter's clip turned off and a region given again stays off in Qt: the region replaces
    // the clip as it is.)
    const QRect canvas(0, 0, painter.device() ? painter.device()->width() : 0, painter.device() ? painter.device()->height() : 0);
    if (dc.clip && !(dc.clip->rectCount() == 1 && dc.clip->boundingRect().contains(canvas)))
        painter.setClipRegion(*dc.clip);
    else
        painter.setClipping(false);
}

namespace {

// ---- What drawing costs, in units of about a nanosecond (DrawBudget.h), measured on the
// records of honest pages and of files made to cost (ostrel_emf_player_bench), on a machine as
// busy as a test run makes it.
constexpr std::int64_t kPerRecord = 150;            // reading and dispatching any record
constexpr std::int64_t kPerPaint = 8000;            // a fill or a stroke handed to the painter at all
constexpr double kPerFilledPixel = 2.5;             // a pixel a fill or stroke covers
// A run of pixels along a row painted by a raster operation or with a hatch or pattern: Qt sets up
// each run as dearly as a thousand pixels of plain colour, so that a tall thin shape costs by its
// rows (a hatched or inverted bar the height of a page, milliseconds).
constexpr double kPerSlowRun = 2000;
constexpr double kPerRun = 10;                      // and one of plain colour
constexpr double kPerPatternPixel = 6.0;            // and more with a hatch or pattern
constexpr std::int64_t kPerEdge = 120;              // a straight edge taken into a path and rasterised
constexpr std::int64_t kPerCurve = 1500;            // a Bézier segment flattened into edges
constexpr std::int64_t kPerStrokedEdge = 400;       // an edge outlined by the stroker, with its join
constexpr double kPerStrokedCurve = 12000;          // a curve outlined by it, at a pen of a pixel (see strokerPrice)
constexpr double kPerCurvePoint = 30;               // a point Qt flattens a curve into (see flattenedPoints)
constexpr double kPerFlatPoint = 400;               // and one a path keeps, flattened, with the memory it takes
constexpr double kPerCrossing = 8.0;                // a row of pixels an edge crosses, on an outline filled
constexpr double kPerCrossingPair = 1.2;            // and for each other edge crossing that row (see Crossings)
// Looking for the parts of a fill thinner than a pixel (FillDropouts.h): the outline taken apart
// again, each row and column an edge crosses, and the crossings put in order along each.
constexpr std::int64_t kPerDropoutSearch = 6000;
constexpr double kPerDropoutCrossing = 40;
constexpr double kPerDropoutSorted = 8;             // see Crossings
constexpr double kPerStrokedPixel = 4.0;            // a pixel an outlined edge covers, overlaps counted
constexpr std::int64_t kPerDash = 1500;             // a dash laid out and outlined
constexpr std::int64_t kPerClipRect = 300;          // a rectangle of the clip, each time it is applied
constexpr double kPerClipRun = 150;                 // a row of such a rectangle, painted through
constexpr double kPerMaskPixel = 8.0;               // a pixel of a region made from a path or rectangles
constexpr std::int64_t kPerMask = 20000;            // making such a region at all
constexpr double kPerGradientPixel = 130.0;         // a pixel of a gradient's triangle
constexpr std::int64_t kPerRegionRect = 150;        // a rectangle of a region's data
constexpr std::int64_t kPerSweptRect = 40;          // a rectangle of a region across each band it is joined in
constexpr std::int64_t kPerBandRun = 300;           // a run of such a band, laid out and kept, with its memory
constexpr std::int64_t kPerRectFill = 1000;         // a rectangle of a region filled
constexpr double kPerCanvasPixel = 4.0;             // a pixel of the picture, filled, handed back and read
constexpr double kPerKeptGapPixel = 6.0;            // a pixel kept under a hatch's gaps and put back (see keepingGaps)

// Set by the drawing process (setFontStart); called, once, before the first text is laid out.
std::function<void()> g_fontStart;
void startFonts()
{
    if (auto start = std::exchange(g_fontStart, nullptr))
        start();
}

constexpr std::uint32_t PS_STYLE_MASK = 0xF, PS_ENDCAP_MASK = 0xF00, PS_JOIN_MASK = 0xF000, PS_GEOMETRIC = 0x10000;

std::int32_t s32(const unsigned char *p) { return std::int32_t(le32(p)); }

// How much of the segment from a to b lies within the box (the segment clipped to it).
double lengthWithin(QPointF a, QPointF b, const QRectF &box)
{
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return 0;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return 0;
    }
    return (t1 - t0) * std::hypot(dx, dy);
}

// The length of a path's edges within the box (a curve by its control polygon, no shorter than the
// curve); its whole length in length.
double lengthShown(const QPainterPath &path, const QRectF &box, double *length = nullptr)
{
    double shown = 0, whole = 0;
    for (int i = 0; i + 1 < path.elementCount(); ++i) {
        const QPainterPath::Element a = path.elementAt(i), b = path.elementAt(i + 1);
        if (b.isMoveTo())
            continue;
        whole += std::hypot(b.x - a.x, b.y - a.y);
        shown += lengthWithin(QPointF(a.x, a.y), QPointF(b.x, b.y), box);
    }
    if (length)
        *length = whole;
    return shown;
}
// Qt's rasteriser fills an outline row by row of pixels, and puts each edge crossing a row into
// that row's list, in order of x, one after another: a row costs by the square of the edges that
// cross it, and one polygon of 800 bars down the page takes seconds. What filling an outline costs
// it, within the rows [top, bottom):
struct Crossings {
    double rows = 0;     // the rows the edges cross, summed over the edges
    double squares = 0;  // the square of the edges crossing each row, summed over the rows
    double sorted = 0;   // what putting each row's crossings in order costs: n log2 n for n of them
};

// The crossings of a path's edges (a curve's by its control polygon, which no curve crosses a row
// more often than), each edge's rows widened by pad either way and the edge counted as
// weight(a, b, rows) edges (a stroke's outline has two along each edge of its path); every figure
// closed when closed, as a fill closes it.
template <class Weight>
Crossings crossingsOf(const QPainterPath &path, int top, int bottom, double pad, bool closed, Weight &&weight)
{
    Crossings c;
    const QRectF box = path.controlPointRect();
    if (path.isEmpty() || !(box.top() - pad < bottom) || !(box.bottom() + pad >= top))
        return c;
    const int lo = int(std::clamp(std::floor(box.top() - pad), double(top), double(bottom)));
    const int hi = int(std::clamp(std::floor(box.bottom() + pad) + 1, double(lo), double(bottom)));
    if (hi <= lo)
        return c;
    std::vector<double> change(std::size_t(hi - lo) + 1, 0.0);
    const auto edge = [&](QPointF a, QPointF b) {
        double y0 = std::min(a.y(), b.y()) - pad, y1 = std::max(a.y(), b.y()) + pad;
        if (std::isnan(y0) || std::isnan(y1))
            y0 = lo, y1 = hi;  // no number: as though across every row
        const int r0 = int(std::clamp(std::floor(y0), double(lo), double(hi)));
        const int r1 = int(std::clamp(std::floor(y1) + 1, double(lo), double(hi)));
        if (r1 <= r0)
            return;
        const double w = weight(a, b, double(r1 - r0));
        change[std::size_t(r0 - lo)] += w;
        change[std::size_t(r1 - lo)] -= w;
        c.rows += w * (r1 - r0);
    };
    QPointF start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p(e.x, e.y);
        if (e.isMoveTo()) {
            if (closed && i > 0)
                edge(QPointF(path.elementAt(i - 1).x, path.elementAt(i - 1).y), start);
            start = p;
        } else if (i > 0) {
            edge(QPointF(path.elementAt(i - 1).x, path.elementAt(i - 1).y), p);
        }
    }
    if (closed && path.elementCount() > 0) {
        const QPainterPath::Element last = path.elementAt(path.elementCount() - 1);
        edge(QPointF(last.x, last.y), start);
    }
    double crossing = 0, sortedAt = 0, sorted = 0;  // n log2 n worked out again only where n changes
    for (int r = lo; r < hi; ++r) {
        crossing += change[std::size_t(r - lo)];
        c.squares += crossing * crossing;
        if (crossing != sortedAt) {
            sortedAt = crossing;
            sorted = crossing > 1 ? crossing * std::log2(crossing) : 0;
        }
        c.sorted += sorted;
    }
    return c;
}
Crossings crossingsOf(const QPainterPath &path, int top, int bottom)
{
    return crossingsOf(path, top, bottom, 0, true, [](QPointF, QPointF, double) { return 1.0; });
}

// The points Qt flattens a path's curves into: the more the larger a curve spans (some four for
// each square root of its pixels), never more than 512 a curve.
double flattenedPoints(const QPainterPath &path)
{
    double points = 0;
    for (int i = 1; i + 2 < path.elementCount(); ++i) {
        if (path.elementAt(i).type != QPainterPath::CurveToElement)
            continue;
        double left = path.elementAt(i - 1).x, right = left, top = path.elementAt(i - 1).y, bottom = top;
        for (int k = i; k <= i + 2; ++k) {
            left = std::min(left, path.elementAt(k).x), right = std::max(right, path.elementAt(k).x);
            top = std::min(top, path.elementAt(k).y), bottom = std::max(bottom, path.elementAt(k).y);
        }
        const double span = std::max(right - left, bottom - top);
        points += std::isfinite(span) ? std::min(512.0, 4 * std::sqrt(span) + 2) : 512.0;
        i += 2;
    }
    return points;
}

// The points of a pen's mitred joins, as edges from each corner to its point: where two edges meet
// at a sharp angle the outline reaches out along the corner's bisector, as far as the miter limit's
// half widths, each point two edges of the outline crossing the rows to it. A zigzag of short
// edges, each corner's point some hundreds of rows long, crosses rows with far more edges than the
// path's own.
QPainterPath miterPoints(const QPainterPath &path, double width, double limit)
{
    QPainterPath points;
    const double most = limit * width / 2;
    const auto corner = [&](QPointF a, QPointF b, QPointF c) {
        const QPointF u = a - b, v = c - b;
        const double lu = std::hypot(u.x(), u.y()), lv = std::hypot(v.x(), v.y());
        if (!(lu > 0) || !(lv > 0) || !std::isfinite(lu) || !std::isfinite(lv))
            return;
        const double cosine = std::clamp((u.x() * v.x() + u.y() * v.y()) / (lu * lv), -1.0, 1.0);
        const double sineOfHalf = std::sqrt((1 - cosine) / 2);
        const double reach = sineOfHalf * most > width / 2 ? width / 2 / sineOfHalf : most;
        const QPointF inside = u / lu + v / lv;
        const double l = std::hypot(inside.x(), inside.y());
        if (reach <= width / 2 + 1 || !(l > 1e-9))
            return;
        points.moveTo(b);
        points.lineTo(b - inside / l * reach);
    };
    // A curve's corners by its control polygon, whose corners are no blunter than the curve's.
    std::vector<QPointF> figure;
    const auto corners = [&] {
        const std::size_t n = figure.size();
        for (std::size_t i = 1; i + 1 < n; ++i)
            corner(figure[i - 1], figure[i], figure[i + 1]);
        if (n > 3 && figure.front() == figure.back())
            corner(figure[n - 2], figure[0], figure[1]);
        figure.clear();
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo())
            corners();
        figure.emplace_back(e.x, e.y);
    }
    corners();
    return points;
}

// What Qt's stroker takes to outline a path with a pen so wide (target pixels): each edge with its
// join, and each curve, whose offset it splits the further the wider the pen (from a few
// microseconds a curve at a pixel to some sixty at thousands).
double strokerPrice(const QPainterPath &path, double width)
{
    double curves = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        curves += path.elementAt(i).type == QPainterPath::CurveToElement;
    return double(path.elementCount()) * kPerStrokedEdge + curves * kPerStrokedCurve * (1 + std::log2(std::max(width, 1.0)) / 4);
}

std::int16_t s16(const unsigned char *p) { return std::int16_t(le16(p)); }
float f32(const unsigned char *p)
{
    const std::uint32_t bits = le32(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

struct Palette {
    QList<QRgb> colours;
};
using Object = std::variant<std::monostate, LogPen, LogBrush, LogFont, Palette>;

// GDI's system font, which every device context starts with and the stock fonts stand for: bold,
// in the character set of a Japanese system, its height on the device (set as text is drawn).
LogFont systemFont()
{
    LogFont f;
    f.weight = 700;
    f.charSet = 128;
    f.faceName = QStringLiteral("System");
    return f;
}

// The stock objects (SELECTOBJECT of 0x80000000 and the number).
std::optional<Object> stockObject(std::uint32_t n)
{
    const auto solid = [](int grey) {
        LogBrush b;
        b.colour = QColor(grey, grey, grey);
        return b;
    };
    switch (n) {
    case 0: return Object(solid(255));
    case 1: return Object(solid(192));
    case 2: return Object(solid(128));
    case 3: return Object(solid(64));
    case 4: return Object(solid(0));
    case 5: {
        LogBrush b;
        b.style = 1;
        return Object(b);
    }
    case 6: case 7: case 8: {
        LogPen p;
        p.width = 0;
        p.colour = n == 6 ? Qt::white : Qt::black;
        p.style = n == 8 ? 5 : 0;
        return Object(p);
    }
    case 10: case 11: case 12: case 13: case 14: case 16: case 17: return Object(systemFont());
    case 15: return Object(Palette());
    case 18: return Object(solid(255));  // DC_BRUSH: white until set
    case 19: {
        LogPen p;
        p.width = 0;
        return Object(p);
    }
    default: return std::nullopt;
    }
}

// A region's data (RGNDATA: a header of 32 bytes, then its rectangles) at p, n bytes: its
// rectangles, no more than the bytes hold.
std::vector<QRectF> regionRects(const unsigned char *p, std::size_t n)
{
    std::vector<QRectF> rects;
    if (n < 32)
        return rects;
    const std::uint32_t headerBytes = le32(p), count = le32(p + 8);
    if (headerBytes < 32 || headerBytes > n)
        return rects;
    const std::size_t fits = (n - headerBytes) / 16;
    const std::size_t taken = std::min<std::size_t>(count, fits);
    rects.reserve(taken);
    for (std::size_t i = 0; i < taken; ++i) {
        const unsigned char *r = p + headerBytes + 16 * i;
        const std::int64_t l = s32(r), t = s32(r + 4), rr = s32(r + 8), b = s32(r + 12);
        if (rr > l && b > t)
            rects.push_back(QRectF(QPointF(double(l), double(t)), QPointF(double(rr), double(b))));
    }
    return rects;
}

class Player {
public:
    Player(const unsigned char *data, std::size_t size, QImage &target, DrawBudget &budget)
        : m_data(data), m_size(size), m_target(target), m_budget(budget)
    {
    }

    bool play();

private:
    // ---- Mapping and pricing
    QTransform toDevice() const { return m_dc.logicalToDevice(); }
    // Logical coordinates to the target's pixels, kept to a 64th of a pixel as GDI keeps device
    // coordinates in fixed point: the same point reached by two mappings is the same point.
    struct Mapper {
        QTransform t;
        static double snap(double v) { return std::round(v * 64) / 64; }
        QPointF map(const QPointF &p) const
        {
            const QPointF q = t.map(p);
            return QPointF(snap(q.x()), snap(q.y()));
        }
        QPainterPath map(const QPainterPath &p) const
        {
            QPainterPath q = t.map(p);
            for (int i = 0; i < q.elementCount(); ++i) {
                const QPainterPath::Element e = q.elementAt(i);
                q.setElementPositionAt(i, snap(e.x), snap(e.y));
            }
            return q;
        }
    };
    Mapper mapper() const { return Mapper{toDevice()}; }
    QRectF visible() const
    {
        QRectF r(0, 0, m_target.width(), m_target.height());
        if (m_dc.clip)
            r = r.intersected(QRectF(m_dc.clip->boundingRect()));
        return r;
    }
    bool charge(double units) { return m_budget.charge(units < 9e18 ? std::int64_t(units) : -1); }
    // The price of elements of a path: straight edges and curves.
    static double elementsPrice(const QPainterPath &path)
    {
        std::int64_t curves = 0;
        for (int i = 0; i < path.elementCount(); ++i)
            curves += path.elementAt(i).type == QPainterPath::CurveToElement;
        return double(path.elementCount() - 3 * curves) * kPerEdge + double(curves) * kPerCurve + flattenedPoints(path) * kPerCurvePoint;
    }
    double clipPrice() const { return metafile::clipPrice(m_dc); }
    double pixelsOf(const QRectF &box) const
    {
        const QRectF r = box.intersected(visible());
        return r.isEmpty() ? 0 : (r.width() + 2) * (r.height() + 2);
    }

    // ---- Painting
    void prepare(QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver);
    std::optional<QPainter::CompositionMode> rop2Mode(QColor &colour) const;
    // A brush as the binary raster operation paints it, in the colour the operation gave.
    LogBrush rop2Brush(const LogBrush &brush, const QColor &colour) const;
    template <typename Paint>
    bool keepingGaps(const QBrush &laid, const LogBrush &brush, QPainter::CompositionMode mode, const QRectF &reach, Paint &&paint);
    // Filled by the polygon fill mode, or by the rule given (a region's rectangles: their union).
    bool fillDevicePath(const QPainterPath &path, const LogBrush &brush, std::optional<Qt::FillRule> rule = std::nullopt);
    bool paintThinParts(const QPainterPath &filled, const LogBrush &painted, const LogBrush &brush, QPainter::CompositionMode mode,
                        const QRect &area, const Crossings &crossings);
    bool strokeDevicePath(const QPainterPath &path);
    // A shape in logical coordinates: added to the path when a bracket is open, else filled (when
    // closed) and outlined.
    bool shape(const QPainterPath &logical, bool closed);
    bool deviceShape(const QPainterPath &device, bool closed);
    QPen devicePen(double &width, std::vector<qreal> &dashes) const;

    // ---- Records
    bool record(std::uint32_t type, const unsigned char *r, std::size_t n);
    // The size of the record directly after the one at at (of n bytes) when the two are the soft mask
    // and picture drawBitmapPair draws together; 0 otherwise.
    std::size_t softMaskPartner(std::size_t at, std::size_t n) const
    {
        const std::size_t next = at + n;
        if (le32(m_data + at) != EMR_STRETCHDIBITS || next > m_size || m_size - next < 8)
            return 0;
        const std::uint32_t size = le32(m_data + next + 4);
        if (size < 8 || size % 4 || size > m_size - next)
            return 0;
        return softMaskPair(m_data + at, n, m_data + next, size) ? size : 0;
    }
    bool bitmapPair(const unsigned char *first, std::size_t firstSize, const unsigned char *second, std::size_t secondSize)
    {
        m_painter.save();
        const bool ok = drawBitmapPair(m_painter, m_target, m_dc, first, firstSize, second, secondSize, m_budget);
        m_painter.restore();
        return ok && !m_budget.spent();
    }
    bool polyRecord(std::uint32_t type, const unsigned char *r, std::size_t n);
    bool polyPolyRecord(std::uint32_t type, const unsigned char *r, std::size_t n);
    bool polyDraw(std::uint32_t type, const unsigned char *r, std::size_t n);
    bool arcRecord(std::uint32_t type, const unsigned char *r, std::size_t n);
    bool angleArc(const unsigned char *r, std::size_t n);
    bool gradientFill(const unsigned char *r, std::size_t n);
    bool regionRecord(std::uint32_t type, const unsigned char *r, std::size_t n);
    bool clipRecord(std::uint32_t type, const unsigned char *r, std::size_t n);
    bool pathRecord(std::uint32_t type, const unsigned char *r, std::size_t n);
    void createObject(std::uint32_t type, const unsigned char *r, std::size_t n);
    void selectObject(std::uint32_t index);

    // ---- The mapping
    static std::int64_t mulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
    {
        return std::llround(double(a) * double(b) / double(c));
    }
    void setFixedExtents();
    void fitIsotropic();

    // ---- Regions and clip
    bool regionOfPath(const QPainterPath &devicePath, QRegion &region);
    bool regionOfRects(const std::vector<QRectF> &rects, const QTransform &toTarget, QRegion &region);
    bool fillRegion(const QRegion &region, const LogBrush &brush, std::optional<QPainter::CompositionMode> mode = std::nullopt);
    // How far past the picture a region is kept: what lies beyond is never drawn, nor framed.
    int margin() const { return m_target.width() + m_target.height(); }
    // The picture and that margin round it.
    QRect room() const { return QRect(0, 0, m_target.width(), m_target.height()).adjusted(-margin(), -margin(), margin(), margin()); }
    bool combineClip(const QRegion &region, std::uint32_t mode);
    QRegion whole() const { return QRegion(0, 0, m_target.width(), m_target.height()); }

    // Points of a record, in logical coordinates: count points of 16 or 32 bits at p.
    static QPointF pointAt(const unsigned char *p, bool small)
    {
        return small ? QPointF(s16(p), s16(p + 2)) : QPointF(s32(p), s32(p + 4));
    }
    QPainterPath &openFigure(const QPointF &deviceStart);
    void appendFigure(const QPainterPath &device);

    const unsigned char *m_data;
    std::size_t m_size;
    QImage &m_target;
    DrawBudget &m_budget;
    QPainter m_painter;
    DcState m_dc;
    std::vector<DcState> m_saved;
    std::unordered_map<std::uint32_t, Object> m_objects;
    std::uint32_t m_handles = 0;
    QPainterPath m_path;      // in target pixels
    bool m_inBracket = false;  // between BEGINPATH and ENDPATH
    bool m_pathReady = false;  // ENDPATH ended a bracket: the path waits to be used
    bool m_figureOpen = false;  // the path's last figure goes on from the current position
    QSizeF m_deviceMm;  // the reference device's size, to the micrometre where the header gives it
    QSize m_devicePixels;
};

bool Player::play()
{
    if (m_size < 88 || le32(m_data) != EMR_HEADER || m_target.isNull())
        return false;
    const std::uint32_t headerSize = le32(m_data + 4);
    if (headerSize < 88 || headerSize > m_size)
        return false;
    // The frame (hundredths of a millimetre) fills the target; the reference device's pixels a
    // millimetre are its size over its millimetres, or over its micrometres where the header has
    // them: whole millimetres can be a few percent short of the device a writer drew for.
    const std::int32_t fl = s32(m_data + 24), ft = s32(m_data + 28), fr = s32(m_data + 32), fb = s32(m_data + 36);
    m_devicePixels = QSize(s32(m_data + 72), s32(m_data + 76));
    m_deviceMm = QSizeF(s32(m_data + 80), s32(m_data + 84));
    if (headerSize >= 108) {
        const std::int32_t umX = s32(m_data + 100), umY = s32(m_data + 104);
        if (umX > 0)
            m_deviceMm.setWidth(umX / 1000.0);
        if (umY > 0)
            m_deviceMm.setHeight(umY / 1000.0);
    }
    QSizeF perMm(96 / 25.4, 96 / 25.4);
    if (m_devicePixels.width() > 0 && m_deviceMm.width() > 0)
        perMm.setWidth(m_devicePixels.width() / m_deviceMm.width());
    if (m_devicePixels.height() > 0 && m_deviceMm.height() > 0)
        perMm.setHeight(m_devicePixels.height() / m_deviceMm.height());
    const double frameW = (double(fr) - fl) / 100 * perMm.width(), frameH = (double(fb) - ft) / 100 * perMm.height();
    if (!(frameW > 0) || !(frameH > 0))
        return false;
    m_dc.devicePixelsPerMm = perMm;
    m_dc.deviceToTarget = QTransform::fromTranslate(-fl / 100.0 * perMm.width(), -ft / 100.0 * perMm.height())
                          * QTransform::fromScale(m_target.width() / frameW, m_target.height() / frameH);
    m_handles = le16(m_data + 56);
    m_dc.font = systemFont();

    if (!m_painter.begin(&m_target))
        return false;
    bool drawn = true;
    for (std::size_t at = headerSize; at + 8 <= m_size;) {
        const std::uint32_t type = le32(m_data + at), n = le32(m_data + at + 4);
        if (n < 8 || n % 4 || n > m_size - at) {
            drawn = false;
            break;
        }
        if (const std::size_t paired = softMaskPartner(at, n)) {
            if (!m_budget.charge(2 * kPerRecord) || !bitmapPair(m_data + at, n, m_data + at + n, paired)) {
                drawn = false;
                break;
            }
            at += n + paired;
            continue;
        }
        if (!m_budget.charge(kPerRecord) || (type != EMR_EOF && !record(type, m_data + at, n))) {
            drawn = false;
            break;
        }
        if (type == EMR_EOF)
            break;
        at += n;
    }
    m_painter.end();
    return drawn && !m_budget.spent();
}

// ---- The mapping ------------------------------------------------------------------------------------

// The extents GDI gives MM_TEXT and the fixed modes: the reference device's millimetres in the
// mode's units against its pixels, y up.
void Player::setFixedExtents()
{
    const std::uint32_t mode = m_dc.mapMode;
    if (mode == 1) {
        m_dc.windowExt = m_dc.viewportExt = QSize(1, 1);
        return;
    }
    // Units of the mode in 254 millimetres.
    const std::int64_t per254[] = {2540, 25400, 1000, 10000, 14400};
    const std::int64_t units = per254[mode - 2];
    const QSizeF mm = m_deviceMm.width() > 0 && m_deviceMm.height() > 0 ? m_deviceMm : QSizeF(254, 254);
    const QSize px = m_devicePixels.isValid() && !m_devicePixels.isEmpty() ? m_devicePixels : QSize(960, 960);
    const auto extent = [units](double millimetres) {
        return int(std::clamp<double>(std::round(millimetres * double(units) / 254), 1, INT32_MAX));
    };
    m_dc.windowExt = QSize(extent(mm.width()), extent(mm.height()));
    m_dc.viewportExt = QSize(px.width(), -px.height());
}

// The isotropic mode fits the viewport to the window: the axis of the larger scale takes the
// other's, keeping its sign.
void Player::fitIsotropic()
{
    if (m_dc.mapMode != 7)
        return;
    const std::int64_t wx = m_dc.windowExt.width(), wy = m_dc.windowExt.height();
    const std::int64_t vx = m_dc.viewportExt.width(), vy = m_dc.viewportExt.height();
    if (wx == 0 || wy == 0)
        return;
    const double sx = std::abs(double(vx) / double(wx)), sy = std::abs(double(vy) / double(wy));
    if (sx < sy) {
        const std::int64_t fitted = std::abs(mulDiv(wy, vx, wx));
        m_dc.viewportExt.setHeight(int(std::clamp<std::int64_t>(vy < 0 ? -fitted : fitted, -INT32_MAX, INT32_MAX)));
    } else if (sy < sx) {
        const std::int64_t fitted = std::abs(mulDiv(wx, vy, wy));
        m_dc.viewportExt.setWidth(int(std::clamp<std::int64_t>(vx < 0 ? -fitted : fitted, -INT32_MAX, INT32_MAX)));
    }
    if (m_dc.viewportExt.width() == 0 || m_dc.viewportExt.height() == 0)
        m_dc.viewportExt = QSize(vx < 0 ? -1 : 1, vy < 0 ? -1 : 1);
}

// A region built band by band from the runs of rows that follow one another, in the banded form
// QRegion keeps: rows whose runs are those of the rows above lengthen that band.
class BandedRegion {
public:
    // The runs (from, to past the end, …) of the rows [top, bottom), left to right; runs is left
    // to be reused.
    void rows(int top, int bottom, std::vector<int> &runs)
    {
        if (!runs.empty() && runs == m_above && top == m_end) {
            for (std::size_t i = m_band; i < m_rects.size(); ++i)
                m_rects[i].setBottom(bottom - 1);
        } else {
            m_band = m_rects.size();
            for (std::size_t i = 0; i + 1 < runs.size(); i += 2)
                m_rects.emplace_back(QPoint(runs[i], top), QPoint(runs[i + 1] - 1, bottom - 1));
        }
        m_above.swap(runs);
        runs.clear();
        m_end = bottom;
    }
    QRegion region() const
    {
        QRegion region;
        region.setRects(m_rects.data(), int(m_rects.size()));
        return region;
    }

private:
    std::vector<QRect> m_rects;
    std::vector<int> m_above;
    std::size_t m_band = 0;  // where the band of the rows above starts in m_rects
    int m_end = 0;
};

// ---- Painting ---------------------------------------------------------------------------------------

// GDI draws its lines, fills and regions aliased, and so does the player: Qt's anti-aliased
// rasteriser also costs far more than the aliased one on tall shapes with curves in them (a wide
// pen's round caps on a line down the page).
void Player::prepare(QPainter::CompositionMode mode)
{
    m_painter.resetTransform();
    applyClip(m_painter, m_dc);
    m_painter.setCompositionMode(mode);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setOpacity(1);
}

// The composition a binary raster operation paints with (the colour changed for those that paint a
// constant); none for R2_NOP.
std::optional<QPainter::CompositionMode> Player::rop2Mode(QColor &colour) const
{
    switch (m_dc.rop2) {
    case 1: colour = Qt::black; return QPainter::CompositionMode_SourceOver;
    case 2: return QPainter::RasterOp_NotSourceAndNotDestination;
    case 3: return QPainter::RasterOp_NotSourceAndDestination;
    case 4: return QPainter::RasterOp_NotSource;
    case 5: return QPainter::RasterOp_SourceAndNotDestination;
    case 6: return QPainter::RasterOp_NotDestination;
    case 7: return QPainter::RasterOp_SourceXorDestination;
    case 8: return QPainter::RasterOp_NotSourceOrNotDestination;
    case 9: return QPainter::RasterOp_SourceAndDestination;
    case 10: return QPainter::RasterOp_NotSourceXorDestination;
    case 11: return std::nullopt;
    case 12: return QPainter::RasterOp_NotSourceOrDestination;
    case 14: return QPainter::RasterOp_SourceOrNotDestination;
    case 15: return QPainter::RasterOp_SourceOrDestination;
    case 16: colour = Qt::white; return QPainter::CompositionMode_SourceOver;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

LogBrush Player::rop2Brush(const LogBrush &brush, const QColor &colour) const
{
    LogBrush painted = brush;
    painted.colour = colour;
    // R2_BLACK and R2_WHITE paint their colour whatever the brush's pixels are: over a pattern, and
    // over the gaps of a hatch that an opaque background fills.
    if ((m_dc.rop2 == 1 || m_dc.rop2 == 16) && (brush.style != 2 || m_dc.backgroundMode == 2))
        painted.style = 0;
    return painted;
}

// A hatch over a transparent background leaves what lies under its gaps as it was, whatever the
// raster operation. Qt's raster operations read the gaps' transparent pixels as black and combine
// them with the picture all the same (R2_MASKPEN would blacken them), so under an operation other
// than plain painting the pixels under the gaps within reach are kept and put back after `paint`.
template <typename Paint>
bool Player::keepingGaps(const QBrush &laid, const LogBrush &brush, QPainter::CompositionMode mode, const QRectF &reach, Paint &&paint)
{
    const bool gapsKept = brush.style == 2 && m_dc.backgroundMode != 2 && mode != QPainter::CompositionMode_SourceOver
                          && laid.style() == Qt::TexturePattern;
    const QRect box = gapsKept ? pixelsWithin(reach, visible().toAlignedRect()) : QRect();
    if (box.isEmpty()) {
        paint();
        return true;
    }
    if (!charge(double(box.width()) * box.height() * kPerKeptGapPixel))
        return false;
    const QImage before = m_target.copy(box);
    paint();
    // Which pixels of each row of the hatch's cell are gaps, from the box's first column on.
    const QImage cell = laid.textureImage();
    const auto wrap = [](int v, int n) { return (v % n + n) % n; };
    const int w = cell.width(), h = cell.height();
    const QPointF startAt = brushStart(m_dc.brushOrigin, QSizeF(w, h));
    const QPoint start(int(startAt.x()), int(startAt.y()));
    std::vector<char> gap(std::size_t(w) * std::size_t(h));
    for (int cy = 0; cy < h; ++cy)
        for (int cx = 0; cx < w; ++cx)
            gap[std::size_t(cy * w + cx)] = qAlpha(cell.pixel(wrap(box.x() + cx - start.x(), w), cy)) == 0;
    const bool words = m_target.depth() == 32 && before.format() == m_target.format();
    for (int y = 0; y < box.height(); ++y) {
        const char *row = gap.data() + std::size_t(wrap(box.y() + y - start.y(), h) * w);
        if (words) {
            const auto *kept = reinterpret_cast<const QRgb *>(before.constScanLine(y));
            auto *line = reinterpret_cast<QRgb *>(m_target.scanLine(box.y() + y)) + box.x();
            for (int x = 0, cx = 0; x < box.width(); ++x, cx = cx + 1 == w ? 0 : cx + 1)
                if (row[cx])
                    line[x] = kept[x];
        } else {
            for (int x = 0; x < box.width(); ++x)
                if (row[x % w])
                    m_target.setPixel(box.x() + x, box.y() + y, before.pixel(x, y));
        }
    }
    return true;
}

bool Player::fillDevicePath(const QPainterPath &path, const LogBrush &brush, std::optional<Qt::FillRule> rule)
{
    if (brush.isNull() || path.isEmpty())
        return true;
    const QRectF box = path.controlPointRect();
    const bool patterned = brush.style != 0;
    QColor colour = brush.colour;
    const auto mode = rop2Mode(colour);
    // The rasteriser crosses the picture's rows with every edge, and fills the pixels inside: a run
    // along a row between each two edges.
    const Crossings crossings = crossingsOf(path, 0, m_target.height());
    const bool slowRuns = patterned || (mode && *mode != QPainter::CompositionMode_SourceOver);
    // The parts thinner than a pixel are found along the rows and along the columns alike.
    const Crossings columns = crossingsOf(QTransform(0, 1, 1, 0, 0, 0).map(path), 0, m_target.width());
    if (!charge(kPerPaint + elementsPrice(path) + clipPrice() + crossings.rows * kPerCrossing + crossings.squares * kPerCrossingPair
                + pixelsOf(box) * (patterned ? kPerPatternPixel : kPerFilledPixel) + (slowRuns ? crossings.rows / 2 * kPerSlowRun : 0)
                + kPerDropoutSearch + flattenedPoints(path) * kPerCurvePoint + (crossings.rows + columns.rows) * kPerDropoutCrossing
                + (crossings.sorted + columns.sorted) * kPerDropoutSorted))
        return false;
    if (box.intersected(visible()).isEmpty())
        return true;
    if (!mode)
        return true;
    prepare(*mode);
    const LogBrush painted = rop2Brush(brush, colour);
    QPainterPath filled = path;
    filled.setFillRule(rule ? *rule : m_dc.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
    const QBrush laid = deviceBrush(m_dc, painted);
    if (!keepingGaps(laid, painted, *mode, box, [&] { m_painter.fillPath(filled, laid); }))
        return false;
    return paintThinParts(filled, painted, brush, *mode, pixelsWithin(box, visible().toAlignedRect()), crossings);
}

// The parts of a filled outline thinner than a pixel, which the aliased fill leaves out: in a plain
// colour painted as the writer's smoothing shows them, as faint as they are thin (in sixteenths);
// with a pattern, a hatch or a raster operation, which have no shade between on and off, painted
// whole. brush is the record's, painted the brush the raster operation paints with.
bool Player::paintThinParts(const QPainterPath &filled, const LogBrush &painted, const LogBrush &brush, QPainter::CompositionMode mode,
                            const QRect &area, const Crossings &crossings)
{
    std::vector<DroppedPixel> dropped = droppedPixels(filled, filled.fillRule(), area);
    if (dropped.empty())
        return true;
    // A raster operation other than painting (an inversion, XOR) must reach each pixel once. The
    // rasteriser flattens curves its own way and rounds in fixed point, so that a pixel by an edge
    // may be one it painted after all: the outline is filled again, alone, over the pixels in
    // question, and those it paints are left out.
    if (mode != QPainter::CompositionMode_SourceOver) {
        QRect near;
        for (const DroppedPixel &p : dropped)
            near |= QRect(p.at, QSize(1, 1));
        if (!charge(kPerPaint + elementsPrice(filled) + crossings.rows * kPerCrossing + crossings.squares * kPerCrossingPair
                    + double(near.width()) * near.height() * kPerFilledPixel))
            return false;
        QImage mask(near.size(), QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter painter(&mask);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.translate(-near.topLeft());
            painter.fillPath(filled, Qt::black);
        }
        std::erase_if(dropped, [&](const DroppedPixel &p) { return mask.constScanLine(p.at.y() - near.top())[p.at.x() - near.left()] != 0; });
        if (dropped.empty())
            return true;
    }
    const bool shaded = painted.style == 0 && mode == QPainter::CompositionMode_SourceOver;
    constexpr int kShades = 16;
    const auto shadeOf = [&](const DroppedPixel &p) { return shaded ? std::clamp(int(std::lround(p.cover * kShades)), 1, kShades) : kShades; };
    std::stable_sort(dropped.begin(), dropped.end(), [&](const DroppedPixel &a, const DroppedPixel &b) { return shadeOf(a) < shadeOf(b); });
    std::vector<int> runs;
    for (std::size_t i = 0; i < dropped.size();) {
        const int shade = shadeOf(dropped[i]);
        BandedRegion region;
        for (; i < dropped.size() && shadeOf(dropped[i]) == shade;) {
            const int y = dropped[i].at.y();
            for (; i < dropped.size() && shadeOf(dropped[i]) == shade && dropped[i].at.y() == y;) {
                std::size_t j = i + 1;
                while (j < dropped.size() && shadeOf(dropped[j]) == shade && dropped[j].at.y() == y
                       && dropped[j].at.x() == dropped[j - 1].at.x() + 1)
                    ++j;
                runs.push_back(dropped[i].at.x());
                runs.push_back(dropped[j - 1].at.x() + 1);
                i = j;
            }
            region.rows(y, y + 1, runs);
        }
        if (!shaded) {
            if (!fillRegion(region.region(), brush))
                return false;
            continue;
        }
        LogBrush faint = painted;
        faint.colour.setAlphaF(float(painted.colour.alphaF() * shade / kShades));
        if (!fillRegion(region.region(), faint, QPainter::CompositionMode_SourceOver))
            return false;
    }
    return true;
}

QPen Player::devicePen(double &width, std::vector<qreal> &dashes) const
{
    const LogPen &pen = m_dc.pen;
    // A CREATEPEN pen wider than a pixel draws as the geometric pen of its style, with the end caps,
    // joins and dashes its writer asked for, where GDI would draw its dashes solid: drawing programs
    // write their line styles so in a WMF, which has no other pen.
    const bool geometric = (pen.style & PS_GEOMETRIC) != 0 || pen.width > 1;
    const double unit = m_dc.logicalUnitOnTarget();
    // Width 0, and any cosmetic pen, is a pixel of the device; a width in logical units is never
    // thinner than that.
    width = geometric ? std::max(1.0, pen.width * unit) : 1.0;
    QPen qpen(pen.colour, width);
    qpen.setCosmetic(false);
    qpen.setMiterLimit(std::max(1.0, m_dc.miterLimit));
    if (geometric) {
        switch (pen.style & PS_ENDCAP_MASK) {
        case 0x100: qpen.setCapStyle(Qt::SquareCap); break;
        case 0x200: qpen.setCapStyle(Qt::FlatCap); break;
        default: qpen.setCapStyle(Qt::RoundCap); break;
        }
        switch (pen.style & PS_JOIN_MASK) {
        case 0x1000: qpen.setJoinStyle(Qt::BevelJoin); break;
        case 0x2000: qpen.setJoinStyle(Qt::MiterJoin); break;
        default: qpen.setJoinStyle(Qt::RoundJoin); break;
        }
    } else {
        qpen.setCapStyle(Qt::FlatCap);
        qpen.setJoinStyle(Qt::MiterJoin);
    }
    // Dashes, in pen widths as Qt takes them: a cosmetic pen's in the reference device's pixels, a
    // geometric pen's in its width, a user style's in logical units.
    const double devicePixel = lengthScale(m_dc.deviceToTarget);
    std::vector<double> lengths;  // target pixels
    const auto inWidths = [&](std::initializer_list<double> l, double unitLength) {
        for (double v : l)
            lengths.push_back(v * unitLength);
    };
    switch (pen.style & PS_STYLE_MASK) {
    case 1: inWidths({18, 6}, geometric ? width / 6 : devicePixel); break;  // PS_DASH
    case 2: inWidths({3, 3}, geometric ? width / 3 : devicePixel); break;  // PS_DOT
    case 3: inWidths({9, 6, 3, 6}, geometric ? width / 3 : devicePixel); break;
    case 4: inWidths({9, 3, 3, 3, 3, 3}, geometric ? width / 3 : devicePixel); break;
    case 7:  // PS_USERSTYLE
        for (std::uint32_t d : pen.dashes)
            lengths.push_back(double(d) * (geometric ? unit : devicePixel));
        break;
    case 8: inWidths({1, 1}, devicePixel); break;  // PS_ALTERNATE
    default: break;
    }
    double period = 0;
    for (double l : lengths)
        period += l;
    if (lengths.size() >= 2 && period > 0) {
        for (std::size_t i = 0; i + 1 < lengths.size() || (i < lengths.size() && lengths.size() % 2 == 0); ++i)
            dashes.push_back(std::max(lengths[i], 0.0) / width);
        if (dashes.size() % 2)
            dashes.push_back(dashes.front());
        // A dash of no length draws its cap alone (a round cap: a dot).
        qpen.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
    }
    return qpen;
}

// How many dashes the stroker lays along the path, length target pixels long in all: none for a solid
// pen or a pattern of no length.
double dashesAlong(const QPainterPath &path, double length, double width, const std::vector<qreal> &dashes)
{
    double period = 0;
    for (qreal d : dashes)
        period += d * width;
    return period > 0 ? length / period * double(dashes.size()) / 2 + double(path.elementCount()) : 0;
}

// What a dash costs, laid out and outlined with its two ends. A pen a pixel wide is drawn as a thin
// line, its dashes stepped along it; a wider one outlines every dash and fills it, and round ends
// are curves flattened again for each dash: on a busy machine such a dash a few pixels long costs
// 4 µs with flat ends, 7 with square ones and 21 with round ones.
double dashPrice(const QPen &pen)
{
    if (pen.widthF() <= 1)
        return double(kPerDash);
    switch (pen.capStyle()) {
    case Qt::RoundCap: return double(kPerDash) * 14;
    case Qt::SquareCap: return double(kPerDash) * 5;
    default: return double(kPerDash) * 3;
    }
}

bool Player::strokeDevicePath(const QPainterPath &path)
{
    if (m_dc.pen.isNull() || path.isEmpty())
        return true;
    double width = 1;
    std::vector<qreal> dashes;
    QPen pen = devicePen(width, dashes);
    const QRectF box = path.controlPointRect().adjusted(-width, -width, width, width);
    // The stroker outlines every edge (and every dash, all along the path's length); the pixels it
    // covers are those of the path's length at the pen's width, within what shows.
    // Each edge is outlined and rasterised where it shows, however often edges cross the same
    // pixels; a curve by its control polygon, which is no shorter than the curve.
    const QRectF shows = visible().adjusted(-width - 2, -width - 2, width + 2, width + 2);
    double length = 0;
    const double shown = lengthShown(path, shows, &length);
    const double dashCount = dashesAlong(path, length, width, dashes);
    if (!dashes.empty() && dashCount == 0)
        pen.setStyle(Qt::SolidLine);
    // A pen of a pixel is drawn along its edges; a wider one is outlined and the outline filled, two
    // edges of it along each edge of the path (of each dash on it: the dashes of an edge along a row
    // all cross that row).
    Crossings crossings;
    if (width > 1) {
        double period = 0;
        for (qreal d : dashes)
            period += d * width;
        const double pad = width / 2 + 1;
        QPainterPath outline = path;
        if (pen.joinStyle() == Qt::MiterJoin)
            outline.addPath(miterPoints(path, width, pen.miterLimit()));
        crossings = crossingsOf(outline, 0, m_target.height(), pad, false, [&](QPointF a, QPointF b, double rows) {
            if (!(period > 0))
                return 2.0;
            const double onEdge = QLineF(a, b).length() / period * double(dashes.size()) / 2 + 1;
            return 2 * std::max(1.0, onEdge * (1 + 2 * pad) / rows);
        });
    }
    const double outlined = width > 1 ? strokerPrice(path, width) : double(path.elementCount()) * kPerStrokedEdge;
    // The runs a raster operation or a hatched pen paints: a pen of a pixel may paint one a pixel,
    // a wider one one a row between two edges of its outline.
    QColor colour = pen.color();
    const auto mode = rop2Mode(colour);
    const bool hatched = m_dc.pen.brushStyle == 2 && (m_dc.pen.style & PS_GEOMETRIC);
    double slowRuns = 0;
    if (hatched || (mode && *mode != QPainter::CompositionMode_SourceOver))
        slowRuns = width > 1 ? crossings.rows / 2 : shown + path.elementCount();
    if (!charge(kPerPaint + elementsPrice(path) + outlined + dashCount * dashPrice(pen) + clipPrice()
                + (shown + 2) * (width + 2) * kPerStrokedPixel + crossings.rows * kPerCrossing + crossings.squares * kPerCrossingPair
                + slowRuns * kPerSlowRun))
        return false;
    if (box.intersected(visible()).isEmpty())
        return true;
    if (!mode)
        return true;
    pen.setColor(colour);
    prepare(*mode);
    LogBrush hatch;
    if (hatched) {
        hatch.style = 2;
        hatch.hatch = m_dc.pen.hatch;
        hatch = rop2Brush(hatch, colour);
        pen.setBrush(deviceBrush(m_dc, hatch));
    }
    // Qt draws a line a pixel wide on the pixel whose centre lies at or below it, where GDI draws
    // it on the pixel nearest it: half a pixel on, the one is the other (a line on a metafile's
    // frame, a fraction of a pixel outside it, is drawn on the frame's first pixel as GDI draws it).
    const QPainterPath drawn = width > 1 ? path : path.translated(0.5, 0.5);
    return keepingGaps(pen.brush(), hatch, *mode, box, [&] { m_painter.strokePath(drawn, pen); });
}

bool Player::shape(const QPainterPath &logical, bool closed)
{
    return deviceShape(mapper().map(logical), closed);
}

bool Player::deviceShape(const QPainterPath &device, bool closed)
{
    if (m_inBracket) {
        if (!charge(elementsPrice(device)))
            return false;
        m_path.addPath(device);
        m_figureOpen = false;
        return true;
    }
    if (closed && !fillDevicePath(device, m_dc.brush))
        return false;
    return strokeDevicePath(device);
}

// The path's figure that goes on from the current position: a new one from it unless the last
// figure still goes on.
QPainterPath &Player::openFigure(const QPointF &deviceStart)
{
    if (!m_figureOpen) {
        m_path.moveTo(deviceStart);
        m_figureOpen = true;
    }
    return m_path;
}

// A path that starts at the current position (device) added to the figure going on from there.
void Player::appendFigure(const QPainterPath &device)
{
    if (device.elementCount() == 0)
        return;
    QPainterPath &figure = openFigure(device.elementAt(0));
    for (int e = 1; e < device.elementCount(); ++e) {
        const QPainterPath::Element el = device.elementAt(e);
        if (el.type == QPainterPath::CurveToElement && e + 2 < device.elementCount()) {
            figure.cubicTo(QPointF(el.x, el.y), device.elementAt(e + 1), device.elementAt(e + 2));
            e += 2;
        } else if (el.isMoveTo()) {
            figure.moveTo(QPointF(el.x, el.y));
        } else {
            figure.lineTo(QPointF(el.x, el.y));
        }
    }
}

// ---- Records ----------------------------------------------------------------------------------------

bool Player::record(std::uint32_t type, const unsigned char *r, std::size_t n)
{
    const auto field = [&](std::size_t at) { return at + 4 <= n ? le32(r + at) : 0u; };
    switch (type) {
    case EMR_SETWINDOWEXTEX:
    case EMR_SETVIEWPORTEXTEX:
        if (n >= 16 && s32(r + 8) != 0 && s32(r + 12) != 0 && (m_dc.mapMode == 7 || m_dc.mapMode == 8)) {
            (type == EMR_SETWINDOWEXTEX ? m_dc.windowExt : m_dc.viewportExt) = QSize(s32(r + 8), s32(r + 12));
            fitIsotropic();
        }
        return true;
    case EMR_SETWINDOWORGEX:
        if (n >= 16)
            m_dc.windowOrg = QPoint(s32(r + 8), s32(r + 12));
        return true;
    case EMR_SETVIEWPORTORGEX:
        if (n >= 16)
            m_dc.viewportOrg = QPoint(s32(r + 8), s32(r + 12));
        return true;
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX: {
        if (n < 24 || !(m_dc.mapMode == 7 || m_dc.mapMode == 8))
            return true;
        const std::int64_t xn = s32(r + 8), xd = s32(r + 12), yn = s32(r + 16), yd = s32(r + 20);
        if (xd == 0 || yd == 0)
            return true;
        QSize &ext = type == EMR_SCALEVIEWPORTEXTEX ? m_dc.viewportExt : m_dc.windowExt;
        const std::int64_t x = mulDiv(ext.width(), xn, xd), y = mulDiv(ext.height(), yn, yd);
        if (x != 0 && y != 0 && std::abs(x) <= INT32_MAX && std::abs(y) <= INT32_MAX) {
            ext = QSize(int(x), int(y));
            fitIsotropic();
        }
        return true;
    }
    case EMR_SETMAPMODE: {
        const std::uint32_t mode = field(8);
        if (mode < 1 || mode > 8)
            return true;
        // The scalable modes keep the extents of the mode before them, as GDI keeps them; the others
        // have their own.
        m_dc.mapMode = mode;
        if (mode <= 6)
            setFixedExtents();
        fitIsotropic();
        return true;
    }
    case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM: {
        WorldTransform w;
        const QTransform &q = m_dc.world;
        w.m[0] = q.m11(), w.m[1] = q.m12(), w.m[2] = q.m21(), w.m[3] = q.m22(), w.m[4] = q.dx(), w.m[5] = q.dy();
        if (worldTransformed(type, r, n, w))
            m_dc.world = QTransform(w.m[0], w.m[1], w.m[2], w.m[3], w.m[4], w.m[5]);
        return true;
    }
    case EMR_SETBRUSHORGEX:
        if (n >= 16)
            m_dc.brushOrigin = m_dc.deviceToTarget.map(QPointF(s32(r + 8), s32(r + 12)));
        return true;
    case EMR_SETBKMODE:
        if (field(8) == 1 || field(8) == 2)
            m_dc.backgroundMode = field(8);
        return true;
    case EMR_SETPOLYFILLMODE:
        if (field(8) == 1 || field(8) == 2)
            m_dc.polyFillMode = field(8);
        return true;
    case EMR_SETROP2:
        if (field(8) >= 1 && field(8) <= 16)
            m_dc.rop2 = field(8);
        return true;
    case EMR_SETSTRETCHBLTMODE:
        m_dc.stretchMode = field(8);
        return true;
    case EMR_SETTEXTALIGN:
        m_dc.textAlign = field(8);
        return true;
    case EMR_SETTEXTCOLOR:
        if (n >= 12)
            m_dc.textColour = colourOf(field(8));
        return true;
    case EMR_SETBKCOLOR:
        if (n >= 12)
            m_dc.backgroundColour = colourOf(field(8));
        return true;
    case EMR_SETARCDIRECTION:
        if (field(8) == 1 || field(8) == 2)
            m_dc.arcDirection = field(8);
        return true;
    case EMR_SETMITERLIMIT:
        if (n >= 12)
            m_dc.miterLimit = std::clamp(double(field(8)), 1.0, 100.0);
        return true;
    case EMR_SETLAYOUT:
        m_dc.layout = field(8);
        return true;
    case EMR_MOVETOEX:
        if (n >= 16) {
            m_dc.position = QPointF(s32(r + 8), s32(r + 12));
            m_figureOpen = false;
        }
        return true;
    case EMR_SAVEDC:
        saveState(m_saved, m_dc);
        return true;
    case EMR_RESTOREDC:
        if (n >= 12) {
            restoreSaved(m_saved, s32(r + 8), m_dc);
            m_dc.path = m_inBracket ? &m_path : nullptr;
        }
        return true;
    case EMR_SELECTOBJECT:
        if (n >= 12)
            selectObject(field(8));
        return true;
    case EMR_DELETEOBJECT:
        if (n >= 12)
            m_objects.erase(field(8));
        return true;
    case EMR_SELECTPALETTE:
        if (n >= 12) {
            const std::uint32_t index = field(8);
            if (index == 0x8000000Fu)
                m_dc.palette.clear();
            else if (auto it = m_objects.find(index); it != m_objects.end() && std::holds_alternative<Palette>(it->second))
                m_dc.palette = std::get<Palette>(it->second).colours;
        }
        return true;
    case EMR_CREATEPEN:
    case EMR_EXTCREATEPEN:
    case EMR_CREATEBRUSHINDIRECT:
    case EMR_CREATEDIBPATTERNBRUSHPT:
    case EMR_CREATEMONOBRUSH:
    case EMR_EXTCREATEFONTINDIRECTW:
    case EMR_CREATEPALETTE:
        createObject(type, r, n);
        return !m_budget.spent();
    case EMR_RECTANGLE:
    case EMR_ELLIPSE:
    case EMR_ROUNDRECT: {
        if (n < 24)
            return true;
        QRectF box(QPointF(s32(r + 8), s32(r + 12)), QPointF(s32(r + 16), s32(r + 20)));
        box = box.normalized();
        // PS_INSIDEFRAME keeps the outline within the box.
        if ((m_dc.pen.style & PS_STYLE_MASK) == 6 && !m_dc.pen.isNull()) {
            const double half = m_dc.pen.width / 2.0;
            if (box.width() > 2 * half && box.height() > 2 * half)
                box.adjust(half, half, -half, -half);
        }
        double rx = n >= 32 ? std::abs(double(s32(r + 24))) / 2 : 0, ry = n >= 32 ? std::abs(double(s32(r + 28))) / 2 : 0;
        const auto outline = [&](const QRectF &b) {
            QPainterPath p;
            if (type == EMR_ELLIPSE)
                p.addEllipse(b);
            else if (type == EMR_ROUNDRECT && rx > 0 && ry > 0)
                p.addRoundedRect(b, rx, ry);
            else
                p.addRect(b);
            return p;
        };
        const QTransform t = toDevice();
        if ((t.m12() == 0 && t.m21() == 0) || (t.m11() == 0 && t.m22() == 0)) {
            // Mapped to a box on the device, which GDI draws the same whichever way the mapping
            // turns it: the same shape from the same corner.
            const Mapper m = mapper();
            const QRectF device = QRectF(m.map(box.topLeft()), m.map(box.bottomRight())).normalized();
            if (t.m11() == 0)
                std::swap(rx, ry);
            rx *= std::abs(t.m11() != 0 ? t.m11() : t.m21());
            ry *= std::abs(t.m22() != 0 ? t.m22() : t.m12());
            return deviceShape(outline(device), true);
        }
        return shape(outline(box), true);
    }
    case EMR_ARC:
    case EMR_ARCTO:
    case EMR_CHORD:
    case EMR_PIE:
        return arcRecord(type, r, n);
    case EMR_ANGLEARC:
        return angleArc(r, n);
    case EMR_LINETO: {
        if (n < 16)
            return true;
        const QPointF to(s32(r + 8), s32(r + 12));
        const Mapper t = mapper();
        if (m_inBracket) {
            if (!charge(kPerEdge))
                return false;
            openFigure(t.map(m_dc.position)).lineTo(t.map(to));
        } else {
            QPainterPath line(t.map(m_dc.position));
            line.lineTo(t.map(to));
            if (!strokeDevicePath(line))
                return false;
        }
        m_dc.position = to;
        return true;
    }
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
        return polyRecord(type, r, n);
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16:
        return polyPolyRecord(type, r, n);
    case EMR_POLYDRAW:
    case EMR_POLYDRAW16:
        return polyDraw(type, r, n);
    case EMR_SETPIXELV: {
        if (n < 20)
            return true;
        const QPointF at = mapper().map(QPointF(s32(r + 8), s32(r + 12)));
        const double s = std::max(1.0, lengthScale(m_dc.deviceToTarget));
        if (!charge(clipPrice() + s * s * kPerFilledPixel))
            return false;
        prepare(QPainter::CompositionMode_SourceOver);
        m_painter.fillRect(QRectF(std::floor(at.x()), std::floor(at.y()), std::ceil(s), std::ceil(s)), colourOf(field(16)));
        return true;
    }
    case EMR_GRADIENTFILL:
        return gradientFill(r, n);
    case EMR_FILLRGN:
    case EMR_FRAMERGN:
    case EMR_INVERTRGN:
    case EMR_PAINTRGN:
        return regionRecord(type, r, n);
    case EMR_EXTSELECTCLIPRGN:
    case EMR_OFFSETCLIPRGN:
    case EMR_INTERSECTCLIPRECT:
    case EMR_EXCLUDECLIPRECT:
    case EMR_SELECTCLIPPATH:
        return clipRecord(type, r, n);
    case EMR_SETMETARGN:
        // The clip becomes part of the meta region, which nothing widens again: what is drawn
        // stays where it is.
        return true;
    case EMR_BEGINPATH:
    case EMR_ENDPATH:
    case EMR_CLOSEFIGURE:
    case EMR_FILLPATH:
    case EMR_STROKEANDFILLPATH:
    case EMR_STROKEPATH:
    case EMR_FLATTENPATH:
    case EMR_WIDENPATH:
    case EMR_ABORTPATH:
        return pathRecord(type, r, n);
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW:
    case EMR_POLYTEXTOUTA:
    case EMR_POLYTEXTOUTW:
    case EMR_SMALLTEXTOUT: {
        m_dc.path = m_inBracket ? &m_path : nullptr;
        // The system font keeps its size on the device whatever the mapping.
        const bool system = m_dc.font.height == 0 && m_dc.font.faceName == QLatin1String("System");
        if (system)
            m_dc.font.height = int(std::clamp(std::round(kSystemFontPixels * lengthScale(m_dc.deviceToTarget)
                                                         / std::max(m_dc.logicalUnitOnTarget(), 1e-9)),
                                              1.0, double(1 << 24)));
        startFonts();
        m_painter.save();
        const bool ok = drawTextRecord(m_painter, m_dc, type, r, n, m_budget);
        m_painter.restore();
        if (system)
            m_dc.font.height = 0;
        m_dc.path = m_inBracket ? &m_path : nullptr;
        if (m_inBracket)
            m_figureOpen = false;
        return ok && !m_budget.spent();
    }
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_MASKBLT:
    case EMR_PLGBLT:
    case EMR_SETDIBITSTODEVICE:
    case EMR_STRETCHDIBITS:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT: {
        // Bitmaps, gradients and regions are no part of a path: they draw inside a bracket too.
        m_painter.save();
        const bool ok = drawBitmapRecord(m_painter, m_target, m_dc, type, r, n, m_budget);
        m_painter.restore();
        return ok && !m_budget.spent();
    }
    default:
        // Comments (EMF+ drawing among them, whose EMF records draw the same), palettes realised,
        // colour management, and what no drawing here depends on.
        return true;
    }
}

bool Player::polyRecord(std::uint32_t type, const unsigned char *r, std::size_t n)
{
    const bool small = type >= EMR_POLYBEZIER16 && type <= EMR_POLYLINETO16;
    const std::uint32_t base = small ? type - (EMR_POLYBEZIER16 - EMR_POLYBEZIER) : type;
    if (n < 28)
        return true;
    const std::size_t stride = small ? 4 : 8;
    const std::size_t count = std::min<std::size_t>(le32(r + 24), (n - 28) / stride);
    if (count == 0)
        return true;
    const Mapper t = mapper();
    const auto pt = [&](std::size_t i) { return pointAt(r + 28 + stride * i, small); };
    const bool continues = base == EMR_POLYBEZIERTO || base == EMR_POLYLINETO;
    const bool bezier = base == EMR_POLYBEZIER || base == EMR_POLYBEZIERTO;
    if (!charge(double(count) * (bezier ? kPerCurve / 3 : kPerEdge)))
        return false;
    QPainterPath device;
    std::size_t i = 0;
    if (continues) {
        device.moveTo(t.map(m_dc.position));
    } else {
        device.moveTo(t.map(pt(0)));
        i = 1;
    }
    if (bezier) {
        for (; i + 3 <= count; i += 3)
            device.cubicTo(t.map(pt(i)), t.map(pt(i + 1)), t.map(pt(i + 2)));
    } else {
        for (; i < count; ++i)
            device.lineTo(t.map(pt(i)));
    }
    const bool polygon = base == EMR_POLYGON;
    if (polygon)
        device.closeSubpath();
    if (continues) {
        const std::size_t last = bezier ? (count / 3) * 3 : count;
        if (last > 0)
            m_dc.position = pt(last - 1);
    }
    if (m_inBracket) {
        if (!continues) {
            // A figure of its own; a LINETO after it starts from the current position anew.
            m_path.addPath(device);
            m_figureOpen = false;
            return true;
        }
        appendFigure(device);
        return true;
    }
    if (polygon && !fillDevicePath(device, m_dc.brush))
        return false;
    return strokeDevicePath(device);
}

bool Player::polyPolyRecord(std::uint32_t type, const unsigned char *r, std::size_t n)
{
    const bool small = type == EMR_POLYPOLYLINE16 || type == EMR_POLYPOLYGON16;
    const bool polygon = type == EMR_POLYPOLYGON || type == EMR_POLYPOLYGON16;
    if (n < 32)
        return true;
    const std::size_t polys = le32(r + 24), points = le32(r + 28);
    const std::size_t stride = small ? 4 : 8;
    if (polys > (n - 32) / 4 || points > (n - 32 - 4 * polys) / stride)
        return true;
    if (!charge(double(points) * kPerEdge + double(polys) * kPerEdge))
        return false;
    const Mapper t = mapper();
    const unsigned char *at = r + 32 + 4 * polys;
    QPainterPath device;
    std::size_t used = 0;
    for (std::size_t k = 0; k < polys; ++k) {
        const std::size_t c = le32(r + 32 + 4 * k);
        if (c > points - used)
            return true;  // counts past the points: GDI draws nothing of the record
        for (std::size_t i = 0; i < c; ++i) {
            const QPointF p = t.map(pointAt(at + stride * (used + i), small));
            if (i == 0)
                device.moveTo(p);
            else
                device.lineTo(p);
        }
        if (polygon && c > 0)
            device.closeSubpath();
        used += c;
    }
    if (m_inBracket) {
        m_path.addPath(device);
        m_figureOpen = false;
        return true;
    }
    if (polygon && !fillDevicePath(device, m_dc.brush))
        return false;
    return strokeDevicePath(device);
}

bool Player::polyDraw(std::uint32_t type, const unsigned char *r, std::size_t n)
{
    const bool small = type == EMR_POLYDRAW16;
    if (n < 28)
        return true;
    const std::size_t stride = small ? 4 : 8;
    const std::size_t count = le32(r + 24);
    if (count > (n - 28) / (stride + 1))
        return true;
    if (!charge(double(count) * kPerCurve / 3))
        return false;
    const Mapper t = mapper();
    const unsigned char *types = r + 28 + stride * count;
    QPainterPath device;
    QPointF position = m_dc.position, figureStart = position;
    device.moveTo(t.map(position));
    for (std::size_t i = 0; i < count; ++i) {
        const QPointF p = pointAt(r + 28 + stride * i, small);
        const unsigned kind = types[i] & ~1u;
        if (kind == 6) {  // PT_MOVETO
            device.moveTo(t.map(p));
            figureStart = p;
        } else if (kind == 2) {  // PT_LINETO
            device.lineTo(t.map(p));
        } else if (kind == 4 && i + 2 < count && (types[i + 1] & ~1u) == 4 && (types[i + 2] & ~1u) == 4) {  // PT_BEZIERTO
            const QPointF c2 = pointAt(r + 28 + stride * (i + 1), small), end = pointAt(r + 28 + stride * (i + 2), small);
            device.cubicTo(t.map(p), t.map(c2), t.map(end));
            i += 2;
            position = end;
            if (types[i] & 1) {
                device.closeSubpath();
                position = figureStart;
            }
            continue;
        } else {
            return true;  // a type GDI does not take: nothing of the record is drawn
        }
        position = p;
        if (types[i] & 1) {  // PT_CLOSEFIGURE
            device.closeSubpath();
            position = figureStart;
        }
    }
    m_dc.position = position;
    if (m_inBracket) {
        appendFigure(device);
        return true;
    }
    return strokeDevicePath(device);
}

bool Player::arcRecord(std::uint32_t type, const unsigned char *r, std::size_t n)
{
    if (n < 40)
        return true;
    const QRectF box = QRectF(QPointF(s32(r + 8), s32(r + 12)), QPointF(s32(r + 16), s32(r + 20))).normalized();
    const QPointF start(s32(r + 24), s32(r + 28)), end(s32(r + 32), s32(r + 36));
    if (box.width() <= 0 || box.height() <= 0)
        return true;
    const QPointF c = box.center();
    const double rx = box.width() / 2, ry = box.height() / 2;
    // The angles (as Qt counts them, y up) of the radial lines through the points.
    const auto angle = [&](QPointF p) { return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180 / M_PI; };
    const double a0 = angle(start), a1 = angle(end);
    double sweep = std::fmod(a1 - a0 + 720, 360.0);
    // GDI's counter-clockwise is on the device, whose y runs down: Qt's positive angles in logical
    // coordinates under a mapping that keeps y down.
    const bool flipped = toDevice().determinant() < 0;
    const bool clockwise = (m_dc.arcDirection == 2) != flipped;
    if (!clockwise) {
        if (sweep <= 1e-9)
            sweep = 360;
    } else {
        sweep = sweep - 360;
        if (sweep >= -1e-9)
            sweep = -360;
    }
    QPainterPath p;
    if (type == EMR_PIE) {
        p.moveTo(c);
        p.arcTo(box, a0, sweep);
        p.closeSubpath();
    } else {
        p.arcMoveTo(box, a0);
        const QPointF arcStart = p.currentPosition();
        if (type == EMR_ARCTO) {
            p = QPainterPath(m_dc.position);
            p.lineTo(arcStart);
        }
        p.arcTo(box, a0, sweep);
        if (type == EMR_CHORD)
            p.closeSubpath();
    }
    if (type == EMR_ARCTO) {
        m_dc.position = p.currentPosition();
        if (m_inBracket) {
            const QPainterPath device = mapper().map(p);
            if (!charge(elementsPrice(device)))
                return false;
            appendFigure(device);
            return true;
        }
    }
    return shape(p, type == EMR_CHORD || type == EMR_PIE);
}

bool Player::angleArc(const unsigned char *r, std::size_t n)
{
    if (n < 28)
        return true;
    const QPointF c(s32(r + 8), s32(r + 12));
    const double radius = le32(r + 16), start = f32(r + 20), sweep = f32(r + 24);
    if (!std::isfinite(start) || !std::isfinite(sweep) || radius > double(1 << 27))
        return true;
    const QRectF box(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
    QPainterPath p(m_dc.position);
    QPainterPath arc;
    arc.arcMoveTo(box, start);
    p.lineTo(arc.currentPosition());
    // A sweep past a whole turn draws the circle again: as many turns as a circle shows.
    p.arcTo(box, start, std::clamp(sweep, -720.0, 720.0));
    m_dc.position = p.currentPosition();
    const QPainterPath device = mapper().map(p);
    if (m_inBracket) {
        if (!charge(elementsPrice(device)))
            return false;
        appendFigure(device);
        return true;
    }
    return strokeDevicePath(device);
}

bool Player::gradientFill(const unsigned char *r, std::size_t n)
{
    if (n < 36)
        return true;
    const std::size_t vertices = le32(r + 24), pieces = le32(r + 28);
    const std::uint32_t mode = le32(r + 32);
    if (vertices > (n - 36) / 16)
        return true;
    const std::size_t each = mode == 2 ? 12 : 8;
    if (pieces > (n - 36 - 16 * vertices) / each)
        return true;
    const Mapper t = mapper();
    const auto vertex = [&](std::size_t i, QPointF &p, QColor &colour) {
        const unsigned char *v = r + 36 + 16 * i;
        p = t.map(QPointF(s32(v), s32(v + 4)));
        colour = QColor(le16(v + 8) >> 8, le16(v + 10) >> 8, le16(v + 12) >> 8);
    };
    const unsigned char *list = r + 36 + 16 * vertices;
    if (!charge(double(pieces) * kPerEdge * 4 + clipPrice()))
        return false;
    for (std::size_t k = 0; k < pieces; ++k) {
        const unsigned char *piece = list + each * k;
        if (mode == 0 || mode == 1) {
            const std::uint32_t a = le32(piece), b = le32(piece + 4);
            if (a >= vertices || b >= vertices)
                continue;
            QPointF pa, pb;
            QColor ca, cb;
            vertex(a, pa, ca);
            vertex(b, pb, cb);
            const QRectF box = QRectF(pa, pb).normalized();
            if (!charge(pixelsOf(box) * kPerFilledPixel * 2))
                return false;
            QLinearGradient g(pa, mode == 0 ? QPointF(pb.x(), pa.y()) : QPointF(pa.x(), pb.y()));
            g.setColorAt(0, ca);
            g.setColorAt(1, cb);
            prepare(QPainter::CompositionMode_SourceOver);
            m_painter.fillRect(box, g);
        } else if (mode == 2) {
            std::uint32_t idx[3] = {le32(piece), le32(piece + 4), le32(piece + 8)};
            if (idx[0] >= vertices || idx[1] >= vertices || idx[2] >= vertices)
                continue;
            QPointF p[3];
            QColor c[3];
            for (int i = 0; i < 3; ++i)
                vertex(idx[i], p[i], c[i]);
            const QPolygonF tri({p[0], p[1], p[2]});
            const QRect box = pixelsWithin(tri.boundingRect(), visible().toAlignedRect());
            if (box.isEmpty())
                continue;
            if (!charge(double(box.width()) * box.height() * kPerGradientPixel))
                return false;
            const double det = (p[1].y() - p[2].y()) * (p[0].x() - p[2].x()) + (p[2].x() - p[1].x()) * (p[0].y() - p[2].y());
            if (std::abs(det) < 1e-12)
                continue;
            QImage shade(box.size(), QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < box.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(shade.scanLine(y));
                for (int x = 0; x < box.width(); ++x) {
                    const double px = box.x() + x + 0.5, py = box.y() + y + 0.5;
                    double w0 = ((p[1].y() - p[2].y()) * (px - p[2].x()) + (p[2].x() - p[1].x()) * (py - p[2].y())) / det;
                    double w1 = ((p[2].y() - p[0].y()) * (px - p[2].x()) + (p[0].x() - p[2].x()) * (py - p[2].y())) / det;
                    w0 = std::clamp(w0, 0.0, 1.0), w1 = std::clamp(w1, 0.0, 1.0 - w0);
                    const double w2 = 1 - w0 - w1;
                    line[x] = qRgb(int(c[0].red() * w0 + c[1].red() * w1 + c[2].red() * w2 + 0.5),
                                   int(c[0].green() * w0 + c[1].green() * w1 + c[2].green() * w2 + 0.5),
                                   int(c[0].blue() * w0 + c[1].blue() * w1 + c[2].blue() * w2 + 0.5));
                }
            }
            prepare(QPainter::CompositionMode_SourceOver);
            QPainterPath clip;
            clip.addPolygon(tri);
            m_painter.setClipPath(clip, m_dc.clip ? Qt::IntersectClip : Qt::ReplaceClip);
            m_painter.drawImage(box.topLeft(), shade);
        }
    }
    return true;
}

// ---- Regions and clip -------------------------------------------------------------------------------

// The region of a mask's dark pixels (a mask of Format_RGB32). Made here rather than through a
// QBitmap, which needs a GUI application, and the drawing process starts one only for text.
QRegion regionOfMask(const QImage &mask)
{
    BandedRegion banded;
    std::vector<int> runs;  // from, to (past the end), …
    const int width = mask.width();
    for (int y = 0; y < mask.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        for (int x = 0; x < width;) {
            while (x < width && qGray(line[x]) >= 128)
                ++x;
            const int from = x;
            while (x < width && qGray(line[x]) < 128)
                ++x;
            if (x > from) {
                runs.push_back(from);
                runs.push_back(x);
            }
        }
        banded.rows(y, y + 1, runs);
    }
    return banded.region();
}

bool Player::regionOfPath(const QPainterPath &devicePath, QRegion &region)
{
    region = QRegion();
    const QRect box = pixelsWithin(devicePath.controlPointRect(), QRect(0, 0, m_target.width(), m_target.height()));
    if (box.isEmpty())
        return charge(kPerMask + elementsPrice(devicePath));
    const Crossings crossings = crossingsOf(devicePath, box.top(), box.bottom() + 1);
    if (!charge(kPerMask + elementsPrice(devicePath) + double(box.width()) * box.height() * kPerMaskPixel
                + crossings.rows * kPerCrossing + crossings.squares * kPerCrossingPair))
        return false;
    // Qt paints a grey mask through a conversion of every row (some microseconds a row whatever
    // is filled), a mask of its own pixels directly.
    QImage mask(box.size(), QImage::Format_RGB32);
    mask.fill(Qt::white);
    {
        QPainter p(&mask);
        p.translate(-box.topLeft());
        p.fillPath(devicePath, Qt::black);
    }
    region = regionOfMask(mask);
    region.translate(box.topLeft());
    return true;
}

// The union of a region's rectangles mapped to the target's pixels, in whole pixels as GDI keeps
// regions (a rectangle's left and top edges in it, its right and bottom ones not). Rectangles that
// stay upright are joined as rectangles; turned ones are filled as outlines on a mask.
bool Player::regionOfRects(const std::vector<QRectF> &rects, const QTransform &toTarget, QRegion &region)
{
    region = QRegion();
    const bool upright = (toTarget.m12() == 0 && toTarget.m21() == 0) || (toTarget.m11() == 0 && toTarget.m22() == 0);
    if (!upright) {
        QPainterPath outline;
        for (const QRectF &r : rects)
            outline.addPolygon(toTarget.map(QPolygonF(r)));
        outline.setFillRule(Qt::WindingFill);
        return regionOfPath(outline, region);
    }
    const Mapper m{toTarget};
    const QRectF room = this->room();
    std::vector<QRect> pixels;
    pixels.reserve(rects.size());
    for (const QRectF &r : rects) {
        const QRectF d = QRectF(m.map(r.topLeft()), m.map(r.bottomRight())).normalized().intersected(room);
        if (!std::isfinite(d.left()) || !std::isfinite(d.top()) || !std::isfinite(d.right()) || !std::isfinite(d.bottom()))
            continue;
        const QRect p(QPoint(int(std::lround(d.left())), int(std::lround(d.top()))),
                      QPoint(int(std::lround(d.right())) - 1, int(std::lround(d.bottom())) - 1));
        if (!p.isEmpty())
            pixels.push_back(p);
    }
    // Joined a band at a time, from the top: the rectangles across each band are laid along it and
    // their overlaps merged. Joined one at a time into the region instead, each would copy the
    // region made so far, and bars across one another (a grid: as many rectangles as crossings)
    // would cost by the square of the crossings.
    std::sort(pixels.begin(), pixels.end(), [](const QRect &a, const QRect &b) { return a.top() < b.top(); });
    std::vector<int> edges;
    edges.reserve(2 * pixels.size());
    for (const QRect &p : pixels) {
        edges.push_back(p.top());
        edges.push_back(p.bottom() + 1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<QRect> across;
    std::vector<std::pair<int, int>> spans;
    std::vector<int> runs;
    BandedRegion banded;
    std::size_t next = 0;
    for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
        const int top = edges[k];
        across.erase(std::remove_if(across.begin(), across.end(), [top](const QRect &p) { return p.bottom() < top; }), across.end());
        for (; next < pixels.size() && pixels[next].top() == top; ++next)
            across.push_back(pixels[next]);
        if (!charge(double(across.size() + 1) * kPerSweptRect))
            return false;
        spans.clear();
        for (const QRect &p : across)
            spans.emplace_back(p.left(), p.right() + 1);
        std::sort(spans.begin(), spans.end());
        for (const auto &[from, to] : spans) {
            if (!runs.empty() && from <= runs.back())
                runs.back() = std::max(runs.back(), to);
            else
                runs.insert(runs.end(), {from, to});
        }
        // Bars down the region cut by rows across them all make a band of every bar for each gap
        // between the rows: the region's rectangles, and its memory, by the product of the two.
        if (!charge(double(runs.size() / 2) * kPerBandRun))
            return false;
        banded.rows(top, edges[k + 1], runs);
    }
    region = banded.region();
    return true;
}

// The region's pixels, within the clip, painted with the brush by the composition given (by the
// device context's binary raster operation when none is): rectangle by rectangle, which are whole
// pixels and never overlap, so that an operation that inverts inverts once.
bool Player::fillRegion(const QRegion &region, const LogBrush &brush, std::optional<QPainter::CompositionMode> mode)
{
    if (brush.isNull() || region.isEmpty())
        return true;
    if (!charge(double(region.rectCount() + (m_dc.clip ? m_dc.clip->rectCount() : 1)) * kPerClipRect))
        return false;
    const QRegion shown = region.intersected(m_dc.clip ? *m_dc.clip : whole());
    LogBrush painted = brush;
    if (!mode) {
        mode = rop2Mode(painted.colour);
        painted = rop2Brush(brush, painted.colour);
    }
    double pixels = 0, rows = 0;
    for (const QRect &r : shown) {
        pixels += double(r.width()) * r.height();
        rows += r.height();
    }
    const bool slowRuns = brush.style != 0 || (mode && *mode != QPainter::CompositionMode_SourceOver);
    if (!charge(kPerPaint + double(shown.rectCount()) * kPerRectFill + pixels * (brush.style != 0 ? kPerPatternPixel : kPerFilledPixel)
                + rows * (slowRuns ? kPerSlowRun : kPerRun)))
        return false;
    if (!mode)
        return true;
    prepare(*mode);
    m_painter.setClipping(false);
    const QBrush filling = deviceBrush(m_dc, painted);
    return keepingGaps(filling, painted, *mode, shown.boundingRect(), [&] {
        for (const QRect &r : shown)
            m_painter.fillRect(r, filling);
    });
}

// The clip combined with a region (target pixels) as EXTSELECTCLIPRGN's modes combine them; the
// whole picture stands for no clip.
// The most rectangles two regions combined can make: a band of the result for each band of
// either, each with the runs of both. Bars down the one and rows across the other combine into as
// many rectangles as they cross, whichever way they are combined.
double mostCombined(const QRegion &a, const QRegion &b)
{
    const auto shape = [](const QRegion &r, double &bands, double &runs) {
        int top = INT_MIN;
        double here = 0;
        for (const QRect &rect : r) {
            if (rect.top() != top) {
                top = rect.top();
                ++bands;
                here = 0;
            }
            runs = std::max(runs, ++here);
        }
    };
    double bandsA = 0, runsA = 0, bandsB = 0, runsB = 0;
    shape(a, bandsA, runsA);
    shape(b, bandsB, runsB);
    return (2 * (bandsA + bandsB) + 1) * (runsA + runsB);
}

bool Player::combineClip(const QRegion &region, std::uint32_t mode)
{
    const QRegion current = m_dc.clip ? *m_dc.clip : whole();
    if (!charge(double(current.rectCount() + region.rectCount()) * kPerClipRect * 4))
        return false;
    if (mode >= 1 && mode <= 4 && !charge(std::min(mostCombined(current, region), double(current.rectCount()) * region.rectCount()) * kPerBandRun))
        return false;
    m_dc.movedClip.reset();
    switch (mode) {
    case 1: m_dc.clip = current.intersected(region); break;  // RGN_AND
    case 2: m_dc.clip = current.united(region); break;       // RGN_OR
    case 3: m_dc.clip = current.xored(region); break;        // RGN_XOR
    case 4: m_dc.clip = current.subtracted(region); break;   // RGN_DIFF
    case 5: m_dc.clip = region; break;                       // RGN_COPY
    default: break;
    }
    return true;
}

bool Player::clipRecord(std::uint32_t type, const unsigned char *r, std::size_t n)
{
    switch (type) {
    case EMR_EXTSELECTCLIPRGN: {
        if (n < 16)
            return true;
        const std::size_t bytes = le32(r + 8);
        const std::uint32_t mode = le32(r + 12);
        if (mode == 5 && bytes == 0) {
            m_dc.clip.reset();
            m_dc.movedClip.reset();
            return true;
        }
        if (bytes > n - 16)
            return true;
        // The region is in the reference device's pixels.
        const std::vector<QRectF> rects = regionRects(r + 16, bytes);
        if (!charge(double(rects.size()) * kPerRegionRect))
            return false;
        QRegion region;
        if (!regionOfRects(rects, m_dc.deviceToTarget, region))
            return false;
        return combineClip(region, mode);
    }
    case EMR_OFFSETCLIPRGN: {
        if (n < 16 || !m_dc.clip)
            return true;
        // Logical units, moved on the device. What a move takes off the room the player keeps regions
        // in is never drawn there, yet comes back when the clip is moved back, as Windows keeps it: the
        // clip is kept as it stood before it was first moved, with how far it has gone since, and what
        // is drawn is that clip moved, cut to the room. Its cost stays that of the clip before it was
        // moved, however far it goes. A move that takes the clip past the whole numbers Windows keeps
        // places in (32 bits) leaves it empty for good rather than wrapping it round onto the page.
        const Mapper t = mapper();
        const QPointF d = t.map(QPointF(s32(r + 8), s32(r + 12))) - t.map(QPointF(0, 0));
        const int rects = m_dc.movedClip ? m_dc.movedClip->before.rectCount() : m_dc.clip->rectCount();
        if (!charge(double(rects) * kPerClipRect * 2))
            return false;
        const QRect room = this->room();
        if (!m_dc.movedClip)
            m_dc.movedClip = DcState::MovedClip{*m_dc.clip & room};
        DcState::MovedClip &moved = *m_dc.movedClip;
        const QRect bounds = moved.before.boundingRect();
        const double dx = double(moved.dx) + std::round(d.x()), dy = double(moved.dy) + std::round(d.y());
        const auto inRange = [](double low, double high) {
            return low >= double(std::numeric_limits<std::int32_t>::min()) && high <= double(std::numeric_limits<std::int32_t>::max());
        };
        if (!(inRange(bounds.left() + dx, bounds.right() + dx) && inRange(bounds.top() + dy, bounds.bottom() + dy))) {
            m_dc.clip = QRegion();
            m_dc.movedClip.reset();
            return true;
        }
        moved.dx = std::int64_t(dx), moved.dy = std::int64_t(dy);
        // Moved further than the room is wide and high, a clip within it is wholly off it.
        const double far = double(room.width()) + room.height();
        if (std::abs(dx) > far || std::abs(dy) > far)
            m_dc.clip = QRegion();
        else
            m_dc.clip = moved.before.translated(int(dx), int(dy)) & room;
        return true;
    }
    case EMR_INTERSECTCLIPRECT:
    case EMR_EXCLUDECLIPRECT: {
        if (n < 24)
            return true;
        const QRectF box = QRectF(QPointF(s32(r + 8), s32(r + 12)), QPointF(s32(r + 16), s32(r + 20))).normalized();
        QPainterPath p;
        p.addRect(box);
        QRegion region;
        if (!regionOfPath(mapper().map(p), region))
            return false;
        return combineClip(region, type == EMR_INTERSECTCLIPRECT ? 1 : 4);
    }
    case EMR_SELECTCLIPPATH: {
        if (n < 12)
            return true;
        const std::uint32_t mode = le32(r + 8);
        if (!m_pathReady)
            return true;
        QPainterPath p = m_path;
        p.setFillRule(m_dc.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
        m_path = QPainterPath();
        m_pathReady = false;
        QRegion region;
        if (!regionOfPath(p, region))
            return false;
        return combineClip(region, mode);
    }
    default: return true;
    }
}

bool Player::regionRecord(std::uint32_t type, const unsigned char *r, std::size_t n)
{
    // Bounds (16 bytes), the region's size, then for FILLRGN and FRAMERGN a brush, for FRAMERGN a
    // stroke size; the region in logical units.
    const std::size_t fixed = type == EMR_FILLRGN ? 32 : type == EMR_FRAMERGN ? 40 : 28;
    if (n < fixed)
        return true;
    const std::size_t bytes = le32(r + 24);
    if (bytes > n - fixed)
        return true;
    const std::vector<QRectF> rects = regionRects(r + fixed, bytes);
    if (!charge(double(rects.size()) * kPerRegionRect))
        return false;
    LogBrush brush = m_dc.brush;
    if (type == EMR_FILLRGN || type == EMR_FRAMERGN) {
        const std::uint32_t index = le32(r + 28);
        std::optional<Object> o;
        if (index & 0x80000000u)
            o = stockObject(index & 0x7FFFFFFFu);
        else if (auto it = m_objects.find(index); it != m_objects.end())
            o = it->second;
        if (!o || !std::holds_alternative<LogBrush>(*o))
            return true;
        brush = std::get<LogBrush>(*o);
    }
    QRegion region;
    if (!regionOfRects(rects, toDevice(), region))
        return false;
    if (type == EMR_INVERTRGN) {
        LogBrush white;
        return fillRegion(region, white, QPainter::RasterOp_NotDestination);
    }
    if (type != EMR_FRAMERGN)
        return fillRegion(region, brush);
    // FRAMERGN: the region's edge, the stroke's width and height in logical units inwards: the
    // region less itself shrunk by them.
    const double w = std::abs(double(s32(r + 32))), h = std::abs(double(s32(r + 36)));
    const QPointF step = mapper().map(QPointF(w, h)) - mapper().map(QPointF(0, 0));
    const auto pixels = [&](double v) { return int(std::clamp(std::round(std::abs(v)), 1.0, double(margin()))); };
    const int dx = pixels(step.x()), dy = pixels(step.y());
    if (!charge(double(region.rectCount()) * kPerClipRect * 4))
        return false;
    const QRegion inner = region.translated(dx, 0).intersected(region.translated(-dx, 0))
                              .intersected(region.translated(0, dy)).intersected(region.translated(0, -dy));
    return fillRegion(region.subtracted(inner), brush);
}

// ---- Paths ------------------------------------------------------------------------------------------

bool Player::pathRecord(std::uint32_t type, const unsigned char *, std::size_t)
{
    switch (type) {
    case EMR_BEGINPATH:
        m_path = QPainterPath();
        m_inBracket = true;
        m_pathReady = false;
        m_figureOpen = false;
        m_dc.path = &m_path;
        return true;
    case EMR_ENDPATH:
        if (m_inBracket) {
            m_inBracket = false;
            m_pathReady = true;
            m_dc.path = nullptr;
        }
        return true;
    case EMR_ABORTPATH:
        m_path = QPainterPath();
        m_inBracket = m_pathReady = m_figureOpen = false;
        m_dc.path = nullptr;
        return true;
    case EMR_CLOSEFIGURE:
        if (m_inBracket && !m_path.isEmpty()) {
            m_path.closeSubpath();
            m_figureOpen = false;
        }
        return true;
    case EMR_FLATTENPATH:
        if (m_pathReady) {
            if (!charge(elementsPrice(m_path) * 2 + flattenedPoints(m_path) * kPerFlatPoint))
                return false;
            QPainterPath flat;
            for (const QPolygonF &poly : m_path.toSubpathPolygons())
                flat.addPolygon(poly);
            m_path = flat;
        }
        return true;
    case EMR_WIDENPATH:
        if (m_pathReady && !m_dc.pen.isNull()) {
            double width = 1;
            std::vector<qreal> dashes;
            const QPen pen = devicePen(width, dashes);
            // Every dash becomes a figure of the path, all along it, seen or not.
            double length = 0;
            lengthShown(m_path, visible(), &length);
            if (!charge(strokerPrice(m_path, width) * 4 + dashesAlong(m_path, length, width, dashes) * dashPrice(pen) * 2))
                return false;
            QPainterPathStroker stroker(pen);
            m_path = stroker.createStroke(m_path);
            m_path.setFillRule(Qt::WindingFill);
        }
        return true;
    case EMR_FILLPATH:
    case EMR_STROKEANDFILLPATH:
    case EMR_STROKEPATH: {
        if (!m_pathReady)
            return true;
        QPainterPath path = m_path;
        m_path = QPainterPath();
        m_pathReady = false;
        if (type != EMR_STROKEPATH) {
            // Filling closes every figure, as Qt's fill does.
            if (!fillDevicePath(path, m_dc.brush))
                return false;
        }
        if (type != EMR_FILLPATH && !strokeDevicePath(path))
            return false;
        return true;
    }
    default: return true;
    }
}

// ---- Objects ----------------------------------------------------------------------------------------

void Player::createObject(std::uint32_t type, const unsigned char *r, std::size_t n)
{
    if (n < 12)
        return;
    const std::uint32_t index = le32(r + 8);
    if (index == 0 || index >= m_handles)
        return;
    Object made;
    switch (type) {
    case EMR_CREATEPEN: {
        if (n < 28)
            return;
        LogPen pen;
        // The end cap and join are kept with the style: a pen wider than a pixel draws with them.
        pen.style = le32(r + 12) & (PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK);
        pen.width = std::max(0, s32(r + 16));
        pen.colour = colourOf(le32(r + 24));
        made = pen;
        break;
    }
    case EMR_EXTCREATEPEN: {
        if (n < 52)
            return;
        LogPen pen;
        pen.style = le32(r + 28);
        pen.width = std::max(0, s32(r + 32));
        pen.brushStyle = le32(r + 36);
        pen.colour = colourOf(le32(r + 40));
        pen.hatch = le32(r + 44);
        if (!(pen.style & PS_GEOMETRIC))
            pen.width = 0;
        const std::size_t entries = le32(r + 48);
        if ((pen.style & PS_STYLE_MASK) == 7) {
            if (entries > (n - 52) / 4 || entries == 0 || entries > 16) {
                pen.style = (pen.style & ~PS_STYLE_MASK);  // a style it cannot take: solid
            } else {
                for (std::size_t i = 0; i < entries; ++i)
                    pen.dashes.push_back(le32(r + 52 + 4 * i));
            }
        }
        if (pen.brushStyle == 1)  // BS_NULL: nothing drawn
            pen.style = (pen.style & ~PS_STYLE_MASK) | 5;
        made = pen;
        break;
    }
    case EMR_CREATEBRUSHINDIRECT: {
        if (n < 24)
            return;
        LogBrush brush;
        brush.style = le32(r + 12);
        brush.colour = colourOf(le32(r + 16));
        brush.hatch = le32(r + 20);
        if (brush.style != 1 && brush.style != 2)
            brush.style = 0;  // a pattern made with no bitmap: as a solid brush of its colour
        made = brush;
        break;
    }
    case EMR_CREATEDIBPATTERNBRUSHPT:
    case EMR_CREATEMONOBRUSH: {
        LogBrush brush;
        brush.style = type == EMR_CREATEMONOBRUSH ? 3 : 6;
        brush.monochrome = type == EMR_CREATEMONOBRUSH;
        brush.pattern = patternBrushImage(type, r, n, m_budget);
        if (m_budget.spent())
            return;
        if (brush.pattern.isNull())
            return;  // no object: GDI made none of a bitmap it cannot take
        made = brush;
        break;
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
        LogFont f;
        if (!logFontOf(r, n, f))
            return;
        made = f;
        break;
    }
    case EMR_CREATEPALETTE: {
        if (n < 16)
            return;
        Palette palette;
        const std::size_t count = std::min<std::size_t>(le16(r + 14), (n - 16) / 4);
        for (std::size_t i = 0; i < count; ++i)
            palette.colours.push_back(qRgb(r[16 + 4 * i], r[17 + 4 * i], r[18 + 4 * i]));
        made = palette;
        break;
    }
    default: return;
    }
    m_objects[index] = std::move(made);
}

void Player::selectObject(std::uint32_t index)
{
    std::optional<Object> o;
    if (index & 0x80000000u)
        o = stockObject(index & 0x7FFFFFFFu);
    else if (auto it = m_objects.find(index); it != m_objects.end())
        o = it->second;
    if (!o)
        return;
    if (auto *pen = std::get_if<LogPen>(&*o))
        m_dc.pen = *pen;
    else if (auto *brush = std::get_if<LogBrush>(&*o))
        m_dc.brush = *brush;
    else if (auto *font = std::get_if<LogFont>(&*o))
        m_dc.font = *font;
}

}  // namespace

void setFontStart(std::function<void()> start) { g_fontStart = std::move(start); }

double clipPrice(const DcState &dc)
{
    if (!dc.clip)
        return 0;
    double runs = 0;
    if (dc.clip->rectCount() > 1)
        for (const QRect &r : *dc.clip)
            runs += r.height();
    return double(dc.clip->rectCount()) * kPerClipRect + runs * kPerClipRun;
}

bool playEmf(const unsigned char *emf, std::size_t size, QImage &target, DrawBudget &budget)
{
    Player player(emf, size, target, budget);
    return player.play();
}

std::int64_t metafileAllowance(std::size_t bytes)
{
    constexpr std::int64_t kPerStarted64K = 300'000'000;
    // What the whole load spends besides the drawing (the drawing process started, the file checked
    // and the picture handed back and read) comes out of the first block, so that a picture of up to
    // 64 KB is loaded within the block's time, not drawn within it and loaded after.
    constexpr std::int64_t kLoading = 90'000'000;
    const std::int64_t blocks = std::max<std::int64_t>(1, std::int64_t((bytes + 65535) / 65536));
    return blocks > INT64_MAX / kPerStarted64K ? INT64_MAX : blocks * kPerStarted64K - kLoading;
}

QImage drawMetafile(const unsigned char *data, std::size_t size, bool wmf, int maxSide)
{
    std::vector<unsigned char> converted;
    // The bytes whose allowance the drawing has: the file's, or those of the EMF a WMF carries, so
    // that the WMF costs no more than that EMF given alone.
    std::size_t pricedBytes = size;
    // The frame, in hundredths of a millimetre: the EMF's own, or the one the placeable header gives
    // the EMF a WMF carries, which Windows draws filling it.
    std::optional<std::array<double, 2>> frame;
    if (wmf) {
        if (!wmfIsSound(data, size))
            return {};
        if (carriedEmf(data, size, converted)) {
            pricedBytes = converted.size();
            if (std::array<std::int32_t, 2> box; placeableFrame(data, size, box))
                frame = {{double(box[0]), double(box[1])}};
        } else if (!emfOfWmf(data, size, converted)) {
            return {};
        }
    } else if (!emfIsSound(data, size)) {
        return {};
    }
    const unsigned char *emf = wmf ? converted.data() : data;
    const std::size_t emfSize = wmf ? converted.size() : size;
    if (emfSize < 88)
        return {};
    if (!frame)
        frame = {{double(s32(emf + 32)) - s32(emf + 24), double(s32(emf + 36)) - s32(emf + 28)}};
    // At 150 dots an inch.
    const double inchesX = (*frame)[0] / 2540, inchesY = (*frame)[1] / 2540;
    if (!(inchesX > 0) || !(inchesY > 0))
        return {};
    double dpi = 150;
    const double longest = std::max(inchesX, inchesY) * dpi;
    if (longest > maxSide)
        dpi *= maxSide / longest;
    const int w = std::max(1, int(std::lround(inchesX * dpi))), h = std::max(1, int(std::lround(inchesY * dpi)));
    DrawBudget budget(metafileAllowance(pricedBytes));
    // The canvas is filled, then written and read back by the program.
    if (!budget.charge(std::int64_t(kPerCanvasPixel * double(w) * double(h))))
        return {};
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    const int dpm = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    if (!playEmf(emf, emfSize, image, budget))
        return {};
    return image;
}

}  // namespace platform::metafile
