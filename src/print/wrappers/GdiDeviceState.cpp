// The parts of a device context beyond plain drawing: the logical coordinate mapping, clipping, the
// bounds rectangle, path brackets, the shapes made of arcs and curves, pixels and block transfers.
#include "print/wrappers/GdiDevice.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QtMath>
#include <algorithm>
#include <cmath>

using namespace gdi;

namespace {

// The modes are numbered 1 to 8 in this order, so SetMapMode's range check accepts MM_TEXT through
// MM_ANISOTROPIC, and the only modes that unitsPerInch knows lie between them.
enum MapMode { MM_TEXT = 1, MM_LOMETRIC, MM_HIMETRIC, MM_LOENGLISH, MM_HIENGLISH, MM_TWIPS, MM_ISOTROPIC,
               MM_ANISOTROPIC };
// These are bit flags, so one call can combine several of them. SetBoundsRect tests each bit
// separately.
enum BoundsFlag { DCB_RESET = 1, DCB_ACCUMULATE = 2, DCB_ENABLE = 4, DCB_DISABLE = 8 };

// Logical units per inch of the fixed mapping modes (their y axis points up).
int unitsPerInch(int mode)
{
    // The switch returns 0 for MM_TEXT, MM_ISOTROPIC and MM_ANISOTROPIC, and SetMapMode treats
    // that 0 as false to pick its other branches. For example, 254 units per inch makes one
    // MM_LOMETRIC unit a tenth of a millimetre.
    switch (mode) {
    case MM_LOMETRIC: return 254;
    case MM_HIMETRIC: return 2540;
    case MM_LOENGLISH: return 100;
    case MM_HIENGLISH: return 1000;
    case MM_TWIPS: return 1440;
    default: return 0;
    }
}

// The figures of a path as polygons (curves become lines), each with whether it is closed; a closed
// polygon repeats its first point, which a closed figure does not.
std::vector<std::pair<QPolygonF, bool>> figuresOf(const QPainterPath &path)
{
    std::vector<std::pair<QPolygonF, bool>> out;
    for (const QPolygonF &polygon : path.toSubpathPolygons()) {
        QPolygonF open = polygon;
        // A figure needs more than two points to count as closed, so a two-point polygon whose
        // ends coincide stays open with both points. A square that comes back as five points with
        // the last equal to the first becomes four points, marked closed.
        const bool closed = open.size() > 2 && open.isClosed();
        if (closed)
            open.removeLast();
        out.emplace_back(open, closed);
    }
    return out;
}

}  // namespace

// Returns the previous mode, or 0 with nothing changed when the mode is out of range. A fixed mode
// sets the window extent to its units per inch and the viewport to device pixels per inch, with y
// negated so that y points up. At 600 dpi, MM_LOMETRIC scales by 600/254, about 2.36, on x and by
// -2.36 on y.
int GdiDevice::SetMapMode(int mode)
{
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    const int previous = m_mapMode;
    m_mapMode = mode;
    if (const int units = unitsPerInch(mode)) {
        m_windowExt = QSize(units, units);
        // The pixels per inch are clamped to at least 1 so that no extent is zero, because
        // updateTransform divides by the window extent and the mapping must stay invertible.
        m_viewportExt = QSize(std::max(logPixelsX(), 1), -std::max(logPixelsY(), 1));
    } else if (mode == MM_TEXT) {
        m_windowExt = m_viewportExt = QSize(1, 1);
    } else if (mode == MM_ISOTROPIC) {
        // Isotropic starts from the metric scale; anisotropic keeps the extents it finds.
        m_windowExt = QSize(unitsPerInch(MM_LOMETRIC), unitsPerInch(MM_LOMETRIC));
        m_viewportExt = QSize(std::max(logPixelsX(), 1), -std::max(logPixelsY(), 1));
    }
    // The extents are set first, then levelled for isotropic mode, and only then turned into the
    // transform, so the transform always reflects the corrected extents.
    fixIsotropic();
    updateTransform();
    return previous;
}

void GdiDevice::setWindowOrg(QPoint origin)
{
    m_windowOrg = origin;
    updateTransform();
}

void GdiDevice::setViewportOrg(QPoint origin)
{
    m_viewportOrg = origin;
    updateTransform();
}

bool GdiDevice::setWindowExt(QSize extent)
{
    // A zero extent is refused because updateTransform divides by it. In fixed modes a nonzero
    // extent is reported as accepted but changes nothing.
    if (extent.width() == 0 || extent.height() == 0)
        return false;
    if (m_mapMode != MM_ISOTROPIC && m_mapMode != MM_ANISOTROPIC)
        return true;  // the fixed modes keep their extents
    m_windowExt = extent;
    fixIsotropic();
    updateTransform();
    return true;
}

bool GdiDevice::setViewportExt(QSize extent)
{
    if (extent.width() == 0 || extent.height() == 0)
        return false;
    if (m_mapMode != MM_ISOTROPIC && m_mapMode != MM_ANISOTROPIC)
        return true;
    m_viewportExt = extent;
    fixIsotropic();
    updateTransform();
    return true;
}

