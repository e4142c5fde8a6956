#include "platform/picture/EmfRaster.h"

#include "platform/picture/MetafileBitmap.h"
#include "platform/picture/MetafileRecords.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <optional>

namespace platform::metafile {

namespace {

constexpr std::uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6;
constexpr std::uint32_t DIB_RGB_COLORS = 0, DIB_PAL_COLORS = 1;

enum StretchMode : std::uint32_t { BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4 };

constexpr QRgb kOpaque = 0xFF000000u;

std::int32_t s32(const unsigned char *p) { return std::int32_t(le32(p)); }

// ---- Decoding ---------------------------------------------------------------------------------

// How a channel's bits sit in a pixel of bit fields, and how to widen them to eight bits.
struct Field {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t most = 0;  // the largest value the field holds

    explicit Field(std::uint32_t m = 0) : mask(m)
    {
        if (m != 0) {
            shift = std::countr_zero(m);
            most = m >> shift;
        }
    }
    std::uint32_t of(std::uint32_t pixel) const
    {
        const std::uint32_t v = (pixel & mask) >> shift;
        if (most == 255)
            return v;
        if (!widened.empty())
            return widened[v];
        return most == 0 ? 0 : std::uint32_t((std::uint64_t(v) * 255 + most / 2) / most);
    }
    // The eight-bit values of a narrow field's values, looked up rather than divided for.
    void widen()
    {
        if (most == 0 || most == 255 || most > 4095)
            return;
        widened.resize(most + 1);
        for (std::uint32_t v = 0; v <= most; ++v)
            widened[v] = std::uint8_t((v * 255 + most / 2) / most);
    }
    std::vector<std::uint8_t> widened;
};

// The parts of a bitmap's header dibImage reads (after dibIsSound).
struct Layout {
    std::uint32_t headerSize = 0;
    std::int64_t width = 0, height = 0;  // height as tall as the bitmap, whichever way it runs
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = BI_RGB;
    std::uint64_t imageBytes = 0;
    std::vector<QRgb> table;  // the colours of pixel values, for depths up to 8
    Field red, green, blue, alpha;
};

bool readLayout(const unsigned char *h, std::size_t headerBytes, std::size_t bitsBytes, std::uint32_t usage,
                const QList<QRgb> &palette, std::int64_t scans, Layout &l)
{
    if (!dibIsSound(h, headerBytes, bitsBytes, usage, scans))
        return false;
    l.headerSize = le32(h);
    const bool core = l.headerSize == 12;
    l.width = core ? le16(h + 4) : std::int32_t(le32(h + 4));
    const std::int64_t height = core ? le16(h + 6) : std::int32_t(le32(h + 8));
    l.topDown = height < 0;
    l.height = height < 0 ? -height : height;
    l.bits = le16(h + (core ? 10 : 14));
    l.compression = core ? BI_RGB : le32(h + 16);
    l.imageBytes = core ? 0 : le32(h + 20);
    if (l.compression != BI_RGB && l.compression != BI_RLE8 && l.compression != BI_RLE4 && l.compression != BI_BITFIELDS
        && l.compression != BI_ALPHABITFIELDS)
        return false;  // JPEG and PNG pixels: printers only

    const bool fields = l.compression == BI_BITFIELDS || l.compression == BI_ALPHABITFIELDS;
    const unsigned char *table = h + l.headerSize;
    if (fields) {
        const BitFieldMasks where = bitFieldMasks(l.headerSize, l.compression);
        const unsigned char *masks = h + where.at;
        l.red = Field(le32(masks));
        l.green = Field(le32(masks + 4));
        l.blue = Field(le32(masks + 8));
        l.alpha = Field(where.alpha ? le32(masks + 12) : 0);
    } else if (l.bits == 16) {
        l.red = Field(0x7C00);
        l.green = Field(0x03E0);
        l.blue = Field(0x001F);
    } else {
        l.red = Field(0xFF0000);
        l.green = Field(0x00FF00);
        l.blue = Field(0x0000FF);
    }
    if (l.bits > 8) {
        for (Field *f : {&l.red, &l.green, &l.blue, &l.alpha})
            f->widen();
        return true;
    }

    const std::uint32_t used = core ? 0 : le32(h + 32);
    const std::size_t depthEntries = std::size_t(1) << l.bits;
    const std::size_t entries = usage == 2 ? depthEntries : used != 0 ? std::min<std::size_t>(used, depthEntries) : depthEntries;
    const QList<QRgb> &colours = palette.empty() ? defaultPalette() : palette;
    // Past a short table, black.
    l.table.assign(depthEntries, kOpaque);
    for (std::size_t i = 0; i < entries; ++i) {
        if (usage == DIB_RGB_COLORS) {
            const unsigned char *e = table + i * (core ? 3 : 4);
            l.table[i] = qRgb(e[2], e[1], e[0]);
        } else {
            const std::size_t index = usage == DIB_PAL_COLORS ? le16(table + 2 * i) : i;
            l.table[i] = colours[qsizetype(index % std::size_t(colours.size()))] | kOpaque;
        }
    }
    return true;
}

// The rows of a bitmap stored pixel by pixel; with alpha, a 32-bit pixel's fourth byte (or its alpha
// field) is kept as its alpha, which GDI reads as premultiplied in ALPHABLEND alone.
void decodeRows(const Layout &l, const unsigned char *bits, std::size_t bitsBytes, std::int64_t firstScan,
                std::int64_t scans, bool alpha, QImage &image)
{
    const std::uint64_t rowBytes = (std::uint64_t(l.width) * std::uint64_t(l.bits) + 31) / 32 * 4;
    std::int64_t rows = std::int64_t(std::min<std::uint64_t>(bitsBytes / rowBytes, std::uint64_t(l.height)));
    if (scans >= 0)
        rows = std::min(rows, scans);
    for (std::int64_t r = 0; r < rows; ++r) {
        const std::int64_t scan = firstScan + r;
        if (scan < 0 || scan >= l.height)
            continue;
        const unsigned char *in = bits + std::size_t(r) * rowBytes;
        QRgb *out = reinterpret_cast<QRgb *>(image.scanLine(int(l.topDown ? scan : l.height - 1 - scan)));
        for (std::int64_t x = 0; x < l.width; ++x) {
            QRgb c;
            switch (l.bits) {
            case 1: c = l.table[(in[x >> 3] >> (7 - (x & 7))) & 1]; break;
            case 4: c = l.table[(in[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF]; break;
            case 8: c = l.table[in[x]]; break;
            case 24: c = qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]); break;
            case 16: {
                const std::uint32_t v = le16(in + 2 * x);
                c = qRgb(int(l.red.of(v)), int(l.green.of(v)), int(l.blue.of(v)));
                break;
            }
            default: {
                const std::uint32_t v = le32(in + 4 * x);
                c = qRgb(int(l.red.of(v)), int(l.green.of(v)), int(l.blue.of(v)));
                if (alpha)
                    c = (c & 0xFFFFFF) | (l.alpha.mask != 0 ? l.alpha.of(v) : v >> 24) << 24;
                break;
            }
            }
            out[x] = c;
        }
    }
}

// A run-length bitmap: runs of one index (or of two alternating, of four bits), literal runs padded
// to whole words, and escapes for the end of a line, of the bitmap, and a move right and up. What no
// run sets stays transparent. Each two bytes read set at most 255 pixels, and none past a line.
void decodeRuns(const Layout &l, const unsigned char *bits, std::size_t bitsBytes, QImage &image)
{
    const bool four = l.compression == BI_RLE4;
    std::size_t n = bitsBytes;
    if (l.imageBytes != 0)
        n = std::min<std::size_t>(n, std::size_t(l.imageBytes));
    std::int64_t x = 0, y = 0;
    uchar *base = image.bits();
    const std::int64_t stride = image.bytesPerLine();
    const auto put = [&](std::uint32_t index) {
        if (x < l.width && y < l.height)
            reinterpret_cast<QRgb *>(base + (l.height - 1 - y) * stride)[x] = l.table[index & (four ? 0xF : 0xFF)];
        ++x;
    };
    std::size_t p = 0;
    while (p + 2 <= n && y < l.height) {
        const unsigned count = bits[p], value = bits[p + 1];
        p += 2;
        if (count > 0) {
            const unsigned drawn = unsigned(std::clamp<std::int64_t>(l.width - x, 0, count));
            for (unsigned i = 0; i < drawn; ++i)
                put(four ? (i & 1 ? value & 0xF : value >> 4) : value);
            x += count - drawn;
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of bitmap
            break;
        } else if (value == 2) {  // delta
            if (p + 2 > n)
                break;
            x += bits[p];
            y += bits[p + 1];
            p += 2;
        } else {  // literal pixels
            const std::size_t bytes = four ? (value + 1) / 2 : value;
            if (p + bytes > n)
                break;
            const unsigned drawn = unsigned(std::clamp<std::int64_t>(l.width - x, 0, value));
            for (unsigned i = 0; i < drawn; ++i)
                put(four ? (bits[p + i / 2] >> (i & 1 ? 0 : 4)) : bits[p + i]);
            x += value - drawn;
            p += (bytes + 1) / 2 * 2;
        }
    }
}

// How a bitmap of a bit a pixel takes two colours in place of its table's.
enum class TwoColours {
    Table,       // its table's
    Monochrome,  // those given where its table is black and white: a device context's monochrome
                 // bitmap, as the blits carry one, whose 0 meets a colour device as the text colour
                 // and 1 as the background colour
    Bits,        // those given whatever its table says: a mask, a monochrome brush
};

// dibImage, and with alpha the fourth byte of 32-bit pixels kept.
QImage decode(const unsigned char *header, std::size_t headerBytes, const unsigned char *bits, std::size_t bitsBytes,
              std::uint32_t usage, const QList<QRgb> &palette, std::int64_t firstScan, std::int64_t scans, bool alpha,
              TwoColours two = TwoColours::Table, QRgb zero = 0, QRgb one = 0)
{
    Layout l;
    if (!readLayout(header, headerBytes, bitsBytes, usage, palette, scans, l))
        return QImage();
    const bool blackWhite = l.bits == 1 && (l.table[0] & 0xFFFFFF) == 0 && (l.table[1] & 0xFFFFFF) == 0xFFFFFF;
    if (l.bits == 1 && (two == TwoColours::Bits || (two == TwoColours::Monochrome && blackWhite)))
        l.table = {zero | kOpaque, one | kOpaque};
    QImage image(int(l.width), int(l.height), QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    const bool runs = l.compression == BI_RLE8 || l.compression == BI_RLE4;
    // Every pixel is set but where runs skip them or scan lines are missing.
    if (runs || firstScan != 0 || scans >= 0)
        image.fill(0);
    if (runs)
        decodeRuns(l, bits, bitsBytes, image);
    else
        decodeRows(l, bits, bitsBytes, firstScan, scans, alpha, image);
    return image;
}

// ---- The target's pixels -------------------------------------------------------------------------

bool drawable(const QImage &target)
{
    const QImage::Format f = target.format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

// What is there at a target pixel as an operation reads it: the colour over white paper.
QRgb paperRead(QRgb pixel, bool premultiplied)
{
    const int a = qAlpha(pixel);
    if (a == 255)
        return pixel & 0xFFFFFF;
    if (!premultiplied)
        pixel = qPremultiply(pixel);
    return QRgb(qRgb(qRed(pixel) + 255 - a, qGreen(pixel) + 255 - a, qBlue(pixel) + 255 - a)) & 0xFFFFFF;
}

// ---- Sampling a stretched source -------------------------------------------------------------------

// Where each target pixel of one axis reads the source: the span of source pixels [from, to) it
// covers, and for a smooth stretch the first of two neighbours and the weight of the second.
struct Taps {
    std::vector<std::int64_t> from, to, first;
    std::vector<int> weight;  // of second, out of 256
};

enum class Combine { Nearest, And, Or, Average, Bilinear };

// The taps of the target pixels [lo, hi) of a destination [d0, d1) (d1 < d0 mirrors) showing the
// source pixels [s0, s0 + sLen) (mirrored by sMirror).
Taps tapsOf(std::int64_t lo, std::int64_t hi, double d0, double d1, double s0, double sLen, bool shrinkCombines, bool smooth)
{
    Taps t;
    const std::size_t n = std::size_t(std::max<std::int64_t>(0, hi - lo));
    t.from.resize(n);
    t.to.resize(n);
    if (smooth) {
        t.first.resize(n);
        t.weight.resize(n);
    }
    const double span = d1 - d0;  // signed
    for (std::size_t i = 0; i < n; ++i) {
        const double c = double(lo + std::int64_t(i));
        // The pixel's edges in the source, in source order.
        double a = (c - d0) / span * sLen, b = (c + 1 - d0) / span * sLen;
        if (a > b)
            std::swap(a, b);
        const double mid = s0 + (a + b) / 2;
        if (shrinkCombines && b - a > 1) {
            t.from[i] = std::int64_t(std::floor(s0 + a + 0.5));
            t.to[i] = std::max(t.from[i] + 1, std::int64_t(std::floor(s0 + b + 0.5)));
        } else {
            t.from[i] = std::int64_t(std::floor(mid));
            t.to[i] = t.from[i] + 1;
        }
        if (smooth) {
            const double at = mid - 0.5;
            const double f = std::floor(at);
            t.first[i] = std::int64_t(f);
            t.weight[i] = int(std::lround((at - f) * 256));
        }
    }
    return t;
}

// A 32-bit image's pixels, read without Qt's checks on each; 0 (transparent) outside it.
class Pixels {
public:
    Pixels() = default;
    explicit Pixels(const QImage &image)
        : m_base(image.constBits()), m_stride(image.bytesPerLine()), m_width(image.width()), m_height(image.height())
    {
    }
    QRgb at(std::int64_t x, std::int64_t y) const
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return 0;
        return reinterpret_cast<const QRgb *>(m_base + y * m_stride)[x];
    }
    QRgb clamped(std::int64_t x, std::int64_t y) const
    {
        return at(std::clamp<std::int64_t>(x, 0, m_width - 1), std::clamp<std::int64_t>(y, 0, m_height - 1));
    }

private:
    const uchar *m_base = nullptr;
    std::int64_t m_stride = 0, m_width = 0, m_height = 0;
};

QRgb mix(QRgb a, QRgb b, int w)
{
    const auto ch = [w](int x, int y) { return (x * (256 - w) + y * w + 128) >> 8; };
    return qRgba(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)), ch(qAlpha(a), qAlpha(b)));
}

// The source as one target pixel sees it; alpha 0 when the source sets nothing there.
QRgb sampleSource(const Pixels &source, const Taps &cols, const Taps &rows, std::size_t i, std::size_t j, Combine how)
{
    switch (how) {
    case Combine::Nearest:
        return source.at(cols.from[i], rows.from[j]);
    case Combine::Bilinear: {
        if (qAlpha(source.at(cols.from[i], rows.from[j])) == 0)
            return 0;
        const std::int64_t x = cols.first[i], y = rows.first[j];
        const QRgb top = mix(source.clamped(x, y), source.clamped(x + 1, y), cols.weight[i]);
        const QRgb bottom = mix(source.clamped(x, y + 1), source.clamped(x + 1, y + 1), cols.weight[i]);
        return mix(top, bottom, rows.weight[j]);
    }
    default: break;
    }
    // Shrinking: the pixels a target pixel covers combined (those the source sets).
    std::uint32_t acc = how == Combine::And ? 0xFFFFFF : 0;
    std::uint64_t r = 0, g = 0, b = 0, n = 0;
    for (std::int64_t y = rows.from[j]; y < rows.to[j]; ++y)
        for (std::int64_t x = cols.from[i]; x < cols.to[i]; ++x) {
            const QRgb c = source.at(x, y);
            if (qAlpha(c) == 0)
                continue;
            ++n;
            if (how == Combine::And)
                acc &= c;
            else if (how == Combine::Or)
                acc |= c;
            r += std::uint64_t(qRed(c));
            g += std::uint64_t(qGreen(c));
            b += std::uint64_t(qBlue(c));
        }
    if (n == 0)
        return 0;
    if (how == Combine::Average)
        return qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n));
    return (acc & 0xFFFFFF) | kOpaque;
}

