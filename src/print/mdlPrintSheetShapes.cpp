// Pictures, rectangles and ellipses, circles and arcs.

#include "print/PrintSheetCommon.h"

#include "layout/CDesignSheet.h"
#include "print/mdlAPIDraw.h"
#include "print/mdlFigureDrawEx.h"

#include <cmath>

namespace mdlPrintSheet {

using gdi::roundHalfEven;

void DrawPictureLayer(GdiDevice *hdc, int page, int mode, const QString &sheetName, int technology, DrawTarget &target)
{
    LayerContext ctx(hdc, page, mode, sheetName, technology, target);
    if (!ctx.designPage)
        return;
    const double z = effectiveZoom();
    for (const auto &pic : *ctx.designPage->Pics) {
        if (!pic || !PassesGate(GateRow::Pictures, gAppOptions.PrtType, pic->prt, mode))
            continue;
        if (ctx.outsideClip(pic->Left, pic->Top, pic->Right, pic->Bottom))
            continue;
        const double x = (pic->Left + ctx.shiftX + gPrintOffsetX) * z;
        const double y = (pic->Top + ctx.shiftY + gPrintOffsetY) * z;
        const double width = pic->Width(), height = pic->Height();
        const QImage image = pic->pic ? pic->pic->toImage(kPictureAllocationLimitMb) : QImage();
        if (!image.isNull()) {
            const QSizeF natural = DrawTarget::naturalTwips(image);
            if (pic->PicZoom == 1) {
                target.PaintPicture(image, x, y, width * z, height * z);
            } else if (pic->PicZoom == 2) {
                if (natural.width() > 0 && natural.height() > 0 && width > 0 && height > 0) {
                    const double s = std::min(width / natural.width(), height / natural.height());
                    const double dx = std::trunc(roundHalfEven(width - natural.width() * s) / 2);
                    const double dy = std::trunc(roundHalfEven(height - natural.height() * s) / 2);
                    target.PaintPicture(image, x + dx * z, y + dy * z, natural.width() * s * z,
                                        natural.height() * s * z);
                }
            } else if (natural.width() > width || natural.height() > height) {
                // Actual size, cropped to the box (whether or not a designer window is open).
                const QRectF crop(0, 0, std::max(0.0, std::min(natural.width(), width)),
                                  std::max(0.0, std::min(natural.height(), height)));
                if (!crop.isEmpty())
                    target.PaintPicture(image, x, y, crop.width(), crop.height(), crop);
            } else {
                target.PaintPicture(image, x, y);
            }
        }
        const PixelBox b = ctx.box(pic->Left, pic->Top, pic->Right, pic->Bottom);
        if (pic->BorderStyle == 1)
            ctx.boxBorder(b, ctx.color(pic->BorderColor));
        else if (ctx.design())
            ctx.designOutline(b);
    }
}

void DrawSquareLayer(GdiDevice *hdc, int page, int mode, const QString &sheetName, int technology, DrawTarget &target)
{
    LayerContext ctx(hdc, page, mode, sheetName, technology, target);
    if (!ctx.designPage)
        return;
    for (const auto &sq : *ctx.designPage->Squares) {
        if (!sq || !PassesGate(GateRow::Plain, gAppOptions.PrtType, sq->prt, mode))
            continue;
        if (ctx.outsideClip(sq->Left, sq->Top, sq->Right, sq->Bottom))
            continue;
        if (gCurrentDC) {
            gCurrentDC->SelectPen(nullptr);
            gCurrentDC->SelectBrush(nullptr);
        }
        const gdi::COLORREF c = ctx.color(sq->BorderColor);
        const double width = roundHalfEven(std::max(sq->BorderWidth * ctx.lineUnit, 1.0));
        if (sq->Shape == 0) {
            const PixelBox b = ctx.box(sq->Left, sq->Top, sq->Right, sq->Bottom);
            if (sq->Pattern != 1) {
                if (auto brush = mdlFigureDrawEx::PatternBrush(sq->Pattern, c))
                    hdc->FillRect(QRect(QPoint(std::min(b.left, b.right), std::min(b.top, b.bottom)),
                                        QPoint(std::max(b.left, b.right) - 1, std::max(b.top, b.bottom) - 1)),
                                  brush);
            }
            mdlFigureDrawEx::DrawStyledLine(hdc, b.left, b.top, b.left, b.bottom, c, sq->BorderStyle, width, ctx.lineUnit);
            mdlFigureDrawEx::DrawStyledLine(hdc, b.left, b.bottom, b.right, b.bottom, c, sq->BorderStyle, width,
                                            ctx.lineUnit);
            mdlFigureDrawEx::DrawStyledLine(hdc, b.right, b.bottom, b.right, b.top, c, sq->BorderStyle, width,
                                            ctx.lineUnit);
            mdlFigureDrawEx::DrawStyledLine(hdc, b.right, b.top, b.left, b.top, c, sq->BorderStyle, width, ctx.lineUnit);
        } else if (sq->Shape == 1) {
            mdlFigureDrawEx::DrawStyledEllipse(hdc, ctx.px(sq->Left), ctx.py(sq->Top), ctx.px(sq->Right),
                                               ctx.py(sq->Bottom), sq->BorderStyle, width, sq->Pattern, c, ctx.lineUnit);
        }
    }
    if (gCurrentDC) {
        gCurrentDC->SelectPen(nullptr);
        gCurrentDC->SelectBrush(nullptr);
    }
}

void DrawCircleLayer(GdiDevice *hdc, int page, int mode, const QString &sheetName, int technology, DrawTarget &target)
{
    LayerContext ctx(hdc, page, mode, sheetName, technology, target);
    if (!ctx.designPage)
        return;
    // The property window stores degrees × 3.14 ÷ 180, so the same 3.14 gives the degrees back.
    constexpr double kStoredPi = 3.14;
    for (const auto &cir : *ctx.designPage->Cirs) {
        if (!cir || !PassesGate(GateRow::Plain, gAppOptions.PrtType, cir->prt, mode))
            continue;
        if (ctx.outsideClip(cir->Left, cir->Top, cir->Right, cir->Bottom))
            continue;
        const double rd = std::abs(double(cir->rd));
        const double cx = ctx.px(cir->Left + rd), cy = ctx.py(cir->Top + rd);
        const double rx = rd / ctx.tppX, ry = rd / ctx.tppY;
        double start = double(cir->StAn) * 180.0 / kStoredPi;
        double end = double(cir->EdAn) * 180.0 / kStoredPi;
        if (!std::isfinite(start))
            start = 0;
        if (!std::isfinite(end))
            end = 0;
        if (start > end)
            end += 360;
        const gdi::COLORREF c = ctx.color(cir->BorderColor);
        const double width = roundHalfEven(std::max(cir->BorderWidth * ctx.lineUnit, 1.0));
        mdlFigureDrawEx::gDashScale = 1;
        mdlAPIDraw::DrawEllipseArc(hdc, cx, cy, rx, ry, 0, -end, -start, 0, c, cir->BorderStyle, width, ctx.lineUnit);
    }
}

}  // namespace mdlPrintSheet
