// Metafiles as drawing programs write them (Inkscape and LibreOffice Draw, each as a WMF and an EMF,
// of drawings made for these tests: see writers/MADE.txt), drawn by the program and compared with
// the writer's own PNG of the same drawing. Anti-aliasing differs from one renderer to the next, so
// the pictures are compared softened, and a few pixels along edges may differ.

#include "platform/picture/MetafileCheck.h"
#include "platform/picture/PictureLoader.h"
#include "support/HatchLines.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>

using platform::pictures::Kind;

namespace {

const QString kFolder = QStringLiteral(OSTREL_SOURCE_TREE "/tests/platform/picture/writers/");

const char *const kDrawings[] = {"lines", "clip", "translucent", "text", "bitmap", "gradient", "form", "seal", "zigzag", "logo",
                                  "hatch", "softedge", "smalltext", "map"};
const char *const kWriters[] = {"inkscape", "libreoffice"};
const char *const kFormats[] = {"wmf", "emf"};

struct Written {
    QString drawing, writer, format;

    QString file() const { return kFolder + drawing + QLatin1Char('.') + writer + QLatin1Char('.') + format; }
    QString png() const { return kFolder + drawing + QLatin1Char('.') + writer + QStringLiteral(".png"); }
    QString name() const { return drawing + QLatin1Char('_') + writer + QLatin1Char('_') + format; }
    Kind kind() const { return format == QLatin1String("wmf") ? Kind::Wmf : Kind::Emf; }
};

void PrintTo(const Written &w, std::ostream *os) { *os << w.name().toStdString(); }

std::vector<Written> everyFile()
{
    std::vector<Written> all;
    for (const char *drawing : kDrawings)
        for (const char *writer : kWriters)
            for (const char *format : kFormats)
                all.push_back({QLatin1String(drawing), QLatin1String(writer), QLatin1String(format)});
    return all;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An image laid on white, as a page shows it.
QImage onWhite(const QImage &image, QSize size)
{
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), image);
    painter.end();
    return page;
}

// The file drawn and laid on white; a null image, with the failure, where it is not shown.
QImage drawnOnWhite(const Written &w)
{
    const platform::pictures::Picture picture = platform::pictures::decodePicture(bytesOf(w.file()));
    EXPECT_EQ(picture.outcome, platform::pictures::Outcome::Shown);
    return picture.outcome == platform::pictures::Outcome::Shown ? onWhite(picture.image, picture.image.size()) : QImage();
}

// Each pixel the mean of the 3 × 3 around it, so that an edge drawn a pixel apart, or shaded
// otherwise, differs little.
QImage softened(const QImage &image)
{
    QImage out(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            int sum[3] = {0, 0, 0}, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int u = std::clamp(x + dx, 0, image.width() - 1), v = std::clamp(y + dy, 0, image.height() - 1);
                    const QRgb c = image.pixel(u, v);
                    sum[0] += qRed(c), sum[1] += qGreen(c), sum[2] += qBlue(c), ++n;
                }
            out.setPixel(x, y, qRgb(sum[0] / n, sum[1] / n, sum[2] / n));
        }
    return out;
}

// Whether a pixel's colour lies, within a quarter of the range in each channel, among the colours
// of the 3 × 3 around the same place in the other picture: so an edge drawn a pixel apart, aliased
// where the other is shaded, or shaded otherwise, is the same drawing.
bool amongNeighbours(QRgb p, const QImage &other, int x, int y)
{
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QRgb c = other.pixel(std::clamp(x + dx, 0, other.width() - 1), std::clamp(y + dy, 0, other.height() - 1));
            const int v[3] = {qRed(c), qGreen(c), qBlue(c)};
            for (int k = 0; k < 3; ++k)
                low[k] = std::min(low[k], v[k]), high[k] = std::max(high[k], v[k]);
        }
    const int v[3] = {qRed(p), qGreen(p), qBlue(p)};
    for (int k = 0; k < 3; ++k)
        if (v[k] < low[k] - 64 || v[k] > high[k] + 64)
            return false;
    return true;
}

