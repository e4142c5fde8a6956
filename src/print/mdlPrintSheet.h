#pragma once

#include "print/DrawTarget.h"
#include "print/wrappers/dwDeviceContext.h"
#include "print/wrappers/dwRECT.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class CDesignSheet;
class CDesignPage;
class CStdFont;
class PrintDataSource;

// Drawing one page of a layout sheet, layer by layer, in twips of the printed page onto a printer, a
// preview picture or the designer's surface, and the helpers its layers share.
namespace mdlPrintSheet {

// Which objects print (the option PrtType of gAppOptions, which drawing reads with PrtAutoZoom and
// PrtBack).
enum PrintType : uint8_t { PrintAll = 0, PrintDataOnly = 1, PrintAllButData = 2, PrintUserSetting = 3 };

// Where data fields, frames and check marks get their texts and sheets their page counts; when it
// is not set, the program's document records.
extern PrintDataSource *gPrintData;

// The drawing state, rewritten by every DrawSheetPage and readable until the next one.
extern std::unique_ptr<dwDeviceContext> gCurrentDC;
extern float gPrintZoom;
extern float gTwipsPerPixelX;
extern float gTwipsPerPixelY;
extern float gPrintOffsetX;
extern float gPrintOffsetY;
extern int32_t gDesignOutlineColor;

constexpr int kModePrint = 0;    // printer or preview
constexpr int kModeDesign = -1;  // the designer's surface

// Draws page (1-based; for a two-up sheet the first page of the pair) of the sheet named sheetName.
// zoom: 1 when printing, the preview's zoom ÷ 100 in the preview.
void DrawSheetPage(GdiDevice *hdc, DrawTarget &target, const QString &sheetName, int page, int mode, float zoom);

// The pages the sheet prints with the current print data (at least 1); a sheet printed two pages per
// paper needs half as many papers, rounded up.
int GetSheetPageCount(const CDesignSheet &sheet);

// The layers, in the order DrawSheetPage calls them.
void DrawPictureLayer(GdiDevice *hdc, int page, int mode, const QString &sheetName, int technology, DrawTarget &target);
void DrawLabelLayer(GdiDevice *hdc, int page, int mode, const QString &sheetName, int technology, DrawTarget &target);
void DrawDataLayer(GdiDevice *hdc, int page, int mode, const QString &sheetName, int technology, DrawTarget &target);
void DrawLineLayer(GdiDevice *hdc, int page, int mode, const QString &sheetName, int technology, DrawTarget &target);
void DrawSquareLayer(GdiDevice *hdc, int page, int mode, const QString &sheetName, int technology, DrawTarget &target);
void DrawCircleLayer(GdiDevice *hdc, int page, int mode, const QString &sheetName, int technology, DrawTarget &target);
void DrawFrameLayer(GdiDevice *hdc, int page, int mode, const QString &sheetName, int technology, DrawTarget &target);
void DrawCheckLayer(GdiDevice *hdc, int page, int mode, const QString &sheetName, int technology, DrawTarget &target);

// Which rows of the print-type gate an object belongs to.
enum class GateRow { Pictures, Plain, DataFields, FrameTexts, FrameBoxes, CheckMarks, Lines };
// Whether an object with print condition prt is drawn under the print type in mode.
bool PassesGate(GateRow row, int printType, int prt, int mode);

// gPrintZoom: the smaller of the ratios of width and height to the sheet's paper with PrtAutoZoom,
// else zoom.
void SetPrintZoom(const CDesignSheet &sheet, double width, double height, double zoom);
// Starts a printer page: a blank at the origin in the target's font, transparent text background.
void InitPrinterPage(DrawTarget &target);
// The printer's non-printable margins in 1/100 mm.
QMarginsF GetPrinterMargins(const DrawTarget &target);
// The design page's background picture; a picture that cannot be read, or whose loading the user gave
// up, draws nothing and is reported once in the print or preview under way (a PictureOperation).
QImage PageBackground(const CDesignSheet &sheet, int page);
// The message for a background left out because the user gave up loading it.
QString GivenUpPictureMessage(const QString &path);
// Draws it, scaled by the page's zoom and gPrintZoom.
void DrawPageBackground(DrawTarget &target, const CDesignSheet &sheet, int page, const QImage &image);

// Puts the sheet's paper into the print dialog's settings: two-up A4 and B5 sheets print on A3 and
// B4 turned sideways, a user size (42) gives its own width and length. A paper the printer refuses
// (accepts answers false) is reported and the rest is still set.
void ApplySheetPaper(PrintPaperSettings &settings, const CDesignSheet &sheet,
                     const std::function<bool(int paperSize)> &accepts = {});

// Text-drawing flags of a placement code (0 to 8), plus DT_WORDBREAK with word wrap.
uint32_t GetDrawTextFormat(int align, bool wordWrap);
// Characters spread over the rectangle's width; row 0 top, 1 middle, 2 bottom.
void DrawEqualSpacedText(GdiDevice *dc, const QString &text, const dwRECT &rect, int row);
// Lowers font's SIZE (a cell height in pixels) until text fits the rectangle; draws nothing.
void DrawShrinkText(GdiDevice *dc, const QString &text, const dwRECT &rect, bool wordWrap, CStdFont &font);
// Condenses one line to width pixels from (left, top); −1 when it fits as it is (nothing drawn),
// else the width drawn.
int DrawFittedText(DrawTarget &target, GdiDevice *dc, const QString &text, int left, int top, int width, int height,
                   int spacing, uint32_t color, const QString &faceName);
// Breaks text into lines that fit the box and places them by the placement code.
void DrawWrappedText(GdiDevice *dc, const QString &text, const dwRECT &box, int align, uint32_t color);
// Vertical writing in the box.
void DrawVerticalText(GdiDevice *dc, const QString &text, const dwRECT &box, int align, bool wordWrap, bool equal);

}  // namespace mdlPrintSheet
