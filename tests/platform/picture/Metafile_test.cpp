// EMF pictures the converter used to lose whole for one record: shapes and text inside path brackets
// (how outlined text and clipped shapes are drawn), brackets never ended or ended twice, records the
// library gives up on, states restored that were never saved; pictures drawn with EMF+ records
// alone, which came out blank; drawing far outside a picture's frame, which Qt would rasterize row by
// row however far it reached; and pictures the libraries drew otherwise than Windows (states
// restored, the default objects) or at a cost beyond their bytes (floods of saved states). Each
// fixture is built from the documented record layout.

#include "platform/picture/MetafileCheck.h"
#include "platform/picture/MetafileRecords.h"
#include "platform/picture/MetafileRepair.h"
#include "platform/picture/MetafileSvg.h"
#include "platform/picture/MetafileWmf.h"
#include "platform/picture/PictureLoader.h"
#include "support/ByteBuilder.h"
#include "support/MetafileFixtures.h"
#include "support/PictureFixtures.h"
#include "support/ResidentMemory.h"

#include <QFile>
#include <QPainter>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPicture>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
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
// it, without the object); the EMF handed on counts what it holds. A record that does not fit in
// the bytes, or no end record, still refuses the file.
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
        if (c.sound) {
            // What is handed on after the check counts what it holds, and holds together.
            std::vector<unsigned char> handed;
            if (c.kind == Kind::Wmf)
                ASSERT_TRUE(emfOfWmf(data, size, handed));
            else
                handed = emfWithCountsOfItsRecords(data, size);
            ASSERT_TRUE(emfIsSound(handed.data(), handed.size()));
            const std::vector<EmfRecordSpan> records = emfRecords(handed.data(), handed.size());
            EXPECT_EQ(le32(&handed[48]), handed.size());
            EXPECT_EQ(le32(&handed[52]), records.size());
            EXPECT_EQ(records.back().at + records.back().size, handed.size());
            for (const EmfRecordSpan &r : records) {
                const std::uint32_t type = le32(&handed[r.at]);
                if (type == EMR_CREATEBRUSHINDIRECT || type == EMR_SELECTOBJECT) {
                    EXPECT_LT(le32(&handed[r.at + 8]) & 0x7FFFFFFFu, le16(&handed[56])) << "an object past the handle table";
                }
            }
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

namespace {

// What drawing an SVG over a picture of width × height pixels hands to the painter, in its
// coordinates: the bounds of everything drawn.
QRect drawnBounds(const QByteArray &svg, int width, int height)
{
    QPicture recording;
    QPainter painter(&recording);
    EXPECT_TRUE(platform::pictures::drawSvg(svg, painter, QRectF(0, 0, width, height)));
    painter.end();
    return recording.boundingRect();
}

}  // namespace

// Shapes, pens and text reaching far beyond the picture are cut at a margin as large as the picture
// before they are drawn: Qt rasterizes every row a shape spans, seen or not, so that a line to
// y = 4,390,912 took seconds. What shows is the same as the shape ending just beyond the picture.
TEST(MetafileDrawing, WhatLiesFarOutsideThePictureIsCutBeforeItIsDrawn)
{
    const auto svg = [](const QByteArray &body) {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"191\" height=\"95\">" + body + "</svg>";
    };
    const QByteArray line = "stroke=\"#000\" stroke-width=\"2\" fill=\"none\"";
    const struct {
        const char *what;
        QByteArray far, near;
    } cases[] = {
        {"a line down to y = 4,390,912", "<path d=\"M 10,10 L 10,4390912\" " + line + "/>",
         "<path d=\"M 10,10 L 10,120\" " + line + "/>"},
        // The dashes fall where they fell: 4,390,903 units before y = -10 are one past a whole
        // number of the nine-unit pattern.
        {"a dashed line from far above", "<path d=\"M 30,-4390913 L 30,90\" stroke-dasharray=\"6,3\" " + line + "/>",
         "<path d=\"M 30,-10 L 30,90\" stroke-dasharray=\"6,3\" stroke-dashoffset=\"1\" " + line + "/>"},
        {"a band far wider than the picture", "<rect x=\"-4000000\" y=\"40\" width=\"8000000\" height=\"10\" fill=\"#f00\"/>",
         "<rect x=\"-20\" y=\"40\" width=\"240\" height=\"10\" fill=\"#f00\"/>"},
        {"a circle whose edge crosses the picture",
         "<circle cx=\"95\" cy=\"-4000000\" r=\"4000040\" fill=\"#00f\" stroke=\"#000\" stroke-width=\"3\"/>", {}},
        {"a pen far wider than the picture",
         "<path d=\"M 100,50 L 110,50\" stroke=\"#00f\" stroke-width=\"20000\" stroke-linecap=\"butt\"/>",
         "<rect x=\"100\" y=\"-20\" width=\"10\" height=\"140\" fill=\"#00f\"/>"},
        {"text far below", "<text x=\"10\" y=\"4000000\" font-size=\"40\">far</text>", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Within the margin as large as the picture that is drawn as it is, and a pen's width.
        const QRect drawn = drawnBounds(svg(c.far), 300, 150);
        EXPECT_TRUE(drawn.isNull() || QRect(-350, -350, 1000, 850).contains(drawn))
            << drawn.x() << "," << drawn.y() << " " << drawn.width() << " x " << drawn.height();
        if (c.near.isNull())
            continue;
        const QImage far = platform::pictures::renderSvg(svg(c.far), 2, 1, 2480);
        const QImage near = platform::pictures::renderSvg(svg(c.near), 2, 1, 2480);
        ASSERT_EQ(far.size(), QSize(300, 150));
        int differ = 0;
        for (int y = 0; y < far.height(); ++y)
            for (int x = 0; x < far.width(); ++x)
                differ += std::abs(qGray(far.pixel(x, y)) - qGray(near.pixel(x, y))) > 3 ? 1 : 0;
        EXPECT_EQ(differ, 0);
    }
}

// Metafiles of four lines from their frame to far below it (y = 4,390,912 in an EMF; y = 32,767 in a
// WMF whose frame is 10 units high): the converter's SVG reaches the drawing as it is, and the
// drawing goes no further than the picture; the part of each line inside the frame shows.
TEST(MetafileDrawing, LinesFarBeyondTheFrameDrawWhatIsInside)
{
    QByteArray emfLines, wmfLines;
    for (int i = 0; i < 4; ++i) {
        emfLines += emfRecord(27, {10 + 40 * i, 10}) + emfRecord(54, {10 + 40 * i, 4390912});
        ByteBuilder w;
        w.i32(5).i16(0x0214).i16(1).i16(2 + 4 * i);      // MOVETO y, x
        w.i32(5).i16(0x0213).i16(32767).i16(2 + 4 * i);  // LINETO y, x
        wmfLines += w.bytes();
    }
    const struct {
        const char *what;
        Kind kind;
        QByteArray bytes;
        double first, step;  // where the lines are, in widths of the picture
    } cases[] = {
        {"EMF", Kind::Emf, emfPicture(emfLines), 10.0 / 192, 40.0 / 192},
        {"WMF", Kind::Wmf, wmfOf(wmfLines, 20, 10, 20), 2.0 / 20, 4.0 / 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (!platform::pictures::metafilesSupported(c.kind))
            continue;
        const platform::pictures::Picture shown = platform::pictures::decodePicture(c.bytes);
        ASSERT_EQ(shown.outcome, platform::pictures::Outcome::Shown);
        const QImage &image = shown.image;
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("lines")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(c.bytes) == c.bytes.size());
        file.close();
        const QByteArray svg = platform::pictures::drawableSvg(platform::pictures::convertMetafile(file.fileName(), c.kind));
        ASSERT_FALSE(svg.isEmpty());
        const QRect drawn = drawnBounds(svg, image.width(), image.height());
        const int margin = std::max(image.width(), image.height()) + 50;
        EXPECT_TRUE(image.rect().adjusted(-margin, -margin, margin, margin).contains(drawn)) << drawn.y() << " + " << drawn.height();
        // Down each line from a fifth of the height, dark; between the lines, nothing.
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const int x = int((c.first + c.step * i) * image.width());
            for (int y = image.height() / 5; y < image.height(); y += 3) {
                int darkest = 255;
                for (int dx = -2; dx <= 2; ++dx)
                    darkest = std::min(darkest, qGray(image.pixel(std::clamp(x + dx, 0, image.width() - 1), y)));
                EXPECT_LT(darkest, 160) << "at " << y;
                EXPECT_TRUE(white(image.pixel(x + int(c.step * image.width() / 2), y))) << "at " << y;
            }
        }
    }
}

namespace {

// A device of a picture of width × height pixels at 150 dots per inch (1 × 4 inches unless given)
// that keeps the tallest straight slanted edge of what it is given to draw (a filled shape's or a
// pen's path), in its rows; and of each shape, the rows its edges cross (the edge back to each
// figure's start among them): the most in one call, and all. What Qt's rasterizer does with a shape
// grows with those rows, and faster when one call holds many edges to a row.
class SlantedEdges : public QPaintDevice {
public:
    SlantedEdges(int width = 150, int height = 600) : m_width(width), m_height(height) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    double tallest() const { return m_engine.tallest; }
    double most() const { return m_engine.most; }
    double all() const { return m_engine.all; }
    double pixels() const { return m_engine.pixels; }
    // Whether anything drawn reached the device, as edges or as pixels.
    bool reached() const { return all() > 0 || pixels() > 0; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_width;
        case PdmHeight: return m_height;
        case PdmWidthMM: return m_width * 254 / 1500;
        case PdmHeightMM: return m_height * 254 / 1500;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 150;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState &s) override
        {
            if (s.state() & DirtyTransform)
                transform = s.transform();
        }
        void drawPath(const QPainterPath &path) override
        {
            if (state->pen().style() == Qt::NoPen && state->brush().style() == Qt::NoBrush)
                return;
            // A fill closes each figure with an edge back to its start.
            const bool filled = state->brush().style() != Qt::NoBrush;
            double rows = 0;
            for (QPolygonF points : transform.map(path).toSubpathPolygons()) {
                if (points.isEmpty())
                    continue;
                rows += std::abs(points.last().y() - points.first().y());
                if (filled)
                    points.append(points.first());
                for (qsizetype i = 1; i < points.size(); ++i) {
                    rows += std::abs(points[i].y() - points[i - 1].y());
                    if (points[i].x() != points[i - 1].x())
                        tallest = std::max(tallest, std::abs(points[i].y() - points[i - 1].y()));
                }
            }
            most = std::max(most, rows);
            all += rows;
        }
        void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
        {
            QPainterPath path(points[0]);
            for (int i = 1; i < count; ++i)
                path.lineTo(points[i]);
            drawPath(path);
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &sr) override { pixels += sr.width() * sr.height(); }
        void drawImage(const QRectF &, const QImage &, const QRectF &sr, Qt::ImageConversionFlags) override
        {
            pixels += sr.width() * sr.height();
        }
        QTransform transform;
        double tallest = 0, most = 0, all = 0, pixels = 0;
    };
    int m_width, m_height;
    mutable Engine m_engine;
};

// An SVG document of width × height units (its own size in pixels) holding body.
QByteArray svgOf(int width, int height, const QByteArray &body)
{
    const QByteArray w = QByteArray::number(width), h = QByteArray::number(height);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" + w
           + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">" + body + "</svg>";
}

QByteArray tallSvg(const QByteArray &body) { return svgOf(100, 400, body); }

// Slanted shapes down a picture 1 × 4 inches: strokes with round, square and flat ends, joins, dashes,
// transformed, each with a pen wider than a pixel; and fills.
const struct {
    const char *what;
    QByteArray body;
    bool slanted;  // a long slanted edge Qt fills (a shape's, or its stroke's outline)
} kTallShapes[] = {
    {"round ends, 1.2 wide", "<path d=\"M 5.3,3.1 L 93.7,396.2\" stroke=\"#123\" stroke-width=\"1.2\" stroke-linecap=\"round\" fill=\"none\"/>", true},
    {"round ends, 3 wide, a line", "<line x1=\"80\" y1=\"2\" x2=\"10.5\" y2=\"398\" stroke=\"#a00\" stroke-width=\"3\" stroke-linecap=\"round\"/>", true},
    {"round ends, 9 wide, half transparent", "<path d=\"M 20,10 L 60.25,390\" stroke=\"#00f\" stroke-opacity=\"0.5\" stroke-width=\"9\" stroke-linecap=\"round\" fill=\"none\"/>", true},
    {"nearly upright", "<path d=\"M 50,5 L 50.3,395\" stroke=\"#000\" stroke-width=\"4\" stroke-linecap=\"round\" fill=\"none\"/>", true},
    {"square ends, mitred joins", "<polyline points=\"5,5 90,200 12,395 95,390\" stroke=\"#060\" stroke-width=\"2.5\" stroke-linecap=\"square\" stroke-linejoin=\"miter\" fill=\"none\"/>", true},
    {"flat ends, round joins, a path", "<path d=\"M 5,395 L 50,5 L 95,395\" stroke=\"#000\" stroke-width=\"6\" stroke-linejoin=\"round\" fill=\"none\"/>", true},
    {"a polyline back to its start", "<polyline points=\"10,10 90,380 20,300 10,10\" stroke=\"#000\" stroke-width=\"5\" stroke-linejoin=\"bevel\" fill=\"none\"/>", false},
    {"a polygon with bevelled joins", "<polygon points=\"10,390 50,8 92,300\" fill=\"none\" stroke=\"#333\" stroke-width=\"3\" stroke-linejoin=\"bevel\"/>", true},
    {"a filled polygon", "<polygon points=\"10,390 50,8 92,300\" fill=\"#fc0\" fill-opacity=\"0.7\" stroke=\"#333\" stroke-width=\"3\"/>", true},
    {"a filled path closed by a long edge", "<path d=\"M 5,5 L 15,15 L 25,25 L 35,35 L 45,45 L 55,55 L 65,65 L 75,75 L 85,85 L 95,95 L 95,395\" fill=\"#08f\"/>", true},
    {"a filled path, even-odd", "<path d=\"M 5,5 L 95,395 L 5,395 L 95,5 Z\" fill=\"#0a0\" fill-rule=\"evenodd\"/>", true},
    {"a filled polyline with flat ends", "<polyline points=\"10,10 90,390 50,390\" fill=\"#f0f\" stroke=\"#000\" stroke-width=\"2\"/>", true},
    {"long dashes, round ends", "<path d=\"M 10,5 L 90,395\" stroke=\"#000\" stroke-width=\"2\" stroke-dasharray=\"60,7\" stroke-linecap=\"round\" fill=\"none\"/>", true},
    {"short dashes, round ends", "<path d=\"M 90,5 L 10,395\" stroke=\"#000\" stroke-width=\"2\" stroke-dasharray=\"3,2\" stroke-linecap=\"round\" fill=\"none\"/>", true},
    {"short dashes, a lone line with flat ends", "<path d=\"M 90,5 L 10,395\" stroke=\"#000\" stroke-width=\"2\" stroke-dasharray=\"3,2\" fill=\"none\"/>", false},
    {"a rotated rectangle", "<rect x=\"30\" y=\"20\" width=\"20\" height=\"300\" transform=\"rotate(8 40 170)\" fill=\"#ccf\" stroke=\"#909\" stroke-width=\"2\"/>", true},
    {"a skewed line", "<g transform=\"skewX(10)\"><path d=\"M 5,5 L 20,390\" stroke=\"#000\" stroke-width=\"3\" stroke-linecap=\"round\" fill=\"none\"/></g>", true},
    {"flat ends, a lone line", "<line x1=\"5\" y1=\"5\" x2=\"95\" y2=\"395\" stroke=\"#000\" stroke-width=\"3\"/>", false},
    {"a long line and a curve", "<path d=\"M 5,5 L 90,380 C 120,400 0,420 20,300\" stroke=\"#000\" stroke-width=\"3\" stroke-linecap=\"round\" fill=\"none\"/>", true},
    {"a long line and a curve, magnified", "<g transform=\"scale(8)\"><path d=\"M 1,1 L 11,48 C 15,50 0,52 2,37\" stroke=\"#000\" stroke-width=\"0.4\" stroke-linejoin=\"round\" stroke-linecap=\"round\" fill=\"none\"/></g>", true},
    {"a curve", "<path d=\"M 5,5 C 200,100 -100,300 95,395\" stroke=\"#000\" stroke-width=\"3\" fill=\"none\"/>", false},
};

}  // namespace