// How much of what either picture draws (0 to 1) the other draws otherwise: the pixels whose
// colours, softened, lie among neither picture's neighbouring colours in the other, over those that
// are not white in either.
double shareOtherwise(const QImage &a, const QImage &b)
{
    const QImage sa = softened(a), sb = softened(b);
    int otherwise = 0, ink = 0;
    for (int y = 0; y < sa.height(); ++y)
        for (int x = 0; x < sa.width(); ++x) {
            const QRgb p = sa.pixel(x, y), q = sb.pixel(x, y);
            otherwise += amongNeighbours(p, sb, x, y) && amongNeighbours(q, sa, x, y) ? 0 : 1;
            ink += qGray(p) < 240 || qGray(q) < 240 ? 1 : 0;
        }
    return ink == 0 ? 0 : double(otherwise) / double(ink);
}

// The box of what a picture draws on its white page.
QRect drawnBox(const QImage &image)
{
    int l = image.width(), t = image.height(), r = -1, b = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 240) {
                l = std::min(l, x), r = std::max(r, x);
                t = std::min(t, y), b = std::max(b, y);
            }
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

// The share of pixels that are not white: how much a picture draws.
double shareDrawn(const QImage &image)
{
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += qGray(image.pixel(x, y)) < 224 ? 1 : 0;
    return double(drawn) / double(image.width() * image.height());
}

// The files whose metafile holds another drawing than the writer's PNG shows (the metafile cannot
// say what the SVG says): the reason.
QString notYetDrawn(const Written &w)
{
    const QString file = w.drawing + QLatin1Char('.') + w.writer + QLatin1Char('.') + w.format;
    const struct {
        const char *file;  // a file, or a drawing of a writer in both formats
        const char *reason;
    } reasons[] = {
        // What the writers put in the file, which is not what their PNG of the drawing shows.
        {"gradient.inkscape", "Inkscape writes each gradient as one flat colour; its PNG shows the gradient"},
        {"translucent.inkscape", "Inkscape writes translucent fills opaque; its PNG shows them translucent"},
        {"translucent.libreoffice.emf", "LibreOffice's EMF holds the translucency in its EMF+ records alone, which GDI does not draw"},
        {"translucent.libreoffice.wmf", "LibreOffice's WMF of this drawing holds its translucent shapes opaque"},
        {"clip.inkscape.wmf", "Inkscape's WMF holds no clip: it writes the clipped shapes whole"},
        {"hatch.inkscape", "Inkscape writes every pattern as one cross-hatch of its own colour; its PNG shows the patterns "
                           "(InkscapesPatternsAreHatchedInThePicturesPixels compares what is fair)"},
        {"softedge.inkscape", "Inkscape writes the picture's alpha only in its pixels' fourth byte, which GDI leaves out, the soft "
                              "spot as one flat colour and the blurred shadow solid; its PNG shows them soft"},
        {"text.libreoffice", "LibreOffice frames its metafile 3.8 mm short of the page, cutting the turned text its PNG shows whole"},
        {"form.libreoffice", "LibreOffice frames its metafile 1.9 mm inside the page, cutting the top 0.7 mm off the title its PNG "
                             "shows whole, so the drawings' boxes differ in height"},
    };
    for (const auto &r : reasons)
        if (file == QLatin1String(r.file) || file.startsWith(QLatin1String(r.file) + QLatin1Char('.')))
            return QString::fromUtf8(r.reason);
    return {};
}

// The PNG a file is compared with: its writer's, but where the writer's PNG lays the drawing
// otherwise than its metafiles, the other writer's PNG of the same drawing. LibreOffice's PNG (96
// dots an inch) draws the hairlines of its patterns faint and 0.1-0.2 mm left of where the SVG and
// its metafiles put them (the planted area's crosses at 36.8, 40.8, 42.9 and 46.8 mm for 37, 41, 43
// and 47), which at 150 dots an inch are pixels drawn otherwise all over a patterned area.
QString expectation(const Written &w)
{
    if (w.drawing == QLatin1String("hatch") && w.writer == QLatin1String("libreoffice"))
        return Written{w.drawing, QStringLiteral("inkscape"), w.format}.png();
    return w.png();
}

