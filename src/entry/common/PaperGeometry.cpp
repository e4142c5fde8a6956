#include "entry/common/PaperGeometry.h"

#include <algorithm>

namespace PaperGeometry {

namespace {

// Room beside the sheet: the margin before it and the shadow after it.
constexpr int SheetRoom = 240;
constexpr int ShadowRoom = 300;

}  // namespace

int ScrollRange(int viewportExtent, int sheetExtent)
{
    return std::max(0, sheetExtent + VirtualMargin - std::max(viewportExtent, MinClient));
}

int SheetStart(int viewportExtent, int sheetExtent, int scroll)
{
    viewportExtent = std::max(viewportExtent, MinClient);
    if (viewportExtent > sheetExtent + SheetRoom + ShadowRoom)
        return (viewportExtent - (sheetExtent + SheetRoom) - ShadowRoom) / 2 - scroll;
    return NarrowMargin - scroll;
}

Scroll ScrollIntoView(int left, int top, int right, int bottom, int viewWidth, int viewHeight, Scroll current,
                      Scroll range)
{
    Scroll s = current;
    if (top < 0)
        s.y += top - 100;
    if (bottom > viewHeight - 500)
        s.y += bottom - (viewHeight - 600);
    if (left < 0)
        s.x += left - 1000;
    if (right > viewWidth - 500)
        s.x += right - (viewWidth - 600);
    s.x = std::clamp(s.x, 0, std::max(0, range.x));
    s.y = std::clamp(s.y, 0, std::max(0, range.y));
    return s;
}

double SheetWidthFactor(long zoomState)
{
    return zoomState == 1 ? 1.32 : 1.0 / 1.32;
}

}  // namespace PaperGeometry
