// How long pictures take and how much memory they cost: tiny bitmaps whose headers claim hundreds of
// megabytes of pixels (read, made into a picture object as the property window does, and drawn
// again), and large metafiles through the converter processes (one whose SVG is beyond the limit,
// one within it). Each case runs in a child process whose time and peak resident memory are taken
// from where it starts. Targets: a bitmap that claims more than it holds is refused within 0.1 s and
// 16 MiB; a metafile conversion ends within its limits (15 s each for converting and drawing).
//
// Not a test: run build/tests/platform/ostrel_picture_bench by hand. It exits with 1 when a bitmap
// case is over its target.

#include "layout/StdPicture.h"
#include "platform/PictureLoader.h"
#include "support/ByteBuilder.h"
#include "support/MetafileFixtures.h"
#include "support/ResidentMemory.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

struct Measure {
    double seconds = 0;
    double megabytes = 0;
    bool ok = false;
};

long peakKilobytes()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs work in a child; its answer is whether the outcome was the expected one.
Measure inChild(const std::function<bool()> &work)
{
    return testsupport::inChild([&] {
        const long before = peakKilobytes();
        QElapsedTimer clock;
        clock.start();
        Measure m;
        m.ok = work();
        m.seconds = clock.nsecsElapsed() / 1e9;
        m.megabytes = (peakKilobytes() - before) / 1024.0;
        return m;
    });
}

// A WMF of n small filled rectangles across a page.
QByteArray rectangles(int n)
{
    testsupport::ByteBuilder r;
    r.i32(7).i16(0x02FC).i16(0).i32(0x00336699).i16(0);  // CREATEBRUSHINDIRECT
    r.i32(4).i16(0x012D).i16(0);                         // SELECTOBJECT 0
    for (int i = 0; i < n; ++i) {
        const int x = (i * 37) % 14000, y = (i * 53) % 9000;
        r.i32(7).i16(0x041B).i16(y + 40).i16(x + 40).i16(y).i16(x);
    }
    return testsupport::wmfOf(r.bytes(), 14400, 9600, 1440);
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testsupport::TestEnvironment::useBuiltHelpers();
    using namespace platform::pictures;
    using testsupport::claimingBitmap;
    // Qt's image readers load once per process: the children start with them loaded.
    decode(claimingBitmap(2, 2, 32, 70));
    bool over = false;
    auto report = [&](const char *what, const Measure &m, bool bitmap) {
        const bool late = bitmap && (!m.ok || m.seconds > 0.1 || m.megabytes > 16);
        over = over || late;
        std::printf("%-62s %8.3f s %8.1f MiB %s%s\n", what, m.seconds, m.megabytes, m.ok ? "as expected" : "UNEXPECTED",
                    late ? "  OVER TARGET" : "");
    };
    const QByteArray wide = claimingBitmap(16384, 15000, 8, 1024);
    const QByteArray past = claimingBitmap(8000, -8000, 32, 58);
    report("8 bits, 16384 x 15000 in 1 KB: read", inChild([&] { return decode(wide).isNull(); }), true);
    report("32 bits, 8000 x 8000 in 58 bytes: read", inChild([&] { return decode(past).isNull(); }), true);
    report("8 bits, 16384 x 15000 in 1 KB: picture object", inChild([&] { return !StdPicture::fromPictureFile(wide); }), true);
    report("8 bits, 16384 x 15000 in 1 KB: ten draws of the stored bytes", inChild([&] {
               const auto picture = StdPicture::fromStoredBytes(wide);
               bool none = true;
               for (int i = 0; i < 10; ++i)
                   none = none && picture->toImage(kAllocationLimitMb).isNull();
               return none;
           }),
           true);
    if (metafilesSupported(Kind::Wmf)) {
        const QByteArray large = rectangles(430000);
        const QByteArray within = rectangles(100000);
        std::printf("(metafiles of %.1f MB and %.1f MB)\n", large.size() / 1e6, within.size() / 1e6);
        report("WMF of 430,000 rectangles: refused (SVG over its limit)",
               inChild([&] { return decodePicture(large).outcome == Outcome::Unreadable; }), false);
        report("WMF of 100,000 rectangles: converted and drawn",
               inChild([&] { return decodePicture(within).outcome == Outcome::Shown; }), false);
    }
    return over ? 1 : 0;
}
