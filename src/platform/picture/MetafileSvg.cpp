#include "platform/picture/MetafileSvg.h"

#include "platform/picture/PictureFormats.h"

#include <QBuffer>
#include <QImageReader>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QSemaphore>
#include <QSet>
#include <QSvgRenderer>
#include <QThread>
#include <QThreadPool>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <vector>

namespace platform::pictures {

namespace {

const QString kSvgNamespace = QStringLiteral("http://www.w3.org/2000/svg");
const QString kXlinkNamespace = QStringLiteral("http://www.w3.org/1999/xlink");
const QString kXmlNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");

// What the converters write and Qt SVG draws. Anything else (scripts, style sheets, links, foreign
// content, descriptions) is left out with all it holds.
const QSet<QString> &drawnElements()
{
    static const QSet<QString> names = {
        QStringLiteral("svg"),      QStringLiteral("g"),        QStringLiteral("defs"),    QStringLiteral("clipPath"),
        QStringLiteral("pattern"),  QStringLiteral("image"),    QStringLiteral("use"),     QStringLiteral("path"),
        QStringLiteral("rect"),     QStringLiteral("circle"),   QStringLiteral("ellipse"), QStringLiteral("line"),
        QStringLiteral("polyline"), QStringLiteral("polygon"),  QStringLiteral("text"),    QStringLiteral("tspan"),
    };
    return names;
}

// Geometry and presentation; no attribute here names anything outside the document.
const QSet<QString> &drawnAttributes()
{
    static const QSet<QString> names = {
        QStringLiteral("id"), QStringLiteral("version"), QStringLiteral("x"), QStringLiteral("y"),
        QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("viewBox"),
        QStringLiteral("preserveAspectRatio"), QStringLiteral("rx"), QStringLiteral("ry"), QStringLiteral("cx"),
        QStringLiteral("cy"), QStringLiteral("r"), QStringLiteral("x1"), QStringLiteral("y1"), QStringLiteral("x2"),
        QStringLiteral("y2"), QStringLiteral("points"), QStringLiteral("d"), QStringLiteral("transform"),
        QStringLiteral("clip-path"), QStringLiteral("clip-rule"), QStringLiteral("clipPathUnits"),
        QStringLiteral("patternUnits"), QStringLiteral("patternContentUnits"), QStringLiteral("patternTransform"),
        QStringLiteral("fill"), QStringLiteral("fill-rule"), QStringLiteral("fill-opacity"), QStringLiteral("stroke"),
        QStringLiteral("stroke-width"), QStringLiteral("stroke-linecap"), QStringLiteral("stroke-linejoin"),
        QStringLiteral("stroke-miterlimit"), QStringLiteral("stroke-dasharray"), QStringLiteral("stroke-dashoffset"),
        QStringLiteral("stroke-opacity"), QStringLiteral("opacity"), QStringLiteral("color"), QStringLiteral("style"),
        QStringLiteral("visibility"), QStringLiteral("display"), QStringLiteral("font-family"),
        QStringLiteral("font-size"), QStringLiteral("font-weight"), QStringLiteral("font-style"),
        QStringLiteral("text-anchor"), QStringLiteral("text-decoration"),
    };
    return names;
}

// A value may refer to other elements of the document ("url(#clip-3)") and to nothing else; CSS
// escapes and at-rules could spell a reference in other ways, so values holding them are left out.
bool refersOnlyInside(QStringView value)
{
    if (value.contains(QLatin1Char('\\')) || value.contains(QLatin1Char('@')))
        return false;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = value.indexOf(QLatin1String("url("), from, Qt::CaseInsensitive);
        if (at < 0)
            return true;
        qsizetype p = at + 4;
        while (p < value.size() && (value[p].isSpace() || value[p] == QLatin1Char('"') || value[p] == QLatin1Char('\'')))
            ++p;
        if (p >= value.size() || value[p] != QLatin1Char('#'))
            return false;
        from = p;
    }
}

// The attributes a rect element is written with in place of its own (and those it lacks) where its
// width or height is negative: the rectangle between the same corners. The converters write a
// rectangle whose corners come the other way round (so given, or under a mapping that turns an
// axis about) as one of a negative size, which SVG does not draw at all, and GDI draws between its
// corners whichever way round they come.
QList<std::pair<QString, QString>> rectangleOfItsCorners(const QXmlStreamAttributes &attributes)
{
    QList<std::pair<QString, QString>> values;
    const auto number = [&](const QString &name, double &v) {
        bool ok = false;
        v = attributes.value(QString(), name).toDouble(&ok);
        return ok && std::isfinite(v);
    };
    for (const auto &[corner, size] : {std::pair{QStringLiteral("x"), QStringLiteral("width")},
                                       std::pair{QStringLiteral("y"), QStringLiteral("height")}}) {
        double at = 0, length = 0;
        if (!number(size, length) || !(length < 0))
            continue;
        if (!number(corner, at))
            at = 0;
        values.append({corner, QString::number(at + length, 'g', 10)});
        values.append({size, QString::number(-length, 'g', 10)});
    }
    return values;
}

// Where an embedded PNG or JPEG image whose pixels stay within the limit is drawn from: the
// picture's own bytes, never a file or an address; empty for any other image. A PNG whose pixels
// Qt's reader would leave partly as the memory held them (withoutColourKey: the converter hands a
// bitmap record's PNG on as it is) is drawn from a PNG of its pixels read as a picture file's are.
QString drawableImage(QStringView href, qint64 maxPixels)
{
    static const QLatin1String kinds[] = {QLatin1String("data:image/png;base64,"), QLatin1String("data:image/jpeg;base64,"),
                                          QLatin1String("data:image/jpg;base64,")};
    for (const QLatin1String &kind : kinds) {
        if (!href.startsWith(kind, Qt::CaseInsensitive))
            continue;
        const auto decoded = QByteArray::fromBase64Encoding(href.mid(kind.size()).toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return {};
        QBuffer buffer;
        buffer.setData(*decoded);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QByteArray format = reader.format();
        const QSize size = reader.size();
        if ((format != "png" && format != "jpeg") || !size.isValid() || size.isEmpty()
            || qint64(size.width()) * size.height() > maxPixels)
            return {};
        if (format == "png") {
            const QByteArray drawable = drawableBytes(*decoded);
            PngColourKey key;
            const QByteArray given = withoutColourKey(drawable, &key);
            if (given.size() != drawable.size()) {
                QBuffer soundBuffer;
                soundBuffer.setData(given);
                soundBuffer.open(QIODevice::ReadOnly);
                QImageReader sound(&soundBuffer, "png");
                QImage image;
                if (!sound.read(&image) || (key.present && !applyColourKey(image, key)))
                    return {};
                QByteArray png;
                QBuffer out(&png);
                out.open(QIODevice::WriteOnly);
                if (!image.save(&out, "PNG"))
                    return {};
                return QLatin1String("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
            }
        }
        return href.toString();
    }
    return {};
}


// ---- Drawing what shows --------------------------------------------------------------------------

// A figure of a path in device coordinates: its start, then lines and cubic curves, each with its
// length as the pen's dashes count it.
struct Segment {
    QPointF c1, c2, to;
    bool curve = false;
    double length = 0;
};
struct Figure {
    QPointF start;
    std::vector<Segment> segments;
};

QRectF hullOf(QPointF a, QPointF b, QPointF c, QPointF d)
{
    const double l = std::min({a.x(), b.x(), c.x(), d.x()}), r = std::max({a.x(), b.x(), c.x(), d.x()});
    const double t = std::min({a.y(), b.y(), c.y(), d.y()}), btm = std::max({a.y(), b.y(), c.y(), d.y()});
    return QRectF(QPointF(l, t), QPointF(r, btm));
}
bool within(const QRectF &inner, const QRectF &r)
{
    return inner.left() >= r.left() && inner.right() <= r.right() && inner.top() >= r.top() && inner.bottom() <= r.bottom();
}
bool apart(const QRectF &h, const QRectF &r)
{
    return h.right() < r.left() || h.left() > r.right() || h.bottom() < r.top() || h.top() > r.bottom();
}
double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }
bool finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// How many times the curves of one path may be split where they cross the edges of the rectangle
// they are cut to: a curve that runs along an edge is otherwise split down to a quarter pixel all
// along it, which a pen's margin can make as long as the pen is wide.
constexpr int kMostSplits = 1 << 16;

// A cubic curve added to a figure: a curve inside r stays one; one that crosses the edges of r is
// split until each piece is inside or outside, and a piece outside (or too small to matter, or past
// the path's splits) becomes its chord. Lengths are measured in the space measure maps to.
void addCurve(Figure &f, QPointF p0, QPointF c1, QPointF c2, QPointF p3, const QRectF &r, const QTransform &measure,
              int &splits)
{
    const QRectF hull = hullOf(p0, c1, c2, p3);
    const bool inside = within(hull, r);
    if (inside || apart(hull, r) || std::max(hull.width(), hull.height()) < 0.25 || splits >= kMostSplits) {
        const QPointF m0 = measure.map(p0), m1 = measure.map(c1), m2 = measure.map(c2), m3 = measure.map(p3);
        const double length = (distance(m0, m1) + distance(m1, m2) + distance(m2, m3) + distance(m0, m3)) / 2;
        f.segments.push_back(inside ? Segment{c1, c2, p3, true, length} : Segment{p3, p3, p3, false, length});
        return;
    }
    ++splits;
    const QPointF a = (p0 + c1) / 2, b = (c1 + c2) / 2, c = (c2 + p3) / 2;
    const QPointF ab = (a + b) / 2, bc = (b + c) / 2, mid = (ab + bc) / 2;
    addCurve(f, p0, a, ab, mid, r, measure, splits);
    addCurve(f, mid, bc, c, p3, r, measure, splits);
}

// The figures of path mapped by t, its curves within r or made lines (see addCurve); none when a
// point maps beyond what a double holds.
std::vector<Figure> figuresOf(const QPainterPath &path, const QTransform &t, const QRectF &r, const QTransform &measure)
{
    std::vector<Figure> figures;
    int splits = 0;
    QPointF at;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p = t.map(QPointF(e.x, e.y));
        if (!finite(p))
            return {};
        if (e.type == QPainterPath::MoveToElement || figures.empty()) {
            figures.push_back({p, {}});
        } else if (e.type == QPainterPath::LineToElement) {
            figures.back().segments.push_back({p, p, p, false, distance(measure.map(at), measure.map(p))});
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
            const QPointF c2 = t.map(QPointF(path.elementAt(i + 1).x, path.elementAt(i + 1).y));
            const QPointF end = t.map(QPointF(path.elementAt(i + 2).x, path.elementAt(i + 2).y));
            if (!finite(c2) || !finite(end))
                return {};
            addCurve(figures.back(), at, p, c2, end, r, measure, splits);
            i += 2;
            at = end;
            continue;
        }
        at = p;
    }
    return figures;
}

// The part of the line from a to b inside r, as the fractions of it where that part begins and ends.
bool clipLine(QPointF a, QPointF b, const QRectF &r, double &t0, double &t1)
{
    t0 = 0;
    t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double u = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, u);
        else
            t1 = std::min(t1, u);
        if (t0 > t1)
            return false;
    }
    return true;
}

// A run of a figure inside r, and how far along the figure it begins.
struct Piece {
    QPainterPath path;
    double from = 0;
    bool toEnd = false;  // runs to the figure's end
};

// The runs of figure f inside r. A figure that ends at its start is stroked joined there when it is
// closed (joinAtStart: a path's figure, drawn with a solid pen), so its last run then goes on into
// its first; dashes begin anew at the start of a figure, and a polyline has two ends there.
std::vector<Piece> piecesWithin(const Figure &f, const QRectF &r, bool joinAtStart)
{
    std::vector<Piece> pieces;
    bool open = false;
    double along = 0;
    QPointF at = f.start;
    auto begin = [&](QPointF p, double from) {
        pieces.push_back({});
        pieces.back().path.moveTo(p);
        pieces.back().from = from;
        open = true;
    };
    for (const Segment &s : f.segments) {
        double t0 = 0, t1 = 1;
        if (s.curve) {
            if (!open)
                begin(at, along);
            pieces.back().path.cubicTo(s.c1, s.c2, s.to);
        } else if (!clipLine(at, s.to, r, t0, t1)) {
            open = false;
        } else {
            if (t0 > 0)
                open = false;
            if (!open)
                begin(t0 > 0 ? at + (s.to - at) * t0 : at, along + t0 * s.length);
            pieces.back().path.lineTo(t1 < 1 ? at + (s.to - at) * t1 : s.to);
            open = t1 >= 1;
        }
        along += s.length;
        at = s.to;
    }
    if (open)
        pieces.back().toEnd = true;
    // A closed figure cut elsewhere goes on through its start, joined there as before.
    if (joinAtStart && pieces.size() > 1 && pieces.back().toEnd && at == f.start && pieces.front().from == 0
        && pieces.front().path.elementAt(0) == f.start) {
        Piece &last = pieces.back();
        const QPainterPath &first = pieces.front().path;
        for (int i = 1; i < first.elementCount(); ++i) {
            const QPainterPath::Element e = first.elementAt(i);
            if (e.type == QPainterPath::CurveToElement) {
                last.path.cubicTo(e, first.elementAt(i + 1), first.elementAt(i + 2));
                i += 2;
            } else {
                last.path.lineTo(e);
            }
        }
        last.toEnd = false;
        pieces.front() = std::move(last);
        pieces.pop_back();
    }
    return pieces;
}

// What of a closed figure (its corners) lies on one side of a line x = edge (or y = edge), keeping its
// winding there: what lies beyond is drawn along the line.
std::vector<QPointF> cutAt(const std::vector<QPointF> &in, bool vertical, double edge, bool keepAbove)
{
    std::vector<QPointF> out;
    const std::size_t n = in.size();
    auto value = [&](QPointF p) { return vertical ? p.y() : p.x(); };
    auto kept = [&](QPointF p) { return keepAbove ? value(p) >= edge : value(p) <= edge; };
    auto crossing = [&](QPointF a, QPointF b) {
        QPointF c = a + (b - a) * ((edge - value(a)) / (value(b) - value(a)));
        (vertical ? c.ry() : c.rx()) = edge;
        return c;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF from = in[(i + n - 1) % n], to = in[i];
        const bool fromKept = kept(from), toKept = kept(to);
        if (toKept) {
            if (!fromKept)
                out.push_back(crossing(from, to));
            out.push_back(to);
        } else if (fromKept) {
            out.push_back(crossing(from, to));
        }
    }
    return out;
}

