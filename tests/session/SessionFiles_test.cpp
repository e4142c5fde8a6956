// The session's file commands: files of older formats opened again after saving at the question, the
// special-input sheet's 新規 with a cell still being typed, and 削除 in the open dialog while it is
// still checking the files it lists.

#include "SessionFixture.h"

#include "data/DataFileOpen.h"
#include "data/DataFileSamples.h"
#include "data/mdlDataFileIOBasic.h"
#include "layout/LayoutFixtures.h"
#include "layout/frmStyleOpen.h"
#include "layout/frmTipsStyle.h"
#include "layout/mdlDesign2005FileIO.h"
#include "layout/mdlDesignFileIOBasic.h"
#include "sheets/frmSpreadSaveDlg.h"
#include "shell/MdlRegistory.h"
#include "shell/basFileExist.h"
#include "support/EventLoopTurns.h"

namespace {

using namespace sessionTest;

// The layout set as the bytes the writer makes of it, to compare two sets whole.
QByteArray bytesOf(const CDesignSheets &sheets)
{
    QByteArray bytes;
    EXPECT_TRUE(bool(mdlDesign2005FileIO::writeDesignFile(sheets, bytes)));
    return bytes;
}

// A message box as the window system runs it: the event loop turns while it is open (here until
// whileOpen returns), then the user presses OK.
struct BoxTurningTheLoop : platform::PromptService {
    std::function<void()> whileOpen;
    QList<platform::PromptRequest> shown;
    int show(const platform::PromptRequest &request) override
    {
        shown << request;
        if (whileOpen)
            whileOpen();
        return platform::vbOK;
    }
};

// The program's own file dialog of class className answered with 参照: the system's chooser follows.
template <class Dialog>
void browseFrom(sessionHarness::Modals &modals, const char *className)
{
    modals.on(className, [](QDialog &d) {
        static_cast<Dialog &>(d).cmdSelectFile->click();
        return d.result();
    });
}

void acceptNotice(sessionHarness::Modals &modals, const char *className)
{
    modals.on(className, [](QDialog &d) {
        if (auto *tips = qobject_cast<frmTipsStyle *>(&d))
            tips->chkInvisibleMessage->setChecked(true);
        d.accept();
        return int(QDialog::Accepted);
    });
}

}  // namespace

