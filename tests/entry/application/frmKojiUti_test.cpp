/*
 * Drives the 工事分割内訳表 window through its grid, toolbar and page commands, and checks what the grid
 * shows against the shared page records gKojiUtiList, gKojiUtiCount and gDataChanged. The
 * KojiUtiTest fixture seeds extra pages headed P1..Pn, so a test can tell which page the grid
 * shows. It also checks that the four page tools and the four page buttons switch in pairs. Each
 * test opens the window with openKojiUti, then types, pastes, presses keys or calls the window's
 * commands. The amount in grid cell (c, r) is stored as Kingaku(c, r - 1), and the row total of
 * grid row r as RowTotal[r - 2], e.g. grid (4,7) holds Kingaku(4,6) and RowTotal[5].
 */
#include "FormsFixture.h"
#include "WindowInput.h"

#include "entry/application/KojiUtiPages.h"
#include "entry/application/frmKojiUti.h"
#include "entry/common/TitleBox.h"
#include "platform/grid/CellFormat.h"
#include "shell/basMenuStatus.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace formstest;
using namespace KojiUtiPages;

namespace {

class KojiUtiTest : public FormsTest {
protected:
    // Pages 1..n whose first heading reads "P<n>".
    void withPages(int n)
    {
        // Page 1 already exists, so only pages 2..n are added; for n = 3 AddPage runs with 1 and
        // then with 2, and for n = 1 it does not run at all.
        for (int p = 2; p <= n; ++p)
            AddPage(gRecordSet, p - 1);
        // Headings are written straight into the list after every page exists; the tests call this
        // before openKojiUti, so the window loads these headings.
        for (int p = 1; p <= n; ++p)
            gKojiUtiList[p - 1].ColName[0] = QStringLiteral("P%1").arg(p);
    }
    frmKojiUti *openKojiUti() { return open<frmKojiUti>(1); }

    // Gives the text after the cell format is applied, e.g. 9999999999 shows as 9,999,999,999,
    // whereas g->text returns the raw text.
    static QString shownText(platform::SpreadGrid *g, int col, int row)
    {
        return platform::grid::displayedText(g->cellFormat(col, row), g->text(col, row));
    }
    // The top and back tools must both equal back, and the next and last tools must both equal
    // next, so one call checks all four.
    bool pageTools(bool back, bool next) const
    {
        return toolEnabled("IDM_MNUVIEWTOP") == back && toolEnabled("IDM_MNUVIEWBACK") == back &&
               toolEnabled("IDM_MNUVIEWNEXT") == next && toolEnabled("IDM_MNUVIEWLAST") == next;
    }
    // The same pairing for the window's own buttons: page0 and page1 follow back, page2 and page3
    // follow next.
    static bool pageButtons(frmKojiUti *w, bool back, bool next)
    {
        return w->Button(QStringLiteral("page0"))->isEnabled() == back &&
               w->Button(QStringLiteral("page1"))->isEnabled() == back &&
               w->Button(QStringLiteral("page2"))->isEnabled() == next &&
               w->Button(QStringLiteral("page3"))->isEnabled() == next;
    }
};

}  // namespace

