#include "platform/picture/MetafileRepair.h"

#include "platform/picture/MetafileRecords.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <queue>
#include <string>
#include <unordered_map>

namespace platform::metafile {

namespace {

using Record = std::vector<unsigned char>;

Record record(std::uint32_t type, std::initializer_list<std::int32_t> fields)
{
    Record r(8 + 4 * fields.size());
    put32(&r[0], type);
    put32(&r[4], std::uint32_t(r.size()));
    std::size_t at = 8;
    for (std::int32_t f : fields) {
        put32(&r[at], std::uint32_t(f));
        at += 4;
    }
    return r;
}

// A RESTOREDC of the level, without an allocation: a file may hold millions of them.
std::array<unsigned char, 12> restoreRecord(std::int32_t level)
{
    std::array<unsigned char, 12> r;
    put32(&r[0], EMR_RESTOREDC);
    put32(&r[4], 12);
    put32(&r[8], std::uint32_t(level));
    return r;
}

// Records one after another in one run of bytes, as a file holds them: a file of millions of small
// records costs its bytes, not a vector and an allocation for each record.
class Records {
public:
    void push(const unsigned char *r, std::size_t size)
    {
        m_last = m_bytes.size();
        m_bytes.insert(m_bytes.end(), r, r + size);
        ++m_count;
    }
    void push(const Record &r) { push(r.data(), r.size()); }
    // Room for so many bytes, so that a run of millions of records is not copied as it grows.
    void reserve(std::size_t bytes) { m_bytes.reserve(bytes); }
    // Each record in turn: visit(type, record, size).
    template <typename Visit>
    void each(Visit &&visit) const
    {
        for (std::size_t at = 0; at < m_bytes.size();) {
            const std::size_t size = le32(&m_bytes[at + 4]);
            visit(le32(&m_bytes[at]), &m_bytes[at], size);
            at += size;
        }
    }
    // Those of other, or its first bytes of them.
    void push(const Records &other, std::size_t bytes = std::size_t(-1))
    {
        other.each([&](std::uint32_t, const unsigned char *r, std::size_t size) {
            if (std::size_t(r - other.m_bytes.data()) < bytes)
                push(r, size);
        });
    }
    void clear()
    {
        m_bytes.clear();
        m_count = 0;
        m_last = 0;
    }
    std::size_t count() const { return m_count; }
    std::size_t bytes() const { return m_bytes.size(); }
    const unsigned char *last() const { return m_count > 0 ? &m_bytes[m_last] : nullptr; }
    // The bytes, taken away.
    std::vector<unsigned char> taken()
    {
        std::vector<unsigned char> bytes;
        bytes.swap(m_bytes);
        clear();
        return bytes;
    }

private:
    std::vector<unsigned char> m_bytes;
    std::size_t m_count = 0;
    std::size_t m_last = 0;  // where the last record begins
};

// ---- Path brackets ------------------------------------------------------------------------------

struct Point {
    double x, y;
};

std::int32_t coordinate(double v)
{
    return std::int32_t(std::clamp(std::round(v), -2147483648.0, 2147483647.0));
}

// A closed figure as GDI adds it to a path: a start point, then lines (one point) and Bézier curves
// (two control points and an end point), back to the start.
struct Figure {
    Point start{};
    struct Segment {
        bool curve;
        Point p[3];
    };
    std::vector<Segment> segments;

    void line(Point to) { segments.push_back({false, {to, to, to}}); }
    void curve(Point c1, Point c2, Point to) { segments.push_back({true, {c1, c2, to}}); }

    // The same figure the other way round.
    Figure reversed() const
    {
        Figure r;
        r.start = start;
        for (std::size_t i = segments.size(); i-- > 0;) {
            const Point from = i == 0 ? start : segments[i - 1].p[2];
            if (segments[i].curve)
                r.curve(segments[i].p[1], segments[i].p[0], from);
            else
                r.line(from);
        }
        return r;
    }

