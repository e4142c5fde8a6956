#include "WindowInput.h"
#include "shell/FrameFixture.h"

#include "data/RecordSet.h"
#include "data/mdlInitialize.h"
#include "entry/application/ApplicationWindows.h"
#include "entry/application/KibouGrid.h"
#include "entry/application/frmKibou.h"
#include "entry/application/frmNaiyouCode.h"
#include "entry/common/StripPage.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/ShellWindows.h"
#include "shell/ssActTlb.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabBar>

using namespace shelltest;
using namespace windowinput;

namespace {

class KibouTest : public FrameTest {
protected:
    void SetUp() override
    {
        m_records = gRecordSet;
        FrameTest::SetUp();
        ShellWindows::install();
        ApplicationWindows::install();
        // The code warnings only inform; the tests read them from the prompts shown.
        prompts.onUnscripted = [](const platform::PromptRequest &r) {
            if (r.buttons() != platform::vbOKOnly)
                ADD_FAILURE() << "unscripted question: " << r.text.toStdString();
        };
        // 様式３-５ has a window of its own elsewhere; here a stand-in shows that it was opened.
        mdlControlform::registerDocumentWindow(5, [] { return new FakeDocument(QStringLiteral("様式３-５")); });
        mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSide"),
                                   QStringLiteral("0"));
        frame = loadFrame();
        QCoreApplication::processEvents();
        mdlInitialize::InitAllData();
        gDataChanged = false;
    }
    void TearDown() override
    {
        mdlControlform::CloseDocuments(true, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frame.reset();
        FrameTest::TearDown();
        gRecordSet = m_records;
    }

    frmKibou *open()
    {
        EXPECT_TRUE(mdlControlform::ShowDocumentForm(4));
        QCoreApplication::processEvents();
        return qobject_cast<frmKibou *>(mdlControlform::gDocumentForms[4].form.data());
    }

    // The texts of the prompts shown since the last call.
    QStringList promptsShown()
    {
        QStringList texts;
        for (const platform::PromptRequest &r : prompts.shown())
            texts << r.title + QLatin1Char('|') + r.text;
        prompts.clear();
        return texts;
    }

    static QString codeWarning(const char16_t *label)
    {
        return QStringLiteral("コード|規定以外のコードが入力されました。   \r\n\r\n") + QString::fromUtf16(label);
    }
    static QString duplicateWarning() { return QStringLiteral("コードの重複|同一工種内でコードが重複しています。　"); }

    std::unique_ptr<MDIMain> frame;

private:
    RecordSet m_records;
};

}  // namespace

TEST_F(KibouTest, OpensWithTheRecordShownAndTheFirstRatioFocused)
{
    gSinseiData.Hiritu[0] = QStringLiteral("35");
    gKibouList[1].Code5[2] = QStringLiteral("C");
    frmKibou *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("データ入力 - 様式３-３ 業態調書－希望工事内容"));
    EXPECT_EQ(w->txtHiritu[0]->text(), QStringLiteral("35"));
    EXPECT_EQ(w->ssKibou->text(17, 4), QStringLiteral("C"));
    EXPECT_EQ(w->ssKibou->text(0, 4), QStringLiteral("関東"));
    EXPECT_EQ(w->ssKibou->text(16, 1), QStringLiteral("塗"));
    EXPECT_EQ(QApplication::focusWidget(), w->txtHiritu[0]);
    EXPECT_EQ(frame->statusBar()->currentMessage(), QStringLiteral("工事比率を入力してください。"));
    EXPECT_EQ((std::pair{w->mlngCol, w->mlngRow}), (std::pair{1, 3}));
    EXPECT_EQ(w->Button(QStringLiteral("close"))->toolTip(), QStringLiteral("閉じる"));
    EXPECT_EQ(w->Button(QStringLiteral("code"))->toolTip(), QStringLiteral("希望する工事の内容コード表を表示"));
    EXPECT_FALSE(gDataChanged);

    // The cursor stays off the header rows.
    w->MoveToCell(5, 3);
    w->ssKibou->setFocus();
    key(Qt::Key_Up);
    EXPECT_EQ(w->ssKibou->activeRow(), 3);
    EXPECT_EQ(frame->statusBar()->currentMessage(),
              QStringLiteral("希望する工事の内容ｺｰﾄﾞを入力又はｺｰﾄﾞ表から選択してください。"));
}