// ---- One blit -------------------------------------------------------------------------------------

enum class Kind { Rop, Transparent, Alpha };

// A blit as the records give it: the destination box in logical units (a negative extent mirrors),
// the source box in its bitmap's pixels (the same), and how the two meet.
struct Blit {
    QTransform toTarget;  // logical units to target pixels
    QRectF dest;
    QImage source;        // ARGB32; none for a pattern blit
    QRectF sourceBox;
    QImage mask;          // of a bit a pixel, decoded black and white; its pixel for a source pixel at + maskOffset
    QPointF maskOffset;
    std::uint8_t rop = 0xCC, backRop = 0xCC;  // MASKBLT: background operation where the mask bit is 0
    Kind kind = Kind::Rop;
    QRgb transparent = 0;
    int constantAlpha = 255;
    bool sourceAlpha = false;
    std::uint32_t stretchMode = BLACKONWHITE;
    // Not a box: a parallelogram (PLGBLT), the source box's corners to these three logical points.
    std::optional<std::array<QPointF, 3>> corners;
};


class Painter {
public:
    Painter(QImage &target, const DcState &dc) : m_target(target), m_dc(dc)
    {
        m_premultiplied = target.format() == QImage::Format_ARGB32_Premultiplied;
        m_argb = target.format() == QImage::Format_ARGB32;
        m_base = target.bits();
        m_stride = target.bytesPerLine();
    }

