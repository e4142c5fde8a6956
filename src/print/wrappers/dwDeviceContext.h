#pragma once

#include "print/wrappers/GdiDevice.h"
#include "print/wrappers/dwBitmap.h"
#include "print/wrappers/dwBrush.h"
#include "print/wrappers/dwDevCaps.h"
#include "print/wrappers/dwPen.h"
#include "print/wrappers/dwPoint.h"
#include "print/wrappers/dwRECT.h"
#include "print/wrappers/dwRegion.h"

#include <QWindow>

#include <memory>
#include <vector>

// The object through which drawing code talks to a device context. The renderer attaches the
// context of the page it draws (which stays the caller's); pens, brushes and bitmaps selected
// through the wrapper stay alive while selected, and letting the wrapper go puts the context's own
// objects back. Members raise the numbered errors of dwErrors (30001 without a context, 30000 when
// the call fails); the Draw…/Select… forms ignore every failure.
class dwDevMode;
class dwWindow;
class OwnedContext;
class QPicture;

class dwDeviceContext {
public:
    // Where the held context came from, and so how it is let go.
    enum Source { FromWindow = 0, Created = 1, AttachedByCaller = 2, Metafile = 4, Released = -1 };

    // Raster operations of the block transfers.
    static constexpr uint32_t SRCAND = gdi::SRCAND;
    static constexpr uint32_t SRCCOPY = gdi::SRCCOPY;
    static constexpr uint32_t SRCERASE = gdi::SRCERASE;
    static constexpr uint32_t SRCINVERT = gdi::SRCINVERT;
    static constexpr uint32_t SRCPAINT = gdi::SRCPAINT;

    dwDeviceContext();
    ~dwDeviceContext();
    dwDeviceContext(const dwDeviceContext &) = delete;
    dwDeviceContext &operator=(const dwDeviceContext &) = delete;

    // Taking and letting go of a context. Every member that takes a context lets go of the one held
    // before (as Delete does) once the new one is there.
    GdiDevice *hdc() const { return m_hdc; }
    // A null context raises 380 and changes nothing.
    void setHdc(GdiDevice *handle);
    void Attach(GdiDevice *handle) { setHdc(handle); }
    bool IsMetafile() const { return m_source == Metafile; }
    int source() const { return m_source; }
    // The window's drawing surface, shown when the wrapper lets it go. A wrapper without a window
    // raises 380 before anything changes; a window without a surface raises 30002, the wrapper then
    // being empty.
    void GetDC(dwWindow &window);
    void GetWindowDC(dwWindow &window);
    void AttachWindow(dwWindow &window) noexcept;
    // "DISPLAY" (as driver or device) gives a screen-like context; an output file ending in .pdf a
    // printer-like PDF file of the device mode's paper number and orientation (A4 without them) at
    // its print quality (600 dots per inch without one). Named printers come from the print dialog,
    // not from here: they raise 30000 like every other name.
    void CreateDC(const QString &driver, const QString &device, const QString &output, const dwDevMode *devMode);
    // Records what is drawn from now on (at the resolution of reference, this wrapper's own context
    // when none); bounds in 1/100 mm. The recording is written to file as the wrapper lets it go.
    void CreateEnhMetaFile(dwDeviceContext *reference, const QString &file, const dwRECT *bounds,
                           const QString &description);
    // A memory context like this one, owned by the new wrapper (which deletes it).
    std::unique_ptr<dwDeviceContext> CreateCompatibleDC();
    std::unique_ptr<dwDeviceContext> CreateCompatible() noexcept;
    void Delete() { releaseContext(); }
    void Detach() { releaseContext(); }

    std::shared_ptr<dwDevCaps> GetDeviceCaps();
    int DeviceCapability(int index);