TEST_F(Session, FilesOfOlderFormatsAreReadAsTheSaveAtTheQuestionLeftThem)
{
    firstStartOnANewFile();
    prompts.shown.clear();
    modals.shown.clear();

    // A permit number typed into 様式１, the way the user changes the document.
    // A document with a company asks first whether to take over the company profile: no.
    auto typePermitNumber = [&](const QString &digits, bool asksToCompare) {
        if (asksToCompare)
            prompts.expect(u("基本情報の入力内容をこの書類に反映させますか"), platform::vbNo);
        openDocument(0);
        auto *sinsei = static_cast<frmSinsei *>(document(0));
        ASSERT_NE(sinsei, nullptr);
        typeDigits(sinsei->txtInp[1], digits);
        key(sinsei->txtInp[1], Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_TRUE(gDataChanged);
    };
    // The document holds what a fresh open of the file gives, and the file is now of version.
    auto expectReadAsWritten = [&](const QString &path, mdlDataFileIOBasic::DataFileVersion version) {
        EXPECT_EQ(mdlDataFileIOBasic::GetDataFileVersion(path, true), version);
        DataFileOpen::Document fresh;
        ASSERT_TRUE(DataFileOpen::ReadDocument(path, version, fresh).ok());
        EXPECT_TRUE(gRecordSet == fresh.records);
        EXPECT_EQ(gCurrentDataFile, path);
        EXPECT_FALSE(gDataChanged);
    };

    // ---- A 9.0 data file opened, changed, and opened again from the recent list: はい saves it in
    // the newest format, and what is read is that file, not the new file read as a 9.0 one.
    step("a 9.0 data file opened");
    const QString old90 = QDir(documents).filePath(u("九〇建設.qns"));
    ASSERT_TRUE(samples::WriteFile(old90, samples::SampleFile(samples::Edition::V90,
                                                              {u("九〇建設"), u("ｷｭｳｾﾞﾛ"), u("5"), QString()})));
    browseFrom<frmFileOpen>(modals, "frmFileOpen");
    files.answer(u("ファイルを開く"), old90);
    command("IDM_MNUFILEOPEN");
    pump();
    ASSERT_EQ(gCurrentDataFile, old90);
    EXPECT_EQ(gKihonData.CorpName[0], u("九〇建設"));

    step("the 9.0 file changed and opened again, saved at the question");
    typePermitNumber(QStringLiteral("12345"), true);
    prompts.expect(old90 + u("は変更されています。"), platform::vbYes);
    acceptNotice(modals, "frmSaveMessage");
    frame->ToolClick(QStringLiteral("IDM_MNUFILERECENT1"));
    pump();
    expectReadAsWritten(old90, mdlDataFileIOBasic::dfv92);
    EXPECT_EQ(gSinseiData.KyokaNo[1], QStringLiteral("012345"));
    EXPECT_EQ(gKihonData.CorpName[0], u("九〇建設"));

    // ---- A new document, changed, then a 9.1 file chosen with 開く: the document was never saved,
    // so はい saves it as that very file, and the file is read as what the save wrote.
    step("a new document saved over the 9.1 file being opened");
    const QString old91 = QDir(documents).filePath(u("九一建設.qns"));
    ASSERT_TRUE(samples::WriteFile(old91, samples::SampleFile(samples::Edition::V91,
                                                              {u("九一建設"), u("ｷｭｳｲﾁ"), u("6"), QString()})));
    frame->ToolClick(QStringLiteral("IDM_MNUFILENEW"));
    pump();
    ASSERT_NE(gCurrentDataFile, old91);
    typePermitNumber(QStringLiteral("54321"), false);
    browseFrom<frmFileOpen>(modals, "frmFileOpen");
    files.answer(u("ファイルを開く"), old91);
    prompts.expect(u("は変更されています。"), platform::vbYes);
    browseFrom<frmFileSave>(modals, "frmFileSave");
    // The system's chooser asks itself before it names a file that exists.
    files.answer(u("名前を付けてファイルの保存"), old91);
    acceptNotice(modals, "frmSaveMessage");
    command("IDM_MNUFILEOPEN");
    pump();
    expectReadAsWritten(old91, mdlDataFileIOBasic::dfv92);
    EXPECT_EQ(gSinseiData.KyokaNo[1], QStringLiteral("054321"));
    EXPECT_EQ(gKihonData.CorpName[0], QString());

    // ---- An 8.0 layout opened with 書式 > 開く, a label nudged in the designer, and the layout opened
    // again, from the recent list and with 開く: はい saves it as 8.1, and what is read is that file,
    // its data references converted once.
    const QString old80 = QDir(documents).filePath(u("八〇書式.stn"));
    auto writeOld80 = [&] {
        QFile f(old80);
        return f.open(QIODevice::WriteOnly) && f.write(layoutfixtures::fixture(layoutfixtures::Ver::V80)) > 0;
    };
    ASSERT_TRUE(writeOld80());
    step("an 8.0 layout opened");
    browseFrom<frmStyleOpen>(modals, "frmStyleOpen");
    files.answer(u("書式ファイルを開く"), old80);
    acceptNotice(modals, "frmTipsStyle");
    command("IDM_MNUSTYOPEN");
    pump();
    ASSERT_EQ(mdlDesignFileIOBasic::GetStyleFileName(), old80);
    ASSERT_TRUE(gStyleFileIsOldFormat);
    const layoutfixtures::Ref converted = layoutfixtures::expectedDataRef(layoutfixtures::Ver::V80);

    auto nudgeALabel = [&]() -> int {
        frameCommands::designer().ShowDesignForm(u("表紙"));
        pump();
        auto *design = qobject_cast<frmDesign *>(gActiveDesignForm.data());
        EXPECT_NE(design, nullptr);
        if (!design)
            return 0;
        std::shared_ptr<CLabelPrintStyle> label = gDesignSheets().Item(u("表紙"))->DPages->Item(1)->Labels->Item(1);
        // A click on the label selects it.
        const double pixels = design->view().msngZoom / design->twipsPerPixel();
        windowinput::systemClick(design->surface(), QPoint(int((label->Left + label->Width() / 2.0) * pixels),
                                                           int((label->Top + label->Height() / 2.0) * pixels)));
        if (gDesigner().gLockControl)
            frame->ToolClick(QStringLiteral("IDM_MNUFMTROCK"));
        pump();
        const int before = label->Left;
        activate(design->surface());
        design->surface()->setFocus();
        key(QApplication::focusWidget(), Qt::Key_Right);
        pump();
        EXPECT_GT(label->Left, before);
        EXPECT_TRUE(gDesignChanged);
        return label->Left;
    };
    auto expectLayoutReadAsWritten = [&](int left) {
        EXPECT_EQ(mdlDesignFileIOBasic::GetStyleFileName(), old80);
        EXPECT_EQ(mdlDesignFileIOBasic::GetDesignFileVersion(old80).code, mdlDesignFileIOBasic::DesignFormat81);
        EXPECT_FALSE(gDesignChanged);
        EXPECT_FALSE(gStyleFileIsOldFormat);
        CDesignSheets fresh;
        QFile f(old80);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(bool(layoutfixtures::readAs(layoutfixtures::Ver::V81, f.readAll(), fresh)));
        EXPECT_EQ(bytesOf(gDesignSheets()), bytesOf(fresh));
        auto page = gDesignSheets().Item(u("表紙"))->DPages->Item(1);
        EXPECT_EQ(page->Labels->Item(1)->Left, left);
        EXPECT_EQ(page->Datas->Item(1)->shNo, converted.shNo);
        EXPECT_EQ(page->Datas->Item(1)->DtNo, converted.DtNo);
    };
    const QString layoutQuestion = old80 + u("は変更されています。");
    const QString newestQuestion = u("最新のファイル形式で上書きします。");

    step("the 8.0 layout changed and opened again from the recent list, saved at the question");
    {
        const int left = nudgeALabel();
        prompts.expect(layoutQuestion, platform::vbYes);
        prompts.expect(newestQuestion, platform::vbYes);
        acceptNotice(modals, "frmSaveMessage");
        frame->ToolClick(QStringLiteral("IDM_MNUSTYRECENT1"));
        pump();
        expectLayoutReadAsWritten(left);
    }

    // The file is 8.1 now; written over with an 8.0 layout again, 開く reads it once more.
    step("an 8.0 layout changed and opened again with 開く, saved at the question");
    ASSERT_TRUE(writeOld80());
    browseFrom<frmStyleOpen>(modals, "frmStyleOpen");
    files.answer(u("書式ファイルを開く"), old80);
    command("IDM_MNUSTYOPEN");
    pump();
    ASSERT_TRUE(gStyleFileIsOldFormat);
    {
        const int left = nudgeALabel();
        browseFrom<frmStyleOpen>(modals, "frmStyleOpen");
        files.answer(u("書式ファイルを開く"), old80);
        prompts.expect(layoutQuestion, platform::vbYes);
        prompts.expect(newestQuestion, platform::vbYes);
        acceptNotice(modals, "frmSaveMessage");
        command("IDM_MNUSTYOPEN");
        pump();
        expectLayoutReadAsWritten(left);
    }

    // ---- The special-input sheet: a cell typed and still being edited when 新規 is chosen. The
    // sheet was otherwise unchanged; the typing is asked about and saved, and the new empty sheet is
    // not marked changed, so the quit asks nothing about it.
    step("special-input sheet: 新規 while a cell is typed");
    command("IDM_MNUVIEWSPREAD");
    pump();
    frmSpread *spread = frmSpread::instance();
    ASSERT_NE(spread, nullptr);
    if (!spread->filled())
        spread->Timer1_Timer();
    ASSERT_FALSE(gSpreadChanged);
    activate(spread->ssGrid);
    spread->ssGrid->setFocus();
    spread->ssGrid->setActiveCell(2, 3);
    typeText(spread->ssGrid, QStringLiteral("ab"));
    ASSERT_NE(spread->ssGrid->editor(), nullptr) << "the cell is meant to be still in edit";
    prompts.expect(u("現在の都道府県特殊入力データは変更されています。保存しますか?"), platform::vbYes);
    modals.on("frmSpreadSaveDlg", [](QDialog &d) {
        auto &save = static_cast<frmSpreadSaveDlg &>(d);
        save.txtFileName->setText(u("typed.spr"));
        save.cmdSave->click();
        return d.result();
    });
    acceptNotice(modals, "frmSaveMessage");
    command("IDM_MNUSPRNEW");
    pump();
    EXPECT_TRUE(QFile::exists(basFileExist::LocalPath(gSpreadFolder + u("typed.spr"))));
    EXPECT_FALSE(gSpreadChanged);
    EXPECT_TRUE(gSpreadFileName.isEmpty());
    EXPECT_EQ(gSpreadCells.text(2, 3), QString());
    EXPECT_EQ(spread->ssGrid->text(2, 3), QString());

    // The sheet file has the typing: opened, it shows it.
    step("the saved sheet opened");
    modals.on("frmSpreadOpenDlg", [](QDialog &d) {
        auto *list = d.findChild<QTreeWidget *>(QStringLiteral("lvwFile"));
        const auto found = list->findItems(u("typed.spr"), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        if (!found.isEmpty())
            list->setCurrentItem(found.first());
        d.findChild<QPushButton *>(QStringLiteral("cmdOpen"))->click();
        return d.result();
    });
    command("IDM_MNUSPROPEN");
    pump();
    EXPECT_EQ(gSpreadCells.text(2, 3), QStringLiteral("ab"));
    EXPECT_FALSE(gSpreadChanged);

    // ---- A sheet of the older name x.qpn, opened, changed, and opened again: はい saves it as
    // x.spr, which replaces x.qpn, and that is the sheet that opens.
    step("a .qpn sheet opened and changed");
    const QString qpn = QDir(documents).filePath(u("旧様式.qpn"));
    const QString spr = QDir(documents).filePath(u("旧様式.spr"));
    ASSERT_TRUE(QFile::copy(basFileExist::LocalPath(gSpreadFolder + u("typed.spr")), qpn));
    auto browseForQpn = [&] {
        modals.on("frmSpreadOpenDlg", [](QDialog &d) {
            d.findChild<QPushButton *>(QStringLiteral("cmdBrowse"))->click();
            return d.result();
        });
        files.answer(u("都道府県特殊入力データファイルを開く"), qpn);
    };
    browseForQpn();
    command("IDM_MNUSPROPEN");
    pump();
    ASSERT_EQ(gSpreadFileName, qpn);
    activate(spread->ssGrid);
    spread->ssGrid->setFocus();
    spread->ssGrid->setActiveCell(3, 4);
    typeText(spread->ssGrid, QStringLiteral("cd"));
    key(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(gSpreadChanged);

    step("the .qpn sheet opened again, saved at the question");
    browseForQpn();
    prompts.expect(u("現在の都道府県特殊入力データは変更されています。保存しますか?"), platform::vbYes);
    acceptNotice(modals, "frmSaveMessage");
    command("IDM_MNUSPROPEN");
    pump();
    EXPECT_FALSE(QFile::exists(qpn));
    EXPECT_EQ(gSpreadFileName, spr);
    EXPECT_FALSE(gSpreadChanged);
    EXPECT_EQ(gSpreadCells.text(2, 3), QStringLiteral("ab"));
    EXPECT_EQ(gSpreadCells.text(3, 4), QStringLiteral("cd"));
    spread->parentWidget()->close();
    pump();

    // ---- 削除 in the open dialog while it still checks the files it lists: the damaged file's row
    // goes while the box is open, and OK deletes the file; the program goes on, and the document
    // is as it was.
    step("削除 while the open dialog checks its files");
    const QString dataFolder = mdlDataFileIOBasic::DataFolder();
    const QString damaged = dataFolder + u("あ（途中まで）.qns");
    ASSERT_TRUE(samples::WriteFile(damaged, samples::SampleFile(samples::Edition::V92).chopped(40)));
    ASSERT_TRUE(samples::WriteFile(dataFolder + u("い.qns"), samples::SampleFile(samples::Edition::V92)));
    const RecordSet records = gRecordSet;
    modals.on("frmFileOpen", [&](QDialog &d) {
        auto &open = static_cast<frmFileOpen &>(d);
        d.show();
        // The first row: the damaged file, not yet found out.
        EXPECT_EQ(open.lvFile->selectedRow() ? open.lvFile->selectedRow()->text(0) : QString(),
                  QFileInfo(damaged).fileName());
        BoxTurningTheLoop box;
        bool checked = false;
        box.whileOpen = [&] { checked = testsupport::processEventsUntil([&] { return !open.Checking(); }); };
        {
            platform::ScopedPromptService asked(&box);
            open.lvFile->setFocus();
            key(open.lvFile, Qt::Key_Delete);
        }
        EXPECT_EQ(box.shown.size(), 1);
        EXPECT_TRUE(checked);
        EXPECT_EQ(box.shown.value(0).text, QFileInfo(damaged).fileName() + u("を削除します。よろしいですか？"));
        EXPECT_FALSE(open.lvFile->names().contains(QFileInfo(damaged).fileName()));
        EXPECT_TRUE(open.lvFile->names().contains(u("い.qns")));
        open.cmdCancel->click();
        return d.result();
    });
    command("IDM_MNUFILEOPEN");
    pump();
    EXPECT_FALSE(QFile::exists(damaged));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(gRecordSet == records);
    EXPECT_EQ(gCurrentDataFile, old91);

    // ---- The quit asks only about the document, which the opened layout names now.
    step("quit");
    prompts.shown.clear();
    prompts.expect(old91 + u("は変更されています。"), platform::vbNo);
    EXPECT_TRUE(quit());
    EXPECT_EQ(prompts.shown.size(), 1);
}