    // The rectangles of the target a box of it may be drawn in (inside the clip), the box they
    // fill and the pixels they hold.
    struct Visible {
        std::vector<QRect> rects;
        QRect bound;
        std::int64_t area = 0;
    };
    Visible visible(const QRect &box) const
    {
        Visible v;
        const QRect b = box.intersected(m_target.rect());
        if (b.isEmpty())
            return v;
        if (m_dc.clip) {
            for (const QRect &r : m_dc.clip->intersected(b))
                v.rects.push_back(r);
        } else {
            v.rects.push_back(b);
        }
        for (const QRect &r : v.rects) {
            v.bound = v.bound.united(r);
            v.area += std::int64_t(r.width()) * r.height();
        }
        return v;
    }

    // The brush as the pattern operand: its colour, or the tile the player lays it with (a hatch,
    // a pattern), looked up through the brush's transform for each pixel; a hatch's gaps take
    // the background colour. False for the null brush.
    bool preparePattern()
    {
        const LogBrush &brush = m_dc.brush;
        if (brush.isNull())
            return false;
        m_solid = brush.colour.rgb() & 0xFFFFFF;
        const QBrush laid = deviceBrush(m_dc, brush);
        if (brush.style == 0 || laid.style() != Qt::TexturePattern || laid.textureImage().isNull())
            return true;
        const QImage tile = laid.textureImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        m_tile = QImage(tile.size(), QImage::Format_ARGB32_Premultiplied);
        m_tile.fill(m_dc.backgroundColour.rgb());
        {
            QPainter p(&m_tile);
            p.drawImage(0, 0, tile);
        }
        m_tilePixels = Pixels(m_tile);
        m_tileToBrush = laid.transform().inverted();
        m_patterned = true;
        return true;
    }
    std::uint32_t patternAt(int x, int y) const
    {
        if (!m_patterned)
            return m_solid;
        const QPointF at = m_tileToBrush.map(QPointF(x + 0.5, y + 0.5));
        const auto wrap = [](double v, int n) {
            const std::int64_t i = std::int64_t(std::floor(std::clamp(v, -1e15, 1e15))) % n;
            return i < 0 ? i + n : i;
        };
        return m_tilePixels.at(wrap(at.x(), m_tile.width()), wrap(at.y(), m_tile.height())) & 0xFFFFFF;
    }

