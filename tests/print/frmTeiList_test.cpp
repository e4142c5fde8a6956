/*
 * Exercises frmTeiList, the dialog that edits gTeiList in the sprTei grid, against a 30-row list
 * set up before each test. The grid shows one entry per row from row 1, with headers in row 0,
 * Selected in column 1 and Kikan in column 2. OK writes the rows back to gTeiList and gTeiCount,
 * setting gDataChanged only when the list differs; reject leaves all three. Further tests cover
 * delete prompts, moving rows, the popup menu, Tab leaving the grid, and the refill of an active
 * SINSEI window on OK.
 */
#include "print/PrintWindowFixture.h"

#include "data/mdlInitialize.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "print/frmTeiList.h"
#include "shell/DocumentFormMembers.h"
#include "shell/MDIMain.h"
#include "shell/mdlControlform.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

using namespace printtest;
using platform::SpreadGrid;

namespace {

class TeiList : public PrintWindowTest {
protected:
    void SetUp() override
    {
        PrintWindowTest::SetUp();
        // Thirty rows: nine bodies, the rest empty.
        gTeiList.clear();
        for (int i = 0; i < 30; ++i) {
            TeiData t;
            // Nine named rows and 21 empty ones; entry 1 is marked Selected = -1, which the grid
            // shows as "1" in column 1 of row 2.
            if (i < 9)
                t.Kikan = QStringLiteral("機関%1").arg(i + 1);
            gTeiList.append(t);
        }
        gTeiCount = 30;
        gTeiList[1].Selected = -1;
    }
};

TEST_F(TeiList, TwoRowsAddedToThirtyStoreThirtyTwo)
{
    {
        frmTeiList dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("提出先リスト"));
        EXPECT_EQ(dialog.sprTei->maxRows(), 30);
        EXPECT_EQ(dialog.sprTei->text(1, 2), QStringLiteral("1"));
        EXPECT_EQ(dialog.sprTei->text(2, 0), QStringLiteral("提出先機関"));
        EXPECT_EQ(dialog.sprTei->text(3, 0), QStringLiteral("代表者"));
        EXPECT_FALSE(dialog.cmdUp->isEnabled());
        EXPECT_TRUE(dialog.cmdDown->isEnabled());
        // The two added rows are rows 31 and 32, and text in column 2 of row 32 becomes
        // gTeiList[31] after OK; a new dialog then shows all 32 rows.
        dialog.AddRow();
        dialog.AddRow();
        dialog.sprTei->setText(2, 32, QStringLiteral("新しい機関"));
        dialog.OK();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(gTeiCount, 32);
    ASSERT_EQ(gTeiList.size(), 32);
    EXPECT_EQ(gTeiList[31].Kikan, QStringLiteral("新しい機関"));
    EXPECT_EQ(gTeiList[1].Selected, -1);
    EXPECT_TRUE(gDataChanged);
    frmTeiList again;
    EXPECT_EQ(again.sprTei->maxRows(), 32);
}

TEST_F(TeiList, DeletingABlockOfRowsAsksOnce)
{
    frmTeiList dialog;
    // One prompt covers the block of rows 3 to 5. After OK, 27 rows remain and row 3 holds what
    // was row 6.
    dialog.sprTei->setSelection({-1, 3, -1, 5});
    prompts.answer(platform::vbOK);
    dialog.DeleteRow();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("3行目から5行目を削除します。よろしいですか？"));
    EXPECT_EQ(prompts.shown()[0].buttons(), platform::vbOKCancel);
    EXPECT_EQ(dialog.rowCount(), 27);
    EXPECT_EQ(dialog.sprTei->text(2, 3), QStringLiteral("機関6"));
    // One row, answered with Cancel: nothing changes.
    dialog.sprTei->clearSelection();
    // With no selection, the active cell's row is the one named in the prompt, and Cancel leaves
    // 27 rows.
    dialog.sprTei->setActiveCell(2, 4);
    prompts.answer(platform::vbCancel);
    dialog.DeleteRow();
    EXPECT_EQ(prompts.shown()[1].text, QStringLiteral("4行目を削除します。よろしいですか？"));
    EXPECT_EQ(dialog.rowCount(), 27);
}

