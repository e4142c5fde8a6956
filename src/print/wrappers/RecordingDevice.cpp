/*
 * Records drawing calls instead of painting them. record() appends a Call that holds a snapshot of
 * the selected pen, brush, font, text colour, ROP2 mode, background mode and clip, and each
 * drawing override then fills its own fields on the returned entry. Tests read the list through
 * calls(), callsOf() and texts(). They can work out expected positions with the same fixed metrics
 * that measureText() uses.
 */
#include "print/wrappers/RecordingDevice.h"

#include <QPainterPath>

using namespace gdi;

RecordingDevice::RecordingDevice(int dpi, int technology, QSize resolution)
    : m_dpi(dpi), m_technology(technology), m_resolution(resolution)
{
}

// The returned reference points into m_calls, so it stays valid only until the next record() or
// clear(); a caller must set its fields before recording again. The pen and brush are copied field
// by field into the recording's own state structs.
RecordingDevice::Call &RecordingDevice::record(const QString &op)
{
    Call call;
    call.op = op;
    call.pen.style = currentPen()->style;
    call.pen.width = currentPen()->width;
    call.pen.color = currentPen()->color;
    call.pen.geometric = currentPen()->geometric;
    call.pen.endCap = currentPen()->endCap;
    call.pen.join = currentPen()->join;
    call.pen.dashes = currentPen()->dashes;
    call.brush.style = currentBrush()->style;
    call.brush.color = currentBrush()->color;
    call.brush.hatch = currentBrush()->hatch;
    call.font = currentFont()->lf;
    call.textColor = GetTextColor();
    call.rop2 = GetROP2();
    call.bkMode = GetBkMode();
    call.clip = clipRegion();
    m_calls.push_back(std::move(call));
    return m_calls.back();
}

// Copies the matching calls in recording order. The name must match exactly, and an unknown name
// gives an empty list.
std::vector<RecordingDevice::Call> RecordingDevice::callsOf(const QString &op) const
{
    std::vector<Call> out;
    for (const Call &c : m_calls) {
        if (c.op == op)
            out.push_back(c);
    }
    return out;
}

QStringList RecordingDevice::texts() const
{
    QStringList out;
    for (const Call &c : m_calls) {
        if (c.op == QLatin1String("DrawText") || c.op == QLatin1String("TextOut"))
            out << c.text;
    }
    return out;
}

// A positive height is used as it is and a negative one by its size, so -12 and 12 both give 12; a
// height of 0 gives 16.
double RecordingDevice::cellHeight(const LogFont &lf)
{
    if (lf.height > 0)
        return lf.height;
    if (lf.height < 0)
        return -lf.height;
    return 16;
}

double RecordingDevice::charWidth(const LogFont &lf, QChar ch)
{
    const ushort u = ch.unicode();
    // Characters below 0x80 and those in the halfwidth range FF61–FF9F count as one byte, all
    // others as two. Each UTF-16 unit counts on its own, so a surrogate pair counts as four bytes.
    const int bytes = (u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F)) ? 1 : 2;
    // Without a set width a byte is half the cell: a height of -20 gives 10 per byte, so "A" is 10
    // wide and a two-byte character 20.
    const double perByte = lf.width > 0 ? lf.width : cellHeight(lf) / 2.0;
    return bytes * perByte;
}

int RecordingDevice::DrawText(const QString &text, int count, const QRect &rect, uint32_t format)
{
    // Empty text returns 0 and records nothing, whatever the format.
    if (text.isEmpty())
        return 0;
    std::vector<TextLine> lines;
    // Layout and recording both use the rectangle in device pixels, so tests compare device
    // coordinates.
    const QRect box = LPtoDP(rect);
    const int height = layoutText(text, box, format, lines);
    // With DT_CALCRECT only the height is returned: nothing is recorded and touched() is not
    // called.
    if (!(format & DT_CALCRECT)) {
        touched(box);
        Call &c = record(QStringLiteral("DrawText"));
        c.text = text;
        c.rect = box;
        c.format = format;
        // One point per laid-out line, at the place layoutText gave it.
        for (const TextLine &line : lines)
            c.points.append(QPoint(line.x, line.y));
    }
    return height;
}

void RecordingDevice::drawLine(QPoint from, QPoint to)
{
    record(QStringLiteral("Line")).points = {from, to};
}

void RecordingDevice::drawRectangle(const QRect &box)
{
    record(QStringLiteral("Rectangle")).rect = box;
}

void RecordingDevice::drawEllipse(const QRect &box)
{
    record(QStringLiteral("Ellipse")).rect = box;
}

void RecordingDevice::drawPolyline(const QVector<QPoint> &points, bool closed)
{
    record(closed ? QStringLiteral("Polygon") : QStringLiteral("Polyline")).points = points;
}

// The fill's own brush replaces the snapshot of the selected brush, because it is the one that
// paints.
void RecordingDevice::fillRect(const QRect &rect, const Brush &brush)
{
    Call &c = record(QStringLiteral("FillRect"));
    c.rect = rect;
    c.brush.style = brush.style;
    c.brush.color = brush.color;
    c.brush.hatch = brush.hatch;
}

// Here rect holds the clip rectangle passed in, not a text box.
void RecordingDevice::drawTextRun(int x, int y, const QString &text, const QRect &clip)
{
    Call &c = record(QStringLiteral("TextOut"));
    c.text = text;
    c.points = {QPoint(x, y)};
    c.rect = clip;
}

// The width is the sum of charWidth over the text, and the height is always the cell height, so
// empty text measures 0 wide but a full cell high.
QSizeF RecordingDevice::measureText(const QString &text)
{
    const LogFont &lf = currentFont()->lf;
    double width = 0;
    for (QChar ch : text)
        width += charWidth(lf, ch);
    return QSizeF(width, cellHeight(lf));
}

// rect records the image's own size at 0,0; where the image lands is kept in target.
void RecordingDevice::drawImage(const QImage &image, const QRectF &target, const QRectF &source)
{
    Call &c = record(QStringLiteral("Image"));
    c.target = target;
    c.source = source;
    c.rect = image.rect();
}

// Every subpath is flattened into one point list rounded to whole pixels, so the boundaries
// between subpaths are lost. The pen or brush style is set to null for a part that is not painted.
void RecordingDevice::drawPath(const QPainterPath &path, bool stroke, bool fill)
{
    Call &c = record(QStringLiteral("Path"));
    c.rect = path.boundingRect().toAlignedRect();
    for (const QPolygonF &polygon : path.toSubpathPolygons())
        c.points += polygon.toPolygon();
    if (!stroke)
        c.pen.style = PS_NULL;
    if (!fill)
        c.brush.style = BS_NULL;
}

// Only the region's bounding rectangle is kept, and the call always reports success.
bool RecordingDevice::invertRegion(const QRegion &region)
{
    record(QStringLiteral("Invert")).rect = region.boundingRect();
    return true;
}

bool RecordingDevice::blendImage(const QImage &image, const QRect &target, uint32_t rop)
{
    Call &c = record(QStringLiteral("Blend"));
    c.target = QRectF(target);
    c.source = QRectF(image.rect());
    c.rop = rop;
    return true;
}
