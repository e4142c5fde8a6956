// Raster pictures as hostile files bring them: formats the program does not read, headers that claim
// far more than their bytes, damaged data; and real page scans, which load whole. Costs are asserted
// by the canvas and by the memory a child process takes, never by time.
#include "layout/StdPicture.h"
#include "platform/picture/PictureLoader.h"
#include "support/ColourIndexes.h"
#include "support/PictureFixtures.h"
#include "support/ProgressiveJpeg.h"
#include "support/ResidentMemory.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <random>
#include <functional>
#include <string>
#include <gtest/gtest.h>

using platform::pictures::Kind;
using platform::pictures::Outcome;
using testsupport::GifFrame;
using testsupport::encoded;
using testsupport::gifLzw;
using testsupport::gifOf;

namespace {

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size()) << path.toStdString();
    return path;
}

struct Cost {
    double peakMb = -1;  // what the work took beyond what the child held when it began
    bool ok = false;     // the work's own answer
};

// Runs work in a child process; its answer and the memory it took at its peak.
Cost costOf(const std::function<bool()> &work)
{
    return testsupport::inChild([&] {
        testsupport::resetResidentPeak();
        const double before = testsupport::residentMegabytes();
        Cost cost;
        cost.ok = work();
        cost.peakMb = testsupport::peakResidentMegabytes() - before;
        return cost;
    });
}

// Nothing of the picture anywhere it could be read: by a file's bytes, by a picture object made of
// them, by a layout that stores them.
void expectNoPicture(const QByteArray &bytes)
{
    EXPECT_TRUE(platform::pictures::readRaster(bytes).isNull());
    EXPECT_TRUE(platform::pictures::decode(bytes).isNull());
    EXPECT_EQ(StdPicture::fromPictureFile(bytes), nullptr);
    EXPECT_TRUE(StdPicture::fromStoredBytes(bytes)->toImage().isNull());
    EXPECT_TRUE(StdPicture::fromStoredBytes(StdPicture::fromImageFile(bytes, QStringLiteral("PNG"))->storedBytes())
                    ->toImage()
                    .isNull());
}

// A picture of two colours with a mark in one corner, for reading back.
QImage marked(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

// The colour indexes of a picture as gifOf's palette has them (0 black, 1 white).
QByteArray indexesOf(const QImage &image)
{
    QByteArray pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels.append(char(qRed(image.pixel(x, y)) > 128 ? 1 : 0));
    return pixels;
}

}  // namespace

// Bytes of a format the program does not read are no picture, whatever a reader installed with Qt
// would make of them and whatever the file is named: an SVG drawing is never drawn, and the file it
// names is not read into a picture.
TEST(PictureFormats, OnlyTheProgramsOwnFormatsAreRead)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString local = writeFile(folder + QStringLiteral("/local.png"), encoded(red, "PNG"));
    const QByteArray svg = testsupport::svgOfFile(local);
    ASSERT_LT(svg.size(), 300);
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    const Case foreign[] = {
        {"an SVG drawing of a local file", svg},
        {"the same SVG gzipped", testsupport::gzipped(svg)},
        {"an X bitmap", testsupport::xbmClaiming(8, 8) + QByteArray(",0x00,0x00,0x00,0x00,0x00,0x00,0x00};")},
        {"a portable bitmap", QByteArray("P1\n2 2\n0 1\n1 0\n")},
        {"an X pixmap", QByteArray("/* XPM */\nstatic char *p[] = {\"1 1 1 1\", \"a c #FF0000\", \"a\"};\n")},
        {"a cursor", [] {
             QByteArray ico = encoded(marked(16, 16), "ICO");
             ico[2] = 2;
             return ico;
         }()},
    };
    for (const Case &k : foreign) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(platform::pictures::kindOf(k.bytes), Kind::Unknown);
        expectNoPicture(k.bytes);
        for (const char *name : {"logo.bmp", "logo.ico", "logo.wmf", "logo.emf", "logo.jpg"}) {
            const QString path = writeFile(folder + QLatin1Char('/') + QString::fromLatin1(name), k.bytes);
            platform::pictures::forgetPictures();
            const platform::pictures::Picture picture = platform::pictures::loadPicture(path);
            EXPECT_EQ(picture.outcome, Outcome::Unreadable) << name;
            EXPECT_TRUE(picture.image.isNull()) << name;
        }
    }
    // The formats it reads, each by its own signature.
    const QImage image = marked(20, 10);
    const Case own[] = {
        {"bmp", encoded(image, "BMP")},
        {"jpeg", encoded(image, "JPG")},
        {"png", encoded(image, "PNG")},
        {"ico", encoded(image, "ICO")},
        {"gif", gifOf(20, 10, {0, 0, 20, 10}, gifLzw(indexesOf(image), 2))},
    };
    for (const Case &k : own) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(platform::pictures::rasterFormat(k.bytes), QByteArray(k.what));
        const QImage read = platform::pictures::readRaster(k.bytes);
        ASSERT_EQ(read.size(), QSize(20, 10));
        EXPECT_LT(qRed(read.pixel(1, 1)), 60);
        EXPECT_GT(qRed(read.pixel(10, 5)), 200);
    }
    platform::pictures::forgetPictures();
}

// A picture object whose stored bytes are an SVG drawing, in our container or as foreign bytes, shows
// nothing and keeps its bytes.
TEST(PictureFormats, AStoredSvgDrawingIsNoPicture)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QByteArray svg = testsupport::svgOfFile(writeFile(folder + QStringLiteral("/local.png"), encoded(red, "PNG")));
    for (const QString &format : {QStringLiteral("PNG"), QStringLiteral("GIF"), QStringLiteral("SVG")}) {
        const QByteArray stored = StdPicture::fromImageFile(svg, format)->storedBytes();
        const auto picture = StdPicture::fromStoredBytes(stored);
        EXPECT_TRUE(picture->toImage().isNull()) << format.toStdString();
        EXPECT_EQ(picture->storedBytes(), stored);
    }
    const QByteArray foreign = QByteArray("\x6C\x74\x00\x00\x01\x00", 6) + svg;
    EXPECT_TRUE(StdPicture::fromStoredBytes(foreign)->toImage().isNull());
    EXPECT_TRUE(StdPicture::fromStoredBytes(testsupport::gzipped(svg))->toImage().isNull());
}

// Headers that claim a canvas far beyond what their bytes can describe are refused before the
// canvas is made: the memory taken stays far below the canvas claimed. What the reader would really
// make counts (a GIF's logical screen, not its first frame).
TEST(PictureFormats, PicturesClaimingMoreThanTheirBytesAreRefusedBeforeTheirCanvasIsMade)
{
    QByteArray dot = gifLzw(QByteArray(1, '\0'), 2);
    QByteArray zeros8k = gifLzw(QByteArray(4000 * 1000, '\0'), 2);
    zeros8k = zeros8k.left(8 * 1024 - 40) + QByteArray(1, '\0');
    QByteArray icon = encoded(marked(16, 16), "ICO");
    icon[6] = 0;  // the entry's width and height: "256", so the header's are taken
    icon[7] = 0;
    qToLittleEndian<quint32>(8000, icon.data() + 22 + 4);
    qToLittleEndian<quint32>(16000, icon.data() + 22 + 8);  // the picture and its mask
    struct Case {
        const char *what;
        QByteArray bytes;
        qint64 canvasBytes;  // what the reader would make of it
    };
    const Case cases[] = {
        {"a GIF of 29 bytes whose logical screen is 8000 × 8000", gifOf(8000, 8000, {0, 0, 1, 1}, dot), 256000000},
        {"a GIF whose screen is 8000 × 8000 and first image 9984 × 0", gifOf(8000, 8000, {0, 0, 9984, 0}, dot), 256000000},
        {"a GIF of 8 KB claiming 8000 × 8000", gifOf(8000, 8000, {0, 0, 8000, 8000}, zeros8k), 256000000},
        {"a grey JPEG of 8 KB claiming 8000 × 8000", testsupport::jpegClaiming(8000, 8000, 8 * 1024), 64000000},
        {"a colour JPEG of 8 KB claiming 8000 × 8000", testsupport::jpegClaiming(8000, 8000, 8 * 1024, true), 256000000},
        {"a colour PNG claiming 8000 × 8000", testsupport::pngClaiming(8000, 8000), 256000000},
        {"an icon whose header claims 8000 × 8000", icon, 256000000},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_LE(k.bytes.size(), 8 * 1024);
        const platform::pictures::RasterClaim claim = platform::pictures::rasterClaim(k.bytes);
        EXPECT_GE(claim.imageBytes, k.canvasBytes / 2) << "the canvas the reader would make is seen";
        expectNoPicture(k.bytes);
        const Cost cost = costOf([&] { return platform::pictures::decode(k.bytes).isNull(); });
        EXPECT_TRUE(cost.ok);
        EXPECT_LT(cost.peakMb, 16) << "of a canvas of " << k.canvasBytes / 1e6 << " MB";
    }
}

