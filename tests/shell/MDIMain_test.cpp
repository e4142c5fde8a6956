/*
 * Checks the MDI frame that loadFrame builds: its captions, menus and toolbars held by ssActTlb,
 * the edit commands it defers through TimerEdit to whichever child window is active when the timer
 * fires, its shutdown and update questions, and the toolbar layout it saves and reads back.
 * Recording implementations installed through the frameCommands setters count the calls the frame
 * makes to data files, layout files, the designer, the shell and the navigator. Each is declared
 * before the frame, so it is destroyed after it. Message boxes take their answers in order from
 * the queue that prompts.answer fills, and prompts.shown records each box. The helpers further
 * down send focus and key events straight to a widget, so the toolbar boxes run their handling
 * without a real keyboard.
 */
#include "FrameFixture.h"

#include "shell/basMenuStatus.h"
#include "shell/mdlCheckUpdate.h"
#include "shell/ssActTlb.h"
#include "platform/WindowPlacement.h"
#include "platform/widgets/Modal.h"
#include "support/EventLoopTurns.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QKeySequence>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

using namespace shelltest;
using testsupport::turnEventLoopUntil;

namespace {

// Reads a whole file, or gives an empty array when it cannot be opened; the shutdown test first
// asserts the result is non-empty, so a later equal result means the file was left as it was.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

using MDIMainTest = FrameTest;

// Loading runs the open command once, so the recorder has to be in place before loadFrame for that
// call to be seen.
TEST_F(MDIMainTest, LoadShowsTheTitleInNoDocumentModeAndAsksForAFile)
{
    RecordingDataFiles data;
    frameCommands::setDataFiles(&data);
    auto frame = loadFrame();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Ostrel"));
    EXPECT_EQ(mdlControlform::FormTag(frame.get()), QStringLiteral("MAIN"));
    EXPECT_EQ(basMenuStatus::CurrentMenuMode(), 1);
    ssActTlb *tools = frame->ssActTlb();
    // The exit item reads 終了(X) and X chooses it in the open File menu.
    const QString exitCaption = tools->caption(QStringLiteral("IDM_MNUFILEEXIT"));
    // The caption holds an ampersand before its mnemonic letter; it is dropped for the text
    // compare, and QKeySequence::mnemonic reads that marker to give Alt+X.
    EXPECT_EQ(QString(exitCaption).remove(u'&'), QStringLiteral("終了(X)"));
    EXPECT_EQ(QKeySequence::mnemonic(exitCaption), QKeySequence(Qt::ALT | Qt::Key_X));
    // The exit tool leaves the standard toolbar but stays in the File menu.
    QAction *exit = tools->action(QStringLiteral("IDM_MNUFILEEXIT"));
    EXPECT_FALSE(tools->toolbar(QStringLiteral("標準"))->actions().contains(exit));
    EXPECT_TRUE(tools->menu(QStringLiteral("IDM_MNUFILE"))->actions().contains(exit));
    // With no file named, the open command lets the user choose one.
    EXPECT_EQ(data.opened, QStringList{QString()});
}

// The frame's own (not maximized) size: whole on the screen it opens on, however small.
TEST_F(MDIMainTest, TheFramesRestoredSizeFitsTheScreen)
{
    auto frame = loadFrame();
    const QRect area = frame->screen()->availableGeometry();
    // Measured restored, not maximized, so the test checks the frame's own size and position.
    frame->showNormal();
    const QRect normal = frame->frameGeometry();
    EXPECT_TRUE(area.contains(normal)) << normal.x() << "," << normal.y() << " " << normal.width() << "x" << normal.height() << " on " << area.width() << "x"
                                       << area.height();
    // The two centres may differ by up to 2 pixels horizontally.
    EXPECT_LE(std::abs(normal.center().x() - area.center().x()), 2);
}

// A menu copy does not reach the document at once: trigger only starts TimerEdit, so copies is
// still 0 and the timer active until the event loop turns; then copy runs once, the timer is
// stopped, and no other edit counter moved.
TEST_F(MDIMainTest, CopyFromTheMenuReachesTheActiveWindowOnlyAfterTheEventLoopTurns)
{
    auto frame = loadFrame();
    auto *doc = new FakeDocument(QStringLiteral("様式１"));
    frame->mdiArea()->setActiveSubWindow(frame->AddChildForm(doc));
    // Enabled first so the copy action is available when it is triggered.
    frame->ssActTlb()->setEnabled(QStringLiteral("IDM_MNUEDITCOPY"), true);

    frame->ssActTlb()->action(QStringLiteral("IDM_MNUEDITCOPY"))->trigger();
    EXPECT_EQ(doc->copies, 0);
    EXPECT_TRUE(frame->TimerEdit()->isActive());
    EXPECT_TRUE(turnEventLoopUntil([&] { return doc->copies == 1; }));
    EXPECT_FALSE(frame->TimerEdit()->isActive());
    EXPECT_EQ(doc->cuts + doc->pastes + doc->selectAlls, 0);
}

// The target is read when the timer fires, not when the tool is clicked: paste is asked for with
// the first window active, the second is activated before the loop turns, and only the second gets
// it.
TEST_F(MDIMainTest, DeferredCommandGoesToTheWindowActiveWhenTheTimerFires)
{
    auto frame = loadFrame();
    auto *first = new FakeDocument(QStringLiteral("一"));
    auto *second = new FakeDocument(QStringLiteral("二"));
    QMdiSubWindow *firstSub = frame->AddChildForm(first);
    QMdiSubWindow *secondSub = frame->AddChildForm(second);
    frame->mdiArea()->setActiveSubWindow(firstSub);
    frame->ToolClick(QStringLiteral("IDM_MNUPOPPASTE"));
    frame->mdiArea()->setActiveSubWindow(secondSub);
    // Waits on the timer rather than on a counter, because the test must see which document was
    // served.
    EXPECT_TRUE(turnEventLoopUntil([&] { return !frame->TimerEdit()->isActive(); }));
    EXPECT_EQ(first->pastes, 0);
    EXPECT_EQ(second->pastes, 1);
}

// Each edit tool id is paired with the FakeDocument counter it should raise; one loop checks all
// five through the pointer to member.
TEST_F(MDIMainTest, EachDeferredCodeCallsItsMember)
{
    auto frame = loadFrame();
    auto *doc = new FakeDocument(QStringLiteral("名簿"));
    frame->mdiArea()->setActiveSubWindow(frame->AddChildForm(doc));
    const struct {
        const char *tool;
        // A pointer to an int member, so doc->*c.counter reads the counter named in each row.
        int FakeDocument::*counter;
    } cases[] = {{"IDM_MNUEDITCUT", &FakeDocument::cuts},
                 {"IDM_MNUEDITCOPY", &FakeDocument::copies},
                 {"IDM_MNUEDITPASTE", &FakeDocument::pastes},
                 {"IDM_MNUEDITDELROW", &FakeDocument::deleteRows},
                 {"IDM_MNUEDITALL", &FakeDocument::selectAlls}};
    for (const auto &c : cases) {
        frame->ToolClick(QString::fromLatin1(c.tool));
        // Waiting for the timer to stop lets each command run before the next click; every counter
        // is expected at exactly 1 because each row names a different one.
        EXPECT_TRUE(turnEventLoopUntil([&] { return !frame->TimerEdit()->isActive(); }));
        EXPECT_EQ(doc->*c.counter, 1) << c.tool;
    }
}

// With no child window, the copy timer still has to run out; then a document built with offersEdit
// false is active and its copies stay 0.
TEST_F(MDIMainTest, AWindowWithoutTheMemberAndNoWindowAtAllIgnoreTheCommand)
{
    auto frame = loadFrame();
    frame->ToolClick(QStringLiteral("IDM_MNUEDITCOPY"));
    EXPECT_TRUE(turnEventLoopUntil([&] { return !frame->TimerEdit()->isActive(); }));

    auto *plain = new FakeDocument(QStringLiteral("変更届"), /*offersEdit=*/false);
    frame->mdiArea()->setActiveSubWindow(frame->AddChildForm(plain));
    frame->ToolClick(QStringLiteral("IDM_MNUEDITCOPY"));
    EXPECT_TRUE(turnEventLoopUntil([&] { return !frame->TimerEdit()->isActive(); }));
    EXPECT_EQ(plain->copies, 0);
}

// gInsertTool is set to 3 beforehand so any reset would show; neither an unknown id nor the
// lower-case spelling of a real one may start the timer, change the insert tool, the title or the
// status bar, show a prompt or copy.
TEST_F(MDIMainTest, AnUnknownIdDoesNothing)
{
    auto frame = loadFrame();
    auto *doc = new FakeDocument(QStringLiteral("様式２"));
    frame->mdiArea()->setActiveSubWindow(frame->AddChildForm(doc));
    frame->statusBar()->clearMessage();
    gDesigner().gInsertTool = 3;
    const QString title = frame->windowTitle();

    frame->ToolClick(QStringLiteral("IDM_MNUNOSUCHTOOL"));
    frame->ToolClick(QStringLiteral("idm_mnueditcopy"));  // ids compare case-sensitively
    EXPECT_FALSE(frame->TimerEdit()->isActive());
    EXPECT_EQ(gDesigner().gInsertTool, 3);
    EXPECT_EQ(frame->windowTitle(), title);
    EXPECT_TRUE(frame->statusBar()->currentMessage().isEmpty());
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_EQ(doc->copies, 0);
}

// Only that some message appears is checked, not its text.
TEST_F(MDIMainTest, ACommandOfASubsystemNotYetBuiltSaysSoInTheStatusBar)
{
    auto frame = loadFrame();
    frame->statusBar()->clearMessage();
    frame->ToolClick(QStringLiteral("IDM_MNUFILEPRINT"));
    EXPECT_FALSE(frame->statusBar()->currentMessage().isEmpty());
}

// Each IDM_MNUINSCTRLn sets gInsertTool to n; counting down from 8 to 0 makes every click leave a
// value different from the one before it.
TEST_F(MDIMainTest, InsertToolsSetTheInsertTool)
{
    auto frame = loadFrame();
    for (int n = 8; n >= 0; --n) {
        frame->ToolClick(QStringLiteral("IDM_MNUINSCTRL%1").arg(n));
        EXPECT_EQ(gDesigner().gInsertTool, n);
    }
}

// IDM_MNUFONTZOOM0 steps the size up and IDM_MNUFONTZOOM1 down, within 2 to 72; the rows show 100
// going up becomes 72, unparsable text going up becomes 1 but going down becomes 2, and 10.5 going
// down becomes 9.
TEST_F(MDIMainTest, FontSizeStepsStayBetween2And72)
{
    auto frame = loadFrame();
    QComboBox *size = frame->ssActTlb()->combo(QStringLiteral("IDM_FONTSIZE"));
    ASSERT_NE(size, nullptr);
    // The size box starts at 14 after loading.
    EXPECT_EQ(size->currentText(), QStringLiteral("14"));
    const struct {
        const char *before;
        bool up;
        const char *after;
    } cases[] = {{"14", true, "15"},  {"72", true, "72"},  {"100", true, "72"}, {"2", false, "2"},
                 {"abc", true, "1"},  {"abc", false, "2"}, {"10.5", false, "9"}, {"3", false, "2"}};
    for (const auto &c : cases) {
        size->setEditText(QString::fromUtf8(c.before));
        frame->ToolClick(QString::fromLatin1(c.up ? "IDM_MNUFONTZOOM0" : "IDM_MNUFONTZOOM1"));
        EXPECT_EQ(size->currentText(), QString::fromUtf8(c.after)) << c.before << (c.up ? " up" : " down");
    }
}

// Each child window adds a Window menu entry whose id is its title; the first also adds a
// separator above the list, and the last one closed takes the separator with it.
TEST_F(MDIMainTest, WindowListEntryBringsItsWindowForwardAndGoesWithIt)
{
    auto frame = loadFrame();
    ssActTlb *tools = frame->ssActTlb();
    QMenu *windowMenu = tools->menu(QStringLiteral("IDM_MNUWINDOW"));
    const qsizetype before = windowMenu->actions().size();

    QMdiSubWindow *firstSub = frame->AddChildForm(new FakeDocument(QStringLiteral("メニュー")));
    // The first window adds two actions, the separator at index before and its entry after it.
    EXPECT_EQ(windowMenu->actions().size(), before + 2);  // a separator, then the entry
    EXPECT_TRUE(windowMenu->actions().at(before)->isSeparator());
    QMdiSubWindow *secondSub = frame->AddChildForm(new FakeDocument(QStringLiteral("様式４")));
    // A later window adds only its entry, in the window-list category, with state 1 as the window
    // just added.
    EXPECT_EQ(windowMenu->actions().size(), before + 3);
    EXPECT_EQ(tools->category(QStringLiteral("様式４")), ssActTlb::windowListCategory());
    EXPECT_EQ(tools->state(QStringLiteral("様式４")), 1);

    frame->mdiArea()->setActiveSubWindow(secondSub);
    tools->action(QStringLiteral("メニュー"))->trigger();
    // Choosing the entry by its title makes that window current again.
    EXPECT_EQ(frame->mdiArea()->currentSubWindow(), firstSub);

    // Deleting the subwindow removes its entry under the same id.
    delete secondSub;
    EXPECT_FALSE(tools->exists(QStringLiteral("様式４")));
    delete firstSub;
    EXPECT_EQ(windowMenu->actions().size(), before);
}

// A window brought in front of a maximized one: the maximized one is restored behind it, so the frame's
// title and the buttons of the menu bar are no longer the hidden window's.
TEST_F(MDIMainTest, AWindowBroughtInFrontOfAMaximizedOneLeavesNoneMaximizedBehindIt)
{
    auto frame = loadFrame();
    frame->show();
    QMdiSubWindow *navigator = frame->AddChildForm(new FakeDocument(QStringLiteral("メニュー")));
    navigator->show();
    QMdiSubWindow *sheet = frame->AddChildForm(new FakeDocument(QStringLiteral("都道府県特殊入力ウィンドウ")));
    // Its own size lies mostly past the workspace's right edge.
    sheet->setGeometry(frame->mdiArea()->viewport()->width() - 40, 0, 600, 300);
    sheet->showMaximized();
    frame->mdiArea()->setActiveSubWindow(sheet);
    // Lets the maximize and the activation settle before the state is read.
    QApplication::processEvents();
    ASSERT_TRUE(sheet->isMaximized());
    EXPECT_TRUE(frame->windowTitle().contains(QStringLiteral("都道府県特殊入力ウィンドウ")));

    frame->mdiArea()->setActiveSubWindow(navigator);
    QApplication::processEvents();
    EXPECT_FALSE(sheet->isMaximized());
    // Restored inside the viewport, the sheet can be reached, and the frame's title stops naming
    // it.
    EXPECT_TRUE(frame->mdiArea()->viewport()->rect().contains(sheet->geometry())) << "restored where it can be reached";
    EXPECT_FALSE(navigator->isMaximized());
    EXPECT_FALSE(frame->windowTitle().contains(QStringLiteral("都道府県特殊入力ウィンドウ")));
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), navigator);
    // Focus ends on the navigator itself or on one of its children.
    EXPECT_TRUE(navigator->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == navigator);

    // Maximized again in front, it stays so.
    frame->mdiArea()->setActiveSubWindow(sheet);
    // Maximized again while it is the active window, the sheet is not restored.
    sheet->showMaximized();
    QApplication::processEvents();
    EXPECT_TRUE(sheet->isMaximized());
}