// The axis with the smaller absolute scale wins, and each axis keeps its sign. For example, window
// 100x100 and viewport 400x-200 give sx 4 and sy -2, so the width becomes copysign(2*100, 4) = 200
// and the viewport becomes 200x-200.
void GdiDevice::fixIsotropic()
{
    if (m_mapMode != MM_ISOTROPIC)
        return;
    // One logical unit is as long on both axes: the axis with the larger scale gives way.
    const double sx = double(m_viewportExt.width()) / m_windowExt.width();
    const double sy = double(m_viewportExt.height()) / m_windowExt.height();
    if (std::abs(sx) < std::abs(sy))
        m_viewportExt.setHeight(roundToInt(std::copysign(std::abs(sx) * m_windowExt.height(), sy)));
    else if (std::abs(sy) < std::abs(sx))
        m_viewportExt.setWidth(roundToInt(std::copysign(std::abs(sy) * m_windowExt.width(), sx)));
}

// The transform gives device = viewportOrg + (logical - windowOrg) * scale. With window origin
// (10,0), viewport origin (0,0) and sx 2, logical x 10 maps to 0 and x 15 maps to 10.
void GdiDevice::updateTransform()
{
    const double sx = double(m_viewportExt.width()) / m_windowExt.width();
    const double sy = double(m_viewportExt.height()) / m_windowExt.height();
    m_toDevice = QTransform(sx, 0, 0, sy, m_viewportOrg.x() - m_windowOrg.x() * sx,
                            m_viewportOrg.y() - m_windowOrg.y() * sy);
}

QPoint GdiDevice::LPtoDP(QPoint logical) const
{
    // The identity shortcut skips the floating-point round trip, so MM_TEXT with zero origins
    // passes points through exactly.
    if (m_toDevice.isIdentity())
        return logical;
    const QPointF p = m_toDevice.map(QPointF(logical));
    return QPoint(roundToInt(p.x()), roundToInt(p.y()));
}

QPolygon GdiDevice::toDevice(const QVector<QPoint> &points) const
{
    QPolygon d;
    d.reserve(points.size());
    for (const QPoint &p : points)
        d.append(LPtoDP(p));
    return d;
}

QPoint GdiDevice::DPtoLP(QPoint device) const
{
    if (m_toDevice.isIdentity())
        return device;
    // The mapped point is rounded, so LPtoDP followed by DPtoLP can land one unit away when the
    // scale is not a whole number.
    const QPointF p = m_toDevice.inverted().map(QPointF(device));
    return QPoint(roundToInt(p.x()), roundToInt(p.y()));
}