// Qt's antialiased rasterizer walks a slanted edge row by row once for every band of a few dozen rows
// the shape spans, so that a stroke as tall as a page took fifty times its pixels. Long slanted
// shapes reach the painter with edges of a few dozen rows; strokes as the outline Qt would fill.
TEST(MetafileDrawing, LongSlantedShapesReachThePainterInShortEdges)
{
    for (const auto &c : kTallShapes) {
        SCOPED_TRACE(c.what);
        if (!c.slanted)
            continue;
        SlantedEdges device;
        QPainter painter(&device);
        ASSERT_TRUE(platform::pictures::drawSvg(tallSvg(c.body), painter, QRectF(0, 0, 150, 600)));
        painter.end();
        EXPECT_GT(device.tallest(), 0);
        EXPECT_LE(device.tallest(), 72);
    }
}

// ... and draw what Qt draws of them, to a grey level or two: where an edge is split, the point is
// one of the rasterizer's grid on the edge or as near to it as the grid comes there.
TEST(MetafileDrawing, LongSlantedShapesDrawAsQtDrawsThem)
{
    for (const auto &c : kTallShapes) {
        SCOPED_TRACE(c.what);
        const QByteArray svg = tallSvg(c.body);
        const QImage drawn = platform::pictures::renderSvg(svg, 1, 4, 2480);
        ASSERT_EQ(drawn.size(), QSize(150, 600));
        QImage direct(drawn.size(), QImage::Format_ARGB32_Premultiplied);
        direct.fill(Qt::white);
        {
            QSvgRenderer renderer(svg);
            QPainter painter(&direct);
            renderer.render(&painter, QRectF(0, 0, 150, 600));
        }
        int most = 0, inked = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb a = drawn.pixel(x, y), b = direct.pixel(x, y);
                most = std::max({most, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                inked += qGray(b) < 250 ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 300);
        EXPECT_LE(most, 2);
    }
}

namespace {

// The SVG drawn by Qt SVG straight onto a picture of the size given, white before.
QImage drawnByQt(const QByteArray &svg, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QSvgRenderer renderer(svg);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

// The most two pictures of one size differ by in a colour channel; with levels given, how many pixels
// differ by more than that.
int mostDifference(const QImage &a, const QImage &b, int levels = -1)
{
    int most = 0, beyond = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            most = std::max(most, d);
            beyond += d > levels ? 1 : 0;
        }
    return levels < 0 ? most : beyond;
}

QByteArray frameSvg(const QByteArray &body) { return svgOf(200, 100, body); }

// A PNG of four by three pixels in four colours, as an SVG image's address.
QByteArray pngAddress()
{
    QImage image(4, 3, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(200, 0, 0), qRgb(0, 150, 0), qRgb(0, 0, 220), qRgb(240, 200, 0)};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, colours[(x + y) % 4]);
    return "data:image/png;base64," + testsupport::encoded(image, "PNG").toBase64();
}

}  // namespace

// Shapes that cross the frame's edges are drawn as Qt draws them: dashes where they fall, a polyline
// back to its start with two ends there, an image's edge pixels. Only what reaches far beyond the
// frame is cut, and there each run keeps its dashes, a closed figure's first and last runs stay
// apart and a polyline stays open, so that what shows is what Qt draws of the whole.
TEST(MetafileDrawing, ShapesCrossingTheFrameDrawAsQtDrawsThem)
{
    const QByteArray pen = " fill=\"none\" stroke=\"#000\" stroke-width=\"2\"";
    // Where a cut run begins far off, its ends and joins may differ from Qt's by a pixel or two.
    const struct {
        const char *what;
        QByteArray body;
        int beyond;  // pixels more than eight grey levels from what Qt draws
    } cases[] = {
        {"a dashed polygon", "<polygon points=\"-30,20 150,-25 230,60 40,130\" stroke-dasharray=\"7,3\"" + pen + "/>", 0},
        {"a dashed curve", "<path d=\"M -20,50 C 60,-60 140,160 230,40\" stroke-dasharray=\"5,4\" stroke-dashoffset=\"2\"" + pen + "/>", 0},
        {"a polyline back to its start", "<polyline points=\"20,20 240,40 60,90 20,20\" fill=\"none\" stroke=\"#000\" "
                                         "stroke-width=\"6\" stroke-linejoin=\"miter\"/>", 0},
        {"an image", "<image x=\"-15\" y=\"-10\" width=\"80\" height=\"60\" xlink:href=\"" + pngAddress() + "\"/>", 0},
        {"an image reaching far beyond", "<image x=\"-15\" y=\"-10\" width=\"4000\" height=\"3000\" xlink:href=\"" + pngAddress()
                                             + "\"/>", 0},
        {"a dashed polygon reaching far beyond, its start inside",
         "<polygon points=\"30,20 3000,40 3000,80 60,90\" stroke-dasharray=\"7,3\"" + pen + "/>", 2},
        {"a closed dashed path reaching far beyond", "<path d=\"M 30,20 L 2500,-900 L 60,90 Z\" stroke-dasharray=\"9,4\"" + pen + "/>", 2},
        {"a polyline back to its start reaching far beyond",
         "<polyline points=\"20,20 4000,60 40,90 20,20\" fill=\"none\" stroke=\"#000\" stroke-width=\"6\" stroke-linejoin=\"miter\"/>", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray svg = frameSvg(c.body);
        const QImage drawn = platform::pictures::renderSvg(svg, 2, 1, 2480);
        ASSERT_EQ(drawn.size(), QSize(300, 150));
        const QImage byQt = drawnByQt(svg, drawn.size());
        EXPECT_LE(mostDifference(drawn, byQt, 8), c.beyond);
        if (c.beyond == 0) {
            EXPECT_EQ(mostDifference(drawn, byQt), 0);
        }
        EXPECT_GT(darkIn(byQt, 0, 0, kLogicalWidth, kLogicalHeight) + (c.body.startsWith("<image") ? 1 : 0), 0);
    }
}

namespace {

// A polygon of the points given zigzagging from the top of a picture of width × height units to
// its foot and back, every edge slanted and as tall as the picture; with laps, it goes over its
// course as many times, so that its zigzags cover the picture that many times over.
QByteArray zigzag(int points, int width, int height, const QByteArray &paint, int laps = 1, const QByteArray &defs = {})
{
    QByteArray list;
    for (int lap = 0; lap < laps; ++lap)
        for (int i = 0; i < points; ++i)
            list += QByteArray::number(2 + double(width - 4) * i / (points - 1), 'f', 3) + ","
                    + QByteArray::number(i % 2 ? height - 2 : 2) + " ";
    return svgOf(width, height, defs + "<polygon points=\"" + list + "\" " + paint + "/>");
}

}  // namespace

// A polygon zigzagging down a picture costs Qt its edges times its rows, many times over, when many
// edges share the rows. It is priced before it is drawn: a few edges go to Qt as they are, drawn as
// Qt draws them; many are filled through a mask of their coverage made here band by band, which
// costs their edges' rows and their pixels, and reach Qt as pixels, each at most once a fill (drawn
// as Qt draws the whole to a few grey levels, under either fill rule, with any brush); beyond what a
// picture may cost, the picture is not drawn, and nothing of the polygon reaches the painter.
TEST(MetafileDrawing, AZigzagPolygonIsDrawnWithinItsPrice)
{
    const QByteArray filled = "fill=\"#c00\" stroke=\"none\"", outlined = "fill=\"#0a0\" stroke=\"#000\" stroke-width=\"1\"";
    const QByteArray gradient = "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"><stop offset=\"0\" "
                                "stop-color=\"#f80\"/><stop offset=\"1\" stop-color=\"#08f\"/></linearGradient></defs>";
    const struct {
        const char *what;
        int points;
        QByteArray paint;
        int laps;
        QByteArray defs;
        int fills;  // shapes filled in bands: none, the polygon, and the outline of its stroke
        int most;   // grey levels from what Qt draws
    } drawn[] = {
        {"ten points, filled", 10, filled, 1, {}, 0, 2},
        {"ten points, filled and outlined", 10, outlined, 1, {}, 0, 2},
        {"300 points, filled", 300, filled, 1, {}, 1, 4},
        {"300 points, filled and outlined", 300, outlined, 1, {}, 2, 4},
        {"150 points twice over, even-odd", 150, "fill=\"#00c\" fill-rule=\"evenodd\" stroke=\"none\"", 2, {}, 1, 6},
        {"150 points twice over, winding", 150, "fill=\"#00c\" fill-rule=\"nonzero\" stroke=\"none\"", 2, {}, 1, 6},
        {"300 points, a thin pen alone", 300, "fill=\"none\" stroke=\"#000\" stroke-width=\"0.5\"", 1, {}, 0, 2},
        {"100 points, dashes laid out one by one", 100, "fill=\"none\" stroke=\"#000\" stroke-width=\"1.5\" "
                                                        "stroke-dasharray=\"1,1\"", 1, {}, 1, 4},
        {"300 points, a gradient half seen through", 300, "fill=\"url(#g)\" fill-opacity=\"0.5\" stroke=\"#000\" "
                                                           "stroke-width=\"1.5\" stroke-opacity=\"0.7\"", 1, gradient, 2, 4},
    };
    for (const auto &c : drawn) {
        SCOPED_TRACE(c.what);
        const QByteArray svg = zigzag(c.points, 100, 400, c.paint, c.laps, c.defs);
        const QImage image = platform::pictures::renderSvg(svg, 1, 4, 2480);
        ASSERT_EQ(image.size(), QSize(150, 600));
        EXPECT_LE(mostDifference(image, drawnByQt(svg, image.size())), c.most);
        SlantedEdges device(150, 600);
        QPainter painter(&device);
        EXPECT_TRUE(platform::pictures::drawSvg(svg, painter, QRectF(0, 0, 150, 600)));
        painter.end();
        // A few edges reach Qt in one call, as before; many, as pixels alone.
        const double own = c.points * 600.0 * c.laps;
        if (c.fills > 0) {
            EXPECT_EQ(device.all(), 0);
            EXPECT_GT(device.pixels(), 0);
            EXPECT_LE(device.pixels(), c.fills * 150.0 * 600.0);
        } else {
            EXPECT_GE(device.most(), 0.95 * own);
            EXPECT_LE(device.all(), 10 * own);
            EXPECT_EQ(device.pixels(), 0);
        }
    }

    // 16,000 points down an A3 page (64 KB as an EMF): 40 million edge rows.
    SlantedEdges device(1754, 2480);
    QPainter painter(&device);
    EXPECT_FALSE(platform::pictures::drawSvg(zigzag(16000, 1754, 2480, filled), painter, QRectF(0, 0, 1754, 2480)));
    painter.end();
    EXPECT_EQ(device.all(), 0);
    EXPECT_EQ(device.pixels(), 0);
}

// A shape filled in bands costs its pixels besides its edges' rows: 300 zigzags over a wide picture,
// each a few edges to a row (66,000 edge rows, 2.4 million pixels), are priced beyond what a picture
// may cost before anything is drawn.
TEST(MetafileDrawing, ZigzagsFilledInBandsArePricedByTheirPixels)
{
    const int width = 4000, height = 600, points = 110, polygons = 300;
    QByteArray body;
    for (int k = 0; k < polygons; ++k) {
        body += "<polygon points=\"";
        for (int i = 0; i < points; ++i)
            body += QByteArray::number(2 + k % 7 + (width - 12) * i / (points - 1)) + "," + QByteArray::number(i % 2 ? height - 2 : 2) + " ";
        body += "\"/>";
    }
    const QByteArray svg = svgOf(width, height, "<g fill=\"#c00\" stroke=\"none\">" + body + "</g>");
    SlantedEdges device(width, height);
    QPainter painter(&device);
    EXPECT_FALSE(platform::pictures::drawSvg(svg, painter, QRectF(0, 0, width, height)));
    painter.end();
    EXPECT_EQ(device.all(), 0);
    EXPECT_EQ(device.pixels(), 0);
}

namespace {

// The points point(i) gives for i = 0 … count - 1, as an SVG list.
QByteArray pointList(int count, const std::function<QPointF(int)> &point)
{
    QByteArray list;
    for (int i = 0; i < count; ++i) {
        const QPointF p = point(i);
        list += QByteArray::number(p.x(), 'f', 3) + "," + QByteArray::number(p.y(), 'f', 3) + " ";
    }
    return list;
}

// A zigzag of count points across a picture 100 units wide, from its foot to its top and back.
QPointF zigzagAcross(int i, int count) { return QPointF(2 + 96.0 * i / (count - 1), i % 2 ? 398 : 2); }

// A path of count cubic curves across a picture of 100 × 400 units, inset from its sides, from its
// top to its foot and back, each curve's control points at heights c1 and c2, leaning lean across.
QByteArray curvesAcross(int count, double lean, double c1, double c2, double inset = 2)
{
    const QByteArray top = QByteArray::number(inset), foot = QByteArray::number(400 - inset);
    QByteArray d = "M " + top + "," + top;
    for (int i = 0; i < count; ++i) {
        const double x = inset + (100 - 2 * inset) * (i + 1) / count;
        d += " C " + QByteArray::number(x + lean, 'f', 3) + "," + QByteArray::number(c1) + " "
             + QByteArray::number(x - lean, 'f', 3) + "," + QByteArray::number(c2) + " " + QByteArray::number(x, 'f', 3) + ","
             + (i % 2 ? top : foot);
    }
    return d;
}

// The drawable SVG the converter makes of a metafile; empty where this build has no library for it.
QByteArray convertedSvg(const QByteArray &bytes, Kind kind)
{
    if (!platform::pictures::metafilesSupported(kind))
        return {};
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("picture")));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    file.close();
    return platform::pictures::drawableSvg(platform::pictures::convertMetafile(file.fileName(), kind));
}

