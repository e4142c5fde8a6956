#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// What the converter process mends around the metafile libraries, so that a picture draws as GDI
// draws it and no record of a file costs the whole picture. The library draws the figures of a path bracket (BEGINPATH .. ENDPATH) as path data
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
// are left out. Saved states are handed as GDI keeps them: a SAVEDC beyond the deepest states nest
// (kMostSavedStates) and a RESTOREDC that restores no state saved before it are left out, as Windows
// saves and restores nothing for them (the library gives up on the whole file for a restore of
// none), and so are a SAVEDC with nothing after it before the restore that takes it back and that
// restore's part in it; a state alike one the library holds a copy of (the same objects selected,
// the same settings, transform and mapping) is not handed again, but named where the library's walk
// back to it costs what the file's bytes allow; each restore names the library's own copy of the
// state GDI restores, and is followed by the world transform restored, which the library keeps as it was;
// the current position GDI holds (in logical units, brought back by a restore with the state saved,
// which the library keeps its own through) is handed as a MOVETOEX before a record that draws from
// it wherever the library's own may be elsewhere: after a restore, and after the records the
// library moves its own for otherwise than GDI (polylines, polygons, Bézier curves, arcs, chords and
// pies, an angle arc, POLYDRAW, a path bracket's closed figures and shapes, a bracket left out);
// every world transform is handed as the transform GDI has after the record, and the mapping of
// logical units as GDI holds it after every record that changes it and every restore (the library
// keeps its own through a restore, takes no scale of the extents, and takes extents set in the modes
// of fixed units, where GDI ignores them and holds the mode's own), as the anisotropic mapping of
// the extents GDI holds (the library takes origins in no other mode, and fits no isotropic one as
// GDI does). Every picture starts from GDI's
// default objects (white brush, black pen, system font) selected and its mapping (MM_TEXT, extents
// of 1); the stock brush and pen of the device context's own colours are handed
// as GDI draws them, the white brush and the black pen, and the system font (also where the file
// selects it) as a font of the picture's own, to which the library gives a size. The bytes must have
// passed emfIsSound; false when they cannot be rewritten, or would hand the library more states
// unlike one another than it is given copies of. The result passes emfIsSound too.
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