// Mapping the exclusive corner keeps the pixel count right. At scale 2, logical (0,0)-(9,9) maps
// to (0,0) and (20,20), giving device (0,0)-(19,19), whereas mapping (9,9) directly would give
// (18,18). The min and max calls reorder the corners when an axis is flipped.
QRect GdiDevice::LPtoDP(const QRect &logical) const
{
    if (m_toDevice.isIdentity())
        return logical;
    // Edges are mapped as exclusive edges, then made inclusive again.
    const QPoint a = LPtoDP(logical.topLeft()), b = LPtoDP(logical.bottomRight() + QPoint(1, 1));
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

QRect GdiDevice::DPtoLP(const QRect &device) const
{
    if (m_toDevice.isIdentity())
        return device;
    const QPoint a = DPtoLP(device.topLeft()), b = DPtoLP(device.bottomRight() + QPoint(1, 1));
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

// Returns 1 for an empty region, 2 for one rectangle and 3 for more than one.
int GdiDevice::regionType(const QRegion &region)
{
    if (region.isEmpty())
        return 1;
    return region.rectCount() == 1 ? 2 : 3;
}

int GdiDevice::combineClip(const std::optional<QRegion> &region, int mode)
{
    // With no clip set, the whole surface acts as the current clip. So combining with "no clip"
    // behaves like combining with the full surface.
    const QRegion current = m_clip.value_or(surfaceRegion());
    std::optional<QRegion> result;
    switch (mode) {
    case 5:  // RGN_COPY: a missing region removes the clip
        result = region;
        break;
    // Modes 1 to 4 intersect, unite, exclusive-or and subtract the given region against the
    // current clip. An unknown mode returns 0 and leaves the clip untouched.
    case 1: result = current & region.value_or(QRegion()); break;
    case 2: result = current | region.value_or(QRegion()); break;
    case 3: result = current ^ region.value_or(QRegion()); break;
    case 4: result = current - region.value_or(QRegion()); break;
    default: return 0;
    }
    // This check runs after the switch but before the assignment. In any mode other than copy, a
    // missing region returns 0 and the clip stays as it was.
    if (mode != 5 && !region)
        return 0;
    m_clip = result;
    clipChanged();
    // The result describes the clip now in force, so removing the clip through copy reports the
    // type of the whole surface.
    return regionType(m_clip.value_or(surfaceRegion()));
}

// Bounds accumulate in device pixels and only while enabled. The rectangle is normalized so that
// one whose corners came out reversed still adds a proper rectangle.
void GdiDevice::touched(const QRect &deviceRect)
{
    if (m_boundsEnabled)
        m_bounds |= deviceRect.normalized();
}

int GdiDevice::SetBoundsRect(const QRect *rect, int flags)
{
    // The previous state is computed before any flag takes effect, so it describes the state this
    // call replaces.
    const int previous = (m_boundsEnabled ? DCB_ENABLE : DCB_DISABLE) | (m_bounds.isEmpty() ? DCB_RESET : 1 | 2);
    // Reset runs before accumulate, so RESET together with ACCUMULATE replaces the bounds with the
    // given rectangle. The rectangle is logical and is mapped to device pixels before it is added.
    if (flags & DCB_RESET)
        m_bounds = QRect();
    if ((flags & DCB_ACCUMULATE) && rect)
        m_bounds |= LPtoDP(*rect);
    // Enable is applied before disable, so if both flags are passed the bounds end up disabled.
    if (flags & DCB_ENABLE)
        m_boundsEnabled = true;
    if (flags & DCB_DISABLE)
        m_boundsEnabled = false;
    return previous;
}

int GdiDevice::GetBoundsRect(QRect &rect, int flags)
{
    // The bounds are stored in device pixels and converted back to logical units. The reset flag
    // clears them only after they have been read.
    rect = m_bounds.isEmpty() ? QRect() : DPtoLP(m_bounds);
    const int state = m_bounds.isEmpty() ? DCB_RESET : DCB_RESET | DCB_ACCUMULATE;
    if (flags & DCB_RESET)
        m_bounds = QRect();
    return state;
}

bool GdiDevice::BeginPath()
{
    // Any earlier path, whether open or closed, is discarded, so paths never nest. Recording then
    // runs from BeginPath through EndPath, and only a closed path is accepted by the calls that
    // draw, flatten, widen, read or convert it.
    AbortPath();
    m_pathState = PathOpen;
    return true;
}

bool GdiDevice::EndPath()
{
    if (m_pathState != PathOpen)
        return false;
    m_pathState = PathClosed;
    return true;
}

bool GdiDevice::AbortPath()
{
    m_pathPoints.clear();
    m_pathTypes.clear();
    m_pathState = NoPath;
    return true;
}

bool GdiDevice::CloseFigure()
{
    // Closing fails on an empty path and on one whose last point is a lone move, since there is no
    // line for the flag to close.
    if (m_pathState != PathOpen || m_pathTypes.isEmpty() || m_pathTypes.last() == PT_MOVETO)
        return false;
    m_pathTypes.last() |= PT_CLOSEFIGURE;
    return true;
}

// The points are in device coordinates. The first point either continues the last open figure,
// replaces a dangling move, or starts a new move. When firstType is not PT_MOVETO, every point is
// appended with type. For example, if the path ends at (5,5) on an open line, adding (5,5),(9,9)
// appends only (9,9) as a line.
void GdiDevice::addToPath(const QVector<QPointF> &points, uint8_t firstType, uint8_t type, bool close)
{
    if (points.isEmpty())
        return;
    // A line that goes on from where the last figure ended continues that figure.
    const bool continues = firstType == PT_MOVETO && type == PT_LINETO && !close && !m_pathPoints.isEmpty()
                           && !(m_pathTypes.last() & PT_CLOSEFIGURE) && m_pathPoints.last() == points.first();
    qsizetype i = 0;
    if (continues) {
        i = 1;
    } else if (!m_pathTypes.isEmpty() && m_pathTypes.last() == PT_MOVETO && firstType == PT_MOVETO) {
        m_pathPoints.last() = points.first();
        i = 1;
    } else if (firstType == PT_MOVETO) {
        m_pathPoints.append(points.first());
        m_pathTypes.append(PT_MOVETO);
        i = 1;
    }
    for (; i < points.size(); ++i) {
        m_pathPoints.append(points[i]);
        m_pathTypes.append(type);
    }
    // The close flag is never put on a lone move, which matches the rule CloseFigure keeps.
    if (close && m_pathTypes.last() != PT_MOVETO)
        m_pathTypes.last() |= PT_CLOSEFIGURE;
}

void GdiDevice::figure(const QPainterPath &path, bool stroke, bool fill)
{
    // While a path is open, the shape is recorded as line figures and nothing is drawn. Curves are
    // flattened by figuresOf, so the path holds no Bézier points from shapes drawn this way.
    if (m_pathState == PathOpen) {
        for (const auto &[polygon, closed] : figuresOf(path))
            addToPath(polygon, PT_MOVETO, PT_LINETO, closed);
        return;
    }
    touched(path.boundingRect().toAlignedRect());
    // With a null pen, the stroke is dropped but the fill still happens. The bounds grow either
    // way.
    drawPath(path, stroke && m_pen->style != PS_NULL, fill);
}

QPainterPath GdiDevice::pathOf() const
{
    QPainterPath path;
    path.setFillRule(fillRule());
    for (qsizetype i = 0; i < m_pathPoints.size(); ++i) {
        const uint8_t type = m_pathTypes[i] & ~PT_CLOSEFIGURE;
        if (type == PT_MOVETO) {
            path.moveTo(m_pathPoints[i]);
        } else if (type == PT_BEZIERTO && i + 2 < m_pathPoints.size()) {
            path.cubicTo(m_pathPoints[i], m_pathPoints[i + 1], m_pathPoints[i + 2]);
            i += 2;
        } else {
            path.lineTo(m_pathPoints[i]);
        }
        if (m_pathTypes[i] & PT_CLOSEFIGURE)
            path.closeSubpath();
    }
    return path;
}

bool GdiDevice::drawClosedPath(bool stroke, bool fill)
{
    if (m_pathState != PathClosed)
        return false;
    const QPainterPath path = pathOf();
    // The path is consumed before drawing, so a second call fails until a new path is recorded.
    AbortPath();
    touched(path.boundingRect().toAlignedRect());
    drawPath(path, stroke && m_pen->style != PS_NULL, fill);
    return true;
}

bool GdiDevice::FlattenPath()
{
    if (m_pathState != PathClosed)
        return false;
    const QPainterPath path = pathOf();
    m_pathPoints.clear();
    m_pathTypes.clear();
    for (const auto &[polygon, closed] : figuresOf(path))
        addToPath(polygon, PT_MOVETO, PT_LINETO, closed);
    return true;
}

bool GdiDevice::WidenPath()
{
    // Only a geometric pen or one wider than a pixel has an outline of its own.
    if (m_pathState != PathClosed || m_pen->style == PS_NULL || m_pen->width <= 1)
        return false;
    QPainterPathStroker stroker;
    stroker.setWidth(m_pen->width);
    stroker.setMiterLimit(m_miterLimit);
    stroker.setCapStyle(m_pen->endCap == PS_ENDCAP_FLAT ? Qt::FlatCap
                        : m_pen->endCap == PS_ENDCAP_SQUARE ? Qt::SquareCap : Qt::RoundCap);
    stroker.setJoinStyle(m_pen->join == PS_JOIN_MITER ? Qt::MiterJoin
                         : m_pen->join == PS_JOIN_BEVEL ? Qt::BevelJoin : Qt::RoundJoin);
    const QPainterPath outline = stroker.createStroke(pathOf());
    m_pathPoints.clear();
    m_pathTypes.clear();
    // The stroke outline is simplified first, so overlapping parts of the pen outline merge into
    // one boundary before it is recorded back as line figures. The path stays closed.
    for (const auto &[polygon, closed] : figuresOf(outline.simplified()))
        addToPath(polygon, PT_MOVETO, PT_LINETO, closed);
    return true;
}

bool GdiDevice::GetPath(QVector<QPoint> &points, QVector<uint8_t> &types) const
{
    if (m_pathState != PathClosed)
        return false;
    points.clear();
    // The stored points are in device pixels. Each is rounded to whole pixels and then mapped back
    // to logical units, while the types are copied as they stand.
    for (const QPointF &p : m_pathPoints)
        points.append(DPtoLP(p.toPoint()));
    types = m_pathTypes;
    return true;
}

std::optional<QRegion> GdiDevice::PathToRegion()
{
    if (m_pathState != PathClosed)
        return std::nullopt;
    const QPainterPath path = pathOf();
    AbortPath();
    // The path is consumed. Curves are flattened by toFillPolygon, and the polygon fill mode
    // decides which areas are inside.
    return QRegion(path.toFillPolygon().toPolygon(), fillRule());
}

int GdiDevice::SetArcDirection(int direction)
{
    // Only 1 and 2 are accepted. Anything else returns 0 and keeps the current direction.
    if (direction != 1 && direction != 2)
        return 0;
    const int previous = m_arcDirection;
    m_arcDirection = direction;
    return previous;
}

int GdiDevice::SetPolyFillMode(int mode)
{
    if (mode != 1 && mode != 2)
        return 0;
    const int previous = m_polyFillMode;
    m_polyFillMode = mode;
    return previous;
}

bool GdiDevice::SetMiterLimit(float limit, float *previous)
{
    // The negated comparison also rejects NaN, because every comparison with NaN is false.
    if (!(limit >= 1.0f))
        return false;
    if (previous)
        *previous = m_miterLimit;
    m_miterLimit = limit;
    return true;
}

QPoint GdiDevice::SetBrushOrg(QPoint origin)
{
    const QPoint previous = m_brushOrg;
    m_brushOrg = origin;
    return previous;
}

bool GdiDevice::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    const QRect box = LPtoDP(boxOf(left, top, right, bottom));
    if (box.isEmpty())
        return false;
    // mapRect returns a positive size even when an axis is flipped. Halving turns the ellipse size
    // into radii: an ellipse of 20x10 at scale 2 gives radii of 20 and 10 pixels.
    const QSizeF corner = m_toDevice.mapRect(QRectF(0, 0, std::abs(ellipseWidth), std::abs(ellipseHeight))).size();
    QPainterPath path;
    path.addRoundedRect(QRectF(box), corner.width() / 2, corner.height() / 2);
    figure(path, true, true);
    return true;
}

bool GdiDevice::Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    if (left == right || top == bottom)
        return false;
    const QVector<QPointF> points = arcPoints(LPtoDP(boxOf(left, top, right, bottom)), LPtoDP(QPoint(xStart, yStart)),
                                              LPtoDP(QPoint(xEnd, yEnd)));
    QPainterPath path;
    // The points from arcPoints are joined into one polygon and closed, so the last point links
    // straight back to the first.
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    figure(path, true, true);
    return true;
}

