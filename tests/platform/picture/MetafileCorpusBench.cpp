// How much processor time each metafile costs as the program draws it: every input of the metafile
// targets' fuzz corpora (the metafile target's, the picture file target's and the layout picture
// target's) that is a WMF or an EMF, or whose stored picture is one; then honest pictures: a
// metafile of no records (what starting the drawing process costs), each metafile the drawing
// programs wrote of the test drawings (tests/platform/picture/writers), and a map of 3,500 curved
// districts as LibreOffice writes one as a WMF (7 MB). Each is decoded as a picture file is, through
// the drawing process, in a child process of its own. Its time is the whole load: the processor
// time of that child and of every process it started (user and system), so a busy machine's
// waiting is not counted. Target: a metafile of up to 64 KB is drawn or refused within 0.3 s of
// processor time, a larger one within the same for each started 64 KB; the honest ones are drawn.
// Beside it, the time the player alone takes for the same file, played in the child as the drawing
// process plays it (checked, a WMF read as its EMF, drawn at 150 dots an inch): what the processes
// add is the difference.
//
// Not a test: run build/tests/platform/picture/ostrel_metafile_corpus_bench by hand, on a build without the
// sanitizers ([corpus folder], by default the source tree's tests/fuzz/corpus; with "honest", the
// honest pictures only). It lists every input over its target and exits with 1 when there is one.

#include "layout/StdPicture.h"
#include "platform/picture/EmfPlayer.h"
#include "platform/picture/PictureLoader.h"
#include "support/ByteBuilder.h"
#include "support/MetafileFixtures.h"
#include "support/ResidentMemory.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointF>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sys/resource.h>
#include <vector>

namespace {

using platform::pictures::Kind;
using namespace testsupport;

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

// ---- A map as LibreOffice writes one -------------------------------------------------------------

// WMF records as LibreOffice writes a drawing's shapes: every pen and brush made, selected and the
// one it replaces deleted, in the lowest free places of the object table.
class MapWriter {
public:
    QByteArray records;

    void pen(int style, quint32 colour) { replace(m_pen, wmfWords(0x02FA, {style, 0, 0, int(colour & 0xFFFF), int(colour >> 16)})); }
    void brush(int style, quint32 colour) { replace(m_brush, wmfWords(0x02FC, {style, int(colour & 0xFFFF), int(colour >> 16), 0})); }
    void polygon(const QList<QPoint> &points) { records += wmfRecord(0x0324, pointWords(points)); }
    void polyPolygon(const QList<QPoint> &points)
    {
        ByteBuilder p;
        p.i16(1);
        records += wmfRecord(0x0538, p.bytes() + pointWords(points));
    }
    void save() { records += wmfSaveDc(); }
    void restore() { records += wmfRestoreDc(-1); }

private:
    // The count, then the points.
    static QByteArray pointWords(const QList<QPoint> &points)
    {
        ByteBuilder p;
        p.i16(int(points.size()));
        for (const QPoint &point : points)
            p.i16(point.x()).i16(point.y());
        return p.bytes();
    }
    void replace(int &selected, const QByteArray &create)
    {
        int place = 0;
        while (m_used.contains(place))
            ++place;
        m_used.insert(place);
        records += create + wmfSelectObject(place);
        if (selected >= 0) {
            records += wmfWords(0x01F0, {selected});
            m_used.remove(selected);
        }
        selected = place;
    }
    QSet<int> m_used;
    int m_pen = -1, m_brush = -1;
};

// A map of 3,500 districts on an A3 page, as LibreOffice writes an SVG of one as a WMF (its own
// drawings of curves are written so too): 70 across and 50 down, their corners shared with their
// neighbours and moved at random, each side three curves bending at random, flattened into points.
// Each district is filled (a POLYPOLYGON under the null pen) and its 0.25 mm outline is drawn as
// LibreOffice draws an outline, filled: a polygon around each curve and one at each corner. About
// 7 MB, all of it drawing (LibreOffice adds the EMF it made as comments, which are not drawn).
QByteArray libreOfficeMap()
{
    constexpr int across = 70, down = 50, curvesASide = 3, pointsACurve = 8, inch = 1270;
    constexpr int width = 20000, height = 14000, margin = 400;
    constexpr double halfStroke = 6;  // 0.25 mm at 1270 units an inch, halved
    std::mt19937 random(7);
    std::uniform_real_distribution<double> shift(-0.2, 0.2), bend(-0.15, 0.15);
    std::uniform_int_distribution<int> shade(110, 250);
    const double cellX = double(width - 2 * margin) / across, cellY = double(height - 2 * margin) / down;
    std::vector<QPointF> corners;
    for (int i = 0; i <= across; ++i)
        for (int j = 0; j <= down; ++j)
            corners.push_back({margin + (i + shift(random)) * cellX, margin + (j + shift(random)) * cellY});
    const auto corner = [&](int i, int j) { return corners[std::size_t(i * (down + 1) + j)]; };
    // A side from a to b as its curves, each the points after its start.
    const auto side = [&](QPointF a, QPointF b) {
        std::vector<std::vector<QPointF>> curves;
        const QPointF along = b - a, across = QPointF(-along.y(), along.x());
        for (int c = 0; c < curvesASide; ++c) {
            const double t0 = double(c) / curvesASide, t1 = double(c + 1) / curvesASide;
            const QPointF p0 = a + along * t0, p3 = a + along * t1;
            const QPointF p1 = a + along * (t0 + (t1 - t0) / 3) + across * bend(random);
            const QPointF p2 = a + along * (t0 + 2 * (t1 - t0) / 3) + across * bend(random);
            std::vector<QPointF> points;
            for (int k = 1; k <= pointsACurve; ++k) {
                const double t = double(k) / pointsACurve, u = 1 - t;
                points.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
            }
            curves.push_back(points);
        }
        return curves;
    };
    MapWriter w;
    for (int i = 0; i < across; ++i) {
        for (int j = 0; j < down; ++j) {
            const QPointF box[] = {corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1)};
            std::vector<std::vector<QPointF>> curves;
            for (int k = 0; k < 4; ++k)
                for (auto &curve : side(box[k], box[(k + 1) % 4]))
                    curves.push_back(std::move(curve));
            QList<QPoint> outline{box[0].toPoint()};
            for (const auto &curve : curves)
                for (const QPointF &p : curve)
                    outline.append(p.toPoint());
            w.save();
            w.pen(5, 0);
            w.brush(0, quint32(shade(random) | shade(random) << 8 | shade(random) << 16));
            w.polyPolygon(outline);
            w.restore();
            w.save();
            w.pen(5, 0);
            w.brush(0, 0x333333);
            QPointF from = box[0];
            for (const auto &curve : curves) {
                // Around the curve: along its left side and back along its right.
                QList<QPoint> left, right;
                QPointF at = from;
                for (const QPointF &p : curve) {
                    const QPointF d = p - at;
                    const double length = std::max(1e-9, std::hypot(d.x(), d.y()));
                    const QPointF normal(-d.y() / length * halfStroke, d.x() / length * halfStroke);
                    if (left.isEmpty()) {
                        left.append((at + normal).toPoint());
                        right.prepend((at - normal).toPoint());
                    }
                    left.append((p + normal).toPoint());
                    right.prepend((p - normal).toPoint());
                    at = p;
                }
                w.polygon(left + right + QList<QPoint>{left.first()});
                // The corner where the next curve starts.
                const QPoint c = curve.back().toPoint();
                const int h = int(halfStroke);
                w.polygon({c + QPoint(-h, -h), c + QPoint(h, -h), c + QPoint(h, h), c + QPoint(-h, h), c + QPoint(-h, -h)});
                from = curve.back();
            }
            w.pen(0, 0x333333);
            w.brush(1, 0);
            w.restore();
        }
    }
    return wmfOf(w.records, width, height, inch, 4);
}

