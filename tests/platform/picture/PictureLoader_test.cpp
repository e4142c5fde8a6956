#include "platform/picture/MetafileCheck.h"
#include "layout/StdPicture.h"
#include "platform/picture/PictureLoader.h"
#include "support/MetafileFixtures.h"
#include "support/PictureFixtures.h"
#include "support/PictureStandIns.h"
#include "support/TestEnvironment.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QEventLoop>
#include <QTimer>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <gtest/gtest.h>
#include <limits>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::pictures::Kind;
using testsupport::bitmapOf;
using testsupport::encoded;

namespace {

// The colour at the centre of the picture and at a corner: the fixtures fill a red rectangle over
// the middle half of a white picture.
void expectRedRectangle(const QImage &image)
{
    ASSERT_FALSE(image.isNull());
    const QRgb centre = image.pixel(image.width() / 2, image.height() / 2);
    EXPECT_GT(qRed(centre), 200);
    EXPECT_LT(qGreen(centre), 60);
    const QRgb corner = image.pixel(2, 2);
    EXPECT_GT(qGreen(corner), 200) << "outside the rectangle stays white";
}

}  // namespace

TEST(PictureLoader, TellsKindsBySignatureNotByName)
{
    QImage bitmap(4, 4, QImage::Format_RGB32);
    bitmap.fill(Qt::blue);
    const QByteArray bmp = encoded(bitmap, "BMP");
    EXPECT_EQ(platform::pictures::kindOf(bmp), Kind::Raster);
    EXPECT_EQ(platform::pictures::kindOf(testsupport::placeableWmf()), Kind::Wmf);
    EXPECT_EQ(platform::pictures::kindOf(testsupport::simpleEmf()), Kind::Emf);
    EXPECT_EQ(platform::pictures::kindOf(QByteArray("not a picture at all")), Kind::Unknown);
    EXPECT_TRUE(platform::pictures::decode(QByteArray("\xD7\xCD\xC6\x9A truncated", 14)).isNull());
}

TEST(PictureLoader, DrawsWindowsMetafilesAtTheirOwnSize)
{
    for (Kind kind : {Kind::Wmf, Kind::Emf}) {
        if (!platform::pictures::metafilesSupported(kind))
            GTEST_SKIP() << "this build has no metafile library";
        // One inch by half an inch in both fixtures.
        const QByteArray bytes = kind == Kind::Wmf ? testsupport::placeableWmf(1440, 720, 1440)
                                                   : testsupport::simpleEmf(2540, 1270);
        const QImage image = platform::pictures::decode(bytes);
        SCOPED_TRACE(kind == Kind::Wmf ? "WMF" : "EMF");
        expectRedRectangle(image);
        const double inchesWide = image.width() / (image.dotsPerMeterX() * 0.0254);
        const double inchesHigh = image.height() / (image.dotsPerMeterY() * 0.0254);
        EXPECT_NEAR(inchesWide, 1.0, 0.05);
        EXPECT_NEAR(inchesHigh, 0.5, 0.05);
    }
}