// An EMF of 2 × 4 inches (192 × 384 logical units): an 80-point polyline zigzagging down it, drawn
// with a plain pen one unit wide.
QByteArray emfZigzagPolyline()
{
    ByteBuilder r;
    r.i32(87).i32(28 + 4 * 80).i32(0).i32(0).i32(192).i32(384).i32(80);  // POLYLINE16
    for (int i = 0; i < 80; ++i)
        r.i16(2 + 188 * i / 79).i16(i % 2 ? 380 : 4);
    return emfOf(emfRecord(38, {2, 0, 1, 0, 0}) + emfRecord(37, {2}) + r.bytes(), 3, 5080, 10160, 3);
}

// A WMF of 1 × 4 inches (100 × 400 logical units): a 60-point polyline zigzagging down it, drawn with
// a plain pen two units wide.
QByteArray wmfZigzagPolyline()
{
    ByteBuilder pen, points;
    pen.i16(0).i16(2).i16(0).i32(0);  // CREATEPENINDIRECT: solid, 2 wide, black
    points.i16(60);
    for (int i = 0; i < 60; ++i)
        points.i16(2 + 96 * i / 59).i16(i % 2 ? 398 : 2);
    return wmfOf(wmfRecord(0x02FA, pen.bytes()) + wmfRecord(0x012D, QByteArray(2, '\0')) + wmfRecord(0x0325, points.bytes()),
                 100, 400, 100);
}

}  // namespace

// A shape of many edges to a row is filled through the program's own mask of its coverage, and gives
// Qt's pixels to a few grey levels wherever it lies (across every side of the picture, where what
// lies beyond a side is drawn along it), its curves flattened as Qt flattens them, and as the outline
// of a stroke with any join, thin or wide, as the converters write a plain pen.
TEST(MetafileDrawing, DenseShapesFilledInBandsDrawAsQtDrawsThem)
{
    const QByteArray filled = "fill=\"#c00\" stroke=\"none\"";
    const auto polygon = [&](int count, const std::function<QPointF(int)> &point, const QByteArray &paint) {
        return svgOf(100, 400, "<polygon points=\"" + pointList(count, point) + "\" " + paint + "/>");
    };
    const auto polyline = [&](int count, const QByteArray &pen) {
        return svgOf(100, 400, "<polyline points=\"" + pointList(count, [&](int i) { return zigzagAcross(i, count); })
                                   + "\" fill=\"none\" stroke=\"#000\" " + pen + "/>");
    };
    const QByteArray thinPen = "fill=\"none\" stroke=\"#000\" stroke-width=\"1.5\"";
    // A dashed zigzag from y = 6 down to the foot given.
    const auto dashed = [&](double foot, const QByteArray &join) {
        return svgOf(100, 400, "<polyline points=\"" + pointList(80, [&](int i) { return QPointF(6 + 88.0 * i / 79, i % 2 ? foot : 6); })
                                   + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"2\" stroke-dasharray=\"40,6\" " + join + "/>");
    };
    const struct {
        const char *what;
        QByteArray svg;
        QSizeF inches;
        bool banded;  // filled in bands, else Qt's to draw
    } cases[] = {
        // Zigzags whose edges cross the sides of the picture (those across the left and right sides
        // leaning 40 units across).
        {"a zigzag across the left side",
         polygon(150, [](int i) { return QPointF(-30 + 80.0 * i / 149 + (i % 2 ? 40 : 0), i % 2 ? 398 : 2); }, filled), {1, 4},
         true},
        {"a zigzag across the right side",
         polygon(150, [](int i) { return QPointF(50 + 80.0 * i / 149 - (i % 2 ? 40 : 0), i % 2 ? 398 : 2); }, filled), {1, 4},
         true},
        {"a zigzag across the top", polygon(600, [](int i) { return QPointF(2 + 96.0 * i / 599, i % 2 ? 50 : -30); }, filled),
         {1, 4}, true},
        {"a zigzag across the foot", polygon(600, [](int i) { return QPointF(2 + 96.0 * i / 599, i % 2 ? 350 : 430); }, filled),
         {1, 4}, true},
        {"a zigzag across every side, even-odd",
         polygon(600, [](int i) { return QPointF(-30 + 160.0 * i / 599, i % 2 ? 430 : -30); },
                 "fill=\"#00c\" fill-rule=\"evenodd\""),
         {1, 4}, true},
        // Curves, which Qt flattens to a quarter of a pixel, under any transform, filled and stroked.
        {"1,500 curves filled", svgOf(100, 400, "<path d=\"" + curvesAcross(1500, 3, 150, 250) + " Z\" " + filled + "/>"),
         {1, 4}, true},
        {"600 curves filled, skewed and drawn not quite in proportion",
         svgOf(100, 400, "<path transform=\"matrix(1 0.02 0.05 1 -8 0)\" d=\"" + curvesAcross(600, 3, 150, 250) + " Z\" " + filled
                             + "/>"),
         {1, 4.02}, true},
        {"100 curves stroked", svgOf(100, 400, "<path d=\"" + curvesAcross(100, 0.6, 300, 100) + "\" " + thinPen + "/>"),
         {1, 4}, true},
        {"cubic zigzags stroked across the top and the foot",
         svgOf(100, 400, "<path d=\"" + curvesAcross(100, -20, -100, 500) + "\" " + thinPen + "/>"), {1, 4}, true},
        {"80 curves stroked with a wide pen",
         svgOf(100, 400, "<path d=\"" + curvesAcross(80, 10, 300, 100) + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"6\"/>"),
         {1, 4}, true},
        // Dashes along curves, laid out where Qt lays them out.
        {"80 curves dashed",
         svgOf(100, 400, "<path d=\"" + curvesAcross(80, 5, 300, 100, 10) + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"2\" "
                             "stroke-dasharray=\"13,5\" stroke-linejoin=\"round\"/>"),
         {1, 4}, true},
        // Strokes of every join, thin and wide; dashes where they stay inside the picture.
        {"round joins, 1 wide", polyline(60, "stroke-width=\"1\" stroke-linejoin=\"round\" stroke-linecap=\"round\""),
         {1, 4}, true},
        {"round joins, 3 wide, drawn not quite in proportion", polyline(60, "stroke-width=\"3\" stroke-linejoin=\"round\""),
         {1, 4.02}, true},
        {"mitred joins, 2 wide", polyline(60, "stroke-width=\"2\" stroke-linejoin=\"miter\""), {1, 4}, true},
        {"bevelled joins, 2 wide", polyline(60, "stroke-width=\"2\" stroke-linejoin=\"bevel\" stroke-linecap=\"square\""),
         {1, 4}, true},
        {"round joins, 8 wide", polyline(60, "stroke-width=\"8\" stroke-linejoin=\"round\" stroke-linecap=\"round\""),
         {1, 4}, true},
        {"round joins across the left and right sides",
         svgOf(100, 400, "<polyline points=\"" + pointList(80, [](int i) { return QPointF(-20 + 140.0 * i / 79, i % 2 ? 398 : 2); })
                             + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"3\" stroke-linejoin=\"round\"/>"),
         {1, 4}, true},
        {"dashes, round joins", dashed(394, "stroke-linejoin=\"round\""), {1, 4}, true},
        {"dashes reaching beyond the foot", dashed(460, {}), {1, 4}, false},
        // What the converters write for a plain pen.
        {"an EMF zigzag drawn with a pen of one unit", convertedSvg(emfZigzagPolyline(), Kind::Emf), {2, 4}, true},
        {"a WMF zigzag drawn with a pen of two units", convertedSvg(wmfZigzagPolyline(), Kind::Wmf), {1, 4}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.svg.isEmpty())
            continue;
        const QImage image = platform::pictures::renderSvg(c.svg, c.inches.width(), c.inches.height(), 2480);
        ASSERT_EQ(image.size(), (c.inches * 150).toSize());
        EXPECT_LE(mostDifference(image, drawnByQt(c.svg, image.size())), 4);
        // What is filled in bands reaches the painter as the pixels of its mask.
        SlantedEdges device(image.width(), image.height());
        QPainter painter(&device);
        EXPECT_TRUE(platform::pictures::drawSvg(c.svg, painter, QRectF(image.rect())));
        painter.end();
        EXPECT_EQ(device.pixels() > 0, c.banded);
    }
}

namespace {

// An SVG over an A3 page at 96 dots per inch (1123 × 1588 units) of what one(i) gives for i = 0 … count - 1.
QByteArray a3Svg(int count, const std::function<QByteArray(int)> &one)
{
    QByteArray body;
    for (int i = 0; i < count; ++i)
        body += one(i);
    return svgOf(1123, 1588, body);
}

QByteArray pageEllipse(int i)
{
    return "<ellipse cx=\"" + QByteArray::number(560 + i % 5) + "\" cy=\"794\" rx=\"556\" ry=\"790\" fill=\"#c00\"/>";
}
QByteArray pageRectangle(int i)
{
    return "<rect x=\"" + QByteArray::number(i % 5) + "\" y=\"0\" width=\"1115\" height=\"1588\" fill=\"#0c0\"/>";
}
QByteArray pageImage(int i)
{
    return "<image x=\"" + QByteArray::number(i % 3) + "\" y=\"0\" width=\"1120\" height=\"1588\" preserveAspectRatio=\"none\" "
           "xlink:href=\"" + pngAddress() + "\"/>";
}
QByteArray pageStar(int i)
{
    QByteArray points;
    for (int k = 0; k < 5; ++k) {
        const double a = (k * 144 + i) * M_PI / 180;
        points += QByteArray::number(561 + 550 * std::sin(a), 'f', 1) + "," + QByteArray::number(794 + 785 * std::cos(a), 'f', 1) + " ";
    }
    return "<polygon points=\"" + points + "\" fill=\"#00c\"/>";
}
QByteArray pageZigzag(int i)
{
    QByteArray points;
    for (int k = 0; k < 28; ++k)
        points += QByteArray::number(2 + (k * 40 + i) % 1118) + "," + QByteArray::number(k % 2 ? 1586 : 2) + " ";
    return "<polygon points=\"" + points + "\" fill=\"#c0c\"/>";
}
QByteArray pageGradientRectangle(int i)
{
    const QByteArray gradient = "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#f80\"/><stop offset=\"1\" "
                                "stop-color=\"#08f\"/></linearGradient></defs>";
    return (i == 0 ? gradient : QByteArray()) + "<rect x=\"" + QByteArray::number(i % 5)
           + "\" y=\"0\" width=\"1115\" height=\"1588\" fill=\"url(#g)\"/>";
}
QByteArray pageDashedLine(int i, const QByteArray &dashes)
{
    return "<path d=\"M " + QByteArray::number((i * 7) % 1100) + ",2 L " + QByteArray::number((i * 13 + 300) % 1100)
           + ",1586\" stroke=\"#000\" stroke-width=\"2\" " + dashes + " fill=\"none\"/>";
}
QByteArray pageDenseDashes(int i) { return pageDashedLine(i, "stroke-dasharray=\"3,2\""); }
QByteArray pageRoundDashes(int i) { return pageDashedLine(i, "stroke-dasharray=\"10,10\" stroke-linecap=\"round\""); }
// Dashes repeating more than 10,000 times down the page, which Qt draws as a pale line.
QByteArray pagePaleDashes(int i) { return pageDashedLine(i, "stroke-dasharray=\"0.05,0.05\""); }
// A quarter of the ellipse the page holds, drawn with a pen three units wide, as a metafile's ARC.
QByteArray pageArc(int i)
{
    return "<path d=\"M 1118," + QByteArray::number(794 + i % 50) + " A 559,794 0 0 0 " + QByteArray::number(560 + i % 40)
           + ",0\" stroke=\"#000\" stroke-width=\"3\" stroke-linecap=\"round\" stroke-linejoin=\"round\" fill=\"none\"/>";
}
// A slanted line from the top of the page to its foot drawn with a pen 40 units wide.
QByteArray pageWideLine(int i)
{
    return "<path d=\"M " + QByteArray::number((i * 7) % 1100) + ",2 L " + QByteArray::number((i * 13 + 300) % 1100)
           + ",1586\" stroke=\"#000\" stroke-width=\"40\" stroke-linecap=\"round\" fill=\"none\"/>";
}
// A line across the page that climbs three units.
QByteArray pageLineAcross(int i)
{
    const int y = 10 + (i * 7) % 1560;
    return "<path d=\"M 2," + QByteArray::number(y) + " L 1120," + QByteArray::number(y - 3)
           + "\" stroke=\"#000\" stroke-width=\"1\" fill=\"none\"/>";
}

}  // namespace

// A few bytes may cover the page again and again: every fill and image costs the pixels it covers
// besides its edges, dashes cost Qt each repeat of their pattern, a stroke what Qt spends on its
// flattened edges, and a picture costs at most so much for its bytes. What costs more than its bytes
// allow is priced before anything is drawn and refused, with nothing reaching the painter; a few of
// the same are drawn.
TEST(MetafileDrawing, APictureCoveringItsPageOverAndOverIsRefusedBeforeAnythingIsDrawn)
{
    const struct {
        const char *what;
        std::function<QByteArray(int)> one;
        int few, many;
    } cases[] = {
        {"ellipses over the page", pageEllipse, 3, 200},
        {"rectangles over the page", pageRectangle, 3, 200},
        {"rectangles over the page in a gradient", pageGradientRectangle, 3, 30},
        {"a small image stretched over the page", pageImage, 3, 40},
        {"five-pointed stars as large as the page", pageStar, 3, 200},
        {"polygons zigzagging down the page", pageZigzag, 3, 30},
        {"page-tall lines of dense dashes", pageDenseDashes, 3, 200},
        {"page-tall lines of dashes with round ends", pageRoundDashes, 3, 1000},
        {"page-tall lines of dashes too fine to lay out", pagePaleDashes, 3, 1000},
        // Strokes Qt spends more on than their points say: curves it flattens, edges slanted or
        // running across few rows.
        {"arcs as large as the page", pageArc, 3, 3000},
        {"page-tall slanted lines with a pen 40 units wide", pageWideLine, 3, 2500},
        {"lines climbing a few pixels across the page", pageLineAcross, 3, 1000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool many : {false, true}) {
            const QByteArray svg = a3Svg(many ? c.many : c.few, c.one);
            SlantedEdges device(1754, 2480);
            QPainter painter(&device);
            const bool drawn = platform::pictures::drawSvg(svg, painter, QRectF(0, 0, 1754, 2480));
            painter.end();
            EXPECT_EQ(drawn, !many);
            EXPECT_EQ(device.reached(), !many);
        }
    }
}