TEST_F(KojiUtiTest, TypedAmountsAreStoredAndShownWithTheirTotals)
{
    frmKojiUti *w = openKojiUti();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("データ入力 - 様式２　　工事分割内訳表"));
    platform::SpreadGrid *g = w->ssKoji;
    EXPECT_EQ(g->text(0, 2), QStringLiteral("01　土木一式"));
    EXPECT_EQ(g->text(TotalCol, HeadingRow), QStringLiteral("合　計"));

    // A typed 0 is stored as TypedZero rather than plain 0, so a typed zero stays apart from an
    // empty cell and still shows "0" in the cell and in both totals.
    typeInto(g, 1, 2, QStringLiteral("0"));
    typeInto(g, 1, 3, QStringLiteral("0"));
    EXPECT_EQ(gKojiUtiList[0].Kingaku(1, 1), TypedZero);
    EXPECT_EQ(shownText(g, 1, 2), QStringLiteral("0"));
    EXPECT_EQ(shownText(g, 1, TotalRow), QStringLiteral("0"));
    EXPECT_EQ(shownText(g, TotalCol, TotalRow), QStringLiteral("0"));
    EXPECT_TRUE(gDataChanged);

    // Delete on the same cell brings back plain 0 and an empty display.
    g->setActiveCell(1, 2);
    key(Qt::Key_Delete);
    EXPECT_EQ(gKojiUtiList[0].Kingaku(1, 1), 0);
    EXPECT_EQ(shownText(g, 1, 2), QString());

    // Ten digits are accepted here; EachWayIntoACellBringsOneValue shows an eleventh is refused.
    typeInto(g, 2, 5, QStringLiteral("9999999999"));
    EXPECT_EQ(shownText(g, 2, 5), QStringLiteral("9,999,999,999"));
    EXPECT_EQ(gKojiUtiList[0].Kingaku(2, 4), 9999999999.0);
    // With a single page the row total shows in the total column at once, since page 1 is also the
    // last page.
    EXPECT_EQ(shownText(g, TotalCol, 5), QStringLiteral("9,999,999,999"));

    // A heading takes a category from its list or any text.
    typeInto(g, 3, HeadingRow, QStringLiteral("abc"));
    EXPECT_EQ(gKojiUtiList[0].ColName[2], QStringLiteral("abc"));
}

TEST_F(KojiUtiTest, AHeadingKeepsWhatIsTypedAndAnAltChordTypesNothingIntoIt)
{
    frmKojiUti *w = openKojiUti();
    platform::SpreadGrid *g = w->ssKoji;
    // The list has to hold 一般土木工事 for the two prefixes below to test anything.
    ASSERT_TRUE(HeadingItems().contains(QStringLiteral("一般土木工事")));
    // Names that begin a name of the list are not completed from it.
    for (const QString &typed : {QStringLiteral("一般"), QStringLiteral("一般土木")}) {
        typeInto(g, 1, HeadingRow, typed);
        EXPECT_EQ(gKojiUtiList[0].ColName[0], typed);
        EXPECT_EQ(g->text(1, HeadingRow), typed);
    }

    // In the heading's editor, and over a heading not being edited.
    g->setFocus();
    // Typing over a heading that is not being edited opens its editor, which then has focus
    // instead of the grid.
    g->setActiveCell(2, HeadingRow);
    type(QStringLiteral("一般"));
    const QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, g);
    // Alt chords must neither add text to the editor nor move focus out of it.
    windowinput::systemKey(Qt::Key_Q, QStringLiteral("q"), Qt::AltModifier);
    windowinput::systemKey(Qt::Key_D, QStringLiteral("D"), Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    key(Qt::Key_Return);
    EXPECT_EQ(gKojiUtiList[0].ColName[1], QStringLiteral("一般"));
    // Over a heading not in edit, Alt+Q and Return leave the value the loop stored last, 一般土木.
    g->setActiveCell(1, HeadingRow);
    windowinput::systemKey(Qt::Key_Q, QStringLiteral("q"), Qt::AltModifier);
    key(Qt::Key_Return);
    EXPECT_EQ(gKojiUtiList[0].ColName[0], QStringLiteral("一般土木"));
}