TEST(PictureLoader, BoundsAHugeMetafileBeforeDrawingIt)
{
    if (!platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no WMF library";
    // 30000 units at 10 per inch: 250 feet wide.
    const QImage image = platform::pictures::decode(testsupport::placeableWmf(30000, 30000, 10));
    ASSERT_FALSE(image.isNull());
    EXPECT_LE(std::max(image.width(), image.height()), platform::pictures::kMaxMetafileSide);
}

TEST(PictureLoader, ReadsFilesAndRefusesWhatIsNoPicture)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    QImage bitmap(8, 6, QImage::Format_RGB32);
    bitmap.fill(Qt::green);
    ASSERT_TRUE(bitmap.save(folder + QStringLiteral("/a.jpg"), "JPG"));
    EXPECT_EQ(platform::pictures::load(folder + QStringLiteral("/a.jpg")).size(), QSize(8, 6));
    QFile text(folder + QStringLiteral("/b.bmp"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("plain text named like a bitmap");
    text.close();
    EXPECT_TRUE(platform::pictures::load(text.fileName()).isNull());
    EXPECT_TRUE(platform::pictures::load(folder + QStringLiteral("/missing.bmp")).isNull());
}

namespace {

QByteArray withLong(QByteArray bytes, int at, qint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(quint32(value) >> (8 * i));
    return bytes;
}

bool passesCheck(const QByteArray &bytes, Kind kind)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    return kind == Kind::Wmf ? platform::metafile::wmfIsSound(data, std::size_t(bytes.size()))
                             : platform::metafile::emfIsSound(data, std::size_t(bytes.size()));
}

}  // namespace

// Sizes, counts and indexes the metafile libraries would trust are checked before either sees the
// bytes: what does not hold together is no picture, and no process is started for it. (A header's
// own counts are claims, which a file is not refused for: see the metafile check's tests.)
TEST(PictureLoader, RefusesMetafilesWhoseSizesCountsOrIndexesDoNotHold)
{
    const QByteArray wmf = testsupport::placeableWmf();
    const QByteArray emf = testsupport::simpleEmf();
    ASSERT_TRUE(passesCheck(wmf, Kind::Wmf));
    ASSERT_TRUE(passesCheck(emf, Kind::Emf));
    ASSERT_TRUE(passesCheck(testsupport::textEmf({u'A', u'b'}), Kind::Emf));
    struct Case {
        const char *what;
        QByteArray bytes;
        Kind kind;
    };
    // Offsets: the WMF's header follows the 22-byte placeable header; its first record (5 words)
    // starts at 40. The EMF's header is 88 bytes, its first record creates object 1.
    const Case cases[] = {
        {"a largest record of four gigabytes in a 19-byte file", testsupport::wmfWithHugeRecord(), Kind::Wmf},
        {"a record reaching past the end", withLong(wmf, 40, 0x10000), Kind::Wmf},
        {"no end record", wmf.left(wmf.size() - 6), Kind::Wmf},
        {"a frame from the least to the greatest integer (88 bytes)",
         withLong(withLong(withLong(withLong(emf.left(88), 24, INT_MIN), 28, INT_MIN), 32, INT_MAX), 36, INT_MAX),
         Kind::Emf},
        {"a frame of ten kilometres", withLong(emf, 32, 1000000000), Kind::Emf},
        {"no device size", withLong(emf, 72, 0), Kind::Emf},
        {"a description beyond the header", withLong(withLong(emf, 60, 100), 64, 88), Kind::Emf},
        {"a record size past the end", withLong(emf, 88 + 4, 0x7FFFFFF0), Kind::Emf},
        {"text counting more characters than its record holds", withLong(testsupport::textEmf({u'A'}), 88 + 104 + 12 + 44, 1 << 20),
         Kind::Emf},
        {"no end record", emf.left(emf.size() - 20), Kind::Emf},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(platform::pictures::kindOf(k.bytes), k.kind);
        EXPECT_FALSE(passesCheck(k.bytes, k.kind));
        EXPECT_TRUE(platform::pictures::decode(k.bytes).isNull());
    }
}

// The converter ends text metafiles by tearing down the font configuration of its process: that is
// its own process, and the program goes on drawing text.
TEST(PictureLoader, TextMetafilesLeaveTheProgramsFontsAlone)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build has no EMF library";
    auto drawText = [] {
        QImage canvas(200, 40, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        painter.setFont(QFont(QStringLiteral("IPAGothic"), 12));
        painter.drawText(canvas.rect(), QStringLiteral("図の文字"));
        painter.end();
        return canvas;
    };
    const QImage before = drawText();
    const QImage text = platform::pictures::decode(testsupport::textEmf({u'A', u'b', u'c'}));
    EXPECT_FALSE(text.isNull());
    // Glyph numbers that no font has: a picture or none, whatever the converter makes of them.
    platform::pictures::decode(testsupport::textEmf({0xFFFF, 0x7FFF, 0}, true));
    EXPECT_EQ(drawText(), before);
}

// Whatever a file makes the drawing do, the process is held to its address space: the program gets
// no picture, and goes on.
TEST(PictureLoader, TheDrawingIsHeldToItsMemory)
{
    if (!platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no metafile drawing program";
    const auto drawn = [](const platform::pictures::ConverterLimits &limits) {
        platform::pictures::Conversion conversion(testsupport::placeableWmf(), Kind::Wmf, limits);
        conversion.start();
        EXPECT_TRUE(conversion.waitForFinished(-1));
        return conversion.outcome();
    };
    EXPECT_EQ(drawn(platform::pictures::defaultConverterLimits()), platform::pictures::Outcome::Shown);
    platform::pictures::ConverterLimits small;
    small.memoryBytes = 4 * 1024 * 1024;
    EXPECT_EQ(drawn(small), platform::pictures::Outcome::Unreadable) << "a drawing needing more memory than the limit gives nothing";
}

// A short bitmap shows what it holds, the same at every reading, and a picture object made from it
// reads back from its stored bytes as the picture shown.
TEST(PictureLoader, AShortBitmapReadsTheSameEveryTimeAndStoresAsShown)
{
    const QByteArray bmp = testsupport::shortBitmap();
    ASSERT_EQ(bmp.size(), 55);
    // The memory a reader is given has held other things before.
    for (int i = 0; i < 8; ++i) {
        QByteArray dirty(2048 + 64 * i, char(0xA5));
        dirty.detach();
    }
    const QImage shown = platform::pictures::decode(bmp);
    ASSERT_EQ(shown.size(), QSize(2, 256));
    const QImage whole = shown.convertToFormat(QImage::Format_ARGB32);
    for (int y = 1; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            ASSERT_EQ(whole.pixel(x, y) & 0x00FFFFFFu, 0u) << "pixels the file does not hold stay empty at " << x << "," << y;

    const auto picture = StdPicture::fromPictureFile(bmp);
    ASSERT_NE(picture, nullptr);
    const auto stored = StdPicture::fromStoredBytes(picture->storedBytes());
    EXPECT_EQ(stored->toImage().size(), shown.size());
    EXPECT_EQ(stored->toImage().convertToFormat(QImage::Format_ARGB32), whole);

    // A header whose rows are far larger than any picture: nothing is read (their size once overflowed).
    QByteArray huge = bmp;
    huge = withLong(huge, 18, 0x7FFFFFFF);
    huge = withLong(huge, 22, -0x7FFFFFFF);
    huge[28] = char(0xFF);
    huge[29] = char(0xFF);
    EXPECT_TRUE(platform::pictures::decode(huge).isNull());
}

// Whatever a picture file is, the picture object stores what reads back as the picture shown, or
// nothing.
TEST(PictureLoader, PictureObjectsStoreWhatReadsBackAsShown)
{
    QImage bitmap(5, 3, QImage::Format_RGB32);
    bitmap.fill(Qt::blue);
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *storedFormat;  // nullptr: refused
    };
    const Case cases[] = {
        {"a bitmap keeps its bytes", encoded(bitmap, "BMP"), "BMP"},
        {"a JPEG keeps its bytes", encoded(bitmap, "JPG"), "JPG"},
        {"a PNG named anything is stored as PNG", encoded(bitmap, "PNG"), "PNG"},
        {"a short bitmap", testsupport::shortBitmap(), "BMP"},
        {"a metafile is stored as PNG", testsupport::placeableWmf(), "PNG"},
        {"text is no picture", QByteArray("plain text named like a bitmap"), nullptr},
        {"a metafile that does not hold together", testsupport::wmfWithHugeRecord(), nullptr},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        if (platform::pictures::kindOf(k.bytes) == Kind::Wmf && !platform::pictures::metafilesSupported(Kind::Wmf))
            continue;
        const auto picture = StdPicture::fromPictureFile(k.bytes);
        if (!k.storedFormat) {
            EXPECT_EQ(picture, nullptr);
            continue;
        }
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->format(), QString::fromLatin1(k.storedFormat));
        const QImage shown = platform::pictures::decode(k.bytes);
        const QImage back = StdPicture::fromStoredBytes(picture->storedBytes())->toImage();
        EXPECT_EQ(back.size(), shown.size());
        EXPECT_EQ(back.convertToFormat(QImage::Format_ARGB32), shown.convertToFormat(QImage::Format_ARGB32));
    }
}

// ---- Text in metafiles ---------------------------------------------------------------------------

namespace {

bool anyRed(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80)
                return true;
        }
    return false;
}