TEST_F(TeiList, TheLastRowCannotBeDeleted)
{
    // A single remaining row is not deleted, and neither is a block covering both rows of a
    // two-row list.
    gTeiList.resize(1);
    gTeiCount = 1;
    frmTeiList dialog;
    prompts.answer(platform::vbOK);
    dialog.DeleteRow();
    EXPECT_EQ(prompts.shown().value(0).text, QStringLiteral("これ以上削除できません"));
    EXPECT_EQ(dialog.rowCount(), 1);
    // Nor can a block over every row.
    frmTeiList all;
    all.AddRow();
    all.sprTei->setSelection({-1, 1, -1, 2});
    prompts.answer(platform::vbOK);
    all.DeleteRow();
    EXPECT_EQ(prompts.shown().value(1).text, QStringLiteral("これ以上削除できません"));
    EXPECT_EQ(all.rowCount(), 2);
}

TEST_F(TeiList, MoveUpOnRowTwo)
{
    frmTeiList dialog;
    // Moving row 2 up swaps the two entries along with their Selected flags. The active row
    // follows to 1, where cmdUp turns off and a further MoveUp changes nothing.
    dialog.sprTei->setActiveCell(2, 2);
    dialog.MoveUp();
    EXPECT_EQ(dialog.sprTei->text(2, 1), QStringLiteral("機関2"));
    EXPECT_EQ(dialog.sprTei->text(1, 1), QStringLiteral("1"));
    EXPECT_EQ(dialog.sprTei->text(2, 2), QStringLiteral("機関1"));
    EXPECT_EQ(dialog.sprTei->text(1, 2), QStringLiteral("0"));
    EXPECT_EQ(dialog.sprTei->activeRow(), 1);
    EXPECT_FALSE(dialog.cmdUp->isEnabled());
    EXPECT_TRUE(dialog.cmdDown->isEnabled());
    dialog.MoveUp();  // row 1: nothing happens
    EXPECT_EQ(dialog.sprTei->text(2, 1), QStringLiteral("機関2"));
}

TEST_F(TeiList, CancelKeepsTheList)
{
    const QList<TeiData> before = gTeiList;
    frmTeiList dialog;
    dialog.AddRow();
    dialog.sprTei->setText(2, 1, QStringLiteral("変更"));
    dialog.reject();
    EXPECT_EQ(gTeiList, before);
    EXPECT_EQ(gTeiCount, 30);
    EXPECT_FALSE(gDataChanged);
}

TEST_F(TeiList, OnlyAnOkThatChangesTheListMarksTheData)
{
    // Rows added and deleted again, a cell pasted with what it held: the list is what it was.
    gDataChanged = false;
    {
        frmTeiList dialog;
        // The added row 31 is deleted again and row 3 gets its own text pasted back, so OK finds
        // the list unchanged, leaving gTeiCount at 30 and gDataChanged false.
        dialog.AddRow();
        dialog.sprTei->setActiveCell(2, 31);
        prompts.answer(platform::vbOK);
        dialog.DeleteRow();
        QApplication::clipboard()->setText(QStringLiteral("機関3"));
        dialog.sprTei->setActiveCell(2, 3);
        dialog.fncPaste();
        dialog.OK();
    }
    EXPECT_EQ(gTeiCount, 30);
    EXPECT_FALSE(gDataChanged);
    {
        frmTeiList dialog;
        // MoveDown from row 1 swaps entries 1 and 2, a real change, so OK marks the data.
        dialog.MoveDown();
        dialog.OK();
    }
    EXPECT_EQ(gTeiList[0].Kikan, QStringLiteral("機関2"));
    EXPECT_TRUE(gDataChanged);
}

