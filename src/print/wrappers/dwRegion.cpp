/*
 * Wraps a QRegion in a shared gdi::Region object held by a gdi::Handle. Every create, combine and
 * offset builds a fresh object through hold instead of changing the held one. Anything else
 * sharing the old object therefore keeps the old shape. An empty handle reads as an empty QRegion.
 */
#include "print/wrappers/dwRegion.h"

#include "print/wrappers/dwErrors.h"

#include <QPainterPath>
#include <QPolygon>

namespace {
const QString kSource = QStringLiteral("dwRegion");
}

QRegion dwRegion::region() const
{
    return m_region ? static_cast<const gdi::Region &>(*m_region).region : QRegion();
}

void dwRegion::hold(const QRegion &region)
{
    auto r = std::make_shared<gdi::Region>();
    r->region = region;
    m_region = r;
}

void dwRegion::CreateRectRgn(const dwRECT &rect)
{
    // toQRect turns the exclusive edges into QRect's inclusive ones, and normalized then flips
    // reversed edges. So a rectangle given right-to-left still makes a region.
    hold(QRegion(rect.toQRect().normalized()));
}

void dwRegion::CreateEllipticRgn(const dwRECT &rect)
{
    if (rect.IsRectEmpty()) {
        // Failure empties the handle before raising, so a caller that catches 30000 holds no
        // region rather than the old one.
        m_region.reset();
        dwErrors::RaiseWrapperError(dwErrors::kApiResultError, kSource);
    }
    hold(QRegion(rect.toQRect(), QRegion::Ellipse));
}

void dwRegion::CreatePolygonRgn(const std::vector<dwPoint> &points, int fillMode)
{
    // Fewer than three points enclose no area; this takes the same path as the empty ellipse.
    if (points.size() < 3) {
        m_region.reset();
        dwErrors::RaiseWrapperError(dwErrors::kApiResultError, kSource);
    }
    QPolygon polygon;
    for (const dwPoint &p : points)
        polygon << QPoint(p.X(), p.Y());
    hold(QRegion(polygon, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
}

void dwRegion::CreateRoundRectRgn(const dwRECT &rect, int ellipseWidth, int ellipseHeight)
{
    QPainterPath path;
    // The corner ellipse arrives as a full width and height while Qt takes radii, hence the
    // halving. The curve is then flattened to a polygon, since QRegion holds no curves.
    path.addRoundedRect(QRectF(rect.toQRect()), ellipseWidth / 2.0, ellipseHeight / 2.0);
    hold(QRegion(path.toFillPolygon().toPolygon()));
}

void dwRegion::CombineRgn(const dwRegion &a, const dwRegion &b, int mode)
{
    QRegion r;
    switch (mode) {
    case RGN_AND: r = a.region() & b.region(); break;
    case RGN_OR: r = a.region() | b.region(); break;
    case RGN_XOR: r = a.region() ^ b.region(); break;
    case RGN_DIFF: r = a.region() - b.region(); break;
    case RGN_COPY: r = a.region(); break;
    // An unknown mode raises before hold, so the held region stays as it was.
    default: dwErrors::RaiseWrapperError(dwErrors::kApiResultError, kSource);
    }
    hold(r);
}

void dwRegion::OffsetRgn(int dx, int dy)
{
    // Offsetting nothing is an error here, unlike the queries, which treat no region as empty.
    if (!m_region)
        dwErrors::RaiseWrapperError(dwErrors::kApiResultError, kSource);
    hold(region().translated(dx, dy));
}

void dwRegion::SetRectRgn(const dwRECT &rect) { CreateRectRgn(rect); }

bool dwRegion::EqualToRgn(const dwRegion &other) const { return region() == other.region(); }

bool dwRegion::PointInRegion(const dwPoint &p) const { return region().contains(QPoint(p.X(), p.Y())); }

bool dwRegion::RectInRegion(const dwRECT &rect) const { return region().intersects(rect.toQRect()); }
