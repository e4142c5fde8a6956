// EMF pictures drawn through the loader as the program shows them: shapes and text inside path
// brackets (how outlined text and clipped shapes are drawn), brackets never ended or ended twice,
// states restored that were never saved; pictures drawn with EMF+ records alone, which would come
// out blank; and pictures that Windows draws alike (states saved and restored, the mapping in each
// of its forms, the default objects) drawn alike, and floods of saved states at a cost within their
// bytes. Each fixture is built from the documented record layout.

#include "platform/picture/MetafileCheck.h"
#include "platform/picture/MetafileRecords.h"
#include "platform/picture/MetafileWmf.h"
#include "platform/picture/PictureLoader.h"
#include "support/ByteBuilder.h"
#include "support/MetafileFixtures.h"
#include "support/PictureFixtures.h"
#include "support/ResidentMemory.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>

using platform::pictures::Kind;
using namespace testsupport;

namespace {

// The fixtures' frame: 5080 × 2540 hundredths of a millimetre, 192 × 96 logical units.
constexpr int kLogicalWidth = 192, kLogicalHeight = 96;

// The colour the picture has at a point given in the fixture's logical units.
QRgb at(const QImage &image, int x, int y)
{
    return image.pixel(std::min(image.width() - 1, x * image.width() / kLogicalWidth),
                       std::min(image.height() - 1, y * image.height() / kLogicalHeight));
}
bool red(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }
bool white(QRgb c) { return qRed(c) > 220 && qGreen(c) > 220 && qBlue(c) > 220; }
// How many pixels of a box (logical units) are dark.
int darkIn(const QImage &image, int l, int t, int r, int b)
{
    int dark = 0;
    for (int y = t * image.height() / kLogicalHeight; y < b * image.height() / kLogicalHeight; ++y)
        for (int x = l * image.width() / kLogicalWidth; x < r * image.width() / kLogicalWidth; ++x)
            dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    return dark;
}

struct Point {
    int x, y;
};

QByteArray redBrush() { return emfSolidBrush(1, 0x000000FF); }
QByteArray text(const QString &characters, int x, int y)
{
    return emfFont(2, utf16(QStringLiteral("Arial")), 1, -40) + emfText(utf16(characters), x, y);
}

}  // namespace

// The figures of a bracket are filled, stroked or clipped to; rectangles, ellipses and rounded
// rectangles among them too, and the text of a bracket is drawn as text.
TEST(MetafilePaths, ShapesAndTextInsideAPathBracketAreDrawn)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build has no metafile drawing program";
    const struct {
        const char *what;
        QByteArray records;
        QList<Point> redPoints, whitePoints;
        std::function<void(const QImage &)> more;
    } cases[] = {
        {"a rectangle and an ellipse filled",
         redBrush() + emfRecord(EmfBeginPath) + emfRectangle(10, 10, 80, 80) + emfEllipse(100, 10, 180, 80)
             + emfRecord(EmfEndPath) + emfUsePath(EmfFillPath),
         {{45, 45}, {140, 45}, {106, 45}}, {{90, 45}, {102, 13}, {178, 78}, {45, 90}}, {}},
        {"a rounded rectangle stroked and filled",
         redBrush() + emfRecord(EmfBeginPath) + emfRoundRect(10, 10, 180, 86, 60, 60) + emfRecord(EmfEndPath)
             + emfUsePath(EmfStrokeAndFillPath),
         {{95, 48}, {45, 14}, {14, 48}}, {{12, 12}, {178, 84}, {186, 48}}, {}},
        {"an ellipse clipping the rectangle drawn after it",
         redBrush() + emfRecord(EmfBeginPath) + emfEllipse(10, 10, 182, 86) + emfRecord(EmfEndPath)
             + emfUsePath(EmfSelectClipPath) + emfRectangle(0, 0, 192, 96),
         {{96, 48}, {20, 48}}, {}, {}},
        {"text and a rectangle in one bracket",
         redBrush() + emfRecord(EmfBeginPath) + text(QStringLiteral("HH"), 10, 30) + emfRectangle(120, 10, 180, 86)
             + emfRecord(EmfEndPath) + emfUsePath(EmfStrokeAndFillPath),
         {{150, 48}}, {{100, 48}, {5, 90}},
         [](const QImage &image) { EXPECT_GT(darkIn(image, 10, 30, 80, 80), 50) << "the text is drawn"; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray emf = emfPicture(c.records);
        ASSERT_TRUE(platform::metafile::emfIsSound(reinterpret_cast<const unsigned char *>(emf.constData()),
                                                   std::size_t(emf.size())));
        const platform::pictures::Picture shown = platform::pictures::decodePicture(emf);
        ASSERT_EQ(shown.outcome, platform::pictures::Outcome::Shown);
        for (const Point &p : c.redPoints)
            EXPECT_TRUE(red(at(shown.image, p.x, p.y))) << p.x << "," << p.y;
        for (const Point &p : c.whitePoints)
            EXPECT_TRUE(white(at(shown.image, p.x, p.y))) << p.x << "," << p.y;
        if (c.more)
            c.more(shown.image);
    }
}

// A record out of place costs only itself: the shapes around it are drawn.
TEST(MetafilePaths, ARecordOutOfPlaceCostsOnlyItself)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build has no metafile drawing program";
    const QByteArray left = emfRectangle(10, 10, 60, 86), right = emfRectangle(130, 10, 180, 86);
    const struct {
        const char *what;
        QByteArray between, after;
    } cases[] = {
        {"an end of a path that never began", emfRecord(EmfEndPath) + emfUsePath(EmfFillPath), {}},
        {"a path ended twice",
         emfRecord(EmfBeginPath) + emfRectangle(70, 10, 80, 20) + emfRecord(EmfEndPath) + emfRecord(EmfEndPath)
             + emfUsePath(EmfFillPath),
         {}},
        {"a path thrown away with a shape in it",
         emfRecord(EmfBeginPath) + emfEllipse(70, 10, 120, 86) + emfRecord(EmfAbortPath) + emfUsePath(EmfFillPath), {}},
        {"a path begun inside another",
         emfRecord(EmfBeginPath) + emfRectangle(70, 10, 80, 20) + emfRecord(EmfBeginPath) + emfRecord(EmfEndPath)
             + emfUsePath(EmfStrokePath),
         {}},
        {"a path never ended", {}, emfRecord(EmfBeginPath) + emfRecord(27, {0, 0}) + emfRecord(54, {50, 50})},
        {"a state restored that was never saved", emfRecord(34, {-1}), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = platform::pictures::decode(emfPicture(redBrush() + left + c.between + right + c.after));
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(red(at(image, 35, 48)));
        EXPECT_TRUE(red(at(image, 155, 48)));
        EXPECT_TRUE(white(at(image, 100, 4)));
    }
}

// EMF+ records are drawn by GDI+, which the player is not: a picture drawn with them alone
// would come out blank, and is refused; one that also draws with records of its own (as GDI+ writes
// them for other programs) shows those.
TEST(MetafileCheck, APictureDrawnWithEmfPlusRecordsAloneIsRefused)
{
    const QByteArray only = emfPlusOnlyEmf();
    const QByteArray dual = emfPicture(emfPlusComment(emfPlusHeader()) + emfPlusComment(emfPlusFillRect(10, 10, 170, 76))
                                       + emfPlusComment(emfPlusEnd()) + redBrush() + emfRectangle(10, 10, 180, 86));
    const auto sound = [](const QByteArray &b) {
        return platform::metafile::emfIsSound(reinterpret_cast<const unsigned char *>(b.constData()), std::size_t(b.size()));
    };
    EXPECT_FALSE(sound(only));
    EXPECT_TRUE(sound(dual));
    EXPECT_TRUE(sound(emfOf(emfRecord(33) + emfRecord(34, {-1}), 2))) << "a picture of nothing without EMF+ is no fault";
    if (!platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build has no metafile drawing program";
    const platform::pictures::Picture refused = platform::pictures::decodePicture(only);
    EXPECT_EQ(refused.outcome, platform::pictures::Outcome::Unreadable);
    EXPECT_TRUE(refused.image.isNull());
    const QImage shown = platform::pictures::decode(dual);
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(red(at(shown, 96, 48)));
}

namespace {

QByteArray withField(QByteArray bytes, int at, quint32 value, int size = 4)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char(value >> (8 * i));
    return bytes;
}

}  // namespace

// The counts and sizes a header gives are claims, and writers get them wrong: Inkscape's WMF size
// counts the placeable header too, LibreOffice's EMF counts a record less. Windows plays the records
// up to the end record within the bytes there are, and so is each read and drawn, as the file whose
// header is right is (or, where the header's object count leaves an object no place, as GDI draws
// it, without the object); the EMF a WMF is read as counts what it holds. A record that does not
// fit in the bytes, or no end record, still refuses the file.
TEST(MetafileCheck, HeaderCountsAreClaimsAndTheRecordsThereAreRead)
{
    using namespace platform::metafile;
    const QByteArray wmf = placeableWmf();  // its own header at 22: size (words) at 28, objects at 32, largest record at 34
    const QByteArray emf = simpleEmf();     // bytes at 48, records at 52, handles at 56; a brush made in place 1
    const struct {
        const char *what;
        QByteArray bytes;
        Kind kind;
        bool sound, alike;  // read, and drawn as the file whose header is right
    } cases[] = {
        {"a WMF size that counts the placeable header too", withField(wmf, 28, quint32(wmf.size() / 2)), Kind::Wmf, true, true},
        {"a WMF size far past the bytes", withField(wmf, 28, 0x10000), Kind::Wmf, true, true},
        {"a WMF size of its header alone", withField(wmf, 28, 9), Kind::Wmf, true, true},
        {"a WMF's largest record smaller than a record", withField(wmf, 34, 3), Kind::Wmf, true, true},
        {"a WMF's bytes after its end record", wmf + QByteArray(10, '\0'), Kind::Wmf, true, true},
        {"a WMF object count of 0, its brush made in no place", withField(wmf, 32, 0, 2), Kind::Wmf, true, false},
        {"a WMF record reaching past the bytes", withField(wmf, 40, 0x10000), Kind::Wmf, false, false},
        {"a WMF without its end record", wmf.left(wmf.size() - 6), Kind::Wmf, false, false},
        {"an EMF record count one short", withField(emf, 52, 4), Kind::Emf, true, true},
        {"an EMF record count one long", withField(emf, 52, 6), Kind::Emf, true, true},
        {"an EMF record count of 0", withField(emf, 52, 0), Kind::Emf, true, true},
        {"an EMF byte count past the bytes", withField(emf, 48, quint32(emf.size() + 4)), Kind::Emf, true, true},
        {"an EMF byte count of its header alone", withField(emf, 48, 88), Kind::Emf, true, true},
        {"an EMF's bytes after its end record", withField(emf, 48, quint32(emf.size() + 8)) + QByteArray(8, '\0'), Kind::Emf, true, true},
        {"an EMF handle count that leaves its brush no place", withField(emf, 56, 1, 2), Kind::Emf, true, false},
        {"an EMF record reaching past the bytes", withField(emf, 88 + 4, 0x7FFFFFF0), Kind::Emf, false, false},
        {"an EMF without its end record", emf.left(emf.size() - 20), Kind::Emf, false, false},
    };
    const bool drawn = platform::pictures::metafilesSupported(Kind::Emf) && platform::pictures::metafilesSupported(Kind::Wmf);
    const QImage right[2] = {drawn ? platform::pictures::decode(wmf) : QImage(), drawn ? platform::pictures::decode(emf) : QImage()};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto *data = reinterpret_cast<const unsigned char *>(c.bytes.constData());
        const std::size_t size = std::size_t(c.bytes.size());
        EXPECT_EQ(c.kind == Kind::Wmf ? wmfIsSound(data, size) : emfIsSound(data, size), c.sound);
        if (c.sound && c.kind == Kind::Wmf) {
            // The EMF a WMF is read as counts what it holds, and holds together.
            std::vector<unsigned char> handed;
            ASSERT_TRUE(emfOfWmf(data, size, handed));
            ASSERT_TRUE(emfIsSound(handed.data(), handed.size()));
            const std::vector<EmfRecordSpan> records = emfRecords(handed.data(), handed.size());
            EXPECT_EQ(le32(&handed[48]), handed.size());
            EXPECT_EQ(le32(&handed[52]), records.size());
            EXPECT_EQ(records.back().at + records.back().size, handed.size());
        }
        if (!drawn)
            continue;
        const platform::pictures::Picture picture = platform::pictures::decodePicture(c.bytes);
        EXPECT_EQ(picture.outcome, c.sound ? platform::pictures::Outcome::Shown : platform::pictures::Outcome::Unreadable);
        if (c.alike) {
            EXPECT_EQ(picture.image, right[c.kind == Kind::Wmf ? 0 : 1]);
        } else if (c.sound) {
            EXPECT_NE(picture.image, right[c.kind == Kind::Wmf ? 0 : 1]) << "drawn with a brush GDI has no place for";
        }
    }
}

