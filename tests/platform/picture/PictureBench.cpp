// How long pictures take and how much memory they cost. Each case runs in a child process whose time
// and peak resident memory are taken from where it starts.
//
// - Hostile picture files of up to 64 KB of every format (headers that claim far more than their
//   bytes, data made to cost the most a file of that size may, formats the program does not read):
//   each is decoded, and made into a picture object as the property window does. Targets: a decode
//   ends (with a picture or without) within 0.3 s and 100 MB, a picture object within 1 s.
// - Metafiles of 4 and 64 KB that cover an A3 page again and again (ellipses, rectangles, a pixel
//   stretched over it, stars, zigzags) and dashed lines down a page: the targets above.
// - Wide pens in slanted lines down an A4 page (12 KB of them), against the same lines upright: a
//   slanted line costs a few times an upright one at most (both cost their pixels).
// - Honest A4 pages Qt draws slowly: 16 KB of text and 12 KB of thin slanted lines must be drawn
//   within the targets above; 64 KB of each, which Qt takes longer than that to draw, within them
//   too (refused, as a hostile page of that cost is).
// - Dotted pens (Qt lays out and fills every dot) on ellipses as large as the page and on lines down
//   it, and page-size ellipse outlines with pens 3 and 40 units wide, drawn at a scale not quite the
//   same across as down and at one that is, and dashed polylines zigzagging down the page past the
//   picture's edge: the targets above; honest pages of dotted and dashed rules and shapes must be
//   drawn within them.
// - Strokes that cost Qt more than their points (arcs as large as the page, pens 40 units wide, lines
//   climbing a few pixels across the page, a dashed zigzag of more dashes than are filled here): 64 KB
//   of them within the targets above, 400 KB within a few times an honest page of rectangles of
//   their bytes.
// - What decoders do beyond the canvas: text a PNG carries (in the file or in an icon), image data
//   that inflate past its rows or are empty deflate blocks, JPEG files of empty scans (Huffman and
//   arithmetic) and of scans paid for with noise, thousands of comments and application segments in
//   a JPEG: the files of up to 64 KB within the targets above, those of 1 MB within a few times an
//   honest picture of the same canvas; a photograph of 12 megapixels written progressively,
//   pictures written in twenty scans, each with its data, and a PNG of 16-bit colour with a
//   transparent colour at the most its 64 KB may cost, load.
// - Real page scans (A4 at 300 and 600 dots per inch, colour, grey and one bit a pixel) in every
//   raster format a scan comes in: each loads whole, and the memory a picture object made of it
//   takes is shown against its image's size.
// - Hostile metafiles (drawing far outside the frame, records the EMF library cannot take, path
//   brackets), each against the same targets; and at 1 MB, against an honest picture of the same
//   canvas and bytes: a hostile file may cost a few times what that one does, no more.
// - Saved states and objects by the million (a million saves each restored at once, four million
//   saves and one restore, a million changes of the map mode, a WMF's object table filled with
//   brushes and brushes made and deleted past them): each shown or refused within a few times an
//   honest page of its canvas, in 150 MB. A page of 70,000 rectangles each in a state saved with one
//   of two brushes, one of 30,000 shapes each placed by an origin in a state of its own, and one
//   that names a state saved far back over and over: shown, within a few times the same page with no
//   state saved or naming the last.
// - Large metafiles through the converter processes (one whose SVG is beyond the limit, one within
//   it): a conversion ends within its limits (15 s each for converting and drawing).
//
// Not a test: run build/tests/platform/ostrel_picture_bench by hand (with "quick", the scans at
// 300 dpi only; with any other word, only the rows whose names hold it). It exits with 1 when a case
// is over its target.

#include "layout/StdPicture.h"
#include "platform/picture/PictureLoader.h"
#include "support/ByteBuilder.h"
#include "support/PictureFixtures.h"
#include "support/ProgressiveJpeg.h"
#include "support/ResidentMemory.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageWriter>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <sys/resource.h>

