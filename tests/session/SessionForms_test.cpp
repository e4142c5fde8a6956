// The form windows walked with the keyboard alone, as the window system delivers the keys: menus
// opened by their letters from a grid and left again, the grid's hint and edit tools when the keyboard
// goes elsewhere, a letter a window's own label carries, the 有/無 options met by the keyboard, Tab and
// Shift+Tab over the cells the cursor may not enter and out of the grids, 様式３-３'s code table and
// 様式４'s code pickers used from the keys, where each window opens the keyboard, Enter on a button.

#include "SessionFixture.h"

#include "entry/application/frm3_5Taisyoku.h"
#include "entry/application/frmGyotaiCompany.h"
#include "entry/application/frmJVTyousyo.h"
#include "entry/application/frmKojiUti.h"
#include "entry/application/frmSikakuSyokuin.h"
#include "entry/company/frmAreaCode.h"
#include "entry/common/DocumentForm.h"
#include "entry/common/PaperPage.h"
#include "entry/common/StripPage.h"
#include "entry/common/TitleBox.h"
#include "entry/company/frmSelectAddress.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QTreeWidget>

using namespace sessionTest;
using windowinput::systemKey;

namespace {

// Fixture for every test below: each starts from a first start on a new file, then clears the
// records of prompts and modal windows so a test sees only what its own keys cause.
class SessionForms : public Session {
protected:
    void SetUp() override
    {
        // The base fixture must be set up before the first start can run in it.
        Session::SetUp();
        firstStartOnANewFile();
        // The first start may already show prompts or dialogs; clearing both records keeps those
        // out of checks such as the empty prompt list at the end of
        // ClosingAWindowGivesTheKeyboardToTheWindowNowInFront.
        prompts.shown.clear();
        modals.shown.clear();
    }