    // MOVETOEX to the start, POLYLINETO and POLYBEZIERTO records for the runs of lines and curves,
    // CLOSEFIGURE.
    void appendRecords(Records &out) const
    {
        out.push(record(EMR_MOVETOEX, {coordinate(start.x), coordinate(start.y)}));
        for (std::size_t i = 0; i < segments.size();) {
            const bool curve = segments[i].curve;
            std::vector<Point> points;
            for (; i < segments.size() && segments[i].curve == curve; ++i) {
                if (curve)
                    points.insert(points.end(), segments[i].p, segments[i].p + 3);
                else
                    points.push_back(segments[i].p[0]);
            }
            Record r(28 + 8 * points.size());
            put32(&r[0], curve ? EMR_POLYBEZIERTO : EMR_POLYLINETO);
            put32(&r[4], std::uint32_t(r.size()));
            std::int32_t bounds[4] = {coordinate(points[0].x), coordinate(points[0].y), coordinate(points[0].x),
                                      coordinate(points[0].y)};
            std::size_t at = 28;
            for (const Point &p : points) {
                const std::int32_t x = coordinate(p.x), y = coordinate(p.y);
                bounds[0] = std::min(bounds[0], x);
                bounds[1] = std::min(bounds[1], y);
                bounds[2] = std::max(bounds[2], x);
                bounds[3] = std::max(bounds[3], y);
                put32(&r[at], std::uint32_t(x));
                put32(&r[at + 4], std::uint32_t(y));
                at += 8;
            }
            for (int k = 0; k < 4; ++k)
                put32(&r[8 + 4 * std::size_t(k)], std::uint32_t(bounds[k]));
            put32(&r[24], std::uint32_t(points.size()));
            out.push(r);
        }
        out.push(record(EMR_CLOSEFIGURE, {}));
    }
};

// The box of a shape record, left ≤ right and top ≤ bottom.
struct Box {
    double l, t, r, b;
};

Box boxAt(const unsigned char *p)
{
    const double l = std::int32_t(le32(p)), t = std::int32_t(le32(p + 4));
    const double r = std::int32_t(le32(p + 8)), b = std::int32_t(le32(p + 12));
    return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

// How far the control points of a quarter ellipse lie from its ends, in radii.
constexpr double kQuarter = 0.5522847498307936;

// Rectangles, ellipses and rounded rectangles go round counter-clockwise on the page (up the right
// side first) unless the arc direction says clockwise; a rectangle is an ellipse with corners of
// no size.
Figure roundedBox(const Box &box, double rx, double ry, bool clockwise)
{
    rx = std::min(rx, (box.r - box.l) / 2);
    ry = std::min(ry, (box.b - box.t) / 2);
    const double kx = rx * kQuarter, ky = ry * kQuarter;
    Figure f;
    f.start = {box.r, box.b - ry};
    const bool rounded = rx > 0 && ry > 0;
    auto corner = [&](Point c1, Point c2, Point to) {
        if (rounded)
            f.curve(c1, c2, to);
    };
    f.line({box.r, box.t + ry});
    corner({box.r, box.t + ry - ky}, {box.r - rx + kx, box.t}, {box.r - rx, box.t});
    f.line({box.l + rx, box.t});
    corner({box.l + rx - kx, box.t}, {box.l, box.t + ry - ky}, {box.l, box.t + ry});
    f.line({box.l, box.b - ry});
    corner({box.l, box.b - ry + ky}, {box.l + rx - kx, box.b}, {box.l + rx, box.b});
    f.line({box.r - rx, box.b});
    corner({box.r - rx + kx, box.b}, {box.r, box.b - ry + ky}, {box.r, box.b - ry});
    // Sides of no length (an ellipse has none) are left out.
    std::vector<Figure::Segment> kept;
    Point at = f.start;
    for (const Figure::Segment &s : f.segments) {
        if (!s.curve && s.p[0].x == at.x && s.p[0].y == at.y)
            continue;
        kept.push_back(s);
        at = s.p[2];
    }
    f.segments = std::move(kept);
    return clockwise ? f.reversed() : f;
}

bool isPathFigure(std::uint32_t type)
{
    switch (type) {
    case EMR_POLYBEZIER: case EMR_POLYGON: case EMR_POLYLINE: case EMR_POLYBEZIERTO: case EMR_POLYLINETO:
    case EMR_POLYPOLYLINE: case EMR_POLYPOLYGON: case EMR_ANGLEARC: case EMR_ARC: case EMR_CHORD: case EMR_PIE:
    case EMR_LINETO: case EMR_ARCTO: case EMR_POLYDRAW:
    case 85: case 86: case 87: case 88: case 89: case 90: case 91: case 92:  // the 16-bit poly records
        return true;
    default:
        return false;
    }
}

// Records that change the state of the device context or its objects and draw nothing.
bool isState(std::uint32_t type)
{
    switch (type) {
    case 9: case 10: case 11: case 12: case 13:                     // window, viewport, brush origin
    case 16: case 17: case 18: case 19: case 20: case 21: case 22:  // mapping, modes, alignment
    case 23: case 24: case 25:                                      // colour adjustment, colours
    case 26: case 28: case 29: case 30:                             // clipping
    case 31: case 32: case 33: case 34: case 35: case 36:           // scales, saved states, transforms
    case 37: case 38: case 39: case 40:                             // objects
    case 48: case 49: case 50: case 51: case 52:                    // palettes
    case 57: case 58:                                               // arc direction, miter limit
    case 75: case 82: case 93: case 94: case 95:                    // clip region, fonts, brushes, pens
    case 98: case 99: case 100: case 101: case 104: case 109:       // colour spaces, pixel format
    case 111: case 112: case 113: case 115: case 119: case 120: case 121: case 122:
        return true;
    default:
        return false;
    }
}

// The records a path is used or changed by once it is ended.
bool usesPath(std::uint32_t type)
{
    return type == EMR_FILLPATH || type == EMR_STROKEANDFILLPATH || type == EMR_STROKEPATH || type == EMR_SELECTCLIPPATH
           || type == EMR_FLATTENPATH || type == EMR_WIDENPATH;
}

// Whether a SETARCDIRECTION record names a direction GDI takes: AD_COUNTERCLOCKWISE (1) or
// AD_CLOCKWISE (2). It refuses any other, which changes nothing.
bool namesArcDirection(const unsigned char *r)
{
    const std::uint32_t direction = le32(r + 8);
    return direction == 1 || direction == 2;
}

// ---- The current position -----------------------------------------------------------------------

// The current position GDI holds, in logical units, and whether the library's own is at the same
// point. GDI keeps the position in the state a SAVEDC saves, in logical units as the mapping is (a
// restore brings back both, so the point is the one it was on the page at the save); the library
// keeps its own in logical units too, but through a restore it keeps the one it had. It also moves
// its own otherwise than GDI: to the last point of a polyline, a polygon, a Bézier curve, an arc, a
// chord or a pie, where GDI moves it for none of them; the other way round an angle arc; not at all
// for POLYDRAW; in a path bracket, to the start of a figure closed (CLOSEFIGURE, and the figures a
// rectangle, an ellipse or a rounded rectangle become), where GDI keeps it. So before each record
// that draws from the position, where the library's may be elsewhere, it is handed a MOVETOEX to
// GDI's (in a bracket that starts a new figure there, as GDI does after a closed figure or a shape).
// The advance of text drawn at the position (TA_UPDATECP) is the font's and the mapping's: the
// position is not known after it until the file next sets it, and the library's is left as it is.
class CurrentPosition {
public:
    // A SAVEDC, and a RESTOREDC of the level.
    void save() { saveState(m_saved, m_gdi); }
    void restore(std::int32_t level)
    {
        const Point before = m_gdi;
        restoreSaved(m_saved, level, m_gdi);
        if (!(m_gdi == before))
            m_inStep = false;
    }

    // The MOVETOEX to hand the library before the record, if it needs one.
    bool due(std::uint32_t type, Record &move) const
    {
        if (m_inStep || !m_gdi.known || !drawsFromPosition(type))
            return false;
        move = record(EMR_MOVETOEX, {m_gdi.x, m_gdi.y});
        return true;
    }

    // What the record, handed to the library as it is, does to both positions; inBracket while a
    // path bracket is open.
    void take(std::uint32_t type, const unsigned char *r, std::size_t size, bool inBracket, bool updatesPosition)
    {
        switch (type) {
        case EMR_MOVETOEX:
        case EMR_LINETO:
            if (size < 16) {
                lost();
                return;
            }
            alike({le32s(r + 8), le32s(r + 12)});
            return;
        case EMR_POLYLINETO: case EMR_POLYBEZIERTO: case EMR_POLYLINETO16: case 88: {  // POLYBEZIERTO16
            const bool wide = type == EMR_POLYLINETO || type == EMR_POLYBEZIERTO;
            const std::size_t count = size >= 28 ? le32(r + 24) : 0, each = wide ? 8 : 4;
            if (count == 0 || count > (size - 28) / each
                || ((type == EMR_POLYBEZIERTO || type == 88) && count % 3 != 0)) {
                m_inStep = false;  // GDI draws nothing for it
                return;
            }
            alike(pointAt(r + 28 + (count - 1) * each, wide));
            return;
        }
        case EMR_ARCTO:
            if (const Point end = size < 40 ? Point{0, 0, false} : arcEnd(r + 8); end.known)
                alike(end);
            else
                lost();
            return;
        case EMR_ANGLEARC:
            m_gdi = size < 28 ? Point{0, 0, false} : angleArcEnd(r + 8);
            m_inStep = false;
            return;
        case EMR_POLYDRAW:
        case EMR_POLYDRAW16:
            polyDraw(r, size, type == EMR_POLYDRAW);
            m_inStep = false;
            return;
        case EMR_POLYBEZIER: case EMR_POLYGON: case EMR_POLYLINE: case EMR_POLYPOLYLINE: case EMR_POLYPOLYGON:
        case EMR_ARC: case EMR_CHORD: case EMR_PIE:
        case EMR_POLYBEZIER16: case 86: case 87: case EMR_POLYPOLYLINE16: case EMR_POLYPOLYGON16:  // 16-bit polygon, polyline
            m_inStep = false;
            return;
        case EMR_CLOSEFIGURE:
        case EMR_RECTANGLE:
        case EMR_ELLIPSE:
        case EMR_ROUNDRECT:
            if (inBracket)
                m_inStep = false;
            return;
        case EMR_EXTTEXTOUTA: case EMR_EXTTEXTOUTW: case EMR_POLYTEXTOUTA: case EMR_POLYTEXTOUTW: case EMR_SMALLTEXTOUT:
            if (updatesPosition)
                lost();
            return;
        default:
            return;
        }
    }

    // The library was not handed what moved GDI's position (the figures of a path bracket thrown
    // away, or one that holds none).
    void leftBehind() { m_inStep = false; }

private:
    struct Point {
        std::int32_t x = 0, y = 0;
        bool known = true;
        bool operator==(const Point &) const = default;
    };

    static std::int32_t le32s(const unsigned char *p) { return std::int32_t(le32(p)); }
    static Point pointAt(const unsigned char *p, bool wide)
    {
        if (wide)
            return {le32s(p), le32s(p + 4)};
        return {std::int16_t(le16(p)), std::int16_t(le16(p + 2))};
    }

    // Records that draw from the current position: a line or curve to a point, an arc after a line
    // from it, PolyDraw's first figure. (Text aligned at it the library draws at the point the record
    // gives.)
    static bool drawsFromPosition(std::uint32_t type)
    {
        switch (type) {
        case EMR_LINETO: case EMR_POLYLINETO: case EMR_POLYBEZIERTO: case EMR_POLYLINETO16: case 88:
        case EMR_ARCTO: case EMR_ANGLEARC: case EMR_POLYDRAW: case EMR_POLYDRAW16:
            return true;
        default:
            return false;
        }
    }

    void alike(Point p)
    {
        m_gdi = p;
        m_inStep = true;
    }
    void lost()
    {
        m_gdi.known = false;
        m_inStep = false;
    }

    // Where ARCTO leaves the position: the end of its arc, where the line from the centre of its
    // box through its end point meets the ellipse the box bounds (not known for a box of no width or
    // height).
    static Point arcEnd(const unsigned char *p)
    {
        const Box box = boxAt(p);
        const double width = box.r - box.l, height = box.b - box.t;
        const double cx = (box.l + box.r) / 2, cy = (box.t + box.b) / 2;
        if (!(width > 0) || !(height > 0))
            return {0, 0, false};
        const double angle = std::atan2((le32s(p + 28) - cy) / height, (le32s(p + 24) - cx) / width);
        return {coordinate(cx + std::cos(angle) * width / 2), coordinate(cy + std::sin(angle) * height / 2)};
    }

    // Where ANGLEARC leaves it: the end of the arc, the start angle and the sweep in degrees
    // counter-clockwise, up the page being towards smaller y.
    static Point angleArcEnd(const unsigned char *p)
    {
        float start, sweep;
        std::memcpy(&start, p + 12, 4);
        std::memcpy(&sweep, p + 16, 4);
        const double angle = (double(start) + double(sweep)) * 3.14159265358979323846 / 180, radius = le32(p + 8);
        if (!std::isfinite(angle))
            return Point{0, 0, false};
        return {coordinate(le32s(p) + std::cos(angle) * radius), coordinate(le32s(p + 4) - std::sin(angle) * radius)};
    }

    // POLYDRAW: the last point, or the start of its figure where that point closes it; nothing for
    // a run of types GDI refuses (a type of no kind, Bézier points not in threes).
    void polyDraw(const unsigned char *r, std::size_t size, bool wide)
    {
        constexpr unsigned char kClose = 1, kLineTo = 2, kBezierTo = 4, kMoveTo = 6;
        const std::size_t each = wide ? 8 : 4;
        const std::size_t count = size >= 28 ? le32(r + 24) : 0;
        if (count == 0 || count > (size - 28) / (each + 1))
            return;
        const unsigned char *types = r + 28 + count * each;
        Point start = m_gdi, last = m_gdi;
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char t = types[i];
            if (t == kBezierTo && i + 2 < count && types[i + 1] == kBezierTo && (types[i + 2] & ~kClose) == kBezierTo)
                i += 2;
            else if (t != kMoveTo && t != kLineTo && t != (kLineTo | kClose))
                return;
        }
        for (std::size_t i = 0; i < count; ++i) {
            last = pointAt(r + 28 + i * each, wide);
            if (types[i] == kMoveTo)
                start = last;
            if (types[i] & kClose)
                last = start;
        }
        m_gdi = last;
    }

    Point m_gdi;            // GDI's, at (0, 0) in every device context
    bool m_inStep = true;   // the library's is at the same point
    std::vector<Point> m_saved;  // by SAVEDC
};

class PathRewriter {
public:
    explicit PathRewriter(Records &out) : m_out(out) {}