namespace {

using namespace platform::pictures;
using namespace testsupport;

// How many times an honest picture's cost a hostile one of the same canvas and bytes may take.
constexpr int kFewTimes = 4;

// The word the rows run must hold in their names; empty for every row.
QByteArray g_only;
bool wanted(const char *what) { return g_only.isEmpty() || QByteArray(what).contains(g_only); }

struct Measure {
    double seconds = 0;
    double megabytes = 0;
    bool ok = false;
    int width = 0, height = 0;
};

// Runs work in a child; its answer is the picture it made (null for none), or whether the outcome
// was the expected one.
Measure inChildMeasured(const std::function<QImage()> &work)
{
    return testsupport::inChild([&] {
        testsupport::resetResidentPeak();
        const double before = testsupport::residentMegabytes();
        QElapsedTimer clock;
        clock.start();
        Measure m;
        const QImage image = work();
        m.seconds = clock.nsecsElapsed() / 1e9;
        m.megabytes = testsupport::peakResidentMegabytes() - before;
        m.ok = !image.isNull();
        m.width = image.width();
        m.height = image.height();
        return m;
    });
}

// What making the picture object a layout stores costs, as inserting a picture file makes it.
Measure pictureMeasured(const QByteArray &bytes)
{
    return inChildMeasured([&] {
        const auto picture = StdPicture::fromPictureFile(bytes);
        return picture ? picture->toImage() : QImage();
    });
}

// What decoding a picture costs the program and the processes it starts for it (the converter, the
// drawing process): the largest of those, in megabytes beyond what it had from the program when it
// was started (a process starts as a copy of the program). The picture is made in the child, so
// that no other picture's bytes are copied into them.
struct WithHelpers {
    Measure own;
    double helperMegabytes = 0;
    qint64 bytes = 0;
};
WithHelpers decodedWithHelpers(const std::function<QByteArray()> &make)
{
    return testsupport::inChild([&] {
        const QByteArray bytes = make();
        testsupport::resetResidentPeak();
        const double before = testsupport::residentMegabytes();
        QElapsedTimer clock;
        clock.start();
        WithHelpers m;
        m.bytes = bytes.size();
        const QImage image = decode(bytes);
        m.own.seconds = clock.nsecsElapsed() / 1e9;
        m.own.megabytes = testsupport::peakResidentMegabytes() - before;
        m.own.ok = !image.isNull();
        m.own.width = image.width();
        m.own.height = image.height();
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        m.helperMegabytes = usage.ru_maxrss / 1024.0 - before;
        return m;
    });
}

// A WMF of n small filled rectangles across a page.
QByteArray rectangles(int n)
{
    ByteBuilder r;
    r.i32(7).i16(0x02FC).i16(0).i32(0x00336699).i16(0);  // CREATEBRUSHINDIRECT
    r.i32(4).i16(0x012D).i16(0);                         // SELECTOBJECT 0
    for (int i = 0; i < n; ++i) {
        const int x = (i * 37) % 14000, y = (i * 53) % 9000;
        r.i32(7).i16(0x041B).i16(y + 40).i16(x + 40).i16(y).i16(x);
    }
    return wmfOf(r.bytes(), 14400, 9600, 1440);
}

QByteArray writtenAs(const QImage &image, const char *format, bool progressive = false, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

// A GIF padded to the size given with a comment extension before its image.
QByteArray paddedGif(const QByteArray &gif, int bytes)
{
    const qsizetype image = gif.indexOf(',', 13 + 6);
    QByteArray padding;
    int left = bytes - int(gif.size()) - 3;
    padding.append("\x21\xFE", 2);
    while (left > 1) {
        const int block = std::min(255, left - 1);
        padding.append(char(block));
        padding.append(QByteArray(block, 'x'));
        left -= block + 1;
    }
    padding.append('\0');
    return gif.left(image) + padding + gif.mid(image);
}

// A run-length encoded 8-bit bitmap of width × height whose 64 KB of runs jump down the picture.
QByteArray jumpingBitmap(int width, int height)
{
    ByteBuilder runs;
    runs.raw(QByteArray(1024, '\0'));  // the palette
    for (int i = 0; i < 16000; ++i)
        runs.u8(0).u8(2).u8(255).u8(255);  // a jump of 255 across and down
    runs.u8(0).u8(1);
    return bitmapOf(width, height, 8, 1, runs.bytes(), 54 + 1024);
}

// ---- Metafiles ---------------------------------------------------------------------------------

// An EMF of the records on a page of width × height hundredths of a millimetre.
QByteArray emfPage(const QByteArray &records, int width = 21000, int height = 29700)
{
    int count = 0;
    for (qsizetype at = 0; at + 8 <= records.size(); ++count)
        at += qFromLittleEndian<quint32>(records.constData() + at + 4);
    return emfOf(records, count, width, height, 3);
}

// Records of about the bytes given: a red brush, then what one(i) makes for i = 0, 1, 2 …
QByteArray emfRecordsOf(int bytes, const std::function<QByteArray(int)> &one)
{
    QByteArray records = emfSolidBrush(1, 0x000000FF);
    for (int i = 0; records.size() < bytes - 200; ++i)
        records += one(i);
    return records;
}

// Small rectangles across an A4 page (793 × 1122 logical units), as a drawing has them.
QByteArray emfRectangleAt(int i)
{
    const int x = (i * 37) % 760, y = (i * 53) % 1090;
    return emfRectangle(x, y, x + 30, y + 30);
}

// A line from near the foot of the page to far below it, or (with end) to the page's edge on its
// way there: what shows is the same.
QByteArray emfLineDown(int i, int end)
{
    const int x0 = (i * 7) % 760, y0 = 1000 + (i * 11) % 120, x1 = (i * 13) % 760;
    const double reach = double(end - y0) / (4390912 - y0);
    return emfRecord(27, {x0, y0}) + emfRecord(54, {x0 + qint64(std::lround((x1 - x0) * reach)), end});
}
QByteArray emfLineFarOut(int i) { return emfLineDown(i, 4390912); }
QByteArray emfLineToEdge(int i) { return emfLineDown(i, 1122); }

// A geometric pen (EXTCREATEPEN) three logical units wide, about five pixels as a page is drawn, with
// round ends and joins, selected as object 2. The EMF library takes no width from a CREATEPEN.
QByteArray emfWidePen() { return emfRecord(95, {2, 0, 0, 0, 0, 0x10000, 3, 0, 0, 0, 0}) + emfRecord(37, {2}); }

// A geometric pen (EXTCREATEPEN) of the width given in logical units, with round ends and joins,
// selected as object 2.
QByteArray emfGeometricPen(int width) { return emfRecord(95, {2, 0, 0, 0, 0, 0x10000, width, 0, 0, 0, 0}) + emfRecord(37, {2}); }

// An ARC as large as an A4 page (793 × 1122 logical units): a quarter of the ellipse the page holds.
QByteArray emfPageArc(int i) { return emfRecord(45, {i % 7, i % 5, 790 - i % 3, 1120 - i % 11, 790, 560 + i % 50, 395 + i % 40, 0}); }

// A line across an A4 page that climbs three logical units (about five pixels as a page is drawn).
QByteArray emfLineAcross(int i) { return emfRecord(27, {2, 10 + (i * 7) % 1100}) + emfRecord(54, {790, 13 + (i * 7) % 1100}); }

// Polylines of so many points zigzagging across an A4 page from its top to its foot, each from x =
// left (past the picture's edge where negative) to x = 740, drawn with a dashed pen three units wide
// with round ends: thousands of dashes to a band of rows, each end flattened into dozens of edges.
// Then small rectangles under the null pen, which draw nothing, up to the bytes given.
QByteArray dashedZigzags(int count, int points, int left, int bytes)
{
    QByteArray records = emfPen(2, 1, 3, true) + emfHollowBrush();
    for (int k = 0; k < count; ++k) {
        QList<QPoint> zigzag;
        for (int i = 0; i < points; ++i)
            zigzag.append(QPoint(i % 2 ? 740 : left, 50 + k + 1000 * i / points));
        records += emfPolyline16(zigzag);
    }
    records += emfStockObject(8);
    for (int i = 0; records.size() < bytes - 300; ++i)
        records += emfRectangle((i * 37) % 700, (i * 53) % 1000, (i * 37) % 700 + 5, (i * 53) % 1000 + 5);
    return records;
}

// A slanted line from the top of an A4 page (793 × 1122 logical units) to its foot; or the same line
// upright, which draws as many pixels.
QByteArray emfLineDownThePage(int i, bool slanted)
{
    const int x0 = (i * 7) % 760, x1 = slanted ? (i * 13 + 300) % 760 : x0;
    return emfRecord(27, {x0, 2}) + emfRecord(54, {x1, 1120});
}

// A WMF of 20 × 10 logical units (an inch by half an inch) whose lines run to y = 32,767.
QByteArray wmfLinesFarOut(int bytes)
{
    QByteArray records;
    for (int i = 0; records.size() < bytes - 200; ++i) {
        ByteBuilder r;
        r.i32(5).i16(0x0214).i16(i % 10).i16(i % 20);   // MOVETO y, x
        r.i32(5).i16(0x0213).i16(32767).i16((i * 3) % 20);  // LINETO y, x
        records += r.bytes();
    }
    return wmfOf(records, 20, 10, 20);
}

// ---- Polygons zigzagging down a page, and world transforms that overflow ------------------------

// The points of a polygon zigzagging from the top of a page of width × height logical units to its
// foot and back: every edge slanted and as tall as the page.
QList<QPoint> zigzagPoints(int count, int width, int height)
{
    QList<QPoint> points;
    for (int i = 0; i < count; ++i)
        points.append(QPoint(2 + int(qint64(width - 4) * i / std::max(1, count - 1)), i % 2 ? height - 2 : 2));
    return points;
}

// An EMF of about the bytes given: a red brush and one POLYGON16 zigzagging down an A3 page (or an
// A4 one).
QByteArray emfZigzag(int bytes, bool a3 = true)
{
    const int width = a3 ? 1120 : 793, height = a3 ? 1588 : 1122;
    const QList<QPoint> points = zigzagPoints((bytes - 88 - 20 - 32 - 28) / 4, width, height);
    ByteBuilder r;
    r.i32(86).i32(28 + 4 * int(points.size())).i32(0).i32(0).i32(width).i32(height).i32(int(points.size()));
    for (const QPoint &p : points)
        r.i16(p.x()).i16(p.y());
    return a3 ? emfPage(emfSolidBrush(1, 0x000000FF) + r.bytes(), 29700, 42000) : emfPage(emfSolidBrush(1, 0x000000FF) + r.bytes());
}

// A WMF of about the bytes given on an A3 page (in hundredths of an inch): a red brush and POLYGON
// records of at most 16,000 points zigzagging down it.
QByteArray wmfZigzag(int bytes)
{
    const int width = 1169, height = 1654;
    ByteBuilder brush;
    brush.i16(0).i32(0x000000FF).i16(0);  // solid red
    QByteArray records = wmfRecord(0x02FC, brush.bytes()) + wmfRecord(0x012D, QByteArray(2, '\0'));
    const QList<QPoint> points = zigzagPoints((bytes - 200) / 4, width, height);
    for (qsizetype from = 0; from < points.size(); from += 16000) {
        const qsizetype n = std::min<qsizetype>(16000, points.size() - from);
        ByteBuilder p;
        p.i16(int(n));
        for (qsizetype i = from; i < from + n; ++i)
            p.i16(points[i].x()).i16(points[i].y());
        records += wmfRecord(0x0324, p.bytes());
    }
    return wmfOf(records, width, height, 100);
}

// ---- Pages covered again and again, and honest pages --------------------------------------------

// An EMF on an A3 page (1123 × 1588 logical units) of about the bytes given: a red brush, then what
// one(i) makes for i = 0, 1, 2 …
QByteArray emfA3(int bytes, const std::function<QByteArray(int)> &one)
{
    return emfPage(emfRecordsOf(bytes, one), 29700, 42000);
}
QByteArray emfPageEllipse(int i) { return emfEllipse(i % 5, 0, 1120, 1588); }
QByteArray emfPageRectangle(int i) { return emfRectangle(i % 5, 0, 1120, 1588); }
// STRETCHDIBITS of a bitmap of one pixel over the page.
QByteArray emfStretchedPixel(int i)
{
    ByteBuilder r;
    r.i32(81).i32(80 + 40 + 4).i32(0).i32(0).i32(1120).i32(1588);
    r.i32(i % 3).i32(0).i32(0).i32(0).i32(1).i32(1);
    r.i32(80).i32(40).i32(120).i32(4).i32(0).i32(0x00CC0020).i32(1120).i32(1588);
    r.i32(40).i32(1).i32(1).i16(1).i16(32).i32(0).i32(4).i32(0).i32(0).i32(0).i32(0);
    r.i32(0x00FF8040 + i);
    return r.bytes();
}
// A POLYGON16 of the points.
QByteArray emfPolygon16(const QList<QPoint> &points)
{
    ByteBuilder r;
    r.i32(86).i32(28 + 4 * int(points.size())).i32(0).i32(0).i32(1120).i32(1588).i32(int(points.size()));
    for (const QPoint &p : points)
        r.i16(p.x()).i16(p.y());
    return r.bytes();
}
QByteArray emfPageStar(int i)
{
    QList<QPoint> points;
    for (int k = 0; k < 5; ++k) {
        const double a = (k * 144 + i) * M_PI / 180;
        points.append(QPoint(560 + int(550 * std::sin(a)), 794 + int(790 * std::cos(a))));
    }
    return emfPolygon16(points);
}
QByteArray emfPageZigzag(int i)
{
    QList<QPoint> points;
    for (int k = 0; k < 28; ++k)
        points.append(QPoint(2 + (k * 40 + i) % 1116, k % 2 ? 1586 : 2));
    return emfPolygon16(points);
}
// A hundred bars a pixel wide down an A3 page: as one polygon, and as a region inverted (INVERTRGN);
// and a line down the page inverting what it crosses (R2_NOT).
QByteArray emfPageBars(int i)
{
    ByteBuilder r;
    const int bars = 100;
    r.i32(91).i32(32 + 20 * bars).i32(0).i32(0).i32(1120).i32(1588).i32(bars).i32(4 * bars);
    for (int k = 0; k < bars; ++k)
        r.i32(4);
    for (int k = 0; k < bars; ++k) {
        const int x = (k * 11 + i) % 1118;
        r.i16(x).i16(0).i16(x + 1).i16(0).i16(x + 1).i16(1588).i16(x).i16(1588);
    }
    return r.bytes();
}
QByteArray emfPageBarsInverted(int i)
{
    ByteBuilder data;
    const int bars = 100;
    data.i32(32).i32(1).i32(bars).i32(16 * bars).i32(0).i32(0).i32(1120).i32(1588);
    for (int k = 0; k < bars; ++k)
        data.i32(k * 11 + i % 5).i32(0).i32(k * 11 + i % 5 + 1).i32(1588);
    ByteBuilder r;
    r.i32(73).i32(28 + int(data.size())).i32(0).i32(0).i32(1120).i32(1588).i32(int(data.size())).raw(data.bytes());
    return r.bytes();
}
QByteArray emfPageInvertingLine(int i)
{
    return emfRecord(20, {6}) + emfRecord(27, {i % 1120, 0}) + emfRecord(54, {i % 1120, 1588});
}
// A line of sixty kanji in a 12-point Mincho font, down an A4 page line by line; and a thin slanted
// line from the top of an A4 page to its foot.
QByteArray emfTextLine(int i)
{
    QList<quint16> characters;
    for (int k = 0; k < 60; ++k)
        characters.append(quint16(0x6F22 + (i * 60 + k) % 900));
    return emfText(characters, 20, 30 + (i * 17) % 1070);
}
QByteArray emfThinLine(int i) { return emfLineDownThePage(i, true); }

// An EMF whose world transform is set to scale by 10^30 and then scaled by as much again.
QByteArray emfOverflowingTransform()
{
    const auto f = [](float v) {
        quint32 bits;
        std::memcpy(&bits, &v, sizeof bits);
        return qint64(qint32(bits));
    };
    return emfPicture(emfSolidBrush(1, 0x000000FF) + emfRecord(35, {f(1e30f), 0, 0, f(1e30f), 0, 0})
                      + emfRecord(36, {f(1e30f), 0, 0, f(1e30f), 0, 0, 2}) + emfRectangle(10, 10, 180, 86));
}

// ---- Work beyond the canvas: text in PNG files, image data past their rows, JPEG scans ----------

// A PNG of one pixel padded to the size given with chunks of compressed text of the name given (each
// inflating to 7.9 MB, within the 8 MB the reader inflates of one), before its image data or after.
QByteArray pngWithText(int bytes, const char *name = "zTXt", bool after = false)
{
    static const QByteArray text = compressedTextChunk("zTXt", 7900 * 1000);
    const QByteArray chunk = qstrcmp(name, "zTXt") == 0 ? text : compressedTextChunk(name, 7900 * 1000);
    QByteArray chunks;
    while (pngOf(1, 1, 8, 2).size() + chunks.size() + chunk.size() <= bytes)
        chunks += chunk;
    return after ? pngOf(1, 1, 8, 2, false, {}, {}, chunks) : pngOf(1, 1, 8, 2, false, {}, chunks);
}

// A blank picture of 16 bits a channel whose first pixels are noise, as many as its bytes allow. With
// a transparent colour: without alpha, its white (the blank) named transparent.
QByteArray deepPng(int width, int height, int bytes, bool transparentWhite = false)
{
    auto withNoise = [&](int pixels) {
        QImage deep(width, height, transparentWhite ? QImage::Format_RGBX64 : QImage::Format_RGBA64);
        deep.fill(Qt::white);
        std::mt19937_64 random(5);
        for (int i = 0; i < pixels; ++i)
            reinterpret_cast<quint64 *>(deep.scanLine(i / width))[i % width] = random() | 0xFFFF000000000000ull;
        QByteArray png = encoded(deep, "PNG");
        return transparentWhite ? png.insert(33, pngChunk("tRNS", QByteArray(6, '\xFF'))) : png;
    };
    int least = 0, most = width * 8;
    while (least < most) {
        const int middle = (least + most + 1) / 2;
        if (withNoise(middle).size() <= bytes)
            least = middle;
        else
            most = middle - 1;
    }
    return withNoise(least);
}

// A photograph of width × height as a camera gives it: smooth shades with the sensor's noise.
QImage photograph(int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB32);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> noise(-12, 12);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = noise(random);
            line[x] = qRgb(std::clamp(x * 255 / width + n, 0, 255), std::clamp(y * 255 / height + n, 0, 255),
                           std::clamp(128 + int(60 * std::sin(x / 90.0) * std::cos(y / 70.0)) + n, 0, 255));
        }
    }
    return photo;
}

