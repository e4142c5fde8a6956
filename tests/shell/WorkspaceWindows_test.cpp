// The document windows with every subsystem installed: each opens visible, usable, inside the
// workspace and in front, whatever was open before it.
#include "data/FileCommandsFixture.h"
#include "layout/LayoutFixtures.h"
#include "sheets/frmSpread.h"
#include "shell/DesignFormMembers.h"
#include "shell/basMenuStatus.h"
#include "shell/frmMenu.h"
#include "support/EventLoopTurns.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <array>

using namespace filetest;

namespace {

class WorkspaceWindowsTest : public FileCommandTest {
protected:
    void SetUp() override
    {
        FileCommandTest::SetUp();
        // The default layout: two sheets, 表紙 and Sheet2.
        const QString layoutFile = root + u("y.stn");
        QFile f(layoutFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(layoutfixtures::fixture(layoutfixtures::Ver::V81));
        f.close();
        gAppOptions.DefStyleFile = layoutFile;
        for (const char *name : {"ShowMenuSide", "ShowMenuSideSheet"})
            mdlRegControl::SaveSetting(gAppTitle, u("Others"), QString::fromLatin1(name), u("1"));

        frameCommands::installSubsystems();
        // The roster shows its single-person editor when it opens; the user cancels it.
        modals.onUnscripted = [](QDialog &) {};
        choosers.cancel();  // the open at the end of the frame's load
        frame->MDIForm_Load();
        frameCommands::dataFiles().NewDataFile();
        ASSERT_NE(frameCommands::navigator().window(), nullptr);
    }
    void TearDown() override
    {
        gDataChanged = gDesignChanged = gSpreadChanged = false;
        for (QWidget *form : mdlControlform::LoadedForms())
            mdlControlform::UnloadForm(form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frameCommands::setMasters(nullptr);
        frameCommands::setPrint(nullptr);
        frameCommands::setShell(nullptr);
        frameCommands::setEntry(nullptr);
        frameCommands::setDesigner(nullptr);
        frameCommands::setSheets(nullptr);
        frameCommands::setImport(nullptr);
        FileCommandTest::TearDown();
    }

    QRect workspace() const { return QRect(QPoint(0, 0), frame->mdiArea()->viewport()->size()); }

    static QMdiSubWindow *subOf(QWidget *form)
    {
        return form ? qobject_cast<QMdiSubWindow *>(form->parentWidget()) : nullptr;
    }

    void openAndCloseTheRoster()
    {
        ASSERT_TRUE(mdlControlform::ShowDocumentForm(10));
        QMdiSubWindow *roster = subOf(mdlControlform::gDocumentForms[10].form);
        ASSERT_NE(roster, nullptr);
        ASSERT_TRUE(roster->isMaximized());
        roster->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Closing the roster may mark the data changed; that is not what is tried here.
        gDataChanged = false;
    }

    QWidget *open(int which)
    {
        switch (which) {
        case 0:
            EXPECT_TRUE(mdlControlform::ShowDocumentForm(0));
            return mdlControlform::gDocumentForms[0].form;
        case 1:
            frameCommands::designer().ShowDesignForm(sheetNames().value(0));
            for (QWidget *form : mdlControlform::LoadedForms())
                if (dynamic_cast<DesignFormMembers *>(form))
                    return form;
            return nullptr;
        default:
            frameCommands::sheets().mnuViewSpread_Click();
            return frmSpread::instance();
        }
    }

    // Visible, at least half the workspace wide and high, wholly inside it, active and in front.
    void expectUsableInFront(QWidget *form, const char *what)
    {
        SCOPED_TRACE(what);
        QMdiSubWindow *sub = subOf(form);
        ASSERT_NE(sub, nullptr);
        const QRect place = sub->geometry();
        const QRect area = workspace();
        EXPECT_TRUE(sub->isVisible() && form->isVisible());
        EXPECT_FALSE(sub->isMinimized());
        EXPECT_GE(place.width(), area.width() / 2);
        EXPECT_GE(place.height(), area.height() / 2);
        EXPECT_TRUE(area.contains(place)) << place.x() << "," << place.y() << " " << place.width() << "x"
                                          << place.height() << " in " << area.width() << "x" << area.height();
        EXPECT_EQ(frame->mdiArea()->currentSubWindow(), sub);
        EXPECT_EQ(frame->mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), sub);
    }
};

}  // namespace

TEST_F(WorkspaceWindowsTest, AfterTheMaximizedRosterEveryWindowOpensUsableAndInFront)
{
    const char *names[] = {"様式１", "design window", "special-input window"};
    std::array<int, 3> order{0, 1, 2};
    do {
        SCOPED_TRACE(testing::Message() << "order " << order[0] << order[1] << order[2]);
        openAndCloseTheRoster();
        QWidget *menu = frameCommands::navigator().window();
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(subOf(menu)->isMaximized());
        for (int which : order)
            expectUsableInFront(open(which), names[which]);
        for (QWidget *form : mdlControlform::LoadedForms())
            if (form != menu)
                mdlControlform::UnloadForm(form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (std::next_permutation(order.begin(), order.end()));

    // A second design window beside the first.
    open(1);
    frameCommands::designer().ShowDesignForm(sheetNames().value(1));
    QWidget *second = frame->ActiveForm();
    ASSERT_TRUE(dynamic_cast<DesignFormMembers *>(second));
    EXPECT_EQ(mdlControlform::FormTag(second), sheetNames().value(1));
    expectUsableInFront(second, "second design window");
}

// The next start reads what the navigator kept: after the roster it is still the navigator's own
// width, so the document windows open beside it.
TEST_F(WorkspaceWindowsTest, AfterTheRosterTheNavigatorKeepsItsOwnWidthForTheNextStart)
{
    QWidget *menu = frameCommands::navigator().window();
    const int ownWidth = subOf(menu)->width();
    openAndCloseTheRoster();
    ASSERT_TRUE(frameCommands::navigator().Close());
    EXPECT_EQ(mdlRegControl::GetSetting(gAppTitle, u("Others"), u("menuwidth"), QString()),
              QString::number(frmMenu::twips(ownWidth)));

    frameCommands::navigator().Show();
    expectUsableInFront(open(0), "様式１");
    const QRect navigator = subOf(frameCommands::navigator().window())->geometry();
    EXPECT_TRUE(workspace().contains(navigator));
    EXPECT_LE(navigator.right(), subOf(mdlControlform::gDocumentForms[0].form)->geometry().left());
}

// The sheet window opened by the navigator's button comes up in front, and stays there once the
// program's window is active again after the click (it may become so only then: the keyboard it gets
// back must be in the sheet, not in the button that opened it). Its first columns and its row
// numbers are not left under the navigator.
TEST_F(WorkspaceWindowsTest, TheSheetOpenedFromTheNavigatorsButtonStaysInFront)
{
    frame->show();
    QWidget elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    auto *menu = qobject_cast<frmMenu *>(frameCommands::navigator().window());
    ASSERT_NE(menu, nullptr);
    QPushButton *button = menu->cmdSprad;
    // The button the pointer goes down on is the one the window gives the keyboard to.
    button->setFocus(Qt::MouseFocusReason);
    const QPointF inside = button->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, inside, button->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, button->mapToGlobal(inside), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &release);
    // The sheet fills itself from a 1 ms timer once it is open.
    ASSERT_NE(frmSpread::instance(), nullptr);
    testsupport::turnEventLoopUntil([] { return frmSpread::instance() && frmSpread::instance()->filled(); });
    ASSERT_TRUE(frmSpread::instance()->filled());
    QApplication::setActiveWindow(frame.get());
    QCoreApplication::processEvents();
    expectUsableInFront(frmSpread::instance(), "special-input window");
    EXPECT_TRUE(frmSpread::instance()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(basMenuStatus::CurrentMenuMode(), int(MenuModeSpread));
}

// ウィンドウ > 重ねて表示 gives every window a usable size, the maximized sheet window too, and the
// sheet comes back at a usable size when it is shown again.
TEST_F(WorkspaceWindowsTest, CascadeGivesTheMaximizedSheetAUsableSize)
{
    QWidget *sheet = open(2);
    ASSERT_TRUE(subOf(sheet)->isMaximized());
    frame->ToolClick(u("IDM_MNUWINCASCADE"));
    const QSize half = workspace().size() / 2;
    for (QWidget *form : {sheet, frameCommands::navigator().window()}) {
        QMdiSubWindow *sub = subOf(form);
        EXPECT_FALSE(sub->isMaximized());
        EXPECT_TRUE(workspace().contains(sub->geometry()));
    }
    EXPECT_GE(subOf(sheet)->width(), half.width());
    EXPECT_GE(subOf(sheet)->height(), half.height());

    frameCommands::navigator().Show();
    expectUsableInFront(open(2), "special-input window shown again");
}

// A navigator the user widened past half the workspace keeps its width when a document opens beside
// it, as long as the document still has room; the document starts at its right edge.
TEST_F(WorkspaceWindowsTest, AWidenedNavigatorKeepsItsWidthBesideANewDocument)
{
    QMdiSubWindow *navigator = subOf(frameCommands::navigator().window());
    const int least = frmMenu::px(frmMenu::MinWidthTwips);
    const struct {
        const char *what;
        int width, kept;
    } cases[] = {
        {"seven tenths of the workspace", workspace().width() * 7 / 10, workspace().width() * 7 / 10},
        {"leaving the document less than its least width", workspace().width() - least / 2,
         workspace().width() - least},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        navigator->resize(c.width, navigator->height());
        QWidget *document = open(0);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(navigator->geometry(), QRect(0, 0, c.kept, workspace().height()));
        EXPECT_EQ(subOf(document)->geometry(),
                  QRect(c.kept, 0, workspace().width() - c.kept, workspace().height()));
    }
}
