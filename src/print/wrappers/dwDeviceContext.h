#pragma once

#include "print/wrappers/GdiDevice.h"
#include "print/wrappers/dwBitmap.h"
#include "print/wrappers/dwBrush.h"
#include "print/wrappers/dwDevCaps.h"
#include "print/wrappers/dwPen.h"
#include "print/wrappers/dwPoint.h"
#include "print/wrappers/dwRECT.h"
#include "print/wrappers/dwRegion.h"

#include <memory>
#include <vector>

// The object through which drawing code talks to a device context. The renderer attaches the
// context of the page it draws (which stays the caller's); pens, brushes and bitmaps selected
// through the wrapper stay alive while selected, and letting the wrapper go puts the context's own
// objects back. Members raise the numbered errors of dwErrors (30001 without a context, 30000 when
// the call fails); the Draw…/Select… forms ignore every failure.
class dwDeviceContext {
public:
    // Where the held context came from, and so how it is let go.
    enum Source { FromWindow = 0, Created = 1, AttachedByCaller = 2, Metafile = 4, Released = -1 };

    dwDeviceContext() = default;
    ~dwDeviceContext();
    dwDeviceContext(const dwDeviceContext &) = delete;
    dwDeviceContext &operator=(const dwDeviceContext &) = delete;

    GdiDevice *hdc() const { return m_hdc; }
    // A null context raises 380 and changes nothing.
    void setHdc(GdiDevice *handle);
    void Attach(GdiDevice *handle) { setHdc(handle); }
    bool IsMetafile() const { return m_source == Metafile; }
    int source() const { return m_source; }
    void Delete() { releaseContext(); }
    void Detach() { releaseContext(); }

    std::shared_ptr<dwDevCaps> GetDeviceCaps();
    int DeviceCapability(int index);
    int GetMapMode();

    gdi::COLORREF SetTextColor(gdi::COLORREF color);
    int SetBkMode(int mode);
    int GetBkMode();
    gdi::COLORREF SetBkColor(gdi::COLORREF color);
    int SetROP2(int mode);
    int GetROP2();
    int SaveDC();
    void RestoreDC(int level);

    // Selecting nothing gives the context back the object of that kind it had before the first
    // selection.
    void SelectObjectPen(const std::shared_ptr<dwPen> &pen);
    void SelectObjectBrush(const std::shared_ptr<dwBrush> &brush);
    void SelectObjectBitmap(const std::shared_ptr<dwBitmap> &bitmap);
    void SelectPen(const std::shared_ptr<dwPen> &pen) noexcept;
    void SelectBrush(const std::shared_ptr<dwBrush> &brush) noexcept;
    void SelectBitmap(const std::shared_ptr<dwBitmap> &bitmap) noexcept;

    void MoveTo(const dwPoint &point);
    void LineTo(const dwPoint &point);
    void Rectangle(const dwRECT &rect);
    void Ellipse(const dwRECT &rect);
    void Arc(const dwPoint &corner1, const dwPoint &corner2, const dwPoint &start, const dwPoint &end);
    void Polyline(const std::vector<dwPoint> &points);
    void Polygon(const std::vector<dwPoint> &points);
    void FillRect(const dwRECT &rect, const dwBrush &brush);
    void FrameRect(const dwRECT &rect, const dwBrush &brush);
    void DrawLine(const dwPoint &from, const dwPoint &to) noexcept;
    void DrawRectangle(const dwRECT &rect) noexcept;
    void DrawEllipse(const dwRECT &rect) noexcept;
    void DrawArc(const dwRECT &rect, const dwPoint &start, const dwPoint &end) noexcept;
    void DrawPolyline(const std::vector<dwPoint> &points) noexcept;
    void DrawPolygon(const std::vector<dwPoint> &points) noexcept;
    void FillRectangle(const dwRECT &rect, const dwBrush &brush) noexcept;
    void FrameRectangle(const dwRECT &rect, const dwBrush &brush) noexcept;

    // An empty text returns 0 and raises nothing, with or without a context. The rectangle is not
    // updated, so DT_CALCRECT only gives the height.
    int DrawText(const QString &text, int count, const dwRECT &rect, uint32_t format);
    // Size of text in the selected font, in twips of the device at its own resolution.
    float TextWidth(const QString &text);
    float TextHeight(const QString &text);

private:
    GdiDevice *device();
    void releaseContext() noexcept;
    void deselectPen();
    void deselectBrush();
    void deselectBitmap();

    GdiDevice *m_hdc = nullptr;
    int m_source = FromWindow;
    std::shared_ptr<dwDevCaps> m_caps;
    std::shared_ptr<dwPen> m_selectedPen;
    std::shared_ptr<dwBrush> m_selectedBrush;
    std::shared_ptr<dwBitmap> m_selectedBitmap;
    gdi::Handle m_originalPen, m_originalBrush, m_originalBitmap;
};