// What a restore brings back is what Windows brings back, and a picture full of restores that
// restore nothing is the picture without them.
// A WMF record that names a place holding no object of the kind it takes (a region that is a brush,
// a brush in no place) is left out of the EMF the WMF is read as, as GDI does nothing for it; the
// objects made take the lowest free places of the table as the EMF's own indexes.
TEST(MetafileStates, AWmfRecordNamingNoObjectOfItsKindIsLeftOut)
{
    using namespace platform::metafile;
    ByteBuilder fill;
    fill.i16(0).i16(0xFFFF);  // FILLREGION: the region in place 0, a brush in no place
    const QByteArray wmf = wmfOf(wmfSolidBrush(0x000000FF) + wmfSelectObject(0) + wmfRecord(0x0228, fill.bytes()) + wmfSelectObject(1)
                                     + wmfRecord(0x01F0, QByteArray(2, '\0')) + wmfSolidBrush(0x0000FF00) + wmfSelectObject(0),
                                 1440, 720, 1440, 2);
    const auto *bytes = reinterpret_cast<const unsigned char *>(wmf.constData());
    ASSERT_TRUE(wmfIsSound(bytes, std::size_t(wmf.size())));
    std::vector<unsigned char> emf;
    ASSERT_TRUE(emfOfWmf(bytes, std::size_t(wmf.size()), emf));
    ASSERT_TRUE(emfIsSound(emf.data(), emf.size()));
    std::vector<std::pair<std::uint32_t, std::uint32_t>> objects;  // the records that make, select or delete, and the index
    for (const EmfRecordSpan &r : emfRecords(emf.data(), emf.size())) {
        const std::uint32_t type = le32(&emf[r.at]);
        if (type == EMR_CREATEBRUSHINDIRECT || type == EMR_SELECTOBJECT || type == EMR_DELETEOBJECT || type == 71)
            objects.emplace_back(type, le32(&emf[r.at + 8]));
    }
    // The system font selected, past the one place of the table's two that the records take; the
    // red brush made and selected; no fill, no select of the empty place; deleted; the green brush
    // made into the place it freed, and selected.
    EXPECT_EQ(objects, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                           {EMR_SELECTOBJECT, 2}, {EMR_CREATEBRUSHINDIRECT, 1}, {EMR_SELECTOBJECT, 1}, {EMR_DELETEOBJECT, 1}, {EMR_CREATEBRUSHINDIRECT, 1},
                           {EMR_SELECTOBJECT, 1}}));
}

TEST(MetafileStates, StatesRestoredDrawAsWindowsDrawsThem)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build has no metafile drawing program";
    const QByteArray rectangle = emfRectangle(10, 10, 180, 86);
    const QByteArray green = emfRecord(39, {2, 0, 0x0000FF00, 0}) + emfRecord(37, {2});
    const QImage plain = platform::pictures::decode(emfPicture(redBrush() + rectangle));
    ASSERT_FALSE(plain.isNull());
    ASSERT_TRUE(red(at(plain, 96, 48)));
    const struct {
        const char *what;
        QByteArray records;
    } cases[] = {
        {"nine restores with nothing saved", redBrush() + emfRecord(34, {-1}).repeated(9) + rectangle},
        {"restores with nothing saved among the drawing",
         emfRecord(34, {-1}) + redBrush() + emfRecord(34, {-3}) + rectangle + emfRecord(34, {-1})},
        {"the state before a green brush, restored counted back",
         redBrush() + emfRecord(33) + green + emfRecord(34, {-1}) + rectangle},
        {"the state before a green brush, restored by its depth",
         redBrush() + emfRecord(33) + green + emfRecord(34, {1}) + rectangle},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const platform::pictures::Picture shown = platform::pictures::decodePicture(emfPicture(c.records));
        EXPECT_EQ(shown.outcome, platform::pictures::Outcome::Shown);
        EXPECT_EQ(shown.image, plain);
    }
}

