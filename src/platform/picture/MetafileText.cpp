/*
 * Turns the bytes of metafile text into UTF-8, and UTF-8 into UTF-16 units. A font's character set
 * picks a Windows code page, and iconv decodes that page through a converter kept per code page
 * and thread. Hand-written UTF-8 and UTF-16 coders do the rest. Broken input becomes U+FFFD rather
 * than an error.
 */
#include "platform/picture/MetafileText.h"

#include "platform/picture/MetafileRecords.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <map>

namespace platform::metafile {

namespace {


// Encodes one code point in one to four bytes, chosen by its range; U+00E9 (233) gives 0xC0|3 =
// 0xC3, then 0x80|0x29 = 0xA9.
void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

// The next character of UTF-8 text from at, which moves past it; U+FFFD for a broken sequence.
char32_t nextUtf8(std::string_view s, std::size_t &at)
{
    const auto b = static_cast<unsigned char>(s[at++]);
    if (b < 0x80)
        return b;
    // Lead bytes 0xC0 and 0xC1 could only start overlong forms, and 0xF5 and above would pass
    // U+10FFFF, so they are refused at once.
    int more = 0;
    if (b >= 0xC2 && b <= 0xDF)
        more = 1;
    else if (b >= 0xE0 && b <= 0xEF)
        more = 2;
    else if (b >= 0xF0 && b <= 0xF4)
        more = 3;
    else
        return kReplacement;
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three bytes
    // to follow.
    char32_t c = b & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        if (at >= s.size() || (static_cast<unsigned char>(s[at]) & 0xC0) != 0x80)
            return kReplacement;
        c = c << 6 | (static_cast<unsigned char>(s[at++]) & 0x3F);
    }
    // Rejects overlong forms: E0 80 80 decodes to 0, below 0x800, so it gives U+FFFD; surrogate
    // values are refused as well.
    const char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (c < least[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return kReplacement;
    return c;
}

// One converter per code page and thread: a converter keeps state between calls, so each thread
// opens its own, and they are closed when the thread ends.
struct Converters {
    // A failed iconv_open is stored here as iconv_t(-1), so a code page with no converter is not
    // asked for again.
    std::map<int, iconv_t> open;
    Converters() = default;
    Converters(const Converters &) = delete;
    Converters &operator=(const Converters &) = delete;
    ~Converters()
    {
        for (const auto &[codePage, cd] : open)
            if (cd != iconv_t(-1))
                iconv_close(cd);
    }
};

iconv_t converterFor(int codePage)
{
    thread_local Converters converters;
    auto found = converters.open.find(codePage);
    if (found != converters.open.end())
        return found->second;
    // Other code pages are named "CP" and their number, so 1252 asks iconv for "CP1252".
    const std::string name = codePage == 10000 ? std::string("MACINTOSH") : codePage == 1361 ? std::string("JOHAB")
                                                                                              : "CP" + std::to_string(codePage);
    iconv_t cd = iconv_open("UTF-8", name.c_str());
    converters.open.emplace(codePage, cd);
    return cd;
}

}  // namespace

int codePageOf(unsigned charset)
{
    // Any character set not listed falls to 932.
    switch (charset) {
    case 0: return 1252;     // ANSI
    case 2: return 1252;     // symbol: no symbol fonts here, the bytes read as Latin letters
    case 77: return 10000;   // Macintosh
    case 129: return 949;    // Hangul
    case 130: return 1361;   // Johab
    case 134: return 936;    // GB 2312
    case 136: return 950;    // Big5
    case 161: return 1253;   // Greek
    case 162: return 1254;   // Turkish
    case 163: return 1258;   // Vietnamese
    case 177: return 1255;   // Hebrew
    case 178: return 1256;   // Arabic
    case 186: return 1257;   // Baltic
    case 204: return 1251;   // Cyrillic
    case 222: return 874;    // Thai
    case 238: return 1250;   // Eastern Europe
    default: return 932;     // Shift-JIS, and the default and OEM sets of a Japanese system
    }
}

bool isLeadByte(int codePage, unsigned char byte)
{
    // Code pages not listed here are read one byte to a character.
    switch (codePage) {
    case 932: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950: return byte >= 0x81 && byte <= 0xFE;
    case 1361: return byte >= 0x84 && byte <= 0xF9;
    default: return false;
    }
}

std::string decodeText(const unsigned char *bytes, std::size_t size, int codePage)
{
    std::string out;
    iconv_t cd = converterFor(codePage);
    // With no converter, ASCII bytes pass through unchanged and every other byte becomes U+FFFD.
    if (cd == iconv_t(-1)) {
        for (std::size_t i = 0; i < size; ++i)
            appendUtf8(out, bytes[i] < 0x80 ? char32_t(bytes[i]) : kReplacement);
        return out;
    }
    // Resets the shift state, since the converter is reused between calls and threads keep their
    // own.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char *in = reinterpret_cast<char *>(const_cast<unsigned char *>(bytes));
    std::size_t inLeft = size;
    char buffer[256];
    // Output goes through a 256-byte buffer. E2BIG only means the buffer filled: it is flushed and
    // conversion goes on. A success means all input was taken.
    while (inLeft > 0) {
        char *o = buffer;
        std::size_t oLeft = sizeof buffer;
        const std::size_t done = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buffer, std::size_t(o - buffer));
        if (done != std::size_t(-1))
            break;
        if (errno == E2BIG)
            continue;
        // A byte that begins no character here, or a character cut off by the end.
        appendUtf8(out, kReplacement);
        // EINVAL is a character cut off at the end, so decoding stops. Any other error skips one
        // byte and goes on.
        if (errno == EINVAL)
            break;
        ++in;
        --inLeft;
    }
    return out;
}

std::vector<std::uint16_t> utf16Units(std::string_view utf8)
{
    std::vector<std::uint16_t> units;
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t c = nextUtf8(utf8, at);
        // Splits a character past the BMP into a surrogate pair; U+1F600 gives 0xF600 after the
        // subtraction, so 0xD800+0x3D = D83D and 0xDC00+0x200 = DE00.
        if (c >= 0x10000) {
            units.push_back(std::uint16_t(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(std::uint16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            units.push_back(std::uint16_t(c));
        }
    }
    return units;
}

std::string decodeUtf16(const unsigned char *bytes, std::size_t units)
{
    std::string out;
    for (std::size_t i = 0; i < units; ++i) {
        char32_t c = le16(bytes + 2 * i);
        // A high surrogate joins only a low one that follows it. Otherwise both units are read on
        // their own, and either one alone becomes U+FFFD.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units) {
            const char32_t low = le16(bytes + 2 * (i + 1));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        appendUtf8(out, c >= 0xD800 && c <= 0xDFFF ? kReplacement : c);
    }
    return out;
}

}  // namespace platform::metafile
