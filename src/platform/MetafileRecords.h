#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What the metafile code of the program and of the converter process reads the same way: the
// little-endian fields of a record and the EMF record types it looks at. Plain C++ with no Qt.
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

// The converter's SVG is at most this long; a larger one is no picture a layout needs (and its
// drawing would take longer than anyone waits).
constexpr std::int64_t kMaxSvgBytes = 32 * 1024 * 1024;

// The exit status of the converter and of the drawing program when they could not write what they
// made (a folder without room): the program tries again in another folder.
constexpr int kUnwritableExit = 6;

// EMR_RESTOREDC on a stack of values saved by EMR_SAVEDC: a negative level goes back that many
// states, a positive one to the state saved at that depth; the value restored goes into current.
// A level that names no saved state changes nothing.
template <typename T>
void restoreSaved(std::vector<T> &saved, std::int32_t level, T &current)
{
    std::size_t keep = saved.size();
    if (level < 0 && std::size_t(-std::int64_t(level)) <= saved.size())
        keep = saved.size() - std::size_t(-std::int64_t(level));
    else if (level > 0 && std::size_t(level) <= saved.size())
        keep = std::size_t(level) - 1;
    if (keep < saved.size()) {
        current = saved[keep];
        saved.resize(keep);
    }
}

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
    EMR_SETBRUSHORGEX = 13,
    EMR_EOF = 14,
    EMR_SETMAPPERFLAGS = 16,
    EMR_MOVETOEX = 27,
    EMR_SETMETARGN = 28,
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
    EMR_REALIZEPALETTE = 52,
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
    EMR_EXTSELECTCLIPRGN = 75,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTA = 83,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYBEZIER16 = 85,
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
    EMR_SETLAYOUT = 115,
    EMR_SETTEXTJUSTIFICATION = 120,
    EMR_CREATECOLORSPACEW = 122,
};

}  // namespace platform::metafile