bool GdiDevice::Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    if (left == right || top == bottom)
        return false;
    const QRect box = LPtoDP(boxOf(left, top, right, bottom));
    const QVector<QPointF> points = arcPoints(box, LPtoDP(QPoint(xStart, yStart)), LPtoDP(QPoint(xEnd, yEnd)));
    QPainterPath path;
    // A QRectF is used so the centre is the exact middle. For a box spanning x 0 to 9, QRectF
    // gives 5.0 where QRect::center gives 4. The figure runs from the centre along the points and
    // back to the centre.
    path.moveTo(QRectF(box.left(), box.top(), box.width(), box.height()).center());
    for (const QPointF &p : points)
        path.lineTo(p);
    path.closeSubpath();
    figure(path, true, true);
    return true;
}

void GdiDevice::linesFromPosition(const QVector<QPointF> &through)
{
    // The current position is mapped to device pixels and put first, so a line is drawn from it to
    // the first point passed in.
    QVector<QPointF> points{LPtoDP(m_position)};
    points += through;
    if (m_pathState == PathOpen) {
        addToPath(points, PT_MOVETO, PT_LINETO, false);
    } else {
        touched(QPolygonF(points).boundingRect().toAlignedRect());
        if (m_pen->style != PS_NULL)
            drawPolyline(QPolygonF(points).toPolygon(), false);
    }
    // The new position is the last device point, rounded and mapped back to logical units, so it
    // can drift by rounding at non-integer scales.
    m_position = DPtoLP(points.last().toPoint());
}

