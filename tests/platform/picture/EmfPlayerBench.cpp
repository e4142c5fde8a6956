// Not a test: prints, for honest pages and for files made to cost, the processor time the player
// takes to draw each (in-process, as the drawing process draws it: checked, canvas and records) and
// the units its budget charged, so that the rates of EmfPlayer.cpp can be checked against this
// machine: a price below the time (ratio > 1 ns a unit) lets a file cost more than its allowance.
//
//     ostrel_emf_player_bench [name filter]
//     ostrel_emf_player_bench FILE.emf...   (files of one's own, each a hostile row; .wmf read as a WMF)

#include "platform/picture/DrawBudget.h"
#include "platform/picture/EmfPlayer.h"
#include "platform/picture/MetafileWmf.h"
#include "platform/picture/PictureLoader.h"
#include "support/ByteBuilder.h"
#include "support/MetafileFixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <ctime>
#include <functional>

using namespace testsupport;

namespace {

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// An EMF of an A4 page (794 × 1123 pixels at 96 an inch) of the records.
QByteArray a4(const QByteArray &records)
{
    int count = 0;
    for (qsizetype at = 0; at + 8 <= records.size(); ++count)
        at += std::max<qsizetype>(8, qsizetype(uchar(records[at + 4]) | uchar(records[at + 5]) << 8 | uchar(records[at + 6]) << 16));
    QByteArray emf = emfOf(records, count, 21000, 29700, 8);
    const auto put = [&](int at, qint32 v) {
        for (int b = 0; b < 4; ++b)
            emf[at + b] = char((v >> (8 * b)) & 0xFF);
    };
    put(72, 960), put(76, 960), put(80, 254), put(84, 254);
    return emf;
}

// Records one after another until they fill bytes.
QByteArray filling(int bytes, const std::function<QByteArray(int)> &one)
{
    QByteArray r;
    for (int i = 0; r.size() < bytes; ++i)
        r += one(i);
    return r;
}

QByteArray pen(int index, quint32 style, int width, const QList<int> &dashes = {})
{
    ByteBuilder r;
    r.i32(95).i32(52 + 4 * int(dashes.size())).i32(index).i32(0).i32(0).i32(0).i32(0);
    r.i32(0x10000 | style).i32(width).i32(0).i32(0).i32(0).i32(int(dashes.size()));
    for (int d : dashes)
        r.i32(d);
    return r.bytes() + emfRecord(37, {index});
}

QByteArray polyline16(int type, const QList<QPoint> &points)
{
    ByteBuilder r;
    r.i32(type).i32(28 + 4 * int(points.size())).i32(0).i32(0).i32(0).i32(0).i32(int(points.size()));
    for (const QPoint &p : points)
        r.i16(p.x()).i16(p.y());
    return r.bytes();
}

// A region record (FILLRGN 71, FRAMERGN 72, INVERTRGN 73, PAINTRGN 74) of the rectangles, with the
// fields its type has after the region's size (a brush, a frame's width and height).
QByteArray regionData(const QList<QRect> &rects)
{
    ByteBuilder data;
    data.i32(32).i32(1).i32(int(rects.size())).i32(16 * int(rects.size())).i32(0).i32(0).i32(794).i32(1123);
    for (const QRect &r : rects)
        data.i32(r.left()).i32(r.top()).i32(r.right() + 1).i32(r.bottom() + 1);
    return data.bytes();
}
QByteArray regionRecord(int type, const QList<QRect> &rects, const QList<int> &fields = {})
{
    const QByteArray data = regionData(rects);
    ByteBuilder r;
    r.i32(type).i32(28 + 4 * int(fields.size()) + int(data.size())).i32(0).i32(0).i32(794).i32(1123).i32(int(data.size()));
    for (int f : fields)
        r.i32(f);
    r.raw(data);
    return r.bytes();
}
// EXTSELECTCLIPRGN of the rectangles (device pixels), RGN_COPY or the mode given.
QByteArray clipRegion(const QList<QRect> &rects, int mode = 5)
{
    const QByteArray data = regionData(rects);
    ByteBuilder r;
    r.i32(75).i32(16 + int(data.size())).i32(int(data.size())).i32(mode).raw(data);
    return r.bytes();
}
// Bars a pixel wide down the page, every other pixel, and rows a pixel high across it.
QList<QRect> grid(int columns, int rows)
{
    QList<QRect> rects;
    for (int i = 0; i < columns; ++i)
        rects.append(QRect(2 * i, 0, 1, 1123));
    for (int j = 0; j < rows; ++j)
        rects.append(QRect(0, 2 * j, 794, 1));
    return rects;
}
// Bars down the page and far past it, cut by rows across them all: each gap between two rows a
// band of every bar.
QList<QRect> cutBars(int count)
{
    QList<QRect> rects;
    for (int i = 0; i < count; ++i)
        rects.append(QRect(2 * i - 1917, -1917, 1, 1123 + 2 * 1917));
    for (int j = 0; j < count; ++j)
        rects.append(QRect(-1917, 2 * j - 1917, 2 * count, 1));
    return rects;
}

// Thin bars the height of the page, side by side across it.
QList<QRect> bars(int count)
{
    QList<QRect> r;
    for (int i = 0; i < count; ++i)
        r.append(QRect(i * 794 / count, 0, std::max(1, 794 / count / 2), 1123));
    return r;
}

QByteArray polyPolygon16(const QList<QRect> &rects)
{
    ByteBuilder r;
    r.i32(91).i32(32 + 4 * int(rects.size()) + 16 * int(rects.size())).i32(0).i32(0).i32(794).i32(1123);
    r.i32(int(rects.size())).i32(4 * int(rects.size()));
    for (int i = 0; i < rects.size(); ++i)
        r.i32(4);
    for (const QRect &b : rects)
        r.i16(b.left()).i16(b.top()).i16(b.right() + 1).i16(b.top()).i16(b.right() + 1).i16(b.bottom() + 1).i16(b.left()).i16(b.bottom() + 1);
    return r.bytes();
}

// Points going up and down the page, count of them across it.
QList<QPoint> upAndDown(int count)
{
    QList<QPoint> points;
    for (int i = 0; i < count; ++i)
        points.append(QPoint(i * 794 / count, i % 2 ? 1123 : 0));
    return points;
}

// Bézier curves at the ends of the integers (POLYBEZIER, 32-bit points).
QByteArray hugeCurves()
{
    const int points = 6001;
    ByteBuilder r;
    r.i32(2).i32(28 + 8 * points).i32(0).i32(0).i32(794).i32(1123).i32(points);
    for (qint64 i = 0; i < points; ++i)
        r.i32(qint32(i * (qint64(1) << 30) % (qint64(1) << 31))).i32(qint32(i * 7 * (qint64(1) << 28) % (qint64(1) << 31)));
    return r.bytes();
}

// STRETCHDIBITS over the page of a bitmap w × h of 8 bits a pixel, each of the one colour of its
// table, in runs (so that many pixels take few bytes), with the raster operation.
QByteArray runsOverThePage(int w, int h, QRgb colour, quint32 rop)
{
    ByteBuilder bits;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; x += 255)
            bits.u8(std::min(255, w - x)).u8(0);
        bits.u8(0).u8(0);
    }
    bits.u8(0).u8(1);
    const int n = int(bits.bytes().size()), padded = (n + 3) / 4 * 4;
    ByteBuilder r;
    r.i32(81).i32(124 + padded).i32(0).i32(0).i32(794).i32(1123).i32(0).i32(0).i32(0).i32(0).i32(w).i32(h);
    r.i32(80).i32(44).i32(124).i32(n).i32(0).i32(rop).i32(794).i32(1123);
    r.i32(40).i32(w).i32(h).i16(1).i16(8).i32(1).i32(n).i32(0).i32(0).i32(1).i32(0);
    r.u8(qBlue(colour)).u8(qGreen(colour)).u8(qRed(colour)).u8(0);
    return r.bytes() + bits.bytes() + QByteArray(padded - n, '\0');
}
// A grey mask with SRCPAINT and a picture with SRCAND over the page: drawn blended, as one.
QByteArray softMasked(int w, int h)
{
    return runsOverThePage(w, h, qRgb(0x80, 0x80, 0x80), 0xEE0086) + runsOverThePage(w, h, qRgb(0xC0, 0x40, 0x20), 0x8800C6);
}