// A paste into an amount's editor brings one number, with or without the commas of its display, so
// that Return and Tab store it and move on; a text that is no number changes nothing.
TEST_F(KojiUtiTest, APasteIntoAnAmountsEditorBringsOneNumberAndReturnOrTabStoresIt)
{
    frmKojiUti *w = openKojiUti();
    platform::SpreadGrid *g = w->ssKoji;
    // kept is the amount after the paste. F2 opens the editor on 16 with the caret at the end, so
    // a pasted 1,234 joins it as 161234, a wide ２，５００ as 162500, and a text that yields no number
    // leaves 16.
    struct Case {
        const char *clip;
        int endKey;
        double kept;
    } const cases[] = {
        {"金額 1,234千円", Qt::Key_Return, 16},
        {"約5百万", Qt::Key_Tab, 16},
        {" 1,234 ", Qt::Key_Return, 161234},
        {"２，５００", Qt::Key_Tab, 162500},  // full width reads as digits
        {"\"1\n2\"", Qt::Key_Return, 16},     // a copied cell of two lines is no number
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clip);
        // Each case starts from a stored 16, so no case depends on the one before.
        typeInto(g, 1, 2, QStringLiteral("16"));
        g->setFocus();
        g->setActiveCell(1, 2);
        key(Qt::Key_F2);
        ASSERT_TRUE(g->editMode());
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clip));
        // Ctrl+V carries its control character 0x16 as key text, as a keyboard delivers it.
        key(Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
        key(c.endKey);
        EXPECT_FALSE(g->editMode()) << "the key ends the edit";
        EXPECT_EQ(gKojiUtiList[0].Kingaku(1, 1), c.kept);
    }
}

// Every way a text arrives in a cell brings one value: an amount a whole number or nothing, a heading
// (free text, though it offers a list) the start of the text, its first line.
TEST_F(KojiUtiTest, EachWayIntoACellBringsOneValue)
{
    frmKojiUti *w = openKojiUti();
    platform::SpreadGrid *g = w->ssKoji;
    // stored is the cell text expected afterwards; nullptr means the cell keeps the text read from
    // the grid just before the attempt.
    struct Case {
        const char *what;
        int row;
        const char *text;
        const char *stored;  // nullptr: as it was
    } const cases[] = {
        {"heading, a copied cell of two lines", HeadingRow, "\"一般\n土木\"", "一般"},
        {"heading, blanks kept", HeadingRow, " 舗装 ", " 舗装 "},
        {"heading, up to a character no file holds", HeadingRow, "吉𠮷野工事", "吉"},
        {"amount", 2, "1,234", "1234"},
        {"amount in full width", 2, "１２３", "123"},
        {"amount, one digit too many", 2, "12345678901", nullptr},
        {"amount, a comma alone", 2, ",", nullptr},
        {"amount with a zero-width space", 2, "12\u200B34", nullptr},
        {"amount with a zero-width space after it", 2, "1234\u200B", "1234"},
        {"amount, a copied cell of two lines", 2, "\"12\n34\"", nullptr},
    };
    for (const Case &c : cases) {
        // Every case goes through each way in AllCellWays, so one table covers all ways a text can
        // reach the cell.
        for (windowinput::CellWay way : windowinput::AllCellWays) {
            SCOPED_TRACE(std::string(c.what) + " by " + windowinput::nameOf(way));
            // The heading and the amount are reset and the page is redrawn before each attempt, so
            // each one starts from known values.
            gKojiUtiList[0].ColName[0] = QStringLiteral("建築");
            gKojiUtiList[0].Kingaku(1, 1) = 500;
            w->ShowPageData(1);
            const QString before = g->text(1, c.row);
            // The paste callback lets the ways that paste reach the window's own fncPaste.
            windowinput::bringIntoCell(g, 1, c.row, QString::fromUtf8(c.text), way, [w] { return w->fncPaste(); });
            const QString expected = c.stored ? QString::fromUtf8(c.stored) : before;
            EXPECT_EQ(g->text(1, c.row), expected);
            // Headings compare as text; amounts compare as numbers, e.g. "1234" against
            // Kingaku(1,1).
            if (c.row == HeadingRow)
                EXPECT_EQ(gKojiUtiList[0].ColName[0], expected);
            else
                EXPECT_EQ(gKojiUtiList[0].Kingaku(1, 1), expected.toDouble());
        }
    }
}

