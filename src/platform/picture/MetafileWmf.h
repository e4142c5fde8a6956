#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A WMF read as the EMF Windows makes of it, so that it draws through the one EMF path (its checks,
// its player and limits). Plain C++ with no Qt.
namespace platform::metafile {

// The EMF of a WMF (whose bytes passed wmfIsSound): the placeable header's box is the picture's
// frame, at its units an inch, and the mapping a player sets to draw the file into that frame (the
// anisotropic mode, the window the box, the viewport the frame), and the system font selected, a
// sixth of an inch high in the units of the box (GDI's stock font has its size on the device); a
// WMF without the placeable header is drawn in its window (its first origin and extent, or where it
// draws when it sets none) at 1440 units an inch. Each record becomes the EMF record of the same drawing, settings and saved states
// as they are; objects are made in the places of the WMF's table (the lowest one free, a delete
// freeing one) as the EMF's own indexes, regions drawn and selected where the file uses them, and
// text handed with its bytes, which the EMF path reads in the character set of the font selected.
// The object table has the places the header counts, as GDI's has, but the EMF's handle table only
// those taken. Saved states are handed on as they are kept (a save past kMostSavedStates saving
// nothing) and a restore as the count of states it takes back, the EMF's form of it; a restore that
// names no saved state is left out.
// Records Windows draws nothing for are left out: a bitmap that does not hold together
// (packedDibIsSound), an object made with no place free, a select or use of a place holding no
// object of its kind, and records no EMF drawing has (escapes, the bitmaps of Windows 2). False when
// the bytes cannot be read so; the EMF grows with the bytes of the WMF alone (a file that would hand
// on more, by drawing a large region over and over, is refused). The result passes emfIsSound.
bool emfOfWmf(const unsigned char *data, std::size_t size, std::vector<unsigned char> &emf);

// The EMF a WMF carries whole (of a WMF whose bytes passed wmfIsSound). Windows, making a WMF of an
// EMF, puts the EMF itself in comment escapes (MFCOMMENT, "WMFC") as the WMF's first records, in
// chunks of up to 8 KB, the first with a checksum of the whole; LibreOffice writes every WMF so. The
// EMF Windows makes of such a WMF is the one it carries, which holds what the WMF's 16-bit records
// cannot (coordinates past ±32767). True, with emf that EMF, only when every chunk is there, in
// order, of the kind, version and sizes the first gives (each chunk's bytes, what remains after
// it, the whole), the checksum holds and the bytes are an EMF of that size that passes emfIsSound;
// otherwise false, and the WMF's records are its drawing. The EMF is never larger than the WMF.
bool carriedEmf(const unsigned char *data, std::size_t size, std::vector<unsigned char> &emf);

// Whether a WMF has the placeable header; when it has, frame is the frame its box gives the
// picture, in hundredths of a millimetre (as emfOfWmf frames it), 0 × 0 for a box with no width or
// height.
bool placeableFrame(const unsigned char *data, std::size_t size, std::array<std::int32_t, 2> &frame);

}  // namespace platform::metafile