TEST_F(TeiList, PopupOffersPasteOnlyWithText)
{
    frmTeiList dialog;
    // With an empty clipboard, paste is off; cut and row delete are on, and IDM_MNUPOPCOL is off
    // in this dialog.
    QApplication::clipboard()->clear();
    QMenu *menu = dialog.PopupMenu();
    auto action = [menu](const char *id) { return menu->findChild<QAction *>(QString::fromLatin1(id)); };
    ASSERT_TRUE(action("IDM_MNUPOPPASTE"));
    EXPECT_FALSE(action("IDM_MNUPOPPASTE")->isEnabled());
    EXPECT_TRUE(action("IDM_MNUPOPCUT")->isEnabled());
    EXPECT_TRUE(action("IDM_MNUEDITDELROW")->isEnabled());
    EXPECT_FALSE(action("IDM_MNUPOPCOL")->isEnabled());
    QApplication::clipboard()->setText(QStringLiteral("貼る"));
    dialog.PopupMenu();
    EXPECT_TRUE(action("IDM_MNUPOPPASTE")->isEnabled());
    // Delete empties the cells and keeps the clipboard.
    dialog.sprTei->setSelection({2, 1, 2, 2});
    EXPECT_EQ(dialog.fncDelete(), 0);
    EXPECT_EQ(dialog.sprTei->text(2, 1), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("貼る"));
}

// The grid keeps Tab for its cells; past its last cell Tab goes on to OK, and Shift+Tab before its
// first back to the last button that takes it, so that the list is stored without a mouse. Between
// cells Tab moves the active cell as before, in the editor too.
TEST_F(TeiList, TabLeavesTheGridOnlyPastItsEnds)
{
    // Key presses go straight to the widget through sendEvent, so the grid's own key handling
    // decides where focus goes.
    auto press = [](QWidget *w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(w, &e);
    };
    frmTeiList dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.activateWindow();
    QCoreApplication::processEvents();
    SpreadGrid *grid = dialog.sprTei;
    grid->setFocus(Qt::OtherFocusReason);
    // From column 2 of the last row, Tab first moves to column 3, and only the next Tab leaves for
    // cmdOK, with the active cell kept.
    grid->setActiveCell(2, 30);
    press(grid, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->activeCol(), 3);
    press(grid, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.cmdOK) << "Tab past the last cell";
    EXPECT_EQ(grid->activeCol(), 3);
    EXPECT_EQ(grid->activeRow(), 30);
    grid->setFocus(Qt::OtherFocusReason);
    // Ctrl+Home takes the active cell to row 1, where cmdUp is off, so Shift+Tab lands on cmdDown.
    press(grid, Qt::Key_Home, Qt::ControlModifier);
    ASSERT_EQ(grid->activeRow(), 1);
    EXPECT_FALSE(dialog.cmdUp->isEnabled());
    press(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog.cmdDown) << "Shift+Tab before the first cell, past the disabled 上に移動";
    EXPECT_EQ(grid->activeRow(), 1);
    // A text typed into the last cell and ended by Tab stays in the grid, the next Tab leaves it.
    grid->setFocus(Qt::OtherFocusReason);
    // In edit mode the Tab goes to the focused editor; it ends editing and returns focus to the
    // grid rather than leaving it.
    grid->setActiveCell(3, 30);
    grid->setEditMode(true);
    ASSERT_TRUE(grid->editMode());
    press(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(grid->editMode());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    press(grid, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.cmdOK);
}

// An application window that counts its list refills.
struct FakeSinsei : QWidget, DocumentFormMembers {
    bool InitComboList2() override
    {
        // Each refill adds one, so the test can check that OK asked the active window for exactly
        // one refill.
        ++refills;
        return true;
    }
    int refills = 0;
};

TEST_F(TeiList, OkClosesWithAndWithoutAnActiveWindow)
{
    // No main frame, no active window: stored, and closed.
    {
        frmTeiList dialog;
        dialog.OK();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // The application window refills its 申請先 list.
    MDIMain frame;
    mdlControlform::gMainForm = &frame;
    auto *sinsei = new FakeSinsei;
    // The window is tagged SINSEI and made the frame's active subwindow; gMainForm is cleared at
    // the end so later tests see no frame.
    mdlControlform::setFormTag(sinsei, QStringLiteral("SINSEI"));
    QMdiSubWindow *sub = frame.AddChildForm(sinsei);
    frame.mdiArea()->setActiveSubWindow(sub);
    ASSERT_EQ(frame.ActiveForm(), sinsei);
    frmTeiList dialog;
    dialog.OK();
    EXPECT_EQ(sinsei->refills, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    mdlControlform::gMainForm = nullptr;
}

}  // namespace
