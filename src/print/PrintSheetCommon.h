#pragma once

// What the layers of the page renderer share; not for use outside the renderer.

#include "print/mdlPrintSheet.h"
#include "shell/MdlRegistory.h"
#include "print/wrappers/dwRECT.h"

#include <QImage>
#include <QRegion>
#include <memory>

class CDesignSheet;
class CDesignPage;

namespace mdlPrintSheet {

// The light yellow that tints object boxes on the designer's surface.
constexpr gdi::COLORREF kDesignTint = 0xC0FFFF;
// Pictures may not make the decoder take more memory than this.
constexpr int kPictureAllocationLimitMb = 256;

PrintDataSource &printData();
// gPrintZoom held to a usable range where it divides or scales.
double effectiveZoom();
// The characters of a frame's text, one per box: right-aligned over all boxes (align 1), else the
// first ones.
QString frameCharacters(const QString &text, int boxes, int align);

// An object's box in device pixels and the inner box its text uses.
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    dwRECT inner;
    dwRECT outer() const { return dwRECT(left, top, right, bottom); }
};

// One layer's view of the page: the sheet, the design page, the second-page shift, the scale and the
// line unit.
struct LayerContext {
    LayerContext(GdiDevice *dc, int page, int mode, const QString &sheetName, int technology, DrawTarget &target);

    GdiDevice *dc;
    int page;
    int mode;
    int technology;
    DrawTarget &target;
    std::shared_ptr<CDesignSheet> sheet;
    std::shared_ptr<CDesignPage> designPage;
    double shiftX = 0, shiftY = 0;
    double tppX = 15, tppY = 15;
    double lineUnit = 0;

    bool design() const { return mode != kModePrint; }
    // Page twips to device pixels (shift and offset added), not rounded.
    double px(double twips) const;
    double py(double twips) const;
    PixelBox box(double left, double top, double right, double bottom) const;
    // White shows light grey on the designer's surface.
    gdi::COLORREF color(int32_t stored) const;
    // Width of borders of text objects, frames and pictures: one line unit, at least one pixel.
    double borderWidth() const;
    // The four edges, each a solid line: left down, bottom right, right up, top left.
    void boxBorder(const PixelBox &b, gdi::COLORREF color) const;
    // Whether an object whose box (page twips) lies wholly outside what the device's painter may
    // still paint can be left out: the designer's surface paints only the part that was exposed.
    bool outsideClip(double left, double top, double right, double bottom) const;
    // The painter's clip in device pixels, when it has one.
    QRegion clip;
    bool clipped = false;

    // The designer's 1-pixel outline, with the box tinted through the mask-pen raster mode.
    void designOutline(const PixelBox &b, bool tint = true) const;
};

}  // namespace mdlPrintSheet