namespace {

// emfPicture with room for four objects.
QByteArray withRoomForFour(const QByteArray &records)
{
    QByteArray emf = emfPicture(records);
    emf[56] = 4;
    return emf;
}

// The picture of a file, drawn.
QImage shown(const QByteArray &file)
{
    const platform::pictures::Picture picture = platform::pictures::decodePicture(file);
    EXPECT_EQ(picture.outcome, platform::pictures::Outcome::Shown);
    return picture.image;
}

// The pixels in which two pictures differ; -1 for pictures of other sizes.
int pixelsOtherwise(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int otherwise = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            otherwise += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return otherwise;
}

// Small squares across the left of the page, scaled by 4 each in a state of its own (SAVEDC, scale,
// square, RESTOREDC of the level), each followed by a square on the right at the scale restored; or
// the same squares at the same scales set and set back.
QByteArray squares(int count, bool saved, int level)
{
    QByteArray records;
    for (int i = 0; i < count; ++i) {
        const QByteArray square = emfRectangle(i % 20 * 2, i / 20 * 2, i % 20 * 2 + 1, i / 20 * 2 + 1);
        const QByteArray after = emfRectangle(100 + i % 20 * 4, i / 20 * 8, 102 + i % 20 * 4, i / 20 * 8 + 2);
        records += saved ? emfSaveDc() + emfScaleBy(4) + square + emfRestoreDc(level) + after
                         : emfSetScale(4) + square + emfSetScale(1) + after;
    }
    return records;
}

// n times: two states saved, a scale of 2, a restore five states back, a square; and the same
// squares at the scales GDI draws them at (in every five rounds the third and the fifth restore go
// back, each to a state saved before the first round's scale; the others name no state).
QByteArray saveTwiceRestoreFive(int n, bool saved)
{
    QByteArray records;
    const float scales[] = {2, 4, 1, 2, 1};
    for (int i = 0; i < n; ++i) {
        const QByteArray square = emfRectangle(4, 4, 10, 10);
        records += saved ? emfSaveDc() + emfSaveDc() + emfScaleBy(2) + emfRestoreDc(-5) + square
                         : emfSetScale(scales[i % 5]) + square;
    }
    return records;
}

}  // namespace