// Qt's raster engine hands the rows of a large fill (a stretched image's) to the threads of its global
// pool, dozens at a time, unless it fills on one of them; the threads waking and waiting cost some
// times what the rows do in processor time. A picture of many stretched images is drawn as Qt draws
// it, with next to no thread waiting on another.
TEST(MetafileDrawing, APictureIsDrawnOnOneThread)
{
    const QByteArray svg = a3Svg(300, [](int i) {
        return "<image x=\"" + QByteArray::number(i * 37 % 900) + "\" y=\"" + QByteArray::number(i * 53 % 1380)
               + "\" width=\"200\" height=\"200\" preserveAspectRatio=\"none\" xlink:href=\"" + pngAddress() + "\"/>";
    });
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const QImage drawn = platform::pictures::renderSvg(svg, 1123 / 96.0, 1588 / 96.0, 2480);
    getrusage(RUSAGE_SELF, &after);
    ASSERT_FALSE(drawn.isNull());
    EXPECT_LT(after.ru_nvcsw - before.ru_nvcsw, 100);
    EXPECT_LE(mostDifference(drawn, drawnByQt(svg, drawn.size())), 2);
}

// Under a scale that differs across and down (a picture not drawn at its own proportions) Qt strokes
// every pen, thin or not, flat ends or round, by filling the outline of the stroke, and walked a long
// slanted one again for each band of rows it crossed. Such strokes reach the painter in short edges
// and draw what Qt draws.
TEST(MetafileDrawing, StrokesUnderAnUnevenScaleReachThePainterInShortEdges)
{
    const QByteArray thin = "<path d=\"M 90,5 L 10,395\" stroke=\"#000\" stroke-width=\"0.5\" fill=\"none\"/>";
    QList<QPair<QByteArray, QByteArray>> shapes = {{"a thin pen", thin}};
    for (const auto &c : kTallShapes)
        shapes.append({c.what, c.body});
    for (const auto &[what, body] : shapes) {
        SCOPED_TRACE(what.constData());
        const QByteArray svg = tallSvg(body);
        SlantedEdges device(150, 603);
        QPainter painter(&device);
        ASSERT_TRUE(platform::pictures::drawSvg(svg, painter, QRectF(0, 0, 150, 603)));
        painter.end();
        // Dashes so short that Qt draws a pale line, and a polyline ending where it began (whose two
        // ends only Qt's own stroke keeps), are Qt's to draw.
        if (!body.contains("dasharray=\"3,2\"") && what != "a polyline back to its start") {
            EXPECT_LE(device.tallest(), 72);
        }
        const QImage drawn = platform::pictures::renderSvg(svg, 1, 4.02, 2480);
        ASSERT_EQ(drawn.size(), QSize(150, 603));
        EXPECT_LE(mostDifference(drawn, drawnByQt(svg, drawn.size())), 2);
    }
}

// Qt SVG hands a line of text on as the outlines of its glyphs, one shape to the line, with a pen
// that has no brush; Qt's rasterizer took such a line many times over what its glyphs cost one by
// one. The pen draws nothing and is not drawn; the glyphs are filled in groups lying apart, pixel for
// pixel as Qt fills the whole line, and so is what shows of a line cut where it runs far beyond the
// picture.
TEST(MetafileDrawing, ALineOfTextIsFilledInGroupsOfGlyphs)
{
    const struct {
        const char *what;
        int glyphs;  // to a line
    } cases[] = {
        {"lines within the picture", 30},
        {"lines running far beyond the picture", 200},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray body;
        for (int line = 0; line < 6; ++line) {
            body += "<text font-family=\"IPAMincho\" x=\"4\" y=\"" + QByteArray::number(20 + line * 16) + "\" font-size=\"12\">";
            for (int k = 0; k < c.glyphs; ++k)
                body += QString(QChar(0x6F22 + line * 30 + k % 30)).toUtf8();
            body += "</text>";
        }
        const QByteArray svg = svgOf(400, 120, body);
        SlantedEdges device(601, 180);
        QPainter painter(&device);
        ASSERT_TRUE(platform::pictures::drawSvg(svg, painter, QRectF(0, 0, 601, 180)));
        painter.end();
        // A glyph of 18 rows crosses them a few dozen times; a line of 30 many hundred times.
        EXPECT_GT(device.all(), 6 * 30 * 18);
        EXPECT_LT(device.most(), device.all() / 6 / 10);
        EXPECT_EQ(device.pixels(), 0);
        const QImage drawn = platform::pictures::renderSvg(svg, 4, 1.2, 2480);
        ASSERT_EQ(drawn.size(), QSize(600, 180));
        const QImage byQt = drawnByQt(svg, drawn.size());
        EXPECT_GT(darkIn(byQt, 0, 0, kLogicalWidth, kLogicalHeight), 1000);
        EXPECT_EQ(mostDifference(drawn, byQt), 0);
    }
}

// Qt's rasterizer goes through the rows of a slanted edge at some times what an upright one's cost,
// in a shape as in a stroke's outline: a line of large text turned about is all slanted edges, and a
// metafile of a few such lines could cost Qt many times its budget. Its rows are priced as slanted.
TEST(MetafileDrawing, LargeTextTurnedAboutIsPricedByItsSlantedRows)
{
    const auto turned = [](int lines) {
        return a3Svg(lines, [](int i) {
            const QByteArray x = QByteArray::number(40 + i * 37 % 700), y = QByteArray::number(300 + i * 53 % 1100);
            QByteArray text = "<text font-family=\"IPAMincho\" font-size=\"160\" x=\"" + x + "\" y=\"" + y
                              + "\" transform=\"rotate(-45, " + x + ", " + y + ")\">";
            for (int k = 0; k < 4; ++k)
                text += QString(QChar(0x6F22 + (i * 4 + k) % 200)).toUtf8();
            return text + "</text>";
        });
    };
    // A metafile of a few kilobytes, its budget that of 64 KB.
    for (const int lines : {10, 160}) {
        SCOPED_TRACE(lines);
        SlantedEdges device(1754, 2480);
        QPainter painter(&device);
        const bool drawn = platform::pictures::drawSvg(turned(lines), painter, QRectF(0, 0, 1754, 2480), 4000);
        painter.end();
        EXPECT_EQ(drawn, lines == 10);
        EXPECT_EQ(device.reached(), lines == 10);
    }
}

namespace {

// Ellipses and lines as large as a page of width × height logical units, in EMF records.
QByteArray pageEllipses(int count, int width, int height)
{
    QByteArray records;
    for (int i = 0; i < count; ++i)
        records += emfEllipse(i % 5, i % 3, width - 3 - i % 7, height - 2 - i % 11);
    return records;
}
QByteArray pageLines(int count, int width, int height)
{
    QByteArray records;
    for (int i = 0; i < count; ++i)
        records += emfPolyline16({QPoint((i * 7) % (width - 30), 2), QPoint((i * 13 + 300) % (width - 30), height - 2)});
    return records;
}
QByteArray pageWmfEllipses(int count, int width, int height)
{
    QByteArray records;
    for (int i = 0; i < count; ++i)
        records += wmfEllipse(i % 5, i % 3, width - 3 - i % 7, height - 2 - i % 11);
    return records;
}

// An EMF of an A4 page (793 × 1122 units) whose bounds are a unit short of its frame, as a program
// writes one, drawn at a scale not quite the same across as down; and one of a Letter page (816 ×
// 1056 units) whose bounds are its frame, drawn at the same scale across as down.
QByteArray a4Emf(const QByteArray &records)
{
    int count = 0;
    for (qsizetype at = 0; at + 8 <= records.size(); ++count)
        at += qsizetype(uchar(records[at + 4]) | uchar(records[at + 5]) << 8 | uchar(records[at + 6]) << 16);
    return emfOf(records, count, 21000, 29700, 3);
}
QByteArray letterEmf(const QByteArray &records) { return emfOnWholePage(records, 816, 1056); }

}  // namespace

// Qt lays out every dash of a dotted or dashed pen and fills its outline: 400 dotted ellipses as
// large as the page took seconds, priced as if Qt drew a pale line. A dash pattern is priced by the
// dashes Qt lays out, the way Qt draws them, at the scales pictures are drawn at (one not quite the
// same across as down, and one that is): a few dotted shapes and an honest form of dotted and dashed
// rules are drawn, many dotted shapes are refused before anything reaches the painter.
TEST(MetafileDrawing, DottedPensArePricedByTheDashesQtLaysOut)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf) || !platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no metafile library";
    const QByteArray dotted = emfPen(2, 2, 1) + emfHollowBrush();
    const QByteArray wmfDotted = wmfPen(2, 1, 0) + wmfHollowBrush(1), wmfTwipsDotted = wmfPen(2, 15, 0) + wmfHollowBrush(1);
    const struct {
        const char *what;
        std::function<QByteArray(int)> file;  // of so many shapes
        Kind kind;
        int few, many;
    } cases[] = {
        {"EMF, dotted ellipses as large as the page",
         [&](int n) { return a4Emf(dotted + pageEllipses(n, 793, 1122)); }, Kind::Emf, 3, 50},
        {"EMF, dotted ellipses as large as the page, its bounds its frame",
         [&](int n) { return letterEmf(dotted + pageEllipses(n, 816, 1056)); }, Kind::Emf, 3, 50},
        {"EMF, dotted lines down the page", [&](int n) { return a4Emf(dotted + pageLines(n, 793, 1122)); }, Kind::Emf, 3, 600},
        {"EMF, dotted lines down the page, its bounds its frame",
         [&](int n) { return letterEmf(dotted + pageLines(n, 816, 1056)); }, Kind::Emf, 3, 600},
        {"WMF, dotted ellipses as large as the page",
         [&](int n) { return wmfOf(wmfDotted + pageWmfEllipses(n, 827, 1169), 827, 1169, 100, 2); }, Kind::Wmf, 3, 200},
        {"WMF without the placeable header, dotted ellipses as large as the page",
         [&](int n) { return plainWmf(wmfTwipsDotted + pageWmfEllipses(n, 11906, 16838), 11906, 16838); }, Kind::Wmf, 3, 200},
        {"EMF, a form of dotted and dashed rules", [](int) { return a4Emf(ruledForm(793, 1122)); }, Kind::Emf, 1, 0},
        {"EMF, a form of dotted and dashed rules, its bounds its frame", [](int) { return letterEmf(ruledForm(816, 1056)); },
         Kind::Emf, 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Drawn at the size the program draws the picture at.
        const platform::pictures::Picture few = platform::pictures::decodePicture(c.file(c.few));
        ASSERT_EQ(few.outcome, platform::pictures::Outcome::Shown);
        for (const bool many : {false, true}) {
            if (many && c.many == 0)
                continue;
            const QByteArray svg = convertedSvg(c.file(many ? c.many : c.few), c.kind);
            ASSERT_FALSE(svg.isEmpty());
            SlantedEdges device(few.image.width(), few.image.height());
            QPainter painter(&device);
            EXPECT_EQ(platform::pictures::drawSvg(svg, painter, QRectF(few.image.rect())), !many);
            painter.end();
            EXPECT_EQ(device.reached(), !many);
        }
    }
}

// The shapes of the SVG of a metafile of 64 KB may cost what the heaviest honest page of its bytes
// costs, and a little more: 2,000 slanted lines from the top of an A4 page to its foot with pens one
// and three units wide are drawn by the SVG's bytes; the same lines with a pen 40 units wide, which
// cost Qt those lines' edges and their ink besides (a fifth more), are refused before anything
// reaches the painter. Within the most any picture may cost, they were drawn, slower than the honest
// page. (The metafile's own budget refuses that page as well.)
TEST(MetafileDrawing, TheShapesOfAnSvgCostLittleMoreThanTheHeaviestHonestPageOfItsBytes)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build has no EMF library";
    const struct {
        int pen;  // units wide
        bool drawn;
    } cases[] = {{1, true}, {3, true}, {40, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pen);
        QByteArray records = emfPen(2, 0, c.pen, true);
        for (int i = 0; i < 2000; ++i)
            records += emfRecord(27, {(i * 7) % 760, 2}) + emfRecord(54, {(i * 13 + 300) % 760, 1120});
        const QByteArray emf = a4Emf(records);
        ASSERT_LE(emf.size(), 64 * 1024);
        const QByteArray svg = convertedSvg(emf, Kind::Emf);
        ASSERT_FALSE(svg.isEmpty());
        // At the size the program draws an A4 page at.
        SlantedEdges device(1240, 1754);
        QPainter painter(&device);
        EXPECT_EQ(platform::pictures::drawSvg(svg, painter, QRectF(0, 0, 1240, 1754)), c.drawn);
        painter.end();
        if (c.drawn) {
            EXPECT_GT(device.all(), 0);
        } else {
            EXPECT_EQ(device.all(), 0);
            EXPECT_EQ(device.pixels(), 0);
        }
    }
}

// A metafile's whole decoding stays within 0.3 s of processor time for each 64 KB of its bytes,
// whatever its records draw. Its SVG runs to 5 to 20 times its bytes, and the SVG's bytes alone
// allowed 64 KB of ellipses over a small picture, of long texts and of page-tall lines 0.4 to 0.8 s
// (the shapes themselves priced within that, while reading each element and setting up each shape,
// and laying out every character of a text, whether it shows or not, went unpriced). Each is now
// refused, while a part of it as large as its budget allows is drawn.
TEST(MetafileDrawing, AMetafileCostsNoMoreThanTheBudgetOfItsOwnBytes)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf) || !platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no metafile library";
    const QByteArray penAndBrush = wmfPen(0, 1, 0) + wmfSolidBrush(0x000000FF) + wmfSelectObject(1);
    const auto ellipses = [&](int n) {
        QByteArray records = penAndBrush;
        for (int i = 0; i < n; ++i) {
            const int a = i * 7919 % 1000, b = i * 6007 % 1000, c = i * 3001 % 1000, d = i * 9001 % 1000;
            records += wmfEllipse(std::min(a, c), std::min(b, d), std::max(a, c), std::max(b, d));
        }
        return wmfOf(records, 1000, 1000, 1440, 2);
    };
    const auto texts = [](int lines, int letters) {
        QByteArray records;
        for (int i = 0; i < lines; ++i)
            records += wmfTextOut(QByteArray(letters, 'A'), 10, 200 + 240 * i);
        return wmfOf(records, 2880, 1440, 1440, 1);
    };
    const auto pageLines = [](int n) {
        QByteArray records = emfPen(2, 0, 1, true);
        for (int i = 0; i < n; ++i)
            records += emfRecord(27, {(i * 7) % 760, 2}) + emfRecord(54, {(i * 13 + 300) % 760, 1120});
        return a4Emf(records);
    };
    const struct {
        const char *what;
        QByteArray refused, drawn;
        Kind kind;
    } cases[] = {
        {"4,600 ellipses filled and outlined over a picture 104 pixels wide, and 600", ellipses(4600), ellipses(600), Kind::Wmf},
        {"four texts of 3,000 letters, and one of 300", texts(4, 3000), texts(1, 300), Kind::Wmf},
        {"2,000 page-tall slanted lines, and 300", pageLines(2000), pageLines(300), Kind::Emf},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.refused.size(), 64 * 1024);
        EXPECT_EQ(platform::pictures::decodePicture(c.refused).outcome, platform::pictures::Outcome::Unreadable);
        const platform::pictures::Picture drawn = platform::pictures::decodePicture(c.drawn);
        ASSERT_EQ(drawn.outcome, platform::pictures::Outcome::Shown);
        // Priced by the SVG's bytes alone, at the size the program draws it, it would be drawn.
        const QByteArray svg = platform::pictures::drawableSvg(convertedSvg(c.refused, c.kind));
        ASSERT_FALSE(svg.isEmpty());
        for (const bool ofItsBytes : {false, true}) {
            SlantedEdges device(drawn.image.width(), drawn.image.height());
            QPainter painter(&device);
            EXPECT_EQ(platform::pictures::drawSvg(svg, painter, QRectF(drawn.image.rect()), ofItsBytes ? c.refused.size() : -1), !ofItsBytes);
            painter.end();
            EXPECT_EQ(device.reached(), !ofItsBytes);
        }
    }
}

