/*
 * Wraps a GdiDevice drawing context. The device is either one the caller attaches with setHdc, or
 * one the wrapper opens itself through an OwnedContext: a window, the display, a PDF, a metafile
 * or a memory context. Drawing, clipping, coordinate and state calls are forwarded to that device.
 * device() is the gate: the throwing methods call it first, so an empty wrapper raises
 * kUninitialized, and a failed result raises kApiResultError through raise() or check(). Most
 * noexcept methods run a throwing one inside DW_IGNORING or orElse and drop the error or return a
 * default. releaseContext undoes selections, saved state and ownership, both before each new
 * context and in the destructor.
 */
#include "print/wrappers/dwDeviceContext.h"

#include "print/PaperCodes.h"
#include "print/wrappers/OwnedContexts.h"
#include "print/wrappers/dwDevMode.h"
#include "print/wrappers/dwErrors.h"
#include "print/wrappers/dwWindow.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QPicture>
#include <QVector>

namespace {
// Named as the source of every wrapper error raised here.
const QString kSource = QStringLiteral("dwDeviceContext");

// Never returns, so a method that ends in raise needs no return value on that path.
[[noreturn]] void raise(int code) { dwErrors::RaiseWrapperError(code, kSource); }

QPoint toPoint(const dwPoint &p) { return QPoint(p.X(), p.Y()); }

// The pixels of a rectangle whatever the order of its edges (right and bottom exclusive); empty when
// two edges meet.
QRect pixelsOf(const dwRECT &r) { return GdiDevice::boxOf(r.Left(), r.Top(), r.Right(), r.Bottom()); }

// QRect's right and bottom are inclusive, so one is added to make them exclusive: QRect(0, 0, 10,
// 5) has right 9 and becomes dwRECT(0, 0, 10, 5). A null QRect gives an empty dwRECT.
dwRECT fromRect(const QRect &r) { return r.isNull() ? dwRECT() : dwRECT(r.left(), r.top(), r.right() + 1, r.bottom() + 1); }

QRegion regionOf(const dwRegion &region)
{
    // A region without a handle is an error here, not an empty region.
    if (!region.hRegion())
        raise(dwErrors::kApiResultError);
    return region.region();
}

std::shared_ptr<gdi::Brush> brushOf(const dwBrush &brush)
{
    // The brush's handle must really be a gdi::Brush; any other kind, or none, raises.
    auto b = std::dynamic_pointer_cast<gdi::Brush>(brush.hBrush());
    if (!b)
        raise(dwErrors::kApiResultError);
    return b;
}


QVector<QPoint> toPoints(const std::vector<dwPoint> &points)
{
    QVector<QPoint> out;
    out.reserve(qsizetype(points.size()));
    for (const dwPoint &p : points)
        out.append(QPoint(p.X(), p.Y()));
    return out;
}
}  // namespace

dwDeviceContext::dwDeviceContext() = default;

// Because the destructor releases the context, a context the wrapper made is closed when the
// wrapper goes.
dwDeviceContext::~dwDeviceContext() { releaseContext(); }

GdiDevice *dwDeviceContext::device()
{
    // Every throwing method calls this first, some only for this check, so any use without a
    // context raises kUninitialized.
    if (!m_hdc)
        raise(dwErrors::kUninitialized);
    return m_hdc;
}

void dwDeviceContext::check(bool ok)
{
    // Turns the device's false results into kApiResultError.
    if (!ok)
        raise(dwErrors::kApiResultError);
}

void dwDeviceContext::take(GdiDevice *handle, int source)
{
    m_source = source;
    m_hdc = handle;
    // The caps object is made once and then re-initialised in place, so a dwDevCaps handed out
    // earlier by GetDeviceCaps follows each new device.
    if (!m_caps)
        m_caps = std::make_shared<dwDevCaps>();
    m_caps->InitDevCaps(handle);
}

void dwDeviceContext::setHdc(GdiDevice *handle)
{
    // A handle whose map mode reads 0 is refused as an invalid property value.
    if (!handle || handle->GetMapMode() == 0)
        dwErrors::RaiseWrapperError(dwErrors::kInvalidPropertyValue, kSource);
    // Attaching the handle already held is a no-op, so its selections and saved state survive.
    if (handle == m_hdc)
        return;
    // What the wrapper held is let go first: a window's saved state belongs to that window's
    // context, never to the one attached now.
    releaseContext();
    take(handle, AttachedByCaller);
}

void dwDeviceContext::takeWindow(dwWindow &window, bool saveState)
{
    QWindow *w = window.window();
    if (!w)
        dwErrors::RaiseWrapperError(dwErrors::kInvalidPropertyValue, kSource);
    // The held context is let go before the window's is opened, so if opening fails the wrapper is
    // left empty.
    releaseContext();
    std::unique_ptr<OwnedContext> context = openWindowContext(w);
    if (!context)
        raise(dwErrors::kDeviceContextUnavailable);
    takeOwned(std::move(context), FromWindow);
    // Set after takeOwned, because the releaseContext inside takeOwned clears it.
    m_ownerWindow = window.hwnd();
    // releaseContext restores this level before the context is closed.
    if (saveState)
        m_savedState = m_hdc->SaveDC();
}

// GetDC saves the device state and GetWindowDC does not; otherwise both take the window's context.
void dwDeviceContext::GetDC(dwWindow &window) { takeWindow(window, true); }

void dwDeviceContext::GetWindowDC(dwWindow &window) { takeWindow(window, false); }

// Any error from GetWindowDC is dropped.
void dwDeviceContext::AttachWindow(dwWindow &window) noexcept { DW_IGNORING(GetWindowDC(window)) }

