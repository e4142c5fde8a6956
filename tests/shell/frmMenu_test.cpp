/*
 * Tests the navigator window (frmMenu) through the frame that hosts it. The fixture installs the
 * shell windows, plugs recording designer, print and entry command sinks into frameCommands, and
 * registers eleven document-window factories that log which index was opened. Each test fills
 * gDesignSheets, shows the navigator through frameCommands::navigator(), and drives it with
 * synthetic key, mouse and button events. It then checks the sheet list against the layout,
 * globals such as gCurrentSheetName and gDesignChanged, the prompts shown and the stored settings.
 * Any prompt answer must be queued with prompts.answer before the action that raises the prompt.
 */
#include "FrameFixture.h"

#include "layout/CDesignSheets.h"
#include "platform/widgets/Modal.h"
#include "shell/ShellWindows.h"
#include "shell/basMenuStatus.h"
#include "shell/mdlDesign.h"
#include "shell/frmMenu.h"
#include "shell/frmNewSheet.h"
#include "shell/ssActTlb.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace shelltest;

namespace {

// The expected texts are Japanese, so literals are decoded as UTF-8. fromLatin1 would turn each
// byte into a separate character and no comparison would match.
QString u(const char *s) { return QString::fromUtf8(s); }

// Design windows as the designer would keep them: open sheets by name, following renames.
struct FakeDesigner : frameCommands::DesignerCommands {
    // Names are compared with layout::sameKey rather than ==, so this sink agrees with the layout
    // about which names are the same sheet.
    bool IsDesignWindowOpen(const QString &name) override
    {
        for (const QString &open : openSheets)
            if (layout::sameKey(open, name))
                return true;
        return false;
    }
    // Rewrites each matching entry in place. This is what makes an open design window follow a
    // rename, so the test below can check that a sheet renamed to X still counts as open and
    // cannot be deleted.
    void SheetRenamed(const QString &oldName, const QString &newName) override
    {
        for (QString &open : openSheets)
            if (layout::sameKey(open, oldName))
                open = newName;
    }
    // Each designed name is appended, duplicates included, so a test can count how many routes
    // reached the designer.
    void ShowDesignForm(const QString &name) override { designed << name; }
    // Counted rather than flagged because loading the navigator may already unload once; tests
    // compare against the count taken after load.
    void UnloadPropertyWindow() override { ++propertyUnloads; }
    QStringList openSheets;
    QStringList designed;
    int propertyUnloads = 0;
};

// Counts preview and print calls separately, so the tests can check which sheet action each button
// or key is routed to.
struct FakePrint : frameCommands::PrintCommands {
    void mnuFilePreview_Click() override { ++previews; }
    void mnuFilePrint_Click() override { ++prints; }
    int previews = 0, prints = 0;
};

struct FakeEntry : frameCommands::EntryCommands {
    void ShowKihon() override { ++kihon; }
    // Keeps the argument of each call, so a test can check both how often it was called and with
    // which edit access.
    void ShowKihonKyokaInfo(bool editAccess) override { kyoka << editAccess; }
    int kihon = 0;
    QList<bool> kyoka;
};

QString setting(const char *section, const char *name)
{
    return mdlRegControl::GetSetting(gAppTitle, QString::fromLatin1(section), QString::fromLatin1(name),
                                     QStringLiteral("<none>"));
}

class NavigatorTest : public FrameTest {
protected:
    // The base fixture runs first, then the shell windows and the three sinks are installed before
    // any frame exists. The layout and the current sheet name are cleared so that each test starts
    // from an empty layout.
    void SetUp() override
    {
        FrameTest::SetUp();
        ShellWindows::install();
        frameCommands::setDesigner(&designer);
        frameCommands::setPrint(&print);
        frameCommands::setEntry(&entry);
        gDesignSheets().clear();
        gCurrentSheetName.clear();
        // The inclusive bound gives eleven factories: indices 0 to 9 for the ten listed documents
        // and index 10 for the roster opened by cmdSyoku. Each factory logs its index in opened
        // and returns a document tagged with that index.
        for (int i = 0; i <= 10; ++i)
            mdlControlform::registerDocumentWindow(i, [this, i] {
                opened << i;
                return new FakeDocument(mdlControlform::DocumentTag(i));
            });
    }
    void TearDown() override
    {
        // The print and entry sinks are fixture members, so they are detached here before the
        // fixture that owns them is destroyed.
        frameCommands::setPrint(nullptr);
        frameCommands::setEntry(nullptr);
        gDesignSheets().clear();
        FrameTest::TearDown();
    }

    void sheetsNamed(std::initializer_list<const char *> names)
    {
        // The layout is replaced, not extended. Each name is passed as both name arguments of Add.
        // Tests call this before showNavigator, so the list the navigator builds on show already
        // holds these sheets.
        gDesignSheets().clear();
        for (const char *n : names)
            gDesignSheets().Add(nullptr, 0, u(n), u(n));
    }

