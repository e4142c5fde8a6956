#include "platform/picture/EmfText.h"

#include "platform/picture/MetafileRecords.h"
#include "platform/picture/MetafileWmf.h"
#include "print/wrappers/FontMapping.h"
#include "support/ByteBuilder.h"
#include "support/MetafileFixtures.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

// The text records of an EMF drawn on an image as GDI draws them: where the ink of the glyphs lands
// for each alignment, step and option, in the fonts the faces map to here.
namespace {

using namespace platform::metafile;
using testsupport::ByteBuilder;

constexpr std::uint32_t kExtTextOutA = 83, kExtTextOutW = 84, kPolyTextOutW = 97, kSmallTextOut = 108;
constexpr std::uint32_t ETO_OPAQUE = 0x2, ETO_CLIPPED = 0x4, ETO_GLYPH_INDEX = 0x10, ETO_NO_RECT = 0x100,
                        ETO_SMALL_CHARS = 0x200, ETO_PDY = 0x2000;
constexpr std::uint32_t TA_UPDATECP = 1, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8, TA_BASELINE = 24;

// An EMRTEXT's string: UTF-16 units, or bytes.
struct Chars {
    QByteArray bytes;
    int count = 0;
    bool wide = true;
};
Chars wide(const QString &text)
{
    Chars c;
    for (QChar ch : text)
        c.bytes.append(char(ch.unicode() & 0xFF)).append(char(ch.unicode() >> 8));
    c.count = int(text.size());
    return c;
}
Chars bytes(const QByteArray &b) { return Chars{b, int(b.size()), false}; }

// The optional parts of a text record.
struct TextOptions {
    std::uint32_t options = 0;
    QRect rect;              // left, top, right, bottom given as the rectangle's corners
    QList<int> steps;        // the spacing array as written (pairs with ETO_PDY)
    int graphicsMode = 1;    // GM_COMPATIBLE
};

// The EMRTEXT of a string at offset at of its record, and what follows the fixed part (string, steps).
void emrText(ByteBuilder &fixed, ByteBuilder &tail, int at, QPoint reference, const Chars &chars, const TextOptions &o)
{
    const int stringBytes = (int(chars.bytes.size()) + 3) / 4 * 4;
    const int offString = at + int(tail.size()), offDx = o.steps.isEmpty() ? 0 : offString + stringBytes;
    fixed.i32(reference.x()).i32(reference.y()).i32(chars.count).i32(offString).i32(o.options);
    fixed.i32(o.rect.left()).i32(o.rect.top()).i32(o.rect.left() + o.rect.width()).i32(o.rect.top() + o.rect.height());
    fixed.i32(offDx);
    tail.raw(chars.bytes).zeros(stringBytes - int(chars.bytes.size()));
    for (int step : o.steps)
        tail.i32(step);
}

// EXTTEXTOUTW of UTF-16 units, or EXTTEXTOUTA of bytes: bounds, graphics mode, scales, the EMRTEXT,
// then the string and steps.
QByteArray extTextOut(QPoint reference, const Chars &chars, const TextOptions &o = {})
{
    ByteBuilder fixed, tail;
    fixed.i32(0).i32(0).i32(-1).i32(-1).i32(o.graphicsMode).f32(1).f32(1);
    emrText(fixed, tail, 76, reference, chars, o);
    ByteBuilder r;
    r.i32(chars.wide ? kExtTextOutW : kExtTextOutA).i32(8 + int(fixed.size() + tail.size())).raw(fixed.bytes()).raw(tail.bytes());
    return r.bytes();
}

// POLYTEXTOUTW of the text at each reference point: bounds, graphics mode, scales, the count, the
// EMRTEXTs, then their strings.
QByteArray polyTextOut(const QList<QPoint> &references, const QString &text, int graphicsMode = 1)
{
    const int strings = int(references.size());
    ByteBuilder fixed, tail;
    fixed.i32(0).i32(0).i32(-1).i32(-1).i32(graphicsMode).f32(1).f32(1).i32(strings);
    for (int i = 0; i < strings; ++i)
        emrText(fixed, tail, 8 + int(fixed.size()) + (strings - i) * 40, references[i], wide(text), {});
    ByteBuilder r;
    r.i32(kPolyTextOutW).i32(8 + int(fixed.size() + tail.size())).raw(fixed.bytes()).raw(tail.bytes());
    return r.bytes();
}

// The first record of an EMF's records, a font (EXTCREATEFONTINDIRECTW), as the logical font it makes.
LogFont fontOf(const QString &face, int height, int weight = 400, int charset = 1)
{
    const QByteArray record = testsupport::emfFont(1, testsupport::utf16(face), charset, height, weight);
    LogFont font;
    EXPECT_TRUE(logFontOf(reinterpret_cast<const unsigned char *>(record.constData()), 104, font));
    return font;
}

const QString kMincho = QStringLiteral("ＭＳ 明朝");

// An image the records draw on, white, with a device context in MM_TEXT (a logical unit a pixel),
// transparent background, the reference point at the top left.
struct Page {
    QImage image;
    DcState dc;
    std::unique_ptr<QPainter> painter;
    DrawBudget budget{300'000'000};