    void take(std::uint32_t type, const unsigned char *r, std::size_t size)
    {
        if (type == EMR_SAVEDC) {
            saveState(m_saved, m_kept);
            m_position.save();
        }
        if (type == EMR_RESTOREDC) {
            const std::int32_t level = size >= 12 ? std::int32_t(le32(r + 8)) : 0;
            restoreSaved(m_saved, level, m_kept);
            m_position.restore(level);
        }
        if (type == EMR_SETARCDIRECTION && size >= 12 && namesArcDirection(r))
            m_kept.clockwise = le32(r + 8) == 2;
        if (type == kSetTextAlign && size >= 12)
            m_kept.updatesPosition = le32(r + 8) & kTaUpdateCp;
        Record move;
        if (m_position.due(type, move)) {
            pass(EMR_MOVETOEX, move.data(), move.size());
            m_position.take(EMR_MOVETOEX, move.data(), move.size(), m_open, false);
        }
        pass(type, r, size);
        m_position.take(type, r, size, m_open, m_kept.updatesPosition);
    }

    // The end of the records: a bracket still open is never ended, and draws nothing.
    void finish()
    {
        if (m_open)
            discard();
    }

private:
    static constexpr std::uint32_t kSetTextAlign = 22, kTaUpdateCp = 1;

    void pass(std::uint32_t type, const unsigned char *r, std::size_t size)
    {
        if (m_open)
            takeInBracket(type, r, size);
        else
            takeOutside(type, r, size);
    }

    void takeOutside(std::uint32_t type, const unsigned char *r, std::size_t size)
    {
        if (type == EMR_BEGINPATH) {
            m_open = true;
            m_ended = false;
            m_figures = false;
            m_bracket.clear();
            m_bracket.push(r, size);
            m_replay.clear();
            m_lastDrawn = 0;
            return;
        }
        if (type == EMR_ENDPATH || type == EMR_CLOSEFIGURE || type == EMR_GDICOMMENT)
            return;
        if (usesPath(type) || type == EMR_ABORTPATH) {
            if (!m_ended)
                return;
            m_ended = type == EMR_FLATTENPATH || type == EMR_WIDENPATH;
        }
        m_out.push(r, size);
    }

    void takeInBracket(std::uint32_t type, const unsigned char *r, std::size_t size)
    {
        if (type == EMR_ENDPATH) {
            end(r, size);
        } else if (type == EMR_ABORTPATH) {
            discard();
        } else if (type == EMR_BEGINPATH) {
            discard();
            takeOutside(type, r, size);
        } else if (isPathFigure(type)) {
            m_bracket.push(r, size);
            m_figures = true;
        } else if (type == EMR_MOVETOEX || type == EMR_CLOSEFIGURE) {
            m_bracket.push(r, size);
        } else if ((type == EMR_RECTANGLE || type == EMR_ELLIPSE) && size >= 24) {
            const Box box = boxAt(r + 8);
            const bool ellipse = type == EMR_ELLIPSE;
            roundedBox(box, ellipse ? (box.r - box.l) / 2 : 0, ellipse ? (box.b - box.t) / 2 : 0, m_kept.clockwise)
                .appendRecords(m_bracket);
            m_figures = true;
        } else if (type == EMR_ROUNDRECT && size >= 32) {
            const Box box = boxAt(r + 8);
            roundedBox(box, std::abs(double(std::int32_t(le32(r + 24)))) / 2,
                       std::abs(double(std::int32_t(le32(r + 28)))) / 2, m_kept.clockwise)
                .appendRecords(m_bracket);
            m_figures = true;
        } else if (usesPath(type) || type == EMR_GDICOMMENT) {
            // A path is used only once it is ended.
        } else if (isState(type)) {
            m_bracket.push(r, size);
            // Drawing taken out of the bracket sees the state the bracket had made up to there;
            // saving, restoring and deleting are left to the bracket itself.
            if (type != EMR_SAVEDC && type != EMR_RESTOREDC && type != EMR_DELETEOBJECT)
                m_replay.push(r, size);
        } else {
            m_replay.push(r, size);
            m_lastDrawn = m_replay.bytes();
        }
    }

    // The bracket's own drawing first, in a state saved and restored around it; then the bracket,
    // when it holds a figure, else only its state.
    void end(const unsigned char *r, std::size_t size)
    {
        if (m_lastDrawn > 0) {
            m_out.push(record(EMR_SAVEDC, {}));
            m_out.push(m_replay, m_lastDrawn);
            m_out.push(record(EMR_RESTOREDC, {-1}));
        }
        if (m_figures) {
            m_out.push(m_bracket);
            m_out.push(r, size);
        } else {
            keepState();
        }
        m_ended = m_figures;
        m_open = false;
    }

    // A path thrown away draws nothing; the state the bracket set stays set.
    void discard()
    {
        keepState();
        m_ended = false;
        m_open = false;
    }

    void keepState()
    {
        m_position.leftBehind();
        m_bracket.each([&](std::uint32_t type, const unsigned char *r, std::size_t size) {
            if (isState(type))
                m_out.push(r, size);
        });
    }

    Records &m_out;
    bool m_open = false;     // between BEGINPATH and ENDPATH
    bool m_ended = false;    // a path ended and not yet used
    bool m_figures = false;  // the open bracket holds a figure
    Records m_bracket;            // the open bracket: BEGINPATH, figures and state
    Records m_replay;             // its state and its drawing, to be drawn before it
    std::size_t m_lastDrawn = 0;  // how many bytes of m_replay to draw
    // What a SAVEDC keeps of what is followed here: the arc direction and whether text is drawn at
    // the current position.
    struct Kept {
        bool clockwise = false;
        bool updatesPosition = false;
    };
    Kept m_kept;
    std::vector<Kept> m_saved;  // by SAVEDC
    CurrentPosition m_position;
};

// ---- XML ----------------------------------------------------------------------------------------

bool xmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

class XmlCheck {
public:
    explicit XmlCheck(std::string_view s) : m_s(s) {}

    bool run()
    {
        if (startsWith("<?") && !declaration())
            return false;
        if (!misc())
            return false;
        if (!atEnd() && m_s[m_at] == '<' && element() && misc())
            return atEnd();
        return false;
    }

private:
    // Namespace prefixes and the names they stand for.
    using Scope = std::map<std::string, std::string>;

    bool atEnd() const { return m_at >= m_s.size(); }
    bool startsWith(std::string_view t) const { return m_s.substr(m_at, t.size()) == t; }

    // The XML declaration: version 1.0, then the encoding (UTF-8) and whether it stands alone, each
    // when given.
    bool declaration()
    {
        if (!startsWith("<?xml"))
            return false;
        m_at += 5;
        static const char *const names[] = {"version", "encoding", "standalone"};
        std::size_t next = 0;
        while (true) {
            const bool spaced = space();
            if (startsWith("?>")) {
                m_at += 2;
                return next > 0;
            }
            std::string_view attribute, value;
            if (!spaced || !name(attribute) || !assignedValue(value))
                return false;
            std::size_t k = next;
            while (k < 3 && attribute != names[k])
                ++k;
            std::string upper(value);
            std::transform(upper.begin(), upper.end(), upper.begin(),
                           [](char c) { return char(std::toupper(static_cast<unsigned char>(c))); });
            const bool fits = k == 0 ? value == "1.0" : k == 1 ? upper == "UTF-8" : k == 2 && (value == "yes" || value == "no");
            if (!fits || (k > 0 && next == 0))
                return false;
            next = k + 1;
        }
    }

