#include "print/basGet1WidthPixel.h"

#include "print/wrappers/GdiDevice.h"

namespace basGet1WidthPixel {

float GetTwipsPerPixelX(GdiDevice *dc)
{
    const int dpi = dc ? dc->GetDeviceCaps(gdi::LOGPIXELSX) : 0;
    return dpi > 0 ? float(1440.0 / dpi) : 0.0f;
}

double GetLineUnitPixels(GdiDevice *dc, double zoom)
{
    if (!dc)
        return 0;
    // Millimetres per inch held in single precision, as the widths were always computed.
    const double mmPerInch = double(25.4f);
    const double unit = 0.125 * dc->GetDeviceCaps(gdi::LOGPIXELSX) / mmPerInch;
    switch (dc->GetDeviceCaps(gdi::TECHNOLOGY)) {
    case gdi::DT_RASDISPLAY:
    case gdi::DT_DISPFILE:
        return unit;
    case gdi::DT_RASPRINTER:
    case gdi::DT_PLOTTER:
        return unit * zoom;
    default:
        return 0;
    }
}

}  // namespace basGet1WidthPixel
