#include "platform/picture/MetafileBitmap.h"

#include "platform/picture/MetafileRecords.h"

#include <algorithm>

namespace platform::metafile {

namespace {

constexpr std::uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_JPEG = 4, BI_PNG = 5, BI_ALPHABITFIELDS = 6;

// The bytes of a bitmap's colour table after its header (of size bytes, the core one when core):
// as many entries as the depth names (or fewer, as the header says), of three bytes under the core
// header, four under the others, or two where they index a palette (usage 1), none where the
// pixels are the palette's own indexes (usage 2); bit-field masks where the header leaves them after it.
std::uint64_t tableBytes(std::uint32_t size, int bits, std::uint32_t compression, std::uint64_t used, std::uint32_t usage)
{
    const bool core = size == 12;
    const std::uint64_t entries = usage == 2 ? 0
                                  : bits <= 8 && bits > 0 ? (used != 0 ? std::min<std::uint64_t>(used, 1u << bits) : 1u << bits)
                                                          : used;
    return entries * (usage == 1 ? 2 : core ? 3 : 4) + (core ? 0 : bitFieldMasks(size, compression).after);
}

}  // namespace

bool dibIsSound(const unsigned char *header, std::size_t headerBytes, std::size_t pixelBytes, std::uint32_t usage, std::int64_t rows)
{
    if (headerBytes < 4)
        return false;
    const std::uint32_t size = le32(header);
    if ((size != 12 && size < 40) || size > headerBytes)
        return false;
    const bool core = size == 12;
    const std::int64_t width = core ? le16(header + 4) : std::int32_t(le32(header + 4));
    const std::int64_t height = core ? le16(header + 6) : std::int32_t(le32(header + 8));
    const int planes = le16(header + (core ? 8 : 12)), bits = le16(header + (core ? 10 : 14));
    const std::uint32_t compression = core ? BI_RGB : le32(header + 16);
    const std::uint64_t imageBytes = core ? 0 : le32(header + 20);
    const std::uint64_t used = core ? 0 : le32(header + 32);
    const std::int64_t tall = height < 0 ? -height : height;
    if (planes != 1 || width < 1 || tall < 1 || width > kMostBitmapSide || tall > kMostBitmapSide
        || width * tall > kMostBitmapPixels)
        return false;
    if (compression > BI_ALPHABITFIELDS)
        return false;
    const bool image = compression == BI_JPEG || compression == BI_PNG;
    if (image ? bits != 0 : !bitmapDepthAllowed(bits, compression))
        return false;
    // Compressed rows come bottom-up only.
    if (height < 0 && (compression == BI_RLE8 || compression == BI_RLE4))
        return false;
    if (usage > 2 || size + tableBytes(size, bits, compression, used, usage) > headerBytes)
        return false;
    if (image || compression == BI_RLE8 || compression == BI_RLE4)
        return pixelBytes > 0 && imageBytes <= pixelBytes;
    const std::uint64_t rowBytes = (std::uint64_t(width) * std::uint64_t(bits) + 31) / 32 * 4;
    const std::uint64_t scans = rows >= 0 ? std::min<std::uint64_t>(std::uint64_t(rows), std::uint64_t(tall)) : std::uint64_t(tall);
    return rowBytes * scans <= pixelBytes;
}

bool packedDibIsSound(const unsigned char *bytes, std::size_t size, std::uint32_t usage, std::size_t &headerBytes,
                      std::int64_t rows)
{
    if (size < 16)
        return false;
    const std::uint32_t header = le32(bytes);
    if ((header != 12 && header < 40) || header > size)
        return false;
    // The table's length as dibIsSound takes it, from the header alone.
    const bool core = header == 12;
    const std::uint64_t table = tableBytes(header, le16(bytes + (core ? 10 : 14)), core ? BI_RGB : le32(bytes + 16),
                                           core ? 0 : le32(bytes + 32), usage);
    if (header + table > size)
        return false;
    headerBytes = std::size_t(header + table);
    return dibIsSound(bytes, headerBytes, size - headerBytes, usage, rows);
}

}  // namespace platform::metafile