QList<QPolygonF> flattenedAsQt(const QPainterPath &path, const QTransform &t);  // below

// Appends to out the figure of path made of its elements from first up to end.
void appendFigure(QPainterPath &out, const QPainterPath &path, int first, int end)
{
    for (int i = first; i < end; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (i == first) {
            out.moveTo(e);
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < end) {
            out.cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
            i += 2;
        } else {
            out.lineTo(e);
        }
    }
}

// What of path (mapped by t) fills inside r, in device coordinates: inside r it fills as path does. Its
// curves are the lines Qt's rasterizer fills in their stead (see flattenedAsQt), which need not come
// near a curve reaching far beyond r: what is cut is what Qt fills. Nothing when a point maps beyond
// what a double holds. A figure whose points (a curve's control points among them, which enclose it)
// all lie beyond r adds nothing inside r, and is left out before its curves are flattened: the glyphs
// of a line of large text running far beyond the picture cost many times what shows of them.
QPainterPath filledWithin(const QPainterPath &path, const QTransform &t, const QRectF &r)
{
    QPainterPath out;
    out.setFillRule(path.fillRule());
    QPainterPath near;
    near.setFillRule(path.fillRule());
    const int count = path.elementCount();
    for (int from = 0, to = 0; from < count; from = to) {
        QPointF least = t.map(QPointF(path.elementAt(from))), most = least;
        for (to = from; to < count && (to == from || path.elementAt(to).type != QPainterPath::MoveToElement); ++to) {
            const QPointF p = t.map(QPointF(path.elementAt(to)));
            if (!finite(p))
                return QPainterPath();
            least = QPointF(std::min(least.x(), p.x()), std::min(least.y(), p.y()));
            most = QPointF(std::max(most.x(), p.x()), std::max(most.y(), p.y()));
        }
        if (apart(QRectF(least, most), r))
            continue;
        appendFigure(near, path, from, to);
    }
    const QList<QPolygonF> figures = flattenedAsQt(near, t);
    for (const QPolygonF &f : figures) {
        for (const QPointF &p : f) {
            if (!finite(p))
                return QPainterPath();
        }
    }
    for (const QPolygonF &f : figures) {
        std::vector<QPointF> corners(f.begin(), f.end());
        corners = cutAt(corners, false, r.left(), true);
        corners = cutAt(corners, false, r.right(), false);
        corners = cutAt(corners, true, r.top(), true);
        corners = cutAt(corners, true, r.bottom(), false);
        if (corners.size() < 2)
            continue;
        out.moveTo(corners.back());
        for (const QPointF &c : corners)
            out.lineTo(c);
        out.closeSubpath();
    }
    return out;
}

// brush as Qt paints with it where it fills or strokes a shape whose logical bounds are object: a
// gradient over its object's bounds (its own transform within them, or over them) made one of the
// shape's own coordinates over those bounds. Handed on with a part of a shape, it paints what it
// painted of the whole; Qt would spread it over the part's bounds.
QBrush overObject(const QBrush &brush, const QRectF &object)
{
    const QGradient *g = brush.gradient();
    if (!g || (g->coordinateMode() != QGradient::ObjectMode && g->coordinateMode() != QGradient::ObjectBoundingMode))
        return brush;
    QGradient logical = *g;
    logical.setCoordinateMode(QGradient::LogicalMode);
    QBrush b(logical);
    const QTransform box(object.width(), 0, 0, object.height(), object.x(), object.y());
    b.setTransform(g->coordinateMode() == QGradient::ObjectMode ? brush.transform() * box : box * brush.transform());
    return b;
}

// How far a pen's stroke reaches beyond its path in device pixels: half its width, a square cap's
// corner, a miter up to its limit, and a pixel of smoothing.
double penReach(const QPen &pen, const QTransform &t)
{
    if (pen.style() == Qt::NoPen)
        return 0;
    double width = pen.widthF() > 0 ? pen.widthF() : 1;
    if (!pen.isCosmetic())
        width *= std::sqrt(t.m11() * t.m11() + t.m12() * t.m12() + t.m21() * t.m21() + t.m22() * t.m22());
    double reach = 0.75;
    if (pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin)
        reach = std::max(reach, pen.miterLimit());
    return width * reach + 1;
}

// ---- Long slanted edges -----------------------------------------------------------------------------

// Qt's antialiased rasterizer works down a shape in bands of a few dozen rows, and for every band
// walks each slanted edge the shape has from its first row to its last: an edge costs its rows times
// the bands it crosses, so a slanted stroke as tall as a page costs some fifty times its pixels. Edges
// of at most this many rows cost their rows once (an edge wholly outside a band is passed over). So a
// shape, or the outline Qt fills for a stroke, reaches Qt with its long slanted edges split.
constexpr double kEdgeRows = 32;

// The rasterizer's grid: device coordinates are rounded to 1/64 pixel.
constexpr double kGrid = 64;

// Whether Qt's raster engine takes t for a scale the same across as down (turned or not), and the
// scale it reckons a pen's width by. Only under such a transform does it draw a thin pen, or lone
// lines with flat or square ends, as lines; under any other it fills the outline of the stroke.
bool evenScale(const QTransform &t, double &scale)
{
    const QTransform::TransformationType type = t.type();
    if (type <= QTransform::TxTranslate) {
        scale = 1;
        return true;
    }
    if (type == QTransform::TxScale) {
        scale = std::max(std::abs(t.m11()), std::abs(t.m22()));
        return qFuzzyCompare(std::abs(t.m11()), std::abs(t.m22()));
    }
    const double x1 = t.m11() * t.m11() + t.m21() * t.m21(), y1 = t.m12() * t.m12() + t.m22() * t.m22();
    const double x2 = t.m11() * t.m11() + t.m12() * t.m12(), y2 = t.m21() * t.m21() + t.m22() * t.m22();
    if (std::abs(x1 - y1) > std::abs(x2 - y2)) {
        scale = std::sqrt(std::max(x1, y1));
        return type == QTransform::TxRotate && qFuzzyCompare(x1, y1);
    }
    scale = std::sqrt(std::max(x2, y2));
    return type == QTransform::TxRotate && qFuzzyCompare(x2, y2);
}

// Whether path holds a curve.
bool hasCurve(const QPainterPath &path)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        if (path.elementAt(i).type == QPainterPath::CurveToElement)
            return true;
    }
    return false;
}

// Appends to polygon the points Qt flattens a cubic curve from p0 (the polygon's last point) into:
// the curve is halved, at most nine times over, until each piece is flat within tolerance. A piece
// whose chord is longer than a unit (across plus down) is flat when its control points' distances
// from the chord's line, each times the chord's length over its length across plus down, add up to
// less than tolerance; a shorter piece, when its control points lie within tolerance of its start,
// across plus down, added up. QPainterPath's polygons are this at a tolerance of half a unit, point
// for point, and Qt's raster engine fills this at its own tolerance (see flattenedAsQt).
void flattenCurve(QPolygonF &polygon, QPointF p0, QPointF c1, QPointF c2, QPointF p3, double tolerance)
{
    struct Piece {
        QPointF a, b, c, d;
        int halved;
    };
    constexpr int kMostHalved = 9;
    std::array<Piece, kMostHalved + 1> pending;
    int top = 0;
    pending[0] = {p0, c1, c2, p3, 0};
    while (top >= 0) {
        const Piece q = pending[top];
        const QPointF chord = q.d - q.a;
        double length = std::abs(chord.x()) + std::abs(chord.y()), off;
        if (length > 1) {
            const auto across = [&](QPointF p) { return std::abs(chord.x() * (q.a.y() - p.y()) - chord.y() * (q.a.x() - p.x())); };
            off = across(q.b) + across(q.c);
        } else {
            off = std::abs(q.b.x() - q.a.x()) + std::abs(q.b.y() - q.a.y()) + std::abs(q.c.x() - q.a.x())
                  + std::abs(q.c.y() - q.a.y());
            length = 1;
        }
        if (off < tolerance * length || q.halved == kMostHalved) {
            polygon.append(q.d);
            --top;
            continue;
        }
        const QPointF ab = (q.a + q.b) * 0.5, bc = (q.b + q.c) * 0.5, cd = (q.c + q.d) * 0.5;
        const QPointF abc = (ab + bc) * 0.5, bcd = (bc + cd) * 0.5, mid = (abc + bcd) * 0.5;
        pending[top] = {mid, bcd, cd, q.d, q.halved + 1};
        pending[++top] = {q.a, ab, abc, mid, q.halved + 1};
    }
}

// The polygons Qt's raster engine fills for path drawn under t, one to a figure, in device
// coordinates: it flattens curves in the path's own coordinates to a quarter of a device pixel as it
// reckons pixels by the scale it takes from t (see evenScale), then maps the points.
QList<QPolygonF> flattenedAsQt(const QPainterPath &path, const QTransform &t)
{
    if (!hasCurve(path))
        return path.toSubpathPolygons(t);
    double scale = 1;
    evenScale(t, scale);
    const double tolerance = scale > 0 ? 0.25 / scale : 0.25;
    QList<QPolygonF> polygons;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.type == QPainterPath::MoveToElement || polygons.isEmpty()) {
            polygons.append(QPolygonF());
            polygons.back().append(e);
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
            flattenCurve(polygons.back(), polygons.back().back(), e, path.elementAt(i + 1), path.elementAt(i + 2), tolerance);
            i += 2;
        } else {
            polygons.back().append(e);
        }
    }
    for (QPolygonF &polygon : polygons)
        polygon = t.map(polygon);
    return polygons;
}

// Calls figure with the points of each figure of path in device coordinates, as flattenedAsQt makes
// them, kept in points from one figure to the next.
template <class F>
void figuresAsQt(const QPainterPath &path, const QTransform &t, std::vector<QPointF> &points, F &&figure)
{
    double scale = 1;
    evenScale(t, scale);
    const double tolerance = scale > 0 ? 0.25 / scale : 0.25;
    QPolygonF flat;
    QPointF at;
    points.clear();
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.type == QPainterPath::MoveToElement && !points.empty()) {
            figure(points);
            points.clear();
        }
        if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount() && !points.empty()) {
            const QPointF end = path.elementAt(i + 2);
            flat.clear();
            flattenCurve(flat, at, e, path.elementAt(i + 1), end, tolerance);
            for (const QPointF &p : flat)
                points.push_back(t.map(p));
            at = end;
            i += 2;
        } else {
            at = e;
            points.push_back(t.map(at));
        }
    }
    if (!points.empty())
        figure(points);
}

// How far along its path a dashed pen goes before its dashes repeat, in the path's coordinates, as Qt
// reckons it: the first 32 lengths of the pattern, none below nothing, in widths of the pen.
double dashRepeat(const QPen &pen)
{
    double pattern = 0;
    const QList<qreal> dashes = pen.dashPattern();
    for (qsizetype i = 0; i < std::min<qsizetype>(dashes.size(), 32); ++i)
        pattern += std::max(dashes[i], 0.0);
    return pattern * pen.widthF();
}

// The repeats of a dash pattern Qt lays out at most: across the part of the device a stroke spans
// (more, and it draws a pale solid stroke instead, see QtStroke), and along one line of a path (more,
// and it draws that line solid from end to end).
constexpr double kQtMostRepeats = 10000;

// How Qt's raster engine strokes a path with a pen, which decides what the stroke costs and whether
// what is drawn here in its stead draws the same pixels:
// - Lines: a pen of at most a pixel under a scale the same across as down (or not smoothed), and a
//   cosmetic one, as thin lines at the cost of their pixels, dashed or not;
// - LoneLines: a path of lone lines (every figure a single line, not handed on as a polyline) with
//   flat or square ends under such a scale, line by line, and a dashed pen's dashes one by one;
// - Outline: the outline of the stroke filled;
// - Pale: dashes repeating more than 10,000 times across the part of the path's bounds (a pen's
//   width beyond them) inside the device, drawn as Outline with a solid pen of half the pen's alpha
//   (see paleAsQt);
// - Dashes: the outline of every dash the pattern lays along the path, all filled as one shape.
enum class QtStroke { Nothing, Lines, LoneLines, Outline, Pale, Dashes };

// Whether path is lone lines as Qt takes them: a line to after each move to, and nothing else.
bool loneLines(const QPainterPath &path)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        if (path.elementAt(i).type != (i % 2 ? QPainterPath::LineToElement : QPainterPath::MoveToElement))
            return false;
    }
    return path.elementCount() > 0;
}

// How Qt strokes path with pen under t on a device of the rectangle given (see QtStroke); a path
// handed on as a polyline is never lone lines.
QtStroke qtStroke(const QPainterPath &path, const QPen &pen, const QTransform &t, bool antialiased, const QRectF &device,
                  bool polyline)
{
    if (pen.style() == Qt::NoPen)
        return QtStroke::Nothing;
    if (pen.isCosmetic() || !t.isAffine())
        return QtStroke::Lines;
    double scale = 1;
    const bool even = evenScale(t, scale);
    if ((even || !antialiased) && !(pen.widthF() * scale > 1))
        return QtStroke::Lines;
    if (pen.capStyle() != Qt::RoundCap && even && !polyline && loneLines(path))
        return QtStroke::LoneLines;
    if (pen.style() == Qt::SolidLine)
        return QtStroke::Outline;
    const double repeat = dashRepeat(pen);
    if (qFuzzyIsNull(repeat))
        return QtStroke::Nothing;
    const double w = pen.widthF();
    const QRectF seen = t.isInvertible() ? path.controlPointRect().adjusted(-w, -w, w, w) & t.inverted().mapRect(device) : QRectF();
    const double extent = std::max(seen.width(), seen.height());
    if (qFuzzyIsNull(extent) || extent / repeat > kQtMostRepeats)
        return QtStroke::Pale;
    return QtStroke::Dashes;
}

// The pen Qt fills the outline of a stroke with: for dashes too fine to lay out, a solid pen of half
// the colour's alpha.
QPen paleAsQt(const QPen &pen)
{
    QPen pale = pen;
    pale.setStyle(Qt::SolidLine);
    QColor colour = pen.color();
    colour.setAlpha(colour.alpha() / 2);
    pale.setColor(colour);
    return pale;
}

// The tolerance, in the path's own coordinates, to which Qt's dasher flattens curves under a transform
// of the scale given (see flattenCurve): half a device pixel.
double dashTolerance(double scale) { return scale > 0 ? 0.5 / scale : 0.5; }