    // A loaded frame with the navigator shown.
    frmMenu *showNavigator()
    {
        // The frame is kept in the fixture so it outlives the navigator for the rest of the test.
        frame = loadFrame();
        frameCommands::navigator().Show();
        auto *menu = static_cast<frmMenu *>(frameCommands::navigator().window());
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. A null result will still crash the caller at its first use.
        EXPECT_NE(menu, nullptr);
        return menu;
    }

    // Reads the model side, in layout order. Tests compare it with SheetNodeTexts to prove that
    // the tree and the layout agree after each edit.
    QStringList layoutNames() const
    {
        QStringList out;
        for (const auto &sheet : gDesignSheets())
            out << sheet->Name;
        return out;
    }

    void key(QWidget *target, int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Only a press is sent. sendEvent delivers it synchronously, so the effects are visible as
        // soon as this returns.
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(target, &press);
    }

    void click(QTreeWidget *list, int row, bool twice = false)
    {
        // The point is the centre of the item's rectangle in viewport coordinates. The events go
        // to the viewport because that is where a tree view receives mouse input.
        const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
        QWidget *view = list->viewport();
        auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
            QMouseEvent e(type, at, view->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(view, &e);
        };
        // Press then release, with NoButton held on release. A double click adds DblClick and a
        // second release after the first pair, which is the order Qt itself delivers.
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        if (twice) {
            send(QEvent::MouseButtonDblClick, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, Qt::NoButton);
        }
    }

    // Renames the selected sheet in place through the frame's command, as a user typing text and Enter.
    void renameTo(frmMenu *menu, const QString &text)
    {
        // Editing is started through the frame's toolbar command rather than on the tree, so the
        // test also covers that route. The ASSERTs end only this helper, not the test.
        frame->ToolClick(QStringLiteral("IDM_MNUEDITSHEET"));
        ASSERT_TRUE(menu->labelEditing());
        QLineEdit *editor = nullptr;
        // The in-place editor is a QLineEdit child of the sheet tree's viewport. Only a visible
        // one counts, so an editor from an earlier rename that is still alive is skipped.
        for (QLineEdit *e : menu->ssTrv[1]->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        key(editor, Qt::Key_Return);
        // Posted events are flushed so the commit queued by Return runs. A DeferredDelete pass
        // then destroys the closed editor before the test goes on.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(menu->labelEditing());
    }

    void selectSheet(frmMenu *menu, const char *name)
    {
        // SetPrintNode takes a 1-based position. For "C" in A, B, C, indexOf gives 2 and the
        // position is 3. A missing name gives -1 + 1 = 0, which fails the assertion.
        const int position = menu->SheetNodeTexts().indexOf(u(name)) + 1;
        ASSERT_GT(position, 0) << name;
        menu->SetPrintNode(position);
    }

    std::unique_ptr<MDIMain> frame;
    FakeDesigner designer;
    FakePrint print;
    FakeEntry entry;
    QList<int> opened;
};

}  // namespace

// After show: ten documents in fixed order, the sheets in layout order, the first sheet selected
// and made current, and the navigator registered as the menu form and in the toolbar.
TEST_F(NavigatorTest, ListsTheTenDocumentsAndTheSheetsInOrder)
{
    sheetsNamed({"A", "B", "C"});
    frmMenu *menu = showNavigator();
    ASSERT_EQ(menu->ssTrv[0]->topLevelItemCount(), 10);
    EXPECT_EQ(menu->ssTrv[0]->topLevelItem(0)->text(0),
              u("様式１　　一般競争（指名競争）参加資格審査申請書（建設工事）"));
    EXPECT_EQ(menu->ssTrv[0]->topLevelItem(9)->text(0), u("変更届別表"));
    EXPECT_EQ(menu->SheetNodeTexts(), (QStringList{u("A"), u("B"), u("C")}));
    EXPECT_EQ(menu->SelectedSheetPosition(), 1);
    EXPECT_EQ(gCurrentSheetName, u("A"));
    EXPECT_EQ(menu->windowTitle(), u("メニュー"));
    EXPECT_EQ(mdlControlform::FormTag(menu), u("MENU"));
    EXPECT_TRUE(gMenuVisible);
    EXPECT_EQ(mdlControlform::MenuForm(), menu);
    EXPECT_TRUE(frame->ssActTlb()->exists(u("メニュー")));
    EXPECT_EQ(basMenuStatus::CurrentMenuMode(), MenuModeNavigatorData);
}

TEST_F(NavigatorTest, SheetListEdits)
{
    // A up; C down: order kept, layout marked changed.
    sheetsNamed({"A", "B", "C"});
    frmMenu *menu = showNavigator();
    // A is first and selected by default, so moving it up leaves the order as it was but still
    // sets gDesignChanged.
    menu->cmdSheetAction[2]->click();
    EXPECT_EQ(layoutNames(), (QStringList{u("A"), u("B"), u("C")}));
    EXPECT_TRUE(gDesignChanged);
    gDesignChanged = false;
    selectSheet(menu, "C");
    key(menu->ssTrv[1], Qt::Key_Down, Qt::AltModifier);  // only on the sheet tab
    EXPECT_FALSE(gDesignChanged);
    // Once the sheet tab is shown, Alt+Down on the last sheet C likewise changes no order but
    // marks the layout.
    menu->SelectTab(1);
    key(menu->ssTrv[1], Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(layoutNames(), (QStringList{u("A"), u("B"), u("C")}));
    EXPECT_TRUE(gDesignChanged);

    // B up: B first, still selected; delete it with OK, then with Cancel.
    selectSheet(menu, "B");
    key(menu->ssTrv[1], Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(layoutNames(), (QStringList{u("B"), u("A"), u("C")}));
    EXPECT_EQ(menu->SheetNodeTexts(), layoutNames());
    EXPECT_EQ(menu->SelectedSheetName(), u("B"));
    EXPECT_EQ(gCurrentSheetName, u("B"));

    // Cancel is queued before Delete raises the question. The prompt text and its OK/Cancel
    // buttons are checked, and the layout must be unchanged.
    prompts.answer(platform::vbCancel);
    key(menu->ssTrv[1], Qt::Key_Delete);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, u("Bを削除してよろしいですか？"));
    EXPECT_EQ(prompts.shown()[0].buttons(), platform::vbOKCancel);
    EXPECT_EQ(layoutNames(), (QStringList{u("B"), u("A"), u("C")}));

    // The flag is reset so that only this deletion can set it. cmdSheetAction[1] deletes the
    // selected B after OK.
    gDesignChanged = false;
    prompts.answer(platform::vbOK);
    menu->cmdSheetAction[1]->click();
    EXPECT_EQ(layoutNames(), (QStringList{u("A"), u("C")}));
    EXPECT_EQ(menu->SheetNodeTexts(), layoutNames());
    EXPECT_TRUE(gDesignChanged);
}

TEST_F(NavigatorTest, ASheetWithAnOpenDesignWindowCannotBeDeletedEvenAfterARename)
{
    sheetsNamed({"A", "B", "C", "menu"});
    frmMenu *menu = showNavigator();
    menu->SelectTab(1);
    // The design window is opened by entering the name in the designer sink directly, before the
    // delete attempt, so deletion is refused with an exclamation icon.
    designer.openSheets << u("B");
    selectSheet(menu, "B");
    prompts.answer(platform::vbOK);
    menu->DeleteSheet();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text,
              u("Bは開いているので削除できません。\rウィンドウを閉じてから削除して下さい。"));
    EXPECT_EQ(prompts.shown()[0].icon(), platform::vbExclamation);

    renameTo(menu, u("X"));
    EXPECT_EQ(layoutNames(), (QStringList{u("A"), u("X"), u("C"), u("menu")}));
    EXPECT_EQ(designer.openSheets, QStringList{u("X")});
    prompts.clear();
    prompts.answer(platform::vbOK);
    selectSheet(menu, "X");
    menu->DeleteSheet();
    ASSERT_EQ(prompts.shown().size(), 1);
    // Only the first sentence is compared: its 17 characters run from X through the first full
    // stop.
    EXPECT_EQ(prompts.shown()[0].text.left(17), u("Xは開いているので削除できません。"));
    EXPECT_TRUE(gDesignSheets().Exists(u("X")));

    // A sheet named like a window's tag is an ordinary sheet.
    prompts.clear();
    prompts.answer(platform::vbOK);
    // "menu" matches the navigator's own tag ignoring case, yet it is deleted after the normal
    // question.
    selectSheet(menu, "menu");
    menu->DeleteSheet();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, u("menuを削除してよろしいですか？"));
    EXPECT_EQ(layoutNames(), (QStringList{u("A"), u("X"), u("C")}));
}