int darkPixels(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int dark = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            dark += qGray(argb.pixel(x, y)) < 100;
    return dark;
}

QList<quint16> bytesAsUnits(const QByteArray &bytes)
{
    QList<quint16> units;
    for (char c : bytes)
        units.append(quint16(uchar(c)));
    return units;
}

bool bothMetafileKinds()
{
    return platform::pictures::metafilesSupported(Kind::Wmf) && platform::pictures::metafilesSupported(Kind::Emf);
}

}  // namespace

// Text in a metafile that reads like markup (the end of an element, an image of a local file) is
// drawn as the text it is: the picture shows no file.
TEST(MetafileText, TextThatReadsLikeMarkupIsDrawnAsText)
{
    if (!bothMetafileKinds())
        GTEST_SKIP() << "this build has no metafile libraries";
    const QString folder = testsupport::TestEnvironment::freshFolder();
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString file = folder + QStringLiteral("/local.png");
    ASSERT_TRUE(red.save(file, "PNG"));
    const QString image = QStringLiteral("<image x=\"0\" y=\"0\" width=\"4000\" height=\"4000\" xlink:href=\"") + file +
                          QStringLiteral("\"/>");
    const QString closing = QStringLiteral("\"></text>") + image + QStringLiteral("<text>");
    const QString cdata = QStringLiteral("]]></svg:text>") + image + QStringLiteral("<svg:text><![CDATA[");
    using namespace testsupport;
    struct Case {
        const char *what;
        QByteArray bytes;
        Kind kind;
        QString text;
    };
    const Case cases[] = {
        {"WMF text", wmfOf(wmfFont("Arial", 0) + wmfTextOut(closing.toLatin1(), 100, 300), 2880, 1440), Kind::Wmf, closing},
        {"WMF text spaced byte by byte", wmfOf(wmfFont("Arial", 0) + wmfExtTextOut(closing.toLatin1(), 100, 300, 20), 2880, 1440),
         Kind::Wmf, closing},
        {"WMF text in a font named like markup",
         wmfOf(wmfFont(QByteArray("A\" fill=\"red"), 0) + wmfTextOut("abc", 100, 300), 2880, 1440), Kind::Wmf,
         QStringLiteral("abc")},
        {"EMF wide text", emfOf(emfFont(1, utf16(QStringLiteral("Arial"))) + emfText(utf16(closing)), 3), Kind::Emf, closing},
        {"EMF wide text that ends its CDATA section", emfOf(emfFont(1, utf16(QStringLiteral("Arial"))) + emfText(utf16(cdata)), 3),
         Kind::Emf, cdata},
        {"EMF ANSI text", emfOf(emfFont(1, utf16(QStringLiteral("Arial")), 0) + emfText(utf16(closing), 10, 40, false), 3),
         Kind::Emf, closing},
        {"EMF text in a font named like markup",
         emfOf(emfFont(1, utf16(QStringLiteral("A\" fill=\"red"))) + emfText(utf16(QStringLiteral("abc"))), 3), Kind::Emf,
         QStringLiteral("abc")},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        const QImage shown = platform::pictures::decode(k.bytes);
        ASSERT_FALSE(shown.isNull());
        EXPECT_FALSE(anyRed(shown)) << "the picture shows the local file";
    }
}