void dwDeviceContext::CreateDC(const QString &driver, const QString &device, const QString &output,
                               const dwDevMode *devMode)
{
    std::unique_ptr<OwnedContext> context;
    // "DISPLAY" in either the driver or the device name, in any case, opens the display. Otherwise
    // only an output name ending in .pdf opens a context; any other request leaves context null
    // and raises below.
    if (driver.compare(u"DISPLAY", Qt::CaseInsensitive) == 0 || device.compare(u"DISPLAY", Qt::CaseInsensitive) == 0) {
        context = openDisplayContext();
    } else if (output.endsWith(u".pdf", Qt::CaseInsensitive)) {
        // With no mode given, a default one is used. Its fields word is 0, so holds() counts every
        // member, and its zero paper members are what get passed.
        const dwDevMode plain;
        const dwDevMode &mode = devMode ? *devMode : plain;
        // The paper by its number, as the printer takes it (a width and length in tenths of a
        // millimetre for a size of the user's own); A4 when the mode names none.
        QPageSize paper = paperCodes::PaperOf(mode.holds(dwDevMode::DM_PAPERSIZE) ? mode.dmPaperSize : 0,
                                              mode.holds(dwDevMode::DM_PAPERWIDTH) ? mode.dmPaperWidth : 0,
                                              mode.holds(dwDevMode::DM_PAPERLENGTH) ? mode.dmPaperLength : 0);
        if (!paper.isValid())
            paper = QPageSize(QPageSize::A4);
        // Millimetres to twips: 1440 twips per inch divided by 25.4 mm per inch. An A4 width of
        // 210 mm gives about 11906 twips.
        QSizeF paperTwips = paper.size(QPageSize::Millimeter) * (1440.0 / 25.4);
        // An orientation of 2 swaps width and height.
        if (mode.holds(dwDevMode::DM_ORIENTATION) && mode.dmOrientation == 2)
            paperTwips.transpose();
        // A print quality that is held and positive is taken as the resolution; zero, a negative
        // value or one not held gives 600.
        const int dpi = mode.holds(dwDevMode::DM_PRINTQUALITY) && mode.dmPrintQuality > 0 ? mode.dmPrintQuality : 600;
        context = openPdfContext(output, paperTwips, dpi);
    }
    // Nothing has been released yet, so on this error the wrapper keeps the context it held.
    if (!context || !context->device())
        raise(dwErrors::kApiResultError);
    takeOwned(std::move(context), Created);
}

void dwDeviceContext::CreateEnhMetaFile(dwDeviceContext *reference, const QString &file, const dwRECT *bounds,
                                        const QString &)
{
    // A metafile needs a current device. The reference device is the other wrapper's when it has
    // one, and this one's otherwise.
    GdiDevice *own = device();
    GdiDevice *ref = reference && reference->hdc() ? reference->hdc() : own;
    // A named file's folder must already exist; an empty name records without a file.
    if (!file.isEmpty() && !QFileInfo(QFileInfo(file).absolutePath()).isDir())
        raise(dwErrors::kApiResultError);
    std::unique_ptr<OwnedContext> context =
        openMetafileContext(*ref, file, bounds ? pixelsOf(*bounds) : QRect());
    if (!context->device())
        raise(dwErrors::kApiResultError);
    takeOwned(std::move(context), Metafile);
}

void dwDeviceContext::takeOwned(std::unique_ptr<OwnedContext> context, int source)
{
    // The recording or the new context is made before the one held so far is let go, so that a
    // failure leaves the wrapper as it was.
    releaseContext();
    m_owned = std::move(context);
    // The device comes from m_owned after the move, since context is empty by then.
    take(m_owned->device(), source);
}

std::unique_ptr<dwDeviceContext> dwDeviceContext::CreateCompatibleDC()
{
    // An empty wrapper raises kApiResultError here rather than kUninitialized.
    if (!m_hdc)
        raise(dwErrors::kApiResultError);
    auto out = std::make_unique<dwDeviceContext>();
    out->takeOwned(openMemoryContext(*m_hdc), Created);
    return out;
}

std::unique_ptr<dwDeviceContext> dwDeviceContext::CreateCompatible() noexcept
{
    // Any raised error becomes nullptr.
    return dwErrors::orElse([&] { return CreateCompatibleDC(); }, nullptr);
}

void dwDeviceContext::releaseContext() noexcept
{
    // With no context there is nothing to undo, so a second call, as in the destructor after an
    // explicit release, does nothing.
    if (!m_hdc)
        return;
    // The deselects put the original objects back, so they must run before those originals are
    // cleared below.
    deselectBitmap();
    deselectBrush();
    deselectPen();
    // The next context has objects of its own to put back.
    m_originalPen.reset();
    m_originalBrush.reset();
    m_originalBitmap.reset();
    if (m_savedState != 0) {
        // Returns the device to the level that takeWindow saved with GetDC.
        m_hdc->RestoreDC(m_savedState);
        m_savedState = 0;
    }
    // An attached context stays its owner's; what the wrapper made it closes (a window's drawing
    // is shown, a metafile written) and deletes.
    if (m_owned) {
        m_owned->close();
        m_owned.reset();
    }
    m_hdc = nullptr;
    m_source = Released;
    m_ownerWindow = 0;
}

std::shared_ptr<dwDevCaps> dwDeviceContext::GetDeviceCaps()
{
    device();
    return m_caps;
}

int dwDeviceContext::DeviceCapability(int index)
{
    // Gives 0 without a context instead of raising.
    return m_hdc ? m_hdc->GetDeviceCaps(index) : 0;
}

gdi::COLORREF dwDeviceContext::SetTextColor(gdi::COLORREF color) { return device()->SetTextColor(color); }

int dwDeviceContext::SetBkMode(int mode)
{
    const int previous = device()->SetBkMode(mode);
    // A previous mode of 0 is taken as failure.
    if (previous == 0)
        raise(dwErrors::kApiResultError);
    return previous;
}

int dwDeviceContext::GetBkMode() { return device()->GetBkMode(); }

gdi::COLORREF dwDeviceContext::SetBkColor(gdi::COLORREF color) { return device()->SetBkColor(color); }

int dwDeviceContext::SetROP2(int mode)
{
    const int previous = device()->SetROP2(mode);
    if (previous == 0)
        raise(dwErrors::kApiResultError);
    // As with SetBkMode, a previous value of 0 counts as failure.
    return previous;
}

int dwDeviceContext::GetROP2() { return device()->GetROP2(); }

int dwDeviceContext::SaveDC() { return device()->SaveDC(); }

