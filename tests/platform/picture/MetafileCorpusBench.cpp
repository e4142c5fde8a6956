// How much processor time each metafile of the fuzz corpora costs as the program draws it: every
// input of the metafile targets' corpora (the metafile target's, the picture file target's and the
// layout picture target's) that is a WMF or an EMF, or whose stored picture is one, is decoded as a
// picture file is, through the converter and drawing processes, in a child process of its own. Its
// time is the processor time of that child and of every process it started (user and system), so a
// busy machine's waiting is not counted. Target: a hostile metafile of up to 64 KB is drawn or
// refused within 0.3 s of processor time, a larger one within the same for each 64 KB. Beside it,
// the time the player alone takes for the same file, played in the child as the drawing process
// plays it (checked, a WMF read as its EMF, drawn at 150 dots an inch): what the processes add is
// the difference.
//
// Not a test: run build/tests/platform/picture/ostrel_metafile_corpus_bench by hand, on a build without the
// sanitizers ([corpus folder], by default the source tree's tests/fuzz/corpus). It lists every input
// over its target and exits with 1 when there is one.

#include "layout/StdPicture.h"
#include "platform/picture/EmfPlayer.h"
#include "platform/picture/PictureLoader.h"
#include "support/ResidentMemory.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

using platform::pictures::Kind;

// Processor time of a budget for 64 KB of input.
constexpr double kSecondsPer64Kb = 0.3;

double seconds(const rusage &usage)
{
    return double(usage.ru_utime.tv_sec) + double(usage.ru_stime.tv_sec)
           + (double(usage.ru_utime.tv_usec) + double(usage.ru_stime.tv_usec)) / 1e6;
}

// The budget of an input of so many bytes: 0.3 s for 64 KB, in proportion beyond, never less.
double budget(qint64 bytes) { return std::max(kSecondsPer64Kb, kSecondsPer64Kb * double(bytes) / (64 * 1024)); }

struct Cost {
    double seconds = -1;  // in all
    double helpers = 0;   // of that, in the drawing process
    double played = -1;   // the player alone, in-process
    bool shown = false;
};

// Decodes the metafile in a child process: the processor time it and its helpers took.
Cost decodedCost(const QByteArray &metafile)
{
    return testsupport::inChild([&] {
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        const QImage image = platform::pictures::decode(metafile);
        rusage own{}, helpers{};
        getrusage(RUSAGE_SELF, &own);
        getrusage(RUSAGE_CHILDREN, &helpers);
        Cost cost;
        cost.helpers = seconds(helpers);
        cost.seconds = seconds(own) - seconds(before) + cost.helpers;
        cost.shown = !image.isNull();
        // The player alone, in this process.
        const auto *data = reinterpret_cast<const unsigned char *>(metafile.constData());
        const bool wmf = platform::pictures::kindOf(metafile) == Kind::Wmf;
        getrusage(RUSAGE_SELF, &before);
        platform::metafile::drawMetafile(data, std::size_t(metafile.size()), wmf, platform::pictures::kMaxMetafileSide);
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        cost.played = seconds(after) - seconds(before);
        return cost;
    });
}

bool isMetafile(const QByteArray &bytes)
{
    const Kind kind = platform::pictures::kindOf(bytes);
    return kind == Kind::Wmf || kind == Kind::Emf;
}

// The metafile an input holds as the program meets it: the input itself (a picture file), or the
// picture a layout stores in it. Empty for none.
QByteArray metafileOf(const QByteArray &input, bool stored)
{
    if (isMetafile(input))
        return input;
    if (stored) {
        const auto picture = StdPicture::fromStoredBytes(input);
        if (picture && isMetafile(picture->imageBytes()))
            return picture->imageBytes();
    }
    return {};
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testsupport::TestEnvironment::useBuiltHelpers();
    if (!platform::pictures::metafilesSupported(Kind::Emf) && !platform::pictures::metafilesSupported(Kind::Wmf)) {
        std::fprintf(stderr, "this build has no metafile library\n");
        return 2;
    }
    const QString corpus = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(OSTREL_SOURCE_TREE "/tests/fuzz/corpus");
    const struct {
        const char *target;
        bool stored;  // the inputs are a layout's stored pictures
    } targets[] = {{"metafile", false}, {"picture_file", false}, {"layout_picture", true}};

    std::printf("Metafiles of the fuzz corpora (target: 0.3 s of processor time for 64 KB, never less)\n");
    std::printf("%-58s %4s %7s %9s %9s %9s %9s  %s\n", "", "", "bytes", "time", "helpers", "played", "budget", "");
    int measured = 0, over = 0;
    double most = 0;
    for (const auto &t : targets) {
        const QDir folder(corpus + QLatin1Char('/') + QLatin1String(t.target));
        if (!folder.exists()) {
            std::fprintf(stderr, "%s: no such corpus\n", folder.path().toLocal8Bit().constData());
            return 2;
        }
        for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray metafile = metafileOf(file.readAll(), t.stored);
            if (metafile.isEmpty())
                continue;
            const Cost cost = decodedCost(metafile);
            const double allowed = budget(metafile.size());
            const bool late = cost.seconds < 0 || cost.seconds > allowed;
            ++measured;
            over += late ? 1 : 0;
            most = std::max(most, cost.seconds);
            const QByteArray label = QByteArray(t.target) + '/' + name.toLocal8Bit();
            std::printf("%-58s %4s %7lld %7.3f s %7.3f s %7.3f s %7.3f s  %s%s\n", label.constData(),
                        platform::pictures::kindOf(metafile) == Kind::Wmf ? "WMF" : "EMF", qlonglong(metafile.size()),
                        cost.seconds, cost.helpers, cost.played, allowed, cost.shown ? "shown" : "refused",
                        late ? "  OVER TARGET" : "");
            std::fflush(stdout);
        }
    }
    std::printf("%d metafiles, the costliest %.3f s; %d over the target\n", measured, most, over);
    return over > 0 ? 1 : 0;
}
