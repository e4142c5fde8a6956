#include "print/wrappers/PainterDevice.h"

#include "print/wrappers/FontMapping.h"

#include <QPageSize>
#include <QPaintEngine>
#include <QPdfWriter>
#include <cmath>

using namespace gdi;

PainterDevice::PainterDevice(QPainter *painter, int dpiX, int dpiY, QSize resolution, int technology,
                             QPoint physicalOffset)
    : m_painter(painter), m_dpiX(dpiX), m_dpiY(dpiY), m_resolution(resolution), m_technology(technology),
      m_physicalOffset(physicalOffset)
{
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QPen PainterDevice::qtPen() const
{
    const Pen &p = *currentPen();
    if (p.style == PS_NULL)
        return Qt::NoPen;
    const double width = std::max(p.width, 1);
    QPen pen(toQColor(p.color), width);
    pen.setCapStyle(!p.geometric ? Qt::FlatCap
                    : p.endCap == PS_ENDCAP_FLAT ? Qt::FlatCap
                    : p.endCap == PS_ENDCAP_SQUARE ? Qt::SquareCap : Qt::RoundCap);
    pen.setJoinStyle(p.join == PS_JOIN_BEVEL ? Qt::BevelJoin
                     : p.join == PS_JOIN_MITER ? Qt::MiterJoin : Qt::RoundJoin);
    // Dash lengths in pixels; Qt counts them in pen widths.
    QVector<double> dashes;
    switch (p.style) {
    case PS_USERSTYLE: dashes = p.dashes; break;
    case PS_DASH: dashes = {18, 6}; break;
    case PS_DOT: dashes = {3, 3}; break;
    case PS_DASHDOT: dashes = {9, 6, 3, 6}; break;
    case PS_DASHDOTDOT: dashes = {9, 3, 3, 3, 3, 3}; break;
    default: break;
    }
    if (dashes.size() >= 2) {
        QVector<qreal> pattern;
        for (double d : dashes)
            pattern.append(std::max(d, 1.0) / width);
        if (pattern.size() % 2)
            pattern.append(pattern.last());
        pen.setDashPattern(pattern);
    }
    return pen;
}

QBrush PainterDevice::qtBrush(const Brush &b) const
{
    if (b.style == BS_NULL)
        return Qt::NoBrush;
    if (b.style == BS_HATCHED) {
        static const Qt::BrushStyle styles[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(toQColor(b.color), styles[std::clamp(b.hatch, 0, 5)]);
    }
    return QBrush(toQColor(b.color));
}

void PainterDevice::applyShapeMode()
{
    // The mask-pen raster mode tints what lies below instead of covering it; only raster images
    // can do it, a PDF page draws normally.
    const bool raster = m_painter->paintEngine() && m_painter->paintEngine()->type() == QPaintEngine::Raster;
    m_painter->setCompositionMode(raster && GetROP2() == R2_MASKPEN ? QPainter::RasterOp_SourceAndDestination
                                                                    : QPainter::CompositionMode_SourceOver);
    m_painter->setBackgroundMode(GetBkMode() == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter->setBackground(toQColor(GetBkColor()));
}

void PainterDevice::drawLine(QPoint from, QPoint to)
{
    applyShapeMode();
    m_painter->setPen(qtPen());
    m_painter->drawLine(from, to);
}

void PainterDevice::drawRectangle(const QRect &box)
{
    applyShapeMode();
    const QBrush brush = qtBrush(*currentBrush());
    if (brush.style() != Qt::NoBrush)
        m_painter->fillRect(box, brush);
    const QPen pen = qtPen();
    if (pen.style() != Qt::NoPen) {
        m_painter->setPen(pen);
        m_painter->setBrush(Qt::NoBrush);
        m_painter->drawRect(box);
    }
}

void PainterDevice::drawEllipse(const QRect &box)
{
    applyShapeMode();
    m_painter->setPen(qtPen());
    m_painter->setBrush(qtBrush(*currentBrush()));
    m_painter->drawEllipse(box);
}

void PainterDevice::drawPolyline(const QVector<QPoint> &points, bool closed)
{
    applyShapeMode();
    m_painter->setPen(qtPen());
    if (closed) {
        m_painter->setBrush(qtBrush(*currentBrush()));
        m_painter->drawPolygon(points.constData(), int(points.size()));
    } else {
        m_painter->drawPolyline(points.constData(), int(points.size()));
    }
}

void PainterDevice::fillRect(const QRect &rect, const Brush &brush)
{
    applyShapeMode();
    m_painter->fillRect(rect, qtBrush(brush));
}

const QFont &PainterDevice::qtFont()
{
    if (!m_font) {
        const LogFont &lf = currentFont()->lf;
        m_font = FontMapping::fontFor(lf, m_dpiY);
        m_metrics.emplace(*m_font, m_painter->device());
        m_condense = FontMapping::condenseFactor(lf);
    }
    return *m_font;
}

void PainterDevice::fontChanged()
{
    m_font.reset();
    m_metrics.reset();
}

QSizeF PainterDevice::measureText(const QString &text)
{
    qtFont();
    const double width = text.isEmpty() ? 0.0 : m_metrics->horizontalAdvance(text) * m_condense;
    return QSizeF(width, m_metrics->ascent() + m_metrics->descent());
}

void PainterDevice::drawTextRun(int x, int y, const QString &text, const QRect &clip)
{
    const QFont &font = qtFont();
    m_painter->save();
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!clip.isNull())
        m_painter->setClipRect(clip);
    m_painter->translate(x, y);
    const int escapement = currentFont()->lf.escapement;
    if (escapement != 0)
        m_painter->rotate(-escapement / 10.0);
    m_painter->scale(m_condense, 1.0);
    m_painter->setFont(font);
    if (GetBkMode() == OPAQUE) {
        m_painter->fillRect(QRectF(0, 0, m_metrics->horizontalAdvance(text), m_metrics->ascent() + m_metrics->descent()),
                            toQColor(GetBkColor()));
    }
    m_painter->setPen(toQColor(GetTextColor()));
    m_painter->drawText(QPointF(0, m_metrics->ascent()), text);
    m_painter->restore();
}

void PainterDevice::drawImage(const QImage &image, const QRectF &target, const QRectF &source)
{
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter->drawImage(target, image, source);
}

ImageSurface::ImageSurface(QSize pixels, int dpi, int technology, QColor background)
    : m_image(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32)
{
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    m_image.setDotsPerMeterX(dotsPerMeter);
    m_image.setDotsPerMeterY(dotsPerMeter);
    m_image.fill(background);
    m_painter = std::make_unique<QPainter>(&m_image);
    m_device = std::make_unique<PainterDevice>(m_painter.get(), dpi, dpi, m_image.size(), technology);
}

ImageSurface::~ImageSurface()
{
    m_device.reset();
    if (m_painter)
        m_painter->end();
}

QImage ImageSurface::finish()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
    return m_image;
}

PdfSurface::PdfSurface(const QString &path, QSizeF paperTwips, int dpi)
    : m_writer(std::make_unique<QPdfWriter>(path))
{
    m_writer->setResolution(dpi);
    m_writer->setPageSize(QPageSize(QSizeF(paperTwips.width() / 20.0, paperTwips.height() / 20.0),
                                    QPageSize::Point, QString(), QPageSize::ExactMatch));
    m_writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    m_writer->setCreator(QStringLiteral("Ostrel"));
    m_painter = std::make_unique<QPainter>();
    if (m_painter->begin(m_writer.get())) {
        const QSize pixels(int(std::lround(paperTwips.width() * dpi / 1440.0)),
                           int(std::lround(paperTwips.height() * dpi / 1440.0)));
        m_device = std::make_unique<PainterDevice>(m_painter.get(), dpi, dpi, pixels, DT_RASPRINTER);
    }
}

PdfSurface::~PdfSurface() { finish(); }

bool PdfSurface::newPage()
{
    return isOpen() && m_writer->newPage();
}

bool PdfSurface::finish()
{
    if (!isOpen())
        return false;
    m_device.reset();
    return m_painter->end();
}