// The canvas counts in a metafile's budget: filled, written by the drawing process and read back by
// the program, an A3 page costs a quarter of the budget of 64 KB before anything is drawn on it. The
// same 6,600 letters of text lying beyond the picture are drawn on a page of an inch and refused on
// one of A3.
TEST(MetafileDrawing, ThePicturesCanvasCountsInItsBudget)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build has no EMF library";
    QByteArray records;
    for (int i = 0; i < 22; ++i)
        records += emfText(QList<quint16>(300, quint16('A')), 5000, 40 + 20 * i);
    const QByteArray inch = emfOnWholePage(records, 96, 96), a3 = emfOnWholePage(records, 1104, 1584);
    ASSERT_LE(a3.size(), 64 * 1024);
    EXPECT_EQ(platform::pictures::decodePicture(inch).outcome, platform::pictures::Outcome::Shown);
    EXPECT_EQ(platform::pictures::decodePicture(a3).outcome, platform::pictures::Outcome::Unreadable);
}

// Cutting a filled shape that reaches beyond the picture flattens every curve of its path, shown or
// not: lines of kanji a thousand pixels tall running off an A3 page (a WMF of under 3 KB) cost Qt
// 0.35 s, priced at what showed. The cut is priced by the path's elements: 25 such lines are
// refused, one is drawn.
TEST(MetafileDrawing, AShapeCutAtThePicturesEdgeIsPricedByAllItsElements)
{
    if (!platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no WMF library";
    const QByteArray kanji = QByteArray::fromHex("938c8b9e937390e791e39363").repeated(10);  // 東京都千代田, in code page 932
    const auto lines = [&](int n) {
        QByteArray records = wmfFont(QByteArray::fromHex("826c82722096be92a9"), 128, -9600);  // ＭＳ 明朝
        for (int i = 0; i < n; ++i)
            records += wmfTextOut(kanji, (i * 2711) % 7900, 4200 + (i * 1259) % 8400);
        return wmfOf(records, 23811, 16838, 1440, 1);
    };
    EXPECT_EQ(platform::pictures::decodePicture(lines(25)).outcome, platform::pictures::Outcome::Unreadable);
    EXPECT_EQ(platform::pictures::decodePicture(lines(1)).outcome, platform::pictures::Outcome::Shown);
}

// Qt's rasterizer walks the edges of a stroke's dashes once for each band of rows, and again and
// again where a band holds thousands of them: a round end of a pen three units wide is flattened into
// over a hundred edges, ten times what a circle of its size needs. Dashed zigzags down the page that
// Qt lays out (reaching past the picture's edge, or of more edges than are filled here) took seconds
// at a tenth of their price and are refused; strokes of few dashes to a band are drawn as before.
TEST(MetafileDrawing, DashesQtLaysOutManyToABandArePricedByTheirFlattenedEdges)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build has no EMF library";
    const QByteArray dashed = emfPen(2, 1, 3, true) + emfHollowBrush(), dotted = emfPen(2, 2, 3, true) + emfHollowBrush();
    // Polylines zigzagging from x = left to 740 down the page; then rectangles under the null pen,
    // which draw nothing, up to the bytes given.
    const auto zigzags = [](int count, int points, int left) {
        QByteArray records;
        for (int k = 0; k < count; ++k) {
            QList<QPoint> zigzag;
            for (int i = 0; i < points; ++i)
                zigzag.append(QPoint(i % 2 ? 740 : left, 50 + k + 1000 * i / points));
            records += emfPolyline16(zigzag);
        }
        return records;
    };
    const auto padded = [](QByteArray records, int bytes) {
        records += emfStockObject(8);
        for (int i = 0; records.size() < bytes - 300; ++i)
            records += emfRectangle((i * 37) % 700, (i * 53) % 1000, (i * 37) % 700 + 5, (i * 53) % 1000 + 5);
        return records;
    };
    QByteArray pageLines;
    for (int i = 0; i < 5; ++i)
        pageLines += emfPolyline16({QPoint((i * 37) % 793, -3), QPoint((i * 37 + 200) % 793, 1125)});
    const struct {
        const char *what;
        QByteArray records;
        bool drawn;
    } cases[] = {
        {"three dashed zigzags past the left edge, 64 KB", padded(dashed + zigzags(3, 100, -5), 64 * 1024), false},
        {"a dashed zigzag of 1.1 million edges inside the picture, 200 KB", padded(dashed + zigzags(1, 360, 50), 200 * 1024), false},
        {"a dashed zigzag inside the picture", dashed + zigzags(1, 100, 50), true},
        {"five dotted lines down the page past its top and foot", dotted + pageLines, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray svg = convertedSvg(a4Emf(c.records), Kind::Emf);
        ASSERT_FALSE(svg.isEmpty());
        // At the size the program draws an A4 page at.
        SlantedEdges device(1240, 1754);
        QPainter painter(&device);
        EXPECT_EQ(platform::pictures::drawSvg(svg, painter, QRectF(0, 0, 1240, 1754)), c.drawn);
        painter.end();
        EXPECT_EQ(device.reached(), c.drawn);
    }
}

// Strokes of more than a hundred dashes inside the picture are laid out here as Qt lays them out
// (along curves flattened as Qt's dasher flattens them) and filled in bands, and draw as Qt draws
// them to a few grey levels, at both kinds of scale; a stroke of a few dashes, or reaching beyond
// the picture, is Qt's to draw.
TEST(MetafileDrawing, DashesFilledInBandsDrawAsQtDrawsThem)
{
    const QByteArray dots = "fill=\"none\" stroke=\"#000\" stroke-width=\"1\" stroke-dasharray=\"1,1\" stroke-linecap=\"round\" "
                            "stroke-linejoin=\"round\"";
    QByteArray lines;
    for (int i = 0; i < 6; ++i)
        lines += "<path d=\"M " + QByteArray::number(5 + i * 15) + ",3 L " + QByteArray::number(95 - i * 12) + ",397\" " + dots + "/>";
    const QByteArray svgFromWmf = convertedSvg(wmfOf(wmfPen(2, 1, 0) + wmfHollowBrush(1) + pageWmfEllipses(2, 100, 400), 100, 400, 100, 2),
                                               Kind::Wmf);
    const struct {
        const char *what;
        QByteArray svg;
        bool banded;  // filled in bands, else Qt's to draw
    } cases[] = {
        {"a dotted ellipse", svgOf(100, 400, "<ellipse cx=\"50\" cy=\"200\" rx=\"46\" ry=\"195\" " + dots + "/>"), true},
        {"dotted lines down the picture", svgOf(100, 400, lines), true},
        {"a dotted rectangle with square ends",
         svgOf(100, 400, "<rect x=\"4.5\" y=\"6.25\" width=\"90\" height=\"380\" fill=\"none\" stroke=\"#00c\" stroke-width=\"2\" "
                         "stroke-dasharray=\"2,3\" stroke-linecap=\"square\"/>"),
         true},
        {"dashes and dots along curves",
         svgOf(100, 400, "<path d=\"" + curvesAcross(12, 4, 120, 280, 6) + "\" fill=\"none\" stroke=\"#060\" stroke-width=\"1.5\" "
                         "stroke-dasharray=\"6,3,1,3\" stroke-linecap=\"round\"/>"),
         true},
        {"a WMF's dotted ellipses", svgFromWmf, true},
        {"a dashed line of forty dashes", svgOf(100, 400, "<path d=\"M 10,10 L 90,390\" " + dots.left(dots.indexOf("1,1")) + "5,5\"/>"),
         false},
        {"a dotted ellipse reaching beyond the picture",
         svgOf(100, 400, "<ellipse cx=\"50\" cy=\"200\" rx=\"60\" ry=\"195\" " + dots + "/>"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.svg.isEmpty())
            continue;
        for (const QSizeF inches : {QSizeF(1, 4), QSizeF(1, 4.02)}) {
            SCOPED_TRACE(inches.height());
            const QImage image = platform::pictures::renderSvg(c.svg, inches.width(), inches.height(), 2480);
            ASSERT_EQ(image.size(), (inches * 150).toSize());
            const QImage byQt = drawnByQt(c.svg, image.size());
            EXPECT_GT(darkIn(byQt, 0, 0, kLogicalWidth, kLogicalHeight), 100);
            EXPECT_LE(mostDifference(image, byQt), 4);
            SlantedEdges device(image.width(), image.height());
            QPainter painter(&device);
            EXPECT_TRUE(platform::pictures::drawSvg(c.svg, painter, QRectF(image.rect())));
            painter.end();
            EXPECT_EQ(device.pixels() > 0, c.banded);
        }
    }
}

// Shapes reaching far beyond the picture are cut before they are drawn, and draw as Qt draws the
// whole: a curve whose control points lie a hundred pictures away is cut from the lines Qt fills for
// it, which need not come near the curve, and a gradient over a shape's bounds paints the part
// handed on as it paints the whole, filled or stroked, in bands or not.
TEST(MetafileDrawing, ShapesReachingFarDrawAsQtDrawsThem)
{
    const QByteArray gradient = "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"><stop offset=\"0\" "
                                "stop-color=\"#f80\"/><stop offset=\"1\" stop-color=\"#08f\"/></linearGradient></defs>";
    const struct {
        const char *what;
        QByteArray svg;
    } cases[] = {
        {"curves whose control points lie a hundred pictures away",
         svgOf(100, 400, "<path d=\"" + curvesAcross(20, 10000, -40000, 40400) + " Z\" fill=\"#c00\"/>")},
        {"a triangle reaching far beyond, a gradient over its bounds",
         svgOf(100, 400, gradient + "<path d=\"M -300,-900 L 250,200 L 60,1300 Z\" fill=\"url(#g)\"/>")},
        {"80 curves reaching far beyond, a gradient over their bounds, under scale(1.5 0.625)",
         svgOf(100, 400, gradient + "<g transform=\"scale(1.5 0.625)\"><path d=\"" + curvesAcross(80, 3, 150, 250)
                             + " L 60,2000 Z\" fill=\"url(#g)\"/></g>")},
        {"a wide stroke reaching far beyond, a gradient over its path's bounds",
         svgOf(100, 400, gradient + "<path d=\"M 10,10 L 90,380 L 2000,-900\" stroke=\"url(#g)\" stroke-width=\"8\" fill=\"none\"/>")},
        {"a dashed stroke reaching far beyond, a gradient over its path's bounds",
         svgOf(100, 400, gradient + "<path d=\"M 10,10 L 90,380 L 2000,-900\" stroke=\"url(#g)\" stroke-width=\"3\" "
                                    "stroke-dasharray=\"9,4\" fill=\"none\"/>")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = platform::pictures::renderSvg(c.svg, 1, 4, 2480);
        ASSERT_EQ(image.size(), QSize(150, 600));
        const QImage byQt = drawnByQt(c.svg, image.size());
        QImage blank(image.size(), QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::white);
        EXPECT_GT(mostDifference(byQt, blank, 16), 1000);
        EXPECT_LE(mostDifference(image, byQt), 4);
    }
}

namespace {

// A picture 138 units square drawn 216 pixels square, and 216 × 217: at a scale the same across as
// down, and at one not quite (under which Qt fills the outline of a thin pen's stroke).
const QSizeF kSquareInches[] = {QSizeF(1.44, 1.44), QSizeF(1.44, 1.4467)};

// A path of count points zigzagging between the top and the foot of that picture, strewn from x =
// left to x = right in an order that sends each of its lines across the picture.
QByteArray zigzagBetween(int count, double left, double right)
{
    QByteArray d = "M";
    for (int i = 0; i < count; ++i)
        d += " " + QByteArray::number(left + (right - left) * ((i * 389) % count) / (count - 1), 'f', 2) + (i % 2 ? ",136" : ",2");
    return d;
}

// Lone lines across that picture from far left of it to far right.
QByteArray linesFromFar(int count)
{
    QByteArray d;
    for (int i = 0; i < count; ++i)
        d += "M -485," + QByteArray::number((i * 53) % 137) + " L 501," + QByteArray::number((i * 71 + 40) % 137) + " ";
    return d;
}

// That picture with the path d stroked in black by a pen width units wide with the dashes given (in
// units), flat ends and mitred joins.
QByteArray dashedSquare(const QByteArray &d, double width, const QByteArray &dashes)
{
    return svgOf(138, 138, "<path d=\"" + d + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"" + QByteArray::number(width, 'g', 8)
                               + "\" stroke-dasharray=\"" + dashes + "\" stroke-linecap=\"butt\" stroke-linejoin=\"miter\"/>");
}

// Lengths as an SVG dash array, each times scale.
QByteArray dashArray(const QList<double> &lengths, double scale)
{
    QByteArray array;
    for (const double length : lengths)
        array += (array.isEmpty() ? "" : ",") + QByteArray::number(length * scale, 'g', 8);
    return array;
}

}  // namespace

// Thin dashed strokes draw as Qt draws them: pens of a quarter of a pixel to a pixel, with GDI's
// dashes as the EMF library writes them (in the pen's widths) and a pattern of the file's own (in
// units), at a scale the same across as down (where Qt draws them as thin lines) and at one not
// quite (where it fills the outlines of their dashes). Dashes inside the picture are laid out and
// filled in bands here under the second; a stroke reaching far beyond the picture (a zigzag of a
// hundred lines whose points lie up to three and a half pictures away, lone lines from as far) is
// Qt's to draw whole: laid along pieces cut at the margin, its dashes fell elsewhere, and where two
// crossed they were filled twice. So too a pen a few pixels wide; lone lines of a pen under a unit
// wide yet over a pixel, which Qt dashes line by line, keep their dashes where Qt lays them when cut;
// and dots too fine to lay out are cut as the pale solid stroke Qt draws instead.
TEST(MetafileDrawing, ThinDashedStrokesDrawAsQtDrawsThem)
{
    const double unitsAPixel = 138.0 / 216;
    const struct {
        const char *what;
        QList<double> lengths;
        bool inWidths;  // in the pen's widths, else in units
    } styles[] = {
        {"dash", {5, 5}, true},
        {"dot", {1, 1}, true},
        {"dash-dot", {5, 5, 1, 5}, true},
        {"dash-dot-dot", {5, 5, 1, 1, 1, 5}, true},
        {"the file's own 1,1", {1, 1}, false},
    };
    const struct {
        const char *what;
        QByteArray d;
        bool inside;  // its dashes filled in bands under a scale not quite the same across as down
    } paths[] = {
        {"a zigzag reaching far beyond the picture", zigzagBetween(21, -485, 501), false},
        {"lone lines from far beyond the picture", linesFromFar(20), false},
        {"a zigzag inside the picture", zigzagBetween(21, 3, 135), true},
    };
    struct Case {
        std::string what;
        QByteArray svg;
        bool inside;
        double pixels = 0;  // the pen's width on the device at a scale the same across as down
    };
    std::vector<Case> cases;
    for (const auto &path : paths)
        for (const auto &style : styles)
            for (const double pixels : {0.25, 0.5, 0.75, 1.0}) {
                const double width = pixels * unitsAPixel;
                cases.push_back({std::string(path.what) + ", " + style.what + ", a pen of " + std::to_string(pixels) + " pixels",
                                 dashedSquare(path.d, width, dashArray(style.lengths, style.inWidths ? width : 1)), path.inside, pixels});
            }
    const QByteArray hundredLines = zigzagBetween(101, -485, 501);
    cases.push_back({"a zigzag of a hundred lines reaching far beyond the picture, a pen of 0.25 units dashed 1,1",
                     dashedSquare(hundredLines, 0.25, "1,1"), false});
    cases.push_back({"a zigzag of a hundred lines reaching far beyond the picture, dash-dot, a pen of 3 pixels",
                     dashedSquare(hundredLines, 3 * unitsAPixel, dashArray(styles[2].lengths, 3 * unitsAPixel)), false});
    cases.push_back({"lone lines from far beyond the picture, dash, a pen of 1.25 pixels",
                     dashedSquare(paths[1].d, 1.25 * unitsAPixel, dashArray(styles[0].lengths, 1.25 * unitsAPixel)), false});
    cases.push_back({"a zigzag reaching far beyond the picture, dots too fine to lay out", dashedSquare(paths[0].d, 1, "0.004,0.004"),
                     false});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QSizeF inches : kSquareInches) {
            SCOPED_TRACE(inches.height());
            const QImage image = platform::pictures::renderSvg(c.svg, inches.width(), inches.height(), 2480);
            ASSERT_EQ(image.size(), (inches * 150).toSize());
            const QImage byQt = drawnByQt(c.svg, image.size());
            QImage blank(image.size(), QImage::Format_ARGB32_Premultiplied);
            blank.fill(Qt::white);
            EXPECT_GT(mostDifference(byQt, blank, 16), 100);
            EXPECT_LE(mostDifference(image, byQt), 16);
            SlantedEdges device(image.width(), image.height());
            QPainter painter(&device);
            EXPECT_TRUE(platform::pictures::drawSvg(c.svg, painter, QRectF(image.rect())));
            painter.end();
            // A pen of a pixel is at the edge where Qt stops drawing thin lines: either way is Qt's.
            const bool even = inches.height() == inches.width();
            if (!c.inside || !even || c.pixels < 1) {
                EXPECT_EQ(device.pixels() > 0, c.inside && !even);
            }
        }
    }
}

// Qt walks a dash pattern along the whole of every line its dasher does not pass over, however far
// it goes: dashes reaching far beyond the picture that Qt draws whole are priced by that walk. Zigzags
// whose lines reach two million units out, along each of which Qt walks a pattern of 32 lengths
// 10,000 times, took seconds and are refused before anything is drawn: one across the picture, and
// one just above it, which Qt's dasher walks too while it lies within the reach of its longest
// length beyond the picture (that one was priced as if Qt passed over its lines, and took five
// seconds). As thin lines (at a scale the same across as down), which Qt cuts to the device before it
// lays their dashes, each is drawn.
TEST(MetafileDrawing, DashesQtWalksAlongLinesReachingFarArePricedByTheWholeWalk)
{
    const struct {
        const char *what;
        std::function<int(int)> height;
        QByteArray end;  // ending in the picture, so that the dashes are laid out (those of a stroke wholly outside are not)
    } zigzags[] = {
        {"across the picture", [](int i) { return (i * 37) % 131 + 3; }, ""},
        {"just above the picture", [](int i) { return -10 - (i * 37) % 35; }, " 60,60"},
    };
    for (const auto &zigzag : zigzags) {
        SCOPED_TRACE(zigzag.what);
        QByteArray d = "M";
        for (int i = 0; i < 4000; ++i)
            d += (i % 2 ? " 1990000," : " -1990000,") + QByteArray::number(zigzag.height(i));
        const QByteArray svg = dashedSquare(d + zigzag.end, 0.5, dashArray(QList<double>(32, 12.5), 1));
        ASSERT_LT(svg.size(), 64 * 1024);
        for (const QSizeF inches : kSquareInches) {
            SCOPED_TRACE(inches.height());
            const bool even = inches.height() == inches.width();
            SlantedEdges device(int(std::lround(inches.width() * 150)), int(std::lround(inches.height() * 150)));
            QPainter painter(&device);
            EXPECT_EQ(platform::pictures::drawSvg(svg, painter, QRectF(0, 0, device.width(), device.height())), even);
            painter.end();
            EXPECT_EQ(device.reached(), even);
        }
    }
}

namespace {

// An EMF of a frame 100 mm square (378 logical units) that draws one POLYBEZIER16 of 20 curves with a
// PS_DASH pen width units wide: the curves' ends inside the picture, their control points 30,000
// units to its left and right (420 bytes).
QByteArray curvesReachingFarEmf(int width)
{
    ByteBuilder r;
    r.i32(88).i32(28 + 4 * 61).i32(0).i32(0).i32(0).i32(0).i32(61);
    for (int k = 0; k <= 20; ++k) {
        if (k > 0) {
            r.i16(k % 2 ? 30000 : -30000).i16(40 + (k * 53) % 300);
            r.i16(k % 2 ? -30000 : 30000).i16(40 + (k * 97) % 300);
        }
        r.i16(20 + 16 * k).i16(20 + (k * 137) % 330);
    }
    return emfOf(emfPen(1, 1, width) + r.bytes(), 3, 10000, 10000, 3);
}

// A path of 20 curves across a picture 138 units square, their ends inside it, their control points
// 30,000 units to its left and right.
QByteArray curvesReachingFar()
{
    QByteArray d = "M 5,5";
    for (int k = 1; k <= 20; ++k)
        d += " C " + QByteArray(k % 2 ? "30000," : "-30000,") + QByteArray::number(10 + (k * 53) % 120) + " "
             + QByteArray(k % 2 ? "-30000," : "30000,") + QByteArray::number(10 + (k * 97) % 120) + " "
             + QByteArray::number(5 + 6 * k) + "," + QByteArray::number(5 + (k * 37) % 128);
    return d;
}

// A closed path of 14 points over a picture of 466 × 414 units, from x = -385 to 258: reaching some way
// beyond its left side, within the margin drawn as it is.
QByteArray closedPathReachingLeft()
{
    QByteArray d = "M";
    for (int i = 0; i < 14; ++i)
        d += " " + QByteArray::number(-385 + 643.0 * ((i * 5) % 14) / 13, 'f', 2) + ","
             + QByteArray::number(5 + 404.0 * ((i * 9) % 14) / 13, 'f', 2);
    return d + " Z";
}

// An EMF of a frame 100 mm square (378 logical units) that draws one POLYLINE16 with a PS_DOT pen two
// units wide: from inside the picture far up to its right, along a line far above it that repeats the
// dots more than 10,000 times, and back into the picture.
QByteArray dotsPassingFarAboveEmf()
{
    return emfOf(emfPen(1, 2, 2) + emfPolyline16({QPoint(30, 30), QPoint(20000, -20000), QPoint(-25000, -25000), QPoint(340, 340)}), 3,
                 10000, 10000, 3);
}

// Whether image draws what Qt draws of svg on a picture of its size, within 16 grey levels, where Qt
// draws something.
void expectDrawnAsQt(const QImage &image, const QByteArray &svg)
{
    ASSERT_FALSE(image.isNull());
    const QImage byQt = drawnByQt(svg, image.size());
    QImage blank(image.size(), QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    EXPECT_GT(mostDifference(byQt, blank, 16), 100);
    EXPECT_LE(mostDifference(image, byQt), 16);
}

}  // namespace

// Dashes of strokes reaching beyond the picture draw as Qt draws them. Qt lays a curve's dashes along
// the lines it flattens the curve into, and draws them whole where none of those lines repeats the
// pattern too often, however far the curve's control points lie: curves whose control points lie
// 30,000 units away (of an EMF through the converter, and of an SVG) were judged by their control
// points, cut, and their dashes laid from the cut, thousands of pixels off. Qt's dasher passes over a
// line that does not come near the device without walking the pattern down it (it stops where the
// length it stood in begins, should it come round to it again): a closed path reaching some way past
// the picture's left side, stroked by pens from a quarter of a unit to a unit (a pixel and less to
// two and a half) with dashes of 4 and 2 units, was laid out here by a walk down the whole path,
// hundreds of pixels off, at scales not quite the same across as down, and at one that is for pens
// over a pixel.
TEST(MetafileDrawing, DashesOfStrokesReachingBeyondThePictureDrawAsQtDrawsThem)
{
    // Through the converter where this build has the EMF library.
    for (const int width : {1, 2, 3}) {
        SCOPED_TRACE(std::to_string(width) + " units wide, an EMF");
        const QByteArray emf = curvesReachingFarEmf(width);
        ASSERT_EQ(emf.size(), 420);
        if (!platform::pictures::metafilesSupported(Kind::Emf))
            break;
        const QByteArray svg = convertedSvg(emf, Kind::Emf);
        expectDrawnAsQt(platform::pictures::renderSvg(svg, 100 / 25.4, 100 / 25.4, 2480), svg);
    }
    for (const double pixels : {0.5, 1.0, 1.5, 3.0}) {
        const double width = pixels * 138 / 216;
        const QByteArray svg = dashedSquare(curvesReachingFar(), width, dashArray({5, 5}, width));
        for (const QSizeF inches : kSquareInches) {
            SCOPED_TRACE(std::to_string(pixels) + " pixels, " + std::to_string(inches.height()) + " inches");
            expectDrawnAsQt(platform::pictures::renderSvg(svg, inches.width(), inches.height(), 2480), svg);
        }
    }
    // A line far beyond the picture that repeats the pattern more than the 10,000 times past which Qt
    // draws a line it walks solid, between lines that come into the picture: Qt passes over it as
    // over any line that does not come near the device, and draws the path whole.
    {
        SCOPED_TRACE("dots along a line far above, an EMF");
        const QByteArray svg = convertedSvg(dotsPassingFarAboveEmf(), Kind::Emf);
        if (platform::pictures::metafilesSupported(Kind::Emf))
            expectDrawnAsQt(platform::pictures::renderSvg(svg, 100 / 25.4, 100 / 25.4, 2480), svg);
    }
    for (const double width : {0.5, 0.8, 1.2}) {
        const QByteArray svg = dashedSquare("M 20,30 L 29988,-20000 L -30980,-21000 L 100,110", width, "4,2");
        for (const QSizeF inches : kSquareInches) {
            SCOPED_TRACE(std::to_string(width) + " units wide along a line far above, " + std::to_string(inches.height()) + " inches");
            expectDrawnAsQt(platform::pictures::renderSvg(svg, inches.width(), inches.height(), 2480), svg);
        }
    }
    for (const double width : {0.25, 0.39, 0.5, 0.75, 1.0}) {
        const QByteArray svg = svgOf(466, 414, "<path d=\"" + closedPathReachingLeft() + "\" fill=\"none\" stroke=\"#000\" "
                                                   "stroke-width=\"" + QByteArray::number(width) + "\" stroke-dasharray=\"4,2\"/>");
        // At 150 to the inch (728 × 647 pixels, not quite the same scale across as down), at 2.44
        // pixels a unit, and at twice the picture's size.
        for (const double scale : {150.0 / 96, 2.44, 2.0}) {
            SCOPED_TRACE(std::to_string(width) + " units wide, " + std::to_string(scale) + " pixels a unit");
            expectDrawnAsQt(platform::pictures::renderSvg(svg, 466 * scale / 150, 414 * scale / 150, 2480), svg);
        }
    }
}

// A sweep of dashed paths of lines and curves, some inside the picture, some reaching past its sides
// within the margin drawn as it is, some with points and control points far beyond it: every one
// draws as Qt draws it, in any pattern of two or four lengths, any offset, end and join, at a scale the
// same across as down (207 × 180 pixels), at one not quite (207 × 181) and at one well apart.
TEST(MetafileDrawing, DashedPathsAnywhereDrawAsQtDrawsThem)
{
    std::mt19937 generator(5);
    const auto between = [&](double low, double high) { return low + (high - low) * (double(generator()) / 4294967296.0); };
    const auto number = [&](double low, double high) { return QByteArray::number(between(low, high), 'f', 2); };
    const char *const ends[] = {"butt", "round", "square"};
    const char *const joins[] = {"miter", "round", "bevel"};
    for (int n = 0; n < 150; ++n) {
        const double spread = n % 3 == 0 ? 30000 : n % 3 == 1 ? 130 : 300;
        const auto point = [&](double reach) {
            const QByteArray x = number(-reach, 138 + reach);
            return x + "," + number(-reach, 120 + reach);
        };
        QByteArray d;
        for (int figure = 0; figure < 1 + n % 2; ++figure) {
            d += "M " + point(spread / 3);
            for (int i = 0; i < 8; ++i) {
                if (between(0, 1) < 0.4) {
                    d += " C " + point(spread);
                    d += " " + point(spread);
                    d += " " + point(spread / 3);
                } else {
                    d += " L " + point(spread / 3);
                }
            }
            d += between(0, 1) < 0.5 ? " Z " : " ";
        }
        QByteArray stroke = "stroke=\"#000\" stroke-width=\"" + QByteArray::number(between(0.2, 3), 'f', 3) + "\" stroke-dasharray=\"";
        for (int i = 0; i < 2 + 2 * (n % 2); ++i)
            stroke += (i ? "," : "") + number(1.5, 8);
        stroke += "\" stroke-dashoffset=\"" + number(0, 5) + "\" stroke-linecap=\"" + ends[n % 3] + "\" stroke-linejoin=\""
                  + joins[n / 3 % 3] + "\"";
        const QByteArray svg = svgOf(138, 120, "<path d=\"" + d + "\" fill=\"none\" " + stroke + "/>");
        SCOPED_TRACE(svg.toStdString());
        for (const QSizeF inches : {QSizeF(1.38, 1.2), QSizeF(1.38, 1.2067), QSizeF(2.1, 1.7)}) {
            SCOPED_TRACE(inches.height());
            const QImage image = platform::pictures::renderSvg(svg, inches.width(), inches.height(), 2480);
            ASSERT_FALSE(image.isNull());
            EXPECT_LE(mostDifference(image, drawnByQt(svg, image.size())), 16);
        }
    }
}

// Windows ignores a RESTOREDC that names no saved state; the library gives no SVG for a file with
// one. Such a record never reaches the library; each restore that does names, counted back from the
// last state saved (the only way it takes one), the library's copy of the state GDI restores: the
// library keeps a copy of every state it is handed, restored or not, so a second restore of one
// state reaches back past the copy the first restored. It is handed only the saves of states a
// restore goes back to with something between other than settings the restore takes back (each save
// here but the bare ones is followed by a text colour and a move of the current position), and a
// state saved again right after it was restored, or with nothing but drawing since, is the copy it
// was restored from while that copy is among the last few.
TEST(MetafileRepair, RestoresOfNoSavedStateNeverReachTheLibrary)
{
    const QByteArray bare = emfRecord(33), colour = emfRecord(24, {0x0000FF}), moved = emfRecord(27, {0, 0});
    const QByteArray save = bare + colour + moved;
    const auto restore = [](int level) { return emfRecord(34, {level}); };
    // Twenty states saved one after the other, each after a colour of its own, and restored: twenty
    // copies, each restored from the last (-1), after the one saved first, which a save of the same
    // state again names.
    QByteArray twenty;
    for (int i = 0; i < 20; ++i)
        twenty += emfRecord(24, {i}) + save + restore(-1);
    QList<qint32> farBack(20, -1);
    farBack << -21 << -21;
    const struct {
        const char *what;
        QByteArray records;
        QList<qint32> restores;  // the levels of the restores the library is given
        int saves;               // the saves it is given
    } cases[] = {
        {"a restore with nothing saved", restore(-1), {}, 0},
        {"nine of them", restore(-1).repeated(9), {}, 0},
        {"one restore more than the saves", save + restore(-1) + restore(-1), {-1}, 1},
        {"back further than was saved", save + restore(-2), {}, 0},
        {"level 0", save + restore(0), {}, 0},
        {"a record too short for its level", save + emfRecord(34), {}, 0},
        {"a level beyond the depth saved", save + restore(2), {}, 0},
        {"a saved state named by its depth", save + save + restore(1), {-1}, 1},
        {"balanced and nested", save + save + restore(-1) + restore(-1), {-1, -2}, 2},
        {"restored, saved again, restored back past both", save + save + restore(-1) + save + restore(-2), {-1, -2}, 2},
        {"restored, saved again, restored to each", save + save + restore(-1) + save + restore(-1) + restore(-1), {-1, -1, -2}, 2},
        {"two back at once", save + save + restore(-2), {-1}, 1},
        {"a save restored with nothing between", bare + restore(-1), {}, 0},
        {"saves nested with nothing between, restored at once", bare + bare + bare + restore(-2) + restore(-1), {}, 0},
        {"a save with nothing between inside one restored", save + bare + restore(-1) + restore(-1), {-1}, 1},
        {"a save with nothing between restored with the one below", save + bare + restore(-2), {-1}, 1},
        // Settings a restore takes back are as nothing between.
        {"a save with a colour between", bare + colour + restore(-1), {}, 0},
        {"a save with a setting of each kind between",
         bare + colour + emfRecord(25, {7}) + emfRecord(18, {1}) + emfRecord(22, {24}) + emfRecord(13, {3, 3})
             + emfRecord(17, {8}) + emfRecord(9, {5, 5}) + emfRecord(11, {9, 9}) + emfRecord(10, {1, 2}) + emfRecord(12, {3, 4})
             + emfRecord(31, {2, 1, 2, 1}) + emfSetScale(2) + emfScaleBy(3) + emfRecord(57, {2}) + restore(-1),
         {}, 0},
        {"saves nested with colours between, restored at once", bare + colour + bare + colour + restore(-2), {}, 0},
        {"saves nested with colours between, restored one by one",
         bare + colour + bare + colour + restore(-1) + colour + restore(-1), {}, 0},
        {"saves nested with colours between, restored by depth", bare + colour + bare + colour + restore(1), {}, 0},
        {"a save with a colour between inside one restored", save + bare + colour + restore(-1) + restore(-1), {-1}, 1},
        {"a save with a colour between restored with the one below", save + bare + colour + restore(-2), {-1}, 1},
        {"a save with a colour between restored by the depth below it", save + bare + colour + restore(1), {-1}, 1},
        {"a colour, then a save with one, restored, then the outer one used",
         bare + colour + bare + colour + restore(-1) + emfEllipse(1, 1, 5, 5) + restore(-1), {-1}, 1},
        // Anything else between keeps the save, and the settings before it.
        {"a colour and a move of the current position", bare + colour + moved + restore(-1), {-1}, 1},
        {"a colour and a clip", bare + colour + emfRecord(30, {0, 0, 5, 5}) + restore(-1), {-1}, 1},
        {"a colour and a stock object selected", bare + colour + emfRecord(37, {qint64(0x80000005u)}) + restore(-1), {-1}, 1},
        {"a colour and a path thrown away", bare + colour + emfRecord(59) + emfRecord(68) + restore(-1), {-1}, 1},
        {"a colour record too short for its colour", bare + emfRecord(24) + restore(-1), {-1}, 1},
        {"more settings than are held back", bare + colour.repeated(70000) + restore(-1), {-1}, 1},
        {"restored and saved again with drawing between", save + restore(-1) + emfEllipse(1, 1, 5, 5) + save + restore(-1),
         {-1, -1}, 1},
        {"restored and saved again after a colour", save + restore(-1) + colour + save + restore(-1), {-1, -1}, 2},
        {"restored and saved again after the colour it had", save + restore(-1) + colour + save + restore(-1) + emfRecord(24, {0})
             + colour + save + restore(-1), {-1, -1, -1}, 2},
        {"saved again after a restore to a copy far back", save + twenty + restore(-1) + save + restore(-1), farBack, 21},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray emf = emfPicture(redBrush() + emfRectangle(10, 10, 60, 86) + c.records + emfRectangle(130, 10, 180, 86));
        const auto *data = reinterpret_cast<const unsigned char *>(emf.constData());
        ASSERT_TRUE(platform::metafile::emfIsSound(data, std::size_t(emf.size())));
        std::vector<unsigned char> given;
        ASSERT_TRUE(platform::metafile::emfForTheLibrary(data, std::size_t(emf.size()), given));
        EXPECT_TRUE(platform::metafile::emfIsSound(given.data(), given.size()));
        QList<qint32> restores;
        int saves = 0, rectangles = 0;
        for (const auto &r : platform::metafile::emfRecords(given.data(), given.size())) {
            const std::uint32_t type = platform::metafile::le32(given.data() + r.at);
            saves += type == 33 ? 1 : 0;
            rectangles += type == 43 ? 1 : 0;
            if (type == 34)
                restores.append(qint32(platform::metafile::le32(given.data() + r.at + 8)));
        }
        EXPECT_EQ(restores, c.restores);
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(rectangles, 2);
    }
}

// The library walks back over the copies it holds to the one a restore names. A state saved again
// and again whose copy lies far back (2,000 other states saved since) is named there only while
// those walks cost what the file's bytes allow (16 copies passed over a byte), then saved anew near
// the last copy, where it is named from then on: the file costs the library one copy more, and
// neither a copy a save nor walks of 2,000 copies a save.
TEST(MetafileRepair, ACopyFarBackIsNamedWhileTheWalksToItCostWhatTheFileAllows)
{
    using namespace platform::metafile;
    const auto group = [](int colour) {
        return emfRecord(24, {colour}) + emfSaveDc() + emfRecord(25, {5}) + emfRecord(27, {0, 0}) + emfRestoreDc(-1);
    };
    QByteArray records;
    for (int i = 0; i < 2000; ++i)
        records += group(i);
    records += group(0).repeated(20000);
    const QByteArray emf = emfPicture(records);
    const auto *data = reinterpret_cast<const unsigned char *>(emf.constData());
    std::vector<unsigned char> handed;
    ASSERT_TRUE(emfForTheLibrary(data, std::size_t(emf.size()), handed));
    std::size_t saves = 0, restores = 0;
    std::uint64_t walked = 0;
    for (const EmfRecordSpan &r : emfRecords(handed.data(), handed.size())) {
        const std::uint32_t type = le32(&handed[r.at]);
        saves += type == EMR_SAVEDC ? 1 : 0;
        if (type == EMR_RESTOREDC) {
            ++restores;
            walked += std::uint64_t(-std::int64_t(std::int32_t(le32(&handed[r.at + 8])))) - 1;
        }
    }
    EXPECT_EQ(saves, 2001u);
    EXPECT_EQ(restores, 22000u);
    EXPECT_LE(walked, 16 * std::uint64_t(emf.size())) << "copies passed over";
}

// What a restore brings back is what Windows brings back, and a picture full of restores that
// restore nothing is the picture without them.
// A WMF record that names a place holding no object of the kind it takes (a region that is a brush,
// a brush in no place) is left out of the EMF the WMF is read as, as GDI does nothing for it; the
// objects made take the lowest free places of the table as the EMF's own indexes.
TEST(MetafileRepair, AWmfRecordNamingNoObjectOfItsKindIsLeftOut)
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
    // The system font selected, past the table's two places; the red brush made and selected; no
    // fill, no select of the empty place; deleted; the green brush made into the place it freed,
    // and selected.
    EXPECT_EQ(objects, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                           {EMR_SELECTOBJECT, 3}, {EMR_CREATEBRUSHINDIRECT, 1}, {EMR_SELECTOBJECT, 1}, {EMR_DELETEOBJECT, 1}, {EMR_CREATEBRUSHINDIRECT, 1},
                           {EMR_SELECTOBJECT, 1}}));
}

