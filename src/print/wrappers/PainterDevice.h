#pragma once

#include "print/wrappers/GdiDevice.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QImage>
#include <QPainter>
#include <memory>
#include <optional>

class QIODevice;
class QPdfWriter;
class QPainterPath;

// A device context over a QPainter that works in device pixels: a screen image, a PDF page or a
// printer page (the printing window opens the painter on its printer and hands it here).
class PainterDevice : public GdiDevice {
public:
    // painter must stay active while the device draws; resolution is the drawable size in pixels.
    // physicalSize is the whole paper in pixels, for a printer whose drawable area is smaller; empty:
    // the drawable area with equal strips on both sides.
    PainterDevice(QPainter *painter, int dpiX, int dpiY, QSize resolution, int technology,
                  QPoint physicalOffset = QPoint(), QSize physicalSize = QSize());

    int technology() const override { return m_technology; }
    int logPixelsX() const override { return m_dpiX; }
    int logPixelsY() const override { return m_dpiY; }
    QSize resolution() const override { return m_resolution; }
    QPoint physicalOffset() const override { return m_physicalOffset; }
    QSize physicalSize() const override
    {
        return m_physicalSize.isEmpty() ? GdiDevice::physicalSize() : m_physicalSize;
    }
    QPainter *painter() const { return m_painter; }
    bool readable() const override;
    QImage grab(const QRect &deviceRect) const override;

protected:
    void setResolution(QSize resolution) { m_resolution = resolution; }
    void drawPath(const QPainterPath &path, bool stroke, bool fill) override;
    bool invertRegion(const QRegion &region) override;
    bool blendImage(const QImage &image, const QRect &target, uint32_t rop) override;
    std::optional<QRgb> pixel(QPoint at) const override;
    bool setPixel(QPoint at, QRgb color) override;
    void clipChanged() override { m_clipApplied = false; }
    void drawLine(QPoint from, QPoint to) override;
    void drawRectangle(const QRect &box) override;
    void drawEllipse(const QRect &box) override;
    void drawPolyline(const QVector<QPoint> &points, bool closed) override;
    void fillRect(const QRect &rect, const gdi::Brush &brush) override;
    void drawTextRun(int x, int y, const QString &text, const QRect &clip) override;
    void drawSpacedTextRun(int x, int y, const QString &text, const QVector<int> &dx, const QRect &clip) override;
    QSizeF measureText(const QString &text) override;
    void drawImage(const QImage &image, const QRectF &target, const QRectF &source) override;
    void fontChanged() override;

private:
    // Gives the painter the context's clip region when it changed.
    void applyClip();
    QImage *image() const;
    QPen qtPen() const;
    QBrush qtBrush(const gdi::Brush &brush) const;
    void applyShapeMode();
    // Fills shape with a hatch drawn as lines on fine devices; false when the brush is left to Qt.
    bool fillShape(const QPainterPath &shape, const gdi::Brush &brush);

    QPainter *m_painter;
    int m_dpiX, m_dpiY;
    QSize m_resolution;
    int m_technology;
    QPoint m_physicalOffset;
    QSize m_physicalSize;
    bool m_clipApplied = true;
    struct Glyph {
        quint32 index = 0;  // 0: the font has no glyph for the character
        double advance = 0;
    };
    struct FontEntry {
        QFont font;
        QFontMetricsF metrics;
        double condense;
        QRawFont raw;
        bool syntheticBold;
        QHash<char16_t, Glyph> glyphs;
        double ascent = 0, descent = 0;  // of metrics, asked once
    };
    // Fonts come and go per object; the same few descriptions recur on every page.
    struct FontKey {
        QString faceName;
        int height, width, weight;
        int styles;
        bool operator==(const FontKey &) const = default;
        friend size_t qHash(const FontKey &k, size_t seed = 0)
        {
            return qHashMulti(seed, k.faceName, k.height, k.width, k.weight, k.styles);
        }
    };
    QHash<FontKey, std::shared_ptr<FontEntry>> m_fonts;
    std::shared_ptr<FontEntry> m_current;
    FontEntry &entry();
    // The glyphs of text, false when one is missing (then Qt's text layout finds a substitute).
    bool glyphsFor(FontEntry &e, const QString &text, QVector<quint32> &indexes, QVector<double> &advances);
    // The glyph of one character, looked up once per font; nullptr for a surrogate.
    const Glyph *glyphOf(FontEntry &e, QChar ch);
    // Draws text at origin (top left of its cell) with glyphs placed at the given x offsets.
    void drawRun(FontEntry &e, QPointF origin, const QString &text, const QVector<double> *offsets,
                 const QRect &clip);
};

// An image to draw a page on, as the preview and the designer show it (a screen-like device).
class ImageSurface {
public:
    ImageSurface(QSize pixels, int dpi, int technology = gdi::DT_RASDISPLAY,
                 QColor background = Qt::white);
    ~ImageSurface();
    GdiDevice *device() { return m_device.get(); }
    // Ends drawing and gives the image.
    QImage finish();

private:
    QImage m_image;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<PainterDevice> m_device;
};

// A PDF file to draw pages on, as a printer would (a printer-like device).
class PdfSurface {
public:
    // paper in twips; dpi the device resolution the pages are drawn at.
    PdfSurface(const QString &path, QSizeF paperTwips, int dpi = 600);
    // Writes to an open device, which the caller keeps (a QSaveFile, a buffer).
    PdfSurface(QIODevice *device, QSizeF paperTwips, int dpi = 600);
    ~PdfSurface();
    bool isOpen() const { return m_painter && m_painter->isActive(); }
    GdiDevice *device() { return m_device.get(); }
    bool newPage();
    // A new page of another paper size (twips); the device is made afresh for it.
    bool newPage(QSizeF paperTwips);
    // Ends the document; false when it could not be written.
    bool finish();

private:
    void open(QSizeF paperTwips, int dpi);
    void setPaper(QSizeF paperTwips);

    int m_dpi;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<PainterDevice> m_device;
};