void dwDeviceContext::RestoreDC(int level)
{
    // A level the device cannot restore raises.
    if (!device()->RestoreDC(level))
        raise(dwErrors::kApiResultError);
}

void dwDeviceContext::deselectPen()
{
    // Only a pen the wrapper selected is undone, and the device gets back what was there before
    // the wrapper's first selection.
    if (m_selectedPen && m_hdc) {
        m_hdc->SelectObject(m_originalPen);
        m_selectedPen.reset();
    }
}

void dwDeviceContext::deselectBrush()
{
    if (m_selectedBrush && m_hdc) {
        m_hdc->SelectObject(m_originalBrush);
        m_selectedBrush.reset();
    }
}

void dwDeviceContext::deselectBitmap()
{
    if (m_selectedBitmap && m_hdc) {
        // When no original bitmap was recorded nothing is selected back, but the wrapper still
        // forgets its own.
        if (m_originalBitmap)
            m_hdc->SelectObject(m_originalBitmap);
        m_selectedBitmap.reset();
    }
}

void dwDeviceContext::SelectObjectPen(const std::shared_ptr<dwPen> &pen)
{
    GdiDevice *dc = device();
    // A null pen means deselect.
    if (!pen) {
        deselectPen();
        return;
    }
    gdi::Handle previous = dc->SelectObject(pen->hPen());
    // Only the first selection records the original. After selecting A over O and then B over A,
    // the stored original is still O, which is what deselecting restores.
    if (!m_originalPen)
        m_originalPen = previous;
    // Holding the shared pointer keeps the pen alive while the device uses it.
    m_selectedPen = pen;
}

void dwDeviceContext::SelectObjectBrush(const std::shared_ptr<dwBrush> &brush)
{
    GdiDevice *dc = device();
    if (!brush) {
        deselectBrush();
        return;
    }
    gdi::Handle previous = dc->SelectObject(brush->hBrush());
    if (!m_originalBrush)
        m_originalBrush = previous;
    m_selectedBrush = brush;
}

void dwDeviceContext::SelectObjectBitmap(const std::shared_ptr<dwBitmap> &bitmap)
{
    GdiDevice *dc = device();
    if (!bitmap) {
        deselectBitmap();
        return;
    }
    gdi::Handle previous = dc->SelectObject(bitmap->hBitmap());
    if (!m_originalBitmap)
        m_originalBitmap = previous;
    m_selectedBitmap = bitmap;
}

void dwDeviceContext::SelectPen(const std::shared_ptr<dwPen> &pen) noexcept
{
    // Without a context this does nothing instead of raising kUninitialized.
    if (m_hdc)
        SelectObjectPen(pen);
}

void dwDeviceContext::SelectBrush(const std::shared_ptr<dwBrush> &brush) noexcept
{
    if (m_hdc)
        SelectObjectBrush(brush);
}

void dwDeviceContext::SelectBitmap(const std::shared_ptr<dwBitmap> &bitmap) noexcept
{
    if (m_hdc)
        SelectObjectBitmap(bitmap);
}

void dwDeviceContext::MoveTo(const dwPoint &p) { device()->MoveToEx(p.X(), p.Y()); }

void dwDeviceContext::LineTo(const dwPoint &p) { device()->LineTo(p.X(), p.Y()); }

void dwDeviceContext::Rectangle(const dwRECT &r)
{
    if (!device()->Rectangle(r.Left(), r.Top(), r.Right(), r.Bottom()))
        raise(dwErrors::kApiResultError);
}

void dwDeviceContext::Ellipse(const dwRECT &r)
{
    if (!device()->Ellipse(r.Left(), r.Top(), r.Right(), r.Bottom()))
        raise(dwErrors::kApiResultError);
}

void dwDeviceContext::Arc(const dwPoint &c1, const dwPoint &c2, const dwPoint &start, const dwPoint &end)
{
    if (!device()->Arc(c1.X(), c1.Y(), c2.X(), c2.Y(), start.X(), start.Y(), end.X(), end.Y()))
        raise(dwErrors::kApiResultError);
}

void dwDeviceContext::Polyline(const std::vector<dwPoint> &points)
{
    if (!device()->Polyline(toPoints(points)))
        raise(dwErrors::kApiResultError);
}

void dwDeviceContext::Polygon(const std::vector<dwPoint> &points)
{
    if (!device()->Polygon(toPoints(points)))
        raise(dwErrors::kApiResultError);
}

void dwDeviceContext::FillRect(const dwRECT &rect, const dwBrush &brush)
{
    // Unlike FrameRect, a handle that is not a gdi::Brush is passed on as null, and the device's
    // result decides.
    auto b = std::dynamic_pointer_cast<gdi::Brush>(brush.hBrush());
    if (!device()->FillRect(rect.toQRect(), b))
        raise(dwErrors::kApiResultError);
}

void dwDeviceContext::FrameRect(const dwRECT &rect, const dwBrush &brush)
{
    GdiDevice *dc = device();
    auto b = std::dynamic_pointer_cast<gdi::Brush>(brush.hBrush());
    // A missing brush or an empty rectangle raises before anything is drawn.
    if (!b || rect.IsRectEmpty())
        raise(dwErrors::kApiResultError);
    const int l = rect.Left(), t = rect.Top(), r = rect.Right(), btm = rect.Bottom();
    // Four one-pixel strips, with the right and bottom edges exclusive. For (0, 0, 10, 5) they are
    // row 0 and row 4 across x 0 to 9, and columns 0 and 9 down y 0 to 4.
    dc->FillRect(QRect(QPoint(l, t), QPoint(r - 1, t)), b);
    dc->FillRect(QRect(QPoint(l, btm - 1), QPoint(r - 1, btm - 1)), b);
    dc->FillRect(QRect(QPoint(l, t), QPoint(l, btm - 1)), b);
    dc->FillRect(QRect(QPoint(r - 1, t), QPoint(r - 1, btm - 1)), b);
}