    // Keys pressed one after another, each as the window system delivers it.
    static void keys(std::initializer_list<int> list)
    {
        // Each key goes through systemKey on its own with no text, so these suit navigation keys
        // such as arrows, Escape and Return without a typed character.
        for (int k : list)
            systemKey(k);
    }
    // Maps each character to its key code and sends the character as its text: a digit d gives
    // Qt::Key_0 + d, so "7" is Key_7; a letter is upper-cased and offset from Key_A, so "f" gives
    // 'F' - 'A' = 5, that is Key_F, with text "f". The tests type only digits and letters.
    static void typeKeys(const QString &text)
    {
        for (QChar c : text)
            systemKey(c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A + (c.toUpper().unicode() - u'A'), QString(c));
    }
    // A document opened from the navigator, in front.
    template <class Form>
    Form *openForm(int index)
    {
        // The cast is unchecked, so the index must be a document whose window really is a Form.
        openDocument(index);
        auto *form = static_cast<Form *>(document(index));
        expectInFront(form, "opened");
        return form;
    }
    // The roster opens its single-person editor on an empty roster: cancelled.
    void cancelRosterEditor()
    {
        // Must be registered before document 10 is opened, since the editor comes up while it
        // opens; the handler presses 取消 on the dialog and returns Rejected as its result.
        modals.on("frmMeiboMasterSingle", [](QDialog &d) {
            static_cast<frmMeiboMasterSingle &>(d).cmdCancel_Click();
            return int(QDialog::Rejected);
        });
    }
    // Looks a menu up by its command id in the frame's action toolbar.
    QMenu *menu(const char *id) const { return frame->ssActTlb()->menu(QString::fromLatin1(id)); }
    // The hint is whatever the status bar is showing now; an empty string means no hint.
    QString hint() const { return frame->stBarMain()->currentMessage(); }
    // True only when both the 編集 menu and its copy command are enabled, so a window that shuts
    // either one counts as having no edit tools.
    bool editTools() const
    {
        return frame->ssActTlb()->isEnabled(QStringLiteral("IDM_MNUEDIT")) &&
               frame->ssActTlb()->isEnabled(QStringLiteral("IDM_MNUEDITCOPY"));
    }
    // In the open menu, Down until the entry with this text is the active one, then Return.
    static void chooseInMenu(QMenu *open, const QString &text)
    {
        // A failed ASSERT returns from this helper at once, so no keys go anywhere when another
        // popup, or none, is open.
        ASSERT_EQ(QApplication::activePopupWidget(), open);
        // Down is pressed at most once per entry, so a text the menu lacks ends the loop instead
        // of cycling for ever; it stops as soon as the active entry carries the text, e.g. after
        // three Downs if that entry is the third one lit.
        for (int i = 0; i < open->actions().size() && (!open->activeAction() || open->activeAction()->text() != text); ++i)
            systemKey(Qt::Key_Down);
        ASSERT_TRUE(open->activeAction() && open->activeAction()->text() == text) << text.toStdString();
        // Return with its "\r" text triggers the active entry, and the pump lets the window switch
        // it causes finish before the caller checks focus.
        systemKey(Qt::Key_Return, QStringLiteral("\r"));
        pump();
    }
};

TEST_F(SessionForms, MenusOpenedByTheirLettersFromTheWorkSplitGridGiveItTheKeyboardBack)
{
    step("様式２: two amounts typed");
    // Document 1 is 様式２; openForm has already checked that it is in front.
    auto *koji = openForm<frmKojiUti>(1);
    platform::SpreadGrid *grid = koji->ssKoji;
    expectKeyboardIn(grid, "様式２'s grid");
    // The grid opens on its heading row; Down moves to the first amount row, so the "7" and Return
    // that follow land in Kingaku(1, 1).
    keys({Qt::Key_Down});
    typeKeys(QStringLiteral("7"));
    systemKey(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(gKojiUtiList[0].Kingaku(1, 1), 7);
    // The cell's hint and the edit tools are recorded as present here so their survival after the
    // menu means something.
    EXPECT_FALSE(hint().isEmpty());
    EXPECT_TRUE(editTools());

    step("Alt+F opens the file menu; Escape gives the grid the keyboard back");
    systemKey(Qt::Key_F, QStringLiteral("f"), Qt::AltModifier);
    // Settling lets the popup open before activePopupWidget is read.
    settle();
    EXPECT_EQ(QApplication::activePopupWidget(), menu("IDM_MNUFILE"));
    // The edit tools stay as the grid had them while the menu is open.
    EXPECT_TRUE(editTools());
    // The first Escape closes the menu and leaves its title lit, the second leaves the menu bar.
    systemKey(Qt::Key_Escape);
    systemKey(Qt::Key_Escape);
    pump();
    // No popup is left open after the two Escapes.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    expectKeyboardIn(grid, "after Escape from the file menu");
    EXPECT_FALSE(hint().isEmpty()) << "the cell's hint is gone";
    typeKeys(QStringLiteral("8"));
    systemKey(Qt::Key_Return, QStringLiteral("\r"));
    // Return after 7 moved the cursor down a row, so this amount lands in Kingaku(1, 2) and the
    // next one in Kingaku(1, 3).
    EXPECT_EQ(gKojiUtiList[0].Kingaku(1, 2), 8);
    EXPECT_TRUE(editTools());

    step("Alt+F while a cell is being typed: the typing waits and is kept");
    typeKeys(QStringLiteral("9"));
    // The digit must leave the cell in edit mode, or the check that Alt+F keeps the typing would
    // prove nothing.
    ASSERT_TRUE(grid->editMode());
    systemKey(Qt::Key_F, QStringLiteral("f"), Qt::AltModifier);
    settle();
    EXPECT_EQ(QApplication::activePopupWidget(), menu("IDM_MNUFILE"));
    systemKey(Qt::Key_Escape);
    systemKey(Qt::Key_Escape);
    pump();
    expectKeyboardIn(grid, "after Escape, in the cell being typed");
    // The cell's editor survives the menu round, so the 9 typed before it is still pending.
    EXPECT_TRUE(grid->editMode());
    systemKey(Qt::Key_Return, QStringLiteral("\r"));
    // Only now, after Return, is the pending 9 stored.
    EXPECT_EQ(gKojiUtiList[0].Kingaku(1, 3), 9);

    step("ウィンドウ > メニュー from the keys: the grid loses the keyboard, its hint and its edit tools");
    // The hint is present before the switch, so the empty hint below is caused by moving to
    // another window.
    ASSERT_FALSE(hint().isEmpty());
    systemKey(Qt::Key_W, QStringLiteral("w"), Qt::AltModifier);
    // The menu entry for the navigator carries its window's title, so it is found by that text.
    chooseInMenu(menu("IDM_MNUWINDOW"), frameCommands::navigator().window()->windowTitle());
    EXPECT_NE(frame->mdiArea()->activeSubWindow()->widget(), koji);
    QWidget *focus = QApplication::focusWidget();
    // Neither the grid nor any child of it (such as a cell's editor) may keep focus once another
    // window is in front.
    EXPECT_FALSE(focus && (focus == grid || grid->isAncestorOf(focus)));
    EXPECT_EQ(hint(), QString());
    EXPECT_FALSE(editTools());

    step("ウィンドウ > 様式２ brings the keyboard back to the grid; Ctrl+W closes the window");
    systemKey(Qt::Key_W, QStringLiteral("w"), Qt::AltModifier);
    chooseInMenu(menu("IDM_MNUWINDOW"), koji->windowTitle());
    expectKeyboardIn(grid, "back in 様式２");
    EXPECT_TRUE(editTools());
    // The guarded pointer turns null when 様式２ is deleted, so closing is detected without touching
    // a freed window.
    QPointer<QWidget> alive(koji);
    systemKey(Qt::Key_W, QStringLiteral("w"), Qt::ControlModifier);
    pump();
    EXPECT_TRUE(alive.isNull()) << "Ctrl+W left 様式２ open";
}

// A menu opened by its letter and closed again by Escape, Escape leaves the keyboard where it was in
// each window's grid: the current cell stays lit, an arrow key moves it and typing goes into it.
TEST_F(SessionForms, AMenuClosedByEscapeLeavesTheKeyboardInTheGrid)
{
    // One row per grid: the navigator's document index, the grid's object name and, for a grid on
    // a page not shown at first, the key of that page's toolbar button.
    const struct {
        const char *what;
        int document;
        const char *grid;
        const char *page;  // the toolbar button of the grid's page, if any
    } cases[] = {
        {"様式１ 完工高", 0, "ssKojidaka", "kanko"},
        {"様式２", 1, "ssKoji", nullptr},
        {"様式３-２", 3, "ssSikaku", nullptr},
        {"職員名簿", 10, "ssMeibo", nullptr},
    };
    for (const auto &c : cases) {
        step(c.what);
        SCOPED_TRACE(c.what);
        // Document 10 is the roster, whose single-person editor has to be cancelled as the window
        // opens.
        if (c.document == 10)
            cancelRosterEditor();
        openDocument(c.document);
        auto *form = static_cast<DocumentForm *>(document(c.document));
        expectInFront(form, "opened");
        // 様式１'s 完工高 grid is on a page of its own, shown by clicking its toolbar button before the
        // grid is looked up.
        if (c.page) {
            clickTool(form->tlb, form->Button(QString::fromLatin1(c.page)));
            pump();
        }
        // The grid is found by the object name in the table; a missing name fails the case at
        // once.
        auto *grid = form->findChild<platform::SpreadGrid *>(QString::fromLatin1(c.grid));
        ASSERT_NE(grid, nullptr);
        // Focus is set on the grid directly, so each case starts in its grid wherever the window
        // itself put the keyboard.
        grid->setFocus(Qt::TabFocusReason);
        pump();
        expectKeyboardIn(grid, "the grid");
        // 編集, ファイル and 表示 are each opened by their letter, in both ways Alt can be pressed.
        for (const auto &[letter, id] : {std::pair{Qt::Key_E, "IDM_MNUEDIT"}, std::pair{Qt::Key_F, "IDM_MNUFILE"},
                                         std::pair{Qt::Key_V, "IDM_MNUVIEW"}}) {
            SCOPED_TRACE(id);
            // A window with no clipboard commands leaves 編集 shut.
            if (!menu(id)->menuAction()->isEnabled())
                continue;
            // Alt held with the letter, or Alt pressed alone and then the letter.
            for (const bool altAlone : {false, true}) {
                SCOPED_TRACE(altAlone ? "Alt, then the letter" : "Alt with the letter");
                // The row is taken before the menu opens so the check after it is relative: row 4
                // must go to 5 on Down and back to 4 on Up.
                const int row = grid->activeRow();
                if (altAlone) {
                    // Alt alone is sent as a key with no text, the window given time to react, and
                    // then the letter without a modifier.
                    systemKey(Qt::Key_Alt, QString(), Qt::AltModifier);
                    settle();
                    systemKey(letter, QString(QChar(letter)).toLower());
                } else {
                    systemKey(letter, QString(QChar(letter)).toLower(), Qt::AltModifier);
                }
                settle();
                ASSERT_EQ(QApplication::activePopupWidget(), menu(id));
                // Two Escapes, as in the first test: the menu closes, then the menu bar lets go.
                keys({Qt::Key_Escape, Qt::Key_Escape});
                settle();
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                expectKeyboardIn(grid, "after Escape, Escape");
                EXPECT_TRUE(grid->hasFocus());
                keys({Qt::Key_Down});
                EXPECT_EQ(grid->activeRow(), row + 1) << "Down did not move the current cell";
                keys({Qt::Key_Up});
                EXPECT_EQ(grid->activeRow(), row);
            }
        }
        // A digit typed after all the menu rounds must open the current cell for editing, showing
        // the grid still takes typing.
        typeKeys(QStringLiteral("7"));
        EXPECT_TRUE(grid->editMode()) << "the typing went elsewhere";
        // Escape leaves the cell's edit mode so the next part starts from a plain current cell.
        keys({Qt::Key_Escape});
        EXPECT_FALSE(grid->editMode());

        // The control the menu bar took the keyboard from goes while its menu is open (a cell's
        // editor closed meanwhile): the grid it sat in takes the keyboard back, not the menu bar.
        if (!menu("IDM_MNUFILE")->menuAction()->isEnabled())
            continue;
        // A line edit inside the grid stands for a cell's editor that holds the keyboard when the
        // menu opens.
        auto *gone = new QLineEdit(grid);
        gone->show();
        gone->setFocus(Qt::OtherFocusReason);
        pump();
        ASSERT_EQ(QApplication::focusWidget(), gone);
        systemKey(Qt::Key_F, QStringLiteral("f"), Qt::AltModifier);
        settle();
        ASSERT_EQ(QApplication::activePopupWidget(), menu("IDM_MNUFILE"));
        // The control is deleted while the file menu is open, so the menu bar cannot give the
        // keyboard back to it.
        delete gone;
        keys({Qt::Key_Escape, Qt::Key_Escape});
        settle();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        expectKeyboardIn(grid, "after Escape, Escape with the control gone");
        // The row is read again, since it may differ from the one taken inside the menu loop.
        const int row = grid->activeRow();
        keys({Qt::Key_Down});
        EXPECT_EQ(grid->activeRow(), row + 1) << "Down did not move the current cell";
    }
}

// A menu bar holding the keyboard shows where: the title it stands on is lit until it lets go.
TEST_F(SessionForms, TheMenuBarLightsTheTitleItHoldsTheKeyboardOn)
{
    step("様式２: Alt+F opens the file menu, Escape closes it and leaves the keyboard on its title");
    auto *koji = openForm<frmKojiUti>(1);
    QMenuBar *bar = frame->menuBar();
    QAction *file = menu("IDM_MNUFILE")->menuAction();
    QAction *edit = menu("IDM_MNUEDIT")->menuAction();
    // Grabs the menu bar's pixels inside one title's rectangle; the images are compared to tell a
    // lit title from an unlit one.
    auto look = [bar](QAction *title) { return bar->grab(bar->actionGeometry(title)).toImage(); };
    // Both titles are pictured before any menu opens, as the unlit reference.
    const QImage fileUnlit = look(file);
    const QImage editUnlit = look(edit);
    systemKey(Qt::Key_F, QStringLiteral("f"), Qt::AltModifier);
    settle();
    ASSERT_EQ(QApplication::activePopupWidget(), menu("IDM_MNUFILE"));
    systemKey(Qt::Key_Escape);
    settle();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // After one Escape the menu bar itself holds the keyboard, standing on the file title.
    EXPECT_EQ(QApplication::focusWidget(), bar);
    EXPECT_EQ(bar->activeAction(), file);
    EXPECT_NE(look(file), fileUnlit) << "the menu bar has the keyboard and shows no mark";

    step("Right moves the mark to 編集");
    systemKey(Qt::Key_Right);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), bar);
    EXPECT_EQ(bar->activeAction(), edit);
    EXPECT_NE(look(edit), editUnlit);
    // Moving the mark leaves the file title as it was before.
    EXPECT_EQ(look(file), fileUnlit);