// A header claiming the largest picture its format has, at any depth, is reckoned without overflow
// (the canvas is seen for what it is, and what it costs is no smaller) and refused; a depth, colour
// type or method its format does not have makes a damaged picture, whatever its sides. Pictures of
// every depth each format has, honestly made, still read.
TEST(PictureFormats, HeadersAtTheLimitsOfTheirFormatAreReckonedWholeAndRefused)
{
    const qint64 limit = qint64(platform::pictures::kAllocationLimitMb) * 1024 * 1024;
    for (const testsupport::ClaimingHeader &h : testsupport::headersAtTheLimits()) {
        SCOPED_TRACE(h.name.toStdString());
        ASSERT_LT(h.bytes.size(), 1200);
        ASSERT_FALSE(platform::pictures::rasterFormat(h.bytes).isEmpty());
        const platform::pictures::RasterClaim claim = platform::pictures::rasterClaim(h.bytes);
        if (!h.allowed) {
            EXPECT_TRUE(claim.damaged) << "a header its format does not have";
        } else {
            EXPECT_GE(claim.imageBytes, 0);
            EXPECT_GE(claim.cost, claim.imageBytes);
            EXPECT_GE(claim.workAllowance, 0);
            if (!claim.damaged) {
                EXPECT_GT(claim.imageBytes, limit) << "the canvas claimed is seen";
                EXPECT_GT(claim.cost, claim.budget);
            }
        }
        expectNoPicture(h.bytes);
    }

    struct Honest {
        std::string what;
        QByteArray bytes;
    };
    QList<Honest> honest;
    const QList<std::pair<int, QList<int>>> pngDepths = {{0, {1, 2, 4, 8, 16}}, {2, {8, 16}}, {3, {1, 2, 4, 8}}, {4, {8, 16}}, {6, {8, 16}}};
    for (const auto &[type, depths] : pngDepths)
        for (int depth : depths)
            for (bool interlaced : {false, true})
                honest.append({"PNG of type " + std::to_string(type) + ", depth " + std::to_string(depth) + (interlaced ? ", interlaced" : ""),
                               testsupport::pngOf(9, 7, depth, type, interlaced)});
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        const int palette = bits <= 8 ? 4 << bits : 0;
        const int rows = (9 * bits + 31) / 32 * 4 * 7;
        honest.append({"bitmap of depth " + std::to_string(bits), testsupport::claimingBitmap(9, 7, bits, 54 + palette + rows)});
    }
    const QByteArray endOfBitmap("\0\1", 2);
    honest.append({"bitmap run-length encoded in bytes", testsupport::bitmapOf(9, 7, 8, 1, QByteArray(1024, '\0') + endOfBitmap, 54 + 1024)});
    honest.append({"bitmap run-length encoded in nibbles", testsupport::bitmapOf(9, 7, 4, 2, QByteArray(64, '\0') + endOfBitmap, 54 + 64)});
    testsupport::ByteBuilder masks16, masks32;
    masks16.i32(0xF800).i32(0x07E0).i32(0x001F);
    masks32.i32(0xFF0000).i32(0xFF00).i32(0xFF);
    honest.append({"bitmap of 16 bits by masks", testsupport::bitmapOf(9, 7, 16, 3, masks16.bytes() + QByteArray(20 * 7, '\x11'), 54 + 12)});
    honest.append({"bitmap of 32 bits by masks", testsupport::bitmapOf(9, 7, 32, 3, masks32.bytes() + QByteArray(36 * 7, '\x11'), 54 + 12)});
    honest.append({"grey JPEG", encoded(marked(9, 7).convertToFormat(QImage::Format_Grayscale8), "JPG")});
    honest.append({"colour JPEG", encoded(marked(9, 7), "JPG")});
    for (const Honest &k : honest) {
        SCOPED_TRACE(k.what);
        EXPECT_FALSE(platform::pictures::rasterClaim(k.bytes).damaged);
        EXPECT_EQ(platform::pictures::readRaster(k.bytes).size(), QSize(9, 7));
    }
}

// A picture whose data does not give what its headers describe is refused, not shown as a blank
// picture of the size claimed; the same picture whole is read.
TEST(PictureFormats, DamagedPicturesAreRefusedNotShownBlank)
{
    const QImage image = marked(120, 80);
    const QByteArray whole = gifOf(120, 80, {0, 0, 120, 80}, gifLzw(indexesOf(image), 2));
    const QByteArray lzw = gifLzw(indexesOf(image).left(120 * 40), 2);  // the first 40 rows, then the end code
    QByteArray unended = gifLzw(indexesOf(image), 2);
    unended = unended.left(unended.size() / 2);  // the data stops in the middle
    const QByteArray jpeg = encoded(image, "JPG");
    const QByteArray icon = encoded(image, "ICO");
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"a GIF whose data ends at half its rows", gifOf(120, 80, {0, 0, 120, 80}, lzw)},
        {"a GIF cut in the middle of its data", gifOf(120, 80, {0, 0, 120, 80}, unended).chopped(1)},
        {"a GIF without an image", whole.left(13 + 6)},
        {"a GIF whose data uses a code before it exists", gifOf(4, 1, {0, 0, 4, 1}, QByteArray("\x02\x02\xC4\x01\x00", 5))},
        {"an X bitmap of 800 × 600 with one byte", testsupport::xbmClaiming(800, 600)},
        {"a JPEG cut after its headers", jpeg.left(jpeg.indexOf("\xFF\xDA") + 20)},
        {"an icon without its mask", icon.left(icon.size() - 80 * 16)},
        {"a PNG cut in its data", encoded(image, "PNG").chopped(40)},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        expectNoPicture(k.bytes);
    }
    const QImage read = platform::pictures::readRaster(whole);
    ASSERT_EQ(read.size(), QSize(120, 80));
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), image);
}

// A page scanned at 300 dots per inch (A4, colour, grey and one bit a pixel) loads whole in every
// format a scan comes in; made into a picture object it keeps its own bytes, and costs no more than
// a few times its image.
TEST(PictureFormats, PageScansLoadWholeAndCostAFewTimesTheirImage)
{
    using testsupport::ScanKind;
    struct Case {
        ScanKind kind;
        QList<const char *> formats;
    };
    const Case cases[] = {
        {ScanKind::OneBit, {"BMP", "PNG", "GIF"}},
        {ScanKind::Grey, {"JPG", "GIF"}},
        {ScanKind::Colour, {"JPG", "BMP"}},
    };
    for (const Case &k : cases) {
        const QImage scan = testsupport::pageScan(300, k.kind);
        ASSERT_EQ(scan.size(), QSize(2480, 3508));
        for (const char *format : k.formats) {
            SCOPED_TRACE(format);
            SCOPED_TRACE(int(k.kind));
            const QByteArray bytes = QByteArray(format) == "GIF" ? testsupport::gifOfImage(scan) : encoded(scan, format);
            const QImage read = platform::pictures::readRaster(bytes);
            ASSERT_EQ(read.size(), scan.size()) << bytes.size() << " bytes";
            const Cost cost = costOf([&] {
                const auto picture = StdPicture::fromPictureFile(bytes);
                return picture && picture->format() == QString::fromLatin1(format);
            });
            EXPECT_TRUE(cost.ok) << "kept in its own bytes";
            EXPECT_LT(cost.peakMb, testsupport::kPeakAllowance * ((3 * read.sizeInBytes() + 2 * bytes.size()) / 1048576.0 + 8))
                << "an image of " << read.sizeInBytes() / 1048576.0 << " MiB from " << bytes.size() / 1048576.0 << " MiB";
        }
    }
    platform::pictures::forgetPictures();
}

