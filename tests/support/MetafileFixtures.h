#pragma once

#include "support/ByteBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

// Small pictures built from the documented record layouts: Windows metafiles (a red filled
// rectangle, text, paths, EMF+ comments, damaged headers) and a bitmap that ends early; and the file
// bytes of an image.
namespace testsupport {

// An image's file bytes in a format ("BMP", "PNG", "JPG").
inline QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A WMF of the records given (whole records, the end record not among them) and nothing else, with
// the placeable header of the box (left, top, right, bottom) at inch units an inch when placeable;
// the header counts objects and the largest record.
inline QByteArray wmfBare(const QByteArray &records, QList<int> box = {0, 0, 1440, 720}, int inch = 1440, int objects = 4,
                          bool placeable = true)
{
    ByteBuilder header;
    header.i32(0x9AC6CDD7).i16(0).i16(box[0]).i16(box[1]).i16(box[2]).i16(box[3]).i16(inch).i32(0);
    const QByteArray h = header.bytes();
    quint16 sum = 0;
    for (int i = 0; i < 20; i += 2)
        sum ^= quint16(uchar(h[i]) | (uchar(h[i + 1]) << 8));
    header.i16(sum);
    ByteBuilder all;
    all.raw(records);
    all.i32(3).i16(0x0000);  // EOF
    int largest = 3;
    for (int at = 0; at + 4 <= int(all.size());) {
        const int words = int(uchar(all.bytes()[at]) | uchar(all.bytes()[at + 1]) << 8 | uchar(all.bytes()[at + 2]) << 16);
        largest = std::max(largest, words);
        at += std::max(words, 3) * 2;
    }
    ByteBuilder meta;
    meta.i16(1).i16(9).i16(0x0300).i32((18 + int(all.size())) / 2).i16(objects).i32(largest).i16(0);
    return (placeable ? header.bytes() : QByteArray()) + meta.bytes() + all.bytes();
}

// A placeable WMF of width × height logical units at inch units per inch: the records given (whole
// records, the end record not among them) after the window's origin and extent; the header counts
// objects and the largest record.
inline QByteArray wmfOf(const QByteArray &records, int width = 1440, int height = 720, int inch = 1440, int objects = 1)
{
    ByteBuilder window;
    window.i32(5).i16(0x020B).i16(0).i16(0);           // SETWINDOWORG y, x
    window.i32(5).i16(0x020C).i16(height).i16(width);  // SETWINDOWEXT y, x
    return wmfBare(window.bytes() + records, {0, 0, width, height}, inch, objects);
}

// A WMF record: its size in words, the function, the parameters (padded to whole words).
inline QByteArray wmfRecord(int function, const QByteArray &parameters)
{
    QByteArray p = parameters;
    if (p.size() % 2)
        p.append('\0');
    ByteBuilder r;
    r.i32(3 + p.size() / 2).i16(function).raw(p);
    return r.bytes();
}

// CREATEFONTINDIRECT with the face name's bytes (code page of the character set). Height in logical
// units, negative for the characters' own height.
inline QByteArray wmfCreateFont(const QByteArray &face, int charset, int height = -200, int weight = 400)
{
    ByteBuilder lf;
    lf.i16(height).i16(0).i16(0).i16(0).i16(weight);                       // height, width, angles, weight
    lf.u8(0).u8(0).u8(0).u8(charset).u8(0).u8(0).u8(0).u8(0);               // italic … pitch and family
    lf.raw(face.left(31)).u8(0);
    return wmfRecord(0x02FB, lf.bytes());
}

// The same and SELECTOBJECT of it (object 0).
inline QByteArray wmfFont(const QByteArray &face, int charset, int height = -200)
{
    ByteBuilder select;
    select.i16(0);
    return wmfCreateFont(face, charset, height) + wmfRecord(0x012D, select.bytes());
}

// TEXTOUT of the bytes at x, y.
inline QByteArray wmfTextOut(const QByteArray &text, int x, int y)
{
    ByteBuilder p;
    p.i16(int(text.size())).raw(text);
    if (text.size() % 2)
        p.u8(0);
    p.i16(y).i16(x);
    return wmfRecord(0x0521, p.bytes());
}

// EXTTEXTOUT of the bytes at x, y, with a spacing of step for every byte when step is not 0.
inline QByteArray wmfExtTextOut(const QByteArray &text, int x, int y, int step = 0)
{
    ByteBuilder p;
    p.i16(y).i16(x).i16(int(text.size())).i16(0).raw(text);
    if (text.size() % 2)
        p.u8(0);
    for (int i = 0; step && i < text.size(); ++i)
        p.i16(step);
    return wmfRecord(0x0A32, p.bytes());
}

// A placeable WMF of width × height logical units at inch units per inch, its rectangle inset by a
// quarter of each side.
inline QByteArray placeableWmf(int width = 1440, int height = 720, int inch = 1440)
{
    ByteBuilder records;
    records.i32(7).i16(0x02FC).i16(0).i32(0x000000FF).i16(0);     // CREATEBRUSHINDIRECT solid red
    records.i32(4).i16(0x012D).i16(0);                            // SELECTOBJECT 0
    records.i32(7).i16(0x041B).i16(height * 3 / 4).i16(width * 3 / 4).i16(height / 4).i16(width / 4);  // RECTANGLE
    return wmfOf(records.bytes(), width, height, inch);
}

// An EMF of the records given (whole records, the end record not among them) after a header whose
// frame is width × height hundredths of a millimetre (bounds in pixels at 96 dpi); the header counts
// the records and the end record.
inline QByteArray emfOf(const QByteArray &records, int recordCount, int width = 5080, int height = 2540,
                        int handles = 2)
{
    const int pw = width * 96 / 2540, ph = height * 96 / 2540;
    ByteBuilder end;
    end.i32(14).i32(20).i32(0).i32(16).i32(20);  // EOF, no palette
    const int total = 88 + int(records.size()) + 20;
    ByteBuilder header;
    header.i32(1).i32(88);
    header.i32(0).i32(0).i32(pw - 1).i32(ph - 1);  // bounds, pixels
    header.i32(0).i32(0).i32(width - 1).i32(height - 1);  // frame, 0.01 mm
    header.i32(0x464D4520).i32(0x10000).i32(total).i32(recordCount + 2).i16(handles).i16(0);
    header.i32(0).i32(0).i32(0);                     // description, palette
    header.i32(1920).i32(1080).i32(508).i32(285);    // device pixels and millimetres
    return header.bytes() + records + end.bytes();
}

// An EMF whose frame is width × height hundredths of a millimetre with a red rectangle over its
// middle half.
inline QByteArray simpleEmf(int width = 5080, int height = 2540)
{
    const int pw = width * 96 / 2540, ph = height * 96 / 2540;
    ByteBuilder records;
    records.i32(39).i32(24).i32(1).i32(0).i32(0x000000FF).i32(0);  // CREATEBRUSHINDIRECT solid red
    records.i32(37).i32(12).i32(1);                                 // SELECTOBJECT 1
    records.i32(43).i32(24).i32(pw / 4).i32(ph / 4).i32(pw * 3 / 4).i32(ph * 3 / 4);  // RECTANGLE
    return emfOf(records.bytes(), 3, width, height);
}

// EXTCREATEFONTINDIRECTW of object index (a LOGFONTW of 92 bytes, the face name's UTF-16 units as
// given) and SELECTOBJECT of it.
inline QByteArray emfFont(int index, const QList<quint16> &face, int charset = 1, int height = -40, int weight = 400)
{
    ByteBuilder r;
    r.i32(82).i32(12 + 92).i32(index);
    r.i32(height).i32(0).i32(0).i32(0).i32(weight);  // height, width, escapement, orientation, weight
    r.u8(0).u8(0).u8(0).u8(charset).u8(0).u8(0).u8(0).u8(0);  // italic … pitch and family
    for (int i = 0; i < 32; ++i)
        r.i16(i < face.size() ? face.at(i) : 0);
    r.i32(37).i32(12).i32(index);  // SELECTOBJECT
    return r.bytes();
}

inline QList<quint16> utf16(const QString &text)
{
    QList<quint16> units;
    for (QChar c : text)
        units.append(c.unicode());
    return units;
}

// EXTTEXTOUTW (wide) of the UTF-16 units, or EXTTEXTOUTA of their low bytes, at x, y: bounds,
// graphics mode, scales, then the text's reference point, count, string offset, options, rectangle
// and no spacing (the glyphs at their own advances, as a WMF's TEXTOUT draws them); the string
// (padded to four bytes).
inline QByteArray emfText(const QList<quint16> &characters, int x = 10, int y = 40, bool wide = true,
                          bool glyphIndexes = false)
{
    ByteBuilder r;
    const int n = int(characters.size());
    const int stringBytes = (n * (wide ? 2 : 1) + 3) / 4 * 4;
    const int offString = 76;
    r.i32(wide ? 84 : 83).i32(offString + stringBytes);
    r.i32(0).i32(0).i32(200).i32(60).i32(1).f32(1).f32(1);
    r.i32(x).i32(y).i32(n).i32(offString).i32(glyphIndexes ? 0x10 : 0).i32(0).i32(0).i32(-1).i32(-1).i32(0);
    for (quint16 c : characters) {
        if (wide)
            r.i16(c);
        else
            r.u8(c & 0xFF);
    }
    r.zeros(stringBytes - n * (wide ? 2 : 1));
    return r.bytes();
}

// An EMF that writes text in a font: the characters given, or with glyphIndexes the glyph numbers
// given (ETO_GLYPH_INDEX), which need not exist in any font.
inline QByteArray textEmf(const QList<quint16> &characters, bool glyphIndexes = false)
{
    return emfOf(emfFont(1, utf16(QStringLiteral("Arial"))) + emfText(characters, 10, 40, true, glyphIndexes), 3);
}

// An EMF record of the type with 32-bit fields: its type, its size, the fields.
inline QByteArray emfRecord(int type, std::initializer_list<qint64> fields = {})
{
    ByteBuilder r;
    r.i32(type).i32(8 + 4 * qint64(fields.size()));
    for (qint64 f : fields)
        r.i32(f);
    return r.bytes();
}

// The EMF records of paths and shapes (boxes in logical units, left, top, right, bottom).
enum EmfPathRecord {
    EmfBeginPath = 59, EmfEndPath = 60, EmfCloseFigure = 61, EmfFillPath = 62, EmfStrokeAndFillPath = 63,
    EmfStrokePath = 64, EmfSelectClipPath = 67, EmfAbortPath = 68
};
inline QByteArray emfRectangle(int l, int t, int r, int b) { return emfRecord(43, {l, t, r, b}); }
inline QByteArray emfEllipse(int l, int t, int r, int b) { return emfRecord(42, {l, t, r, b}); }
inline QByteArray emfRoundRect(int l, int t, int r, int b, int w, int h) { return emfRecord(44, {l, t, r, b, w, h}); }
// FILLPATH, STROKEANDFILLPATH, STROKEPATH: a bounds rectangle; SELECTCLIPPATH: RGN_COPY.
inline QByteArray emfUsePath(int type)
{
    return type == EmfSelectClipPath ? emfRecord(type, {5}) : emfRecord(type, {0, 0, 0, 0});
}
// CREATEBRUSHINDIRECT of a solid brush of the colour (0x00BBGGRR) as object index, and SELECTOBJECT.
inline QByteArray emfSolidBrush(int index, quint32 colour)
{
    return emfRecord(39, {index, 0, colour, 0}) + emfRecord(37, {index});
}

// An EMF of the records (whole records, the end record not among them) on a frame of 5080 × 2540
// hundredths of a millimetre (192 × 96 logical units), with room for three objects.
inline QByteArray emfPicture(const QByteArray &records)
{
    int count = 0;
    for (qsizetype at = 0; at + 8 <= records.size(); ++count)
        at += std::max<qsizetype>(8, qsizetype(uchar(records[at + 4]) | uchar(records[at + 5]) << 8
                                              | uchar(records[at + 6]) << 16 | qsizetype(uchar(records[at + 7])) << 24));
    return emfOf(records, count, 5080, 2540, 3);
}

// Outlined text and shapes as programs draw them: a red brush; a rectangle, an ellipse and a
// rounded rectangle filled as one path; text in Arial stroked and filled as a path.
inline QByteArray pathBracketEmf()
{
    return emfPicture(emfSolidBrush(1, 0x000000FF) + emfRecord(EmfBeginPath) + emfRectangle(10, 10, 50, 40)
                      + emfEllipse(60, 10, 110, 40) + emfRoundRect(120, 10, 180, 40, 20, 20) + emfRecord(EmfEndPath)
                      + emfUsePath(EmfFillPath) + emfRecord(EmfBeginPath) + emfFont(2, utf16(QStringLiteral("Arial")))
                      + emfText(utf16(QStringLiteral("Ab")), 10, 50) + emfRecord(EmfEndPath)
                      + emfUsePath(EmfStrokeAndFillPath));
}

// A black pen of one of GDI's styles (PS_SOLID 0, PS_DASH 1, PS_DOT 2, PS_DASHDOT 3, PS_DASHDOTDOT 4) and
// a width in logical units, as object index, and SELECTOBJECT of it: CREATEPEN, or with geometric
// EXTCREATEPEN (PS_GEOMETRIC, round ends and joins), whose width the EMF library keeps for any style.
inline QByteArray emfPen(int index, int style, int width, bool geometric = false)
{
    return (geometric ? emfRecord(95, {index, 0, 0, 0, 0, 0x10000 | style, width, 0, 0, 0, 0})
                      : emfRecord(38, {index, style, width, 0, 0}))
           + emfRecord(37, {index});
}

// SELECTOBJECT of the stock hollow brush: shapes after it are outlined, not filled.
inline QByteArray emfHollowBrush() { return emfRecord(37, {qint64(0x80000005)}); }

// POLYLINE16 (or another record of 16-bit points: POLYGON16 86) of the points (the bounds left
// empty).
inline QByteArray emfPolyline16(const QList<QPoint> &points, int type = 87)
{
    ByteBuilder r;
    r.i32(type).i32(28 + 4 * int(points.size())).i32(0).i32(0).i32(0).i32(0).i32(int(points.size()));
    for (const QPoint &p : points)
        r.i16(p.x()).i16(p.y());
    return r.bytes();
}

// An EMF of the records (whole records, the end record not among them) on a page of width × height
// logical units at 96 an inch (multiples of 48, so that its frame is whole hundredths of a
// millimetre), its bounds and frame the page exactly: a picture drawn at the same scale across as
// down, where one whose bounds are a unit short of its frame is not quite. Room for three objects.
inline QByteArray emfOnWholePage(const QByteArray &records, int width, int height)
{
    int count = 0;
    for (qsizetype at = 0; at + 8 <= records.size(); ++count)
        at += std::max<qsizetype>(8, qsizetype(uchar(records[at + 4]) | uchar(records[at + 5]) << 8
                                              | uchar(records[at + 6]) << 16 | qsizetype(uchar(records[at + 7])) << 24));
    QByteArray emf = emfOf(records, count, width * 2540 / 96, height * 2540 / 96, 3);
    // The right and bottom of the bounds (pixels) and of the frame (hundredths of a millimetre).
    const auto put = [&](int at, qint32 v) {
        for (int b = 0; b < 4; ++b)
            emf[at + b] = char((v >> (8 * b)) & 0xFF);
    };
    put(16, width);
    put(20, height);
    put(32, width * 2540 / 96);
    put(36, height * 2540 / 96);
    return emf;
}

// A WMF's black pen of one of GDI's styles and a width in logical units (CREATEPENINDIRECT) and
// SELECTOBJECT of it as object index; and a hollow brush (CREATEBRUSHINDIRECT, BS_NULL) the same way.
inline QByteArray wmfPen(int style, int width, int index)
{
    ByteBuilder pen, select;
    pen.i16(style).i16(width).i16(0).i32(0);
    select.i16(index);
    return wmfRecord(0x02FA, pen.bytes()) + wmfRecord(0x012D, select.bytes());
}
inline QByteArray wmfHollowBrush(int index)
{
    ByteBuilder brush, select;
    brush.i16(1).i32(0).i16(0);
    select.i16(index);
    return wmfRecord(0x02FC, brush.bytes()) + wmfRecord(0x012D, select.bytes());
}

// A WMF's POLYLINE of the points.
inline QByteArray wmfPolyline(const QList<QPoint> &points)
{
    ByteBuilder p;
    p.i16(int(points.size()));
    for (const QPoint &q : points)
        p.i16(q.x()).i16(q.y());
    return wmfRecord(0x0325, p.bytes());
}

// A WMF without the placeable header: the records (whole records, the end record not among them)
// after the window's origin and its extent of width × height units, which the library takes for
// twips. Drawn at its own size, at the same scale across as down.
inline QByteArray plainWmf(const QByteArray &records, int width, int height, int objects = 2)
{
    return wmfOf(records, width, height, 1440, objects).mid(22);
}

// An EMR_COMMENT that carries EMF+ records (GDI+ drawing): the comment's data size, "EMF+", the
// records.
inline QByteArray emfPlusComment(const QByteArray &records)
{
    ByteBuilder r;
    const int data = 4 + int(records.size());
    r.i32(70).i32(12 + (data + 3) / 4 * 4).i32(data).i32(0x2B464D45).raw(records);
    r.zeros((4 - int(records.size()) % 4) % 4);
    return r.bytes();
}
// EMF+ records: the header (version, flags, 96 dpi), a solid red FillRects of one rectangle (x, y,
// width, height in floats), the end.
inline QByteArray emfPlusHeader()
{
    ByteBuilder r;
    r.i16(0x4001).i16(0).i32(28).i32(16).i32(0xDBC01002).i32(0).i32(96).i32(96);
    return r.bytes();
}
inline QByteArray emfPlusFillRect(float x, float y, float w, float h)
{
    ByteBuilder r;
    r.i16(0x400A).i16(0x8000).i32(12 + 8 + 16).i32(8 + 16).i32(0xFFFF0000).i32(1).f32(x).f32(y).f32(w).f32(h);
    return r.bytes();
}
inline QByteArray emfPlusEnd()
{
    ByteBuilder r;
    r.i16(0x4002).i16(0).i32(12).i32(0);
    return r.bytes();
}

// An EMF drawn with EMF+ records alone (a red rectangle), as GDI+ writes one for itself.
inline QByteArray emfPlusOnlyEmf()
{
    return emfOf(emfRecord(33) + emfPlusComment(emfPlusHeader()) + emfPlusComment(emfPlusFillRect(10, 10, 170, 76))
                     + emfPlusComment(emfPlusEnd()) + emfRecord(34, {-1}),
                 5);
}

// A WMF of its header and one byte more, whose header says the file and its largest record are
// about four gigabytes long.
inline QByteArray wmfWithHugeRecord()
{
    ByteBuilder meta;
    meta.i16(1).i16(9).i16(0x0300).i32(0x7FFFFFFF).i16(1).i32(0x7FFFFFFF).i16(0).u8(0);
    return meta.bytes();
}

// A bitmap file header and an information header of width × height at bits a pixel with the
// compression given, the pixels said to begin at pixelsAt, then the bytes given (palette and pixels).
inline QByteArray bitmapOf(int width, int height, int bits, int compression, const QByteArray &rest, int pixelsAt = 54)
{
    ByteBuilder b;
    b.u8('B').u8('M').i32(54 + int(rest.size())).i32(0).i32(pixelsAt);
    b.i32(40).i32(width).i32(height).i16(1).i16(bits).i32(compression).i32(0).i32(0).i32(0).i32(0).i32(0);
    return b.bytes() + rest;
}

// A 55-byte bitmap: file header, info header of a 2 × 256 top-down picture of 32 bits a pixel, and
// one byte of the 2048 its pixels need.
inline QByteArray shortBitmap() { return bitmapOf(2, -256, 32, 0, QByteArray(1, '\x7F')); }

// A bitmap file of the given size (at least its 54 bytes of headers) whose header claims width ×
// height pixels at bits a pixel, after a whole palette; zeros after the headers.
inline QByteArray claimingBitmap(int width, int height, int bits, int bytes)
{
    const int palette = bits <= 8 ? (4 << bits) : 0;
    return bitmapOf(width, height, bits, 0, QByteArray(std::max(0, bytes - 54), '\0'), 54 + palette);
}

// Saved states and world transforms of an EMF: SAVEDC; RESTOREDC of the level (negative: counted
// back from the last state saved, positive: the depth saved at); SETWORLDTRANSFORM of a scale; and
// MODIFYWORLDTRANSFORM scaling after the transform in use.
inline QByteArray emfSaveDc() { return emfRecord(33); }
inline QByteArray emfRestoreDc(int level) { return emfRecord(34, {level}); }
inline QByteArray emfSetScale(float scale)
{
    ByteBuilder r;
    r.i32(35).i32(32).f32(scale).f32(0).f32(0).f32(scale).f32(0).f32(0);
    return r.bytes();
}
inline QByteArray emfScaleBy(float scale)
{
    ByteBuilder r;
    r.i32(36).i32(36).f32(scale).f32(0).f32(0).f32(scale).f32(0).f32(0).i32(3);
    return r.bytes();
}
// STRETCHDIBITS of a PNG (a bitmap of BI_PNG compression) of width × height, drawn over the box at
// x, y of cx × cy logical units.
inline QByteArray emfPngBitmap(int x, int y, int cx, int cy, int width, int height, const QByteArray &png)
{
    ByteBuilder r;
    const int padded = (int(png.size()) + 3) / 4 * 4;
    r.i32(81).i32(80 + 40 + padded);
    r.i32(x).i32(y).i32(x + cx).i32(y + cy).i32(x).i32(y).i32(0).i32(0).i32(width).i32(height);
    r.i32(80).i32(40).i32(120).i32(int(png.size())).i32(0).i32(0x00CC0020).i32(cx).i32(cy);  // SRCCOPY
    r.i32(40).i32(width).i32(-height).i16(1).i16(0).i32(5).i32(int(png.size())).i32(0).i32(0).i32(0).i32(0);
    r.raw(png).zeros(padded - int(png.size()));
    return r.bytes();
}

// SELECTOBJECT of a stock object: the white brush (0), the black pen (7).
inline QByteArray emfStockObject(int stock) { return emfRecord(37, {qint64(0x80000000u) | stock}); }

// A brush of an 8 × 8 pattern of one bit a pixel in rows of alternate stripes, colours 0 and 1 of
// the two given (0x00BBGGRR), made as object index (CREATEDIBPATTERNBRUSHPT; with mono,
// CREATEMONOBRUSH, whose bitmap's colours GDI takes from the text and background colours) and
// SELECTOBJECT of it.
inline QByteArray emfPatternBrush(int index, quint32 colour0, quint32 colour1, bool mono = false)
{
    ByteBuilder info, bits;
    info.i32(40).i32(8).i32(8).i16(1).i16(1).i32(0).i32(32).i32(0).i32(0).i32(2).i32(0);
    for (quint32 colour : {colour0, colour1})
        info.u8(int(colour >> 16 & 0xFF)).u8(int(colour >> 8 & 0xFF)).u8(int(colour & 0xFF)).u8(0);  // blue first
    for (int y = 0; y < 8; ++y)
        bits.u8(y % 2 ? 0xFF : 0x00).u8(0).u8(0).u8(0);
    ByteBuilder r;
    r.i32(mono ? 93 : 94).i32(32 + int(info.size() + bits.size())).i32(index).i32(0);  // DIB_RGB_COLORS
    r.i32(32).i32(int(info.size())).i32(32 + int(info.size())).i32(int(bits.size()));
    return r.bytes() + info.bytes() + bits.bytes() + emfRecord(37, {index});
}

// WMF records of boxes in logical units (left, top, right, bottom): RECTANGLE, ELLIPSE; SAVEDC,
// RESTOREDC of the level; CREATEBRUSHINDIRECT of a solid brush of the colour (0x00BBGGRR), which
// takes the lowest free place in the object table, and SELECTOBJECT of a place.
inline QByteArray wmfRectangle(int l, int t, int r, int b)
{
    ByteBuilder p;
    p.i16(b).i16(r).i16(t).i16(l);
    return wmfRecord(0x041B, p.bytes());
}
inline QByteArray wmfEllipse(int l, int t, int r, int b)
{
    ByteBuilder p;
    p.i16(b).i16(r).i16(t).i16(l);
    return wmfRecord(0x0418, p.bytes());
}
inline QByteArray wmfSaveDc() { return wmfRecord(0x001E, {}); }
inline QByteArray wmfRestoreDc(int level)
{
    ByteBuilder p;
    p.i16(level);
    return wmfRecord(0x0127, p.bytes());
}
inline QByteArray wmfSolidBrush(quint32 colour)
{
    ByteBuilder p;
    p.i16(0).i32(colour).i16(0);
    return wmfRecord(0x02FC, p.bytes());
}
inline QByteArray wmfSelectObject(int index)
{
    ByteBuilder p;
    p.i16(index);
    return wmfRecord(0x012D, p.bytes());
}

// A form of dotted and dashed rules across and down a page of width × height units, placed in units
// of scale: 24 dotted and 12 dashed rules across it, 8 dotted down it. Each rule is drawn by
// rule(from, to), after the records that select the dotted pen, then the dashed one.
inline QByteArray ruledFormOf(int width, int height, int scale, const QByteArray &dotted, const QByteArray &dashed,
                              const std::function<QByteArray(QPoint, QPoint)> &rule)
{
    QByteArray records = dotted;
    for (int i = 0; i < 24; ++i)
        records += rule(QPoint(20 * scale, (40 + i * 40) * scale), QPoint(width - 20 * scale, (40 + i * 40) * scale));
    for (int i = 0; i < 8; ++i)
        records += rule(QPoint((60 + i * 90) * scale, 30 * scale), QPoint((60 + i * 90) * scale, height - 30 * scale));
    records += dashed;
    for (int i = 0; i < 12; ++i)
        records += rule(QPoint(20 * scale, (60 + i * 80) * scale), QPoint(width - 20 * scale, (60 + i * 80) * scale));
    return records;
}
// The form as an EMF's records, its pens a pixel wide.
inline QByteArray ruledForm(int width, int height)
{
    return ruledFormOf(width, height, 1, emfPen(2, 2, 1) + emfHollowBrush(), emfPen(2, 1, 1),
                       [](QPoint from, QPoint to) { return emfPolyline16({from, to}); });
}

// ---- WMFs read as EMFs ----------------------------------------------------------------------------

// A WMF record of 16-bit parameters, in the order the record keeps them.
inline QByteArray wmfWords(int function, std::initializer_list<int> words, const QByteArray &after = {})
{
    ByteBuilder p;
    for (int w : words)
        p.i16(w);
    p.raw(after);
    return wmfRecord(function, p.bytes());
}

// An EMF as Windows makes one of a WMF drawn into the box (left, top, right, bottom) at inch units
// an inch: a frame of the box's size, its bounds in pixels at 96 an inch on a reference device of
// 96 pixels an inch, the anisotropic mapping of the box (the window) into the bounds (the
// viewport), then the records given (whole records, the end record not among them). Room for
// handles - 1 objects.
inline QByteArray emfOfBox(const QByteArray &records, QList<int> box = {0, 0, 1440, 720}, int inch = 1440, int handles = 5)
{
    const int pw = std::max(1, int(std::lround(std::abs(box[2] - box[0]) * 96.0 / inch)));
    const int ph = std::max(1, int(std::lround(std::abs(box[3] - box[1]) * 96.0 / inch)));
    const QByteArray all = emfRecord(17, {8}) + emfRecord(10, {box[0], box[1]}) + emfRecord(9, {box[2] - box[0], box[3] - box[1]})
                           + emfRecord(12, {0, 0}) + emfRecord(11, {pw, ph}) + records;
    int count = 0;
    for (qsizetype at = 0; at + 8 <= all.size(); ++count)
        at += std::max<qsizetype>(8, qsizetype(uchar(all[at + 4]) | uchar(all[at + 5]) << 8 | uchar(all[at + 6]) << 16));
    ByteBuilder end;
    end.i32(14).i32(20).i32(0).i32(16).i32(20);
    ByteBuilder header;
    header.i32(1).i32(88).i32(0).i32(0).i32(pw).i32(ph);
    header.i32(0).i32(0).i32(int(std::lround(pw * 2540.0 / 96))).i32(int(std::lround(ph * 2540.0 / 96)));
    header.i32(0x464D4520).i32(0x10000).i32(88 + int(all.size()) + 20).i32(count + 2).i16(handles).i16(0);
    header.i32(0).i32(0).i32(0).i32(960).i32(960).i32(254).i32(254);
    return header.bytes() + all + end.bytes();
}

// The comment escapes (MFCOMMENT, "WMFC") in which a WMF carries the EMF, as Windows and LibreOffice
// write them: chunks of up to chunkBytes, each saying how many chunks there are, its own bytes, the
// bytes after it and the EMF's; the first with the checksum, the negation of the exclusive or of
// the EMF's 16-bit words.
inline QList<QByteArray> emfChunks(const QByteArray &emf, int chunkBytes = 8192)
{
    quint16 words = 0;
    for (qsizetype k = 0; k + 1 < emf.size(); k += 2)
        words ^= quint16(uchar(emf[k]) | uchar(emf[k + 1]) << 8);
    const quint16 checksum = quint16(0u - words);
    const int count = int((emf.size() + chunkBytes - 1) / chunkBytes);
    QList<QByteArray> chunks;
    for (int i = 0, at = 0; i < count; ++i, at += chunkBytes) {
        const int bytes = int(std::min<qsizetype>(chunkBytes, emf.size() - at));
        ByteBuilder p;
        p.i16(0x000F).i16(34 + bytes).i32(0x43464D57).i32(1).i32(0x00010000).i16(i == 0 ? checksum : 0).i32(0);
        p.i32(count).i32(bytes).i32(int(emf.size()) - at - bytes).i32(int(emf.size())).raw(emf.mid(at, bytes));
        chunks.append(wmfRecord(0x0626, p.bytes()));
    }
    return chunks;
}

// A DIB as records carry it: an information header of 40 bytes of width × height (bottom-up) at
// bits a pixel, its colour table (0x00RRGGBB each, written blue first) and its rows, each padded to
// four bytes, of the colour index (or, at 24 bits, the 0x00RRGGBB colour) the function gives for
// each pixel.
inline QByteArray dibOf(int width, int height, int bits, const QList<quint32> &table, const std::function<quint32(int, int)> &pixel)
{
    ByteBuilder rows;
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row;
        quint32 value = 0;
        int filled = 0;
        for (int x = 0; x < width; ++x) {
            const quint32 p = pixel(x, y);
            if (bits == 24) {
                row.append(char(p & 0xFF)).append(char(p >> 8 & 0xFF)).append(char(p >> 16 & 0xFF));
                continue;
            }
            value = value << bits | p;
            filled += bits;
            if (filled == 8) {
                row.append(char(value));
                value = 0;
                filled = 0;
            }
        }
        if (filled)
            row.append(char(value << (8 - filled)));
        while (row.size() % 4)
            row.append('\0');
        rows.raw(row);
    }
    ByteBuilder d;
    d.i32(40).i32(width).i32(height).i16(1).i16(bits).i32(0).i32(int(rows.size())).i32(0).i32(0).i32(int(table.size())).i32(0);
    for (quint32 c : table)
        d.u8(int(c & 0xFF)).u8(int(c >> 8 & 0xFF)).u8(int(c >> 16 & 0xFF)).u8(0);
    return d.bytes() + rows.bytes();
}
// The bytes of a DIB's header and colour table (dibOf's: 40, and four a colour).
inline int dibHeaderBytes(const QByteArray &dib) { return 40 + 4 * int(uchar(dib[32]) | uchar(dib[33]) << 8); }
inline int dibWidth(const QByteArray &dib) { return int(uchar(dib[4]) | uchar(dib[5]) << 8); }
inline int dibHeight(const QByteArray &dib) { return int(uchar(dib[8]) | uchar(dib[9]) << 8); }

