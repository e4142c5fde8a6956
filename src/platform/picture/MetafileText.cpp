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
    int more = 0;
    if (b >= 0xC2 && b <= 0xDF)
        more = 1;
    else if (b >= 0xE0 && b <= 0xEF)
        more = 2;
    else if (b >= 0xF0 && b <= 0xF4)
        more = 3;
    else
        return kReplacement;
    char32_t c = b & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        if (at >= s.size() || (static_cast<unsigned char>(s[at]) & 0xC0) != 0x80)
            return kReplacement;
        c = c << 6 | (static_cast<unsigned char>(s[at++]) & 0x3F);
    }
    const char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (c < least[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return kReplacement;
    return c;
}

// One converter per code page and thread: a converter keeps state between calls, so each thread
// opens its own, and they are closed when the thread ends.
struct Converters {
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
    const std::string name = codePage == 10000 ? std::string("MACINTOSH") : codePage == 1361 ? std::string("JOHAB")
                                                                                              : "CP" + std::to_string(codePage);
    iconv_t cd = iconv_open("UTF-8", name.c_str());
    converters.open.emplace(codePage, cd);
    return cd;
}

// The markers put in place of an EMF's texts and font names: letters and digits, which the library
// copies as they are.
const char kTextMarker[] = "OSTRELTEXT";
const char kFaceMarker[] = "OSTRELFACE";
constexpr std::size_t kMarkerLength = 10;

std::string marker(const char *kind, std::size_t index) { return kind + std::to_string(index) + "X"; }

// Offsets in the records: the font's character set and name, the text's count, string, options
// and spacing.
constexpr std::size_t kFontCharset = 35, kFontFace = 40, kFontEnd = 104;
constexpr std::size_t kTextCount = 44, kTextString = 48, kTextOptions = 52, kTextDx = 72, kTextHeader = 76;
constexpr std::uint32_t ETO_GLYPH_INDEX = 0x10, ETO_PDY = 0x2000;
constexpr unsigned kDefaultCharset = 1;

}  // namespace

int codePageOf(unsigned charset)
{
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
    if (cd == iconv_t(-1)) {
        for (std::size_t i = 0; i < size; ++i)
            appendUtf8(out, bytes[i] < 0x80 ? char32_t(bytes[i]) : kReplacement);
        return out;
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char *in = reinterpret_cast<char *>(const_cast<unsigned char *>(bytes));
    std::size_t inLeft = size;
    char buffer[256];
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

std::string xmlEscaped(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t c = nextUtf8(utf8, at);
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        case '\t':
        case '\n':
        case '\r': out += ' '; break;
        default:
            if (c >= 0x20 && c != 0xFFFE && c != 0xFFFF)
                appendUtf8(out, c);
        }
    }
    return out;
}