// A top-down bitmap whose pixels the file does not hold (run-length encoded, said to begin past the
// end) reads as the same picture of zeros every time, not as what the memory held.
TEST(PictureFormats, ATopDownBitmapWithoutItsPixelsReadsTheSameEveryTime)
{
    // File header (pixels said to begin at 5, inside it), information header of 34 × 192 top-down
    // at 8 bits, run-length encoded, one colour; then the colour and a run that ends the bitmap.
    testsupport::ByteBuilder b;
    b.u8('B').u8('M').i32(61).i32(0).i32(5);
    b.i32(40).i32(34).i32(-192).i16(1).i16(8).i32(1).i32(0).i32(0).i32(0).i32(1).i32(0);
    b.raw(QByteArray::fromHex("ffff0100010000"));
    const QByteArray bmp = b.bytes();
    for (int i = 0; i < 8; ++i) {
        QByteArray dirty(34 * 192 + 64 * i, char(0xA5));
        dirty.detach();
    }
    const QImage first = platform::pictures::readRaster(bmp);
    ASSERT_EQ(first.size(), QSize(34, 192));
    for (int i = 0; i < 4; ++i) {
        QByteArray dirty(34 * 192, char(0x5A + i));
        dirty.detach();
        EXPECT_EQ(platform::pictures::readRaster(bmp), first);
    }
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            ASSERT_EQ(first.pixelIndex(x, y), 0) << x << "," << y;
}

// PNG's deflate packs a line drawing on white very tightly: a metafile drawn at its largest (A3 at
// 150 dots per inch, 32 bits with alpha) and kept as a PNG reads back.
TEST(PictureFormats, HighlyCompressedDrawingsStoredAsPngRead)
{
    QImage drawing(1754, 2480, QImage::Format_ARGB32);
    drawing.fill(Qt::white);
    {
        QPainter painter(&drawing);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(100, 100, 1554, 2280);
        painter.drawLine(100, 1240, 1654, 1240);
        painter.drawLine(877, 100, 877, 2380);
    }
    const auto picture = StdPicture::fromImage(drawing);
    ASSERT_NE(picture, nullptr) << "the drawing's PNG reads back";
    EXPECT_LT(picture->imageBytes().size(), 200 * 1024);
    const QImage back = StdPicture::fromStoredBytes(picture->storedBytes())->toImage();
    EXPECT_EQ(back.size(), drawing.size());
}

// A grey JPEG whose data say it is turned a quarter (EXIF orientation 6) is read turned, whatever its
// width: the turned rows are padded to their own four bytes.
TEST(PictureFormats, ATurnedGreyJpegReadsTurned)
{
    QImage grey(1000, 999, QImage::Format_Grayscale8);
    grey.fill(255);
    const QByteArray plain = encoded(grey, "JPG");
    // An APP1 segment after the start of the image: "Exif", a big-endian TIFF header, one entry
    // (orientation, a short, 6), no further directory.
    const QByteArray exif = QByteArray::fromHex("ffe10022" "457869660000" "4d4d002a00000008" "0001"
                                                "011200030000000100060000" "00000000");
    const QByteArray turned = plain.left(2) + exif + plain.mid(2);
    EXPECT_EQ(platform::pictures::readRaster(turned).size(), QSize(999, 1000));
    EXPECT_EQ(platform::pictures::readRaster(turned, platform::pictures::kAllocationLimitMb, false).size(), QSize(1000, 999));
}

// ---- What the decoder does beyond the canvas --------------------------------------------------------

namespace {

// The characters of an image's texts, keys and values.
qsizetype textLength(const QImage &image)
{
    qsizetype length = 0;
    for (const QString &key : image.textKeys())
        length += key.size() + image.text(key).size();
    return length;
}

// Whether a PNG's chunks are all among those its pixels are drawn from.
bool onlyDrawnChunks(const QByteArray &png)
{
    const QList<QByteArray> drawn = {"IHDR", "PLTE", "tRNS", "pHYs", "IDAT", "IEND"};
    const QList<QByteArray> names = testsupport::pngChunkNames(png);
    return !names.isEmpty() && std::all_of(names.begin(), names.end(), [&](const QByteArray &n) { return drawn.contains(n); });
}

}  // namespace

// Text and colour profiles in a PNG inflate to megabytes from a few kilobytes and draw nothing: the
// reader never sees them, whether the PNG is a file, the picture of an icon or a picture stored in a
// layout; the picture shows without them, and a picture object stores none of them.
TEST(PictureFormats, TextAndProfilesInAPngAreNeverInflated)
{
    using testsupport::compressedTextChunk;
    using testsupport::pngChunk;
    using testsupport::pngOf;
    const int kMb = 1024 * 1024;
    auto fourOf = [](const QByteArray &chunk) { return chunk + chunk + chunk + chunk; };
    const QByteArray zText = pngOf(8, 8, 8, 2, false, {}, fourOf(compressedTextChunk("zTXt", 2 * kMb)));
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *format;  // as a picture object stores it
    };
    const Case cases[] = {
        {"compressed text before the image data", zText, "PNG"},
        {"international text after the image data", pngOf(8, 8, 8, 2, false, {}, {}, fourOf(compressedTextChunk("iTXt", 2 * kMb))), "PNG"},
        {"plain text", pngOf(8, 8, 8, 2, false, {}, pngChunk("tEXt", QByteArray("Comment\0", 8) + QByteArray(8000, 'x'))), "PNG"},
        {"a colour profile", pngOf(8, 8, 8, 2, false, {}, compressedTextChunk("iCCP", 4 * kMb)), "PNG"},
        {"an icon whose picture is a PNG with compressed text", testsupport::iconOfPng(zText, 8, 8), "ICO"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_LT(k.bytes.size(), 16 * 1024);
        const bool icon = qstrcmp(k.format, "ICO") == 0;
        const QByteArray drawable = platform::pictures::drawableBytes(k.bytes);
        EXPECT_TRUE(onlyDrawnChunks(icon ? drawable.mid(22) : drawable)) << "what the reader is given";
        const QImage shown = platform::pictures::readRaster(k.bytes);
        ASSERT_EQ(shown.size(), QSize(8, 8));
        EXPECT_LT(textLength(shown), 32);
        const Cost cost = costOf([&] { return !platform::pictures::decode(k.bytes).isNull(); });
        EXPECT_TRUE(cost.ok);
        EXPECT_LT(cost.peakMb, 16) << "of texts inflating to 8 MB";

        const auto picture = StdPicture::fromPictureFile(k.bytes);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->format(), QStringLiteral("PNG"));
        EXPECT_TRUE(onlyDrawnChunks(picture->imageBytes())) << "what a picture object stores";
        EXPECT_EQ(StdPicture::fromStoredBytes(picture->storedBytes())->toImage().size(), QSize(8, 8));

        // A layout that already holds the picture keeps its bytes as they are and shows it the same.
        const QByteArray stored = StdPicture::fromImageFile(k.bytes, QString::fromLatin1(k.format))->storedBytes();
        const auto kept = StdPicture::fromStoredBytes(stored);
        EXPECT_EQ(kept->storedBytes(), stored);
        const QImage fromLayout = kept->toImage();
        EXPECT_EQ(fromLayout.size(), QSize(8, 8));
        EXPECT_LT(textLength(fromLayout), 32);
    }
}