TEST_F(KibouTest, TypedCodesAreCapitalisedStoredAndWarnedAbout)
{
    frmKibou *w = open();
    platform::SpreadGrid *g = w->ssKibou;
    // "i" in 一般土木: stored as "I", with the warning naming the kind's codes.
    typeInto(g, 1, 3, QStringLiteral("i"));
    EXPECT_EQ(gKibouList[0].Code1[0], QStringLiteral("I"));
    EXPECT_EQ(g->text(1, 3), QStringLiteral("I"));
    EXPECT_EQ(promptsShown(), QStringList{codeWarning(u"土木一式：コードA～H")});
    EXPECT_TRUE(gDataChanged);

    // "A" twice in 塗装 of 関東: both kept, one duplicate warning.
    typeInto(g, 15, 4, QStringLiteral("a"));
    typeInto(g, 16, 4, QStringLiteral("a"));
    EXPECT_EQ(gKibouList[1].Code5[0], QStringLiteral("A"));
    EXPECT_EQ(gKibouList[1].Code5[1], QStringLiteral("A"));
    EXPECT_EQ(promptsShown(), QStringList{duplicateWarning()});
    // The same letter in another kind or another bureau is no repeat.
    typeInto(g, 19, 4, QStringLiteral("a"));
    typeInto(g, 15, 5, QStringLiteral("a"));
    EXPECT_EQ(promptsShown(), QStringList());

    // Cleared: stored empty, silently.
    g->setActiveCell(16, 4);
    key(Qt::Key_Delete);
    EXPECT_EQ(gKibouList[1].Code5[1], QString());
    EXPECT_EQ(promptsShown(), QStringList());
    // A digit is refused as typed.
    typeInto(g, 2, 3, QStringLiteral("7"));
    EXPECT_EQ(gKibouList[0].Code1[1], QString());
}

// A code brought into a cell, at rest or into its editor, is one letter taken whole, as a capital,
// or nothing: never the first letter of a longer text, and a full-width letter reads as the letter.
TEST_F(KibouTest, EachWayIntoACellBringsOneCodeOrNothing)
{
    frmKibou *w = open();
    platform::SpreadGrid *g = w->ssKibou;
    struct Case {
        const char *text;
        const char *stored;  // nullptr: as it was
    } const cases[] = {
        {"b", "B"},          {"ｃ", "C"},     {" d ", "D"}, {"A\u200B", "A"},
        {"AB", nullptr},     {"7", nullptr},  {"Ａ１", nullptr},
        {"\"A\nB\"", nullptr},  // a copied cell of two lines
    };
    for (const Case &c : cases) {
        for (CellWay way : AllCellWays) {
            SCOPED_TRACE(std::string(c.text) + " by " + nameOf(way));
            gKibouList[0].Code1[2] = QStringLiteral("E");
            g->setText(3, 3, QStringLiteral("E"));
            bringIntoCell(g, 3, 3, QString::fromUtf8(c.text), way, [w] { return w->fncPaste(); });
            const QString expected = c.stored ? QString::fromUtf8(c.stored) : QStringLiteral("E");
            EXPECT_EQ(gKibouList[0].Code1[2], expected);
            EXPECT_EQ(g->text(3, 3), expected);
        }
    }
    EXPECT_EQ(promptsShown(), QStringList());
}

TEST_F(KibouTest, KeysWrapAlongTheRowsAndLeaveForTheRatiosAndTheNextDocument)
{
    frmKibou *w = open();
    platform::SpreadGrid *g = w->ssKibou;
    g->setFocus();
    w->MoveToCell(40, 3);
    key(Qt::Key_Right);
    EXPECT_EQ((std::pair{g->activeCol(), g->activeRow()}), (std::pair{1, 4}));
    EXPECT_EQ((std::pair{w->mlngCol, w->mlngRow}), (std::pair{1, 4}));
    key(Qt::Key_Left);
    EXPECT_EQ((std::pair{g->activeCol(), g->activeRow()}), (std::pair{40, 3}));
    w->MoveToCell(1, 3);
    key(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), w->txtHiritu[1]);
    // Enter in the second ratio box goes back to the first code cell.
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), g);
    EXPECT_EQ((std::pair{g->activeCol(), g->activeRow()}), (std::pair{1, 3}));

    w->MoveToCell(40, 12);
    key(Qt::Key_Right);
    EXPECT_EQ((std::pair{g->activeCol(), g->activeRow()}), (std::pair{40, 12}));
    key(Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_TRUE(mdlControlform::gDocumentForms[5].form);
    EXPECT_EQ(frame->ActiveForm(), mdlControlform::gDocumentForms[5].form.data());
}

