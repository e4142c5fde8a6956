// The metafile player against pictures written by hand for what drawing programs seldom write:
// mapping modes, saved states restored (clip and current position among them), clip paths, open
// and closed figures, pens' dashes, caps and widths in logical units, regions and clips, hatches
// under both background modes and the binary raster operations. Each picture is drawn on a page
// whose logical units are the target's pixels (unless the case maps them otherwise) and compared
// with the picture it should be, or with the colours it should have, away from the edges of shapes.

#include "platform/picture/DrawBudget.h"
#include "platform/picture/EmfPlayer.h"
#include "support/ByteBuilder.h"
#include "support/HatchLines.h"
#include "support/MetafileFixtures.h"

#include <QImage>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>

using namespace testsupport;
using platform::metafile::DrawBudget;

namespace {

constexpr int kWidth = 192, kHeight = 96;

// An EMF of the records on a page of kWidth × kHeight pixels of a reference device of 96 pixels an
// inch across and down, with room for eight objects.
QByteArray page(const QByteArray &records)
{
    QByteArray emf = emfOnWholePage(records, kWidth, kHeight);
    const auto put = [&](int at, qint32 v) {
        for (int b = 0; b < 4; ++b)
            emf[at + b] = char((v >> (8 * b)) & 0xFF);
    };
    put(72, 960), put(76, 960), put(80, 254), put(84, 254);
    emf[56] = 8;
    return emf;
}

// The records played on a white target of the page's size.
QImage played(const QByteArray &records)
{
    const QByteArray emf = page(records);
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    DrawBudget budget(platform::metafile::metafileAllowance(std::size_t(emf.size())));
    EXPECT_TRUE(platform::metafile::playEmf(reinterpret_cast<const unsigned char *>(emf.constData()), std::size_t(emf.size()),
                                            image, budget));
    return image;
}

int distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The pixels where two pictures differ, leaving out those next to an edge of the expected one
// (where anti-aliasing and rounding may place an edge a pixel either way).
int differingAwayFromEdges(const QImage &got, const QImage &expected)
{
    int differing = 0;
    for (int y = 1; y + 1 < expected.height(); ++y)
        for (int x = 1; x + 1 < expected.width(); ++x) {
            const QRgb e = expected.pixel(x, y);
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx)
                    edge = distance(expected.pixel(x + dx, y + dy), e) > 24;
            if (!edge && distance(got.pixel(x, y), e) > 48)
                ++differing;
        }
    return differing;
}

constexpr QRgb kRed = qRgb(255, 0, 0), kGreen = qRgb(0, 255, 0), kBlue = qRgb(0, 0, 255), kWhite = qRgb(255, 255, 255),
               kBlack = qRgb(0, 0, 0), kYellow = qRgb(255, 255, 0), kCyan = qRgb(0, 255, 255), kMagenta = qRgb(255, 0, 255);

bool near(QRgb got, QRgb wanted) { return distance(got, wanted) <= 40; }

// COLORREFs.
constexpr quint32 cRed = 0x0000FF, cGreen = 0x00FF00, cBlue = 0xFF0000, cYellow = 0x00FFFF, cWhite = 0xFFFFFF;

QByteArray brush(int index, quint32 colour) { return emfSolidBrush(index, colour); }
QByteArray nullPen() { return emfStockObject(8); }
QByteArray rect(int l, int t, int r, int b) { return emfRectangle(l, t, r, b); }
QByteArray mapMode(int mode) { return emfRecord(17, {mode}); }
QByteArray windowOrg(int x, int y) { return emfRecord(10, {x, y}); }
QByteArray windowExt(int x, int y) { return emfRecord(9, {x, y}); }
QByteArray viewportOrg(int x, int y) { return emfRecord(12, {x, y}); }
QByteArray viewportExt(int x, int y) { return emfRecord(11, {x, y}); }
QByteArray moveTo(int x, int y) { return emfRecord(27, {x, y}); }
QByteArray lineTo(int x, int y) { return emfRecord(54, {x, y}); }
QByteArray intersectClip(int l, int t, int r, int b) { return emfRecord(30, {l, t, r, b}); }
QByteArray excludeClip(int l, int t, int r, int b) { return emfRecord(29, {l, t, r, b}); }

// EXTCREATEPEN of a geometric pen of the style (with its cap and join), width in logical units and
// colour, with the dashes of a user style, as object index, and SELECTOBJECT of it.
QByteArray geometricPen(int index, quint32 style, int width, quint32 colour, const QList<int> &dashes = {})
{
    ByteBuilder r;
    r.i32(95).i32(52 + 4 * int(dashes.size())).i32(index).i32(0).i32(0).i32(0).i32(0);
    r.i32(0x10000 | style).i32(width).i32(0).i32(colour).i32(0).i32(int(dashes.size()));
    for (int d : dashes)
        r.i32(d);
    return r.bytes() + emfRecord(37, {index});
}
// CREATEPEN of the style, width in logical units and colour, as object index, and SELECTOBJECT.
QByteArray createPen(int index, int style, int width, quint32 colour)
{
    return emfRecord(38, {index, style, width, 0, colour}) + emfRecord(37, {index});
}

// A region's data: the header and the rectangles (left, top, right, bottom each).
QByteArray regionData(const QList<QRect> &rects)
{
    ByteBuilder r;
    r.i32(32).i32(1).i32(int(rects.size())).i32(16 * int(rects.size())).i32(0).i32(0).i32(0).i32(0);
    for (const QRect &q : rects)
        r.i32(q.left()).i32(q.top()).i32(q.right() + 1).i32(q.bottom() + 1);
    return r.bytes();
}
// EXTSELECTCLIPRGN of the rectangles in a mode (RGN_AND 1, OR 2, XOR 3, DIFF 4, COPY 5).
QByteArray selectClip(const QList<QRect> &rects, int mode)
{
    const QByteArray data = regionData(rects);
    ByteBuilder r;
    r.i32(75).i32(16 + int(data.size())).i32(int(data.size())).i32(mode).raw(data);
    return r.bytes();
}
// FILLRGN (with a brush), FRAMERGN (a brush and the frame's width and height), PAINTRGN, INVERTRGN.
QByteArray regionRecord(int type, const QList<QRect> &rects, QList<int> fields = {})
{
    const QByteArray data = regionData(rects);
    ByteBuilder r;
    r.i32(type).i32(28 + 4 * int(fields.size()) + int(data.size())).i32(0).i32(0).i32(kWidth).i32(kHeight).i32(int(data.size()));
    for (int f : fields)
        r.i32(f);
    r.raw(data);
    return r.bytes();
}

// Bars a few pixels wide across the page: columns every 24 pixels and rows every 24 (an odd
// number of each, so that they overlap at every crossing), shuffled where asked.
QList<QRect> gridBars(int columns, int rows, bool shuffled)
{
    QList<QRect> bars;
    for (int i = 0; i < columns; ++i)
        bars.append(QRect(i * 24, 0, 3, kHeight));
    for (int j = 0; j < rows; ++j)
        bars.append(QRect(0, j * 24, kWidth, 3));
    if (shuffled)
        for (qsizetype i = 0; i < bars.size(); ++i)
            bars.swapItemsAt(i, (i * 7 + 3) % bars.size());
    return bars;
}

}  // namespace