// The image data of a PNG are inflated as far as its rows need: data that inflate far past them (a
// picture of one pixel whose data inflate to megabytes) are refused before the reader inflates them;
// a little over, as some writers leave, is read. The count is the stream's own, whatever its blocks.
TEST(PictureFormats, APngWhoseImageDataInflatePastItsRowsIsRefused)
{
    using testsupport::pngOf;
    struct Honest {
        const char *what;
        QByteArray bytes;
        QSize size;
    };
    QImage drawing(120, 90, QImage::Format_ARGB32);
    drawing.fill(Qt::white);
    {
        QPainter p(&drawing);
        p.drawEllipse(10, 10, 100, 70);
        p.drawText(20, 50, QStringLiteral("図面"));
    }
    const Honest honest[] = {
        {"one grey pixel", pngOf(1, 1, 8, 0), {1, 1}},
        {"colour with alpha, 16 bits a channel", pngOf(13, 7, 16, 6), {13, 7}},
        {"a palette of 2 bits", pngOf(33, 17, 2, 3), {33, 17}},
        {"one bit, interlaced", pngOf(9, 9, 1, 0, true), {9, 9}},
        {"one colour pixel, interlaced", pngOf(1, 1, 8, 2, true), {1, 1}},
        {"grey with alpha, interlaced", pngOf(31, 21, 8, 4, true), {31, 21}},
        {"colour of 16 bits, interlaced", pngOf(5, 3, 16, 2, true), {5, 3}},
        {"data stored, not compressed", pngOf(70, 300, 8, 2, false, {}, {}, {}, 0), {70, 300}},
        {"a drawing as Qt writes it", encoded(drawing, "PNG"), {120, 90}},
        {"a page of text as Qt writes it", encoded(testsupport::pageScan(40, testsupport::ScanKind::Grey), "PNG"), {331, 468}},
        {"100 bytes over its rows", pngOf(16, 16, 8, 2, false, QByteArray(100, '\7')), {16, 16}},
    };
    for (const Honest &k : honest) {
        SCOPED_TRACE(k.what);
        const platform::pictures::RasterClaim claim = platform::pictures::rasterClaim(k.bytes);
        QByteArray data = testsupport::pngChunkData(k.bytes, "IDAT");
        data.prepend(QByteArray(4, '\0'));
        EXPECT_EQ(claim.work, qUncompress(data).size()) << "the bytes the data inflate to";
        EXPECT_LE(claim.work, claim.workAllowance);
        EXPECT_EQ(platform::pictures::readRaster(k.bytes).size(), k.size);
    }
    const QByteArray zeros(4 * 1024 * 1024, '\0');
    const QByteArray onePixel = pngOf(1, 1, 8, 0, false, zeros);
    const QByteArray hostile[] = {
        onePixel,
        pngOf(64, 64, 8, 2, true, zeros),
        pngOf(64, 64, 8, 2, false, zeros, {}, {}, 1),
        testsupport::iconOfPng(onePixel, 1, 1),
    };
    for (const QByteArray &bytes : hostile) {
        SCOPED_TRACE(testsupport::pngChunkNames(bytes).join(' ').toStdString());
        ASSERT_LT(bytes.size(), 64 * 1024);
        const platform::pictures::RasterClaim claim = platform::pictures::rasterClaim(bytes);
        EXPECT_FALSE(claim.damaged);
        EXPECT_GT(claim.work, claim.workAllowance);
        EXPECT_LT(claim.work, claim.workAllowance + 1024) << "counted no further than needed";
        expectNoPicture(bytes);
    }
}

// Every scan of a JPEG goes through every block of its components, whether its data are there or
// not: a file of a few kilobytes of scans without data (by Huffman or arithmetic coding, of one
// component or several) is refused before it is decoded, for its work alone; photographs written
// progressively, of about ten scans, are read.
TEST(PictureFormats, AJpegWhoseScansGoThroughItsBlocksTooOftenIsRefused)
{
    using testsupport::jpegOfEmptyScans;
    QImage photo(640, 480, QImage::Format_RGB32);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(-30, 30);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(std::clamp(x / 3 + noise(random), 0, 255), std::clamp(y / 2 + noise(random), 0, 255), 128));
    auto progressive = [](const QImage &image) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "JPG");
        writer.setProgressiveScanWrite(true);
        writer.write(image);
        return bytes;
    };
    const QByteArray real[] = {progressive(photo), progressive(photo.convertToFormat(QImage::Format_Grayscale8)),
                               encoded(photo, "JPG")};
    for (const QByteArray &bytes : real) {
        const platform::pictures::RasterClaim claim = platform::pictures::rasterClaim(bytes);
        EXPECT_LE(claim.work, claim.workAllowance);
        EXPECT_EQ(platform::pictures::readRaster(bytes).size(), photo.size());
    }
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"grey, Huffman", jpegOfEmptyScans(1024, 1024, 300, false)},
        {"grey, arithmetic", jpegOfEmptyScans(1024, 1024, 300, true)},
        {"colour, Huffman", jpegOfEmptyScans(1024, 768, 200, false, true)},
        {"colour, arithmetic", jpegOfEmptyScans(1024, 768, 200, true, true)},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_LT(k.bytes.size(), 4 * 1024);
        const platform::pictures::RasterClaim claim = platform::pictures::rasterClaim(k.bytes);
        EXPECT_FALSE(claim.damaged);
        EXPECT_LE(claim.cost, claim.budget) << "its canvas is within what its bytes may cost";
        EXPECT_GT(claim.work, claim.workAllowance);
        expectNoPicture(k.bytes);
    }
}

// The allowance every PNG has holds the drawing of a metafile, 8 bits a channel: a PNG of 16 bits a
// channel costs the reader more a byte and may cost half of what its bytes justify for other
// pictures. 35 KB of a blank 2000 × 2000 picture at 16 bits a channel claim 32 MB and are refused; the
// same blank at 8 bits, as a drawing is kept, is read.
TEST(PictureFormats, APngOfSixteenBitsAChannelIsHeldToItsBytes)
{
    QImage deep(2000, 2000, QImage::Format_RGBA64);
    deep.fill(Qt::white);
    const QByteArray deepPng = encoded(deep, "PNG");
    ASSERT_LT(deepPng.size(), 64 * 1024);
    const platform::pictures::RasterClaim claim = platform::pictures::rasterClaim(deepPng);
    EXPECT_GT(claim.cost, claim.budget);
    expectNoPicture(deepPng);
    QImage drawing(2000, 2000, QImage::Format_ARGB32);
    drawing.fill(Qt::white);
    EXPECT_EQ(platform::pictures::readRaster(encoded(drawing, "PNG")).size(), QSize(2000, 2000));
}

namespace {

// The picture as Qt's JPEG reader makes it of the bytes, turned as its data say unless asked not to.
QImage qtJpeg(const QByteArray &bytes, bool turned = true)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(turned);
    return reader.read();
}

// The same segment so many times over.
QByteArray repeated(const QByteArray &segment, int times) { return segment.repeated(times); }

}  // namespace

