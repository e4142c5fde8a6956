// WMFs read as the EMFs Windows makes of them: each drawing (its mapping with and without the
// placeable header's box, the background mode over each kind of brush, text in the character set
// of its font, bitmaps of every depth, pattern brushes, the object table filled and refilled, saved
// states) against the same drawing written as an EMF by hand; and the bitmaps that do not hold
// together, which no library reads. Each fixture is built from the documented record layout.

#include "platform/picture/MetafileBitmap.h"
#include "platform/picture/MetafileCheck.h"
#include "platform/picture/MetafileRecords.h"
#include "platform/picture/MetafileWmf.h"
#include "platform/picture/PictureLoader.h"
#include "support/ByteBuilder.h"
#include "support/MetafileFixtures.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>

using platform::pictures::Kind;
using namespace testsupport;

namespace {

// The picture of a file, drawn; null when it is not shown.
QImage shownPicture(const QByteArray &file)
{
    const platform::pictures::Picture picture = platform::pictures::decodePicture(file);
    return picture.outcome == platform::pictures::Outcome::Shown ? picture.image : QImage();
}

// The colour at a point given as a fraction of the picture's width and height.
QRgb colourAt(const QImage &image, double x, double y)
{
    return image.pixel(std::min(image.width() - 1, int(x * image.width())), std::min(image.height() - 1, int(y * image.height())));
}

constexpr quint32 kRed = 0x000000FF, kGreen = 0x0000FF00, kBlue = 0x00FF0000, kYellow = 0x0000FFFF;

// A brush of the colour (0x00BBGGRR) made into the lowest free place of a WMF's table, or as
// object index of an EMF, and selected (place, index).
QByteArray wmfBrush(quint32 colour, int place) { return wmfSolidBrush(colour) + wmfSelectObject(place); }
QByteArray emfBrush(quint32 colour, int index) { return emfRecord(39, {index, 0, colour, 0}) + emfRecord(37, {index}); }

// The 8 × 8 bitmap of the depth, its left half red and its right half blue (a table of two colours,
// or of all sixteen at four bits; colours themselves at 24), and one of its size (a side of n).
QByteArray halves(int bits, int n = 8)
{
    const QList<quint32> two = {0x00FF0000, 0x000000FF};  // 0x00RRGGBB
    QList<quint32> table = bits == 24 ? QList<quint32>() : two;
    if (bits == 4)
        table += QList<quint32>(14, 0x00000000);
    return dibOf(n, n, bits, table, [&](int x, int) -> quint32 {
        if (bits == 24)
            return x < n / 2 ? 0x00FF0000u : 0x000000FFu;
        return x < n / 2 ? 0 : 1;
    });
}

// An 8 × 8 pattern of one bit a pixel: rows of red and of white by turns.
QByteArray stripes()
{
    return dibOf(8, 8, 1, {0x00FF0000, 0x00FFFFFF}, [](int, int y) -> quint32 { return quint32(y % 2); });
}

QByteArray sjis(const char *bytes) { return QByteArray(bytes); }

}  // namespace