// path with its curves made the lines Qt's dashes are laid along under a transform of the scale
// given: each curve flattened in the path's own coordinates to half a device pixel (see
// flattenCurve). The outline QPainterPathStroker makes of that path with a dashed pen is the one Qt
// fills for the pen's dashes where the path stays on the device (see dashedOutlineAsQt); of the path
// itself, its dashes would fall where they fall along curves flattened to half a unit of the path,
// whatever the scale.
QPainterPath dashedAlongAsQt(const QPainterPath &path, double scale)
{
    if (!hasCurve(path))
        return path;
    const double tolerance = dashTolerance(scale);
    QPainterPath lines;
    QPolygonF flat;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.type == QPainterPath::MoveToElement) {
            lines.moveTo(e);
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
            flat.clear();
            flattenCurve(flat, lines.currentPosition(), e, path.elementAt(i + 1), path.elementAt(i + 2), tolerance);
            for (const QPointF &p : flat)
                lines.lineTo(p);
            i += 2;
        } else {
            lines.lineTo(e);
        }
    }
    return lines;
}

// The lengths of pen's dash pattern as Qt's dasher lays them, in the path's own coordinates: the first
// 32, none below nothing, times the pen's width.
std::vector<double> dashLengths(const QPen &pen)
{
    std::vector<double> lengths;
    const QList<qreal> pattern = pen.dashPattern();
    for (qsizetype i = 0; i < std::min<qsizetype>(pattern.size(), 32); ++i)
        lengths.push_back(std::max(pattern[i], 0.0) * pen.widthF());
    return lengths;
}

// The rectangle, in the coordinates of a path drawn under t (invertible) on a device of the rectangle
// given, that Qt's dasher lays dashes in: the device's bounds mapped back, widened by the pen's width
// or its miter limit, the larger (whatever their units), times the pattern's longest length. A line
// of the path that does not meet it the dasher passes over (see passedOver).
QRectF dashClipAsQt(const QPen &pen, const QTransform &t, const QRectF &device)
{
    double longest = 0;
    for (const double length : dashLengths(pen))
        longest = std::max(longest, length);
    const double pad = std::max(pen.widthF(), pen.miterLimit()) * longest;
    return t.inverted().mapRect(device).adjusted(-pad, -pad, pad, pad);
}

// Where Qt's dasher stands in a pattern of the lengths given (so far from its start, below repeat)
// after passing over a line of the length given that does not meet its clip, from where it stood at:
// it takes the line's whole repeats off and walks the rest, but where that would bring it round to the
// length it stood in again, it stops where that length begins (as measured against its drawing; a
// walk down the whole line lays the dashes after it elsewhere).
double passedOver(double at, double length, const std::vector<double> &lengths, double repeat)
{
    const double rest = length - std::floor(length * (1 / repeat)) * repeat;
    double start = 0;
    for (std::size_t i = 0; i + 1 < lengths.size() && at >= start + lengths[i]; ++i)
        start += lengths[i];
    return at + rest >= start + repeat ? start : std::fmod(at + rest, repeat);
}

// The outline Qt fills for the dashes of pen along lines (a path of lines alone, as Qt's dasher
// flattens a path: see dashedAlongAsQt) where its dasher's clip is clip (see dashClipAsQt): along each
// figure the pattern is walked down every line that meets the clip and passed over every line that
// does not, which is not drawn (see passedOver); each run of lines between them is stroked from where
// the pattern stands at its start. A stroker walks the pattern down the whole path, which lays the
// dashes elsewhere than Qt once the path leaves the device.
QPainterPath dashedOutlineAsQt(const QPainterPath &lines, const QPen &pen, const QRectF &clip)
{
    const std::vector<double> lengths = dashLengths(pen);
    const double repeat = std::accumulate(lengths.begin(), lengths.end(), 0.0);
    const auto meets = [&](QPointF a, QPointF b) {
        double t0 = 0, t1 = 1;
        return clipLine(a, b, clip, t0, t1);
    };
    bool missed = false;
    for (int i = 1; i < lines.elementCount() && !missed; ++i)
        missed = lines.elementAt(i).type == QPainterPath::LineToElement && !meets(lines.elementAt(i - 1), lines.elementAt(i));
    if (!missed || !(repeat > 0) || !(pen.widthF() > 0))
        return QPainterPathStroker(pen).createStroke(lines);
    double first = std::fmod(pen.dashOffset() * pen.widthF(), repeat);
    if (first < 0)
        first += repeat;
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    QPainterPath run;
    QPen runPen = pen;
    double at = first;
    const auto strokeRun = [&] {
        if (run.elementCount() > 1)
            outline.addPath(QPainterPathStroker(runPen).createStroke(run));
        run = QPainterPath();
    };
    for (int i = 0; i < lines.elementCount(); ++i) {
        const QPainterPath::Element e = lines.elementAt(i);
        if (e.type == QPainterPath::MoveToElement || i == 0) {
            strokeRun();
            at = first;
            continue;
        }
        const QPointF a = lines.elementAt(i - 1), b = e;
        const double length = distance(a, b);
        if (!meets(a, b)) {
            strokeRun();
            at = passedOver(at, length, lengths, repeat);
            continue;
        }
        if (run.elementCount() == 0) {
            run.moveTo(a);
            runPen.setDashOffset(at / pen.widthF());
        }
        run.lineTo(b);
        at = std::fmod(at + length, repeat);
    }
    strokeRun();
    return outline;
}

// Whether Qt strokes path with pen under t by filling the outline of the stroke (what is cut here is
// drawn exactly as that fill), of its dashes among them.
bool strokedAsOutline(QtStroke way) { return way == QtStroke::Outline || way == QtStroke::Pale || way == QtStroke::Dashes; }

// Whether path has a straight slanted edge spanning more than twice kEdgeRows device rows under t,
// the edges that close its figures when filled among them.
bool hasLongSlantedEdge(const QPainterPath &path, const QTransform &t)
{
    const auto isLong = [](QPointF a, QPointF b) { return std::abs(b.y() - a.y()) > 2 * kEdgeRows && b.x() != a.x(); };
    QPointF at, figure;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p = t.map(QPointF(e.x, e.y));
        if (e.type == QPainterPath::MoveToElement) {
            if (i > 0 && isLong(at, figure))
                return true;
            figure = p;
        } else if (e.type == QPainterPath::LineToElement && isLong(at, p)) {
            return true;
        }
        at = p;
    }
    return path.elementCount() > 0 && isLong(at, figure);
}

// ---- Figures apart ---------------------------------------------------------------------------------

// Qt's rasterizer halves its band of rows again and again when the cells of a shape's rows do not
// fit its memory, and walks every edge again for each: a line of text (Qt SVG hands text on as the
// outlines of its glyphs, one path to a line) costs it many times what its glyphs cost one by one.
// A shape of at least this many figures is filled in groups of figures that lie apart.
constexpr int kApartFrom = 8;

// The figures of path in groups whose spans across the device under t have no column of pixels in
// common, each group a path of its own with the path's fill rule; false when there are fewer than two
// such groups. A closed figure adds nothing to the winding of a pixel outside its span, and no pixel
// is touched by two groups, so that the groups filled one by one are the pixels of the whole.
bool figuresApart(const QPainterPath &path, const QTransform &t, std::vector<QPainterPath> &groups)
{
    struct Span {
        int from, to;  // elements
        double left, right;
    };
    std::vector<Span> spans;
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const double x = t.map(QPointF(e.x, e.y)).x();
        if (!std::isfinite(x))
            return false;
        if (e.type == QPainterPath::MoveToElement || spans.empty()) {
            if (!spans.empty())
                spans.back().to = i;
            spans.push_back({i, count, x, x});
        } else {
            spans.back().left = std::min(spans.back().left, x);
            spans.back().right = std::max(spans.back().right, x);
        }
    }
    if (int(spans.size()) < kApartFrom)
        return false;
    std::sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) { return a.left < b.left; });
    std::vector<std::pair<std::size_t, std::size_t>> runs;  // of spans, from and to
    double right = spans.front().right;
    std::size_t start = 0;
    for (std::size_t i = 1; i < spans.size(); ++i) {
        // No column of pixels in common, though the rasterizer rounds both to its grid.
        if (std::floor(spans[i].left - 1 / kGrid) >= std::ceil(right + 1 / kGrid)) {
            runs.push_back({start, i});
            start = i;
        }
        right = std::max(right, spans[i].right);
    }
    runs.push_back({start, spans.size()});
    if (runs.size() < 2)
        return false;
    groups.clear();
    for (const auto &[from, to] : runs) {
        QPainterPath group;
        group.setFillRule(path.fillRule());
        for (std::size_t k = from; k < to; ++k) {
            appendFigure(group, path, spans[k].from, spans[k].to);
        }
        groups.push_back(std::move(group));
    }
    return true;
}

// The device point the rasterizer makes of p under t, in 1/64 pixels.
struct GridPoint {
    qint64 x, y;
};
GridPoint onGrid(QPointF p, const QTransform &t)
{
    const QPointF d = t.map(p);
    return {qRound64(d.x() * kGrid), qRound64(d.y() * kGrid)};
}

// The least x ≥ 0 for which a·x mod m lies within lo to hi (0 ≤ a < m, 0 ≤ lo ≤ hi < m), or -1 for
// none. Where the first multiple of a from lo on passes hi, x is the first past lo + m·y for the
// least y for which lo + m·y to hi + m·y holds a multiple of a: the same question of m mod a and a,
// as in Euclid's algorithm, so that it is answered in a few dozen steps however far away x is.
qint64 firstMultipleIn(qint64 a, qint64 m, qint64 lo, qint64 hi)
{
    if (lo == 0)
        return 0;
    if (a == 0)
        return -1;
    const qint64 x = (lo + a - 1) / a;
    if (__int128(a) * x <= hi)
        return x;
    const qint64 y = firstMultipleIn(m % a, a, (a - hi % a) % a, (a - lo % a) % a);
    return y < 0 ? -1 : qint64((__int128(lo) + __int128(m) * y + a - 1) / a);
}

// The least t ≥ 0 for which (b + a·t) mod m is at most len (0 ≤ a, b < m, 0 ≤ len < m), or -1.
qint64 firstNearZero(qint64 a, qint64 b, qint64 m, qint64 len)
{
    const qint64 lo = (m - b) % m, hi = lo + len;
    return hi < m ? firstMultipleIn(a, m, lo, hi) : 0;
}

// The path (a shape or a stroke's outline, under t) with each straight slanted edge of more than
// twice kEdgeRows rows split into edges of about kEdgeRows rows. Each split point is a point of the
// rasterizer's grid on the edge as it rasterizes it (from its ends rounded to the grid), or the
// nearest to it of eight rows of the grid, so that the pixels drawn are those of the whole edge, to
// a grey level or two. A split point more than two pieces above or below the device's rows 0 to
// height is the nearest grid point to the edge's own: the pieces there draw nothing that shows.
QPainterPath withShortEdges(const QPainterPath &outline, const QTransform &t, double height)
{
    const QTransform back = t.inverted();
    const qint64 step = qint64(kEdgeRows * kGrid), window = qint64(8 * kGrid);
    QPainterPath out;
    out.setFillRule(outline.fillRule());
    QPointF at, figure;
    auto lineTo = [&](QPointF p) {
        const GridPoint a = onGrid(at, t), b = onGrid(p, t);
        const qint64 dx = b.x - a.x, dy = b.y - a.y, rows = std::abs(dy);
        if (dx != 0 && rows > 2 * step && rows < (qint64(1) << 40) && std::abs(dx) < (qint64(1) << 40)) {
            // Along the edge, y = a.y ± k falls on x = a.x + k·dx/rows: on the grid where k·|dx| is a
            // multiple of rows, nearest to it where the remainder is least.
            const qint64 across = std::abs(dx) % rows;
            const double near = double(2 * step + window);
            for (qint64 n = rows / step, j = 1; j < n; ++j) {
                qint64 k = j * step - window / 2, best = j * step, least = rows;
                qint64 rest = qint64((__int128(k) * std::abs(dx)) % rows);
                const double row = double(a.y) + double(dy > 0 ? best : -best);
                const bool shows = row > -near && row < height * kGrid + near;
                // The first point of the window within rows / window of the grid ends the search; it
                // is found at once, and only a window without one is gone through for the nearest.
                if (shows) {
                    const qint64 close = rows / window;
                    const qint64 first = firstNearZero(across, (rest + close) % rows, rows, 2 * close);
                    if (first >= 0 && first < window) {
                        best = k + first;
                        least = 0;
                    }
                }
                for (qint64 tried = 0; shows && tried < window && least * window > rows; ++tried, ++k) {
                    const qint64 off = std::min(rest, rows - rest);
                    if (off < least) {
                        least = off;
                        best = k;
                    }
                    rest += across;
                    if (rest >= rows)
                        rest -= rows;
                }
                const __int128 along = __int128(best) * dx;
                const qint64 x = a.x + qint64((along + (along >= 0 ? rows / 2 : -(rows / 2))) / rows);
                const qint64 y = a.y + (dy > 0 ? best : -best);
                out.lineTo(back.map(QPointF(x / kGrid, y / kGrid)));
            }
        }
        out.lineTo(p);
        at = p;
    };
    // A figure is closed by an edge back to its start, which is made here as the rasterizer makes it.
    auto close = [&] {
        if (out.elementCount() > 0 && at != figure)
            lineTo(figure);
    };
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element e = outline.elementAt(i);
        const QPointF p(e.x, e.y);
        if (e.type == QPainterPath::MoveToElement) {
            close();
            out.moveTo(p);
            at = figure = p;
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < outline.elementCount()) {
            const QPainterPath::Element c2 = outline.elementAt(i + 1), end = outline.elementAt(i + 2);
            at = QPointF(end.x, end.y);
            out.cubicTo(p, QPointF(c2.x, c2.y), at);
            i += 2;
        } else {
            lineTo(p);
        }
    }
    close();
    return out;
}

// ---- The price of drawing -------------------------------------------------------------------------