TEST_F(KojiUtiTest, AnEditOnAnEarlierPagePutsTheTotalsOnTheLastPageOnly)
{
    withPages(2);
    frmKojiUti *w = openKojiUti();
    EXPECT_EQ(w->currentPage(), 1);
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("工事分割内訳表(1ページ/2ページ)"));
    platform::SpreadGrid *g = w->ssKoji;
    // The column total shows on page 1, but row totals belong to the last page only: RowTotal[5]
    // stays 0 on page 1 and holds 1200 on page 2, and page 1's total column is empty.
    typeInto(g, 4, 7, QStringLiteral("1200"));
    EXPECT_EQ(shownText(g, 4, TotalRow), QStringLiteral("1,200"));
    EXPECT_EQ(g->text(TotalCol, 7), QString());
    EXPECT_EQ(g->text(TotalCol, TotalRow), QString());
    EXPECT_EQ(gKojiUtiList[0].RowTotal[5], 0);
    EXPECT_EQ(gKojiUtiList[1].RowTotal[5], 1200);

    // ChangePage(3) goes to the last page, here page 2 of 2.
    w->ChangePage(3);
    EXPECT_EQ(w->currentPage(), 2);
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("工事分割内訳表(2ページ/2ページ)"));
    EXPECT_EQ(shownText(g, TotalCol, 7), QStringLiteral("1,200"));
    EXPECT_EQ(shownText(g, TotalCol, TotalRow), QStringLiteral("1,200"));
    // Page 2 has its own amounts, so the 1200 typed on page 1 is not in its column 4.
    EXPECT_EQ(g->text(4, 7), QString());
    EXPECT_EQ(g->text(1, HeadingRow), QStringLiteral("P2"));
}

TEST_F(KojiUtiTest, PageCommandsAskShowTheirPageAndKeepTheToolsInStep)
{
    withPages(3);
    frmKojiUti *w = openKojiUti();
    // Three pages, opened on page 1: back tools off, next tools on.
    EXPECT_TRUE(pageTools(false, true));
    EXPECT_TRUE(pageButtons(w, false, true));
    EXPECT_TRUE(toolEnabled("IDM_MNUEDITPAGEDEL"));
    EXPECT_TRUE(toolEnabled("IDM_MNUINSPAGE"));
    EXPECT_TRUE(toolEnabled("IDM_MNUVIEWMOVE"));

    // page2 is the next-page button: page 1 becomes page 2, and both directions come on.
    w->tlb_ButtonClick(QStringLiteral("page2"));
    EXPECT_EQ(w->currentPage(), 2);
    EXPECT_TRUE(pageTools(true, true));
    // Insert puts an empty page before the current one. The window stays on page 2, now empty, and
    // the old page 2 (P2) moves to index 2, so the count goes from 3 to 4.
    frame->ssActTlb()->toolClick(QStringLiteral("IDM_MNUINSPAGE"));
    EXPECT_EQ(w->currentPage(), 2);
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("工事分割内訳表(2ページ/4ページ)"));
    EXPECT_EQ(w->ssKoji->text(1, HeadingRow), QString());
    EXPECT_EQ(gKojiUtiCount, 4);
    EXPECT_EQ(gKojiUtiList[2].ColName[0], QStringLiteral("P2"));
    EXPECT_TRUE(gDataChanged);

    // Insert-after adds a page behind the current one and moves to it: page 3 of 5.
    frame->ssActTlb()->toolClick(QStringLiteral("IDM_MNUINSADDPAGE"));
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("工事分割内訳表(3ページ/5ページ)"));

    // On the last page, 5, the answer Cancel is queued for the prompt, and the count stays 5
    // although the prompt names page 5.
    w->ChangePage(3);
    prompts.answer(platform::vbCancel);
    frame->ssActTlb()->toolClick(QStringLiteral("IDM_MNUEDITPAGEDEL"));
    EXPECT_EQ(gKojiUtiCount, 5);
    EXPECT_EQ(prompts.shown().last().text, QStringLiteral("5ページ目を削除します。よろしいですか？"));
    prompts.answer(platform::vbOK);
    // With OK, deleting page 5 (P3) leaves P1, the two new empty pages and P2, so page 4 is now
    // last and shows P2.
    w->DeletePage();
    EXPECT_EQ(gKojiUtiCount, 4);
    EXPECT_EQ(w->currentPage(), 4);
    EXPECT_EQ(w->ssKoji->text(1, HeadingRow), QStringLiteral("P2"));
    EXPECT_TRUE(pageTools(true, false));
    EXPECT_TRUE(pageButtons(w, true, false));
}

