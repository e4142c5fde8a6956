// Frames of boxed characters and check marks.

#include "print/PrintSheetCommon.h"

#include "layout/CDesignSheet.h"
#include "print/PrintDataSource.h"

#include <cmath>

namespace mdlPrintSheet {

namespace {

// Frames hold at most this many boxes when drawn; the stored count stays as it is.
constexpr int kMaxFrameBoxes = 1000;

void setTargetFont(LayerContext &ctx, const CFont &font)
{
    const double points = std::isfinite(font.SIZE) && font.SIZE > 0 ? std::min(double(font.SIZE), 1000.0) : 1.0;
    ctx.target.setFont(font.Name, points * effectiveZoom(), font.Bold, font.Italic, font.Underline);
}

}  // namespace

// The characters of a frame's text, one per box: right-aligned over all boxes, or the first ones.
QString frameCharacters(const QString &text, int boxes, int align)
{
    if (boxes <= 0)
        return QString();
    if (align == 1)
        return (QString(boxes, QLatin1Char(' ')) + text).right(boxes);
    return text.left(boxes);
}

void DrawFrameLayer(GdiDevice *hdc, int page, int mode, const QString &sheetName, int technology, DrawTarget &target)
{
    LayerContext ctx(hdc, page, mode, sheetName, technology, target);
    if (!ctx.designPage)
        return;
    for (const auto &waku : *ctx.designPage->Wakus) {
        if (!waku || !waku->Font)
            continue;
        if (ctx.outsideClip(waku->Left, waku->Top, waku->Right, waku->Bottom))
            continue;
        const bool showText = PassesGate(GateRow::FrameTexts, gAppOptions.PrtType, waku->prt, mode);
        const bool showBoxes = ctx.design()
            || (waku->WPrint && PassesGate(GateRow::FrameBoxes, gAppOptions.PrtType, waku->prt, mode));
        if (!showText && !showBoxes)
            continue;
        setTargetFont(ctx, *waku->Font);
        hdc->SetTextColor(ctx.color(waku->Font->Color));
        const PixelBox whole = ctx.box(waku->Left, waku->Top, waku->Right, waku->Bottom);
        if (ctx.design())
            ctx.designOutline(whole, false);
        const QString text = printData().GetPrintData(ctx.sheet->ShType, 4, waku->shNo, waku->DtNo, waku->CellPosText,
                                                      waku->StartRow, waku->PageRows, waku->ZeroMode, page, 1);
        const int boxes = std::clamp(waku->WNum, 0, kMaxFrameBoxes);
        const QString chars = frameCharacters(text, boxes, waku->Align);
        const double pitch = boxes < 2 ? 0.0 : double(waku->Width() - waku->WWidth) / (boxes - 1);
        for (int i = 0; i < boxes; ++i) {
            const double boxLeft = waku->Left + pitch * i;
            const PixelBox b = ctx.box(boxLeft, waku->Top, boxLeft + waku->WWidth, waku->Bottom);
            if (showText && i < chars.size() && chars.at(i) != QLatin1Char(' '))
                hdc->DrawText(chars.mid(i, 1), -1, b.outer().toQRect(),
                              gdi::DT_SINGLELINE | gdi::DT_VCENTER | gdi::DT_CENTER);
            if (showBoxes) {
                if (ctx.design()) {
                    auto tint = gdi::CreateSolidBrush(kDesignTint);
                    hdc->FillRect(b.outer().toQRect().normalized(), tint);
                }
                ctx.boxBorder(b, ctx.color(waku->BorderColor));
            }
        }
    }
}

void DrawCheckLayer(GdiDevice *hdc, int page, int mode, const QString &sheetName, int technology, DrawTarget &target)
{
    LayerContext ctx(hdc, page, mode, sheetName, technology, target);
    if (!ctx.designPage)
        return;
    for (const auto &chk : *ctx.designPage->Checks) {
        if (!chk || !chk->Font)
            continue;
        if (ctx.outsideClip(chk->Left, chk->Top, chk->Right, chk->Bottom))
            continue;
        const bool showText = PassesGate(GateRow::CheckMarks, gAppOptions.PrtType, chk->prt, mode);
        if (!showText && !ctx.design())
            continue;
        QString text = chk->Text2;
        if (printData().GetCheckData(chk->shNo, chk->DtNo, chk->StartRow, chk->PageRows, page, ctx.sheet->MainShNo) == 255)
            text = chk->Text1;
        setTargetFont(ctx, *chk->Font);
        const PixelBox b = ctx.box(chk->Left, chk->Top, chk->Right, chk->Bottom);
        if (ctx.design())
            ctx.designOutline(b);
        if (!showText)
            continue;
        hdc->SetTextColor(ctx.color(chk->Font->Color));
        if (chk->Equal)
            DrawEqualSpacedText(hdc, text, b.outer(), 0);
        else if (!text.isEmpty())
            hdc->DrawText(text, -1, b.outer().toQRect(), GetDrawTextFormat(chk->Align, false));
    }
}

}  // namespace mdlPrintSheet