    // One target pixel meeting source colour s (opaque; for ALPHABLEND premultiplied with its
    // alpha) under operation rop.
    QRgb *row(int y) { return reinterpret_cast<QRgb *>(m_base + std::int64_t(y) * m_stride); }
    void put(int x, int y, QRgb s, std::uint8_t rop, const Blit &b)
    {
        QRgb &px = row(y)[x];
        if (b.kind == Kind::Alpha) {
            px = blended(px, s, b);
            return;
        }
        if (b.kind == Kind::Transparent && (s & 0xFFFFFF) == (b.transparent & 0xFFFFFF))
            return;
        const QRgb d = paperRead(px, m_premultiplied);
        const QRgb r = (b.kind == Kind::Transparent ? s : ternaryRop(rop, patternAt(x, y), s, d)) & 0xFFFFFF;
        if (r != d)
            px = r | kOpaque;
    }

private:
    QRgb blended(QRgb px, QRgb s, const Blit &b) const
    {
        const int ca = b.constantAlpha;
        const int sa = b.sourceAlpha ? qAlpha(s) : 255;
        // The source scaled by the constant alpha; without its own alpha it counts as opaque.
        const int a = (sa * ca + 127) / 255;
        const auto scale = [ca](int c) { return (c * ca + 127) / 255; };
        const QRgb d = m_argb ? qPremultiply(px) : m_premultiplied ? px : px | kOpaque;
        const auto over = [a](int sc, int dc) { return std::min(255, sc + (dc * (255 - a) + 127) / 255); };
        const QRgb out = qRgba(over(scale(qRed(s)), qRed(d)), over(scale(qGreen(s)), qGreen(d)), over(scale(qBlue(s)), qBlue(d)),
                               over(a, qAlpha(d)));
        return m_argb ? qUnpremultiply(out) : m_premultiplied ? out : out | kOpaque;
    }

    QImage &m_target;
    const DcState &m_dc;
    bool m_premultiplied = false, m_argb = false;
    std::uint32_t m_solid = 0;
    QImage m_tile;
    Pixels m_tilePixels;
    QTransform m_tileToBrush;
    bool m_patterned = false;
    uchar *m_base = nullptr;
    std::int64_t m_stride = 0;
};

bool axisAligned(const QTransform &t)
{
    return t.type() <= QTransform::TxScale;
}

// Whether the blit's operation reads the brush.
bool usesPattern(const Blit &b)
{
    return b.kind == Kind::Rop && (ropUsesPattern(b.rop) || (!b.mask.isNull() && ropUsesPattern(b.backRop)));
}

// What the blit costs for the pixels it may touch through the clip's rectangles, whichever way it lies.
std::int64_t touchedPrice(const DcState &dc, const Blit &b, bool pattern, std::int64_t area, std::size_t rects)
{
    std::int64_t price = RasterPrice::kTargetPixel * area + RasterPrice::kClipRect * std::int64_t(rects);
    if (pattern && dc.brush.style != 0)
        price += RasterPrice::kPatternPixel * area;
    if (b.kind == Kind::Alpha)
        price += RasterPrice::kBlendPixel * area;
    return price;
}

// A box along the target's axes: each target pixel sampled from the source by the stretch mode.
bool blitAligned(QImage &target, const DcState &dc, const Blit &b, DrawBudget &budget)
{
    const QPointF p0 = b.toTarget.map(b.dest.topLeft()), p1 = b.toTarget.map(b.dest.bottomRight());
    const auto edge = [](double v) { return std::llround(std::clamp(v, -1e9, 1e9)); };
    const std::int64_t x0 = edge(p0.x()), x1 = edge(p1.x()), y0 = edge(p0.y()), y1 = edge(p1.y());
    if (x0 == x1 || y0 == y1)
        return true;
    const QRect box(QPoint(int(std::clamp<std::int64_t>(std::min(x0, x1), -1, target.width())),
                           int(std::clamp<std::int64_t>(std::min(y0, y1), -1, target.height()))),
                    QPoint(int(std::clamp<std::int64_t>(std::max(x0, x1), 0, target.width() + 1)) - 1,
                           int(std::clamp<std::int64_t>(std::max(y0, y1), 0, target.height() + 1)) - 1));
    Painter painter(target, dc);
    const auto [rects, bound, area] = painter.visible(box);
    if (rects.empty())
        return budget.charge(RasterPrice::kClipRect);

    const bool withSource = !b.source.isNull();
    const double sw = b.sourceBox.width(), sh = b.sourceBox.height();
    const bool shrinkX = withSource && std::abs(sw) > std::abs(double(x1 - x0));
    const bool shrinkY = withSource && std::abs(sh) > std::abs(double(y1 - y0));
    Combine how = Combine::Nearest;
    if (withSource && b.kind == Kind::Rop) {
        if (b.stretchMode == HALFTONE)
            how = shrinkX || shrinkY ? Combine::Average : Combine::Bilinear;
        else if ((shrinkX || shrinkY) && b.stretchMode == BLACKONWHITE)
            how = Combine::And;
        else if ((shrinkX || shrinkY) && b.stretchMode == WHITEONBLACK)
            how = Combine::Or;
    }
    const bool spans = how == Combine::And || how == Combine::Or || how == Combine::Average;
    // A mirrored source and a mirrored destination undo each other.
    const double sx0 = sw < 0 ? b.sourceBox.right() : b.sourceBox.left();
    const double sy0 = sh < 0 ? b.sourceBox.bottom() : b.sourceBox.top();
    const double dx0 = sw < 0 ? double(x1) : double(x0), dx1 = sw < 0 ? double(x0) : double(x1);
    const double dy0 = sh < 0 ? double(y1) : double(y0), dy1 = sh < 0 ? double(y0) : double(y1);
    const Taps cols = tapsOf(bound.left(), bound.right() + 1, dx0, dx1, sx0, std::abs(sw), spans, how == Combine::Bilinear);
    const Taps rows = tapsOf(bound.top(), bound.bottom() + 1, dy0, dy1, sy0, std::abs(sh), spans, how == Combine::Bilinear);

    const bool pattern = usesPattern(b);
    std::int64_t price = touchedPrice(dc, b, pattern, area, rects.size());
    if (how == Combine::Bilinear || how == Combine::Average)
        price += RasterPrice::kSmoothPixel * area;
    // The source pixels a shrinking stretch reads can pass any integer's range (a source of 2^31
    // pixels each way): summed as reals, refused past what a price can be.
    double spanPrice = 0;
    if (spans) {
        for (const QRect &r : rects) {
            std::int64_t across = 0, down = 0;
            for (int x = r.left(); x <= r.right(); ++x)
                across += cols.to[std::size_t(x - bound.left())] - cols.from[std::size_t(x - bound.left())];
            for (int y = r.top(); y <= r.bottom(); ++y)
                down += rows.to[std::size_t(y - bound.top())] - rows.from[std::size_t(y - bound.top())];
            spanPrice += double(RasterPrice::kSpanPixel) * double(across) * double(down);
        }
    }
    if (!budget.charge(spanPrice + double(price) > 9e18 ? -1 : price + std::int64_t(spanPrice)))
        return false;
    if (pattern && !painter.preparePattern())
        return true;  // a null brush: GDI draws nothing with it

    const Pixels source(b.source), mask(b.mask);
    const bool masked = !b.mask.isNull();
    const std::int64_t mx = std::int64_t(std::floor(b.maskOffset.x())), my = std::int64_t(std::floor(b.maskOffset.y()));
    for (const QRect &r : rects)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const std::size_t j = std::size_t(y - bound.top());
            for (int x = r.left(); x <= r.right(); ++x) {
                const std::size_t i = std::size_t(x - bound.left());
                QRgb s = 0;
                std::uint8_t rop = b.rop;
                if (withSource) {
                    s = sampleSource(source, cols, rows, i, j, how);
                    if (qAlpha(s) == 0)
                        continue;
                    if (masked && (mask.at(cols.from[i] + mx, rows.from[j] + my) & 0xFFFFFF) == 0)
                        rop = b.backRop;
                }
                painter.put(x, y, s, rop, b);
            }
        }
    return true;
}

