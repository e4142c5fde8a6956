#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// What the converter process mends around the EMF library, so that no record of a file costs the
// whole picture. The library draws the figures of a path bracket (BEGINPATH .. ENDPATH) as path data
// and writes whatever else the bracket holds (a rectangle, an ellipse, a rounded rectangle, text, a
// bitmap) as an element inside the path's data, and it leaves a bracket that is never ended or that
// is ended twice half written: the SVG is then no XML, and nothing of the picture could be read.
// Plain C++ with no Qt, like the converter.
namespace platform::metafile {

// An EMF of records the library takes. Its path brackets are drawn: inside a bracket, rectangles, ellipses and rounded
// rectangles become the path figures they make (in the arc direction of the moment); text and any
// other drawing of the bracket is drawn just before it, as ordinary drawing in the state the bracket
// had there (the outline of text is a font's, which the converter does not have); a bracket that is
// discarded (ABORTPATH, a new BEGINPATH, the end of the file) or that holds no figure draws nothing;
// path records outside a bracket (ENDPATH, CLOSEFIGURE, FILLPATH and the rest with no ended path)
// are left out. A RESTOREDC that restores no state saved before it is left out too, as Windows
// ignores it (the library gives up on the whole file for one), and one that names a saved state by
// its depth is made the same restore counted back from the last state saved. The bytes must have
// passed emfIsSound; false when they cannot be rewritten. The result passes emfIsSound too.
bool emfForTheLibrary(const unsigned char *data, std::size_t size, std::vector<unsigned char> &out);

// The records of an EMF that passed emfIsSound, in order: where each begins and its size; the header
// first, the end record last.
struct EmfRecordSpan {
    std::size_t at = 0;
    std::size_t size = 0;
};
std::vector<EmfRecordSpan> emfRecords(const unsigned char *data, std::size_t size);
// An EMF of some of those records (the header first among them): its header counts them and their
// bytes, and an end record is added when they hold none.
std::vector<unsigned char> emfOfRecords(const unsigned char *data, const std::vector<EmfRecordSpan> &records);

// Whether text is an XML document that the drawing process reads without an error: one root
// element, names and attributes each once, namespace prefixes declared, references to characters
// XML carries and to the five predefined entities only, no document type, and UTF-8 throughout. A
// conservative check: some well-formed documents fail it, none that it passes is refused.
bool svgIsWellFormed(std::string_view svg);

}  // namespace platform::metafile