// Qt's antialiased rasterizer works down a filled shape in bands of rows, each of which goes through
// every edge of the shape, and halves a band again and again when the cells of its rows do not fit
// its memory: a shape whose rows each cross many edges (a polygon zigzagging from the top of a page
// to its foot) costs its edges times its rows many times over. So what is drawn is priced before it
// is drawn, in the rows its edges cross inside the rectangle drawn within (a fill's and a wide pen's
// outline's), and in the pixels of a thin pen's lines. What is filled, and every image, costs besides
// the pixels it covers on the device, each kind at its own rate: a few bytes may cover the page again
// and again. The whole picture is priced before any of it is drawn, and one
// whose price passes what its bytes allow (allowanceFor) is not drawn at all. A shape of many edges
// to a row is handed on in bands of rows that each hold only their own edges (fillInBands). A unit of
// work is about 40 ns of drawing.
constexpr double kMostWork = 24e6;
// What a picture may cost: a least for the smallest, and so much for each of the first kManyBytes of
// its SVG and less for each byte beyond, within kMostWork. A small honest drawing may cost near what
// its bytes allow (a form of dotted rules, some 200 units a byte); a file made to cost many times its
// bytes, covering the page again and again, is refused before anything is drawn. No honest drawing
// keeps that up over a whole page: the heaviest, page-tall slanted lines, costs some 60 units for
// each byte of the 300 KB of SVG a metafile of 64 KB makes of them, and a picture of those bytes may
// cost that page's price and a tenth more. Under kMostWork alone it could cost a third more, as the
// same lines with a pen 40 units wide do, and was drawn a fifth slower than that page.
constexpr double kLeastWork = 2e6;
constexpr double kWorkPerByte = 200;
constexpr double kManyBytes = 64 * 1024;
constexpr double kWorkPerLaterByte = 20;
// What a metafile may cost beside that, for each 64 KB of its own bytes (and no less for a smaller
// one), all told: its whole decoding (two processes started, the metafile converted, the SVG read
// twice) then stays within 0.3 s of processor time, whatever its records draw. A metafile's SVG runs
// to 5 to 20 times its bytes, so the SVG's bytes alone allowed records of one kind many times their
// budget. The heaviest honest page of 64 KB (2,000 page-tall slanted lines, some 17 million units)
// is beyond it.
constexpr double kWorkPerMetafile64Kb = 4.5e6;
// What Qt spends on any element however small, beside the edges and pixels of what it draws: read
// twice (rebuilt, then by Qt SVG) and walked twice (priced, then drawn), some 10 us; on a shape, its
// state handed on and its fill and stroke set up, as much again; on a text, laid out each time it is
// drawn (its fonts found), some 36 us, and on each of its characters (shaped, its glyph's outline
// made, whether it shows or not) some 16 us, a kanji twice that. Thousands of tiny shapes, or of
// letters, cost that many times over.
constexpr double kWorkPerElement = 250;
constexpr double kWorkPerShape = 250;
constexpr double kWorkPerText = 900;
constexpr double kWorkPerCharacter = 400;
// What cutting a filled shape that reaches beyond the picture costs for each element of its path
// (its curves flattened, its edges cut at the margin), shown or not, some 200 ns: lines of large text
// running off the page cost that for every curve of every glyph.
constexpr double kWorkPerCutElement = 5;
// What a metafile's canvas costs whatever is drawn on it (filled, written by the drawing process and
// read back by the program), some 10 ns a pixel: an A3 page's is a quarter of its budget.
constexpr double kWorkPerCanvasPixel = 0.25;
// A shape is drawn in bands when it costs more than this, with more edges to a row than this.
constexpr double kBandedFrom = 65536;
constexpr double kBandedEdgesPerRow = 12;
// The rows of a band of a shape drawn in bands, and the pixels it goes through that cost as much as
// one of its edges' rows.
constexpr int kBandRows = 32;
// A band is gone through and drawn in blocks of so many columns: those its shape's cells lie in, and
// those it covers between them.
constexpr int kBandColumns = 32;
constexpr double kPixelsPerWork = 8;
// The device pixels that cost a unit of work: filled by Qt in a colour, or with a gradient or a
// pattern; of an image drawn (scaled and smoothed).
constexpr double kFilledPixelsPerWork = 64;
constexpr double kPaintedPixelsPerWork = 16;
constexpr double kImagePixelsPerWork = 8;
// What the dashes of a dashed pen cost where Qt lays them out and fills their outlines as one shape:
// so much a dash, and for each edge of a dash's outline (see dashEdges) so much and so much again for
// every kQtBandRows rows the path spans (Qt's rasterizer walks every edge of a shape again for each
// band of rows; more, and less evenly, where a stroke has more than kFewDashes dashes), besides what
// the outline of the whole stroke costs with two ends for each dash (outlineWork). Qt walks the
// pattern along the whole path, at so much a dash, and lays out only the dashes that reach the
// device. A dash Qt draws as a lone line costs a little more than its pixels, the more the wider the
// pen. Dashes too fine to lay out cost what Qt spends on the pale solid stroke it draws instead, some
// times what a solid stroke of the pen costs. Dashes laid out and filled in bands here cost the
// stroker's work on each, each edge of their outlines (flattened) and each row it crosses, and the
// pixels of the blocks the band fill goes through.
constexpr double kWorkPerDash = 40;
constexpr double kWorkPerDashEdge = 10;
constexpr double kWorkPerDashWalked = 0.25;
constexpr double kWorkPerDashEdgeBand = 2.5;
constexpr double kWorkPerFewDashesEdgeBand = 1;
constexpr double kQtBandRows = 32;
constexpr double kWorkPerLoneDash = 10;
constexpr double kWorkPale = 5;
constexpr double kWorkPerDashInBands = 40;
constexpr double kWorkPerFlatEdgeRow = 1;
constexpr double kDashPixelsPerWork = 5;
// A stroke of more dashes than this, inside the device, is laid out and filled in bands here, at the
// cost of its dashes (Qt's cost grows with the dashes of one stroke times its rows), where the edges
// of its dashes' outlines number at most kMostEdgesInBands (some 50 MB of them): one of more is Qt's,
// at Qt's price.
constexpr double kFewDashes = 100;
constexpr double kMostEdgesInBands = 1 << 20;
// The edges of a stroke's dashes (flattened) to a band of Qt's rows past which it walks more of
// them as it flattens them, and from which on all of them, as measured.
constexpr double kSparseEdgesPerBand = 512;
constexpr double kDenseEdgesPerBand = 4096;
// What a stroke costs Qt when it fills the outline of the stroke, measured on the stroke's path
// flattened as Qt flattens it (a curve costs what its flattened edges cost, not its control points):
// so much an edge, and a row an upright or a slanted edge crosses (a slanted edge costs the
// rasterizer a few times an upright one); for each such row as many units again as the path has
// edges to a row, up to kMostSharing (edges sharing rows cost each other, the joins and ends of a
// wide pen among them); and for an edge that runs far across few rows, so much for each pixel it
// runs across (see acrossShare); besides the pixels it covers, as a fill in a colour does. A stroke
// of many edges to a row, filled here in bands, costs the rows of its outline's edges and its pixels
// instead.
constexpr double kWorkPerStrokeEdge = 6;
constexpr double kWorkPerUprightRow = 1;
constexpr double kWorkPerSlantedRow = 4;
constexpr double kMostSharing = 32;
constexpr double kWorkAcross = 20;

// The share of the pixels an edge runs across (dx) over its rows (dy) that cost Qt's rasterizer as
// much as kWorkAcross each, measured: an edge crossing more than two pixels a row costs for each
// pixel it runs across, the most (some 0.8 µs a pixel) where it climbs about 4 pixels over
// hundreds, less where it climbs less than a row or more steeply.
double acrossShare(double dx, double dy)
{
    if (!(dy > 0) || !(dx > 2 * dy))
        return 0;
    return std::min(1.0, dy / 4) * std::min(1.0, std::sqrt(8 / dy)) * std::min(1.0, (dx / dy - 2) / 8);
}

// The edges Qt's rasterizer walks, band by band, of the outline of one dash of a pen widthPx device
// pixels wide: four, and for round ends each quarter circle in as many straight pieces as keep within
// a quarter of a pixel of it.
double dashEdges(const QPen &pen, double widthPx)
{
    if (pen.capStyle() != Qt::RoundCap)
        return 4;
    const double radius = widthPx / 2;
    const double step = radius > 0.25 ? 2 * std::acos(1 - 0.25 / radius) : M_PI;
    return 4 + 4 * std::ceil(M_PI / 2 / step);
}

// The share of the length of pen's dash pattern its dashes take.
double dashShare(const QPen &pen)
{
    double on = 0, all = 0;
    const QList<qreal> pattern = pen.dashPattern();
    for (qsizetype i = 0; i < std::min<qsizetype>(pattern.size(), 32); ++i) {
        all += std::max(pattern[i], 0.0);
        on += i % 2 ? 0.0 : std::max(pattern[i], 0.0);
    }
    return all > 0 ? on / all : 1;
}

// How many dashes pen lays along the parts of path (under t) inside r: the dashes of each repeat of
// its pattern over their length in the path's own coordinates (curves by their control points, which
// are longer), and one more of each for every figure, where the pattern begins anew. Where Qt's
// dasher's clip is given (in the path's own coordinates, see dashClipAsQt), a line that meets it
// counts along its whole length, and a curve whose control points' bounds meet it along all of its
// control points: Qt walks the pattern down the whole of every line it does not pass over, a curve's
// as it flattens the curve (which lie within those bounds, and are no longer).
double dashCount(const QPainterPath &path, const QPen &pen, const QTransform &t, const QRectF &r, const QRectF *clip = nullptr)
{
    const QList<qreal> pattern = pen.dashPattern();
    const double dashes = double(std::min<qsizetype>(pattern.size(), 32) / 2);
    double length = 0, figures = 0;
    QPointF at;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p(e.x, e.y);
        double t0 = 0, t1 = 1;
        if (e.type == QPainterPath::MoveToElement) {
            ++figures;
        } else if (clip && e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()
                   && !apart(hullOf(at, p, path.elementAt(i + 1), path.elementAt(i + 2)), *clip)) {
            const QPointF c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            length += distance(at, p) + distance(p, c2) + distance(c2, end);
            at = end;
            i += 2;
            continue;
        } else if (clip && clipLine(at, p, *clip, t0, t1)) {
            length += distance(at, p);
        } else if (clipLine(t.map(at), t.map(p), r, t0, t1)) {
            length += distance(at, p) * (t1 - t0);
        }
        at = p;
    }
    return dashes * (std::min(length / std::max(dashRepeat(pen), 1e-9), 1e12) + figures);
}

// The rows crossed inside r by a shape's edges, those of upright ones among them, and the columns,
// each edge counting the larger; how many edges, and the pixels that cost as much as kWorkAcross
// each (see acrossShare).
struct Work {
    double rows = 0, upright = 0, longer = 0, edges = 0, across = 0;
    double low = 0, high = 0;  // the rows crossed, from and to
};

// Adds to w the part of the edge from a to b inside r.
void addEdge(Work &w, QPointF a, QPointF b, const QRectF &r)
{
    double t0 = 0, t1 = 1;
    ++w.edges;
    if (!finite(a) || !finite(b) || !clipLine(a, b, r, t0, t1))
        return;
    const double dx = std::abs(b.x() - a.x()) * (t1 - t0), dy = std::abs(b.y() - a.y()) * (t1 - t0);
    const double y0 = a.y() + (b.y() - a.y()) * t0, y1 = a.y() + (b.y() - a.y()) * t1;
    w.low = w.rows + w.longer > 0 ? std::min({w.low, y0, y1}) : std::min(y0, y1);
    w.high = w.rows + w.longer > 0 ? std::max({w.high, y0, y1}) : std::max(y0, y1);
    w.rows += dy;
    w.upright += dx == 0 ? dy : 0;
    w.longer += std::max(dx, dy);
    w.across += dx * acrossShare(dx, dy);
}

// The work of the lines between the points of path under t inside r (its curves by their control
// points, which enclose them), the line back to each figure's start among them when closed.
Work workOf(const QPainterPath &path, const QTransform &t, const QRectF &r, bool closed)
{
    Work w;
    QPointF at, figure;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p = t.map(QPointF(e.x, e.y));
        if (e.type == QPainterPath::MoveToElement) {
            if (closed && i > 0)
                addEdge(w, at, figure, r);
            figure = p;
        } else {
            addEdge(w, at, p, r);
        }
        at = p;
    }
    if (closed && path.elementCount() > 0)
        addEdge(w, at, figure, r);
    return w;
}

// The work of the edges of polygons (device coordinates) inside r.
Work workOf(const QList<QPolygonF> &polygons, const QRectF &r)
{
    Work w;
    for (const QPolygonF &polygon : polygons) {
        for (qsizetype i = 1; i < polygon.size(); ++i)
            addEdge(w, polygon[i - 1], polygon[i], r);
    }
    return w;
}

// The corners of path: its points, a curve's control points left out.
double cornersOf(const QPainterPath &path)
{
    double corners = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        corners += path.elementAt(i).type == QPainterPath::CurveToDataElement ? 0 : 1;
    return corners;
}

// What Qt spends filling the outline of a stroke whose path's flattened edges do the work w, with so
// many corners (where its outline turns round a join or an end as far as the pen is wide) and a pen
// width pixels wide; or, in bands, what that costs here besides the stroke's pixels.
double outlineWork(const Work &w, double corners, double width, bool inBands)
{
    if (inBands)
        return 2 * (w.rows + w.edges);
    const double rows = w.rows + corners * width;
    const double sharing = rows * std::min(kMostSharing, rows / (w.high - w.low + width + 1));
    return kWorkPerStrokeEdge * w.edges + kWorkPerUprightRow * w.upright + kWorkPerSlantedRow * (w.rows - w.upright) + sharing
           + kWorkAcross * w.across;
}

// How far beyond the bounds drawing is handed on as it is: as far again as the bounds are large, so
// that a shape crossing their edges is drawn exactly as Qt draws it (its dashes, ends and joins, an
// image's edge pixels), and what Qt works through beyond the bounds costs at most a few times what
// shows.
double farMargin(const QRectF &bounds) { return std::max({bounds.width(), bounds.height(), 64.0}); }

// How far from the device the points of a dashed stroke Qt is handed whole may lie (see
// dashesLeftWhole): far past anything a picture means to draw, and near enough that Qt's arithmetic
// in doubles still places a point to far less than a pixel.
constexpr double kFarthestWhole = 1 << 24;

// What drawing an SVG may cost: its shapes (their edges, rows and pixels), within the allowance
// of the SVG's bytes; and, for the SVG of a metafile, all it costs (each element read and walked,
// each shape set up, besides what its shapes cost) within the metafile's budget.
struct Allowance {
    double shapes = 0;
    double all = std::numeric_limits<double>::infinity();
    double read = 0;  // of all, spent before anything is drawn: reading the elements, the canvas
};