void dwDeviceContext::DrawLine(const dwPoint &from, const dwPoint &to) noexcept
{
    // Both calls run under one guard.
    DW_IGNORING(MoveTo(from); LineTo(to))
}
void dwDeviceContext::DrawRectangle(const dwRECT &rect) noexcept { DW_IGNORING(Rectangle(rect)) }
void dwDeviceContext::DrawEllipse(const dwRECT &rect) noexcept { DW_IGNORING(Ellipse(rect)) }
void dwDeviceContext::DrawArc(const dwRECT &rect, const dwPoint &start, const dwPoint &end) noexcept
{
    // The rectangle's top-left and bottom-right corners become the arc's two bounding points.
    DW_IGNORING(Arc(dwPoint(rect.Left(), rect.Top()), dwPoint(rect.Right(), rect.Bottom()), start, end))
}
void dwDeviceContext::DrawPolyline(const std::vector<dwPoint> &points) noexcept { DW_IGNORING(Polyline(points)) }
void dwDeviceContext::DrawPolygon(const std::vector<dwPoint> &points) noexcept { DW_IGNORING(Polygon(points)) }
void dwDeviceContext::FillRectangle(const dwRECT &rect, const dwBrush &brush) noexcept
{
    DW_IGNORING(FillRect(rect, brush))
}
void dwDeviceContext::FrameRectangle(const dwRECT &rect, const dwBrush &brush) noexcept
{
    DW_IGNORING(FrameRect(rect, brush))
}


int dwDeviceContext::DrawText(const QString &text, int count, const dwRECT &rect, uint32_t format)
{
    // Empty text returns 0 before device() is called, so it does not raise even without a context.
    if (text.isEmpty())
        return 0;
    const int height = device()->DrawText(text, count, rect.toQRect(), format);
    // A height of 0 counts as failure.
    if (height == 0)
        raise(dwErrors::kApiResultError);
    return height;
}

float dwDeviceContext::TextWidth(const QString &text)
{
    GdiDevice *dc = device();
    const int dpi = dc->GetDeviceCaps(gdi::LOGPIXELSX);
    if (dpi <= 0)
        raise(dwErrors::kApiResultError);
    // Twips per pixel is 1440 divided by the resolution: at 96 dpi it is 15, so a 100-pixel-wide
    // text reads as 1500.
    const float factor = float(1440.0 / dpi);
    return float(dc->GetTextExtentPoint32(text).width() * factor);
}

float dwDeviceContext::TextHeight(const QString &text)
{
    GdiDevice *dc = device();
    const int dpi = dc->GetDeviceCaps(gdi::LOGPIXELSY);
    if (dpi <= 0)
        raise(dwErrors::kApiResultError);
    const double factor = 1440.0 / dpi;
    return float(dc->GetTextExtentPoint32(text).height() * factor);
}

// Clipping.

int dwDeviceContext::ExcludeClipRect(const dwRECT &rect)
{
    GdiDevice *dc = device();
    // The rectangle is mapped to device coordinates, because the clip region is kept in device
    // pixels.
    return dc->combineClip(QRegion(dc->LPtoDP(pixelsOf(rect))), 4);
}

int dwDeviceContext::IntersectClipRect(const dwRECT &rect)
{
    GdiDevice *dc = device();
    return dc->combineClip(QRegion(dc->LPtoDP(pixelsOf(rect))), 1);
}

int dwDeviceContext::OffsetClipRgn(const dwPoint &offset)
{
    GdiDevice *dc = device();
    // Taking the difference of two mapped points keeps the mapping's scale and direction but drops
    // its origin. With a viewport scale of 2, an offset of (3, 0) shifts the clip by (6, 0).
    const QPoint shift = dc->LPtoDP(toPoint(offset)) - dc->LPtoDP(QPoint(0, 0));
    // Without a clip there is nothing to move; the surface region's type is returned and nothing
    // changes.
    if (!dc->clipRegion())
        return GdiDevice::regionType(dc->surfaceRegion());
    return dc->combineClip(dc->clipRegion()->translated(shift), 5);
}

int dwDeviceContext::ExcludeUpdateRgn(dwWindow &window)
{
    GdiDevice *dc = device();
    QWindow *w = window.window();
    if (!w)
        raise(dwErrors::kApiResultError);
    // The window's pending update region is cut out of the clip.
    return dc->combineClip(dwWindow::updateRegion(w), 4);
}

int dwDeviceContext::ExtSelectClipRgn(const dwRegion *region, int mode)
{
    GdiDevice *dc = device();
    std::optional<QRegion> r;
    // A null region is accepted only with mode 5, the mode SelectClipRgn passes, and reaches
    // combineClip as an empty optional.
    if (region)
        r = regionOf(*region);
    else if (mode != 5)
        raise(dwErrors::kApiResultError);
    const int type = dc->combineClip(r, mode);
    // A result type of 0 counts as failure.
    check(type != 0);
    return type;
}

int dwDeviceContext::SelectClipRgn(const dwRegion *region) { return ExtSelectClipRgn(region, 5); }

void dwDeviceContext::SelectClipPath(int mode)
{
    GdiDevice *dc = device();
    // Only modes 1 to 5 are accepted.
    if (mode < 1 || mode > 5)
        raise(dwErrors::kApiResultError);
    const std::optional<QRegion> path = dc->PathToRegion();
    // Without a path to turn into a region, this raises.
    check(path.has_value());
    check(dc->combineClip(path, mode) != 0);
}

dwRECT dwDeviceContext::GetClipBox()
{
    GdiDevice *dc = device();
    // Without a clip the whole surface counts. The box is mapped back to logical coordinates, and
    // an empty one gives an empty dwRECT.
    const QRect box = dc->clipRegion().value_or(dc->surfaceRegion()).boundingRect();
    return box.isEmpty() ? dwRECT() : fromRect(dc->DPtoLP(box));
}

int dwDeviceContext::GetClipRgn(dwRegion &region)
{
    GdiDevice *dc = device();
    // Returns 0 and leaves region untouched when there is no clip; otherwise region gets a copy
    // and 1 is returned.
    if (!dc->clipRegion())
        return 0;
    region.hold(*dc->clipRegion());
    return 1;
}

bool dwDeviceContext::RectVisible(const dwRECT &rect)
{
    GdiDevice *dc = device();
    // Tested in device coordinates against the clip, or against the whole surface when there is no
    // clip.
    return dc->clipRegion().value_or(dc->surfaceRegion()).intersects(dc->LPtoDP(pixelsOf(rect)));
}