// Comments and application segments of a JPEG draw nothing, and the reader keeps each in a list it
// walks to append the next (thousands of one-byte comments cost it seconds): it never sees them. It
// sees those that change the picture, as the file has them: JFIF's resolution, Adobe's colour
// transform and an Exif orientation in the first APP1 segment. A picture object made of the file stores none of the
// others; a layout that already holds the file keeps its bytes and shows the same picture.
TEST(PictureFormats, JpegCommentsAndNotesNeverReachTheReader)
{
    using testsupport::jpegMarkers;
    using testsupport::jpegSegment;
    QImage colours(12, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            colours.setPixel(x, y, qRgb(20 * x, 30 * y, 200 - 10 * x));
    const QByteArray plain = encoded(colours, "JPG");
    ASSERT_TRUE(jpegMarkers(plain).startsWith(0xE0)) << "Qt writes JFIF's segment first";
    const QByteArray jfif = plain.mid(2, 2 + qFromBigEndian<quint16>(plain.constData() + 4));
    const QByteArray body = plain.mid(2 + jfif.size());
    const QByteArray comment = jpegSegment(0xFE, "x");
    const QByteArray turned = jpegSegment(0xE1, QByteArray::fromHex("457869660000" "4d4d002a00000008" "0001"
                                                                     "011200030000000100060000" "00000000"));
    const QByteArray upright = jpegSegment(0xE1, QByteArray::fromHex("457869660000" "4d4d002a00000008" "0001"
                                                                      "011200030000000100010000" "00000000"));
    // Adobe's segment, its colour transform 0: the three components are red, green and blue.
    const QByteArray adobe = jpegSegment(0xEE, QByteArray("Adobe\0\x64\0\0\0\0\0", 12));
    const QByteArray profile = jpegSegment(0xE2, QByteArray("ICC_PROFILE\0\1\1", 14) + QByteArray(100, 'p'));
    const QByteArray xmp = jpegSegment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 33));
    const QByteArray soi("\xFF\xD8", 2);
    struct Case {
        const char *what;
        QByteArray bytes;
        QByteArray seen;  // what the reader sees: the file without what draws nothing
    };
    const Case cases[] = {
        {"13,000 one-byte comments", soi + repeated(comment, 13000) + jfif + body, soi + jfif + body},
        {"13,000 one-byte APP1 segments", soi + jfif + repeated(jpegSegment(0xE1, "x"), 13000) + body, soi + jfif + body},
        {"13,000 one-byte APP2 segments", soi + jfif + repeated(jpegSegment(0xE2, "x"), 13000) + body, soi + jfif + body},
        {"colour profiles and comments after the tables", plain.left(plain.indexOf("\xFF\xC0")) + repeated(profile + comment, 500)
                                                             + plain.mid(plain.indexOf("\xFF\xC0")),
         plain},
        {"comments after the first scan", plain.left(plain.size() - 2) + repeated(comment, 100) + plain.right(2), plain},
        {"an Exif orientation and Adobe's transform among comments",
         soi + jfif + repeated(comment, 100) + turned + repeated(comment, 100) + upright + adobe + xmp + body,
         soi + jfif + turned + adobe + body},
        {"an Exif orientation after other notes in APP1, which the reader does not take",
         soi + jfif + xmp + turned + body, soi + jfif + body},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        const QByteArray drawable = platform::pictures::drawableBytes(k.bytes);
        EXPECT_EQ(drawable, k.seen) << "what the reader is given";
        const QImage expected = qtJpeg(k.seen);
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(qtJpeg(k.bytes), expected) << "as Qt's reader draws the whole file";
        const QImage shown = platform::pictures::readRaster(k.bytes);
        EXPECT_EQ(shown.size(), expected.size());
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));

        // A picture object keeps the file as the reader saw it; a picture it shows turned, as the
        // PNG of what it shows (a stored picture is drawn as its pixels lie).
        const auto picture = StdPicture::fromPictureFile(k.bytes);
        ASSERT_NE(picture, nullptr);
        if (picture->format() == QStringLiteral("JPG"))
            EXPECT_EQ(picture->imageBytes(), k.seen) << "what a picture object stores";
        else
            EXPECT_TRUE(onlyDrawnChunks(picture->imageBytes())) << picture->format().toStdString();
        EXPECT_EQ(picture->toImage().convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));

        // A layout that already holds the file keeps its bytes as they are and shows the same.
        const QByteArray stored = StdPicture::fromImageFile(k.bytes, QStringLiteral("JPG"))->storedBytes();
        const auto kept = StdPicture::fromStoredBytes(stored);
        EXPECT_EQ(kept->storedBytes(), stored);
        EXPECT_EQ(kept->imageBytes(), k.bytes);
        EXPECT_EQ(kept->toImage().convertToFormat(QImage::Format_RGB32), qtJpeg(k.bytes, false).convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_EQ(platform::pictures::readRaster(soi + jfif + turned + body).size(), QSize(8, 12)) << "the orientation is read";
}

// Every deflate block of a PNG's image data is work for the reader, whatever it inflates to: a
// picture of one pixel whose data are tens of thousands of empty blocks is refused before the reader
// inflates them, its count stopped just past its allowance; a few hundred empty blocks, as a writer
// that flushes often leaves, are read.
TEST(PictureFormats, APngOfEmptyDeflateBlocksIsChargedForEveryBlock)
{
    using testsupport::pngOfEmptyBlocks;
    const QByteArray flushed = pngOfEmptyBlocks(300);
    const platform::pictures::RasterClaim honest = platform::pictures::rasterClaim(flushed);
    EXPECT_EQ(honest.work, 2) << "the bytes its data inflate to";
    EXPECT_EQ(platform::pictures::readRaster(flushed).size(), QSize(1, 1));
    const QByteArray empties = pngOfEmptyBlocks(52000);
    const QByteArray hostile[] = {empties, pngOfEmptyBlocks(840000), testsupport::iconOfPng(empties, 1, 1)};
    for (const QByteArray &bytes : hostile) {
        SCOPED_TRACE(bytes.size());
        QByteArray data = testsupport::pngChunkData(platform::pictures::rasterFormat(bytes) == "ico" ? bytes.mid(22) : bytes, "IDAT");
        data.prepend(QByteArray(4, '\0'));
        ASSERT_EQ(qUncompress(data), QByteArray("\0\x80", 2)) << "a whole stream of its one row";
        const platform::pictures::RasterClaim claim = platform::pictures::rasterClaim(bytes);
        EXPECT_FALSE(claim.damaged);
        EXPECT_GT(claim.work, claim.workAllowance);
        EXPECT_LE(claim.work, claim.workAllowance + platform::pictures::kDeflateBlockBytes) << "counted no further than needed";
        expectNoPicture(bytes);
    }
}

// A progressive JPEG whose script sends its coefficients in twenty scans, each with its data, goes
// through its blocks twenty times: it is read, as Qt's reader reads it. The same twenty scans without
// their data are refused.
TEST(PictureFormats, AProgressiveJpegOfTwentyScansWithDataIsRead)
{
    QImage photo(640, 480, QImage::Format_Grayscale8);
    std::mt19937 random(3);
    std::uniform_int_distribution<int> noise(-20, 20);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.scanLine(y)[x] = uchar(std::clamp(x / 3 + y / 4 + noise(random), 0, 255));
    const QByteArray bytes = testsupport::progressiveGreyJpeg(photo, testsupport::twentyScanScript());
    ASSERT_EQ(testsupport::jpegMarkers(bytes).count(0xDA), 20);
    const platform::pictures::RasterClaim claim = platform::pictures::rasterClaim(bytes);
    EXPECT_LE(claim.work, claim.workAllowance);
    const QImage expected = qtJpeg(bytes);
    ASSERT_EQ(expected.size(), photo.size());
    EXPECT_EQ(platform::pictures::readRaster(bytes), expected);
    expectNoPicture(testsupport::jpegOfEmptyScans(640, 480, 20, false));
}

namespace {

using testsupport::PngSamples;

// The picture the PNG format says the samples are, 16 bits a channel: a sample of fewer bits spread
// over the whole range, a palette index its colour. The pixels of grey or colour whose samples are
// the key a tRNS of its two or six bytes names are transparent, and no others; a palette's entries
// take their alpha from a tRNS of at most as many entries (those past its end opaque). Pictures with
// an alpha channel have no tRNS: their chunk is ignored, as is one of another length.
std::vector<QRgba64> meaningOf(const PngSamples &p)
{
    const int most = (1 << p.depth) - 1;
    auto full = [&](quint16 v) { return quint16(qint64(v) * 65535 / most); };
    const QByteArray &t = p.transparency;
    const qsizetype entries = p.palette.size() / 3;
    const bool greyKey = p.type == 0 && t.size() == 2, colourKey = p.type == 2 && t.size() == 6;
    auto keyAt = [&](int i) { return qFromBigEndian<quint16>(t.constData() + 2 * i); };
    std::vector<QRgba64> pixels;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            auto s = [&](int c) { return p.sample(x, y, c); };
            switch (p.type) {
            case 0:
                pixels.push_back(QRgba64::fromRgba64(full(s(0)), full(s(0)), full(s(0)), greyKey && s(0) == keyAt(0) ? 0 : 65535));
                break;
            case 2: {
                const bool keyed = colourKey && s(0) == keyAt(0) && s(1) == keyAt(1) && s(2) == keyAt(2);
                pixels.push_back(QRgba64::fromRgba64(full(s(0)), full(s(1)), full(s(2)), keyed ? 0 : 65535));
                break;
            }
            case 3: {
                const int i = s(0);
                const int alpha = t.size() <= entries && i < t.size() ? uchar(t[i]) : 255;
                pixels.push_back(QRgba64::fromRgba64(uchar(p.palette[3 * i]) * 257, uchar(p.palette[3 * i + 1]) * 257,
                                                     uchar(p.palette[3 * i + 2]) * 257, alpha * 257));
                break;
            }
            case 4: pixels.push_back(QRgba64::fromRgba64(full(s(0)), full(s(0)), full(s(0)), full(s(1)))); break;
            default: pixels.push_back(QRgba64::fromRgba64(full(s(0)), full(s(1)), full(s(2)), full(s(3)))); break;
            }
        }
    }
    return pixels;
}

