#include "LayoutFixtures.h"

#include "layout/mdlDesign2005FileIO.h"

using namespace layoutfixtures;

TEST(StdPicture, ForeignBytesAreKeptAndShownWhereAnImageIsFound)
{
    const auto found = StdPicture::fromStoredBytes(foreignPictureBytes());
    EXPECT_EQ(found->storedBytes(), foreignPictureBytes());
    EXPECT_TRUE(found->hasImage());
    EXPECT_EQ(found->toImage().size(), QSize(3, 2));

    const QByteArray noImage = testsupport::fromHex("01 02 03 42 4D 00 00 00 00 00 00 00 00 00 00 FF 00 00 00");
    const auto none = StdPicture::fromStoredBytes(noImage);
    EXPECT_FALSE(none->hasImage());
    EXPECT_TRUE(none->toImage().isNull());
    EXPECT_EQ(none->storedBytes(), noImage);

    // A signature with nothing decodable after it gives an empty frame, not a crash.
    const auto broken = StdPicture::fromStoredBytes(QByteArray("xx\x89PNG\r\n\x1a\n\x00\x00", 12));
    EXPECT_TRUE(broken->toImage().isNull());
}

TEST(StdPicture, NewPicturesGoIntoOurContainerAndSurviveAFile)
{
    const QByteArray png = foreignPictureBytes().mid(12);
    const auto pic = StdPicture::fromImageFile(png, u("png"));
    EXPECT_TRUE(pic->isOwnContainer());
    testsupport::ByteBuilder expected;
    expected.raw("OSTRLPIC").i16(1).str("PNG").i32(png.size()).raw(png);
    EXPECT_EQ(pic->storedBytes(), expected.bytes());

    CDesignSheets sheets;
    auto page = sheets.Add(nullptr, 0, "P", "P")->DPages->Item(1);
    page->Pics->Add()->pic = pic;
    page->Pics->Add();  // no picture
    QByteArray bytes;
    ASSERT_TRUE(mdlDesign2005FileIO::writeDesignFile(sheets, bytes));
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    CDesignSheets read;
    ASSERT_TRUE(mdlDesign2005FileIO::readDesignFile(buf, 1, read));
    auto pics = read.Item(1)->DPages->Item(1)->Pics;
    ASSERT_EQ(pics->Count(), 2);
    ASSERT_TRUE(pics->Item(1)->pic);
    EXPECT_TRUE(pics->Item(1)->pic->isOwnContainer());
    EXPECT_EQ(pics->Item(1)->pic->format(), u("PNG"));
    EXPECT_EQ(pics->Item(1)->pic->toImage().size(), QSize(3, 2));
    EXPECT_EQ(pics->Item(2)->pic, nullptr);
}