    explicit Page(QSize size = {400, 200}) : image(size, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        dc.font = fontOf(kMincho, -40);
        dc.backgroundMode = 1;
        painter = std::make_unique<QPainter>(&image);
    }
    bool draw(const QByteArray &record)
    {
        const auto *r = reinterpret_cast<const unsigned char *>(record.constData());
        return drawTextRecord(*painter, dc, le32(r), r, std::size_t(record.size()), budget);
    }
    const QImage &done()
    {
        painter->end();
        return image;
    }
};

// The box of the pixels darker than mid-grey (the ink), or of one colour.
QRect inkBox(const QImage &image, QRect within = {})
{
    if (within.isNull())
        within = image.rect();
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}
QRect colourBox(const QImage &image, QRgb colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                box |= QRect(x, y, 1, 1);
    return box;
}

// ---- Where the run lies ---------------------------------------------------------------------------

// Two kanji an em of 40 pixels each, at (200, 100), for each alignment: where their ink lies about the
// reference point. The IPA fonts' ideographs fill most of their em square, a little below the baseline.
TEST(EmfTextTest, AlignmentPlacesTheRunAboutTheReferencePoint)
{
    struct Case {
        const char *name;
        std::uint32_t align;
        int left, right;   // the ink's left and right, within 6 pixels
        int top, bottom;   // within 8
    };
    const Case cases[] = {
        {"left top", 0, 200, 280, 100, 140},
        {"right top", TA_RIGHT, 120, 200, 100, 140},
        {"centre top", TA_CENTER, 160, 240, 100, 140},
        {"left baseline", TA_BASELINE, 200, 280, 100 - 35, 100},
        {"left bottom", TA_BOTTOM, 200, 280, 60, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Page page;
        page.dc.textAlign = c.align;
        ASSERT_TRUE(page.draw(extTextOut({200, 100}, wide(QStringLiteral("国国")))));
        const QRect ink = inkBox(page.done());
        ASSERT_FALSE(ink.isNull());
        EXPECT_NEAR(ink.left(), c.left, 6);
        EXPECT_NEAR(ink.right(), c.right, 6);
        EXPECT_NEAR(ink.top(), c.top, 8);
        EXPECT_NEAR(ink.bottom(), c.bottom, 8);
    }
}

// TA_UPDATECP: the reference point is the current position, and the run moves it past itself (back
// over itself when right-aligned), in logical units; the next run starts there.
TEST(EmfTextTest, UpdateCurrentPositionRunsOnFromTheLastRun)
{
    Page page;
    page.dc.textAlign = TA_UPDATECP | TA_BASELINE;
    page.dc.position = QPointF(20, 100);
    TextOptions spaced;
    spaced.steps = {50, 50};
    ASSERT_TRUE(page.draw(extTextOut({300, 10}, wide(QStringLiteral("国国")), spaced)));
    EXPECT_DOUBLE_EQ(page.dc.position.x(), 120);
    EXPECT_DOUBLE_EQ(page.dc.position.y(), 100);
    ASSERT_TRUE(page.draw(extTextOut({300, 10}, wide(QStringLiteral("国")))));
    EXPECT_NEAR(page.dc.position.x(), 160, 1);  // the glyph's own advance, an em
    const QImage &image = page.done();
    const QRect ink = inkBox(image);
    EXPECT_NEAR(ink.left(), 20, 6);
    EXPECT_NEAR(ink.right(), 160, 6);
    EXPECT_NEAR(ink.bottom(), 100, 8);
    // The third glyph follows the second run's start, not the record's reference point.
    EXPECT_FALSE(inkBox(image, QRect(125, 60, 30, 40)).isNull());
    EXPECT_TRUE(inkBox(image, QRect(250, 0, 150, 60)).isNull());

    Page right;
    right.dc.textAlign = TA_UPDATECP | TA_RIGHT | TA_BASELINE;
    right.dc.position = QPointF(300, 100);
    ASSERT_TRUE(right.draw(extTextOut({0, 0}, wide(QStringLiteral("国国")), spaced)));
    EXPECT_DOUBLE_EQ(right.dc.position.x(), 200);
    EXPECT_NEAR(inkBox(right.done()).right(), 300 - 50 + 40, 6);

    Page centre;
    centre.dc.textAlign = TA_UPDATECP | TA_CENTER;
    centre.dc.position = QPointF(300, 100);
    ASSERT_TRUE(centre.draw(extTextOut({0, 0}, wide(QStringLiteral("国国")), spaced)));
    EXPECT_DOUBLE_EQ(centre.dc.position.x(), 300);
}

// The spacing array puts each glyph where the file says, not at the glyphs' own advances; with
// ETO_PDY each step goes up the font as well as along it.
TEST(EmfTextTest, StepsPlaceEachGlyph)
{
    Page page;
    page.dc.textAlign = TA_BASELINE;
    TextOptions o;
    o.steps = {100, 100, 100};
    ASSERT_TRUE(page.draw(extTextOut({20, 100}, wide(QStringLiteral("国国国")), o)));
    const QImage &image = page.done();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QRect glyph = inkBox(image, QRect(20 + 100 * i - 5, 0, 60, 200));
        ASSERT_FALSE(glyph.isNull());
        EXPECT_NEAR(glyph.left(), 20 + 100 * i, 6);
        // Nothing between the glyphs.
        EXPECT_TRUE(inkBox(image, QRect(20 + 100 * i + 50, 0, 40, 200)).isNull());
    }

    Page pdy;
    pdy.dc.textAlign = TA_BASELINE;
    TextOptions up;
    up.options = ETO_PDY;
    up.steps = {60, 30, 60, 30, 60, 30};
    ASSERT_TRUE(pdy.draw(extTextOut({20, 150}, wide(QStringLiteral("国国国")), up)));
    const QImage &stairs = pdy.done();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QRect glyph = inkBox(stairs, QRect(20 + 60 * i, 0, 50, 200));
        ASSERT_FALSE(glyph.isNull());
        EXPECT_NEAR(glyph.bottom(), 150 - 30 * i, 8);
    }
}