TEST_F(KojiUtiTest, WithOnePageEveryPageToolIsOff)
{
    frmKojiUti *w = openKojiUti();
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("工事分割内訳表"));
    EXPECT_TRUE(pageTools(false, false));
    EXPECT_TRUE(pageButtons(w, false, false));
    // With one page Delete is off, but adding a page stays on.
    EXPECT_FALSE(toolEnabled("IDM_MNUEDITPAGEDEL"));
    EXPECT_TRUE(toolEnabled("IDM_MNUINSADDPAGE"));
    // Asked anyway, it deletes nothing and asks nothing.
    w->DeletePage();
    EXPECT_EQ(gKojiUtiCount, 1);
    EXPECT_TRUE(prompts.shown().isEmpty());

    // After a page is added the window is on the last page of two, so the back tools come on and
    // the next tools stay off.
    w->AddPage();
    EXPECT_TRUE(toolEnabled("IDM_MNUEDITPAGEDEL"));
    EXPECT_TRUE(pageTools(true, false));
}

TEST_F(KojiUtiTest, TheReferenceAsksThenFillsTheHeadingsPageAfterPage)
{
    // There are 29 work-type names. At 14 headings a page (page 2's ColName[13] is the 28th) they
    // fill pages 1 and 2, and page 3 holds only the 29th.
    for (int n = 0; n < 29; ++n)
        gSinseiData.KosyuName[size_t(n)] = QStringLiteral("工種%1").arg(n + 1);
    // An amount on page 1 shows that the reference keeps amounts, and that row totals move to the
    // new last page.
    gKojiUtiList[0].Amount[0] = 100;
    frmKojiUti *w = openKojiUti();
    // Cleared after opening, so only the reference can set it.
    gDataChanged = false;

    // Answering No leaves the page count and the changed flag untouched.
    prompts.answer(platform::vbNo);
    w->cmdKojiRef->click();
    EXPECT_EQ(prompts.shown().last().title, QStringLiteral("工種区分の参照"));
    EXPECT_EQ(gKojiUtiCount, 1);
    EXPECT_FALSE(gDataChanged);

    prompts.answer(platform::vbYes);
    w->cmdKojiRef->click();
    EXPECT_EQ(gKojiUtiCount, 3);
    EXPECT_EQ(gKojiUtiList[1].ColName[13], QStringLiteral("工種28"));
    EXPECT_EQ(gKojiUtiList[2].ColName[0], QStringLiteral("工種29"));
    EXPECT_EQ(gKojiUtiList[2].ColName[1], QString());
    EXPECT_EQ(gKojiUtiList[0].Amount[0], 100);
    // RowTotal[0] lives on the last page, now page 3, and carries page 1's 100.
    EXPECT_EQ(gKojiUtiList[2].RowTotal[0], 100);
    EXPECT_EQ(w->currentPage(), 1);
    // The window goes back to page 1, and its grid column 14 shows the 14th name.
    EXPECT_EQ(w->ssKoji->text(14, HeadingRow), QStringLiteral("工種14"));
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("工事分割内訳表(1ページ/3ページ)"));
    EXPECT_TRUE(toolEnabled("IDM_MNUEDITPAGEDEL"));
    EXPECT_TRUE(gDataChanged);
}

