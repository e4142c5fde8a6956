#include "designer/mdlChangeFont.h"

#include "data/RecordSet.h"
#include "designer/DesignView.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace mdlChangeFont {

namespace {

void forSelectedFonts(DesignView *view, const std::function<void(CFont &)> &change)
{
    if (!view)
        return;
    designObject::forEachSelected<CLabelPrintStyle, CDataPrintStyle, CWakuPrintStyle, CChkPrintStyle>(
        view->page(), [&](auto &o) {
            if (o.Font)
                change(*o.Font);
        });
    gDesignChanged = true;
}

}  // namespace

double NormalFontSize(double size)
{
    if (!std::isfinite(size))
        return 1.0;
    return std::clamp(std::round(size * 100.0) / 100.0, 1.0, 400.0);
}

void ChangeFontName(DesignView *view, const QString &name)
{
    forSelectedFonts(view, [&](CFont &f) { f.Name = name; });
}

void ChangeFontSize(DesignView *view, double size)
{
    const float s = float(NormalFontSize(size));
    forSelectedFonts(view, [&](CFont &f) { f.SIZE = s; });
}

void ChangeFontBold(DesignView *view, bool on)
{
    forSelectedFonts(view, [&](CFont &f) { f.Bold = on; });
}

void ChangeFontItalic(DesignView *view, bool on)
{
    forSelectedFonts(view, [&](CFont &f) { f.Italic = on; });
}

void ChangeFontUnderline(DesignView *view, bool on)
{
    forSelectedFonts(view, [&](CFont &f) { f.Underline = on; });
}

}  // namespace mdlChangeFont