// Whether an image shows those pixels: the same alpha everywhere, the same colour where it is not
// transparent. Where it differs first otherwise.
::testing::AssertionResult shows(const QImage &image, const std::vector<QRgba64> &pixels, int width)
{
    const QImage deep = image.convertToFormat(QImage::Format_RGBA64);
    for (int y = 0; y < deep.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgba64 *>(deep.constScanLine(y));
        for (int x = 0; x < deep.width(); ++x) {
            const QRgba64 a = line[x], b = pixels[size_t(y) * width + x];
            if (a.alpha() != b.alpha() || (b.alpha() != 0 && (a.red() != b.red() || a.green() != b.green() || a.blue() != b.blue())))
                return ::testing::AssertionFailure() << "at " << x << "," << y << ": " << std::hex << quint64(a) << " for "
                                                     << quint64(b);
        }
    }
    return ::testing::AssertionSuccess();
}

// Freed memory of about so many bytes, written over with a mark: what a reader takes next from it
// without writing shows the mark.
void dirtyFreedMemory(qsizetype bytes, char mark)
{
    for (int i = 0; i < 8; ++i) {
        QByteArray dirty(bytes + 64 * i, mark);
        dirty.detach();
    }
}

}  // namespace

// Every colour type at every depth the format has, with no transparency, with a transparent colour
// or palette entries some pixels have, and with one no pixel has (and the tRNS the format does not
// give a picture with an alpha channel), plain and interlaced: each reads the same at every reading,
// as the format says its samples are, and as Qt's reader makes it of the same bytes wherever that
// reader is right (all but 16-bit colour with a transparent colour, whose rows it does not fill).
TEST(PictureFormats, PngsOfEveryColourTypeAndDepthShowWhatTheirSamplesSay)
{
    const QList<std::pair<int, QList<int>>> depths = {{0, {1, 2, 4, 8, 16}}, {2, {8, 16}}, {3, {1, 2, 4, 8}}, {4, {8, 16}}, {6, {8, 16}}};
    enum Transparency { None, SomePixels, NoPixel };
    for (const auto &[type, typeDepths] : depths) {
        for (int depth : typeDepths) {
            for (Transparency transparency : {None, SomePixels, NoPixel}) {
                for (const QSize size : {QSize(64, 64), QSize(13, 7)}) {
                    PngSamples p{size.width(), size.height(), depth, type, {}, {}, {}};
                    std::mt19937 random(type * 100 + depth * 10 + transparency);
                    const int most = (1 << depth) - 1;
                    p.samples.resize(size_t(p.width) * p.height * p.channels());
                    for (quint16 &v : p.samples)
                        v = quint16(random() % (most + 1));
                    if (type == 3)
                        for (int i = 0; i <= most; ++i)
                            p.palette.append(char(random())).append(char(random())).append(char(random()));
                    if (transparency != None && (type == 0 || type == 2)) {
                        std::vector<quint16> key(size_t(p.channels()));
                        for (quint16 &v : key)
                            v = quint16(random() % (most + 1));
                        for (int i = 0; i < p.width * p.height; ++i) {
                            quint16 *pixel = &p.samples[size_t(i) * p.channels()];
                            if (transparency == SomePixels && i % 3 == 0)
                                std::copy(key.begin(), key.end(), pixel);
                            else if (std::equal(key.begin(), key.end(), pixel))
                                pixel[0] = quint16((pixel[0] + 1) % (most + 1));
                        }
                        for (quint16 v : key)
                            p.transparency.append(char(v >> 8)).append(char(v & 0xFF));
                    } else if (transparency != None && type == 3) {
                        // Some entries see-through or half so; or a single entry, opaque.
                        for (int i = 0; i < (transparency == SomePixels ? (most + 1) / 2 + 1 : 1); ++i)
                            p.transparency.append(char(transparency == SomePixels ? (i % 2 ? 0 : 77) : 255));
                    } else if (transparency != None) {
                        p.transparency = QByteArray(type == 4 ? 2 : 6, '\0');
                    }
                    for (bool interlaced : {false, true}) {
                        const QByteArray png = testsupport::pngOfSamples(p, interlaced);
                        SCOPED_TRACE(QStringLiteral("type %1, depth %2, transparency %3, %4 x %5%6")
                                         .arg(type).arg(depth).arg(int(transparency)).arg(p.width).arg(p.height)
                                         .arg(interlaced ? QStringLiteral(", interlaced") : QString())
                                         .toStdString());
                        const QImage first = platform::pictures::readRaster(png);
                        ASSERT_FALSE(first.isNull());
                        EXPECT_TRUE(shows(first, meaningOf(p), p.width));
                        for (char mark : {'\xA5', '\x5A'}) {
                            dirtyFreedMemory(first.sizeInBytes(), mark);
                            const QImage again = platform::pictures::readRaster(png);
                            EXPECT_EQ(again.format(), first.format());
                            EXPECT_TRUE(again == first);
                        }
                        if (!(type == 2 && depth == 16 && transparency != None)) {
                            const QImage qt = QImage::fromData(png, "PNG");
                            EXPECT_EQ(first.format(), qt.format());
                            EXPECT_TRUE(first == qt);
                        }
                    }
                }
            }
        }
    }
}

// A PNG of 16-bit colour with a transparent colour, by itself and as an icon: read again and again
// with the memory it is read into written over before, it shows its own samples at every reading,
// transparent exactly where they are the key (a key some pixels have, and black, which none has). A
// picture object made of it stores what reads back as the very picture shown (the PNG its own
// bytes, the transparent colour kept).
TEST(PictureFormats, A16BitColourPngWithATransparentColourReadsTheSameAndIsStoredAsShown)
{
    struct Case {
        const char *what;
        PngSamples samples;
        bool icon;
    };
    const Case cases[] = {
        {"black, which no pixel is", testsupport::deepColourWithKey(64, 64, 0, 0, 0, false), false},
        {"a colour every third pixel is", testsupport::deepColourWithKey(64, 64, 0x1234, 0xABCD, 0x00FF, true), false},
        {"an icon, black, which no pixel is", testsupport::deepColourWithKey(64, 64, 0, 0, 0, false), true},
        {"an icon, a colour every third pixel is", testsupport::deepColourWithKey(64, 64, 0x1234, 0xABCD, 0x00FF, true), true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        const QByteArray png = testsupport::pngOfSamples(k.samples);
        const QByteArray bytes = k.icon ? testsupport::iconOfPng(png, 64, 64) : png;
        const std::vector<QRgba64> meaning = meaningOf(k.samples);
        const qsizetype imageBytes = 64 * 64 * 8;
        dirtyFreedMemory(imageBytes, '\xA5');
        const QImage shown = platform::pictures::readRaster(bytes);
        ASSERT_FALSE(shown.isNull());
        EXPECT_TRUE(shows(shown, meaning, 64));
        for (int i = 0; i < 8; ++i) {
            dirtyFreedMemory(imageBytes, char(0x5A + i));
            const QImage again = platform::pictures::readRaster(bytes);
            if (again.format() != shown.format() || again != shown) {
                ADD_FAILURE() << "reading " << i + 2 << " differs from the first";
                break;
            }
        }

        platform::pictures::forgetPictures();
        dirtyFreedMemory(imageBytes, '\xA5');
        const auto picture = StdPicture::fromPictureFile(bytes);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->format(), QStringLiteral("PNG"));
        if (!k.icon) {
            EXPECT_EQ(picture->imageBytes(), platform::pictures::drawableBytes(png));
        }
        const QImage back = StdPicture::fromStoredBytes(picture->storedBytes())->toImage();
        EXPECT_EQ(back.format(), shown.format());
        EXPECT_TRUE(back == shown);
        EXPECT_TRUE(shows(back, meaning, 64));
    }
}