// Logical units of a sixteenth of a page pixel (MM_ANISOTROPIC), so that shapes can be thinner
// than a pixel.
QByteArray sixteenths()
{
    return emfRecord(17, {8}) + emfRecord(9, {794 * 16, 1123 * 16}) + emfRecord(11, {794, 1123});
}
// POLYPOLYGON16 of the polygons.
QByteArray polyPolygon16Of(const QList<QList<QPoint>> &polygons)
{
    int points = 0;
    for (const auto &p : polygons)
        points += int(p.size());
    ByteBuilder r;
    r.i32(91).i32(32 + 4 * int(polygons.size()) + 4 * points).i32(0).i32(0).i32(794).i32(1123);
    r.i32(int(polygons.size())).i32(points);
    for (const auto &p : polygons)
        r.i32(int(p.size()));
    for (const auto &p : polygons)
        for (const QPoint &q : p)
            r.i16(q.x()).i16(q.y());
    return r.bytes();
}
// Bands a fifth of a pixel thick (in sixteenths) slanting across the page, count of them, each its
// own figure, rising by rise: each column they cross keeps a pixel of each.
QList<QList<QPoint>> thinBands(int count, int rise)
{
    QList<QList<QPoint>> bands;
    for (int i = 0; i < count; ++i) {
        const int y = 16 * 20 + i * (1123 - 40 - rise / 16) * 16 / std::max(1, count);
        bands.append({QPoint(0, y), QPoint(794 * 16, y + rise), QPoint(794 * 16, y + rise + 3), QPoint(0, y + 3)});
    }
    return bands;
}
// Slivers a fifth of a pixel tall across the page, one between each two rows of every other pair.
QList<QList<QPoint>> slivers(int count)
{
    QList<QList<QPoint>> r;
    for (int i = 0; i < count; ++i) {
        const int y = (2 * i + 1) * 16 + 9;
        r.append({QPoint(0, y), QPoint(794 * 16, y), QPoint(794 * 16, y + 3), QPoint(0, y + 3)});
    }
    return r;
}
// A sliver a quarter of a pixel wide and a fifth tall, between pixel centres, the corner of its
// pixel at (x, y) (sixteenths).
QList<QPoint> sliverAt(int x, int y)
{
    return {QPoint(x + 9, y + 9), QPoint(x + 13, y + 9), QPoint(x + 13, y + 12), QPoint(x + 9, y + 12)};
}