bool emfWithoutText(const unsigned char *data, std::size_t size, EmfWithoutText &out)
{
    out = EmfWithoutText();
    if (size < 88 || le32(data) != EMR_HEADER)
        return false;
    const std::size_t fileBytes = le32(data + 48);
    std::uint32_t records = le32(data + 52);
    if (fileBytes > size)
        return false;
    std::vector<unsigned char> &b = out.bytes;
    b.reserve(fileBytes + 1024);

    // The character set of each font object, and of the font selected, for the bytes of ANSI text.
    std::map<std::uint32_t, unsigned> fonts;
    unsigned selected = kDefaultCharset;
    std::vector<unsigned> saved;

    // Records kept as they are go in by runs: a file of millions of small records is copied as fast
    // as its bytes are.
    const unsigned char *run = data, *runEnd = data;
    auto keep = [&](const unsigned char *r, std::size_t n) {
        if (r != runEnd) {
            b.insert(b.end(), run, runEnd);
            run = r;
        }
        runEnd = r + n;
    };
    auto flush = [&] {
        b.insert(b.end(), run, runEnd);
        run = runEnd;
    };

    std::size_t p = 0;
    while (fileBytes - p >= 8) {
        const unsigned char *r = data + p;
        const std::uint32_t type = le32(r), recordBytes = le32(r + 4);
        if (recordBytes < 8 || recordBytes > fileBytes - p)
            return false;
        p += recordBytes;
        if (type == EMR_HEADER || type == EMR_EXTCREATEFONTINDIRECTW || type == EMR_EXTTEXTOUTA || type == EMR_EXTTEXTOUTW)
            flush();
        switch (type) {
        case EMR_HEADER: {
            const std::size_t at = b.size();
            b.insert(b.end(), r, r + recordBytes);
            put32(&b[at + 60], 0);  // no description
            put32(&b[at + 64], 0);
            break;
        }
        case EMR_EXTCREATEFONTINDIRECTW: {
            if (recordBytes < kFontEnd)
                return false;
            const std::size_t at = b.size();
            b.insert(b.end(), r, r + recordBytes);
            std::size_t units = 0;
            while (units < 32 && le16(r + kFontFace + 2 * units) != 0)
                ++units;
            const unsigned charset = r[kFontCharset];
            fonts[le32(r + 8)] = charset;
            const std::string face = marker(kFaceMarker, out.faces.size());
            out.faces.push_back(decodeUtf16(r + kFontFace, units));
            std::memset(&b[at + kFontFace], 0, kFontEnd - kFontFace);
            for (std::size_t i = 0; i < face.size(); ++i)
                put16(&b[at + kFontFace + 2 * i], static_cast<unsigned char>(face[i]));
            // The library reads the letters of a symbol font as other characters.
            b[at + kFontCharset] = 0;
            break;
        }
        case EMR_SELECTOBJECT: {
            if (recordBytes < 12)
                return false;
            const std::uint32_t index = le32(r + 8);
            if (index & 0x80000000u) {
                const std::uint32_t stock = index & 0x7FFFFFFFu;
                if (stock >= 10 && stock <= 17 && stock != 15)
                    selected = kDefaultCharset;
            } else if (auto found = fonts.find(index); found != fonts.end()) {
                selected = found->second;
            }
            keep(r, recordBytes);
            break;
        }
        case EMR_DELETEOBJECT:
            if (recordBytes < 12)
                return false;
            fonts.erase(le32(r + 8));
            keep(r, recordBytes);
            break;
        case EMR_SAVEDC:
            saveState(saved, selected);
            keep(r, recordBytes);
            break;
        case EMR_RESTOREDC: {
            restoreSaved(saved, std::int32_t(recordBytes >= 12 ? le32(r + 8) : 0), selected);
            keep(r, recordBytes);
            break;
        }
        case EMR_EXTTEXTOUTA:
        case EMR_EXTTEXTOUTW: {
            if (recordBytes < kTextHeader)
                return false;
            const bool wide = type == EMR_EXTTEXTOUTW;
            const std::uint32_t chars = le32(r + kTextCount), offString = le32(r + kTextString);
            const std::uint32_t options = le32(r + kTextOptions);
            std::string text;
            // Glyph numbers name shapes of a font this machine does not have, no characters.
            if (chars > 0 && !(options & ETO_GLYPH_INDEX)) {
                if (offString < 8 || std::uint64_t(offString) + std::uint64_t(chars) * (wide ? 2 : 1) > recordBytes)
                    return false;
                text = wide ? decodeUtf16(r + offString, chars) : decodeText(r + offString, chars, codePageOf(selected));
            }
            const std::string token = marker(kTextMarker, out.texts.size());
            out.texts.push_back(std::move(text));
            const std::size_t stringBytes = (token.size() * (wide ? 2 : 1) + 3) / 4 * 4;
            const std::size_t rebuilt = kTextHeader + stringBytes + token.size() * 4;
            const std::size_t at = b.size();
            b.insert(b.end(), r, r + kTextHeader);
            b.resize(at + rebuilt, 0);
            unsigned char *n = &b[at];
            put32(n + 4, std::uint32_t(rebuilt));
            put32(n + kTextCount, std::uint32_t(token.size()));
            put32(n + kTextString, std::uint32_t(kTextHeader));
            put32(n + kTextOptions, options & ~(ETO_GLYPH_INDEX | ETO_PDY));
            put32(n + kTextDx, std::uint32_t(kTextHeader + stringBytes));
            for (std::size_t i = 0; i < token.size(); ++i) {
                if (wide)
                    put16(n + kTextHeader + 2 * i, static_cast<unsigned char>(token[i]));
                else
                    n[kTextHeader + i] = static_cast<unsigned char>(token[i]);
            }
            break;
        }
        case EMR_GDICOMMENT:
        case EMR_POLYTEXTOUTA:
        case EMR_POLYTEXTOUTW:
        case EMR_SMALLTEXTOUT:
            // Not drawn by the converter: text the markers do not cover, and EMF+ records (which
            // Windows' own metafile player passes over as well).
            --records;
            break;
        default:
            keep(r, recordBytes);
        }
        if (type == EMR_EOF)
            break;
    }
    flush();
    if (b.size() < 88 || b.size() > 0xFFFFFFFFu)
        return false;
    put32(&b[48], std::uint32_t(b.size()));
    put32(&b[52], records);
    return true;
}

std::string emfTextRestored(const std::string &svg, const EmfWithoutText &emf)
{
    static const std::string open = "<![CDATA[", close = "]]>";
    std::string out;
    out.reserve(svg.size());
    std::size_t from = 0;
    while (true) {
        const std::size_t hit = svg.find("OSTREL", from);
        if (hit == std::string::npos) {
            out.append(svg, from, std::string::npos);
            break;
        }
        out.append(svg, from, hit - from);
        const bool text = svg.compare(hit, kMarkerLength, kTextMarker) == 0;
        const bool face = svg.compare(hit, kMarkerLength, kFaceMarker) == 0;
        std::size_t at = hit + ((text || face) ? kMarkerLength : 6);
        std::size_t index = 0;
        std::size_t digits = 0;
        while (at < svg.size() && svg[at] >= '0' && svg[at] <= '9' && digits < 10) {
            index = index * 10 + std::size_t(svg[at] - '0');
            ++at;
            ++digits;
        }
        const bool whole = (text || face) && digits > 0 && at < svg.size() && svg[at] == 'X';
        from = whole ? at + 1 : at;
        if (!whole)
            continue;
        if (text && index < emf.texts.size()) {
            // The library writes text as a CDATA section: the escaped text takes its place.
            const bool cdata = out.size() >= open.size() && out.compare(out.size() - open.size(), open.size(), open) == 0
                               && svg.compare(from, close.size(), close) == 0;
            if (cdata) {
                out.resize(out.size() - open.size());
                from += close.size();
            }
            out += xmlEscaped(emf.texts[index]);
        } else if (face && index < emf.faces.size()) {
            out += xmlEscaped(emf.faces[index]);
        }
    }
    return out;
}

}  // namespace platform::metafile
