// ostrel-metafile: converts one Windows metafile to SVG in a process of its own.
//
//     ostrel-metafile wmf|emf <input file> <output file>
//
// The metafile libraries are old C code that trusts what the file says; whatever a file makes them
// do (ask for gigabytes, loop, abort, tear down the font configuration of the process) ends here,
// within the memory, time and output limits the program sets on this process, never in the program.
// No Qt is linked: the program draws the SVG it hands back. Exit status 0 with the SVG written;
// anything else is a picture that cannot be read.
//
// No text of the file reaches the libraries (MetafileText.h): the SVG carries the file's text as
// text, decoded from the code page of its font and escaped, and the font names the file gives. Each
// library is handed records it draws as GDI draws them (MetafileRepair.h); the EMF library is run
// each time in a process of its own, and a record it still cannot take is left out: one record never
// costs the whole picture.

#include "platform/MetafileCheck.h"
#include "platform/MetafileRecords.h"
#include "platform/MetafileRepair.h"
#include "platform/MetafileText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifdef OSTREL_HAVE_WMF
#include <libwmf/api.h>
#include <libwmf/ipa.h>
#include <libwmf/svg.h>
#endif
#ifdef OSTREL_HAVE_EMF
#include <emf2svg.h>
#endif

namespace {

// The program sends no larger file; a larger one is not read.
constexpr long kMaxInputBytes = 64L * 1024 * 1024;
// The longest side of the SVG document, in pixels at 96 per inch.
constexpr unsigned kMaxSide = 4000;

enum Status { Converted = 0, Usage = 2, Unreadable = 3, Refused = 4, Failed = 5, Unwritable = platform::metafile::kUnwritableExit };

bool readFile(const char *path, std::vector<unsigned char> &bytes)
{
    std::FILE *f = std::fopen(path, "rb");
    if (!f)
        return false;
    // Room for the whole file at once: a file of tens of megabytes grown into was copied as often
    // again as it doubled.
    struct stat st;
    if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        bytes.reserve(std::min<std::size_t>(std::size_t(st.st_size), std::size_t(kMaxInputBytes)));
    unsigned char chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        if (bytes.size() + n > std::size_t(kMaxInputBytes)) {
            std::fclose(f);
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

#ifdef OSTREL_HAVE_WMF
std::int16_t s16(const std::vector<unsigned char> &b, std::size_t at) { return std::int16_t(b[at] | b[at + 1] << 8); }

using namespace platform::metafile;

// How far the fonts text is drawn in reach above and below the baseline, in ems.
constexpr double kAscent = 0.88, kDescent = 0.12;

// What a text element needs of a call of the text function, taken when it is made: the device
// context may be gone by the time a waiting byte is written.
struct TextRun {
    double x = 0, y = 0, height = 0;
    unsigned align = 0;
    wmfRGB colour{};
    int codePage = 932;
    std::string face;
    unsigned weight = 400;
    bool italic = false, underline = false, strikeOut = false;
    int escapement = 0;
};

TextRun runOf(const wmfDrawText_t &t)
{
    const wmfFont *font = t.dc->font;
    TextRun run;
    run.x = t.pt.x;
    run.y = t.pt.y;
    run.height = std::abs(t.font_height);
    run.align = fileAlignment(t.dc->textalign);
    run.colour = t.dc->textcolor;
    run.codePage = codePageOf(font->lfCharSet);
    const char *face = font->lfFaceName ? font->lfFaceName : "";
    run.face = decodeText(reinterpret_cast<const unsigned char *>(face), std::strlen(face), run.codePage);
    run.weight = font->lfWeight;
    run.italic = font->lfItalic;
    run.underline = font->lfUnderline;
    run.strikeOut = font->lfStrikeOut;
    run.escapement = font->lfEscapement;
    return run;
}

// Text spaced character by character reaches the text function one byte at a time: the first byte
// of a two-byte character waits here for its second.
struct PendingLead {
    bool waiting = false;
    unsigned char byte = 0;
    TextRun run;
};
PendingLead gLead;

std::string number(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", std::isfinite(v) ? v : 0.0);
    return buffer;
}

// One <text> element: the text at the reference point the file gives, aligned as the file says,
// in the font, size, style and colour of the device context.
void writeText(wmfAPI *api, const TextRun &run, const std::string &utf8)
{
    wmf_svg_t *svg = WMF_SVG_GetData(api);
    if (!svg->out || utf8.empty())
        return;
    const double frameWidth = double(svg->bbox.BR.x) - svg->bbox.TL.x;
    const double frameHeight = double(svg->bbox.BR.y) - svg->bbox.TL.y;
    if (!(frameWidth > 0) || !(frameHeight > 0))
        return;
    const double sx = svg->width / frameWidth, sy = svg->height / frameHeight;
    const double x = (run.x - svg->bbox.TL.x) * sx;
    const double baseline = (run.y - svg->bbox.TL.y) * sy;
    const double size = run.height * sy;
    double y = baseline;
    if ((run.align & 24) == 0)
        y += kAscent * size;  // top
    else if ((run.align & 24) == 8)
        y -= kDescent * size;  // bottom
    const char *anchor = (run.align & 6) == 6 ? "middle" : (run.align & 6) == 2 ? "end" : "start";
    std::string e = "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" font-family=\"" + xmlEscaped(run.face) +
                    "\" font-size=\"" + number(size) + "\"";
    if (run.weight >= 600)
        e += " font-weight=\"bold\"";
    if (run.italic)
        e += " font-style=\"italic\"";
    if (run.underline || run.strikeOut) {
        e += " text-decoration=\"";
        e += run.underline && run.strikeOut ? "underline line-through" : run.underline ? "underline" : "line-through";
        e += "\"";
    }
    char colour[16];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", run.colour.r, run.colour.g, run.colour.b);
    e += std::string(" fill=\"") + colour + "\" text-anchor=\"" + anchor + "\"";
    // Escapement in tenths of a degree, counter-clockwise, about the reference point.
    if (run.escapement % 3600 != 0)
        e += " transform=\"rotate(" + number(-run.escapement / 10.0) + " " + number(x) + " " + number(baseline) + ")\"";
    e += " xml:space=\"preserve\">" + xmlEscaped(utf8) + "</text>\n";
    svg->out->sputs(e.data(), svg->out->context);
}

// The library's own text function copies the bytes into the SVG as they are.
void drawText(wmfAPI *api, wmfDrawText_t *t)
{
    if (!t || !t->dc || !t->dc->font || !t->str)
        return;
    const TextRun run = runOf(*t);
    const auto *bytes = reinterpret_cast<const unsigned char *>(t->str);
    const std::size_t n = std::strlen(t->str);
    if (gLead.waiting) {
        gLead.waiting = false;
        if (n == 1) {
            const unsigned char pair[2] = {gLead.byte, bytes[0]};
            writeText(api, gLead.run, decodeText(pair, 2, gLead.run.codePage));
            return;
        }
        writeText(api, gLead.run, decodeText(&gLead.byte, 1, gLead.run.codePage));
    }
    if (n == 1 && isLeadByte(run.codePage, bytes[0])) {
        gLead.waiting = true;
        gLead.byte = bytes[0];
        gLead.run = run;
        return;
    }
    writeText(api, run, decodeText(bytes, n, run.codePage));
}

bool wmfToSvg(std::vector<unsigned char> &file, std::string &svg)
{
    std::vector<unsigned char> drawn, bytes;
    if (!wmfForTheLibrary(file.data(), file.size(), drawn) || !wmfWithOwnAlignment(drawn.data(), drawn.size(), bytes))
        return false;
    wmfAPI *api = nullptr;
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof options);
    options.function = wmf_svg_function;
    if (wmf_api_create(&api, WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return false;
    }
    static_cast<wmfFunctionReference *>(api->function_reference)->draw_text = drawText;
    wmf_svg_t *ddata = WMF_SVG_GetData(api);
    wmfD_Rect bbox;
    if (wmf_mem_open(api, bytes.data(), long(bytes.size())) == wmf_E_None && wmf_scan(api, 0, &bbox) == wmf_E_None) {
        ddata->out = wmf_stream_create(api, nullptr);
        ddata->Description = const_cast<char *>("");
        // With the placeable header the whole frame is drawn, in points (what the converter
        // measures in); without it the converter would crop the picture to what is drawn.
        if (bytes.size() >= 22 && bytes[0] == 0xD7 && bytes[1] == 0xCD && bytes[2] == 0xC6 && bytes[3] == 0x9A) {
            const double k = 72.0 / (bytes[14] | bytes[15] << 8);
            const double x1 = s16(bytes, 6) * k, y1 = s16(bytes, 8) * k, x2 = s16(bytes, 10) * k, y2 = s16(bytes, 12) * k;
            bbox.TL.x = float(std::min(x1, x2));
            bbox.TL.y = float(std::min(y1, y2));
            bbox.BR.x = float(std::max(x1, x2));
            bbox.BR.y = float(std::max(y1, y2));
        }
        ddata->bbox = bbox;
        unsigned int w = 0, h = 0;
        wmf_display_size(api, &w, &h, 96, 96);
        ddata->width = std::clamp(w, 1u, kMaxSide);
        ddata->height = std::clamp(h, 1u, kMaxSide);
        gLead = PendingLead();
        if (ddata->out && wmf_play(api, 0, &bbox) == wmf_E_None) {
            char *buffer = nullptr;
            unsigned long length = 0;
            wmf_stream_destroy(api, ddata->out, &buffer, &length);
            ddata->out = nullptr;
            if (buffer)
                svg.assign(buffer, length);
        }
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    return !svg.empty();
}
#endif

#ifdef OSTREL_HAVE_EMF
// The longest SVG the program takes from the converter.
constexpr auto kMaxSvgLength = std::size_t(platform::metafile::kMaxSvgBytes);
// How many records of a file may be left out so that the rest draws, and how many times the library
// may be run to find them.
constexpr int kMaxRecordsLeftOut = 8;
constexpr int kMaxLibraryRuns = 64;

// The child's exit status for an SVG beyond the limit.
constexpr int kSvgTooLong = 2;

// The SVG the library writes for an EMF (its records made ones it takes first, its texts put back
// after), in a process of its own: whatever a record makes the library do (end the process, write
// what is no XML) costs this run and no more. Empty when the library gives nothing well-formed;
// refused, besides, where no record left out would mend that: the records are not handed to the
// library at all (emfForTheLibrary), or its SVG is longer than the program takes, as that of the
// same file with fewer records would be.
std::string librarySvg(const std::vector<unsigned char> &emf, const platform::metafile::EmfWithoutText &texts, bool &refused)
{
    refused = true;
    std::vector<unsigned char> plain;
    if (!platform::metafile::emfForTheLibrary(emf.data(), emf.size(), plain))
        return {};
    refused = false;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return {};
    }
    if (child == 0) {
        close(pipeEnds[0]);
        // Stopped with the converter, which the program stops when it has waited long enough.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(1);
        generatorOptions options;
        std::memset(&options, 0, sizeof options);
        // Elements without a prefix: with one, the library closes its clip paths with names that
        // have none.
        options.nameSpace = const_cast<char *>("");
        options.verbose = false;
        options.emfplus = false;
        options.svgDelimiter = true;
        char *out = nullptr;
        std::size_t length = 0;
        const int ok = emf2svg(reinterpret_cast<char *>(plain.data()), plain.size(), &out, &length, &options);
        if (ok && out && length > kMaxSvgLength)
            _exit(kSvgTooLong);
        bool written = ok && out;
        for (std::size_t at = 0; written && at < length;) {
            const ssize_t n = write(pipeEnds[1], out + at, length - at);
            written = n > 0;
            at += written ? std::size_t(n) : 0;
        }
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string out;
    char chunk[65536];
    ssize_t n;
    while (out.size() <= kMaxSvgLength && (n = read(pipeEnds[0], chunk, sizeof chunk)) != 0) {
        if (n > 0)
            out.append(chunk, std::size_t(n));
        else if (errno != EINTR)
            break;
    }
    close(pipeEnds[0]);
    if (out.size() > kMaxSvgLength)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    refused = out.size() > kMaxSvgLength || (WIFEXITED(status) && WEXITSTATUS(status) == kSvgTooLong);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || refused)
        return {};
    std::string svg = platform::metafile::emfTextRestored(out, texts);
    return platform::metafile::svgIsWellFormed(svg) ? svg : std::string();
}

// One record the library cannot take does not cost the picture: when the records give no SVG, the
// shortest run of them from the start that gives none ends with such a record; it is left out and
// the rest tried again. What the library is known to give up on never gets here (emfForTheLibrary):
// this is for what no one foresaw, and each record found costs about as many runs as the file's
// record count has binary digits, so in a large file the run limit ends the search before the
// limit of records left out does. A file refused whole (its records not handed to the library, or
// an SVG beyond the limit) is refused at once: it has no record to find, and each run would cost
// what the first did.
bool emfToSvg(std::vector<unsigned char> &file, std::string &svg)
{
    using namespace platform::metafile;
    EmfWithoutText emf;
    if (!emfWithoutText(file.data(), file.size(), emf))
        return false;
    // The file is not read again; the library's process starts as a copy of this one.
    std::vector<unsigned char>().swap(file);
    // The whole file first, as it is: the records are counted out only to find one left out.
    bool refused = false;
    svg = librarySvg(emf.bytes, emf, refused);
    if (!svg.empty())
        return true;
    if (refused)
        return false;
    const std::vector<EmfRecordSpan> records = emfRecords(emf.bytes.data(), emf.bytes.size());
    if (records.size() < 2)
        return false;
    std::vector<EmfRecordSpan> body(records.begin() + 1, records.end() - 1);
    int runs = 1;
    // The SVG of the header, the first count records of the body and the end record.
    auto svgOfFirst = [&](std::size_t count) {
        ++runs;
        std::vector<EmfRecordSpan> kept{records.front()};
        kept.insert(kept.end(), body.begin(), body.begin() + std::ptrdiff_t(count));
        kept.push_back(records.back());
        return librarySvg(emfOfRecords(emf.bytes.data(), kept), emf, refused);
    };
    if (svgOfFirst(0).empty())
        return false;
    // The first good records give an SVG; those before a record left out still do.
    std::size_t good = 0;
    for (int leftOut = 0; leftOut < kMaxRecordsLeftOut; ++leftOut) {
        std::size_t bad = body.size();
        if (bad <= good)
            return false;
        while (bad - good > 1 && runs < kMaxLibraryRuns) {
            const std::size_t middle = good + (bad - good) / 2;
            if (!svgOfFirst(middle).empty())
                good = middle;
            else if (refused)
                return false;
            else
                bad = middle;
        }
        if (bad - good > 1)
            return false;
        body.erase(body.begin() + std::ptrdiff_t(bad - 1));
        svg = svgOfFirst(body.size());
        if (!svg.empty())
            return true;
        if (refused)
            return false;
    }
    return false;
}
#endif

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 4)
        return Usage;
    const std::string kind = argv[1];
    std::vector<unsigned char> bytes;
    if (!readFile(argv[2], bytes))
        return Unreadable;
    std::string svg;
    bool converted = false;
    if (kind == "wmf") {
        if (!platform::metafile::wmfIsSound(bytes.data(), bytes.size()))
            return Refused;
#ifdef OSTREL_HAVE_WMF
        converted = wmfToSvg(bytes, svg);
#endif
    } else if (kind == "emf") {
        if (!platform::metafile::emfIsSound(bytes.data(), bytes.size()))
            return Refused;
#ifdef OSTREL_HAVE_EMF
        converted = emfToSvg(bytes, svg);
#endif
    } else {
        return Usage;
    }
    if (!converted)
        return Failed;
    std::FILE *f = std::fopen(argv[3], "wb");
    if (!f)
        return Unwritable;
    const bool written = std::fwrite(svg.data(), 1, svg.size(), f) == svg.size();
    return std::fclose(f) == 0 && written ? Converted : Unwritable;
}
