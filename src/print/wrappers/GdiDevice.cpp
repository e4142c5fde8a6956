#include "print/wrappers/GdiDevice.h"

#include "platform/Cp932.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

using namespace gdi;

GdiDevice::GdiDevice()
{
    m_pen = std::static_pointer_cast<Pen>(GetStockObject(BLACK_PEN));
    m_brush = std::static_pointer_cast<Brush>(GetStockObject(WHITE_BRUSH));
    m_font = std::static_pointer_cast<Font>(GetStockObject(SYSTEM_FONT));
}

GdiDevice::~GdiDevice() = default;

int GdiDevice::GetDeviceCaps(int index) const
{
    const QSize res = resolution();
    switch (index) {
    case DRIVERVERSION: return 0x400;
    case TECHNOLOGY: return technology();
    case HORZSIZE: return logPixelsX() > 0 ? int(res.width() * 25.4 / logPixelsX()) : 0;
    case VERTSIZE: return logPixelsY() > 0 ? int(res.height() * 25.4 / logPixelsY()) : 0;
    case HORZRES: return res.width();
    case VERTRES: return res.height();
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMBRUSHES: return -1;  // as many as there are colours
    case NUMPENS: return -1;
    case NUMCOLORS: return -1;
    case CURVECAPS: return 0x1FF;  // circles, pies, chords, ellipses, wide, styled, interiors, round rects
    case LINECAPS: return 0xFE;
    case POLYGONALCAPS: return 0xFF;
    case TEXTCAPS: return 0x7807;
    case CLIPCAPS: return 1;
    // Flood fills need pixels that can be read back.
    case RASTERCAPS: return readable() ? 0x7E99 : 0x6E99;
    case ASPECTX: return 36;
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case LOGPIXELSX: return logPixelsX();
    case LOGPIXELSY: return logPixelsY();
    case COLORRES: return 24;
    case PHYSICALWIDTH: return technology() == DT_RASPRINTER ? physicalSize().width() : 0;
    case PHYSICALHEIGHT: return technology() == DT_RASPRINTER ? physicalSize().height() : 0;
    case PHYSICALOFFSETX: return physicalOffset().x();
    case PHYSICALOFFSETY: return physicalOffset().y();
    default: return 0;
    }
}

Handle GdiDevice::SelectObject(const Handle &object)
{
    if (!object)
        return nullptr;
    switch (object->type()) {
    case OBJ_PEN: {
        Handle previous = m_pen;
        m_pen = std::static_pointer_cast<Pen>(object);
        return previous;
    }
    case OBJ_BRUSH: {
        Handle previous = m_brush;
        m_brush = std::static_pointer_cast<Brush>(object);
        return previous;
    }
    case OBJ_FONT: {
        Handle previous = m_font;
        m_font = std::static_pointer_cast<Font>(object);
        fontChanged();
        return previous;
    }
    case OBJ_BITMAP: {
        // Only memory contexts hold bitmaps; the previous one is a 1×1 stand-in when none was.
        Handle previous = m_bitmap ? Handle(m_bitmap) : Handle(std::make_shared<Bitmap>(true));
        m_bitmap = std::static_pointer_cast<Bitmap>(object);
        bitmapChanged();
        return previous;
    }
    default:
        return nullptr;
    }
}

COLORREF GdiDevice::SetTextColor(COLORREF color)
{
    const COLORREF previous = m_textColor;
    m_textColor = color & 0xFFFFFF;
    return previous;
}

COLORREF GdiDevice::SetBkColor(COLORREF color)
{
    const COLORREF previous = m_bkColor;
    m_bkColor = color & 0xFFFFFF;
    return previous;
}

int GdiDevice::SetBkMode(int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    const int previous = m_bkMode;
    m_bkMode = mode;
    return previous;
}

int GdiDevice::SetROP2(int mode)
{
    if (mode < 1 || mode > 16)
        return 0;
    const int previous = m_rop2;
    m_rop2 = mode;
    return previous;
}

