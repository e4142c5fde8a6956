#include "print/mdlPrintSheet.h"

#include "layout/CDesignSheet.h"
#include "layout/CDesignSheets.h"
#include "platform/Cp932.h"
#include "layout/mdlGetPaperSize.h"
#include "platform/picture/PictureLoader.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "print/PrintDataSource.h"
#include "print/data/RecordsPrintDataSource.h"
#include "print/PrintSheetCommon.h"
#include "print/basGet1WidthPixel.h"
#include "print/wrappers/PainterDevice.h"
#include "print/mdlFigureDrawEx.h"

#include <QDir>
#include <cmath>

namespace mdlPrintSheet {

PrintDataSource *gPrintData = nullptr;
std::unique_ptr<dwDeviceContext> gCurrentDC;
float gPrintZoom = 1.0f;
float gTwipsPerPixelX = 15.0f;
float gTwipsPerPixelY = 15.0f;
float gPrintOffsetX = 0.0f;
float gPrintOffsetY = 0.0f;
int32_t gDesignOutlineColor = 0;

PrintDataSource &printData()
{
    if (gPrintData)
        return *gPrintData;
    static RecordsPrintDataSource records;
    return records;
}

bool PassesGate(GateRow row, int printType, int prt, int mode)
{
    if (mode != kModePrint)
        return true;
    const bool isData = row == GateRow::Pictures || row == GateRow::DataFields || row == GateRow::FrameTexts
        || row == GateRow::CheckMarks;
    switch (printType) {
    case PrintDataOnly:
        return isData || prt == 2;
    case PrintAllButData:
        return !isData || prt == 2;
    case PrintUserSetting:
        if (prt == 0 || prt == 2)
            return true;
        if (prt == 1)
            return false;
        // Other stored values: frames, check marks and lines print, the rest do not.
        return row == GateRow::FrameTexts || row == GateRow::FrameBoxes || row == GateRow::CheckMarks
            || row == GateRow::Lines;
    default:
        return true;
    }
}

void SetPrintZoom(const CDesignSheet &sheet, double width, double height, double zoom)
{
    if (gAppOptions.PrtAutoZoom && sheet.SIZE && sheet.SIZE->cx > 0 && sheet.SIZE->cy > 0) {
        gPrintZoom = float(std::min(width / sheet.SIZE->cx, height / sheet.SIZE->cy));
    } else {
        gPrintZoom = float(zoom);
    }
}

void InitPrinterPage(DrawTarget &target)
{
    GdiDevice *dc = target.hDC();
    if (!dc)
        return;
    target.setFont(QStringLiteral("ＭＳ 明朝"), 20, false, false, false);
    dc->TextOut(0, 0, QStringLiteral(" "));
    target.setFont(QStringLiteral("ＭＳ ゴシック"), 12, false, false, false);
    dc->SetBkMode(gdi::TRANSPARENT);
}

QMarginsF GetPrinterMargins(const DrawTarget &target) { return target.printerMargins; }

namespace {

// The design page whose background a printed page shows: the first when one design page serves
// every page, else the page's own, else the first.
std::shared_ptr<CDesignPage> backgroundPage(const CDesignSheet &sheet, int page)
{
    std::shared_ptr<CDesignPage> dp = sheet.DPages ? sheet.DPages->Item(sheet.ShType == 0 ? 1 : page) : nullptr;
    if (!dp && sheet.DPages)
        dp = sheet.DPages->Item(1);
    return dp;
}

}  // namespace

QImage PageBackground(const CDesignSheet &sheet, int page)
{
    const std::shared_ptr<CDesignPage> dp = backgroundPage(sheet, page);
    if (!dp || dp->PicFilePath.isEmpty())
        return {};
    // A stored path may be a Windows path, or name a file that now lies in the program folder; a
    // file that is not here is passed over in silence (a layout from another machine).
    const QString path = platform::pictures::localPath(dp->PicFilePath);
    if (path.isEmpty())
        return {};
    const platform::pictures::Picture picture = platform::pictures::loadPicture(path);
    if (picture.firstLeftOut)
        platform::MsgBox(picture.outcome == platform::pictures::Outcome::GivenUp ? GivenUpPictureMessage(path)
                                                                                : platform::pictures::unreadableMessage(path),
                         platform::vbExclamation);
    return picture.image;
}

QString GivenUpPictureMessage(const QString &path)
{
    return QStringLiteral("読み込みを中止した図は印刷されません。\r\n") + QDir::toNativeSeparators(path);
}

void DrawPageBackground(DrawTarget &target, const CDesignSheet &sheet, int page, const QImage &image)
{
    const std::shared_ptr<CDesignPage> dp = backgroundPage(sheet, page);
    if (!dp || image.isNull())
        return;
    const double z = double(dp->PicFileZoom) / 100.0 * gPrintZoom;
    if (!std::isfinite(z) || z <= 0)
        return;
    const double x = (dp->PicFileOffX + gPrintOffsetX) * gPrintZoom;
    const double y = (dp->PicFileOffY + gPrintOffsetY) * gPrintZoom;
    const QSizeF natural = DrawTarget::naturalTwips(image);
    target.PaintPicture(image, x, y, natural.width() * z, natural.height() * z);
}

void ApplySheetPaper(PrintPaperSettings &settings, const CDesignSheet &sheet,
                     const std::function<bool(int paperSize)> &accepts)
{
    const int sizeNo = sheet.SizeNo;
    const int orientation = sheet.Orientation == 0 ? 1 : 2;
    auto setPaper = [&](int paperSize, const QString &refusal) {
        if (accepts && !accepts(paperSize)) {
            platform::MsgBox(refusal, platform::vbExclamation);
            return;
        }
        settings.PaperSize = paperSize;
        if (paperSize != 256) {
            // The printer reports a standard paper upright, in tenths of a millimetre.
            CSize upright;
            mdlGetPaperSize::GetPaperSize(upright, int16_t(paperSize), 0);
            if (upright.cx > 0 && upright.cy > 0) {
                settings.PaperWidth = gdi::roundToInt(upright.cx / 5.67);
                settings.PaperLength = gdi::roundToInt(upright.cy / 5.67);
            }
        }
    };
    const QString refused = QStringLiteral("用紙を設定できませんでした");
    if ((sizeNo >= 1 && sizeNo <= 8) || sizeNo == 11 || sizeNo == 12 || (sizeNo >= 14 && sizeNo <= 41)) {
        setPaper(sizeNo, refused);
        settings.Orientation = orientation;
    } else if (sizeNo == 9 || sizeNo == 10 || sizeNo == 13) {
        if (sheet.PrtMode == 1) {
            setPaper(sizeNo == 13 ? 12 : 8, refused);
            settings.Orientation = sheet.Orientation == 0 ? 2 : 1;
        } else {
            setPaper(sizeNo, refused);
            settings.Orientation = orientation;
        }
    } else if (sizeNo == 42) {
        setPaper(256, QStringLiteral("ユーザー設定にすることができませんでした"));
        if (sheet.SIZE) {
            settings.PaperLength = gdi::roundToInt(sheet.SIZE->cy / 5.67);
            settings.PaperWidth = gdi::roundToInt(sheet.SIZE->cx / 5.67);
        }
        settings.Orientation = orientation;
    }
}

int GetSheetPageCount(const CDesignSheet &sheet) { return printData().GetSheetPageCount(sheet); }

uint32_t GetDrawTextFormat(int align, bool wordWrap)
{
    static const uint32_t flags[] = {0, 1, 2, 36, 37, 38, 40, 41, 42};
    const uint32_t f = (align >= 0 && align <= 8) ? flags[align] : 0;
    return wordWrap ? f | gdi::DT_WORDBREAK : f;
}

void DrawSheetPage(GdiDevice *hdc, DrawTarget &target, const QString &sheetName, int page, int mode, float zoom)
{
    if (!hdc)
        return;
    std::shared_ptr<CDesignSheet> sheet = gDesignSheets().Item(sheetName);
    if (!sheet)
        return;
    // Before any of the drawing state below is set: the picture may be waited for, and other
    // windows (a design window draws through here too) repaint meanwhile.
    const QImage background = mode == kModePrint && gAppOptions.PrtBack ? PageBackground(*sheet, page) : QImage();
    const int technology = hdc->GetDeviceCaps(gdi::TECHNOLOGY);
    const bool screenLike = technology == gdi::DT_RASDISPLAY || technology == gdi::DT_DISPFILE;
    const bool printerLike = technology == gdi::DT_RASPRINTER || technology == gdi::DT_PLOTTER;
    if (screenLike) {
        SetPrintZoom(*sheet, target.Width(), target.Height(), zoom);
    } else if (printerLike) {
        double width = gdi::roundHalfEven(target.paper.PaperWidth * 5.67);
        double height = gdi::roundHalfEven(target.paper.PaperLength * 5.67);
        if (target.paper.Orientation == 2)
            std::swap(width, height);
        SetPrintZoom(*sheet, width, height, zoom);
    }

    gCurrentDC = std::make_unique<dwDeviceContext>();
    try {
        gCurrentDC->setHdc(hdc);
    } catch (...) {
        gCurrentDC.reset();
        return;
    }
    const double z = effectiveZoom();
    const int dpiX = hdc->GetDeviceCaps(gdi::LOGPIXELSX), dpiY = hdc->GetDeviceCaps(gdi::LOGPIXELSY);
    if (dpiX <= 0 || dpiY <= 0) {
        gCurrentDC.reset();
        return;
    }
    gTwipsPerPixelX = float(1440.0 / dpiX / z);
    gTwipsPerPixelY = float(1440.0 / dpiY / z);

    if (printerLike)
        InitPrinterPage(target);
    else
        hdc->SetBkMode(gdi::TRANSPARENT);  // a picture's own text background is transparent

    if (mode == kModePrint) {
        gDesignOutlineColor = 0;
        gPrintOffsetX = sheet->Margin ? sheet->Margin->X : 0.0f;
        gPrintOffsetY = sheet->Margin ? sheet->Margin->Y : 0.0f;
        if (target.isPrinter()) {
            const QMarginsF margins = GetPrinterMargins(target);
            gPrintOffsetX -= float(margins.left() / 100.0 * 56.7);
            gPrintOffsetY -= float(margins.top() / 100.0 * 56.7);
        }
        if (gAppOptions.PrtBack)
            DrawPageBackground(target, *sheet, page, background);
    } else {
        gDesignOutlineColor = 0xFF0000;
        gPrintOffsetX = gPrintOffsetY = 0;
        target.setDrawMode(gdi::R2_MASKPEN);
    }

    printData().BuildKyokaList();

    auto layers = [&](int p) {
        DrawPictureLayer(hdc, p, mode, sheetName, technology, target);
        DrawLabelLayer(hdc, p, mode, sheetName, technology, target);
        DrawDataLayer(hdc, p, mode, sheetName, technology, target);
        DrawLineLayer(hdc, p, mode, sheetName, technology, target);
        DrawSquareLayer(hdc, p, mode, sheetName, technology, target);
        DrawCircleLayer(hdc, p, mode, sheetName, technology, target);
        DrawFrameLayer(hdc, p, mode, sheetName, technology, target);
        DrawCheckLayer(hdc, p, mode, sheetName, technology, target);
    };
    if (mode == kModePrint && sheet->PrtMode != 0) {
        const int count = printData().GetSheetPageCount(*sheet);
        if (page <= count) {
            layers(page);
            if (page + 1 <= count)
                layers(page + 1);
        }
    } else {
        layers(page);
    }

    if (mode != kModePrint)
        target.setDrawMode(gdi::R2_COPYPEN);
    gCurrentDC.reset();
}

double effectiveZoom()
{
    const double z = gPrintZoom;
    return std::isfinite(z) && z > 0.01 ? std::min(z, 100.0) : (std::isfinite(z) && z > 0 ? 0.01 : 1.0);
}

LayerContext::LayerContext(GdiDevice *dc, int page, int mode, const QString &sheetName, int technology,
                           DrawTarget &target)
    : dc(dc), page(page), mode(mode), technology(technology), target(target)
{
    sheet = gDesignSheets().Item(sheetName);
    if (!sheet || !sheet->DPages || !dc)
        return;
    designPage = sheet->DPages->Item(sheet->ShType == 0 ? 1 : page);
    if (mode == kModePrint && page % 2 == 0 && sheet->PrtMode == 1) {
        shiftX = sheet->PrtPosiX;
        shiftY = sheet->PrtPosiY;
    }
    tppX = gTwipsPerPixelX > 0 ? gTwipsPerPixelX : 15.0;
    tppY = gTwipsPerPixelY > 0 ? gTwipsPerPixelY : 15.0;
    lineUnit = basGet1WidthPixel::GetLineUnitPixels(dc, gPrintZoom);
    if (auto *painterDevice = dynamic_cast<PainterDevice *>(dc);
        painterDevice && painterDevice->painter() && painterDevice->painter()->hasClipping()) {
        clip = painterDevice->painter()->clipRegion();
        clipped = true;
    }
}

bool LayerContext::outsideClip(double left, double top, double right, double bottom) const
{
    if (!clipped)
        return false;
    // Text may reach past its box (a condensed line, an italic slant): a margin of the box's own
    // size keeps such overflow painted.
    const double x1 = px(std::min(left, right)), x2 = px(std::max(left, right));
    const double y1 = py(std::min(top, bottom)), y2 = py(std::max(top, bottom));
    const double mx = (x2 - x1) + 8, my = (y2 - y1) + 8;
    return !clip.intersects(QRectF(QPointF(x1 - mx, y1 - my), QPointF(x2 + mx, y2 + my)).toAlignedRect());
}

double LayerContext::px(double twips) const { return (twips + shiftX + gPrintOffsetX) / tppX; }
double LayerContext::py(double twips) const { return (twips + shiftY + gPrintOffsetY) / tppY; }

PixelBox LayerContext::box(double left, double top, double right, double bottom) const
{
    PixelBox b;
    b.left = gdi::roundToInt(px(left));
    b.top = gdi::roundToInt(py(top));
    b.right = gdi::roundToInt(px(right));
    b.bottom = gdi::roundToInt(py(bottom));
    b.inner = dwRECT(gdi::roundToInt(px(left) + 1), gdi::roundToInt(py(top) + 1), gdi::roundToInt(px(right) - 1),
                     gdi::roundToInt(py(bottom) - 1));
    return b;
}

gdi::COLORREF LayerContext::color(int32_t stored) const
{
    const gdi::COLORREF c = gdi::COLORREF(stored) & 0xFFFFFF;
    return mode != kModePrint && c == 0xFFFFFF ? gdi::RGB(234, 234, 234) : c;
}

double LayerContext::borderWidth() const { return std::max(lineUnit, 1.0); }

void LayerContext::boxBorder(const PixelBox &b, gdi::COLORREF c) const
{
    const double w = borderWidth();
    mdlFigureDrawEx::DrawStyledLine(dc, b.left, b.top, b.left, b.bottom, c, 0, w, lineUnit);
    mdlFigureDrawEx::DrawStyledLine(dc, b.left, b.bottom, b.right, b.bottom, c, 0, w, lineUnit);
    mdlFigureDrawEx::DrawStyledLine(dc, b.right, b.bottom, b.right, b.top, c, 0, w, lineUnit);
    mdlFigureDrawEx::DrawStyledLine(dc, b.right, b.top, b.left, b.top, c, 0, w, lineUnit);
}

void LayerContext::designOutline(const PixelBox &b, bool tint) const
{
    auto pen = gdi::CreatePen(gdi::PS_SOLID, 1, gdi::COLORREF(gDesignOutlineColor));
    gdi::Handle brush = tint ? gdi::Handle(gdi::CreateSolidBrush(kDesignTint)) : gdi::GetStockObject(gdi::NULL_BRUSH);
    gdi::Handle oldPen = dc->SelectObject(pen);
    gdi::Handle oldBrush = dc->SelectObject(brush);
    dc->Rectangle(b.left, b.top, b.right, b.bottom);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

void DrawLineLayer(GdiDevice *hdc, int page, int mode, const QString &sheetName, int technology, DrawTarget &target)
{
    LayerContext ctx(hdc, page, mode, sheetName, technology, target);
    if (!ctx.designPage)
        return;
    const double d = ctx.lineUnit;
    for (const auto &line : *ctx.designPage->Lines) {
        if (!line || !PassesGate(GateRow::Lines, gAppOptions.PrtType, line->prt, mode))
            continue;
        if (line->Pos1 && line->Pos2 && ctx.outsideClip(line->Pos1->X, line->Pos1->Y, line->Pos2->X, line->Pos2->Y))
            continue;
        const double x1 = ctx.px(line->Pos1 ? line->Pos1->X : 0), y1 = ctx.py(line->Pos1 ? line->Pos1->Y : 0);
        const double x2 = ctx.px(line->Pos2 ? line->Pos2->X : 0), y2 = ctx.py(line->Pos2 ? line->Pos2->Y : 0);
        const double width = gdi::roundHalfEven(std::max(double(line->BorderWidth) * d, 1.0));
        mdlFigureDrawEx::DrawStyledLine(hdc, x1, y1, x2, y2, ctx.color(line->BorderColor), line->BorderStyle, width, d);
    }
    if (gCurrentDC)
        gCurrentDC->SelectPen(nullptr);
}

}  // namespace mdlPrintSheet
