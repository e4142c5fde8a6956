// Pictures in a working session: a background metafile whose conversion the user gives up on in the
// wait window, then chooses again; a background file of a type the designer does not load.
#include "SessionFixture.h"

#include "platform/picture/PictureLoader.h"
#include "platform/widgets/PictureWait.h"
#include "support/MetafileFixtures.h"
#include "support/PictureStandIns.h"

#include <QEventLoop>

namespace sessionTest {

TEST_F(Session, ABackgroundGivenUpIsConvertedAgainWhenChosenAgain)
{
    if (!platform::pictures::metafilesSupported(platform::pictures::Kind::Wmf))
        GTEST_SKIP() << "this build has no WMF library";
    // The wait as the program has it, its window shown at once.
    platform::WidgetPictureWait wait(0);
    platform::pictures::ScopedPictureWait waitScope(&wait);
    testsupport::StandInConverters standIn;
    const QString converter = platform::pictures::drawProgram();
    const QString wmf = standIn.write(QStringLiteral("背景.wmf"), testsupport::placeableWmf(2880, 2880, 1440));
    firstStartOnANewFile();

    step("designer");
    const QString sheet = sheetNamed(u("様式１"));
    ASSERT_FALSE(sheet.isEmpty());
    frameCommands::designer().ShowDesignForm(sheet);
    pump();
    auto *design = qobject_cast<frmDesign *>(gActiveDesignForm.data());
    ASSERT_NE(design, nullptr);
    const std::shared_ptr<CDesignPage> page = gDesignSheets().Item(sheet)->DPages->Item(1);
    ASSERT_TRUE(page->PicFilePath.isEmpty());

    // The conversion never ends; the user gives up in the wait window (中止).
    step("background given up");
    standIn.useEndlessConverter();
    files.answer(u("挿入する図の選択"), wmf);
    modals.on("platform::frmPictureWait", [](QDialog &d) {
        QPushButton *cancel = d.findChild<QPushButton *>(QStringLiteral("cmdCancel"));
        EXPECT_NE(cancel, nullptr);
        if (cancel)
            cancel->click();
        return d.result();
    });
    const qsizetype asked = prompts.shown.size();
    command("IDM_MNUINSBACKGR");
    pump();
    EXPECT_TRUE(page->PicFilePath.isEmpty());
    EXPECT_EQ(prompts.shown.size(), asked) << "the user knows why";

    // The same file again: it converts again (the converter is quick now) and becomes the background.
    step("the same background again");
    standIn.use(converter);
    files.answer(u("挿入する図の選択"), wmf);
    modals.on("platform::frmPictureWait", [](QDialog &d) {
        // The window closes by itself when the picture has come.
        QEventLoop loop;
        QObject::connect(&d, &QDialog::finished, &loop, &QEventLoop::quit);
        loop.exec();
        return d.result();
    });
    command("IDM_MNUINSBACKGR");
    pump();
    EXPECT_EQ(page->PicFilePath, wmf);
    EXPECT_TRUE(gDesignChanged);

    // A GIF, which the chooser offers, is not a background: the page has none, and the message says
    // which files load.
    step("a GIF as the background");
    const QString gif = standIn.write(QStringLiteral("背景.gif"), QByteArray("GIF89a"));
    files.answer(u("挿入する図の選択"), gif);
    prompts.expect(u("読み込める図のファイルは"), platform::vbOK);
    command("IDM_MNUINSBACKGR");
    pump();
    EXPECT_TRUE(page->PicFilePath.isEmpty());
    ASSERT_FALSE(prompts.shown.isEmpty());
    EXPECT_TRUE(prompts.shown.last().text.contains(QStringLiteral("*.bmp")));
    EXPECT_TRUE(prompts.shown.last().text.contains(QDir::toNativeSeparators(gif)));
}

}  // namespace sessionTest
