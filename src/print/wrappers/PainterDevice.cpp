#include "print/wrappers/PainterDevice.h"

#include "print/wrappers/FontMapping.h"

#include <QtEndian>
#include <QGlyphRun>
#include <QPageSize>
#include <QPainterPath>
#include <QPaintEngine>
#include <QPdfWriter>
#include <cmath>
#include <numeric>

using namespace gdi;

PainterDevice::PainterDevice(QPainter *painter, int dpiX, int dpiY, QSize resolution, int technology,
                             QPoint physicalOffset, QSize physicalSize)
    : m_painter(painter), m_dpiX(dpiX), m_dpiY(dpiY), m_resolution(resolution), m_technology(technology),
      m_physicalOffset(physicalOffset), m_physicalSize(physicalSize)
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

void PainterDevice::applyClip()
{
    if (m_clipApplied)
        return;
    m_clipApplied = true;
    if (clipRegion())
        m_painter->setClipRegion(*clipRegion());
    else
        m_painter->setClipping(false);
}

QImage *PainterDevice::image() const
{
    QPaintDevice *device = m_painter->device();
    return device && device->devType() == QInternal::Image ? static_cast<QImage *>(device) : nullptr;
}

bool PainterDevice::readable() const { return image() != nullptr; }

QImage PainterDevice::grab(const QRect &deviceRect) const
{
    if (const QImage *img = image())
        return img->copy(deviceRect);
    return GdiDevice::grab(deviceRect);
}

std::optional<QRgb> PainterDevice::pixel(QPoint at) const
{
    const QImage *img = image();
    if (!img || !img->rect().contains(at))
        return std::nullopt;
    return img->pixel(at);
}

bool PainterDevice::setPixel(QPoint at, QRgb color)
{
    QImage *img = image();
    if (!img || !img->rect().contains(at))
        return false;
    img->setPixel(at, color);
    return true;
}

void PainterDevice::drawPath(const QPainterPath &path, bool stroke, bool fill)
{
    applyShapeMode();
    m_painter->setPen(stroke ? qtPen() : QPen(Qt::NoPen));
    m_painter->setBrush(fill ? qtBrush(*currentBrush()) : QBrush(Qt::NoBrush));
    m_painter->setBrushOrigin(GetBrushOrg());
    m_painter->drawPath(path);
}

bool PainterDevice::invertRegion(const QRegion &region)
{
    // Inverting needs the pixels below; a PDF page or a printer has none to read.
    if (!image())
        return false;
    applyClip();
    m_painter->save();
    m_painter->setClipRegion(region, clipRegion() ? Qt::IntersectClip : Qt::ReplaceClip);
    m_painter->setCompositionMode(QPainter::RasterOp_NotDestination);
    m_painter->fillRect(region.boundingRect(), Qt::white);
    m_painter->restore();
    return true;
}

bool PainterDevice::blendImage(const QImage &source, const QRect &target, uint32_t rop)
{
    if (!image())
        return false;
    QPainter::CompositionMode mode;
    switch (rop) {
    case SRCAND: mode = QPainter::RasterOp_SourceAndDestination; break;
    case SRCPAINT: mode = QPainter::RasterOp_SourceOrDestination; break;
    case SRCINVERT: mode = QPainter::RasterOp_SourceXorDestination; break;
    case SRCERASE: mode = QPainter::RasterOp_SourceAndNotDestination; break;
    default: return false;
    }
    applyClip();
    m_painter->setCompositionMode(mode);
    m_painter->drawImage(target, source.convertToFormat(QImage::Format_RGB32));
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return true;
}