TEST_F(KibouTest, TheGridsFocusBringsItsHintAndLeavingItKeepsTheEditTools)
{
    frmKibou *w = open();
    platform::SpreadGrid *g = w->ssKibou;
    ssActTlb *tools = frame->ssActTlb();
    g->setFocus();
    g->setActiveCell(1, 3);
    EXPECT_EQ(frame->stBarMain()->currentMessage(),
              QStringLiteral("希望する工事の内容ｺｰﾄﾞを入力又はｺｰﾄﾞ表から選択してください。"));
    EXPECT_TRUE(tools->isEnabled(QStringLiteral("IDM_MNUEDITCUT")));
    // Moving from cell to cell turns no menu on.
    tools->setEnabled(QStringLiteral("IDM_MNUEDIT"), false);
    tools->setEnabled(QStringLiteral("IDM_MNUPOPUP2"), false);
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    EXPECT_EQ((std::pair{g->activeCol(), g->activeRow()}), (std::pair{2, 4}));
    EXPECT_FALSE(tools->isEnabled(QStringLiteral("IDM_MNUEDIT")));
    EXPECT_FALSE(tools->isEnabled(QStringLiteral("IDM_MNUPOPUP2")));
    // Leaving the grid clears its hint and keeps the edit tools.
    frame->stBarMain()->clearMessage();
    g->setFocus();
    w->txtHiritu[0]->setFocus();
    EXPECT_NE(frame->stBarMain()->currentMessage(),
              QStringLiteral("希望する工事の内容ｺｰﾄﾞを入力又はｺｰﾄﾞ表から選択してください。"));
    EXPECT_TRUE(tools->isEnabled(QStringLiteral("IDM_MNUEDITCUT")));
    EXPECT_TRUE(tools->isEnabled(QStringLiteral("IDM_MNUEDITCOPY")));
}

TEST_F(KibouTest, RatiosAreStoredAsPlainNumbers)
{
    frmKibou *w = open();
    w->txtHiritu[0]->setFocus();
    w->txtHiritu[0]->selectAll();
    type(QStringLiteral("07"));
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->txtHiritu[1]);
    EXPECT_EQ(gSinseiData.Hiritu[0], QStringLiteral("7"));
    EXPECT_EQ(w->txtHiritu[0]->text(), QStringLiteral("7"));
    type(QStringLiteral("abc"));
    EXPECT_EQ(gSinseiData.Hiritu[1], QString());
    key(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w->txtHiritu[0]);
    EXPECT_EQ(w->txtHiritu[1]->text(), QString());
    EXPECT_EQ(gSinseiData.Hiritu[1], QString());
}

// Typing in a ratio box is not filtered (leaving empties what is no number), but a paste brings a
// number or nothing; wide digits are digits.
TEST_F(KibouTest, APastedRatioIsANumberOrNothing)
{
    frmKibou *w = open();
    QLineEdit *box = w->txtHiritu[0];
    struct Case {
        const char *pasted;
        const char *shown;  // nullptr: as it was
    } const cases[] = {{"40%", nullptr}, {"約40", nullptr}, {"-", nullptr}, {"1250", nullptr}, {"１２", "12"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pasted);
        box->setText(QStringLiteral("35"));
        box->setFocus();
        box->selectAll();
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        key(Qt::Key_V, QString(), Qt::ControlModifier);
        EXPECT_EQ(box->text(), c.shown ? QString::fromUtf8(c.shown) : QStringLiteral("35"));
    }
    key(Qt::Key_Return);
    EXPECT_EQ(gSinseiData.Hiritu[0], QStringLiteral("12"));
}

