#include "platform/picture/EmfPlayer.h"

#include "platform/picture/MetafileRecords.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform::metafile {

namespace {

// How long a unit of each fixed mapping mode is, in millimetres, from MM_LOMETRIC on.
constexpr double kFixedUnitMm[] = {0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};

// The scale of a transform on lengths: the geometric mean of its axes'.
double lengthScale(const QTransform &t)
{
    return std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
}

}  // namespace

QTransform DcState::pageMapping() const
{
    double sx = 1, sy = 1;
    if (mapMode >= 2 && mapMode <= 6) {
        const double mm = kFixedUnitMm[mapMode - 2];
        sx = mm * devicePixelsPerMm.width();
        sy = -mm * devicePixelsPerMm.height();
    } else if (mapMode == 7 || mapMode == 8) {
        sx = windowExt.width() ? double(viewportExt.width()) / windowExt.width() : 1;
        sy = windowExt.height() ? double(viewportExt.height()) / windowExt.height() : 1;
        if (mapMode == 7) {
            // Isotropic: the smaller scale on both axes, each keeping its direction.
            const double m = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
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
    // Hatches and patterns are laid out in the reference device's pixels, as GDI lays them.
    const double s = std::max(lengthScale(dc.deviceToTarget), 1e-3);
    QTransform place;
    place.translate(dc.brushOrigin.x(), dc.brushOrigin.y());
    place.scale(s, s);
    if (brush.style == 2) {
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
    if ((brush.style == 3 || brush.style == 5 || brush.style == 6) && !brush.pattern.isNull()) {
        QImage pattern = brush.pattern;
        if (brush.monochrome) {
            pattern = pattern.convertToFormat(QImage::Format_Mono);
            pattern.setColorTable({dc.textColour.rgba(), dc.backgroundColour.rgba()});
        }
        QBrush b(pattern);
        b.setTransform(place);
        return b;
    }
    if (brush.style == 3 || brush.style == 5 || brush.style == 6)
        return Qt::NoBrush;
    return QBrush(brush.colour);
}

void applyClip(QPainter &painter, const DcState &dc)
{
    if (dc.clip)
        painter.setClipRegion(*dc.clip);
    else
        painter.setClipping(false);
}

}  // namespace platform::metafile