// A box the transform turns or shears, or a parallelogram: the source (and mask) laid on the target
// by Qt, then each pixel it covers meets the target by the operation. Pixels count as covered by
// their centres; a smooth stretch (HALFTONE) is Qt's own.
bool blitTurned(QImage &target, const DcState &dc, const Blit &b, DrawBudget &budget)
{
    QTransform place;  // source pixels to target pixels
    const QRectF src = b.sourceBox;
    if (b.corners) {
        const auto &c = *b.corners;
        const QPointF u = (c[1] - c[0]) / src.width(), v = (c[2] - c[0]) / src.height();
        place = QTransform(u.x(), u.y(), v.x(), v.y(), c[0].x() - src.left() * u.x() - src.top() * v.x(),
                           c[0].y() - src.left() * u.y() - src.top() * v.y())
                * b.toTarget;
    } else {
        const double kx = b.dest.width() / src.width(), ky = b.dest.height() / src.height();
        place = QTransform(kx, 0, 0, ky, b.dest.left() - src.left() * kx, b.dest.top() - src.top() * ky) * b.toTarget;
    }
    if (!place.isInvertible())
        return true;
    const QRectF reach = place.mapRect(src.normalized());
    if (!std::isfinite(reach.left()) || !std::isfinite(reach.right()) || !std::isfinite(reach.top()) || !std::isfinite(reach.bottom()))
        return true;
    const QRect box = QRectF(reach).intersected(QRectF(target.rect())).toAlignedRect().intersected(target.rect());
    Painter painter(target, dc);
    const auto [rects, bound, area] = painter.visible(box);
    if (rects.empty())
        return budget.charge(RasterPrice::kClipRect);
    const bool pattern = usesPattern(b);
    const std::int64_t price = RasterPrice::kTurnedPixel * std::int64_t(bound.width()) * bound.height()
                               + touchedPrice(dc, b, pattern, area, rects.size());
    if (!budget.charge(price))
        return false;
    if (pattern && !painter.preparePattern())
        return true;

    // What covers each pixel of the bound: the source (a pattern blit covers the whole box), and
    // the mask's bit where there is a mask; laid a band of rows at a time, so that what is held
    // beside the target stays small however large the box.
    QImage s = b.source;
    if (!s.isNull()) {
        if (b.kind == Kind::Transparent)
            for (int y = 0; y < s.height(); ++y) {
                QRgb *row = reinterpret_cast<QRgb *>(s.scanLine(y));
                for (int x = 0; x < s.width(); ++x)
                    if ((row[x] & 0xFFFFFF) == (b.transparent & 0xFFFFFF))
                        row[x] = 0;
            }
        if (b.kind == Kind::Alpha && b.sourceAlpha)
            s.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    }
    const int bandRows = std::max(16, (1 << 20) / std::max(1, bound.width()));
    for (int top = bound.top(); top <= bound.bottom(); top += bandRows) {
        const QRect band(bound.left(), top, bound.width(), std::min(bandRows, bound.bottom() + 1 - top));
        const QTransform toBand = QTransform::fromTranslate(-band.left(), -band.top());
        const auto laid = [&](const QImage &image, const QPointF &offset) {
            QImage layer(band.size(), QImage::Format_ARGB32_Premultiplied);
            layer.fill(0);
            QPainter p(&layer);
            p.setRenderHint(QPainter::SmoothPixmapTransform, b.stretchMode == HALFTONE);
            p.setTransform(QTransform::fromTranslate(-offset.x(), -offset.y()) * place * toBand);
            p.setClipRect(src.normalized().translated(offset));
            if (image.isNull())
                p.fillRect(src, Qt::white);
            else
                p.drawImage(QPointF(0, 0), image);
            return layer;
        };
        const QImage cover = laid(s, QPointF(0, 0));
        const QImage maskLayer = b.mask.isNull() ? QImage() : laid(b.mask, b.maskOffset);
        const Pixels covered(cover), maskPixels(maskLayer);
        const bool masked = !maskLayer.isNull();
        for (const QRect &whole : rects) {
            const QRect r = whole.intersected(band);
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QRgb c = covered.at(x - band.left(), y - band.top());
                    if (b.kind == Kind::Alpha) {
                        if (qAlpha(c) != 0)
                            painter.put(x, y, c, b.rop, b);
                        continue;
                    }
                    if (qAlpha(c) < 128)
                        continue;
                    std::uint8_t rop = b.rop;
                    if (masked && (maskPixels.at(x - band.left(), y - band.top()) & 0xFFFFFF) < 0x808080)
                        rop = b.backRop;
                    painter.put(x, y, qUnpremultiply(c) | kOpaque, rop, b);
                }
        }
    }
    return true;
}

