#pragma once

#include "print/wrappers/GdiObjects.h"

#include <QString>

class CStdFont;

// Device fonts from font descriptors. The callers keep in the descriptor's SIZE the character cell
// height in device pixels, not a point size.
namespace basLogicalFont {

// Height: size rounded to a whole number (the cell height); weight: the given one, else 700 for bold
// and 400; the face name cut to 31 bytes of code page 932.
std::shared_ptr<gdi::Font> CreateLogicalFont(const QString &faceName, double size, bool bold, bool italic,
                                             bool underline, bool strikeThrough, int charSet, int weight);
std::shared_ptr<gdi::Font> CreateFontFromStdFont(const CStdFont *font);

}  // namespace basLogicalFont
