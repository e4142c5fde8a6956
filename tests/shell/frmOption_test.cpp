/*
 * Tests the options dialog (frmOption), built directly or through the frame's toolbar command. The
 * fixture resets the record set, change flags and layout, points the data and style folders at
 * programFolder, and sets the three key-move steps in twips. Each test picks a page by tabOpt
 * index and drives it with typed keys, pastes, focus loss and button clicks. It then checks the
 * dialog's working copy, the globals left by OK, Apply or Cancel, the prompts and folder or file
 * requests made, and the files on disk.
 */
#include "FrameFixture.h"

#include "layout/CDesignSheets.h"
#include "layout/mdlDesign2005FileIO.h"
#include "platform/FileDialogs.h"
#include "platform/widgets/Modal.h"
#include "shell/ShellWindows.h"
#include "shell/frmOption.h"
#include "entry/application/WindowInput.h"
#include "support/WindowActivation.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace shelltest;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

// Returns an empty array when the file cannot be opened. Callers that care whether a file exists
// check that separately.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class OptionTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        gRecordSet = RecordSet();
        gDataChanged = gDesignChanged = false;
        gDesignSheets().clear();
        gAppOptions.DataPath = programFolder + u'/';
        gAppOptions.StylePath = programFolder + u'/';
        // Steps are in twips, at 56.7 twips per mm: 283.5 / 56.7 = 5.0 and 5.67 / 56.7 = 0.1,
        // which is why the boxes later show 5.0 and 0.1.
        gAppOptions.KeyMvNoShift = 283.5f;
        gAppOptions.KeyMvShift = 5.67f;
        gAppOptions.KeyMvCtrl = 5.67f;
    }
    void TearDown() override
    {
        gDesignSheets().clear();
        FrameTest::TearDown();
    }

    // Types text into a box as keys (so the box's filter applies) and ends with Enter or by leaving.
    static void type(QLineEdit *box, const QString &text)
    {
        box->clear();
        for (const QChar c : text) {
            // The key code is 0 and only the text is set, so each character reaches the box's
            // filter as typed input.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }
    static void enter(QWidget *w)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
    static void leave(QWidget *w)
    {
        // Sending FocusOut triggers the box's leaving rule without moving real focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &out);
    }

    // A valid layout file of one sheet.
    static void writeLayout(const QString &path, const char *sheetName)
    {
        // A one-sheet layout is written through writeDesignFile, so the result is a file the
        // dialog accepts as a layout. The ASSERTs end only this helper.
        CDesignSheets sheets;
        sheets.Add(nullptr, 0, u(sheetName), u(sheetName));
        QByteArray bytes;
        ASSERT_TRUE(mdlDesign2005FileIO::writeDesignFile(sheets, bytes));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

}  // namespace

TEST_F(OptionTest, NumberBoxesAreFilteredAndLimited)
{
    gDesignSheets().Add(nullptr, 0, u("A"), u("A"));
    frmOption dialog;
    dialog.tabOpt->setCurrentIndex(2);
    struct Case {
        int box;
        const char *typed;
        const char *shown;
    } margins[] = {{0, "150", "90.00"}, {1, "-120", "-90.00"}, {0, "1a2.5", "12.50"}, {1, "", "0.00"}};
    for (const Case &c : margins) {
        type(dialog.txtMargin[c.box], u(c.typed));
        enter(dialog.txtMargin[c.box]);
        EXPECT_EQ(dialog.txtMargin[c.box]->text(), u(c.shown)) << c.typed;
    }
    // Box 0 ended at 12.50, so marginY is 12.5 × 56.7 twips. Box 1 ended empty, so marginX is 0.
    EXPECT_FLOAT_EQ(dialog.working().sheets[0].marginY, 12.5f * 56.7f);
    EXPECT_FLOAT_EQ(dialog.working().sheets[0].marginX, 0.0f);

    struct Step {
        const char *typed;
        const char *shown;
    } steps[] = {{"0", "0.1"}, {"120", "99.9"}, {"5", "5.0"}, {"-3", "3.0"}};
    dialog.tabOpt->setCurrentIndex(3);
    for (const Step &s : steps) {
        type(dialog.txtCtrlMove[1], u(s.typed));
        leave(dialog.txtCtrlMove[1]);
        EXPECT_EQ(dialog.txtCtrlMove[1]->text(), u(s.shown)) << s.typed;
    }
    // The other two step boxes still show the fixture's 5.0 and 0.1.
    EXPECT_EQ(dialog.txtCtrlMove[0]->text(), u("5.0"));
    EXPECT_EQ(dialog.txtCtrlMove[2]->text(), u("0.1"));
}

TEST_F(OptionTest, NumberBoxesTakeAPastedNumberWholeOrNotAtAllAndWideDigitsAsDigits)
{
    gDesignSheets().Add(nullptr, 0, u("A"), u("A"));
    frmOption dialog;
    dialog.tabOpt->setCurrentIndex(2);
    // The whole text is selected first, so the paste either replaces it or is refused.
    auto paste = [](QLineEdit *box, const char *text) {
        box->selectAll();
        QApplication::clipboard()->setText(u(text));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(box, &press);
    };
    struct Case {
        QLineEdit *box;
        const char *pasted;
        const char *kept;  // nullptr: the box keeps what it held
    } cases[] = {
        // A number with its unit, or with a comma, is no number of the box: the box keeps its own.
        {dialog.txtMargin[0], "1.5mm", nullptr},
        {dialog.txtMargin[1], "-2,5", nullptr},
        {dialog.txtMargin[1], "mm", nullptr},
        {dialog.txtCtrlMove[0], "-2.5 mm", nullptr},
        {dialog.txtCtrlMove[0], "-2.5", nullptr},
        {dialog.txtMargin[0], " 1.5 ", "1.5"},
        {dialog.txtMargin[1], "－２．５", "-2.5"},
        {dialog.txtCtrlMove[0], "２.５", "2.5"},
        {dialog.txtPrtPosi[0], "3.25mm", nullptr},
        {dialog.txtPrtPosi[0], "３.２５", "3.25"},
    };
    // When kept is null, the box's text from before the paste must be unchanged.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pasted);
        const QString before = c.box->text();
        paste(c.box, c.pasted);
        EXPECT_EQ(c.box->text(), c.kept ? u(c.kept) : before);
    }
    // Enter commits box 0's pasted 1.5, stored as 1.5 × 56.7 twips.
    enter(dialog.txtMargin[0]);
    EXPECT_FLOAT_EQ(dialog.working().sheets[0].marginY, 1.5f * 56.7f);
    // Typed wide digits are digits too.
    for (QLineEdit *box : {dialog.txtMargin[1], dialog.txtCtrlMove[1]}) {
        // The matching page is shown first, since only the page shown is enabled.
        dialog.tabOpt->setCurrentIndex(box == dialog.txtMargin[1] ? 2 : 3);
        box->setFocus();
        box->selectAll();
        for (const QString &typed : {u("１"), u("．"), u("５")}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
            QApplication::sendEvent(box, &press);
        }
        EXPECT_EQ(box->text(), u("1.5")) << box->objectName().toStdString();
    }
}

// The paste of a box's own menu goes over the box's selection, as the paste key's does: the menu lent
// the keyboard does not leave the box, whose rule of leaving would put its value back first and so
// drop the selection (0.1 and a pasted 2.5 made 0.12.5, refused, and 5.0 and 7 made 5.07).
TEST_F(OptionTest, ABoxsOwnMenuPastesOverItsSelection)
{
    gDesignSheets().Add(nullptr, 0, u("A"), u("A"));
    frmOption dialog;
    // The dialog is shown and activated so that focus and the context menu behave as they do in a
    // live window.
    dialog.show();
    ASSERT_TRUE(testsupport::activateWindow(&dialog));
    for (const auto &[page, box] : {std::pair{2, dialog.txtMargin[0]}, std::pair{3, dialog.txtCtrlMove[0]},
                                    std::pair{3, dialog.txtCtrlMove[2]}}) {
        SCOPED_TRACE(box->objectName().toStdString());
        dialog.tabOpt->setCurrentIndex(page);
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QApplication::clipboard()->setText(u("7"));
        // Pasting through the context menu must replace the whole selection, leaving exactly "7".
        windowinput::pasteFromMenu(box);
        EXPECT_EQ(box->text(), u("7"));
    }
}

TEST_F(OptionTest, TwoUpPrintingProposesTheSecondPageBesideTheFirst)
{
    gDesignSheets().Add(nullptr, 0, u("縦"), u("縦"));
    auto twoUp = gDesignSheets().Add(nullptr, 0, u("二面"), u("二面"));
    // 5670 and 567 twips are 100.00 and 10.00 mm at 56.7 twips per mm.
    twoUp->PrtMode = 1;
    twoUp->PrtPosiX = 5670;
    twoUp->PrtPosiY = 567;
    frmOption dialog;
    dialog.tabOpt->setCurrentIndex(2);
    ASSERT_EQ(dialog.cboSheetName->count(), 2);
    EXPECT_FALSE(dialog.chkPrtMode->isChecked());
    // Turning two-up on for 縦 proposes 210.00 mm, one A4 width, to the right and 0.00 down.
    dialog.chkPrtMode->click();
    EXPECT_EQ(dialog.txtPrtPosi[0]->text(), u("210.00"));
    EXPECT_EQ(dialog.txtPrtPosi[1]->text(), u("0.00"));

    // Showing a sheet that prints two up keeps the offsets it has.
    dialog.SelectSheet(1);
    dialog.cboSheetName->setCurrentIndex(1);
    dialog.SelectSheet(1);
    EXPECT_TRUE(dialog.chkPrtMode->isChecked());
    EXPECT_EQ(dialog.txtPrtPosi[0]->text(), u("100.00"));
    EXPECT_EQ(dialog.txtPrtPosi[1]->text(), u("10.00"));

    // Offsets stay within the sheet: one A4 width to the right at most.
    dialog.txtPrtPosi[0]->setText(u("500"));
    leave(dialog.txtPrtPosi[0]);
    EXPECT_EQ(dialog.txtPrtPosi[0]->text(), u("210.00"));

    // OK stores 210 mm as 210 × 56.7 = 11907 twips for both sheets. The Y offset of 二面 stays 567,
    // and the layout is marked changed.
    dialog.cmdOK->click();
    EXPECT_EQ(twoUp->PrtPosiX, 11907);
    EXPECT_EQ(twoUp->PrtPosiY, 567);
    EXPECT_EQ(gDesignSheets().Item(u("縦"))->PrtMode, 1);
    EXPECT_EQ(gDesignSheets().Item(u("縦"))->PrtPosiX, 11907);
    EXPECT_TRUE(gDesignChanged);
}

TEST_F(OptionTest, AnEmptyLayoutDisablesThePrintPositionPage)
{
    frmOption dialog;
    dialog.tabOpt->setCurrentIndex(2);
    // The page itself stays enabled while each of its controls is disabled.
    ASSERT_TRUE(dialog.fraTabPage[2]->isEnabled());
    for (QWidget *w : std::initializer_list<QWidget *>{dialog.cboSheetName, dialog.txtMargin[0], dialog.txtMargin[1],
                                                       dialog.txtPrtPosi[0], dialog.txtPrtPosi[1], dialog.chkPrtMode})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // OK with no sheets adds none and marks nothing.
    dialog.cmdOK->click();
    EXPECT_EQ(gDesignSheets().Count(), 0);
    EXPECT_FALSE(gDesignChanged);
}

TEST_F(OptionTest, CancelLeavesTheSettingsTheSheetsAndTheRecordsAlone)
{
    auto sheet = gDesignSheets().Add(nullptr, 0, u("A"), u("A"));
    gSinseiData.OtherName[2] = u("その他３");
    const AppOptions before = gAppOptions;
    frmOption dialog;
    dialog.tabOpt->setCurrentIndex(2);
    // Edits are made on four pages, including a renamed record caption, before Cancel.
    type(dialog.txtMargin[0], u("12"));
    enter(dialog.txtMargin[0]);
    dialog.chkPrtMode->click();
    dialog.tabOpt->setCurrentIndex(5);
    dialog.cboKoumoku[0]->setCurrentIndex(3);
    EXPECT_EQ(dialog.txtKoumoku[0]->text(), u("その他３"));
    dialog.txtKoumoku[0]->setText(u("新しい名前"));
    dialog.cmdChangeName->click();
    dialog.tabOpt->setCurrentIndex(0);
    dialog.chkEasySpr->click();
    dialog.tabOpt->setCurrentIndex(1);
    dialog.optPrtType[2]->click();
    dialog.cmdCancel->click();

    // Every edit is dropped: the margin, the print mode, the caption, and both options.
    EXPECT_EQ(sheet->Margin->Y, 0.0f);
    EXPECT_EQ(sheet->PrtMode, 0);
    EXPECT_EQ(gSinseiData.OtherName[2], u("その他３"));
    EXPECT_EQ(gAppOptions.EasySprflg, before.EasySprflg);
    EXPECT_EQ(gAppOptions.PrtType, before.PrtType);
    EXPECT_FALSE(gDataChanged);
    EXPECT_FALSE(gDesignChanged);
}

TEST_F(OptionTest, OkStoresEveryPageAndMarksWhatChanged)
{
    gDesignSheets().Add(nullptr, 0, u("A"), u("A"));
    gMeiboOtherNames[9] = u("経験年数");
    gHenkouData.OtherName[1] = u("その他２");
    gAppOptions.PrtType = 0;
    frmOption dialog;
    dialog.tabOpt->setCurrentIndex(1);
    // Page 1 sets the print type and the switches. The step box is set directly, so its value is
    // read on OK without a commit.
    dialog.optPrtType[3]->click();
    dialog.chkDblClick->setChecked(true);
    dialog.chkKihonSansyoCheck->setChecked(false);
    dialog.chkSaveMsg->setChecked(false);
    dialog.txtCtrlMove[0]->setText(u("2.0"));

    // 経験年数 is the fifth roster caption; an empty new name is taken as it is.
    dialog.tabOpt->setCurrentIndex(5);
    dialog.cboKoumoku[3]->setCurrentIndex(5);
    EXPECT_EQ(dialog.txtKoumoku[3]->text(), u("経験年数"));
    dialog.txtKoumoku[3]->setText(u("勤続年数"));
    // Index 2 with an empty text clears the name it selects. This is applied by cmdChangeName
    // together with the roster change.
    dialog.cboKoumoku[2]->setCurrentIndex(2);
    dialog.txtKoumoku[2]->clear();
    dialog.cmdChangeName->click();
    // After the change the item shows the new caption, the combo returns to index 0 and the text
    // box is cleared.
    EXPECT_EQ(dialog.cboKoumoku[3]->itemText(5), u("勤続年数"));
    EXPECT_EQ(dialog.cboKoumoku[3]->currentIndex(), 0);
    EXPECT_TRUE(dialog.txtKoumoku[3]->text().isEmpty());
    // A name typed but not yet changed is taken by OK.
    dialog.cboKoumoku[1]->setCurrentIndex(1);
    dialog.txtKoumoku[1]->setText(u("支店コード"));
    dialog.cmdOK->click();

    // chkDblClick sets ShowDataDblClick, and unchecking the basic-data comparison stores
    // CompareKihon "0". 2.0 mm becomes 113.4 twips.
    EXPECT_EQ(gAppOptions.PrtType, 3);
    EXPECT_EQ(gAppOptions.ShowDataDblClick, 1);
    EXPECT_FALSE(gAppOptions.SaveMessage);
    EXPECT_FLOAT_EQ(gAppOptions.KeyMvNoShift, 2.0f * 56.7f);
    EXPECT_EQ(mdlRegControl::GetSetting(gAppTitle, u("Options"), u("CompareKihon"), u("1")), u("0"));
    EXPECT_EQ(gMeiboOtherNames[9], u("勤続年数"));
    EXPECT_EQ(gHenkouData.OtherName[1], QString());
    EXPECT_EQ(gEigyoHeaderData.OtherName[0], u("支店コード"));
    // Caption changes mark the data changed but not the layout.
    EXPECT_TRUE(gDataChanged);
    EXPECT_FALSE(gDesignChanged);
}

TEST_F(OptionTest, ApplyIsEnabledByKeysAndSomeClicksAndDisabledAfterApplying)
{
    frmOption dialog;
    EXPECT_FALSE(dialog.cmdApply->isEnabled());
    // chkEasySpr leaves Apply disabled, while chkAutoZoom enables it.
    dialog.chkEasySpr->click();
    EXPECT_FALSE(dialog.cmdApply->isEnabled());
    dialog.tabOpt->setCurrentIndex(1);
    dialog.chkAutoZoom->click();
    EXPECT_TRUE(dialog.cmdApply->isEnabled());
    // Apply stores the value and disables itself again.
    dialog.cmdApply->click();
    EXPECT_FALSE(dialog.cmdApply->isEnabled());
    EXPECT_TRUE(gAppOptions.PrtAutoZoom);
    // A Space key press on the box enables Apply again.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u(" "));
    QApplication::sendEvent(dialog.chkAutoZoom, &press);
    EXPECT_TRUE(dialog.cmdApply->isEnabled());

    // Only the page shown takes the keyboard.
    dialog.tabOpt->setCurrentIndex(0);
    EXPECT_TRUE(dialog.fraTabPage[0]->isEnabled());
    EXPECT_FALSE(dialog.fraTabPage[4]->isEnabled());
    dialog.tabOpt->setCurrentIndex(4);
    EXPECT_FALSE(dialog.fraTabPage[0]->isEnabled());
    EXPECT_TRUE(dialog.fraTabPage[4]->isEnabled());
}

TEST_F(OptionTest, AMissingDataFolderGoesBackToTheDataFolderEvenOnCancel)
{
    // A data folder that does not exist makes the constructor prompt and fall back. The label
    // shows the folder it fell back to.
    gAppOptions.DataPath = u("C:\\Users\\old\\Talvorデータ\\");
    gAppOptions.StylePath = u("D:\\styles\\");
    prompts.answer(platform::vbOK);
    {
        frmOption dialog;
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(prompts.shown()[0].text, u("指定された既定のパスが存在しないため、初期のパスに戻します。"));
        EXPECT_EQ(dialog.lblDefault[0]->text(), gAppOptions.DataPath);
        dialog.cmdCancel->click();
    }
    // The fallback stays even after Cancel: the data folder is created under settingsFolder, and
    // the style path returns to the program's path.
    EXPECT_EQ(gAppOptions.DataPath, settingsFolder + u("/Talvorデータ/"));
    EXPECT_TRUE(QFileInfo(gAppOptions.DataPath).isDir());
    EXPECT_EQ(gAppOptions.StylePath, MdlMain::GetAppPath());
}

TEST_F(OptionTest, FoldersAreChosenThroughTheFolderBrowser)
{
    platform::ScriptedFileDialogs files;
    platform::ScopedFileDialogService scope(&files);
    const QString chosen = testsupport::TestEnvironment::freshFolder();
    // Two answers are queued: the first request gets the chosen folder and the second is
    // cancelled.
    files.answer(chosen);
    files.cancel();
    frmOption dialog;
    dialog.tabOpt->setCurrentIndex(4);
    dialog.cmdChange[0]->click();
    ASSERT_EQ(files.shown().size(), 1);
    EXPECT_EQ(files.shown()[0].kind, platform::FileDialogRequest::Folder);
    EXPECT_EQ(files.shown()[0].title, u("よく使うデータファイルの保存場所を選択してください"));
    // The folder browser opens at the current data folder, and the label takes the choice with a
    // trailing slash.
    EXPECT_EQ(files.shown()[0].folder, programFolder);
    EXPECT_EQ(dialog.lblDefault[0]->text(), chosen + u'/');
    // The cancelled request leaves the second label unchanged.
    dialog.cmdChange[1]->click();
    EXPECT_EQ(dialog.lblDefault[1]->text(), programFolder + u'/');
    dialog.cmdOK->click();
    EXPECT_EQ(gAppOptions.DataPath, chosen + u'/');
}

TEST_F(OptionTest, DefaultLayoutIsInstalledIntoTheProgramFolderOnRequest)
{
    platform::ScriptedFileDialogs files;
    platform::ScopedFileDialogService scope(&files);
    const QString elsewhere = testsupport::TestEnvironment::freshFolder();
    const QString chosen = elsewhere + u("/県様式.stn");
    writeLayout(chosen, "県");
    const QString installed = MdlMain::GetAppPath() + u("県様式.stn");
    const QString inProgram = MdlMain::GetAppPath() + u("既定.stn");
    writeLayout(inProgram, "既定");
    QFile notLayout(elsewhere + u("/memo.stn"));
    ASSERT_TRUE(notLayout.open(QIODevice::WriteOnly));
    notLayout.write("not a layout");
    notLayout.close();

    frmOption dialog;
    dialog.tabOpt->setCurrentIndex(4);
    // Not a layout file: said so, nothing changes.
    files.answer(notLayout.fileName());
    // One OK is queued for the refusal. The message starts with the file's path, and Apply stays
    // disabled.
    prompts.answer(platform::vbOK);
    dialog.cmdChange[2]->click();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith(notLayout.fileName() + u("は存在しないか有効な書式ファイルではありません。")));
    EXPECT_EQ(files.shown()[0].title, u("既定の印刷書式ファイルの選択"));
    EXPECT_FALSE(dialog.cmdApply->isEnabled());

    // Already in the program folder: taken without asking.
    prompts.clear();
    // A file already in the program folder is taken without any question and enables Apply.
    files.answer(inProgram);
    dialog.cmdChange[2]->click();
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_EQ(dialog.lblDefaultStyle->text(), inProgram);
    EXPECT_TRUE(dialog.cmdApply->isEnabled());

    // Elsewhere: install (Yes), use in place (No), or keep the choice (Cancel).
    const struct {
        int answer;
        QString expected;
        bool copied;
    } cases[] = {{platform::vbCancel, inProgram, false}, {platform::vbNo, chosen, false}, {platform::vbYes, installed, true}};
    for (const auto &c : cases) {
        prompts.clear();
        prompts.answer(c.answer);
        files.answer(chosen);
        dialog.cmdChange[2]->click();
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_TRUE(prompts.shown()[0].text.startsWith(u("選択されている書式ファイルをインストールします。")));
        EXPECT_EQ(dialog.lblDefaultStyle->text(), c.expected);
        EXPECT_EQ(QFile::exists(installed), c.copied);
    }
    EXPECT_EQ(readAll(installed), readAll(chosen));

    // Installed once, the next choice asks about replacing it.
    prompts.clear();
    // With the copy in place, the same choice now asks about overwriting. OK then stores the
    // installed path.
    prompts.answer(platform::vbYes);
    files.answer(chosen);
    dialog.cmdChange[2]->click();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith(u("既に同じ名前のファイルが存在します。上書きしますか？")));
    dialog.cmdOK->click();
    EXPECT_EQ(gAppOptions.DefStyleFile, installed);
}

