#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The text of Windows metafiles, for the converter process. The metafile libraries copy a file's
// text and font names into their SVG as they find them, as markup: text that closes its element and
// opens an image of a local file would be drawn as that image, and Japanese text (code page 932) or
// a "&" makes SVG that does not parse. So no text of the file ever reaches the library: an EMF (and
// the EMF a WMF is read as) is handed over with each text and font name replaced by a marker of
// plain letters that the converter then puts back as escaped text.
// Plain C++ with no Qt, like the converter.
namespace platform::metafile {

// The code page Windows reads text in for a font of this character set; the default and OEM sets
// are those of a Japanese system (932). The symbol set's bytes name glyphs of symbol fonts, which
// this machine does not have: they read as Latin letters.
int codePageOf(unsigned charset);
// Whether the byte begins a two-byte character in the code page.
bool isLeadByte(int codePage, unsigned char byte);
// Bytes of text in a code page, as UTF-8; what is no character there becomes U+FFFD.
std::string decodeText(const unsigned char *bytes, std::size_t size, int codePage);
// UTF-16 code units (little-endian bytes), as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string decodeUtf16(const unsigned char *bytes, std::size_t units);
// UTF-8 text as UTF-16 code units; a broken sequence becomes U+FFFD.
std::vector<std::uint16_t> utf16Units(std::string_view utf8);
// UTF-8 text as XML character data or attribute value: the markup characters escaped, the
// characters XML cannot carry (controls, U+FFFE, U+FFFF) left out, a broken sequence as U+FFFD; tabs
// and line breaks become spaces.
std::string xmlEscaped(std::string_view utf8);

// An EMF as the library gets it: each text record's characters and each font's name replaced by
// a marker, the records that carry text in other forms (EMF+ comments, small and poly text) left
// out, and the header's description dropped. texts and faces hold what the markers stand for, as
// UTF-8.
struct EmfWithoutText {
    std::vector<unsigned char> bytes;
    std::vector<std::string> texts;
    std::vector<std::string> faces;
};
// The bytes must have passed emfIsSound; false when they cannot be rewritten.
bool emfWithoutText(const unsigned char *data, std::size_t size, EmfWithoutText &out);
// The library's SVG with every marker back as the escaped text or font name it stands for; a
// marker the library did not keep whole is left out.
std::string emfTextRestored(const std::string &svg, const EmfWithoutText &emf);

}  // namespace platform::metafile