// Where a file holds less than its writer's PNG shows, the rest of it drawn alike: a band across the
// drawing's page, in millimetres down its 40, left out of the comparison (white in both).
struct Band {
    double top, bottom;
};
std::optional<Band> leftOut(const Written &w)
{
    const QString file = w.drawing + QLatin1Char('.') + w.writer + QLatin1Char('.') + w.format;
    // Inkscape's WMF names each dash pattern by its kind (PS_DASH, PS_DOT, PS_DASHDOT), not by its
    // lengths: its PNG lays out the drawing's own dashes (4-2, 1-1.5 and 6-2-1-2 mm), the pens of the
    // WMF those of their style. The caps above and the joins below are compared.
    if (file == QLatin1String("lines.inkscape.wmf"))
        return Band{17.5, 31.5};
    return std::nullopt;
}
// Where a writer frames its metafile about its drawing's shapes, not its page, and cuts to that
// frame what reaches past it (LibreOffice frames the map at its dashed boundary, 2.03 mm in from
// the page's left and top edges and 55.93 x 35.93 mm, and clips the roads and the river that run
// on to the page's edges): the part of the page, in millimetres, that the file holds.
std::optional<QRectF> framedPart(const Written &w)
{
    if (w.drawing == QLatin1String("map") && w.writer == QLatin1String("libreoffice"))
        return QRectF(2.03, 2.03, 55.93, 35.93);
    return std::nullopt;
}
QImage cutTo(const QImage &page, QRectF mm)
{
    constexpr double kPageWidth = 60;  // millimetres, every drawing's
    const double perMm = page.width() / kPageWidth;
    return page.copy(QRectF(mm.topLeft() * perMm, mm.size() * perMm).toRect());
}

void whiten(QImage &page, Band band)
{
    constexpr double kPageHeight = 40;  // millimetres, every drawing's
    QPainter painter(&page);
    const double down = page.height() / kPageHeight;
    painter.fillRect(QRectF(0, band.top * down, page.width(), (band.bottom - band.top) * down), Qt::white);
}

class MetafileWriters : public testing::TestWithParam<Written> {};

}  // namespace

// Every file either writer makes is read (neither refused by its header's counts nor by anything
// else) and drawn.
TEST_P(MetafileWriters, IsRead)
{
    const Written &w = GetParam();
    const QByteArray bytes = bytesOf(w.file());
    ASSERT_FALSE(bytes.isEmpty()) << w.file().toStdString();
    const Kind kind = w.format == QLatin1String("wmf") ? Kind::Wmf : Kind::Emf;
    ASSERT_EQ(platform::pictures::kindOf(bytes), kind);
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    EXPECT_TRUE(kind == Kind::Wmf ? platform::metafile::wmfIsSound(data, std::size_t(bytes.size()))
                                  : platform::metafile::emfIsSound(data, std::size_t(bytes.size())));
    if (!platform::pictures::metafilesSupported(kind))
        GTEST_SKIP() << "this build draws no metafile";
    const platform::pictures::Picture picture = platform::pictures::decodePicture(bytes);
    EXPECT_EQ(picture.outcome, platform::pictures::Outcome::Shown);
    EXPECT_FALSE(picture.image.isNull());
}