TEST_F(KojiUtiTest, SelectAllAndDeleteEmptyTheAmountsAndKeepTheCaption)
{
    withPages(2);
    // Amounts are stored on page 2 only, so clearing page 2 can be checked against an untouched
    // page 1.
    StoreCell(gRecordSet, 2, 1, 2, QStringLiteral("5"));
    StoreCell(gRecordSet, 2, 14, SonotaRow, QStringLiteral("7"));
    frmKojiUti *w = openKojiUti();
    w->ChangePage(3);
    platform::SpreadGrid *g = w->ssKoji;
    g->setFocus();
    // Select-all covers the whole grid, columns 1..Cols by rows 1..Rows, headings included.
    ASSERT_TRUE(w->SelectAll());
    ASSERT_TRUE(g->isBlockSelected());
    EXPECT_EQ(g->selectedBlock(), (platform::grid::Block{1, 1, Cols, Rows}));
    // Delete must not go through the clipboard, so this text has to survive it.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    ASSERT_TRUE(w->fncDelete());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    // The 合計 caption is fixed and survives. Page 2's heading and GrandTotal empty, while page 1
    // keeps P1.
    EXPECT_EQ(g->text(TotalCol, HeadingRow), QStringLiteral("合　計"));
    EXPECT_EQ(gKojiUtiList[1].GrandTotal, 0);
    EXPECT_EQ(gKojiUtiList[1].ColName[0], QString());
    EXPECT_EQ(gKojiUtiList[0].ColName[0], QStringLiteral("P1"));

    // A pasted block over the heading of the total column and past the grid's edge.
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\t3\r4\t5\t6\r"));
    g->clearSelection();
    // Pasted at column 14 of the heading row, the block's first column fills heading 14 and amount
    // (14,2) with 1 and 4. Its second column falls on the total column, whose caption stays and
    // whose row-2 cell takes 5.
    g->setActiveCell(14, 1);
    ASSERT_TRUE(w->fncPaste());
    EXPECT_EQ(g->text(TotalCol, HeadingRow), QStringLiteral("合　計"));
    EXPECT_EQ(gKojiUtiList[1].ColName[13], QStringLiteral("1"));
    EXPECT_EQ(gKojiUtiList[1].Kingaku(14, 1), 4);
    EXPECT_EQ(gKojiUtiList[1].RowTotal[0], 5);  // the pasted row total, till a cell of its row changes
}