TEST_F(OptionTest, AFailedLayoutCopyKeepsTheOldFileAndSaysSo)
{
    platform::ScriptedFileDialogs files;
    platform::ScopedFileDialogService scope(&files);
    const QString chosen = testsupport::TestEnvironment::freshFolder() + u("/県様式.stn");
    writeLayout(chosen, "新しい");
    const QString installed = MdlMain::GetAppPath() + u("県様式.stn");
    writeLayout(installed, "古い");
    const QByteArray old = readAll(installed);

    // The chosen file disappears (a removed medium) while the question is open.
    struct VanishingSource : platform::PromptService {
        // The first prompt, the overwrite question, removes the source before answering Yes, so
        // the copy fails. Any later prompt is answered OK.
        int show(const platform::PromptRequest &request) override
        {
            shown << request;
            if (shown.size() == 1) {
                QFile::remove(source);
                return platform::vbYes;
            }
            return platform::vbOK;
        }
        QString source;
        QList<platform::PromptRequest> shown;
    } vanishing;
    vanishing.source = chosen;
    platform::ScopedPromptService scopedPrompts(&vanishing);

    frmOption dialog;
    dialog.tabOpt->setCurrentIndex(4);
    const QString before = dialog.lblDefaultStyle->text();
    files.answer(chosen);
    dialog.cmdChange[2]->click();
    // Exactly two prompts appear: the question, then an error titled frmOption with some text.
    ASSERT_EQ(vanishing.shown.size(), 2);
    EXPECT_TRUE(vanishing.shown[0].text.startsWith(u("既に同じ名前のファイルが存在します。")));
    EXPECT_EQ(vanishing.shown[1].title, u("frmOption"));
    EXPECT_FALSE(vanishing.shown[1].text.isEmpty());
    // The old copy is untouched and the choice is unchanged. The program folder holds only
    // 県様式.stn, with no other file matching *.stn*.
    EXPECT_EQ(readAll(installed), old);
    EXPECT_EQ(dialog.lblDefaultStyle->text(), before);
    EXPECT_EQ(QDir(MdlMain::GetAppPath()).entryList({u("*.stn*")}, QDir::Files), QStringList{u("県様式.stn")});
}

TEST_F(OptionTest, TheFrameOpensTheDialogModally)
{
    ShellWindows::install();
    platform::ScriptedModals modals;
    platform::ScopedModalRunner scope(&modals);
    QString caption;
    // The script records the caption and rejects, so the dialog closes without changes.
    modals.script([&caption](QDialog &d) {
        caption = d.windowTitle();
        return int(QDialog::Rejected);
    });
    auto frame = loadFrame();
    frame->ToolClick(u("IDM_MNUTOOLOPT"));
    EXPECT_EQ(caption, u("オプション"));
}
