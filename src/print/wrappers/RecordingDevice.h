#pragma once

#include "print/wrappers/GdiDevice.h"

#include <QStringList>
#include <vector>

// A device context that draws nothing and records every drawing call with the state it was made in,
// for tests. Its font metrics are fixed: a character is as high as the font's cell height (a
// negative height counts as the cell) and as wide as half of it per code page 932 byte, or the
// font's set width per byte.
class RecordingDevice : public GdiDevice {
public:
    struct PenState {
        int style = 0;
        int width = 1;
        gdi::COLORREF color = 0;
        bool geometric = false;
        int endCap = 0;
        int join = 0;
        QVector<double> dashes;
    };
    struct BrushState {
        int style = 0;
        gdi::COLORREF color = 0;
        int hatch = 0;
    };
    struct Call {
        QString op;  // "Line", "Rectangle", "Ellipse", "Polyline", "Polygon", "FillRect", "DrawText",
                     // "TextOut", "Image", "Path" (points: the flattened outline), "Invert", "Blend"
        QRect rect;
        QVector<QPoint> points;
        QString text;
        uint32_t format = 0;
        QRectF target, source;
        PenState pen;
        BrushState brush;
        gdi::LogFont font;
        gdi::COLORREF textColor = 0;
        int rop2 = gdi::R2_COPYPEN;
        int bkMode = gdi::OPAQUE;
        std::optional<QRegion> clip;
        uint32_t rop = 0;  // of a block transfer
    };

    explicit RecordingDevice(int dpi = 96, int technology = gdi::DT_RASDISPLAY, QSize resolution = {794, 1123});

    int technology() const override { return m_technology; }
    int logPixelsX() const override { return m_dpi; }
    int logPixelsY() const override { return m_dpi; }
    QSize resolution() const override { return m_resolution; }

    int DrawText(const QString &text, int count, const QRect &rect, uint32_t format) override;

    const std::vector<Call> &calls() const { return m_calls; }
    std::vector<Call> callsOf(const QString &op) const;
    // Texts drawn by DrawText and TextOut, in order.
    QStringList texts() const;
    void clear() { m_calls.clear(); }
    // The fixed metrics, usable by tests to work out expected positions.
    static double cellHeight(const gdi::LogFont &lf);
    static double charWidth(const gdi::LogFont &lf, QChar ch);

protected:
    void drawLine(QPoint from, QPoint to) override;
    void drawRectangle(const QRect &box) override;
    void drawEllipse(const QRect &box) override;
    void drawPolyline(const QVector<QPoint> &points, bool closed) override;
    void fillRect(const QRect &rect, const gdi::Brush &brush) override;
    void drawTextRun(int x, int y, const QString &text, const QRect &clip) override;
    QSizeF measureText(const QString &text) override;
    void drawImage(const QImage &image, const QRectF &target, const QRectF &source) override;
    void drawPath(const QPainterPath &path, bool stroke, bool fill) override;
    bool invertRegion(const QRegion &region) override;
    bool blendImage(const QImage &image, const QRect &target, uint32_t rop) override;

private:
    Call &record(const QString &op);

    int m_dpi;
    int m_technology;
    QSize m_resolution;
    std::vector<Call> m_calls;
};