// Pictures GDI draws alike are drawn alike, pixel for pixel: what a restore brings back (the world
// transform, the mapping of logical units, the objects selected) is what GDI brings back, however
// often states are saved and restored, and a picture that draws before selecting anything draws with
// the white brush and black pen every device context starts with.
TEST(MetafileStates, PicturesWindowsDrawsAlikeAreDrawnAlike)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf) || !platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no metafile drawing program";
    const QByteArray rectangle = emfRectangle(10, 10, 60, 40);
    const QByteArray green = emfRecord(39, {2, 0, 0x0000FF00, 0}) + emfRecord(37, {2});
    const QByteArray blue = emfRecord(39, {3, 0, 0x00FF0000, 0}) + emfRecord(37, {3});
    const QByteArray anisotropic = emfRecord(17, {8}) + emfRecord(9, {100, 100}) + emfRecord(11, {200, 200});
    const QByteArray shapes = emfRectangle(10, 10, 80, 80) + emfEllipse(100, 10, 180, 80);
    // A line drawn first (the default pen is black) shows where a shape leaves its inside unfilled.
    ByteBuilder line;
    line.i32(5).i16(0x0214).i16(0).i16(0).i32(5).i16(0x0213).i16(720).i16(1440);  // MOVETO, LINETO (y, x)
    const QByteArray wmfShapes = line.bytes() + wmfRectangle(100, 100, 600, 600) + wmfEllipse(800, 100, 1300, 600);
    const struct {
        const char *what;
        QByteArray file, alike;
    } cases[] = {
        {"a scale of 4 in a state restored, then a rectangle",
         emfPicture(redBrush() + emfSaveDc() + emfScaleBy(4) + emfRestoreDc(-1) + rectangle), emfPicture(redBrush() + rectangle)},
        {"200 squares each scaled in a state restored by its depth", emfPicture(redBrush() + squares(200, true, 1)),
         emfPicture(redBrush() + squares(200, false, 0))},
        {"200 squares each scaled in a state restored counted back", emfPicture(redBrush() + squares(200, true, -1)),
         emfPicture(redBrush() + squares(200, false, 0))},
        {"300 rounds of two saves, a scale and a restore of five", emfPicture(redBrush() + saveTwiceRestoreFive(300, true)),
         emfPicture(redBrush() + saveTwiceRestoreFive(300, false))},
        {"500 rounds of two saves, a scale and a restore of five", emfPicture(redBrush() + saveTwiceRestoreFive(500, true)),
         emfPicture(redBrush() + saveTwiceRestoreFive(500, false))},
        {"an anisotropic mapping in a state restored", emfPicture(redBrush() + emfSaveDc() + anisotropic + emfRestoreDc(-1) + rectangle),
         emfPicture(redBrush() + rectangle)},
        {"a viewport scaled in a state restored",
         emfPicture(redBrush() + emfRecord(17, {8}) + emfRecord(9, {100, 100}) + emfRecord(11, {100, 100}) + emfSaveDc()
                    + emfRecord(11, {200, 200}) + emfRestoreDc(-1) + rectangle),
         emfPicture(redBrush() + rectangle)},
        {"two states restored one after the other",
         withRoomForFour(redBrush() + emfSaveDc() + green + emfSaveDc() + blue + emfRestoreDc(-1) + rectangle + emfRestoreDc(-1)
                    + emfRectangle(100, 10, 150, 40)),
         emfPicture(green + rectangle + redBrush() + emfRectangle(100, 10, 150, 40))},
        {"a restore with no state saved at all", emfPicture(redBrush() + emfScaleBy(2) + emfRestoreDc(-1) + rectangle),
         emfPicture(redBrush() + emfSetScale(2) + rectangle)},
        {"100,000 states saved, restored to the first",
         emfPicture(redBrush() + emfSaveDc().repeated(100000) + emfScaleBy(4) + emfRestoreDc(1) + rectangle),
         emfPicture(redBrush() + rectangle)},
        {"shapes drawn before anything is selected", emfPicture(shapes),
         emfPicture(emfStockObject(0) + emfStockObject(7) + shapes)},
        {"text before any font is selected, in the system font", emfPicture(emfText(utf16(QStringLiteral("Ab")), 10, 40)),
         emfPicture(emfFont(2, utf16(QStringLiteral("System")), 1, 16, 700) + emfText(utf16(QStringLiteral("Ab")), 10, 40))},
        {"text in the stock system font", emfPicture(emfFont(2, utf16(QStringLiteral("Arial"))) + emfStockObject(13)
                                                       + emfText(utf16(QStringLiteral("Ab")), 10, 40)),
         emfPicture(emfFont(2, utf16(QStringLiteral("System")), 1, 16, 700) + emfText(utf16(QStringLiteral("Ab")), 10, 40))},
        // GDI selects no font as it makes one: text before the file selects a font is in the system
        // font, a sixth of an inch high, bold.
        {"WMF: text before a font made is selected, in the system font",
         wmfOf(wmfCreateFont("Arial", 0, 600) + wmfTextOut("AB", 100, 100) + wmfSelectObject(0) + wmfTextOut("AB", 1400, 100),
               2880, 1440, 1440, 1),
         wmfOf(wmfCreateFont("System", 128, 240, 700) + wmfSelectObject(0) + wmfTextOut("AB", 100, 100)
                   + wmfCreateFont("Arial", 0, 600) + wmfSelectObject(1) + wmfTextOut("AB", 1400, 100),
               2880, 1440, 1440, 2)},
        {"WMF: text where no font is made, in the system font", wmfOf(wmfTextOut("AB", 100, 100), 2880, 1440, 1440, 1),
         wmfOf(wmfCreateFont("System", 128, 240, 700) + wmfSelectObject(0) + wmfTextOut("AB", 100, 100), 2880, 1440, 1440, 1)},
        {"WMF: text after a restore to before a font was selected, in the system font",
         wmfOf(wmfSaveDc() + wmfCreateFont("Arial", 0, 600) + wmfSelectObject(0) + wmfTextOut("AB", 1400, 100) + wmfRestoreDc(-1)
                   + wmfTextOut("AB", 100, 100),
               2880, 1440, 1440, 1),
         wmfOf(wmfCreateFont("System", 128, 240, 700) + wmfSelectObject(0) + wmfSaveDc() + wmfCreateFont("Arial", 0, 600)
                   + wmfSelectObject(1) + wmfTextOut("AB", 1400, 100) + wmfRestoreDc(-1) + wmfTextOut("AB", 100, 100),
               2880, 1440, 1440, 2)},
        {"an anisotropic mapping whose extents are never set", emfPicture(redBrush() + emfRecord(17, {8}) + rectangle),
         emfPicture(redBrush() + rectangle)},
        // Two rectangles of one path filled by winding, both going round clockwise: GDI refuses an arc
        // direction of no kind, and the inner one leaves no hole.
        {"a path of rectangles, an arc direction of no kind between them",
         emfPicture(redBrush() + emfRecord(19, {2}) + emfRecord(57, {2}) + emfRecord(EmfBeginPath) + emfRectangle(10, 10, 90, 80)
                    + emfRecord(57, {3}) + emfRectangle(30, 30, 70, 60) + emfRecord(EmfEndPath) + emfUsePath(EmfFillPath)),
         emfPicture(redBrush() + emfRecord(19, {2}) + emfRecord(57, {2}) + emfRecord(EmfBeginPath) + emfRectangle(10, 10, 90, 80)
                    + emfRectangle(30, 30, 70, 60) + emfRecord(EmfEndPath) + emfUsePath(EmfFillPath))},
        // GDI draws a rectangle between its corners whichever way round they come.
        {"a rectangle whose corners come the other way round", emfPicture(redBrush() + emfRectangle(60, 40, 10, 10)),
         emfPicture(redBrush() + rectangle)},
        {"a rectangle and a rounded one under a mapping that turns the page upside down",
         emfPicture(redBrush() + emfRecord(17, {8}) + emfRecord(9, {100, 100}) + emfRecord(11, {100, -100}) + emfRecord(12, {0, 90})
                    + rectangle + emfRoundRect(70, 10, 120, 40, 0, 0)),
         emfPicture(redBrush() + emfRectangle(10, 50, 60, 80) + emfRoundRect(70, 50, 120, 80, 0, 0))},
        {"a rectangle under a mapping that turns the page about", emfPicture(redBrush() + emfRecord(17, {8}) + emfRecord(9, {100, 100})
                                                                      + emfRecord(11, {-100, 100}) + emfRecord(12, {190, 0}) + rectangle),
         emfPicture(redBrush() + emfRectangle(130, 10, 180, 40))},
        {"WMF: a rectangle whose corners come the other way round",
         wmfOf(wmfSolidBrush(0x000000FF) + wmfSelectObject(0) + wmfRectangle(600, 600, 100, 100), 1440, 720, 1440, 1),
         wmfOf(wmfSolidBrush(0x000000FF) + wmfSelectObject(0) + wmfRectangle(100, 100, 600, 600), 1440, 720, 1440, 1)},
        {"the stock brush of the device context's colour", emfPicture(redBrush() + emfStockObject(18) + shapes),
         emfPicture(redBrush() + emfStockObject(0) + shapes)},
        {"the stock pen of the device context's colour",
         emfPicture(emfRecord(38, {2, 0, 5, 0, 0x0000FF00}) + emfRecord(37, {2}) + emfStockObject(19) + shapes),
         emfPicture(emfRecord(38, {2, 0, 5, 0, 0x0000FF00}) + emfRecord(37, {2}) + emfStockObject(7) + shapes)},
        {"WMF shapes drawn before anything is selected", wmfOf(wmfShapes, 1440, 720, 1440, 1),
         wmfOf(wmfSolidBrush(0x00FFFFFF) + wmfSelectObject(0) + wmfShapes, 1440, 720, 1440, 1)},
        {"WMF: objects after the default brush, selected and deleted",
         wmfOf(wmfSolidBrush(0x000000FF) + wmfSelectObject(0) + wmfShapes + wmfSolidBrush(0x0000FF00) + wmfSelectObject(1)
                   + wmfRecord(0x01F0, QByteArray(2, '\0')) + wmfRectangle(100, 620, 600, 700),
               1440, 720, 1440, 2),
         wmfOf(wmfSolidBrush(0x000000FF) + wmfSelectObject(0) + wmfShapes + wmfSolidBrush(0x0000FF00) + wmfSelectObject(1)
                   + wmfRectangle(100, 620, 600, 700),
               1440, 720, 1440, 2)},
        {"WMF: two states restored at once",
         wmfOf(wmfSolidBrush(0x000000FF) + wmfSelectObject(0) + wmfSaveDc() + wmfSolidBrush(0x0000FF00) + wmfSelectObject(1)
                   + wmfSaveDc() + wmfSolidBrush(0x00FF0000) + wmfSelectObject(2) + wmfRestoreDc(-2) + wmfShapes,
               1440, 720, 1440, 3),
         wmfOf(wmfSolidBrush(0x000000FF) + wmfSelectObject(0) + wmfShapes, 1440, 720, 1440, 1)},
        // GDI selects nothing as it makes an object; the library selected what it made.
        {"WMF: shapes drawn with the brush selected before another is made",
         wmfOf(wmfSolidBrush(0x000000FF) + wmfSelectObject(0) + wmfSolidBrush(0x0000FF00) + wmfShapes + wmfSelectObject(1)
                   + wmfRectangle(100, 620, 600, 700),
               1440, 720, 1440, 2),
         wmfOf(wmfSolidBrush(0x000000FF) + wmfSelectObject(0) + wmfShapes + wmfSolidBrush(0x0000FF00) + wmfSelectObject(1)
                   + wmfRectangle(100, 620, 600, 700),
               1440, 720, 1440, 2)},
        {"WMF: shapes drawn with the pen selected before another is made",
         wmfOf(wmfPen(0, 30, 0) + wmfPen(2, 1, 1).left(16) + wmfShapes + wmfSelectObject(1) + wmfRectangle(100, 620, 600, 700),
               1440, 720, 1440, 2),
         wmfOf(wmfPen(0, 30, 0) + wmfShapes + wmfPen(2, 1, 1) + wmfRectangle(100, 620, 600, 700), 1440, 720, 1440, 2)},
        {"WMF: shapes drawn with the black pen before a pen made is selected",
         wmfOf(wmfPen(0, 30, 0).left(16) + wmfShapes + wmfSelectObject(0) + wmfRectangle(100, 620, 600, 700), 1440, 720, 1440, 1),
         wmfOf(wmfShapes + wmfPen(0, 30, 0) + wmfRectangle(100, 620, 600, 700), 1440, 720, 1440, 1)},
        {"WMF: a brush made, selected in a state restored, then drawn with",
         wmfOf(wmfSolidBrush(0x000000FF) + wmfSelectObject(0) + wmfSolidBrush(0x0000FF00)
                   + (wmfSaveDc() + wmfSelectObject(1) + wmfRestoreDc(-1)).repeated(3) + wmfShapes + wmfSelectObject(1)
                   + wmfRectangle(100, 620, 600, 700),
               1440, 720, 1440, 2),
         wmfOf(wmfSolidBrush(0x000000FF) + wmfSelectObject(0) + wmfShapes + wmfSolidBrush(0x0000FF00) + wmfSelectObject(1)
                   + wmfRectangle(100, 620, 600, 700),
               1440, 720, 1440, 2)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage alike = shown(c.alike);
        ASSERT_FALSE(alike.isNull());
        const QImage drawn = shown(c.file);
        if (drawn.size() != alike.size()) {
            ADD_FAILURE() << "drawn at another size, or not at all";
            continue;
        }
        int otherwise = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                otherwise += drawn.pixel(x, y) != alike.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(otherwise, 0) << "pixels drawn otherwise";
    }
    // The scales add up to nothing beyond what GDI reaches, however many rounds.
    EXPECT_EQ(pixelsOtherwise(shown(emfPicture(redBrush() + saveTwiceRestoreFive(500, true))),
                              shown(emfPicture(redBrush() + saveTwiceRestoreFive(500, false)))),
              0);
}