TEST_F(KibouTest, AnAltChordLeavesARatioAsItWas)
{
    gSinseiData.Hiritu[0] = QStringLiteral("78.2");
    frmKibou *w = open();
    QLineEdit *ratio = w->txtHiritu[0];
    ASSERT_EQ(ratio->text(), QStringLiteral("78.2"));
    for (const auto &[k, text] : {std::pair{Qt::Key_Q, "q"}, std::pair{Qt::Key_X, "x"}, std::pair{Qt::Key_5, "5"}}) {
        SCOPED_TRACE(text);
        ratio->setFocus();
        ratio->selectAll();
        systemKey(k, QString::fromLatin1(text), Qt::AltModifier);
        EXPECT_EQ(ratio->text(), QStringLiteral("78.2"));
        key(Qt::Key_Return);
        EXPECT_EQ(ratio->text(), QStringLiteral("78.2"));
        EXPECT_EQ(gSinseiData.Hiritu[0], QStringLiteral("78.2"));
    }
}

TEST_F(KibouTest, TheCodeTableWritesIntoTheTargetAndMovesItOn)
{
    frmKibou *w = open();
    w->tlb_ButtonClick(QStringLiteral("code"));
    frmNaiyouCode *picker = w->codeTable();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("希望する工事の内容　コード表"));
    EXPECT_TRUE(picker->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(picker->parentWidget(), frame.get());
    EXPECT_TRUE(w->ssKibou->activeCellMarkedAlways());

    // Each tab lists its kinds' codes only.
    for (int tab : {0, 1, 2}) {
        picker->tabPage->setCurrentIndex(tab);
        EXPECT_EQ(picker->faCode->maxRows(), tab == 0 ? 12 : 14) << tab;
    }

    // "C" of 塗装 (second tab, fifth row) into column 15 of 東北.
    picker->tabPage->setCurrentIndex(1);
    w->MoveToCell(15, 3);
    clickCell(picker->faCode, 2, 5);
    EXPECT_EQ(gKibouList[0].Code5[0], QStringLiteral("C"));
    EXPECT_EQ(w->ssKibou->text(15, 3), QStringLiteral("C"));
    EXPECT_EQ((std::pair{w->mlngCol, w->mlngRow}), (std::pair{16, 3}));
    EXPECT_EQ((std::pair{w->ssKibou->activeCol(), w->ssKibou->activeRow()}), (std::pair{16, 3}));
    // A click on the work name writes its code too; outside its kind it is warned about.
    clickCell(picker->faCode, 3, 7);  // 維持修繕 A into 塗装
    EXPECT_EQ(gKibouList[0].Code5[1], QStringLiteral("A"));
    EXPECT_EQ(promptsShown(), QStringList());
    w->MoveToCell(13, 3);
    clickCell(picker->faCode, 2, 6);  // 塗装 D into 法面処理
    EXPECT_EQ(gKibouList[0].Code4[0], QStringLiteral("D"));
    EXPECT_EQ(promptsShown(), QStringList{codeWarning(u"法面処理：コードA～B")});

    // The end of a row goes on to the next bureau; the last cell stays.
    w->MoveToCell(40, 3);
    clickCell(picker->faCode, 2, 1);
    EXPECT_EQ(gKibouList[0].Code10[2], QStringLiteral("A"));
    EXPECT_EQ((std::pair{w->mlngCol, w->mlngRow}), (std::pair{1, 4}));
    w->MoveToCell(40, 12);
    clickCell(picker->faCode, 2, 1);
    EXPECT_EQ((std::pair{w->mlngCol, w->mlngRow}), (std::pair{40, 12}));
    promptsShown();

    // The kind column writes nothing but moves the target on.
    w->MoveToCell(5, 6);
    clickCell(picker->faCode, 1, 3);
    EXPECT_EQ(gKibouList[3].Code1[4], QString());
    EXPECT_EQ((std::pair{w->mlngCol, w->mlngRow}), (std::pair{6, 6}));

    // Pressed again, the same table comes back; it closes with the window.
    w->tlb_ButtonClick(QStringLiteral("code"));
    EXPECT_EQ(w->codeTable(), picker);
    QPointer<frmNaiyouCode> alive(picker);
    mdlControlform::UnloadForm(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(KibouTest, AfterAPickTheGridHasTheKeyboardAndEscapeClosesTheTable)
{
    frmKibou *w = open();
    w->tlb_ButtonClick(QStringLiteral("code"));
    frmNaiyouCode *picker = w->codeTable();
    ASSERT_NE(picker, nullptr);
    w->MoveToCell(3, 3);
    // The user clicks a code in the table: the table has become the active window.
    picker->activateWindow();
    picker->faCode->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), picker);
    clickCell(picker->faCode, 2, 2);  // 一般土木 B into column 3
    QCoreApplication::processEvents();
    EXPECT_EQ(gKibouList[0].Code1[2], QStringLiteral("B"));
    EXPECT_EQ(QApplication::activeWindow(), w->window());
    EXPECT_EQ(QApplication::focusWidget(), w->ssKibou);
    // What is typed next goes into the grid's next cell, and Return stores it there.
    type(QStringLiteral("c"));
    key(Qt::Key_Return);
    EXPECT_EQ(gKibouList[0].Code1[3], QStringLiteral("C"));
    EXPECT_TRUE(picker->isVisible());

    // Escape in the table closes it and gives the keyboard back to the grid.
    QPointer<frmNaiyouCode> table(picker);
    picker->activateWindow();
    picker->faCode->setFocus();
    QCoreApplication::processEvents();
    key(Qt::Key_Escape);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(table.isNull());
    EXPECT_EQ(QApplication::activeWindow(), w->window());
    EXPECT_EQ(QApplication::focusWidget(), w->ssKibou);
}

