// The property window's picture row with picture files that show nothing: what the user sees, and
// that no object changes.
#include "designer/DesignWindowFixture.h"
#include "designer/frmProperty.h"
#include "designer/mdlBackPicture.h"
#include "layout/StdPicture.h"
#include "platform/picture/PictureLoader.h"
#include "support/MetafileFixtures.h"
#include "support/PictureFixtures.h"
#include "support/PictureStandIns.h"
#include "platform/widgets/grid/FlexGrid.h"

using namespace designertest;

namespace {

// A picture object on the page of the design window, selected, with the property window shown.
class PictureRowTest : public DesignWindowTest {
protected:
    frmProperty *selectedPicture()
    {
        pic = page()->Pics->Add(0);
        pic->Left = 1000, pic->Top = 1000, pic->Right = 3000, pic->Bottom = 3000;
        frmDesign *d = open();
        click(d, 2000, 2000);
        return propertyWindow();
    }
    std::shared_ptr<CPicPrintStyle> pic;
};

}  // namespace

// A bitmap whose header claims far more than its bytes fill, an SVG drawing named as a JPEG, a
// metafile whose conversion the user gives up on: no picture is placed, the layout stays unchanged,
// and the message says so unless the user gave up.
TEST_F(PictureRowTest, PlacesNothingForAFileThatShowsNoPicture)
{
    testsupport::StandInConverters standIn;
    standIn.useEndlessConverter();
    const QByteArray bmp = testsupport::claimingBitmap(16384, 15000, 8, 1024);  // 8 bits, 16384 × 15000, in 1 KB
    struct Case {
        const char *name;
        QByteArray bytes;
        bool givenUp;
    };
    const bool metafiles = platform::pictures::metafilesSupported(platform::pictures::Kind::Wmf);
    const QString local = standIn.write(QStringLiteral("red.bmp"), testsupport::claimingBitmap(8, 8, 24, 256));
    const QByteArray svg = testsupport::svgOfFile(local);
    for (const Case &k : {Case{"claims.bmp", bmp, false}, Case{"drawing.jpg", svg, false},
                          Case{"slow.wmf", testsupport::placeableWmf(), true}}) {
        SCOPED_TRACE(k.name);
        if (k.givenUp && !metafiles)
            continue;
        frmProperty *w = selectedPicture();
        ASSERT_NE(w, nullptr);
        gDesignChanged = false;
        const QString path = standIn.write(QString::fromLatin1(k.name), k.bytes);
        platform::pictures::ScriptedPictureWait wait;
        platform::pictures::ScopedPictureWait waitScope(&wait);
        wait.giveUp();
        const qsizetype shown = prompts.shown().size();
        if (!k.givenUp)
            prompts.answer(platform::vbOK);
        loadPictureFile(*w, path);
        if (k.givenUp) {
            EXPECT_EQ(prompts.shown().size(), shown) << "the user knows";
        } else {
            ASSERT_EQ(prompts.shown().size(), shown + 1);
            EXPECT_EQ(prompts.shown().last().text, platform::pictures::unreadableMessage(path));
        }
        EXPECT_EQ(pic->pic, nullptr);
        EXPECT_FALSE(gDesignChanged);
        page()->Pics->Remove(1);
    }
}

// A conversion the user gives up on ends only that choice: choosing the same file again converts it
// again, and the picture that then comes is placed.
TEST_F(PictureRowTest, ConvertsAgainAfterAGiveUp)
{
    if (!platform::pictures::metafilesSupported(platform::pictures::Kind::Wmf))
        GTEST_SKIP() << "this build has no WMF library";
    testsupport::StandInConverters standIn;
    const QString converter = platform::pictures::drawProgram();
    standIn.useEndlessConverter();
    frmProperty *w = selectedPicture();
    ASSERT_NE(w, nullptr);
    const QString path = standIn.write(QStringLiteral("slow.wmf"), testsupport::placeableWmf());
    platform::pictures::ScriptedPictureWait wait;
    platform::pictures::ScopedPictureWait waitScope(&wait);
    wait.giveUp();
    const qsizetype shown = prompts.shown().size();
    loadPictureFile(*w, path);
    EXPECT_EQ(pic->pic, nullptr);
    EXPECT_EQ(prompts.shown().size(), shown);
    // The converter is no longer slow; the same file is chosen again.
    standIn.use(converter);
    loadPictureFile(*w, path);
    EXPECT_EQ(wait.waits(), 2) << "converted again";
    ASSERT_NE(pic->pic, nullptr);
    EXPECT_FALSE(pic->pic->toImage().isNull());
    EXPECT_TRUE(gDesignChanged);
}