// The text zoom tool toggles: the first click gives state 1 with factor 1.3, the second state 2
// with factor 1/1.3; ChangeSize is called on each document that offers it, both times, never on
// the design window or the one built without it.
TEST_F(MDIMainTest, TextZoomCallsChangeSizeSkippingDesignWindowsAndWindowsWithoutIt)
{
    auto frame = loadFrame();
    auto *zooming = new FakeDocument(QStringLiteral("様式１"));
    // The third argument, offersChangeSize false, leaves this document without the member.
    auto *fixed = new FakeDocument(QStringLiteral("様式２"), true, /*offersChangeSize=*/false);
    auto *design = new FakeDesign;
    design->setWindowTitle(QStringLiteral("シート"));
    frame->AddChildForm(zooming);
    frame->AddChildForm(fixed);
    frame->AddChildForm(design);

    frame->ToolClick(QStringLiteral("IDM_MNUVIEWFSIZE"));
    EXPECT_EQ(gTextZoomState, 1);
    EXPECT_DOUBLE_EQ(gTextZoomFactor, 1.3);
    EXPECT_EQ(zooming->changeSizes, 1);
    EXPECT_EQ(fixed->changeSizes, 0);
    EXPECT_EQ(design->changeSizes, 0);
    ssActTlb *tools = frame->ssActTlb();
    // While enlarged the tool reads 文字縮小 with a matching status tip; after the second click it
    // reads 文字拡大 again.
    EXPECT_EQ(tools->caption(QStringLiteral("IDM_MNUVIEWFSIZE")), QStringLiteral("文字縮小"));
    EXPECT_EQ(tools->action(QStringLiteral("IDM_MNUVIEWFSIZE"))->statusTip(), QStringLiteral("文字を縮小します"));

    frame->ToolClick(QStringLiteral("IDM_MNUVIEWFSIZE"));
    EXPECT_EQ(gTextZoomState, 2);
    EXPECT_DOUBLE_EQ(gTextZoomFactor, 1 / 1.3);
    EXPECT_EQ(zooming->changeSizes, 2);
    EXPECT_EQ(tools->caption(QStringLiteral("IDM_MNUVIEWFSIZE")), QStringLiteral("文字拡大"));
}