// A paint engine that hands what is drawn on to a painter, cut to the bounds it draws into: inside
// them and a margin far beyond (farMargin, and what holds every stroke's width) drawing is handed
// on as it is; a shape reaching further is cut at the margin first, so the painter never works
// beyond it (but dashes Qt lays out only near the device, which are handed on whole: see
// dashesLeftWhole). Where a cut is made, the edge lies far outside what shows. Pricing, it only adds
// up what the drawing would cost, and hands nothing on.
class DrawnWithin : public QPaintEngine {
public:
    DrawnWithin(QPainter &target, const QRectF &bounds, const Allowance &allowance, bool pricing)
        : QPaintEngine(AllFeatures), m_target(target), m_base(target.worldTransform()), m_frame(bounds.adjusted(-2, -2, 2, 2)),
          m_keep(bounds.adjusted(-farMargin(bounds), -farMargin(bounds), farMargin(bounds), farMargin(bounds))),
          m_device(0, 0, target.device()->width(), target.device()->height()), m_allowance(allowance), m_all(allowance.read),
          m_pricing(pricing)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState &s) override
    {
        const DirtyFlags f = s.state();
        if (f & DirtyTransform)
            m_transform = s.transform() * m_base;
        if (f & DirtyPen)
            m_pen = s.pen();
        if (f & DirtyBrush)
            m_brush = s.brush();
        if (f & DirtyBrushOrigin)
            m_brushOrigin = s.brushOrigin();
        if (f & DirtyHints)
            m_antialiased = s.renderHints().testFlag(QPainter::Antialiasing);
        if (m_pricing)
            return;
        if (f & DirtyTransform)
            m_target.setWorldTransform(m_transform);
        if (f & DirtyPen)
            m_target.setPen(m_pen);
        if (f & DirtyBrush)
            m_target.setBrush(m_brush);
        if (f & DirtyBrushOrigin)
            m_target.setBrushOrigin(m_brushOrigin);
        if (f & DirtyFont)
            m_target.setFont(s.font());
        if (f & DirtyBackground)
            m_target.setBackground(s.backgroundBrush());
        if (f & DirtyBackgroundMode)
            m_target.setBackgroundMode(s.backgroundMode());
        if (f & DirtyHints) {
            m_target.setRenderHints(m_target.renderHints(), false);
            m_target.setRenderHints(s.renderHints(), true);
        }
        if (f & DirtyCompositionMode)
            m_target.setCompositionMode(s.compositionMode());
        if (f & DirtyOpacity)
            m_target.setOpacity(s.opacity());
        if (f & DirtyClipPath)
            m_target.setClipPath(s.clipPath(), s.clipOperation());
        if (f & DirtyClipRegion)
            m_target.setClipRegion(s.clipRegion(), s.clipOperation());
        if (f & DirtyClipEnabled)
            m_target.setClipping(s.isClipEnabled());
    }

    void drawPath(const QPainterPath &path) override
    {
        draw(path, true, [&] {
            // Qt keeps what it makes of a path to draw it with the path, held for every shape of a
            // dense picture; a copy of its own lets that go at once. The copy forgets that the path
            // was made as a rectangle or an ellipse (which Qt fills its own way), so it is made only of
            // a path that cannot have been: one not ending where it starts.
            const int n = path.elementCount();
            if (n < 2 || QPointF(path.elementAt(0)) == QPointF(path.elementAt(n - 1))) {
                m_target.drawPath(path);
                return;
            }
            QPainterPath own = path;
            own.setElementPositionAt(0, own.elementAt(0).x, own.elementAt(0).y);
            m_target.drawPath(own);
        });
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        if (count < 1)
            return;
        QPainterPath path(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        if (mode == PolylineMode) {
            // Qt strokes a polyline ending at its start with two ends, where a path ending there is
            // joined: such a one is handed on as it is.
            m_openFigure = count > 2 && points[0] == points[count - 1];
            m_polyline = true;
            draw(path, false, [&] { m_target.drawPolyline(points, count); });
            m_openFigure = m_polyline = false;
            return;
        }
        path.closeSubpath();
        path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        draw(path, true, [&] {
            if (mode == ConvexMode)
                m_target.drawConvexPolygon(points, count);
            else
                m_target.drawPolygon(points, count, path.fillRule());
        });
    }
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        const QPolygonF polygon(QPolygon(QList<QPoint>(points, points + count)));
        drawPolygon(polygon.constData(), int(polygon.size()), mode);
    }
    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            QPainterPath path;
            path.addRect(rects[i]);
            draw(path, true, [&] { m_target.drawRect(rects[i]); });
        }
    }
    void drawRects(const QRect *rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            QPainterPath path(lines[i].p1());
            path.lineTo(lines[i].p2());
            draw(path, false, [&] { m_target.drawLine(lines[i]); });
        }
    }
    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QLineF l(lines[i]);
            drawLines(&l, 1);
        }
    }
    void drawEllipse(const QRectF &r) override
    {
        QPainterPath path;
        path.addEllipse(r);
        draw(path, true, [&] { m_target.drawEllipse(r); });
    }
    void drawEllipse(const QRect &r) override { drawEllipse(QRectF(r)); }
    // Points, which no SVG draws, as they are where they show.
    void drawPoints(const QPointF *points, int count) override
    {
        const double reach = penReach(m_pen, m_transform);
        for (int i = 0; i < count; ++i) {
            if (m_transform.isAffine() && reach <= most()
                && m_keep.adjusted(-reach, -reach, reach, reach).contains(m_transform.map(points[i]))
                && charge(1 + (2 * reach + 1) * (2 * reach + 1) / kFilledPixelsPerWork) && !m_pricing)
                m_target.drawPoints(points + i, 1);
        }
    }
    void drawPoints(const QPoint *points, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QPointF p(points[i]);
            drawPoints(&p, 1);
        }
    }
    // Text as the outline of its glyphs, which is priced and drawn as any shape. (Qt SVG hands text on
    // as outlines itself.)
    void drawTextItem(const QPointF &p, const QTextItem &item) override { QPaintEngine::drawTextItem(p, item); }
    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags flags) override
    {
        drawPicture(r, sr, [&] { m_target.drawImage(r, image, sr, flags); }, [&] { return image.copy(sr.toAlignedRect()); },
                    [&](const QRectF &pr, const QRectF &psr) { m_target.drawImage(pr, image, psr, flags); });
    }
    void drawPixmap(const QRectF &r, const QPixmap &pixmap, const QRectF &sr) override
    {
        drawPicture(r, sr, [&] { m_target.drawPixmap(r, pixmap, sr); },
                    [&] { return pixmap.copy(sr.toAlignedRect()).toImage(); },
                    [&](const QRectF &pr, const QRectF &psr) { m_target.drawPixmap(pr, pixmap, psr); });
    }
    void drawTiledPixmap(const QRectF &r, const QPixmap &pixmap, const QPointF &offset) override
    {
        QPainterPath path;
        path.addRect(r);
        QBrush tiles(pixmap);
        tiles.setTransform(QTransform::fromTranslate(r.x() - offset.x(), r.y() - offset.y()));
        withPenAndBrush(Qt::NoPen, tiles, [&] { draw(path, true, [&] { m_target.drawTiledPixmap(r, pixmap, offset); }); });
    }