// The work a decoder does beyond the canvas: files of up to 64 KB within the targets of every hostile
// file; the files of 1 MB against an honest picture of the same canvas (within a few times what it
// costs); a photograph written progressively, which must load. True when a row is over its target.
bool workBeyondTheCanvas()
{
    bool over = false;
    std::printf("\nWork beyond the canvas (64 KB: targets as above; 1 MB: within 4 times an honest picture of the "
                "canvas, or 20 ms; (*): the most empty scans and canvas 64 KB may have)\n");
    std::printf("%-58s %7s  %-22s %-22s %s\n", "", "bytes", "decode", "picture object", "");
    const QByteArray onePixel = pngOf(1, 1, 8, 2);
    const QImage greyPhoto = photograph(4000, 3000).convertToFormat(QImage::Format_Grayscale8);
    const QByteArray honestGrey = writtenAs(greyPhoto, "JPG", true, 85);
    // A colour picture of 8 × 8 with so many one-byte segments of the marker given after its start.
    const QByteArray small = encoded(photograph(8, 8), "JPG");
    auto afterSegments = [&](int marker, int count) { return small.left(2) + jpegSegment(marker, "x").repeated(count) + small.mid(2); };
    const QByteArray twentyScans64k = progressiveGreyJpeg(photograph(650, 490), twentyScanScript());
    const QByteArray twentyScans1m = progressiveGreyJpeg(photograph(2750, 2060), twentyScanScript());
    struct Row {
        const char *what;
        QByteArray bytes;
        QByteArray honest;   // of the same canvas, for a row of more than 64 KB
        bool mustLoad = false;
    };
    const Row rows[] = {
        {"PNG: 1 x 1, compressed text (8 x 7.9 MB)", pngWithText(64 * 1024), {}},
        {"PNG: 1 x 1, compressed text, 1 MB", pngWithText(1024 * 1024), onePixel},
        {"PNG: 1 x 1, international text after the image data", pngWithText(64 * 1024, "iTXt", true), {}},
        {"ICO: a PNG of 1 x 1 with compressed text", iconOfPng(pngWithText(64 * 1024 - 22), 1, 1), {}},
        {"ICO: the same, 1 MB", iconOfPng(pngWithText(1024 * 1024 - 22), 1, 1), iconOfPng(onePixel, 1, 1)},
        {"PNG: 1 x 1, image data inflating to 64 MB", pngOf(1, 1, 8, 0, false, QByteArray(64 * 1024 * 1024, '\0')), {}},
        {"PNG: 16 bits, 1400 x 1400 (the most 64 KB may cost)", deepPng(1400, 1400, 64 * 1024), {}},
        {"PNG: 16 bits a channel, 2000 x 2000 in 64 KB", deepPng(2000, 2000, 64 * 1024), {}},
        {"PNG: 16-bit colour, 1400 x 1400, white transparent", deepPng(1400, 1400, 64 * 1024, true), {}, true},
        {"JPEG: grey 2000 x 2000, 1,600 empty scans, Huffman", jpegOfEmptyScans(2000, 2000, 1600, false), {}},
        {"JPEG: grey 2000 x 2000, 1,600 empty scans, arithmetic", jpegOfEmptyScans(2000, 2000, 1600, true), {}},
        {"JPEG: grey 2800 x 2800, 64 KB of empty scans, Huffman", jpegOfEmptyScans(2800, 2800, 6540, false), {}},
        {"JPEG: grey 2800 x 2800, 64 KB of empty scans, arithmetic", jpegOfEmptyScans(2800, 2800, 6540, true), {}},
        {"JPEG: colour 1700 x 1700, 64 KB of empty scans, arithmetic", jpegOfEmptyScans(1700, 1700, 4650, true, true), {}},
        {"JPEG: grey 2850 x 2850, 16 empty scans, arithmetic (*)", paddedJpeg(jpegOfEmptyScans(2850, 2850, 16, true), 64 * 1024), {}},
        {"JPEG: colour 1700 x 1700, 15 empty scans, arithmetic (*)", paddedJpeg(jpegOfEmptyScans(1700, 1700, 15, true, true), 64 * 1024), {}},
        {"JPEG: grey 4000 x 3000, 1 MB of empty scans, Huffman", jpegOfEmptyScans(4000, 3000, 104800, false), honestGrey},
        {"JPEG: grey 4000 x 3000, 1 MB of empty scans, arithmetic", jpegOfEmptyScans(4000, 3000, 104800, true), honestGrey},
        {"JPEG: a colour photograph of 12 megapixels, progressive", writtenAs(photograph(4000, 3000), "JPG", true, 85), {}, true},
        {"JPEG: the same photograph in grey, progressive", honestGrey, {}, true},

        // Segments the reader is not given, blocks that inflate to nothing, scans that pay with data.
        {"JPEG: 8 x 8 after 13,000 one-byte comments", afterSegments(0xFE, 13000), {}},
        {"JPEG: 8 x 8 after 208,000 one-byte comments, 1 MB", afterSegments(0xFE, 208000), afterSegments(0xFE, 0)},
        {"JPEG: 8 x 8 after 13,000 one-byte APP1 segments", afterSegments(0xE1, 13000), {}},
        {"JPEG: 8 x 8 after 208,000 one-byte APP1 segments, 1 MB", afterSegments(0xE1, 208000), afterSegments(0xFE, 0)},
        {"JPEG: 8 x 8 after 13,000 one-byte APP2 segments", afterSegments(0xE2, 13000), {}},
        {"JPEG: 8 x 8 after 208,000 one-byte APP2 segments, 1 MB", afterSegments(0xE2, 208000), afterSegments(0xFE, 0)},
        {"PNG: 1 x 1, 64 KB of empty deflate blocks", pngOfEmptyBlocks(52000), {}},
        {"PNG: 1 x 1, 1 MB of empty deflate blocks", pngOfEmptyBlocks(840000), onePixel},
        {"JPEG: grey 2800 x 2800, 32 scans half paid by noise, arith.", jpegOfEmptyScans(2800, 2800, 32, true, false, 1950), {}},
        {"JPEG: grey 2800 x 2800, 32 scans half paid by noise, Huffman", jpegOfEmptyScans(2800, 2800, 32, false, false, 1950), {}},
        {"JPEG: grey 650 x 490, 20 scans with data in each", twentyScans64k, {}, true},
        {"JPEG: grey 2750 x 2060, 20 scans with data, 1 MB", twentyScans1m, {}, true},
    };
    for (const Row &row : rows) {
        if (!wanted(row.what))
            continue;
        const Measure d = inChildMeasured([&] { return decode(row.bytes); });
        const Measure p = pictureMeasured(row.bytes);
        bool late = row.mustLoad ? !d.ok || !p.ok : false;
        QByteArray honest;
        if (row.bytes.size() <= 64 * 1024) {
            late = late || d.seconds > 0.3 || d.megabytes > 100 || p.seconds > 1;
        } else if (!row.honest.isEmpty()) {
            const Measure h = inChildMeasured([&] { return decode(row.honest); });
            late = late || d.seconds > 4 * h.seconds + 0.02 || d.megabytes > 4 * h.megabytes + 4;
            honest = QStringLiteral("  (honest: %1 s %2 MiB)").arg(h.seconds, 0, 'f', 3).arg(h.megabytes, 0, 'f', 1).toLatin1();
        }
        over = over || late;
        std::printf("%-58s %7lld  %6.3f s %7.1f MiB  %6.3f s %7.1f MiB  %s%s%s\n", row.what, qlonglong(row.bytes.size()),
                    d.seconds, d.megabytes, p.seconds, p.megabytes,
                    d.ok ? QStringLiteral("%1 x %2").arg(d.width).arg(d.height).toLatin1().constData() : "refused",
                    honest.constData(), late ? "  OVER TARGET" : "");
    }
    return over;
}