TEST_F(MDIMainTest, OptionsRefreshTheCaptionsOfADocumentWindowButNotOfADesignWindow)
{
    // Counts ShowOptionsDialog calls instead of opening a dialog; declared before the frame so it
    // outlives it.
    struct NoDialog : frameCommands::ShellCommands {
        void ShowOptionsDialog() override { ++shown; }
        int shown = 0;
    } shell;
    frameCommands::setShell(&shell);
    auto frame = loadFrame();
    auto *doc = new FakeDocument(QStringLiteral("様式１"));
    QMdiSubWindow *docSub = frame->AddChildForm(doc);
    QMdiSubWindow *designSub = frame->AddChildForm(new FakeDesign);
    frame->mdiArea()->setActiveSubWindow(designSub);
    frame->ToolClick(QStringLiteral("IDM_MNUTOOLOPT"));
    // With the design window active, the options command leaves the document's captions alone.
    EXPECT_EQ(doc->otherNames, 0);
    frame->mdiArea()->setActiveSubWindow(docSub);
    frame->ToolClick(QStringLiteral("IDM_MNUTOOLOPT"));
    EXPECT_EQ(doc->otherNames, 1);
    // The options dialog is asked for on both clicks, whichever window is active.
    EXPECT_EQ(shell.shown, 2);
}

// IDM_MNUVIEWTLB is clicked first; afterwards IDM_MNUTLB5 reads state 1, and each trigger flips
// the font toolbar's visibility.
TEST_F(MDIMainTest, ToolbarCommandsShowAndHideToolbars)
{
    auto frame = loadFrame();
    ssActTlb *tools = frame->ssActTlb();
    QToolBar *font = tools->toolbar(QStringLiteral("フォント"));
    ASSERT_NE(font, nullptr);
    frame->ToolClick(QStringLiteral("IDM_MNUVIEWTLB"));
    EXPECT_EQ(tools->state(QStringLiteral("IDM_MNUTLB5")), 1);
    tools->action(QStringLiteral("IDM_MNUTLB5"))->trigger();  // unchecks it
    EXPECT_FALSE(font->isVisible());
    tools->action(QStringLiteral("IDM_MNUTLB5"))->trigger();
    EXPECT_TRUE(font->isVisible());
}

// MainCaption keeps only the file names, cutting at a backslash or a slash, and joins them with
// full-width spaces; a path with no folder comes back whole, and GetPathFolder drops the last
// separator and the name.
TEST_F(MDIMainTest, CaptionNamesTheFilesWithoutTheirFolders)
{
    EXPECT_EQ(MDIMain::MainCaption(QStringLiteral("C:\\データ\\会社.qns"), QStringLiteral("/home/u/統一様式.stn")),
              QStringLiteral("Ostrel　　データ：会社.qns　　書式：統一様式.stn"));
    EXPECT_EQ(MDIMain::GetPathFileName(QStringLiteral("nofolder.qns")), QStringLiteral("nofolder.qns"));
    EXPECT_EQ(MDIMain::GetPathFolder(QStringLiteral("C:\\a\\b.stn")), QStringLiteral("C:\\a"));
}

