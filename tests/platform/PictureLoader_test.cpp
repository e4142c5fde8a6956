#include "platform/MetafileCheck.h"
#include "layout/StdPicture.h"
#include "platform/PictureLoader.h"
#include "support/MetafileFixtures.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <climits>
#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::pictures::Kind;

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
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    bitmap.save(&buffer, "BMP");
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
// bytes: what does not hold together is no picture, and no process is started for it.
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
        {"a largest record smaller than a record", withLong(wmf, 22 + 12, 3), Kind::Wmf},
        {"a record reaching past the end", withLong(wmf, 40, 0x10000), Kind::Wmf},
        {"a file size beyond the bytes", withLong(wmf, 22 + 6, 0x10000), Kind::Wmf},
        {"no end record", wmf.left(wmf.size() - 6), Kind::Wmf},
        {"an object index beyond the object count", [&] {
             QByteArray b = wmf;
             b[22 + 18 + 10 + 10 + 14 + 6] = 5;  // SELECTOBJECT's index
             return b;
         }(), Kind::Wmf},
        {"a frame from the least to the greatest integer (88 bytes)",
         withLong(withLong(withLong(withLong(emf.left(88), 24, INT_MIN), 28, INT_MIN), 32, INT_MAX), 36, INT_MAX),
         Kind::Emf},
        {"a frame of ten kilometres", withLong(emf, 32, 1000000000), Kind::Emf},
        {"a file size beyond the bytes", withLong(emf, 48, emf.size() + 4), Kind::Emf},
        {"no device size", withLong(emf, 72, 0), Kind::Emf},
        {"a description beyond the header", withLong(withLong(emf, 60, 100), 64, 88), Kind::Emf},
        {"a record size past the end", withLong(emf, 88 + 4, 0x7FFFFFF0), Kind::Emf},
        {"an object beyond the handle count", withLong(emf, 88 + 8, 7), Kind::Emf},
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

// Whatever a file makes the converter do, the process is held to its address space and its time:
// the program gets no picture, and goes on.
TEST(PictureLoader, TheConverterIsHeldToItsMemoryAndTime)
{
    if (!platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no WMF library";
    const QString folder = testsupport::TestEnvironment::freshFolder();
    const QString wmf = folder + QStringLiteral("/a.wmf");
    QFile file(wmf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(testsupport::placeableWmf());
    file.close();
    EXPECT_FALSE(platform::pictures::convertMetafile(wmf, Kind::Wmf).isEmpty());

    platform::pictures::ConverterLimits small;
    small.memoryBytes = 4 * 1024 * 1024;
    EXPECT_TRUE(platform::pictures::convertMetafile(wmf, Kind::Wmf, small).isEmpty())
        << "a conversion needing more memory than the limit gives nothing";

    // An input that never ends: the converter waits on it until it is stopped.
    const QString endless = folder + QStringLiteral("/endless.wmf");
    ASSERT_EQ(mkfifo(QFile::encodeName(endless).constData(), 0600), 0);
    platform::pictures::ConverterLimits brief;
    brief.milliseconds = 300;
    EXPECT_TRUE(platform::pictures::convertMetafile(endless, Kind::Wmf, brief).isEmpty());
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
    auto encoded = [&](const char *format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        bitmap.save(&buffer, format);
        return bytes;
    };
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *storedFormat;  // nullptr: refused
    };
    const Case cases[] = {
        {"a bitmap keeps its bytes", encoded("BMP"), "BMP"},
        {"a JPEG keeps its bytes", encoded("JPG"), "JPG"},
        {"a PNG named anything is stored as PNG", encoded("PNG"), "PNG"},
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