TEST_F(NavigatorTest, RenamesAreCheckedIgnoringCaseAndNeverLoseASheet)
{
    sheetsNamed({"A", "B", "C"});
    frmMenu *menu = showNavigator();
    menu->SelectTab(1);
    selectSheet(menu, "B");

    // One OK is queued for the duplicate-name message. "a" equals the existing "A" ignoring case,
    // so the rename is refused and the list is left as it was.
    prompts.answer(platform::vbOK);
    gDesignChanged = false;
    renameTo(menu, u("a"));
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, u("同じ名前のシートが既に存在します。\r別の名前を入力して下さい。"));
    EXPECT_EQ(layoutNames(), (QStringList{u("A"), u("B"), u("C")}));
    EXPECT_EQ(menu->SheetNodeTexts(), layoutNames());
    // Starting a rename marks the layout changed, whatever it ends with.
    EXPECT_TRUE(gDesignChanged);

    // "b" differs from "B" only in case, so it names the same sheet and is accepted. The sheet
    // keeps position 2 and becomes current under its new spelling.
    renameTo(menu, u("b"));
    EXPECT_EQ(layoutNames(), (QStringList{u("A"), u("b"), u("C")}));
    EXPECT_EQ(menu->SheetNodeTexts(), layoutNames());
    EXPECT_EQ(menu->SelectedSheetPosition(), 2);
    EXPECT_EQ(gCurrentSheetName, u("b"));

    // An empty name changes nothing and raises no further prompt, so the count stays at one.
    renameTo(menu, QString());
    EXPECT_EQ(layoutNames(), (QStringList{u("A"), u("b"), u("C")}));
    EXPECT_EQ(prompts.shown().size(), 1);
}