bool dwDeviceContext::PtVisible(const dwPoint &point)
{
    GdiDevice *dc = device();
    return dc->clipRegion().value_or(dc->surfaceRegion()).contains(dc->LPtoDP(toPoint(point)));
}

dwRECT dwDeviceContext::GetBoundsRect(int flags)
{
    QRect r;
    device()->GetBoundsRect(r, flags);
    return fromRect(r);
}

int dwDeviceContext::SetBoundsRect(const dwRECT &rect, int flags)
{
    const QRect r = pixelsOf(rect);
    // An empty rectangle is passed as null.
    return device()->SetBoundsRect(r.isEmpty() ? nullptr : &r, flags);
}

// Regions.

void dwDeviceContext::FillRegion(const dwRegion &region, const dwBrush &brush)
{
    GdiDevice *dc = device();
    check(dc->FillRgn(regionOf(region), brushOf(brush)));
}

void dwDeviceContext::FrameRgn(const dwRegion &region, const dwBrush &brush, int width, int height)
{
    GdiDevice *dc = device();
    check(dc->FrameRgn(regionOf(region), brushOf(brush), width, height));
}

void dwDeviceContext::InvertRgn(const dwRegion &region)
{
    GdiDevice *dc = device();
    check(dc->InvertRgn(regionOf(region)));
}

void dwDeviceContext::PaintRgn(const dwRegion &region)
{
    GdiDevice *dc = device();
    // Fills with whatever brush is selected into the device.
    check(dc->FillRgn(regionOf(region), dc->currentBrush()));
}

dwRECT dwDeviceContext::GetRgnBox(const dwRegion &region)
{
    // Called only for its kUninitialized check; the box itself comes from the region alone.
    device();
    return fromRect(regionOf(region).boundingRect());
}

std::shared_ptr<dwRegion> dwDeviceContext::PathToRegion()
{
    const std::optional<QRegion> r = device()->PathToRegion();
    check(r.has_value());
    auto region = std::make_shared<dwRegion>();
    region->hold(*r);
    return region;
}

std::shared_ptr<dwRegion> dwDeviceContext::GetUpdateRegion(dwWindow &window, bool erase)
{
    QWindow *w = window.window();
    if (!w)
        raise(dwErrors::kApiResultError);
    const QRegion update = dwWindow::updateRegion(w);
    auto region = std::make_shared<dwRegion>();
    region->hold(update);
    // The background is erased only when asked and when something needs repainting.
    if (erase && !update.isEmpty())
        eraseBackground(w, window.hwnd(), update);
    return region;
}

void dwDeviceContext::eraseBackground(QWindow *window, WId handle, const QRegion &update)
{
    // Erased with the application palette's window colour.
    const QColor colour = QGuiApplication::palette().color(QPalette::Window);
    const auto background = gdi::CreateSolidBrush(gdi::RGB(colour.red(), colour.green(), colour.blue()));
    // The window is erased as a fresh context of it would be, without this one's clip; on this
    // wrapper's own context when it is that window's.
    if (m_hdc && m_source == FromWindow && m_ownerWindow == handle) {
        // Removing the clip inside a saved level lets RestoreDC bring this wrapper's own clip back
        // afterwards.
        const int level = m_hdc->SaveDC();
        m_hdc->combineClip(std::nullopt, 5);
        m_hdc->FillRgn(update, background);
        m_hdc->RestoreDC(level);
        return;
    }
    // Any other context is opened only for the erase and then closed. If it cannot be opened
    // nothing is erased, and no error is raised.
    if (const std::unique_ptr<OwnedContext> context = openWindowContext(window)) {
        context->device()->FillRgn(update, background);
        context->close();
    }
}

void dwDeviceContext::FrameRegion(const dwRegion &region, const dwBrush &brush, int width, int height) noexcept
{
    DW_IGNORING(FrameRgn(region, brush, width, height))
}
void dwDeviceContext::InvertRegion(const dwRegion &region) noexcept { DW_IGNORING(InvertRgn(region)) }
void dwDeviceContext::PaintRegion(const dwRegion &region) noexcept { DW_IGNORING(PaintRgn(region)) }

// Coordinates.

void dwDeviceContext::DPtoLP(std::vector<dwPoint> &points)
{
    GdiDevice *dc = device();
    for (dwPoint &p : points) {
        // Points are converted in place, one by one.
        const QPoint l = dc->DPtoLP(toPoint(p));
        p.setX(l.x());
        p.setY(l.y());
    }
}

// The second argument is not used.
void dwDeviceContext::LPtoDP(std::vector<dwPoint> &points, int)
{
    GdiDevice *dc = device();
    for (dwPoint &p : points) {
        const QPoint d = dc->LPtoDP(toPoint(p));
        p.setX(d.x());
        p.setY(d.y());
    }
}

int dwDeviceContext::GetMapMode() { return device()->GetMapMode(); }

int dwDeviceContext::SetMapMode(int mode)
{
    const int previous = device()->SetMapMode(mode);
    // A previous mode of 0 counts as failure.
    check(previous != 0);
    return previous;
}

dwPoint dwDeviceContext::GetViewportExtEx()
{
    const QSize e = device()->viewportExt();
    return dwPoint(e.width(), e.height());
}

dwPoint dwDeviceContext::GetWindowExtEx()
{
    const QSize e = device()->windowExt();
    return dwPoint(e.width(), e.height());
}

dwPoint dwDeviceContext::GetViewportOrgEx()
{
    const QPoint o = device()->viewportOrg();
    return dwPoint(o.x(), o.y());
}

dwPoint dwDeviceContext::GetWindowOrgEx()
{
    const QPoint o = device()->windowOrg();
    return dwPoint(o.x(), o.y());
}

dwPoint dwDeviceContext::GetBrushOrgEx()
{
    const QPoint o = device()->GetBrushOrg();
    return dwPoint(o.x(), o.y());
}

dwPoint dwDeviceContext::GetCurrentPositionEx()
{
    const QPoint p = device()->currentPosition();
    return dwPoint(p.x(), p.y());
}