TEST_F(KojiUtiTest, LeavingACellMovesTheHintAndTheLightAndKeysLeadOn)
{
    frmKojiUti *w = openKojiUti();
    platform::SpreadGrid *g = w->ssKoji;
    g->setFocus();
    g->setActiveCell(TotalCol - 1, HeadingRow);
    key(Qt::Key_Right);
    EXPECT_EQ(g->activeCol(), TotalCol - 1);  // the 合計 heading is not entered
    // Down into the first amount row shows that row's hint in the status bar and gives (1,2) the
    // highlight colour.
    key(Qt::Key_Down);
    EXPECT_EQ(statusText(), QStringLiteral("平均完成工事高(千円単位)を入力してください"));
    EXPECT_EQ(g->cellFormat(1, 2).backColor, 0xFFC0FFC0);
    // On row 3 the colour set on row 2 goes back to 0 and row 3's total cell is coloured.
    key(Qt::Key_Down);
    EXPECT_EQ(g->cellFormat(1, 2).backColor, 0u);
    EXPECT_EQ(g->cellFormat(TotalCol, 3).backColor, 0xFFC0FFC0);
    // In an amount row Right does enter the total column, unlike in the heading row.
    key(Qt::Key_Right);
    EXPECT_EQ(statusText(), QStringLiteral("合計を入力してください"));

    // Tab from the last cell leaves for document 2; processEvents lets the switch finish before
    // the check.
    g->setActiveCell(TotalCol, TotalRow);
    key(Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(activeForm(), mdlControlform::gDocumentForms[2].form.data());
}

TEST_F(KojiUtiTest, TheUserBringingTheFocusInStartsOnTheFirstCellAndMovingChangesNoTool)
{
    frmKojiUti *w = openKojiUti();
    platform::SpreadGrid *g = w->ssKoji;
    // cursor is where the active cell must be after focus arrives for that reason.
    struct Case {
        Qt::FocusReason reason;
        std::pair<int, int> cursor;
    } cases[] = {
        {Qt::TabFocusReason, {1, 1}},
        {Qt::MouseFocusReason, {1, 1}},
        {Qt::OtherFocusReason, {1, 1}},
        {Qt::ActiveWindowFocusReason, {4, 6}},  // the window given back: the cursor stays
        {Qt::PopupFocusReason, {4, 6}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reason);
        // Focus goes elsewhere first, so setFocus really brings it back in; the cursor waits at
        // (4,6) to show whether it moves.
        w->cmdKojiRef->setFocus();
        g->setActiveCell(4, 6);
        g->setFocus(c.reason);
        EXPECT_EQ((std::pair{g->activeCol(), g->activeRow()}), c.cursor);
    }
    EXPECT_TRUE(toolEnabled("IDM_MNUEDITCUT"));
    EXPECT_TRUE(toolEnabled("IDM_MNUEDITALL"));

    // Moving from cell to cell turns no menu on.
    ssActTlb *tools = frame->ssActTlb();
    // Both menus are switched off by hand, so any cell move that turned them on would show.
    tools->setEnabled(QStringLiteral("IDM_MNUEDIT"), false);
    tools->setEnabled(QStringLiteral("IDM_MNUPOPUP2"), false);
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    // From (4,6), Down then Right reaches (5,7).
    EXPECT_EQ((std::pair{g->activeCol(), g->activeRow()}), (std::pair{5, 7}));
    EXPECT_FALSE(toolEnabled("IDM_MNUEDIT"));
    EXPECT_FALSE(toolEnabled("IDM_MNUPOPUP2"));
}

TEST_F(KojiUtiTest, ClosingWhileACellIsEditedStoresIt)
{
    frmKojiUti *w = openKojiUti();
    platform::SpreadGrid *g = w->ssKoji;
    g->setFocus();
    g->setActiveCell(2, 3);
    // Typing opens the editor; 345 is not stored yet.
    type(QStringLiteral("345"));
    ASSERT_TRUE(g->editMode());
    // Closing goes through the toolbar's close button. processEvents lets the close complete,
    // after which the edit is in Kingaku(2,2), grid (2,3).
    w->tlb_ButtonClick(QStringLiteral("close"));
    QCoreApplication::processEvents();
    EXPECT_EQ(gKojiUtiList[0].Kingaku(2, 2), 345);
}

TEST_F(KojiUtiTest, AFileWithoutAPageOpensOnOneEmptyPageUnchanged)
{
    // An empty page list with a count of 0, as a file without a page loads.
    gKojiUtiList.clear();
    gKojiUtiOtherList.clear();
    gKojiUtiCount = 0;
    frmKojiUti *w = openKojiUti();
    ASSERT_NE(w, nullptr);
    // The window creates one page in both lists, and gDataChanged shows this does not count as a
    // change.
    EXPECT_EQ(gKojiUtiCount, 1);
    EXPECT_EQ(gKojiUtiList.size(), 1);
    EXPECT_EQ(gKojiUtiOtherList.size(), 1);
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("工事分割内訳表"));
    EXPECT_FALSE(gDataChanged);
}

TEST_F(KojiUtiTest, EveryActivationStartsOnPageOne)
{
    withPages(3);
    frmKojiUti *w = openKojiUti();
    w->ChangePage(3);
    ASSERT_EQ(w->currentPage(), 3);
    // Another window of the frame comes to the front, then the user returns to this one.
    QMdiArea *area = frame->mdiArea();
    QMdiSubWindow *other = area->addSubWindow(new QWidget);
    other->show();
    area->setActiveSubWindow(other);
    QCoreApplication::processEvents();
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->currentPage(), 1);
    EXPECT_EQ(w->ssKoji->text(1, HeadingRow), QStringLiteral("P1"));
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("工事分割内訳表(1ページ/3ページ)"));
    EXPECT_EQ(basMenuStatus::CurrentMenuMode(), MenuModeEntry);
    EXPECT_TRUE(pageTools(false, true));
}

