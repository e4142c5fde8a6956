#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The bitmaps metafile records carry (device-independent bitmaps: a header, a colour table, the
// pixels), checked before any of them is decoded: a bitmap's sizes, depth and table are claims, and
// a decoder that allocated or looped by them would cost what the file asks, not what its bytes hold.
// Windows draws nothing for a record whose bitmap it cannot take, and such a record is left out.
// Plain C++ with no Qt, like the WMF reader that checks the bitmaps it hands on.
namespace platform::metafile {

// A bitmap may not have more pixels than this, nor a side longer than kMostBitmapSide: the picture's
// images are held to the same limit when they are drawn.
constexpr std::int64_t kMostBitmapPixels = 64LL * 1024 * 1024;
constexpr std::int64_t kMostBitmapSide = 1 << 16;

// The depths a bitmap's pixels come in, and those its encodings allow: a run-length encoding has its
// own, bit-field masks take 16 or 32 bits. (JPEG and PNG pixels, which name no depth, are not
// among them.)
inline bool bitmapDepthAllowed(int bits, std::uint32_t compression)
{
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    switch (compression) {
    case 1: return bits == 8;        // BI_RLE8
    case 2: return bits == 4;        // BI_RLE4
    case 3: case 6: return bits == 16 || bits == 32;  // BI_BITFIELDS, BI_ALPHABITFIELDS
    default: return true;
    }
}

// Where a bitmap of bit fields (BI_BITFIELDS, BI_ALPHABITFIELDS) has its colour masks: inside a header
// long enough to hold them (52 bytes, from byte 40; the alpha mask too from 56), else in the bytes
// that follow the header, red, green and blue, and alpha with BI_ALPHABITFIELDS. Read so wherever a
// bitmap's table is measured or its masks taken, so that what is checked is what is read.
struct BitFieldMasks {
    std::uint32_t at = 0;     // from the start of the header
    std::uint32_t after = 0;  // bytes they take after the header
    bool alpha = false;       // an alpha mask follows the blue one
};
inline BitFieldMasks bitFieldMasks(std::uint32_t headerSize, std::uint32_t compression)
{
    if (compression != 3 && compression != 6)  // BI_BITFIELDS, BI_ALPHABITFIELDS
        return {};
    if (headerSize >= 52)
        return {40, 0, headerSize >= 56};
    const bool alpha = compression == 6;
    return {headerSize, alpha ? 16u : 12u, alpha};
}

// Whether a bitmap of a record holds together: its header of 12 bytes or at least 40 (and no more
// than header bytes), sides within the limits, one plane, a depth and compression Windows knows,
// the colour table (its entries as the colour usage says: 0 colours, 1 palette indexes, 2 none)
// inside header bytes, and the pixels (rows scan lines, or all of them when rows is negative; of
// run lengths, JPEG or PNG the size the header gives) inside pixel bytes.
bool dibIsSound(const unsigned char *header, std::size_t headerBytes, std::size_t pixelBytes, std::uint32_t usage,
                std::int64_t rows = -1);

// The same for a bitmap whose header, table and pixels follow one another in bytes (as a WMF
// record carries one); headerBytes gets the size of its header and table.
bool packedDibIsSound(const unsigned char *bytes, std::size_t size, std::uint32_t usage, std::size_t &headerBytes,
                      std::int64_t rows = -1);

}  // namespace platform::metafile