// A metafile of no records: what starting the drawing process costs.
QByteArray noRecords() { return emfOf({}, 0); }

// Measures and prints one metafile's row; true when it is over its target (or, being honest, not
// drawn).
bool row(const QByteArray &label, const QByteArray &metafile, bool honest, int &measured, double &most)
{
    const Cost cost = decodedCost(metafile);
    const double allowed = budget(metafile.size());
    const bool late = cost.seconds < 0 || cost.seconds > allowed || (honest && !cost.shown);
    ++measured;
    most = std::max(most, cost.seconds);
    std::printf("%-58s %4s %7lld %7.3f s %7.3f s %7.3f s %7.3f s  %s%s\n", label.constData(),
                platform::pictures::kindOf(metafile) == Kind::Wmf ? "WMF" : "EMF", qlonglong(metafile.size()), cost.seconds,
                cost.helpers, cost.played, allowed, cost.shown ? "shown" : "refused", late ? "  OVER TARGET" : "");
    std::fflush(stdout);
    return late;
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
    const bool honestOnly = argc > 1 && qstrcmp(argv[1], "honest") == 0;
    const QString corpus = argc > 1 && !honestOnly ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(OSTREL_SOURCE_TREE "/tests/fuzz/corpus");
    const struct {
        const char *target;
        bool stored;  // the inputs are a layout's stored pictures
    } targets[] = {{"metafile", false}, {"picture_file", false}, {"layout_picture", true}};

    std::printf("Metafiles as the program draws them, the whole load (target: 0.3 s of processor time for each started 64 KB)\n");
    std::printf("%-58s %4s %7s %9s %9s %9s %9s  %s\n", "", "", "bytes", "time", "helpers", "played", "budget", "");
    int measured = 0, over = 0;
    double most = 0;
    for (const auto &t : targets) {
        if (honestOnly)
            break;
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
            if (!metafile.isEmpty())
                over += row(QByteArray(t.target) + '/' + name.toLocal8Bit(), metafile, false, measured, most) ? 1 : 0;
        }
    }

    // Honest pictures, each of which is drawn.
    over += row("no records (the drawing process's start)", noRecords(), true, measured, most) ? 1 : 0;
    const QDir writers(QStringLiteral(OSTREL_SOURCE_TREE "/tests/platform/picture/writers"));
    for (const QString &name : writers.entryList({QStringLiteral("*.emf"), QStringLiteral("*.wmf")}, QDir::Files, QDir::Name)) {
        QFile file(writers.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            over += row("writers/" + name.toLocal8Bit(), file.readAll(), true, measured, most) ? 1 : 0;
    }
    over += row("a map of 3,500 curved districts as LibreOffice writes it", libreOfficeMap(), true, measured, most) ? 1 : 0;

    std::printf("%d metafiles, the costliest %.3f s; %d over the target\n", measured, most, over);
    return over > 0 ? 1 : 0;
}