    step("Escape gives the grid the keyboard back, and the title is as before");
    systemKey(Qt::Key_Escape);
    pump();
    expectKeyboardIn(koji->ssKoji, "様式２'s grid");
    // Once the menu bar lets go, 編集's title is back to its unlit picture.
    EXPECT_EQ(look(edit), editUnlit);
}

TEST_F(SessionForms, TheYesNoOptionsTakeTheKeyboardOnTheChosenAnswer)
{
    // Each case stores an answer in gGaitouUmu[answerIndex] before opening the document; stored is
    // both that value and the index of the option expected to hold the keyboard, e.g. {5, 1, 1}
    // puts 1 in gGaitouUmu[1] and expects optUmu[1] of 様式３-５.
    struct Case {
        int document;
        int answerIndex;  // gGaitouUmu[answerIndex]
        int stored;
    } cases[] = {{2, 0, 0}, {2, 0, 1}, {5, 1, 0}, {5, 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("document %1 with %2").arg(c.document).arg(c.stored).toStdString());
        step("an answer stored, the window opened, Space pressed");
        // The answer is stored before opening so the window shows it as it opens.
        gGaitouUmu[size_t(c.answerIndex)] = c.stored;
        // The flag is cleared so the last check catches any change the opening or the Space marks.
        gDataChanged = false;
        openDocument(c.document);
        QWidget *form = document(c.document);
        expectInFront(form, "opened");
        // Both windows have an optUmu array; the document index picks which type to cast to.
        const auto options = c.document == 2 ? static_cast<frmGyotaiCompany *>(form)->optUmu
                                             : static_cast<frm3_5Taisyoku *>(form)->optUmu;
        expectKeyboardIn(options[size_t(c.stored)], "the chosen answer");
        // Space on the option that is already chosen must keep the stored answer and must not mark
        // the data changed.
        systemKey(Qt::Key_Space, QStringLiteral(" "));
        pump();
        EXPECT_EQ(gGaitouUmu[size_t(c.answerIndex)], c.stored);
        EXPECT_TRUE(options[size_t(c.stored)]->isChecked());
        EXPECT_FALSE(gDataChanged);
    }
}