TEST(MetafileRepair, StatesRestoredDrawAsWindowsDrawsThem)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build has no EMF library";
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

// The converter's SVG of an EMF.
QByteArray svgOf(const QByteArray &emf, const platform::pictures::ConverterLimits &limits = platform::pictures::defaultConverterLimits())
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("picture.emf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(emf) != emf.size())
        return {};
    file.close();
    return platform::pictures::convertMetafile(file.fileName(), Kind::Emf, limits);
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
TEST(MetafileRepair, PicturesWindowsDrawsAlikeAreDrawnAlike)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf) || !platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no metafile library";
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
    const QByteArray svg = svgOf(emfPicture(redBrush() + saveTwiceRestoreFive(500, true)));
    ASSERT_FALSE(svg.isEmpty());
    EXPECT_FALSE(svg.contains("nan"));
    EXPECT_FALSE(svg.contains("inf"));
}

// A file refused whole with no record in it the library cannot take (its SVG longer than the program
// takes, states needing more copies than the library is given) is refused as it is: its records are
// not searched for one to leave out, each run of which cost about what the first did until the
// conversion's time ran out, and which found a last record to leave out and drew the rest.
TEST(MetafileRepair, AnEmfRefusedWholeIsNeverDrawnWithRecordsLeftOut)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build has no EMF library";
    // Time enough for every run such a search made, however busy the machine.
    platform::pictures::ConverterLimits limits;
    limits.milliseconds = 300 * 1000;
    // Rectangles alike, each adding as much to the SVG: as many as an SVG within the limit holds,
    // and one more, which takes it past the limit by less than its own element.
    const QByteArray rectangle = emfRectangle(10, 10, 60, 40);
    auto rectangles = [&](qsizetype n) { return emfPicture(redBrush() + rectangle.repeated(n)); };
    const qsizetype one = svgOf(rectangles(1)).size(), each = svgOf(rectangles(2)).size() - one;
    ASSERT_GT(one, 0);
    ASSERT_GT(each, 0);
    const qsizetype within = (platform::metafile::kMaxSvgBytes - one) / each + 1;
    // A state saved, changed (its colour and its current position) and restored, and changed again to
    // a colour of its own: each round one more copy of a state unlike the others.
    auto rounds = [](int n) {
        QByteArray records;
        for (int i = 0; i < n; ++i)
            records += emfSaveDc() + emfRecord(24, {0x0000FF}) + emfRecord(27, {0, 0}) + emfRestoreDc(-1) + emfRecord(24, {i});
        return records;
    };
    const struct {
        const char *what;
        QByteArray emf;
        bool converted;
    } cases[] = {
        {"an SVG past the limit by part of one rectangle", rectangles(within + 1), false},
        {"states in as many copies as the library is given", emfPicture(redBrush() + rounds(65536) + rectangle), true},
        {"states in one copy more", emfPicture(redBrush() + rounds(65537) + rectangle), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(!svgOf(c.emf, limits).isEmpty(), c.converted);
    }
}