// Every drawing of a WMF draws as the same drawing written as an EMF by hand: the EMF Windows
// makes of it, the placeable header's box drawn into the picture's frame (a WMF without it in its
// window, or where it draws), pixel for pixel.
TEST(MetafileWmf, AWmfDrawsAsTheEmfWindowsMakesOfIt)
{
    if (!platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no metafile library";
    const QList<int> box = {0, 0, 2880, 1440};  // two inches by one, 192 × 96 pixels at 96 an inch
    // Shapes across the page of a mapping: width units across, y down or (up) up.
    auto shapesW = [](int width, bool up) {
        const int k = width / 24, s = up ? -1 : 1;
        return wmfRectangle(2 * k, s * 2 * k, 10 * k, s * 9 * k) + wmfEllipse(13 * k, s * 2 * k, 22 * k, s * 10 * k);
    };
    auto shapesE = [](int width, bool up) {
        const int k = width / 24, s = up ? -1 : 1;
        return emfRectangle(2 * k, s * 2 * k, 10 * k, s * 9 * k) + emfEllipse(13 * k, s * 2 * k, 22 * k, s * 10 * k);
    };
    struct Case {
        QString what;
        QByteArray wmf, emf;
    };
    QList<Case> cases;
    // Each mapping mode, with the placeable header's box and without it (the window the file sets is
    // the picture's box then): how many units are across the picture in the mode, and whether y
    // goes up.
    const struct {
        int mode, across;
        bool up;
    } modes[] = {{1, 192, false}, {2, 508, true}, {3, 5080, true}, {4, 200, true}, {5, 2000, true}, {6, 2880, true},
                 {7, 2880, false}, {8, 2880, false}};
    for (const auto &m : modes) {
        for (bool placeable : {true, false}) {
            const QByteArray window = wmfWords(0x020B, {0, 0}) + wmfWords(0x020C, {1440, 2880});
            QByteArray wmf = (placeable ? QByteArray() : window) + wmfWords(0x0103, {m.mode});
            QByteArray emf = (placeable ? QByteArray() : emfRecord(10, {0, 0}) + emfRecord(9, {2880, 1440})) + emfRecord(17, {m.mode});
            if (m.mode >= 7) {
                wmf += window;
                emf += emfRecord(10, {0, 0}) + emfRecord(9, {2880, 1440});
            }
            cases.append({QStringLiteral("map mode %1%2").arg(m.mode).arg(placeable ? "" : ", no placeable header"),
                          wmfBare(wmf + wmfBrush(kRed, 0) + shapesW(m.across, m.up), box, 1440, 4, placeable),
                          emfOfBox(emf + emfBrush(kRed, 1) + shapesE(m.across, m.up), box)});
        }
    }
    // The commonest opening, and the mode set after the extent.
    cases.append({"anisotropic, then the window", wmfBare(wmfWords(0x0103, {8}) + wmfWords(0x020B, {0, 0}) + wmfWords(0x020C, {720, 1440})
                                                              + wmfBrush(kRed, 0) + shapesW(1440, false), box),
                  emfOfBox(emfRecord(17, {8}) + emfRecord(10, {0, 0}) + emfRecord(9, {1440, 720}) + emfBrush(kRed, 1) + shapesE(1440, false),
                           box)});
    cases.append({"the window, then isotropic", wmfBare(wmfWords(0x020B, {0, 0}) + wmfWords(0x020C, {720, 1440}) + wmfWords(0x0103, {7})
                                                            + wmfBrush(kRed, 0) + shapesW(1440, false), box),
                  emfOfBox(emfRecord(10, {0, 0}) + emfRecord(9, {1440, 720}) + emfRecord(17, {7}) + emfBrush(kRed, 1) + shapesE(1440, false),
                           box)});
    // Origins and extents: set, moved and scaled.
    cases.append({"window and viewport origins and extents",
                  wmfBare(wmfWords(0x0103, {8}) + wmfWords(0x020B, {100, 200}) + wmfWords(0x020C, {1440, 2880}) + wmfWords(0x020D, {5, 10})
                              + wmfWords(0x020E, {96, 192}) + wmfWords(0x020F, {-50, -100}) + wmfWords(0x0211, {3, 6})
                              + wmfWords(0x0410, {3, 2, 3, 2}) + wmfWords(0x0412, {4, 3, 4, 3}) + wmfBrush(kRed, 0)
                              + shapesW(2880, false),
                          box),
                  emfOfBox(emfRecord(17, {8}) + emfRecord(10, {200, 100}) + emfRecord(9, {2880, 1440}) + emfRecord(12, {10, 5})
                               + emfRecord(11, {192, 96}) + emfRecord(10, {100, 50}) + emfRecord(12, {16, 8})
                               + emfRecord(32, {2, 3, 2, 3}) + emfRecord(31, {3, 4, 3, 4}) + emfBrush(kRed, 1) + shapesE(2880, false),
                           box)});
    // A WMF without the placeable header that sets no window: drawn where it draws.
    cases.append({"no placeable header, no window", wmfBare(wmfBrush(kRed, 0) + wmfRectangle(0, 0, 1200, 1440) + wmfEllipse(1500, 0, 2880, 1000),
                                                            box, 1440, 4, false),
                  emfOfBox(emfBrush(kRed, 1) + emfRectangle(0, 0, 1200, 1440) + emfEllipse(1500, 0, 2880, 1000), box)});
    // The background mode over solid, hatched and pattern brushes.
    for (int mode : {1, 2}) {
        const QByteArray wmfBack = wmfWords(0x0201, {0xFF00, 0}) + wmfWords(0x0102, {mode});
        const QByteArray emfBack = emfRecord(25, {0x0000FF00}) + emfRecord(18, {mode});
        const QByteArray hatchW = wmfWords(0x02FC, {2, 0xFF, 0, 5}) + wmfSelectObject(0);
        const QByteArray hatchE = emfRecord(39, {1, 2, 0xFF, 5}) + emfRecord(37, {1});
        const QString how = mode == 1 ? QStringLiteral("transparent") : QStringLiteral("opaque");
        cases.append({"a solid brush, background " + how, wmfBare(wmfBack + wmfBrush(kRed, 0) + shapesW(1440, false), box),
                      emfOfBox(emfBack + emfBrush(kRed, 1) + shapesE(1440, false), box)});
        cases.append({"a hatched brush, background " + how, wmfBare(wmfBack + hatchW + shapesW(1440, false), box),
                      emfOfBox(emfBack + hatchE + shapesE(1440, false), box)});
        cases.append({"a pattern brush, background " + how, wmfBare(wmfBack + wmfDibBrush(stripes()) + wmfSelectObject(0) + shapesW(1440, false), box),
                      emfOfBox(emfBack + emfDibBrush(1, stripes()) + shapesE(1440, false), box)});
    }
    // Text in the character set of its font.
    cases.append({"text in character set 0", wmfBare(wmfFont("Arial", 0, -300) + wmfTextOut("AB", 200, 300) + wmfExtTextOut("Cd", 1400, 300), box),
                  emfOfBox(emfFont(1, utf16(QStringLiteral("Arial")), 0, -300) + emfText(utf16(QStringLiteral("AB")), 200, 300)
                               + emfText(utf16(QStringLiteral("Cd")), 1400, 300),
                           box)});
    cases.append({"text in character set 128",
                  wmfBare(wmfFont(sjis("\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e"), 128, -300)
                              + wmfTextOut(sjis("\x93\xfa\x96\x7b"), 200, 300) + wmfExtTextOut(sjis("\x8c\xea"), 1400, 300),
                          box),
                  emfOfBox(emfFont(1, utf16(QStringLiteral("ＭＳ ゴシック")), 128, -300) + emfText(utf16(QStringLiteral("日本")), 200, 300)
                               + emfText(utf16(QStringLiteral("語")), 1400, 300),
                           box)});
    // Bitmaps of each depth, stretched over a box and copied as they are (in MM_TEXT: a unit a pixel).
    for (int bits : {1, 4, 8, 24}) {
        cases.append({QStringLiteral("STRETCHDIB of %1 bits").arg(bits), wmfBare(wmfStretchDib(200, 200, 1000, 800, halves(bits)), box),
                      emfOfBox(emfStretchDib(200, 200, 1000, 800, halves(bits)), box)});
        cases.append({QStringLiteral("DIBBITBLT of %1 bits").arg(bits),
                      wmfBare(wmfWords(0x0103, {1}) + wmfDibBitBlt(20, 10, 32, 32, halves(bits, 32)), box),
                      emfOfBox(emfRecord(17, {1}) + emfBitBlt(20, 10, 32, 32, halves(bits, 32)), box)});
    }
    // The object table: three places filled, one freed and filled again (the lowest free place),
    // and a brush made with no place free, which GDI does not make.
    cases.append({"the object table filled, freed and refilled",
                  wmfBare(wmfSolidBrush(kRed) + wmfSolidBrush(kGreen) + wmfSolidBrush(kBlue) + wmfSelectObject(1) + wmfRectangle(100, 100, 600, 600)
                              + wmfRecord(0x01F0, QByteArray(2, '\0')) + wmfSolidBrush(kYellow) + wmfSolidBrush(kRed) + wmfSelectObject(0)
                              + wmfEllipse(700, 100, 1200, 600) + wmfSelectObject(2) + wmfRectangle(1300, 100, 1800, 600),
                          box, 1440, 3),
                  emfOfBox(emfRecord(39, {1, 0, kRed, 0}) + emfRecord(39, {2, 0, kGreen, 0}) + emfRecord(39, {3, 0, kBlue, 0})
                               + emfRecord(37, {2}) + emfRectangle(100, 100, 600, 600) + emfRecord(40, {1}) + emfRecord(39, {1, 0, kYellow, 0})
                               + emfRecord(37, {1}) + emfEllipse(700, 100, 1200, 600) + emfRecord(37, {3})
                               + emfRectangle(1300, 100, 1800, 600),
                           box, 1440, 4)});
    // Saved states restored counted back and by depth.
    cases.append({"states saved and restored",
                  wmfBare(wmfBrush(kRed, 0) + wmfSaveDc() + wmfBrush(kGreen, 1) + wmfWords(0x020B, {-100, -200}) + wmfSaveDc()
                              + wmfBrush(kBlue, 2) + wmfRectangle(100, 100, 600, 600) + wmfRestoreDc(-2) + wmfEllipse(700, 100, 1200, 600)
                              + wmfSaveDc() + wmfSelectObject(1) + wmfSaveDc() + wmfSelectObject(2) + wmfRestoreDc(1)
                              + wmfRectangle(1300, 100, 1800, 600),
                          box),
                  emfOfBox(emfBrush(kRed, 1) + emfSaveDc() + emfBrush(kGreen, 2) + emfRecord(10, {-200, -100}) + emfSaveDc()
                               + emfBrush(kBlue, 3) + emfRectangle(100, 100, 600, 600) + emfRestoreDc(-2) + emfEllipse(700, 100, 1200, 600)
                               + emfSaveDc() + emfRecord(37, {2}) + emfSaveDc() + emfRecord(37, {3}) + emfRestoreDc(-2)
                               + emfRectangle(1300, 100, 1800, 600),
                           box)});
    // Saves nested deeper than states nest: those past the depth save nothing, so fifty restores
    // go back to the state of the 207th save, and the origin is moved from there.
    {
        QByteArray wmf, emf;
        for (int i = 1; i <= 300; ++i) {
            wmf += wmfWords(0x020F, {0, 2}) + wmfSaveDc();
            emf += emfRecord(10, {2 * i, 0}) + emfSaveDc();
        }
        wmf += wmfRestoreDc(-1).repeated(50) + wmfWords(0x020F, {0, 0}) + wmfBrush(kRed, 0) + wmfRectangle(500, 100, 1000, 600);
        emf += emfRestoreDc(-1).repeated(50) + emfRecord(10, {414, 0}) + emfBrush(kRed, 1) + emfRectangle(500, 100, 1000, 600);
        cases.append({"300 nested saves, fifty restored, the origin moved after", wmfBare(wmf, box), emfOfBox(emf, box)});
    }
    // A header claiming far more objects than the file makes.
    cases.append({"a header claiming 65,535 objects", wmfBare(wmfBrush(kRed, 0) + shapesW(1440, false), box, 1440, 65535),
                  emfOfBox(emfBrush(kRed, 1) + shapesE(1440, false), box)});
    // A pen ten pixels wide of flat ends, mitred joins and dots, as drawing programs write their line
    // styles: drawn as the geometric pen of that style.
    {
        const QList<QPoint> corner = {{150, 1100}, {2000, 1100}, {2000, 300}, {2600, 300}};
        cases.append({"a wide pen of flat ends, mitred joins and dots",
                      wmfBare(wmfPen(0x2202, 150, 0) + wmfPolyline(corner), box),
                      emfOfBox(emfPen(1, 0x2202, 150, true) + emfPolyline16(corner), box)});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        const QImage alike = shownPicture(c.emf);
        ASSERT_FALSE(alike.isNull()) << "the EMF is not drawn";
        const QImage drawn = shownPicture(c.wmf);
        if (drawn.size() != alike.size()) {
            ADD_FAILURE() << "drawn at another size, or not at all";
            continue;
        }
        int otherwise = 0, white = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                otherwise += drawn.pixel(x, y) != alike.pixel(x, y) ? 1 : 0;
                white += alike.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
            }
        EXPECT_EQ(otherwise, 0) << "pixels drawn otherwise";
        EXPECT_LT(white, alike.width() * alike.height()) << "nothing drawn";
    }
}