// The stored face name is ＭＳ 明朝; where the IPAMincho face is installed, the list offers it under
// that name.
TEST_F(MDIMainTest, FontListOffersTheMinchoFaceUnderItsStoredName)
{
    auto frame = loadFrame();
    QComboBox *font = frame->ssActTlb()->combo(QStringLiteral("IDM_FONT"));
    ASSERT_NE(font, nullptr);
    ASSERT_GT(font->count(), 0);
    // Guarded, because the face may not be installed on the machine running the test.
    if (font->findText(QStringLiteral("IPAMincho")) >= 0) {
        EXPECT_EQ(font->currentText(), QStringLiteral("ＭＳ 明朝"));
    }
    // Sorted as the property window sorts them: letter case ignored.
    for (int i = 1; i < font->count(); ++i)
        EXPECT_LE(QString::compare(font->itemText(i - 1), font->itemText(i), Qt::CaseInsensitive), 0);
}

// The first frame hides 整列 and turns captions on, and MDIForm_Unload writes the layout file; a
// second frame reads both back, and after the file is overwritten with text that is not a layout,
// a third frame keeps 整列 shown.
TEST_F(MDIMainTest, ToolbarLayoutSurvivesARestartAndAForeignFileIsIgnored)
{
    {
        // Each frame lives in its own block, so it is destroyed before the next one is loaded.
        auto frame = loadFrame();
        frame->ssActTlb()->toolbar(QStringLiteral("整列"))->hide();
        frame->ssActTlb()->action(QStringLiteral("IDM_MNUVIEWTLBC"))->trigger();
        frame->MDIForm_Unload();
    }
    ASSERT_TRUE(QFile::exists(MDIMain::ToolbarLayoutFile()));
    {
        auto frame = loadFrame();
        // isVisibleTo asks whether the toolbar would show with the frame, since the frame itself
        // is never shown here.
        EXPECT_FALSE(frame->ssActTlb()->toolbar(QStringLiteral("整列"))->isVisibleTo(frame.get()));
        EXPECT_TRUE(frame->ssActTlb()->captionsShown());
    }
    QFile f(MDIMain::ToolbarLayoutFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a layout");
    f.close();
    auto frame = loadFrame();
    EXPECT_TRUE(frame->ssActTlb()->toolbar(QStringLiteral("整列"))->isVisibleTo(frame.get()));
}

// Shutdown with unsaved data and layout: the data prompt comes first, Cancel anywhere keeps the program
// open and writes nothing.
TEST_F(MDIMainTest, ShutdownAsksDataThenLayoutAndCancelKeepsSettingsUntouched)
{
    RecordingDataFiles data;
    RecordingLayoutFiles layout;
    frameCommands::setDataFiles(&data);
    frameCommands::setLayoutFiles(&layout);
    // A recent file is stored before loading, so the first recent caption reads "&1 x.qns"; an
    // unused slot keeps just its number, as "&4 " shows.
    mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("RecentFile"), QStringLiteral("1"), QStringLiteral("x.qns"));
    auto frame = loadFrame();
    EXPECT_EQ(frame->ssActTlb()->caption(QStringLiteral("IDM_MNUFILERECENT1")), QStringLiteral("&1 x.qns"));
    EXPECT_EQ(frame->ssActTlb()->caption(QStringLiteral("IDM_MNUSTYRECENT4")), QStringLiteral("&4 "));
    gCurrentDataFile = QStringLiteral("/data/会社.qns");
    const QString ini = platform::settings::fileForTitle(gAppTitle);
    // The settings file is snapshotted here so each cancelled close can be checked to have written
    // nothing to it.
    const QByteArray before = fileBytes(ini);
    ASSERT_FALSE(before.isEmpty());

    gDataChanged = true;
    gDesignChanged = true;
    // Each answer is taken by the next message box; Cancel at the data question stops the close
    // with a single prompt.
    prompts.answer(platform::vbCancel);
    EXPECT_FALSE(frame->close());
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text,
              QStringLiteral("/data/会社.qnsは変更されています。\r\n変更を保存しますか？\r\n\r\n"
                             "保存して閉じる[はい]/保存せずに閉じる[いいえ]/閉じない[ｷｬﾝｾﾙ]"));
    // The data question offers Yes, No and Cancel with the exclamation icon.
    EXPECT_EQ(prompts.shown()[0].style, platform::vbYesNoCancel + platform::vbExclamation);
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("Ostrel"));
    EXPECT_TRUE(gDataChanged && gDesignChanged);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(fileBytes(ini), before);

    prompts.clear();
    prompts.answer(platform::vbNo);
    // No to the data question, then Cancel at the layout question: two prompts, both changed flags
    // kept and no file written.
    prompts.answer(platform::vbCancel);
    EXPECT_FALSE(frame->close());
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("変更を保存しますか？")));
    // The layout question names the layout file, here Default.stn.
    EXPECT_TRUE(prompts.shown()[1].text.endsWith(QStringLiteral("Default.stnは変更されています。\r\n保存しますか?")));
    // The "No" before the cancel dropped nothing.
    EXPECT_TRUE(gDataChanged && gDesignChanged);
    EXPECT_EQ(fileBytes(ini), before);
    EXPECT_EQ(layout.overwrites + layout.savesAs + data.overwrites, 0);

    // Yes on the default layout saves it under a new name instead of overwriting it; the shutdown goes on.
    prompts.clear();
    prompts.answer(platform::vbNo);
    // Yes to the layout question on the default layout goes through save-as, not overwrite, and
    // the close completes and writes the settings file.
    prompts.answer(platform::vbYes);
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(layout.savesAs, 1);
    EXPECT_EQ(layout.overwrites, 0);
    EXPECT_NE(fileBytes(ini), before);
    // The recent lists go back as they were read.
    EXPECT_EQ(mdlRegControl::GetSetting(gAppTitle, QStringLiteral("RecentFile"), QStringLiteral("1")),
              QStringLiteral("x.qns"));
}

