#include "print/mdlAPIDraw.h"

#include "print/basGet1WidthPixel.h"
#include "print/mdlComCheck.h"
#include "print/mdlFigureDrawEx.h"
#include "print/wrappers/GdiDevice.h"

#include <cmath>

namespace mdlAPIDraw {

namespace {
constexpr double kPi = 3.14159265358979;
// A printer arc of a huge radius would otherwise ask for millions of points.
constexpr int kMaxPoints = 20000;
}  // namespace

void BuildEllipsePoints(GdiDevice *dc, QVector<double> &xs, QVector<double> &ys, int &count, double cx,
                        double cy, double rx, double ry, double rotation, double start, double end,
                        int direction)
{
    xs.clear();
    ys.clear();
    count = 0;
    start = mdlComCheck::NormalizeDegrees(-start);
    end = mdlComCheck::NormalizeDegrees(-end);
    if (direction == 0)
        std::swap(start, end);
    if (std::abs(start - end) < 1e-12)
        end += 360;
    if (start > end)
        end += 360;
    const double a0 = start * kPi / 180, a1 = end * kPi / 180;
    QVector<double> angles;
    const int technology = dc ? dc->GetDeviceCaps(gdi::TECHNOLOGY) : 0;
    if (technology != gdi::DT_RASPRINTER && technology != gdi::DT_PLOTTER) {
        angles.append(a0);
        for (double d = std::floor(start / 5) * 5 + 5; d < end - 1e-9; d += 5) {
            if (d > start + 1e-9)
                angles.append(d * kPi / 180);
        }
        angles.append(a1);
    } else {
        const double unit = basGet1WidthPixel::GetLineUnitPixels(dc, 1.0);
        const double radius = std::max(std::abs(rx), std::abs(ry));
        double step = (unit > 0 && radius > 0) ? std::atan(0.5 / (radius / unit)) : 0;
        if (!(step > 0))
            step = 5 * kPi / 180;
        const int n = std::clamp(int(gdi::roundHalfEven((a1 - a0) / step + 2)), 2, kMaxPoints);
        for (int i = 0; i < n; ++i) {
            const double a = a0 + i * step;
            if (a >= a1) {
                angles.append(a1);
                break;
            }
            angles.append(a);
        }
        if (angles.last() != a1)
            angles.append(a1);
    }
    const double rho = -rotation * kPi / 180;
    const double cr = std::cos(rho), sr = std::sin(rho);
    for (double theta : angles) {
        const double x = rx * std::cos(-theta), y = ry * std::sin(-theta);
        xs.append(x * cr - y * sr + cx);
        ys.append(x * sr + y * cr + cy);
    }
    count = int(xs.size());
}

int DrawEllipseArc(GdiDevice *dc, double cx, double cy, double rx, double ry, double rotation, double start,
                   double end, int direction, gdi::COLORREF color, int style, double width, double dashUnit)
{
    if (!dc)
        return 0;
    auto pen = mdlFigureDrawEx::CreateStyledPen(color, style, width, dashUnit);
    if (!pen)
        return 0;
    gdi::Handle previous = dc->SelectObject(pen);
    QVector<double> xs, ys;
    int count = 0;
    BuildEllipsePoints(dc, xs, ys, count, cx, cy, rx, ry, rotation, start, end, direction);
    int result;
    if (start != 0 || end != 360)
        result = mdlFigureDrawEx::DrawPolylinePoints(dc, xs, ys, count) ? 1 : 0;
    else
        result = mdlFigureDrawEx::DrawPolygonPoints(dc, xs, ys, count, false, color);
    dc->SelectObject(previous);
    return result;
}

}  // namespace mdlAPIDraw