// The fixed mapping modes, window and viewport in each mode that has them, their scales, and a world
// transform after them: each draws the rectangle where MM_TEXT draws it in pixels.
TEST(EmfPlayer, EveryMappingDrawsWhereGdiMapsIt)
{
    const QByteArray paint = brush(1, cRed) + nullPen();
    const QImage expected = played(paint + rect(24, 24, 120, 72));
    ASSERT_TRUE(near(expected.pixel(60, 48), kRed));
    ByteBuilder scale2;
    scale2.i32(35).i32(32).f32(2).f32(0).f32(0).f32(2).f32(0).f32(0);
    const struct {
        const char *what;
        QByteArray records;
    } cases[] = {
        {"the window's origin", windowOrg(100, 50) + rect(124, 74, 220, 122)},
        {"the viewport's origin", viewportOrg(24, 24) + rect(0, 0, 96, 48)},
        {"anisotropic, half the scale", mapMode(8) + windowExt(400, 200) + viewportExt(200, 100) + rect(48, 48, 240, 144)},
        {"anisotropic, y up", mapMode(8) + windowExt(200, -100) + viewportExt(200, 100) + viewportOrg(0, 96) + rect(24, 72, 120, 24)},
        {"isotropic takes the smaller scale", mapMode(7) + windowExt(100, 100) + viewportExt(200, 50) + rect(48, 48, 240, 144)},
        {"twips, y up", mapMode(6) + rect(360, -360, 1800, -1080)},
        {"hundredths of an inch, y up", mapMode(4) + rect(25, -25, 125, -75)},
        {"twips carried into anisotropic", mapMode(6) + mapMode(8) + rect(360, -360, 1800, -1080)},
        {"the viewport's extent scaled by a half", mapMode(8) + windowExt(100, 100) + viewportExt(100, 100)
                                                        + emfRecord(31, {1, 2, 1, 2}) + rect(48, 48, 240, 144)},
        {"a window extent set in MM_TEXT is ignored", windowExt(10, 10) + mapMode(8) + rect(24, 24, 120, 72)},
        {"a world transform before the mapping", mapMode(8) + windowExt(400, 200) + viewportExt(200, 100) + scale2.bytes()
                                                      + rect(24, 24, 120, 72)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(differingAwayFromEdges(played(paint + c.records), expected), 0);
    }
}

// A header with the reference device's size in micrometres as well (its second extension) gives the
// device's pixels a millimetre to the micrometre; its whole millimetres may be nearly one short. A
// writer that maps a hundredth of a millimetre to its device at 96 pixels an inch, with a device of
// 55.94 × 35.94 mm written as 55 × 35, has its rectangle from 10 to 45 mm across and 10 to 30 mm
// down drawn there, in its own mapping and in MM_HIMETRIC.
TEST(EmfPlayer, TheReferenceDeviceIsMeasuredInMicrometresWhereTheHeaderHasThem)
{
    const QByteArray paint = brush(1, cRed) + nullPen();
    const struct {
        const char *what;
        QByteArray records;
    } cases[] = {
        {"a hundredth of a millimetre at 96 an inch", mapMode(8) + windowExt(2540, 2540) + viewportExt(96, 96)
                                                          + rect(1000, 1000, 4500, 3000)},
        {"MM_HIMETRIC", mapMode(3) + rect(1000, -1000, 4500, -3000)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray records = paint + c.records;
        ByteBuilder header;
        header.i32(1).i32(108).i32(0).i32(0).i32(210).i32(135);  // bounds, pixels
        header.i32(0).i32(0).i32(5593).i32(3593);                // frame, hundredths of a millimetre
        header.i32(0x464D4520).i32(0x10000).i32(108 + int(records.size()) + 20).i32(0).i16(3).i16(0);
        header.i32(0).i32(0).i32(0);                  // description, palette
        header.i32(211).i32(136).i32(55).i32(35);     // device pixels and whole millimetres
        header.i32(0).i32(0).i32(0);                  // pixel format, OpenGL
        header.i32(55940).i32(35940);                 // micrometres
        ByteBuilder end;
        end.i32(14).i32(20).i32(0).i32(16).i32(20);
        const QByteArray emf = header.bytes() + records + end.bytes();
        // The frame at 150 pixels an inch.
        QImage image(330, 212, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        DrawBudget budget(platform::metafile::metafileAllowance(std::size_t(emf.size())));
        ASSERT_TRUE(platform::metafile::playEmf(reinterpret_cast<const unsigned char *>(emf.constData()), std::size_t(emf.size()),
                                                image, budget));
        // 10, 30 and 45 mm are 59, 177 and 266 pixels; each edge within a pixel and a half.
        for (const auto &[x, y, red] : {std::tuple{61, 61, true}, {57, 120, false}, {263, 120, true}, {268, 120, false},
                                        {150, 175, true}, {150, 179, false}, {150, 57, false}}) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            EXPECT_EQ(near(image.pixel(x, y), kRed), red);
        }
    }
}

// SAVEDC keeps the whole device context and RESTOREDC brings it back: the objects selected, the
// clip, the current position, the mapping and world transform; a restore that names no state
// changes nothing.
TEST(EmfPlayer, ARestoreBringsBackTheWholeState)
{
    const QByteArray save = emfSaveDc();
    const auto restore = [](int level) { return emfRestoreDc(level); };
    const QByteArray shape = nullPen() + rect(24, 24, 168, 72);
    const struct {
        const char *what;
        QByteArray records, same;
    } cases[] = {
        {"the brush", brush(1, cRed) + save + brush(2, cGreen) + restore(-1) + shape, brush(1, cRed) + shape},
        {"the brush, by its depth", brush(1, cRed) + save + brush(2, cGreen) + save + brush(3, cBlue) + restore(1) + shape,
         brush(1, cRed) + shape},
        {"no state named: nothing restored", brush(1, cRed) + save + brush(2, cGreen) + restore(-3) + restore(0) + shape,
         brush(2, cGreen) + shape},
        {"the clip taken away", brush(1, cRed) + save + intersectClip(0, 0, 30, 30) + restore(-1) + shape, brush(1, cRed) + shape},
        {"the clip saved", brush(1, cRed) + intersectClip(0, 0, 60, 96) + save + excludeClip(0, 0, 192, 96) + restore(-1) + shape,
         brush(1, cRed) + intersectClip(0, 0, 60, 96) + shape},
        {"the mapping and the world transform",
         brush(1, cRed) + save + mapMode(8) + windowExt(10, 10) + viewportExt(30, 30) + emfSetScale(3) + restore(-1) + shape,
         brush(1, cRed) + shape},
        {"the current position", moveTo(10, 10) + save + moveTo(100, 80) + restore(-1) + lineTo(180, 10) + lineTo(180, 80),
         moveTo(10, 10) + lineTo(180, 10) + lineTo(180, 80)},
        {"the pen", createPen(1, 0, 6, cBlue) + save + createPen(2, 0, 1, cGreen) + restore(-1) + moveTo(10, 48) + lineTo(180, 48),
         createPen(1, 0, 6, cBlue) + moveTo(10, 48) + lineTo(180, 48)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage expected = played(c.same);
        EXPECT_EQ(differingAwayFromEdges(played(c.records), expected), 0);
    }
}

// A clip path joined to the clip with RGN_AND inside a saved state clips what follows, and the
// restore takes it away again.
TEST(EmfPlayer, AClipPathCutsWhatFollowsUntilItsStateIsRestored)
{
    const QImage image = played(brush(1, cRed) + nullPen() + emfRecord(59) + emfEllipse(0, 0, 192, 96) + emfRecord(60) + emfSaveDc()
                                + intersectClip(0, 0, 96, 96) + emfRecord(67, {1}) + rect(0, 0, 192, 96) + emfRestoreDc(-1)
                                + brush(2, cBlue) + rect(150, 80, 192, 96));
    EXPECT_TRUE(near(image.pixel(48, 48), kRed)) << "inside both";
    EXPECT_TRUE(near(image.pixel(140, 48), kWhite)) << "inside the ellipse, outside the rectangle";
    EXPECT_TRUE(near(image.pixel(4, 4), kWhite)) << "inside the rectangle, outside the ellipse";
    EXPECT_TRUE(near(image.pixel(186, 92), kBlue)) << "after the restore";
}

// A figure is closed only where the file closes it: a stroked zigzag stays open, a CLOSEFIGURE
// closes it, and a fill closes every figure.
TEST(EmfPlayer, FiguresCloseOnlyWhereTheFileClosesThem)
{
    const QByteArray zigzag = moveTo(10, 80) + lineTo(50, 10) + lineTo(90, 80) + lineTo(130, 10) + lineTo(170, 80);
    const QByteArray pen = createPen(1, 0, 3, 0);
    const struct {
        const char *what;
        QByteArray records;
        QRgb closing;  // on the edge from the last point back to the first
    } cases[] = {
        {"stroked open", pen + emfRecord(59) + zigzag + emfRecord(60) + emfUsePath(EmfStrokePath), kWhite},
        {"stroked closed", pen + emfRecord(59) + zigzag + emfRecord(61) + emfRecord(60) + emfUsePath(EmfStrokePath), kBlack},
        {"a polyline outside a bracket", pen + emfPolyline16({{10, 80}, {50, 10}, {90, 80}, {130, 10}, {170, 80}}), kWhite},
        {"a polyline in a bracket, stroked", pen + emfRecord(59) + emfPolyline16({{10, 80}, {50, 10}, {90, 80}, {130, 10}, {170, 80}})
                                                 + emfRecord(60) + emfUsePath(EmfStrokePath),
         kWhite},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = played(c.records);
        EXPECT_TRUE(near(image.pixel(30, 80), c.closing));
        EXPECT_TRUE(near(image.pixel(50, 12), kBlack)) << "the zigzag itself";
    }
    const QImage filled = played(brush(1, cRed) + emfStockObject(8) + emfRecord(59) + zigzag + emfRecord(60) + emfUsePath(EmfFillPath));
    EXPECT_TRUE(near(filled.pixel(50, 60), kRed)) << "filled as though closed";
}

// A geometric pen's user style lays out its dashes in logical units; its caps are round, square or
// flat as the style says; a cosmetic dotted pen leaves gaps too.
TEST(EmfPlayer, PensDrawTheirDashesAndCaps)
{
    const QImage dashed = played(geometricPen(1, 7 | 0x200, 8, 0, {16, 16}) + moveTo(16, 48) + lineTo(176, 48));
    for (int x : {24, 56, 88})
        EXPECT_TRUE(near(dashed.pixel(x, 48), kBlack)) << "dash at " << x;
    for (int x : {40, 72, 104})
        EXPECT_TRUE(near(dashed.pixel(x, 48), kWhite)) << "gap at " << x;

    const struct {
        const char *what;
        quint32 cap;
        QRgb beforeStart, corner;
    } caps[] = {
        {"round", 0x000, kBlack, kWhite},
        {"square", 0x100, kBlack, kBlack},
        {"flat", 0x200, kWhite, kWhite},
    };
    for (const auto &c : caps) {
        SCOPED_TRACE(c.what);
        const QImage image = played(geometricPen(1, c.cap, 16, 0) + moveTo(48, 48) + lineTo(144, 48));
        EXPECT_TRUE(near(image.pixel(42, 48), c.beforeStart));
        EXPECT_TRUE(near(image.pixel(42, 41), c.corner));
        EXPECT_TRUE(near(image.pixel(96, 54), kBlack)) << "the line";
    }

    const QImage dotted = played(createPen(1, 2, 0, 0) + moveTo(16, 48) + lineTo(176, 48));
    int white = 0, black = 0;
    for (int x = 20; x < 170; ++x)
        (near(dotted.pixel(x, 48), kWhite) ? white : black) += 1;
    EXPECT_GT(white, 30);
    EXPECT_GT(black, 30);
}

// A pen of one pixel draws on the pixel nearest its line, as GDI rounds a place to the device's
// pixels: drawn at 5/3 of its size, a line at 10 lies at 16.7 and is drawn on pixel 17 (a line on a
// metafile's frame, a third of a pixel outside it, on the frame's first pixel); one at 20, at 33.3,
// on pixel 33.
TEST(EmfPlayer, APenOfAPixelDrawsOnThePixelNearestItsLine)
{
    const QByteArray emf = page(createPen(1, 0, 0, 0) + moveTo(2, 10) + lineTo(90, 10) + moveTo(10, 2) + lineTo(10, 40)
                                + moveTo(2, 20) + lineTo(90, 20) + moveTo(20, 2) + lineTo(20, 40));
    QImage image(kWidth * 5 / 3, kHeight * 5 / 3, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    DrawBudget budget(platform::metafile::metafileAllowance(std::size_t(emf.size())));
    ASSERT_TRUE(platform::metafile::playEmf(reinterpret_cast<const unsigned char *>(emf.constData()), std::size_t(emf.size()), image,
                                            budget));
    EXPECT_TRUE(near(image.pixel(100, 17), kBlack));
    EXPECT_TRUE(near(image.pixel(100, 16), kWhite));
    EXPECT_TRUE(near(image.pixel(17, 50), kBlack));
    EXPECT_TRUE(near(image.pixel(16, 50), kWhite));
    EXPECT_TRUE(near(image.pixel(100, 33), kBlack));
    EXPECT_TRUE(near(image.pixel(100, 34), kWhite));
    EXPECT_TRUE(near(image.pixel(33, 50), kBlack));
    EXPECT_TRUE(near(image.pixel(34, 50), kWhite));
}

// CREATEPEN's width is in logical units, mapped as the page is; 0 is one pixel.
TEST(EmfPlayer, CreatePenWidthsAreLogicalUnits)
{
    const QByteArray doubled = mapMode(8) + windowExt(96, 48) + viewportExt(192, 96);
    const QImage wide = played(doubled + createPen(1, 0, 10, 0) + moveTo(10, 24) + lineTo(86, 24));
    EXPECT_TRUE(near(wide.pixel(96, 48 + 8), kBlack)) << "twenty pixels wide";
    EXPECT_TRUE(near(wide.pixel(96, 48 + 12), kWhite));
    const QImage thin = played(doubled + createPen(1, 0, 0, 0) + moveTo(10, 24) + lineTo(86, 24));
    EXPECT_TRUE(near(thin.pixel(96, 48 + 3), kWhite)) << "one pixel";
}

// A CREATEPEN pen (every pen of a WMF becomes one) wider than a pixel draws the end caps, joins and
// dashes of its style as the geometric pen of that style does, and costs what that pen costs:
// drawing programs write their line styles so. Its joins are those the style names, and its dots a
// width long and a width apart. A pen a unit wide stays a pixel of the device, whatever ends and
// joins its style names.
TEST(EmfPlayer, AWideCreatePenDrawsAsTheGeometricPenOfItsStyle)
{
    // A run across the page turning up at a right angle at (120, 72), 24 units wide: the outer corner
    // at the bottom right.
    const QByteArray corner = emfPolyline16({{16, 72}, {120, 72}, {120, 8}});
    const auto drawn = [&](const QByteArray &pen, std::int64_t &price) {
        const QByteArray emf = page(pen + corner);
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        const std::int64_t allowance = platform::metafile::metafileAllowance(std::size_t(emf.size()));
        DrawBudget budget(allowance);
        EXPECT_TRUE(platform::metafile::playEmf(reinterpret_cast<const unsigned char *>(emf.constData()), std::size_t(emf.size()),
                                                image, budget));
        price = allowance - budget.left();
        return image;
    };
    // Where a mitre reaches and a round join does not; where a round join reaches and a bevel does
    // not; and along the run, in turn within a dot and a gap.
    const QPoint mitreTip(129, 81), roundedOff(127, 79), alongTheRun[] = {{28, 72}, {52, 72}, {76, 72}, {100, 72}};
    const struct {
        const char *what;
        quint32 style;
        QList<QRgb> atCorner;  // at the mitre's tip and within the round join, where the join is whole
        QList<QRgb> atDots;
    } cases[] = {
        {"round caps and joins", 0x0000, {kWhite, kBlack}, {}},
        {"square caps", 0x0100, {kWhite, kBlack}, {}},
        {"flat caps", 0x0200, {kWhite, kBlack}, {}},
        {"bevelled joins", 0x1000, {kWhite, kWhite}, {}},
        {"mitred joins", 0x2000, {kBlack, kBlack}, {}},
        {"dashes, flat and mitred", 0x2201, {}, {}},
        {"dots, flat and mitred", 0x2202, {}, {kBlack, kWhite, kBlack, kWhite}},
        {"dash and dot, flat and mitred", 0x2203, {}, {}},
        {"dash and two dots, flat and mitred", 0x2204, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::int64_t priceByCreatePen = 0, priceByGeometric = 0;
        const QImage image = drawn(createPen(1, int(c.style), 24, 0), priceByCreatePen);
        const QImage geometric = drawn(geometricPen(1, c.style, 24, 0), priceByGeometric);
        EXPECT_TRUE(image == geometric) << "drawn otherwise than the geometric pen";
        EXPECT_EQ(priceByCreatePen, priceByGeometric) << "priced otherwise than the geometric pen";
        if (!c.atCorner.isEmpty()) {
            EXPECT_TRUE(near(image.pixel(mitreTip), c.atCorner[0])) << "at the tip of a mitre";
            EXPECT_TRUE(near(image.pixel(roundedOff), c.atCorner[1])) << "within a round join, cut off by a bevel";
        }
        for (int i = 0; i < int(c.atDots.size()); ++i)
            EXPECT_TRUE(near(image.pixel(alongTheRun[i]), c.atDots[i])) << "along the run at " << alongTheRun[i].x();
    }
    std::int64_t price = 0;
    EXPECT_TRUE(drawn(createPen(1, 0x2202, 1, 0), price) == drawn(createPen(1, 0x0002, 1, 0), price)) << "a pen a unit wide";
}

// The region records fill, frame, paint and invert their rectangles (logical units); a clip
// region (the device's pixels) combines with the clip in each mode, and the clip rectangles and
// offset change it.
TEST(EmfPlayer, RegionsAndClipsDrawAsGdiCombinesThem)
{
    const QByteArray redAll = brush(1, cRed) + nullPen();
    const QList<QRect> left = {QRect(0, 0, 96, 96)}, middle = {QRect(48, 0, 96, 96)};
    const struct {
        const char *what;
        QByteArray records;
        QList<QPair<QPoint, QRgb>> expected;
    } cases[] = {
        {"FILLRGN of two rectangles", brush(1, cBlue) + regionRecord(71, {QRect(10, 10, 40, 40), QRect(100, 50, 40, 40)}, {1}),
         {{{20, 20}, kBlue}, {{120, 70}, kBlue}, {{70, 48}, kWhite}}},
        {"FILLRGN of rectangles that overlap: their union", brush(1, cBlue) + regionRecord(71, {QRect(10, 10, 60, 60), QRect(40, 20, 60, 60)}, {1}),
         {{{50, 50}, kBlue}, {{20, 20}, kBlue}, {{95, 75}, kBlue}, {{150, 48}, kWhite}}},
        {"FILLRGN of bars across one another, given in no order", brush(1, cBlue) + regionRecord(71, gridBars(8, 4, true), {1}),
         {{{0, 50}, kBlue}, {{24, 50}, kBlue}, {{100, 0}, kBlue}, {{100, 24}, kBlue}, {{12, 12}, kWhite}, {{100, 36}, kWhite}, {{191, 95}, kWhite}}},
        {"INVERTRGN of bars across one another: each crossing inverted once", redAll + rect(0, 0, 192, 96) + regionRecord(73, gridBars(8, 4, false)),
         {{{0, 0}, kCyan}, {{24, 50}, kCyan}, {{100, 24}, kCyan}, {{12, 12}, kRed}}},
        {"PAINTRGN with the brush selected", brush(1, cGreen) + regionRecord(74, {QRect(10, 10, 40, 40)}),
         {{{20, 20}, kGreen}, {{70, 48}, kWhite}}},
        {"INVERTRGN", redAll + rect(0, 0, 192, 96) + regionRecord(73, {QRect(0, 0, 96, 96)}),
         {{{40, 48}, kCyan}, {{150, 48}, kRed}}},
        {"FRAMERGN", brush(1, cBlue) + regionRecord(72, {QRect(20, 20, 100, 60)}, {1, 6, 6}),
         {{{22, 50}, kBlue}, {{60, 22}, kBlue}, {{60, 50}, kWhite}}},
        {"FRAMERGN of the most negative width and height: as wide as the region", brush(1, cBlue) + regionRecord(72, {QRect(20, 20, 100, 60)}, {1, INT_MIN, INT_MIN}),
         {{{22, 50}, kBlue}, {{60, 50}, kBlue}, {{150, 50}, kWhite}}},
        {"FILLRGN moves with the window", windowOrg(-50, 0) + brush(1, cBlue) + regionRecord(71, {QRect(10, 10, 20, 20)}, {1}),
         {{{70, 20}, kBlue}, {{20, 20}, kWhite}}},
        {"a clip region copied, in device pixels", windowOrg(-50, 0) + redAll + selectClip(left, 5) + rect(-50, 0, 142, 96),
         {{{40, 48}, kRed}, {{150, 48}, kWhite}}},
        {"and", redAll + selectClip(left, 5) + selectClip(middle, 1) + rect(0, 0, 192, 96),
         {{{20, 48}, kWhite}, {{70, 48}, kRed}, {{120, 48}, kWhite}}},
        {"or", redAll + selectClip(left, 5) + selectClip(middle, 2) + rect(0, 0, 192, 96),
         {{{20, 48}, kRed}, {{120, 48}, kRed}, {{170, 48}, kWhite}}},
        {"xor", redAll + selectClip(left, 5) + selectClip(middle, 3) + rect(0, 0, 192, 96),
         {{{20, 48}, kRed}, {{70, 48}, kWhite}, {{120, 48}, kRed}, {{170, 48}, kWhite}}},
        {"diff", redAll + selectClip(left, 5) + selectClip(middle, 4) + rect(0, 0, 192, 96),
         {{{20, 48}, kRed}, {{70, 48}, kWhite}, {{120, 48}, kWhite}}},
        {"copy of nothing takes the clip away", redAll + selectClip(left, 5) + emfRecord(75, {0, 5}) + rect(0, 0, 192, 96),
         {{{20, 48}, kRed}, {{170, 48}, kRed}}},
        {"a rectangle excluded", redAll + excludeClip(40, 20, 80, 60) + rect(0, 0, 192, 96),
         {{{60, 40}, kWhite}, {{20, 48}, kRed}, {{120, 48}, kRed}}},
        {"a region filled inside a path bracket", emfRecord(59) + brush(1, cBlue) + regionRecord(71, {QRect(10, 10, 40, 40)}, {1}) + emfRecord(68),
         {{{20, 20}, kBlue}}},
        {"a clip offset", redAll + intersectClip(0, 0, 40, 96) + emfRecord(26, {100, 0}) + rect(0, 0, 192, 96),
         {{{20, 48}, kWhite}, {{120, 48}, kRed}, {{160, 48}, kWhite}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = played(c.records);
        for (const auto &e : c.expected)
            EXPECT_TRUE(near(image.pixel(e.first), e.second))
                << e.first.x() << "," << e.first.y() << ": " << std::hex << image.pixel(e.first);
    }
}

// Places a hostile file puts past the range of whole numbers (a record's coordinates, or a move, under
// a mapping that enlarges them) are kept to the room round the page that the player keeps regions
// in, never wrapped round onto the page: a clip moved that far leaves the page, however often it is
// moved; a clip rectangle reaching that far past every side clips nothing; a gradient's triangle
// reaching that far round the page shades all of it.
TEST(EmfPlayer, PlacesPastTheRangeOfWholeNumbersNeverWrapRoundOntoThePage)
{
    const QByteArray redAll = brush(1, cRed) + nullPen();
    const QByteArray enlarged = mapMode(8) + windowExt(1, 1) + viewportExt(1000, 1000);  // a unit 1,000 pixels
    const QByteArray offsetClip = emfRecord(26, {INT32_MAX, INT32_MAX}), offsetBack = emfRecord(26, {INT32_MIN, INT32_MIN});
    constexpr int far = 3'000'000;  // 3,000,000,000 pixels enlarged
    QByteArray gradient;
    {
        ByteBuilder r;
        r.i32(118).i32(36 + 3 * 16 + 12).i32(-far).i32(-far).i32(far).i32(far).i32(3).i32(1).i32(2);
        for (const QPoint p : {QPoint(-far, -far), QPoint(far, -far), QPoint(0, far)})
            r.i32(p.x()).i32(p.y()).i16(0).i16(0xFF00).i16(0).i16(0);
        r.i32(0).i32(1).i32(2);
        gradient = r.bytes();
    }
    const struct {
        const char *what;
        QByteArray records;
        QRgb everywhere;
    } cases[] = {
        {"a clip moved twice by 2^31 - 1 pixels", redAll + intersectClip(0, 0, 40, 96) + offsetClip + offsetClip + rect(0, 0, 192, 96), kWhite},
        {"a clip moved twice by -2^31 pixels", redAll + intersectClip(150, 0, 192, 96) + offsetBack + offsetBack + rect(0, 0, 192, 96), kWhite},
        {"a clip moved 2^31 pixels four times", redAll + intersectClip(0, 0, 40, 96) + offsetClip + offsetClip + offsetClip + offsetClip
                                                    + rect(0, 0, 192, 96),
         kWhite},
        {"a clip moved by 3,000,000,000 pixels twice", redAll + intersectClip(0, 0, 40, 96) + enlarged + emfRecord(26, {far, far})
                                                           + emfRecord(26, {far, far}) + mapMode(1) + rect(0, 0, 192, 96),
         kWhite},
        {"a clip rectangle 3,000,000,000 pixels past every side", redAll + enlarged + intersectClip(-far, -far, far, far) + mapMode(1)
                                                                      + rect(0, 0, 192, 96),
         kRed},
        {"a gradient's triangle 3,000,000,000 pixels round the page", enlarged + gradient, kGreen},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = played(c.records);
        int otherwise = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                otherwise += near(image.pixel(x, y), c.everywhere) ? 0 : 1;
        EXPECT_EQ(otherwise, 0) << "pixels of another colour, such as " << std::hex << image.pixel(20, 48);
    }
}

// A clip moved off the page and back comes back, as Windows keeps a region wherever its places stay
// within whole numbers of 32 bits, though only the room round the page is drawn in; a move past
// those whole numbers leaves the clip empty for good rather than wrapping it round onto the page.
TEST(EmfPlayer, AClipMovedOffThePageAndBackComesBack)
{
    const auto offset = [](qint32 x, qint32 y) { return emfRecord(26, {x, y}); };
    const QByteArray left = intersectClip(0, 0, 40, 96);
    const struct {
        const char *what;
        QByteArray moves;
        QRect red;
    } cases[] = {
        {"moved 600 pixels right and back", left + offset(600, 0) + offset(-600, 0), QRect(0, 0, 40, 96)},
        {"moved 600 pixels down and left, and back in two steps", left + offset(-600, 600) + offset(300, -300) + offset(300, -300),
         QRect(0, 0, 40, 96)},
        {"partly off the room round the page, and back", intersectClip(0, 0, 190, 96) + offset(400, 0) + offset(-400, 0), QRect(0, 0, 190, 96)},
        {"moved 1,000,000,000 pixels and back", left + offset(1'000'000'000, 1'000'000'000) + offset(-1'000'000'000, -1'000'000'000),
         QRect(0, 0, 40, 96)},
        {"moved to the last whole number of 32 bits and back", left + offset(INT32_MAX - 40, 0) + offset(-(INT32_MAX - 40), 0),
         QRect(0, 0, 40, 96)},
        {"moved past the whole numbers of 32 bits and back", left + offset(INT32_MAX, 0) + offset(-INT32_MAX, 0), QRect()},
        {"moved up to the first whole number of 32 bits, then past it, and back", left + offset(0, INT32_MIN) + offset(0, -1) + offset(0, INT32_MAX)
                                                                                    + offset(0, 2),
         QRect()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = played(brush(1, cRed) + nullPen() + c.moves + rect(0, 0, 192, 96));
        int otherwise = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                otherwise += near(image.pixel(x, y), c.red.contains(x, y) ? kRed : kWhite) ? 0 : 1;
        EXPECT_EQ(otherwise, 0) << "at (20, 48) " << std::hex << image.pixel(20, 48) << ", at (100, 48) " << image.pixel(100, 48);
    }
}

// A brush is laid from its origin however far off the page that is, as Windows lays it: an origin
// whole repeats of the brush's pattern away lays it as the origin within the first repeat does.
TEST(EmfPlayer, ABrushOriginFarOffLaysItsPatternAsItsPlaceWithinOneRepeat)
{
    const QByteArray hatch = emfRecord(39, {1, 2, cBlue, 4}) + emfRecord(37, {1});  // HS_CROSS
    const struct {
        const char *what;
        QByteArray brush;
    } brushes[] = {
        {"a hatch over an opaque background", emfRecord(18, {2}) + hatch},
        {"a hatch over a transparent background, under R2_MASKPEN", emfRecord(18, {1}) + emfRecord(20, {9}) + hatch},
        {"a pattern of 8 x 8 pixels", emfPatternBrush(1, cRed, cBlue)},
    };
    const auto drawn = [](const QByteArray &brush, qint32 x, qint32 y) {
        return played(emfRecord(13, {x, y}) + brush + nullPen() + rect(0, 0, 192, 96));
    };
    const auto differing = [](const QImage &a, const QImage &b) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                n += a.pixel(x, y) == b.pixel(x, y) ? 0 : 1;
        return n;
    };
    const struct {
        qint32 x, y, withinX, withinY;
    } origins[] = {
        {1000, 1000, 0, 0}, {-1000, -1000, 0, 0}, {1003, -997, 3, 3}, {INT32_MAX, INT32_MIN, 7, 0}, {INT32_MAX - 7, INT32_MIN + 5, 0, 5},
    };
    for (const auto &b : brushes) {
        SCOPED_TRACE(b.what);
        // The pattern moves with its origin at all.
        ASSERT_GT(differing(drawn(b.brush, 3, 3), drawn(b.brush, 0, 0)), 0);
        for (const auto &o : origins) {
            SCOPED_TRACE(testing::Message() << "origin " << o.x << ", " << o.y);
            EXPECT_EQ(differing(drawn(b.brush, o.x, o.y), drawn(b.brush, o.withinX, o.withinY)), 0);
        }
    }
}

// A region is joined band by band: bars across one another make as many rectangles as they cross,
// and joining them one by one into the region made so far costs by the square of the crossings. A
// clip of 300 rows and 300 columns a pixel wide (10 KB, 90,000 rectangles) is made within the
// allowance of its bytes, as a page-size grid is refused by the price of its rectangles, not after
// seconds.
TEST(EmfPlayer, ARegionOfBarsAcrossOneAnotherCostsItsBandsNotTheSquareOfItsCrossings)
{
    constexpr int side = 600;
    QList<QRect> rows, columns;
    for (int j = 0; j < side; j += 2)
        rows.append(QRect(0, j, side, 1));
    for (int i = 0; i < side; i += 2)
        columns.append(QRect(i, 0, 1, side));
    QByteArray emf = emfOnWholePage(selectClip(rows + columns, 5), side, side);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    DrawBudget budget(platform::metafile::metafileAllowance(std::size_t(emf.size())));
    EXPECT_TRUE(platform::metafile::playEmf(reinterpret_cast<const unsigned char *>(emf.constData()), std::size_t(emf.size()), image, budget));

    // A clip of 300 bars combined with one of 300 rows, each a band or bands of single rectangles,
    // is 90,000 rectangles whichever way they are combined, and is priced as what it makes.
    for (const int mode : {1, 2, 3, 4}) {
        SCOPED_TRACE(mode);
        emf = emfOnWholePage(selectClip(columns, 5) + selectClip(rows, mode), side, side);
        DrawBudget small(10'000'000);
        EXPECT_FALSE(platform::metafile::playEmf(reinterpret_cast<const unsigned char *>(emf.constData()), std::size_t(emf.size()), image, small));
    }
}

// A hatched brush fills its gaps with the background colour when the background mode is opaque and
// leaves them as they are when it is transparent.
TEST(EmfPlayer, HatchesFillTheirGapsAsTheBackgroundModeSays)
{
    const QByteArray hatch = emfRecord(39, {1, 2, cBlue, 4}) + emfRecord(37, {1});  // HS_CROSS
    const QByteArray background = emfRecord(25, {cYellow});
    for (const bool opaque : {true, false}) {
        SCOPED_TRACE(opaque ? "opaque" : "transparent");
        const QImage image = played(background + emfRecord(18, {opaque ? 2 : 1}) + hatch + nullPen() + rect(20, 20, 172, 76));
        int blue = 0, yellow = 0, white = 0;
        for (int y = 24; y < 72; ++y)
            for (int x = 24; x < 168; ++x) {
                const QRgb c = image.pixel(x, y);
                blue += near(c, kBlue) ? 1 : 0;
                yellow += near(c, kYellow) ? 1 : 0;
                white += near(c, kWhite) ? 1 : 0;
            }
        EXPECT_GT(blue, 200) << "the hatch";
        EXPECT_EQ(yellow > 0, opaque);
        EXPECT_EQ(white > 0, !opaque);
    }
}

// A hatch is laid in the pixels of the picture as drawn, as GDI lays it on the device it draws on,
// whatever device the file was made for: lines a pixel wide, 8 pixels apart, the gaps as the
// background mode says. An EMF made for 1,200 dots an inch (as Inkscape writes its patterns, a
// cross-hatch over a transparent background) and a WMF (whose EMF is made for 96 dots an inch),
// each drawn at 150 dots an inch.
TEST(EmfPlayer, AHatchIsLaidInThePixelsOfThePictureAsDrawn)
{
    // A rectangle over the whole page but a border, on a page two inches by one: HS_CROSS in blue
    // over a yellow background, OPAQUE or TRANSPARENT.
    const auto fineEmf = [](int mode) {
        constexpr int dpi = 1200, w = 2 * dpi, h = dpi;
        QByteArray emf = emfOnWholePage(emfRecord(25, {cYellow}) + emfRecord(18, {mode}) + emfRecord(39, {1, 2, cBlue, 4})
                                            + emfRecord(37, {1}) + nullPen() + rect(w / 16, h / 8, w - w / 16, h - h / 8),
                                        192, 96);
        const auto put = [&](int at, qint32 v) {
            for (int b = 0; b < 4; ++b)
                emf[at + b] = char((v >> (8 * b)) & 0xFF);
        };
        put(16, w), put(20, h), put(72, 10 * dpi), put(76, 10 * dpi), put(80, 254), put(84, 254);
        return emf;
    };
    const auto wmf = [](int mode) {
        return wmfBare(wmfWords(0x0201, {0xFFFF, 0}) + wmfWords(0x0102, {mode}) + wmfWords(0x02FC, {2, 0, 0xFF, 4}) + wmfSelectObject(0)
                           + wmfRectangle(180, 180, 2700, 1260),
                       {0, 0, 2880, 1440});
    };
    const struct {
        const char *what;
        QByteArray file;
        bool wmf, opaque;
    } cases[] = {
        {"an EMF made for 1,200 dots an inch, opaque", fineEmf(2), false, true},
        {"an EMF made for 1,200 dots an inch, transparent", fineEmf(1), false, false},
        {"a WMF, opaque", wmf(2), true, true},
        {"a WMF, transparent", wmf(1), true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = platform::metafile::drawMetafile(reinterpret_cast<const unsigned char *>(c.file.constData()),
                                                              std::size_t(c.file.size()), c.wmf, 2480);
        ASSERT_EQ(image.size(), QSize(300, 150));
        // Well inside the rectangle: lines of blue, the gaps yellow or the white under them.
        const QRect inside(40, 30, 220, 90);
        const HatchLines hatch = hatchLinesIn(image, inside, kBlue, c.opaque ? kYellow : kWhite);
        EXPECT_TRUE(everyStep(hatch.columns, inside.left(), inside.right(), 8)) << "down";
        EXPECT_TRUE(everyStep(hatch.rows, inside.top(), inside.bottom(), 8)) << "across";
        EXPECT_GT(hatch.gaps, 0);
        EXPECT_EQ(hatch.gapsOtherwise, 0);
    }
}

// A fill keeps its parts thinner than a pixel that lie between two rows (or columns) of pixel
// centres, where GDI's fill leaves them out: a pixel wide, in a plain colour as faint as the part
// is thin (as a smoothed drawing shows it), under a raster operation whole; each pixel painted
// once, so that an inverting operation inverts just what a plain fill paints.
TEST(EmfPlayer, PartsOfAFillThinnerThanAPixelAreKept)
{
    // Logical units of a tenth of a pixel: a bar 0.5 pixels tall across (10.6 to 11.1 down), a bar
    // 0.4 pixels wide down (100.6 to 101 across) and a band 0.4 pixels tall slanting down beside it.
    const QByteArray tenths = mapMode(8) + windowExt(1920, 960) + viewportExt(192, 96) + nullPen() + brush(1, cRed);
    const QByteArray across = emfPolyline16({{200, 106}, {1800, 106}, {1800, 111}, {200, 111}}, 86);
    const QByteArray down = emfPolyline16({{1006, 300}, {1010, 300}, {1010, 800}, {1006, 800}}, 86);
    const QByteArray slanting = emfPolyline16({{200, 500}, {900, 900}, {900, 904}, {200, 504}}, 86);
    const QImage bars = played(tenths + across + down);
    // Red laid over white as much as a part covers (in sixteenths).
    const auto shaded = [](QRgb c, double cover) {
        return qRed(c) == 255 && qGreen(c) == qBlue(c) && std::abs((255 - qGreen(c)) / 255.0 - cover) < 0.07;
    };
    int onBars = 0, elsewhere = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const QRgb c = bars.pixel(x, y);
            if (y == 10 && x >= 20 && x < 180)
                onBars += shaded(c, 0.5) ? 1 : 0;
            else if (x == 100 && y >= 30 && y < 80)
                onBars += shaded(c, 0.4) ? 1 : 0;
            else
                elsewhere += c == qRgb(255, 255, 255) ? 0 : 1;
        }
    EXPECT_EQ(onBars, 160 + 50);
    EXPECT_EQ(elsewhere, 0);

    const QImage painted = played(tenths + across + down + slanting);
    const QImage inverted = played(tenths + emfRecord(20, {6}) + across + down + slanting);  // R2_NOT
    int slanted = 0, otherwise = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool inked = painted.pixel(x, y) != qRgb(255, 255, 255);
            slanted += inked && y > 40 && x != 100 ? 1 : 0;
            otherwise += inked != (inverted.pixel(x, y) == qRgb(0, 0, 0)) ? 1 : 0;
        }
    EXPECT_GE(slanted, 70) << "a pixel for every column the band crosses";
    EXPECT_EQ(otherwise, 0) << "pixels inverted otherwise than painted";
}

// Each pixel of a fill is inverted once, where the outline's edges pass through pixel centres or
// are curves, which the rasteriser flattens its own way: thin shapes in logical units of a 64th of
// a pixel, painted and inverted, invert where they paint (however faint).
TEST(EmfPlayer, AThinFillIsInvertedOncePerPixel)
{
    const QByteArray sixtyFourths = mapMode(8) + windowExt(kWidth * 64, kHeight * 64) + viewportExt(kWidth, kHeight) + nullPen()
                                    + brush(1, cRed);
    // A path of curves (BEGINPATH, MOVETOEX, POLYBEZIERTO16, CLOSEFIGURE, ENDPATH, FILLPATH).
    const auto curves = [](QPoint from, const QList<QPoint> &points) {
        ByteBuilder r;
        r.i32(88).i32(28 + 4 * int(points.size())).i32(0).i32(0).i32(0).i32(0).i32(int(points.size()));
        for (const QPoint &p : points)
            r.i16(p.x()).i16(p.y());
        return emfRecord(59) + emfRecord(27, {from.x(), from.y()}) + r.bytes() + emfRecord(61) + emfRecord(60)
               + emfRecord(62, {0, 0, -1, -1});
    };
    // A lens 2 pixels long and less than one tall, from (x0, y0) to (x1, y1), bulging by b1 above
    // and b2 below.
    const auto lens = [&](int x0, int y0, int x1, int y1, int b1, int b2) {
        const int dx = x1 - x0, dy = y1 - y0;
        return curves({x0, y0}, {{x0 + dx / 3, y0 + dy / 3 - b1}, {x0 + 2 * dx / 3, y0 + 2 * dy / 3 - b1}, {x1, y1},
                                 {x0 + 2 * dx / 3, y0 + 2 * dy / 3 + b2}, {x0 + dx / 3, y0 + dy / 3 + b2}, {x0, y0}});
    };
    const struct {
        const char *what;
        QByteArray shape;
    } cases[] = {
        {"curved lenses thinner than a pixel",
         lens(303, 1092, 2137, 698, 43, 57) + lens(535, 2919, 1884, 2720, 18, 41) + lens(3175, 1638, 5188, 2198, 55, 11)},
        {"a bar whose bottom lies on a row of centres", emfPolyline16({{640, 1000}, {3200, 1000}, {3200, 1056}, {640, 1056}}, 86)},
        {"a triangle with edges through pixel centres",
         emfPolyline16({{14 * 64, 1312}, {96, 1312}, {34 * 64 + 32, 32}, {30 * 64, 1312}, {21 * 64 + 32, 11 * 64 + 32}}, 86)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage painted = played(sixtyFourths + c.shape);
        const QImage inverted = played(sixtyFourths + emfRecord(20, {6}) + c.shape);  // R2_NOT
        int inked = 0, otherwise = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool here = painted.pixel(x, y) != qRgb(255, 255, 255);
                inked += here ? 1 : 0;
                otherwise += here != (inverted.pixel(x, y) == qRgb(0, 0, 0)) ? 1 : 0;
            }
        EXPECT_GT(inked, 0);
        EXPECT_EQ(otherwise, 0) << "pixels inverted otherwise than painted";
    }
}

// The binary raster operations combine the pen's or brush's colour with the picture's.
TEST(EmfPlayer, RasterOperationsCombineWithThePicture)
{
    const QByteArray under = brush(1, cRed) + nullPen() + rect(0, 0, 192, 96);
    const struct {
        const char *what;
        int rop2;
        quint32 colour;
        QRgb result;
    } cases[] = {
        {"R2_XORPEN", 7, cWhite, kCyan},         {"R2_NOT", 6, cGreen, kCyan},
        {"R2_MASKPEN", 9, cGreen, kBlack},       {"R2_MERGEPEN", 15, cGreen, kYellow},
        {"R2_NOTCOPYPEN", 4, cGreen, kMagenta},  {"R2_NOP", 11, cGreen, kRed},
        {"R2_BLACK", 1, cGreen, kBlack},         {"R2_WHITE", 16, cGreen, kWhite},
        {"R2_COPYPEN", 13, cGreen, kGreen},      {"R2_MERGEPENNOT", 14, cBlue, kCyan},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage filled = played(under + emfRecord(20, {c.rop2}) + brush(2, c.colour) + rect(40, 20, 150, 76));
        EXPECT_TRUE(near(filled.pixel(96, 48), c.result)) << std::hex << filled.pixel(96, 48);
        EXPECT_TRUE(near(filled.pixel(20, 48), kRed)) << "outside";
        const QImage stroked = played(under + emfRecord(20, {c.rop2}) + createPen(2, 0, 8, c.colour) + moveTo(20, 48) + lineTo(170, 48));
        EXPECT_TRUE(near(stroked.pixel(96, 48), c.result)) << "pen: " << std::hex << stroked.pixel(96, 48);
    }
}

// STRETCHDIBITS of one row of colours (a bitmap of 24 bits) over the box, with the raster operation.
QByteArray stretchedRow(const QList<QRgb> &row, int x, int y, int cx, int cy, quint32 rop)
{
    ByteBuilder bits;
    for (QRgb c : row)
        bits.u8(qBlue(c)).u8(qGreen(c)).u8(qRed(c));
    bits.zeros(int((4 - row.size() * 3 % 4) % 4));
    const int w = int(row.size()), n = int(bits.bytes().size());
    ByteBuilder r;
    r.i32(81).i32(120 + n).i32(0).i32(0).i32(-1).i32(-1).i32(x).i32(y).i32(0).i32(0).i32(w).i32(1);
    r.i32(80).i32(40).i32(120).i32(n).i32(0).i32(rop).i32(cx).i32(cy);
    r.i32(40).i32(w).i32(1).i16(1).i16(24).i32(0).i32(n).i32(0).i32(0).i32(0).i32(0);
    return r.bytes() + bits.bytes();
}

// A picture with soft edges as LibreOffice writes it, a grey mask with SRCPAINT and directly after it
// the picture with SRCAND over the same box, is drawn blended by the mask. Apart, they are two
// blits, and bit by bit the picture shows unblended wherever the mask is not black.
TEST(EmfPlayer, ASoftMaskDirectlyBeforeItsPictureBlendsIt)
{
    const QByteArray mask = stretchedRow({kBlack, qRgb(0x80, 0x80, 0x80), kWhite}, 0, 0, 96, 48, 0xEE0086);
    const QByteArray picture = stretchedRow({kWhite, kBlue, kRed}, 0, 0, 96, 48, 0x8800C6);
    const QImage blended = played(mask + picture);
    EXPECT_EQ(blended.pixel(16, 24), kWhite);
    EXPECT_LE(distance(blended.pixel(48, 24), qRgb(0x7F, 0x7F, 0xFF)), 2) << std::hex << blended.pixel(48, 24);
    EXPECT_EQ(blended.pixel(80, 24), kRed);
    const QImage apart = played(mask + emfRecord(25, {0}) + picture);  // SETBKCOLOR between them
    EXPECT_EQ(apart.pixel(48, 24), kBlue);
}

// A hatch under a binary raster operation: its lines combine the brush's colour with the picture,
// its gaps the background colour where the background is opaque, and where it is transparent the
// gaps are left as they were, whatever the operation. R2_BLACK and R2_WHITE paint their colour over
// the gaps of an opaque background too. Each operation, over cyan, with a blue cross-hatch on a
// yellow background: a rectangle filled, a region painted and a hatched pen 40 units wide.
TEST(EmfPlayer, AHatchUnderARasterOperationLeavesTransparentGapsAsTheyWere)
{
    const auto rop = [](int rop2, QRgb p, QRgb d) -> QRgb {
        const quint32 P = p & 0xFFFFFF, D = d & 0xFFFFFF;
        const quint32 results[] = {0,      ~(P | D), ~P & D, ~P, P & ~D, ~D,     P ^ D,     ~(P & D),
                                   P & D, ~(P ^ D), D,      ~P | D, P,  P | ~D, P | D, 0xFFFFFF};
        return (results[rop2 - 1] & 0xFFFFFF) | 0xFF000000;
    };
    const QByteArray under = brush(1, 0xFFFF00) + nullPen() + rect(0, 0, 192, 96);
    const QByteArray hatch = emfRecord(25, {cYellow}) + emfRecord(39, {3, 2, cBlue, 4}) + emfRecord(37, {3});  // HS_CROSS
    ByteBuilder hatchedPen;  // geometric, flat ends, 40 wide, BS_HATCHED HS_CROSS in blue
    hatchedPen.i32(95).i32(52).i32(4).i32(0).i32(0).i32(0).i32(0).i32(0x10000 | 0x200).i32(40).i32(2).i32(cBlue).i32(4).i32(0);
    const struct {
        const char *what;
        QByteArray records;
        QRect inside;  // well inside what is painted
    } shapes[] = {
        {"a rectangle", nullPen() + rect(16, 16, 176, 80), QRect(20, 20, 152, 56)},
        {"a region painted", regionRecord(74, {QRect(16, 16, 160, 64)}), QRect(20, 20, 152, 56)},
        {"a hatched pen", hatchedPen.bytes() + emfRecord(37, {4}) + moveTo(0, 48) + lineTo(192, 48), QRect(4, 32, 184, 32)},
    };
    for (const auto &shape : shapes)
        for (const bool opaque : {true, false})
            for (int rop2 = 1; rop2 <= 16; ++rop2) {
                SCOPED_TRACE(testing::Message() << shape.what << (opaque ? ", opaque" : ", transparent") << ", R2 " << rop2);
                const QImage image
                    = played(under + hatch + emfRecord(18, {opaque ? 2 : 1}) + emfRecord(20, {rop2}) + shape.records);
                int otherwise = 0;
                QRgb first = 0, wanted = 0;
                for (int y = shape.inside.top(); y <= shape.inside.bottom(); ++y)
                    for (int x = shape.inside.left(); x <= shape.inside.right(); ++x) {
                        const bool line = x % 8 == 7 || y % 8 == 7;
                        const QRgb expected = line ? rop(rop2, kBlue, kCyan) : opaque ? rop(rop2, kYellow, kCyan) : kCyan;
                        if (distance(image.pixel(x, y), expected) > 0 && otherwise++ == 0)
                            first = image.pixel(x, y), wanted = expected;
                    }
                EXPECT_EQ(otherwise, 0) << std::hex << "such as " << first << " for " << wanted;
            }
}

// Widening a path with a dashed pen makes a figure of every dash along it, so it costs by the dashes
// as a stroke does: a zigzag of one-unit dashes widened, and not drawn, still passes its allowance.
TEST(EmfPlayer, WideningADashedPathCostsItsDashes)
{
    const auto widened = [](const QList<int> &dashes) {
        ByteBuilder zigzag;
        const int points = 1500;
        zigzag.i32(4).i32(28 + 8 * points).i32(0).i32(0).i32(kWidth).i32(kHeight).i32(points);
        for (int i = 0; i < points; ++i)
            zigzag.i32(i % 2 * kWidth).i32(i * kHeight / points);
        const QByteArray emf = page(geometricPen(1, dashes.isEmpty() ? 0 : 7, 1, 0, dashes) + emfRecord(59) + zigzag.bytes()
                                    + emfRecord(60) + emfRecord(66));
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        DrawBudget budget(platform::metafile::metafileAllowance(std::size_t(emf.size())));
        return platform::metafile::playEmf(reinterpret_cast<const unsigned char *>(emf.constData()), std::size_t(emf.size()),
                                           image, budget);
    };
    EXPECT_TRUE(widened({})) << "solid";
    EXPECT_FALSE(widened({1, 1})) << "dashed";
}

// Drawings that Qt takes far longer over than their pixels say, each in a file of less than 64 KB:
// each must pass the allowance of its bytes by its price, before it is painted.
TEST(EmfPlayer, DrawingsThatCostBeyondTheirPixelsAreRefusedByTheirPrice)
{
    // Qt's rasteriser sorts the edges crossing each row one by one: polygons of many bars side by
    // side, and a wide pen's outline of a line going up and down, cost by the square of the edges
    // on a row.
    const auto bars = [](int count) {
        ByteBuilder r;
        r.i32(91).i32(32 + 20 * count).i32(0).i32(0).i32(kWidth).i32(kHeight).i32(count).i32(4 * count);
        for (int i = 0; i < count; ++i)
            r.i32(4);
        for (int i = 0; i < count; ++i) {
            const int x = i * kWidth / count;
            r.i16(x).i16(0).i16(x + 1).i16(0).i16(x + 1).i16(kHeight).i16(x).i16(kHeight);
        }
        return r.bytes();
    };
    const auto upAndDown = [](int type, int count) {
        ByteBuilder r;
        r.i32(type).i32(28 + 4 * count).i32(0).i32(0).i32(kWidth).i32(kHeight).i32(count);
        for (int i = 0; i < count; ++i)
            r.i16(i * kWidth / count).i16(i % 2 ? kHeight : 0);
        return r.bytes();
    };
    // Curves at the ends of the integers: Qt flattens each into 512 points, and outlines each with a
    // huge pen in tens of microseconds.
    const QByteArray hugeCurves = [] {
        const int points = 6001;
        ByteBuilder r;
        r.i32(2).i32(28 + 8 * points).i32(0).i32(0).i32(kWidth).i32(kHeight).i32(points);
        for (qint64 i = 0; i < points; ++i)
            r.i32(qint32(i * (qint64(1) << 30) % (qint64(1) << 31))).i32(qint32(i * 7 * (qint64(1) << 28) % (qint64(1) << 31)));
        return r.bytes();
    }();
    // Qt paints each run of a raster operation or a hatch along a row as dearly as a thousand
    // plain pixels: thin shapes down the page cost by their rows.
    const auto repeated = [](int times, const std::function<QByteArray(int)> &one) {
        QByteArray r;
        for (int i = 0; i < times; ++i)
            r += one(i);
        return r;
    };
    // Corners so sharp that each mitred join's point runs tens of rows past the edges, which share
    // eight rows.
    const QByteArray sharpZigzag = [] {
        const int count = 1800;
        ByteBuilder r;
        r.i32(87).i32(28 + 4 * count).i32(0).i32(0).i32(kWidth).i32(kHeight).i32(count);
        for (int i = 0; i < count; ++i)
            r.i16(10 + i / 2 % 170).i16(i % 2 ? 52 : 44);
        return r.bytes();
    }();
    QList<QRect> thinBars;
    for (int x = 0; x < kWidth; x += 2)
        thinBars.append(QRect(x, 0, 1, kHeight));
    const struct {
        const char *what;
        QByteArray records;
    } cases[] = {
        {"a polygon of bars", brush(1, cBlue) + bars(2900)},
        {"a polygon going up and down", brush(1, cBlue) + upAndDown(86, 8000)},
        {"a wide pen's line going up and down", geometricPen(1, 0, 2, cBlue) + upAndDown(87, 8000)},
        {"a wide pen's mitred corners, sharp", emfRecord(58, {100}) + geometricPen(1, 0x2000, 4, cBlue) + sharpZigzag},
        {"huge curves flattened", emfRecord(59) + hugeCurves + emfRecord(60) + emfRecord(65)},
        {"huge curves widened", geometricPen(1, 0x2000, 1 << 30, cBlue) + emfRecord(59) + hugeCurves + emfRecord(60) + emfRecord(66)},
        {"inverting lines down the page", emfRecord(20, {6}) + repeated(1700, [](int i) { return moveTo(i % kWidth, 0) + lineTo(i % kWidth, kHeight); })},
        {"hatched bars down the page", emfRecord(39, {1, 2, cBlue, 5}) + emfRecord(37, {1}) + nullPen()
                                           + repeated(2000, [](int i) { return rect(i % kWidth, 0, i % kWidth + 2, kHeight); })},
        {"regions of bars inverted", repeated(40, [&](int) { return regionRecord(73, thinBars); })},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray emf = page(c.records);
        ASSERT_LE(emf.size(), 64 * 1024);
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        DrawBudget budget(platform::metafile::metafileAllowance(std::size_t(emf.size())));
        EXPECT_FALSE(platform::metafile::playEmf(reinterpret_cast<const unsigned char *>(emf.constData()), std::size_t(emf.size()),
                                                 image, budget));
        EXPECT_TRUE(budget.spent());
    }
}

// A pen wider than a pixel outlines each dash with its two ends, and a round end is curves: two
// hundred dotted outlines of the page two units wide pass their allowance with flat ends, and not
// with round ones, which cost the rasteriser five times as much.
TEST(EmfPlayer, DotsWithRoundEndsCostTheirCurves)
{
    const auto drawn = [](quint32 ends) {
        QByteArray records = createPen(1, int(ends | 2), 2, 0) + emfHollowBrush();
        for (int i = 0; i < 200; ++i)
            records += emfEllipse(2 + i % 5, 2 + i % 3, kWidth - 2 - i % 7, kHeight - 2 - i % 4);
        const QByteArray emf = page(records);
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        DrawBudget budget(platform::metafile::metafileAllowance(std::size_t(emf.size())));
        return platform::metafile::playEmf(reinterpret_cast<const unsigned char *>(emf.constData()), std::size_t(emf.size()),
                                           image, budget);
    };
    EXPECT_TRUE(drawn(0x200)) << "flat ends";
    EXPECT_FALSE(drawn(0x000)) << "round ends";
}