bool blit(QImage &target, const DcState &dc, const Blit &b, DrawBudget &budget)
{
    if (!drawable(target) || !std::isfinite(b.dest.width()) || !std::isfinite(b.dest.height()))
        return true;
    if (!b.source.isNull() && (b.sourceBox.width() == 0 || b.sourceBox.height() == 0))
        return true;
    if (!b.corners && axisAligned(b.toTarget))
        return blitAligned(target, dc, b, budget);
    return blitTurned(target, dc, b, budget);
}

// ---- The records ------------------------------------------------------------------------------

// A bitmap a record carries: the offsets and sizes of its header and pixels at fields, its colour
// usage at usageAt, both inside the record.
struct Carried {
    const unsigned char *header = nullptr, *bits = nullptr;
    std::size_t headerBytes = 0, bitsBytes = 0;
    std::uint32_t usage = 0;
    bool present = false;  // the record names a bitmap
    bool whole = false;    // ... and its bytes lie inside the record
};

Carried carried(const unsigned char *r, std::size_t size, std::size_t fields, std::size_t usageAt)
{
    Carried c;
    if (fields + 16 > size || usageAt + 4 > size)
        return c;
    const std::uint64_t offBmi = le32(r + fields), cbBmi = le32(r + fields + 4);
    const std::uint64_t offBits = le32(r + fields + 8), cbBits = le32(r + fields + 12);
    c.present = cbBmi != 0;
    if (!c.present || offBmi + cbBmi > size || offBits + cbBits > size)
        return c;
    c.whole = true;
    c.header = r + offBmi;
    c.headerBytes = std::size_t(cbBmi);
    c.bits = r + offBits;
    c.bitsBytes = std::size_t(cbBits);
    c.usage = le32(r + usageAt);
    return c;
}

// The source box of a blit in its bitmap's pixels: the source device's transform of the record
// (identity when it maps nothing) applied to a box of logical units.
QRectF sourceBoxOf(const unsigned char *xform, double x, double y, double w, double h)
{
    const WorldTransform t = WorldTransform::at(xform);
    if (!t.holds() || t.m[0] * t.m[3] - t.m[1] * t.m[2] == 0)
        return QRectF(x, y, w, h);
    const QTransform q(t.m[0], t.m[1], t.m[2], t.m[3], t.m[4], t.m[5]);
    const QPointF a = q.map(QPointF(x, y)), b = q.map(QPointF(x + w, y + h));
    return QRectF(a, b);
}

// Decodes a carried bitmap after pricing it; false when the budget refuses it. image stays null
// for a bitmap that cannot be read (the record then draws nothing).
bool decodeCarried(const Carried &c, const DcState &dc, std::int64_t firstScan, std::int64_t scans, bool alpha, TwoColours two,
                   DrawBudget &budget, QImage &image)
{
    const std::int64_t price = dibPrice(c.header, c.headerBytes, c.bitsBytes, c.usage, scans);
    if (price < 0)
        return true;
    if (!budget.charge(price))
        return false;
    // A mask's bits decode black and white.
    const bool bits = two == TwoColours::Bits;
    image = decode(c.header, c.headerBytes, c.bits, c.bitsBytes, c.usage, dc.palette, firstScan, scans, alpha, two,
                   bits ? 0u : dc.textColour.rgb(), bits ? 0xFFFFFFu : dc.backgroundColour.rgb());
    return true;
}

// The mask of MASKBLT or PLGBLT at fields: false when the budget refuses it; mask stays null when
// the record names none, and gone is set when it names one GDI cannot take (then nothing is drawn).
bool maskOf(const unsigned char *r, std::size_t size, std::size_t fields, std::size_t usageAt, const DcState &dc,
            DrawBudget &budget, QImage &mask, bool &gone)
{
    const Carried c = carried(r, size, fields, usageAt);
    if (!c.present)
        return true;
    gone = true;
    // Of a bit a pixel, and read by its bits.
    if (!c.whole || c.headerBytes < 16 || le16(c.header + (le32(c.header) == 12 ? 10 : 14)) != 1)
        return true;
    if (!decodeCarried(c, dc, 0, -1, false, TwoColours::Bits, budget, mask))
        return false;
    gone = mask.isNull();
    return true;
}

std::int64_t bitmapHeight(const Carried &c)
{
    const bool core = le32(c.header) == 12;
    const std::int64_t h = core ? le16(c.header + 6) : std::int32_t(le32(c.header + 8));
    return h < 0 ? -h : h;
}

bool bottomUp(const Carried &c)
{
    return le32(c.header) == 12 || std::int32_t(le32(c.header + 8)) > 0;
}

}  // namespace

const QList<QRgb> &defaultPalette()
{
    static const QList<QRgb> colours = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),     qRgb(0, 128, 0),     qRgb(128, 128, 0),   qRgb(0, 0, 128),
        qRgb(128, 0, 128),   qRgb(0, 128, 128),   qRgb(192, 192, 192), qRgb(192, 220, 192), qRgb(166, 202, 240),
        qRgb(255, 251, 240), qRgb(160, 160, 164), qRgb(128, 128, 128), qRgb(255, 0, 0),     qRgb(0, 255, 0),
        qRgb(255, 255, 0),   qRgb(0, 0, 255),     qRgb(255, 0, 255),   qRgb(0, 255, 255),   qRgb(255, 255, 255),
    };
    return colours;
}

QImage dibImage(const unsigned char *header, std::size_t headerBytes, const unsigned char *bits, std::size_t bitsBytes,
                std::uint32_t usage, const QList<QRgb> &palette, std::int64_t firstScan, std::int64_t scans)
{
    return decode(header, headerBytes, bits, bitsBytes, usage, palette, firstScan, scans, false);
}

std::int64_t dibPrice(const unsigned char *header, std::size_t headerBytes, std::size_t bitsBytes, std::uint32_t usage,
                      std::int64_t scans)
{
    if (!dibIsSound(header, headerBytes, bitsBytes, usage, scans))
        return -1;
    const bool core = le32(header) == 12;
    const std::int64_t width = core ? le16(header + 4) : std::int32_t(le32(header + 4));
    const std::int64_t height = core ? le16(header + 6) : std::int32_t(le32(header + 8));
    return RasterPrice::kDibPixel * width * (height < 0 ? -height : height) + RasterPrice::kDibByte * std::int64_t(bitsBytes);
}