dwPoint dwDeviceContext::GetDCOrgEx()
{
    device();
    // A window's context starts at the window's client corner on the screen; the others at 0, 0.
    QWindow *w = dwWindow::windowOf(m_ownerWindow);
    const QPoint o = w ? w->mapToGlobal(QPoint(0, 0)) : QPoint();
    return dwPoint(o.x(), o.y());
}

void dwDeviceContext::SetViewportExtEx(int x, int y, dwPoint *)
{
    check(device()->setViewportExt(QSize(x, y)));
}

void dwDeviceContext::SetWindowExtEx(int x, int y, dwPoint *size)
{
    GdiDevice *dc = device();
    // The old extent is read before the change, so size can report it.
    const QSize previous = dc->windowExt();
    check(dc->setWindowExt(QSize(x, y)));
    if (size)
        *size = dwPoint(previous.width(), previous.height());
}

void dwDeviceContext::SetViewportOrgEx(int x, int y, dwPoint *) { device()->setViewportOrg(QPoint(x, y)); }

void dwDeviceContext::SetWindowOrgEx(int x, int y, dwPoint *) { device()->setWindowOrg(QPoint(x, y)); }

void dwDeviceContext::OffsetViewportOrgEx(int x, int y, dwPoint *)
{
    GdiDevice *dc = device();
    // The origin moves relative to where it is now.
    dc->setViewportOrg(dc->viewportOrg() + QPoint(x, y));
}

namespace {

bool scaled(QSize &extent, int xNum, int xDenom, int yNum, int yDenom)
{
    // A zero denominator makes scaling fail and leaves the extent unchanged.
    if (xDenom == 0 || yDenom == 0)
        return false;
    // The products are taken in 64 bits so a large extent times a numerator cannot overflow first.
    // The division truncates: a width of 1000 scaled by 2/3 gives 666.
    extent = QSize(int(qint64(extent.width()) * xNum / xDenom), int(qint64(extent.height()) * yNum / yDenom));
    return true;
}

}  // namespace

void dwDeviceContext::ScaleViewportExtEx(int xNum, int xDenom, int yNum, int yDenom, dwPoint *)
{
    GdiDevice *dc = device();
    QSize e = dc->viewportExt();
    // Because of the short-circuit, the extent is not set when scaling fails.
    check(scaled(e, xNum, xDenom, yNum, yDenom) && dc->setViewportExt(e));
}

void dwDeviceContext::ScaleWindowExtEx(int xNum, int xDenom, int yNum, int yDenom, dwPoint *)
{
    GdiDevice *dc = device();
    QSize e = dc->windowExt();
    check(scaled(e, xNum, xDenom, yNum, yDenom) && dc->setWindowExt(e));
}

void dwDeviceContext::SetBrushOrg(const dwPoint &point) { device()->SetBrushOrg(toPoint(point)); }

dwPoint dwDeviceContext::ViewportExtent() noexcept
{
    // Gives a default dwPoint when the context is missing or the call fails.
    return dwErrors::orElse([&] { return GetViewportExtEx(); }, dwPoint());
}
void dwDeviceContext::setViewportExtent(const dwPoint &e) noexcept { DW_IGNORING(SetViewportExtEx(e.X(), e.Y())) }
dwPoint dwDeviceContext::ViewportOrigin() noexcept
{
    return dwErrors::orElse([&] { return GetViewportOrgEx(); }, dwPoint());
}
void dwDeviceContext::setViewportOrigin(const dwPoint &o) noexcept { DW_IGNORING(SetViewportOrgEx(o.X(), o.Y())) }
dwPoint dwDeviceContext::WindowExtent() noexcept
{
    return dwErrors::orElse([&] { return GetWindowExtEx(); }, dwPoint());
}
void dwDeviceContext::setWindowExtent(const dwPoint &e) noexcept { DW_IGNORING(SetWindowExtEx(e.X(), e.Y())) }
dwPoint dwDeviceContext::WindowOrigin() noexcept
{
    return dwErrors::orElse([&] { return GetWindowOrgEx(); }, dwPoint());
}
void dwDeviceContext::setWindowOrigin(const dwPoint &o) noexcept { DW_IGNORING(SetWindowOrgEx(o.X(), o.Y())) }
void dwDeviceContext::OffsetViewportOrigin(int x, int y) noexcept { DW_IGNORING(OffsetViewportOrgEx(x, y)) }
void dwDeviceContext::ScaleViewportExtent(int xNum, int xDenom, int yNum, int yDenom) noexcept
{
    DW_IGNORING(ScaleViewportExtEx(xNum, xDenom, yNum, yDenom))
}
void dwDeviceContext::ScaleWindowExtent(int xNum, int xDenom, int yNum, int yDenom) noexcept
{
    DW_IGNORING(ScaleWindowExtEx(xNum, xDenom, yNum, yDenom))
}

// State.

int dwDeviceContext::GetArcDirection() { return device()->GetArcDirection(); }

int dwDeviceContext::SetArcDirection(int direction)
{
    const int previous = device()->SetArcDirection(direction);
    check(previous != 0);
    return previous;
}

gdi::COLORREF dwDeviceContext::GetBkColor() { return device()->GetBkColor(); }

gdi::COLORREF dwDeviceContext::GetNearestColor(gdi::COLORREF color)
{
    device();
    // Every surface here holds 24-bit colour: the nearest colour is the colour itself.
    return color & 0xFFFFFF;
}

int dwDeviceContext::GetPolyFillMode() { return device()->GetPolyFillMode(); }

int dwDeviceContext::SetPolyFillMode(int mode)
{
    const int previous = device()->SetPolyFillMode(mode);
    check(previous != 0);
    return previous;
}

float dwDeviceContext::GetMiterLimit() { return device()->GetMiterLimit(); }

// The device writes the old limit into previous.
void dwDeviceContext::SetMiterLimit(float limit, float &previous) { check(device()->SetMiterLimit(limit, &previous)); }

void dwDeviceContext::CancelDC()
{
    // Drawing here runs to its end on the one thread that started it: no operation can be cancelled.
    device();
    raise(dwErrors::kApiResultError);
}