void PainterDevice::applyShapeMode()
{
    applyClip();
    // The mask-pen raster mode tints what lies below instead of covering it; only raster images
    // can do it, a PDF page draws normally.
    const bool raster = m_painter->paintEngine() && m_painter->paintEngine()->type() == QPaintEngine::Raster;
    m_painter->setCompositionMode(raster && GetROP2() == R2_MASKPEN ? QPainter::RasterOp_SourceAndDestination
                                                                    : QPainter::CompositionMode_SourceOver);
    m_painter->setBackgroundMode(GetBkMode() == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter->setBackground(toQColor(GetBkColor()));
}

bool PainterDevice::fillShape(const QPainterPath &shape, const Brush &b)
{
    if (b.style != BS_HATCHED || m_dpiX <= 150)
        return false;
    // A hatch is a pattern of 8 device pixels; on a fine printer it would turn into a grey tint, so
    // its lines are drawn at the spacing a screen shows.
    const double scale = m_dpiX / 96.0;
    const double step = 8 * scale;
    const QRectF box = shape.boundingRect();
    m_painter->save();
    m_painter->setClipPath(shape, Qt::IntersectClip);
    if (GetBkMode() == OPAQUE)
        m_painter->fillRect(box, toQColor(GetBkColor()));
    m_painter->setPen(QPen(toQColor(b.color), scale));
    const bool horizontal = b.hatch == HS_HORIZONTAL || b.hatch == HS_CROSS;
    const bool vertical = b.hatch == HS_VERTICAL || b.hatch == HS_CROSS;
    const bool down = b.hatch == HS_FDIAGONAL || b.hatch == HS_DIAGCROSS;  // top left to bottom right
    const bool up = b.hatch == HS_BDIAGONAL || b.hatch == HS_DIAGCROSS;
    const double x0 = std::floor(box.left() / step) * step, y0 = std::floor(box.top() / step) * step;
    if (horizontal)
        for (double y = y0; y <= box.bottom(); y += step)
            m_painter->drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
    if (vertical)
        for (double x = x0; x <= box.right(); x += step)
            m_painter->drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
    const double span = box.width() + box.height();
    if (down)
        for (double d = x0 - box.height() - step; d <= box.right(); d += step)
            m_painter->drawLine(QPointF(d, box.top()), QPointF(d + span, box.top() + span));
    if (up)
        for (double d = x0; d <= box.right() + box.height() + step; d += step)
            m_painter->drawLine(QPointF(d, box.top()), QPointF(d - span, box.top() + span));
    m_painter->restore();
    return true;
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
    QPainterPath path;
    path.addRect(QRectF(box));
    if (!fillShape(path, *currentBrush())) {
        const QBrush brush = qtBrush(*currentBrush());
        if (brush.style() != Qt::NoBrush)
            m_painter->fillRect(box, brush);
    }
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
    QPainterPath path;
    path.addEllipse(QRectF(box));
    const bool hatched = fillShape(path, *currentBrush());
    m_painter->setPen(qtPen());
    m_painter->setBrush(hatched ? QBrush(Qt::NoBrush) : qtBrush(*currentBrush()));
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
    QPainterPath path;
    path.addRect(QRectF(rect));
    if (!fillShape(path, brush))
        m_painter->fillRect(rect, qtBrush(brush));
}

PainterDevice::FontEntry &PainterDevice::entry()
{
    if (!m_current) {
        const LogFont &lf = currentFont()->lf;
        const FontKey key{lf.faceName, lf.height, lf.width, lf.weight,
                          int(lf.italic) | int(lf.underline) << 1 | int(lf.strikeOut) << 2};
        auto found = m_fonts.constFind(key);
        if (found != m_fonts.constEnd()) {
            m_current = *found;
        } else {
            const QFont font = FontMapping::fontFor(lf, m_dpiY);
            // Glyphs come from the regular face; bold is struck twice below, the same on every device.
            QFont regular = font;
            regular.setBold(false);
            QRawFont raw = QRawFont::fromFont(regular);
            if (raw.isValid())
                raw.setPixelSize(std::max(FontMapping::emPixels(lf), 0.1));
            // Whether the file Qt picked for a bold font is a bold face: its OS/2 weight class.
            bool boldFace = false;
            if (font.bold()) {
                const QByteArray os2 = QRawFont::fromFont(font).fontTable("OS/2");
                boldFace = os2.size() >= 6 && qFromBigEndian<quint16>(os2.constData() + 4) >= 600;
            }
            m_current = std::make_shared<FontEntry>(FontEntry{font, QFontMetricsF(font, m_painter->device()),
                                                              FontMapping::condenseFactor(lf), raw,
                                                              font.bold() && !boldFace, {}});
            m_current->ascent = m_current->metrics.ascent();
            m_current->descent = m_current->metrics.descent();
            if (m_fonts.size() > 512)
                m_fonts.clear();
            m_fonts.insert(key, m_current);
        }
    }
    return *m_current;
}

void PainterDevice::fontChanged() { m_current.reset(); }

const PainterDevice::Glyph *PainterDevice::glyphOf(FontEntry &e, QChar ch)
{
    if (ch.isSurrogate())
        return nullptr;
    auto found = e.glyphs.constFind(ch.unicode());
    if (found == e.glyphs.constEnd()) {
        Glyph g;
        const QVector<quint32> one = e.raw.glyphIndexesForString(QString(ch));
        g.index = one.value(0);
        if (g.index != 0) {
            const QVector<QPointF> adv = e.raw.advancesForGlyphIndexes(one);
            g.advance = adv.value(0).x();
        }
        found = e.glyphs.insert(ch.unicode(), g);
    }
    return &*found;
}

bool PainterDevice::glyphsFor(FontEntry &e, const QString &text, QVector<quint32> &indexes, QVector<double> &advances)
{
    indexes.resize(text.size());
    advances.resize(text.size());
    if (!e.raw.isValid())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Glyph *g = glyphOf(e, text.at(i));
        if (!g || g->index == 0)
            return false;
        indexes[i] = g->index;
        advances[i] = g->advance;
    }
    return true;
}