struct Case {
    const char *name;
    bool honest;
    QByteArray file;
    bool wmf = false;
};

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString filter = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    const QByteArray red = emfSolidBrush(1, 0x0000FF);
    QList<Case> cases = {
        {"honest: 64 KB of small rectangles", true,
         a4(red + filling(64 * 1024, [](int i) { return emfRectangle(20 + i % 60 * 12, 20 + i / 60 * 12, 28 + i % 60 * 12, 28 + i / 60 * 12); }))},
        {"honest: 1,800 page-tall wide lines", true,
         a4(pen(2, 0, 3) + filling(64 * 1024 - 100, [](int i) {
             return emfRecord(27, {20 + i % 750, 10}) + emfRecord(54, {20 + i % 750, 1110});
         }))},
        {"honest: a dotted and dashed form", true, a4(ruledForm(794, 1123))},
        {"honest: 64 KB of ellipses", true,
         a4(red + filling(64 * 1024, [](int i) { return emfEllipse(20 + i % 60 * 12, 20 + i / 60 * 12, 30 + i % 60 * 12, 30 + i / 60 * 12); }))},
        {"honest: 64 KB of clipped groups", true, a4(red + filling(64 * 1024, [](int i) {
             const int x = 20 + i % 30 * 25, y = 20 + i / 30 * 25;
             return emfSaveDc() + emfRecord(30, {x, y, x + 20, y + 20}) + emfEllipse(x - 5, y - 5, x + 25, y + 25) + emfRestoreDc(-1);
         }))},
        {"hostile: 64 KB of whole-page rectangles", false, a4(red + filling(64 * 1024, [](int) { return emfRectangle(0, 0, 794, 1123); }))},
        {"hostile: 64 KB of whole-page ellipses", false, a4(red + filling(64 * 1024, [](int) { return emfEllipse(-10, -10, 804, 1133); }))},
        {"hostile: a zigzag polygon across the page", false, a4(red + [] {
             QList<QPoint> points;
             for (int i = 0; i < 16000; ++i)
                 points.append(QPoint(i % 2 ? 794 : 0, i * 1123 / 16000));
             return polyline16(86, points);
         }())},
        {"hostile: dotted lines across the page", false,
         a4(pen(2, 7 | 0x200, 1, {1, 1}) + filling(64 * 1024 - 100, [](int i) {
             return emfRecord(27, {0, i % 1123}) + emfRecord(54, {794, 1123 - i % 1123});
         }))},
        {"hostile: dots 2 wide, round ends, on page ellipses", false,
         a4(pen(2, 2, 2) + emfHollowBrush() + filling(64 * 1024 - 200, [](int i) { return emfEllipse(-i % 5, -i % 3, 796 + i % 7, 1125); }))},
        {"hostile: dots 2 wide, flat ends, on page ellipses", false,
         a4(pen(2, 0x202, 2) + emfHollowBrush() + filling(64 * 1024 - 200, [](int i) { return emfEllipse(-i % 5, -i % 3, 796 + i % 7, 1125); }))},
        {"hostile: wide lines across the page", false,
         a4(pen(2, 0, 400) + filling(64 * 1024 - 100, [](int i) { return emfRecord(27, {0, i % 1123}) + emfRecord(54, {794, 1123 - i % 1123}); }))},
        {"hostile: lines reaching far", false,
         a4(pen(2, 7 | 0x200, 1, {1, 1}) + filling(64 * 1024 - 100, [](int i) {
             return emfRecord(27, {-30000000, i % 1123}) + emfRecord(54, {30000000, 1123 - i % 1123});
         }))},
        {"hostile: clip regions of many rectangles, then fills", false, a4(red + [] {
             ByteBuilder data;
             const int n = 2000;
             data.i32(32).i32(1).i32(n).i32(16 * n).i32(0).i32(0).i32(794).i32(1123);
             for (int i = 0; i < n; ++i)
                 data.i32(i % 40 * 20).i32(i / 40 * 22).i32(i % 40 * 20 + 10).i32(i / 40 * 22 + 11);
             ByteBuilder r;
             r.i32(75).i32(16 + int(data.size())).i32(int(data.size())).i32(5).raw(data.bytes());
             return r.bytes() + filling(32 * 1024, [](int) { return emfRectangle(0, 0, 794, 1123); });
         }())},
        {"hostile: clip paths of curves over and over", false, a4(red + filling(64 * 1024, [](int i) {
             return emfRecord(59) + emfEllipse(0, 0, 794, 1123) + emfRecord(60) + emfRecord(67, {i % 2 ? 1 : 5});
         }))},
        {"hostile: gradient triangles over the page", false, a4([] {
             ByteBuilder r;
             const int vertices = 3, pieces = 4000;
             r.i32(118).i32(36 + 16 * vertices + 12 * pieces).i32(0).i32(0).i32(794).i32(1123).i32(vertices).i32(pieces).i32(2);
             r.i32(0).i32(0).i16(0xFF00).i16(0).i16(0).i16(0);
             r.i32(794).i32(0).i16(0).i16(0xFF00).i16(0).i16(0);
             r.i32(0).i32(1123).i16(0).i16(0).i16(0xFF00).i16(0);
             for (int i = 0; i < pieces; ++i)
                 r.i32(0).i32(1).i32(2);
             return r.bytes();
         }())},
        {"hostile: hatched whole-page fills", false, a4(emfRecord(39, {1, 2, 0xFF0000, 5}) + emfRecord(37, {1}) + filling(64 * 1024, [](int) {
             return emfRectangle(0, 0, 794, 1123);
         }))},
        {"hostile: transparent hatched whole-page fills under R2_MASKPEN", false,
         a4(emfRecord(18, {1}) + emfRecord(20, {9}) + emfRecord(39, {1, 2, 0xFF0000, 5}) + emfRecord(37, {1})
            + emfRecord(37, {qint64(0x80000008)}) + filling(64 * 1024 - 100, [](int) { return emfRectangle(0, 0, 794, 1123); }))},
        {"hostile: saved states by the hundred with clips", false, a4(red + filling(64 * 1024, [](int i) {
             return emfSaveDc() + emfRecord(29, {i % 700, i % 1000, i % 700 + 3, i % 1000 + 3});
         }))},
        {"hostile: wide-pen lines down the page's diagonal", false,
         a4(pen(2, 0, 1) + filling(64 * 1024 - 100, [](int) { return emfRecord(27, {0, 0}) + emfRecord(54, {794, 1123}); }))},
        {"hostile: wide-pen lines down the page, narrow", false,
         a4(pen(2, 0, 1) + filling(64 * 1024 - 100, [](int) { return emfRecord(27, {0, 0}) + emfRecord(54, {20, 1123}); }))},
        {"hostile: regions of thin bars down the page painted", false,
         a4(red + filling(64 * 1024 - 3300, [](int) { return regionRecord(74, bars(200)); }))},
        {"hostile: regions of thin bars down the page framed", false,
         a4(red + filling(64 * 1024 - 3300, [](int) { return regionRecord(72, bars(200), {1, 500, 500}); }))},
        {"hostile: regions of thin bars down the page inverted", false,
         a4(red + filling(64 * 1024 - 3300, [](int) { return regionRecord(73, bars(200)); }))},
        {"hostile: a clip region of thin bars, then fills", false,
         a4(red + clipRegion(bars(400)) + filling(50 * 1024, [](int i) { return emfRectangle(i % 7, 0, 794, 1123); }))},
        {"hostile: a region of bars across rows, painted", false, a4(red + regionRecord(74, grid(397, 561)))},
        {"hostile: a clip of bars, then one of rows XORed", false,
         a4(clipRegion(grid(397, 0)) + clipRegion(grid(0, 561), 3) + emfRectangle(0, 0, 794, 1123))},
        {"hostile: a region of tall bars cut by rows across them all", false, a4(red + regionRecord(74, cutBars(2000)))},
        {"hostile: a wide pen's mitred zigzag of sharp corners", false, a4(emfRecord(58, {100}) + pen(2, 0x2000, 10) + polyline16(87, [] {
             QList<QPoint> points;
             for (int i = 0; i < 1100; ++i)
                 points.append(QPoint(100 + i / 2 % 600, i % 2 ? 420 : 400));
             return points;
         }()))},
        {"hostile: inverting lines down the page", false, a4(emfRecord(20, {6}) + filling(64 * 1024 - 100, [](int i) {
             return emfRecord(27, {i % 790, 0}) + emfRecord(54, {i % 790, 1123});
         }))},
        {"hostile: hatched thin bars down the page", false, a4(emfRecord(39, {1, 2, 0xFF0000, 5}) + emfRecord(37, {1}) + emfRecord(37, {qint64(0x80000008)})
                                                              + filling(64 * 1024 - 100, [](int i) { return emfRectangle(i % 790, 0, i % 790 + 3, 1123); }))},
        {"hostile: polygons of thin bars down the page", false,
         a4(red + filling(64 * 1024 - 16000, [](int) { return polyPolygon16(bars(800)); }))},
        {"hostile: a polygon going up and down the page", false, a4(red + polyline16(86, upAndDown(8000)))},
        {"hostile: a wide pen's polyline going up and down the page", false, a4(pen(2, 0, 1) + polyline16(87, upAndDown(8000)))},
        {"hostile: huge curves flattened", false,
         a4(emfRecord(59) + hugeCurves() + emfRecord(60) + emfRecord(65) + emfRecord(65) + emfRecord(62, {0, 0, 794, 1123}))},
        {"hostile: huge curves widened by a huge pen", false,
         a4(pen(2, 0x2000, 1 << 30) + emfRecord(59) + hugeCurves() + emfRecord(60) + emfRecord(66) + emfRecord(66)
            + emfRecord(62, {0, 0, 794, 1123}))},
        {"hostile: clip paths of thin bars over a zigzag clip path", false,
         a4(red + emfRecord(59) + polyline16(86, [] {
                QList<QPoint> points;
                for (int i = 0; i < 6000; ++i)
                    points.append(QPoint(i % 2 * 794, i * 1123 / 6000));
                return points;
            }()) + emfRecord(60) + emfRecord(67, {1})
            + filling(30 * 1024, [](int i) {
                  return emfSaveDc() + emfRecord(59) + emfRectangle(i % 790, 0, i % 790 + 3, 1123) + emfRecord(60) + emfRecord(67, {i % 5});
              }))},
        {"hostile: soft-masked pixels stretched over the page", false, a4(filling(64 * 1024 - 400, [](int) { return softMasked(2, 2); }))},
        {"hostile: soft-masked pictures of a million pixels in runs", false, a4(filling(64 * 1024 - 20000, [](int) { return softMasked(1000, 1000); }))},
        {"hostile: Bézier curves across the page", false, a4(red + [] {
             QList<QPoint> points;
             for (int i = 0; i < 16000; ++i)
                 points.append(QPoint(i % 3 == 1 ? 794 : 0, (i * 7) % 1123));
             return polyline16(85, points.mid(0, 1 + (points.size() - 1) / 3 * 3));
         }())},
        {"hostile: thin slanted bands, one polygon", false, a4(red + sixteenths() + polyPolygon16Of(thinBands(150, 16 * 300)))},
        {"hostile: thin slanted bands XORed, a polygon each", false,
         a4(red + emfRecord(20, {7}) + sixteenths() + filling(60 * 1024, [](int i) { return polyPolygon16Of(thinBands(1, 16 * (i % 1000))); }))},
        {"hostile: slivers between rows XORed under a clip of bars", false,
         a4(red + emfRecord(20, {7}) + clipRegion(grid(397, 0)) + sixteenths() + filling(50 * 1024, [](int) { return polyPolygon16Of(slivers(500)); }))},
        {"hostile: transparent hatched thin bands under R2_MASKPEN", false,
         a4(emfRecord(18, {1}) + emfRecord(20, {9}) + emfRecord(39, {1, 2, 0xFF0000, 5}) + emfRecord(37, {1}) + sixteenths()
            + filling(60 * 1024, [](int i) { return polyPolygon16Of(thinBands(1, 16 * (i % 1000))); }))},
        {"hostile: pattern-brushed thin bands under R2_NOTXORPEN", false,
         a4(emfPatternBrush(1, 0x0000FF00, 0x00FF0000) + emfRecord(20, {10}) + sixteenths()
            + filling(60 * 1024, [](int i) { return polyPolygon16Of(thinBands(1, 16 * (i % 1000))); }))},
        {"hostile: tiny slivers, a polygon each", false,
         a4(red + sixteenths() + filling(60 * 1024, [](int i) { return polyPolygon16Of({sliverAt(i % 700 * 16, i / 700 * 16)}); }))},
        {"hostile: XORed leaves across the page, thin at either end", false,
         a4(red + emfRecord(20, {7}) + sixteenths() + filling(60 * 1024, [](int i) {
             return polyline16(86, {QPoint(16 + i % 5, 16), QPoint(794 * 8, 1123 * 8 - 4000), QPoint(794 * 16 - 16, 1123 * 16 - 16),
                                    QPoint(794 * 8, 1123 * 8 + 4000)});
         }))},
        {"hostile: tiny slivers far apart XORed, a polygon each", false,
         a4(red + emfRecord(20, {7}) + sixteenths()
            + filling(60 * 1024, [](int i) { return polyPolygon16Of({sliverAt(0, 0), sliverAt(12600 - i % 7, 17800)}); }))},
    };
    // Files named on the command line are measured in place of the cases.
    QList<Case> files;
    QList<QByteArray> names;
    for (int i = 1; i < argc; ++i) {
        QFile f(QString::fromLocal8Bit(argv[i]));
        if (f.open(QIODevice::ReadOnly))
            names.append(QFileInfo(f).fileName().toLocal8Bit()),
                files.append({nullptr, false, f.readAll(), QFileInfo(f).suffix().compare(QLatin1String("wmf"), Qt::CaseInsensitive) == 0});
    }
    for (qsizetype i = 0; i < files.size(); ++i)
        files[i].name = names[i].constData();
    if (!files.isEmpty())
        cases = files;
    std::printf("%-56s %8s %10s %12s %8s\n", "picture", "KB", "CPU ms", "units (M)", "ns/unit");
    for (const Case &c : cases) {
        if (files.isEmpty() && !filter.isEmpty() && !QString::fromLatin1(c.name).contains(filter))
            continue;
        const auto *data = reinterpret_cast<const unsigned char *>(c.file.constData());
        const std::size_t size = std::size_t(c.file.size());
        const double start = cpuSeconds();
        const QImage image = platform::metafile::drawMetafile(data, size, c.wmf, platform::pictures::kMaxMetafileSide);
        const double seconds = cpuSeconds() - start;
        // The units charged: the allowance, less what a second drawing with a budget of its own
        // leaves (the same records charge the same). A WMF's are those of the EMF drawn for it: the
        // one it carries, priced by its own bytes, or the one made of its records.
        std::vector<unsigned char> drawn;
        std::size_t pricedBytes = size;
        if (c.wmf) {
            if (platform::metafile::carriedEmf(data, size, drawn))
                pricedBytes = drawn.size();
            else if (!platform::metafile::emfOfWmf(data, size, drawn))
                drawn.clear();
        }
        const unsigned char *emf = c.wmf ? drawn.data() : data;
        const std::size_t emfSize = c.wmf ? drawn.size() : size;
        const std::int64_t allowance = platform::metafile::metafileAllowance(pricedBytes);
        QImage canvas(image.isNull() ? QSize(1240, 1754) : image.size(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::white);
        platform::metafile::DrawBudget budget(allowance);
        if (emfSize > 0)
            platform::metafile::playEmf(emf, emfSize, canvas, budget);
        const double units = double(allowance - budget.left());
        std::printf("%-56s %8.1f %10.1f %12.1f %8.2f %s\n", c.name, double(size) / 1024, seconds * 1000, units / 1e6,
                    seconds * 1e9 / std::max(units, 1.0),
                    image.isNull() ? (c.honest ? "REFUSED (honest!)" : "refused") : "drawn");
    }
    return 0;
}