int GdiDevice::SaveDC()
{
    m_saved.push_back({m_pen, m_brush, m_font, m_textColor, m_bkColor, m_bkMode, m_rop2,
                       {m_mapMode, m_windowOrg, m_viewportOrg, m_windowExt, m_viewportExt}, m_clip,
                       m_arcDirection, m_polyFillMode, m_miterLimit, m_brushOrg});
    return int(m_saved.size());
}

bool GdiDevice::RestoreDC(int level)
{
    const int count = int(m_saved.size());
    if (level < 0)
        level = count + 1 + level;
    if (level < 1 || level > count)
        return false;
    const State s = m_saved[size_t(level - 1)];
    m_saved.resize(size_t(level - 1));
    m_pen = s.pen;
    m_brush = s.brush;
    m_font = s.font;
    m_textColor = s.textColor;
    m_bkColor = s.bkColor;
    m_bkMode = s.bkMode;
    m_rop2 = s.rop2;
    m_mapMode = s.mapping.mode;
    m_windowOrg = s.mapping.windowOrg;
    m_viewportOrg = s.mapping.viewportOrg;
    m_windowExt = s.mapping.windowExt;
    m_viewportExt = s.mapping.viewportExt;
    updateTransform();
    const bool clipDiffers = m_clip != s.clip;
    m_clip = s.clip;
    m_arcDirection = s.arcDirection;
    m_polyFillMode = s.polyFillMode;
    m_miterLimit = s.miterLimit;
    m_brushOrg = s.brushOrg;
    fontChanged();
    if (clipDiffers)
        clipChanged();
    return true;
}

bool GdiDevice::MoveToEx(int x, int y, QPoint *previous)
{
    if (previous)
        *previous = m_position;
    m_position = QPoint(x, y);
    if (m_pathState == PathOpen) {
        if (!m_pathTypes.isEmpty() && m_pathTypes.last() == PT_MOVETO) {
            m_pathPoints.last() = LPtoDP(m_position);
        } else {
            m_pathPoints.append(LPtoDP(m_position));
            m_pathTypes.append(PT_MOVETO);
        }
    }
    return true;
}

bool GdiDevice::LineTo(int x, int y)
{
    const QPoint to(x, y);
    if (m_pathState == PathOpen) {
        addToPath({LPtoDP(m_position), LPtoDP(to)}, PT_MOVETO, PT_LINETO, false);
    } else {
        const QPoint a = LPtoDP(m_position), b = LPtoDP(to);
        touched(QRect(a, b).normalized());
        if (m_pen->style != PS_NULL)
            drawLine(a, b);
    }
    m_position = to;
    return true;
}

QRect GdiDevice::boxOf(int left, int top, int right, int bottom)
{
    return QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                 QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1));
}

bool GdiDevice::Rectangle(int left, int top, int right, int bottom)
{
    const QRect d = LPtoDP(boxOf(left, top, right, bottom));
    if (m_pathState == PathOpen) {
        QPainterPath path;
        path.addRect(QRectF(d.left(), d.top(), d.width(), d.height()));
        figure(path, true, true);
        return true;
    }
    touched(d);
    drawRectangle(d);
    return true;
}

bool GdiDevice::Ellipse(int left, int top, int right, int bottom)
{
    const QRect d = LPtoDP(boxOf(left, top, right, bottom));
    if (m_pathState == PathOpen) {
        QPainterPath path;
        path.addEllipse(QRectF(d));
        figure(path, true, true);
        return true;
    }
    touched(d);
    drawEllipse(d);
    return true;
}

bool GdiDevice::Polyline(const QVector<QPoint> &points)
{
    if (points.size() < 2)
        return false;
    const QPolygon d = toDevice(points);
    if (m_pathState == PathOpen) {
        addToPath(QPolygonF(d), PT_MOVETO, PT_LINETO, false);
        return true;
    }
    touched(d.boundingRect());
    if (m_pen->style != PS_NULL)
        drawPolyline(d, false);
    return true;
}