    // "=" and a quoted value after an attribute's name (the value without its quotes).
    bool assignedValue(std::string_view &value)
    {
        space();
        if (atEnd() || m_s[m_at] != '=')
            return false;
        ++m_at;
        space();
        if (atEnd() || (m_s[m_at] != '"' && m_s[m_at] != '\''))
            return false;
        const char quote = m_s[m_at++];
        const std::size_t end = m_s.find(quote, m_at);
        if (end == std::string_view::npos)
            return false;
        value = m_s.substr(m_at, end - m_at);
        m_at = end + 1;
        return true;
    }

    // Whitespace and comments outside the root element.
    bool misc()
    {
        while (!atEnd()) {
            const char c = m_s[m_at];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
                ++m_at;
            else if (startsWith("<!--")) {
                if (!comment())
                    return false;
            } else
                return true;
        }
        return true;
    }

    bool comment()
    {
        const std::size_t end = m_s.find("--", m_at + 4);
        if (end == std::string_view::npos || m_s.substr(end, 3) != "-->" || !characters(m_s.substr(m_at + 4, end - m_at - 4)))
            return false;
        m_at = end + 3;
        return true;
    }

    // UTF-8 of characters XML carries.
    static bool characters(std::string_view t)
    {
        for (std::size_t i = 0; i < t.size();) {
            const auto b = static_cast<unsigned char>(t[i]);
            const int more = b < 0x80 ? 0 : b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : -1;
            if (more < 0 || t.size() - i <= std::size_t(more))
                return false;
            char32_t c = more == 0 ? b : b & (0x3F >> more);
            for (int k = 1; k <= more; ++k) {
                const auto n = static_cast<unsigned char>(t[i + std::size_t(k)]);
                if ((n & 0xC0) != 0x80)
                    return false;
                c = c << 6 | (n & 0x3F);
            }
            const char32_t least[] = {0, 0x80, 0x800, 0x10000};
            if (c < least[more] || !xmlChar(c))
                return false;
            i += std::size_t(more) + 1;
        }
        return true;
    }

    static bool nameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
    static bool nameChar(char c) { return nameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

    // A name of ASCII letters, digits, "-", "." and "_" with at most one prefix.
    bool name(std::string_view &out)
    {
        const std::size_t from = m_at;
        int colons = 0;
        if (atEnd() || !nameStart(m_s[m_at]))
            return false;
        while (!atEnd() && (nameChar(m_s[m_at]) || m_s[m_at] == ':')) {
            if (m_s[m_at] == ':') {
                if (++colons > 1 || m_at + 1 >= m_s.size() || !nameStart(m_s[m_at + 1]))
                    return false;
            }
            ++m_at;
        }
        out = m_s.substr(from, m_at - from);
        return true;
    }

    bool space()
    {
        const std::size_t from = m_at;
        while (!atEnd() && (m_s[m_at] == ' ' || m_s[m_at] == '\t' || m_s[m_at] == '\n' || m_s[m_at] == '\r'))
            ++m_at;
        return m_at > from;
    }

    // Character data up to the next markup (or the end of an attribute value): references to the
    // predefined entities and to characters XML carries only.
    bool text(std::string_view t, bool attribute)
    {
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i] == '<')
                return false;
            if (!attribute && t.substr(i, 3) == "]]>")
                return false;
            if (t[i] != '&')
                continue;
            const std::size_t end = t.find(';', i);
            if (end == std::string_view::npos)
                return false;
            const std::string_view ref = t.substr(i + 1, end - i - 1);
            if (ref == "amp" || ref == "lt" || ref == "gt" || ref == "quot" || ref == "apos") {
            } else if (ref.size() >= 2 && ref[0] == '#') {
                const bool hex = ref[1] == 'x';
                const std::string_view digits = ref.substr(hex ? 2 : 1);
                if (digits.empty() || digits.size() > 8)
                    return false;
                char32_t c = 0;
                for (char d : digits) {
                    int v = d >= '0' && d <= '9' ? d - '0' : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                                                         : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10 : -1;
                    if (v < 0)
                        return false;
                    c = c * (hex ? 16 : 10) + char32_t(v);
                }
                if (!xmlChar(c))
                    return false;
            } else {
                return false;
            }
            i = end;
        }
        return characters(t);
    }

    static std::string_view prefixOf(std::string_view qname)
    {
        const std::size_t colon = qname.find(':');
        return colon == std::string_view::npos ? std::string_view() : qname.substr(0, colon);
    }

    bool element()
    {
        // The names of the open elements (and whether each declared namespaces), and the
        // namespaces in scope where they change.
        std::vector<std::pair<std::string_view, bool>> open;
        std::vector<Scope> scopes{Scope{{"xml", "http://www.w3.org/XML/1998/namespace"}}};
        while (true) {
            // A start tag.
            ++m_at;
            std::string_view tag;
            if (!name(tag))
                return false;
            std::vector<std::pair<std::string_view, std::string_view>> attributes;
            bool declares = false;
            while (true) {
                const bool spaced = space();
                if (atEnd())
                    return false;
                if (m_s[m_at] == '>' || startsWith("/>"))
                    break;
                std::string_view attribute, value;
                if (!spaced || !name(attribute) || !assignedValue(value) || !text(value, true))
                    return false;
                attributes.emplace_back(attribute, value);
                declares = declares || attribute.substr(0, 6) == "xmlns:";
            }
            Scope declared;
            if (declares)
                declared = scopes.back();
            for (const auto &[attribute, value] : attributes) {
                const bool reserved = value == "http://www.w3.org/XML/1998/namespace" || value == "http://www.w3.org/2000/xmlns/";
                const bool plain = value.find('&') == std::string_view::npos;
                if (attribute.substr(0, 6) == "xmlns:") {
                    const std::string_view prefix = attribute.substr(6);
                    if (value.empty() || prefix == "xml" || prefix == "xmlns" || reserved || !plain)
                        return false;
                    declared[std::string(prefix)] = std::string(value);
                } else if (attribute == "xmlns" && (reserved || !plain)) {
                    return false;
                }
            }
            const Scope &scope = declares ? declared : scopes.back();
            const auto uriOf = [&](std::string_view prefix) -> const std::string * {
                const auto found = scope.find(std::string(prefix));
                return found == scope.end() ? nullptr : &found->second;
            };
            // Each attribute once, by its name and by its namespace and local name.
            std::vector<std::string> seen;
            for (const auto &[attribute, value] : attributes) {
                const std::string_view prefix = prefixOf(attribute);
                if (prefix == "xmlns" || attribute == "xmlns" || prefix.empty()) {
                    seen.push_back("\n" + std::string(attribute));
                    continue;
                }
                const std::string *uri = uriOf(prefix);
                if (!uri)
                    return false;
                seen.push_back(*uri + "\n" + std::string(attribute.substr(prefix.size() + 1)));
            }
            std::sort(seen.begin(), seen.end());
            if (std::adjacent_find(seen.begin(), seen.end()) != seen.end())
                return false;
            const std::string_view prefix = prefixOf(tag);
            if (!prefix.empty() && (prefix == "xmlns" || prefix == "xml" || !uriOf(prefix)))
                return false;
            if (startsWith("/>")) {
                m_at += 2;
            } else {
                ++m_at;
                open.emplace_back(tag, declares);
                if (declares)
                    scopes.push_back(std::move(declared));
            }
            // Content up to the next start tag, or the end of the root element.
            while (!open.empty()) {
                const std::size_t lt = m_s.find('<', m_at);
                if (lt == std::string_view::npos || !text(m_s.substr(m_at, lt - m_at), false))
                    return false;
                m_at = lt;
                if (startsWith("<![CDATA[")) {
                    const std::size_t end = m_s.find("]]>", m_at + 9);
                    if (end == std::string_view::npos || !characters(m_s.substr(m_at + 9, end - m_at - 9)))
                        return false;
                    m_at = end + 3;
                } else if (startsWith("<!--")) {
                    if (!comment())
                        return false;
                } else if (startsWith("</")) {
                    m_at += 2;
                    std::string_view closing;
                    if (!name(closing) || closing != open.back().first)
                        return false;
                    space();
                    if (atEnd() || m_s[m_at] != '>')
                        return false;
                    ++m_at;
                    if (open.back().second)
                        scopes.pop_back();
                    open.pop_back();
                } else {
                    break;
                }
            }
            if (open.empty())
                return true;
            if (m_s[m_at] != '<' || startsWith("<!") || startsWith("<?"))
                return false;
        }
    }

    std::string_view m_s;
    std::size_t m_at = 0;
};

// ---- Saved states -------------------------------------------------------------------------------

// How logical units map to the page: the map mode, the window and viewport extents and origins.
struct Mapping {
    std::int32_t mode = 1;  // MM_TEXT
    std::array<std::int32_t, 2> windowExtent{1, 1}, viewportExtent{1, 1}, windowOrigin{0, 0}, viewportOrigin{0, 0};
    bool operator==(const Mapping &) const = default;
};