// Each file draws as its writer draws the drawing: at the proportions of the writer's PNG, and
// within anti-aliasing of it.
TEST_P(MetafileWriters, DrawsAsItsWriterDrawsIt)
{
    const Written &w = GetParam();
    const Kind kind = w.format == QLatin1String("wmf") ? Kind::Wmf : Kind::Emf;
    if (!platform::pictures::metafilesSupported(kind))
        GTEST_SKIP() << "this build draws no metafile";
    if (const QString reason = notYetDrawn(w); !reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    const QImage expected(expectation(w));
    ASSERT_FALSE(expected.isNull()) << expectation(w).toStdString();
    const platform::pictures::Picture picture = platform::pictures::decodePicture(bytesOf(w.file()));
    ASSERT_EQ(picture.outcome, platform::pictures::Outcome::Shown);
    const QSize size = picture.image.size();
    ASSERT_FALSE(size.isEmpty());
    QImage drawn = onWhite(picture.image, size), page = onWhite(expected, expected.size());
    // To look at what is drawn: OSTREL_WRITERS_DRAWN=<folder> keeps each drawing there.
    if (const QString folder = qEnvironmentVariable("OSTREL_WRITERS_DRAWN"); !folder.isEmpty())
        drawn.save(folder + QLatin1Char('/') + w.name() + QStringLiteral(".png"));
    if (const std::optional<Band> band = leftOut(w)) {
        whiten(drawn, *band);
        whiten(page, *band);
    }
    if (const std::optional<QRectF> part = framedPart(w))
        page = cutTo(page, *part);
    // A writer frames its metafile otherwise than its page (LibreOffice's frame is a few millimetres
    // short of it): what is drawn is compared, the box of each drawing scaled to the other's.
    const QRect box = drawnBox(drawn), wantedBox = drawnBox(page);
    ASSERT_FALSE(box.isEmpty()) << "nothing drawn";
    ASSERT_FALSE(wantedBox.isEmpty());
    EXPECT_NEAR(double(box.width()) / box.height(), double(wantedBox.width()) / wantedBox.height(), 0.05)
        << "the drawing's proportions";
    const QImage mine = drawn.copy(box), wanted = page.copy(wantedBox).scaled(box.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double otherwise = shareOtherwise(mine, wanted);
    EXPECT_LT(otherwise, 0.1) << "pixels drawn otherwise than the writer draws them: " << otherwise;
    EXPECT_GT(shareDrawn(mine), shareDrawn(wanted) / 2) << "much of the drawing is missing";
    EXPECT_LT(shareDrawn(mine), shareDrawn(wanted) * 2) << "much drawn that the writer does not draw";
}

INSTANTIATE_TEST_SUITE_P(EveryFile, MetafileWriters, testing::ValuesIn(everyFile()),
                         [](const testing::TestParamInfo<Written> &info) { return info.param.name().toStdString(); });

// Inkscape writes text as outlines (polygons in its WMF, a path in its EMF), which are filled
// aliased: the thin strokes of 1.5-3.6 mm Mincho at 150 dots an inch lie between rows of pixel
// centres. Every stroke its PNG (of the same 150 dots an inch) draws is drawn: inked within a pixel
// of where the PNG draws it. The form's text is compared, not its box's outline, which the WMF lays
// a pixel apart from the PNG; the map's labels, not the roads and blocks about them.
TEST(MetafileWriters, SmallTextAsOutlinesKeepsEveryStroke)
{
    const QRectF frame(QPointF(44, 9), QPointF(56, 21));
    const struct {
        const char *drawing;
        std::vector<QRectF> text;  // millimetres; none: the whole page but the frame above
    } drawings[] = {
        {"smalltext", {}},
        {"map",
         {QRectF(QPointF(4.8, 6), QPointF(12.8, 9.2)), QRectF(QPointF(22.8, 7.1), QPointF(31.2, 9.6)),
          QRectF(QPointF(41.8, 6.3), QPointF(51.2, 8.6)), QRectF(QPointF(23.8, 18.1), QPointF(31.8, 19.9)),
          QRectF(QPointF(46.8, 29.1), QPointF(51.2, 31.6)), QRectF(QPointF(4.8, 34.7), QPointF(12.4, 36.9))}},
    };
    for (const auto &d : drawings)
        for (const char *format : kFormats) {
            const Written w{QLatin1String(d.drawing), QStringLiteral("inkscape"), QLatin1String(format)};
            SCOPED_TRACE(w.name().toStdString());
            if (!platform::pictures::metafilesSupported(w.kind()))
                GTEST_SKIP() << "this build draws no metafile";
            const QImage drawn = drawnOnWhite(w), png = onWhite(QImage(w.png()), QImage(w.png()).size());
            ASSERT_FALSE(drawn.isNull());
            const double perMm = 150 / 25.4;
            const auto compared = [&](QPointF mm) {
                if (d.text.empty())
                    return !(frame.adjusted(-1, -1, 1, 1).contains(mm) && !frame.adjusted(1, 1, -1, -1).contains(mm));
                return std::any_of(d.text.begin(), d.text.end(), [&](const QRectF &r) { return r.contains(mm); });
            };
            // A WMF's frame, its placeable header's box, is drawn in whole pixels of the 96 dots an
            // inch reference device, as Windows frames the EMF it makes of a WMF: the drawing is
            // stretched to them by up to a pixel, so a place on the page is found in it so stretched.
            QSizeF drawnPerMm(perMm, perMm);
            if (w.kind() == Kind::Wmf) {
                const QByteArray bytes = bytesOf(w.file());
                ASSERT_GE(bytes.size(), 22);
                const auto s16 = [&](int at) { return qint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8); };
                const double inch = quint16(s16(14));
                ASSERT_GT(inch, 0);
                drawnPerMm = QSizeF(drawn.width() / ((s16(10) - s16(6)) / inch * 25.4), drawn.height() / ((s16(12) - s16(8)) / inch * 25.4));
            }
            int inked = 0, lost = 0;
            for (int y = 0; y < png.height(); ++y)
                for (int x = 0; x < png.width(); ++x) {
                    const QPointF mm = QPointF(x + 0.5, y + 0.5) / perMm;
                    if (qGray(png.pixel(x, y)) >= 176 || !compared(mm))
                        continue;
                    ++inked;
                    const int u = int(std::floor(mm.x() * drawnPerMm.width())), v = int(std::floor(mm.y() * drawnPerMm.height()));
                    bool found = false;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            found = found
                                    || qGray(drawn.pixel(std::clamp(u + dx, 0, drawn.width() - 1), std::clamp(v + dy, 0, drawn.height() - 1)))
                                           < 192;
                    lost += found ? 0 : 1;
                }
            ASSERT_GT(inked, 300);
            EXPECT_LT(double(lost) / inked, 0.005) << lost << " of the " << inked << " inked pixels of the writer's drawing left blank";
        }
}

// LibreOffice writes each drawing's WMF and EMF from one drawing: the WMF's text as TEXTOUT in the
// character set it names (GB 2312 for kanji), the EMF's as EXTTEXTOUTW with its steps. Where its PNG
// cannot be the expectation, the two still draw alike, text and all. It writes its translucent
// drawing otherwise in each, and its text drawing's Latin letters in the EMF with steps of its own
// (a twentieth wider than the font's in Mincho), which the WMF, without steps, does not have.
TEST(MetafileWriters, LibreOfficesWmfDrawsAsItsEmf)
{
    if (!platform::pictures::metafilesSupported(Kind::Wmf) || !platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build draws no metafile";
    for (const char *drawing : kDrawings) {
        if (QLatin1String(drawing) == QLatin1String("translucent") || QLatin1String(drawing) == QLatin1String("text"))
            continue;
        SCOPED_TRACE(drawing);
        const Written wmf{QLatin1String(drawing), QStringLiteral("libreoffice"), QStringLiteral("wmf")};
        const Written emf{QLatin1String(drawing), QStringLiteral("libreoffice"), QStringLiteral("emf")};
        const platform::pictures::Picture fromWmf = platform::pictures::decodePicture(bytesOf(wmf.file()));
        const platform::pictures::Picture fromEmf = platform::pictures::decodePicture(bytesOf(emf.file()));
        ASSERT_EQ(fromWmf.outcome, platform::pictures::Outcome::Shown);
        ASSERT_EQ(fromEmf.outcome, platform::pictures::Outcome::Shown);
        // The two frames may differ by a pixel: what both cover is compared as drawn, not resampled.
        const QRect both(QPoint(0, 0), fromEmf.image.size().boundedTo(fromWmf.image.size()));
        const QImage a = onWhite(fromEmf.image.copy(both), both.size()), b = onWhite(fromWmf.image.copy(both), both.size());
        EXPECT_LT(shareOtherwise(a, b), 0.1) << "the WMF drawn otherwise than the EMF";
        EXPECT_NEAR(shareDrawn(a), shareDrawn(b), shareDrawn(a) / 10);
    }
}

// Inkscape writes each pattern fill (the site plan's hatched building, its planted area and a warning
// band) as a hatched brush of its own: HS_CROSS in pink (0xFFC3C3) over a transparent background,
// for a reference device of 1,200 dots an inch. Its PNG shows the patterns themselves, so what is
// fair is compared: each patterned area is covered by the hatch as GDI draws it on the picture's own
// pixels (lines a pixel wide, 8 pixels apart across and down, white between them), and the rest of
// the drawing, the patterned shapes left out, draws as the PNG shows it.
TEST(MetafileWriters, InkscapesPatternsAreHatchedInThePicturesPixels)
{
    constexpr QRgb kHatch = qRgb(0xFF, 0xC3, 0xC3);
    // Boxes well inside each patterned shape, and the shapes' boxes with their outlines, millimetres.
    const QRectF inside[] = {QRectF(QPointF(10, 11), QPointF(23, 19)), QRectF(QPointF(37, 11), QPointF(47, 17)),
                             QRectF(QPointF(10, 32.7), QPointF(50, 34.3))};
    const QRectF shapes[] = {QRectF(QPointF(8.5, 7.5), QPointF(24.5, 20.5)), QRectF(QPointF(35.5, 9.5), QPointF(48.5, 24.5)),
                             QRectF(QPointF(8.5, 31.5), QPointF(51.5, 35.5))};
    for (const char *format : kFormats) {
        const Written w{QStringLiteral("hatch"), QStringLiteral("inkscape"), QLatin1String(format)};
        SCOPED_TRACE(w.name().toStdString());
        if (!platform::pictures::metafilesSupported(w.kind()))
            GTEST_SKIP() << "this build draws no metafile";
        QImage drawn = drawnOnWhite(w);
        ASSERT_FALSE(drawn.isNull());
        // Drawn at 150 dots an inch from the page's top left corner.
        const double perMm = 150 / 25.4;
        for (const QRectF &mm : inside) {
            const QRect box(QPoint(int(std::ceil(mm.left() * perMm)), int(std::ceil(mm.top() * perMm))),
                            QPoint(int(mm.right() * perMm), int(mm.bottom() * perMm)));
            SCOPED_TRACE(testing::Message() << "the pixels " << box.left() << "," << box.top() << " to " << box.right() << "," << box.bottom());
            const testsupport::HatchLines hatch = testsupport::hatchLinesIn(drawn, box, kHatch, qRgb(255, 255, 255));
            EXPECT_TRUE(testsupport::everyStep(hatch.columns, box.left(), box.right(), 8)) << "down";
            EXPECT_TRUE(testsupport::everyStep(hatch.rows, box.top(), box.bottom(), 8)) << "across";
            EXPECT_GT(hatch.gaps, 0);
            EXPECT_EQ(hatch.gapsOtherwise, 0) << "pixels between the lines that are not white";
        }
        // The rest: the site's boundary, as the PNG (also of 150 dots an inch) draws it.
        const QImage png(w.png());
        ASSERT_FALSE(png.isNull());
        QImage wanted(drawn.size(), QImage::Format_RGB32);
        wanted.fill(Qt::white);
        {
            QPainter painter(&wanted);
            painter.drawImage(0, 0, png);
        }
        for (QImage *image : {&drawn, &wanted}) {
            QPainter painter(image);
            for (const QRectF &mm : shapes)
                painter.fillRect(QRectF(mm.topLeft() * perMm, mm.bottomRight() * perMm), Qt::white);
        }
        EXPECT_LT(shareOtherwise(drawn, wanted), 0.1) << "the rest drawn otherwise than the writer draws it";
    }
}

// LibreOffice writes translucent shapes into its WMF uncut, in 16-bit coordinates that wrap round
// past 327 mm: its records draw the wedges that reach 900 mm past the page as bars across the
// picture. The EMF the WMF carries holds them whole, and the WMF draws as that EMF, as LibreOffice's
// own EMF file of the drawing; with the checksum broken, its records draw otherwise.
TEST(MetafileWriters, FarCoordinatesDrawFromTheEmfTheWmfCarries)
{
    if (!platform::pictures::metafilesSupported(Kind::Wmf) || !platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build draws no metafile";
    const Written wmf{QStringLiteral("bigcoords"), QStringLiteral("libreoffice"), QStringLiteral("wmf")};
    const Written emf{QStringLiteral("bigcoords"), QStringLiteral("libreoffice"), QStringLiteral("emf")};
    const QByteArray wmfBytes = bytesOf(wmf.file());
    ASSERT_GT(wmfBytes.size(), 64);
    QByteArray broken = wmfBytes;
    broken[22 + 18 + 22] = char(broken[22 + 18 + 22] ^ 0x01);  // the first escape's checksum
    const platform::pictures::Picture fromWmf = platform::pictures::decodePicture(wmfBytes);
    const platform::pictures::Picture fromEmf = platform::pictures::decodePicture(bytesOf(emf.file()));
    const platform::pictures::Picture fromRecords = platform::pictures::decodePicture(broken);
    ASSERT_EQ(fromWmf.outcome, platform::pictures::Outcome::Shown);
    ASSERT_EQ(fromEmf.outcome, platform::pictures::Outcome::Shown);
    ASSERT_EQ(fromRecords.outcome, platform::pictures::Outcome::Shown);
    const QRect both(QPoint(0, 0), fromEmf.image.size().boundedTo(fromWmf.image.size()));
    const QImage a = onWhite(fromEmf.image.copy(both), both.size()), b = onWhite(fromWmf.image.copy(both), both.size()),
                 c = onWhite(fromRecords.image.copy(both), both.size());
    EXPECT_LT(shareOtherwise(a, b), 0.02) << "the WMF drawn otherwise than the EMF";
    EXPECT_NEAR(shareDrawn(a), shareDrawn(b), 0.01);
    EXPECT_GT(shareOtherwise(a, c), 0.2) << "the records draw as the EMF: the drawing shows nothing of them";
}
