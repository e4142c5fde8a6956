#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

// What the metafile code reads the same way everywhere: the little-endian fields of a record and the
// EMF record types it looks at. Plain C++ with no Qt.
namespace platform::metafile {

// Little-endian fields at p; the callers have checked that they lie inside the bytes.
inline std::uint16_t le16(const unsigned char *p) { return std::uint16_t(p[0] | p[1] << 8); }
inline std::uint32_t le32(const unsigned char *p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
// And written there.
inline void put16(unsigned char *p, std::uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
inline void put32(unsigned char *p, std::uint32_t v)
{
    put16(p, v);
    put16(p + 2, v >> 16);
}

// Where a WMF's own header starts (after the placeable header, when there is one) and how many bytes
// its records may take: those there are after it. The size the header gives is what its writer
// meant (Inkscape's counts the placeable header too); Windows plays the records up to the end record
// within the bytes there are. False when the header is not whole.
inline bool wmfHeaderAt(const unsigned char *data, std::size_t size, std::size_t &at, std::uint64_t &total)
{
    at = size >= 22 && le32(data) == 0x9AC6CDD7u ? 22 : 0;
    if (size < at + 18)
        return false;
    total = size - at;
    return true;
}

// The system font's cell, in pixels at 96 an inch: GDI's stock font, which every device context
// starts with, has its size on the device whatever the mapping.
constexpr double kSystemFontPixels = 16;

// The exit status of the drawing program when it could not write what it made (a folder without
// room): the program tries again in another folder.
constexpr int kUnwritableExit = 6;

// The deepest a picture's saved states nest. GDI sets no limit of its own, but a picture saves its
// state around a group or an object and restores it after, so the depth follows how its groups
// nest, a few levels and seldom beyond ten; 256 is far past any drawing. A deeper save is the work
// of a file made to cost: each state kept costs memory here and in the player, whose states are
// whole device contexts. A SAVEDC at this depth
// saves nothing, as though it were not in the file: a picture never restored to there draws as GDI
// draws it, and the states below stay where GDI has them, so a restore by depth still finds its own.
constexpr std::size_t kMostSavedStates = 256;

// SAVEDC (EMF or WMF) on a stack of saved values: the current one is kept unless the stack is as
// deep as states nest.
template <typename T>
void saveState(std::vector<T> &saved, const T &current)
{
    if (saved.size() < kMostSavedStates)
        saved.push_back(current);
}

// How many of depth saved states RESTOREDC of the level takes back: a negative level that many, a
// positive one down to the state saved at that depth; 0 when the level names no saved state (0,
// beyond the states saved), as GDI then changes nothing.
inline std::size_t statesRestored(std::int32_t level, std::size_t depth)
{
    if (level < 0 && std::size_t(-std::int64_t(level)) <= depth)
        return std::size_t(-std::int64_t(level));
    if (level > 0 && std::size_t(level) <= depth)
        return depth - std::size_t(level) + 1;
    return 0;
}

// RESTOREDC on a stack of values saved by SAVEDC (saveState): the value restored goes into current.
// A level that names no saved state changes nothing.
template <typename T>
void restoreSaved(std::vector<T> &saved, std::int32_t level, T &current)
{
    const std::size_t back = statesRestored(level, saved.size());
    if (back > 0) {
        current = saved[saved.size() - back];
        saved.resize(saved.size() - back);
    }
}

// A world transform (eM11, eM12, eM21, eM22, eDx, eDy) that maps the coordinates a file may give to
// coordinates a drawing can hold: GDI keeps device coordinates within 27 bits, so a larger scale or
// offset draws nothing Windows would show, and a drawing would carry it on as infinities.
struct WorldTransform {
    double m[6] = {1, 0, 0, 1, 0, 0};

    bool holds() const
    {
        constexpr double kMostScale = 1 << 20, kMostOffset = 1 << 27;
        for (int i = 0; i < 6; ++i)
            if (!std::isfinite(m[i]) || std::abs(m[i]) > (i < 4 ? kMostScale : kMostOffset))
                return false;
        return true;
    }
    // This transform, then other.
    WorldTransform then(const WorldTransform &o) const
    {
        WorldTransform r;
        r.m[0] = m[0] * o.m[0] + m[1] * o.m[2];
        r.m[1] = m[0] * o.m[1] + m[1] * o.m[3];
        r.m[2] = m[2] * o.m[0] + m[3] * o.m[2];
        r.m[3] = m[2] * o.m[1] + m[3] * o.m[3];
        r.m[4] = m[4] * o.m[0] + m[5] * o.m[2] + o.m[4];
        r.m[5] = m[4] * o.m[1] + m[5] * o.m[3] + o.m[5];
        return r;
    }
    bool operator==(const WorldTransform &o) const
    {
        return std::equal(std::begin(m), std::end(m), std::begin(o.m));
    }
    // The six floats of an XFORM at p.
    static WorldTransform at(const unsigned char *p)
    {
        WorldTransform t;
        for (int i = 0; i < 6; ++i) {
            const std::uint32_t bits = le32(p + 4 * std::size_t(i));
            float f;
            std::memcpy(&f, &bits, sizeof f);
            t.m[i] = f;
        }
        return t;
    }
};

// The world transform after SETWORLDTRANSFORM or MODIFYWORLDTRANSFORM (record: the whole record,
// size bytes); false when the record is short or the transform it gives or makes does not hold.
// A mode Windows does not know changes nothing.
inline bool worldTransformed(std::uint32_t type, const unsigned char *record, std::size_t size, WorldTransform &world)
{
    constexpr std::uint32_t kSet = 35, kModify = 36;
    if (type == kSet) {
        if (size < 32)
            return false;
        world = WorldTransform::at(record + 8);
        return world.holds();
    }
    if (type != kModify)
        return true;
    if (size < 36)
        return false;
    const WorldTransform given = WorldTransform::at(record + 8);
    if (!given.holds())
        return false;
    switch (le32(record + 32)) {
    case 1: world = WorldTransform(); break;          // identity
    case 2: world = given.then(world); break;         // the given transform first
    case 3: world = world.then(given); break;         // the given transform after
    case 4: world = given; break;                     // set
    default: return true;
    }
    return world.holds();
}

// The records of an EMF that passed emfIsSound, in order: where each begins and its size; the header
// first, the end record last.
struct EmfRecordSpan {
    std::size_t at = 0;
    std::size_t size = 0;
};
std::vector<EmfRecordSpan> emfRecords(const unsigned char *data, std::size_t size);

enum EmfRecord : std::uint32_t {
    EMR_HEADER = 1,
    EMR_POLYBEZIER = 2,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYBEZIERTO = 5,
    EMR_POLYLINETO = 6,
    EMR_POLYPOLYLINE = 7,
    EMR_POLYPOLYGON = 8,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12,
    EMR_SETBRUSHORGEX = 13,
    EMR_EOF = 14,
    EMR_SETPIXELV = 15,
    EMR_SETMAPPERFLAGS = 16,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETROP2 = 20,
    EMR_SETSTRETCHBLTMODE = 21,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_OFFSETCLIPRGN = 26,
    EMR_MOVETOEX = 27,
    EMR_SETMETARGN = 28,
    EMR_EXCLUDECLIPRECT = 29,
    EMR_INTERSECTCLIPRECT = 30,
    EMR_SCALEVIEWPORTEXTEX = 31,
    EMR_SCALEWINDOWEXTEX = 32,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SETWORLDTRANSFORM = 35,
    EMR_MODIFYWORLDTRANSFORM = 36,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ANGLEARC = 41,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_ARC = 45,
    EMR_CHORD = 46,
    EMR_PIE = 47,
    EMR_SELECTPALETTE = 48,
    EMR_CREATEPALETTE = 49,
    EMR_SETPALETTEENTRIES = 50,
    EMR_REALIZEPALETTE = 52,
    EMR_EXTFLOODFILL = 53,
    EMR_LINETO = 54,
    EMR_ARCTO = 55,
    EMR_POLYDRAW = 56,
    EMR_SETARCDIRECTION = 57,
    EMR_SETMITERLIMIT = 58,
    EMR_BEGINPATH = 59,
    EMR_ENDPATH = 60,
    EMR_CLOSEFIGURE = 61,
    EMR_FILLPATH = 62,
    EMR_STROKEANDFILLPATH = 63,
    EMR_STROKEPATH = 64,
    EMR_FLATTENPATH = 65,
    EMR_WIDENPATH = 66,
    EMR_SELECTCLIPPATH = 67,
    EMR_ABORTPATH = 68,
    EMR_GDICOMMENT = 70,
    EMR_FILLRGN = 71,
    EMR_FRAMERGN = 72,
    EMR_INVERTRGN = 73,
    EMR_PAINTRGN = 74,
    EMR_EXTSELECTCLIPRGN = 75,
    EMR_BITBLT = 76,
    EMR_STRETCHBLT = 77,
    EMR_MASKBLT = 78,
    EMR_PLGBLT = 79,
    EMR_SETDIBITSTODEVICE = 80,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTA = 83,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYBEZIER16 = 85,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_POLYBEZIERTO16 = 88,
    EMR_POLYLINETO16 = 89,
    EMR_POLYPOLYLINE16 = 90,
    EMR_POLYPOLYGON16 = 91,
    EMR_POLYDRAW16 = 92,
    EMR_CREATEMONOBRUSH = 93,
    EMR_CREATEDIBPATTERNBRUSHPT = 94,
    EMR_EXTCREATEPEN = 95,
    EMR_POLYTEXTOUTA = 96,
    EMR_POLYTEXTOUTW = 97,
    EMR_SETICMMODE = 98,
    EMR_DELETECOLORSPACE = 101,
    EMR_SMALLTEXTOUT = 108,
    EMR_ALPHABLEND = 114,
    EMR_SETLAYOUT = 115,
    EMR_TRANSPARENTBLT = 116,
    EMR_GRADIENTFILL = 118,
    EMR_SETTEXTJUSTIFICATION = 120,
    EMR_CREATECOLORSPACEW = 122,
};

inline std::vector<EmfRecordSpan> emfRecords(const unsigned char *data, std::size_t size)
{
    std::vector<EmfRecordSpan> spans;
    if (size < 88)
        return spans;
    std::size_t p = 0;
    while (size - p >= 8) {
        const std::uint32_t recordBytes = le32(data + p + 4);
        if (recordBytes < 8 || recordBytes > size - p)
            break;
        spans.push_back({p, recordBytes});
        if (le32(data + p) == EMR_EOF)
            break;
        p += recordBytes;
    }
    return spans;
}

}  // namespace platform::metafile