bool GdiDevice::ArcTo(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    if (left == right || top == bottom)
        return false;
    linesFromPosition(arcPoints(LPtoDP(boxOf(left, top, right, bottom)), LPtoDP(QPoint(xStart, yStart)),
                                LPtoDP(QPoint(xEnd, yEnd))));
    return true;
}

bool GdiDevice::AngleArc(int x, int y, int radius, float startDegrees, float sweepDegrees)
{
    if (radius < 0)
        return false;
    // Angles count counter-clockwise from the x axis whatever the arc direction.
    const double a0 = qDegreesToRadians(double(startDegrees)), sweep = qDegreesToRadians(double(sweepDegrees));
    // Each step covers at most 5 degrees (pi/36), and there are never fewer than 8 steps. A 90
    // degree sweep takes 18 steps and 19 points, while a 10 degree sweep still takes 8.
    const int steps = std::max(8, int(std::ceil(std::abs(sweep) / (M_PI / 36))));
    QVector<QPointF> points;
    for (int i = 0; i <= steps; ++i) {
        const double a = a0 + sweep * i / steps;
        // The sine is subtracted from y, and each point is rounded to whole logical units before
        // it is mapped. A radius of 0 puts every point at the centre.
        points.append(LPtoDP(QPoint(roundToInt(x + radius * std::cos(a)), roundToInt(y - radius * std::sin(a)))));
    }
    linesFromPosition(points);
    return true;
}

bool GdiDevice::PolyBezier(const QVector<QPoint> &points)
{
    // A valid count is 1 + 3n: a start point and then three points per curve, such as 4, 7 or 10.
    if (points.size() < 4 || (points.size() - 1) % 3 != 0)
        return false;
    const QPolygonF d(toDevice(points));
    if (m_pathState == PathOpen) {
        // The start point goes through the move logic, so it can continue a figure that ends at
        // the same point. The remaining points are recorded as raw Bézier points.
        addToPath({d.first()}, PT_MOVETO, PT_LINETO, false);
        addToPath(d.mid(1), PT_BEZIERTO, PT_BEZIERTO, false);
        return true;
    }
    QPainterPath path(d.first());
    for (qsizetype i = 1; i + 2 < d.size(); i += 3)
        path.cubicTo(d[i], d[i + 1], d[i + 2]);
    // The curves are stroked only and never filled.
    figure(path, true, false);
    return true;
}

bool GdiDevice::PolyBezierTo(const QVector<QPoint> &points)
{
    if (points.isEmpty() || points.size() % 3 != 0)
        return false;
    QVector<QPoint> all{m_position};
    all += points;
    const QPoint end = points.last();
    if (m_pathState == PathOpen) {
        // A move to the current position is added only when there is no figure to continue.
        // Otherwise the curve starts from the last recorded point.
        if (m_pathTypes.isEmpty() || (m_pathTypes.last() & PT_CLOSEFIGURE))
            addToPath({LPtoDP(m_position)}, PT_MOVETO, PT_LINETO, false);
        addToPath(QPolygonF(toDevice(points)), PT_BEZIERTO, PT_BEZIERTO, false);
    } else {
        PolyBezier(all);
    }
    // The position is kept in logical units exactly as given, without a device round trip.
    m_position = end;
    return true;
}

bool GdiDevice::PolylineTo(const QVector<QPoint> &points)
{
    if (points.isEmpty())
        return false;
    QVector<QPoint> all{m_position};
    all += points;
    if (m_pathState == PathOpen) {
        // The current position is put first as a move, so when it equals the path's last point the
        // lines extend that figure instead of starting a new one.
        addToPath(QPolygonF(toDevice(all)), PT_MOVETO, PT_LINETO, false);
    } else {
        Polyline(all);
    }
    m_position = points.last();
    return true;
}

bool GdiDevice::PolyPolyline(const QVector<QPoint> &points, const QVector<int> &counts)
{
    qsizetype at = 0;
    // Every count is checked before anything is drawn, so one bad entry draws nothing. For
    // example, counts {2,3} need at least 5 points.
    for (int n : counts) {
        if (n < 2 || at + n > points.size())
            return false;
        at += n;
    }
    at = 0;
    for (int n : counts) {
        Polyline(points.mid(at, n));
        at += n;
    }
    return true;
}