// Every question comes before any window closes. A cancel at any of them leaves every window open and
// visible, and the answers given to the documents' questions before it change nothing: the next quit
// asks them again. いいえ to the sheet's question stands: the next quit does not ask it.
TEST_F(MDIMainTest, ACancelledQuitLeavesEveryWindowAndEveryChangedMark)
{
    RecordingDataFiles data;
    RecordingLayoutFiles layout;
    frameCommands::setDataFiles(&data);
    frameCommands::setLayoutFiles(&layout);
    auto frame = loadFrame();
    auto *document = new FakeDocument(QStringLiteral("様式１"));
    auto *design = new FakeDesign;
    design->setWindowTitle(QStringLiteral("表紙"));
    frame->AddChildForm(document)->show();
    frame->AddChildForm(design)->show();
    // A QPointer turns null when its widget is deleted, so these show whether a window has been
    // destroyed.
    const QPointer<QWidget> documentAlive(document), designAlive(design);
    // Typed into 様式１ and not yet stored: the data question must know of it.
    document->pendingEdit = true;
    gSpreadChanged = true;
    gDesignChanged = true;

    const QString sheetQuestion = QStringLiteral("現在の都道府県特殊入力データは変更されています。保存しますか?");
    const struct {
        const char *what;
        // True where the sheet question is shown first, because gSpreadChanged is still set when
        // that row runs.
        bool sheetAsked;        // the sheet's question comes first
        QList<int> answers;
        // No to the sheet in the second row clears gSpreadChanged, so the rows after it expect no
        // sheet question.
        bool sheetChanged;      // after the quit
    } cancelled[] = {
        {"cancel at the sheet", true, {platform::vbCancel}, true},
        {"no to the sheet, cancel at the data", true, {platform::vbNo, platform::vbCancel}, false},
        {"cancel at the data", false, {platform::vbCancel}, false},
        {"no to the data, cancel at the layout", false, {platform::vbNo, platform::vbCancel}, false},
    };
    for (const auto &c : cancelled) {
        SCOPED_TRACE(c.what);
        prompts.clear();
        for (int answer : c.answers)
            prompts.answer(answer);
        EXPECT_FALSE(frame->close());
        ASSERT_EQ(prompts.shown().size(), c.answers.size());
        // The first prompt is the sheet question exactly in the rows that expect it.
        EXPECT_EQ(prompts.shown()[0].text == sheetQuestion, c.sheetAsked);
        EXPECT_EQ(gSpreadChanged, c.sheetChanged);
        // Every cancelled quit keeps the data and design marks, and every window stays alive and
        // visible.
        EXPECT_TRUE(gDataChanged && gDesignChanged);
        ASSERT_TRUE(documentAlive && designAlive);
        EXPECT_TRUE(document->isVisible());
        EXPECT_TRUE(design->isVisible());
        EXPECT_TRUE(frame->isVisible());
    }
    EXPECT_EQ(data.overwrites + layout.overwrites + layout.savesAs, 0);

    prompts.clear();
    // Two No answers, to the data and the layout questions, let the quit finish and clear every
    // changed flag.
    for (int i = 0; i < 2; ++i)
        prompts.answer(platform::vbNo);
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(prompts.shown().size(), 2);
    EXPECT_FALSE(gSpreadChanged || gDataChanged || gDesignChanged);
    // Delivering the posted deferred deletes is what destroys the windows; both QPointers are null
    // afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(documentAlive || designAlive);
}

TEST_F(MDIMainTest, AFailedSaveInTheDataPromptStopsTheShutdownBeforeTheLayoutPrompt)
{
    RecordingDataFiles data;
    // The save is made to fail, so Yes at the data question tries one overwrite, stops the close,
    // never reaches the layout question and keeps the data mark.
    data.saveSucceeds = false;
    frameCommands::setDataFiles(&data);
    auto frame = loadFrame();
    gDataChanged = true;
    gDesignChanged = true;
    prompts.answer(platform::vbYes);
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(data.overwrites, 1);
    EXPECT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(gDataChanged);
}

// Only gSpreadChanged is set here: Cancel shows the sheet question alone; then No clears the flag
// and the close completes.
TEST_F(MDIMainTest, ChangedSpecialInputSheetIsAskedAboutFirst)
{
    auto frame = loadFrame();
    gSpreadChanged = true;
    prompts.answer(platform::vbCancel);
    EXPECT_FALSE(frame->close());
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("現在の都道府県特殊入力データは変更されています。保存しますか?"));
    prompts.clear();
    prompts.answer(platform::vbNo);
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(gSpreadChanged);
}

// The recent lists keep four entries whatever they hold: only those naming a file are shown, and the
// layout list's submenu only when it has one.
TEST_F(MDIMainTest, TheRecentListsShowOnlyEntriesNamingAFile)
{
    mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("RecentFile"), QStringLiteral("1"), QStringLiteral("/d/a.qns"));
    mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("RecentFile"), QStringLiteral("3"), QStringLiteral("/d/c.qns"));
    auto frame = loadFrame();
    ssActTlb *tools = frame->ssActTlb();
    const auto shown = [tools](const QString &tool) { return tools->action(tool)->isVisible(); };

    // Emitting aboutToShow runs the menu's refresh without opening the menu.
    emit tools->menu(QStringLiteral("IDM_MNUFILE"))->aboutToShow();
    EXPECT_TRUE(shown(QStringLiteral("IDM_MNUFILERECENT1")));
    EXPECT_FALSE(shown(QStringLiteral("IDM_MNUFILERECENT2")));
    EXPECT_TRUE(shown(QStringLiteral("IDM_MNUFILERECENT3")));
    EXPECT_FALSE(shown(QStringLiteral("IDM_MNUFILERECENT4")));
    emit tools->menu(QStringLiteral("IDM_MNUSTYLE"))->aboutToShow();
    // No layout slot holds a file yet, so the recent-layout submenu stays hidden.
    EXPECT_FALSE(shown(QStringLiteral("IDM_MNURECENTSTYLE")));

    // A layout opened joins its list, which then shows.
    tools->setCaption(QStringLiteral("IDM_MNUSTYRECENT1"), QStringLiteral("&1 /d/x.stn"));
    emit tools->menu(QStringLiteral("IDM_MNUSTYLE"))->aboutToShow();
    EXPECT_TRUE(shown(QStringLiteral("IDM_MNURECENTSTYLE")));
    EXPECT_TRUE(shown(QStringLiteral("IDM_MNUSTYRECENT1")));
    EXPECT_FALSE(shown(QStringLiteral("IDM_MNUSTYRECENT2")));
}

// Closing while enlarged completes, leaves gTextZoomState at 2 with the tool's caption 文字拡大(&F),
// and the layout file is written.
TEST_F(MDIMainTest, ClosingWhileEnlargedSavesTheEnlargingFace)
{
    auto frame = loadFrame();
    frame->ToolClick(QStringLiteral("IDM_MNUVIEWFSIZE"));
    ASSERT_EQ(gTextZoomState, 1);
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(gTextZoomState, 2);
    EXPECT_EQ(frame->ssActTlb()->caption(QStringLiteral("IDM_MNUVIEWFSIZE")), QStringLiteral("文字拡大(&F)"));
    EXPECT_TRUE(QFile::exists(MDIMain::ToolbarLayoutFile()));
}

