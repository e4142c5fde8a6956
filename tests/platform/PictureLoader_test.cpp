#include "platform/PictureLoader.h"
#include "support/MetafileFixtures.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <gtest/gtest.h>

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