std::uint32_t ternaryRop(std::uint8_t index, std::uint32_t p, std::uint32_t s, std::uint32_t d)
{
    switch (index) {
    case 0x00: return 0;            // BLACKNESS
    case 0xFF: return 0xFFFFFFFFu;  // WHITENESS
    case 0xCC: return s;            // SRCCOPY
    case 0xEE: return s | d;        // SRCPAINT
    case 0x88: return s & d;        // SRCAND
    case 0x66: return s ^ d;        // SRCINVERT
    case 0x44: return s & ~d;       // SRCERASE
    case 0x33: return ~s;           // NOTSRCCOPY
    case 0x11: return ~(s | d);     // NOTSRCERASE
    case 0xC0: return p & s;        // MERGECOPY
    case 0xBB: return ~s | d;       // MERGEPAINT
    case 0xF0: return p;            // PATCOPY
    case 0x5A: return p ^ d;        // PATINVERT
    case 0x55: return ~d;           // DSTINVERT
    case 0xAA: return d;
    default: break;
    }
    std::uint32_t r = 0;
    for (int k = 0; k < 8; ++k)
        if (index >> k & 1)
            r |= (k & 4 ? p : ~p) & (k & 2 ? s : ~s) & (k & 1 ? d : ~d);
    return r;
}

bool ropUsesPattern(std::uint8_t index)
{
    return ((index >> 4) ^ index) & 0x0F;
}

bool ropUsesSource(std::uint8_t index)
{
    return ((index >> 2) ^ index) & 0x33;
}

namespace {

// The blit a bitmap record asks for, its bitmaps decoded (and priced): false when the budget refuses
// it; b stays empty for a record that draws nothing.
bool blitOf(const DcState &dc, std::uint32_t type, const unsigned char *r, std::size_t size, DrawBudget &budget,
            std::optional<Blit> &out)
{
    if (!budget.charge(RasterPrice::kRecord))
        return false;
    Blit b;
    b.toTarget = dc.logicalToDevice();
    b.stretchMode = dc.stretchMode;
    Carried source;
    std::int64_t firstScan = 0, scans = -1;
    bool alpha = false;
    TwoColours two = TwoColours::Table;
    bool maskGone = false;

    switch (type) {
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_MASKBLT:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT: {
        const std::size_t fixed = type == EMR_BITBLT ? 100 : type == EMR_MASKBLT ? 128 : 108;
        if (size < fixed)
            return true;
        const double w = s32(r + 32), h = s32(r + 36);
        b.dest = QRectF(s32(r + 24), s32(r + 28), w, h);
        const bool ownExtent = type != EMR_BITBLT && type != EMR_MASKBLT;
        b.sourceBox = sourceBoxOf(r + 52, s32(r + 44), s32(r + 48), ownExtent ? s32(r + 100) : w, ownExtent ? s32(r + 104) : h);
        const std::uint32_t op = le32(r + 40);
        if (type == EMR_ALPHABLEND) {
            b.kind = Kind::Alpha;
            b.constantAlpha = (op >> 16) & 0xFF;
            b.sourceAlpha = (op >> 24) & 1;  // AC_SRC_ALPHA
            alpha = b.sourceAlpha;
        } else if (type == EMR_TRANSPARENTBLT) {
            b.kind = Kind::Transparent;
            b.transparent = QRgb(qRgb(int(op & 0xFF), int(op >> 8 & 0xFF), int(op >> 16 & 0xFF)));
        } else {
            b.rop = std::uint8_t(op >> 16);
            b.backRop = type == EMR_MASKBLT ? std::uint8_t(op >> 24) : b.rop;
            two = TwoColours::Monochrome;
        }
        source = carried(r, size, 84, 80);
        if (type == EMR_MASKBLT) {
            if (!maskOf(r, size, 112, 108, dc, budget, b.mask, maskGone))
                return false;
            b.maskOffset = QPointF(s32(r + 100) - b.sourceBox.left(), s32(r + 104) - b.sourceBox.top());
            if (b.mask.isNull())
                b.backRop = b.rop;
        }
        break;
    }
    case EMR_PLGBLT: {
        if (size < 140)
            return true;
        std::array<QPointF, 3> corners;
        for (int i = 0; i < 3; ++i)
            corners[std::size_t(i)] = QPointF(s32(r + 24 + 8 * i), s32(r + 28 + 8 * i));
        b.corners = corners;
        b.sourceBox = sourceBoxOf(r + 64, s32(r + 48), s32(r + 52), s32(r + 56), s32(r + 60));
        // Where its mask's bit is 0 the destination stays.
        b.rop = 0xCC;
        b.backRop = 0xAA;
        two = TwoColours::Monochrome;
        source = carried(r, size, 96, 92);
        if (!maskOf(r, size, 124, 120, dc, budget, b.mask, maskGone))
            return false;
        b.maskOffset = QPointF(s32(r + 112) - b.sourceBox.left(), s32(r + 116) - b.sourceBox.top());
        break;
    }
    case EMR_STRETCHDIBITS:
    case EMR_SETDIBITSTODEVICE: {
        const bool stretch = type == EMR_STRETCHDIBITS;
        if (size < (stretch ? 80u : 76u))
            return true;
        const double sx = s32(r + 32), sy = s32(r + 36), sw = s32(r + 40), sh = s32(r + 44);
        // Of SETDIBITSTODEVICE: the pixels one to one, as the picture's device had them, in
        // logical units that scale with the rest of the picture.
        b.dest = QRectF(s32(r + 24), s32(r + 28), stretch ? s32(r + 72) : sw, stretch ? s32(r + 76) : sh);
        b.rop = stretch ? std::uint8_t(le32(r + 68) >> 16) : 0xCC;
        b.backRop = b.rop;
        source = carried(r, size, 48, 64);
        if (!stretch) {
            firstScan = le32(r + 68);
            scans = le32(r + 72);
        }
        if (!source.whole)
            return true;
        // The source box of a bottom-up bitmap is measured from its lower left corner.
        const double top = source.headerBytes >= 16 && bottomUp(source) ? double(bitmapHeight(source)) - sy - sh : sy;
        b.sourceBox = QRectF(sx, top, sw, sh);
        break;
    }
    default:
        return true;
    }

    if (maskGone)
        return true;  // a mask GDI takes none of: only one of a bit a pixel
    const bool usesSource = b.kind != Kind::Rop || ropUsesSource(b.rop) || ropUsesSource(b.backRop);
    if (usesSource) {
        // An operation on a source the record does not carry, or cannot be read: GDI fails it.
        if (!source.whole)
            return true;
        if (!decodeCarried(source, dc, firstScan, scans, alpha, two, budget, b.source))
            return false;
        if (b.source.isNull())
            return true;
    } else {
        // A pattern blit: the destination box alone.
        b.sourceBox = b.dest;
    }
    out = std::move(b);
    return true;
}

}  // namespace

