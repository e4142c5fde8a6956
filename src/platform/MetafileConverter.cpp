// ostrel-metafile: converts one Windows metafile to SVG in a process of its own.
//
//     ostrel-metafile wmf|emf <input file> <output file>
//
// The metafile libraries are old C code that trusts what the file says; whatever a file makes them
// do (ask for gigabytes, loop, abort, tear down the font configuration of the process) ends here,
// within the memory, time and output limits the program sets on this process, never in the program.
// No Qt is linked: the program draws the SVG it hands back. Exit status 0 with the SVG written;
// anything else is a picture that cannot be read.

#include "platform/MetafileCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifdef OSTREL_HAVE_WMF
#include <libwmf/api.h>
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

enum Status { Converted = 0, Usage = 2, Unreadable = 3, Refused = 4, Failed = 5, Unwritable = 6 };

bool readFile(const char *path, std::vector<unsigned char> &bytes)
{
    std::FILE *f = std::fopen(path, "rb");
    if (!f)
        return false;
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

bool wmfToSvg(std::vector<unsigned char> &bytes, std::string &svg)
{
    wmfAPI *api = nullptr;
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof options);
    options.function = wmf_svg_function;
    if (wmf_api_create(&api, WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return false;
    }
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
bool emfToSvg(std::vector<unsigned char> &bytes, std::string &svg)
{
    generatorOptions options;
    std::memset(&options, 0, sizeof options);
    options.nameSpace = const_cast<char *>("svg");
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    char *out = nullptr;
    std::size_t length = 0;
    const int ok = emf2svg(reinterpret_cast<char *>(bytes.data()), bytes.size(), &out, &length, &options);
    if (out) {
        if (ok)
            svg.assign(out, length);
        std::free(out);
    }
    return !svg.empty();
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