bool GdiDevice::PolyDraw(const QVector<QPoint> &points, const QVector<uint8_t> &types)
{
    if (points.size() != types.size())
        return false;
    // Checked before anything is drawn: three Bézier points in a row, known types only.
    for (qsizetype i = 0; i < types.size(); ++i) {
        const uint8_t t = types[i] & ~PT_CLOSEFIGURE;
        if (t == PT_BEZIERTO) {
            if (i + 2 >= types.size() || (types[i + 1] & ~PT_CLOSEFIGURE) != PT_BEZIERTO
                || (types[i + 2] & ~PT_CLOSEFIGURE) != PT_BEZIERTO)
                return false;
            i += 2;
        } else if (t != PT_MOVETO && t != PT_LINETO) {
            return false;
        }
    }
    // If the points do not begin with a move, a figure starts at the current position, so a close
    // flag returns there.
    QPoint figureStart = m_position;
    for (qsizetype i = 0; i < types.size(); ++i) {
        const uint8_t t = types[i] & ~PT_CLOSEFIGURE;
        qsizetype last = i;
        if (t == PT_MOVETO) {
            MoveToEx(points[i].x(), points[i].y());
            figureStart = points[i];
        } else if (t == PT_LINETO) {
            LineTo(points[i].x(), points[i].y());
        } else {
            PolyBezierTo(points.mid(i, 3));
            last = i + 2;
        }
        // A close flag on a line or on the last point of a curve draws a line back to the figure's
        // start. A flag on a move is ignored.
        if ((types[last] & PT_CLOSEFIGURE) && t != PT_MOVETO)
            LineTo(figureStart.x(), figureStart.y());
        i = last;
    }
    return true;
}

bool GdiDevice::FillRgn(const QRegion &region, const std::shared_ptr<Brush> &brush)
{
    if (!brush)
        return false;
    // A region is already in device pixels: its rectangles are filled as they stand, whatever the
    // mapping of logical units.
    for (const QRect &r : region) {
        // Each rectangle extends the bounds even when the brush is null and nothing is painted.
        touched(r);
        if (brush->style != BS_NULL)
            fillRect(r, *brush);
    }
    return true;
}

bool GdiDevice::FrameRgn(const QRegion &region, const std::shared_ptr<Brush> &brush, int width, int height)
{
    if (!brush || width <= 0 || height <= 0)
        return false;
    // The frame is what of the region lies within width and height of its edge.
    QRegion inner = region;
    // A pixel stays in inner only if the copies shifted by width and by height still cover it. For
    // a 10x10 square with width 2 and height 1, inner spans x 2 to 7 and y 1 to 8, so the frame is
    // two pixels thick at the sides and one pixel thick at the top and bottom.
    inner &= region.translated(width, 0);
    inner &= region.translated(-width, 0);
    inner &= region.translated(0, height);
    inner &= region.translated(0, -height);
    return FillRgn(region - inner, brush);
}

bool GdiDevice::InvertRgn(const QRegion &region)
{
    touched(region.boundingRect());
    return invertRegion(region);
}

bool GdiDevice::DrawFocusRect(const QRect &rect)
{
    // The dotted frame a focus shows: every other pixel of the edge inverted.
    const QRect d = LPtoDP(rect);
    if (d.isEmpty())
        return false;
    QRegion dots;
    for (int x = d.left(); x <= d.right(); x += 2) {
        // The dots are united into a region, so a corner reached by both loops is inverted once
        // and not twice. The dots start at the top-left corner.
        dots += QRect(x, d.top(), 1, 1);
        dots += QRect(x, d.bottom(), 1, 1);
    }
    for (int y = d.top(); y <= d.bottom(); y += 2) {
        dots += QRect(d.left(), y, 1, 1);
        dots += QRect(d.right(), y, 1, 1);
    }
    return InvertRgn(dots);
}

bool GdiDevice::DrawEdge(const QRect &rect, int edge, int flags)
{
    enum { BDR_RAISEDOUTER = 1, BDR_SUNKENOUTER = 2, BDR_RAISEDINNER = 4, BDR_SUNKENINNER = 8 };
    enum { BF_LEFT = 1, BF_TOP = 2, BF_RIGHT = 4, BF_BOTTOM = 8, BF_MIDDLE = 0x800 };
    // The classic three-dimensional colours: highlight, light, shadow, dark shadow, face.
    const COLORREF highlight = RGB(255, 255, 255), light = RGB(227, 227, 227), shadow = RGB(160, 160, 160),
                   dark = RGB(105, 105, 105), face = RGB(240, 240, 240);
    QRect r = LPtoDP(rect);
    if (r.isEmpty())
        return false;
    // Each call paints one ring of one-pixel lines and then shrinks r on the sides it painted, so
    // the outer ring comes first and the inner ring sits inside it. Top and left take the first
    // colour, right and bottom the second.
    const auto frame = [&](COLORREF topLeft, COLORREF bottomRight) {
        const auto tl = CreateSolidBrush(topLeft), br = CreateSolidBrush(bottomRight);
        const auto fill = [&](const QRect &line, const std::shared_ptr<Brush> &b) {
            touched(line);
            fillRect(line, *b);
        };
        if (flags & BF_LEFT)
            fill(QRect(r.left(), r.top(), 1, r.height()), tl);
        if (flags & BF_TOP)
            fill(QRect(r.left(), r.top(), r.width(), 1), tl);
        if (flags & BF_RIGHT)
            fill(QRect(r.right(), r.top(), 1, r.height()), br);
        if (flags & BF_BOTTOM)
            fill(QRect(r.left(), r.bottom(), r.width(), 1), br);
        r.adjust(flags & BF_LEFT ? 1 : 0, flags & BF_TOP ? 1 : 0, flags & BF_RIGHT ? -1 : 0,
                 flags & BF_BOTTOM ? -1 : 0);
    };
    // When both outer bits are set, raised wins over sunken, and the same holds for the inner
    // bits.
    if (edge & BDR_RAISEDOUTER)
        frame(light, dark);
    else if (edge & BDR_SUNKENOUTER)
        frame(shadow, highlight);
    if (edge & BDR_RAISEDINNER)
        frame(highlight, shadow);
    else if (edge & BDR_SUNKENINNER)
        frame(dark, light);
    // The middle fill covers only what the frames left uncovered.
    if ((flags & BF_MIDDLE) && !r.isEmpty()) {
        touched(r);
        fillRect(r, *CreateSolidBrush(face));
    }
    return true;
}

