#include "platform/picture/MetafileCheck.h"

#include "platform/picture/MetafileRecords.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform::metafile {

namespace {

// Little-endian fields at a byte offset; the callers have checked that they lie inside the bytes.
struct Bytes {
    const unsigned char *p;
    std::size_t size;

    std::uint16_t u16(std::size_t at) const { return le16(p + at); }
    std::uint32_t u32(std::size_t at) const { return le32(p + at); }
    std::int32_t i32(std::size_t at) const { return std::int32_t(u32(at)); }
};

// Frames, bounds and device sizes beyond this are no picture anyone draws (the frame, in hundredths
// of a millimetre, would be over ten metres).
constexpr std::int64_t kMaxCoordinate = 1 << 20;
constexpr std::uint32_t kMaxDeviceSize = 1 << 16;

bool coordinateInRange(std::int32_t v) { return v >= -kMaxCoordinate && v <= kMaxCoordinate; }

// Records that create, select or delete an object by its index into the handle table.
bool emfNamesObject(std::uint32_t type)
{
    switch (type) {
    case EMR_SELECTOBJECT:
    case EMR_DELETEOBJECT:
    case EMR_SELECTPALETTE:
    case EMR_CREATEPEN:
    case EMR_CREATEBRUSHINDIRECT:
    case EMR_CREATEPALETTE:
    case EMR_EXTCREATEFONTINDIRECTW:
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT:
    case EMR_EXTCREATEPEN:
        return true;
    default:
        return false;
    }
}

// Whether the points, polygons or characters a record counts fit inside it.
bool emfCountsFit(const Bytes &b, std::size_t at, std::uint32_t type, std::uint32_t size)
{
    auto fits = [&](std::uint64_t need) { return need <= size; };
    if ((type >= EMR_POLYBEZIER && type <= EMR_POLYLINETO) || (type >= EMR_POLYBEZIER16 && type <= EMR_POLYLINETO16)) {
        if (size < 28)
            return false;
        const std::uint64_t points = b.u32(at + 24);
        return fits(28 + points * (type >= EMR_POLYBEZIER16 ? 4 : 8));
    }
    if (type == EMR_POLYDRAW || type == EMR_POLYDRAW16) {
        if (size < 28)
            return false;
        const std::uint64_t points = b.u32(at + 24);
        return fits(28 + points * (type == EMR_POLYDRAW16 ? 5 : 9));
    }
    if (type == EMR_POLYPOLYLINE || type == EMR_POLYPOLYGON || type == EMR_POLYPOLYLINE16 ||
        type == EMR_POLYPOLYGON16) {
        if (size < 32)
            return false;
        const std::uint64_t polygons = b.u32(at + 24);
        const std::uint64_t points = b.u32(at + 28);
        const bool small = type == EMR_POLYPOLYLINE16 || type == EMR_POLYPOLYGON16;
        if (!fits(32 + polygons * 4 + points * (small ? 4 : 8)))
            return false;
        // The polygons' counts add up to no more than the points there are.
        std::uint64_t sum = 0;
        for (std::uint64_t i = 0; i < polygons; ++i)
            sum += b.u32(at + 32 + std::size_t(i) * 4);
        return sum <= points;
    }
    if (type == EMR_EXTTEXTOUTA || type == EMR_EXTTEXTOUTW) {
        // The text's header follows the bounds, graphics mode and scales: reference point, count,
        // string offset, options, rectangle, offset of the character spacing.
        if (size < 76)
            return false;
        const std::uint64_t chars = b.u32(at + 44);
        const std::uint64_t offString = b.u32(at + 48);
        const std::uint32_t options = b.u32(at + 52);
        const std::uint64_t offDx = b.u32(at + 72);
        if (chars == 0)
            return true;
        if (offString < 8 || !fits(offString + chars * (type == EMR_EXTTEXTOUTW ? 2 : 1)))
            return false;
        // With ETO_PDY the spacing holds a horizontal and a vertical step per character.
        const std::uint64_t steps = (options & 0x2000u) ? 2 * chars : chars;
        return offDx == 0 || (offDx >= 8 && fits(offDx + steps * 4));
    }
    return true;
}

// EMF records that put something on the page (outside a path bracket): lines, curves, shapes,
// filled paths and regions, bitmaps and text.
bool emfDraws(std::uint32_t type)
{
    switch (type) {
    case 2: case 3: case 4: case 5: case 6: case 7: case 8:        // poly- lines, curves, shapes
    case 15:                                                        // SETPIXELV
    case 41: case 42: case 43: case 44: case 45: case 46: case 47:  // arcs, ellipses, rectangles
    case 53: case 54: case 55: case 56:                             // flood fill, lines, arcs, polydraw
    case 62: case 63: case 64:                                      // filled and stroked paths
    case 71: case 72: case 73: case 74:                             // regions
    case 76: case 77: case 78: case 79: case 80: case 81:           // bitmaps
    case 83: case 84:                                               // text
    case 85: case 86: case 87: case 88: case 89: case 90: case 91: case 92:  // 16-bit poly records
    case 96: case 97: case 108:                                     // text
    case 114: case 116: case 118:                                   // blends, transparent bitmaps, gradients
        return true;
    default:
        return false;
    }
}

// The world transform after a record that sets or changes it, or saves or restores the state it is
// part of (saved: the transforms of the states saved, the last on top; saved and restored as GDI
// saves and restores them, a save beyond the deepest states nest and a restore that names no saved
// state changing nothing); false when the record is short or the transform it gives or makes does
// not hold (WorldTransform).
bool worldTransformAfter(const Bytes &b, std::size_t at, std::uint32_t type, std::uint32_t size, WorldTransform &world,
                         std::vector<WorldTransform> &saved)
{
    if (type == EMR_SAVEDC) {
        saveState(saved, world);
        return true;
    }
    if (type == EMR_RESTOREDC) {
        restoreSaved(saved, size >= 12 ? b.i32(at + 8) : 0, world);
        return true;
    }
    return worldTransformed(type, b.p + at, size, world);
}

// A comment record that carries EMF+ records (drawn by GDI+, which the player does not draw).
bool emfPlusComment(const Bytes &b, std::size_t at, std::uint32_t type, std::uint32_t size)
{
    return type == EMR_GDICOMMENT && size >= 16 && b.u32(at + 8) >= 4 && b.u32(at + 12) == 0x2B464D45u;
}

}  // namespace

