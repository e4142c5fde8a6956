#pragma once

#include "print/wrappers/GdiObjects.h"

#include <QPainterPath>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRegion>
#include <QTransform>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <optional>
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

    // Expires when the device goes: what may outlive the device (a capabilities object kept by a
    // caller) holds this instead of the device itself.
    std::weak_ptr<const GdiDevice *const> lifetime() const { return m_lifetime; }

    // Capabilities.
    virtual int technology() const = 0;
    virtual int logPixelsX() const = 0;
    virtual int logPixelsY() const = 0;
    virtual QSize resolution() const = 0;  // HORZRES, VERTRES in pixels
    virtual QPoint physicalOffset() const { return {}; }
    // The whole paper in pixels (PHYSICALWIDTH, PHYSICALHEIGHT); by default the drawable area with
    // equal strips on both sides.
    virtual QSize physicalSize() const { return resolution() + QSize(2 * physicalOffset().x(), 2 * physicalOffset().y()); }
    int GetDeviceCaps(int index) const;
    // Whether drawn pixels can be read back (GetPixel, flood fills, block transfers from here).
    virtual bool readable() const { return false; }

    // Mapping of logical units to device pixels: the mode, the window and viewport origins and
    // extents. Setters answer false for a value Windows refuses (a zero extent, an unknown mode).
    int GetMapMode() const { return m_mapMode; }
    int SetMapMode(int mode);  // the previous mode, 0 for an unknown one
    QPoint windowOrg() const { return m_windowOrg; }
    QPoint viewportOrg() const { return m_viewportOrg; }
    QSize windowExt() const { return m_windowExt; }
    QSize viewportExt() const { return m_viewportExt; }
    void setWindowOrg(QPoint origin);
    void setViewportOrg(QPoint origin);
    bool setWindowExt(QSize extent);
    bool setViewportExt(QSize extent);
    QPoint LPtoDP(QPoint logical) const;
    QPoint DPtoLP(QPoint device) const;
    QRect LPtoDP(const QRect &logical) const;  // normalised
    QRect DPtoLP(const QRect &device) const;

    // Clipping, in device pixels; nothing means the whole surface.
    const std::optional<QRegion> &clipRegion() const { return m_clip; }
    // Combines region with the clip by a region mode (RGN_AND 1 … RGN_COPY 5); returns the region
    // type of the result (1 empty, 2 one rectangle, 3 more), 0 for an unknown mode.
    int combineClip(const std::optional<QRegion> &region, int mode);
    QRegion surfaceRegion() const { return QRegion(QRect(QPoint(0, 0), resolution())); }
    static int regionType(const QRegion &region);

    // The rectangle that drawing has touched while accumulation is on (device pixels).
    int SetBoundsRect(const QRect *rect, int flags);  // the previous state
    int GetBoundsRect(QRect &rect, int flags);

    // A path bracket: while it is open, lines and shapes go into the path instead of the surface.
    enum PathPointType : uint8_t { PT_CLOSEFIGURE = 1, PT_LINETO = 2, PT_BEZIERTO = 4, PT_MOVETO = 6 };
    bool BeginPath();
    bool EndPath();
    bool AbortPath();
    bool CloseFigure();
    bool FlattenPath();
    bool WidenPath();
    // Fills and strokes the closed path with the selected brush and pen, and discards it.
    bool FillPath() { return drawClosedPath(false, true); }
    bool StrokePath() { return drawClosedPath(true, false); }
    bool StrokeAndFillPath() { return drawClosedPath(true, true); }
    // The closed path's points (logical units) and their types; false without a closed path.
    bool GetPath(QVector<QPoint> &points, QVector<uint8_t> &types) const;
    // The closed path as a region in device pixels (the path is used up); nothing without one.
    std::optional<QRegion> PathToRegion();
    bool pathOpen() const { return m_pathState == PathOpen; }

    int GetArcDirection() const { return m_arcDirection; }
    int SetArcDirection(int direction);  // 1 counter-clockwise, 2 clockwise; the previous one, 0 if invalid
    int GetPolyFillMode() const { return m_polyFillMode; }
    int SetPolyFillMode(int mode);  // 1 alternate, 2 winding; the previous one, 0 if invalid
    float GetMiterLimit() const { return m_miterLimit; }
    bool SetMiterLimit(float limit, float *previous);
    QPoint GetBrushOrg() const { return m_brushOrg; }
    QPoint SetBrushOrg(QPoint origin);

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
    // The pixels between two corners whatever the order of the edges (right and bottom exclusive);
    // empty when two edges meet.
    static QRect boxOf(int left, int top, int right, int bottom);
    bool Rectangle(int left, int top, int right, int bottom);
    bool Ellipse(int left, int top, int right, int bottom);
    bool Polyline(const QVector<QPoint> &points);
    bool Polygon(const QVector<QPoint> &points);
    // An elliptic arc counter-clockwise from the ray towards the start point to the ray towards the
    // end point; the same point twice is the whole ellipse.
    bool Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    bool FillRect(const QRect &rect, const std::shared_ptr<gdi::Brush> &brush);
    bool RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    // The arc of Arc closed by its chord, or by the two radii (pie).
    bool Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    bool Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    // Arc that draws a line from the current position to its start and moves to its end.
    bool ArcTo(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    bool AngleArc(int x, int y, int radius, float startDegrees, float sweepDegrees);
    // Bézier curves: a start point and three points per curve (PolyBezierTo starts at the current
    // position).
    bool PolyBezier(const QVector<QPoint> &points);
    bool PolyBezierTo(const QVector<QPoint> &points);
    bool PolylineTo(const QVector<QPoint> &points);
    bool PolyPolyline(const QVector<QPoint> &points, const QVector<int> &counts);
    // Points with their path-point types (PT_MOVETO, PT_LINETO, PT_BEZIERTO, with PT_CLOSEFIGURE).
    bool PolyDraw(const QVector<QPoint> &points, const QVector<uint8_t> &types);
    // Regions are in device pixels.
    bool FillRgn(const QRegion &region, const std::shared_ptr<gdi::Brush> &brush);
    bool FrameRgn(const QRegion &region, const std::shared_ptr<gdi::Brush> &brush, int width, int height);
    bool InvertRgn(const QRegion &region);
    bool InvertRect(const QRect &rect) { return InvertRgn(QRegion(LPtoDP(rect))); }
    bool DrawFocusRect(const QRect &rect);
    bool DrawEdge(const QRect &rect, int edge, int flags);
    // Colour values; CLR_INVALID (0xFFFFFFFF) where the pixel cannot be read or set.
    gdi::COLORREF GetPixel(int x, int y);
    gdi::COLORREF SetPixel(int x, int y, gdi::COLORREF color);
    // Fills with the selected brush from a point: type 0 up to a border of colour, 1 the area of colour.
    bool ExtFloodFill(int x, int y, gdi::COLORREF color, int type);
    // Copies pixels of source (device pixels after mapping) with a raster operation; source null
    // for the operations that use none.
    bool StretchBlt(const QRect &target, GdiDevice *source, const QRect &sourceRect, uint32_t rop,
                    const QImage *mask = nullptr, QPoint maskOrigin = QPoint());
    bool PatBlt(const QRect &target, uint32_t rop);
    bool ScrollDC(int dx, int dy, const QRect *scroll, const QRect *clip, QRegion *update, QRect *updateRect);
    // The pixels of a device rectangle, or a null image when they cannot be read.
    virtual QImage grab(const QRect &deviceRect) const;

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
    // A path in device pixels, outlined with the pen and filled with the brush as asked.
    virtual void drawPath(const QPainterPath &path, bool stroke, bool fill) = 0;
    // Inverts the pixels of region; false where the surface cannot.
    virtual bool invertRegion(const QRegion &) { return false; }
    // Draws image over target combining it with the pixels there by a raster operation (SRCCOPY,
    // SRCAND, …); false where the surface cannot.
    virtual bool blendImage(const QImage &image, const QRect &target, uint32_t rop);
    // Reads and writes one pixel of a readable surface.
    virtual std::optional<QRgb> pixel(QPoint) const { return std::nullopt; }
    virtual bool setPixel(QPoint, QRgb) { return false; }
    // The bitmap selected into a memory context changed.
    virtual void bitmapChanged() {}
    // Marks device pixels as touched for the bounds rectangle.
    void touched(const QRect &deviceRect);
    // The polygon fill mode as Qt's fill rule.
    Qt::FillRule fillRule() const { return m_polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill; }
    // The selected font changed (back ends reset their measuring caches).
    virtual void fontChanged() {}
    // The clip region changed.
    virtual void clipChanged() {}

    struct TextLine {
        QString text;
        int x = 0;
        int y = 0;
    };
    // The lines of a text box and their positions, and the height of the text.
    int layoutText(const QString &text, const QRect &rect, uint32_t format, std::vector<TextLine> &lines);

private:
    struct Mapping {
        int mode = 1;
        QPoint windowOrg, viewportOrg;
        QSize windowExt{1, 1}, viewportExt{1, 1};
    };
    struct State {
        std::shared_ptr<gdi::Pen> pen;
        std::shared_ptr<gdi::Brush> brush;
        std::shared_ptr<gdi::Font> font;
        gdi::COLORREF textColor, bkColor;
        int bkMode, rop2;
        Mapping mapping;
        std::optional<QRegion> clip;
        int arcDirection, polyFillMode;
        float miterLimit;
        QPoint brushOrg;
    };
    enum PathState { NoPath, PathOpen, PathClosed };
    void updateTransform();
    void fixIsotropic();
    // Logical points mapped to device pixels.
    QPolygon toDevice(const QVector<QPoint> &points) const;
    // Adds a figure to the open path (device pixels); closed figures end with PT_CLOSEFIGURE.
    void addToPath(const QVector<QPointF> &points, uint8_t firstType, uint8_t type, bool close);
    QPainterPath pathOf() const;
    bool drawClosedPath(bool stroke, bool fill);
    // The points of an elliptic arc (device pixels), in the arc direction.
    QVector<QPointF> arcPoints(const QRect &box, QPointF start, QPointF end) const;
    // Draws or (in a path bracket) records a figure.
    void figure(const QPainterPath &path, bool stroke, bool fill);
    // Draws or records lines from the current position through points (device pixels) and moves the
    // current position to the last one.
    void linesFromPosition(const QVector<QPointF> &points);

    int m_mapMode = 1;
    QPoint m_windowOrg, m_viewportOrg;
    QSize m_windowExt{1, 1}, m_viewportExt{1, 1};
    QTransform m_toDevice;
    std::optional<QRegion> m_clip;
    bool m_boundsEnabled = false;
    QRect m_bounds;
    PathState m_pathState = NoPath;
    QVector<QPointF> m_pathPoints;
    QVector<uint8_t> m_pathTypes;
    int m_arcDirection = 1;
    int m_polyFillMode = 1;
    float m_miterLimit = 10.0f;
    QPoint m_brushOrg;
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
    std::shared_ptr<const GdiDevice *const> m_lifetime = std::make_shared<const GdiDevice *const>(this);
};