COLORREF GdiDevice::GetPixel(int x, int y)
{
    const QPoint d = LPtoDP(QPoint(x, y));
    // A point outside the clip, or one that pixel cannot read, yields 0xFFFFFFFF. Otherwise alpha
    // is dropped and the colour is rebuilt from its red, green and blue parts.
    if (m_clip && !m_clip->contains(d))
        return 0xFFFFFFFF;
    const std::optional<QRgb> rgb = pixel(d);
    return rgb ? RGB(qRed(*rgb), qGreen(*rgb), qBlue(*rgb)) : 0xFFFFFFFF;
}

COLORREF GdiDevice::SetPixel(int x, int y, COLORREF color)
{
    const QPoint d = LPtoDP(QPoint(x, y));
    // Unlike GetPixel, this also rejects points outside the surface. On success it returns the
    // colour passed in with its top byte cleared.
    if ((m_clip && !m_clip->contains(d)) || !QRect(QPoint(0, 0), resolution()).contains(d))
        return 0xFFFFFFFF;
    if (!setPixel(d, toQColor(color).rgb()))
        return 0xFFFFFFFF;
    touched(QRect(d, QSize(1, 1)));
    return color & 0xFFFFFF;
}

bool GdiDevice::ExtFloodFill(int x, int y, COLORREF color, int type)
{
    const QPoint start = LPtoDP(QPoint(x, y));
    const QRect area = m_clip ? m_clip->boundingRect() & QRect(QPoint(0, 0), resolution())
                              : QRect(QPoint(0, 0), resolution());
    const std::optional<QRgb> seed = pixel(start);
    if (!seed || !area.contains(start) || m_brush->style == BS_NULL)
        return false;
    const QRgb target = toQColor(color).rgb();
    // Type 0 fills everything that differs from color, stopping at that colour as a border. Any
    // other type fills only pixels equal to color. Alpha is masked off in both comparisons.
    const auto inside = [&](QRgb c) { return type == 0 ? (c & 0xFFFFFF) != (target & 0xFFFFFF)
                                                       : (c & 0xFFFFFF) == (target & 0xFFFFFF); };
    if (!inside(*seed))
        return false;
    // Scan lines of the area to fill, gathered first so that the fill colour cannot leak back in.
    const QImage before = grab(area);
    if (before.isNull())
        return false;
    // seen is indexed relative to the area's top-left corner, one byte per pixel, so no span is
    // filled or queued twice.
    std::vector<uint8_t> seen(size_t(area.width()) * size_t(area.height()), 0);
    QRegion fill;
    std::vector<QPoint> stack{start - area.topLeft()};
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        const auto at = [&](int px, int py) { return size_t(py) * size_t(area.width()) + size_t(px); };
        if (seen[at(p.x(), p.y())] || !inside(before.pixel(p)))
            continue;
        // Each popped point grows left and right into a full span. Every pixel of the span then
        // queues its neighbours above and below, and the span, moved back to device coordinates,
        // joins the fill region.
        int l = p.x(), r = p.x();
        while (l > 0 && !seen[at(l - 1, p.y())] && inside(before.pixel(l - 1, p.y())))
            --l;
        while (r + 1 < area.width() && !seen[at(r + 1, p.y())] && inside(before.pixel(r + 1, p.y())))
            ++r;
        for (int i = l; i <= r; ++i) {
            seen[at(i, p.y())] = 1;
            if (p.y() > 0)
                stack.push_back(QPoint(i, p.y() - 1));
            if (p.y() + 1 < area.height())
                stack.push_back(QPoint(i, p.y() + 1));
        }
        fill += QRect(l, p.y(), r - l + 1, 1).translated(area.topLeft());
    }
    if (m_clip)
        fill &= *m_clip;
    for (const QRect &r : fill)
        fillRect(r, *m_brush);
    // The bounds grow only by what was actually filled after clipping.
    touched(fill.boundingRect());
    return true;
}

QImage GdiDevice::grab(const QRect &deviceRect) const
{
    // Only a bitmap-backed device can be read back. Any other device yields a null image, which
    // makes the flood fill, the block transfer and the scroll fail.
    if (m_bitmap && !m_bitmap->image.isNull())
        return m_bitmap->image.copy(deviceRect);
    return QImage();
}