// SetUpdaterFolder points at a fresh, empty folder; No to the unsaved-data question then OK to the
// message that no updater is there leaves the data mark set and the frame open.
TEST_F(MDIMainTest, NoInTheUpdatePromptDropsTheDataOnlyWhenTheProgramClosesForTheUpdater)
{
    auto frame = loadFrame();
    gDataChanged = true;
    // No updater installed: nothing closes, so the edits stay marked.
    mdlCheckUpdate::SetUpdaterFolder(testsupport::TestEnvironment::freshFolder());
    prompts.answer(platform::vbNo);
    prompts.answer(platform::vbOK);
    frame->ToolClick(QStringLiteral("IDM_MNUUPDATE"));
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith(QStringLiteral("現在編集中のデータが保存されていません。")));
    EXPECT_EQ(prompts.shown()[1].text, mdlCheckUpdate::NoUpdaterMessage());
    EXPECT_TRUE(gDataChanged);
    EXPECT_TRUE(frame->isVisible());

    prompts.clear();
    // Cancel at the first question also keeps the data mark.
    prompts.answer(platform::vbCancel);
    frame->ToolClick(QStringLiteral("IDM_MNUUPDATE"));
    EXPECT_TRUE(gDataChanged);

    // An updater is installed, but the shutdown stops at the layout question: still marked.
    installFakeUpdater();
    gDesignChanged = true;
    prompts.clear();
    prompts.answer(platform::vbNo);
    prompts.answer(platform::vbCancel);
    frame->ToolClick(QStringLiteral("IDM_MNUUPDATE"));
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_TRUE(prompts.shown()[1].text.contains(QStringLiteral("保存しますか?")));
    EXPECT_TRUE(gDataChanged);
    EXPECT_FALSE(mdlCheckUpdate::IsUpdaterRequested());
    EXPECT_TRUE(frame->isVisible());

    // The shutdown goes through: the data question is not asked again and the updater is due.
    prompts.clear();
    // Two No answers let the program close: the data mark is cleared, the frame is hidden and the
    // updater is requested.
    prompts.answer(platform::vbNo);
    prompts.answer(platform::vbNo);
    frame->ToolClick(QStringLiteral("IDM_MNUUPDATE"));
    EXPECT_EQ(prompts.shown().size(), 2);
    EXPECT_FALSE(gDataChanged);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(mdlCheckUpdate::IsUpdaterRequested());
    // The request and the folder are reset so they do not carry into other tests.
    mdlCheckUpdate::CancelUpdaterRequest();
    mdlCheckUpdate::SetUpdaterFolder(QString());
}

TEST_F(MDIMainTest, DataWindowCommandOpensTheNavigatorsSelectedDocument)
{
    struct Navigator : frameCommands::NavigatorCommands {
        // The navigator reports the selected document's position as 7.
        int SelectedDocumentPosition() override { return 7; }  // 様式４
    } navigator;
    frameCommands::setNavigator(&navigator);
    FakeDocument *opened = nullptr;
    // The factory hands back the document it builds and also keeps it in opened, so the test can
    // check that it ran and how the new window was tagged.
    mdlControlform::registerDocumentWindow(6, [&opened] { return opened = new FakeDocument(QStringLiteral("様式４")); });
    auto frame = loadFrame();
    frame->ToolClick(QStringLiteral("IDM_MNUVIEWDATA"));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(mdlControlform::FormTag(opened), QStringLiteral("EIGYOU"));
}

// A window added while enlarged gets one ChangeSize call on arrival; after the zoom is toggled
// back, a new window gets none.
TEST_F(MDIMainTest, AWindowOpenedWhileEnlargedOpensEnlarged)
{
    auto frame = loadFrame();
    frame->ToolClick(QStringLiteral("IDM_MNUVIEWFSIZE"));
    auto *late = new FakeDocument(QStringLiteral("様式５"));
    frame->AddChildForm(late);
    EXPECT_EQ(late->changeSizes, 1);
    EXPECT_DOUBLE_EQ(gTextZoomFactor, 1.3);
    frame->ToolClick(QStringLiteral("IDM_MNUVIEWFSIZE"));
    auto *restored = new FakeDocument(QStringLiteral("変更届別表"));
    frame->AddChildForm(restored);
    EXPECT_EQ(restored->changeSizes, 0);
}

// ScaleForm multiplies the font and the size by gTextZoomFactor: 10 pt at 1.3 gives 13 pt and 400
// by 300 gives 520 by 390.
TEST_F(MDIMainTest, ScaleFormEnlargesFontAndSizeWithinTheScreen)
{
    QWidget form;
    QFont f = form.font();
    f.setPointSizeF(10);
    form.setFont(f);
    form.resize(400, 300);
    gTextZoomFactor = 1.3;
    mdlChangeSize::ScaleForm(&form);
    EXPECT_DOUBLE_EQ(form.font().pointSizeF(), 13.0);
    EXPECT_EQ(form.size(), QSize(520, 390));

    // At factor 1.0 a form of 100000 by 100000 is cut down to fit the screen's available area.
    form.resize(100000, 100000);
    gTextZoomFactor = 1.0;
    mdlChangeSize::ScaleForm(&form);
    const QRect screen = form.screen()->availableGeometry();
    EXPECT_LE(form.width(), screen.width());
    EXPECT_LE(form.height(), screen.height());

    form.resize(200, 100);
    // A 200 by 100 form at x -50 and y equal to the screen height is moved to x 0 and y height
    // minus 100.
    form.move(-50, screen.height());
    mdlChangeSize::KeepFormOnScreen(&form);
    EXPECT_EQ(form.pos(), QPoint(0, screen.height() - 100));
}

// The two windows are tiled side by side, then one above the other; the halves use integer
// division, so an odd width of 801 gives 400.
TEST_F(MDIMainTest, ArrangementCommandsPlaceTheChildWindows)
{
    auto frame = loadFrame();
    QMdiSubWindow *a = frame->AddChildForm(new FakeDocument(QStringLiteral("一")));
    QMdiSubWindow *b = frame->AddChildForm(new FakeDocument(QStringLiteral("二")));
    const QSize area = frame->mdiArea()->viewport()->size();

    frame->ToolClick(QStringLiteral("IDM_MNUWINTILEV"));  // side by side
    EXPECT_EQ(a->geometry(), QRect(0, 0, area.width() / 2, area.height()));
    EXPECT_EQ(b->geometry().left(), area.width() / 2);

    frame->ToolClick(QStringLiteral("IDM_MNUWINTILEH"));  // one above the other
    EXPECT_EQ(a->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    EXPECT_EQ(b->geometry().top(), area.height() / 2);
}

namespace {

// Sends the event straight to the widget, so its focus-in handling runs at once whether or not the
// window system moved focus.
void focusIn(QWidget *w)
{
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &in);
}

void focusOut(QWidget *w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &out);
}

// One KeyPress per character with key code 0 and the character as text, so a line edit inserts it;
// no key release is sent.
void type(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
    }
}

// Return carries "\r" as its text, as a real Enter keystroke would.
void pressEnter(QWidget *w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(w, &press);
}

// Records each font size applied and each position commit; accept is what CommitPositionBox
// returns, so a test can make the designer refuse a value.
struct RecordingDesigner : frameCommands::DesignerCommands {
    void ApplyFontSize(const QString &size) override { sizes << size; }
    bool CommitPositionBox(const QString &toolId, double cm) override
    {
        positions << qMakePair(toolId, cm);
        return accept;
    }
    QStringList sizes;
    QList<QPair<QString, double>> positions;
    bool accept = true;
};

}  // namespace

