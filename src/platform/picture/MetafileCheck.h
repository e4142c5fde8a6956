#pragma once

#include <cstddef>

// Whether the bytes of a Windows metafile hold together before a conversion library is given them:
// the metafile libraries trust the sizes, counts and indexes in the file and allocate, loop or index
// by them. Plain C++ with no Qt, so that the converter process (which links no Qt) runs the same
// checks as the program that starts it.
namespace platform::metafile {

// A WMF, with or without the placeable header: the header's sizes agree with the bytes there are,
// every record lies inside the file and within the largest record size the header states, object
// indexes stay within the header's object count, and the records end with the end record.
bool wmfIsSound(const unsigned char *data, std::size_t size);

// An EMF: the header's sizes, frame, device size and description lie within their bounds and the
// bytes there are; every record is whole and inside the file; object indexes stay within the
// header's handle count; the counts of points and characters of the records that carry them fit in
// their record; every world transform the records set or make holds finite numbers within the
// coordinates a drawing can have (a restored state brings back the transform saved with it, as GDI
// restores it; states nest at most kMostSavedStates deep, a deeper save saving nothing, so that what
// the check keeps of them is bounded whatever the file); the records end with the end record. A
// file whose drawing is all in EMF+ records (GDI+ drawing in comment records, which the converter
// does not draw) is no picture either: with no record of its own that draws, it would come out
// blank.
bool emfIsSound(const unsigned char *data, std::size_t size);

}  // namespace platform::metafile