// Saved states and objects by the million: a million saves each restored at once (with nothing
// between, a colour set or an origin moved in each), four million saves and one restore of them all,
// a million changes of the map mode, a WMF's object table filled with brushes no record selects and
// brushes made and deleted past them, or past brushes each selected again at the end; each against an honest page of rectangles of its canvas
// and of 64 KB, in the same run (target: shown or refused within a few times that page, and 150 MB in
// the program and in each of its helpers). Pages that draw as much as their bytes hold, each shape in
// a state saved (70,000 rectangles with one of two brushes, 30,000 shapes each placed by an origin),
// or that name a state saved far back over and over, against the same page drawn with no state saved
// or naming the last: shown, within a few times that page. True when a row is over its target or over was already.
bool millions(bool over)
{
    if (!metafilesSupported(Kind::Emf) || !metafilesSupported(Kind::Wmf))
        return over;
    const QByteArray save = emfSaveDc(), restore = emfRestoreDc(-1), brush = emfSolidBrush(1, 0x000000FF);
    const QByteArray rectangle = emfRectangle(10, 10, 300, 300);
    auto pairs = [=](int n, const QByteArray &between) { return emfPage(brush + (save + between + restore).repeated(n) + rectangle); };
    auto flood = [=](int n) { return emfPage(brush + save.repeated(n) + emfRestoreDc(-n) + rectangle); };
    // The canvas of the WMF rows, the page of rectangles(): 14400 × 9600 twips.
    auto brushes = [](int n, int madeAndDeleted, bool selectedAgain) {
        QByteArray records = wmfSolidBrush(0x00336699).repeated(n);
        ByteBuilder deleted;
        deleted.i16(n);
        const QByteArray made = wmfSolidBrush(0x00996633) + (selectedAgain ? wmfSelectObject(n) : QByteArray());
        records += (made + wmfRecord(0x01F0, deleted.bytes())).repeated(madeAndDeleted);
        for (int i = 0; selectedAgain && i < n; ++i)
            records += wmfSelectObject(i);
        return wmfOf(records + wmfRectangle(100, 100, 4000, 4000), 14400, 9600, 1440, n + 1);
    };
    // Small rectangles across the page (of about a page in all), each drawn with one of two stock
    // brushes (light grey, black) in a state saved for it, or with no state saved.
    auto twoBrushes = [](int n, bool saved) {
        QByteArray records;
        for (int i = 0; i < n; ++i) {
            const int x = (i * 37) % 780, y = (i * 53) % 1110;
            const QByteArray brush = emfStockObject(i % 2 ? 1 : 4), box = emfRectangle(x, y, x + 3, y + 3);
            records += saved ? brush + emfSaveDc() + box + emfRestoreDc(-1) : brush + box;
        }
        return emfPage(records);
    };
    // States of 60,000 text colours each saved, then a state saved and restored over and over, of
    // the first colour (its copy far back) or of the last. A move of the current position in each
    // state saved hands the save to the library (settings alone between would not).
    auto farBack = [](bool first) {
        QByteArray records;
        const auto saved = [](int colour) {
            return emfRecord(24, {colour}) + emfSaveDc() + emfRecord(25, {5}) + emfRecord(27, {0, 0}) + emfRestoreDc(-1);
        };
        for (int i = 0; i < 60000; ++i)
            records += saved(i);
        return emfPage(records + saved(first ? 0 : 59999).repeated(330000) + emfRectangle(10, 10, 300, 300));
    };
    // Small rectangles and rounded ones across the page, each placed by a viewport origin in a state
    // saved for it, or drawn where that places it with no state saved.
    auto placed = [](int n, bool saved) {
        QByteArray records;
        for (int i = 0; i < n; ++i) {
            const int x = (i * 37) % 780, y = (i * 53) % 1110;
            const QByteArray box = i % 2 ? emfRoundRect(0, 0, 4, 4, 2, 2) : emfRectangle(0, 0, 4, 4);
            records += saved ? emfSaveDc() + emfRecord(12, {x, y}) + box + emfRestoreDc(-1)
                             : (i % 2 ? emfRoundRect(x, y, x + 4, y + 4, 2, 2) : emfRectangle(x, y, x + 4, y + 4));
        }
        return emfPage(records);
    };
    using Make = std::function<QByteArray()>;
    const struct {
        const char *what;
        Make make;
        int honest;  // the honest page of its canvas: 0 EMF, 1 WMF
        Make alike;  // or the page it costs a few times at most
    } rows[] = {
        {"EMF: 100,000 saves, each restored at once", [&] { return pairs(100000, {}); }, 0, {}},
        {"EMF: 1,000,000 saves, each restored at once", [&] { return pairs(1000000, {}); }, 0, {}},
        {"EMF: 1,000,000 saves, a colour set in each, each restored", [&] { return pairs(1000000, emfRecord(24, {0xFF00})); }, 0, {}},
        {"EMF: 4,000,000 saves, then one restore of them all", [&] { return flood(4000000); }, 0, {}},
        {"EMF: 1,000,000 saves, a window origin moved in each, restored", [&] { return pairs(1000000, emfRecord(10, {3, 4})); }, 0, {}},
        {"EMF: 1,000,000 map modes, MM_TEXT and a metric one by turns",
         [&] { return emfPage(brush + (emfRecord(17, {1}) + emfRecord(17, {2})).repeated(500000) + rectangle); }, 0, {}},
        {"EMF: 70,000 rectangles, each saved with one of two brushes", [&] { return twoBrushes(70000, true); }, 0,
         [&] { return twoBrushes(70000, false); }},
        {"EMF: 60,000 states, then 330,000 saves of the first", [&] { return farBack(true); }, 0, [&] { return farBack(false); }},
        {"EMF: 30,000 shapes, each placed by an origin in a state", [&] { return placed(30000, true); }, 0,
         [&] { return placed(30000, false); }},
        {"WMF: 16,384 brushes no record selects", [&] { return brushes(16384, 0, false); }, 1, {}},
        {"WMF: 32,768 brushes no record selects", [&] { return brushes(32768, 0, false); }, 1, {}},
        {"WMF: 65,534 brushes no record selects", [&] { return brushes(65534, 0, false); }, 1, {}},
        {"WMF: 65,000 brushes, then 200,000 made and deleted", [&] { return brushes(65000, 200000, false); }, 1, {}},
        {"WMF: 30,000 brushes selected after 100,000 made and deleted", [&] { return brushes(30000, 100000, true); }, 1, {}},
    };
    auto rowWanted = [](const char *what) { return wanted(what) || wanted("by the million"); };
    if (std::none_of(std::begin(rows), std::end(rows), [&](const auto &row) { return rowWanted(row.what); }))
        return over;
    const WithHelpers honest[] = {decodedWithHelpers([] { return emfPage(emfRecordsOf(64 * 1024, emfRectangleAt)); }),
                                  decodedWithHelpers([] { return rectangles(64 * 1024 / 14); })};
    std::printf("\nSaved states and objects by the million (target: shown or refused within %d times an honest page of 64 KB of\n"
                "its canvas, or shown within %d times the page alike, and 150 MB in the program and in each helper)\n",
                kFewTimes, kFewTimes);
    std::printf("%-58s %10s  %-22s %-14s %s\n", "", "bytes", "decode", "helpers", "");
    const char *honestNames[] = {"EMF: 64 KB of rectangles on an A4 page (honest)", "WMF: 64 KB of rectangles (honest)"};
    for (int k : {0, 1}) {
        over = over || !honest[k].own.ok;
        std::printf("%-58s %10lld  %6.3f s %7.1f MiB  %7.1f MiB  %s\n", honestNames[k], qlonglong(honest[k].bytes),
                    honest[k].own.seconds, honest[k].own.megabytes, honest[k].helperMegabytes,
                    honest[k].own.ok ? "drawn" : "NOT DRAWN");
    }
    for (const auto &row : rows) {
        if (!rowWanted(row.what))
            continue;
        const WithHelpers m = decodedWithHelpers(row.make);
        const WithHelpers alike = row.alike ? decodedWithHelpers(row.alike) : honest[row.honest];
        const double times = m.own.seconds / std::max(alike.own.seconds, 0.001);
        const bool late = times > kFewTimes || m.own.megabytes > 150 || m.helperMegabytes > 150 || (row.alike && !m.own.ok);
        over = over || late;
        std::printf("%-58s %10lld  %6.3f s %7.1f MiB  %7.1f MiB  %4.1f x  %s%s%s\n", row.what, qlonglong(m.bytes),
                    m.own.seconds, m.own.megabytes, m.helperMegabytes, times, m.own.ok ? "drawn" : "refused",
                    row.alike ? QStringLiteral("  (alike: %1 s %2 MiB)").arg(alike.own.seconds, 0, 'f', 3)
                                    .arg(alike.own.megabytes, 0, 'f', 1).toLatin1().constData()
                              : "",
                    late ? "  OVER TARGET" : "");
    }
    return over;
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testsupport::TestEnvironment::useBuiltHelpers();
    bool quick = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "quick") == 0)
            quick = true;
        else
            g_only = argv[i];
    }
    // Qt's image readers load once per process: the children start with them loaded.
    for (const char *format : {"BMP", "JPG", "PNG", "ICO"})
        decode(encoded(QImage(4, 4, QImage::Format_RGB32), format));
    decode(gifOf(1, 1, {0, 0, 1, 1}, gifLzw(QByteArray(1, '\0'), 2)));
    bool over = false;

    std::printf("Hostile picture files (target: a decode within 0.3 s and 100 MB, a picture object within 1 s)\n");
    std::printf("%-58s %7s  %-22s %-22s %s\n", "", "bytes", "decode", "picture object", "");
    auto hostile = [&](const char *what, const QByteArray &bytes) {
        if (!wanted(what))
            return;
        const Measure d = inChildMeasured([&] { return decode(bytes); });
        const Measure p = pictureMeasured(bytes);
        const bool late = bytes.size() <= 64 * 1024 && (d.seconds > 0.3 || d.megabytes > 100 || p.seconds > 1);
        over = over || late;
        std::printf("%-58s %7lld  %6.3f s %7.1f MiB  %6.3f s %7.1f MiB  %s%s\n", what, qlonglong(bytes.size()), d.seconds,
                    d.megabytes, p.seconds, p.megabytes,
                    d.ok ? QStringLiteral("%1 x %2").arg(d.width).arg(d.height).toLatin1().constData() : "refused",
                    late ? "  OVER TARGET" : "");
    };
    const QByteArray dot = gifLzw(QByteArray(1, '\0'), 2);
    // GIF
    hostile("GIF: logical screen 8000 x 8000, one pixel", gifOf(8000, 8000, {0, 0, 1, 1}, dot));
    hostile("GIF: screen 8000 x 8000, first image 9984 x 0", gifOf(8000, 8000, {0, 0, 9984, 0}, dot));
    {
        QByteArray data = gifLzw(QByteArray(4000 * 1000, '\0'), 2);
        hostile("GIF: 8 KB claiming 8000 x 8000", gifOf(8000, 8000, {0, 0, 8000, 8000}, data.left(8 * 1024 - 40) + '\0'));
        hostile("GIF: 64 KB of LZW data, claiming 16000 x 16000",
                gifOf(16000, 16000, {0, 0, 16000, 16000}, gifLzw(QByteArray(160000 * 1000, '\0'), 2).left(64 * 1024 - 40) + '\0'));
        hostile("GIF: 64 KB, 2000 x 2000 filled (the most 64 KB may cost)",
                paddedGif(gifOf(2000, 2000, {0, 0, 2000, 2000}, gifLzw(QByteArray(2000 * 2000, '\0'), 2)), 64 * 1024));
        hostile("GIF: 64 KB, 2800 x 2800 filled",
                paddedGif(gifOf(2800, 2800, {0, 0, 2800, 2800}, gifLzw(QByteArray(2800 * 2800, '\0'), 2)), 64 * 1024));
        hostile("GIF: 64 KB, screen 2800 x 2800, restoring frame",
                paddedGif(gifOf(2800, 2800, {0, 0, 2800, 2800}, gifLzw(QByteArray(2800 * 2800, '\1'), 2), {qRgb(0, 0, 0), qRgb(255, 255, 255)}, 3),
                          64 * 1024));
    }
    // JPEG
    hostile("JPEG: grey, 8 KB claiming 8000 x 8000", jpegClaiming(8000, 8000, 8 * 1024));
    hostile("JPEG: colour, 8 KB claiming 8000 x 8000", jpegClaiming(8000, 8000, 8 * 1024, true));
    hostile("JPEG: colour, 64 KB claiming 2800 x 2800", jpegClaiming(2800, 2800, 64 * 1024, true));
    {
        QImage grey(4000, 2000, QImage::Format_Grayscale8);
        grey.fill(200);
        hostile("JPEG: grey, a real 4000 x 2000 blank in 64 KB", paddedJpeg(writtenAs(grey, "JPG", false, 1), 64 * 1024));
        QImage colour(2800, 2800, QImage::Format_RGB32);
        colour.fill(qRgb(250, 250, 240));
        hostile("JPEG: colour, progressive, a real 2800 x 2800 blank",
                paddedJpeg(writtenAs(colour, "JPG", true, 1), 64 * 1024));
    }
    // PNG
    {
        hostile("PNG: colour, claiming 8000 x 8000 in 100 bytes", pngClaiming(8000, 8000));
        QImage mono(8000, 8000, QImage::Format_Mono);
        mono.fill(0);
        hostile("PNG: one bit, a real 8000 x 8000 blank", writtenAs(mono, "PNG", false, 0));
        QImage colour(2800, 2800, QImage::Format_RGB32);
        colour.fill(qRgb(250, 250, 240));
        hostile("PNG: colour, a real 2800 x 2800 blank", writtenAs(colour, "PNG", false, 0));
        QImage deep(2000, 2000, QImage::Format_RGBA64);
        deep.fill(Qt::white);
        hostile("PNG: 16 bits a channel, a real 2000 x 2000 blank", writtenAs(deep, "PNG", false, 0));
    }
    // Bitmaps
    hostile("BMP: 8 bits, 16384 x 15000 in 1 KB", claimingBitmap(16384, 15000, 8, 1024));
    hostile("BMP: 32 bits, 8000 x 8000 in 58 bytes", bitmapOf(8000, -8000, 32, 0, QByteArray(4, '\x7F')));
    hostile("BMP: run-length, 8000 x 8000 of jumps in 64 KB", jumpingBitmap(8000, 8000));
    hostile("BMP: one bit, a real 2000 x 260 in 64 KB", encoded(QImage(2000, 260, QImage::Format_Mono), "BMP"));
    // Icons
    {
        QByteArray icon = encoded(QImage(16, 16, QImage::Format_ARGB32), "ICO");
        icon[6] = 0;
        icon[7] = 0;
        qToLittleEndian<quint32>(8000, icon.data() + 22 + 4);
        qToLittleEndian<quint32>(16000, icon.data() + 22 + 8);
        hostile("ICO: header claiming 8000 x 8000", icon);
        QImage big(128, 128, QImage::Format_ARGB32);
        big.fill(Qt::red);
        hostile("ICO: a real 128 x 128", encoded(big, "ICO"));
    }
    // What is no picture
    {
        hostile("XBM: 8000 x 8000 with one byte", xbmClaiming(8000, 8000));
        QByteArray path = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4000\" height=\"4000\"><path stroke=\"#000\" "
                          "stroke-width=\"900\" fill=\"none\" d=\"M0 0";
        while (path.size() < 49 * 1024)
            path += " L" + QByteArray::number(path.size() % 4000) + " " + QByteArray::number((path.size() * 7) % 4000);
        path += "\"/></svg>";
        hostile("SVG: a 49 KB path with a thick stroke", path);
        hostile("SVG: the same gzipped", gzipped(path));
    }
    // Metafiles
    if (metafilesSupported(Kind::Wmf)) {
        hostile("WMF: 64 KB of rectangles", rectangles(64 * 1024 / 14));
        hostile("WMF: a frame of 250 feet", placeableWmf(30000, 30000, 10));
        hostile("WMF: 64 KB of lines far outside the frame", wmfLinesFarOut(64 * 1024));
    }
    // EMF: an honest page, then what costs more than its header says.
    const QByteArray loneRestore = emfRecord(34, {-1});
    if (metafilesSupported(Kind::Emf)) {
        const struct {
            const char *what;
            QByteArray bytes;
        } emfRows[] = {
            {"EMF: 64 KB of rectangles on an A4 page", emfPage(emfRecordsOf(64 * 1024, emfRectangleAt))},
            {"EMF: four lines far outside the frame",
             emfPicture(emfRecord(27, {10, 10}) + emfRecord(54, {20, 4390912}) + emfRecord(27, {30, 10})
                        + emfRecord(54, {40, 4390912}) + emfRecord(27, {50, 10}) + emfRecord(54, {60, 4390912})
                        + emfRecord(27, {70, 10}) + emfRecord(54, {80, 4390912}))},
            {"EMF: 64 KB of lines far outside the frame", emfPage(emfRecordsOf(64 * 1024, emfLineFarOut))},
            {"EMF: the same lines ending at the frame's edge", emfPage(emfRecordsOf(64 * 1024, emfLineToEdge))},
            {"EMF: nine states restored that were never saved",
             emfPicture(emfSolidBrush(1, 0x000000FF) + emfRectangle(10, 10, 180, 86) + loneRestore.repeated(9))},
            {"EMF: 2,600 rectangles, eight lone restores among them",
             emfPage(emfRecordsOf(2600 * 24, [&](int i) {
                 return (i % 325 == 160 ? loneRestore : QByteArray()) + emfRectangleAt(i);
             }))},
            {"EMF: 64 KB of rectangles, four lone restores among them",
             emfPage(emfRecordsOf(64 * 1024, [&](int i) {
                 return (i % 700 == 350 ? loneRestore : QByteArray()) + emfRectangleAt(i);
             }))},
            {"EMF: 64 KB of path brackets", emfPage(emfRecordsOf(64 * 1024, [](int i) {
                 return emfRecord(EmfBeginPath) + emfRectangleAt(i) + emfRecord(EmfEndPath) + emfUsePath(EmfFillPath);
             }))},
        };
        for (const auto &row : emfRows)
            hostile(row.what, row.bytes);
    }

    // Polygons zigzagging down an A3 page: Qt's rasterizer spent the polygon's edges times its rows
    // many times over; and a world transform that overflows, refused before any conversion.
    if (metafilesSupported(Kind::Emf)) {
        for (int kb : {1, 4, 64})
            hostile(QStringLiteral("EMF: a polygon zigzagging down an A3 page, %1 KB").arg(kb).toLatin1().constData(),
                    emfZigzag(kb * 1024 + 60));
        hostile("EMF: a world transform that overflows", emfOverflowingTransform());
        // A few bytes covering an A3 page again and again.
        const struct {
            const char *what;
            QByteArray (*one)(int);
        } covering[] = {
            {"ellipses over an A3 page", emfPageEllipse},
            {"rectangles over an A3 page", emfPageRectangle},
            {"a pixel stretched over an A3 page", emfStretchedPixel},
            {"stars as large as an A3 page", emfPageStar},
            {"polygons zigzagging down an A3 page", emfPageZigzag},
            {"polygons of thin bars down an A3 page", emfPageBars},
            {"regions of thin bars down an A3 page inverted", emfPageBarsInverted},
            {"inverting lines down an A3 page", emfPageInvertingLine},
        };
        for (const auto &c : covering) {
            for (int kb : {4, 64})
                hostile(QStringLiteral("EMF: %1, %2 KB").arg(QLatin1String(c.what)).arg(kb).toLatin1().constData(),
                        emfA3(kb * 1024, c.one));
        }
        // A dashed geometric pen two units wide (PS_GEOMETRIC | PS_DASH), its dashes many to a line.
        const QByteArray dashedPen = emfRecord(95, {2, 0, 0, 0, 0, 0x10001, 2, 0, 0, 0, 0}) + emfRecord(37, {2});
        for (int kb : {4, 64})
            hostile(QStringLiteral("EMF: dashed lines down an A4 page, %1 KB").arg(kb).toLatin1().constData(),
                    emfPage(dashedPen + emfRecordsOf(kb * 1024 - 44, [](int i) { return emfLineDownThePage(i, true); })));
    }
    if (metafilesSupported(Kind::Wmf)) {
        for (int kb : {4, 64})
            hostile(QStringLiteral("WMF: a polygon zigzagging down an A3 page, %1 KB").arg(kb).toLatin1().constData(),
                    wmfZigzag(kb * 1024));
    }

    // Wide pens in slanted lines as tall as the page: Qt's rasterizer walked each such line once for
    // every band of a few dozen rows it crossed, so that it cost some fifty times its pixels. Its
    // target is the same lines upright, which Qt rasterizes at the cost of their pixels: some 340
    // lines of five pixels down a whole page, drawn within the budget of their bytes (64 KB of them
    // are more ink than 0.3 s draws, slanted or not, and are refused).
    if (metafilesSupported(Kind::Emf) && (wanted("EMF: 12 KB of wide lines") || wanted("EMF: the same lines slanted"))) {
        const auto page = [](bool slanted) {
            return emfPage(emfWidePen() + emfRecordsOf(12 * 1024 - 44, [=](int i) { return emfLineDownThePage(i, slanted); }));
        };
        const QByteArray slanted = page(true), upright = page(false);
        std::printf("\nWide pens down an A4 page (target: slanted lines cost at most %d times the same lines upright)\n",
                    kFewTimes);
        const Measure u = inChildMeasured([&] { return decode(upright); });
        const Measure m = inChildMeasured([&] { return decode(slanted); });
        const Measure p = pictureMeasured(slanted);
        std::printf("%-58s %7lld  %6.3f s %7.1f MiB  %s\n", "EMF: 12 KB of wide lines upright down an A4 page",
                    qlonglong(upright.size()), u.seconds, u.megabytes, u.ok ? "drawn" : "NOT DRAWN");
        const double times = m.seconds / std::max(u.seconds, 0.001);
        const bool late = !u.ok || !m.ok || times > kFewTimes;
        over = over || late;
        std::printf("%-58s %7lld  %6.3f s %7.1f MiB  %4.1f x  picture object %6.3f s %7.1f MiB  %s%s\n",
                    "EMF: the same lines slanted across the page", qlonglong(slanted.size()), m.seconds, m.megabytes, times,
                    p.seconds, p.megabytes, m.ok ? "drawn" : "NOT DRAWN", late ? "  OVER TARGET" : "");
    }

    // Strokes that cost Qt more than their points: arcs as large as the page (Qt flattens each curve
    // and strokes it), lines drawn with a pen as wide as a finger, lines that climb a few pixels
    // across the page (Qt's rasterizer spends on each pixel they run across). Each is priced by what
    // it costs to draw, so that one of 64 KB is drawn or refused within the budget of its bytes, and
    // a larger one costs a few times an honest page of its bytes.
    if (metafilesSupported(Kind::Emf) && wanted("Strokes")) {
        const QByteArray honestSmall = emfPage(emfRecordsOf(64 * 1024, emfRectangleAt));
        const QByteArray honestLarge = emfPage(emfRecordsOf(400 * 1024, emfRectangleAt));
        const auto stroked = [](int bytes, int pen, QByteArray (*one)(int)) {
            return emfPage(emfGeometricPen(pen) + emfRecordsOf(bytes - 44, one));
        };
        const struct {
            const char *what;
            QByteArray bytes;
        } rows[] = {
            {"EMF: 1,600 arcs as large as the page, pen of 3 units", stroked(64 * 1024, 3, emfPageArc)},
            {"EMF: 1,800 slanted lines, pen of 40 units", stroked(64 * 1024, 40, [](int i) { return emfLineDownThePage(i, true); })},
            {"EMF: 1,800 lines climbing 3 units across the page", stroked(64 * 1024, 1, emfLineAcross)},
            {"EMF: 10,000 arcs as large as the page, 400 KB", stroked(400 * 1024, 3, emfPageArc)},
            {"EMF: 11,000 lines climbing across the page, 400 KB", stroked(400 * 1024, 1, emfLineAcross)},
            {"EMF: a dashed zigzag of 1.1 million edges, 200 KB", emfPage(dashedZigzags(1, 360, 50, 200 * 1024))},
        };
        const Measure small = inChildMeasured([&] { return decode(honestSmall); });
        const Measure large = inChildMeasured([&] { return decode(honestLarge); });
        std::printf("\nStrokes priced by what they cost (target: 64 KB within 0.3 s; 400 KB within %d times the honest page "
                    "of rectangles of its bytes)\n", kFewTimes);
        std::printf("%-58s %7lld  %6.3f s %7.1f MiB  %s\n", "EMF: 64 KB of rectangles on an A4 page (honest)",
                    qlonglong(honestSmall.size()), small.seconds, small.megabytes, small.ok ? "drawn" : "NOT DRAWN");
        std::printf("%-58s %7lld  %6.3f s %7.1f MiB  %s\n", "EMF: 400 KB of rectangles on an A4 page (honest)",
                    qlonglong(honestLarge.size()), large.seconds, large.megabytes, large.ok ? "drawn" : "NOT DRAWN");
        over = over || !small.ok || !large.ok;
        for (const auto &row : rows) {
            const Measure m = inChildMeasured([&] { return decode(row.bytes); });
            const bool isSmall = row.bytes.size() <= 64 * 1024;
            const double times = m.seconds / std::max((isSmall ? small : large).seconds, 0.001);
            const bool late = isSmall ? m.seconds > 0.3 : times > kFewTimes;
            over = over || late;
            std::printf("%-58s %7lld  %6.3f s %7.1f MiB  %4.1f x  %s%s\n", row.what, qlonglong(row.bytes.size()), m.seconds,
                        m.megabytes, times, m.ok ? "drawn" : "refused", late ? "  OVER TARGET" : "");
        }
    }

    // Dotted and dashed pens: Qt lays out every dash and fills it, so that a few bytes of dotted shapes
    // as large as the page cost it seconds, and page-size ellipse outlines: drawn at the scale an A4
    // page is drawn at (not quite the same across as down), and at the same scale across as down (an
    // EMF whose bounds are its frame, a WMF without the placeable header, drawn at its own size). Each
    // within the targets of a hostile file; honest pages of dotted and dashed rules and shapes are
    // drawn.
    if (metafilesSupported(Kind::Emf) && metafilesSupported(Kind::Wmf)) {
        const auto a4 = [](const QByteArray &records) { return emfPage(records); };
        const auto whole = [](const QByteArray &records) { return emfOnWholePage(records, 816, 1056); };
        // Ellipses and lines as large as an A4 page (793 × 1122 units) or a Letter one (816 × 1056).
        const auto ellipses = [](int count, int width, int height) {
            QByteArray records;
            for (int i = 0; i < count; ++i)
                records += emfEllipse(i % 5, i % 3, width - 3 - i % 7, height - 2 - i % 11);
            return records;
        };
        const auto lines = [](int count, int width, int height) {
            QByteArray records;
            for (int i = 0; i < count; ++i)
                records += emfPolyline16({QPoint((i * 7) % (width - 30), 2), QPoint((i * 13 + 300) % (width - 30), height - 2)});
            return records;
        };
        const QByteArray dotted = emfPen(2, 2, 1) + emfHollowBrush(), thick = emfPen(2, 0, 3, true) + emfHollowBrush();
        // A WMF of an A4 page at 100 units an inch (827 × 1169), or of one in twips without the
        // placeable header (11,906 × 16,838).
        const auto wmfEllipses = [](int count, int width, int height) {
            QByteArray records;
            for (int i = 0; i < count; ++i)
                records += wmfEllipse(i % 5, i % 3, width - 3 - i % 7, height - 2 - i % 11);
            return records;
        };
        const auto wmfA4 = [](const QByteArray &records) { return wmfOf(records, 827, 1169, 100, 2); };
        const auto wmfOwnSize = [](const QByteArray &records) { return plainWmf(records, 11906, 16838); };
        const struct {
            const char *what;
            QByteArray bytes;
        } dottedRows[] = {
            {"EMF: 50 dotted ellipses as large as the page, 1.4 KB", a4(dotted + ellipses(50, 793, 1122))},
            {"EMF: 400 dotted ellipses as large as the page, 9.8 KB", a4(dotted + ellipses(400, 793, 1122))},
            {"EMF: 800 dotted ellipses as large as the page, 19 KB", a4(dotted + ellipses(800, 793, 1122))},
            {"EMF: 1,800 dotted lines down the page, 64 KB", a4(dotted + lines(1800, 793, 1122))},
            {"EMF: 1,300 ellipse outlines as large as the page, pen of 3", a4(thick + ellipses(1300, 793, 1122))},
            {"EMF, whole page: 50 dotted ellipses as large as the page", whole(dotted + ellipses(50, 816, 1056))},
            {"EMF, whole page: 400 dotted ellipses as large as the page", whole(dotted + ellipses(400, 816, 1056))},
            {"EMF, whole page: 800 dotted ellipses as large as the page", whole(dotted + ellipses(800, 816, 1056))},
            {"EMF, whole page: 1,800 dotted lines down the page", whole(dotted + lines(1800, 816, 1056))},
            {"EMF, whole page: 1,300 ellipse outlines, pen of 3", whole(thick + ellipses(1300, 816, 1056))},
            {"WMF: 200 dotted ellipses as large as the page, 2.9 KB", wmfA4(wmfPen(2, 1, 0) + wmfHollowBrush(1) + wmfEllipses(200, 827, 1169))},
            {"WMF: 1,300 ellipse outlines as large as the page, pen of 40",
             wmfA4(wmfPen(0, 40, 0) + wmfHollowBrush(1) + wmfEllipses(1300, 827, 1169))},
            {"WMF, own size: 200 dotted ellipses as large as the page",
             wmfOwnSize(wmfPen(2, 15, 0) + wmfHollowBrush(1) + wmfEllipses(200, 11906, 16838))},
            {"EMF: 3 dashed zigzags past the picture's edge, 64 KB", a4(dashedZigzags(3, 100, -5, 64 * 1024))},
            {"WMF, own size: 1,300 ellipse outlines, pen of 40 pixels",
             wmfOwnSize(wmfPen(0, 600, 0) + wmfHollowBrush(1) + wmfEllipses(1300, 11906, 16838))},
        };
        std::printf("\nDotted pens and page-size outlines (targets as above: a decode within 0.3 s, a picture object within 1 s)\n");
        for (const auto &row : dottedRows)
            hostile(row.what, row.bytes);

        // Three dotted ellipses and a dash-dotted frame.
        const auto shapes = [](int width, int height) {
            return emfPen(2, 2, 1) + emfHollowBrush() + emfEllipse(40, 40, width - 40, height / 2)
                   + emfEllipse(100, height / 2 + 20, width - 100, height - 40) + emfEllipse(width / 3, height / 3, width / 2, height / 2)
                   + emfPen(2, 3, 1) + emfRectangle(10, 10, width - 10, height - 10);
        };
        const struct {
            const char *what;
            QByteArray bytes;
        } honestRows[] = {
            {"EMF: a form of 44 dotted and dashed rules (honest)", a4(ruledForm(793, 1122))},
            {"EMF, whole page: 44 dotted and dashed rules (honest)", whole(ruledForm(816, 1056))},
            {"EMF: three dotted ellipses and a frame (honest)", a4(shapes(793, 1122))},
            {"EMF, whole page: three dotted ellipses and a frame (honest)", whole(shapes(816, 1056))},
        };
        std::printf("\nHonest pages of dotted and dashed pens (each must be drawn, within the targets above)\n");
        for (const auto &row : honestRows) {
            if (!wanted(row.what))
                continue;
            const Measure d = inChildMeasured([&] { return decode(row.bytes); });
            const Measure p = pictureMeasured(row.bytes);
            const bool late = !d.ok || !p.ok || d.seconds > 0.3 || p.seconds > 1;
            over = over || late;
            std::printf("%-58s %7lld  %6.3f s %7.1f MiB  %6.3f s %7.1f MiB  %s%s\n", row.what, qlonglong(row.bytes.size()),
                        d.seconds, d.megabytes, p.seconds, p.megabytes, d.ok ? "drawn" : "NOT DRAWN", late ? "  OVER TARGET" : "");
        }
    }

    // Honest pages that Qt is slow to draw: text, which Qt SVG draws as the outlines of its glyphs
    // (each laid out and made whether it shows or not), and thin lines under a scale that differs
    // across and down. 16 KB of text and 12 KB of lines must be drawn within 0.3 s; 64 KB of each
    // takes Qt more than that (0.75 to 0.85 s) and is refused within it, as a hostile page of the
    // same cost is.
    if (metafilesSupported(Kind::Emf)) {
        std::printf("\nHonest A4 pages (target: within 0.3 s; the smaller drawn)\n");
        const QByteArray font = emfFont(2, utf16(QStringLiteral("MS Mincho")), 128, -16);
        const struct {
            const char *what;
            QByteArray bytes;
            bool drawn;
        } honestRows[] = {
            {"EMF: 16 KB of text, lines of sixty kanji", emfPage(font + emfRecordsOf(16 * 1024 - 120, emfTextLine)), true},
            {"EMF: 12 KB of thin slanted lines down the page", emfPage(emfRecordsOf(12 * 1024, emfThinLine)), true},
            {"EMF: 64 KB of text, lines of sixty kanji", emfPage(font + emfRecordsOf(64 * 1024 - 120, emfTextLine)), false},
            {"EMF: 64 KB of thin slanted lines down the page", emfPage(emfRecordsOf(64 * 1024, emfThinLine)), false},
        };
        for (const auto &row : honestRows) {
            if (!wanted(row.what))
                continue;
            const Measure m = inChildMeasured([&] { return decode(row.bytes); });
            const bool late = (row.drawn && !m.ok) || m.seconds > 0.3;
            over = over || late;
            std::printf("%-58s %7lld  %6.3f s %7.1f MiB  %s%s\n", row.what, qlonglong(row.bytes.size()), m.seconds, m.megabytes,
                        m.ok ? "drawn" : row.drawn ? "NOT DRAWN" : "refused", late ? "  OVER TARGET" : "");
        }
    }

    over = workBeyondTheCanvas() || over;

    std::printf("\nReal page scans, A4 (each must load whole)\n");
    std::printf("%-34s %10s  %-24s %-36s\n", "", "bytes", "decode", "picture object (x its image)");
    for (int dpi : {300, 600}) {
        if ((quick && dpi == 600) || !wanted("page scans"))
            break;
        for (ScanKind kind : {ScanKind::Colour, ScanKind::Grey, ScanKind::OneBit}) {
            const QImage scan = pageScan(dpi, kind);
            const char *kindName = kind == ScanKind::Colour ? "colour" : kind == ScanKind::Grey ? "grey" : "one bit";
            for (const char *format : {"BMP", "JPG", "GIF", "PNG"}) {
                const QByteArray bytes = std::strcmp(format, "GIF") == 0 ? gifOfImage(scan) : encoded(scan, format);
                const Measure d = inChildMeasured([&] { return readRaster(bytes); });
                const Measure p = pictureMeasured(bytes);
                const bool whole = d.ok && d.width == scan.width() && d.height == scan.height() && p.ok;
                over = over || !whole;
                const double imageMb = double(readRaster(bytes).sizeInBytes()) / (1024 * 1024);
                std::printf("%4d dpi %-8s %-4s %20lld  %6.3f s %8.1f MiB  %6.3f s %8.1f MiB (%4.1f)  %s\n", dpi, kindName,
                            format, qlonglong(bytes.size()), d.seconds, d.megabytes, p.seconds, p.megabytes,
                            imageMb > 0 ? p.megabytes / imageMb : 0.0, whole ? "whole" : "NOT LOADED");
            }
        }
    }

    if (metafilesSupported(Kind::Emf) && (wanted("EMF: rectangles on an A4 page (honest)") || wanted("1 MB"))) {
        // Each 1 MB file against an honest picture of the same page and bytes.
        const int megabyte = 1024 * 1024;
        const QByteArray honest = emfPage(emfRecordsOf(megabyte, emfRectangleAt));
        const struct {
            const char *what;
            QByteArray bytes;
        } largeRows[] = {
            {"EMF: lines far outside the frame", emfPage(emfRecordsOf(megabyte, emfLineFarOut))},
            {"EMF: the same lines ending at the frame's edge", emfPage(emfRecordsOf(megabyte, emfLineToEdge))},
            {"EMF: rectangles, a lone restore in every 500", emfPage(emfRecordsOf(megabyte, [&](int i) {
                 return (i % 500 == 250 ? loneRestore : QByteArray()) + emfRectangleAt(i);
             }))},
            {"EMF: path brackets", emfPage(emfRecordsOf(megabyte, [](int i) {
                 return emfRecord(EmfBeginPath) + emfRectangleAt(i) + emfRecord(EmfEndPath) + emfUsePath(EmfFillPath);
             }))},
            {"EMF: a polygon zigzagging down the page", emfZigzag(megabyte, false)},
            {"WMF: a polygon zigzagging down an A3 page", wmfZigzag(megabyte)},
        };
        std::printf("\nMetafiles of 1 MB against an honest page of rectangles (target: a few times its cost, at most %d)\n",
                    kFewTimes);
        const Measure base = inChildMeasured([&] { return decode(honest); });
        std::printf("%-58s %7lld  %6.3f s %7.1f MiB  %s\n", "EMF: rectangles on an A4 page (honest)", qlonglong(honest.size()),
                    base.seconds, base.megabytes, base.ok ? "drawn" : "NOT DRAWN");
        over = over || !base.ok;
        for (const auto &row : largeRows) {
            const Measure m = inChildMeasured([&] { return decode(row.bytes); });
            const double times = m.seconds / std::max(base.seconds, 0.001);
            const bool late = times > kFewTimes;
            over = over || late;
            std::printf("%-58s %7lld  %6.3f s %7.1f MiB  %4.1f x  %s%s\n", row.what, qlonglong(row.bytes.size()), m.seconds,
                        m.megabytes, times, m.ok ? "drawn" : "refused", late ? "  OVER TARGET" : "");
        }
    }

    if (metafilesSupported(Kind::Wmf) && wanted("Large metafiles")) {
        const QByteArray large = rectangles(430000);
        const QByteArray within = rectangles(100000);
        std::printf("\nLarge metafiles (%.1f MB and %.1f MB)\n", large.size() / 1e6, within.size() / 1e6);
        const Measure refused = inChildMeasured([&] { return decode(large); });
        std::printf("%-58s %8.3f s %8.1f MiB %s\n", "WMF of 430,000 rectangles (SVG over its limit)", refused.seconds,
                    refused.megabytes, refused.ok ? "UNEXPECTED" : "refused");
        const Measure drawn = inChildMeasured([&] { return decode(within); });
        std::printf("%-58s %8.3f s %8.1f MiB %s\n", "WMF of 100,000 rectangles", drawn.seconds, drawn.megabytes,
                    drawn.ok ? "drawn" : "UNEXPECTED");
    }
    if (metafilesSupported(Kind::Emf) && metafilesSupported(Kind::Wmf)) {
        const QByteArray save = emfSaveDc(), scale4 = emfScaleBy(4), scale2 = emfScaleBy(2);
        // 256 states saved, saves and restores of one state up to the bytes, then each of the 256
        // restored: every restore goes back past every save made since.
        auto pastManySaves = [&](int bytes) {
            QByteArray records = emfSolidBrush(1, 0x000000FF) + save.repeated(256);
            const QByteArray pair = save + emfRecord(34, {-1});
            records += pair.repeated((bytes - 256 * 8 - 256 * 12 - 24 - 200) / 20);
            for (int i = 0; i < 256; ++i)
                records += emfRecord(34, {-1}) + emfRectangleAt(i);
            return emfPage(records);
        };
        auto emfFlood = [&](qint64 bytes) { return emfPage(emfSolidBrush(1, 0x000000FF) + save.repeated(bytes / 8 - 8) + emfRectangleAt(0)); };
        ByteBuilder wmfSave;
        wmfSave.i32(3).i16(0x001E);
        auto wmfFlood = [&](int bytes) {
            ByteBuilder r;
            r.i32(7).i16(0x02FC).i16(0).i32(0x00336699).i16(0);  // CREATEBRUSHINDIRECT
            r.i32(4).i16(0x012D).i16(0);                         // SELECTOBJECT 0
            r.raw(wmfSave.bytes().repeated(bytes / 6 - 20));
            r.i32(7).i16(0x041B).i16(400).i16(400).i16(100).i16(100);
            return wmfOf(r.bytes(), 14400, 9600, 1440);
        };
        auto honestEmf = [] { return emfPage(emfRecordsOf(1024 * 1024, emfRectangleAt)); };
        auto honestWmf = [] { return rectangles(1024 * 1024 / 14); };
        using Make = std::function<QByteArray()>;
        const struct {
            const char *what;
            Make make;
            int honest;  // the honest page of the same bytes its time is held to: 1 EMF, 2 WMF, 0 none
            bool drawn;  // whether it is to be drawn (else refused)
        } rows[] = {
            {"EMF: 64 KB of states saved, never restored", [&] { return emfFlood(64 * 1024); }, 0, true},
            {"EMF: 256 states restored past 64 KB of saves", [&] { return pastManySaves(64 * 1024); }, 0, true},
            {"EMF: 500 rounds of two saves, scale 2, restore of five",
             [&] {
                 return emfPage(emfSolidBrush(1, 0x000000FF)
                                + (save + save + scale2 + emfRecord(34, {-5}) + emfRectangleAt(7)).repeated(500));
             },
             0, true},
            {"EMF: 200 objects, each scaled in a state restored by depth",
             [&] {
                 return emfPage(emfSolidBrush(1, 0x000000FF)
                                + (save + scale4 + emfRectangleAt(3) + emfRecord(34, {1}) + emfRectangleAt(5)).repeated(200));
             },
             0, true},
            {"WMF: 64 KB of states saved, never restored", [&] { return wmfFlood(64 * 1024); }, 0, true},
            {"EMF: 1 MB of states saved, never restored", [&] { return emfFlood(1024 * 1024); }, 1, true},
            {"EMF: 256 states restored past 1 MB of saves", [&] { return pastManySaves(1024 * 1024); }, 1, true},
            {"WMF: 1 MB of states saved, never restored", [&] { return wmfFlood(1024 * 1024); }, 2, true},
            {"EMF: 16 MB of states saved, never restored", [&] { return emfFlood(16 * 1024 * 1024); }, 0, true},
            {"EMF: 32 MB of states saved, never restored", [&] { return emfFlood(32 * 1024 * 1024); }, 0, true},
            {"WMF: 16 MB of states saved, never restored", [&] { return wmfFlood(16 * 1024 * 1024); }, 0, true},
            {"EMF: 128 MB of states saved (beyond what is converted)", [&] { return emfFlood(128 * 1024 * 1024); }, 0, false},
        };
        auto rowWanted = [](const char *what) { return wanted(what) || wanted("saved states"); };
        if (std::none_of(std::begin(rows), std::end(rows), [&](const auto &row) { return rowWanted(row.what); }))
            return millions(over) ? 1 : 0;
        // Saved states: floods of saves never restored, states restored past many saves, the
        // transforms of restored states; the program's own cost and its helpers' (the largest).
        std::printf("\nSaved states (targets: up to 64 KB, 0.3 s and 100 MB each; 1 MB, a few times an honest page of the same\n"
                    "bytes; a flood of megabytes, at most twice its bytes in the program and drawn within the limits, or refused\n"
                    "for its size by the converter)\n");
        std::printf("%-58s %10s  %-22s %-14s %s\n", "", "bytes", "decode", "helpers", "");
        const WithHelpers honest[] = {{}, decodedWithHelpers(honestEmf), decodedWithHelpers(honestWmf)};
        for (int k : {1, 2})
            std::printf("%-58s %10lld  %6.3f s %7.1f MiB  %7.1f MiB  %s\n",
                        k == 1 ? "EMF: 1 MB of rectangles on an A4 page (honest)" : "WMF: 1 MB of rectangles (honest)",
                        qlonglong(honest[k].bytes), honest[k].own.seconds, honest[k].own.megabytes, honest[k].helperMegabytes,
                        honest[k].own.ok ? "drawn" : "NOT DRAWN");
        for (const auto &row : rows) {
            if (!rowWanted(row.what))
                continue;
            const WithHelpers m = decodedWithHelpers(row.make);
            const double mb = m.bytes / (1024.0 * 1024.0);
            bool late = m.own.ok != row.drawn;
            if (m.bytes <= 64 * 1024)
                late = late || m.own.seconds > 0.3 || m.own.megabytes > 100 || m.helperMegabytes > 100;
            else if (row.honest > 0)
                late = late || m.own.seconds > kFewTimes * honest[row.honest].own.seconds;
            else
                late = late || m.own.megabytes > 2 * mb + 16;
            over = over || late;
            std::printf("%-58s %10lld  %6.3f s %7.1f MiB  %7.1f MiB  %s%s\n", row.what, qlonglong(m.bytes), m.own.seconds,
                        m.own.megabytes, m.helperMegabytes, m.own.ok ? "drawn" : "refused", late ? "  OVER TARGET" : "");
        }
    }
    return millions(over) ? 1 : 0;
}