TEST_F(SessionForms, ShiftTabWalksBackInTheStaffGridAndLeavesTheDesiredWorkGrid)
{
    step("様式３-２: Shift+Tab from 人数 and from 合計に含む");
    auto *sikaku = openForm<frmSikakuSyokuin>(3);
    platform::SpreadGrid *staff = sikaku->ssSikaku;
    expectKeyboardIn(staff, "様式３-２'s grid");
    // Four Downs from where the grid opens reach column 4, row 5; the asserts pin that start.
    keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down});
    ASSERT_EQ(staff->activeCol(), 4);
    ASSERT_EQ(staff->activeRow(), 5);
    struct Back {
        int col, row;
    } walk[] = {{6, 4}, {4, 4}, {6, 3}};
    for (const Back &b : walk) {
        systemKey(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        EXPECT_EQ(staff->activeCol(), b.col);
        EXPECT_EQ(staff->activeRow(), b.row);
    }
    // Typing a count and Shift+Tab stores it and goes back to the tick before it.
    systemKey(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    typeKeys(QStringLiteral("4"));
    systemKey(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    EXPECT_EQ(gSikakuSyokuinData.Cell1[2].Count, 4);
    EXPECT_EQ(staff->activeCol(), 6);
    EXPECT_EQ(staff->activeRow(), 2);
    expectKeyboardIn(staff, "staff grid");

    step("様式３-３: Shift+Tab from the first code cell reaches the ratio box before the grid");
    // Document 4 is 様式３-３.
    auto *kibou = openForm<frmKibou>(4);
    expectKeyboardIn(kibou->txtHiritu[0], "first ratio");
    // Two Returns from the first ratio box reach the code grid at column 1, row 3.
    keys({Qt::Key_Return, Qt::Key_Return});
    expectKeyboardIn(kibou->ssKibou, "code grid");
    ASSERT_EQ(kibou->ssKibou->activeCol(), 1);
    ASSERT_EQ(kibou->ssKibou->activeRow(), 3);
    // The second ratio box is the stop before the grid, so Shift+Tab from its first code cell
    // lands there.
    systemKey(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    expectKeyboardIn(kibou->txtHiritu[1], "second ratio");
}

TEST_F(SessionForms, TheDesiredWorkCodeTableWritesCodesAndTurnsItsTabsFromTheKeys)
{
    step("様式３-３: to 塗装's first cell of 東北, F4 brings up the code table");
    auto *kibou = openForm<frmKibou>(4);
    // Two Returns reach column 1 of the code grid; 14 Rights then reach column 15, which mlngCol,
    // the form's current column, must show.
    keys({Qt::Key_Return, Qt::Key_Return});
    for (int i = 1; i < 15; ++i)
        systemKey(Qt::Key_Right);
    ASSERT_EQ(kibou->mlngCol, 15);
    // F4 opens the code table; codeTable() returns it while it is open and nullptr once it has
    // closed.
    systemKey(Qt::Key_F4);
    pump();
    frmNaiyouCode *table = kibou->codeTable();
    ASSERT_NE(table, nullptr);
    expectKeyboardIn(table, "code table");

    step("Ctrl+Tab to 工事種別２, Down to 塗装 C, Return writes it");
    // Ctrl+Tab turns the table to its second tab, whose list starts with "A" in column 2, row 1.
    systemKey(Qt::Key_Tab, QString(), Qt::ControlModifier);
    EXPECT_EQ(table->tabPage->currentIndex(), 1);
    EXPECT_EQ(table->faCode->text(2, 1), QStringLiteral("A"));
    // Down until row 5, where column 2 holds "C".
    while (table->faCode->activeRow() < 5)
        systemKey(Qt::Key_Down);
    ASSERT_EQ(table->faCode->text(2, 5), QStringLiteral("C"));
    systemKey(Qt::Key_Return, QStringLiteral("\r"));
    pump();
    // The pick writes "C" into Code5[0] of the first entry, marks the data changed and moves
    // mlngCol to 16, so the next pick fills Code5[1].
    EXPECT_EQ(gKibouList[0].Code5[0], QStringLiteral("C"));
    EXPECT_TRUE(gDataChanged);
    EXPECT_EQ(kibou->mlngCol, 16);
    expectKeyboardIn(kibou->ssKibou, "back in the code grid after the pick");

    step("F4 again, Space writes the next code; Ctrl+PageUp turns back; Escape closes the table");
    systemKey(Qt::Key_F4);
    pump();
    expectKeyboardIn(table, "code table again");
    // One Down then Space picks and writes like Return does: "D" lands in the next slot, Code5[1].
    systemKey(Qt::Key_Down);
    systemKey(Qt::Key_Space, QStringLiteral(" "));
    pump();
    EXPECT_EQ(gKibouList[0].Code5[1], QStringLiteral("D"));
    // The table is opened again only to turn its tabs: Ctrl+PageUp goes from tab 1 back to 0, and
    // Escape closes it without writing a code.
    systemKey(Qt::Key_F4);
    pump();
    systemKey(Qt::Key_PageUp, QString(), Qt::ControlModifier);
    EXPECT_EQ(table->tabPage->currentIndex(), 0);
    systemKey(Qt::Key_Escape);
    pump();
    EXPECT_EQ(kibou->codeTable(), nullptr);
    expectKeyboardIn(kibou->ssKibou, "code grid after Escape");
}

TEST_F(SessionForms, TheOfficesCodePickersAreReachedFromTheKeys)
{
    step("様式４: F4 in the municipality code column runs コード選択...");
    auto *eigyo = openForm<frmEigyo>(6);
    platform::SpreadGrid *offices = eigyo->ssItiran[0];
    expectKeyboardIn(offices, "様式４'s offices");
    // Home and two Rights reach column 3, row 1, the municipality code column.
    keys({Qt::Key_Home, Qt::Key_Right, Qt::Key_Right});
    ASSERT_EQ(offices->activeCol(), 3);
    ASSERT_EQ(offices->activeRow(), 1);
    // The picker is handled as it opens: code 13101 is chosen and 追加 clicked, and the dialog's own
    // result is returned so the form sees what that click produced.
    modals.on("frmSelectAddress", [](QDialog &d) {
        auto &picker = static_cast<frmSelectAddress &>(d);
        picker.setSelectCode(QStringLiteral("13101"));
        picker.cmdAdd->click();
        return int(d.result());
    });
    systemKey(Qt::Key_F4);
    pump();
    // The registered handler must have been used, so F4 did bring up the picker.
    EXPECT_FALSE(modals.pending());
    // The chosen code is written to the first office.
    EXPECT_EQ(gEigyoList[0].CityCode, QStringLiteral("13101"));
    expectKeyboardIn(offices, "offices after the picker");

    step("sheet 1: F4 on a sales-area cell picks the area");
    // Right past the last column of the last office turns to the permits sheet.
    systemKey(Qt::Key_End);
    while (offices->activeRow() < offices->maxRows())
        systemKey(Qt::Key_Down);
    systemKey(Qt::Key_Right);
    platform::SpreadGrid *permits = eigyo->ssItiran[1];
    expectKeyboardIn(permits, "permits sheet");
    systemKey(Qt::Key_Down);
    // After one Down the cursor is on row 5 of the permits sheet.
    ASSERT_EQ(permits->activeRow(), 5);
    modals.on("frmAreaCode", [](QDialog &d) {
        auto &picker = static_cast<frmAreaCode &>(d);
        // The first area in the list is chosen and OK clicked.
        picker.lvArea->setCurrentItem(picker.lvArea->topLevelItem(0));
        picker.cmdOK->click();
        return int(d.result());
    });
    systemKey(Qt::Key_F4);
    pump();
    EXPECT_FALSE(modals.pending());
    // Sales-area columns start at 4, so the index is the column less 4: column 4 gives
    // GyosyuKuiki(0, 1), which must hold the first area's code "00".
    EXPECT_EQ(gEigyoList[0].GyosyuKuiki(permits->activeCol() - 4, 1), QStringLiteral("00"));
}

// Every page and sheet of the windows that have them, reached from the keys alone: Ctrl+PageDown and
// Ctrl+PageUp turn them as tab pages turn (from a box, from a grid, from a cell being typed), Tab
// reaches the toolbar's buttons, which Space and Return press, and the keyboard lands in the page
// shown.
TEST_F(SessionForms, EveryPageAndSheetIsReachedFromTheKeys)
{
    // Sends Ctrl with the key and lets the page turn finish.
    const auto turn = [](int key) {
        systemKey(key, QString(), Qt::ControlModifier);
        pump();
    };
    // The toolbar widget that shows the form's button for this key, which is what Tab and focus
    // reach.
    const auto buttonOf = [](DocumentForm *form, const char *key) {
        return form->tlb->widgetForAction(form->Button(QString::fromLatin1(key)));
    };

    step("様式１: Ctrl+PageDown and Ctrl+PageUp turn its three pages round");
    auto *sinsei = openForm<frmSinsei>(0);
    expectKeyboardIn(sinsei->picPage[0], "申請(1) as it opens");
    // Remembered so the full round of three turns forward and three back can be shown to end in
    // the same control.
    QWidget *first = QApplication::focusWidget();
    const struct {
        int key;
        QWidget *page;
        const char *what;
    } turns[] = {
        {Qt::Key_PageDown, sinsei->picPage[1], "申請(2)"}, {Qt::Key_PageDown, sinsei->ssKojidaka, "完工高"},
        {Qt::Key_PageDown, sinsei->picPage[0], "申請(1) again"}, {Qt::Key_PageUp, sinsei->ssKojidaka, "back to 完工高"},
        {Qt::Key_PageUp, sinsei->picPage[1], "back to 申請(2)"}, {Qt::Key_PageUp, sinsei->picPage[0], "back to 申請(1)"},
    };
    // 様式１ wraps both ways: PageDown from 完工高 goes to 申請(1), PageUp from 申請(1) to 完工高.
    for (const auto &t : turns) {
        turn(t.key);
        EXPECT_EQ(sinsei->visiblePage(), t.page) << t.what;
        expectKeyboardIn(t.page, t.what);
    }
    EXPECT_EQ(QApplication::focusWidget(), first) << "申請(1)'s first input";

    step("様式１: Tab from 申請(1)'s inputs reaches the toolbar, Space on 完工高 shows it");
    // Tab is pressed at most 200 times until the focus is inside the toolbar, so a broken tab
    // order fails instead of hanging.
    for (int i = 0; i < 200 && !sinsei->tlb->isAncestorOf(QApplication::focusWidget()); ++i)
        systemKey(Qt::Key_Tab);
    // The close button is the first toolbar stop that Tab reaches from the page's inputs.
    ASSERT_EQ(QApplication::focusWidget(), buttonOf(sinsei, "close")) << "Tab never reached the toolbar";
    // Up to 8 more Tabs walk along the toolbar to the 完工高 button.
    for (int i = 0; i < 8 && QApplication::focusWidget() != buttonOf(sinsei, "kanko"); ++i)
        systemKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), buttonOf(sinsei, "kanko"));
    systemKey(Qt::Key_Space, QStringLiteral(" "));
    pump();
    EXPECT_EQ(sinsei->visiblePage(), sinsei->ssKojidaka);
    expectKeyboardIn(sinsei->ssKojidaka, "完工高 by its button");

    step("様式１: Shift+Tab from 申請(1)'s first input back to 申請(2)'s button, Return shows it");
    // From the 完工高 grid, PageDown wraps to 申請(1) with the keyboard back in its first input.
    turn(Qt::Key_PageDown);
    ASSERT_EQ(QApplication::focusWidget(), first);
    // Shift+Tab from the first input walks back into the toolbar, at most 8 steps, to 申請(2)'s
    // button.
    for (int i = 0; i < 8 && QApplication::focusWidget() != buttonOf(sinsei, "sinsei2"); ++i)
        systemKey(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), buttonOf(sinsei, "sinsei2"));
    systemKey(Qt::Key_Return, QStringLiteral("\r"));
    pump();
    EXPECT_EQ(sinsei->visiblePage(), sinsei->picPage[1]);
    expectKeyboardIn(sinsei->picPage[1], "申請(2) by its button");

    step("様式２: Ctrl+PageDown and Ctrl+PageUp go on and back as far as its pages go");
    auto *koji = openForm<frmKojiUti>(1);
    // A second page is added, leaving page 2 current.
    koji->AddPage();
    pump();
    ASSERT_EQ(koji->currentPage(), 2);
    // 様式２ does not wrap: PageUp from page 2 gives 1 and a second PageUp stays on 1, then PageDown
    // gives 2 and stays on 2.
    for (const auto &[key, page] : {std::pair{Qt::Key_PageUp, 1}, std::pair{Qt::Key_PageUp, 1},
                                    std::pair{Qt::Key_PageDown, 2}, std::pair{Qt::Key_PageDown, 2}}) {
        turn(key);
        EXPECT_EQ(koji->currentPage(), page);
        expectKeyboardIn(koji->ssKoji, "様式２'s grid");
    }

    step("様式４: Ctrl+PageDown and Ctrl+PageUp turn its two sheets, a cell being typed kept");
    auto *eigyo = openForm<frmEigyo>(6);
    platform::SpreadGrid *offices = eigyo->ssItiran[0], *permits = eigyo->ssItiran[1];
    expectKeyboardIn(offices, "営業所 as it opens");
    // Home puts the cursor in the first column, where the typed "12" starts an edit that the sheet
    // turns must keep.
    keys({Qt::Key_Home});
    const int col = offices->activeCol(), row = offices->activeRow();
    typeKeys(QStringLiteral("12"));
    ASSERT_TRUE(offices->editMode());
    // With two sheets, PageDown and PageUp each switch to the other one.
    for (const auto &[key, sheet] : {std::pair{Qt::Key_PageDown, permits}, std::pair{Qt::Key_PageDown, offices},
                                     std::pair{Qt::Key_PageUp, permits}, std::pair{Qt::Key_PageUp, offices}}) {
        turn(key);
        EXPECT_TRUE(sheet->isVisible());
        // Only the sheet turned to is visible.
        EXPECT_FALSE((sheet == offices ? permits : offices)->isVisible());
        expectKeyboardIn(sheet, sheet == offices ? "営業所" : "許可");
    }
    EXPECT_EQ(offices->text(col, row), QStringLiteral("12"));
    // The edit kept through the turns is stored in the first office's No.
    EXPECT_EQ(gEigyoList[0].No, QStringLiteral("12"));

    step("様式５: Ctrl+PageDown and Ctrl+PageUp turn its four sheets round");
    auto *jv = openForm<frmJVTyousyo>(7);
    ASSERT_EQ(jv->currentSheet(), 1);
    // Sheets 1 to 4 wrap: PageDown from 4 gives 1, PageUp from 1 gives 4.
    for (const auto &[key, sheet] : {std::pair{Qt::Key_PageDown, 2}, std::pair{Qt::Key_PageDown, 3},
                                     std::pair{Qt::Key_PageDown, 4}, std::pair{Qt::Key_PageDown, 1},
                                     std::pair{Qt::Key_PageUp, 4}, std::pair{Qt::Key_PageUp, 3}}) {
        turn(key);
        EXPECT_EQ(jv->currentSheet(), sheet);
        // Sheets 1 and 2 put the keyboard in ssSyokuin, sheets 3 and 4 in ssKeiei.
        expectKeyboardIn(sheet >= 3 ? jv->ssKeiei : jv->ssSyokuin, "the sheet's grid");
    }
}