// A character beyond the BMP is two UTF-16 units and takes the steps of both; the glyphs after it are
// its neighbours' in the font still. (The IPA fonts have no emoji: it draws nothing.)
TEST(EmfTextTest, SurrogatePairIsOneCharacter)
{
    Page page;
    TextOptions o;
    o.steps = {30, 30, 50};
    ASSERT_TRUE(page.draw(extTextOut({20, 20}, wide(QStringLiteral("\U0001F600国")), o)));
    const QRect ink = inkBox(page.done());
    ASSERT_FALSE(ink.isNull());
    EXPECT_NEAR(ink.left(), 20 + 60, 6);
    EXPECT_NEAR(ink.right(), 20 + 60 + 40, 6);
}

// ---- The rectangle, the background ----------------------------------------------------------------

TEST(EmfTextTest, OpaqueRectangleAndBackgroundAndClipping)
{
    // ETO_OPAQUE fills the rectangle with the background colour whatever the background mode; the
    // text goes over it.
    Page opaque;
    opaque.dc.backgroundColour = QColor(255, 0, 0);
    TextOptions filled;
    filled.options = ETO_OPAQUE;
    filled.rect = QRect(10, 10, 300, 80);
    ASSERT_TRUE(opaque.draw(extTextOut({20, 20}, wide(QStringLiteral("国")), filled)));
    const QImage &o = opaque.done();
    EXPECT_EQ(colourBox(o, qRgb(255, 0, 0)), QRect(10, 10, 300, 80));
    EXPECT_FALSE(inkBox(o, QRect(20, 20, 40, 40)).isNull());

    // ETO_CLIPPED cuts the glyphs at the rectangle; without it they show whole.
    for (const bool clipped : {false, true}) {
        SCOPED_TRACE(clipped);
        Page page;
        TextOptions cut;
        cut.options = clipped ? ETO_CLIPPED : 0;
        cut.rect = QRect(0, 0, 70, 120);
        ASSERT_TRUE(page.draw(extTextOut({20, 20}, wide(QStringLiteral("国国")), cut)));
        const QRect ink = inkBox(page.done());
        EXPECT_EQ(ink.right() < 70, clipped) << ink.right();
        EXPECT_NEAR(ink.left(), 20, 6);
    }

    // An opaque background fills the cells of the run, the run's advance long and a cell high: the IPA
    // fonts' cell (their Windows ascent and descent) is 1.1 em.
    Page background;
    background.dc.backgroundMode = 2;
    background.dc.backgroundColour = QColor(0, 0, 255);
    ASSERT_TRUE(background.draw(extTextOut({20, 20}, wide(QStringLiteral("国国")))));
    const QRect cells = colourBox(background.done(), qRgb(0, 0, 255));
    EXPECT_NEAR(cells.left(), 20, 1);
    EXPECT_NEAR(cells.top(), 20, 1);
    EXPECT_NEAR(cells.width(), 80, 2);
    EXPECT_NEAR(cells.height(), 44, 2);
}

// An empty string with ETO_OPAQUE is how programs fill a rectangle.
TEST(EmfTextTest, EmptyOpaqueStringFillsItsRectangle)
{
    Page page;
    page.dc.backgroundColour = QColor(0, 255, 0);
    TextOptions o;
    o.options = ETO_OPAQUE;
    o.rect = QRect(50, 60, 40, 30);
    ASSERT_TRUE(page.draw(extTextOut({0, 0}, wide(QString()), o)));
    EXPECT_EQ(colourBox(page.done(), qRgb(0, 255, 0)), QRect(50, 60, 40, 30));
}

// ---- The font -------------------------------------------------------------------------------------

// A line under or through a run of spaces is all its ink: under the baseline, or through the middle of
// the letters above it, the run's length.
TEST(EmfTextTest, UnderlineAndStrikeOutLines)
{
    struct Case {
        const char *name;
        bool underline, strikeOut;
    };
    for (const Case &c : {Case{"plain", false, false}, Case{"underline", true, false}, Case{"strike-out", false, true}}) {
        SCOPED_TRACE(c.name);
        Page page;
        page.dc.textAlign = TA_BASELINE;
        page.dc.font.underline = c.underline;
        page.dc.font.strikeOut = c.strikeOut;
        TextOptions o;
        o.steps = {40, 40, 40, 40};
        ASSERT_TRUE(page.draw(extTextOut({100, 100}, wide(QStringLiteral("    ")), o)));
        const QRect ink = inkBox(page.done());
        if (!c.underline && !c.strikeOut) {
            EXPECT_TRUE(ink.isNull());
            continue;
        }
        ASSERT_FALSE(ink.isNull());
        EXPECT_NEAR(ink.left(), 100, 1);
        EXPECT_NEAR(ink.right(), 259, 1);
        EXPECT_LE(ink.height(), 4);
        if (c.underline)
            EXPECT_TRUE(ink.top() > 100 && ink.bottom() < 110) << ink.top();
        else
            EXPECT_TRUE(ink.bottom() < 100 && ink.top() > 100 - 25) << ink.top();
    }
}