// Metafiles with Japanese text (code page 932 in a WMF, UTF-16 or code page 932 in an EMF), with the
// characters XML marks up, or with a control character in a font name, draw, their text in its own
// characters and in the fonts here that stand for the Windows ones.
TEST(MetafileText, JapaneseTextAndMarkupCharactersDrawInTheirOwnCharacters)
{
    if (!bothMetafileKinds())
        GTEST_SKIP() << "this build has no metafile libraries";
    using namespace testsupport;
    const QString text = QStringLiteral("日本語の図面＆<>\"'&～－");
    const QByteArray sjis = platform::cp932::encode(text);
    const QByteArray mincho = platform::cp932::encode(QStringLiteral("ＭＳ 明朝"));
    struct Case {
        const char *what;
        QByteArray bytes;
        Kind kind;
        QString text;
        QString family;
    };
    const Case cases[] = {
        {"WMF, Shift-JIS font", wmfOf(wmfFont(mincho, 128) + wmfTextOut(sjis, 100, 300), 2880, 1440), Kind::Wmf, text,
         QStringLiteral("IPAMincho")},
        {"WMF, default character set", wmfOf(wmfFont(mincho, 1) + wmfTextOut(sjis, 100, 300), 2880, 1440), Kind::Wmf, text,
         QStringLiteral("IPAMincho")},
        {"WMF, spaced byte by byte", wmfOf(wmfFont(mincho, 128) + wmfExtTextOut(sjis, 100, 300, 100), 2880, 1440), Kind::Wmf,
         text, QStringLiteral("IPAMincho")},
        {"EMF, wide text", emfOf(emfFont(1, utf16(QStringLiteral("ＭＳ ゴシック")), 128) + emfText(utf16(text)), 3),
         Kind::Emf, text, QStringLiteral("IPAGothic")},
        {"EMF, ANSI text in a Shift-JIS font",
         emfOf(emfFont(1, utf16(QStringLiteral("ＭＳ Ｐゴシック")), 128) + emfText(bytesAsUnits(sjis), 10, 40, false), 3),
         Kind::Emf, text, QStringLiteral("IPAPGothic")},
        {"EMF, a control character in the font name",
         emfOf(emfFont(1, {u'A', u'r', 0x01, u'i', u'a', u'l'}) + emfText(utf16(QStringLiteral("A&B<C>"))), 3), Kind::Emf,
         QStringLiteral("A&B<C>"), QString()},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        const QImage shown = platform::pictures::decode(k.bytes);
        ASSERT_FALSE(shown.isNull()) << "refused";
        EXPECT_GT(darkPixels(shown), 20) << "the text is drawn";
    }
}

// ---- Bitmaps that claim more than they hold ------------------------------------------------------

// A picture's header is held against what its bytes can fill before any pixels are made: a tiny
// file that claims a picture of hundreds of megabytes is no picture, read or stored.
TEST(PictureLoader, PicturesClaimingMoreThanTheirBytesFillAreRefused)
{
    testsupport::ByteBuilder core;  // 28 bytes: the old 12-byte header, 16000 × 16000 at 24 bits
    core.u8('B').u8('M').i32(28).i32(0).i32(26).i32(12).i16(16000).i16(16000).i16(1).i16(24).i16(0);
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"8 bits, 16384 × 15000, in 1 KB", bitmapOf(16384, 15000, 8, 0, QByteArray(1024 - 54, '\x11'), 54 + 1024)},
        {"32 bits, 8000 × 8000, in 58 bytes", bitmapOf(8000, -8000, 32, 0, QByteArray(4, '\x7F'))},
        {"the old header, 16000 × 16000, in 28 bytes", core.bytes()},
        {"run-length encoded, 16384 × 15000, ending at once", bitmapOf(16384, 15000, 8, 1, QByteArray("\x00\x01", 2))},
        {"a GIF canvas of 357 × 44032 in 37 bytes", QByteArray::fromBase64("T1NUUkxQSWVrR0lGODlhZQEArCwsLCwAAEFNUDQAAAAAAAAsWA==")},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_TRUE(platform::pictures::readRaster(k.bytes).isNull());
        EXPECT_TRUE(platform::pictures::decode(k.bytes).isNull());
        EXPECT_EQ(StdPicture::fromPictureFile(k.bytes), nullptr);
        EXPECT_TRUE(StdPicture::fromStoredBytes(k.bytes)->toImage().isNull());
    }
    // What its bytes do fill draws: a run-length encoded picture of two full rows.
    QByteArray rows("\x04\x01\x00\x00\x04\x02\x00\x01", 8);
    const QImage small = platform::pictures::readRaster(bitmapOf(4, 2, 8, 1, QByteArray(1024, '\0') + rows, 54 + 1024));
    EXPECT_EQ(small.size(), QSize(4, 2));
}

// A picture object decodes its image once; every draw takes the same image.
TEST(PictureLoader, APictureObjectKeepsItsDecodedImage)
{
    QImage bitmap(6, 4, QImage::Format_RGB32);
    bitmap.fill(Qt::blue);
    const QByteArray bmp = encoded(bitmap, "BMP");
    const auto picture = StdPicture::fromStoredBytes(StdPicture::fromImageFile(bmp, QStringLiteral("BMP"))->storedBytes());
    const QImage first = picture->toImage(platform::pictures::kAllocationLimitMb);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(picture->toImage(platform::pictures::kAllocationLimitMb).cacheKey(), first.cacheKey());
}

// ---- Conversions the program goes on beside -------------------------------------------------------

// A conversion that never ends does not hold the program: the event loop runs while it waits, the
// user gives up and the converter is stopped. The give-up ends that one wait: the picture asked for
// again converts again.
TEST(PictureConversion, TheUserGivesUpOnAConversionThatNeverEnds)
{
    if (!platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no WMF library";
    testsupport::StandInConverters standIn;
    const QString started = standIn.fifo(QStringLiteral("started"));
    standIn.use(standIn.script(QStringLiteral("convert"), QStringLiteral("echo $$ > '%1'\nexec sleep 600").arg(started)));
    platform::pictures::ScriptedPictureWait wait;
    platform::pictures::ScopedPictureWait scoped(&wait);
    bool loopRan = false;
    qint64 pid = 0;
    wait.script([&](platform::pictures::Conversion &conversion) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            loopRan = true;
            loop.quit();
        });
        loop.exec();
        // The converter says it has started (the read ends when it has written).
        QFile fifo(started);
        EXPECT_TRUE(fifo.open(QIODevice::ReadOnly));
        pid = fifo.readAll().trimmed().toLongLong();
        EXPECT_FALSE(conversion.isFinished());
        conversion.cancel();
        return false;
    });
    const QByteArray wmf = testsupport::placeableWmf(1440, 1440, 1440);
    const platform::pictures::Picture picture = platform::pictures::decodePicture(wmf);
    EXPECT_TRUE(loopRan);
    EXPECT_EQ(picture.outcome, platform::pictures::Outcome::GivenUp);
    EXPECT_TRUE(picture.image.isNull());
    EXPECT_FALSE(picture.firstFailure) << "the user knows";
    ASSERT_GT(pid, 0);
    EXPECT_NE(kill(pid_t(pid), 0), 0) << "the converter is stopped";

    wait.giveUp();
    const platform::pictures::Picture again = platform::pictures::decodePicture(wmf);
    EXPECT_EQ(again.outcome, platform::pictures::Outcome::GivenUp);
    EXPECT_EQ(wait.waits(), 2) << "converted again";
}

