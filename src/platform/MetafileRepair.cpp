#include "platform/MetafileRepair.h"

#include "platform/MetafileRecords.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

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
    void appendRecords(std::vector<Record> &out) const
    {
        out.push_back(record(EMR_MOVETOEX, {coordinate(start.x), coordinate(start.y)}));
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
            out.push_back(std::move(r));
        }
        out.push_back(record(EMR_CLOSEFIGURE, {}));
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

class PathRewriter {
public:
    explicit PathRewriter(std::vector<Record> &out) : m_out(out) {}

    void take(std::uint32_t type, const unsigned char *r, std::size_t size)
    {
        if (type == EMR_SAVEDC)
            saveState(m_savedDirections, m_clockwise);
        if (type == EMR_RESTOREDC)
            restoreSaved(m_savedDirections, size >= 12 ? std::int32_t(le32(r + 8)) : 0, m_clockwise);
        if (type == EMR_SETARCDIRECTION && size >= 12)
            m_clockwise = le32(r + 8) == 2;
        if (m_open)
            takeInBracket(type, r, size);
        else
            takeOutside(type, r, size);
    }

    // The end of the records: a bracket still open is never ended, and draws nothing.
    void finish()
    {
        if (m_open)
            discard();
    }

private:
    void takeOutside(std::uint32_t type, const unsigned char *r, std::size_t size)
    {
        if (type == EMR_BEGINPATH) {
            m_open = true;
            m_ended = false;
            m_figures = false;
            m_bracket.assign(1, Record(r, r + size));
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
        m_out.emplace_back(r, r + size);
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
            m_bracket.emplace_back(r, r + size);
            m_figures = true;
        } else if (type == EMR_MOVETOEX || type == EMR_CLOSEFIGURE) {
            m_bracket.emplace_back(r, r + size);
        } else if ((type == EMR_RECTANGLE || type == EMR_ELLIPSE) && size >= 24) {
            const Box box = boxAt(r + 8);
            const bool ellipse = type == EMR_ELLIPSE;
            roundedBox(box, ellipse ? (box.r - box.l) / 2 : 0, ellipse ? (box.b - box.t) / 2 : 0, m_clockwise)
                .appendRecords(m_bracket);
            m_figures = true;
        } else if (type == EMR_ROUNDRECT && size >= 32) {
            const Box box = boxAt(r + 8);
            roundedBox(box, std::abs(double(std::int32_t(le32(r + 24)))) / 2,
                       std::abs(double(std::int32_t(le32(r + 28)))) / 2, m_clockwise)
                .appendRecords(m_bracket);
            m_figures = true;
        } else if (usesPath(type) || type == EMR_GDICOMMENT) {
            // A path is used only once it is ended.
        } else if (isState(type)) {
            m_bracket.emplace_back(r, r + size);
            // Drawing taken out of the bracket sees the state the bracket had made up to there;
            // saving, restoring and deleting are left to the bracket itself.
            if (type != EMR_SAVEDC && type != EMR_RESTOREDC && type != EMR_DELETEOBJECT)
                m_replay.emplace_back(r, r + size);
        } else {
            m_replay.emplace_back(r, r + size);
            m_lastDrawn = m_replay.size();
        }
    }