namespace {

// How many saves the library is handed of a metafile (a WMF read as its EMF).
std::size_t savesHanded(const QByteArray &file, bool wmf)
{
    using namespace platform::metafile;
    const auto *data = reinterpret_cast<const unsigned char *>(file.constData());
    std::vector<unsigned char> emf(data, data + file.size()), bytes;
    if ((wmf && !emfOfWmf(data, std::size_t(file.size()), emf)) || !emfForTheLibrary(emf.data(), emf.size(), bytes)) {
        ADD_FAILURE() << "not handed to the library";
        return 0;
    }
    std::size_t saves = 0;
    for (const EmfRecordSpan &r : emfRecords(bytes.data(), bytes.size()))
        saves += le32(&bytes[r.at]) == EMR_SAVEDC ? 1 : 0;
    return saves;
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

}  // namespace

// Saved states and objects by the thousand draw as GDI draws them, and the libraries are handed only
// what the drawing needs of them: a save with nothing between it and its restore reaches neither; a
// state the EMF library already holds a copy of (restored and saved again, with nothing but drawing
// between) is that copy; a WMF's objects, made, selected and deleted by the thousand, draw as GDI
// draws them.
TEST(MetafileRepair, SavedStatesAndObjectsByTheThousandAreHandedAsTheDrawingNeedsThem)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf) || !platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no metafile library";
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
        std::size_t saves;  // the saves the library is handed
    } cases[] = {
        {"EMF: 100,000 saves each restored at once, then a rectangle", emfPicture(redBrush() + pair.repeated(100000) + rectangle),
         emfPicture(redBrush() + rectangle), false, 0},
        {"EMF: a green brush in a state with 1,000 bare saves and restores, restored",
         withRoomForFour(redBrush() + emfSaveDc() + green + pair.repeated(1000) + emfRestoreDc(-1) + rectangle),
         emfPicture(redBrush() + rectangle), false, 1},
        {"EMF: 1,000 squares each in a state of its own", withRoomForFour(redBrush() + green + emfRecord(37, {1}) + inStates + rectangle),
         withRoomForFour(redBrush() + green + alikeSquares + emfRecord(37, {1}) + rectangle), false, 1},
        {"EMF: 1,000 squares each in a state of its own, an ellipse after each",
         withRoomForFour(redBrush() + green + emfRecord(37, {1}) + inStatesDrawnBetween),
         withRoomForFour(redBrush() + green + alikeDrawnBetween), false, 1},
        {"EMF: 1,000 squares each scaled in a state of its own", emfPicture(redBrush() + squares(1000, true, -1)),
         emfPicture(redBrush() + squares(1000, false, 0)), false, 1},
        {"EMF: 1,000 squares each in a state of its own with a window origin",
         emfPicture(redBrush() + inStatesMoved), emfPicture(redBrush() + alikeMoved), false, 1},
        {"EMF: 70,000 rectangles each in a state saved with one of two stock brushes", cycled(70000, 2, true),
         cycled(70000, 2, false), false, 2},
        {"EMF: 3,000 rectangles each in a state saved with one of 30 stock brushes, pens and text colours",
         cycled(3000, 30, true), cycled(3000, 30, false), false, 30},
        // A pattern brush selected after a state the library holds a copy of was restored: the state
        // saved then is another, and what is drawn after its restore is drawn with the pattern.
        {"EMF: a pattern brush in a state saved after one of a red brush",
         withRoomForFour(redBrush() + emfSaveDc() + emfEllipse(4, 4, 9, 9) + emfRestoreDc(-1) + emfPatternBrush(2, 0x0000FF00, 0x00FF0000)
                         + emfSaveDc() + emfEllipse(12, 4, 17, 9) + emfRestoreDc(-1) + rectangle),
         withRoomForFour(redBrush() + emfEllipse(4, 4, 9, 9) + emfPatternBrush(2, 0x0000FF00, 0x00FF0000) + emfEllipse(12, 4, 17, 9)
                         + rectangle),
         false, 2},
        {"EMF: a pattern brush of one bit in a state saved after one of a red brush",
         withRoomForFour(redBrush() + emfSaveDc() + emfEllipse(4, 4, 9, 9) + emfRestoreDc(-1)
                         + emfPatternBrush(2, 0x00000000, 0x00FFFFFF, true) + emfSaveDc() + emfEllipse(12, 4, 17, 9) + emfRestoreDc(-1)
                         + rectangle),
         withRoomForFour(redBrush() + emfEllipse(4, 4, 9, 9) + emfPatternBrush(2, 0x00000000, 0x00FFFFFF, true) + emfEllipse(12, 4, 17, 9)
                         + rectangle),
         false, 2},
        {"WMF: 100,000 saves each restored at once, then a rectangle",
         wmfOf(wmfRed + wmfSelectObject(0) + (wmfSaveDc() + wmfRestoreDc(-1)).repeated(100000) + wmfBox, 1440, 720, 1440, 1),
         wmfOf(wmfRed + wmfSelectObject(0) + wmfBox, 1440, 720, 1440, 1), true, 0},
        {"WMF: 65,534 brushes no record selects, then a rectangle",
         wmfOf(wmfRed.repeated(65534) + wmfBox, 1440, 720, 1440, 65535), wmfOf(wmfBox, 1440, 720, 1440, 1), true, 0},
        {"WMF: a red brush selected, then 20,000 made and deleted",
         wmfOf(wmfRed + wmfSelectObject(0) + (wmfGreen + wmfRecord(0x01F0, deleteOne.bytes())).repeated(20000) + wmfBox, 1440, 720,
               1440, 2),
         wmfOf(wmfRed + wmfSelectObject(0) + wmfBox, 1440, 720, 1440, 1), true, 0},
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
         }(), 1440, 720, 1440, 2), true, 0},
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
         }(), 1440, 720, 1440, 2), true, 0},
        {"WMF: a brush deleted while selected, a pen made into its place",
         wmfOf(wmfRed + wmfSelectObject(0) + wmfRecord(0x01F0, deleteZero.bytes()) + wmfPen + wmfSelectObject(0) + wmfBox, 1440,
               720, 1440, 1),
         wmfOf(wmfRed + wmfSelectObject(0) + wmfPen + wmfSelectObject(1) + wmfBox, 1440, 720, 1440, 2), true, 0},
        {"WMF: a brush in the place another was deleted from",
         wmfOf(wmfSolidBrush(0x00FF0000) + wmfRed + wmfRecord(0x01F0, deleteZero.bytes()) + wmfGreen + wmfSelectObject(0) + wmfBox,
               1440, 720, 1440, 2),
         wmfOf(wmfGreen + wmfSelectObject(0) + wmfBox, 1440, 720, 1440, 1), true, 0},
        {"WMF: a pattern brush, then two brushes",
         wmfOf(wmfPattern + wmfRed + wmfGreen + wmfSelectObject(1) + wmfBox, 1440, 720, 1440, 3),
         wmfOf(wmfRed + wmfSelectObject(0) + wmfBox, 1440, 720, 1440, 1), true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(savesHanded(c.file, c.wmf), c.saves);
        const QImage alike = shown(c.alike);
        ASSERT_FALSE(alike.isNull());
        EXPECT_EQ(pixelsOtherwise(shown(c.file), alike), 0) << "pixels drawn otherwise";
    }
}