// Saved states and objects by the thousand draw as GDI draws them: saves restored at once, states
// restored and saved again, stock objects cycled through, a WMF's objects made, selected and
// deleted by the thousand.
TEST(MetafileStates, SavedStatesAndObjectsByTheThousandDrawAsGdiDrawsThem)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf) || !platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no metafile drawing program";
    const QByteArray rectangle = emfRectangle(10, 10, 180, 86);
    const QByteArray green = emfRecord(39, {2, 0, 0x0000FF00, 0}) + emfRecord(37, {2});
    const QByteArray pair = emfSaveDc() + emfRestoreDc(-1);
    // A thousand small squares, each drawn in green in a state of its own, with (or without) a red
    // ellipse after each restore; and the same in a picture of no saved states.
    QByteArray inStates, inStatesDrawnBetween, alikeSquares, alikeDrawnBetween;
    // And each square moved by a window origin of its own, in a state of its own or set and set back.
    QByteArray inStatesMoved, alikeMoved;
    for (int i = 0; i < 1000; ++i) {
        const QByteArray square = emfRectangle(10 + i % 40 * 4, 10 + i / 40 * 3, 12 + i % 40 * 4, 12 + i / 40 * 3);
        const QByteArray ellipse = emfEllipse(11 + i % 40 * 4, 12 + i / 40 * 3, 13 + i % 40 * 4, 13 + i / 40 * 3);
        inStates += emfSaveDc() + green + square + emfRestoreDc(-1);
        inStatesDrawnBetween += emfSaveDc() + green + square + emfRestoreDc(-1) + ellipse;
        alikeSquares += emfRecord(37, {2}) + square;
        alikeDrawnBetween += emfRecord(37, {2}) + square + emfRecord(37, {1}) + ellipse;
        const QByteArray origin = emfRecord(10, {-(i % 3), -(i % 2)});  // SETWINDOWORGEX
        inStatesMoved += emfSaveDc() + origin + square + emfRestoreDc(-1);
        alikeMoved += origin + square + emfRecord(10, {0, 0});
    }
    // Small rectangles, each drawn in a state of its own saved with the states cycling through so
    // many of stock brushes, stock pens and text colours (the library holds one copy of each), and the
    // same with no state saved.
    auto cycled = [](int rectangles, int states, bool saved) {
        QByteArray records;
        for (int i = 0; i < rectangles; ++i) {
            const int k = i % states;
            const QByteArray state = emfStockObject(k % 5) + emfStockObject(6 + k / 5 % 3) + emfRecord(24, {k / 15 * 0xFF});
            const QByteArray box = emfRectangle(i % 90 * 2, i / 90 % 45 * 2, i % 90 * 2 + 3, i / 90 % 45 * 2 + 3);
            records += saved ? state + emfSaveDc() + box + emfRestoreDc(-1) : state + box;
        }
        return emfPicture(records);
    };
    const QByteArray wmfRed = wmfSolidBrush(0x000000FF), wmfGreen = wmfSolidBrush(0x0000FF00);
    const QByteArray wmfBox = wmfRectangle(100, 100, 1300, 600);
    ByteBuilder deleteZero, deleteOne, pen;
    deleteZero.i16(0);
    deleteOne.i16(1);
    pen.i16(0).i16(30).i16(0).i32(0x00FF0000);  // solid, 30 units wide, blue
    const QByteArray wmfPen = wmfRecord(0x02FA, pen.bytes());
    // CREATEPATTERNBRUSH of an 8 × 8 bitmap of one bit a pixel.
    ByteBuilder pattern;
    pattern.i16(0).i16(8).i16(8).i16(2).u8(1).u8(1).i32(0).zeros(18 + 2 * 8);  // type, sides, row bytes, planes, depth
    const QByteArray wmfPattern = wmfRecord(0x01F9, pattern.bytes());
    const struct {
        const char *what;
        QByteArray file, alike;
        bool wmf;
    } cases[] = {
        {"EMF: 100,000 saves each restored at once, then a rectangle", emfPicture(redBrush() + pair.repeated(100000) + rectangle),
         emfPicture(redBrush() + rectangle), false},
        {"EMF: a green brush in a state with 1,000 bare saves and restores, restored",
         withRoomForFour(redBrush() + emfSaveDc() + green + pair.repeated(1000) + emfRestoreDc(-1) + rectangle),
         emfPicture(redBrush() + rectangle), false},
        {"EMF: 1,000 squares each in a state of its own", withRoomForFour(redBrush() + green + emfRecord(37, {1}) + inStates + rectangle),
         withRoomForFour(redBrush() + green + alikeSquares + emfRecord(37, {1}) + rectangle), false},
        {"EMF: 1,000 squares each in a state of its own, an ellipse after each",
         withRoomForFour(redBrush() + green + emfRecord(37, {1}) + inStatesDrawnBetween),
         withRoomForFour(redBrush() + green + alikeDrawnBetween), false},
        {"EMF: 1,000 squares each scaled in a state of its own", emfPicture(redBrush() + squares(1000, true, -1)),
         emfPicture(redBrush() + squares(1000, false, 0)), false},
        {"EMF: 1,000 squares each in a state of its own with a window origin",
         emfPicture(redBrush() + inStatesMoved), emfPicture(redBrush() + alikeMoved), false},
        {"EMF: 70,000 rectangles each in a state saved with one of two stock brushes", cycled(70000, 2, true),
         cycled(70000, 2, false), false},
        {"EMF: 3,000 rectangles each in a state saved with one of 30 stock brushes, pens and text colours",
         cycled(3000, 30, true), cycled(3000, 30, false), false},
        // A pattern brush selected after a state the library holds a copy of was restored: the state
        // saved then is another, and what is drawn after its restore is drawn with the pattern.
        {"EMF: a pattern brush in a state saved after one of a red brush",
         withRoomForFour(redBrush() + emfSaveDc() + emfEllipse(4, 4, 9, 9) + emfRestoreDc(-1) + emfPatternBrush(2, 0x0000FF00, 0x00FF0000)
                         + emfSaveDc() + emfEllipse(12, 4, 17, 9) + emfRestoreDc(-1) + rectangle),
         withRoomForFour(redBrush() + emfEllipse(4, 4, 9, 9) + emfPatternBrush(2, 0x0000FF00, 0x00FF0000) + emfEllipse(12, 4, 17, 9)
                         + rectangle),
         false},
        {"EMF: a pattern brush of one bit in a state saved after one of a red brush",
         withRoomForFour(redBrush() + emfSaveDc() + emfEllipse(4, 4, 9, 9) + emfRestoreDc(-1)
                         + emfPatternBrush(2, 0x00000000, 0x00FFFFFF, true) + emfSaveDc() + emfEllipse(12, 4, 17, 9) + emfRestoreDc(-1)
                         + rectangle),
         withRoomForFour(redBrush() + emfEllipse(4, 4, 9, 9) + emfPatternBrush(2, 0x00000000, 0x00FFFFFF, true) + emfEllipse(12, 4, 17, 9)
                         + rectangle),
         false},
        {"WMF: 100,000 saves each restored at once, then a rectangle",
         wmfOf(wmfRed + wmfSelectObject(0) + (wmfSaveDc() + wmfRestoreDc(-1)).repeated(100000) + wmfBox, 1440, 720, 1440, 1),
         wmfOf(wmfRed + wmfSelectObject(0) + wmfBox, 1440, 720, 1440, 1), true},
        {"WMF: 65,534 brushes no record selects, then a rectangle",
         wmfOf(wmfRed.repeated(65534) + wmfBox, 1440, 720, 1440, 65535), wmfOf(wmfBox, 1440, 720, 1440, 1), true},
        {"WMF: a red brush selected, then 20,000 made and deleted",
         wmfOf(wmfRed + wmfSelectObject(0) + (wmfGreen + wmfRecord(0x01F0, deleteOne.bytes())).repeated(20000) + wmfBox, 1440, 720,
               1440, 2),
         wmfOf(wmfRed + wmfSelectObject(0) + wmfBox, 1440, 720, 1440, 1), true},
        {"WMF: 2,000 brushes each selected for a square",
         wmfOf([&] {
             QByteArray records;
             for (int i = 0; i < 2000; ++i)
                 records += wmfSolidBrush(i % 2 ? 0x0000FF00 : 0x000000FF) + wmfSelectObject(i)
                            + wmfRectangle(100 + i % 50 * 24, 100 + i / 50 * 12, 110 + i % 50 * 24, 106 + i / 50 * 12);
             return records;
         }(), 1440, 720, 1440, 2000),
         wmfOf([&] {
             QByteArray records = wmfRed + wmfGreen;
             for (int i = 0; i < 2000; ++i)
                 records += wmfSelectObject(i % 2)
                            + wmfRectangle(100 + i % 50 * 24, 100 + i / 50 * 12, 110 + i % 50 * 24, 106 + i / 50 * 12);
             return records;
         }(), 1440, 720, 1440, 2), true},
        // The white brush stays selected, and in the table, until the first square's brush is.
        {"WMF: 4,000 brushes made first, then each selected for a square",
         wmfOf([&] {
             QByteArray records;
             for (int i = 0; i < 4000; ++i)
                 records += wmfSolidBrush(i % 2 ? 0x0000FF00 : 0x000000FF);
             for (int i = 0; i < 4000; ++i)
                 records += wmfSelectObject(i) + wmfRectangle(20 + i % 100 * 14, 20 + i / 100 * 17, 30 + i % 100 * 14, 30 + i / 100 * 17);
             return records;
         }(), 1440, 720, 1440, 4000),
         wmfOf([&] {
             QByteArray records = wmfRed + wmfGreen;
             for (int i = 0; i < 4000; ++i)
                 records += wmfSelectObject(i % 2) + wmfRectangle(20 + i % 100 * 14, 20 + i / 100 * 17, 30 + i % 100 * 14, 30 + i / 100 * 17);
             return records;
         }(), 1440, 720, 1440, 2), true},
        {"WMF: a brush deleted while selected, a pen made into its place",
         wmfOf(wmfRed + wmfSelectObject(0) + wmfRecord(0x01F0, deleteZero.bytes()) + wmfPen + wmfSelectObject(0) + wmfBox, 1440,
               720, 1440, 1),
         wmfOf(wmfRed + wmfSelectObject(0) + wmfPen + wmfSelectObject(1) + wmfBox, 1440, 720, 1440, 2), true},
        {"WMF: a brush in the place another was deleted from",
         wmfOf(wmfSolidBrush(0x00FF0000) + wmfRed + wmfRecord(0x01F0, deleteZero.bytes()) + wmfGreen + wmfSelectObject(0) + wmfBox,
               1440, 720, 1440, 2),
         wmfOf(wmfGreen + wmfSelectObject(0) + wmfBox, 1440, 720, 1440, 1), true},
        {"WMF: a pattern brush, then two brushes",
         wmfOf(wmfPattern + wmfRed + wmfGreen + wmfSelectObject(1) + wmfBox, 1440, 720, 1440, 3),
         wmfOf(wmfRed + wmfSelectObject(0) + wmfBox, 1440, 720, 1440, 1), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage alike = shown(c.alike);
        ASSERT_FALSE(alike.isNull());
        EXPECT_EQ(pixelsOtherwise(shown(c.file), alike), 0) << "pixels drawn otherwise";
    }
}