// A DIB's bitmap in an EMF record: the header and table at offBmi, the pixels after them.
inline QByteArray emfWithDib(ByteBuilder fixed, const QByteArray &dib, int type, QList<qint64> afterOffsets = {})
{
    const int header = dibHeaderBytes(dib), at = 8 + int(fixed.size()) + 16 + 4 * int(afterOffsets.size());
    fixed.i32(at).i32(header).i32(at + header).i32(int(dib.size()) - header);
    for (qint64 f : afterOffsets)
        fixed.i32(f);
    ByteBuilder r;
    r.i32(type).i32(at + int(dib.size()) + (4 - int(dib.size()) % 4) % 4).raw(fixed.bytes()).raw(dib);
    r.zeros((4 - int(dib.size()) % 4) % 4);
    return r.bytes();
}
// STRETCHDIBITS of the whole DIB over the box at x, y of cx × cy logical units (SRCCOPY).
inline QByteArray emfStretchDib(int x, int y, int cx, int cy, const QByteArray &dib)
{
    ByteBuilder f;
    f.i32(x).i32(y).i32(x + cx).i32(y + cy).i32(x).i32(y).i32(0).i32(0).i32(dibWidth(dib)).i32(dibHeight(dib));
    // The bitmap's fields, then usage, raster operation and destination size.
    return emfWithDib(f, dib, 81, {0, 0x00CC0020, cx, cy});
}
// BITBLT of the DIB at x, y, cx × cy logical units of it (SRCCOPY).
inline QByteArray emfBitBlt(int x, int y, int cx, int cy, const QByteArray &dib)
{
    ByteBuilder f;
    f.i32(x).i32(y).i32(x + cx).i32(y + cy).i32(x).i32(y).i32(cx).i32(cy).i32(0x00CC0020).i32(0).i32(0);
    f.f32(1).f32(0).f32(0).f32(1).f32(0).f32(0).i32(0x00FFFFFF).i32(0);
    return emfWithDib(f, dib, 76);
}
// CREATEDIBPATTERNBRUSHPT of the DIB as object index, and SELECTOBJECT of it.
inline QByteArray emfDibBrush(int index, const QByteArray &dib)
{
    ByteBuilder f;
    f.i32(index).i32(0);
    return emfWithDib(f, dib, 94) + emfRecord(37, {index});
}
// The WMF's STRETCHDIB of the whole DIB over the box, DIBBITBLT of it, and DIBCREATEPATTERNBRUSH of
// it (BS_DIBPATTERNPT, colours in the table).
inline QByteArray wmfStretchDib(int x, int y, int cx, int cy, const QByteArray &dib)
{
    return wmfWords(0x0F43, {0x0020, 0x00CC, 0, dibHeight(dib), dibWidth(dib), 0, 0, cy, cx, y, x}, dib);
}
inline QByteArray wmfDibBitBlt(int x, int y, int cx, int cy, const QByteArray &dib)
{
    return wmfWords(0x0940, {0x0020, 0x00CC, 0, 0, cy, cx, y, x}, dib);
}
inline QByteArray wmfDibBrush(const QByteArray &dib) { return wmfWords(0x0142, {5, 0}, dib); }

}  // namespace testsupport