// The library keeps the mapping of logical units it had before a restore; it is handed after each
// restore, before what is drawn next, the parts of the mapping restored that differ from it, and
// only those: each extent of the anisotropic mapping it is handed for every mode, each origin. A file
// that moves an origin in each of a million states restored handed five records for each restore. What is drawn after the restore is what is
// drawn where the state was never left.
TEST(MetafileRepair, ARestoreHandsTheLibraryOnlyTheMappingThatDiffers)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build has no EMF library";
    // An anisotropic mapping with both origins moved, then what a state changes before its restore.
    const QByteArray mapping = emfRecord(17, {8}) + emfRecord(9, {100, 100}) + emfRecord(11, {60, 50}) + emfRecord(10, {-20, -10})
                               + emfRecord(12, {5, 7}) + emfEllipse(100, 5, 140, 45);
    const QByteArray after = emfRectangle(10, 10, 60, 40) + emfEllipse(70, 5, 90, 45);
    // An ellipse of no brush and no pen: the origins are handed before it, and it draws nothing.
    const QByteArray unseen = emfStockObject(5) + emfStockObject(8) + emfEllipse(0, 0, 5, 5);
    const struct {
        const char *what;
        QByteArray inside;
        QList<int> handed;  // the records after the restore, before the rectangle
    } cases[] = {
        {"a window origin", emfRecord(10, {3, 4}) + unseen, {10}},
        {"a viewport origin", emfRecord(12, {9, 1}) + unseen, {12}},
        {"a window extent", emfRecord(9, {30, 70}) + unseen, {9}},
        {"a viewport extent scaled", emfRecord(31, {3, 2, 1, 2}) + unseen, {11}},
        // Every mode is handed as the anisotropic one of the extents GDI holds in it: MM_TEXT's of 1,
        // an isotropic one's with its viewport fitted.
        {"the mode", emfRecord(17, {1}) + unseen, {9, 11}},
        {"the mode, both extents and both origins",
         emfRecord(17, {7}) + emfRecord(9, {7, 9}) + emfRecord(11, {11, 3}) + emfRecord(10, {1, 1}) + emfRecord(12, {2, 2}) + unseen,
         {9, 11, 10, 12}},
        // What is never drawn with is never handed.
        {"the mode, both extents and both origins, nothing drawn",
         emfRecord(17, {7}) + emfRecord(9, {7, 9}) + emfRecord(11, {11, 3}) + emfRecord(10, {1, 1}) + emfRecord(12, {2, 2}),
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray file = emfPicture(redBrush() + mapping + emfSaveDc() + c.inside + emfRestoreDc(-1) + after);
        const auto *data = reinterpret_cast<const unsigned char *>(file.constData());
        std::vector<unsigned char> given;
        ASSERT_TRUE(platform::metafile::emfForTheLibrary(data, std::size_t(file.size()), given));
        QList<int> handed;
        bool restored = false;
        for (const auto &r : platform::metafile::emfRecords(given.data(), given.size())) {
            const int type = int(platform::metafile::le32(given.data() + r.at));
            if (type == 43)
                break;
            if (restored)
                handed.append(type);
            restored = restored || type == 34;
        }
        EXPECT_EQ(handed, c.handed);
        EXPECT_EQ(pixelsOtherwise(shown(file), shown(emfPicture(redBrush() + mapping + after))), 0) << "pixels drawn otherwise";
    }
}

// Settings a restore takes back with nothing drawn, made or selected after them (colours, modes,
// origins, the mapping, the world transform), in states saved by the hundred, change nothing GDI
// draws: the library is handed what it is handed for the picture without those states at all, and
// the picture is drawn as that one, and as the same states are when a move of the current position
// in each hands them to the library as before. The mapping and colour set before the states hold
// after them.
TEST(MetafileRepair, SettingsTakenBackByTheirRestoreNeverReachTheLibrary)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build has no EMF library";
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
    const auto handed = [](const QByteArray &file) {
        std::vector<unsigned char> given;
        EXPECT_TRUE(platform::metafile::emfForTheLibrary(reinterpret_cast<const unsigned char *>(file.constData()),
                                                         std::size_t(file.size()), given));
        return given;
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
        EXPECT_TRUE(handed(file) == handed(alike)) << "the library is handed what it is for the picture without the states";
        EXPECT_FALSE(handed(asBefore) == handed(alike));
        EXPECT_EQ(pixelsOtherwise(shown(file), drawnAlike), 0) << "pixels drawn otherwise";
        EXPECT_EQ(pixelsOtherwise(shown(asBefore), drawnAlike), 0) << "pixels drawn otherwise with the states handed";
    }
}

// The mapping of logical units is GDI's wherever the library draws: a scale of the window or
// viewport extents is the extents it makes (the library takes no scale), extents set or scaled in a
// mode of fixed units change nothing (the library kept them, and drew with them once the mode was
// anisotropic), a mode of fixed units brings its own extents (MM_TEXT's of 1, the metric ones those of
// the picture's reference device, 1920 × 1080 pixels over 508 × 285 mm here) to an isotropic or
// anisotropic mode set after it, and a restore brings back the mapping GDI saved, whatever came
// before or between. Each picture draws as the same one written with the extents set outright and
// no state saved.
TEST(MetafileRepair, TheMappingIsTheOneWindowsHolds)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build has no EMF library";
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
// mapping changed between, and where the states restored are otherwise alike (the library holds one
// copy of them). Lines and curves drawn in the state moved the position too. The library moves its
// own position where GDI keeps it (after a polyline), and keeps it where GDI moves it (after
// POLYDRAW, which it does not draw): a line after those starts where GDI's starts. Each picture draws
// as the same lines written with no state saved and the position moved outright.
TEST(MetafileRepair, ARestoreBringsBackTheCurrentPosition)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build has no EMF library";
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

// A picture whose states are saved far deeper than any drawing nests them costs the check, and the
// library, no more than a picture of the states it keeps: the states beyond are saved by no one,
// while a restore by depth still finds its own state.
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

    auto saves = [](const std::vector<unsigned char> &bytes, bool) {
        std::size_t count = 0;
        for (const EmfRecordSpan &r : emfRecords(bytes.data(), bytes.size()))
            count += le32(&bytes[r.at]) == EMR_SAVEDC ? 1 : 0;
        return count;
    };
    // Each state kept is restored once: the library is handed the saves of those states alone. Each
    // state here is changed after its save (a text colour, each of its own, and the current position),
    // so that the save is one to hand, and of a state unlike the others.
    const QByteArray moved = emfRecord(27, {0, 0});
    const QByteArray emfSave = emfSaveDc() + emfRecord(24, {0x0000FF}) + moved,
                     wmfSave = wmfSaveDc() + wmfRecord(0x0209, QByteArray(4, '\0')) + wmfRecord(0x0214, QByteArray(4, '\0'));
    QByteArray emfSaves;
    for (int i = 0; i < 100000; ++i)
        emfSaves += emfSaveDc() + emfRecord(24, {i}) + moved;
    const QByteArray restored = emfPicture(redBrush() + emfSaves + emfRestoreDc(-1).repeated(100000) + emfRectangle(10, 10, 60, 40));
    std::vector<unsigned char> handed;
    ASSERT_TRUE(emfForTheLibrary(reinterpret_cast<const unsigned char *>(restored.constData()), std::size_t(restored.size()),
                                 handed));
    EXPECT_EQ(saves(handed, false), kMostSavedStates);
    // Rounds of states saved as deep as they nest and restored at once to the first, over and over:
    // the library (which keeps a copy of every state it is handed for as long as it runs) is handed
    // the one state of each round that a restore goes back to, and holds it from the first round
    // on, as each round saves it again right after restoring it. A WMF's states reach it as an
    // EMF's do.
    const QByteArray rounds = emfPicture(redBrush() + (emfSave.repeated(kMostSavedStates) + emfRestoreDc(1)).repeated(1000)
                                         + emfRectangle(10, 10, 60, 40));
    ASSERT_TRUE(emfIsSound(reinterpret_cast<const unsigned char *>(rounds.constData()), std::size_t(rounds.size())));
    ASSERT_TRUE(emfForTheLibrary(reinterpret_cast<const unsigned char *>(rounds.constData()), std::size_t(rounds.size()),
                                 handed));
    EXPECT_EQ(saves(handed, false), 1u);
    QByteArray wmfSaves;
    for (int i = 0; i < 100000; ++i)
        wmfSaves += wmfSaveDc() + wmfRecord(0x0209, ByteBuilder().i32(i).bytes()) + wmfRecord(0x0214, QByteArray(4, '\0'));
    const QByteArray wmfRestored = wmfOf(wmfSaves + wmfRestoreDc(-1).repeated(100000)
                                             + wmfRectangle(100, 100, 600, 600),
                                         1440, 720, 1440, 1);
    EXPECT_EQ(savesHanded(wmfRestored, true), kMostSavedStates);
    const QByteArray wmfRounds = wmfOf((wmfSave.repeated(kMostSavedStates) + wmfRestoreDc(1)).repeated(1000)
                                           + wmfRectangle(100, 100, 600, 600),
                                       1440, 720, 1440, 1);
    EXPECT_EQ(savesHanded(wmfRounds, true), 1u);
    // The same floods with nothing between the saves and the restores reach neither library at all.
    for (const QByteArray &emf : {emfPicture(redBrush() + emfSaveDc().repeated(100000) + emfRestoreDc(-1).repeated(100000)),
                                  emfPicture(redBrush() + (emfSaveDc().repeated(kMostSavedStates) + emfRestoreDc(1)).repeated(1000))}) {
        ASSERT_TRUE(emfForTheLibrary(reinterpret_cast<const unsigned char *>(emf.constData()), std::size_t(emf.size()), handed));
        EXPECT_EQ(saves(handed, false), 0u);
    }
    const QByteArray wmfEmpty = wmfOf(wmfSaveDc().repeated(100000) + wmfRestoreDc(-1).repeated(100000), 1440, 720, 1440, 1);
    EXPECT_EQ(savesHanded(wmfEmpty, true), 0u);
}

// A bitmap record may carry a PNG, which the converter hands on as it is: one of 16-bit colour with a
// transparent colour is drawn from its own samples, as the same picture without a transparent colour
// is (the colour here is black, which no pixel is), never from memory its reader left unwritten.
TEST(MetafileDrawing, ABitmapRecordsPngOfDeepColourWithATransparentColourShowsItsOwnPixels)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build has no metafile library";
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