TEST_F(SessionForms, ALetterOfTheWindowsOwnLabelsGoesToItsBoxEveryTimeTheOthersToTheMenus)
{
    step("様式３-１: Alt+F is 建設業許可番号(F) every time, Alt+V the 表示 menu");
    auto *gyotai = openForm<frmGyotaiCompany>(2);
    // Tried twice, so the label's letter must win every time, not only the first.
    for (int i = 0; i < 2; ++i) {
        systemKey(Qt::Key_F, QStringLiteral("f"), Qt::AltModifier);
        settle();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "try " << i;
        // txtInp[7] is the box of the label whose letter is F.
        expectKeyboardIn(gyotai->txtInp[7], "建設業許可番号(F)");
        EXPECT_EQ(gyotai->txtInp[7]->text(), QString()) << "the letter went into the box";
        // Escape, then the keyboard is put back in the first box so the second try starts from
        // somewhere else.
        keys({Qt::Key_Escape});
        gyotai->txtInp[0]->setFocus(Qt::TabFocusReason);
    }
    // No label of this window uses V, so the letter goes to the menu bar.
    systemKey(Qt::Key_V, QStringLiteral("v"), Qt::AltModifier);
    settle();
    EXPECT_EQ(QApplication::activePopupWidget(), menu("IDM_MNUVIEW"));
    keys({Qt::Key_Escape, Qt::Key_Escape});
    pump();
    // The two Escapes return the keyboard to the box it was in before the menu.
    expectKeyboardIn(gyotai->txtInp[0], "back from the menu");
}