bool wmfIsSound(const unsigned char *data, std::size_t size)
{
    const Bytes b{data, size};
    std::size_t at = 0;
    if (size >= 4 && b.u32(0) == 0x9AC6CDD7u) {
        // The placeable header: a frame of some size in units of which there are some per inch.
        if (size < 22 || b.u16(14) == 0)
            return false;
        if (b.u16(6) == b.u16(10) || b.u16(8) == b.u16(12))
            return false;
        at = 22;
    }
    if (size - at < 18)
        return false;
    const std::uint16_t type = b.u16(at), headerWords = b.u16(at + 2), version = b.u16(at + 4);
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
        return false;
    // The header's size, largest record and object count are what its writer meant: Windows plays
    // the records up to the end record within the bytes there are, and so are they read here
    // (Inkscape's size counts the placeable header too).
    std::size_t p = at + 18;
    while (size - p >= 6) {
        const std::uint64_t recordBytes = std::uint64_t(b.u32(p)) * 2;
        if (recordBytes < 6 || recordBytes > size - p)
            return false;
        if (b.u16(p + 4) == 0)
            return true;
        p += std::size_t(recordBytes);
    }
    return false;
}

bool emfIsSound(const unsigned char *data, std::size_t size)
{
    const Bytes b{data, size};
    if (size < 88 || b.u32(0) != EMR_HEADER || b.u32(40) != 0x464D4520u)
        return false;
    const std::uint32_t headerSize = b.u32(4);
    const std::uint64_t descriptionChars = b.u32(60);
    const std::uint64_t descriptionAt = b.u32(64);
    // The header's counts of bytes, records and handles are what its writer meant (LibreOffice
    // counts a record less): Windows plays the records up to the end record within the bytes there
    // are, and so are they read here.
    if (headerSize < 88 || headerSize % 4 != 0 || headerSize > size)
        return false;
    // Bounds (device pixels) and frame (hundredths of a millimetre).
    for (std::size_t field = 8; field < 40; field += 4)
        if (!coordinateInRange(b.i32(field)))
            return false;
    if (b.i32(16) < b.i32(8) || b.i32(20) < b.i32(12) || b.i32(32) < b.i32(24) || b.i32(36) < b.i32(28))
        return false;
    // The reference device in pixels and millimetres.
    for (std::size_t field = 72; field < 88; field += 4)
        if (b.u32(field) == 0 || b.u32(field) > kMaxDeviceSize)
            return false;
    if (descriptionChars > 0 && (descriptionAt < 88 || descriptionAt + descriptionChars * 2 > headerSize))
        return false;

    std::size_t p = 0;
    bool emfPlus = false, draws = false;
    WorldTransform world;
    std::vector<WorldTransform> saved;
    while (size - p >= 8) {
        const std::uint32_t type = b.u32(p);
        const std::uint32_t recordBytes = b.u32(p + 4);
        if (recordBytes < 8 || recordBytes % 4 != 0 || recordBytes > size - p)
            return false;
        if ((p == 0) != (type == EMR_HEADER))
            return false;
        if (type == EMR_EOF) {
            // The palette the end record may carry lies inside it.
            if (recordBytes < 20)
                return false;
            const std::uint64_t entries = b.u32(p + 8), offset = b.u32(p + 12);
            if (entries != 0 && (offset < 16 || offset + entries * 4 > recordBytes))
                return false;
            // A picture drawn by its EMF+ records alone would come out blank.
            return draws || !emfPlus;
        }
        emfPlus = emfPlus || emfPlusComment(b, p, type, recordBytes);
        draws = draws || emfDraws(type);
        if ((emfNamesObject(type) && recordBytes < 12) || !emfCountsFit(b, p, type, recordBytes)
            || !worldTransformAfter(b, p, type, recordBytes, world, saved))
            return false;
        p += recordBytes;
    }
    return false;
}

}  // namespace platform::metafile
