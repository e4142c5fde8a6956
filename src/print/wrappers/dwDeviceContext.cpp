#include "print/wrappers/dwDeviceContext.h"

#include "print/wrappers/dwErrors.h"

#include <QVector>

namespace {
const QString kSource = QStringLiteral("dwDeviceContext");

[[noreturn]] void raise(int code) { dwErrors::RaiseWrapperError(code, kSource); }

QVector<QPoint> toPoints(const std::vector<dwPoint> &points)
{
    QVector<QPoint> out;
    out.reserve(qsizetype(points.size()));
    for (const dwPoint &p : points)
        out.append(QPoint(p.X(), p.Y()));
    return out;
}
}  // namespace

dwDeviceContext::~dwDeviceContext() { releaseContext(); }

GdiDevice *dwDeviceContext::device()
{
    if (!m_hdc)
        raise(dwErrors::kUninitialized);
    return m_hdc;
}

void dwDeviceContext::setHdc(GdiDevice *handle)
{
    if (!handle || handle->GetMapMode() == 0)
        dwErrors::RaiseWrapperError(dwErrors::kInvalidPropertyValue, kSource);
    m_source = AttachedByCaller;
    m_hdc = handle;
    if (!m_caps)
        m_caps = std::make_shared<dwDevCaps>();
    m_caps->InitDevCaps(handle);
}

void dwDeviceContext::releaseContext() noexcept
{
    if (!m_hdc)
        return;
    deselectBitmap();
    deselectBrush();
    deselectPen();
    // An attached context stays its owner's; the other sources have no form here.
    m_hdc = nullptr;
    m_source = Released;
}

std::shared_ptr<dwDevCaps> dwDeviceContext::GetDeviceCaps()
{
    device();
    return m_caps;
}

int dwDeviceContext::DeviceCapability(int index)
{
    return m_hdc ? m_hdc->GetDeviceCaps(index) : 0;
}

int dwDeviceContext::GetMapMode() { return device()->GetMapMode(); }

gdi::COLORREF dwDeviceContext::SetTextColor(gdi::COLORREF color) { return device()->SetTextColor(color); }

int dwDeviceContext::SetBkMode(int mode)
{
    const int previous = device()->SetBkMode(mode);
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
    return previous;
}

int dwDeviceContext::GetROP2() { return device()->GetROP2(); }

int dwDeviceContext::SaveDC() { return device()->SaveDC(); }

void dwDeviceContext::RestoreDC(int level)
{
    if (!device()->RestoreDC(level))
        raise(dwErrors::kApiResultError);
}

void dwDeviceContext::deselectPen()
{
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
        if (m_originalBitmap)
            m_hdc->SelectObject(m_originalBitmap);
        m_selectedBitmap.reset();
    }
}

void dwDeviceContext::SelectObjectPen(const std::shared_ptr<dwPen> &pen)
{
    GdiDevice *dc = device();
    if (!pen) {
        deselectPen();
        return;
    }
    gdi::Handle previous = dc->SelectObject(pen->hPen());
    if (!m_originalPen)
        m_originalPen = previous;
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
    auto b = std::dynamic_pointer_cast<gdi::Brush>(brush.hBrush());
    if (!device()->FillRect(rect.toQRect(), b))
        raise(dwErrors::kApiResultError);
}

void dwDeviceContext::FrameRect(const dwRECT &rect, const dwBrush &brush)
{
    GdiDevice *dc = device();
    auto b = std::dynamic_pointer_cast<gdi::Brush>(brush.hBrush());
    if (!b || rect.IsRectEmpty())
        raise(dwErrors::kApiResultError);
    const int l = rect.Left(), t = rect.Top(), r = rect.Right(), btm = rect.Bottom();
    dc->FillRect(QRect(QPoint(l, t), QPoint(r - 1, t)), b);
    dc->FillRect(QRect(QPoint(l, btm - 1), QPoint(r - 1, btm - 1)), b);
    dc->FillRect(QRect(QPoint(l, t), QPoint(l, btm - 1)), b);
    dc->FillRect(QRect(QPoint(r - 1, t), QPoint(r - 1, btm - 1)), b);
}

#define IGNORING(call) \
    try {              \
        call;          \
    } catch (...) {    \
    }

void dwDeviceContext::DrawLine(const dwPoint &from, const dwPoint &to) noexcept
{
    IGNORING(MoveTo(from); LineTo(to))
}
void dwDeviceContext::DrawRectangle(const dwRECT &rect) noexcept { IGNORING(Rectangle(rect)) }
void dwDeviceContext::DrawEllipse(const dwRECT &rect) noexcept { IGNORING(Ellipse(rect)) }
void dwDeviceContext::DrawArc(const dwRECT &rect, const dwPoint &start, const dwPoint &end) noexcept
{
    IGNORING(Arc(dwPoint(rect.Left(), rect.Top()), dwPoint(rect.Right(), rect.Bottom()), start, end))
}
void dwDeviceContext::DrawPolyline(const std::vector<dwPoint> &points) noexcept { IGNORING(Polyline(points)) }
void dwDeviceContext::DrawPolygon(const std::vector<dwPoint> &points) noexcept { IGNORING(Polygon(points)) }
void dwDeviceContext::FillRectangle(const dwRECT &rect, const dwBrush &brush) noexcept
{
    IGNORING(FillRect(rect, brush))
}
void dwDeviceContext::FrameRectangle(const dwRECT &rect, const dwBrush &brush) noexcept
{
    IGNORING(FrameRect(rect, brush))
}

#undef IGNORING

int dwDeviceContext::DrawText(const QString &text, int count, const dwRECT &rect, uint32_t format)
{
    if (text.isEmpty())
        return 0;
    const int height = device()->DrawText(text, count, rect.toQRect(), format);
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