constexpr std::int32_t kMmText = 1, kMmTwips = 6, kMmIsotropic = 7, kMmAnisotropic = 8;

// Whether a map mode's extents are the file's to set: in the modes of fixed units GDI holds extents
// of its own, and ignores the records that set or scale them.
bool extentsOfTheFile(std::int32_t mode) { return mode == kMmIsotropic || mode == kMmAnisotropic; }

// The mapping GDI holds after a record, from the one before it. A mode of fixed units brings its own
// extents: MM_TEXT one unit to a pixel, the metric and English modes the reference device's size in
// the mode's units (from the header, in millimetres) against its size in pixels, up the page; an
// isotropic or anisotropic mode keeps the extents it finds. Extents change only in those two modes,
// and never to 0 (GDI refuses an extent of 0, and a scale by 0 or of no denominator); a scale is
// that of the extents held, in whole units. In the isotropic mode each change of an extent is
// followed by GDI's fit of the viewport to the window: the one of its extents that makes a unit the
// longer on the reference device is shortened until a unit is as long across as down, each keeping
// its sign.
class MappingRules {
public:
    // The reference device of the EMF header at header (which passed emfIsSound).
    explicit MappingRules(const unsigned char *header)
        : m_pixels{std::int32_t(le32(header + 72)), std::int32_t(le32(header + 76))},
          m_millimetres{std::int32_t(le32(header + 80)), std::int32_t(le32(header + 84))}
    {
    }

    static bool changes(std::uint32_t type)
    {
        return type == EMR_SETMAPMODE || (type >= EMR_SETWINDOWEXTEX && type <= EMR_SETVIEWPORTORGEX)
               || type == EMR_SCALEVIEWPORTEXTEX || type == EMR_SCALEWINDOWEXTEX;
    }

    void take(std::uint32_t type, const unsigned char *r, std::size_t size, Mapping &m) const
    {
        auto field = [&](std::size_t k) { return std::int32_t(le32(r + 8 + 4 * k)); };
        const bool own = extentsOfTheFile(m.mode);
        switch (type) {
        case EMR_SETMAPMODE:
            if (size >= 12 && field(0) >= kMmText && field(0) <= kMmAnisotropic) {
                m.mode = field(0);
                if (!extentsOfTheFile(m.mode))
                    fixedExtents(m);
            }
            break;
        case EMR_SETWINDOWEXTEX:
        case EMR_SETVIEWPORTEXTEX:
            if (own && size >= 16 && field(0) != 0 && field(1) != 0) {
                (type == EMR_SETWINDOWEXTEX ? m.windowExtent : m.viewportExtent) = {field(0), field(1)};
                fitIsotropic(m);
            }
            break;
        case EMR_SCALEWINDOWEXTEX:
        case EMR_SCALEVIEWPORTEXTEX:
            if (own && size >= 24) {
                std::array<std::int32_t, 2> &extent = type == EMR_SCALEWINDOWEXTEX ? m.windowExtent : m.viewportExtent;
                const std::array<std::int32_t, 2> scaled = {scale(extent[0], field(0), field(1)), scale(extent[1], field(2), field(3))};
                if (scaled[0] != 0 && scaled[1] != 0) {
                    extent = scaled;
                    fitIsotropic(m);
                }
            }
            break;
        case EMR_SETWINDOWORGEX:
        case EMR_SETVIEWPORTORGEX:
            if (size >= 16)
                (type == EMR_SETWINDOWORGEX ? m.windowOrigin : m.viewportOrigin) = {field(0), field(1)};
            break;
        default:
            break;
        }
    }

private:
    static std::int32_t scale(std::int32_t extent, std::int32_t numerator, std::int32_t denominator)
    {
        if (denominator == 0)
            return 0;
        return std::int32_t(std::clamp<std::int64_t>(std::int64_t(extent) * numerator / denominator, INT32_MIN, INT32_MAX));
    }

    void fitIsotropic(Mapping &m) const
    {
        if (m.mode != kMmIsotropic)
            return;
        // How long a unit is across and down, in millimetres of the reference device.
        double across = std::abs(double(m.viewportExtent[0]) / m.windowExtent[0]) * m_millimetres[0] / std::max(m_pixels[0], 1);
        double down = std::abs(double(m.viewportExtent[1]) / m.windowExtent[1]) * m_millimetres[1] / std::max(m_pixels[1], 1);
        if (!(across > 0) || !(down > 0) || across == down)
            return;
        const std::size_t longer = across > down ? 0 : 1;
        std::int32_t &extent = m.viewportExtent[longer];
        const double shortened = std::floor(extent * (longer == 0 ? down / across : across / down) + 0.5);
        extent = shortened == 0 ? (extent < 0 ? -1 : 1) : std::int32_t(shortened);
    }

    void fixedExtents(Mapping &m) const
    {
        if (m.mode == kMmText) {
            m.windowExtent = {1, 1};
            m.viewportExtent = {1, 1};
            return;
        }
        // Units of the mode to a millimetre: MM_LOMETRIC, MM_HIMETRIC, MM_LOENGLISH, MM_HIENGLISH, MM_TWIPS.
        static constexpr double kUnits[] = {10, 100, 100 / 25.4, 1000 / 25.4, 1440 / 25.4};
        const double units = kUnits[std::clamp(m.mode, 2, kMmTwips) - 2];
        for (int axis : {0, 1}) {
            m.windowExtent[std::size_t(axis)] = std::int32_t(std::lround(m_millimetres[axis] * units));
            m.viewportExtent[std::size_t(axis)] = axis == 0 ? m_pixels[axis] : -m_pixels[axis];
        }
    }

    std::int32_t m_pixels[2], m_millimetres[2];
};

// What the library keeps of a state in its copy of it, as the records it is handed make it, so that
// states alike are one copy: the world transform; what the objects selected put into the state (the
// library copies out a brush's colour and style, a pattern brush's bitmap among them, a pen's colour,
// style and width, a font's all, as it selects the object; a stock brush or pen sets its colour and
// style, the null ones the style alone), each named by the record that made the object or by the
// stock object; the value of each record that sets one; and the mapping GDI restores with it. A
// change that is not followed here (clipping, a path, a palette's entries, a record of no known kind)
// makes a state like no other.
struct KeptState {
    WorldTransform world;
    Mapping mapping;
    enum Drawn { FillColour, FillStyle, PenColour, PenStyle, PenWidth, Font, kDrawn };
    std::array<std::uint32_t, kDrawn> drawn{};
    // The records that set one value, and that value: the record's first eight bytes after its type
    // and size (four for a record of one field).
    static constexpr std::uint32_t kSettings[] = {13, 16, 18, 19, 20, 21, 22, 24, 25, 57, 58, 98, 115, 120};
    std::array<std::uint64_t, std::size(kSettings)> settings{};
    std::uint32_t settingsGiven = 0;
    std::uint64_t unfollowed = 0;

    bool operator==(const KeptState &) const = default;

    struct Hash {
        std::size_t operator()(const KeptState &s) const
        {
            std::uint64_t h = 14695981039346656037ull;
            auto mix = [&](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
            for (double v : s.world.m)
                mix(v == 0 ? 0 : std::bit_cast<std::uint64_t>(v));  // 0 and -0 are one transform
            mix(std::uint64_t(std::uint32_t(s.mapping.mode)));
            for (const auto *pair : {&s.mapping.windowExtent, &s.mapping.viewportExtent, &s.mapping.windowOrigin, &s.mapping.viewportOrigin})
                mix(std::uint64_t(std::uint32_t((*pair)[0])) << 32 | std::uint32_t((*pair)[1]));
            for (std::uint32_t v : s.drawn)
                mix(v);
            for (std::uint64_t v : s.settings)
                mix(v);
            mix(s.settingsGiven);
            mix(s.unfollowed);
            return std::size_t(h);
        }
    };
};

// Follows what a record other than a save, a restore, a world transform or a change of the mapping
// does to the state the library keeps, the library's object table as it makes it: a brush (of a
// colour or of a pattern), pen or font made into a place sets what that place puts into a state
// selecting it (a pen made where a brush was, and not deleted, leaves the brush's, which the library
// selects first), other objects nothing; a delete empties the place.
class KeptStateRules {
public:
    explicit KeptStateRules(std::size_t objectPlaces) : m_places(objectPlaces) {}