WId dwDeviceContext::WindowFromDC()
{
    device();
    // Raises unless the owner handle still maps to a window. Attached and created contexts keep 0
    // as that handle.
    check(dwWindow::windowOf(m_ownerWindow) != nullptr);
    return m_ownerWindow;
}

int dwDeviceContext::Save() noexcept
{
    // Gives -1 when the state cannot be saved.
    return dwErrors::orElse([&] { return SaveDC(); }, -1);
}
void dwDeviceContext::Restore(int level) noexcept { DW_IGNORING(RestoreDC(level)) }
int dwDeviceContext::ArcDirection() noexcept
{
    return dwErrors::orElse([&] { return GetArcDirection(); }, 0);
}
int dwDeviceContext::PolygonFillMode() noexcept
{
    return dwErrors::orElse([&] { return GetPolyFillMode(); }, 0);
}
void dwDeviceContext::setPolygonFillMode(int mode) noexcept { DW_IGNORING(SetPolyFillMode(mode)) }

// Lines and curves.

void dwDeviceContext::AngleArc(const dwPoint &centre, int radius, float startAngle, float sweepAngle)
{
    check(device()->AngleArc(centre.X(), centre.Y(), radius, startAngle, sweepAngle));
}

void dwDeviceContext::ArcTo(const dwPoint &c1, const dwPoint &c2, const dwPoint &start, const dwPoint &end)
{
    check(device()->ArcTo(c1.X(), c1.Y(), c2.X(), c2.Y(), start.X(), start.Y(), end.X(), end.Y()));
}

void dwDeviceContext::Chord(const dwPoint &c1, const dwPoint &c2, const dwPoint &start, const dwPoint &end)
{
    check(device()->Chord(c1.X(), c1.Y(), c2.X(), c2.Y(), start.X(), start.Y(), end.X(), end.Y()));
}

void dwDeviceContext::Pie(const dwPoint &c1, const dwPoint &c2, const dwPoint &start, const dwPoint &end)
{
    check(device()->Pie(c1.X(), c1.Y(), c2.X(), c2.Y(), start.X(), start.Y(), end.X(), end.Y()));
}

void dwDeviceContext::PolyBezier(const std::vector<dwPoint> &points) { check(device()->PolyBezier(toPoints(points))); }

void dwDeviceContext::PolyBezierTo(const std::vector<dwPoint> &points)
{
    check(device()->PolyBezierTo(toPoints(points)));
}

void dwDeviceContext::PolylineTo(const std::vector<dwPoint> &points) { check(device()->PolylineTo(toPoints(points))); }

void dwDeviceContext::PolyPolyline(const std::vector<dwPoint> &points, const std::vector<int32_t> &counts,
                                   int polylineCount)
{
    GdiDevice *dc = device();
    // The count must lie between 0 and the size of counts; any counts past it are ignored.
    if (polylineCount < 0 || size_t(polylineCount) > counts.size())
        raise(dwErrors::kApiResultError);
    check(dc->PolyPolyline(toPoints(points), QVector<int>(counts.begin(), counts.begin() + polylineCount)));
}

void dwDeviceContext::PolyDraw(const std::vector<dwPoint> &points, const std::vector<uint8_t> &types)
{
    GdiDevice *dc = device();
    // Every point needs exactly one type byte.
    if (points.size() != types.size())
        raise(dwErrors::kCountMismatch);
    check(dc->PolyDraw(toPoints(points), QVector<uint8_t>(types.begin(), types.end())));
}

void dwDeviceContext::RoundRect(const dwRECT &r, int ellipseWidth, int ellipseHeight)
{
    check(device()->RoundRect(r.Left(), r.Top(), r.Right(), r.Bottom(), ellipseWidth, ellipseHeight));
}

void dwDeviceContext::DrawAngleArc(const dwPoint &centre, int radius, float startAngle, float sweepAngle) noexcept
{
    DW_IGNORING(AngleArc(centre, radius, startAngle, sweepAngle))
}
void dwDeviceContext::DrawArcTo(const dwRECT &rect, const dwPoint &start, const dwPoint &end) noexcept
{
    DW_IGNORING(ArcTo(dwPoint(rect.Left(), rect.Top()), dwPoint(rect.Right(), rect.Bottom()), start, end))
}
void dwDeviceContext::DrawChord(const dwRECT &rect, const dwPoint &start, const dwPoint &end) noexcept
{
    DW_IGNORING(Chord(dwPoint(rect.Left(), rect.Top()), dwPoint(rect.Right(), rect.Bottom()), start, end))
}
void dwDeviceContext::DrawPie(const dwRECT &rect, const dwPoint &start, const dwPoint &end) noexcept
{
    DW_IGNORING(Pie(dwPoint(rect.Left(), rect.Top()), dwPoint(rect.Right(), rect.Bottom()), start, end))
}
void dwDeviceContext::DrawLineTo(const dwPoint &to) noexcept { DW_IGNORING(LineTo(to)) }
void dwDeviceContext::DrawPolyBezier(const std::vector<dwPoint> &points) noexcept { DW_IGNORING(PolyBezier(points)) }
void dwDeviceContext::DrawPolyBezierTo(const std::vector<dwPoint> &points) noexcept { DW_IGNORING(PolyBezierTo(points)) }
void dwDeviceContext::DrawPloylineTo(const std::vector<dwPoint> &points) noexcept { DW_IGNORING(PolylineTo(points)) }
void dwDeviceContext::DrawRoundedRectangle(const dwRECT &rect, int ellipseWidth, int ellipseHeight) noexcept
{
    DW_IGNORING(RoundRect(rect, ellipseWidth, ellipseHeight))
}

// Paths.

void dwDeviceContext::BeginPath() { check(device()->BeginPath()); }
void dwDeviceContext::EndPath() { check(device()->EndPath()); }
void dwDeviceContext::AbortPath() { check(device()->AbortPath()); }
void dwDeviceContext::CloseFigure() { check(device()->CloseFigure()); }
void dwDeviceContext::FillPath() { check(device()->FillPath()); }
void dwDeviceContext::FlattenPath() { check(device()->FlattenPath()); }
void dwDeviceContext::StrokePath() { check(device()->StrokePath()); }
void dwDeviceContext::StrokeAndFillPath() { check(device()->StrokeAndFillPath()); }
void dwDeviceContext::WidenPath() { check(device()->WidenPath()); }