TEST_F(NavigatorTest, NewSheetIsProposedAFreeNameAndInsertedBeforeTheSelectedSheet)
{
    // "シート1" and "シート3" are taken, so the name the dialog is expected to propose is "シート2", the
    // missing number in between.
    sheetsNamed({"シート1", "B", "シート3"});
    frmMenu *menu = showNavigator();
    menu->SelectTab(1);
    selectSheet(menu, "シート3");
    // While the scope lives, modal dialogs run this script instead of waiting for a user. The
    // script's return value stands as the dialog's result.
    platform::ScriptedModals modals;
    platform::ScopedModalRunner scope(&modals);
    QString proposed;
    modals.script([&proposed](QDialog &d) {
        auto &dialog = static_cast<frmNewSheet &>(d);
        proposed = dialog.txt->text();
        dialog.cmdInsert->click();
        return d.result();
    });
    gDesignChanged = false;
    // Insert opens the dialog. Its insert button places the new sheet before the selected "シート3",
    // and gDialogResult records 1.
    key(menu->ssTrv[1], Qt::Key_Insert);
    EXPECT_EQ(proposed, u("シート2"));
    EXPECT_EQ(layoutNames(), (QStringList{u("シート1"), u("B"), u("シート2"), u("シート3")}));
    EXPECT_EQ(menu->SheetNodeTexts(), layoutNames());
    EXPECT_TRUE(gDesignChanged);
    EXPECT_EQ(gDialogResult, 1);

    // 追加 appends; names that are empty or taken keep the dialog open with their message.
    modals.script([this](QDialog &d) {
        auto &dialog = static_cast<frmNewSheet &>(d);
        prompts.answer(platform::vbOK);
        prompts.answer(platform::vbOK);
        dialog.txt->setText(u("   "));
        dialog.cmdAdd->click();
        dialog.txt->setText(u("b"));
        dialog.cmdAdd->click();
        EXPECT_FALSE(d.isHidden() && d.result() == QDialog::Accepted);
        dialog.txt->setText(u("  末尾  "));
        dialog.cmdAdd->click();
        return d.result();
    });
    frame->ToolClick(QStringLiteral("IDM_MNUINSSHEET"));
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.shown()[0].text, u("シート名を入力して下さい"));
    EXPECT_EQ(prompts.shown()[1].text, u("同じ名前のシートが既に存在します\r別の名前にして下さい"));
    EXPECT_EQ(layoutNames().last(), u("末尾"));
    EXPECT_EQ(gDialogResult, 2);

    // Cancel adds nothing and marks nothing.
    gDesignChanged = false;
    modals.script([](QDialog &d) {
        static_cast<frmNewSheet &>(d).cmdCancel->click();
        return d.result();
    });
    // The count stays at five, the four sheets plus the one added above, and gDialogResult drops
    // to 0.
    menu->cmdSheetAction[0]->click();
    EXPECT_EQ(layoutNames().size(), 5);
    EXPECT_FALSE(gDesignChanged);
    EXPECT_EQ(gDialogResult, 0);
}

TEST_F(NavigatorTest, DocumentsOpenByEnterAlwaysAndByMouseInTheChosenMode)
{
    sheetsNamed({"A"});
    frmMenu *menu = showNavigator();
    // Double-click mode: a single click opens nothing, a double click and Enter do.
    gAppOptions.ShowDataDblClick = 1;
    // Rows are document indices, so row 2 would open index 2. In double-click mode a single click
    // opens nothing.
    click(menu->ssTrv[0], 2);
    EXPECT_TRUE(opened.isEmpty());
    click(menu->ssTrv[0], 3, true);
    EXPECT_EQ(opened, QList<int>{3});
    // SyncDataList selects the row for index 6, and Return opens it whatever the mouse mode is.
    menu->SyncDataList(6);
    key(menu->ssTrv[0], Qt::Key_Return);
    EXPECT_EQ(opened, (QList<int>{3, 6}));

    // Single-click mode: the release over a node opens it.
    gAppOptions.ShowDataDblClick = 0;
    opened.clear();
    click(menu->ssTrv[0], 1);
    EXPECT_EQ(opened, QList<int>{1});
    // nodeHit reports that the last release landed on a node.
    EXPECT_TRUE(menu->nodeHit());

    // The staff roster has no node: syncing to it changes nothing.
    menu->SyncDataList(4);
    // Index 4 selects position 5. Index 10 has no row, so that selection stays, while cmdSyoku
    // still opens index 10.
    menu->SyncDataList(10);
    EXPECT_EQ(menu->SelectedDocumentPosition(), 5);
    menu->cmdSyoku->click();
    EXPECT_EQ(opened.last(), 10);
}