QSizeF PainterDevice::measureText(const QString &text)
{
    FontEntry &e = entry();
    const double height = e.ascent + e.descent;
    if (text.isEmpty())
        return QSizeF(0, height);
    double width = 0;
    bool haveGlyphs = e.raw.isValid();
    for (qsizetype i = 0; haveGlyphs && i < text.size(); ++i) {
        const Glyph *g = glyphOf(e, text.at(i));
        haveGlyphs = g && g->index != 0;
        if (haveGlyphs)
            width += g->advance;
    }
    if (!haveGlyphs)
        width = e.metrics.horizontalAdvance(text);
    return QSizeF(width * e.condense, height);
}

void PainterDevice::drawRun(FontEntry &e, QPointF origin, const QString &text, const QVector<double> *offsets,
                            const QRect &clip)
{
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    const double height = e.ascent + e.descent;
    const int escapement = currentFont()->lf.escapement;
    const bool transformed = escapement != 0 || e.condense != 1.0;
    QVector<quint32> indexes;
    QVector<double> advances;
    const bool haveGlyphs = glyphsFor(e, text, indexes, advances);
    double width = 0;
    if (offsets && !offsets->isEmpty())
        width = offsets->last() + (haveGlyphs ? advances.last() : e.metrics.horizontalAdvance(text.right(1)));
    else
        width = haveGlyphs ? std::accumulate(advances.begin(), advances.end(), 0.0) : e.metrics.horizontalAdvance(text);
    // Clipping costs a clip path per run on a PDF page: only runs that reach past their box need it.
    const QRectF run(origin, QSizeF(width * e.condense, height));
    const bool clipped = !clip.isNull() && (escapement != 0 || !QRectF(clip).contains(run));
    applyClip();
    if (clipped) {
        m_painter->setClipRect(clip, clipRegion() ? Qt::IntersectClip : Qt::ReplaceClip);
        m_clipApplied = false;
    }
    QPointF at = origin;
    if (transformed) {
        QTransform transform;
        transform.translate(origin.x(), origin.y());
        if (escapement != 0)
            transform.rotate(-escapement / 10.0);
        transform.scale(e.condense, 1.0);
        m_painter->setTransform(transform);
        at = QPointF(0, 0);
    }
    if (GetBkMode() == OPAQUE)
        m_painter->fillRect(QRectF(at, QSizeF(width, height)), toQColor(GetBkColor()));
    m_painter->setPen(toQColor(GetTextColor()));
    const double baseline = at.y() + e.ascent;
    if (haveGlyphs) {
        QVector<QPointF> positions(text.size());
        double x = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            positions[i] = QPointF(offsets ? offsets->value(i) : x, 0);
            x += advances[i];
        }
        QGlyphRun glyphs;
        glyphs.setRawFont(e.raw);
        glyphs.setGlyphIndexes(indexes);
        glyphs.setPositions(positions);
        glyphs.setUnderline(e.font.underline());
        glyphs.setStrikeOut(e.font.strikeOut());
        m_painter->drawGlyphRun(QPointF(at.x(), baseline), glyphs);
        // These fonts have no bold face; like Windows, bold strikes the glyphs twice, a little apart.
        if (e.syntheticBold)
            m_painter->drawGlyphRun(QPointF(at.x() + std::max(1.0, e.raw.pixelSize() / 24.0), baseline), glyphs);
    } else {
        m_painter->setFont(e.font);
        if (offsets) {
            for (qsizetype i = 0; i < text.size(); ++i)
                m_painter->drawText(QPointF(at.x() + offsets->value(i), baseline), text.mid(i, 1));
        } else {
            m_painter->drawText(QPointF(at.x(), baseline), text);
        }
    }
    if (transformed)
        m_painter->resetTransform();
    applyClip();
}