int dwDeviceContext::GetPath(std::vector<dwPoint> &points, std::vector<uint8_t> &types)
{
    QVector<QPoint> p;
    QVector<uint8_t> t;
    // check raises before the output vectors are touched, so on failure the caller's vectors keep
    // their contents.
    check(device()->GetPath(p, t));
    points.clear();
    for (const QPoint &q : p)
        points.emplace_back(q.x(), q.y());
    types.assign(t.begin(), t.end());
    // The result is the number of points in the path.
    return int(points.size());
}

// Fills and pixels.

void dwDeviceContext::InvertRect(const dwRECT &rect) { check(device()->InvertRect(pixelsOf(rect))); }

void dwDeviceContext::DrawFocusRect(const dwRECT &rect) { check(device()->DrawFocusRect(rect.toQRect())); }

void dwDeviceContext::DrawEdge(const dwRECT &rect, int edge, int flags)
{
    check(device()->DrawEdge(rect.toQRect(), edge, flags));
}

// A flood fill is the extended fill with fill type 0.
void dwDeviceContext::FloodFill(const dwPoint &point, gdi::COLORREF color) { ExtFloodFill(point, color, 0); }

void dwDeviceContext::ExtFloodFill(const dwPoint &point, gdi::COLORREF color, int fillType)
{
    check(device()->ExtFloodFill(point.X(), point.Y(), color, fillType));
}

gdi::COLORREF dwDeviceContext::GetPixel(const dwPoint &point)
{
    const gdi::COLORREF c = device()->GetPixel(point.X(), point.Y());
    // 0xFFFFFFFF is the device's error result, so it raises instead of being returned as a colour.
    check(c != 0xFFFFFFFF);
    return c;
}

gdi::COLORREF dwDeviceContext::SetPixel(const dwPoint &point, gdi::COLORREF color)
{
    const gdi::COLORREF c = device()->SetPixel(point.X(), point.Y(), color);
    check(c != 0xFFFFFFFF);
    return c;
}

void dwDeviceContext::SetPixelV(const dwPoint &point, gdi::COLORREF color)
{
    // Same as SetPixel, but the colour that was actually set is discarded.
    check(device()->SetPixel(point.X(), point.Y(), color) != 0xFFFFFFFF);
}

void dwDeviceContext::PaintDesktop()
{
    device();
    // Always raises once a context is present.
    raise(dwErrors::kApiResultError);
}

void dwDeviceContext::InvertRectangle(const dwRECT &rect) noexcept { DW_IGNORING(InvertRect(rect)) }

void dwDeviceContext::ScrollDC(int dx, int dy, const dwRECT *scroll, const dwRECT *clip, dwRegion *update,
                               dwRECT *updateRect)
{
    GdiDevice *dc = device();
    // Missing rectangles are passed on as null pointers rather than as empty rectangles.
    const QRect s = scroll ? scroll->toQRect() : QRect(), c = clip ? clip->toQRect() : QRect();
    QRegion uncovered;
    QRect uncoveredRect;
    check(dc->ScrollDC(dx, dy, scroll ? &s : nullptr, clip ? &c : nullptr, &uncovered, &uncoveredRect));
    // update and updateRect are optional outputs, each filled only when given.
    if (update)
        update->hold(uncovered);
    if (updateRect)
        *updateRect = fromRect(uncoveredRect);
}

// Block transfers.

void dwDeviceContext::BitBlt(int x, int y, int width, int height, dwDeviceContext *source, int sourceX, int sourceY,
                             uint32_t operation)
{
    // A block transfer is a stretch with the source the same size as the destination.
    StretchBlt(x, y, width, height, source, sourceX, sourceY, width, height, operation);
}

void dwDeviceContext::StretchBlt(int x, int y, int width, int height, dwDeviceContext *source, int sourceX,
                                 int sourceY, int sourceWidth, int sourceHeight, uint32_t operation)
{
    GdiDevice *dc = device();
    // With no source, a null device is passed; a source wrapper with no context raises
    // kUninitialized.
    GdiDevice *from = source ? source->device() : nullptr;
    // normalized() gives both rectangles a non-negative width and height before the transfer.
    check(dc->StretchBlt(QRect(x, y, width, height).normalized(), from,
                         QRect(sourceX, sourceY, sourceWidth, sourceHeight).normalized(), operation));
}

void dwDeviceContext::PatBlt(int x, int y, int width, int height, uint32_t operation)
{
    check(device()->PatBlt(QRect(x, y, width, height).normalized(), operation));
}

void dwDeviceContext::MaskBlt(int x, int y, int width, int height, dwDeviceContext *source, int sourceX, int sourceY,
                              const dwBitmap &mask, int maskX, int maskY, uint32_t operation)
{
    GdiDevice *dc = device();
    GdiDevice *from = source ? source->device() : nullptr;
    const QImage m = mask.image();
    // The source rectangle takes the destination's size without normalising. A null mask image is
    // passed as null.
    check(dc->StretchBlt(QRect(x, y, width, height).normalized(), from, QRect(sourceX, sourceY, width, height), operation,
                         m.isNull() ? nullptr : &m, QPoint(maskX, maskY)));
}

// Metafiles and escapes.

std::shared_ptr<QPicture> dwDeviceContext::CopyEnhMetaFile(const QPicture &metafile, const QString &file)
{
    device();
    // The picture is copied whether or not a file is named; when one is named, a failed save
    // raises and no copy is returned.
    auto copy = std::make_shared<QPicture>(metafile);
    if (!file.isEmpty())
        check(copy->save(file));
    return copy;
}

void dwDeviceContext::GdiComment(int, const QByteArray &)
{
    device();
    // Always raises once a context is present.
    raise(dwErrors::kApiResultError);
}

int dwDeviceContext::DrawEscape(int, int, const QByteArray &)
{
    device();
    // Always raises once a context is present, so no value is ever returned.
    raise(dwErrors::kApiResultError);
}
