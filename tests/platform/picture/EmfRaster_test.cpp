// The bitmaps of metafile records: every form a device-independent bitmap comes in decoded to the
// pixels Windows draws, and the bitmap records worked on a target's pixels with GDI's raster
// operations, colour rules, masks, transparency, alpha and stretching. Records and bitmaps are built
// from the documented layouts.

#include "platform/picture/EmfPlayer.h"
#include "platform/picture/EmfRaster.h"
#include "platform/picture/MetafileBitmap.h"
#include "support/ByteBuilder.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace platform::metafile;
using testsupport::ByteBuilder;

namespace {

constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;
constexpr QRgb kSkipped = 0;  // a pixel a run-length bitmap leaves as it was

// A bitmap's header and colour table, and its pixels.
struct Dib {
    QByteArray header;
    QByteArray bits;
};

// BITMAPINFOHEADER (or a later one of size bytes, its added fields zero; masks at 40 when given).
QByteArray infoHeader(int width, int height, int bits, int compression = 0, int used = 0, int imageBytes = 0, int size = 40,
                      QList<quint32> masks = {})
{
    ByteBuilder h;
    h.i32(size).i32(width).i32(height).i16(1).i16(bits).i32(compression).i32(imageBytes).i32(0).i32(0).i32(used).i32(0);
    for (quint32 m : masks)
        if (size > 40)
            h.i32(qint64(m));
    h.zeros(size - int(h.size()));
    if (size == 40)
        for (quint32 m : masks)
            h.i32(qint64(m));
    return h.bytes();
}

// A colour table of RGBQUADs (or RGBTRIPLEs for the core header).
QByteArray table(QList<QRgb> colours, bool core = false)
{
    ByteBuilder t;
    for (QRgb c : colours) {
        t.u8(qBlue(c)).u8(qGreen(c)).u8(qRed(c));
        if (!core)
            t.u8(0);
    }
    return t.bytes();
}

QByteArray hex(const char *text) { return testsupport::fromHex(text); }

// A bitmap of one opaque colour a pixel, 24 bits, rows bottom-up (rows given top first).
Dib rgb24(const QList<QList<QRgb>> &rows)
{
    const int w = int(rows.first().size()), h = int(rows.size());
    ByteBuilder bits;
    for (int y = h - 1; y >= 0; --y) {
        for (QRgb c : rows[y])
            bits.u8(qBlue(c)).u8(qGreen(c)).u8(qRed(c));
        bits.zeros((4 - (w * 3) % 4) % 4);
    }
    return {infoHeader(w, h, 24), bits.bytes()};
}

// The image of a decoded bitmap, its rows top first.
QList<QList<QRgb>> rowsOf(const QImage &image)
{
    QList<QList<QRgb>> rows;
    for (int y = 0; y < image.height(); ++y) {
        QList<QRgb> row;
        for (int x = 0; x < image.width(); ++x)
            row.append(image.pixel(x, y));
        rows.append(row);
    }
    return rows;
}

QImage decoded(const Dib &d, quint32 usage = 0, const QList<QRgb> &palette = {})
{
    return dibImage(reinterpret_cast<const unsigned char *>(d.header.constData()), std::size_t(d.header.size()),
                    reinterpret_cast<const unsigned char *>(d.bits.constData()), std::size_t(d.bits.size()), usage, palette);
}

struct DibCase {
    const char *name;
    Dib dib;
    quint32 usage;
    QList<QList<QRgb>> expected;  // top row first
};

TEST(EmfRasterDib, EveryFormDecodesToThePixelsWindowsDraws)
{
    const QRgb c1 = qRgb(10, 20, 30), c2 = qRgb(200, 100, 50);
    const DibCase cases[] = {
        {"core header, 1 bit, three-byte table",
         {QByteArray(hex("0C000000 0300 0200 0100 0100")) + table({kRed, kBlue}, true), hex("A0000000 40000000")},
         0,
         {{kRed, kBlue, kRed}, {kBlue, kRed, kBlue}}},
        {"1 bit, bottom-up", {infoHeader(3, 2, 1) + table({kBlack, kWhite}), hex("40000000 A0000000")}, 0, {{kWhite, kBlack, kWhite}, {kBlack, kWhite, kBlack}}},
        {"4 bits", {infoHeader(3, 1, 4, 0, 4) + table({kBlack, kRed, kGreen, kBlue}), hex("12300000")}, 0, {{kRed, kGreen, kBlue}}},
        {"8 bits, a short table: colours past it black",
         {infoHeader(3, 1, 8, 0, 2) + table({c1, c2}), hex("01000700")}, 0, {{c2, c1, kBlack}}},
        {"4 bits, a short table", {infoHeader(2, 1, 4, 0, 1) + table({c1}), hex("0F000000")}, 0, {{c1, kBlack}}},
        {"16 bits, five bits a channel", {infoHeader(2, 1, 16), hex("007C 1F00")}, 0, {{kRed, kBlue}}},
        {"24 bits", {infoHeader(2, 1, 24), hex("0000FF 00FF00 0000")}, 0, {{kRed, kGreen}}},
        {"32 bits, the fourth byte ignored", {infoHeader(2, 1, 32), hex("FF000000 00FF0080")}, 0, {{kBlue, kGreen}}},
        {"bit fields, 16 bits 5-6-5 after the header",
         {infoHeader(2, 1, 16, 3, 0, 0, 40, {0xF800, 0x07E0, 0x001F}), hex("00F8 E007")}, 0, {{kRed, kGreen}}},
        {"bit fields in a fourth-version header, 32 bits",
         {infoHeader(2, 1, 32, 3, 0, 0, 108, {0x000000FF, 0x0000FF00, 0x00FF0000, 0}), hex("FF000000 0000FF00")}, 0,
         {{kRed, kBlue}}},
        {"fifth-version header, 24 bits", {infoHeader(1, 1, 24, 0, 0, 0, 124), hex("FF000000")}, 0, {{kBlue}}},
        {"top-down", {infoHeader(1, -2, 24), hex("0000FF00 FF000000")}, 0, {{kRed}, {kBlue}}},
        {"palette indexes, no palette selected: the default palette",
         {infoHeader(3, 1, 8, 0, 3) + hex("0D00 1000 1300 0000"), hex("00010200")}, 1, {{kRed, kBlue, kWhite}}},
        {"run-length, 8 bits: runs, literal pixels, end of line, a move, end of bitmap",
         {infoHeader(4, 3, 8, 1, 2) + table({kRed, kBlue}),
          // row 0 (bottom): two red, a literal run of blue red blue (padded), end of line; row 1: a
          // move two right and one up (to row 2), one blue, end of bitmap
          hex("0200 0003 010001 00 0000 0002 0201 0101 0001")},
         0,
         {{kSkipped, kSkipped, kBlue, kSkipped}, {kSkipped, kSkipped, kSkipped, kSkipped}, {kRed, kRed, kBlue, kRed}}},
        {"run-length, 4 bits: alternating runs, literal pixels, a run past the line",
         {infoHeader(4, 2, 4, 2, 3) + table({kRed, kGreen, kBlue}),
          // row 0: three alternating green blue green, one red; end of line; row 1: a literal run of
          // three (blue red green); then a run of nine past the line's end
          hex("0312 0100 0000 0003 2010 0900 0001")},
         0,
         {{kBlue, kRed, kGreen, kRed}, {kGreen, kBlue, kGreen, kRed}}},
    };
    for (const DibCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = decoded(c.dib, c.usage);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(rowsOf(image), c.expected);
    }
}

TEST(EmfRasterDib, PaletteIndexesTakeTheLogicalPaletteSelected)
{
    const Dib dib{infoHeader(2, 1, 1) + hex("0100 0300"), hex("40000000")};
    EXPECT_EQ(rowsOf(decoded(dib, 1, {kBlack, kGreen, kBlue, kRed})), (QList<QList<QRgb>>{{kGreen, kRed}}));
    // Past the palette's end the index wraps round it.
    EXPECT_EQ(rowsOf(decoded(dib, 1, {kBlue, kGreen, kRed})), (QList<QList<QRgb>>{{kGreen, kBlue}}));
}

TEST(EmfRasterDib, ABitmapThatDoesNotHoldTogetherIsNotDecoded)
{
    const Dib cases[] = {
        {infoHeader(4, 4, 24), hex("00000000")},                   // rows past the bytes
        {infoHeader(2, 1, 8) + table({kRed}), hex("00000000")},     // a table past the header's bytes
        {infoHeader(2, 1, 7), hex("00000000")},                     // a depth Windows does not know
        {infoHeader(0, 1, 24), hex("00000000")},                    // no width
        {infoHeader(2, -2, 8, 1) + table({kRed}), hex("02000000")}, // run lengths top-down
        {hex("0C00"), hex("00000000")},                             // a header cut short
    };
    for (const Dib &d : cases)
        EXPECT_TRUE(decoded(d).isNull());
}

// Bit-field masks follow a header too short to hold them (40 to 51 bytes): the check counts them
// where the decoder reads them, so a bitmap whose header's bytes leave them out is refused whatever
// its header's size, and never coloured by the pixels that follow.
TEST(EmfRasterDib, BitFieldMasksAreReadWhereTheCheckCountsThem)
{
    const QByteArray masks = ByteBuilder().i32(0xF800).i32(0x07E0).i32(0x001F).bytes();
    const QByteArray alphaMasks = ByteBuilder().i32(0x00FF0000).i32(0x0000FF00).i32(0x000000FF).i32(qint64(0xFF000000u)).bytes();
    for (int size = 40; size < 52; ++size) {
        SCOPED_TRACE(size);
        const QByteArray fields = infoHeader(2, 1, 16, 3, 0, 0, size);
        EXPECT_EQ(rowsOf(decoded({fields + masks, hex("00F8 E007")})), (QList<QList<QRgb>>{{kRed, kGreen}}));
        EXPECT_TRUE(decoded({fields, hex("00F8 E007")}).isNull());
        EXPECT_TRUE(decoded({fields + masks.left(8), hex("00F8 E007")}).isNull());
        // Of BI_ALPHABITFIELDS, four masks.
        const QByteArray alpha = infoHeader(1, 1, 32, 6, 0, 0, size);
        EXPECT_EQ(rowsOf(decoded({alpha + alphaMasks, hex("0000FFFF")})), (QList<QList<QRgb>>{{kRed}}));
        EXPECT_TRUE(decoded({alpha + masks, hex("0000FFFF")}).isNull());
        // A WMF's bitmap, header, masks and pixels in one: its table is measured the same way.
        const QByteArray packed = fields + masks + hex("00F8 E007");
        std::size_t headerBytes = 0;
        EXPECT_TRUE(packedDibIsSound(reinterpret_cast<const unsigned char *>(packed.constData()), std::size_t(packed.size()), 0,
                                     headerBytes));
        EXPECT_EQ(headerBytes, std::size_t(size + 12));
    }
}

// ---- Records ------------------------------------------------------------------------------------

// The bitmap's four fields (offsets from the record's start, bitmap after the fixed fields) and its
// bytes, for a record whose fixed fields take fixed bytes.
struct Carried {
    QByteArray fields;
    QByteArray bytes;
};
Carried place(const std::optional<Dib> &d, int at)
{
    if (!d)
        return {ByteBuilder().i32(0).i32(0).i32(0).i32(0).bytes(), {}};
    QByteArray header = d->header;
    while (header.size() % 4)
        header.append('\0');
    ByteBuilder f;
    f.i32(at).i32(d->header.size()).i32(at + header.size()).i32(d->bits.size());
    return {f.bytes(), header + d->bits};
}

QByteArray record(int type, const QByteArray &fixed, const QByteArray &tail)
{
    ByteBuilder r;
    r.i32(type).i32(8 + fixed.size() + tail.size()).raw(fixed).raw(tail);
    return r.bytes();
}

QByteArray bounds() { return ByteBuilder().i32(0).i32(0).i32(-1).i32(-1).bytes(); }
QByteArray identity() { return ByteBuilder().f32(1).f32(0).f32(0).f32(1).f32(0).f32(0).bytes(); }

// STRETCHDIBITS of the bitmap (w × h) to the box: of its source box, or with no extents the whole.
QByteArray stretchDib(const Dib &d, int x, int y, int cx, int cy, quint32 rop = 0xCC0020, int sx = 0, int sy = 0, int sw = 0,
                      int sh = 0, int usage = 0)
{
    const int w = int(qint32(quint32(uchar(d.header[4]) | uchar(d.header[5]) << 8 | uchar(d.header[6]) << 16 | uchar(d.header[7]) << 24)));
    const int h = std::abs(qint32(quint32(uchar(d.header[8]) | uchar(d.header[9]) << 8 | uchar(d.header[10]) << 16 | uchar(d.header[11]) << 24)));
    const Carried c = place(d, 80);
    ByteBuilder f;
    f.raw(bounds()).i32(x).i32(y).i32(sx).i32(sy).i32(sw ? sw : w).i32(sh ? sh : h).raw(c.fields).i32(usage).i32(rop)
        .i32(cx).i32(cy);
    return record(81, f.bytes(), c.bytes);
}

// BITBLT (no source extents) or STRETCHBLT, ALPHABLEND, TRANSPARENTBLT (with them); op is the
// raster operation, blend function or transparent colour.
QByteArray blitRecord(int type, const std::optional<Dib> &d, int x, int y, int cx, int cy, quint32 op, int sx = 0, int sy = 0,
                      int sw = 0, int sh = 0)
{
    const bool extents = type != 76;
    const Carried c = place(d, extents ? 108 : 100);
    ByteBuilder f;
    f.raw(bounds()).i32(x).i32(y).i32(cx).i32(cy).i32(op).i32(sx).i32(sy).raw(identity()).i32(0xFFFFFF).i32(0).raw(c.fields);
    if (extents)
        f.i32(sw).i32(sh);
    return record(type, f.bytes(), c.bytes);
}

QByteArray maskBlt(const Dib &d, const Dib &mask, int x, int y, int cx, int cy, quint32 rop4)
{
    const Carried c = place(d, 128);
    const Carried m = place(mask, 128 + int(c.bytes.size()));
    ByteBuilder f;
    f.raw(bounds()).i32(x).i32(y).i32(cx).i32(cy).i32(rop4).i32(0).i32(0).raw(identity()).i32(0xFFFFFF).i32(0).raw(c.fields);
    f.i32(0).i32(0).i32(0).raw(m.fields);
    return record(78, f.bytes(), c.bytes + m.bytes);
}

QByteArray setDibits(const Dib &d, int x, int y, int sx, int sy, int w, int h, int firstScan, int scans)
{
    const Carried c = place(d, 76);
    ByteBuilder f;
    f.raw(bounds()).i32(x).i32(y).i32(sx).i32(sy).i32(w).i32(h).raw(c.fields).i32(0).i32(firstScan).i32(scans);
    return record(80, f.bytes(), c.bytes);
}

// A target of w × h pixels, one logical unit a pixel.
struct Canvas {
    QImage image;
    DcState dc;
    explicit Canvas(int w = 4, int h = 4, QRgb fill = kWhite) : image(w, h, QImage::Format_ARGB32_Premultiplied)
    {
        image.fill(fill);
    }
    // The record is read from a heap block of its own size, so that the sanitizer build sees a read
    // past its end (a QByteArray holds a terminating zero, and a cut one keeps its whole block).
    bool draw(const QByteArray &rec, std::int64_t allowance = 1'000'000'000)
    {
        DrawBudget budget(allowance);
        QPainter painter(&image);
        const std::unique_ptr<unsigned char[]> r = exact(rec);
        return drawBitmapRecord(painter, image, dc, std::uint32_t(le(rec, 0)), r.get(), std::size_t(rec.size()), budget);
    }
    // Two records, the second directly after the first, as the player hands them over.
    bool drawPair(const QByteArray &first, const QByteArray &second)
    {
        DrawBudget budget(1'000'000'000);
        QPainter painter(&image);
        const std::unique_ptr<unsigned char[]> a = exact(first), b = exact(second);
        return drawBitmapPair(painter, image, dc, a.get(), std::size_t(first.size()), b.get(), std::size_t(second.size()), budget);
    }
    static std::unique_ptr<unsigned char[]> exact(const QByteArray &bytes)
    {
        auto copy = std::make_unique<unsigned char[]>(std::size_t(bytes.size()));
        std::copy(bytes.cbegin(), bytes.cend(), copy.get());
        return copy;
    }
    static quint32 le(const QByteArray &b, int at)
    {
        return quint32(uchar(b[at]) | uchar(b[at + 1]) << 8 | uchar(b[at + 2]) << 16 | quint32(uchar(b[at + 3])) << 24);
    }
    QRgb at(int x, int y) const { return image.pixel(x, y); }
};

struct RopCase {
    const char *name;
    quint32 rop;
    QRgb p, s, d, expected;
};

TEST(EmfRasterRop, TheRasterOperationsWorkTheTargetsPixels)
{
    const QRgb p = qRgb(0xF0, 0x0F, 0x33), s = qRgb(0xCC, 0x3C, 0x55), d = qRgb(0xAA, 0x66, 0x0F);
    const RopCase cases[] = {
        {"SRCCOPY", 0xCC0020, p, s, d, s},
        {"SRCPAINT", 0xEE0086, p, s, d, qRgb(0xEE, 0x7E, 0x5F)},
        {"SRCAND", 0x8800C6, p, s, d, qRgb(0x88, 0x24, 0x05)},
        {"SRCINVERT", 0x660046, p, s, d, qRgb(0x66, 0x5A, 0x5A)},
        {"SRCERASE", 0x440328, p, s, d, qRgb(0x44, 0x18, 0x50)},
        {"NOTSRCCOPY", 0x330008, p, s, d, qRgb(0x33, 0xC3, 0xAA)},
        {"NOTSRCERASE", 0x1100A6, p, s, d, qRgb(0x11, 0x81, 0xA0)},
        {"MERGECOPY", 0xC000CA, p, s, d, qRgb(0xC0, 0x0C, 0x11)},
        {"MERGEPAINT", 0xBB0226, p, s, d, qRgb(0xBB, 0xE7, 0xAF)},
        {"PATCOPY", 0xF00021, p, s, d, p},
        {"PATPAINT", 0xFB0A09, p, s, d, qRgb(0xFB, 0xEF, 0xBF)},
        {"PATINVERT", 0x5A0049, p, s, d, qRgb(0x5A, 0x69, 0x3C)},
        {"DSTINVERT", 0x550009, p, s, d, qRgb(0x55, 0x99, 0xF0)},
        {"BLACKNESS", 0x000042, p, s, d, kBlack},
        {"WHITENESS", 0xFF0062, p, s, d, kWhite},
        // Any operation by its index: with P, S, D of F0, CC, AA each result byte is the index.
        {"0xB8 (PSDPxax)", 0xB8074A, qRgb(0xF0, 0xF0, 0xF0), qRgb(0xCC, 0xCC, 0xCC), qRgb(0xAA, 0xAA, 0xAA), qRgb(0xB8, 0xB8, 0xB8)},
        {"0xE2 (DSPDxax)", 0xE20746, qRgb(0xF0, 0xF0, 0xF0), qRgb(0xCC, 0xCC, 0xCC), qRgb(0xAA, 0xAA, 0xAA), qRgb(0xE2, 0xE2, 0xE2)},
        {"0x1D", 0x1D0000, qRgb(0xF0, 0xF0, 0xF0), qRgb(0xCC, 0xCC, 0xCC), qRgb(0xAA, 0xAA, 0xAA), qRgb(0x1D, 0x1D, 0x1D)},
    };
    for (const RopCase &c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(2, 1, c.d);
        canvas.dc.brush.colour = QColor::fromRgb(c.p);
        ASSERT_TRUE(canvas.draw(stretchDib(rgb24({{c.s}}), 0, 0, 1, 1, c.rop)));
        EXPECT_EQ(canvas.at(0, 0), c.expected | kBlack);
        EXPECT_EQ(canvas.at(1, 0), c.d | kBlack);  // outside the box
    }
    // Every index, through the truth table.
    for (int index = 0; index < 256; ++index)
        ASSERT_EQ(ternaryRop(std::uint8_t(index), 0xF0, 0xCC, 0xAA) & 0xFF, std::uint32_t(index)) << index;
}

TEST(EmfRasterRop, APatternBlitCarriesNoBitmapAndNeedsNone)
{
    Canvas canvas(3, 1, qRgb(0x0F, 0x0F, 0x0F));
    canvas.dc.brush.colour = QColor(0xF0, 0x00, 0xFF);
    ASSERT_TRUE(canvas.draw(blitRecord(76, std::nullopt, 0, 0, 1, 1, 0x5A0049)));  // PATINVERT
    ASSERT_TRUE(canvas.draw(blitRecord(76, std::nullopt, 1, 0, 1, 1, 0x550009)));  // DSTINVERT
    ASSERT_TRUE(canvas.draw(blitRecord(76, std::nullopt, 2, 0, 1, 1, 0xCC0020)));  // SRCCOPY of nothing: GDI fails it
    EXPECT_EQ(canvas.at(0, 0), qRgb(0xFF, 0x0F, 0xF0));
    EXPECT_EQ(canvas.at(1, 0), qRgb(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(canvas.at(2, 0), qRgb(0x0F, 0x0F, 0x0F));
    // A null brush gives no pattern: nothing is drawn.
    canvas.dc.brush.style = 1;
    ASSERT_TRUE(canvas.draw(blitRecord(76, std::nullopt, 1, 0, 1, 1, 0xF00021)));
    EXPECT_EQ(canvas.at(1, 0), qRgb(0xF0, 0xF0, 0xF0));

    // A hatched brush: its lines in the brush's colour, its gaps in the background colour, laid
    // from the brush origin.
    Canvas hatched(10, 1);
    hatched.dc.brush.style = 2;
    hatched.dc.brush.hatch = 1;  // HS_VERTICAL
    hatched.dc.brush.colour = QColor(kRed);
    hatched.dc.backgroundColour = QColor(kBlue);
    hatched.dc.backgroundMode = 1;  // TRANSPARENT: the gaps still take the colour in a blit
    ASSERT_TRUE(hatched.draw(blitRecord(76, std::nullopt, 0, 0, 9, 1, 0xF00021)));
    int lines = 0;
    for (int x = 0; x < 9; ++x) {
        EXPECT_TRUE(hatched.at(x, 0) == kRed || hatched.at(x, 0) == kBlue) << x;
        lines += hatched.at(x, 0) == kRed;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(hatched.at(9, 0), kWhite);
}

TEST(EmfRasterRop, AMonochromeBitmapOfADeviceMeetsTheTargetInTheTextAndBackgroundColours)
{
    // A bitmap of a bit a pixel with a black and white table, as a blit records a monochrome
    // bitmap: 0 takes the text colour, 1 the background colour.
    const Dib mono{infoHeader(2, 1, 1) + table({kBlack, kWhite}), hex("40000000")};
    Canvas canvas(2, 3);
    canvas.dc.textColour = QColor(kRed);
    canvas.dc.backgroundColour = QColor(kBlue);
    ASSERT_TRUE(canvas.draw(blitRecord(76, mono, 0, 0, 2, 1, 0xCC0020)));
    EXPECT_EQ(canvas.at(0, 0), kRed);
    EXPECT_EQ(canvas.at(1, 0), kBlue);
    // A device-independent bitmap keeps its table's colours.
    ASSERT_TRUE(canvas.draw(stretchDib(mono, 0, 1, 2, 1)));
    EXPECT_EQ(canvas.at(0, 1), kBlack);
    EXPECT_EQ(canvas.at(1, 1), kWhite);
    // So does a blit's bitmap of a bit a pixel in other colours.
    const Dib coloured{infoHeader(2, 1, 1) + table({kGreen, kWhite}), hex("40000000")};
    ASSERT_TRUE(canvas.draw(blitRecord(76, coloured, 0, 2, 2, 1, 0xCC0020)));
    EXPECT_EQ(canvas.at(0, 2), kGreen);
    EXPECT_EQ(canvas.at(1, 2), kWhite);
}

// LibreOffice draws translucency in a WMF as two stretched bitmaps over the shapes' box: a mask
// with SRCPAINT (black where the picture is clear, white where it is solid, grey in a soft shadow),
// then the image with SRCAND (white where clear). Each record alone works its operation on the
// shapes already drawn; the two handed over together are drawn as one (below).
TEST(EmfRasterRop, TheTranslucencyOfTwoMaskedCopiesLetsTheShapesShowThrough)
{
    const QRgb shape = qRgb(0x20, 0x60, 0xC0), grey = qRgb(0x80, 0x80, 0x80), shadow = qRgb(0x40, 0x40, 0x40);
    const Dib mask = rgb24({{kBlack, kWhite, grey, kBlack}});
    const Dib image = rgb24({{kWhite, kRed, shadow, kWhite}});
    Canvas canvas(4, 1);
    canvas.image.setPixel(0, 0, shape);  // a shape under the clear part
    canvas.image.setPixel(2, 0, shape);  // ... under the shadow
    ASSERT_TRUE(canvas.draw(stretchDib(mask, 0, 0, 4, 1, 0xEE0086)));
    ASSERT_TRUE(canvas.draw(stretchDib(image, 0, 0, 4, 1, 0x8800C6)));
    EXPECT_EQ(canvas.at(0, 0), shape);                // the shape shows through
    EXPECT_EQ(canvas.at(1, 0), kRed);                 // the solid part
    EXPECT_EQ(canvas.at(2, 0), qRgb(0x00, 0x40, 0x40) | kBlack);  // (shape | grey) & shadow: soft, not black
    EXPECT_EQ(canvas.at(3, 0), kWhite);               // the paper
    // On a picture with no background the clear part stays clear.
    Canvas clear(4, 1, 0);
    ASSERT_TRUE(clear.draw(stretchDib(mask, 0, 0, 4, 1, 0xEE0086)));
    ASSERT_TRUE(clear.draw(stretchDib(image, 0, 0, 4, 1, 0x8800C6)));
    EXPECT_EQ(clear.at(0, 0), 0u);
    EXPECT_EQ(clear.at(1, 0), kRed);
    EXPECT_EQ(clear.at(3, 0), 0u);
}

int distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// What a picture of colour over shows of under where its alpha is a (of 255).
QRgb blend(QRgb over, QRgb under, int a)
{
    const auto ch = [a](int o, int u) { return (o * a + u * (255 - a) + 127) / 255; };
    return qRgb(ch(qRed(over), qRed(under)), ch(qGreen(over), qGreen(under)), ch(qBlue(over), qBlue(under)));
}

// Drawn as the pair it is, as LibreOffice's own drawing of the picture shows it: the picture blended
// over what is there by its mask's grey, the shadow soft.
TEST(EmfRasterRop, ASoftMaskPairDrawsThePictureBlendedByItsMask)
{
    const QRgb shape = qRgb(0x20, 0x60, 0xC0), grey = qRgb(0x80, 0x80, 0x80), faint = qRgb(0x33, 0x33, 0x33);
    const Dib mask = rgb24({{kBlack, kWhite, grey, faint}});
    const Dib picture = rgb24({{kWhite, kRed, kBlack, kRed}});
    Canvas canvas(5, 1);
    canvas.image.setPixel(0, 0, shape);
    canvas.image.setPixel(2, 0, shape);
    ASSERT_TRUE(canvas.drawPair(stretchDib(mask, 0, 0, 4, 1, 0xEE0086), stretchDib(picture, 0, 0, 4, 1, 0x8800C6)));
    EXPECT_EQ(canvas.at(0, 0), shape);  // clear
    EXPECT_EQ(canvas.at(1, 0), kRed);   // solid
    EXPECT_LE(distance(canvas.at(2, 0), blend(kBlack, shape, 0x80)), 1);  // half a shadow over the shape
    EXPECT_LE(distance(canvas.at(3, 0), blend(kRed, kWhite, 0x33)), 1);   // a fifth of the picture over the paper
    EXPECT_EQ(canvas.at(4, 0), kWhite);

    // Stretched (and mirrored) as one: each pixel takes the mask's and the picture's same source pixel.
    Canvas stretched(6, 1);
    const Dib two = rgb24({{grey, faint}}), colours = rgb24({{kBlue, kRed}});
    ASSERT_TRUE(stretched.drawPair(stretchDib(two, 6, 0, -6, 1, 0xEE0086), stretchDib(colours, 6, 0, -6, 1, 0x8800C6)));
    for (int x = 0; x < 6; ++x)
        EXPECT_LE(distance(stretched.at(x, 0), x < 3 ? blend(kRed, kWhite, 0x33) : blend(kBlue, kWhite, 0x80)), 1) << x;

    // On a picture with no background the picture keeps its translucency.
    Canvas clear(1, 1, 0);
    ASSERT_TRUE(clear.drawPair(stretchDib(rgb24({{grey}}), 0, 0, 1, 1, 0xEE0086), stretchDib(rgb24({{kRed}}), 0, 0, 1, 1, 0x8800C6)));
    EXPECT_NEAR(qAlpha(clear.at(0, 0)), 0x80, 1);
    EXPECT_GE(qRed(qUnpremultiply(clear.at(0, 0))), 0xFD);
}

// What is not such a pair is drawn bit by bit, as GDI draws it; so is a mask of black and white,
// over which the blend and the operations draw the same pixels (here also shrunk, where the
// operations combine the pixels a target pixel covers).
TEST(EmfRasterRop, WhatIsNotASoftMaskPairIsDrawnBitByBit)
{
    const QRgb shape = qRgb(0x20, 0x60, 0xC0), grey = qRgb(0x80, 0x80, 0x80);
    const Dib mask = rgb24({{kBlack, grey, kWhite, kBlack}});
    const Dib picture = rgb24({{kWhite, kBlue, kRed, kWhite}});
    const Dib blackAndWhite = rgb24({{kBlack, kWhite, kWhite, kBlack}});
    const Dib runs{infoHeader(4, 1, 8, 1, 2) + table({grey, kWhite}), hex("0100 0001")};  // one pixel, the rest skipped
    const struct {
        const char *name;
        QByteArray first, second;
    } cases[] = {
        {"a mask of black and white", stretchDib(blackAndWhite, 0, 0, 4, 1, 0xEE0086), stretchDib(picture, 0, 0, 4, 1, 0x8800C6)},
        {"... stretched", stretchDib(blackAndWhite, 0, 0, 8, 1, 0xEE0086), stretchDib(picture, 0, 0, 8, 1, 0x8800C6)},
        {"... shrunk", stretchDib(blackAndWhite, 0, 0, 2, 1, 0xEE0086), stretchDib(picture, 0, 0, 2, 1, 0x8800C6)},
        {"a mask in colour", stretchDib(rgb24({{kBlack, qRgb(0x80, 0x40, 0x80), kWhite, kBlack}}), 0, 0, 4, 1, 0xEE0086),
         stretchDib(picture, 0, 0, 4, 1, 0x8800C6)},
        {"a picture not white where the mask is black", stretchDib(mask, 0, 0, 4, 1, 0xEE0086),
         stretchDib(rgb24({{kGreen, kBlue, kRed, kWhite}}), 0, 0, 4, 1, 0x8800C6)},
        {"a mask whose runs skip pixels", stretchDib(runs, 0, 0, 4, 1, 0xEE0086),
         stretchDib(rgb24({{kRed, kWhite, kWhite, kWhite}}), 0, 0, 4, 1, 0x8800C6)},
        {"bitmaps of other sizes", stretchDib(rgb24({{grey, kWhite}}), 0, 0, 4, 1, 0xEE0086, 0, 0, 2, 1),
         stretchDib(picture, 0, 0, 4, 1, 0x8800C6, 0, 0, 2, 1)},
        {"another destination", stretchDib(mask, 0, 0, 4, 1, 0xEE0086), stretchDib(picture, 1, 0, 4, 1, 0x8800C6)},
        {"another destination size", stretchDib(mask, 0, 0, 4, 1, 0xEE0086), stretchDib(picture, 0, 0, 5, 1, 0x8800C6)},
        {"another source box", stretchDib(mask, 0, 0, 4, 1, 0xEE0086), stretchDib(picture, 0, 0, 4, 1, 0x8800C6, 1, 0, 3, 1)},
        {"the operations the other way round", stretchDib(picture, 0, 0, 4, 1, 0x8800C6), stretchDib(mask, 0, 0, 4, 1, 0xEE0086)},
        {"SRCCOPY for SRCAND", stretchDib(mask, 0, 0, 4, 1, 0xEE0086), stretchDib(picture, 0, 0, 4, 1, 0xCC0020)},
        {"palette indexes", stretchDib(mask, 0, 0, 4, 1, 0xEE0086, 0, 0, 0, 0, 1), stretchDib(picture, 0, 0, 4, 1, 0x8800C6)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Canvas pair(8, 1), apart(8, 1);
        for (Canvas *canvas : {&pair, &apart})
            for (int x : {0, 1, 4})
                canvas->image.setPixel(x, 0, shape);
        ASSERT_TRUE(pair.drawPair(c.first, c.second));
        ASSERT_TRUE(apart.draw(c.first));
        ASSERT_TRUE(apart.draw(c.second));
        EXPECT_EQ(rowsOf(pair.image), rowsOf(apart.image));
    }
}

TEST(EmfRasterBlit, MaskBltTakesTheForegroundOperationWhereTheMaskIsSet)
{
    const Dib source = rgb24({{kRed, kRed, kRed}});
    const Dib mask{infoHeader(3, 1, 1) + table({kBlack, kWhite}), hex("A0000000")};  // 1 0 1
    Canvas canvas(3, 2, kBlue);
    // Foreground SRCCOPY, background the destination as it is.
    ASSERT_TRUE(canvas.draw(maskBlt(source, mask, 0, 0, 3, 1, 0xAACC0020)));
    EXPECT_EQ(canvas.at(0, 0), kRed);
    EXPECT_EQ(canvas.at(1, 0), kBlue);
    EXPECT_EQ(canvas.at(2, 0), kRed);
    // The mask's bits count, not its table's colours.
    const Dib swapped{infoHeader(3, 1, 1) + table({kWhite, kBlack}), hex("A0000000")};
    ASSERT_TRUE(canvas.draw(maskBlt(source, swapped, 0, 1, 3, 1, 0x55CC0020)));  // background DSTINVERT
    EXPECT_EQ(canvas.at(0, 1), kRed);
    EXPECT_EQ(canvas.at(1, 1), qRgb(0xFF, 0xFF, 0x00));
    EXPECT_EQ(canvas.at(2, 1), kRed);
}

TEST(EmfRasterBlit, TransparentBltLeavesOutTheTransparentColour)
{
    const Dib source = rgb24({{kRed, kGreen, kRed}});
    Canvas canvas(3, 1, kBlue);
    ASSERT_TRUE(canvas.draw(blitRecord(116, source, 0, 0, 3, 1, 0x0000FF, 0, 0, 3, 1)));  // COLORREF red
    EXPECT_EQ(canvas.at(0, 0), kBlue);
    EXPECT_EQ(canvas.at(1, 0), kGreen);
    EXPECT_EQ(canvas.at(2, 0), kBlue);
}

TEST(EmfRasterBlit, AlphaBlendMixesByTheConstantAndTheSourcesOwnAlpha)
{
    // A constant alpha of half, no alpha of the source's own.
    Canvas canvas(2, 1, kWhite);
    ASSERT_TRUE(canvas.draw(blitRecord(114, rgb24({{kBlack}}), 0, 0, 1, 1, 0x00800000, 0, 0, 1, 1)));
    EXPECT_NEAR(qRed(canvas.at(0, 0)), 127, 1);
    EXPECT_EQ(canvas.at(1, 0), kWhite);
    // AC_SRC_ALPHA: a premultiplied red of half alpha over white, then the same at a quarter.
    const Dib premultiplied{infoHeader(1, 1, 32), hex("00008080")};
    Canvas alpha(2, 1, kWhite);
    ASSERT_TRUE(alpha.draw(blitRecord(114, premultiplied, 0, 0, 1, 1, 0x01FF0000, 0, 0, 1, 1)));
    ASSERT_TRUE(alpha.draw(blitRecord(114, premultiplied, 1, 0, 1, 1, 0x01800000, 0, 0, 1, 1)));
    EXPECT_NEAR(qRed(alpha.at(0, 0)), 255, 1);
    EXPECT_NEAR(qGreen(alpha.at(0, 0)), 127, 1);
    EXPECT_NEAR(qRed(alpha.at(1, 0)), 255, 1);
    EXPECT_NEAR(qGreen(alpha.at(1, 0)), 191, 1);
}

TEST(EmfRasterBlit, StretchesMirrorAndShrinkByTheStretchMode)
{
    const Dib pair = rgb24({{kRed, kBlue}});
    // A negative extent mirrors, of the destination or of the source.
    Canvas canvas(4, 2);
    ASSERT_TRUE(canvas.draw(stretchDib(pair, 2, 0, -2, 1)));
    EXPECT_EQ(canvas.at(0, 0), kBlue);
    EXPECT_EQ(canvas.at(1, 0), kRed);
    ASSERT_TRUE(canvas.draw(stretchDib(pair, 0, 1, 4, 1, 0xCC0020, 2, 0, -2, 1)));
    EXPECT_EQ(canvas.at(0, 1), kBlue);
    EXPECT_EQ(canvas.at(1, 1), kBlue);
    EXPECT_EQ(canvas.at(2, 1), kRed);
    EXPECT_EQ(canvas.at(3, 1), kRed);

    // Two pixels into one: BLACKONWHITE keeps the black, WHITEONBLACK the white, HALFTONE averages.
    const Dib blackWhite = rgb24({{kBlack, kWhite}, {kBlack, kWhite}});
    struct Mode {
        std::uint32_t mode;
        QRgb expected;
    };
    for (const Mode m : {Mode{1, kBlack}, Mode{2, kWhite}, Mode{4, qRgb(128, 128, 128)}}) {
        Canvas shrunk(1, 1, kGreen);
        shrunk.dc.stretchMode = m.mode;
        ASSERT_TRUE(shrunk.draw(stretchDib(blackWhite, 0, 0, 1, 1)));
        EXPECT_EQ(shrunk.at(0, 0), m.expected) << m.mode;
    }
    // COLORONCOLOR takes one of them.
    Canvas nearest(1, 1, kGreen);
    nearest.dc.stretchMode = 3;
    ASSERT_TRUE(nearest.draw(stretchDib(blackWhite, 0, 0, 1, 1)));
    EXPECT_TRUE(nearest.at(0, 0) == kBlack || nearest.at(0, 0) == kWhite);
}

TEST(EmfRasterBlit, TheDestinationIsMappedAndClipped)
{
    const Dib pair = rgb24({{kRed, kBlue}});
    // Two target pixels a logical unit.
    Canvas scaled(4, 2);
    scaled.dc.deviceToTarget = QTransform::fromScale(2, 2);
    ASSERT_TRUE(scaled.draw(stretchDib(pair, 0, 0, 2, 1)));
    EXPECT_EQ(rowsOf(scaled.image), (QList<QList<QRgb>>{{kRed, kRed, kBlue, kBlue}, {kRed, kRed, kBlue, kBlue}}));
    // The clip keeps the left half.
    Canvas clipped(4, 1);
    clipped.dc.clip = QRegion(0, 0, 2, 1);
    ASSERT_TRUE(clipped.draw(stretchDib(rgb24({{kRed, kRed, kRed, kRed}}), 0, 0, 4, 1)));
    EXPECT_EQ(rowsOf(clipped.image), (QList<QList<QRgb>>{{kRed, kRed, kWhite, kWhite}}));
    // Turned a quarter: the row becomes a column, and an operation is worked where the bitmap lies.
    Canvas turned(4, 4);
    turned.dc.deviceToTarget = QTransform(0, 1, -1, 0, 4, 0);  // (x, y) to (4 - y, x)
    ASSERT_TRUE(turned.draw(stretchDib(pair, 0, 0, 2, 1)));
    EXPECT_EQ(turned.at(3, 0), kRed);
    EXPECT_EQ(turned.at(3, 1), kBlue);
    EXPECT_EQ(turned.at(2, 0), kWhite);
    ASSERT_TRUE(turned.draw(stretchDib(rgb24({{kWhite, kWhite}}), 0, 0, 2, 1, 0x660046)));  // SRCINVERT
    EXPECT_EQ(turned.at(3, 0), qRgb(0, 255, 255));
    EXPECT_EQ(turned.at(3, 1), qRgb(255, 255, 0));
    EXPECT_EQ(turned.at(2, 0), kWhite);
}

TEST(EmfRasterBlit, TheSourceBoxOfABottomUpBitmapIsMeasuredFromItsLowerLeftCorner)
{
    const QList<QList<QRgb>> rows = {{kRed, kGreen}, {kBlue, kBlack}};  // top row first
    Canvas canvas(1, 2);
    ASSERT_TRUE(canvas.draw(stretchDib(rgb24(rows), 0, 0, 1, 1, 0xCC0020, 1, 0, 1, 1)));
    EXPECT_EQ(canvas.at(0, 0), kBlack);
    // A top-down bitmap's from its upper left one: the same bytes read the other way up.
    Dib topDown = rgb24(rows);
    topDown.header = infoHeader(2, -2, 24);
    ASSERT_TRUE(canvas.draw(stretchDib(topDown, 0, 1, 1, 1, 0xCC0020, 1, 0, 1, 1)));
    EXPECT_EQ(canvas.at(0, 1), kBlack);
}

TEST(EmfRasterBlit, PlgBltLaysTheBitmapOnAParallelogramWhereItsMaskIsSet)
{
    // Two pixels, red and blue, laid down the left edge: the upper left corner at (0, 0), the
    // upper right at (0, 2), the lower left at (-1, 0); the mask keeps the first.
    const Dib source = rgb24({{kRed, kBlue}});
    const Dib mask{infoHeader(2, 1, 1) + table({kBlack, kWhite}), hex("80000000")};
    const Carried c = place(source, 140);
    const Carried m = place(mask, 140 + int(c.bytes.size()));
    ByteBuilder f;
    f.raw(bounds()).i32(1).i32(0).i32(1).i32(2).i32(0).i32(0);  // the three points
    f.i32(0).i32(0).i32(2).i32(1).raw(identity()).i32(0xFFFFFF).i32(0).raw(c.fields).i32(0).i32(0).i32(0).raw(m.fields);
    Canvas canvas(2, 2, kGreen);
    ASSERT_TRUE(canvas.draw(record(79, f.bytes(), c.bytes + m.bytes)));
    EXPECT_EQ(rowsOf(canvas.image), (QList<QList<QRgb>>{{kRed, kGreen}, {kGreen, kGreen}}));
}

TEST(EmfRasterBlit, SetDibitsToDeviceDrawsTheScanLinesItCarries)
{
    // A bitmap four rows tall of which the record carries scan lines 1 and 2 (from the bottom).
    const Dib band{infoHeader(1, 4, 24), hex("0000FF00 FF000000")};  // scan 1 red, scan 2 blue
    Canvas canvas(1, 4, kGreen);
    ASSERT_TRUE(canvas.draw(setDibits(band, 0, 0, 0, 0, 1, 4, 1, 2)));
    EXPECT_EQ(rowsOf(canvas.image), (QList<QList<QRgb>>{{kGreen}, {kBlue}, {kRed}, {kGreen}}));
}

TEST(EmfRasterBlit, ARecordWhoseBitmapDoesNotHoldTogetherDrawsNothing)
{
    const Dib whole = rgb24({{kRed}});
    QList<QByteArray> records;
    records << stretchDib({infoHeader(4, 4, 24), hex("0000FF00")}, 0, 0, 1, 1);  // rows past the bytes
    QByteArray beyond = stretchDib(whole, 0, 0, 1, 1);
    beyond[56] = char(0x7F);  // the pixels' offset past the record
    records << beyond << stretchDib(whole, 0, 0, 1, 1).left(60);  // a record cut short
    for (const QByteArray &r : records) {
        Canvas canvas(1, 1);
        EXPECT_TRUE(canvas.draw(r));
        EXPECT_EQ(canvas.at(0, 0), kWhite);
    }
}

TEST(EmfRasterBlit, DamagedRecordsNeitherCrashNorReadPastThemselves)
{
    // Sound records of each kind, cut short and with bytes changed at random (the same each run).
    // Every offset, count and size the records give is checked against the record: each input is
    // read from a block of its own size (Canvas::draw), where the sanitizer build sees any read past
    // it.
    const Dib rle{infoHeader(4, 3, 8, 1, 2) + table({kRed, kBlue}), hex("0200 0003 010001 00 0000 0002 0201 0101 0001")};
    const Dib mask{infoHeader(3, 1, 1) + table({kBlack, kWhite}), hex("A0000000")};
    const QList<QByteArray> sound = {
        stretchDib(rgb24({{kRed, kBlue}}), 0, 0, 4, 4, 0x8800C6),
        stretchDib(rle, 1, 1, 3, 3),
        blitRecord(76, rgb24({{kRed}}), 0, 0, 2, 2, 0xCC0020),
        blitRecord(114, Dib{infoHeader(1, 1, 32), hex("00008080")}, 0, 0, 3, 3, 0x01800000, 0, 0, 1, 1),
        blitRecord(116, rgb24({{kRed, kGreen}}), 0, 0, 2, 1, 0x0000FF, 0, 0, 2, 1),
        maskBlt(rgb24({{kRed, kRed, kRed}}), mask, 0, 0, 3, 1, 0xAACC0020),
        setDibits(Dib{infoHeader(1, 4, 24), hex("0000FF00 FF000000")}, 0, 0, 0, 0, 1, 4, 1, 2),
    };
    const QImage blank = Canvas(8, 8).image;
    quint32 seed = 12345;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    const auto damage = [&next](QByteArray &r) {
        const int changes = 1 + int(next() % 4);
        for (int i = 0; i < changes; ++i)
            r[int(next() % quint32(r.size() - 8)) + 8] = char(next() >> 16);
        if (next() % 8 == 0)
            r.truncate(int(next() % quint32(r.size())));
    };
    for (const QByteArray &r : sound) {
        SCOPED_TRACE(Canvas::le(r, 0));
        Canvas whole(8, 8);
        ASSERT_TRUE(whole.draw(r));
        ASSERT_NE(whole.image, blank);
        // Each record ends with the last byte of its bitmap (of its mask, MASKBLT's): cut anywhere,
        // it no longer holds what it draws, and draws nothing.
        for (qsizetype cut = 8; cut < r.size(); ++cut) {
            Canvas canvas(8, 8);
            EXPECT_TRUE(canvas.draw(r.left(cut)));
            EXPECT_EQ(canvas.image, blank) << "cut to " << cut;
        }
        // Damaged anywhere, a record draws what its bytes say, whatever was read before it: the
        // same twice (a byte read from outside it would not be), or is refused by its price.
        for (int round = 0; round < 300; ++round) {
            QByteArray damaged = r;
            damage(damaged);
            if (damaged.size() < 8)
                continue;
            Canvas once(8, 8), again(8, 8);
            once.dc.deviceToTarget = again.dc.deviceToTarget = round % 3 == 0 ? QTransform().rotate(30) : QTransform();
            const bool drawn = once.draw(damaged, 20'000'000);
            EXPECT_EQ(again.draw(damaged, 20'000'000), drawn) << round;
            EXPECT_EQ(once.image, again.image) << round;
        }
    }
    // A soft mask and its picture drawn together, either of them damaged.
    const QRgb grey = qRgb(0x80, 0x80, 0x80);
    const QByteArray mask8{stretchDib({infoHeader(3, 1, 8, 1, 2) + table({grey, kWhite}), hex("0200 0101 0001")}, 0, 0, 4, 4, 0xEE0086)};
    const QByteArray picture = stretchDib(rgb24({{kRed, kBlue, kRed}}), 0, 0, 4, 4, 0x8800C6);
    for (int round = 0; round < 300; ++round) {
        QByteArray first = mask8, second = picture;
        damage(round % 2 ? first : second);
        if (first.size() < 8 || second.size() < 8)
            continue;
        Canvas once(8, 8), again(8, 8);
        once.dc.deviceToTarget = again.dc.deviceToTarget = round % 3 == 0 ? QTransform().rotate(30) : QTransform();
        EXPECT_EQ(once.drawPair(first, second), again.drawPair(first, second)) << round;
        EXPECT_EQ(once.image, again.image) << round;
    }
}

TEST(EmfRasterBlit, ABitmapIsPricedBeforeItIsDecoded)
{
    // A million pixels in a few bytes of runs, drawn on one pixel: the budget refuses it before a
    // pixel is made.
    const Dib huge{infoHeader(1000, 1000, 8, 1, 1) + table({kRed}), hex("FF00 0001")};
    Canvas canvas(2, 2);
    canvas.dc.stretchMode = 3;  // COLORONCOLOR: the stretch itself costs one pixel
    EXPECT_FALSE(canvas.draw(stretchDib(huge, 0, 0, 1, 1), 10'000'000));
    EXPECT_EQ(canvas.at(0, 0), kWhite);
    EXPECT_TRUE(canvas.draw(stretchDib(huge, 0, 0, 2, 2)));
}

TEST(EmfRasterBrush, PatternBrushesHaveTheirBitmaps)
{
    DrawBudget budget(1'000'000'000);
    const auto brush = [&](int type, const Dib &d, int usage) {
        const Carried c = place(d, 32);
        ByteBuilder f;
        f.i32(1).i32(usage).raw(c.fields);
        const QByteArray r = record(type, f.bytes(), c.bytes);
        return patternBrushImage(std::uint32_t(type), reinterpret_cast<const unsigned char *>(r.constData()), std::size_t(r.size()),
                                 budget);
    };
    const QImage pattern = brush(94, rgb24({{kRed, kBlue}}), 0);
    EXPECT_EQ(rowsOf(pattern), (QList<QList<QRgb>>{{kRed, kBlue}}));
    // A monochrome brush's pixels are its bits, whatever its table's colours.
    const QImage mono = brush(93, {infoHeader(3, 1, 1) + table({kGreen, kRed}), hex("40000000")}, 0);
    ASSERT_EQ(mono.format(), QImage::Format_Mono);
    EXPECT_EQ(mono.pixelIndex(0, 0), 0);
    EXPECT_EQ(mono.pixelIndex(1, 0), 1);
    EXPECT_EQ(mono.pixelIndex(2, 0), 0);
    EXPECT_TRUE(brush(94, {infoHeader(4, 4, 24), hex("00")}, 0).isNull());
}

}  // namespace