TEST_F(NavigatorTest, AnEmptyLayoutIgnoresDesignDoubleClickAndRename)
{
    // A current sheet name is set before show, to prove that an empty layout leaves it untouched.
    gCurrentSheetName = u("前のシート");
    frmMenu *menu = showNavigator();
    menu->SelectTab(1);
    EXPECT_EQ(menu->ssTrv[1]->topLevelItemCount(), 0);
    // The design button and Return have no sheet to design, so designed must stay empty.
    menu->cmdAction[1]->click();
    key(menu->ssTrv[1], Qt::Key_Return);
    gDesignChanged = false;
    frame->ToolClick(QStringLiteral("IDM_MNUEDITSHEET"));
    EXPECT_FALSE(menu->labelEditing());
    EXPECT_FALSE(gDesignChanged);
    EXPECT_TRUE(designer.designed.isEmpty());
    EXPECT_EQ(gCurrentSheetName, u("前のシート"));
    prompts.answer(platform::vbOK);
    // With no sheet selected, moving up only raises the message asking for a sheet to be chosen.
    menu->MoveSheetUp();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, u("用紙を選択してください。"));
}

TEST_F(NavigatorTest, SheetButtonsAndKeysReachTheDesignerAndPrinting)
{
    sheetsNamed({"A", "B"});
    frmMenu *menu = showNavigator();
    menu->SelectTab(1);
    selectSheet(menu, "B");
    // With DblClick 0, a double click, Return and cmdAction[1] each design the selected sheet,
    // giving three entries for B.
    gAppOptions.DblClick = 0;
    click(menu->ssTrv[1], 1, true);
    key(menu->ssTrv[1], Qt::Key_Return);
    menu->cmdAction[1]->click();
    EXPECT_EQ(designer.designed, (QStringList{u("B"), u("B"), u("B")}));
    // With DblClick 1, a double click and Return preview instead, giving two previews.
    gAppOptions.DblClick = 1;
    click(menu->ssTrv[1], 0, true);
    key(menu->ssTrv[1], Qt::Key_Return);
    EXPECT_EQ(print.previews, 2);
    // These four buttons add two previews and two prints between them.
    for (int i : {0, 2, 3, 4})
        menu->cmdAction[i]->click();
    EXPECT_EQ(print.previews, 4);
    EXPECT_EQ(print.prints, 2);
    menu->cmdKihon->click();
    menu->cmdKyokaInfo->click();
    EXPECT_EQ(entry.kihon, 1);
    // The entry sink must have received edit access true.
    EXPECT_EQ(entry.kyoka, QList<bool>{true});
}

