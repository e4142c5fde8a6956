#pragma once

#include "print/wrappers/GdiObjects.h"

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <vector>

// A device context: the surface a page is drawn on (a screen image, a PDF page, a printer page or a
// recorder for tests) with the state Windows keeps per context: the selected pen, brush, font and
// bitmap, the text colour, background mode, raster mode and current position. Coordinates are whole
// device pixels, right and bottom edges exclusive.
//
// Text is drawn as it stands: "&" is an ordinary character here (Windows' text call would have
// turned "A&B" into an underlined B unless told otherwise).
class GdiDevice {
public:
    GdiDevice();
    virtual ~GdiDevice();
    GdiDevice(const GdiDevice &) = delete;
    GdiDevice &operator=(const GdiDevice &) = delete;

    // Capabilities.
    virtual int technology() const = 0;
    virtual int logPixelsX() const = 0;
    virtual int logPixelsY() const = 0;
    virtual QSize resolution() const = 0;  // HORZRES, VERTRES in pixels
    virtual QPoint physicalOffset() const { return {}; }
    int GetDeviceCaps(int index) const;
    int GetMapMode() const { return 1; }

    // Selection: returns what was selected of the object's kind before, or nothing when the handle
    // is not a selectable object.
    gdi::Handle SelectObject(const gdi::Handle &object);
    const std::shared_ptr<gdi::Pen> &currentPen() const { return m_pen; }
    const std::shared_ptr<gdi::Brush> &currentBrush() const { return m_brush; }
    const std::shared_ptr<gdi::Font> &currentFont() const { return m_font; }
    const std::shared_ptr<gdi::Bitmap> &currentBitmap() const { return m_bitmap; }

    gdi::COLORREF SetTextColor(gdi::COLORREF color);
    gdi::COLORREF GetTextColor() const { return m_textColor; }
    gdi::COLORREF SetBkColor(gdi::COLORREF color);
    gdi::COLORREF GetBkColor() const { return m_bkColor; }
    int SetBkMode(int mode);  // 0 on a mode other than 1 and 2
    int GetBkMode() const { return m_bkMode; }
    int SetROP2(int mode);
    int GetROP2() const { return m_rop2; }
    int SaveDC();
    bool RestoreDC(int level);

    bool MoveToEx(int x, int y, QPoint *previous = nullptr);
    bool LineTo(int x, int y);
    QPoint currentPosition() const { return m_position; }
    bool Rectangle(int left, int top, int right, int bottom);
    bool Ellipse(int left, int top, int right, int bottom);
    bool Polyline(const QVector<QPoint> &points);
    bool Polygon(const QVector<QPoint> &points);
    // An elliptic arc counter-clockwise from the ray towards the start point to the ray towards the
    // end point; the same point twice is the whole ellipse.
    bool Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    bool FillRect(const QRect &rect, const std::shared_ptr<gdi::Brush> &brush);

    // Windows' text box: count −1 for the whole text, else a count of code page 932 bytes. Returns
    // the height of the text, 0 for an empty text; with DT_CALCRECT it measures without drawing.
    virtual int DrawText(const QString &text, int count, const QRect &rect, uint32_t format);
    bool TextOut(int x, int y, const QString &text);
    // TextOut clipped to a rectangle (a null rectangle: not clipped); dx, when given, holds the
    // distance from each character's origin to the next, as Windows' character-spacing array.
    bool ExtTextOut(int x, int y, const QRect &clip, const QString &text, const QVector<int> &dx = {});
    // Width and height of text in the selected font.
    QSize GetTextExtentPoint32(const QString &text);
    // Paints an image scaled into target (pixels), from the source rectangle of the image (all of it
    // when empty).
    bool PaintImage(const QImage &image, const QRectF &target, const QRectF &source = QRectF());

protected:
    // What the back ends draw, with the state above. Pens and brushes are the selected ones.
    virtual void drawLine(QPoint from, QPoint to) = 0;
    virtual void drawRectangle(const QRect &box) = 0;  // outline with the pen, inside with the brush
    virtual void drawEllipse(const QRect &box) = 0;
    virtual void drawPolyline(const QVector<QPoint> &points, bool closed) = 0;
    virtual void fillRect(const QRect &rect, const gdi::Brush &brush) = 0;
    // One run of text with its top-left corner at (x, y), clipped to clip unless it is null.
    virtual void drawTextRun(int x, int y, const QString &text, const QRect &clip) = 0;
    // Characters at their own distances; by default one run per character.
    virtual void drawSpacedTextRun(int x, int y, const QString &text, const QVector<int> &dx, const QRect &clip);
    virtual QSizeF measureText(const QString &text) = 0;
    virtual void drawImage(const QImage &image, const QRectF &target, const QRectF &source) = 0;
    // The selected font changed (back ends reset their measuring caches).
    virtual void fontChanged() {}

    struct TextLine {
        QString text;
        int x = 0;
        int y = 0;
    };
    // The lines of a text box and their positions, and the height of the text.
    int layoutText(const QString &text, const QRect &rect, uint32_t format, std::vector<TextLine> &lines);

private:
    struct State {
        std::shared_ptr<gdi::Pen> pen;
        std::shared_ptr<gdi::Brush> brush;
        std::shared_ptr<gdi::Font> font;
        gdi::COLORREF textColor, bkColor;
        int bkMode, rop2;
    };
    std::shared_ptr<gdi::Pen> m_pen;
    std::shared_ptr<gdi::Brush> m_brush;
    std::shared_ptr<gdi::Font> m_font;
    std::shared_ptr<gdi::Bitmap> m_bitmap;
    gdi::COLORREF m_textColor = 0;
    gdi::COLORREF m_bkColor = 0xFFFFFF;
    int m_bkMode = gdi::OPAQUE;
    int m_rop2 = gdi::R2_COPYPEN;
    QPoint m_position;
    std::vector<State> m_saved;
};