bool drawBitmapRecord(QPainter &, QImage &target, DcState &dc, std::uint32_t type, const unsigned char *r, std::size_t size,
                      DrawBudget &budget)
{
    std::optional<Blit> b;
    if (!blitOf(dc, type, r, size, budget, b))
        return false;
    return !b || blit(target, dc, *b, budget);
}

namespace {

// LibreOffice writes a picture with an alpha channel as two STRETCHDIBITS over one box: the alpha as
// a grey mask (white where the picture is opaque) with SRCPAINT, directly followed by the colours
// with SRCAND (white where the picture is clear). Bit by bit the pair lays the colours unblended
// wherever the mask is not black, so a soft edge or a soft shadow comes out hard; the writer's own
// drawing, and its reader, blend the colours by the mask instead.
constexpr std::uint32_t kSrcPaint = 0x00EE0086, kSrcAnd = 0x008800C6;

// Whether the two bitmaps are such a pair: of one size, every pixel set in both; the mask grey
// everywhere, and somewhere neither black nor white (over a mask of black and white the blend and
// the operations draw the same pixels, and the operations stay); the colours white wherever the
// mask is black, as the writer leaves them.
bool softMasks(const QImage &mask, const QImage &colours)
{
    if (mask.size() != colours.size())
        return false;
    bool soft = false;
    for (int y = 0; y < mask.height(); ++y) {
        const QRgb *m = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        const QRgb *c = reinterpret_cast<const QRgb *>(colours.constScanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            const int a = qRed(m[x]);
            if (qAlpha(m[x]) != 255 || qAlpha(c[x]) != 255 || qGreen(m[x]) != a || qBlue(m[x]) != a)
                return false;
            if (a == 0 && (c[x] & 0xFFFFFF) != 0xFFFFFF)
                return false;
            soft = soft || (a != 0 && a != 255);
        }
    }
    return soft;
}

// The colours given the mask's grey as their alpha, premultiplied, as ALPHABLEND takes a source
// with an alpha of its own.
void laySoftMask(const QImage &mask, QImage &colours)
{
    for (int y = 0; y < mask.height(); ++y) {
        const QRgb *m = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        QRgb *c = reinterpret_cast<QRgb *>(colours.scanLine(y));
        for (int x = 0; x < mask.width(); ++x)
            c[x] = qPremultiply((c[x] & 0xFFFFFF) | QRgb(qRed(m[x])) << 24);
    }
}

}  // namespace

bool softMaskPair(const unsigned char *first, std::size_t firstSize, const unsigned char *second, std::size_t secondSize)
{
    if (firstSize < 80 || secondSize < 80 || le32(first) != EMR_STRETCHDIBITS || le32(second) != EMR_STRETCHDIBITS)
        return false;
    if (le32(first + 68) != kSrcPaint || le32(second + 68) != kSrcAnd)
        return false;
    // Colours of their own (DIB_RGB_COLORS), one destination box (x, y at 24; extents at 72) and one
    // source box (32 to 48).
    if (le32(first + 64) != DIB_RGB_COLORS || le32(second + 64) != DIB_RGB_COLORS)
        return false;
    return std::equal(first + 24, first + 48, second + 24) && std::equal(first + 72, first + 80, second + 72);
}

bool drawBitmapPair(QPainter &painter, QImage &target, DcState &dc, const unsigned char *first, std::size_t firstSize,
                    const unsigned char *second, std::size_t secondSize, DrawBudget &budget)
{
    if (!softMaskPair(first, firstSize, second, secondSize))
        return drawBitmapRecord(painter, target, dc, le32(first), first, firstSize, budget)
               && drawBitmapRecord(painter, target, dc, le32(second), second, secondSize, budget);
    std::optional<Blit> mask, colours;
    if (!blitOf(dc, EMR_STRETCHDIBITS, first, firstSize, budget, mask)
        || !blitOf(dc, EMR_STRETCHDIBITS, second, secondSize, budget, colours))
        return false;
    if (mask && colours) {
        const QImage &m = mask->source;
        if (!budget.charge(RasterPrice::kSoftMaskPixel * std::int64_t(m.width()) * m.height()))
            return false;
        if (softMasks(m, colours->source)) {
            Blit b = std::move(*colours);
            laySoftMask(mask->source, b.source);
            mask.reset();
            b.kind = Kind::Alpha;
            b.sourceAlpha = true;
            b.constantAlpha = 255;
            return blit(target, dc, b, budget);
        }
    }
    return (!mask || blit(target, dc, *mask, budget)) && (!colours || blit(target, dc, *colours, budget));
}

QImage patternBrushImage(std::uint32_t type, const unsigned char *r, std::size_t size, DrawBudget &budget)
{
    if (!budget.charge(RasterPrice::kRecord))
        return QImage();
    if (size < 32 || (type != EMR_CREATEMONOBRUSH && type != EMR_CREATEDIBPATTERNBRUSHPT))
        return QImage();
    const Carried c = carried(r, size, 16, 12);
    if (!c.whole)
        return QImage();
    const std::int64_t price = dibPrice(c.header, c.headerBytes, c.bitsBytes, c.usage);
    if (price < 0 || !budget.charge(price))
        return QImage();
    if (type == EMR_CREATEMONOBRUSH) {
        // Its bits take the text and background colours where it is used, whatever its table says.
        const QImage bits = decode(c.header, c.headerBytes, c.bits, c.bitsBytes, c.usage, {}, 0, -1, false, TwoColours::Bits, 0,
                                   0xFFFFFF);
        if (bits.isNull() || le16(c.header + (le32(c.header) == 12 ? 10 : 14)) != 1)
            return QImage();
        QImage mono(bits.size(), QImage::Format_Mono);
        mono.setColorTable({0xFF000000u, 0xFFFFFFFFu});
        for (int y = 0; y < bits.height(); ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(bits.constScanLine(y));
            for (int x = 0; x < bits.width(); ++x)
                mono.setPixel(x, y, (row[x] & 0xFFFFFF) != 0);
        }
        return mono;
    }
    return decode(c.header, c.headerBytes, c.bits, c.bitsBytes, c.usage, {}, 0, -1, false);
}

}  // namespace platform::metafile