// Values from 75 to 500, with or without a percent sign, are committed and shown with one; out of
// range or not a number shows a message titled ズーム, and the box goes back to the text it held when
// focused.
TEST_F(MDIMainTest, ZoomBoxTakesSeventyFiveToFiveHundredPercent)
{
    auto frame = loadFrame();
    basMenuStatus::SetMenuMode(MenuModeDesigner);
    QLineEdit *zoom = frame->ssActTlb()->combo(QStringLiteral("IDM_MNUFMTZOOM"))->lineEdit();
    const struct {
        const char *typed;
        const char *shown;  // after the commit
        const char16_t *message;
    } cases[] = {{"150", "150%", nullptr},
                 {"150%", "150%", nullptr},
                 {"75", "75%", nullptr},
                 {"500", "500%", nullptr},
                 {"74", "100%", u"75 ～ 500%の間で入力してください"},
                 {"501", "100%", u"75 ～ 500%の間で入力してください"},
                 {"1.5.2", "100%", u"数値を入力してください。"},
                 {"%", "100%", u"数値を入力してください。"}};
    for (const auto &c : cases) {
        prompts.clear();
        // 100% is set before focus comes in, so it is the text the box goes back to after a
        // refused value.
        zoom->setText(QStringLiteral("100%"));
        focusIn(zoom);
        zoom->clear();
        type(zoom, QString::fromUtf8(c.typed));
        // An answer is queued only where a message is expected, since each box shown takes one.
        if (c.message)
            prompts.answer(platform::vbOK);
        pressEnter(zoom);
        EXPECT_EQ(zoom->text(), QString::fromUtf8(c.shown)) << c.typed;
        ASSERT_EQ(prompts.shown().size(), c.message ? 1 : 0) << c.typed;
        if (c.message) {
            EXPECT_EQ(prompts.shown()[0].text, QString::fromUtf16(c.message));
            EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("ズーム"));
        }
    }
}

// The size is held between 1 and 400 and rounded to two decimals (12.3456 becomes 12.35), letters
// are dropped as they are typed ("1a2" becomes "12"), and the shown text is what ApplyFontSize
// receives; no message is ever shown.
TEST_F(MDIMainTest, FontSizeBoxLimitsTheSizeAndLettersCannotBeTyped)
{
    RecordingDesigner designer;
    frameCommands::setDesigner(&designer);
    auto frame = loadFrame();
    basMenuStatus::SetMenuMode(MenuModeDesigner);
    QLineEdit *size = frame->ssActTlb()->combo(QStringLiteral("IDM_FONTSIZE"))->lineEdit();
    const struct {
        const char *typed;
        const char *shown;
    } cases[] = {{"0.3", "1"}, {"500", "400"}, {"10.5", "10.5"}, {"12.3456", "12.35"}, {"1a2", "12"}};
    for (const auto &c : cases) {
        focusIn(size);
        size->clear();
        type(size, QString::fromUtf8(c.typed));
        pressEnter(size);
        EXPECT_EQ(size->text(), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(designer.sizes.last(), QString::fromUtf8(c.shown)) << c.typed;
    }
    EXPECT_TRUE(prompts.shown().isEmpty());
}

// Leaving the box without typing commits nothing; Enter then leaving commits exactly once, with
// the value read as centimetres.
TEST_F(MDIMainTest, PositionBoxCommitsOnceAndOnlyWhenSomethingWasTyped)
{
    RecordingDesigner designer;
    frameCommands::setDesigner(&designer);
    auto frame = loadFrame();
    basMenuStatus::SetMenuMode(MenuModeDesigner);
    QLineEdit *x = frame->ssActTlb()->edit(QStringLiteral("IDM_MNUCTRLX"));
    x->setText(QStringLiteral("1.000"));

    focusIn(x);
    focusOut(x);
    EXPECT_TRUE(designer.positions.isEmpty());

    focusIn(x);
    x->clear();
    // Wide digits are typed as the narrow ones.
    type(x, QStringLiteral("２.5"));
    EXPECT_EQ(x->text(), QStringLiteral("2.5"));
    pressEnter(x);
    focusOut(x);
    ASSERT_EQ(designer.positions.size(), 1);
    EXPECT_EQ(designer.positions[0].first, QStringLiteral("IDM_MNUCTRLX"));
    EXPECT_DOUBLE_EQ(designer.positions[0].second, 2.5);

    // Typed and left: committed as well; a refusal puts the remembered text back.
    designer.accept = false;
    x->setText(QStringLiteral("2.500"));
    focusIn(x);
    // Typed and then left without Enter: committed too; the designer refuses, so the box shows the
    // text it held when focused.
    type(x, QStringLiteral("9"));
    focusOut(x);
    EXPECT_EQ(designer.positions.size(), 2);
    EXPECT_EQ(x->text(), QStringLiteral("2.500"));

    focusIn(x);
    x->clear();
    // "-." is not a number: the message titled with the box's name Ｘ(cm) is shown and the
    // remembered text returns.
    type(x, QStringLiteral("-."));
    prompts.answer(platform::vbOK);
    pressEnter(x);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("数値を入力してください。"));
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("Ｘ(cm)"));
    EXPECT_EQ(x->text(), QStringLiteral("2.500"));
}

// The first trigger gives every toolbar text beside its icons; the second returns all to icons
// only except 標準, which keeps its text.
TEST_F(MDIMainTest, CaptionCommandShowsCaptionsAndTheStandardToolbarKeepsThem)
{
    auto frame = loadFrame();
    ssActTlb *tools = frame->ssActTlb();
    QAction *captions = tools->action(QStringLiteral("IDM_MNUVIEWTLBC"));
    captions->trigger();
    for (QToolBar *bar : tools->toolbars())
        EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextBesideIcon) << bar->objectName().toStdString();
    captions->trigger();
    for (QToolBar *bar : tools->toolbars()) {
        const bool standard = bar->objectName() == QStringLiteral("標準");
        EXPECT_EQ(bar->toolButtonStyle(), standard ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly)
            << bar->objectName().toStdString();
    }
}

// The exit action runs the same shutdown as closing: the frame is hidden and the layout file
// written.
TEST_F(MDIMainTest, ExitCommandRunsTheShutdown)
{
    auto frame = loadFrame();
    frame->ssActTlb()->action(QStringLiteral("IDM_MNUFILEEXIT"))->trigger();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(QFile::exists(MDIMain::ToolbarLayoutFile()));
}

