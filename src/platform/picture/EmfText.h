#pragma once

#include "platform/picture/EmfPlayer.h"

#include <cstddef>
#include <cstdint>

// The text of an EMF drawn as GDI draws it: the text records (drawTextRecord, declared with the
// player) and the logical fonts they are drawn in. The font's height, width, weight, slant, lines,
// escapement and character set are GDI's; its face is drawn in the font this machine maps the name
// to (FontMapping), a face whose name begins with "@" as a vertical font. Every run is priced
// against the picture's budget before it is drawn, by its glyphs and what they cover.
namespace platform::metafile {

// The logical font EXTCREATEFONTINDIRECTW makes (record: the whole record, size bytes); false when the
// record is too short to hold one. The face name ends at its first null or after 32 units.
bool logFontOf(const unsigned char *record, std::size_t size, LogFont &font);

}  // namespace platform::metafile