TEST_F(KojiUtiTest, ClipboardCommandsWorkOnTheGridOnlyAndCutStoresEveryCell)
{
    StoreCell(gRecordSet, 1, 1, 2, QStringLiteral("10"));
    StoreCell(gRecordSet, 1, 1, 3, QStringLiteral("20"));
    StoreCell(gRecordSet, 1, 2, 3, QStringLiteral("30"));
    frmKojiUti *w = openKojiUti();
    gDataChanged = false;
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));

    // With focus on the reference button rather than the grid, all three commands return false and
    // touch neither the clipboard nor the data.
    w->cmdKojiRef->setFocus();
    EXPECT_FALSE(w->fncCopy());
    EXPECT_FALSE(w->fncCut());
    EXPECT_FALSE(w->fncPaste());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    EXPECT_FALSE(gDataChanged);

    platform::SpreadGrid *g = w->ssKoji;
    g->setFocus();
    // Columns 1..2 by rows 2..3 hold 10 at (1,2), 20 at (1,3) and 30 at (2,3). The empty (2,2)
    // gives the tab after 10.
    g->setSelection({1, 2, 2, 3});
    ASSERT_TRUE(w->fncCopy());
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(QStringLiteral("10\t"))) << qPrintable(copied);
    EXPECT_TRUE(copied.contains(QStringLiteral("20\t30"))) << qPrintable(copied);
    // Cut stores every cell of the block, so all three amounts and the grand total become 0 and
    // the total row shows empty.
    ASSERT_TRUE(w->fncCut());
    EXPECT_EQ(gKojiUtiList[0].Kingaku(1, 1), 0);
    EXPECT_EQ(gKojiUtiList[0].Kingaku(1, 2), 0);
    EXPECT_EQ(gKojiUtiList[0].Kingaku(2, 2), 0);
    EXPECT_EQ(gKojiUtiList[0].GrandTotal, 0);
    EXPECT_EQ(shownText(g, 1, TotalRow), QString());
    EXPECT_EQ(shownText(g, TotalCol, TotalRow), QString());
    EXPECT_TRUE(gDataChanged);

    // Pasted back at another place, the block is stored with its totals.
    g->clearSelection();
    // Pasted at (3,10), 10 goes to Kingaku(3,9) and 30 to Kingaku(4,10), one across and one down.
    // The grand total is 10 + 20 + 30 = 60.
    g->setActiveCell(3, 10);
    ASSERT_TRUE(w->fncPaste());
    EXPECT_EQ(gKojiUtiList[0].Kingaku(3, 9), 10);
    EXPECT_EQ(gKojiUtiList[0].Kingaku(4, 10), 30);
    EXPECT_EQ(shownText(g, TotalCol, TotalRow), QStringLiteral("60"));
}

TEST_F(KojiUtiTest, TheHeadingRowStaysInViewWhenTheGridScrolls)
{
    // With n = 1 no page is added, only the heading P1 is set, so the fixed heading row can be
    // recognised.
    withPages(1);
    frmKojiUti *w = openKojiUti();
    platform::SpreadGrid *g = w->ssKoji;
    // A window too low for the 31 rows.
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_TRUE(sub);
    sub->showNormal();
    // 360 pixels leave the total row out of view; the assertion proves the window really is too
    // low.
    sub->resize(900, 360);
    QCoreApplication::processEvents();
    ASSERT_TRUE(g->cellRect(1, TotalRow).isEmpty());

    // Down to the 合計 row, by the cursor and by the scroll bar.
    g->setFocus();
    // Moving to the total row scrolls the first work row out but keeps the heading row drawn.
    g->setActiveCell(1, TotalRow);
    EXPECT_FALSE(g->cellRect(1, TotalRow).isEmpty());
    EXPECT_TRUE(g->cellRect(1, FirstWorkRow).isEmpty());
    EXPECT_FALSE(g->cellRect(1, HeadingRow).isEmpty());
    EXPECT_EQ(g->text(1, HeadingRow), QStringLiteral("P1"));
    g->setActiveCell(1, FirstWorkRow);
    // Setting the top row past the end does the same as dragging the scroll bar down.
    g->setTopRow(g->maxRows());
    EXPECT_TRUE(g->cellRect(1, FirstWorkRow).isEmpty());
    EXPECT_FALSE(g->cellRect(1, HeadingRow).isEmpty());
}
