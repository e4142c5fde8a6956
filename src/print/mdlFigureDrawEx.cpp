#include "print/mdlFigureDrawEx.h"

#include "print/wrappers/GdiDevice.h"

#include <cmath>

using gdi::roundToInt;

namespace mdlFigureDrawEx {

double gDashScale = 1.0;

QVector<double> StyledDashes(int style, double dashUnit)
{
    QVector<double> base;
    if (style < 0)
        style = 2;
    switch (style) {
    case 1: base = {25, 8}; break;
    case 2: base = {4, 4}; break;
    case 3: base = {15, 8, 4, 8}; break;
    case 4: base = {15, 6, 6, 6, 6, 6}; break;
    default: return {};
    }
    QVector<double> out;
    for (double n : base)
        out.append(std::max(1.0, gdi::roundHalfEven(n * 2 * dashUnit)));
    return out;
}

std::shared_ptr<gdi::Pen> CreateStyledPen(gdi::COLORREF color, int style, double width, double dashUnit)
{
    auto pen = std::make_shared<gdi::Pen>();
    pen->geometric = true;
    pen->color = color & 0xFFFFFF;
    pen->width = std::min(std::abs(roundToInt(width)), 32767);
    pen->endCap = gdi::PS_ENDCAP_FLAT;
    pen->dashes = StyledDashes(style, dashUnit);
    if (pen->dashes.isEmpty()) {
        pen->style = gdi::PS_SOLID;
    } else {
        pen->style = gdi::PS_USERSTYLE;
        pen->join = gdi::PS_JOIN_BEVEL;
    }
    return pen;
}

int DrawStyledLine(GdiDevice *dc, double x1, double y1, double x2, double y2, gdi::COLORREF color, int style,
                   double width, double dashUnit)
{
    if (!dc)
        return 0;
    auto pen = CreateStyledPen(color, style, width, dashUnit);
    if (!pen)
        return 0;
    gdi::Handle previous = dc->SelectObject(pen);
    const bool ok = dc->MoveToEx(roundToInt(x1), roundToInt(y1)) && dc->LineTo(roundToInt(x2), roundToInt(y2));
    dc->SelectObject(previous);
    return ok ? 1 : 0;
}

std::shared_ptr<gdi::Brush> PatternBrush(int pattern, gdi::COLORREF color)
{
    if (pattern == 0)
        return gdi::CreateSolidBrush(color);
    if (pattern == 1)
        return std::static_pointer_cast<gdi::Brush>(gdi::GetStockObject(gdi::NULL_BRUSH));
    if (pattern >= 2 && pattern <= 7)
        return gdi::CreateHatchBrush(pattern - 2, color);
    return nullptr;
}

int DrawStyledEllipse(GdiDevice *dc, double left, double top, double right, double bottom, int style,
                      double width, int pattern, gdi::COLORREF color, double dashUnit)
{
    if (!dc)
        return 0;
    auto pen = CreateStyledPen(color, style, width, dashUnit);
    if (!pen)
        return 0;
    auto brush = PatternBrush(pattern, color);
    if (!brush)
        return 0;
    gdi::Handle previousPen = dc->SelectObject(pen);
    gdi::Handle previousBrush = dc->SelectObject(brush);
    const bool ok = dc->Ellipse(roundToInt(left), roundToInt(top), roundToInt(right), roundToInt(bottom));
    dc->SelectObject(previousBrush);
    dc->SelectObject(previousPen);
    return ok ? 1 : 0;
}

namespace {
QVector<QPoint> scaledPoints(const QVector<double> &xs, const QVector<double> &ys, int count)
{
    QVector<QPoint> points;
    count = std::min<int>(count, int(std::min(xs.size(), ys.size())));
    const double scale = gDashScale != 0 ? gDashScale : 1.0;
    for (int i = 0; i < count; ++i)
        points.append(QPoint(roundToInt(xs[i] / scale), roundToInt(ys[i] / scale)));
    return points;
}
}  // namespace

bool DrawPolylinePoints(GdiDevice *dc, const QVector<double> &xs, const QVector<double> &ys, int count)
{
    return dc && dc->Polyline(scaledPoints(xs, ys, count));
}

int DrawPolygonPoints(GdiDevice *dc, const QVector<double> &xs, const QVector<double> &ys, int count, bool fill,
                      gdi::COLORREF color)
{
    if (!dc)
        return 0;
    std::shared_ptr<gdi::Brush> brush = fill ? gdi::CreateSolidBrush(color)
                                             : std::static_pointer_cast<gdi::Brush>(gdi::GetStockObject(gdi::NULL_BRUSH));
    gdi::Handle previous = dc->SelectObject(brush);
    const bool ok = dc->Polygon(scaledPoints(xs, ys, count));
    dc->SelectObject(previous);
    return ok ? 1 : 0;
}

}  // namespace mdlFigureDrawEx
