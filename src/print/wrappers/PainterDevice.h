#pragma once

#include "print/wrappers/GdiDevice.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <memory>
#include <optional>

class QPdfWriter;

// A device context over a QPainter that works in device pixels: a screen image, a PDF page or a
// printer page (the printing window opens the painter on its printer and hands it here).
class PainterDevice : public GdiDevice {
public:
    // painter must stay active while the device draws; resolution is the drawable size in pixels.
    PainterDevice(QPainter *painter, int dpiX, int dpiY, QSize resolution, int technology,
                  QPoint physicalOffset = QPoint());

    int technology() const override { return m_technology; }
    int logPixelsX() const override { return m_dpiX; }
    int logPixelsY() const override { return m_dpiY; }
    QSize resolution() const override { return m_resolution; }
    QPoint physicalOffset() const override { return m_physicalOffset; }
    QPainter *painter() const { return m_painter; }

protected:
    void drawLine(QPoint from, QPoint to) override;
    void drawRectangle(const QRect &box) override;
    void drawEllipse(const QRect &box) override;
    void drawPolyline(const QVector<QPoint> &points, bool closed) override;
    void fillRect(const QRect &rect, const gdi::Brush &brush) override;
    void drawTextRun(int x, int y, const QString &text, const QRect &clip) override;
    QSizeF measureText(const QString &text) override;
    void drawImage(const QImage &image, const QRectF &target, const QRectF &source) override;
    void fontChanged() override;

private:
    QPen qtPen() const;
    QBrush qtBrush(const gdi::Brush &brush) const;
    void applyShapeMode();
    const QFont &qtFont();

    QPainter *m_painter;
    int m_dpiX, m_dpiY;
    QSize m_resolution;
    int m_technology;
    QPoint m_physicalOffset;
    std::optional<QFont> m_font;
    std::optional<QFontMetricsF> m_metrics;
    double m_condense = 1.0;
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
    ~PdfSurface();
    bool isOpen() const { return m_painter && m_painter->isActive(); }
    GdiDevice *device() { return m_device.get(); }
    bool newPage();
    // Ends the document; false when it could not be written.
    bool finish();

private:
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<PainterDevice> m_device;
};