    // Clipping. The region members answer the region type: 1 empty, 2 one rectangle, 3 more.
    int ExcludeClipRect(const dwRECT &rect);
    int IntersectClipRect(const dwRECT &rect);
    int OffsetClipRgn(const dwPoint &offset);
    int ExcludeUpdateRgn(dwWindow &window);
    // mode: RGN_AND 1, RGN_OR 2, RGN_XOR 3, RGN_DIFF 4, RGN_COPY 5 (no region: the clip is removed).
    int ExtSelectClipRgn(const dwRegion *region, int mode);
    int SelectClipRgn(const dwRegion *region);
    void SelectClipPath(int mode);
    dwRECT GetClipBox();
    // 1 with the clip copied into region, 0 when there is none.
    int GetClipRgn(dwRegion &region);
    bool RectVisible(const dwRECT &rect);
    bool PtVisible(const dwPoint &point);
    // DCB_RESET 1, DCB_ACCUMULATE 2, DCB_ENABLE 4, DCB_DISABLE 8.
    dwRECT GetBoundsRect(int flags);
    int SetBoundsRect(const dwRECT &rect, int flags);

    // Regions (in device pixels, as Windows keeps them).
    void FillRegion(const dwRegion &region, const dwBrush &brush);
    void FrameRgn(const dwRegion &region, const dwBrush &brush, int width, int height);
    void InvertRgn(const dwRegion &region);
    void PaintRgn(const dwRegion &region);
    dwRECT GetRgnBox(const dwRegion &region);
    std::shared_ptr<dwRegion> PathToRegion();
    // The window's update region; erase paints the window's background over it.
    std::shared_ptr<dwRegion> GetUpdateRegion(dwWindow &window, bool erase);
    void FrameRegion(const dwRegion &region, const dwBrush &brush, int width, int height) noexcept;
    void InvertRegion(const dwRegion &region) noexcept;
    void PaintRegion(const dwRegion &region) noexcept;

    // Coordinates: logical units mapped to device pixels.
    void DPtoLP(std::vector<dwPoint> &points);
    void LPtoDP(std::vector<dwPoint> &points, int count = 0);
    int GetMapMode();
    int SetMapMode(int mode);
    dwPoint GetViewportExtEx();
    dwPoint GetWindowExtEx();
    dwPoint GetViewportOrgEx();
    dwPoint GetWindowOrgEx();
    dwPoint GetBrushOrgEx();
    dwPoint GetCurrentPositionEx();
    dwPoint GetDCOrgEx();
    void SetViewportExtEx(int x, int y, dwPoint *size = nullptr);
    // Writes the previous extent into size.
    void SetWindowExtEx(int x, int y, dwPoint *size = nullptr);
    void SetViewportOrgEx(int x, int y, dwPoint *point = nullptr);
    void SetWindowOrgEx(int x, int y, dwPoint *point = nullptr);
    void OffsetViewportOrgEx(int x, int y, dwPoint *point = nullptr);
    void ScaleViewportExtEx(int xNum, int xDenom, int yNum, int yDenom, dwPoint *size = nullptr);
    void ScaleWindowExtEx(int xNum, int xDenom, int yNum, int yDenom, dwPoint *size = nullptr);
    void SetBrushOrg(const dwPoint &point);
    dwPoint ViewportExtent() noexcept;
    void setViewportExtent(const dwPoint &extent) noexcept;
    dwPoint ViewportOrigin() noexcept;
    void setViewportOrigin(const dwPoint &origin) noexcept;
    dwPoint WindowExtent() noexcept;
    void setWindowExtent(const dwPoint &extent) noexcept;
    dwPoint WindowOrigin() noexcept;
    void setWindowOrigin(const dwPoint &origin) noexcept;
    void OffsetViewportOrigin(int x, int y) noexcept;
    void ScaleViewportExtent(int xNum, int xDenom, int yNum, int yDenom) noexcept;
    void ScaleWindowExtent(int xNum, int xDenom, int yNum, int yDenom) noexcept;

    // State.
    int SaveDC();
    void RestoreDC(int level);
    int GetArcDirection();
    int SetArcDirection(int direction);
    gdi::COLORREF GetBkColor();
    gdi::COLORREF SetBkColor(gdi::COLORREF color);
    gdi::COLORREF GetNearestColor(gdi::COLORREF color);
    gdi::COLORREF SetTextColor(gdi::COLORREF color);
    int GetBkMode();
    int SetBkMode(int mode);
    int GetPolyFillMode();
    int SetPolyFillMode(int mode);
    int GetROP2();
    int SetROP2(int mode);
    float GetMiterLimit();
    void SetMiterLimit(float limit, float &previous);
    // Nothing drawn here can be stopped half-way: raises 30000.
    void CancelDC();
    // The window whose context this is.
    WId WindowFromDC();
    int Save() noexcept;  // −1 on failure
    void Restore(int level) noexcept;
    int ArcDirection() noexcept;
    int PolygonFillMode() noexcept;
    void setPolygonFillMode(int mode) noexcept;