// The escapement turns the baseline counter-clockwise: at 90 degrees the run goes up the page from the
// reference point, the glyphs' tops to its left.
TEST(EmfTextTest, EscapementTurnsTheRun)
{
    Page page;
    page.dc.textAlign = TA_BASELINE;
    page.dc.font.escapement = 900;
    ASSERT_TRUE(page.draw(extTextOut({200, 180}, wide(QStringLiteral("国国国")))));
    const QRect ink = inkBox(page.done());
    ASSERT_FALSE(ink.isNull());
    EXPECT_NEAR(ink.bottom(), 180, 6);
    EXPECT_NEAR(ink.top(), 180 - 120, 6);
    EXPECT_NEAR(ink.right(), 200 + 5, 6);
    EXPECT_NEAR(ink.left(), 200 - 35, 6);
}

// In the advanced graphics mode the orientation turns each glyph about its own origin while the
// escapement keeps the baseline: "一" stands as a stroke down at each step along the line. The
// compatible mode takes the escapement for both.
TEST(EmfTextTest, OrientationTurnsEachGlyphInTheAdvancedMode)
{
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        Page page;
        page.dc.textAlign = TA_BASELINE;
        page.dc.font.orientation = 900;
        TextOptions o;
        o.graphicsMode = mode;
        o.steps = {100, 100, 100};
        ASSERT_TRUE(page.draw(extTextOut({60, 120}, wide(QStringLiteral("一一一")), o)));
        const QImage &image = page.done();
        for (int i = 0; i < 3; ++i) {
            const QRect glyph = inkBox(image, QRect(60 + 100 * i - 45, 0, 95, 200));
            ASSERT_FALSE(glyph.isNull()) << i;
            EXPECT_EQ(glyph.height() > glyph.width(), mode == 2) << i;
        }
    }
}

// Bold is struck wider; a set average width stretches the glyphs across and their advances with them.
TEST(EmfTextTest, WeightAndWidth)
{
    const auto darkPixels = [](const QImage &image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qGray(image.pixel(x, y)) < 128;
        return n;
    };
    Page normal, bold, wider;
    bold.dc.font.weight = 700;
    wider.dc.font.width = 40;  // an average width of an em: glyphs twice as wide
    for (Page *p : {&normal, &bold, &wider})
        ASSERT_TRUE(p->draw(extTextOut({20, 20}, wide(QStringLiteral("国国")))));
    const QImage &n = normal.done(), &b = bold.done(), &w = wider.done();
    EXPECT_GT(darkPixels(b), darkPixels(n) * 11 / 10);
    EXPECT_NEAR(inkBox(w).width(), 2 * inkBox(n).width(), 6);
    EXPECT_NEAR(inkBox(w).height(), inkBox(n).height(), 2);
}

// A width asks for the font's average character width (its OS/2 table's, as GDI's text metrics give
// it): a width of the face's own average draws the face at its own width, in the fixed-pitch faces
// (an average of half the em) and in the proportional ones, whose average is narrower.
TEST(EmfTextTest, WidthIsTheFacesOwnAverageWidth)
{
    constexpr int kEm = 60;
    for (const char *face : {"ＭＳ 明朝", "ＭＳ ゴシック", "ＭＳ Ｐ明朝", "ＭＳ Ｐゴシック"}) {
        SCOPED_TRACE(face);
        QFont font(FontMapping::familyFor(QString::fromUtf8(face)));
        font.setPixelSize(1000);
        const QRawFont raw = QRawFont::fromFont(font);
        const QByteArray os2 = raw.fontTable("OS/2");
        ASSERT_GE(os2.size(), 4);
        const double average = qFromBigEndian<qint16>(os2.constData() + 2) / raw.unitsPerEm();
        Page natural({600, 120}), widthGiven({600, 120});
        for (Page *p : {&natural, &widthGiven})
            p->dc.font = fontOf(QString::fromUtf8(face), -kEm);
        widthGiven.dc.font.width = int(std::lround(average * kEm));
        for (Page *p : {&natural, &widthGiven})
            ASSERT_TRUE(p->draw(extTextOut({10, 10}, wide(QStringLiteral("あいうabcdefgh")))));
        const QRect own = inkBox(natural.done()), given = inkBox(widthGiven.done());
        ASSERT_FALSE(own.isNull());
        // The width given is the average rounded to a whole unit: the ink is that much wider or narrower.
        const double widthOfOwn = widthGiven.dc.font.width / (average * kEm);
        EXPECT_NEAR(given.width(), own.width() * widthOfOwn, own.width() / 100.0 + 2);
        EXPECT_EQ(given.height(), own.height());
    }
}