    void take(std::uint32_t type, const unsigned char *r, std::size_t size, KeptState &state)
    {
        const std::uint32_t index = size >= 12 ? le32(r + 8) : 0;
        Place *place = size >= 12 && index < m_places.size() ? &m_places[index] : nullptr;
        switch (type) {
        case EMR_HEADER: case EMR_EOF: case EMR_MOVETOEX:  // no part of a state copied (the position neither)
        case 49: case 99: case 122:                        // palettes, colour spaces: the library makes
            return;                                        // nothing of them
        case EMR_CREATEBRUSHINDIRECT:
        case EMR_CREATEMONOBRUSH:
        case EMR_CREATEDIBPATTERNBRUSHPT:
        case EMR_CREATEPEN:
        case EMR_EXTCREATEPEN:
        case EMR_EXTCREATEFONTINDIRECTW:
            if (place)
                (type == EMR_CREATEPEN || type == EMR_EXTCREATEPEN ? place->pen : type == EMR_EXTCREATEFONTINDIRECTW ? place->font : place->fill) = ++m_made;
            return;
        case EMR_DELETEOBJECT:
            if (place)
                *place = Place();
            return;
        case EMR_SELECTOBJECT:
            if (size < 12)
                break;
            selected(index, state);
            return;
        default: {
            const auto *setting = std::find(std::begin(KeptState::kSettings), std::end(KeptState::kSettings), type);
            const std::size_t bytes = type == 13 || type == 120 ? 8 : 4;
            if (setting == std::end(KeptState::kSettings) || size < 8 + bytes)
                break;
            if (type == EMR_SETARCDIRECTION && !namesArcDirection(r))
                return;
            const std::size_t k = std::size_t(setting - std::begin(KeptState::kSettings));
            state.settings[k] = le32(r + 8) | (bytes == 8 ? std::uint64_t(le32(r + 12)) << 32 : 0);
            state.settingsGiven |= 1u << k;
            return;
        }
        }
        state.unfollowed = ++m_unfollowed;
    }

private:
    // What a place of the library's table puts into a state selecting it, by the record that made
    // each: a brush's, a pen's or a font's (0 for none).
    struct Place {
        std::uint32_t fill = 0, pen = 0, font = 0;
    };

    void selected(std::uint32_t index, KeptState &state) const
    {
        using D = KeptState::Drawn;
        if (index & 0x80000000u) {
            // Stock brushes and pens: white, light grey, grey, dark grey, black, null; white, black, null.
            const std::uint32_t stock = index & 0x7FFFFFFFu;
            if (stock <= 4)
                state.drawn[D::FillColour] = state.drawn[D::FillStyle] = index;
            else if (stock == 5)
                state.drawn[D::FillStyle] = index;
            else if (stock == 6 || stock == 7)
                state.drawn[D::PenColour] = state.drawn[D::PenStyle] = index;
            else if (stock == 8)
                state.drawn[D::PenStyle] = index;
            return;
        }
        if (index >= m_places.size())
            return;
        const Place &place = m_places[index];
        if (place.fill)
            state.drawn[D::FillColour] = state.drawn[D::FillStyle] = place.fill;
        else if (place.pen)
            state.drawn[D::PenColour] = state.drawn[D::PenStyle] = state.drawn[D::PenWidth] = place.pen;
        else if (place.font)
            state.drawn[D::Font] = place.font;
    }

    std::vector<Place> m_places;
    std::uint32_t m_made = 0;
    std::uint64_t m_unfollowed = 0;
};

// A SAVEDC beyond the deepest states nest is left out, and so is a RESTOREDC that names no saved
// state (a negative level beyond what was saved, a level of 0, a record too short to hold one):
// Windows does nothing for it, and the library gives up on the file. Each one left restores as a
// level counted back from the last state saved (a positive level names a state by its depth). A
// save followed by nothing but records that only set a value the restore brings back (settingOnly)
// before a restore takes it back is left out with those records and its part of the restore: the
// state restored is the one in use, so that GDI changes nothing for them, and a file of such saves
// by the million hands the library none of them. Anything else after a save hands on the save and
// all that was held back after it; so do more records held back than kMostHeld, so that a state of
// millions of settings costs no memory of its own.
class SavesAndRestores {
public:
    // Hands on (emit(type, record, size)) what goes on for the record: nothing, the record, a
    // restore it is rewritten into, or the saves and settings held back before it and then the
    // record. A setting may be held back until a later record: it must stay where it is until then
    // (the file's own bytes).
    template <typename Emit>
    void take(std::uint32_t type, const unsigned char *r, std::size_t size, Emit &&emit)
    {
        if (type == EMR_SAVEDC) {
            if (m_depth < kMostSavedStates) {
                ++m_depth;
                m_heldSaves.push_back(m_held.size());
                m_held.push_back({type, saveRecord().data(), saveRecord().size()});
            }
            return;
        }
        if (type == EMR_RESTOREDC) {
            const std::size_t back = statesRestored(size >= 12 ? std::int32_t(le32(r + 8)) : 0, m_depth);
            if (back == 0)
                return;
            m_depth -= back;
            const std::size_t saves = m_heldSaves.size();
            const std::size_t held = std::min(back, saves);
            // What was held back from the first save taken back on is undone by the restore.
            m_held.resize(m_heldSaves[saves - held]);
            m_heldSaves.resize(saves - held);
            if (back == held)
                return;
            // The saves held back and taken back by the restore were never restored to.
            const auto restore = restoreRecord(-std::int32_t(back - held));
            emit(type, restore.data(), restore.size());
            return;
        }
        if (!m_heldSaves.empty() && m_held.size() < kMostHeld && settingOnly(type, size)) {
            m_held.push_back({type, r, size});
            return;
        }
        release(emit);
        emit(type, r, size);
    }

private:
    static const Record &saveRecord()
    {
        static const Record save = record(EMR_SAVEDC, {});
        return save;
    }

    // Records that set a value of the device context which a restore brings back and do nothing
    // else, whole: the settings a state is known by (KeptState), the mapping (MappingRules) and the
    // world transform. The current position, clipping, paths and objects are not among them.
    static bool settingOnly(std::uint32_t type, std::size_t size)
    {
        std::size_t whole = 0;
        if (std::find(std::begin(KeptState::kSettings), std::end(KeptState::kSettings), type) != std::end(KeptState::kSettings))
            whole = type == EMR_SETBRUSHORGEX || type == 120 ? 16 : 12;
        else if (type == EMR_SETMAPMODE)
            whole = 12;
        else if (type == EMR_SCALEVIEWPORTEXTEX || type == EMR_SCALEWINDOWEXTEX)
            whole = 24;
        else if (MappingRules::changes(type))
            whole = 16;
        else if (type == EMR_SETWORLDTRANSFORM)
            whole = 32;
        else if (type == EMR_MODIFYWORLDTRANSFORM)
            whole = 36;
        return whole > 0 && size >= whole;
    }

    template <typename Emit>
    void release(Emit &&emit)
    {
        for (const Held &h : m_held)
            emit(h.type, h.record, h.size);
        m_held.clear();
        m_heldSaves.clear();
    }

    struct Held {
        std::uint32_t type;
        const unsigned char *record;
        std::size_t size;
    };

    static constexpr std::size_t kMostHeld = 65536;

    std::size_t m_depth = 0;
    // The last saves and the settings after them, none of them handed on yet, and where in them
    // each save is.
    std::vector<Held> m_held;
    std::vector<std::size_t> m_heldSaves;
};

// The library keeps its own copy of every state it is handed (a restore copies the state it names
// back and removes none), and what it draws after a restore keeps the world transform and the
// mapping of logical units (map mode, window and viewport) of before it, until the file next
// changes them: a rectangle after a scale in a state restored came out at that scale, and states
// saved and restored over and over reached scales past any number. It takes no scale of the
// extents either, and takes extents in every mode. So what it is handed states each of those
// outright, before each record that draws or sets what drawing uses, where the file changed them
// or restored a state since the last (see handTransform): the world transform, the transform GDI
// and the check reckon (one rule for both); the mapping GDI holds (MappingRules), as the parts of it
// that differ from the library's own. Each restore names the library's copy of the state GDI
// restores. Its copies are kept for as long as it runs, so it is handed a save only where
// a restore later goes back to that very state (restored), and only where it holds no copy of a
// state alike (KeptState) already: the save names that copy instead. A file that saves and
// restores around each of a million shapes, whatever it selects or sets between them, costs the
// library a copy for each state it saves that differs from every other, two for one that
// alternates two brushes. The library walks back over its copies to the one a restore names, so a
// copy further back than kReachBack is named only while those walks cost at most
// kMostWalkPerByte copies passed over for each byte of the file, and the state is saved anew past
// that. A file that would need more copies than kMostLibraryStates (of states unlike one another,
// but for those saved anew) is refused (full). The records must have passed SavesAndRestores.
class StatesForTheLibrary {
public:
    StatesForTheLibrary(Records &out, std::vector<bool> restored, const MappingRules &mapping, std::size_t objectPlaces,
                        std::size_t fileBytes)
        : m_out(out), m_restored(std::move(restored)), m_mapping(mapping), m_kept(objectPlaces),
          m_mostWalked(std::uint64_t(fileBytes) * kMostWalkPerByte)
    {
    }

