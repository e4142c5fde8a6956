#pragma once

#include <cstddef>

// Whether the bytes of a Windows metafile hold together before they are played: what the checks
// pass, the player and the WMF reader read without trusting a header's counts. Plain C++ with no
// Qt, so that the drawing process and the program that starts it run the same checks.
namespace platform::metafile {

// The counts and sizes a header gives are what its writer meant, and writers differ from them
// (Inkscape's WMF size counts the placeable header too, LibreOffice's EMF counts a record less):
// Windows plays the records up to the end record within the bytes there are, and a file is refused
// here for a record that does not fit in them, never for a header count that disagrees.

// A WMF, with or without the placeable header: its headers are whole and of a kind Windows knows,
// and its records, each within the bytes there are, end with the end record.
bool wmfIsSound(const unsigned char *data, std::size_t size);

// An EMF: the header's frame, device size and description lie within their bounds and the header
// record; every record is whole and inside the bytes; the records that name an object are long
// enough to; the counts of points and characters of the records that carry them fit in their
// record; every world transform the records set or make holds finite numbers within the
// coordinates a drawing can have (a restored state brings back the transform saved with it, as GDI
// restores it; states nest at most kMostSavedStates deep, a deeper save saving nothing, so that what
// the check keeps of them is bounded whatever the file); the records end with the end record. A
// file whose drawing is all in EMF+ records (GDI+ drawing in comment records, which the player
// does not draw) is no picture either: with no record of its own that draws, it would come out
// blank.
bool emfIsSound(const unsigned char *data, std::size_t size);

}  // namespace platform::metafile
