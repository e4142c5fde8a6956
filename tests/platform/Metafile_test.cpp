// EMF pictures the converter used to lose whole for one record: shapes and text inside path brackets
// (how outlined text and clipped shapes are drawn), brackets never ended or ended twice, records the
// library gives up on; and pictures drawn with EMF+ records alone, which came out blank. Each
// fixture is built from the documented record layout.

#include "platform/MetafileCheck.h"
#include "platform/MetafileRepair.h"
#include "platform/PictureLoader.h"
#include "support/MetafileFixtures.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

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
        GTEST_SKIP() << "this build has no EMF library";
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
        // The library writes the clip path the same way as any; Qt SVG before 6.7 draws no clip
        // paths, so the rectangle may come out whole, but it comes out.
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

// A record out of place, which the library writes as half an element or gives up on, costs only
// itself: the shapes around it are drawn.
TEST(MetafilePaths, ARecordOutOfPlaceCostsOnlyItself)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build has no EMF library";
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
        // A record the library itself gives up on, ending its document there.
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

// EMF+ records are drawn by GDI+, which the converter does not have: a picture drawn with them alone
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
        GTEST_SKIP() << "this build has no EMF library";
    const platform::pictures::Picture refused = platform::pictures::decodePicture(only);
    EXPECT_EQ(refused.outcome, platform::pictures::Outcome::Unreadable);
    EXPECT_TRUE(refused.image.isNull());
    const QImage shown = platform::pictures::decode(dual);
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(red(at(shown, 96, 48)));
}

// What the converter takes from the library is only what the drawing process reads without an
// error; the check may refuse more, never less.
TEST(MetafileRepair, TheSvgCheckPassesOnlyWhatReadsWithoutAnError)
{
    const struct {
        const char *what;
        const char *svg;
        bool passes;
    } cases[] = {
        {"the library's document",
         "<?xml version=\"1.0\"  encoding=\"UTF-8\" standalone=\"no\"?>\n<svg version=\"1.1\" "
         "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"191\" height=\"95\">\n"
         "<g><defs><clipPath id=\"c\"><path d=\"M 0,0 L 5,5 Z\" /></clipPath></defs>"
         "<text x=\"1\" clip-path=\"url(#c)\" xml:space=\"preserve\">A &amp; &#x3042;</text><!-- x --></g>\n</svg>\n",
         true},
        {"a rectangle inside a path's data", "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"<rect x=\"1\"/> Z \"/></svg>", false},
        {"a path left open", "<svg xmlns=\"http://www.w3.org/2000/svg\"><g><path d=\"M 1,1 L 2,2 </g></svg>", false},
        {"an element closed under another name", "<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\"><svg:clipPath></clipPath></svg:svg>", false},
        {"a prefix never declared", "<svg><svg:g/></svg>", false},
        {"an attribute twice", "<svg x=\"1\" x=\"2\"/>", false},
        {"an attribute twice under two prefixes",
         "<svg xmlns:a=\"urn:x\" xmlns:b=\"urn:x\" a:x=\"1\" b:x=\"2\"/>", false},
        {"an entity of its own", "<svg>&ent;</svg>", false},
        {"a character XML does not carry", "<svg>&#1;</svg>", false},
        {"a control character", "<svg>\x01</svg>", false},
        {"broken UTF-8", "<svg>\xE3\x81</svg>", false},
        {"a document type", "<!DOCTYPE svg><svg/>", false},
        {"two roots", "<svg/><svg/>", false},
        {"text after the root", "<svg/>x", false},
        {"a declaration of another version", "<?xml version=\"1.1\"?><svg/>", false},
        {"the end of a CDATA section in text", "<svg>]]></svg>", false},
        {"a CDATA section", "<svg><![CDATA[<&>]]></svg>", true},
        {"single quotes and spaces", "<svg a = 'x' ></svg >", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::metafile::svgIsWellFormed(c.svg), c.passes);
        if (c.passes) {
            QXmlStreamReader reader{QByteArray(c.svg)};
            reader.setNamespaceProcessing(true);
            while (!reader.atEnd())
                reader.readNext();
            EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        }
    }
}