TEST_F(KibouTest, ClosingOnAnInvalidCodeWarnsAgain)
{
    frmKibou *w = open();
    platform::SpreadGrid *g = w->ssKibou;
    typeInto(g, 34, 6, QStringLiteral("z"), Qt::Key_Left);
    EXPECT_EQ(gKibouList[3].Code9[0], QStringLiteral("Z"));
    const QString warning = codeWarning(u"通信設備：コードA～D");
    EXPECT_EQ(promptsShown(), QStringList{warning});
    w->MoveToCell(34, 6);
    gDataChanged = false;
    mdlControlform::UnloadForm(w);
    EXPECT_EQ(promptsShown(), QStringList{warning});
    EXPECT_FALSE(gDataChanged);  // checking again changes nothing

    // A code still being typed is stored once as the window goes.
    w = open();
    g = w->ssKibou;
    g->setFocus();
    w->MoveToCell(38, 12);
    type(QStringLiteral("d"));
    ASSERT_TRUE(g->editMode());
    mdlControlform::UnloadForm(w);
    EXPECT_EQ(gKibouList[9].Code10[0], QStringLiteral("D"));
    EXPECT_EQ(promptsShown(), QStringList{codeWarning(u"受変電設備：コードA～C")});
}

TEST_F(KibouTest, BlocksOverTheWholeGridStoreOnlyCodeCells)
{
    for (KibouData &k : gKibouList)
        k.Code1.fill(QStringLiteral("B"));
    frmKibou *w = open();
    platform::SpreadGrid *g = w->ssKibou;
    g->setFocus();
    key(Qt::Key_A, QString(), Qt::ControlModifier);
    key(Qt::Key_Delete);
    EXPECT_EQ(gKibouList, (std::array<KibouData, 10>{}));
    // Cell by cell the repeats of the rows were still there: one warning for the whole block.
    EXPECT_EQ(promptsShown(), QStringList{duplicateWarning()});
    EXPECT_EQ(g->text(3, 1), QStringLiteral("一"));
    EXPECT_EQ(g->text(8, 2), QStringLiteral("8"));

    // A pasted block lands in the code cells as capitals; the header rows refuse it.
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\rc\td\r"));
    g->setSelection({1, 2, 2, 3});
    g->setActiveCell(1, 2);
    EXPECT_TRUE(w->fncPaste());
    EXPECT_EQ(g->text(1, 2), QStringLiteral("1"));
    EXPECT_EQ(gKibouList[0].Code1[0], QStringLiteral("C"));
    EXPECT_EQ(gKibouList[0].Code1[1], QStringLiteral("D"));
}

TEST_F(KibouTest, TextZoomScalesTheGridOnly)
{
    frmKibou *w = open();
    const int boxWidth = w->txtHiritu[0]->width();
    const int colWidth = w->ssKibou->colWidth(1);
    gTextZoomFactor = 1.3;
    gTextZoomState = 1;
    w->ChangeSize();
    EXPECT_EQ(w->ssKibou->colWidth(1), qRound(colWidth * 1.3));
    EXPECT_EQ(w->txtHiritu[0]->width(), boxWidth);
    EXPECT_TRUE(w->ssKibou->isVisible());
    gTextZoomFactor = 1 / 1.3;
    gTextZoomState = 2;
    w->ChangeSize();
    EXPECT_EQ(w->ssKibou->colWidth(1), colWidth);
}