// Which tRNS names the transparent colour of a PNG of colour samples, where it has more than one or
// one the format does not give it, is libpng's choice: the first of six bytes before the image data
// whose checksum holds, unless a palette follows it (the format has the palette first). At 16 bits,
// and at 8 where a palette follows the colour (Qt's reader then leaves a quarter of every row
// unwritten), the file shows its samples with that colour transparent; at 8 bits otherwise, what
// Qt's reader makes of it.
TEST(PictureFormats, APngOfColourTakesItsTransparentColourAsLibpngDoes)
{
    using testsupport::pngChunk;
    // Every third pixel of the first colour, every fifth (not third) of the second, none else of either.
    const quint16 first[3] = {10, 20, 30}, second[3] = {200, 100, 0};
    PngSamples eight{20, 9, 8, 2, {}, {}, {}};
    std::mt19937 random(8);
    for (int i = 0; i < eight.width * eight.height; ++i) {
        quint16 rgb[3] = {quint16(random() % 256), quint16(random() % 256), quint16(random() % 256)};
        if (i % 3 == 0)
            std::copy(first, first + 3, rgb);
        else if (i % 5 == 0)
            std::copy(second, second + 3, rgb);
        else if (std::equal(rgb, rgb + 3, first) || std::equal(rgb, rgb + 3, second))
            rgb[1] = quint16(255 - rgb[1]);
        eight.samples.insert(eight.samples.end(), rgb, rgb + 3);
    }
    PngSamples deep = eight;
    deep.depth = 16;
    for (quint16 &v : deep.samples)
        v = quint16(v * 257);
    auto keyData = [](const quint16 *rgb, int scale) {
        QByteArray data;
        for (int c = 0; c < 3; ++c)
            data.append(char(rgb[c] * scale >> 8)).append(char(rgb[c] * scale & 0xFF));
        return data;
    };
    auto key = [&](const quint16 *rgb, int scale) { return pngChunk("tRNS", keyData(rgb, scale)); };
    auto badChecksum = [](QByteArray chunk) {
        chunk[chunk.size() - 1] = char(chunk[chunk.size() - 1] ^ 1);
        return chunk;
    };
    const QByteArray palette = pngChunk("PLTE", QByteArray::fromHex("0a141ec86400"));
    const QByteArray fourBytes = pngChunk("tRNS", QByteArray(4, '\0'));
    struct Case {
        const char *what;
        std::function<QByteArray(int scale)> before, after;  // chunks before and after the image data
        const quint16 *transparent;                           // the colour taken; none: nullptr
        bool qtRight;                                         // Qt's reader is right at 8 bits
    };
    const Case cases[] = {
        {"one of four bytes", [&](int) { return fourBytes; }, {}, nullptr, true},
        {"one of four bytes, then the first colour", [&](int s) { return fourBytes + key(first, s); }, {}, first, true},
        {"the first colour, then the second", [&](int s) { return key(first, s) + key(second, s); }, {}, first, true},
        {"a suggested palette, then the first colour", [&](int s) { return palette + key(first, s); }, {}, first, true},
        {"the first colour with a wrong checksum, then the second",
         [&](int s) { return badChecksum(key(first, s)) + key(second, s); }, {}, second, true},
        {"the first colour after the image data", {}, [&](int s) { return key(first, s); }, nullptr, true},
        {"the first colour, then a suggested palette", [&](int s) { return key(first, s) + palette; }, {}, nullptr, false},
        {"the first colour, a suggested palette, the second",
         [&](int s) { return key(first, s) + palette + key(second, s); }, {}, nullptr, false},
        {"one of four bytes, a suggested palette, the second",
         [&](int s) { return fourBytes + palette + key(second, s); }, {}, second, true},
    };
    auto withChunks = [](QByteArray png, const QByteArray &before, const QByteArray &after) {
        png.insert(33, before);
        png.insert(png.size() - 12, after);
        return png;
    };
    for (const Case &k : cases) {
        for (const PngSamples &samples : {eight, deep}) {
            const int scale = samples.depth == 16 ? 257 : 1;
            SCOPED_TRACE(QStringLiteral("%1, %2 bits").arg(QLatin1String(k.what)).arg(samples.depth).toStdString());
            const QByteArray png = withChunks(testsupport::pngOfSamples(samples), k.before ? k.before(scale) : QByteArray(),
                                              k.after ? k.after(scale) : QByteArray());
            PngSamples meant = samples;
            if (k.transparent)
                meant.transparency = keyData(k.transparent, scale);
            const QImage shown = platform::pictures::readRaster(png);
            ASSERT_FALSE(shown.isNull());
            EXPECT_TRUE(shows(shown, meaningOf(meant), samples.width));
            EXPECT_EQ(shown.hasAlphaChannel(), k.transparent != nullptr);
            dirtyFreedMemory(shown.sizeInBytes(), '\xA5');
            EXPECT_TRUE(platform::pictures::readRaster(png) == shown);
            if (samples.depth == 8 && k.qtRight) {
                const QImage qt = QImage::fromData(png, "PNG");
                EXPECT_EQ(shown.format(), qt.format());
                EXPECT_TRUE(shown == qt);
            }
        }
    }
}

// ---- Pictures placed in a picture object -----------------------------------------------------------

namespace {

// The picture object made of a picture file as the designer makes it (read from its file), with what
// the session remembered of pictures forgotten first.
std::shared_ptr<StdPicture> placedFrom(const QByteArray &fileBytes)
{
    QTemporaryDir folder;
    const QString path = writeFile(folder.filePath(QStringLiteral("picture")), fileBytes);
    platform::pictures::forgetPictures();
    return StdPicture::fromPictureFile(platform::pictures::readFile(path));
}

}  // namespace

