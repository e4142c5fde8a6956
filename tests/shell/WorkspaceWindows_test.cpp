// The document windows with every subsystem installed: each opens visible, usable, inside the
// workspace and in front, whatever was open before it.
#include "data/FileCommandsFixture.h"
#include "layout/LayoutFixtures.h"
#include "sheets/frmSpread.h"
#include "shell/DesignFormMembers.h"
#include "shell/frmMenu.h"

#include <QCoreApplication>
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
