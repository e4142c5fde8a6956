/*
 * Wraps a device context, which may be null, for page drawing; every method that touches the
 * device returns early or uses a fallback without one. The constructor fills the printer margins
 * from the device's capabilities when the target is a printer. Width and Height give the drawable
 * size in twips, either the size given to setSize or one derived from the device's pixels and dots
 * per inch. setFont and setDrawMode change what the device has selected, and PaintPicture converts
 * twip positions and sizes into device pixels.
 */
#include "print/DrawTarget.h"

#include <cmath>

DrawTarget::DrawTarget(GdiDevice *hdc, bool isPrinter) : m_hdc(hdc), m_isPrinter(isPrinter)
{
    if (m_isPrinter && m_hdc)
        printerMargins = printerMarginsOf(*m_hdc);
}

QMarginsF DrawTarget::printerMarginsOf(const GdiDevice &hdc)
{
    // The resolution is clamped to at least 1 so the conversion below never divides by zero.
    const int dpiX = std::max(hdc.GetDeviceCaps(gdi::LOGPIXELSX), 1);
    const int dpiY = std::max(hdc.GetDeviceCaps(gdi::LOGPIXELSY), 1);
    const int offsetX = hdc.GetDeviceCaps(gdi::PHYSICALOFFSETX), offsetY = hdc.GetDeviceCaps(gdi::PHYSICALOFFSETY);
    // The strips right and below are what the paper has beyond the offset and the printable area.
    const int right = hdc.GetDeviceCaps(gdi::PHYSICALWIDTH) - hdc.GetDeviceCaps(gdi::HORZRES) - offsetX;
    const int bottom = hdc.GetDeviceCaps(gdi::PHYSICALHEIGHT) - hdc.GetDeviceCaps(gdi::VERTRES) - offsetY;
    // Dots to hundredths of a millimetre, rounded half to even: 120 dots at 600 dpi is 0.2 inch,
    // which becomes 508.
    const auto hundredthsMm = [](int dots, int dpi) { return gdi::roundHalfEven(double(dots) / dpi * 25.4 * 100); };
    return QMarginsF(hundredthsMm(offsetX, dpiX), hundredthsMm(offsetY, dpiY), hundredthsMm(right, dpiX),
                     hundredthsMm(bottom, dpiY));
}

DrawTarget::~DrawTarget() = default;

double DrawTarget::Width() const
{
    // A size from setSize wins; the initial -1 means unset, and without a device an unset size
    // reports 0.
    if (m_width >= 0 || !m_hdc)
        return std::max(m_width, 0.0);
    // Pixels times 1440 over dots per inch: 4960 pixels at 600 dpi give 11904 twips.
    return m_hdc->resolution().width() * 1440.0 / std::max(m_hdc->logPixelsX(), 1);
}

double DrawTarget::Height() const
{
    if (m_height >= 0 || !m_hdc)
        return std::max(m_height, 0.0);
    return m_hdc->resolution().height() * 1440.0 / std::max(m_hdc->logPixelsY(), 1);
}

// A negative value returns that dimension to the size derived from the device.
void DrawTarget::setSize(double widthTwips, double heightTwips)
{
    m_width = widthTwips;
    m_height = heightTwips;
}

void DrawTarget::setFont(const QString &name, double sizePoints, bool bold, bool italic, bool underline)
{
    if (!m_hdc)
        return;
    // A size that is not finite or not positive falls back to 1 point.
    if (!std::isfinite(sizePoints) || sizePoints <= 0)
        sizePoints = 1;
    gdi::LogFont lf;
    // The negative height asks for the character (em) height; 12 points at 600 dpi give 100
    // pixels. Points are capped at 2000 and the height is at least 1 pixel.
    lf.height = -std::max(1, gdi::roundToInt(std::min(sizePoints, 2000.0) * m_hdc->logPixelsY() / 72.0));
    lf.weight = bold ? 700 : 400;
    lf.italic = italic;
    lf.underline = underline;
    lf.charSet = 1;
    lf.faceName = name;
    // The member holds the font so it outlives this call while the device has it selected.
    m_font = gdi::CreateFontIndirect(lf);
    m_hdc->SelectObject(m_font);
}

void DrawTarget::setDrawMode(int mode)
{
    // The mode is recorded even without a device, so drawMode() still reports it.
    m_drawMode = mode;
    if (m_hdc)
        m_hdc->SetROP2(mode);
}

QSizeF DrawTarget::naturalTwips(const QImage &image)
{
    // Dots per metre times 0.0254 give dots per inch: 3780 gives about 96.
    const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96.0;
    const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 96.0;
    // 96 pixels at 96 dpi give 1440 twips, one inch.
    return QSizeF(image.width() * 1440.0 / dpiX, image.height() * 1440.0 / dpiY);
}

void DrawTarget::PaintPicture(const QImage &image, double x, double y, double width, double height,
                              const QRectF &source)
{
    if (!m_hdc || image.isNull())
        return;
    const QSizeF natural = naturalTwips(image);
    // A negative size means the source rectangle's size, or the natural size when there is no
    // source.
    if (width < 0)
        width = source.isEmpty() ? natural.width() : source.width();
    if (height < 0)
        height = source.isEmpty() ? natural.height() : source.height();
    QRectF sourcePixels;
    // Source twips become image pixels through pixels per natural twip, and the result is clipped
    // to the image. This stays empty when no source is given.
    if (!source.isEmpty() && natural.width() > 0 && natural.height() > 0) {
        const double sx = image.width() / natural.width(), sy = image.height() / natural.height();
        sourcePixels = QRectF(source.x() * sx, source.y() * sy, source.width() * sx, source.height() * sy)
                           .intersected(QRectF(image.rect()));
    }
    // Device pixels per twip: 1440 twips at 600 dpi become 600 pixels.
    const double px = m_hdc->logPixelsX() / 1440.0, py = m_hdc->logPixelsY() / 1440.0;
    m_hdc->PaintImage(image, QRectF(x * px, y * py, width * px, height * py), sourcePixels);
}