// In every document window as it opens (and on 様式１'s second page), each label's underlined letter
// takes the keyboard to its box, from wherever the keyboard is in the window, and a letter a text
// shows in brackets is its underlined one.
TEST_F(SessionForms, EveryUnderlinedLetterOfAWindowsLabelsReachesItsBox)
{
    // Documents 0 to 10 are each opened; 10 is the roster, whose editor is cancelled first.
    for (int index = 0; index <= 10; ++index) {
        step(QStringLiteral("document %1: its labels' letters").arg(index).toUtf8().constData());
        SCOPED_TRACE("document " + std::to_string(index));
        if (index == 10)
            cancelRosterEditor();
        openDocument(index);
        QWidget *form = document(index);
        expectInFront(form, "opened");
        // Every window is checked on the page it opens with; qobject_cast yields null for all but
        // 様式１, which also gets its second page.
        std::vector<int> pages{0};
        if (qobject_cast<frmSinsei *>(form))
            pages.push_back(1);
        for (int page : pages) {
            if (page == 1) {
                auto *sinsei = static_cast<frmSinsei *>(form);
                clickTool(sinsei->tlb, sinsei->Button(QStringLiteral("sinsei2")));
                pump();
            }
            // The control holding the keyboard as the page is shown is where every letter is
            // pressed from.
            QWidget *start = QApplication::focusWidget();
            ASSERT_TRUE(start && form->isAncestorOf(start)) << "page " << page;
            // All visible descendants are checked, labels or not, for a letter shown without its
            // key.
            for (QWidget *control : form->findChildren<QWidget *>()) {
                if (!control->isVisible())
                    continue;
                const QString text = windowinput::captionOf(control);
                EXPECT_FALSE(windowinput::showsALetterWithoutItsKey(text)) << "page " << page << ": " << text.toStdString();
                auto *label = qobject_cast<QLabel *>(control);
                // The letter marked with & in the caption, empty when there is none; e.g. a
                // caption ending "(&F)" yields Alt+F.
                const QKeySequence letter = QKeySequence::mnemonic(text);
                // Only labels that have a box to go to and a marked letter are pressed.
                if (!label || !label->buddy() || letter.isEmpty())
                    continue;
                SCOPED_TRACE("page " + std::to_string(page) + ": " + text.toStdString());
                // Back to the starting control before each press, so no letter is tried from the
                // box the previous one reached.
                start->setFocus(Qt::TabFocusReason);
                // The first key of the sequence is sent with Alt and its letter as lower-case
                // text, as the window system delivers it.
                const QKeyCombination pressed = letter[0];
                systemKey(pressed.key(), QString(QChar(pressed.key())).toLower(), Qt::AltModifier);
                settle();
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                expectKeyboardIn(label->buddy(), "its box");
            }
            // The keyboard is returned to the start before the next page is shown.
            start->setFocus(Qt::TabFocusReason);
        }
    }
}