// A restore brings back every part of the mapping a state changed (each extent in every mode, each
// origin): what is drawn after the restore is what is drawn where the state was never left.
TEST(MetafileStates, WhatIsDrawnAfterARestoreIsDrawnAsWhereTheStateWasNeverLeft)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build has no metafile drawing program";
    // An anisotropic mapping with both origins moved, then what a state changes before its restore.
    const QByteArray mapping = emfRecord(17, {8}) + emfRecord(9, {100, 100}) + emfRecord(11, {60, 50}) + emfRecord(10, {-20, -10})
                               + emfRecord(12, {5, 7}) + emfEllipse(100, 5, 140, 45);
    const QByteArray after = emfRectangle(10, 10, 60, 40) + emfEllipse(70, 5, 90, 45);
    // An ellipse of no brush and no pen: the origins are handed before it, and it draws nothing.
    const QByteArray unseen = emfStockObject(5) + emfStockObject(8) + emfEllipse(0, 0, 5, 5);
    const struct {
        const char *what;
        QByteArray inside;
    } cases[] = {
        {"a window origin", emfRecord(10, {3, 4}) + unseen},
        {"a viewport origin", emfRecord(12, {9, 1}) + unseen},
        {"a window extent", emfRecord(9, {30, 70}) + unseen},
        {"a viewport extent scaled", emfRecord(31, {3, 2, 1, 2}) + unseen},
        // Every mode is handed as the anisotropic one of the extents GDI holds in it: MM_TEXT's of 1,
        // an isotropic one's with its viewport fitted.
        {"the mode", emfRecord(17, {1}) + unseen},
        {"the mode, both extents and both origins",
         emfRecord(17, {7}) + emfRecord(9, {7, 9}) + emfRecord(11, {11, 3}) + emfRecord(10, {1, 1}) + emfRecord(12, {2, 2}) + unseen},
        // What is never drawn with is never handed.
        {"the mode, both extents and both origins, nothing drawn",
         emfRecord(17, {7}) + emfRecord(9, {7, 9}) + emfRecord(11, {11, 3}) + emfRecord(10, {1, 1}) + emfRecord(12, {2, 2})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray file = emfPicture(redBrush() + mapping + emfSaveDc() + c.inside + emfRestoreDc(-1) + after);
        EXPECT_EQ(pixelsOtherwise(shown(file), shown(emfPicture(redBrush() + mapping + after))), 0) << "pixels drawn otherwise";
    }
}

// Settings a restore takes back with nothing drawn, made or selected after them (colours, modes,
// origins, the mapping, the world transform), in states saved by the hundred, change nothing GDI
// draws, with or without a move of the current position in each state; the mapping and colour set
// before the states hold after them.
TEST(MetafileStates, SettingsTakenBackByTheirRestoreChangeNothing)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build has no metafile drawing program";
    const QByteArray before = redBrush() + emfRecord(17, {8}) + emfRecord(9, {100, 100}) + emfRecord(11, {80, 60})
                              + emfRecord(10, {-20, -10}) + emfRecord(24, {0x00FF00});
    const QByteArray shapes = emfRectangle(10, 10, 60, 40) + emfEllipse(70, 5, 90, 45) + emfRoundRect(100, 50, 180, 90, 10, 10);
    const QByteArray moved = emfRecord(27, {0, 0});
    using Inside = std::function<QByteArray(int)>;
    const struct {
        const char *what;
        Inside inside;  // what the state saved for round i holds, its own saves and restores among it
    } cases[] = {
        {"colours, modes and the text alignment",
         [](int i) {
             return emfRecord(24, {i * 0x010101}) + emfRecord(25, {0xFF - i}) + emfRecord(18, {1 + i % 2}) + emfRecord(19, {1 + i % 2})
                    + emfRecord(20, {1 + i % 16}) + emfRecord(22, {i % 2 ? 24 : 0}) + emfRecord(13, {i, i});
         }},
        {"window and viewport origins", [](int i) { return emfRecord(10, {i, 2 * i}) + emfRecord(12, {i % 7, 3}); }},
        {"the map mode and the extents",
         [](int i) {
             return emfRecord(9, {100 + i, 50}) + emfRecord(11, {60, 40 + i}) + emfRecord(31, {2, 1, 3, 1}) + emfRecord(17, {1 + i % 8});
         }},
        {"world transforms", [](int i) { return emfSetScale(float(2 + i % 3)) + emfScaleBy(1.5f); }},
        {"states nested, restored one by one, at once and by depth",
         [](int i) {
             return emfRecord(24, {i}) + emfSaveDc() + emfRecord(10, {i, i}) + emfRestoreDc(-1) + emfRecord(12, {i, 1}) + emfSaveDc()
                    + emfSaveDc() + emfRecord(25, {i}) + emfRestoreDc(-2) + emfSaveDc() + emfRecord(17, {2}) + emfSaveDc()
                    + emfRecord(11, {1, i + 1}) + emfRestoreDc(2);
         }},
    };
    const QByteArray alike = emfPicture(before + shapes);
    const QImage drawnAlike = shown(alike);
    ASSERT_FALSE(drawnAlike.isNull());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray states, statesHanded;
        for (int i = 0; i < 300; ++i) {
            states += emfSaveDc() + c.inside(i) + emfRestoreDc(-1);
            statesHanded += emfSaveDc() + c.inside(i) + moved + emfRestoreDc(-1);
        }
        const QByteArray file = emfPicture(before + states + shapes), asBefore = emfPicture(before + statesHanded + shapes);
        EXPECT_EQ(pixelsOtherwise(shown(file), drawnAlike), 0) << "pixels drawn otherwise";
        EXPECT_EQ(pixelsOtherwise(shown(asBefore), drawnAlike), 0) << "pixels drawn otherwise with the states handed";
    }
}