void PainterDevice::drawTextRun(int x, int y, const QString &text, const QRect &clip)
{
    drawRun(entry(), QPointF(x, y), text, nullptr, clip);
}

void PainterDevice::drawSpacedTextRun(int x, int y, const QString &text, const QVector<int> &dx, const QRect &clip)
{
    FontEntry &e = entry();
    // Windows' spacing array is in device units along the run; a condensed font draws its run scaled,
    // so the offsets are given before the scaling.
    QVector<double> offsets(text.size());
    double at = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        offsets[i] = at / e.condense;
        at += dx.value(i);
    }
    drawRun(e, QPointF(x, y), text, &offsets, clip);
}

void PainterDevice::drawImage(const QImage &image, const QRectF &target, const QRectF &source)
{
    applyClip();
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
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

QImage ImageSurface::finish()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
    return m_image;
}

PdfSurface::PdfSurface(const QString &path, QSizeF paperTwips, int dpi)
    : m_dpi(dpi), m_writer(std::make_unique<QPdfWriter>(path))
{
    open(paperTwips, dpi);
}

PdfSurface::PdfSurface(QIODevice *device, QSizeF paperTwips, int dpi)
    : m_dpi(dpi), m_writer(std::make_unique<QPdfWriter>(device))
{
    open(paperTwips, dpi);
}

void PdfSurface::open(QSizeF paperTwips, int dpi)
{
    m_writer->setResolution(dpi);
    m_writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    m_writer->setCreator(QStringLiteral("Ostrel"));
    m_writer->setPageSize(QPageSize(QSizeF(paperTwips.width() / 20.0, paperTwips.height() / 20.0),
                                    QPageSize::Point, QString(), QPageSize::ExactMatch));
    m_painter = std::make_unique<QPainter>();
    if (m_painter->begin(m_writer.get()))
        setPaper(paperTwips);
}

void PdfSurface::setPaper(QSizeF paperTwips)
{
    const QSize pixels(int(std::lround(paperTwips.width() * m_dpi / 1440.0)),
                       int(std::lround(paperTwips.height() * m_dpi / 1440.0)));
    m_device = std::make_unique<PainterDevice>(m_painter.get(), m_dpi, m_dpi, pixels, DT_RASPRINTER);
}

PdfSurface::~PdfSurface() { finish(); }

bool PdfSurface::newPage()
{
    return isOpen() && m_writer->newPage();
}

bool PdfSurface::newPage(QSizeF paperTwips)
{
    if (!isOpen())
        return false;
    m_writer->setPageSize(QPageSize(QSizeF(paperTwips.width() / 20.0, paperTwips.height() / 20.0),
                                    QPageSize::Point, QString(), QPageSize::ExactMatch));
    if (!m_writer->newPage())
        return false;
    setPaper(paperTwips);
    return true;
}

bool PdfSurface::finish()
{
    if (!isOpen())
        return false;
    m_device.reset();
    return m_painter->end();
}