TEST_F(SessionForms, TabAndShiftTabGoOnPastCellsTheCursorMayNotEnterAndOutOfTheGrids)
{
    // Either toCol and toRow hold where the cursor must land in the grid, or toInput names the
    // window's control that must take the keyboard instead; a null toInput selects the first.
    struct Case {
        const char *what;
        int document;
        const char *grid;  // the grid's name in its window
        int col, row;
        int key;
        int toCol, toRow;       // where the cursor goes in the grid, or
        const char *toInput;    // the input of the window that takes the keyboard
    } cases[] = {
        {"様式２: Tab from the last heading", 1, "ssKoji", 14, 1, Qt::Key_Tab, 1, 2, nullptr},
        {"様式２: Shift+Tab from a row's first amount", 1, "ssKoji", 1, 2, Qt::Key_Backtab, 14, 1, nullptr},
        {"様式３-１: Tab past the fixed －", 2, "sprKogaisya", 2, 3, Qt::Key_Tab, 4, 3, nullptr},
        {"様式３-１: Right past the fixed －", 2, "sprKogaisya", 2, 3, Qt::Key_Right, 4, 3, nullptr},
        {"様式３-１: Left past the fixed －", 2, "sprKennin", 6, 4, Qt::Key_Left, 4, 4, nullptr},
        {"様式５: Shift+Tab from the first cell", 7, "ssSyokuin", 2, 4, Qt::Key_Backtab, 0, 0, "chkUseAsKei"},
        {"様式３-３: Tab from the last cell", 4, "ssKibou", 40, 12, Qt::Key_Tab, 0, 0, "txtHiritu0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        step(c.what);
        openDocument(c.document);
        QWidget *form = document(c.document);
        expectInFront(form, "opened");
        auto *grid = form->findChild<platform::SpreadGrid *>(QString::fromLatin1(c.grid));
        ASSERT_NE(grid, nullptr);
        // The window is brought in front before its grid takes focus.
        activate(grid);
        grid->setFocus(Qt::TabFocusReason);
        // The starting cell is set after focus so each case starts on exactly its own cell.
        grid->setActiveCell(c.col, c.row);
        // Backtab is sent with Shift held, every other key with no modifier.
        systemKey(c.key, QString(), c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        pump();
        // E.g. 様式２'s Tab from (14, 1) must land on (1, 2), the next row's first amount, and
        // 様式３-３'s Tab from (40, 12) must leave for txtHiritu0.
        if (c.toInput) {
            expectKeyboardIn(form->findChild<QWidget *>(QString::fromLatin1(c.toInput)), c.toInput);
        } else {
            expectKeyboardIn(grid, c.grid);
            EXPECT_EQ(grid->activeCol(), c.toCol);
            EXPECT_EQ(grid->activeRow(), c.toRow);
        }
    }
}

TEST_F(SessionForms, ShiftTabFromTheFirstWorkTypeOfTheCompletedWorkGridGoesToTheBureauNames)
{
    step("様式１, 完工高: from the first column of a work-type row");
    auto *sinsei = openForm<frmSinsei>(0);
    clickTool(sinsei->tlb, sinsei->Button(QStringLiteral("kanko")));
    pump();
    platform::SpreadGrid *grid = sinsei->ssKojidaka;
    expectKeyboardIn(grid, "完工高");
    // Home reaches column 1 of the first work-type row, row 4.
    keys({Qt::Key_Home});
    ASSERT_EQ(grid->activeCol(), 1);
    ASSERT_EQ(grid->activeRow(), 4);
    // Shift+Tab goes to column 28 of row 3, the row above.
    systemKey(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    EXPECT_EQ(grid->activeCol(), 28);
    EXPECT_EQ(grid->activeRow(), 3);
}

TEST_F(SessionForms, WindowsOpenWithTheKeyboardInTheirFirstInputAndEnterPressesAButton)
{
    step("様式２ opens in its grid, not on the reference button");
    auto *koji = openForm<frmKojiUti>(1);
    // The keyboard must be in the grid, not on the window's button.
    expectKeyboardIn(koji->ssKoji, "様式２'s grid");

    step("様式３-３ opens in its first ratio box");
    auto *kibou = openForm<frmKibou>(4);
    expectKeyboardIn(kibou->txtHiritu[0], "first ratio");

    step("様式３-５: Tab to 都道府県特殊入力 and Enter brings up the special-input sheet");
    auto *taisyoku = openForm<frm3_5Taisyoku>(5);
    // One Tab from where 様式３-５ opens reaches the 都道府県特殊入力 button.
    systemKey(Qt::Key_Tab);
    expectKeyboardIn(taisyoku->cmdSprad, "the button");
    systemKey(Qt::Key_Return, QStringLiteral("\r"));
    pump();
    // The window the button opens must be the active sub-window, holding a frmSpread.
    QMdiSubWindow *front = frame->mdiArea()->activeSubWindow();
    ASSERT_NE(front, nullptr);
    EXPECT_TRUE(qobject_cast<frmSpread *>(front->widget())) << front->windowTitle().toStdString();
}

// Closing a window gives the keyboard to the window now in front: the special-input sheet opened
// from 様式３-５ gives it back to 様式３-５, whose Ctrl+F4 then closes 様式３-５, not the navigator
// (that is, the data file). The navigator has it once it is the window in front.
TEST_F(SessionForms, ClosingAWindowGivesTheKeyboardToTheWindowNowInFront)
{
    step("様式３-５: 都道府県特殊入力 brings up the special-input sheet");
    auto *taisyoku = openForm<frm3_5Taisyoku>(5);
    // Focus is put on the button directly, without relying on the tab order.
    taisyoku->cmdSprad->setFocus(Qt::TabFocusReason);
    systemKey(Qt::Key_Return, QStringLiteral("\r"));
    settle();
    // frmSpread::instance() returns the open sheet, and nullptr once it has closed.
    frmSpread *sheet = frmSpread::instance();
    ASSERT_NE(sheet, nullptr);
    expectInFront(sheet, "the sheet opened");
    expectKeyboardIn(sheet, "the sheet opened");

    step("Ctrl+F4 closes the sheet: 様式３-５ is in front with the keyboard");
    systemKey(Qt::Key_F4, QString(), Qt::ControlModifier);
    settle();
    // Ctrl+F4 deleted the sheet.
    EXPECT_EQ(frmSpread::instance(), nullptr);
    expectInFront(taisyoku, "様式３-５ after the sheet");
    expectKeyboardIn(taisyoku, "様式３-５ after the sheet");

    step("Ctrl+F4 again closes 様式３-５; the navigator, in front now, has the keyboard");
    // Guarded so closing 様式３-５ is seen as its pointer turning null.
    QPointer<QWidget> alive(taisyoku);
    systemKey(Qt::Key_F4, QString(), Qt::ControlModifier);
    settle();
    EXPECT_TRUE(alive.isNull()) << "様式３-５ is still open";
    QWidget *navigator = frameCommands::navigator().window();
    ASSERT_NE(navigator, nullptr);
    EXPECT_TRUE(navigator->isVisible());
    expectInFront(navigator, "the navigator");
    expectKeyboardIn(navigator, "the navigator");
    // No prompt may come up on either close; value(0) gives the first prompt's text when one did.
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.value(0).text.toStdString();
}

// With the navigator at half the frame, every control of the strip above each document's grids
// (its title box, buttons, boxes and notes) shows whole inside the window, none covers another and
// the grids start below the strip; beside the widest navigator the program allows, controls cut off
// at the window's edge still cover nothing.
TEST_F(SessionForms, TheStripsAboveTheGridsShowEveryControlWholeBesideAHalfFrameNavigator)
{
    QWidget *navigator = frameCommands::navigator().window();
    ASSERT_NE(navigator, nullptr);
    // The navigator's parent frame is what gets resized to set the navigator's width.
    QWidget *menuFrame = navigator->parentWidget();
    // The width of the area the windows sit in, from which both navigator widths are taken.
    const int workspace = frame->mdiArea()->viewport()->width();
    for (const bool widest : {false, true}) {
        SCOPED_TRACE(widest ? "the widest navigator" : "the navigator at half the frame");
        // Half is the workspace over 2, e.g. 500 of 1000 pixels; widest leaves only the program's
        // minimum width, px(MinWidthTwips), beside it.
        menuFrame->resize(widest ? workspace - frmMenu::px(frmMenu::MinWidthTwips) : workspace / 2, menuFrame->height());
        pump();
        // Documents 0 to 9; the roster is not opened here.
        for (int index = 0; index < 10; ++index) {
            openDocument(index);
            QWidget *form = document(index);
            ASSERT_NE(form, nullptr) << index;
            settle();
            SCOPED_TRACE(form->windowTitle().toStdString());
            // Only the visible strip pages of each window are checked.
            for (StripPage *page : form->findChildren<StripPage *>()) {
                if (!page->isVisible())
                    continue;
                QWidget *strip = page->strip();
                QList<QWidget *> controls;
                // Only the strip's direct visible children count as its controls.
                for (QWidget *w : strip->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                    if (w->isVisible())
                        controls << w;
                for (qsizetype i = 0; i < controls.size(); ++i) {
                    QWidget *w = controls[i];
                    const QRect place = w->geometry();
                    const std::string name = w->objectName().toStdString() + " " + rectText(place);
                    // Whole containment in the strip and the window is required only at half
                    // width; beside the widest navigator controls may be cut off.
                    if (!widest) {
                        EXPECT_TRUE(strip->rect().contains(place)) << name << " in a strip " << rectText(strip->rect());
                        // The control's rectangle is mapped into the window's coordinates before
                        // being tested against the window.
                        const QRect inForm(w->mapTo(form, QPoint()), w->size());
                        EXPECT_TRUE(form->rect().contains(inForm)) << name << " in a window " << rectText(form->rect());
                    }
                    // Each pair is checked once, every control against those after it in the list.
                    for (QWidget *other : controls.mid(i + 1)) {
                        const QRect there = other->geometry();
                        // A box may sit in the blanks of its caption, wholly inside it; nothing
                        // else may lie over another, and the title over nothing at all.
                        const bool set = !qobject_cast<TitleBox *>(w) && !qobject_cast<TitleBox *>(other) &&
                                         (place.contains(there) || there.contains(place));
                        EXPECT_TRUE(set || !place.intersects(there))
                            << name << " over " << other->objectName().toStdString() << " " << rectText(there);
                    }
                }
                // The grids start below the strip, however high it is.
                for (QWidget *below : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                    if (below == strip || !below->isVisible())
                        continue;
                    // QRect::bottom() is top + height - 1, so bottom + 1 is the first row below
                    // the strip; every other visible direct child of the page must start there or
                    // lower.
                    EXPECT_GE(below->y(), strip->geometry().bottom() + 1)
                        << below->objectName().toStdString() << " " << rectText(below->geometry()) << " over a strip "
                        << rectText(strip->geometry());
                }
            }
        }
    }
}

}  // namespace