TEST_F(NavigatorTest, TabsFollowTheChangeButtonCtrlTabAndCallersAndSetTheMenuMode)
{
    sheetsNamed({"A"});
    frmMenu *menu = showNavigator();
    EXPECT_EQ(menu->ActivTabNo(), 0);
    // The tab bar is hidden, so only cmdTabChange, Ctrl+Tab and callers switch tabs. The unload
    // count is taken after load so that only later unloads are measured.
    EXPECT_TRUE(menu->tabMenu->tabBar()->isHidden());
    const int unloadsAtLoad = designer.propertyUnloads;
    menu->cmdTabChange->click();
    EXPECT_EQ(menu->ActivTabNo(), 1);
    EXPECT_EQ(basMenuStatus::CurrentMenuMode(), MenuModeNavigatorDesign);
    EXPECT_EQ(menu->cmdTabChange->text(), u(" 『書類入力・印刷』に切替 ≫"));
    EXPECT_TRUE(frame->ssActTlb()->isEnabled(QStringLiteral("IDM_MNUINSSHEET")));

    // Ctrl+Tab from the sheet tree returns to the document tab and switches the menu mode back.
    key(menu->ssTrv[1], Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(menu->ActivTabNo(), 0);
    EXPECT_EQ(basMenuStatus::CurrentMenuMode(), MenuModeNavigatorData);
    EXPECT_EQ(menu->cmdTabChange->text(), u(" 『書式デザイン・独自書式印刷』に切替 ≫"));
    // Back on the document tab, the property window goes.
    EXPECT_EQ(designer.propertyUnloads, unloadsAtLoad + 1);
    // Ctrl+Tab also works from a button, not only from the trees, and toggles forward to the sheet
    // tab.
    key(menu->cmdKihon, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(menu->ActivTabNo(), 1);

    EXPECT_EQ(frameCommands::navigator().SelectedDocumentPosition(), 1);
    EXPECT_EQ(frameCommands::navigator().ActivTabNo(), 0);
}

TEST_F(NavigatorTest, SyncListAndSetPrintNodeSelectSheets)
{
    sheetsNamed({"Alpha", "Beta", "Gamma"});
    frmMenu *menu = showNavigator();
    // The lookup ignores case: "beta" selects Beta, and the current name takes the layout's
    // spelling.
    menu->SyncList(u("beta"));
    EXPECT_EQ(menu->SelectedSheetPosition(), 2);
    EXPECT_EQ(gCurrentSheetName, u("Beta"));
    // An unknown name leaves the selection at 2.
    menu->SyncList(u("Delta"));
    EXPECT_EQ(menu->SelectedSheetPosition(), 2);
    frameCommands::navigator().SetPrintNode(3);
    EXPECT_EQ(gCurrentSheetName, u("Gamma"));
    // Position 9 is beyond the three sheets, so the selection stays at 3.
    frameCommands::navigator().SetPrintNode(9);
    EXPECT_EQ(frameCommands::navigator().SelectedSheetPosition(), 3);
}

TEST_F(NavigatorTest, ANarrowFrameWithNothingStoredStartsWithoutSideBySide)
{
    frame = loadFrame();
    frame->setWindowState(Qt::WindowNoState);
    frame->resize(900, 700);
    // A 900-pixel frame must fall below the 16500-twip width that the test takes as wide.
    ASSERT_LT(frmMenu::twips(frame->mdiArea()->viewport()->width()), 16500);
    frameCommands::navigator().Show();
    auto *menu = static_cast<frmMenu *>(frameCommands::navigator().window());
    // With nothing stored, both side-by-side boxes start unchecked and "0" is written for each.
    // The double-click box mirrors gAppOptions.DblClick.
    EXPECT_FALSE(menu->chkShowSideData->isChecked());
    EXPECT_FALSE(menu->chkShowSideSheet->isChecked());
    EXPECT_EQ(setting("Others", "ShowMenuSide"), u("0"));
    EXPECT_EQ(setting("Others", "ShowMenuSideSheet"), u("0"));
    EXPECT_TRUE(menu->chkDblClickSheet->isChecked() == (gAppOptions.DblClick == 1));

    // Each click writes its setting at once, and the double-click box also updates
    // gAppOptions.DblClick.
    menu->chkShowSideData->click();
    EXPECT_EQ(setting("Others", "ShowMenuSide"), u("1"));
    menu->chkDblClickSheet->click();
    EXPECT_EQ(gAppOptions.DblClick, 1);
    EXPECT_EQ(setting("Options", "DblClick"), u("1"));
}

TEST_F(NavigatorTest, AWideFrameOrStoredValuesAreTakenAsTheyAre)
{
    // A stored "0" is honoured even on a wide frame.
    mdlRegControl::SaveSetting(gAppTitle, u("Others"), u("ShowMenuSideSheet"), u("0"));
    mdlRegControl::SaveSetting(gAppTitle, u("Others"), u("ShowMenuSide"), u("x"));
    frame = loadFrame();
    frame->setWindowState(Qt::WindowNoState);
    frame->resize(1400, 900);
    ASSERT_GE(frmMenu::twips(frame->mdiArea()->viewport()->width()), 16500);
    frameCommands::navigator().Show();
    auto *menu = static_cast<frmMenu *>(frameCommands::navigator().window());
    // Not a check-box value: the box stays checked and nothing is written.
    EXPECT_TRUE(menu->chkShowSideData->isChecked());
    EXPECT_EQ(setting("Others", "ShowMenuSide"), u("x"));
    EXPECT_FALSE(menu->chkShowSideSheet->isChecked());
}

TEST_F(NavigatorTest, PlacementComesFromTheSettingsAndIsWrittenBackAtUnload)
{
    mdlRegControl::SaveSetting(gAppTitle, u("Others"), u("menuleft"), u("300"));
    mdlRegControl::SaveSetting(gAppTitle, u("Others"), u("menuwidth"), u("6000"));
    frmMenu *menu = showNavigator();
    QWidget *outer = menu->parentWidget();
    ASSERT_TRUE(outer->inherits("QMdiSubWindow"));
    // Left and width are stored in twips and converted by frmMenu::px. Top is 0 and the height
    // fills the workspace.
    EXPECT_EQ(outer->geometry(), QRect(frmMenu::px(300), 0, frmMenu::px(6000), frame->mdiArea()->viewport()->height()));

    // The floors: 2500 twips wide, then 7500 high. A resize arranges the controls a moment later.
    menu->tmrResize->stop();
    outer->resize(50, outer->height());
    EXPECT_TRUE(menu->tmrResize->isActive());
    EXPECT_EQ(menu->tmrResize->interval(), 1);
    EXPECT_EQ(outer->width(), frmMenu::px(2500));
    outer->resize(outer->width(), 120);
    EXPECT_EQ(outer->height(), frmMenu::px(7500));

    // After close, the geometry set here must come back in twips: 150, 4500 and 9000, with top 0.
    outer->setGeometry(frmMenu::px(150), 0, frmMenu::px(4500), frmMenu::px(9000));
    EXPECT_TRUE(frameCommands::navigator().Close());
    EXPECT_EQ(frameCommands::navigator().window(), nullptr);
    EXPECT_FALSE(gMenuVisible);
    EXPECT_EQ(setting("Others", "menuleft"), u("150"));
    EXPECT_EQ(setting("Others", "menuwidth"), u("4500"));
    EXPECT_EQ(setting("Others", "menuheight"), u("9000"));
    EXPECT_EQ(setting("Others", "menutop"), u("0"));
    // Only the presence of menumainheight is checked, not its value.
    EXPECT_NE(setting("Others", "menumainheight"), u("<none>"));
    // Closing also resets the menu mode and the frame title, and removes the toolbar entry.
    EXPECT_EQ(basMenuStatus::CurrentMenuMode(), MenuModeNoDocument);
    EXPECT_EQ(frame->windowTitle(), gAppTitle);
    EXPECT_FALSE(frame->ssActTlb()->exists(u("メニュー")));
}

TEST_F(NavigatorTest, CancelInTheSavePromptKeepsTheNavigatorOpen)
{
    frmMenu *menu = showNavigator();
    gDataChanged = true;
    gCurrentDataFile = u("会社.qns");
    // Unsaved data with a file name makes Close ask about saving. Cancel keeps the navigator, the
    // flag and gMenuVisible.
    prompts.answer(platform::vbCancel);
    EXPECT_FALSE(frameCommands::navigator().Close());
    EXPECT_EQ(frameCommands::navigator().window(), menu);
    EXPECT_TRUE(gDataChanged);
    EXPECT_TRUE(gMenuVisible);

    // No to the data, then the layout is asked about; its Cancel leaves the data unsaved and marked.
    gDesignChanged = true;
    prompts.answer(platform::vbNo);
    prompts.answer(platform::vbCancel);
    EXPECT_FALSE(frameCommands::navigator().Close());
    EXPECT_TRUE(gDataChanged);
    EXPECT_TRUE(gDesignChanged);
    // No to both questions closes the navigator and clears both change flags.
    prompts.answer(platform::vbNo);
    prompts.answer(platform::vbNo);
    EXPECT_TRUE(frameCommands::navigator().Close());
    EXPECT_FALSE(gDataChanged || gDesignChanged);
}

TEST_F(NavigatorTest, OpeningADocumentBesideTheNavigatorLoadsItWhenNeeded)
{
    frame = loadFrame();
    // The setting is written after the frame loads but before any document is shown, so
    // ShowDocumentForm reads it.
    mdlRegControl::SaveSetting(gAppTitle, u("Others"), u("ShowMenuSide"), u("1"));
    ASSERT_EQ(frameCommands::navigator().window(), nullptr);
    // Showing a document with side-by-side on creates the navigator at the workspace's top-left,
    // at full height, and leaves the document active.
    ASSERT_TRUE(mdlControlform::ShowDocumentForm(2));
    QWidget *menu = frameCommands::navigator().window();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->parentWidget()->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(menu->parentWidget()->height(), frame->mdiArea()->viewport()->height());
    EXPECT_EQ(frame->ActiveForm(), mdlControlform::gDocumentForms[2].form.data());
}

TEST_F(NavigatorTest, HintsFollowTheMouseAndThePaneOpensAndCloses)
{
    frmMenu *menu = showNavigator();
    // The enter event is sent straight to the widget, so the hint is set without moving a real
    // cursor.
    auto enter = [](QWidget *w) {
        QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(w, &e);
    };
    enter(menu->cmdSyoku);
    EXPECT_EQ(menu->lblMsg->text(), u("職員名簿を表示します。"));
    enter(menu->cmdTabChange);
    EXPECT_EQ(menu->lblMsg->text(), u("各種書類の印刷書式の確認や修正、また独自の書類を作成することができます。"));
    // Entering a list frame restores the default hint.
    enter(menu->fraList[0]);
    EXPECT_EQ(menu->lblMsg->text(), frmMenu::DefaultHint());
    // Action buttons and check boxes hint only while they can be used.
    menu->cmdAction[3]->setEnabled(false);
    enter(menu->cmdAction[3]);
    EXPECT_EQ(menu->lblMsg->text(), frmMenu::DefaultHint());
    menu->cmdAction[3]->setEnabled(true);
    enter(menu->cmdAction[3]);
    EXPECT_EQ(menu->lblMsg->text(), u("選択している書類の印刷プレビューを表示します。"));

    auto hintHeight = [menu] { return menu->splMenu->sizes().value(1); };
    const int before = hintHeight();
    // Each click toggles the hint pane, and ArrangeMenuControls applies the new size. Of the two
    // heights, one must be the open height.
    menu->rbnCloseHint->click();
    menu->ArrangeMenuControls();
    const int first = hintHeight();
    menu->rbnCloseHint->click();
    menu->ArrangeMenuControls();
    const int second = hintHeight();
    EXPECT_NE(first, second);
    EXPECT_TRUE(first == frmMenu::px(frmMenu::HintOpenTwips) || second == frmMenu::px(frmMenu::HintOpenTwips))
        << before << " " << first << " " << second;
    // When the second height is larger the pane ends up open and the button shows ×, otherwise ▲.
    // It never stays checked.
    EXPECT_EQ(menu->rbnCloseHint->text(), second > first ? u("×") : u("▲"));
    EXPECT_FALSE(menu->rbnCloseHint->isChecked());
}

TEST_F(NavigatorTest, TextZoomEnlargesTheListsAndTheHint)
{
    frmMenu *menu = showNavigator();
    const qreal list = menu->ssTrv[0]->font().pointSizeF();
    const qreal hint = menu->lblMsg->font().pointSizeF();
    const qreal button = menu->cmdKihon->font().pointSizeF();
    // Lists and hint grow by 1.3, within a tolerance of 0.01 points. Buttons keep their size.
    frame->ToolClick(QStringLiteral("IDM_MNUVIEWFSIZE"));
    EXPECT_NEAR(menu->ssTrv[0]->font().pointSizeF(), list * 1.3, 0.01);
    EXPECT_NEAR(menu->ssTrv[1]->font().pointSizeF(), list * 1.3, 0.01);
    EXPECT_NEAR(menu->lblMsg->font().pointSizeF(), hint * 1.3, 0.01);
    EXPECT_DOUBLE_EQ(menu->cmdKihon->font().pointSizeF(), button);
}

TEST_F(NavigatorTest, SheetNamesAndWindowTagsAreFoundIgnoringCase)
{
    sheetsNamed({"Sheet1", "様式１"});
    frmMenu *menu = showNavigator();
    ASSERT_NE(menu, nullptr);
    // Sheet names match ignoring case. The full-width "１" and the ASCII "1" are different names,
    // and an empty name matches nothing.
    EXPECT_TRUE(mdlDesign::ExistSheetName(u("sheet1")));
    EXPECT_TRUE(mdlDesign::ExistSheetName(u("様式１")));
    EXPECT_FALSE(mdlDesign::ExistSheetName(u("様式1")));
    EXPECT_FALSE(mdlDesign::ExistSheetName(QString()));
    // Window tags match ignoring case, and sheet names are not tags.
    EXPECT_TRUE(mdlDesign::ExistFormTag(u("menu")));
    EXPECT_TRUE(mdlDesign::ExistFormTag(u("Main")));
    EXPECT_FALSE(mdlDesign::ExistFormTag(u("Sheet1")));
}

// A navigator maximized with a document (the roster opens so) keeps its own width in the settings,
// and a width kept from a maximized navigator comes back leaving room for a document beside it.
TEST_F(NavigatorTest, TheNavigatorKeepsItsOwnWidthNeverAMaximizedOne)
{
    // The navigator is maximized before Close, yet the width stored must be its own width in
    // twips.
    frmMenu *menu = showNavigator();
    auto *outer = qobject_cast<QMdiSubWindow *>(menu->parentWidget());
    ASSERT_NE(outer, nullptr);
    const int ownWidth = outer->width();
    outer->showMaximized();
    ASSERT_TRUE(outer->isMaximized());
    EXPECT_TRUE(frameCommands::navigator().Close());
    EXPECT_EQ(setting("Others", "menuwidth"), QString::number(frmMenu::twips(ownWidth)));

    // 19200 twips is stored as the width. On show it must fit the workspace, leave at least
    // MinWidthTwips for a document, and stay no narrower than MinWidthTwips or the workspace.
    mdlRegControl::SaveSetting(gAppTitle, u("Others"), u("menuwidth"), u("19200"));
    frameCommands::navigator().Show();
    QWidget *again = frameCommands::navigator().window()->parentWidget();
    const QRect workspace(QPoint(0, 0), frame->mdiArea()->viewport()->size());
    EXPECT_TRUE(workspace.contains(again->geometry()));
    EXPECT_LE(again->width(), workspace.width() - frmMenu::px(frmMenu::MinWidthTwips));
    EXPECT_GE(again->width(), std::min(frmMenu::px(frmMenu::MinWidthTwips), workspace.width()));
}

// Cascade steps the windows down from the corner; the navigator keeps its size, so its buttons stay
// whole.
TEST_F(NavigatorTest, CascadeKeepsTheNavigatorsSize)
{
    // Side-by-side is on, so the document opens beside the navigator.
    mdlRegControl::SaveSetting(gAppTitle, u("Others"), u("ShowMenuSide"), u("1"));
    frmMenu *menu = showNavigator();
    QWidget *outer = menu->parentWidget();
    ASSERT_TRUE(mdlControlform::ShowDocumentForm(0));
    const QSize navigatorSize = outer->size();
    QWidget *document = mdlControlform::gDocumentForms[0].form->parentWidget();

    // After cascading, the navigator keeps its size at the origin. The document is stepped down
    // diagonally with x equal to y, stays inside the workspace, and cmdKihon is not squeezed below
    // its minimum size hint.
    frame->ToolClick(u("IDM_MNUWINCASCADE"));
    const QRect workspace(QPoint(0, 0), frame->mdiArea()->viewport()->size());
    EXPECT_EQ(outer->size(), navigatorSize);
    EXPECT_EQ(outer->pos(), QPoint(0, 0));
    EXPECT_TRUE(workspace.contains(document->geometry()));
    EXPECT_GT(document->x(), 0);
    EXPECT_EQ(document->x(), document->y());
    EXPECT_GE(menu->cmdKihon->width(), menu->cmdKihon->minimumSizeHint().width());
}