// The bytes of EXTTEXTOUTA are text in the code page of the font's character set: Shift-JIS for the
// Japanese set (128) and the default one, each double-byte character taking the steps of both its
// bytes; the same text as EXTTEXTOUTW draws the same. Read as Western (0) the bytes are other letters.
TEST(EmfTextTest, AnsiTextInTheFontsCharacterSet)
{
    const QByteArray nihon("\x93\xFA\x96\x7B", 4);  // 日本 in Shift-JIS
    TextOptions perByte, perCharacter;
    perByte.steps = {30, 30, 30, 30};
    perCharacter.steps = {60, 60};
    Page unicode;
    ASSERT_TRUE(unicode.draw(extTextOut({20, 20}, wide(QStringLiteral("日本")), perCharacter)));
    for (const int charset : {128, 1}) {
        SCOPED_TRACE(charset);
        Page ansi;
        ansi.dc.font.charSet = std::uint8_t(charset);
        ASSERT_TRUE(ansi.draw(extTextOut({20, 20}, bytes(nihon), perByte)));
        EXPECT_EQ(ansi.done(), unicode.image);
    }
    Page western;
    western.dc.font.charSet = 0;
    ASSERT_TRUE(western.draw(extTextOut({20, 20}, bytes(nihon), perByte)));
    EXPECT_NE(western.done(), unicode.done());
}