TEST_F(MDIMainTest, EditingKeysOfAnEntryWindowGoToItsCommandsWhereNoTextBoxTakesThem)
{
    auto frame = loadFrame();
    auto *doc = new FakeDocument(QStringLiteral("様式１"));
    auto *name = new QLineEdit(QStringLiteral("東京都港区"), doc);
    auto *other = new QPushButton(QStringLiteral("他"), doc);
    frame->mdiArea()->setActiveSubWindow(frame->AddChildForm(doc));
    frame->show();
    // The frame is made the active window so setFocus and key handling act as in a focused
    // program.
    QApplication::setActiveWindow(frame.get());
    basMenuStatus::SetMenuMode(8);
    basMenuStatus::EnableEditTools(true);
    // Sends both press and release to the widget, as one keystroke does.
    auto press = [](QWidget *w, int key, Qt::KeyboardModifiers mods) {
        QKeyEvent down(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(w, &down);
        QKeyEvent up(QEvent::KeyRelease, key, mods);
        QApplication::sendEvent(w, &up);
    };

    // Off a text box, Ctrl+C is the window's copy command.
    other->setFocus();
    // Focus on a button: Ctrl+C is the document's copy, run through the timer.
    press(other, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(turnEventLoopUntil([&] { return doc->copies == 1; }));

    // In a text box being edited, Ctrl+C and Delete stay the box's own, once each.
    name->setFocus();
    name->setSelection(0, 3);
    // Three characters are selected in the text box: Ctrl+C copies 東京都 to the clipboard and starts
    // no timer.
    press(name, Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(frame->TimerEdit()->isActive());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("東京都"));
    // Delete removes the selection, leaving 港区 with the cursor at the start.
    press(name, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(name->text(), QStringLiteral("港区"));
    // The menu's 削除 sends one Delete to the box.
    frame->ssActTlb()->action(QStringLiteral("IDM_MNUEDITDEL"))->trigger();
    EXPECT_EQ(name->text(), QStringLiteral("区"));

    // Disabled commands leave the keys alone.
    basMenuStatus::EnableEditTools(false);
    other->setFocus();
    press(other, Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(frame->TimerEdit()->isActive());
    EXPECT_EQ(doc->copies, 1);
}

// The Window menu ticks the active window's entry and no other, as the active window changes, as an
// entry is chosen (the active one's too) and as the active window's caption changes.
TEST_F(MDIMainTest, TheWindowMenuTicksTheActiveWindowAlone)
{
    auto frame = loadFrame();
    ssActTlb *tools = frame->ssActTlb();
    QList<QMdiSubWindow *> subs;
    for (const char16_t *caption : {u"メニュー", u"様式１", u"都道府県特殊入力ウィンドウ - "})
        subs << frame->AddChildForm(new FakeDocument(QString::fromUtf16(caption)));
    // Collects the window-list ids whose state is not 0; exactly one, the active window's title,
    // is expected each time.
    auto ticked = [tools] {
        QStringList out;
        for (const QString &id : tools->ids())
            if (tools->category(id) == ssActTlb::windowListCategory() && tools->state(id) != 0)
                out << id;
        return out;
    };
    auto caption = [&subs](int i) { return subs[i]->widget()->windowTitle(); };

    // Windows are activated out of their order of creation.
    for (int i : {0, 2, 1}) {
        frame->mdiArea()->setActiveSubWindow(subs[i]);
        EXPECT_EQ(ticked(), QStringList{caption(i)}) << i;
    }
    // The first window's entry is chosen twice, so choosing the entry of the window already active
    // must keep its tick.
    for (int i : {0, 0, 2}) {
        tools->action(caption(i))->trigger();
        EXPECT_EQ(frame->mdiArea()->currentSubWindow(), subs[i]);
        EXPECT_EQ(ticked(), QStringList{caption(i)}) << i;
    }
    // The entry follows the caption change: the new title is the ticked id.
    subs[2]->widget()->setWindowTitle(QStringLiteral("都道府県特殊入力ウィンドウ - a.spr"));
    EXPECT_EQ(ticked(), QStringList{QStringLiteral("都道府県特殊入力ウィンドウ - a.spr")});
    // A window that opens later: still one tick, on whichever window is active.
    frame->AddChildForm(new FakeDocument(QStringLiteral("様式４")));
    ASSERT_NE(frame->mdiArea()->currentSubWindow(), nullptr);
    EXPECT_EQ(ticked(), QStringList{frame->mdiArea()->currentSubWindow()->widget()->windowTitle()});
}

// The update settings dialog is centred on the screen for the size its longer text gives it, below
// the frame's menu bar where it fits there.
TEST_F(MDIMainTest, TheUpdateSettingsDialogIsCentredForItsOwnSize)
{
    auto frame = loadFrame();
    frame->show();
    QCoreApplication::processEvents();
    // While the runner is in scope, modal dialogs go to the script, which records the dialog's
    // geometry and rejects it.
    platform::ScriptedModals modals;
    platform::ScopedModalRunner scope(&modals);
    QRect seen;
    modals.script([&](QDialog &d) {
        seen = d.geometry();
        return int(QDialog::Rejected);
    });
    frame->ssActTlb()->action(QStringLiteral("IDM_MNUUPDATESETTING"))->trigger();
    // shown lists the object name of each dialog run, so exactly one dialog was opened.
    ASSERT_EQ(modals.shown(), QList<QString>{QStringLiteral("frmUpdateInterval")});

    QRect area = frame->screen()->availableGeometry();
    const QMenuBar *bar = frame->menuBar();
    // The global y just under the menu bar; the dialog must fit between it and the bottom of the
    // available area.
    const int below = bar->mapToGlobal(QPoint(0, bar->height())).y();
    ASSERT_GE(area.bottom() + 1 - below, seen.height());
    area.setTop(std::max(area.top(), below));
    // The expected place is the dialog's own size centred in the available area with its top
    // raised to below the menu bar.
    EXPECT_EQ(seen, platform::placement::CentreIn(seen.size(), area));
}

// Escape in a toolbar box gives the keyboard back to the active window: to the control that last had
// it, or, where that one is gone from view, to the window's first control that takes the keyboard,
// never to the bare window, where no key would answer.
TEST_F(MDIMainTest, EscapeInAToolbarBoxGivesTheKeyboardToAControlOfTheActiveWindow)
{
    auto frame = loadFrame();
    basMenuStatus::SetMenuMode(MenuModeDesigner);
    auto *doc = new FakeDocument(QStringLiteral("様式１"));
    auto *first = new QLineEdit(doc);
    auto *second = new QLineEdit(doc);
    second->move(0, 40);
    frame->mdiArea()->setActiveSubWindow(frame->AddChildForm(doc));
    frame->show();
    QApplication::setActiveWindow(frame.get());
    QLineEdit *x = frame->ssActTlb()->edit(QStringLiteral("IDM_MNUCTRLX"));
    // Moves focus to the X box and sends FocusIn to it as well, so the box's own focus-in handling
    // has run before Escape is pressed.
    const auto toTheBox = [&] {
        x->setFocus();
        focusIn(x);
    };
    // Sends Escape to the box and returns the widget that holds focus afterwards.
    const auto escape = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(x, &press);
        return QApplication::focusWidget();
    };

    second->setFocus();
    toTheBox();
    // The control focused before the box gets the keyboard back.
    EXPECT_EQ(escape(), second);
    // The control last used was hidden while the box had the keyboard: the first one left takes it.
    toTheBox();
    // The control last used is hidden while the box has the keyboard, so Escape gives it to the
    // first line edit instead.
    second->hide();
    EXPECT_EQ(escape(), first);
}
