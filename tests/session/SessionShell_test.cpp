// The shell's windows as the user meets them: the navigator's width from the settings, the options
// dialog's pages turned by the keyboard, and the save question laid out in its box.

#include "SessionFixture.h"

#include "platform/widgets/MessageLines.h"
#include "platform/widgets/MessageWindow.h"
#include "platform/widgets/ScreenFit.h"
#include "shell/MdlRegistory.h"
#include "shell/frmOption.h"

#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QTabBar>
#include <QTabWidget>

using namespace sessionTest;

namespace {

class ShellSession : public Session {
protected:
    // The first start on a new file, what it asked forgotten.
    void startOnANewFile()
    {
        firstStartOnANewFile();
        prompts.shown.clear();
        modals.shown.clear();
    }
};

// The start-up questions answered from the keyboard, each a window that has the keyboard while it is
// open: afterwards the main window has it with nobody's help, as on a desktop where no window manager
// gives it back, and Alt+F opens the file menu.
TEST_F(ShellSession, TheMainWindowHasTheKeyboardAfterTheStartUpQuestions)
{
    step("first start");
    prompts.expect(u("アップデートファイルが公開されているか確認しますか"), platform::vbCancel);
    modals.on("frmUpdateInterval", [](QDialog &d) {
        activate(&d);
        static_cast<frmUpdateInterval &>(d).cmdOK->click();
        return d.result();
    });
    modals.on("frmFileOpen", [](QDialog &d) {
        activate(&d);
        d.findChild<QPushButton *>(QStringLiteral("cmdNew"))->click();
        return int(QDialog::Accepted);
    });
    start(false);
    expectKeyboardIn(frame.get(), "after the start-up questions");
    windowinput::systemKey(Qt::Key_F, QStringLiteral("f"), Qt::AltModifier);
    settle();
    QWidget *fileMenu = frame->ssActTlb()->menu(QStringLiteral("IDM_MNUFILE"));
    EXPECT_EQ(QApplication::activePopupWidget(), fileMenu);
    windowinput::systemKey(Qt::Key_Escape);
    windowinput::systemKey(Qt::Key_Escape);
    settle();
}

// A navigator widened on a large screen (its width stored as it closed) leaves the documents beside
// it half the workspace when the next start has a smaller one; a width the user gives it in the
// running session is kept.
TEST_F(ShellSession, ANavigatorWidthStoredOnALargerScreenLeavesTheDocumentsUsable)
{
    // As wide as the navigator could be made on a 1920-pixel screen, 2500 twips short of its width.
    MdlRegistory::Write(SettingValues::MenuWidth, QStringLiteral("26300"));
    startOnANewFile();
    QWidget *navigator = frameCommands::navigator().window();
    ASSERT_NE(navigator, nullptr);
    const QRect workspace = frame->mdiArea()->viewport()->rect();

    step("様式１ beside the navigator");
    openDocument(0);
    QWidget *sinsei = document(0);
    expectInFront(sinsei, "様式１ opened");
    const QRect menu = navigator->parentWidget()->geometry();
    const QRect form = sinsei->parentWidget()->geometry();
    EXPECT_LE(menu.width(), workspace.width() / 2) << rectText(menu) << " in " << rectText(workspace);
    EXPECT_GE(form.width(), workspace.width() - workspace.width() / 2) << rectText(form);
    EXPECT_GE(form.left(), menu.right()) << "the document lies beside the navigator, not over it";

    step("the navigator widened by the user");
    QWidget *menuFrame = navigator->parentWidget();
    const int widened = workspace.width() * 7 / 10;
    menuFrame->resize(widened, menuFrame->height());
    pump();
    openDocument(6);
    expectInFront(document(6), "様式４ opened");
    EXPECT_EQ(menuFrame->width(), widened) << "the width the user gave the navigator is kept";
    EXPECT_GE(document(6)->parentWidget()->geometry().left(), menuFrame->geometry().right());

    step("the navigator closed, then a new file");
    const QPointer<QWidget> closedNavigator = navigator;
    menuFrame->close();
    pump();
    ASSERT_TRUE(closedNavigator.isNull());
    modals.on("frmFileOpen", [](QDialog &d) {
        d.findChild<QPushButton *>(QStringLiteral("cmdNew"))->click();
        return int(QDialog::Accepted);
    });
    command("IDM_MNUFILEOPEN");
    pump();
    QWidget *again = frameCommands::navigator().window();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->parentWidget()->width(), widened) << "still the width the user gave it in this session";

    step("quit");
    EXPECT_TRUE(quit());
}