// A face whose name begins with "@" is a vertical font: turned a quarter clockwise (escapement 2700)
// its run goes down the page in a column, each full-width glyph standing upright in it, while a
// half-width letter lies along it. "一" is a stroke across when upright; "-" lies as a stroke down.
TEST(EmfTextTest, VerticalFontStandsFullWidthGlyphsInAColumn)
{
    struct Case {
        const char *name;
        QString face, text;
        bool across;  // whether the ink is wider than tall
    };
    const Case cases[] = {
        {"vertical font, kanji", QStringLiteral("@ＭＳ 明朝"), QStringLiteral("一"), true},
        {"horizontal font turned, kanji", kMincho, QStringLiteral("一"), false},
        {"vertical font, Latin", QStringLiteral("@ＭＳ 明朝"), QStringLiteral("-"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Page page;
        page.dc.font = fontOf(c.face, -40);
        page.dc.font.escapement = page.dc.font.orientation = 2700;
        ASSERT_TRUE(page.draw(extTextOut({200, 20}, wide(c.text))));
        const QRect ink = inkBox(page.done());
        ASSERT_FALSE(ink.isNull());
        EXPECT_EQ(ink.width() > ink.height(), c.across) << ink.width() << " x " << ink.height();
        // The column lies left of the reference point (the top of the cells), going down from it.
        EXPECT_LE(ink.right(), 200 + 2);
        EXPECT_GE(ink.left(), 200 - 42);
        EXPECT_GE(ink.top(), 20 - 2);
    }

    // A comma of vertical writing sits in the top right corner of its cell, where the horizontal one
    // turned upright would sit in the bottom left.
    Page comma;
    comma.dc.font = fontOf(QStringLiteral("@ＭＳ 明朝"), -40);
    comma.dc.font.escapement = 2700;
    ASSERT_TRUE(comma.draw(extTextOut({200, 20}, wide(QStringLiteral("、")))));
    const QRect mark = inkBox(comma.done());
    ASSERT_FALSE(mark.isNull());
    EXPECT_GT(mark.center().x(), 180);
    EXPECT_LT(mark.center().y(), 40);

    // Glyphs down a column, one under the other.
    Page column;
    column.dc.font = fontOf(QStringLiteral("@ＭＳ 明朝"), -40);
    column.dc.font.escapement = 2700;
    ASSERT_TRUE(column.draw(extTextOut({200, 20}, wide(QStringLiteral("一一一")))));
    const QImage &image = column.done();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(inkBox(image, QRect(150, 20 + 40 * i, 60, 40)).isNull()) << i;
}

// ---- The other text records -----------------------------------------------------------------------

TEST(EmfTextTest, SmallAndPolyTextRecords)
{
    // SMALLTEXTOUT: reference, count, options, graphics mode, scales, a rectangle unless ETO_NO_RECT,
    // then bytes (ETO_SMALL_CHARS) or UTF-16 units.
    const auto small = [](QPoint at, const QByteArray &chars, std::uint32_t options, QRect rect) {
        ByteBuilder r;
        const int padded = (int(chars.size()) + 3) / 4 * 4;
        const bool hasRect = !(options & ETO_NO_RECT);
        r.i32(kSmallTextOut).i32(36 + (hasRect ? 16 : 0) + padded);
        r.i32(at.x()).i32(at.y()).i32(options & ETO_SMALL_CHARS ? int(chars.size()) : int(chars.size()) / 2).i32(options);
        r.i32(1).f32(1).f32(1);
        if (hasRect)
            r.i32(rect.left()).i32(rect.top()).i32(rect.left() + rect.width()).i32(rect.top() + rect.height());
        r.raw(chars).zeros(padded - int(chars.size()));
        return r.bytes();
    };
    Page letters, units, reference;
    ASSERT_TRUE(letters.draw(small({20, 20}, "AB", ETO_SMALL_CHARS | ETO_NO_RECT, {})));
    ASSERT_TRUE(units.draw(small({20, 20}, wide(QStringLiteral("AB")).bytes, ETO_NO_RECT, {})));
    ASSERT_TRUE(reference.draw(extTextOut({20, 20}, wide(QStringLiteral("AB")))));
    EXPECT_FALSE(inkBox(reference.done()).isNull());
    EXPECT_EQ(letters.done(), reference.image);
    EXPECT_EQ(units.done(), reference.image);

    Page opaque;
    opaque.dc.backgroundColour = QColor(255, 0, 0);
    ASSERT_TRUE(opaque.draw(small({20, 20}, "AB", ETO_SMALL_CHARS | ETO_OPAQUE, QRect(5, 5, 100, 60))));
    EXPECT_EQ(colourBox(opaque.done(), qRgb(255, 0, 0)), QRect(5, 5, 100, 60));

    // POLYTEXTOUTW: each string at its own reference point.
    Page both;
    ASSERT_TRUE(both.draw(polyTextOut({{20, 20}, {200, 120}}, QStringLiteral("国"))));
    const QImage &image = both.done();
    EXPECT_NEAR(inkBox(image, QRect(0, 0, 100, 100)).left(), 20, 6);
    EXPECT_NEAR(inkBox(image, QRect(150, 100, 100, 100)).left(), 200, 6);
}

// Glyph numbers (ETO_GLYPH_INDEX) name glyphs of the font the file was written with, which is not
// here: nothing is drawn for them, though their steps still move the current position.
TEST(EmfTextTest, GlyphIndexesDrawNothingButMoveOn)
{
    Page page;
    page.dc.textAlign = TA_UPDATECP;
    page.dc.position = QPointF(10, 10);
    TextOptions o;
    o.options = ETO_GLYPH_INDEX;
    o.steps = {25, 25};
    ASSERT_TRUE(page.draw(extTextOut({0, 0}, wide(QStringLiteral("国国")), o)));
    EXPECT_TRUE(inkBox(page.done()).isNull());
    EXPECT_DOUBLE_EQ(page.dc.position.x(), 60);
}

// In a path bracket the glyphs' outlines join the path, where they would be drawn, and nothing is
// painted.
TEST(EmfTextTest, TextInAPathBracketAddsItsOutlines)
{
    Page page;
    QPainterPath path;
    page.dc.path = &path;
    ASSERT_TRUE(page.draw(extTextOut({100, 50}, wide(QStringLiteral("国国")))));
    EXPECT_TRUE(inkBox(page.done()).isNull());
    ASSERT_FALSE(path.isEmpty());
    const QRectF bounds = path.boundingRect();
    EXPECT_NEAR(bounds.left(), 100, 6);
    EXPECT_NEAR(bounds.right(), 180, 6);
    EXPECT_NEAR(bounds.top(), 50, 8);
}

// A world transform that draws glyphs out far one way and squashes and skews them the other (in the
// advanced graphics mode, where text follows it) overflows the rasterizer of Qt's glyph cache: such
// glyphs are filled as outlines, the same pixels as the glyph's outline filled smooth through the same
// transform. The first world stretches あ to 1,280 pixels across and a third of a pixel down, slanting
// it 320 pixels; the second draws it out less (120 × 10 pixels, slanted 30).
TEST(EmfTextTest, GlyphsDrawnOutFarOneWayAreFilledAsOutlines)
{
    struct Case {
        const char *name;
        QTransform world;
        QSize page;
    };
    const Case cases[] = {
        {"to 1,280 pixels across", QTransform(64, 0, 16, 1.0 / 64, 40, 60), {1700, 120}},
        {"to 120 pixels across", QTransform(6, 0, 1.5, 0.5, 20, 60), {400, 120}},
    };
    QFont mincho(QStringLiteral("IPAMincho"));
    mincho.setPixelSize(64);
    mincho.setHintingPreference(QFont::PreferNoHinting);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Page page(c.page);
        page.dc.font = fontOf(kMincho, -20);
        page.dc.world = c.world;
        ASSERT_TRUE(page.draw(polyTextOut({{0, 0}}, QStringLiteral("あ"), 2)));
        const QImage &drawn = page.done();

        // The em: the font's height through the transform's scale; the glyph hangs from the reference
        // point by its ascent (TA_TOP), and the transform, divided by that scale, slants and stretches it.
        const double scale = std::sqrt(std::abs(c.world.determinant()));
        QRawFont raw = QRawFont::fromFont(mincho);
        raw.setPixelSize(20 * scale);
        const QPainterPath outline = raw.pathForGlyph(raw.glyphIndexesForString(QStringLiteral("あ")).value(0));
        const QTransform toPage = QTransform::fromTranslate(0, raw.ascent()) * QTransform::fromScale(1 / scale, 1 / scale)
                                  * QTransform(c.world.m11(), c.world.m12(), c.world.m21(), c.world.m22(), c.world.dx(), c.world.dy());
        QImage expected(c.page, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(toPage.map(outline), Qt::black);
        painter.end();

        double ink = 0, inkExpected = 0;
        int mostApart = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const int a = qGray(drawn.pixel(x, y)), b = qGray(expected.pixel(x, y));
                ink += 255 - a, inkExpected += 255 - b;
                mostApart = std::max(mostApart, std::abs(a - b));
            }
        EXPECT_GT(inkExpected, 255 * 40);
        EXPECT_NEAR(ink, inkExpected, inkExpected / 50);
        EXPECT_LE(mostApart, 16);
    }
}

// ---- The page mapping -----------------------------------------------------------------------------

// The font's height is in logical units: a negative one the em, a positive one the cell (the em and
// the space above it), mapped to the target like any length; in the compatible graphics mode the text
// stays upright when the mapping turns the y axis up, where the advanced mode mirrors it as the
// transform does.
TEST(EmfTextTest, HeightsThroughTheMapping)
{
    Page em, cell, scaled;
    cell.dc.font.height = 40;
    scaled.dc.world = QTransform::fromScale(2, 2);
    for (Page *p : {&em, &cell, &scaled})
        ASSERT_TRUE(p->draw(extTextOut({10, 10}, wide(QStringLiteral("国")))));
    const QRect e = inkBox(em.done()), c = inkBox(cell.done()), s = inkBox(scaled.done());
    EXPECT_LT(c.height(), e.height());
    EXPECT_NEAR(s.height(), 2 * e.height(), 3);
    EXPECT_NEAR(s.left(), 2 * e.left(), 3);

    // "T": its bar at the top when upright.
    const auto barOnTop = [](const QImage &image) {
        const QRect ink = inkBox(image);
        return inkBox(image, QRect(ink.left(), ink.top(), ink.width(), 4)).width() > ink.width() / 2;
    };
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        Page flipped;
        flipped.dc.world = QTransform(1, 0, 0, -1, 0, 200);
        flipped.dc.textAlign = TA_BASELINE;
        TextOptions o;
        o.graphicsMode = mode;
        ASSERT_TRUE(flipped.draw(extTextOut({100, 100}, wide(QStringLiteral("T")), o)));
        const QImage &image = flipped.done();
        ASSERT_FALSE(inkBox(image).isNull());
        EXPECT_EQ(barOnTop(image), mode == 1);
    }
}

