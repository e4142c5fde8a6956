#include "print/basLogicalFont.h"

#include "layout/CStdFont.h"

#include <cmath>

namespace basLogicalFont {

std::shared_ptr<gdi::Font> CreateLogicalFont(const QString &faceName, double size, bool bold, bool italic,
                                             bool underline, bool strikeThrough, int charSet, int weight)
{
    gdi::LogFont lf;
    // Sizes beyond any paper are held to a height Windows would also have refused to grow past.
    lf.height = std::isfinite(size) ? gdi::roundToInt(std::clamp(size, -16384.0, 16384.0)) : 0;
    lf.weight = weight != 0 ? weight : (bold ? 700 : 400);
    lf.italic = italic;
    lf.underline = underline;
    lf.strikeOut = strikeThrough;
    lf.charSet = charSet & 0xFF;
    lf.quality = 2;
    lf.faceName = faceName;
    return gdi::CreateFontIndirect(lf);
}

std::shared_ptr<gdi::Font> CreateFontFromStdFont(const CStdFont *font)
{
    if (!font)
        return nullptr;
    return CreateLogicalFont(font->Name(), font->SIZE(), font->Bold(), font->Italic(), font->Underline(),
                             font->Strikethrough(), font->Charset(), font->Weight());
}

}  // namespace basLogicalFont
