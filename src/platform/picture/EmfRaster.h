#pragma once

#include "platform/picture/DrawBudget.h"
#include "platform/picture/EmfPlayer.h"

#include <QImage>
#include <QList>
#include <QRgb>
#include <cstddef>
#include <cstdint>
#include <vector>

// The bitmaps of a metafile's records and the raster operations they are drawn with. The records'
// entry points (drawBitmapRecord, patternBrushImage) are declared with the player's device context
// in EmfPlayer.h; here is what they are made of, for the player's brushes and for tests.
//
// A bitmap is decoded only after dibIsSound (MetafileBitmap.h) has taken it, so its header, table and
// rows are known to lie inside the record; what it costs is priced before it is decoded or drawn.
// The raster operations are worked on the target's own pixels, as GDI works them on a device's:
// each channel's bits combined by the operation's truth table over the brush (P), the bitmap (S) and
// what is there (D). The target is one of the 32-bit formats (RGB32, ARGB32, ARGB32_Premultiplied)
// and not shared with another QImage while it is drawn on; where it is not opaque (a picture drawn
// on no background) an operation reads it as white paper, and a pixel the operation leaves as that
// paper stays as it was.
namespace platform::metafile {

// What decoding and drawing bitmaps costs, in DrawBudget units (about a nanosecond each).
struct RasterPrice {
    static constexpr std::int64_t kRecord = 2'000;      // any bitmap record: parsing, set-up
    static constexpr std::int64_t kDibByte = 2;         // each byte of a bitmap's pixels read
    // Each pixel a bitmap decodes to (2 to 12 ns measured); besides the time, it holds the memory
    // a file can have one bitmap take (four bytes a pixel) to about 40 MB within the allowance of
    // 64 KB.
    static constexpr std::int64_t kDibPixel = 32;
    static constexpr std::int64_t kTargetPixel = 12;    // each target pixel a bitmap record may touch
    static constexpr std::int64_t kSmoothPixel = 16;    // ... and smoothed (HALFTONE)
    static constexpr std::int64_t kPatternPixel = 24;   // ... and given a pattern brush's pixel
    static constexpr std::int64_t kBlendPixel = 16;     // ... and blended by its alpha (ALPHABLEND)
    static constexpr std::int64_t kSoftMaskPixel = 4;   // each pixel of a soft mask laid into its picture's alpha
    static constexpr std::int64_t kSpanPixel = 10;      // each source pixel a shrinking stretch combines
    static constexpr std::int64_t kTurnedPixel = 20;    // each pixel of a turned or sheared bitmap's box
    static constexpr std::int64_t kClipRect = 20;       // each rectangle of the clip walked
};

// The palette a bitmap of palette indexes (DIB_PAL_COLORS, DIB_PAL_INDICES) takes its colours from
// when no logical palette is selected: the 20 colours of GDI's default palette.
const QList<QRgb> &defaultPalette();

// A device-independent bitmap (header and colour table in headerBytes, the pixels in bitsBytes, the
// colour usage of its record) as an image of Format_ARGB32, opaque where the bitmap sets a pixel:
// a run-length bitmap leaves the pixels its runs skip transparent (alpha 0), as GDI leaves the
// destination there as it was, and so do scan lines a bitmap of scans rows does not hold (rows
// counted from firstScan, the bottom one scan 0 for a bitmap stored bottom-up). Palette indexes
// take their colours from palette (the default palette when it is empty), the index modulo its
// size; a pixel past a short colour table is black. A null image for a bitmap dibIsSound refuses,
// and for JPEG and PNG pixels, which GDI draws on printers only.
QImage dibImage(const unsigned char *header, std::size_t headerBytes, const unsigned char *bits, std::size_t bitsBytes,
                std::uint32_t usage, const QList<QRgb> &palette = {}, std::int64_t firstScan = 0,
                std::int64_t scans = -1);

// What dibImage costs for the bitmap: its pixels and the bytes read; -1 when it is no bitmap
// dibImage decodes.
std::int64_t dibPrice(const unsigned char *header, std::size_t headerBytes, std::size_t bitsBytes, std::uint32_t usage,
                      std::int64_t scans = -1);

// The ternary raster operation of index (the third byte of a ROP code: SRCCOPY 0xCC, PATCOPY 0xF0,
// DSTINVERT 0x55 ...) on the bits of the pattern, source and destination: each result bit is the
// index's bit numbered by the three bits at its place (P × 4 + S × 2 + D).
std::uint32_t ternaryRop(std::uint8_t index, std::uint32_t p, std::uint32_t s, std::uint32_t d);

// Whether the operation's result depends on the pattern, on the source.
bool ropUsesPattern(std::uint8_t index);
bool ropUsesSource(std::uint8_t index);

}  // namespace platform::metafile