namespace {

// The levels of the saves (0) and restores (their level) a WMF's EMF hands on.
std::vector<std::int32_t> savesAndRestoresHanded(const QByteArray &wmf)
{
    using namespace platform::metafile;
    std::vector<unsigned char> emf;
    const auto *data = reinterpret_cast<const unsigned char *>(wmf.constData());
    if (!wmfIsSound(data, std::size_t(wmf.size())) || !emfOfWmf(data, std::size_t(wmf.size()), emf)) {
        ADD_FAILURE() << "not read";
        return {};
    }
    std::vector<std::int32_t> levels;
    for (const EmfRecordSpan &r : emfRecords(emf.data(), emf.size())) {
        const std::uint32_t type = le32(&emf[r.at]);
        if (type == EMR_SAVEDC)
            levels.push_back(0);
        else if (type == EMR_RESTOREDC)
            levels.push_back(std::int32_t(le32(&emf[r.at + 8])));
    }
    return levels;
}

}  // namespace

// A WMF restores a state by its depth or counted back; an EMF counts back only, so a restore is
// handed on as the states it takes back, and one that names no saved state (level 0, a depth not
// saved, back past the first) changes nothing and is not handed on. Saves nested past the depth
// states nest save nothing, in what is handed on as in the origins the reader keeps, so that the
// two stay in step.
TEST(MetafileWmf, SavesAndRestoresAreHandedOnAsTheStatesTheyKeep)
{
    const QByteArray three = wmfSaveDc().repeated(3);
    const struct {
        const char *what;
        QByteArray records;
        std::vector<std::int32_t> handed;
    } cases[] = {
        {"restored to depth 1 of three", three + wmfRestoreDc(1), {0, 0, 0, -3}},
        {"restored to depth 3 of three", three + wmfRestoreDc(3), {0, 0, 0, -1}},
        {"restored two back", three + wmfRestoreDc(-2), {0, 0, 0, -2}},
        {"restored to depth 4 of three", three + wmfRestoreDc(4), {0, 0, 0}},
        {"restored four back of three", three + wmfRestoreDc(-4), {0, 0, 0}},
        {"restored to level 0", three + wmfRestoreDc(0), {0, 0, 0}},
        {"restored with nothing saved", wmfRestoreDc(-1) + wmfRestoreDc(1), {}},
        {"by depth, then back", three + wmfRestoreDc(2) + wmfSaveDc() + wmfRestoreDc(-2), {0, 0, 0, -2, 0, -2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(savesAndRestoresHanded(wmfBare(c.records)), c.handed);
    }
    // 300 nested saves, restored one by one: as many saves handed as states nest, each restored
    // once, and no restore more.
    const std::vector<std::int32_t> deep = savesAndRestoresHanded(wmfBare(wmfSaveDc().repeated(300) + wmfRestoreDc(-1).repeated(300)));
    std::vector<std::int32_t> nested(platform::metafile::kMostSavedStates, 0);
    nested.insert(nested.end(), platform::metafile::kMostSavedStates, -1);
    EXPECT_EQ(deep, nested);
}

// GDI's object table has the places the header counts, but the reader's holds only those the
// records take: the EMF's handle count is that of the places taken (and the system font's), however
// many the header claims; an object made with none of the header's places free is not made.
TEST(MetafileWmf, TheObjectTableHoldsThePlacesTheRecordsTake)
{
    using namespace platform::metafile;
    const struct {
        const char *what;
        QByteArray records;
        int objects;
        std::uint16_t handles;  // the EMF's: index 0, the places, the system font
        int brushes;            // made
    } cases[] = {
        {"one brush, 65,535 objects claimed", wmfSolidBrush(kRed), 65535, 3, 1},
        {"three brushes, 65,535 objects claimed", wmfSolidBrush(kRed).repeated(3), 65535, 5, 3},
        {"five brushes, three objects claimed", wmfSolidBrush(kRed).repeated(5), 3, 5, 3},
        {"no object, 65,535 claimed", wmfRectangle(0, 0, 100, 100), 65535, 2, 0},
        {"a brush, no object claimed", wmfSolidBrush(kRed) + wmfSelectObject(0), 0, 2, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray wmf = wmfBare(c.records, {0, 0, 1440, 720}, 1440, c.objects);
        std::vector<unsigned char> emf;
        ASSERT_TRUE(emfOfWmf(reinterpret_cast<const unsigned char *>(wmf.constData()), std::size_t(wmf.size()), emf));
        ASSERT_TRUE(emfIsSound(emf.data(), emf.size()));
        EXPECT_EQ(le16(&emf[56]), c.handles);
        int brushes = 0;
        for (const EmfRecordSpan &r : emfRecords(emf.data(), emf.size()))
            brushes += le32(&emf[r.at]) == EMR_CREATEBRUSHINDIRECT ? 1 : 0;
        EXPECT_EQ(brushes, c.brushes);
    }
}

// The opening drawing programs write (the anisotropic or isotropic mode, the window the placeable
// header's box, in either order) draws its shapes on the picture, and a solid brush under the
// transparent background mode fills at full strength: the mode touches only the gaps of hatches,
// dashes and text. Bitmaps of every depth are drawn.
TEST(MetafileWmf, TheOpeningsOfDrawingProgramsDrawTheirShapesAndBitmaps)
{
    if (!platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no metafile library";
    const QList<int> box = {0, 0, 2000, 1200};
    const QByteArray origin = wmfWords(0x020B, {0, 0}), extent = wmfWords(0x020C, {1200, 2000});
    const QByteArray shapes = wmfBrush(kRed, 0) + wmfRectangle(100, 100, 1000, 600) + wmfWords(0x0102, {1}) + wmfBrush(kBlue, 1)
                              + wmfEllipse(1100, 600, 1900, 1100);
    const struct {
        const char *what;
        QByteArray opening;
    } openings[] = {
        {"anisotropic, origin, extent", wmfWords(0x0103, {8}) + origin + extent},
        {"isotropic, origin, extent", wmfWords(0x0103, {7}) + origin + extent},
        {"origin, extent, anisotropic", origin + extent + wmfWords(0x0103, {8})},
        {"origin, extent, isotropic", origin + extent + wmfWords(0x0103, {7})},
    };
    for (const auto &o : openings) {
        SCOPED_TRACE(o.what);
        const QImage image = shownPicture(wmfBare(o.opening + shapes, box));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(colourAt(image, 550.0 / 2000, 350.0 / 1200), qRgb(255, 0, 0));
        EXPECT_EQ(colourAt(image, 1500.0 / 2000, 850.0 / 1200), qRgb(0, 0, 255));
        EXPECT_EQ(colourAt(image, 1500.0 / 2000, 300.0 / 1200), qRgb(255, 255, 255));
    }
    for (int bits : {1, 4, 8, 24}) {
        SCOPED_TRACE(bits);
        const QImage image = shownPicture(wmfBare(wmfWords(0x0103, {8}) + origin + extent + wmfStretchDib(0, 0, 2000, 1200, halves(bits)), box));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(colourAt(image, 0.2, 0.5), qRgb(255, 0, 0));
        EXPECT_EQ(colourAt(image, 0.8, 0.5), qRgb(0, 0, 255));
    }
}

// A bitmap a record carries is read only when it holds together; what does not is named here.
TEST(MetafileBitmap, ABitmapIsReadOnlyWhenItHoldsTogether)
{
    using namespace platform::metafile;
    const QByteArray good = halves(8);
    auto with = [&](int at, const QByteArray &bytes) {
        QByteArray d = good;
        d.replace(at, bytes.size(), bytes);
        return d;
    };
    auto le = [](qint64 v, int n) {
        QByteArray b;
        for (int i = 0; i < n; ++i)
            b.append(char(v >> (8 * i) & 0xFF));
        return b;
    };
    ByteBuilder core;  // a core header of 8 × 2 at one bit, its table of three bytes a colour, its rows
    core.i32(12).i16(8).i16(2).i16(1).i16(1).u8(0).u8(0).u8(0).u8(255).u8(255).u8(255).zeros(8);
    const struct {
        const char *what;
        QByteArray dib;
        std::uint32_t usage;
        bool sound;
    } cases[] = {
        {"8 bits, two colours", good, 0, true},
        {"1 bit", halves(1), 0, true},
        {"4 bits, a table of sixteen", halves(4), 0, true},
        {"24 bits", halves(24), 0, true},
        {"a core header", core.bytes(), 0, true},
        {"palette indexes", with(32, le(2, 4)).left(40 + 4) + good.mid(48), 1, true},
        {"ten zero bytes", QByteArray(10, '\0'), 0, false},
        {"a header of 20 bytes", with(0, le(20, 4)), 0, false},
        {"a header longer than the record", with(0, le(4000, 4)), 0, false},
        {"no width", with(4, le(0, 4)), 0, false},
        {"a width past the limit", with(4, le(70000, 4)), 0, false},
        {"no height", with(8, le(0, 4)), 0, false},
        {"two planes", with(12, le(2, 2)), 0, false},
        {"seven bits a pixel", with(14, le(7, 2)), 0, false},
        {"a compression of no kind", with(16, le(9, 4)), 0, false},
        {"run lengths of the wrong depth", with(16, le(2, 4)), 0, false},
        {"a colour usage of no kind", good, 3, false},
        {"a table of 256 colours in a record of two", with(32, le(0, 4)), 0, false},
        {"rows cut short", good.left(good.size() - 4), 0, false},
        {"a table cut short", good.left(40 + 4), 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t header = 0;
        EXPECT_EQ(packedDibIsSound(reinterpret_cast<const unsigned char *>(c.dib.constData()), std::size_t(c.dib.size()), c.usage, header),
                  c.sound);
    }
}

// A record whose bitmap does not hold together is left out, in a WMF and in an EMF, and the picture
// draws as Windows draws it, without that record: a pattern brush whose bitmap is ten zero bytes
// (which kept the WMF library busy for fifteen seconds), and bitmaps whose colour tables are cut
// short.
TEST(MetafileBitmap, ARecordWhoseBitmapDoesNotHoldTogetherIsLeftOut)
{
    using namespace platform::metafile;
    const QList<int> box = {0, 0, 2880, 1440};
    const QByteArray zeroBrush = wmfWords(0x0142, {5, 0}, QByteArray(10, '\0'));
    QByteArray shortTable = halves(8);
    shortTable[32] = char(200);  // 200 colours said, two there
    const QByteArray shape = wmfRectangle(200, 200, 1200, 1000);
    const QByteArray zeroWmf = wmfBare(wmfBrush(kRed, 0) + zeroBrush + wmfSelectObject(1) + shape, box);
    std::vector<unsigned char> emf;
    ASSERT_TRUE(emfOfWmf(reinterpret_cast<const unsigned char *>(zeroWmf.constData()), std::size_t(zeroWmf.size()), emf));
    for (const EmfRecordSpan &r : emfRecords(emf.data(), emf.size()))
        EXPECT_NE(le32(&emf[r.at]), std::uint32_t(EMR_CREATEDIBPATTERNBRUSHPT));
    // The EMF's own records of such bitmaps draw nothing, and the brush they would have made is
    // not there to select.
    const QByteArray badEmf = emfOfBox(emfBrush(kRed, 1) + emfDibBrush(2, shortTable) + emfRectangle(200, 200, 1200, 1000)
                                           + emfStretchDib(1300, 200, 1000, 800, shortTable),
                                       box);
    ASSERT_TRUE(emfIsSound(reinterpret_cast<const unsigned char *>(badEmf.constData()), std::size_t(badEmf.size())));
    if (!platform::pictures::metafilesSupported(Kind::Wmf))
        return;
    const QImage alike = shownPicture(emfOfBox(emfBrush(kRed, 1) + emfRectangle(200, 200, 1200, 1000), box));
    ASSERT_FALSE(alike.isNull());
    EXPECT_EQ(shownPicture(zeroWmf), alike);
    EXPECT_EQ(shownPicture(badEmf), alike);
    EXPECT_EQ(shownPicture(wmfBare(wmfBrush(kRed, 0) + wmfDibBrush(shortTable) + wmfSelectObject(1) + shape
                                   + wmfStretchDib(1300, 200, 1000, 800, shortTable),
                                   box)),
              alike);
}

// A bitmap of 1, 4 or 8 bits whose table is shorter than its depth and whose pixels name colours
// past it (in a WMF and in an EMF) draws those pixels black, as GDI does, and reads no colour from
// what follows its table.
TEST(MetafileBitmap, PixelsNamingColoursPastTheTableDrawBlack)
{
    using namespace platform::metafile;
    const QList<int> box = {0, 0, 2880, 1440};
    for (const int bits : {1, 4, 8}) {
        SCOPED_TRACE(bits);
        // One colour, red, said and there; the right half names the last colour of the depth.
        const QByteArray dib = dibOf(8, 8, bits, {0x00FF0000}, [bits](int x, int) -> quint32 { return x < 4 ? 0 : (1u << bits) - 1; });
        const QByteArray emfFile = emfOfBox(emfStretchDib(0, 0, 2880, 1440, dib), box);
        if (!platform::pictures::metafilesSupported(Kind::Wmf))
            continue;
        const QImage wmf = shownPicture(wmfBare(wmfStretchDib(0, 0, 2880, 1440, dib), box));
        const QImage emf = shownPicture(emfFile);
        for (const QImage &image : {wmf, emf}) {
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(colourAt(image, 0.2, 0.5) & 0xFFFFFF, 0xFF0000u);
            EXPECT_EQ(colourAt(image, 0.8, 0.5) & 0xFFFFFF, 0u) << "past the table";
        }
    }
}

// EXTTEXTOUT with ETO_PDY has two steps a character (across, then down): the EMF is handed both,
// with the flag; a record too short for them is handed no spacing and no flag, as an EMF's
// spacing must hold what its flag says.
TEST(MetafileWmf, TextWithStepsDownHandsThemOn)
{
    using namespace platform::metafile;
    constexpr int ETO_PDY = 0x2000;
    const QByteArray ab("AB");
    const struct {
        const char *what;
        QList<int> steps;
        bool pairs;  // the EMF's spacing, and its flag
    } cases[] = {
        {"a step across and one down for each character", {300, 0, 300, 40}, true},
        {"one step for each character only", {300, 300}, false},
        {"no spacing", {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray after = ab;
        for (int step : c.steps)
            after += char(step & 0xFF), after += char(step >> 8 & 0xFF);
        const QByteArray file = wmfBare(wmfWords(0x0A32, {100, 100, 2, ETO_PDY}, after));
        std::vector<unsigned char> emf;
        ASSERT_TRUE(emfOfWmf(reinterpret_cast<const unsigned char *>(file.constData()), std::size_t(file.size()), emf));
        EXPECT_TRUE(emfIsSound(emf.data(), emf.size()));
        bool seen = false;
        for (const EmfRecordSpan &r : emfRecords(emf.data(), emf.size())) {
            if (le32(&emf[r.at]) != std::uint32_t(EMR_EXTTEXTOUTA))
                continue;
            seen = true;
            const unsigned char *t = &emf[r.at];
            EXPECT_EQ((le32(t + 52) & ETO_PDY) != 0, c.pairs);
            EXPECT_EQ(le32(t + 72) != 0, c.pairs);
            if (c.pairs) {
                EXPECT_EQ(r.size, le32(t + 72) + 16u);
                EXPECT_EQ(std::int32_t(le32(t + le32(t + 72) + 12)), 40);
            }
        }
        EXPECT_TRUE(seen);
    }
}

namespace {

// A WMF of the box {0, 0, 1440, 720} at 1440 an inch whose records draw red over the right half,
// and an EMF of the same drawing, framed twice as large, that draws blue over the left half: what
// the picture shows tells which of the two was drawn.
const QList<int> kCarrierBox = {0, 0, 1440, 720};
QByteArray rightHalfRed() { return wmfBrush(kRed, 0) + wmfRectangle(720, 0, 1441, 721); }
QByteArray leftHalfBlue(QList<int> box = {0, 0, 2880, 1440})
{
    return emfOfBox(emfBrush(kBlue, 1) + emfRectangle(box[0], box[1], (box[0] + box[2]) / 2, box[3] + 1), box);
}
// The WMF carrying the chunks before its records, with the placeable header or with the window
// its records set.
QByteArray carrier(const QList<QByteArray> &chunks, bool placeable = true)
{
    const QByteArray window = placeable ? QByteArray() : wmfWords(0x020B, {0, 0}) + wmfWords(0x020C, {720, 1440});
    return wmfBare(chunks.join() + window + rightHalfRed(), kCarrierBox, 1440, 4, placeable);
}

// A chunk's field at the offset (from its record's start) set to the value.
QByteArray withField(QByteArray chunk, int at, quint32 value, int bytes = 4)
{
    for (int i = 0; i < bytes; ++i)
        chunk[at + i] = char(value >> (8 * i) & 0xFF);
    return chunk;
}
quint32 fieldOf(const QByteArray &chunk, int at)
{
    return quint32(uchar(chunk[at]) | uchar(chunk[at + 1]) << 8 | uchar(chunk[at + 2]) << 16 | quint32(uchar(chunk[at + 3])) << 24);
}
// The offsets of a chunk's fields in its record.
constexpr int kByteCount = 8, kChecksum = 22, kChunkCount = 28, kChunkBytes = 32, kRemaining = 36, kEmfBytes = 40;

}  // namespace

// A WMF that carries its EMF whole in comment escapes (as Windows and LibreOffice write them) draws
// that EMF, filling the frame the placeable header gives (or, without the header, the EMF's own
// frame, as Windows hands the EMF back as it is), whether it comes in one chunk or many.
TEST(MetafileWmf, AWmfDrawsTheEmfItCarriesWhole)
{
    if (!platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no metafile library";
    const QByteArray emf = leftHalfBlue();
    // The picture of the records alone: its size is the placeable header's.
    const QImage records = shownPicture(wmfBare(rightHalfRed(), kCarrierBox, 1440, 4));
    ASSERT_FALSE(records.isNull());
    ASSERT_EQ(colourAt(records, 0.75, 0.5), qRgb(255, 0, 0));
    const struct {
        const char *what;
        QByteArray wmf;
        QSize size;
    } cases[] = {
        {"in one chunk", carrier(emfChunks(emf)), records.size()},
        {"in chunks of 64 bytes", carrier(emfChunks(emf, 64)), records.size()},
        {"without the placeable header", carrier(emfChunks(emf), false), QSize(300, 150)},
        {"framed otherwise than the box", carrier(emfChunks(leftHalfBlue({0, 0, 1440, 1440}))), records.size()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = shownPicture(c.wmf);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(colourAt(image, 0.25, 0.5), qRgb(0, 0, 255));
        EXPECT_EQ(colourAt(image, 0.75, 0.5), qRgb(255, 255, 255));
    }
}

// The EMF is taken only when it is there whole and as it was written: every chunk present, in order,
// the first of the WMF's records, of sizes that agree with each other and the whole, the checksum
// holding, the bytes an EMF of the size they give. Otherwise the WMF's records are its drawing, as
// before.
TEST(MetafileWmf, AWmfWhoseEmfIsNotWholeDrawsItsRecords)
{
    if (!platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no metafile library";
    const QByteArray emf = leftHalfBlue();
    const QList<QByteArray> chunks = emfChunks(emf, 64);
    ASSERT_GE(chunks.size(), 4);
    const auto changed = [&chunks](int i, const std::function<QByteArray(const QByteArray &)> &change) {
        QList<QByteArray> p = chunks;
        p[i] = change(p[i]);
        return p;
    };
    QList<QByteArray> missing = chunks, swapped = chunks, truncatedChunks = emfChunks(emf.left(emf.size() - 20), 64);
    missing.removeAt(1);
    swapped.swapItemsAt(1, 2);
    QList<QByteArray> oneMore = chunks;
    for (QByteArray &p : oneMore)
        p = withField(p, kChunkCount, quint32(chunks.size() + 1));
    const struct {
        const char *what;
        QByteArray wmf;
    } cases[] = {
        {"the checksum broken",
         carrier(changed(0, [](const QByteArray &p) { return withField(p, kChecksum, fieldOf(p, kChecksum) ^ 0x0100, 2); }))},
        {"the checksum one less, the complement of the words' exclusive or",
         carrier(changed(0, [](const QByteArray &p) { return withField(p, kChecksum, fieldOf(p, kChecksum) - 1, 2); }))},
        {"a byte of the EMF changed",
         carrier(changed(2, [](const QByteArray &p) {
             QByteArray q = p;
             q[60] = char(q[60] ^ 0x01);  // the lowest bit of a word
             return q;
         }))},
        {"a chunk missing", carrier(missing)},
        {"chunks out of order", carrier(swapped)},
        {"the last chunk left out", carrier(chunks.mid(0, chunks.size() - 1))},
        {"a chunk more counted than there are", carrier(oneMore)},
        {"a chunk's byte count not its bytes'",
         carrier(changed(1, [](const QByteArray &p) { return withField(p, kByteCount, 34 + 62, 2); }))},
        {"a chunk's bytes not its record's", carrier(changed(1, [](const QByteArray &p) { return withField(p, kChunkBytes, 62); }))},
        {"the bytes remaining wrong",
         carrier(changed(2, [](const QByteArray &p) { return withField(p, kRemaining, fieldOf(p, kRemaining) + 4); }))},
        {"the EMF's size told otherwise in a later chunk",
         carrier(changed(3, [](const QByteArray &p) { return withField(p, kEmfBytes, fieldOf(p, kEmfBytes) + 100); }))},
        {"the EMF cut short of its end record", carrier(truncatedChunks)},
        {"a record before the chunks", wmfBare(wmfWords(0x0102, {1}) + chunks.join() + rightHalfRed(), kCarrierBox, 1440, 4)},
        {"an EMF without a frame", carrier(emfChunks(withField(withField(emf, 32, 0), 36, 0), 64))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = shownPicture(c.wmf);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(colourAt(image, 0.25, 0.5), qRgb(255, 255, 255));
        EXPECT_EQ(colourAt(image, 0.75, 0.5), qRgb(255, 0, 0));
    }
}

// The EMF a WMF carries is drawn within the allowance of its own bytes, not of the WMF's: a WMF made
// large around an EMF that costs more than its bytes allow is refused as that EMF is.
TEST(MetafileWmf, TheEmfAWmfCarriesCostsWhatItCostsAlone)
{
    if (!platform::pictures::metafilesSupported(Kind::Wmf) || !platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build has no metafile library";
    // Rectangles over the whole of a picture of 1,000 × 1,000 pixels: each fills a million.
    const QList<int> box = {0, 0, 9600, 9600};
    const auto rectangles = [&box](int n) {
        return emfOfBox(emfBrush(kBlue, 1) + emfRectangle(0, 0, 9600, 9600).repeated(n), box);
    };
    // Records of no cost that make the WMF ten times the bytes an allowance is given for.
    const QByteArray padding = wmfWords(0x0102, {1}).repeated(90000);
    for (const int n : {10, 200}) {
        SCOPED_TRACE(n);
        const QByteArray emf = rectangles(n);
        const bool drawnAlone = !shownPicture(emf).isNull();
        EXPECT_EQ(drawnAlone, n == 10);
        const QByteArray wmf = wmfBare(emfChunks(emf).join() + padding + rightHalfRed(), box, 1440, 4);
        ASSERT_GT(wmf.size(), 10 * 65536);
        EXPECT_EQ(!shownPicture(wmf).isNull(), drawnAlone);
    }
}