// After a new file the navigator has the keyboard in its list, and Tab goes down each tab as it is
// laid out.
TEST_F(ShellSession, TheNavigatorTakesTheKeyboardAndTabFollowsItsLayout)
{
    startOnANewFile();
    settle();
    auto *menu = qobject_cast<frmMenu *>(frameCommands::navigator().window());
    ASSERT_NE(menu, nullptr);
    expectKeyboardIn(menu->ssTrv[0], "the document list after a new file");
    key(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(menu->SelectedDocumentPosition(), 2) << "Down moved to 様式２";

    step("Tab through each tab");
    const QList<QWidget *> order[2] = {
        {menu->ssTrv[0], menu->chkShowSideData, menu->cmdKihon, menu->cmdKyokaInfo, menu->cmdSyoku, menu->cmdSprad,
         menu->cmdAction[3], menu->cmdAction[4], menu->cmdTabChange},
        {menu->ssTrv[1], menu->cmdSheetAction[0], menu->cmdSheetAction[1], menu->cmdSheetAction[2],
         menu->cmdSheetAction[3], menu->chkShowSideSheet, menu->chkDblClickSheet, menu->cmdAction[2],
         menu->cmdAction[0], menu->cmdAction[1], menu->cmdTabChange}};
    for (int tab = 0; tab < 2; ++tab) {
        SCOPED_TRACE(tab == 0 ? "document tab" : "sheet tab");
        if (tab == 1) {
            key(QApplication::focusWidget(), Qt::Key_Tab, QString(), Qt::ControlModifier);
            pump();
        }
        for (int i = 0; i < order[tab].size(); ++i) {
            EXPECT_EQ(QApplication::focusWidget(), order[tab][i])
                << "step " << i << ": the focus is on " << QApplication::focusWidget()->objectName().toStdString();
            key(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }

    step("Return presses the button Tab reached, as Space does");
    menu->cmdTabChange->setFocus(Qt::TabFocusReason);
    const int page = menu->tabMenu->currentIndex();
    key(menu->cmdTabChange, Qt::Key_Return);
    pump();
    EXPECT_NE(menu->tabMenu->currentIndex(), page) << "Return on 切替 turned the tab";

    step("quit");
    EXPECT_TRUE(quit());
}

// The hint pane's button ends the navigator's Tab chain on either tab: Space and Return press it
// there, as on any button, and Tab goes on round to the list, Shift+Tab back to the button.
TEST_F(ShellSession, TabGoesOnPastTheHintButtonThatSpaceAndReturnPress)
{
    startOnANewFile();
    settle();
    auto *menu = qobject_cast<frmMenu *>(frameCommands::navigator().window());
    ASSERT_NE(menu, nullptr);
    auto hintHeight = [menu] { return menu->splMenu->sizes().value(1); };
    for (int tab = 0; tab < 2; ++tab) {
        SCOPED_TRACE(tab == 0 ? "document tab" : "sheet tab");
        step(tab == 0 ? "the hint button on the document tab" : "the hint button on the sheet tab");
        if (tab == 1) {
            key(QApplication::focusWidget(), Qt::Key_Tab, QString(), Qt::ControlModifier);
            pump();
        }
        menu->cmdTabChange->setFocus(Qt::TabFocusReason);
        key(menu->cmdTabChange, Qt::Key_Tab);
        pump();
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(menu->rbnCloseHint))
            << "Tab from 切替 reached " << QApplication::focusWidget()->objectName().toStdString();

        struct Press {
            const char *what;
            int key;
            QString text;
        };
        const Press presses[] = {{"Space", Qt::Key_Space, QStringLiteral(" ")}, {"Return", Qt::Key_Return, QString()}};
        for (const Press &p : presses) {
            SCOPED_TRACE(p.what);
            const int before = hintHeight();
            key(QApplication::focusWidget(), p.key, p.text);
            pump();
            menu->ArrangeMenuControls();
            EXPECT_NE(hintHeight(), before) << "the hint pane neither opened nor closed";
            EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(menu->rbnCloseHint)) << "the button kept the keyboard";
        }

        key(QApplication::focusWidget(), Qt::Key_Tab);
        pump();
        EXPECT_EQ(QApplication::focusWidget(), menu->ssTrv[tab])
            << "Tab from the hint button reached " << QApplication::focusWidget()->metaObject()->className();
        key(QApplication::focusWidget(), Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        pump();
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(menu->rbnCloseHint))
            << "Shift+Tab from the list reached " << QApplication::focusWidget()->metaObject()->className();
    }

    step("quit");
    EXPECT_TRUE(quit());
}

// オプション: Ctrl+Tab and Ctrl+Shift+Tab turn the page from wherever the keyboard is, the buttons
// included, and the keyboard goes into the page shown; so does a click on a page's tab.
TEST_F(ShellSession, CtrlTabTurnsTheOptionsPagesWithTheKeyboard)
{
    startOnANewFile();

    step("オプション");
    modals.on("frmOption", [](QDialog &d) {
        auto &o = static_cast<frmOption &>(d);
        activate(&o);
        o.chkEasySpr->setFocus(Qt::OtherFocusReason);
        struct Turn {
            const char *what;
            std::function<QWidget *()> from;
            Qt::KeyboardModifiers mods;
            int page;
        };
        const Turn turns[] = {
            {"Ctrl+Tab from the first page's first box", [] { return QApplication::focusWidget(); }, Qt::ControlModifier, 1},
            {"Ctrl+Tab again", [] { return QApplication::focusWidget(); }, Qt::ControlModifier, 2},
            {"Ctrl+Shift+Tab", [] { return QApplication::focusWidget(); }, Qt::ControlModifier | Qt::ShiftModifier, 1},
            {"Ctrl+Tab from OK", [&o] { o.cmdOK->setFocus(Qt::TabFocusReason); return o.cmdOK; }, Qt::ControlModifier, 2},
            {"Ctrl+Shift+Tab from the tab headers", [&o] { o.tabOpt->tabBar()->setFocus(Qt::TabFocusReason); return o.tabOpt->tabBar(); },
             Qt::ControlModifier | Qt::ShiftModifier, 1},
            {"Ctrl+Shift+Tab past the first page", [&o] { o.tabOpt->setCurrentIndex(0); o.chkDblClick->setFocus(); return o.chkDblClick; },
             Qt::ControlModifier | Qt::ShiftModifier, 5},
            {"Ctrl+Tab past the last page", [] { return QApplication::focusWidget(); }, Qt::ControlModifier, 0},
        };
        for (const Turn &t : turns) {
            SCOPED_TRACE(t.what);
            QWidget *from = t.from();
            pump();
            const bool back = t.mods.testFlag(Qt::ShiftModifier);
            key(from, back ? Qt::Key_Backtab : Qt::Key_Tab, QString(), t.mods);
            pump();
            EXPECT_EQ(o.tabOpt->currentIndex(), t.page);
            expectKeyboardIn(o.fraTabPage[t.page], "the keyboard in the page shown");
        }
        // A click on a page's tab hands the keyboard over from the page before, too.
        {
            QTabBar *tabs = o.tabOpt->tabBar();
            windowinput::systemClick(tabs, tabs->tabRect(3).center());
            pump();
            EXPECT_EQ(o.tabOpt->currentIndex(), 3);
            expectKeyboardIn(o.fraTabPage[3], "the keyboard in the page clicked");
            windowinput::systemClick(tabs, tabs->tabRect(0).center());
            pump();
        }
        // What is typed next goes to the page: Space ticks the box that has the keyboard.
        auto *box = qobject_cast<QCheckBox *>(QApplication::focusWidget());
        EXPECT_NE(box, nullptr);
        if (box) {
            const bool ticked = box->isChecked();
            key(box, Qt::Key_Space, QStringLiteral(" "));
            EXPECT_NE(box->isChecked(), ticked) << "Space reached the page's box";
        }
        o.cmdCancel->click();
        return int(QDialog::Rejected);
    });
    command("IDM_MNUTOOLOPT");
    pump();

    step("quit");
    EXPECT_TRUE(quit());
}

// The question on a changed file names the file: its box keeps the name whole and breaks its lines
// only where Japanese allows, on this screen.
TEST_F(ShellSession, TheSaveQuestionIsLaidOutWithoutBreakingAWordOrTheFileName)
{
    startOnANewFile();

    step("save under a long folder");
    QString folder = documents;
    for (const char *name : {"令和６年度", "入札参加資格審査申請", "提出用データ（最終版）", "株式会社オストレル建設"})
        folder = QDir(folder).filePath(u(name));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString saved = QDir(folder).filePath(u("書類1.qns"));
    scriptSaveAs(saved);
    command("IDM_MNUFILESAVE");
    pump();
    ASSERT_EQ(gCurrentDataFile, saved);

    step("a change, then quit: the question");
    gKihonData.CorpName[0] = u("株式会社オストレル建設");
    gDataChanged = true;
    prompts.expect(u("は変更されています。"), platform::vbCancel);
    EXPECT_FALSE(quit());
    ASSERT_FALSE(prompts.shown.isEmpty());
    const platform::PromptRequest asked = prompts.shown.constFirst();

    // The box the user sees, on this screen.
    platform::MessageWindow box(asked);
    const QStringList lines = box.lblText->text().split(QLatin1Char('\n'));
    const QString kinsoku = u("、。）」』ぁぃぅぇぉっゃゅょァィゥェォッャュョー");
    for (const QString &line : lines) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_TRUE(line.isEmpty() || !kinsoku.contains(line.front())) << "a line begins with a mark";
        EXPECT_LE(box.lblText->fontMetrics().horizontalAdvance(line),
                  platform::availableArea(box).width()) << "wider than the screen";
    }
    EXPECT_EQ(lines.join(QString()), QString(asked.text).remove(u'\r').remove(u'\n'));
    EXPECT_TRUE(lines.contains(saved + u("は変更されています。")) || lines.contains(saved))
        << "the file name is kept whole: " << lines.join(u(" | ")).toStdString();
    EXPECT_TRUE(lines.contains(u("保存して閉じる[はい]/保存せずに閉じる[いいえ]/閉じない[ｷｬﾝｾﾙ]")))
        << lines.join(u(" | ")).toStdString();

    step("quit saving nothing");
    prompts.expect(u("は変更されています。"), platform::vbNo);
    EXPECT_TRUE(quit());
}

}  // namespace