// In an operation (a print, a preview) a picture the user gave up on is left out for the rest of it,
// not asked for at every page, and said to be left out once; the next operation converts it again.
TEST(PictureConversion, AGiveUpLastsForItsOperationOnly)
{
    if (!platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no WMF library";
    testsupport::StandInConverters standIn;
    standIn.useEndlessConverter();
    platform::pictures::ScriptedPictureWait wait;
    platform::pictures::ScopedPictureWait scoped(&wait);
    const QByteArray wmf = testsupport::placeableWmf(1440, 720, 1440);
    for (int operation = 1; operation <= 2; ++operation) {
        SCOPED_TRACE(operation);
        platform::pictures::PictureOperation pictures;
        wait.giveUp();
        QList<bool> told;
        for (int page = 0; page < 3; ++page) {
            const platform::pictures::Picture picture = platform::pictures::decodePicture(wmf);
            EXPECT_EQ(picture.outcome, platform::pictures::Outcome::GivenUp);
            told.append(picture.firstLeftOut);
        }
        EXPECT_EQ(told, (QList<bool>{true, false, false}));
        EXPECT_EQ(wait.waits(), operation) << "one conversion an operation";
    }
}

// A conversion stopped by its time limit (a busy machine) is not remembered as unreadable: the next
// asking converts again, and a conversion that then succeeds gives the picture. Within an operation
// it is tried once. Each conversion is waited on only once its converter has started, so that the
// limit ends it after it is counted.
TEST(PictureConversion, AConversionOutOfTimeIsTriedAgain)
{
    if (!platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no WMF library";
    testsupport::StandInConverters standIn;
    const QString converter = platform::pictures::drawProgram();
    standIn.useEndlessConverterThatSaysItStarted();
    const platform::pictures::ConverterLimits before = platform::pictures::defaultConverterLimits();
    platform::pictures::ConverterLimits brief = before;
    brief.milliseconds = 200;
    platform::pictures::setDefaultConverterLimits(brief);
    const QByteArray wmf = testsupport::placeableWmf(1440, 1440, 1440);
    {
        platform::pictures::ScriptedPictureWait wait;
        platform::pictures::ScopedPictureWait scoped(&wait);
        for (int i = 0; i < 3; ++i)
            wait.script([&standIn](platform::pictures::Conversion &conversion) {
                standIn.awaitStart();
                return conversion.waitForFinished(-1);
            });
        const platform::pictures::Picture first = platform::pictures::decodePicture(wmf);
        EXPECT_EQ(first.outcome, platform::pictures::Outcome::Unreadable);
        EXPECT_TRUE(first.firstFailure);
        EXPECT_EQ(platform::pictures::decodePicture(wmf).outcome, platform::pictures::Outcome::Unreadable);
        EXPECT_EQ(standIn.runs(), 2) << "tried again";
        {
            platform::pictures::PictureOperation pictures;
            platform::pictures::decodePicture(wmf);
            platform::pictures::decodePicture(wmf);
            EXPECT_EQ(standIn.runs(), 3) << "once in the operation";
        }
        EXPECT_EQ(wait.waits(), 3);
    }
    standIn.use(converter);
    // The test program's limits again, which the real converter on a busy machine does not come near.
    platform::pictures::setDefaultConverterLimits(before);
    const platform::pictures::Picture later = platform::pictures::decodePicture(wmf);
    EXPECT_EQ(later.outcome, platform::pictures::Outcome::Shown);
    expectRedRectangle(later.image);
}

// A background conversion that runs out of time is handed out once as unreadable (the designer says
// so); the page drawn after converts again. The event loop turns only once the converter has started.
TEST(PictureConversion, ABackgroundOutOfTimeIsHandedOutOnceThenConvertedAgain)
{
    if (!platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no WMF library";
    testsupport::StandInConverters standIn;
    standIn.useEndlessConverterThatSaysItStarted();
    const platform::pictures::ConverterLimits before = platform::pictures::defaultConverterLimits();
    platform::pictures::ConverterLimits brief = before;
    brief.milliseconds = 200;
    platform::pictures::setDefaultConverterLimits(brief);
    const QString path = standIn.write(QStringLiteral("back.wmf"), testsupport::placeableWmf(1440, 1440, 1440));
    // The converter is stopped by its 200 ms limit; one that is not fails the test after a limit no
    // busy machine comes near, instead of holding it for ever.
    auto waitForTheEnd = [] {
        QEventLoop arrival;
        bool arrivedInTime = false;
        const auto arrived = QObject::connect(&platform::pictures::pictureNotifier(),
                                              &platform::pictures::PictureNotifier::arrived, &arrival, [&] {
                                                  arrivedInTime = true;
                                                  arrival.quit();
                                              });
        QTimer::singleShot(testsupport::StandInConverters::kStartLimitMs, &arrival, &QEventLoop::quit);
        arrival.exec();
        QObject::disconnect(arrived);
        EXPECT_TRUE(arrivedInTime) << "the conversion out of time never ended";
    };
    bool pending = false;
    EXPECT_TRUE(platform::pictures::pictureWhenReady(path, &pending).image.isNull());
    EXPECT_TRUE(pending);
    if (pending) {
        standIn.awaitStart();
        waitForTheEnd();
    }
    const platform::pictures::Picture ended = platform::pictures::pictureWhenReady(path, &pending);
    EXPECT_FALSE(pending);
    EXPECT_EQ(ended.outcome, platform::pictures::Outcome::Unreadable);
    EXPECT_TRUE(ended.firstFailure);
    platform::pictures::pictureWhenReady(path, &pending);
    EXPECT_TRUE(pending) << "converting again";
    if (pending) {
        standIn.awaitStart();
        waitForTheEnd();
    }
    EXPECT_EQ(standIn.runs(), 2);
    platform::pictures::setDefaultConverterLimits(before);
}



// A picture that fails is converted once in the session and reported once, whether it comes by path
// or by its bytes.
TEST(PictureConversion, AFailedPictureIsTriedAndReportedOnce)
{
    if (!platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no WMF library";
    testsupport::StandInConverters standIn;
    standIn.useFailingConverter();
    const QByteArray wmf = testsupport::placeableWmf(1440, 2880, 1440);
    const QString path = standIn.write(QStringLiteral("a.wmf"), wmf);
    const auto first = platform::pictures::loadPicture(path);
    EXPECT_EQ(first.outcome, platform::pictures::Outcome::Unreadable);
    EXPECT_TRUE(first.firstFailure);
    for (const auto &later : {platform::pictures::loadPicture(path), platform::pictures::decodePicture(wmf),
                              platform::pictures::pictureWhenReady(path)}) {
        EXPECT_EQ(later.outcome, platform::pictures::Outcome::Unreadable);
        EXPECT_FALSE(later.firstFailure);
    }
    EXPECT_EQ(standIn.runs(), 1);
}

// The drawing is held to its time: a drawing that never ends gives no picture.
TEST(PictureConversion, TheDrawingIsHeldToItsTime)
{
    if (!platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no WMF library";
    testsupport::StandInConverters standIn;
    standIn.use(standIn.script(QStringLiteral("draw"), QStringLiteral("exec sleep 600")));
    platform::pictures::ConverterLimits limits;
    limits.milliseconds = 200;
    platform::pictures::Conversion conversion(testsupport::placeableWmf(), Kind::Wmf, limits);
    conversion.start();
    EXPECT_TRUE(conversion.waitForFinished(-1));
    EXPECT_EQ(conversion.outcome(), platform::pictures::Outcome::Unreadable);
}

// A page background that converts does not hold up whoever draws it: it is null meanwhile, and
// there once it has come.
TEST(PictureConversion, APictureDrawnWhenReadyComesWithoutWaiting)
{
    if (!platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no WMF library";
    const QByteArray wmf = testsupport::placeableWmf(1440, 1440, 1440);
    testsupport::StandInConverters standIn;
    // The drawing waits until the test lets it go.
    const QString feed = standIn.useHeldDrawing();
    const QString path = standIn.write(QStringLiteral("b.wmf"), wmf);
    auto &notifier = platform::pictures::pictureNotifier();
    QEventLoop arrival;
    int arrived = 0;
    QList<bool> converting;
    const auto arrivedAt = QObject::connect(&notifier, &platform::pictures::PictureNotifier::arrived, &arrival, [&] {
        ++arrived;
        arrival.quit();
    });
    const auto convertingAt = QObject::connect(&notifier, &platform::pictures::PictureNotifier::converting, &arrival,
                                               [&](bool running) { converting.append(running); });
    bool pending = false;
    EXPECT_TRUE(platform::pictures::pictureWhenReady(path, &pending).image.isNull());
    EXPECT_TRUE(pending);
    EXPECT_TRUE(platform::pictures::pictureWhenReady(path, &pending).image.isNull()) << "asked again meanwhile";
    EXPECT_EQ(converting, QList<bool>{true});
    {
        QFile in(feed);
        ASSERT_TRUE(in.open(QIODevice::WriteOnly));
        in.write("go");
    }
    // The event loop runs until the picture has come (the conversion's own limit ends it otherwise).
    if (arrived == 0)
        arrival.exec();
    QObject::disconnect(arrivedAt);
    QObject::disconnect(convertingAt);
    EXPECT_EQ(arrived, 1);
    expectRedRectangle(platform::pictures::pictureWhenReady(path, &pending).image);
    EXPECT_FALSE(pending);
    EXPECT_EQ(converting, (QList<bool>{true, false}));
}

namespace {

// A float's bits as an EMF record's 32-bit field.
qint64 floatField(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return qint32(bits);
}
// SETWORLDTRANSFORM and MODIFYWORLDTRANSFORM (mode 2: the given transform first).
QByteArray setWorld(float m11, float m12, float m21, float m22, float dx, float dy)
{
    return testsupport::emfRecord(35, {floatField(m11), floatField(m12), floatField(m21), floatField(m22), floatField(dx),
                                       floatField(dy)});
}
QByteArray modifyWorld(float m11, float m22, int mode)
{
    return testsupport::emfRecord(36, {floatField(m11), 0, 0, floatField(m22), 0, 0, mode});
}

}  // namespace

// A world transform that scales or moves the picture beyond any coordinate a drawing can hold, or
// holds no number, is refused with the rest of the checks, before a converter runs; a transform a
// drawing uses converts.
TEST(PictureLoader, AWorldTransformThatOverflowsIsRefusedBeforeAnyConversion)
{
    const QByteArray shape = testsupport::emfSolidBrush(1, 0x000000FF) + testsupport::emfRectangle(10, 10, 100, 60);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        const char *what;
        QByteArray transform;
        bool sound;
    } cases[] = {
        {"a scale near the largest float", setWorld(3e38f, 0, 0, 3e38f, 0, 0), false},
        {"an infinite scale", setWorld(inf, 0, 0, 1, 0, 0), false},
        {"no number", setWorld(nan, 0, 0, nan, 0, 0), false},
        {"an offset of 2^40", setWorld(1, 0, 0, 1, 1.1e12f, 0), false},
        {"two scales that multiply past the largest", setWorld(1e30f, 0, 0, 1e30f, 0, 0) + modifyWorld(1e30f, 1e30f, 2), false},
        {"scales of ten thousand, made one of a hundred million", setWorld(1e4f, 0, 0, 1e4f, 0, 0) + modifyWorld(1e4f, 1e4f, 3), false},
        {"a rotation and a scale", setWorld(0.8f, 0.6f, -0.6f, 0.8f, 20, 5) + modifyWorld(2, 2, 2), true},
        {"back to the identity", setWorld(1e4f, 0, 0, 1e4f, 0, 0) + modifyWorld(0, 0, 1), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray emf = testsupport::emfPicture(c.transform + shape);
        EXPECT_EQ(platform::metafile::emfIsSound(reinterpret_cast<const unsigned char *>(emf.constData()), std::size_t(emf.size())),
                  c.sound);
        if (!platform::pictures::metafilesSupported(Kind::Emf))
            continue;
        testsupport::StandInConverters standIn;
        standIn.useFailingConverter();
        EXPECT_EQ(platform::pictures::decodePicture(emf).outcome, platform::pictures::Outcome::Unreadable);
        EXPECT_EQ(standIn.runs(), c.sound ? 1 : 0);
    }
}

namespace {

// MODIFYWORLDTRANSFORM moving by dx, dy after the transform in use (mode 3).
QByteArray moveWorld(float dx, float dy)
{
    return testsupport::emfRecord(36, {floatField(1), 0, 0, floatField(1), floatField(dx), floatField(dy), 3});
}
QByteArray saveState() { return testsupport::emfRecord(33); }
QByteArray restoreState(int level) { return testsupport::emfRecord(34, {level}); }

}  // namespace

// A restored state brings back the world transform saved with it, as GDI restores it: objects each
// placed in a state of their own, scaled or moved there, hold however many there are; a restore
// that names no saved state (nothing saved, level 0, deeper than was saved) leaves the transform as
// it is, so scales made around it still add up.
TEST(PictureLoader, TheWorldTransformCheckFollowsSavedAndRestoredStates)
{
    const QByteArray brush = testsupport::emfSolidBrush(1, 0x000000FF);
    const QByteArray rectangle = testsupport::emfRectangle(10, 10, 30, 20);
    const QByteArray scaled = modifyWorld(4, 4, 3) + rectangle;
    const QByteArray placed = moveWorld(20000, 0) + rectangle;
    const struct {
        const char *what;
        QByteArray records;
        bool sound;
    } cases[] = {
        {"20 objects each scaled by 4 in a state of its own", (saveState() + scaled + restoreState(-1)).repeated(20), true},
        {"8,000 objects each moved in a state of its own", (saveState() + placed + restoreState(-1)).repeated(8000), true},
        {"restored by the depth saved at", (saveState() + saveState() + scaled + restoreState(1)).repeated(20), true},
        {"two states restored at once", (saveState() + scaled + saveState() + scaled + restoreState(-2)).repeated(20), true},
        {"nested states, each restored", (saveState() + scaled + saveState() + scaled + restoreState(-1) + restoreState(-1)).repeated(10), true},
        {"a restore too short to name a state restores none",
         (saveState() + scaled + testsupport::emfRecord(34)).repeated(20), false},
        {"restores with nothing saved", (scaled + restoreState(-1)).repeated(20), false},
        {"restores of level 0", (saveState() + scaled + restoreState(0)).repeated(20), false},
        {"restores deeper than was saved", saveState() + (scaled + restoreState(-2)).repeated(20), false},
        {"restores by a depth not saved", saveState() + (scaled + restoreState(2)).repeated(20), false},
        {"states saved and never restored", (saveState() + scaled).repeated(20), false},
        {"a restore back past the scales made since", saveState() + scaled.repeated(5) + restoreState(-1) + scaled.repeated(9), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray emf = testsupport::emfPicture(brush + c.records);
        EXPECT_EQ(platform::metafile::emfIsSound(reinterpret_cast<const unsigned char *>(emf.constData()), std::size_t(emf.size())),
                  c.sound);
    }
    if (!platform::pictures::metafilesSupported(Kind::Emf))
        return;
    // Drawn: the rectangle each state draws lies where 4 times its coordinates put it (logical units
    // are 1.5625 pixels), not where it was given nor where scales added up would put it.
    testsupport::StandInConverters standIn;  // the session forgets: it converts now
    const platform::pictures::Picture twenty = platform::pictures::decodePicture(
        testsupport::emfPicture(brush + (saveState() + scaled + restoreState(-1)).repeated(20)));
    ASSERT_EQ(twenty.outcome, platform::pictures::Outcome::Shown);
    ASSERT_EQ(twenty.image.size(), QSize(300, 150));
    EXPECT_GT(qRed(twenty.image.pixel(156, 94)), 200) << "inside the rectangle at 4 times";
    EXPECT_LT(qGreen(twenty.image.pixel(156, 94)), 60);
    EXPECT_GT(qGreen(twenty.image.pixel(31, 23)), 200) << "inside the rectangle as given, which is not drawn";
}

namespace {

// The pid of a process that has ended (and been waited for); -1 when none could be started.
pid_t goneProcess()
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    if (pid > 0)
        waitpid(pid, nullptr, 0);
    return pid;
}

// Sets a folder's modification time, as if nothing had changed in it since.
void changedAt(const QString &path, const QDateTime &when)
{
    struct timespec times[2] = {};
    times[0].tv_sec = times[1].tv_sec = time_t(when.toSecsSinceEpoch());
    EXPECT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0) << path.toStdString();
}

}  // namespace

// A memory folder too small for a conversion's files (a tmpfs of a few megabytes): the picture
// converts in the temporary folder. The drawing program here cannot write inside the memory folder,
// as on a full tmpfs. Folders a killed program left there are removed; nothing else is touched.
TEST(PictureConversion, AFullMemoryFolderConvertsInTheTemporaryFolder)
{
    if (!platform::pictures::metafilesSupported(Kind::Emf))
        GTEST_SKIP() << "this build has no EMF library";
    testsupport::StandInConverters standIn;
    const QString memory = testsupport::TestEnvironment::freshFolder();
    ASSERT_TRUE(QDir().mkpath(memory));
    const QString draw = standIn.script(QStringLiteral("draw"), QStringLiteral("case \"$2\" in '%1'/*) echo full >> '%2'; exit 6;; esac\n"
                                                                               "exec '%3' \"$@\"")
                                                                    .arg(memory, standIn.file(QStringLiteral("full")),
                                                                         platform::pictures::drawProgram()));
    standIn.use(draw);

    // What a killed program left an hour ago: its folder, named after it; and what is not such a
    // folder.
    const pid_t gone = goneProcess();
    ASSERT_GT(gone, 0);
    const QString left = memory + QStringLiteral("/ostrel-%1-a1B2c3").arg(gone);
    const QString running = memory + QStringLiteral("/ostrel-%1-a1B2c3").arg(getppid());
    const QString notOurs = memory + QStringLiteral("/ostrel-notes");
    const QString elsewhere = testsupport::TestEnvironment::freshFolder();
    for (const QString &folder : {left, running, notOurs, elsewhere})
        ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString &file : {left + QStringLiteral("/picture.drawn"), elsewhere + QStringLiteral("/kept")})
        ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    for (const QString &folder : {left, running})
        changedAt(folder, QDateTime::currentDateTime().addSecs(-3600));
    const QString link = memory + QStringLiteral("/ostrel-%1-zzzzzz").arg(gone);
    ASSERT_TRUE(QFile::link(elsewhere, link));

    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(memory));
    const platform::pictures::Picture picture = platform::pictures::decodePicture(testsupport::simpleEmf());
    qputenv("XDG_RUNTIME_DIR", runtime);
    EXPECT_EQ(standIn.lines(QStringLiteral("full")), 1);
    ASSERT_EQ(picture.outcome, platform::pictures::Outcome::Shown);
    expectRedRectangle(picture.image);

    EXPECT_FALSE(QFileInfo::exists(left));
    for (const QString &kept : {running, notOurs, elsewhere + QStringLiteral("/kept")})
        EXPECT_TRUE(QFileInfo::exists(kept)) << kept.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // The conversion's own folders are gone with it.
    EXPECT_EQ(QDir(memory).entryList({QStringLiteral("ostrel-%1-*").arg(getpid())}, QDir::AllEntries | QDir::System).size(), 0);
}

// A folder named after a process that does not answer may be that of a copy of the program in
// another PID namespace sharing the memory folder, whose conversion is under way: it is removed only
// once it has gone unchanged for longer than any conversion runs (the steps' limits of the
// conversion that looks, and a margin), by the program's clock.
TEST(PictureConversion, AFolderOfAPidThatDoesNotAnswerIsRemovedOnlyWhenOlderThanAnyConversion)
{
    if (!platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no WMF library";
    testsupport::StandInConverters standIn;
    standIn.useFailingConverter();
    const QString memory = testsupport::TestEnvironment::freshFolder();
    ASSERT_TRUE(QDir().mkpath(memory));
    const pid_t gone = goneProcess();
    ASSERT_GT(gone, 0);
    const QDateTime now = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    const platform::clock::ScopedFixedClock clock(now.addSecs(-3600 * 24));  // the clock is not the machine's
    const QDateTime seen = platform::clock::now();
    const struct {
        const char *what;
        qint64 ageSeconds;  // before the program's clock
        bool kept;
    } cases[] = {
        {"changed a moment ago", 1, true},
        {"unchanged for less than the conversion's twenty minutes", 19 * 60, true},
        {"unchanged for an hour past them", 80 * 60, false},
        {"unchanged for a day", 24 * 3600, false},
        {"changed after the clock's now", -60, true},
    };
    QStringList folders;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        folders.append(memory + QStringLiteral("/ostrel-%1-aged%2").arg(gone).arg(i, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(QDir().mkpath(folders.last()));
        ASSERT_TRUE(QFile(folders.last() + QStringLiteral("/picture")).open(QIODevice::WriteOnly));
        changedAt(folders.last(), seen.addSecs(-cases[i].ageSeconds));
    }
    const platform::pictures::ConverterLimits before = platform::pictures::defaultConverterLimits();
    platform::pictures::ConverterLimits limits = before;
    limits.milliseconds = 20 * 60 * 1000;
    platform::pictures::setDefaultConverterLimits(limits);
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(memory));
    platform::pictures::decodePicture(testsupport::placeableWmf());
    qputenv("XDG_RUNTIME_DIR", runtime);
    platform::pictures::setDefaultConverterLimits(before);
    ASSERT_EQ(standIn.runs(), 1) << "a conversion looked";
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(QFileInfo::exists(folders[i]), cases[i].kept) << cases[i].what;
}