    // The bracket's own drawing first, in a state saved and restored around it; then the bracket,
    // when it holds a figure, else only its state.
    void end(const unsigned char *r, std::size_t size)
    {
        if (m_lastDrawn > 0) {
            m_out.push_back(record(EMR_SAVEDC, {}));
            m_out.insert(m_out.end(), m_replay.begin(), m_replay.begin() + std::ptrdiff_t(m_lastDrawn));
            m_out.push_back(record(EMR_RESTOREDC, {-1}));
        }
        if (m_figures) {
            m_out.insert(m_out.end(), m_bracket.begin(), m_bracket.end());
            m_out.emplace_back(r, r + size);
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
        for (const Record &rec : m_bracket) {
            if (isState(le32(rec.data())))
                m_out.push_back(rec);
        }
    }

    std::vector<Record> &m_out;
    bool m_open = false;     // between BEGINPATH and ENDPATH
    bool m_ended = false;    // a path ended and not yet used
    bool m_figures = false;  // the open bracket holds a figure
    std::vector<Record> m_bracket;  // the open bracket: BEGINPATH, figures and state
    std::vector<Record> m_replay;   // its state and its drawing, to be drawn before it
    std::size_t m_lastDrawn = 0;    // how much of m_replay to draw
    bool m_clockwise = false;
    std::vector<bool> m_savedDirections;  // by SAVEDC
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

// A SAVEDC beyond the deepest states nest is left out, and so is a RESTOREDC that names no saved
// state (a negative level beyond what was saved, a level of 0, a record too short to hold one):
// Windows does nothing for it, and the library gives up on the file. Each one left restores as a
// level counted back from the last state saved (a positive level names a state by its depth).
class SavesAndRestores {
public:
    // The record as it goes on (maybe rewritten into restore), or null when it is left out.
    const unsigned char *take(std::uint32_t type, const unsigned char *r, std::size_t &size)
    {
        if (type == EMR_SAVEDC) {
            if (m_depth == kMostSavedStates)
                return nullptr;
            ++m_depth;
        } else if (type == EMR_RESTOREDC) {
            const std::size_t back = statesRestored(size >= 12 ? std::int32_t(le32(r + 8)) : 0, m_depth);
            if (back == 0)
                return nullptr;
            m_depth -= back;
            m_restore = record(EMR_RESTOREDC, {-std::int32_t(back)});
            size = m_restore.size();
            return m_restore.data();
        }
        return r;
    }

private:
    std::size_t m_depth = 0;
    Record m_restore;
};

// The library keeps its own copy of every state it is handed (a restore copies the state it names
// back and removes none), and what it draws after a restore keeps the world transform and the
// mapping of logical units (map mode, window and viewport) of before it, until the file next
// changes them: a rectangle after a scale in a state restored came out at that scale, and states
// saved and restored over and over reached scales past any number. So what it is handed states
// each of those outright: the world transform after every record that sets or changes it, the
// transform GDI and the check reckon (one rule for both), and after a restore the transform and
// mapping restored where they differ from those in use; each restore names the library's copy of
// the state GDI restores. Its copies are kept for as long as it runs, so it is handed a save only
// where a restore later goes back to that very state (restored): a file that saves again and again
// and restores past all those states at once would otherwise cost the library memory for every
// save it ever made, and its restores a walk back over all of them. The records must have passed
// SavesAndRestores.
class StatesForTheLibrary {
public:
    StatesForTheLibrary(std::vector<Record> &out, std::vector<bool> restored) : m_out(out), m_restored(std::move(restored)) {}

    // Which of the SAVEDC records, by their order, save a state a RESTOREDC goes back to.
    static std::vector<bool> restoredSaves(const std::vector<Record> &records)
    {
        std::vector<bool> restored;
        std::vector<std::size_t> saved;
        for (const Record &r : records) {
            const std::uint32_t type = le32(r.data());
            if (type == EMR_SAVEDC) {
                saved.push_back(restored.size());
                restored.push_back(false);
            } else if (type == EMR_RESTOREDC) {
                const std::size_t back = statesRestored(std::int32_t(le32(&r[8])), saved.size());
                if (back > 0) {
                    restored[saved[saved.size() - back]] = true;
                    saved.resize(saved.size() - back);
                }
            }
        }
        return restored;
    }

    void take(Record &&r)
    {
        const std::uint32_t type = le32(r.data());
        switch (type) {
        case EMR_SAVEDC: {
            const bool handed = m_restored[m_saves++];
            m_saved.push_back({m_state, handed ? m_libraryStates++ : 0});
            if (!handed)
                return;
            break;
        }
        case EMR_RESTOREDC: {
            const std::size_t back = statesRestored(std::int32_t(le32(&r[8])), m_saved.size());
            if (back == 0)
                return;
            const Saved &restored = m_saved[m_saved.size() - back];
            put32(&r[8], std::uint32_t(-std::int64_t(m_libraryStates - restored.libraryIndex)));
            m_out.push_back(std::move(r));
            if (!(restored.state.world == m_state.world))
                m_out.push_back(worldRecord(restored.state.world));
            if (!(restored.state.mapping == m_state.mapping))
                restored.state.mapping.appendRecords(m_out);
            m_state = restored.state;
            m_saved.resize(m_saved.size() - back);
            return;
        }
        case EMR_SETWORLDTRANSFORM:
        case EMR_MODIFYWORLDTRANSFORM:
            worldTransformed(type, r.data(), r.size(), m_state.world);
            m_out.push_back(worldRecord(m_state.world));
            return;
        default:
            m_state.mapping.take(type, r);
            break;
        }
        m_out.push_back(std::move(r));
    }

private:
    // How logical units map to the page, as the records gave it.
    struct Mapping {
        std::int32_t mode = 1;  // MM_TEXT
        std::int32_t windowExtent[2] = {1, 1}, viewportExtent[2] = {1, 1};
        std::int32_t windowOrigin[2] = {0, 0}, viewportOrigin[2] = {0, 0};

        bool operator==(const Mapping &o) const
        {
            return mode == o.mode && std::equal(windowExtent, windowExtent + 2, o.windowExtent)
                   && std::equal(viewportExtent, viewportExtent + 2, o.viewportExtent)
                   && std::equal(windowOrigin, windowOrigin + 2, o.windowOrigin)
                   && std::equal(viewportOrigin, viewportOrigin + 2, o.viewportOrigin);
        }
        void take(std::uint32_t type, const Record &r)
        {
            auto pair = [&](std::int32_t *to) {
                if (r.size() >= 16) {
                    to[0] = std::int32_t(le32(&r[8]));
                    to[1] = std::int32_t(le32(&r[12]));
                }
            };
            // SCALE…EXTEX: numerator and denominator across, then down.
            auto scaled = [&](std::int32_t *extent) {
                if (r.size() < 24)
                    return;
                const std::int64_t xNum = std::int32_t(le32(&r[8])), xDenom = std::int32_t(le32(&r[12]));
                const std::int64_t yNum = std::int32_t(le32(&r[16])), yDenom = std::int32_t(le32(&r[20]));
                if (xDenom == 0 || yDenom == 0)
                    return;
                extent[0] = std::int32_t(std::clamp<std::int64_t>(extent[0] * xNum / xDenom, INT32_MIN, INT32_MAX));
                extent[1] = std::int32_t(std::clamp<std::int64_t>(extent[1] * yNum / yDenom, INT32_MIN, INT32_MAX));
            };
            switch (type) {
            case EMR_SETMAPMODE: if (r.size() >= 12) mode = std::int32_t(le32(&r[8])); break;
            case EMR_SETWINDOWEXTEX: pair(windowExtent); break;
            case EMR_SETWINDOWORGEX: pair(windowOrigin); break;
            case EMR_SETVIEWPORTEXTEX: pair(viewportExtent); break;
            case EMR_SETVIEWPORTORGEX: pair(viewportOrigin); break;
            case EMR_SCALEWINDOWEXTEX: scaled(windowExtent); break;
            case EMR_SCALEVIEWPORTEXTEX: scaled(viewportExtent); break;
            default: break;
            }
        }
        // The records that set it all, the mode first (the extents it keeps after it).
        void appendRecords(std::vector<Record> &out) const
        {
            out.push_back(record(EMR_SETMAPMODE, {mode}));
            out.push_back(record(EMR_SETWINDOWEXTEX, {windowExtent[0], windowExtent[1]}));
            out.push_back(record(EMR_SETVIEWPORTEXTEX, {viewportExtent[0], viewportExtent[1]}));
            out.push_back(record(EMR_SETWINDOWORGEX, {windowOrigin[0], windowOrigin[1]}));
            out.push_back(record(EMR_SETVIEWPORTORGEX, {viewportOrigin[0], viewportOrigin[1]}));
        }
    };
    struct State {
        WorldTransform world;
        Mapping mapping;
    };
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

    std::vector<Record> &m_out;
    const std::vector<bool> m_restored;
    std::size_t m_saves = 0;
    State m_state;
    std::vector<Saved> m_saved;
    std::size_t m_libraryStates = 0;
};

// GDI's default objects, which every device context starts with: the white brush, the black pen and
// the system font, the first two as stock objects (the library fills with black where nothing is
// selected), the font as a font of the picture's own where the table has room (systemFont); and
// its mapping of logical units, window and viewport extents of 1 (the library has none, and an
// anisotropic mapping whose extents a file never sets comes out of it as no numbers at all).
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
    const std::vector<EmfRecordSpan> spans = emfRecords(data, size);
    if (spans.empty() || le32(data) != EMR_HEADER)
        return false;
    std::vector<Record> records;
    records.emplace_back(data, data + spans[0].size);
    // The system font takes the place after the file's own objects, where the table has one.
    const std::uint32_t handles = le16(data + 56);
    const bool ownSystemFont = handles < 0xFFFF;
    if (ownSystemFont)
        put16(&records[0][56], std::uint16_t(handles + 1));
    for (std::uint32_t stock : {kWhiteBrush, kBlackPen})
        records.push_back(record(EMR_SELECTOBJECT, {std::int32_t(kStockObject | stock)}));
    if (ownSystemFont)
        records.push_back(systemFont(handles));
    records.push_back(record(EMR_SELECTOBJECT, {std::int32_t(ownSystemFont ? handles : kStockObject | kSystemFont)}));
    records.push_back(record(EMR_SETWINDOWEXTEX, {1, 1}));
    records.push_back(record(EMR_SETVIEWPORTEXTEX, {1, 1}));
    SavesAndRestores states;
    PathRewriter paths(records);
    for (std::size_t i = 1; i < spans.size(); ++i) {
        const unsigned char *r = data + spans[i].at;
        const std::uint32_t type = le32(r);
        if (type == EMR_EOF) {
            paths.finish();
            records.emplace_back(r, r + spans[i].size);
            break;
        }
        std::size_t recordSize = spans[i].size;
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
        if (const unsigned char *kept = states.take(type, r, recordSize))
            paths.take(type, kept, recordSize);
    }
    std::vector<Record> handed;
    handed.reserve(records.size());
    StatesForTheLibrary library(handed, StatesForTheLibrary::restoredSaves(records));
    for (Record &r : records)
        library.take(std::move(r));
    records.clear();
    records.shrink_to_fit();
    std::size_t total = 0;
    for (const Record &r : handed)
        total += r.size();
    if (total > 0xFFFFFFFFu || le32(handed.back().data()) != EMR_EOF)
        return false;
    out.reserve(total);
    for (const Record &r : handed)
        out.insert(out.end(), r.begin(), r.end());
    put32(&out[48], std::uint32_t(out.size()));
    put32(&out[52], std::uint32_t(handed.size()));
    return true;
}

bool wmfForTheLibrary(const unsigned char *data, std::size_t size, std::vector<unsigned char> &out)
{
    constexpr std::uint16_t kSaveDc = 0x001E, kRestoreDc = 0x0127, kCreateBrush = 0x02FC, kSelectObject = 0x012D;
    out.clear();
    std::size_t at = 0;
    std::uint64_t total = 0;
    if (!wmfHeaderAt(data, size, at, total))
        return false;
    const std::uint16_t objects = le16(data + at + 10);
    // The white brush takes the first place in the object table, and each of the file's objects the
    // place after its own: they are made into the lowest free place, and this one is never deleted.
    // A table already as long as its count can say keeps the library's default.
    const bool defaultBrush = objects < 0xFFFF;
    out.assign(data, data + at + 18);
    out.reserve(out.size() + std::size_t(total) + 64);
    auto append = [&](std::uint16_t function, std::initializer_list<std::uint16_t> words) {
        const std::size_t r = out.size();
        out.resize(r + 6 + 2 * words.size());
        put32(&out[r], std::uint32_t(3 + words.size()));
        put16(&out[r + 4], function);
        std::size_t w = r + 6;
        for (std::uint16_t v : words) {
            put16(&out[w], v);
            w += 2;
        }
    };
    if (defaultBrush) {
        append(kCreateBrush, {0, 0xFFFF, 0x00FF, 0});  // BS_SOLID, white, no hatch
        append(kSelectObject, {0});
        put16(&out[at + 10], objects + 1);
    }
    const std::size_t end = at + std::size_t(total);
    // The saves of the states a restore goes back to, by their order (a save beyond the deepest
    // states nest saves nothing): the library is handed those alone. It walks its saved states on
    // every save, and a state it is handed and never restored to would only lengthen the walk; a
    // state GDI goes back past is never restored to, so each restore goes back one of the library's.
    std::vector<bool> restored;
    std::vector<std::size_t> saved;
    for (std::size_t p = at + 18; end - p >= 6;) {
        const std::uint64_t recordBytes = std::uint64_t(le32(data + p)) * 2;
        if (recordBytes < 6 || recordBytes > end - p)
            return false;
        const std::uint16_t function = le16(data + p + 4);
        if (function == 0)
            break;
        if (function == kSaveDc && saved.size() < kMostSavedStates) {
            saved.push_back(restored.size());
            restored.push_back(false);
        } else if (function == kRestoreDc) {
            const std::size_t back = statesRestored(recordBytes >= 8 ? std::int16_t(le16(data + p + 6)) : 0, saved.size());
            if (back > 0) {
                restored[saved[saved.size() - back]] = true;
                saved.resize(saved.size() - back);
            }
        }
        p += std::size_t(recordBytes);
    }
    std::size_t p = at + 18, depth = 0, saves = 0;
    std::uint64_t largest = 7;
    while (end - p >= 6) {
        const std::uint64_t recordBytes = std::uint64_t(le32(data + p)) * 2;
        if (recordBytes < 6 || recordBytes > end - p)
            return false;
        const std::uint16_t function = le16(data + p + 4);
        const unsigned char *r = data + p;
        p += std::size_t(recordBytes);
        if (function == kSaveDc) {
            if (depth == kMostSavedStates)
                continue;
            ++depth;
            if (!restored[saves++])
                continue;
        } else if (function == kRestoreDc) {
            // The library goes back one state for any level; of the states GDI goes back, it was
            // handed the one restored alone.
            const std::size_t back = statesRestored(recordBytes >= 8 ? std::int16_t(le16(r + 6)) : 0, depth);
            depth -= back;
            if (back > 0)
                append(kRestoreDc, {0xFFFF});
            continue;
        }
        largest = std::max(largest, recordBytes / 2);
        const std::size_t copied = out.size();
        out.insert(out.end(), r, r + recordBytes);
        if (defaultBrush) {
            // The object indexes the record names: the first parameter, and for FILLREGION and
            // FRAMEREGION the brush after the region.
            const bool first = function == kSelectObject || function == 0x01F0 || function == 0x0234 || function == 0x012C
                               || function == 0x012A || function == 0x012B || function == 0x0228 || function == 0x0429;
            const bool second = function == 0x0228 || function == 0x0429;
            // An index past the file's table stays past the larger one: 0xFFFF, which no table
            // reaches, would otherwise wrap round to the white brush.
            for (std::size_t field = 6; field <= (second ? 8u : 6u) && first; field += 2) {
                if (recordBytes >= field + 2 && le16(r + field) != 0xFFFF)
                    put16(&out[copied + field], std::uint16_t(le16(r + field) + 1));
            }
        }
        if (function == 0)
            break;
    }
    // The header's sizes are those of the records written: bytes after the end record are left out.
    put32(&out[at + 6], std::uint32_t((out.size() - at) / 2));
    put32(&out[at + 12], std::uint32_t(largest));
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