// ---- Whole pictures --------------------------------------------------------------------------------

// A picture's bytes played on a white image of the size given.
QImage playedPicture(const QByteArray &emf, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    DrawBudget budget(metafileAllowance(std::size_t(emf.size())));
    EXPECT_TRUE(playEmf(reinterpret_cast<const unsigned char *>(emf.constData()), std::size_t(emf.size()), image, budget));
    return image;
}

// The player hands its text records here with the font the file selected: an EMF's text at its
// reference point, and a WMF's Japanese text (TEXTOUT in Shift-JIS, a font of the Japanese character
// set), read as the EMF Windows makes of it, drawn at its place on the page the same as the same text
// written as UTF-16.
TEST(EmfTextTest, PicturesDrawTheirText)
{
    const QByteArray emf = testsupport::emfOnWholePage(
        testsupport::emfFont(1, testsupport::utf16(kMincho), 128, -40) + extTextOut({40, 20}, wide(QStringLiteral("国"))), 192, 96);
    const QRect ink = inkBox(playedPicture(emf, {192, 96}));
    ASSERT_FALSE(ink.isNull());
    EXPECT_NEAR(ink.left(), 40, 6);
    EXPECT_NEAR(ink.right(), 80, 6);
    EXPECT_NEAR(ink.top(), 20, 8);

    // 1440 units an inch on a page of 2 × 1 inches, drawn at 96 pixels an inch: the font's 300 units
    // are 20 pixels, the text's place (720, 360) is (48, 24).
    const QByteArray sjis("\x93\xFA\x96\x7B", 4), unicode = wide(QStringLiteral("日本")).bytes;
    std::vector<QImage> drawn;
    for (const bool asWmf : {true, false}) {
        QByteArray picture;
        if (asWmf) {
            const QByteArray wmf = testsupport::wmfOf(testsupport::wmfFont(QByteArray("\x82\x6C\x82\x72 \x96\xBE\x92\xA9", 9), 128, -300)
                                                      + testsupport::wmfTextOut(sjis, 720, 360),
                                                      2880, 1440);
            std::vector<unsigned char> converted;
            ASSERT_TRUE(emfOfWmf(reinterpret_cast<const unsigned char *>(wmf.constData()), std::size_t(wmf.size()), converted));
            picture = QByteArray(reinterpret_cast<const char *>(converted.data()), qsizetype(converted.size()));
        } else {
            picture = testsupport::emfOnWholePage(testsupport::emfFont(1, testsupport::utf16(kMincho), 128, -20)
                                                      + extTextOut({48, 24}, Chars{unicode, 2, true}),
                                                  192, 96);
        }
        drawn.push_back(playedPicture(picture, {192, 96}));
    }
    const QRect wmfInk = inkBox(drawn[0]), emfInk = inkBox(drawn[1]);
    ASSERT_FALSE(wmfInk.isNull());
    EXPECT_NEAR(wmfInk.left(), 48, 4);
    EXPECT_NEAR(wmfInk.top(), emfInk.top(), 2);
    EXPECT_NEAR(wmfInk.right(), emfInk.right(), 2);
}

// ---- Damaged records and the budget ----------------------------------------------------------------