    // Selecting nothing gives the context back the object of that kind it had before the first
    // selection.
    void SelectObjectPen(const std::shared_ptr<dwPen> &pen);
    void SelectObjectBrush(const std::shared_ptr<dwBrush> &brush);
    void SelectObjectBitmap(const std::shared_ptr<dwBitmap> &bitmap);
    void SelectPen(const std::shared_ptr<dwPen> &pen) noexcept;
    void SelectBrush(const std::shared_ptr<dwBrush> &brush) noexcept;
    void SelectBitmap(const std::shared_ptr<dwBitmap> &bitmap) noexcept;

    // Lines and curves.
    void MoveTo(const dwPoint &point);
    void LineTo(const dwPoint &point);
    void AngleArc(const dwPoint &centre, int radius, float startAngle, float sweepAngle);
    void ArcTo(const dwPoint &corner1, const dwPoint &corner2, const dwPoint &start, const dwPoint &end);
    void Arc(const dwPoint &corner1, const dwPoint &corner2, const dwPoint &start, const dwPoint &end);
    void Chord(const dwPoint &corner1, const dwPoint &corner2, const dwPoint &start, const dwPoint &end);
    void Pie(const dwPoint &corner1, const dwPoint &corner2, const dwPoint &start, const dwPoint &end);
    void PolyBezier(const std::vector<dwPoint> &points);
    void PolyBezierTo(const std::vector<dwPoint> &points);
    void Polygon(const std::vector<dwPoint> &points);
    void Polyline(const std::vector<dwPoint> &points);
    void PolylineTo(const std::vector<dwPoint> &points);
    void PolyPolyline(const std::vector<dwPoint> &points, const std::vector<int32_t> &counts, int polylineCount);
    // Raises 30007 when the collections differ in count.
    void PolyDraw(const std::vector<dwPoint> &points, const std::vector<uint8_t> &types);
    void Ellipse(const dwRECT &rect);
    void Rectangle(const dwRECT &rect);
    void RoundRect(const dwRECT &rect, int ellipseWidth, int ellipseHeight);
    void DrawAngleArc(const dwPoint &centre, int radius, float startAngle, float sweepAngle) noexcept;
    void DrawArc(const dwRECT &rect, const dwPoint &start, const dwPoint &end) noexcept;
    void DrawArcTo(const dwRECT &rect, const dwPoint &start, const dwPoint &end) noexcept;
    void DrawChord(const dwRECT &rect, const dwPoint &start, const dwPoint &end) noexcept;
    void DrawPie(const dwRECT &rect, const dwPoint &start, const dwPoint &end) noexcept;
    void DrawEllipse(const dwRECT &rect) noexcept;
    void DrawLine(const dwPoint &from, const dwPoint &to) noexcept;
    void DrawLineTo(const dwPoint &to) noexcept;
    void DrawPolyBezier(const std::vector<dwPoint> &points) noexcept;
    void DrawPolyBezierTo(const std::vector<dwPoint> &points) noexcept;
    void DrawPolygon(const std::vector<dwPoint> &points) noexcept;
    void DrawPolyline(const std::vector<dwPoint> &points) noexcept;
    void DrawPloylineTo(const std::vector<dwPoint> &points) noexcept;
    void DrawRectangle(const dwRECT &rect) noexcept;
    void DrawRoundedRectangle(const dwRECT &rect, int ellipseWidth, int ellipseHeight) noexcept;

    // Paths.
    void BeginPath();
    void EndPath();
    void AbortPath();
    void CloseFigure();
    void FillPath();
    void FlattenPath();
    void StrokePath();
    void StrokeAndFillPath();
    void WidenPath();
    // The closed path's points and types (PT_MOVETO 6, PT_LINETO 2, PT_BEZIERTO 4, with
    // PT_CLOSEFIGURE 1) into new collections; answers their count.
    int GetPath(std::vector<dwPoint> &points, std::vector<uint8_t> &types);

