#include "platform/picture/MetafileBitmap.h"

#include "platform/picture/MetafileRecords.h"

#include <algorithm>
#include <set>

namespace platform::metafile {

namespace {

// What tables made whole may add to a file beyond its own size.
constexpr std::size_t kMostTablesAdded = 64 * 1024;

constexpr std::uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_JPEG = 4, BI_PNG = 5, BI_ALPHABITFIELDS = 6;

// Where a record keeps its bitmaps: the offset of the four fields offBmi, cbBmi, offBits, cbBits,
// and of the colour usage, for the source bitmap and the mask (0: none); the offset of the count of
// scan lines (0: all of them).
struct BitmapFields {
    std::uint32_t type;
    std::size_t source, sourceUsage, mask, maskUsage, scans;
};

constexpr BitmapFields kBitmapRecords[] = {
    {76, 84, 80, 0, 0, 0},      // BITBLT
    {77, 84, 80, 0, 0, 0},      // STRETCHBLT
    {78, 84, 80, 112, 108, 0},  // MASKBLT
    {79, 96, 92, 124, 120, 0},  // PLGBLT
    {80, 48, 64, 0, 0, 72},     // SETDIBITSTODEVICE
    {81, 48, 64, 0, 0, 0},      // STRETCHDIBITS
    {93, 16, 12, 0, 0, 0},      // CREATEMONOBRUSH
    {94, 16, 12, 0, 0, 0},      // CREATEDIBPATTERNBRUSHPT
    {114, 84, 80, 0, 0, 0},     // ALPHABLEND
    {116, 84, 80, 0, 0, 0},     // TRANSPARENTBLT
};

const BitmapFields *bitmapFieldsOf(std::uint32_t type)
{
    for (const BitmapFields &f : kBitmapRecords)
        if (f.type == type)
            return &f;
    return nullptr;
}

// The bitmap at fields of a record (size bytes) holds together; a record of a blit that carries no
// bitmap (no header bytes: a pattern or colour fill) has none to check, but a brush must have one.
bool recordBitmapSound(const unsigned char *r, std::size_t size, std::size_t fields, std::size_t usageAt, bool required,
                       std::int64_t rows)
{
    if (fields + 16 > size || usageAt + 4 > size)
        return false;
    const std::uint64_t offBmi = le32(r + fields), cbBmi = le32(r + fields + 4);
    const std::uint64_t offBits = le32(r + fields + 8), cbBits = le32(r + fields + 12);
    if (cbBmi == 0 && !required)
        return true;
    if (offBmi < 8 || offBmi + cbBmi > size || offBits < 8 || offBits + cbBits > size)
        return false;
    return dibIsSound(r + offBmi, std::size_t(cbBmi), std::size_t(cbBits), le32(r + usageAt), rows);
}

// The bytes of a bitmap's colour table after its header (of size bytes, the core one when core):
// as many entries as the depth names (or fewer, as the header says), of three bytes under the core
// header, four under the others, or two where they index a palette (usage 1), none where the
// pixels are the palette's own indexes (usage 2); bit-field masks after a header of 40 bytes.
std::uint64_t tableBytes(std::uint32_t size, int bits, std::uint32_t compression, std::uint64_t used, std::uint32_t usage)
{
    const bool core = size == 12;
    const std::uint64_t entries = usage == 2 ? 0
                                  : bits <= 8 && bits > 0 ? (used != 0 ? std::min<std::uint64_t>(used, 1u << bits) : 1u << bits)
                                                          : used;
    std::uint64_t table = entries * (usage == 1 ? 2 : core ? 3 : 4);
    if (size == 40 && (compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS))
        table += compression == BI_BITFIELDS ? 12 : 16;
    return table;
}

// Whether the bitmap at fields of a record (sound, by recordBitmapSound) has its colours where the
// library reads them: the library takes every table for one of colours, so a bitmap of palette
// indexes (a table of them, usage 1, or pixels that are them, usage 2) would have it read its
// colours from the pixels and past the table. Such a bitmap is not drawn.
bool colouredAsTheLibraryReads(const unsigned char *r, std::size_t fields, std::size_t usageAt)
{
    if (le32(r + fields + 4) < 12 || le32(r + usageAt) == 0)
        return true;
    const unsigned char *h = r + le32(r + fields);
    return le16(h + (le32(h) == 12 ? 10 : 14)) > 8;
}

// Where a bitmap of a record (sound, by recordBitmapSound) names colours past its table: the bytes
// at which its table ends, and how many entries a table of its whole depth has beyond it; 0 when it
// names none. GDI draws such pixels black; the library reads their colours past the table, from
// whatever follows it.
std::uint32_t entriesMissing(const unsigned char *r, std::size_t size, std::size_t fields, std::size_t usageAt, std::size_t &tableEnd)
{
    const std::uint64_t offBmi = le32(r + fields), cbBmi = le32(r + fields + 4);
    const std::uint64_t offBits = le32(r + fields + 8), cbBits = le32(r + fields + 12);
    if (cbBmi < 40 || le32(r + usageAt) != 0)
        return 0;
    const unsigned char *h = r + offBmi;
    const std::uint32_t header = le32(h), compression = le32(h + 16), used = le32(h + 32);
    const int bits = le16(h + 14);
    const std::int64_t width = std::int32_t(le32(h + 4)), height = std::int32_t(le32(h + 8));
    if (header < 40 || compression != BI_RGB || bits > 8 || used == 0 || used >= (1u << bits))
        return 0;
    const std::uint64_t rowBytes = (std::uint64_t(width) * std::uint64_t(bits) + 31) / 32 * 4;
    const std::uint64_t rows = std::min<std::uint64_t>(std::uint64_t(height < 0 ? -height : height), cbBits / rowBytes);
    const unsigned char *pixels = r + offBits;
    std::uint32_t most = 0;
    for (std::uint64_t y = 0; y < rows && most < used; ++y) {
        const unsigned char *row = pixels + y * rowBytes;
        for (std::int64_t x = 0; x < width; ++x) {
            const std::uint64_t bit = std::uint64_t(x) * std::uint64_t(bits);
            most = std::max<std::uint32_t>(most, (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1));
        }
    }
    if (most < used || offBmi + header + std::uint64_t(used) * 4 > size)
        return 0;
    tableEnd = std::size_t(offBmi + header + std::uint64_t(used) * 4);
    return (1u << bits) - used;
}

// The record (a sound one of the fields given) with the table of each of its bitmaps that names
// colours past it made whole, the entries added black: the header names no count of colours, and
// every offset past the table moves by the bytes added.
void withWholeTables(std::vector<unsigned char> &r, const BitmapFields &f)
{
    for (const std::size_t fields : {f.source, f.mask}) {
        if (fields == 0)
            continue;
        const std::size_t usageAt = fields == f.source ? f.sourceUsage : f.maskUsage;
        std::size_t tableEnd = 0;
        const std::uint32_t missing = entriesMissing(r.data(), r.size(), fields, usageAt, tableEnd);
        if (missing == 0)
            continue;
        const std::size_t added = std::size_t(missing) * 4;
        const std::size_t bmiAt = le32(&r[fields]);
        r.insert(r.begin() + std::ptrdiff_t(tableEnd), added, 0);
        put32(&r[4], std::uint32_t(r.size()));
        put32(&r[bmiAt + 32], 0);
        put32(&r[fields + 4], le32(&r[fields + 4]) + std::uint32_t(added));
        for (const std::size_t other : {f.source, f.mask})
            for (const std::size_t at : {other, other + 8})
                if (other != 0 && le32(&r[at]) >= tableEnd && le32(&r[at + 4]) != 0)
                    put32(&r[at], le32(&r[at]) + std::uint32_t(added));
    }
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

std::vector<unsigned char> emfWithSoundBitmaps(const unsigned char *data, std::size_t size)
{
    std::vector<unsigned char> out;
    const std::size_t fileBytes = std::min<std::size_t>(size, le32(data + 48));
    out.reserve(fileBytes);
    std::set<std::uint32_t> leftOut;  // the object indexes of brushes not made
    std::vector<unsigned char> whole;  // a bitmap record as it is handed on
    std::size_t added = 0;             // the bytes tables made whole have added
    std::uint32_t records = 0;
    std::size_t p = 0;
    while (fileBytes - p >= 8) {
        const unsigned char *r = data + p;
        const std::uint32_t type = le32(r), recordBytes = le32(r + 4);
        if (recordBytes < 8 || recordBytes > fileBytes - p)
            break;
        p += recordBytes;
        bool keep = true;
        if (const BitmapFields *f = bitmapFieldsOf(type)) {
            const bool brush = type == EMR_CREATEMONOBRUSH || type == EMR_CREATEDIBPATTERNBRUSHPT;
            const std::int64_t rows = f->scans != 0 && f->scans + 4 <= recordBytes ? std::int64_t(le32(r + f->scans)) : -1;
            keep = recordBitmapSound(r, recordBytes, f->source, f->sourceUsage, brush, rows)
                   && (f->mask == 0 || recordBitmapSound(r, recordBytes, f->mask, f->maskUsage, false, -1));
            keep = keep && colouredAsTheLibraryReads(r, f->source, f->sourceUsage)
                   && (f->mask == 0 || colouredAsTheLibraryReads(r, f->mask, f->maskUsage));
            if (keep) {
                whole.assign(r, r + recordBytes);
                withWholeTables(whole, *f);
                // Tables made whole add up to a kilobyte a record: the file may grow by its own
                // size so, and past that its bitmaps with tables cut short are left out. Only what
                // is handed on counts: a bitmap whose table is whole adds nothing, and is drawn.
                const std::size_t grows = whole.size() - recordBytes;
                keep = added + grows <= fileBytes + kMostTablesAdded;
                if (keep)
                    added += grows;
            }
            if (brush && recordBytes >= 12) {
                if (keep)
                    leftOut.erase(le32(r + 8));
                else
                    leftOut.insert(le32(r + 8));
            }
        } else if (type == EMR_SELECTOBJECT || type == EMR_DELETEOBJECT) {
            keep = recordBytes < 12 || leftOut.count(le32(r + 8)) == 0;
        } else if (type == EMR_CREATEPEN || type == EMR_CREATEBRUSHINDIRECT || type == EMR_EXTCREATEPEN
                   || type == EMR_EXTCREATEFONTINDIRECTW || type == EMR_CREATEPALETTE) {
            if (recordBytes >= 12)
                leftOut.erase(le32(r + 8));
        }
        if (!keep)
            continue;
        if (bitmapFieldsOf(type)) {
            out.insert(out.end(), whole.begin(), whole.end());
            ++records;
            continue;
        }
        out.insert(out.end(), r, r + recordBytes);
        ++records;
        if (type == EMR_EOF)
            break;
    }
    countEmfRecords(out, records);
    return out;
}

}  // namespace platform::metafile