// In this class, every blend reports failure, so the raster operations that reach it return false.
bool GdiDevice::blendImage(const QImage &, const QRect &, uint32_t) { return false; }

bool GdiDevice::StretchBlt(const QRect &target, GdiDevice *source, const QRect &sourceRect, uint32_t rop,
                           const QImage *mask, QPoint maskOrigin)
{
    const QRect d = LPtoDP(target);
    if (d.isEmpty())
        return false;
    // This bit test on rop decides whether the source is read. When it is not, the call is handed
    // to PatBlt.
    const bool usesSource = ((rop >> 2) ^ rop) & 0x330000;
    QImage image;
    if (usesSource) {
        if (!source)
            return false;
        image = source->grab(source->LPtoDP(sourceRect));
        if (image.isNull())
            return false;
        if (image.size() != d.size())
            image = image.scaled(d.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    } else {
        return PatBlt(target, rop);
    }
    if (mask) {
        // The source is copied where the mask is set; elsewhere the target keeps its pixels.
        const QImage below = grab(d);
        // Masking works only with SRCCOPY. A mask pixel with any nonzero colour bits takes the
        // source pixel, and any other pixel keeps the target's.
        if (below.isNull() || (rop & 0xFFFFFF) != SRCCOPY)
            return false;
        const QImage m = mask->copy(QRect(maskOrigin, d.size())).convertToFormat(QImage::Format_RGB32);
        QImage combined = below.convertToFormat(QImage::Format_RGB32);
        const QImage src = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < d.height(); ++y)
            for (int x = 0; x < d.width(); ++x)
                if (m.pixel(x, y) & 0xFFFFFF)
                    combined.setPixel(x, y, src.pixel(x, y));
        image = combined;
        rop = SRCCOPY;
    }
    if (m_clip) {
        // A target fully outside the clip counts as success, but nothing is drawn and the bounds
        // do not grow.
        const QRegion visible = *m_clip & QRegion(d);
        if (visible.isEmpty())
            return true;
    }
    touched(d);
    if (rop == SRCCOPY) {
        drawImage(image, QRectF(d), QRectF(image.rect()));
        return true;
    }
    if (rop == NOTSRCCOPY) {
        image.invertPixels();
        drawImage(image, QRectF(d), QRectF(image.rect()));
        return true;
    }
    if (rop != SRCAND && rop != SRCPAINT && rop != SRCINVERT && rop != SRCERASE)
        return false;
    return blendImage(image, d, rop);
}

bool GdiDevice::PatBlt(const QRect &target, uint32_t rop)
{
    const QRect d = LPtoDP(target);
    if (d.isEmpty())
        return false;
    switch (rop) {
    case PATCOPY:
        touched(d);
        if (m_brush->style != BS_NULL)
            fillRect(d, *m_brush);
        return true;
    case BLACKNESS:
    case WHITENESS:
        touched(d);
        // Both fills use a fresh solid brush, so the selected brush does not matter here.
        fillRect(d, *CreateSolidBrush(rop == BLACKNESS ? 0 : 0xFFFFFF));
        return true;
    case DSTINVERT:
        touched(d);
        return invertRegion(QRegion(d));
    case PATINVERT: {
        // The pattern is a solid image in the brush colour, so any hatch or pattern of the brush
        // is ignored.
        QImage pattern(d.size(), QImage::Format_RGB32);
        pattern.fill(toQColor(m_brush->color));
        touched(d);
        return blendImage(pattern, d, SRCINVERT);
    }
    default:
        return false;
    }
}

bool GdiDevice::ScrollDC(int dx, int dy, const QRect *scroll, const QRect *clip, QRegion *update, QRect *updateRect)
{
    const QRect all(QPoint(0, 0), resolution());
    const QRect from = scroll ? LPtoDP(*scroll) & all : all;
    const QRect limit = clip ? LPtoDP(*clip) & all : all;
    // Subtracting the mapped origin leaves only scale and flip, so the shift ignores the origins.
    // At scale 2, dx 5 becomes a 10-pixel shift.
    const QPoint shift = LPtoDP(QPoint(dx, dy)) - LPtoDP(QPoint(0, 0));
    const QImage moved = grab(from);
    if (moved.isNull())
        return false;
    const QRect to = from.translated(shift) & limit;
    if (!to.isEmpty()) {
        // The drawn part is the destination moved back by the shift, taken relative to the grabbed
        // image. For example, with from (0,0,100,100), a shift of (10,0) and a 100-pixel-wide
        // surface, to is x 10 to 99 and the source is x 0 to 89.
        const QRect sourcePart = to.translated(-shift).translated(-from.topLeft());
        drawImage(moved, QRectF(to), QRectF(sourcePart));
    }
    // The uncovered part is what of the scrolled area, within the clip, the moved image does not
    // cover: in that example, the strip from x 0 to 9. It is returned as a device region and, if
    // asked for, as a logical rectangle.
    const QRegion uncovered = (QRegion(from) & QRegion(limit)) - QRegion(to);
    if (update)
        *update = uncovered;
    if (updateRect)
        *updateRect = DPtoLP(uncovered.boundingRect());
    return true;
}