// Counts and offsets that reach past the record draw nothing and read nothing beyond it.
TEST(EmfTextTest, DamagedRecordsDrawNothing)
{
    const QByteArray good = extTextOut({20, 20}, wide(QStringLiteral("国国")), TextOptions{0, {}, {40, 40}, 1});
    const auto with = [&](int at, qint32 value) {
        QByteArray r = good;
        for (int b = 0; b < 4; ++b)
            r[at + b] = char(value >> (8 * b));
        return r;
    };
    struct Case {
        const char *name;
        QByteArray record;
        bool ink;
    };
    const Case cases[] = {
        {"whole", good, true},
        {"count past the end", with(44, 1000), false},
        {"count of 2^31", with(44, 0x7FFFFFFF), false},
        {"string past the end", with(48, int(good.size()) - 2), false},
        {"string in the header", with(48, 4), false},
        {"steps past the end: none", with(72, int(good.size()) - 4), true},
        {"cut short", good.left(60), false},
        {"no EMRTEXT", good.left(36), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Page page;
        ASSERT_TRUE(page.draw(c.record));
        EXPECT_EQ(!inkBox(page.done()).isNull(), c.ink);
    }
    // A poly record claiming more strings than it holds.
    ByteBuilder poly;
    poly.i32(kPolyTextOutW).i32(48).i32(0).i32(0).i32(0).i32(0).i32(1).f32(1).f32(1).i32(0x10000000);
    Page page;
    EXPECT_TRUE(page.draw(poly.bytes()));
}

// Each string is priced before it is drawn: a budget too small refuses it with nothing drawn, and
// glyphs that lie beyond the target cost only their reading, far less than the same glyphs drawn.
TEST(EmfTextTest, PricedBeforeDrawing)
{
    Page poor;
    poor.budget = DrawBudget(1000);
    EXPECT_FALSE(poor.draw(extTextOut({20, 20}, wide(QStringLiteral("国国")))));
    EXPECT_TRUE(inkBox(poor.done()).isNull());

    // A run of 200 glyphs down across the page and off it, the first 20 of it (all that show, and
    // more), and the run far below the page; the font made before any of them.
    const QString many(200, QChar(0x56FD));
    Page warm, along, first, off;
    for (Page *p : {&warm, &along, &first, &off}) {
        p->dc.font.height = -60;
        p->dc.font.escapement = 3300;
    }
    ASSERT_TRUE(warm.draw(extTextOut({0, 0}, wide(many))));
    ASSERT_TRUE(along.draw(extTextOut({0, 0}, wide(many))));
    ASSERT_TRUE(first.draw(extTextOut({0, 0}, wide(many.left(20)))));
    ASSERT_TRUE(off.draw(extTextOut({0, 100000}, wide(many))));
    const auto cost = [](const Page &p) { return 300'000'000 - p.budget.left(); };
    EXPECT_FALSE(inkBox(first.done()).isNull());
    EXPECT_EQ(along.done(), first.image);
    EXPECT_LT(cost(along), cost(first) * 3 / 2);
    EXPECT_LT(cost(off), cost(first) / 2);
}

// Text that costs far beyond its glyphs' count, each record priced past the CPU time it takes to draw
// (a budget of that many units, at a nanosecond a unit, on an A4 page at 150 dpi): letters the size of
// the page drawn over one another, a font stretched to the page's width and turned, and large letters
// through a clip of thousands of rectangles.
TEST(EmfTextTest, CostlyTextIsRefusedByItsPrice)
{
    struct Case {
        const char *name;
        std::function<void(DcState &)> set;
        QByteArray record;
        std::int64_t nanoseconds;  // what drawing the record takes, at the least
    };
    // POLYTEXTOUTW of the strings, each at the top left.
    const auto polyText = [](const QString &text, int strings) { return polyTextOut(QList<QPoint>(strings), text); };
    QList<QRect> squares;
    for (int i = 0; i < 3900; ++i)
        squares.append(QRect(i % 100 * 12, i / 100 * 12, 6, 6));
    QRegion grid;
    grid.setRects(squares.constData(), int(squares.size()));
    const Case cases[] = {
        {"letters of 600 pixels over one another", [](DcState &dc) { dc.font.height = -600; }, polyText(QStringLiteral("WW"), 20),
         40'000'000},
        {"a font stretched to the page and turned",
         [](DcState &dc) {
             dc.font.height = -19;
             dc.font.width = std::numeric_limits<std::int32_t>::max();
             dc.font.escapement = 450;
         },
         extTextOut({0, 800}, wide(QStringLiteral("WWWWWWWW"))), 2'000'000},
        {"large letters through a clip of many rectangles",
         [&grid](DcState &dc) {
             dc.font.height = -2000;
             dc.clip = grid;
         },
         extTextOut({0, 0}, wide(QStringLiteral("WWWW"))), 10'000'000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The font found and made before, so that only the text is priced.
        Page warm({8, 8});
        c.set(warm.dc);
        warm.dc.clip.reset();
        ASSERT_TRUE(warm.draw(extTextOut({0, 0}, wide(QStringLiteral("W")))));
        Page page({1240, 1754});
        c.set(page.dc);
        page.budget = DrawBudget(c.nanoseconds);
        EXPECT_FALSE(page.draw(c.record));
        EXPECT_TRUE(page.budget.spent());
    }
}

}  // namespace