private:
    double most() const { return std::max(m_keep.width(), m_keep.height()); }

    void withPenAndBrush(const QPen &pen, const QBrush &brush, const std::function<void()> &work)
    {
        const QPen pen0 = m_pen;
        const QBrush brush0 = m_brush;
        m_pen = pen;
        m_brush = brush;
        if (m_pricing) {
            work();
            m_pen = pen0;
            m_brush = brush0;
            return;
        }
        m_target.setPen(pen);
        m_target.setBrush(brush);
        m_target.setBrushOrigin(0, 0);
        work();
        m_pen = pen0;
        m_brush = brush0;
        m_target.setPen(pen0);
        m_target.setBrush(brush0);
        m_target.setBrushOrigin(m_brushOrigin);
    }

    // An image drawn over r: as it is where it shows; one reaching far beyond and drawn upright, as
    // the part of it (in whole pixels of its own) that reaches the margin, which draws what shows
    // exactly as the whole would; else what shows of r filled with it.
    void drawPicture(const QRectF &r, const QRectF &sr, const std::function<void()> &asItIs,
                     const std::function<QImage()> &pixels, const std::function<void(const QRectF &, const QRectF &)> &part)
    {
        if (m_overPrice || !m_transform.isAffine())
            return;
        if (within(m_transform.mapRect(r), m_keep)) {
            if (charge(1 + onDevice(m_transform.mapRect(r)) / kImagePixelsPerWork) && !m_pricing)
                asItIs();
            return;
        }
        const QTransform &t = m_transform;
        if (t.type() <= QTransform::TxScale && t.isInvertible() && !r.isEmpty() && !sr.isEmpty()) {
            const QRectF shown = t.inverted().mapRect(m_keep).intersected(r);
            if (shown.isEmpty())
                return;
            const double sx = sr.width() / r.width(), sy = sr.height() / r.height();
            // Two pixels more on every side: a smoothed image samples its neighbours.
            const double left = std::max(sr.left(), std::floor(sr.left() + (shown.left() - r.left()) * sx) - 2);
            const double top = std::max(sr.top(), std::floor(sr.top() + (shown.top() - r.top()) * sy) - 2);
            const double right = std::min(sr.right(), std::ceil(sr.left() + (shown.right() - r.left()) * sx) + 2);
            const double bottom = std::min(sr.bottom(), std::ceil(sr.top() + (shown.bottom() - r.top()) * sy) + 2);
            if (right > left && bottom > top) {
                const QRectF source(QPointF(left, top), QPointF(right, bottom));
                const QRectF drawn(r.left() + (left - sr.left()) / sx, r.top() + (top - sr.top()) / sy, source.width() / sx,
                                   source.height() / sy);
                if (charge(1 + onDevice(t.mapRect(drawn)) / kImagePixelsPerWork) && !m_pricing)
                    part(drawn, source);
            }
            return;
        }
        const QImage image = m_pricing ? QImage(1, 1, QImage::Format_ARGB32_Premultiplied) : pixels();
        if (image.isNull() || sr.isEmpty())
            return;
        QPainterPath path;
        path.addRect(r);
        QBrush brush(image);
        brush.setTransform(QTransform::fromScale(r.width() / sr.width(), r.height() / sr.height())
                           * QTransform::fromTranslate(r.x(), r.y()));
        withPenAndBrush(Qt::NoPen, brush, [&] { draw(path, true, asItIs); });
    }

    // Draws path with the pen and, when filled, the brush of the moment: handed on as it is when it
    // stays within the bounds, else cut first.
    void draw(const QPainterPath &path, bool filled, const std::function<void()> &asItIs)
    {
        const QTransform &t = m_transform;
        if (!chargeBeside(kWorkPerShape))
            return;
        // An SVG transforms by affine maps; one that flattens the plane leaves no area to draw.
        if (!t.isAffine() || !t.isInvertible())
            return;
        filled = filled && m_brush.style() != Qt::NoBrush;
        // A pen without a brush draws nothing (Qt SVG draws text with one).
        const bool stroked = m_pen.style() != Qt::NoPen && m_pen.brush().style() != Qt::NoBrush;
        const double reach = stroked ? penReach(m_pen, t) : 0;
        const QRectF bounds = t.mapRect(path.controlPointRect());
        const bool inside = reach <= most() && within(bounds, m_keep.adjusted(-reach, -reach, reach, reach));
        const QTransform back = t.inverted();
        // What is filled, in device coordinates when cut.
        QPainterPath cut;
        Work fill;
        if (filled) {
            if (inside) {
                fill = workOf(path, t, m_keep, true);
            } else {
                if (!chargeBeside(kWorkPerCutElement * path.elementCount()))
                    return;
                cut = filledWithin(path, t, m_keep);
                fill = workOf(cut, QTransform(), m_keep, true);
            }
        }
        // Qt's rasterizer goes through a slanted edge's rows at a few times what an upright one's cost,
        // in a shape as in a stroke's outline (a line of large text turned about, whose glyphs are all
        // slanted edges, cost it some times its rows); filled in bands here, a row costs its pixels.
        const bool banded = filled && bandedAt(fill);
        if (!charge(fill.rows + fill.edges + (banded ? 0 : (kWorkPerSlantedRow - kWorkPerUprightRow) * (fill.rows - fill.upright))))
            return;
        const QtStroke way = stroked ? strokeOf(path, m_pen) : QtStroke::Nothing;
        const bool outline = strokedAsOutline(way);
        const bool dense = stroked && denseStroke(path, m_pen);
        const bool dashesBanded = stroked && dashesInBands(path, m_pen);
        // Dashes reaching beyond the margin that Qt lays out only near the device are Qt's to draw.
        const bool dashesWhole = stroked && !inside && reach <= most() && dashesLeftWhole(path, m_pen, way);
        // A thin pen's lines cost Qt their pixels inside the picture, where it cuts them; the outline
        // of a stroke, what its flattened edges cost, and of dashes, what each dash costs besides.
        // Drawing follows pricing call for call, and pricing came within the allowance: what serves
        // only the price (flattening every curve) is not worked out again.
        if (stroked && m_pricing && !charge(strokeWork(path, m_pen, way, (outline ? m_keep : m_frame).adjusted(-reach, -reach, reach, reach),
                                          dense, dashesBanded, dashesWhole)))
            return;
        // What is filled costs its pixels on the device besides its edges' rows; in bands, more.
        const double pixels = onDevice(bounds.adjusted(-reach, -reach, reach, reach));
        const double perWork = banded                                    ? kPixelsPerWork
                               : m_brush.style() == Qt::SolidPattern ? kFilledPixelsPerWork
                                                                     : kPaintedPixelsPerWork;
        if ((filled && !charge(pixels / perWork)) || (dense && !charge(pixels / kPixelsPerWork)))
            return;
        if (m_pricing)
            return;
        if (inside) {
            const bool longEdge = hasLongSlantedEdge(path, t);
            const bool longFill = filled && !banded && longEdge;
            // A solid fill of many figures lying apart (a line of text) is filled a group at a time.
            std::vector<QPainterPath> groups;
            const bool apart = filled && !banded && m_brush.style() == Qt::SolidPattern && figuresApart(path, t, groups);
            if (!banded && !longFill && !apart && !dense && !dashesBanded && (!outline || m_openFigure || !longEdge)) {
                asItIs();
                return;
            }
            // Filled, then stroked, as Qt does.
            if (filled) {
                m_target.setPen(Qt::NoPen);
                if (banded) {
                    fillInBands(path, t, m_brush, path.controlPointRect());
                } else if (apart) {
                    fillApart(groups);
                } else if (longFill)
                    m_target.drawPath(withShortEdges(path, t, m_device.height()));
                else
                    asItIs();
                m_target.setPen(m_pen);
            }
            if (stroked)
                stroke(path, m_pen);
            return;
        }
        if (filled) {
            m_target.setPen(Qt::NoPen);
            if (banded) {
                fillInBands(back.map(cut), t, m_brush, path.controlPointRect());
            } else {
                // What shows of a line of text reaching far beyond the picture is filled a group at a
                // time too.
                const QPainterPath shown = back.map(cut);
                std::vector<QPainterPath> groups;
                m_target.setBrush(overObject(m_brush, path.controlPointRect()));
                if (m_brush.style() == Qt::SolidPattern && figuresApart(shown, t, groups))
                    fillApart(groups);
                else
                    m_target.drawPath(shown);
                m_target.setBrush(m_brush);
            }
            m_target.setPen(m_pen);
        }
        if (stroked) {
            m_target.setBrush(Qt::NoBrush);
            if (!dashesWhole)
                strokeWithin(path, reach);
            else if (filled)
                m_target.drawPath(path);
            else
                asItIs();
            m_target.setBrush(m_brush);
        }
    }

    // Fills with the brush of the moment the groups of a shape's figures lying apart (see
    // figuresApart), one by one, their long slanted edges split.
    void fillApart(const std::vector<QPainterPath> &groups)
    {
        for (const QPainterPath &group : groups) {
            m_target.drawPath(hasLongSlantedEdge(group, m_transform) ? withShortEdges(group, m_transform, m_device.height())
                                                                     : group);
        }
    }

    // Adds work to the picture's price; false (and nothing more is drawn) once it is past its
    // allowance.
    bool charge(double work)
    {
        m_work += work;
        return chargeBeside(work);
    }
    // Adds work that is not the shapes' own (setting a shape up) to all the picture costs.
    bool chargeBeside(double work)
    {
        m_all += work;
        m_overPrice = m_overPrice || !(m_work <= m_allowance.shapes) || !(m_all <= m_allowance.all);
        return !m_overPrice;
    }

    // The pixels of the device a rectangle in device coordinates covers.
    double onDevice(const QRectF &r) const
    {
        const QRectF on = r.intersected(m_device);
        return on.isEmpty() ? 0 : on.width() * on.height();
    }

    // Whether Qt would fill a shape of this work many times over: many edges to each of its rows.
    static bool bandedAt(const Work &w)
    {
        return w.rows + w.edges > kBandedFrom && w.rows > kBandedEdgesPerRow * (w.high - w.low + 1);
    }

    // Fills shape (mapped to the device by t, its curves flattened as Qt flattens them) with brush
    // through a mask of its coverage, made here band by band of rows, each band from only the edges
    // that cross it: every edge adds to the cells of the rows it crosses what it covers of them, and a
    // row's cells summed from the left give each pixel's share of the shape, the fill rule applied to
    // it as Qt's rasterizer applies it. A shape costs its edges' rows and its pixels, however many
    // edges share a row; its pixels are Qt's to a few grey levels. Only the rows of the device inside
    // the rectangle drawn within are drawn; a brush over its object is over object, the logical
    // bounds of what is filled or stroked.
    void fillInBands(const QPainterPath &shape, const QTransform &t, const QBrush &brush, const QRectF &object)
    {
        const int width = int(m_device.width());
        const QRectF rows = m_keep.intersected(m_device);
        if (rows.isEmpty() || width <= 0)
            return;
        const int first = int(std::floor(rows.top())), last = int(std::ceil(rows.bottom()));
        // Edges on the rasterizer's grid; what lies left of the device is drawn along its left edge
        // and what lies right of it along its right one, which covers the same share of every pixel.
        std::vector<Edge> &edges = m_edges;
        edges.clear();
        const auto snapped = [](double v) { return std::round(v * kGrid) / kGrid; };
        const auto add = [&](QPointF a, QPointF b) {
            if (a.y() == b.y())
                return;
            const double dir = a.y() < b.y() ? 1 : -1;
            if (dir < 0)
                std::swap(a, b);
            if (b.y() > first && a.y() < last)
                edges.push_back({a, b, dir});
        };
        figuresAsQt(shape, t, m_points, [&](const std::vector<QPointF> &f) {
            for (std::size_t i = 0, n = f.size(); i < n; ++i) {
                QPointF a(snapped(f[i].x()), snapped(f[i].y())), b(snapped(f[(i + 1) % n].x()), snapped(f[(i + 1) % n].y()));
                if (!finite(a) || !finite(b))
                    continue;
                // Split where it crosses the device's sides, in the order it meets them, each piece
                // drawn along a side where it lies beyond it.
                const auto clamp = [&](QPointF p) { return QPointF(std::clamp(p.x(), 0.0, double(width)), p.y()); };
                const double sides[] = {0.0, double(width)};
                for (int k = 0; k < 2; ++k) {
                    const double side = a.x() < b.x() ? sides[k] : sides[1 - k];
                    if ((a.x() < side) != (b.x() < side) && a.x() != side && b.x() != side) {
                        const QPointF at(side, a.y() + (b.y() - a.y()) * ((side - a.x()) / (b.x() - a.x())));
                        add(clamp(a), at);
                        a = at;
                    }
                }
                add(clamp(a), clamp(b));
            }
        });
        if (edges.empty())
            return;
        // The edges in the order of the bands of rows (counted from the first row drawn) they begin in.
        const int bandCount = (last - first) / kBandRows + 1;
        const auto bandOf = [&](const Edge &e) { return std::clamp(int(std::floor(e.a.y()) - first) / kBandRows, 0, bandCount - 1); };
        std::vector<int> &starts = m_starts, &order = m_order;
        starts.assign(std::size_t(bandCount) + 1, 0);
        double lowest = edges.front().b.y();
        for (const Edge &e : edges) {
            ++starts[std::size_t(bandOf(e)) + 1];
            lowest = std::max(lowest, e.b.y());
        }
        for (std::size_t k = 1; k < starts.size(); ++k)
            starts[k] += starts[k - 1];
        order.resize(edges.size());
        {
            std::vector<int> at(starts.begin(), starts.end() - 1);
            for (std::size_t e = 0; e < edges.size(); ++e)
                order[std::size_t(at[std::size_t(bandOf(edges[e]))]++)] = int(e);
        }
        // Only the rows the shape's edges cross.
        int firstBand = 0;
        while (starts[std::size_t(firstBand) + 1] == 0)
            ++firstBand;
        const int from = first + firstBand * kBandRows, to = std::min(last, int(std::ceil(lowest)));

        const bool solid = brush.style() == Qt::SolidPattern;
        const QBrush inDevice = solid ? brush : brushInDevice(brush, object);
        const QRgb colour = qPremultiply(brush.color().rgba());
        const bool antialiased = m_target.testRenderHint(QPainter::Antialiasing);
        const bool oddEven = shape.fillRule() == Qt::OddEvenFill;
        // A cell's column, one more at the right for what an edge leaves beyond the last pixel.
        const std::size_t stride = std::size_t(width) + 2;
        // The cells and the band are kept from one shape to the next, the cells cleared as used.
        std::vector<float> &cells = m_cells;
        if (cells.size() != stride * kBandRows)
            cells.assign(stride * kBandRows, 0.0f);
        std::array<QRgb, 256> shades;
        for (int alpha = 0; alpha < 256; ++alpha)
            shades[alpha] = multiplied(colour, alpha);
        if (m_band.width() != width)
            m_band = QImage(width, kBandRows, QImage::Format_ARGB32_Premultiplied);
        QImage &band = m_band;
        if (band.isNull())
            return;
        const QTransform world = m_target.worldTransform();
        m_target.setWorldTransform(QTransform());
        // A pixel's share of the shape in 256ths, from the sum of its row's cells up to it; an odd-even
        // fill takes what its count leaves over pairs.
        const auto alphaOf = [&](float sum) {
            int alpha = int(std::abs(sum) * 256);
            if (oddEven) {
                alpha &= 511;
                alpha = alpha > 256 ? 512 - alpha : alpha;
            }
            alpha = std::min(255, alpha);
            return antialiased ? alpha : alpha >= 128 ? 255 : 0;
        };
        // Which blocks of kBandColumns columns a band's cells lie in: only those, and the blocks a
        // band's rows cover between them, are gone through and drawn.
        const std::size_t blocks = (stride + kBandColumns - 1) / kBandColumns;
        std::vector<char> &touched = m_touched, &drawn = m_drawn;
        touched.assign(blocks, 0);
        std::vector<float> &entering = m_entering;  // each row's sum where each block begins
        entering.resize(blocks * kBandRows);
        std::vector<int> active;
        for (int top = from, at = firstBand; top < to; top += kBandRows, ++at) {
            const int bottom = std::min(to, top + kBandRows);
            active.erase(std::remove_if(active.begin(), active.end(), [&](int e) { return edges[e].b.y() <= top; }),
                         active.end());
            for (int k = starts[std::size_t(at)]; k < starts[std::size_t(at) + 1]; ++k)
                active.push_back(order[std::size_t(k)]);
            int left = int(stride), right = -1;  // the cells written
            for (const int e : active) {
                const Edge &edge = edges[e];
                const double from = std::max(edge.a.y(), double(top)), to = std::min(edge.b.y(), double(bottom));
                const double slope = (edge.b.x() - edge.a.x()) / (edge.b.y() - edge.a.y());
                int y = int(from);
                double y0 = from, x0 = edge.a.x() + (from - edge.a.y()) * slope;
                float *row = &cells[std::size_t(y - top) * stride];
                for (; y0 < to; ++y, row += stride) {
                    const double y1 = std::min(to, double(y + 1));
                    const double x1 = edge.a.x() + (y1 - edge.a.y()) * slope;
                    const double lo = std::min(x0, x1), hi = std::max(x0, x1), height = (y1 - y0) * edge.dir;
                    const int c = std::clamp(int(lo), 0, width);
                    int last = c + 1;
                    if (hi <= c + 1) {
                        // Within one pixel: it covers what lies right of the piece's middle.
                        const double share = c + 1 - (lo + hi) / 2;
                        row[c] += float(height * share);
                        row[c + 1] += float(height * (1 - share));
                    } else {
                        last = cover(row, width, lo, hi, height);
                    }
                    for (int b = c / kBandColumns; b <= last / kBandColumns; ++b)
                        touched[std::size_t(b)] = 1;
                    left = std::min(left, c);
                    right = std::max(right, last);
                    x0 = x1;
                    y0 = y1;
                }
            }
            if (right < 0)
                continue;
            const int bandRows = bottom - top;
            const int firstBlock = left / kBandColumns, lastBlock = std::min(width - 1, right) / kBandColumns;
            // Each row's sum where each block begins; a block no cell lies in keeps it all along, and
            // is drawn only where that covers its pixels.
            drawn.assign(blocks, 0);
            for (int y = 0; y < bandRows && left < width; ++y) {
                const float *row = &cells[std::size_t(y) * stride];
                float *enter = &entering[std::size_t(y) * blocks];
                float sum = 0;
                for (int b = firstBlock; b <= lastBlock; ++b) {
                    enter[b] = sum;
                    if (touched[std::size_t(b)]) {
                        drawn[std::size_t(b)] = 1;
                        for (int x = b * kBandColumns, end = std::min(width, x + kBandColumns); x < end; ++x)
                            sum += row[x];
                    } else if (alphaOf(sum) > 0) {
                        drawn[std::size_t(b)] = 1;
                    }
                }
            }
            for (int b = firstBlock; b <= lastBlock && left < width;) {
                if (!drawn[std::size_t(b)]) {
                    ++b;
                    continue;
                }
                int end = b;
                while (end + 1 <= lastBlock && drawn[std::size_t(end + 1)])
                    ++end;
                const int x0 = b * kBandColumns, x1 = std::min(width, (end + 1) * kBandColumns);
                if (!solid) {
                    QPainter p(&band);
                    p.setCompositionMode(QPainter::CompositionMode_Source);
                    p.translate(0, -top);
                    p.fillRect(QRectF(x0, top, x1 - x0, bandRows), Qt::transparent);
                    p.fillRect(QRectF(x0, top, x1 - x0, bandRows), inDevice);
                }
                for (int y = 0; y < bandRows; ++y) {
                    const float *row = &cells[std::size_t(y) * stride];
                    QRgb *out = reinterpret_cast<QRgb *>(band.scanLine(y));
                    for (int k = b; k <= end; ++k) {
                        float sum = entering[std::size_t(y) * blocks + std::size_t(k)];
                        const bool any = touched[std::size_t(k)];
                        for (int x = k * kBandColumns, last = std::min(width, x + kBandColumns); x < last; ++x) {
                            if (any)
                                sum += row[x];
                            const int alpha = alphaOf(sum);
                            out[x] = solid ? shades[alpha] : multiplied(out[x], alpha);
                        }
                    }
                }
                m_target.drawImage(QPointF(x0, top), band, QRectF(x0, 0, x1 - x0, bandRows));
                b = end + 1;
            }
            // The cells are cleared where they were written, and the blocks with them.
            for (std::size_t b = 0; b < blocks; ++b) {
                if (!touched[b])
                    continue;
                const std::size_t x = b * kBandColumns, n = std::min<std::size_t>(kBandColumns, stride - x);
                for (int y = 0; y < bandRows; ++y)
                    std::fill_n(&cells[std::size_t(y) * stride + x], n, 0.0f);
                touched[b] = 0;
            }
        }
        m_target.setWorldTransform(world);
    }

    // brush as it paints the device where a shape of the logical bounds object is filled with it.
    QBrush brushInDevice(const QBrush &brush, const QRectF &object) const
    {
        const QGradient *g = brush.gradient();
        if (g && g->coordinateMode() == QGradient::StretchToDeviceMode) {
            // A gradient over the device, made one over the device's coordinates.
            QGradient logical = *g;
            logical.setCoordinateMode(QGradient::LogicalMode);
            QBrush b(logical);
            const QPaintDevice &d = *m_target.device();
            b.setTransform(brush.transform() * QTransform::fromScale(d.width(), d.height()));
            return b;
        }
        QBrush b = overObject(brush, object);
        b.setTransform(b.transform() * QTransform::fromTranslate(m_brushOrigin.x(), m_brushOrigin.y()) * m_transform);
        return b;
    }

    // A colour, premultiplied, times alpha / 255.
    static QRgb multiplied(QRgb c, int alpha)
    {
        if (alpha == 255)
            return c;
        const auto channel = [&](int shift) { return ((((c >> shift) & 0xff) * alpha + 127) / 255) << shift; };
        return QRgb(channel(24) | channel(16) | channel(8) | channel(0));
    }

    // Adds to the cells of one row what the piece of an edge from column x0 to x1 (within 0..width,
    // more than a pixel apart) covers of them, its height in the row signed by its direction: each
    // cell takes how much more of its pixel lies right of the piece than of the pixel before it, so
    // that the cells summed from the left give each pixel's share. Returns the last cell written.
    static int cover(float *cells, int width, double x0, double x1, double height)
    {
        const int c0 = std::clamp(int(std::floor(x0)), 0, width);
        // The share of the piece at or left of x, integrated from x0.
        const double run = x1 - x0;
        const auto integral = [&](double x) {
            if (x <= x0)
                return 0.0;
            if (x >= x1)
                return run / 2 + (x - x1);
            return (x - x0) * (x - x0) / (2 * run);
        };
        const int c1 = std::min(width, int(std::ceil(x1)) - 1);
        double before = 0;
        for (int c = c0; c <= c1; ++c) {
            const double share = integral(c + 1) - integral(c);
            cells[c] += float(height * (share - before));
            before = share;
        }
        cells[c1 + 1] += float(height * (1 - before));
        return c1 + 1;
    }

    // Strokes path (in the coordinates of the moment) with pen, brush left out: a long slanted stroke
    // that Qt would draw as the outline of the stroke filled is handed on as that outline with its
    // edges made short (see withShortEdges), which draws the same pixels at the cost of its rows; a
    // dense one, and many dashes, are filled in bands.
    void stroke(const QPainterPath &path, const QPen &penGiven)
    {
        const QTransform &t = m_transform;
        // What is handed on in parts paints as the whole path did.
        QPen pen = penGiven;
        pen.setBrush(overObject(penGiven.brush(), path.controlPointRect()));
        m_target.setBrush(Qt::NoBrush);
        if (m_openFigure) {
            // Lines alone; each run as a polyline, so that one ending where it began keeps its ends.
            m_target.setPen(pen);
            for (const QPolygonF &run : path.toSubpathPolygons())
                m_target.drawPolyline(run);
        } else if (dashesInBands(path, pen)) {
            // The outlines of the dashes, laid out as Qt lays them out, in bands.
            fillInBands(outlineAsQt(path, pen, QtStroke::Dashes), t, pen.brush(), path.controlPointRect());
        } else if (denseStroke(path, pen)) {
            // The outline Qt fills for the stroke, in bands.
            const QtStroke way = strokeOf(path, pen);
            fillInBands(outlineAsQt(path, pen, way), t, fillAsQt(pen, way).brush(), path.controlPointRect());
        } else if (const QtStroke way = strokeOf(path, pen); !strokedAsOutline(way) || !hasLongSlantedEdge(path, t) || !t.isInvertible()) {
            m_target.setPen(pen);
            m_target.drawPath(path);
        } else {
            m_target.setPen(Qt::NoPen);
            m_target.setBrush(fillAsQt(pen, way).brush());
            m_target.drawPath(withShortEdges(outlineAsQt(path, pen, way), t, m_device.height()));
        }
        m_target.setPen(m_pen);
        m_target.setBrush(m_brush);
    }

    // How Qt strokes path with pen in the coordinates of the moment (see QtStroke).
    QtStroke strokeOf(const QPainterPath &path, const QPen &pen) const
    {
        return qtStroke(path, pen, m_transform, m_antialiased, m_device, m_polyline);
    }

    // The pen whose outline Qt fills for a stroke of pen the way given.
    static QPen fillAsQt(const QPen &pen, QtStroke way) { return way == QtStroke::Pale ? paleAsQt(pen) : pen; }

    // The outline Qt fills for path's stroke with pen the way given (in the path's coordinates).
    QPainterPath outlineAsQt(const QPainterPath &path, const QPen &pen, QtStroke way) const
    {
        if (way != QtStroke::Dashes)
            return QPainterPathStroker(fillAsQt(pen, way)).createStroke(path);
        double scale = 1;
        evenScale(m_transform, scale);
        return dashedOutlineAsQt(dashedAlongAsQt(path, scale), pen, dashClipAsQt(pen, m_transform, m_device));
    }

    // Whether Qt would fill the outline of path's stroke with pen (in the coordinates of the moment)
    // many times over: the outline has two edges for each of the path's, many to a row. A pen Qt draws
    // as lines (cosmetic, thin, or lone lines) costs their pixels instead; dashes are drawn in bands
    // by dashesInBands.
    bool denseStroke(const QPainterPath &path, const QPen &pen) const
    {
        const QtStroke way = strokeOf(path, pen);
        if (m_openFigure || (way != QtStroke::Outline && way != QtStroke::Pale))
            return false;
        Work w = workOf(path, m_transform, m_keep, false);
        w.rows *= 2;
        w.edges *= 2;
        return bandedAt(w);
    }

    // Whether the dashes of path's stroke with pen are drawn here in bands: where Qt fills the outlines
    // of more than kFewDashes dashes as one shape, and lays them out along the whole path as here (it
    // leaves out the lines of a path that lie outside the device, and lays the dashes after them
    // otherwise).
    bool dashesInBands(const QPainterPath &path, const QPen &pen) const
    {
        if (m_openFigure || strokeOf(path, pen) != QtStroke::Dashes || !within(m_transform.mapRect(path.controlPointRect()), m_device))
            return false;
        const double reach = penReach(pen, m_transform);
        const double dashes = dashCount(path, pen, m_transform, m_keep.adjusted(-reach, -reach, reach, reach));
        return dashes > kFewDashes && dashes * flatDashEdges(pen) <= kMostEdgesInBands;
    }

    // Whether the dashes of path's stroke with pen (drawn the way given), reaching beyond the margin,
    // are left to Qt whole rather than cut at the margin. Dashes laid along the pieces of a path,
    // each from where the pattern stands at the start of the piece, are not Qt's: its dasher passes
    // over a line lying wholly outside the device without walking the pattern down it (see
    // passedOver), a thin pen's dashes are laid in pixels along only what shows, and Qt fills the
    // dashes of all the pieces as one shape. Qt lays out nothing far beyond the device when it draws
    // thin lines (a pen of at most a pixel), each cut to the device before its dashes are laid; nor
    // when it fills the outlines of dashes, laying out only those that reach the device, as long as
    // no dash reaches from there past the margin and no line it walks (a curve's, as it flattens the
    // curve) repeats the pattern more than kQtMostRepeats times (such a line it draws solid from end
    // to end). The device lies within the margin, and the path's points within kFarthestWhole pixels
    // of it, where Qt's arithmetic places them to far less than a pixel.
    bool dashesLeftWhole(const QPainterPath &path, const QPen &pen, QtStroke way) const
    {
        if (pen.style() == Qt::SolidLine || (way != QtStroke::Lines && way != QtStroke::Dashes) || !within(m_device, m_keep))
            return false;
        const QTransform &t = m_transform;
        const QRectF near = m_device.adjusted(-kFarthestWhole, -kFarthestWhole, kFarthestWhole, kFarthestWhole);
        if (!within(t.mapRect(path.controlPointRect()), near))
            return false;
        // A cosmetic pen wider than a pixel Qt strokes as outlines on the device, past what its
        // lines are priced at.
        if (way == QtStroke::Lines)
            return !pen.isCosmetic() || pen.widthF() <= 1;
        // The longest a unit of the path becomes on the device (at most), and the longest dash there,
        // from the device as Qt pads it to lay out dashes (by less than twice the pen's width, or than
        // two units).
        const double stretch = std::sqrt(t.m11() * t.m11() + t.m12() * t.m12() + t.m21() * t.m21() + t.m22() * t.m22());
        const QList<qreal> pattern = pen.dashPattern();
        double longest = 0;
        for (qsizetype i = 0; i < std::min<qsizetype>(pattern.size(), 32); i += 2)
            longest = std::max(longest, pattern[i]);
        const double gap = std::min({m_device.left() - m_keep.left(), m_keep.right() - m_device.right(),
                                     m_device.top() - m_keep.top(), m_keep.bottom() - m_device.bottom()});
        if (!(stretch * (longest * pen.widthF() + 2 * std::max(pen.widthF(), 1.0)) <= gap))
            return false;
        // Each line Qt's dasher walks: a curve's, the lines it flattens the curve into (see
        // dashedAlongAsQt), which may be far shorter than its control points lie apart.
        double scale = 1;
        evenScale(t, scale);
        const double tolerance = dashTolerance(scale);
        // A line that does not meet the dasher's clip is passed over however long it is: only the
        // lines walked are drawn solid past so many repeats.
        const double most = kQtMostRepeats * dashRepeat(pen);
        const QRectF clip = dashClipAsQt(pen, t, m_device);
        const auto walked = [&](QPointF a, QPointF b) {
            double t0 = 0, t1 = 1;
            return clipLine(a, b, clip, t0, t1);
        };
        QPolygonF &flat = m_flat;
        QPointF at;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            const QPointF p(e.x, e.y);
            if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
                flat.clear();
                flattenCurve(flat, at, p, path.elementAt(i + 1), path.elementAt(i + 2), tolerance);
                for (const QPointF &q : flat) {
                    if (!(distance(at, q) <= most))
                        return false;
                    at = q;
                }
                i += 2;
                continue;
            }
            if (e.type != QPainterPath::MoveToElement && !(distance(at, p) <= most) && walked(at, p))
                return false;
            at = p;
        }
        return true;
    }

    // The edges of the outline of one dash of pen (its first) in the coordinates of the moment, its
    // curves flattened as Qt's rasterizer flattens them: a round cap of a pen a pixel wide is a few
    // dozen. Kept for the last pen and transform asked about.
    double flatDashEdges(const QPen &pen) const
    {
        const QList<qreal> pattern = pen.dashPattern();
        const double on = pattern.isEmpty() ? 0 : std::max(pattern[0], 0.0) * pen.widthF();
        const std::array<double, 8> key = {pen.widthF(), double(pen.capStyle()), double(pen.joinStyle()), on,
                                           m_transform.m11(), m_transform.m12(), m_transform.m21(), m_transform.m22()};
        if (key != m_dashKey) {
            QPainterPath dash(QPointF(0, 0));
            dash.lineTo(on, 0);
            QPen solid = pen;
            solid.setStyle(Qt::SolidLine);
            m_dashKey = key;
            m_dashEdges = 0;
            for (const QPolygonF &polygon : flattenedAsQt(QPainterPathStroker(solid).createStroke(dash), QTransform(m_transform.m11(), m_transform.m12(), m_transform.m21(), m_transform.m22(), 0, 0)))
                m_dashEdges += double(polygon.size());
        }
        return m_dashEdges;
    }

    // What stroking path with pen the way Qt does (see QtStroke) costs inside r: what Qt spends on it,
    // or where its outline is filled in bands here (dense; dashesBanded: the outlines of its dashes),
    // what that costs besides its pixels. Dashes reaching beyond r that Qt draws whole (dashesWhole)
    // cost the pattern walked down the whole of each line its dasher does not pass over.
    double strokeWork(const QPainterPath &path, const QPen &pen, QtStroke way, const QRectF &r, bool dense, bool dashesBanded,
                      bool dashesWhole) const
    {
        const QTransform &t = m_transform;
        double scale = 1;
        evenScale(t, scale);
        const double width = pen.widthF() * scale;
        const Work line = workOf(path, t, r, false);
        switch (way) {
        case QtStroke::Nothing:
            return 0;
        case QtStroke::Lines:
            return line.longer + line.edges;
        case QtStroke::LoneLines:
            // Qt draws a line whose dashes repeat more than 10,000 times as a solid line.
            return line.longer * (1 + width / kFilledPixelsPerWork) + line.edges
                   + (pen.style() == Qt::SolidLine
                          ? 0.0
                          : std::min(dashCount(path, pen, t, r), 1e4 * path.elementCount()) * kWorkPerLoneDash * (1 + width / 2));
        case QtStroke::Outline:
            return outlineWork(workOf(flattenedAsQt(path, t), r), cornersOf(path), width, dense) + strokePixels(path, width) / kFilledPixelsPerWork;
        case QtStroke::Pale:
            return kWorkPale * outlineWork(workOf(flattenedAsQt(path, t), r), cornersOf(path), width, dense)
                   + strokePixels(path, width) / kFilledPixelsPerWork;
        case QtStroke::Dashes:
            break;
        }
        // Qt walks the pattern along the whole path, and lays out and fills the dashes that reach the
        // device.
        const double reach = penReach(pen, t);
        const QRectF shown = m_device.adjusted(-reach, -reach, reach, reach);
        const QRectF clip = dashClipAsQt(pen, t, m_device);
        const double dashes = dashCount(path, pen, t, r, dashesWhole ? &clip : nullptr), edges = dashEdges(pen, width);
        // The outline of the dashes crosses the rows the path's dashes cover, and each dash's ends.
        const double on = dashShare(pen);
        if (dashesBanded) {
            // Every edge of the dashes' outlines, flattened, and the rows it crosses; and the blocks
            // of a band the path runs through, each gone through whole.
            const double flat = dashes * flatDashEdges(pen), rows = flat + 2 * (line.rows * on + dashes * width);
            const double blocks = (line.longer + line.rows) / kBandColumns * (1 + (width + 2) / kBandColumns) + 2;
            const double pixels = std::min(onDevice(t.mapRect(path.controlPointRect())), blocks * kBandColumns * kBandRows);
            return dashes * kWorkPerDashInBands + (flat + rows) * kWorkPerFlatEdgeRow + pixels / kDashPixelsPerWork;
        }
        const double laid = dashCount(path, pen, t, shown);
        const Work seen = workOf(path, t, shown, false);
        Work w = workOf(flattenedAsQt(path, t), shown);
        w.rows *= on;
        w.upright *= on;
        w.across *= on;
        const double bands = 1 + (seen.high - seen.low + width) / kQtBandRows;
        // Where the dashes of a stroke put many edges in each band, Qt's rasterizer runs out of room
        // for a band's cells and halves it again and again, walking every edge for each half: such a
        // stroke costs each band the edges of its dashes as Qt flattens them (the short pieces of a
        // round end of a pen a few units wide are flattened far finer than a quarter of a pixel, into
        // ten times the edges a circle needs), one of few edges to a band about as many as a circle.
        double walked = edges * kWorkPerFewDashesEdgeBand;
        if (laid > kFewDashes) {
            const double flat = std::max(edges, flatDashEdges(pen)), perBand = laid * flat / std::max(bands, 1.0);
            const double crowded = std::clamp((perBand - kSparseEdgesPerBand) / (kDenseEdgesPerBand - kSparseEdgesPerBand), 0.0, 1.0);
            walked = (edges + (flat - edges) * crowded) * kWorkPerDashEdgeBand;
        }
        return dashes * kWorkPerDashWalked + outlineWork(w, cornersOf(path) + 2 * laid, width, false)
               + laid * (kWorkPerDash + edges * kWorkPerDashEdge + std::max(bands, 1.0) * walked)
               + on * strokePixels(path, width) / kFilledPixelsPerWork;
    }

    // The device pixels a stroke of path a pen width pixels wide covers, as Qt fills its outline: its
    // length on the device times its width.
    double strokePixels(const QPainterPath &path, double width) const
    {
        return workOf(path, m_transform, m_device, false).longer * width;
    }

    void strokeWithin(const QPainterPath &path, double reach)
    {
        const QTransform &t = m_transform;
        const QTransform back = t.inverted();
        const bool cosmetic = m_pen.isCosmetic();
        // The dashes are counted along the path as the pen draws it, in its widths (a cosmetic pen's
        // of at most a pixel, in pixels).
        const QTransform measure = cosmetic ? QTransform() : back;
        const double unit = cosmetic ? std::max(1.0, m_pen.widthF()) : m_pen.widthF();
        const QRectF r = m_keep.adjusted(-reach, -reach, reach, reach);
        // Dashes too fine for Qt to lay out along the whole path it draws as a pale solid stroke,
        // which is cut as a solid one.
        const QPen pen = strokeOf(path, m_pen) == QtStroke::Pale ? paleAsQt(m_pen) : m_pen;
        const bool solid = pen.style() == Qt::SolidLine;
        std::vector<Piece> pieces;
        const bool joinAtStart = solid && !m_openFigure;
        // The pen paints its pieces as it painted the whole.
        QPen whole = pen;
        whole.setBrush(overObject(pen.brush(), path.controlPointRect()));
        for (const Figure &f : figuresOf(path, t, r, measure)) {
            for (Piece &p : piecesWithin(f, r, joinAtStart))
                pieces.push_back(std::move(p));
        }
        if (reach <= most()) {
            if (solid) {
                QPainterPath all;
                for (const Piece &p : pieces)
                    all.addPath(p.path);
                stroke(back.map(all), whole);
                return;
            }
            // Each run of a dashed line goes on with the dashes where they were.
            for (const Piece &p : pieces) {
                QPen run = whole;
                run.setDashOffset(m_pen.dashOffset() + p.from / unit);
                stroke(back.map(p.path), run);
            }
            return;
        }
        // A pen wider than the picture: the outline of its stroke, cut to the bounds, filled.
        QPainterPathStroker stroker(pen);
        QPainterPath outline;
        outline.setFillRule(Qt::WindingFill);
        for (const Piece &p : pieces) {
            stroker.setDashOffset(m_pen.dashOffset() + p.from / unit);
            outline.addPath(stroker.createStroke(cosmetic ? p.path : back.map(p.path)));
        }
        QPainterPath shown = filledWithin(outline, cosmetic ? QTransform() : t, m_keep);
        shown.setFillRule(Qt::WindingFill);
        const QBrush brush0 = m_brush;
        m_target.setPen(Qt::NoPen);
        m_target.setBrush(whole.brush());
        m_target.drawPath(back.map(shown));
        m_target.setPen(m_pen);
        m_target.setBrush(brush0);
    }

    QPainter &m_target;
    const QTransform m_base;
    const QRectF m_frame;
    const QRectF m_keep;
    const QRectF m_device;
    const Allowance m_allowance;
    double m_all;  // all spent, reading the elements with it
    const bool m_pricing;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    QPointF m_brushOrigin;
    bool m_openFigure = false;
    bool m_polyline = false;  // what is drawn is handed on as a polyline
    mutable std::array<double, 8> m_dashKey = {};
    mutable QPolygonF m_flat;  // a curve flattened, kept from one to the next
    mutable double m_dashEdges = 0;
    bool m_antialiased = false;
    // What fillInBands works in, kept from one shape to the next.
    struct Edge {
        QPointF a, b;  // a above b
        double dir;    // +1 downwards as drawn, -1 upwards
    };
    std::vector<Edge> m_edges;
    std::vector<int> m_order;
    std::vector<QPointF> m_points;
    std::vector<int> m_starts;
    std::vector<float> m_cells;
    std::vector<char> m_touched, m_drawn;
    std::vector<float> m_entering;
    QImage m_band;
    double m_work = 0;
    bool m_overPrice = false;