bool GdiDevice::Polygon(const QVector<QPoint> &points)
{
    if (points.size() < 2)
        return false;
    const QPolygon d = toDevice(points);
    if (m_pathState == PathOpen) {
        addToPath(QPolygonF(d), PT_MOVETO, PT_LINETO, true);
        return true;
    }
    touched(d.boundingRect());
    drawPolyline(d, true);
    return true;
}

QVector<QPointF> GdiDevice::arcPoints(const QRect &box, QPointF start, QPointF end) const
{
    const double cx = (box.left() + box.right() + 1) / 2.0, cy = (box.top() + box.bottom() + 1) / 2.0;
    const double rx = (box.width()) / 2.0, ry = (box.height()) / 2.0;
    // Angles counted counter-clockwise on the screen, whose y axis points down.
    const double a0 = std::atan2(-(start.y() - cy) * rx / ry, start.x() - cx);
    const double a1 = std::atan2(-(end.y() - cy) * rx / ry, end.x() - cx);
    double sweep = a1 - a0;
    if (m_arcDirection == 2) {
        if (sweep >= 0)
            sweep -= 2 * M_PI;
    } else if (sweep <= 0) {
        sweep += 2 * M_PI;
    }
    const int steps = std::max(8, int(std::ceil(std::abs(sweep) / (M_PI / 36))));
    QVector<QPointF> points;
    points.reserve(steps + 1);
    for (int i = 0; i <= steps; ++i) {
        const double a = a0 + sweep * i / steps;
        points.append(QPointF(roundToInt(cx + rx * std::cos(a)), roundToInt(cy - ry * std::sin(a))));
    }
    return points;
}

bool GdiDevice::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    const QRect box = LPtoDP(boxOf(left, top, right, bottom));
    if (left == right || top == bottom)
        return false;
    const QVector<QPointF> points = arcPoints(box, LPtoDP(QPoint(xStart, yStart)), LPtoDP(QPoint(xEnd, yEnd)));
    if (m_pathState == PathOpen) {
        addToPath(points, PT_MOVETO, PT_LINETO, false);
        return true;
    }
    touched(box);
    if (m_pen->style != PS_NULL)
        drawPolyline(QPolygonF(points).toPolygon(), false);
    return true;
}

bool GdiDevice::FillRect(const QRect &rect, const std::shared_ptr<Brush> &brush)
{
    if (!brush || rect.isEmpty())
        return false;
    const QRect d = LPtoDP(rect);
    touched(d);
    if (brush->style != BS_NULL)
        fillRect(d, *brush);
    return true;
}

namespace {

// The leading characters of text that take at most byteCount bytes of code page 932.
QString leadingBytes(const QString &text, int byteCount)
{
    int used = 0;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const int n = AnsiByteLength(QString(text.at(i)));
        if (used + n > byteCount)
            break;
        used += n;
    }
    return text.left(i);
}

bool isWordChar(QChar c) { return c.unicode() < 0x80 && !c.isSpace(); }

}  // namespace