    // Fills and pixels.
    void FillRect(const dwRECT &rect, const dwBrush &brush);
    void FrameRect(const dwRECT &rect, const dwBrush &brush);
    void InvertRect(const dwRECT &rect);
    void DrawFocusRect(const dwRECT &rect);
    // edge: BDR_RAISEDOUTER 1, BDR_SUNKENOUTER 2, BDR_RAISEDINNER 4, BDR_SUNKENINNER 8; flags:
    // BF_LEFT 1, BF_TOP 2, BF_RIGHT 4, BF_BOTTOM 8, BF_MIDDLE 0x800.
    void DrawEdge(const dwRECT &rect, int edge, int flags);
    void FloodFill(const dwPoint &point, gdi::COLORREF color);
    // type: FLOODFILLBORDER 0 (up to a border of colour), FLOODFILLSURFACE 1 (the area of colour).
    void ExtFloodFill(const dwPoint &point, gdi::COLORREF color, int fillType);
    gdi::COLORREF GetPixel(const dwPoint &point);
    gdi::COLORREF SetPixel(const dwPoint &point, gdi::COLORREF color);
    void SetPixelV(const dwPoint &point, gdi::COLORREF color);
    // There is no desktop to paint from: always raises 30000.
    void PaintDesktop();
    void FillRectangle(const dwRECT &rect, const dwBrush &brush) noexcept;
    void FrameRectangle(const dwRECT &rect, const dwBrush &brush) noexcept;
    void InvertRectangle(const dwRECT &rect) noexcept;
    // Moves pixels of the scroll rectangle (all of the surface when none) within the clip rectangle;
    // what was uncovered comes back in update and updateRect.
    void ScrollDC(int dx, int dy, const dwRECT *scroll, const dwRECT *clip, dwRegion *update, dwRECT *updateRect);

    // Block transfers. Pixels can be read from image surfaces and memory contexts only; on a PDF page,
    // a printer or a recording only SRCCOPY and NOTSRCCOPY draw, the combining operations raise 30000.
    void BitBlt(int x, int y, int width, int height, dwDeviceContext *source, int sourceX, int sourceY,
                uint32_t operation);
    void StretchBlt(int x, int y, int width, int height, dwDeviceContext *source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, uint32_t operation);
    void PatBlt(int x, int y, int width, int height, uint32_t operation);
    // The source is copied where the mask bitmap is set; elsewhere the target keeps its pixels.
    void MaskBlt(int x, int y, int width, int height, dwDeviceContext *source, int sourceX, int sourceY,
                 const dwBitmap &mask, int maskX, int maskY, uint32_t operation);

    // Metafiles and escapes.
    std::shared_ptr<QPicture> CopyEnhMetaFile(const QPicture &metafile, const QString &file);
    // Neither comments nor printer escapes can travel through Qt's surfaces: both raise 30000.
    void GdiComment(int size, const QByteArray &data);
    int DrawEscape(int escape, int inputSize, const QByteArray &inputData);

    // An empty text returns 0 and raises nothing, with or without a context. The rectangle is not
    // updated, so DT_CALCRECT only gives the height.
    int DrawText(const QString &text, int count, const dwRECT &rect, uint32_t format);
    // Size of text in the selected font, in twips of the device at its own resolution.
    float TextWidth(const QString &text);
    float TextHeight(const QString &text);

private:
    GdiDevice *device();
    void take(GdiDevice *handle, int source);
    void takeOwned(std::unique_ptr<OwnedContext> context, int source);
    // Paints the window's background over its update region.
    void eraseBackground(QWindow *window, WId handle, const QRegion &update);
    void takeWindow(dwWindow &window, bool saveState);
    void releaseContext() noexcept;
    void deselectPen();
    void deselectBrush();
    void deselectBitmap();
    void check(bool ok);

    GdiDevice *m_hdc = nullptr;
    int m_source = FromWindow;
    std::shared_ptr<dwDevCaps> m_caps;
    std::shared_ptr<dwPen> m_selectedPen;
    std::shared_ptr<dwBrush> m_selectedBrush;
    std::shared_ptr<dwBitmap> m_selectedBitmap;
    gdi::Handle m_originalPen, m_originalBrush, m_originalBitmap;
    int m_savedState = 0;
    WId m_ownerWindow = 0;
    // The context this wrapper made (window, created, memory, metafile).
    std::unique_ptr<OwnedContext> m_owned;
};