public:
    // Whether the picture cost more than it may, and was not drawn whole.
    bool overPrice() const { return m_overPrice; }
};

// The device an SVG is drawn on: it measures as the painter's device does, and hands what is drawn
// to the painter through DrawnWithin.
class WithinDevice : public QPaintDevice {
public:
    WithinDevice(QPainter &target, const QRectF &bounds, const Allowance &allowance, bool pricing)
        : m_device(*target.device()), m_engine(target, bounds, allowance, pricing)
    {
    }
    QPaintEngine *paintEngine() const override { return &m_engine; }
    bool overPrice() const { return m_engine.overPrice(); }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_device.width();
        case PdmHeight: return m_device.height();
        case PdmWidthMM: return m_device.widthMM();
        case PdmHeightMM: return m_device.heightMM();
        case PdmNumColors: return m_device.colorCount();
        case PdmDepth: return m_device.depth();
        case PdmDpiX: return m_device.logicalDpiX();
        case PdmDpiY: return m_device.logicalDpiY();
        case PdmPhysicalDpiX: return m_device.physicalDpiX();
        case PdmPhysicalDpiY: return m_device.physicalDpiY();
        case PdmDevicePixelRatio: return int(m_device.devicePixelRatio());
        case PdmDevicePixelRatioScaled: return int(m_device.devicePixelRatio() * devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QPaintDevice &m_device;
    mutable DrawnWithin m_engine;
};

// What reading and walking the elements of an SVG costs, whatever they draw: its elements, its texts
// and their characters. The rebuilt SVG writes '<' and '>' only around its tags, and characters only
// in its texts.
double workOfElements(const QByteArray &svg)
{
    double elements = 0, characters = 0;
    bool inTag = false;
    for (qsizetype i = 0; i < svg.size(); ++i) {
        const char c = svg[i];
        if (c == '<') {
            inTag = true;
            if (i + 1 < svg.size() && svg[i + 1] != '/' && svg[i + 1] != '?')
                ++elements;
        } else if (c == '>') {
            inTag = false;
        } else if (!inTag && (uchar(c) & 0xC0) != 0x80 && !std::isspace(uchar(c))) {
            // A character, counted by its first byte; one of three bytes or more (a kanji) has a
            // glyph of many curves, which costs twice what a letter's does.
            characters += uchar(c) >= 0xE0 ? 2 : 1;
        }
    }
    const double texts = double(svg.count("<text") + svg.count("<tspan"));
    return kWorkPerElement * elements + kWorkPerText * texts + kWorkPerCharacter * characters;
}

// What drawing an SVG may cost, made of a metafile of so many bytes (none when negative).
Allowance allowanceFor(const QByteArray &svg, qint64 metafileBytes)
{
    const double bytes = double(svg.size()), first = std::min(bytes, kManyBytes);
    Allowance allowance;
    allowance.shapes = std::min(kMostWork, kLeastWork + kWorkPerByte * first + kWorkPerLaterByte * (bytes - first));
    if (metafileBytes >= 0) {
        allowance.all = kWorkPerMetafile64Kb * std::max(1.0, double(metafileBytes) / kManyBytes);
        allowance.read = workOfElements(svg);
    }
    return allowance;
}

// Draws what the renderer holds over bounds, priced first: false, with nothing drawn, when it would
// cost more than allowance.
bool drawWithin(QSvgRenderer &renderer, QPainter &painter, const QRectF &bounds, const Allowance &allowance)
{
    if (!(allowance.read <= allowance.all))
        return false;
    {
        WithinDevice pricing(painter, bounds, allowance, true);
        QPainter priced(&pricing);
        renderer.render(&priced, bounds);
        priced.end();
        if (pricing.overPrice())
            return false;
    }
    WithinDevice device(painter, bounds, allowance, false);
    QPainter cut(&device);
    renderer.render(&cut, bounds);
    cut.end();
    return !device.overPrice();
}

}  // namespace