// A name typed past the chooser's types (a PNG, a JPEG named .jpeg, a GIF) loads nothing, and the
// message says which files load; the object keeps its picture.
TEST_F(PictureRowTest, SaysWhichFilesLoadForANameItLeavesOut)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    frmProperty *w = selectedPicture();
    ASSERT_NE(w, nullptr);
    for (const char *name : {"photo.png", "photo.jpeg", "photo.gif"}) {
        SCOPED_TRACE(name);
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(name);
        ASSERT_TRUE(image.save(path, "PNG"));
        gDesignChanged = false;
        prompts.answer(platform::vbOK);
        loadPictureFile(*w, path);
        ASSERT_FALSE(prompts.shown().isEmpty());
        EXPECT_EQ(prompts.shown().last().text, mdlBackPicture::NotAPictureFileMessage(path));
        EXPECT_TRUE(prompts.shown().last().text.contains(QStringLiteral("*.jpg")));
        EXPECT_EQ(pic->pic, nullptr);
        EXPECT_FALSE(gDesignChanged);
    }
}

// Each raster kind the row takes (bitmaps of 24, 8 and 1 bits, a JPEG), chosen twice: the same
// stored picture both times, and it shows the file's picture.
TEST_F(PictureRowTest, TheSameFileChosenTwiceStoresTheSamePicture)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    QImage image(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 6, 255 - y * 8, (x + y) * 3));
    struct Case {
        const char *name;
        QImage image;
        const char *format;
    };
    const Case cases[] = {
        {"photo24.bmp", image, "BMP"},
        {"photo8.bmp", image.convertToFormat(QImage::Format_Indexed8), "BMP"},
        {"photo1.bmp", image.convertToFormat(QImage::Format_Mono), "BMP"},
        {"photo.jpg", image, "JPEG"},
    };
    frmProperty *w = selectedPicture();
    ASSERT_NE(w, nullptr);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(k.name);
        ASSERT_TRUE(k.image.save(path, k.format));
        loadPictureFile(*w, path);
        ASSERT_NE(pic->pic, nullptr);
        const QByteArray first = pic->pic->storedBytes();
        const QImage shown = pic->pic->toImage();
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.size(), k.image.size());
        loadPictureFile(*w, path);
        ASSERT_NE(pic->pic, nullptr);
        EXPECT_EQ(pic->pic->storedBytes(), first);
        EXPECT_EQ(pic->pic->toImage().convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(w->faProperty()->textMatrix(w->rowOf(QStringLiteral("ID0701")), 2), QStringLiteral("(画像)"));
    }
}

// The background: a give-up keeps the page's background and says nothing; the same file chosen
// again converts again. A name the background leaves out says which files load.
TEST_F(DesignWindowTest, BackgroundConvertsAgainAfterAGiveUpAndSaysWhichFilesLoad)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(folder + QStringLiteral("/a.bmp"), "BMP"));
    ASSERT_TRUE(image.save(folder + QStringLiteral("/a.gif"), "BMP"));
    frmDesign *d = open();
    d->setBackPicture(folder + QStringLiteral("/a.bmp"));
    if (platform::pictures::metafilesSupported(platform::pictures::Kind::Wmf)) {
        testsupport::StandInConverters standIn;
        const QString converter = platform::pictures::drawProgram();
        standIn.useEndlessConverter();
        const QString path = standIn.write(QStringLiteral("back.wmf"), testsupport::placeableWmf(2880, 2880, 1440));
        platform::pictures::ScriptedPictureWait wait;
        platform::pictures::ScopedPictureWait waitScope(&wait);
        wait.giveUp();
        gDesignChanged = false;
        const qsizetype shown = prompts.shown().size();
        d->setBackPicture(path);
        EXPECT_EQ(prompts.shown().size(), shown) << "the user knows";
        EXPECT_EQ(page()->PicFilePath, folder + QStringLiteral("/a.bmp"));
        EXPECT_FALSE(gDesignChanged);
        standIn.use(converter);
        d->setBackPicture(path);
        EXPECT_EQ(wait.waits(), 2) << "converted again";
        EXPECT_EQ(page()->PicFilePath, path);
        EXPECT_TRUE(gDesignChanged);
    }
    prompts.answer(platform::vbOK);
    d->setBackPicture(folder + QStringLiteral("/a.gif"));
    ASSERT_FALSE(prompts.shown().isEmpty());
    EXPECT_EQ(prompts.shown().last().text, mdlBackPicture::NotAPictureFileMessage(folder + QStringLiteral("/a.gif")));
    EXPECT_TRUE(page()->PicFilePath.isEmpty());
}