    // More states saved than the library is handed copies of.
    static constexpr std::size_t kMostLibraryStates = 65536;
    // How far back from its last copy a copy is always named: a walk no longer than a save and a
    // restore cost in bytes.
    static constexpr std::size_t kReachBack = 16;
    // What the library's walks back to the copies named further back may cost, in copies passed over
    // for each byte of the file. A copy passed over costs it a few nanoseconds, a byte of an honest
    // page microseconds to convert and draw.
    static constexpr std::uint64_t kMostWalkPerByte = 16;

    bool full() const { return m_full; }

    // Which of the SAVEDC records, by their order, save a state a RESTOREDC goes back to.
    static std::vector<bool> restoredSaves(const Records &records)
    {
        std::vector<bool> restored;
        std::vector<std::size_t> saved;
        records.each([&](std::uint32_t type, const unsigned char *r, std::size_t) {
            if (type == EMR_SAVEDC) {
                saved.push_back(restored.size());
                restored.push_back(false);
            } else if (type == EMR_RESTOREDC) {
                const std::size_t back = statesRestored(std::int32_t(le32(r + 8)), saved.size());
                if (back > 0) {
                    restored[saved[saved.size() - back]] = true;
                    saved.resize(saved.size() - back);
                }
            }
        });
        return restored;
    }

    void take(std::uint32_t type, const unsigned char *r, std::size_t size)
    {
        switch (type) {
        case EMR_SAVEDC: {
            if (!m_restored[m_saves++]) {
                m_saved.push_back({m_state, 0});
                return;
            }
            if (const auto held = m_copies.find(m_state); held != m_copies.end()) {
                const std::size_t back = m_libraryStates - held->second;
                if (back <= kReachBack || m_walked + back <= m_mostWalked) {
                    m_walked += back > kReachBack ? back : 0;
                    m_saved.push_back({m_state, held->second});
                    return;
                }
            }
            if (m_libraryStates == kMostLibraryStates) {
                m_full = true;
                m_saved.push_back({m_state, 0});
                return;
            }
            m_copies.insert_or_assign(m_state, m_libraryStates);
            m_saved.push_back({m_state, m_libraryStates++});
            m_out.push(r, size);
            return;
        }
        case EMR_RESTOREDC: {
            const std::size_t back = statesRestored(std::int32_t(le32(r + 8)), m_saved.size());
            if (back == 0)
                return;
            const Saved &restored = m_saved[m_saved.size() - back];
            const auto restore = restoreRecord(std::int32_t(-std::int64_t(m_libraryStates - restored.libraryIndex)));
            m_out.push(restore.data(), restore.size());
            m_state = restored.state;
            m_saved.resize(m_saved.size() - back);
            m_transformDue = true;
            return;
        }
        case EMR_SETWORLDTRANSFORM:
        case EMR_MODIFYWORLDTRANSFORM:
            worldTransformed(type, r, size, m_state.world);
            m_transformDue = true;
            return;
        default:
            if (MappingRules::changes(type)) {
                m_mapping.take(type, r, size, m_state.mapping);
                m_transformDue = true;
                return;
            }
            if (!drawsOnly(type))
                m_kept.take(type, r, size, m_state);
            break;
        }
        handTransform(type);
        m_out.push(r, size);
    }

private:
    // The records that turn the library's mapping into GDI's, every mode as the anisotropic one of
    // the extents GDI holds in it (see MappingRules), its origins apart (see handTransform): the
    // library takes origins in the anisotropic mode alone (a picture in MM_TEXT or a metric mode
    // whose origin was moved was drawn where it was not moved); it scales both axes of an
    // isotropic mapping by the viewport's width against the window's and takes no sign from its
    // height (a drawing whose y goes up the page came out upside down), and a metric mode's y as its
    // x. Each extent that differs is handed; whether the mode or an extent was.
    bool handMapping()
    {
        const Mapping &gdi = m_state.mapping;
        bool rescaled = m_library.mode != kMmAnisotropic;
        if (rescaled)
            m_out.push(record(EMR_SETMAPMODE, {kMmAnisotropic}));
        if (gdi.windowExtent != m_library.windowExtent) {
            m_out.push(record(EMR_SETWINDOWEXTEX, {gdi.windowExtent[0], gdi.windowExtent[1]}));
            rescaled = true;
        }
        if (gdi.viewportExtent != m_library.viewportExtent) {
            m_out.push(record(EMR_SETVIEWPORTEXTEX, {gdi.viewportExtent[0], gdi.viewportExtent[1]}));
            rescaled = true;
        }
        m_library.mode = kMmAnisotropic;
        m_library.windowExtent = gdi.windowExtent;
        m_library.viewportExtent = gdi.viewportExtent;
        return rescaled;
    }

    // The mapping (handMapping), world transform and origins the library is handed before the next
    // record that is neither a save, a restore nor a change of the transform or the mapping (one that
    // draws, or sets what drawing uses), where they differ from the ones it holds: the library opens
    // a group of its drawing for every transform it is handed, and a file that changes the mapping or
    // the transform in each of a million states restored, with nothing drawn between, hands none.
    //
    // The library draws a point p at T(S p) + S t, where T is the linear part of the transform it
    // holds, t its move, and S the scale of its mapping (with its origins, at T(S (p - window origin)
    // + viewport origin) + S t), where GDI draws S (T p + t - window origin) + viewport origin: under
    // a mapping that scales across otherwise than down (or turns an axis about, as the metric modes
    // do) a turned or slanted transform came out turned or slanted the other way, and under any
    // transform that scales or turns, and moved origins, the drawing was moved by the origins as the
    // transform turns them. It also moves the radii of rounded corners and of arcs by its origins as
    // though they were points (an anisotropic picture at twice its units whose viewport origin was at
    // (20, 10) drew corners of radius 10 with radii of 40 and 30). So it is handed S T S⁻¹ as the
    // linear part, and the origins where T is none and the record draws no radii (a rounded
    // rectangle, an arc, a chord, a pie), else no origins and the move t taking the window origin
    // off and adding the viewport origin in the window's units: either maps every point as GDI maps
    // it. Where such a transform goes past what a transform may hold, GDI's transform and origins are
    // handed. The library takes the move of a transform in units of the device of the mapping it holds
    // when it is handed the transform, and keeps it so whatever mapping follows (a rectangle moved by
    // a transform, then drawn after the window extent was halved, was moved by half as much again): a
    // transform is handed again after the mode or an extent was (rescaled).
    void handTransform(std::uint32_t type)
    {
        const bool radii = type == EMR_ROUNDRECT || type == EMR_ARC || type == EMR_CHORD || type == EMR_PIE || type == EMR_ARCTO
                           || type == EMR_ANGLEARC;
        if (!m_transformDue && radii == m_radii)
            return;
        const bool rescaled = m_transformDue && handMapping();
        m_transformDue = false;
        m_radii = radii;
        const Mapping &m = m_state.mapping;
        WorldTransform world = m_state.world;
        std::array<std::int32_t, 2> windowOrigin = m.windowOrigin, viewportOrigin = m.viewportOrigin;
        if (m.windowExtent[0] != 0 && m.windowExtent[1] != 0 && m.viewportExtent[0] != 0 && m.viewportExtent[1] != 0) {
            const double across = double(m.viewportExtent[0]) / m.windowExtent[0], down = double(m.viewportExtent[1]) / m.windowExtent[1];
            WorldTransform given = world;
            given.m[1] *= down / across;
            given.m[2] *= across / down;
            const bool turns = given.m[0] != 1 || given.m[1] != 0 || given.m[2] != 0 || given.m[3] != 1;
            const bool moved = windowOrigin != std::array<std::int32_t, 2>{0, 0} || viewportOrigin != std::array<std::int32_t, 2>{0, 0};
            if (moved && (turns || radii)) {
                given.m[4] += viewportOrigin[0] / across - windowOrigin[0];
                given.m[5] += viewportOrigin[1] / down - windowOrigin[1];
            }
            if (given.holds()) {
                world = given;
                if (moved && (turns || radii))
                    windowOrigin = viewportOrigin = {0, 0};
            }
        }
        if (windowOrigin != m_library.windowOrigin)
            m_out.push(record(EMR_SETWINDOWORGEX, {windowOrigin[0], windowOrigin[1]}));
        if (viewportOrigin != m_library.viewportOrigin)
            m_out.push(record(EMR_SETVIEWPORTORGEX, {viewportOrigin[0], viewportOrigin[1]}));
        m_library.windowOrigin = windowOrigin;
        m_library.viewportOrigin = viewportOrigin;
        if (world == m_handed && !(rescaled && !(world == WorldTransform())))
            return;
        m_out.push(worldRecord(world));
        m_handed = world;
    }