QByteArray drawableSvg(const QByteArray &svg, const SvgLimits &limits,
                       const std::function<QString(const QString &)> &fontFamily)
{
    if (svg.isEmpty() || svg.size() > limits.bytes)
        return {};
    QXmlStreamReader in(svg);
    in.setNamespaceProcessing(true);
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(kXlinkNamespace, QStringLiteral("xlink"));
    w.writeDefaultNamespace(kSvgNamespace);
    int elements = 0;
    int depth = 0;         // open elements written
    int skipped = 0;       // depth inside an element left out
    int inText = 0;        // open text elements
    bool sawRoot = false;
    while (!in.atEnd()) {
        switch (in.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (skipped > 0) {
                ++skipped;
                break;
            }
            const QString name = in.name().toString();
            const QStringView ns = in.namespaceUri();
            if (!sawRoot) {
                // The document is an SVG document or nothing.
                if (name != QLatin1String("svg") || (!ns.isEmpty() && ns != kSvgNamespace))
                    return {};
                sawRoot = true;
            }
            if ((!ns.isEmpty() && ns != kSvgNamespace) || !drawnElements().contains(name)) {
                skipped = 1;
                break;
            }
            const QXmlStreamAttributes attributes = in.attributes();
            QString imageHref;
            if (name == QLatin1String("image") || name == QLatin1String("use")) {
                QStringView href = attributes.value(kXlinkNamespace, QStringLiteral("href"));
                if (href.isEmpty())
                    href = attributes.value(QString(), QStringLiteral("href"));
                if (name == QLatin1String("image"))
                    imageHref = drawableImage(href, limits.imagePixels);
                const bool inside = name == QLatin1String("use") ? href.startsWith(QLatin1Char('#')) : !imageHref.isEmpty();
                if (!inside) {
                    skipped = 1;
                    break;
                }
            }
            if (++elements > limits.elements)
                return {};
            w.writeStartElement(kSvgNamespace, name);
            QList<std::pair<QString, QString>> turned;
            if (name == QLatin1String("rect"))
                turned = rectangleOfItsCorners(attributes);
            for (const auto &[an, value] : std::as_const(turned))
                w.writeAttribute(an, value);
            for (const QXmlStreamAttribute &a : attributes) {
                const QStringView an = a.name();
                const QStringView ans = a.namespaceUri();
                if (ans.isEmpty() && std::any_of(turned.cbegin(), turned.cend(), [&](const auto &t) { return t.first == an; })) {
                    continue;
                } else if (an == QLatin1String("href") && (ans == kXlinkNamespace || ans.isEmpty())) {
                    w.writeAttribute(kXlinkNamespace, QStringLiteral("href"), imageHref.isEmpty() ? a.value().toString() : imageHref);
                } else if (ans == kXmlNamespace && an == QLatin1String("space")) {
                    w.writeAttribute(kXmlNamespace, QStringLiteral("space"), a.value().toString());
                } else if (ans.isEmpty() && drawnAttributes().contains(an.toString()) && refersOnlyInside(a.value())) {
                    QString value = a.value().toString();
                    if (an == QLatin1String("font-family") && fontFamily)
                        value = fontFamily(value);
                    w.writeAttribute(an.toString(), value);
                }
            }
            ++depth;
            if (name == QLatin1String("text") || name == QLatin1String("tspan"))
                ++inText;
            break;
        }
        case QXmlStreamReader::EndElement:
            if (skipped > 0) {
                --skipped;
                break;
            }
            if (in.name() == QLatin1String("text") || in.name() == QLatin1String("tspan"))
                --inText;
            w.writeEndElement();
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Text is written as text, whatever it holds; elsewhere characters draw nothing.
            if (skipped == 0 && inText > 0)
                w.writeCharacters(in.text().toString());
            break;
        case QXmlStreamReader::EntityReference:
            // Entities the document declares for itself: no converter writes them.
            return {};
        default:
            break;
        }
    }
    if (in.hasError() || !sawRoot || depth != 0)
        return {};
    w.writeEndDocument();
    return out;
}

bool drawSvg(const QByteArray &svg, QPainter &painter, const QRectF &bounds, qint64 metafileBytes)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid() || !painter.isActive())
        return false;
    return drawWithin(renderer, painter, bounds, allowanceFor(svg, metafileBytes));
}

QImage renderSvg(const QByteArray &svg, double widthInches, double heightInches, int maxSide, qint64 metafileBytes)
{
    // Qt's raster engine hands the rows of a large fill (a stretched image's among them) to the
    // threads of the global pool, unless it fills on one of them itself; handing them over and waiting
    // for them costs some times what filling them does in processor time, which is what a picture is
    // allowed. So the picture is drawn on a thread of that pool, which fills alone.
    QThreadPool *pool = QThreadPool::globalInstance();
    if (!pool->contains(QThread::currentThread())) {
        QImage image;
        QSemaphore done;
        pool->start([&] {
            image = renderSvg(svg, widthInches, heightInches, maxSide, metafileBytes);
            done.release();
        });
        done.acquire();
        return image;
    }
    // Elements more than the picture may read are not read at all.
    const Allowance allowance = allowanceFor(svg, metafileBytes);
    if (!(allowance.read <= allowance.all))
        return {};
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    if (!(widthInches > 0) || !(heightInches > 0) || !std::isfinite(widthInches) || !std::isfinite(heightInches)) {
        const QSize def = renderer.defaultSize();
        widthInches = def.width() / 96.0;
        heightInches = def.height() / 96.0;
    }
    if (!(widthInches > 0) || !(heightInches > 0))
        return {};
    double dpi = 150.0;
    const double longest = std::max(widthInches, heightInches) * dpi;
    if (longest > maxSide)
        dpi *= maxSide / longest;
    const int w = std::max(1, int(std::lround(widthInches * dpi)));
    const int h = std::max(1, int(std::lround(heightInches * dpi)));
    Allowance onCanvas = allowance;
    if (metafileBytes >= 0)
        onCanvas.read += kWorkPerCanvasPixel * double(w) * double(h);
    if (!(onCanvas.read <= onCanvas.all))
        return {};
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    inLargePages(image);
    image.fill(Qt::white);
    const int dpm = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    QPainter painter(&image);
    const bool drawn = drawWithin(renderer, painter, QRectF(0, 0, w, h), onCanvas);
    painter.end();
    return drawn ? image : QImage();
}

}  // namespace platform::pictures
