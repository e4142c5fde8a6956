// ostrel-metafile: converts one Windows metafile to SVG in a process of its own.
//
//     ostrel-metafile wmf|emf <input file> <output file>
//
// The metafile library is old C code that trusts what the file says; whatever a file makes it
// do (ask for gigabytes, loop, abort, tear down the font configuration of the process) ends here,
// within the memory, time and output limits the program sets on this process, never in the program.
// No Qt is linked: the program draws the SVG it hands back. Exit status 0 with the SVG written;
// anything else is a picture that cannot be read.
//
// No text of the file reaches the libraries (MetafileText.h): the SVG carries the file's text as
// text, decoded from the code page of its font and escaped, and the font names the file gives. A WMF
// is read as the EMF Windows makes of it (MetafileWmf.h), so that one path draws both. The library
// is handed records it draws as GDI draws them (MetafileRepair.h), and no bitmap that does not hold
// together (MetafileBitmap.h); it is run each time in a process of its own, and a record it still
// cannot take is left out: one record never costs the whole picture.

#include "platform/picture/MetafileBitmap.h"
#include "platform/picture/MetafileCheck.h"
#include "platform/picture/MetafileRecords.h"
#include "platform/picture/MetafileRepair.h"
#include "platform/picture/MetafileText.h"
#include "platform/picture/MetafileWmf.h"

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

#ifdef OSTREL_HAVE_EMF
#include <emf2svg.h>
#endif

namespace {

// The program sends no larger file; a larger one is not read.
constexpr long kMaxInputBytes = 64L * 1024 * 1024;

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
    // No library reads a bitmap that does not hold together; Windows draws nothing for its record.
    file = emfWithSoundBitmaps(file.data(), file.size());
    EmfWithoutText emf;
    if (!emfIsSound(file.data(), file.size()) || !emfWithoutText(file.data(), file.size(), emf))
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
        // Drawn as the EMF Windows makes of it.
        std::vector<unsigned char> emf;
        if (!platform::metafile::wmfIsSound(bytes.data(), bytes.size()) || !platform::metafile::emfOfWmf(bytes.data(), bytes.size(), emf)
            || !platform::metafile::emfIsSound(emf.data(), emf.size()))
            return Refused;
#ifdef OSTREL_HAVE_EMF
        converted = emfToSvg(emf, svg);
#endif
    } else if (kind == "emf") {
        if (!platform::metafile::emfIsSound(bytes.data(), bytes.size()))
            return Refused;
        // What follows reads by the header's counts, which writers do not always keep.
        bytes = platform::metafile::emfWithCountsOfItsRecords(bytes.data(), bytes.size());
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