// The mapping of logical units is GDI's: a scale of the window or viewport extents is the extents it
// makes, extents set or scaled in a mode of fixed units change nothing (not even once the mode is
// anisotropic), a mode of fixed units brings its own extents (MM_TEXT's of 1, the metric ones those of
// the picture's reference device, 1920 × 1080 pixels over 508 × 285 mm here) to an isotropic or
// anisotropic mode set after it, and a restore brings back the mapping GDI saved, whatever came
// before or between. Each picture draws as the same one written with the extents set outright and
// no state saved.
TEST(MetafileStates, TheMappingIsTheOneWindowsHolds)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build has no metafile drawing program";
    const auto mode = [](int m) { return emfRecord(17, {m}); };
    const QByteArray text = mode(1), lometric = mode(2), isotropic = mode(7), anisotropic = mode(8);
    const auto windowExtent = [](int x, int y) { return emfRecord(9, {x, y}); };
    const auto viewportExtent = [](int x, int y) { return emfRecord(11, {x, y}); };
    const auto windowOrigin = [](int x, int y) { return emfRecord(10, {x, y}); };
    const auto viewportOrigin = [](int x, int y) { return emfRecord(12, {x, y}); };
    const auto scaleWindow = [](int xn, int xd, int yn, int yd) { return emfRecord(32, {xn, xd, yn, yd}); };
    const auto scaleViewport = [](int xn, int xd, int yn, int yd) { return emfRecord(31, {xn, xd, yn, yd}); };
    const QByteArray save = emfSaveDc();
    const QByteArray shapes = redBrush() + emfRectangle(10, 10, 60, 40) + emfEllipse(70, 5, 90, 45);
    // SETWORLDTRANSFORM of a move, and of a scale with a move.
    const auto moved = [](float dx, float dy, float scale = 1) {
        ByteBuilder r;
        r.i32(35).i32(32).f32(scale).f32(0).f32(0).f32(scale).f32(dx).f32(dy);
        return r.bytes();
    };
    // SETWORLDTRANSFORM of a quarter turn (x to y, y to -x) and a move.
    const auto quarterTurn = [](float dx, float dy) {
        ByteBuilder r;
        r.i32(35).i32(32).f32(0).f32(1).f32(-1).f32(0).f32(dx).f32(dy);
        return r.bytes();
    };
    const QByteArray filled = redBrush() + emfStockObject(8);  // a red brush and no pen
    // A rectangle's path filled: no outline, which the library draws in the brush's colour a unit wide.
    const auto filledBox = [](int l, int t, int r, int b) {
        return emfRecord(EmfBeginPath) + emfRectangle(l, t, r, b) + emfRecord(EmfEndPath) + emfUsePath(EmfFillPath);
    };
    // A line from where the pen starts, in a black pen 3 wide.
    const QByteArray line = emfPen(2, 0, 3) + emfRecord(54, {93, 134});
    const struct {
        const char *what;
        QByteArray file, alike;
    } cases[] = {
        {"anisotropic: a window extent scaled, then a viewport origin in a state restored",
         anisotropic + scaleWindow(2, 2, 2, 1) + save + viewportOrigin(-38, 29) + emfRestoreDc(-1) + shapes,
         anisotropic + windowExtent(1, 2) + shapes},
        {"anisotropic: a viewport extent scaled, then origins in states nested, restored by depth",
         anisotropic + windowExtent(4, 4) + viewportExtent(4, 4) + scaleViewport(2, 1, 3, 2) + save + viewportOrigin(3, 3) + save
             + windowOrigin(1, 1) + emfRestoreDc(1) + shapes,
         anisotropic + windowExtent(4, 4) + viewportExtent(8, 6) + shapes},
        {"anisotropic: a viewport extent scaled", anisotropic + windowExtent(10, 10) + viewportExtent(10, 10) + scaleViewport(3, 1, 1, 2) + shapes,
         anisotropic + windowExtent(10, 10) + viewportExtent(30, 5) + shapes},
        {"anisotropic: extents scaled and origins moved in a state restored",
         anisotropic + windowExtent(10, 10) + viewportExtent(20, 20) + windowOrigin(5, 5) + save + scaleWindow(2, 1, 2, 1)
             + windowOrigin(-5, -5) + viewportOrigin(7, 7) + scaleViewport(1, 3, 1, 3) + emfRestoreDc(-1) + shapes,
         anisotropic + windowExtent(10, 10) + viewportExtent(20, 20) + windowOrigin(5, 5) + shapes},
        {"anisotropic: a scale of no denominator", anisotropic + windowExtent(2, 2) + scaleWindow(1, 0, 1, 0) + shapes,
         anisotropic + windowExtent(2, 2) + shapes},
        {"text: a viewport extent scaled, then set in a state restored, then anisotropic",
         text + scaleViewport(1, 2, 1, 2) + save + viewportExtent(1, 1) + emfRestoreDc(-1) + anisotropic + line,
         anisotropic + line},
        {"text: extents set, then anisotropic", text + windowExtent(3, 3) + viewportExtent(7, 7) + anisotropic + shapes,
         anisotropic + shapes},
        {"text between two anisotropic mappings", anisotropic + windowExtent(2, 2) + viewportExtent(3, 3) + text + anisotropic + shapes,
         anisotropic + shapes},
        {"text with extents set in a state restored to anisotropic",
         anisotropic + windowExtent(100, 100) + viewportExtent(60, 50) + save + text + windowExtent(7, 7) + viewportExtent(9, 9)
             + emfRestoreDc(-1) + shapes,
         anisotropic + windowExtent(100, 100) + viewportExtent(60, 50) + shapes},
        {"metric: its extents kept by anisotropic", lometric + windowExtent(5, 5) + anisotropic + viewportOrigin(0, 90) + shapes,
         anisotropic + windowExtent(5080, 2850) + viewportExtent(1920, -1080) + viewportOrigin(0, 90) + shapes},
        {"metric: in a state restored to anisotropic, its extents kept by anisotropic",
         anisotropic + windowExtent(3, 3) + save + lometric + scaleViewport(5, 1, 5, 1) + emfRestoreDc(-1) + lometric + anisotropic
             + viewportOrigin(0, 90) + shapes,
         anisotropic + windowExtent(5080, 2850) + viewportExtent(1920, -1080) + viewportOrigin(0, 90) + shapes},
        {"isotropic: a window extent scaled", isotropic + windowExtent(200, 200) + viewportExtent(150, 150) + scaleWindow(1, 2, 1, 2) + shapes,
         isotropic + windowExtent(100, 100) + viewportExtent(150, 150) + shapes},
        // A world transform moves in the units of the page, whatever mapping comes after it.
        {"anisotropic: a world transform that moves, then the window extent doubled",
         anisotropic + windowExtent(50, 50) + viewportExtent(100, 100) + moved(9, 3) + windowExtent(100, 100) + shapes,
         anisotropic + windowExtent(100, 100) + viewportExtent(100, 100) + moved(9, 3) + shapes},
        {"a world transform that moves and scales, then an anisotropic mapping",
         moved(-20, 30, 2) + anisotropic + windowExtent(50, 200) + viewportExtent(100, 100) + shapes,
         anisotropic + windowExtent(50, 200) + viewportExtent(100, 100) + moved(-20, 30, 2) + shapes},
        {"anisotropic: a world transform that moves, then text",
         anisotropic + windowExtent(50, 200) + viewportExtent(100, 100) + moved(9, 3) + text + shapes, moved(9, 3) + shapes},
        {"anisotropic: a world transform that moves, then another with other extents in a state restored",
         anisotropic + windowExtent(50, 50) + viewportExtent(100, 100) + moved(9, 3) + save + windowExtent(100, 100)
             + moved(40, 20) + emfRestoreDc(-1) + shapes,
         anisotropic + windowExtent(50, 50) + viewportExtent(100, 100) + moved(9, 3) + shapes},
        // A world transform turns the page as GDI turns it, whatever mapping follows it: a rectangle
        // turned a quarter and moved to x 40 to 60 and y 0 to 40 of the page.
        {"anisotropic: twice across, a quarter turn", anisotropic + windowExtent(100, 100) + viewportExtent(200, 100)
                                                          + quarterTurn(60, 0) + filled + filledBox(0, 0, 40, 20),
         filled + filledBox(80, 0, 120, 40)},
        {"anisotropic: up the page, a quarter turn", anisotropic + windowExtent(100, 100) + viewportExtent(100, -100) + viewportOrigin(0, 90)
                                                         + quarterTurn(60, 0) + filled + emfRectangle(0, 0, 40, 20),
         filled + emfRectangle(40, 50, 60, 90)},
        {"anisotropic: twice across, both origins moved, a quarter turn",
         anisotropic + windowExtent(100, 100) + viewportExtent(200, 100) + windowOrigin(-5, -3) + viewportOrigin(20, 10)
             + quarterTurn(60, 0) + filled + filledBox(0, 0, 40, 20),
         filled + filledBox(110, 13, 150, 53)},
        // Origins move what is drawn in every mode.
        {"text: a viewport origin", viewportOrigin(20, 10) + shapes,
         redBrush() + emfRectangle(30, 20, 80, 50) + emfEllipse(90, 15, 110, 55)},
        {"text: a window origin in a state restored, then another", windowOrigin(-5, -5) + save + windowOrigin(7, 7)
                                                                         + emfRestoreDc(-1) + windowOrigin(-20, -10) + shapes,
         redBrush() + emfRectangle(30, 20, 80, 50) + emfEllipse(90, 15, 110, 55)},
        // The corners of a rounded rectangle and the arc of a pie keep their radii wherever an origin moves them.
        {"anisotropic: rounded corners and a pie moved by both origins",
         anisotropic + windowExtent(100, 100) + viewportExtent(200, 200) + windowOrigin(-5, -3) + viewportOrigin(20, 10)
             + redBrush() + emfRoundRect(10, 10, 60, 40, 20, 14) + emfRecord(47, {65, 5, 95, 45, 95, 25, 65, 25}),
         anisotropic + windowExtent(100, 100) + viewportExtent(200, 200) + redBrush() + emfRoundRect(25, 18, 75, 48, 20, 14)
             + emfRecord(47, {80, 13, 110, 53, 110, 33, 80, 33})},
        {"text: rounded corners moved by the viewport origin", viewportOrigin(20, 10) + redBrush() + emfRoundRect(10, 10, 60, 40, 20, 14),
         redBrush() + emfRoundRect(30, 20, 80, 50, 20, 14)},
        {"metric: a viewport origin", lometric + viewportOrigin(0, 90) + shapes,
         anisotropic + windowExtent(5080, 2850) + viewportExtent(1920, -1080) + viewportOrigin(0, 90) + shapes},
        // GDI fits the viewport to the window in the isotropic mode, each axis keeping its sign.
        {"isotropic: a viewport wider than the window", isotropic + windowExtent(100, 100) + viewportExtent(200, 100) + shapes,
         anisotropic + windowExtent(100, 100) + viewportExtent(100, 100) + shapes},
        {"isotropic: the window set again after the viewport was fitted",
         isotropic + windowExtent(100, 100) + viewportExtent(200, 100) + windowExtent(100, 50) + shapes,
         anisotropic + windowExtent(100, 50) + viewportExtent(100, 50) + shapes},
        {"isotropic: up the page", isotropic + windowExtent(100, 100) + viewportExtent(100, -100) + viewportOrigin(0, 90) + shapes,
         anisotropic + windowExtent(100, 100) + viewportExtent(100, -100) + viewportOrigin(0, 90) + shapes},
        {"isotropic: up the page, a viewport scaled in a state restored",
         isotropic + windowExtent(200, 200) + viewportExtent(300, -100) + save + scaleViewport(3, 1, 1, 1) + emfRestoreDc(-1)
             + viewportOrigin(0, 90) + shapes,
         anisotropic + windowExtent(100, 100) + viewportExtent(50, -50) + viewportOrigin(0, 90) + shapes},
        {"isotropic: extents scaled in a state restored",
         isotropic + windowExtent(100, 100) + viewportExtent(150, 150) + save + scaleWindow(1, 2, 1, 2) + scaleViewport(3, 1, 3, 1)
             + emfRestoreDc(-1) + shapes,
         isotropic + windowExtent(100, 100) + viewportExtent(150, 150) + shapes},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage alike = shown(emfPicture(c.alike));
        ASSERT_FALSE(alike.isNull());
        EXPECT_EQ(pixelsOtherwise(shown(emfPicture(c.file)), alike), 0) << "pixels drawn otherwise";
    }
}