int GdiDevice::layoutText(const QString &input, const QRect &rect, uint32_t format,
                          std::vector<TextLine> &lines)
{
    lines.clear();
    const int lineHeight = int(std::ceil(measureText(QString()).height()));
    const int boxWidth = rect.width();
    std::vector<QString> texts;
    if (format & DT_SINGLELINE) {
        QString one = input;
        one.remove(QLatin1Char('\r'));
        one.remove(QLatin1Char('\n'));
        texts.push_back(one);
    } else {
        QString normal = input;
        normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QStringList paragraphs = normal.split(QLatin1Char('\n'));
        for (const QString &paragraph : paragraphs) {
            if (!(format & DT_WORDBREAK)) {
                texts.push_back(paragraph);
                continue;
            }
            QString rest = paragraph;
            if (rest.isEmpty())
                texts.push_back(rest);
            while (!rest.isEmpty()) {
                // The longest leading part that fits; an ASCII word is not split unless it is alone
                // and wider than the box.
                qsizetype fit = rest.size();
                while (fit > 1 && measureText(rest.left(fit)).width() > boxWidth)
                    --fit;
                if (fit < rest.size() && isWordChar(rest.at(fit)) && isWordChar(rest.at(fit - 1))) {
                    qsizetype back = fit - 1;
                    while (back > 0 && isWordChar(rest.at(back - 1)))
                        --back;
                    if (back > 0) {
                        fit = back;
                    } else {
                        while (fit < rest.size() && isWordChar(rest.at(fit)))
                            ++fit;
                    }
                }
                QString line = rest.left(fit);
                rest = rest.mid(fit);
                // Spaces at a break vanish, as Windows drops them.
                while (!rest.isEmpty() && rest.at(0) == QLatin1Char(' '))
                    rest.remove(0, 1);
                while (line.size() > 1 && line.endsWith(QLatin1Char(' ')) && !rest.isEmpty())
                    line.chop(1);
                texts.push_back(line);
            }
        }
    }
    const int total = lineHeight * int(texts.size());
    int y = rect.top();
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect.top() + (rect.height() - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = rect.bottom() + 1 - lineHeight;
    }
    for (const QString &t : texts) {
        const int w = int(std::ceil(measureText(t).width()));
        int x = rect.left();
        if (format & DT_CENTER)
            x = rect.left() + (boxWidth - w) / 2;
        else if (format & DT_RIGHT)
            x = rect.right() + 1 - w;
        lines.push_back({t, x, y});
        y += lineHeight;
    }
    return total;
}

int GdiDevice::DrawText(const QString &text, int count, const QRect &rect, uint32_t format)
{
    if (text.isEmpty())
        return 0;
    const QString shown = count >= 0 ? leadingBytes(text, count) : text;
    std::vector<TextLine> lines;
    const QRect box = LPtoDP(rect);
    const int height = layoutText(shown, box, format, lines);
    if (format & DT_CALCRECT)
        return height;
    const QRect clip = (format & DT_NOCLIP) ? QRect() : box;
    touched(box);
    for (const TextLine &line : lines) {
        if (!line.text.isEmpty())
            drawTextRun(line.x, line.y, line.text, clip);
    }
    return height;
}

bool GdiDevice::TextOut(int x, int y, const QString &text)
{
    const QPoint at = LPtoDP(QPoint(x, y));
    if (!text.isEmpty())
        drawTextRun(at.x(), at.y(), text, QRect());
    return true;
}

bool GdiDevice::ExtTextOut(int x, int y, const QRect &clip, const QString &text, const QVector<int> &dx)
{
    if (text.isEmpty() || (!clip.isNull() && !clip.isValid()))
        return true;
    const QPoint at = LPtoDP(QPoint(x, y));
    const QRect deviceClip = clip.isNull() ? clip : LPtoDP(clip);
    if (dx.isEmpty())
        drawTextRun(at.x(), at.y(), text, deviceClip);
    else
        drawSpacedTextRun(at.x(), at.y(), text, dx, deviceClip);
    return true;
}

void GdiDevice::drawSpacedTextRun(int x, int y, const QString &text, const QVector<int> &dx, const QRect &clip)
{
    int at = x;
    for (qsizetype i = 0; i < text.size(); ++i) {
        drawTextRun(at, y, text.mid(i, 1), clip);
        at += dx.value(i);
    }
}

QSize GdiDevice::GetTextExtentPoint32(const QString &text)
{
    const QSizeF s = measureText(text);
    return QSize(int(std::ceil(s.width() - 1e-6)), int(std::ceil(s.height() - 1e-6)));
}

bool GdiDevice::PaintImage(const QImage &image, const QRectF &target, const QRectF &source)
{
    if (image.isNull() || target.isEmpty())
        return false;
    const QRectF deviceTarget = m_toDevice.isIdentity() ? target : m_toDevice.mapRect(target);
    touched(deviceTarget.toAlignedRect());
    drawImage(image, deviceTarget, source.isEmpty() ? QRectF(image.rect()) : source);
    return true;
}