// A picture placed twice is stored in the same bytes both times, and what is stored shows what the
// file does: a PNG of every colour type and depth, with and without a transparent colour, the pixels
// its samples say; a bitmap, GIF and JPEG the pixels their reader gives; metafiles drawn with the
// objects a device context starts with, and with states saved and restored, what GDI draws. The
// session's memory of pictures is forgotten between the two, so each is decoded anew.
TEST(PictureFormats, APicturePlacedTwiceIsStoredAlikeAndShowsWhatItsFileDoes)
{
    const QList<std::pair<int, QList<int>>> depths = {{0, {1, 2, 4, 8, 16}}, {2, {8, 16}}, {3, {1, 2, 4, 8}}, {4, {8, 16}}, {6, {8, 16}}};
    for (const auto &[type, typeDepths] : depths) {
        for (int depth : typeDepths) {
            for (bool keyed : {false, true}) {
                PngSamples p{37, 23, depth, type, {}, {}, {}};
                std::mt19937 random(type * 100 + depth * 10 + keyed);
                const int most = (1 << depth) - 1;
                p.samples.resize(size_t(p.width) * p.height * p.channels());
                for (quint16 &v : p.samples)
                    v = quint16(random() % (most + 1));
                if (type == 3)
                    for (int i = 0; i <= most; ++i)
                        p.palette.append(char(random())).append(char(random())).append(char(random()));
                if (keyed && (type == 0 || type == 2)) {
                    // The colour of every third pixel, and of no other.
                    std::vector<quint16> key(size_t(p.channels()));
                    for (quint16 &v : key)
                        v = quint16(random() % (most + 1));
                    for (int i = 0; i < p.width * p.height; ++i) {
                        quint16 *pixel = &p.samples[size_t(i) * p.channels()];
                        if (i % 3 == 0)
                            std::copy(key.begin(), key.end(), pixel);
                        else if (std::equal(key.begin(), key.end(), pixel))
                            pixel[0] = quint16((pixel[0] + 1) % (most + 1));
                    }
                    for (quint16 v : key)
                        p.transparency.append(char(v >> 8)).append(char(v & 0xFF));
                } else if (keyed && type == 3) {
                    p.transparency.append(char(0));
                } else if (keyed) {
                    // The format gives a picture with an alpha channel no transparent colour.
                    p.transparency = QByteArray(type == 4 ? 2 : 6, '\0');
                }
                for (bool interlaced : {false, true}) {
                    SCOPED_TRACE(QStringLiteral("PNG of type %1, depth %2%3%4").arg(type).arg(depth)
                                     .arg(keyed ? QStringLiteral(", a transparent colour") : QString())
                                     .arg(interlaced ? QStringLiteral(", interlaced") : QString()).toStdString());
                    const QByteArray png = testsupport::pngOfSamples(p, interlaced);
                    const auto first = placedFrom(png), second = placedFrom(png);
                    ASSERT_NE(first, nullptr);
                    ASSERT_NE(second, nullptr);
                    EXPECT_EQ(first->storedBytes(), second->storedBytes());
                    EXPECT_TRUE(shows(StdPicture::fromStoredBytes(first->storedBytes())->toImage(), meaningOf(p), p.width));
                }
            }
        }
    }

    QImage drawing(29, 17, QImage::Format_RGB32);
    drawing.fill(Qt::white);
    {
        QPainter painter(&drawing);
        painter.fillRect(3, 2, 20, 9, QColor(200, 30, 40));
        painter.fillRect(10, 8, 15, 7, QColor(20, 90, 220));
    }
    using namespace testsupport;
    const QByteArray shapes = emfRectangle(10, 10, 80, 80) + emfEllipse(100, 10, 180, 80);
    const QByteArray redBrush = emfSolidBrush(1, 0x000000FF), rectangle = emfRectangle(10, 10, 60, 40);
    const QByteArray wmfShapes = wmfRectangle(100, 100, 600, 600) + wmfEllipse(800, 100, 1300, 600);
    const struct {
        const char *what;
        QByteArray file;
        QImage pixels;     // the pixels it shows, when it is a raster file
        QByteArray alike;  // a metafile GDI draws alike, when it is one
    } cases[] = {
        {"a bitmap", encoded(drawing, "BMP"), drawing, {}},
        {"a GIF", testsupport::gifOfImage(drawing), drawing, {}},
        {"a JPEG", encoded(drawing, "JPG"), QImage::fromData(encoded(drawing, "JPG"), "JPG"), {}},
        {"an EMF drawn before anything is selected", emfPicture(shapes), {}, emfPicture(emfStockObject(0) + emfStockObject(7) + shapes)},
        {"an EMF drawn in a state restored", emfPicture(redBrush + emfSaveDc() + emfScaleBy(4) + emfRestoreDc(-1) + rectangle), {},
         emfPicture(redBrush + rectangle)},
        {"a WMF drawn before anything is selected", wmfOf(wmfShapes, 1440, 720, 1440, 1), {},
         wmfOf(wmfSolidBrush(0x00FFFFFF) + wmfSelectObject(0) + wmfShapes, 1440, 720, 1440, 1)},
        {"a WMF drawn in a state restored",
         wmfOf(wmfSolidBrush(0x000000FF) + wmfSelectObject(0) + wmfSaveDc() + wmfSolidBrush(0x0000FF00) + wmfSelectObject(1)
                   + wmfRestoreDc(-1) + wmfShapes,
               1440, 720, 1440, 2),
         {}, wmfOf(wmfSolidBrush(0x000000FF) + wmfSelectObject(0) + wmfShapes, 1440, 720, 1440, 1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Kind kind = platform::pictures::kindOf(c.file);
        if (kind != Kind::Raster && !platform::pictures::metafilesSupported(kind))
            continue;
        const auto first = placedFrom(c.file), second = placedFrom(c.file);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first->storedBytes(), second->storedBytes());
        const QImage back = StdPicture::fromStoredBytes(first->storedBytes())->toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage expected = c.alike.isEmpty() ? c.pixels : platform::pictures::decode(c.alike);
        ASSERT_FALSE(expected.isNull());
        EXPECT_TRUE(back == expected.convertToFormat(QImage::Format_ARGB32));
    }

    // Metafiles as drawing programs write them: outlined and set text, hatches, masked images, and a
    // WMF drawn from the EMF it carries. Each is drawn by a process of its own each time.
    const QString writers = QStringLiteral(OSTREL_SOURCE_TREE "/tests/platform/picture/writers/");
    for (const char *name : {"map.inkscape.emf", "map.inkscape.wmf", "map.libreoffice.emf", "map.libreoffice.wmf", "hatch.inkscape.emf",
                             "softedge.libreoffice.emf", "bigcoords.libreoffice.wmf"}) {
        SCOPED_TRACE(name);
        QFile file(writers + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (!platform::pictures::metafilesSupported(platform::pictures::kindOf(bytes)))
            continue;
        const auto first = placedFrom(bytes), second = placedFrom(bytes);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first->storedBytes(), second->storedBytes());
        platform::pictures::forgetPictures();
        const QImage shown = platform::pictures::decode(bytes);
        ASSERT_FALSE(shown.isNull());
        EXPECT_TRUE(StdPicture::fromStoredBytes(first->storedBytes())->toImage().convertToFormat(QImage::Format_ARGB32)
                    == shown.convertToFormat(QImage::Format_ARGB32));
    }
}

// ---- Pixels naming colours past the palette ---------------------------------------------------------

// A bitmap whose palette holds one colour while its pixels name every index its depth holds (8 bits
// up to 255, 4 bits up to 15, run-length encoded or not; one bit) shows the one colour where its
// pixels name it and opaque black wherever they name a colour the palette lacks: from its file, in a
// picture object placed from it (which stores the file's own bytes), and from the object's stored
// bytes read back. No pixel names a colour past its image's table, so that painting it reads nothing
// past the table. (Qt's PNG reader makes such indexes of a PNG the palette's first colour itself.)
TEST(PictureFormats, PixelsNamingColoursPastThePaletteShowBlack)
{
    const QRgb colour = qRgb(200, 30, 40);
    // Indexes spread over every value of the depth, row by row.
    auto spread = [](int bits) { return [bits](int x, int y) { return (x + 5 * y) % (1 << bits); }; };
    using testsupport::bitmapOfIndexes;
    const struct {
        const char *what;
        QByteArray file;
        int bits;
    } cases[] = {
        {"8 bits, 64 x 64", bitmapOfIndexes(64, 64, 8, 0, {colour}, spread(8)), 8},
        {"4 bits", bitmapOfIndexes(37, 21, 4, 0, {colour}, spread(4)), 4},
        {"one bit", bitmapOfIndexes(37, 21, 1, 0, {colour}, spread(1)), 1},
        {"8 bits run-length encoded, 34 x 192", bitmapOfIndexes(34, 192, 8, 1, {colour}, spread(8)), 8},
        {"4 bits run-length encoded", bitmapOfIndexes(33, 50, 4, 2, {colour}, spread(4)), 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        platform::pictures::forgetPictures();
        const auto picture = StdPicture::fromPictureFile(c.file);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->format(), QStringLiteral("BMP"));
        EXPECT_EQ(picture->imageBytes(), c.file);
        const struct {
            const char *where;
            QImage image;
        } readings[] = {
            {"from the file", platform::pictures::decode(c.file)},
            {"in the picture object", picture->toImage()},
            {"from the stored bytes", StdPicture::fromStoredBytes(picture->storedBytes())->toImage()},
        };
        for (const auto &r : readings) {
            SCOPED_TRACE(r.where);
            ASSERT_FALSE(r.image.isNull());
            if (!testsupport::indexesWithinColourTable(r.image)) {
                // Painting it would read past the table.
                ADD_FAILURE() << "pixels name colours past the table of " << r.image.colorCount();
                continue;
            }
            QImage painted(r.image.size(), QImage::Format_ARGB32);
            painted.fill(Qt::white);
            {
                QPainter painter(&painted);
                painter.drawImage(0, 0, r.image);
            }
            int otherwise = 0;
            for (int y = 0; y < painted.height(); ++y)
                for (int x = 0; x < painted.width(); ++x)
                    otherwise += painted.pixel(x, y) != (spread(c.bits)(x, y) == 0 ? colour : qRgb(0, 0, 0)) ? 1 : 0;
            EXPECT_EQ(otherwise, 0) << "pixels painted otherwise";
        }
    }
}