// A restore brings back the current position GDI saved with the state, in the logical units of the
// mapping it brings back with it: a line after the restore starts where the position was at the
// save, whichever state the restore names (counted back one or more, or by its depth), however the
// mapping changed between, and where the states restored are otherwise alike. Lines and curves
// drawn in the state moved the position too. A polyline keeps the position and POLYDRAW moves it, as
// GDI's do: a line after those starts where GDI's starts. Each picture draws as the same lines
// written with no state saved and the position moved outright.
TEST(MetafileStates, ARestoreBringsBackTheCurrentPosition)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build has no metafile drawing program";
    const auto move = [](int x, int y) { return emfRecord(27, {x, y}); };
    const auto line = [](int x, int y) { return emfRecord(54, {x, y}); };
    const QByteArray save = emfSaveDc();
    const auto restore = [](int level) { return emfRestoreDc(level); };
    // Logical units of twice the page's across and three times down, the window's origin moved.
    const QByteArray stretched = emfRecord(17, {8}) + emfRecord(9, {100, 100}) + emfRecord(11, {50, 33}) + emfRecord(10, {-30, -20});
    // POLYDRAW of lines to the points.
    const auto polyDraw = [](const QList<QPoint> &points) {
        ByteBuilder r;
        const int count = int(points.size()), padded = (count + 3) / 4 * 4;
        r.i32(56).i32(28 + 8 * count + padded).i32(0).i32(0).i32(0).i32(0).i32(count);
        for (const QPoint &p : points)
            r.i32(p.x()).i32(p.y());
        for (int i = 0; i < padded; ++i)
            r.u8(i < count ? 2 : 0);  // PT_LINETO
        return r.bytes();
    };
    const struct {
        const char *what;
        QByteArray records, alike;
    } cases[] = {
        {"restored counted back", move(10, 10) + save + move(180, 20) + restore(-1) + line(150, 80), move(10, 10) + line(150, 80)},
        {"restored two back", move(10, 10) + save + move(100, 50) + save + move(180, 20) + restore(-2) + line(150, 80),
         move(10, 10) + line(150, 80)},
        {"restored by its depth",
         move(10, 10) + save + move(40, 70) + save + move(180, 20) + save + move(100, 10) + restore(2) + line(150, 80),
         move(40, 70) + line(150, 80)},
        {"restored one back, then one further",
         move(10, 10) + save + move(40, 70) + save + move(180, 20) + restore(-1) + line(100, 20) + restore(-1) + line(150, 80),
         move(40, 70) + line(100, 20) + move(10, 10) + line(150, 80)},
        {"a mapping set between the save and the restore",
         move(10, 10) + save + stretched + move(30, 20) + line(60, 25) + restore(-1) + line(150, 80),
         stretched + move(30, 20) + line(60, 25) + emfRecord(17, {1}) + emfRecord(10, {0, 0}) + move(10, 10) + line(150, 80)},
        {"a mapping set before the save and changed between",
         stretched + move(50, 30) + save + emfRecord(17, {1}) + move(180, 90) + restore(-1) + line(200, 150),
         stretched + move(50, 30) + line(200, 150)},
        {"a mapping changed after the restore, before the line",
         move(10, 10) + save + move(180, 20) + restore(-1) + stretched + line(150, 80), stretched + move(10, 10) + line(150, 80)},
        {"states alike, each with a position of its own",
         move(10, 10) + save + move(180, 20) + restore(-1) + line(60, 80) + move(120, 10) + save + move(20, 20) + restore(-1)
             + line(180, 80),
         move(10, 10) + line(60, 80) + move(120, 10) + line(180, 80)},
        {"lines drawn in the state", move(10, 10) + save + line(100, 80) + restore(-1) + line(150, 20),
         move(10, 10) + line(100, 80) + move(10, 10) + line(150, 20)},
        {"a polyline after the move", move(10, 10) + emfPolyline16({QPoint(30, 80), QPoint(60, 70)}) + line(150, 80),
         emfPolyline16({QPoint(30, 80), QPoint(60, 70)}) + move(10, 10) + line(150, 80)},
        {"POLYDRAW after the move", move(10, 10) + polyDraw({QPoint(60, 20), QPoint(90, 40)}) + line(150, 80),
         move(10, 10) + polyDraw({QPoint(60, 20), QPoint(90, 40)}) + move(90, 40) + line(150, 80)},
    };
    const QByteArray pen = emfPen(2, 0, 3);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage alike = shown(emfPicture(pen + c.alike));
        ASSERT_FALSE(alike.isNull());
        EXPECT_EQ(pixelsOtherwise(shown(emfPicture(pen + c.records)), alike), 0) << "pixels drawn otherwise";
    }
}

// A picture whose states are saved far deeper than any drawing nests them costs the check no more
// than a picture of the states it keeps: the states beyond are saved by no one.
TEST(MetafileCheck, AFloodOfSavedStatesIsKeptNoDeeperThanStatesNest)
{
    using namespace platform::metafile;
    const QByteArray flood = emfPicture(redBrush() + emfSaveDc().repeated(2 * 1024 * 1024) + emfRectangle(10, 10, 60, 40));
    const auto *data = reinterpret_cast<const unsigned char *>(flood.constData());
    const double megabytes = testsupport::inChild([&] {
        testsupport::resetResidentPeak();
        const double before = testsupport::residentMegabytes();
        return emfIsSound(data, std::size_t(flood.size())) ? testsupport::peakResidentMegabytes() - before : -1.0;
    });
    EXPECT_GE(megabytes, 0) << "the check passes the picture";
    EXPECT_LT(megabytes, 4 * testsupport::kPeakAllowance) << "16 MB of states saved";

}

// A bitmap record may carry a PNG, which the converter hands on as it is: one of 16-bit colour with a
// transparent colour is drawn from its own samples, as the same picture without a transparent colour
// is (the colour here is black, which no pixel is), never from memory its reader left unwritten.
TEST(MetafileDrawing, ABitmapRecordsPngOfDeepColourWithATransparentColourShowsItsOwnPixels)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build has no metafile drawing program";
    PngSamples samples = deepColourWithKey(64, 64, 0, 0, 0, false);
    const QByteArray keyed = pngOfSamples(samples);
    samples.transparency.clear();
    const QByteArray plain = pngOfSamples(samples);
    const QImage drawn = shown(emfPicture(emfPngBitmap(10, 10, 128, 64, 64, 64, keyed)));
    const QImage alike = shown(emfPicture(emfPngBitmap(10, 10, 128, 64, 64, 64, plain)));
    ASSERT_FALSE(alike.isNull());
    ASSERT_EQ(drawn.size(), alike.size());
    int otherwise = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y), b = alike.pixel(x, y);
            otherwise += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                                   std::abs(qAlpha(a) - qAlpha(b))}) > 2 ? 1 : 0;
        }
    EXPECT_EQ(otherwise, 0) << "pixels drawn otherwise";
}