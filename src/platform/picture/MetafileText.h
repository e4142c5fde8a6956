#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The text of Windows metafiles: the bytes of a text or a font's name read in the code page of the
// font's character set, as Windows reads them. Plain C++ with no Qt.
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

}  // namespace platform::metafile