    using State = KeptState;
    struct Saved {
        State state;
        std::size_t libraryIndex;  // of the library's copy, counted from its first (when it has one)
    };

    static Record worldRecord(const WorldTransform &world)
    {
        Record r(32);
        put32(&r[0], EMR_SETWORLDTRANSFORM);
        put32(&r[4], 32);
        for (int i = 0; i < 6; ++i) {
            const float f = float(world.m[i]);
            std::uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            put32(&r[8 + 4 * std::size_t(i)], bits);
        }
        return r;
    }

    // Records that draw in the state in use and change none of it: lines, curves, shapes, regions
    // filled, bitmaps and text.
    static bool drawsOnly(std::uint32_t type)
    {
        switch (type) {
        case 2: case 3: case 4: case 5: case 6: case 7: case 8:        // poly- lines, curves, shapes
        case 15:                                                        // SETPIXELV
        case 41: case 42: case 43: case 44: case 45: case 46: case 47:  // arcs, ellipses, rectangles
        case 54: case 55: case 56:                                      // lines, arcs, polydraw
        case 71: case 72: case 73: case 74:                             // regions
        case 76: case 77: case 78: case 79: case 80: case 81:           // bitmaps
        case 83: case 84:                                               // text
        case 85: case 86: case 87: case 88: case 89: case 90: case 91: case 92:  // 16-bit poly records
        case 114: case 116: case 118:                                   // blends, transparent bitmaps, gradients
            return true;
        default:
            return false;
        }
    }

    Records &m_out;
    const std::vector<bool> m_restored;
    const MappingRules m_mapping;
    KeptStateRules m_kept;
    std::size_t m_saves = 0;
    State m_state;
    // The mapping the library holds, as it was handed: it starts with no extents at all; and the
    // world transform.
    Mapping m_library{kMmText, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    WorldTransform m_handed;
    bool m_transformDue = false;  // the transform or the mapping changed since the library was handed them
    bool m_radii = false;         // they were last handed for a record that draws radii
    std::vector<Saved> m_saved;
    std::size_t m_libraryStates = 0;
    // The library's last copy of each state it holds one of.
    std::unordered_map<State, std::size_t, State::Hash> m_copies;
    const std::uint64_t m_mostWalked;
    std::uint64_t m_walked = 0;  // copies passed over to those named far back
    bool m_full = false;
};

// GDI's default objects, which every device context starts with: the white brush, the black pen and
// the system font, the first two as stock objects (the library fills with black where nothing is
// selected), the font as a font of the picture's own where the table has room (systemFont). Its
// mapping of logical units (MM_TEXT, extents of 1) is GDI's from the start (StatesForTheLibrary).
constexpr std::uint32_t kStockObject = 0x80000000u, kWhiteBrush = 0, kBlackPen = 7, kSystemFont = 13;
// The stock brush and pen of the device context's own colours, which no record of a metafile sets:
// GDI draws them white and black. The library knows neither, and goes on with what was selected.
constexpr std::uint32_t kDcBrush = 18, kDcPen = 19;

// The system font, which is selected where a file selects no font of its own, as a font of the
// picture's own: the library gives a stock font no size, and wrote the text in it at a size of 0 (not
// drawn at all). Its cell is 16 units high, and it is bold; the text the library is handed is its
// marker (MetafileText.h), in no character set of its own.
Record systemFont(std::uint32_t index)
{
    Record r(12 + 92, 0);
    put32(&r[0], EMR_EXTCREATEFONTINDIRECTW);
    put32(&r[4], std::uint32_t(r.size()));
    put32(&r[8], index);
    put32(&r[12], 16);    // height of the cell
    put32(&r[28], 700);   // weight
    const char face[] = "System";
    for (std::size_t i = 0; face[i]; ++i)
        put16(&r[12 + 28 + 2 * i], std::uint16_t(face[i]));
    return r;
}
// The stock fonts that are the system font.
bool systemFontStock(std::uint32_t index)
{
    return index == (kStockObject | kSystemFont) || index == (kStockObject | 14);  // DEVICE_DEFAULT_FONT
}

}  // namespace

bool emfForTheLibrary(const unsigned char *data, std::size_t size, std::vector<unsigned char> &out)
{
    out.clear();
    // The records are walked as emfRecords walks them, none of their places kept: a file of
    // millions of records would cost as much again for those.
    const std::size_t fileBytes = size < 88 ? 0 : std::min<std::size_t>(le32(data + 48), size);
    if (fileBytes < 8 || le32(data) != EMR_HEADER || le32(data + 4) < 8 || le32(data + 4) > fileBytes)
        return false;
    Records records;
    // Rewritten, the records take about the bytes of the file's own.
    records.reserve(fileBytes + 4096);
    Record header(data, data + le32(data + 4));
    // The system font takes the place after the file's own objects, where the table has one.
    const std::uint32_t handles = le16(data + 56);
    const bool ownSystemFont = handles < 0xFFFF;
    if (ownSystemFont)
        put16(&header[56], std::uint16_t(handles + 1));
    records.push(header);
    for (std::uint32_t stock : {kWhiteBrush, kBlackPen})
        records.push(record(EMR_SELECTOBJECT, {std::int32_t(kStockObject | stock)}));
    if (ownSystemFont)
        records.push(systemFont(handles));
    records.push(record(EMR_SELECTOBJECT, {std::int32_t(ownSystemFont ? handles : kStockObject | kSystemFont)}));
    SavesAndRestores states;
    PathRewriter paths(records);
    for (std::size_t at = le32(data + 4); fileBytes - at >= 8;) {
        const unsigned char *r = data + at;
        const std::uint32_t type = le32(r);
        std::size_t recordSize = le32(r + 4);
        if (recordSize < 8 || recordSize > fileBytes - at)
            break;
        at += recordSize;
        if (type == EMR_EOF) {
            paths.finish();
            records.push(r, recordSize);
            break;
        }
        Record stock;
        if (type == EMR_SELECTOBJECT && recordSize >= 12) {
            const std::uint32_t index = le32(r + 8);
            if (index == (kStockObject | kDcBrush) || index == (kStockObject | kDcPen))
                stock = record(EMR_SELECTOBJECT, {std::int32_t(kStockObject | (index == (kStockObject | kDcBrush) ? kWhiteBrush : kBlackPen))});
            else if (ownSystemFont && systemFontStock(index))
                stock = record(EMR_SELECTOBJECT, {std::int32_t(handles)});
            if (!stock.empty()) {
                r = stock.data();
                recordSize = stock.size();
            }
        }
        states.take(type, r, recordSize,
                    [&](std::uint32_t kept, const unsigned char *bytes, std::size_t n) { paths.take(kept, bytes, n); });
    }
    Records handed;
    handed.reserve(records.bytes() + 4096);
    StatesForTheLibrary library(handed, StatesForTheLibrary::restoredSaves(records), MappingRules(data),
                                le16(&header[56]), fileBytes);
    records.each([&](std::uint32_t type, const unsigned char *r, std::size_t n) { library.take(type, r, n); });
    records = Records();
    if (library.full() || handed.bytes() > 0xFFFFFFFFu || handed.count() == 0 || le32(handed.last()) != EMR_EOF)
        return false;
    const std::size_t count = handed.count();
    out = handed.taken();
    put32(&out[48], std::uint32_t(out.size()));
    put32(&out[52], std::uint32_t(count));
    return true;
}

std::vector<EmfRecordSpan> emfRecords(const unsigned char *data, std::size_t size)
{
    std::vector<EmfRecordSpan> spans;
    if (size < 88)
        return spans;
    const std::size_t fileBytes = std::min<std::size_t>(le32(data + 48), size);
    std::size_t p = 0;
    while (fileBytes - p >= 8) {
        const std::uint32_t recordBytes = le32(data + p + 4);
        if (recordBytes < 8 || recordBytes > fileBytes - p)
            break;
        spans.push_back({p, recordBytes});
        if (le32(data + p) == EMR_EOF)
            break;
        p += recordBytes;
    }
    return spans;
}

std::vector<unsigned char> emfOfRecords(const unsigned char *data, const std::vector<EmfRecordSpan> &records)
{
    std::vector<unsigned char> out;
    for (const EmfRecordSpan &s : records)
        out.insert(out.end(), data + s.at, data + s.at + s.size);
    std::size_t count = records.size();
    if (records.empty() || le32(data + records.back().at) != EMR_EOF) {
        const Record end = record(EMR_EOF, {0, 16, 20});
        out.insert(out.end(), end.begin(), end.end());
        ++count;
    }
    if (out.size() >= 88) {
        put32(&out[48], std::uint32_t(out.size()));
        put32(&out[52], std::uint32_t(count));
    }
    return out;
}

bool svgIsWellFormed(std::string_view svg)
{
    return XmlCheck(svg).run();
}

}  // namespace platform::metafile
