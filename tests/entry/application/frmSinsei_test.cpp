/*
 * Exercises the 様式１ application window inside a loaded main frame. Its three sheets of boxes,
 * options, combo boxes and the 工事高 grid all write into the global gSinseiData and set
 * gDataChanged. SinseiTest builds the frame and master lists, saves the globals it changes and
 * puts them back after each test. It also offers helpers that send key, mouse and input-method
 * events to whatever widget has focus. Most tests call withCompanyItems before open, so opening
 * asks nothing. The profile tests leave it out and answer the prompt and the comparison dialog
 * instead.
 */
#include "WindowInput.h"
#include "shell/FrameFixture.h"

#include "data/RecordSet.h"
#include "data/basRegDocuMaker.h"
#include "data/MasterCommands.h"
#include "data/frmCompareKihon.h"
#include "data/frmYakushoku.h"
#include "data/mdlInitialize.h"
#include "data/mdlMaster.h"
#include "entry/application/ApplicationWindows.h"
#include "entry/application/frmSinsei.h"
#include "entry/common/PaperPage.h"
#include "platform/Clock.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/ReadingLineEdit.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/ShellWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QAbstractItemView>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QListWidget>
#include <QRadioButton>
#include <QStatusBar>
#include <functional>

using namespace shelltest;
using namespace SinseiKojidaka;

namespace {

class SinseiTest : public FrameTest {
protected:
    void SetUp() override
    {
        // Tests share one process: what these change is put back afterwards.
        m_records = gRecordSet;
        m_titles = gSyokuList;
        m_agent = gDocuMakerData;
        FrameTest::SetUp();
        ShellWindows::install();
        ApplicationWindows::install();
        // 様式２ has a window of its own elsewhere; here a stand-in shows that it was opened.
        mdlControlform::registerDocumentWindow(1, [] { return new FakeDocument(QStringLiteral("様式２")); });
        mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSide"),
                                   QStringLiteral("0"));
        frame = loadFrame();
        QCoreApplication::processEvents();
        // InitAllData runs first, so the lists set after it stay: three job titles for cboInp[2]
        // and two destinations for cboInp[0].
        mdlInitialize::InitAllData();
        gSyokuList = {QStringLiteral("代表取締役"), QStringLiteral("取締役社長"), QStringLiteral("社長")};
        gSyokuCount = qint32(gSyokuList.size());
        gTeiList = {TeiData{0, QStringLiteral("国土交通省"), QStringLiteral("国土交通大臣")},
                    TeiData{0, QStringLiteral("東京都"), QStringLiteral("東京都知事")}};
        gTeiCount = 2;
        // Reset last, so each test sees only its own changes.
        gDataChanged = false;
    }
    void TearDown() override
    {
        // Deferred deletes are flushed while the frame still exists, so widgets waiting for
        // deletion go before the frame that holds them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frame.reset();
        // Clears the masters hook that masterCommands::install may have set.
        frameCommands::setMasters(nullptr);
        FrameTest::TearDown();
        gRecordSet = m_records;
        gSyokuList = m_titles;
        gSyokuCount = qint32(gSyokuList.size());
        gDocuMakerData = m_agent;
    }

    // An application that already holds a company item, so that opening asks nothing.
    void withCompanyItems() { gSinseiData.CorpName[1] = QStringLiteral("株式会社オストレル建設"); }

    // Opens document 0 and returns its window, or null if the form is not a frmSinsei.
    // processEvents lets the opening work run before the test looks.
    frmSinsei *open()
    {
        EXPECT_TRUE(mdlControlform::ShowDocumentForm(0));
        QCoreApplication::processEvents();
        return qobject_cast<frmSinsei *>(mdlControlform::gDocumentForms[0].form.data());
    }

    // Press and release go to the focus widget. The release goes to whichever widget has focus
    // after the press, since Enter or Tab often move it, and falls back to the first target if
    // focus was lost.
    static void key(int k, const QString &text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(target, &press);
        QWidget *now = QApplication::focusWidget();
        QKeyEvent release(QEvent::KeyRelease, k, mods, text);
        QApplication::sendEvent(now ? now : target, &release);
    }

    // Digits, wide ones such as ３ included (digitValue 3), become Key_0..Key_9; '.' becomes
    // Key_Period and any other character Key_A. The character itself is always sent as text.
    static void type(const QString &text)
    {
        for (QChar c : text)
            key(c.isDigit() ? Qt::Key_0 + c.digitValue() : (c == u'.' ? Qt::Key_Period : Qt::Key_A), QString(c));
    }

    // Focuses a box, replaces its text by typing and leaves it with Enter.
    static void enter(QLineEdit *box, const QString &text)
    {
        // selectAll comes first, so the typed text replaces the old one; an empty text deletes the
        // selection instead.
        box->setFocus();
        box->selectAll();
        if (text.isEmpty())
            key(Qt::Key_Delete);
        else
            type(text);
        key(Qt::Key_Return);
    }

    static void clickCell(platform::SpreadGrid *grid, int col, int row)
    {
        // The centre of cellRect is used as a position in the viewport, where the grid takes its
        // mouse events.
        const QPointF at = grid->cellRect(col, row).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &release);
    }

    std::unique_ptr<MDIMain> frame;
    // Fixes the clock for each test, so today's era in the year labels does not depend on when the
    // tests run.
    platform::clock::ScopedFixedClock clock{QDateTime(QDate(2026, 4, 1), QTime(9, 0))};

private:
    // Copies taken in SetUp and written back in TearDown.
    RecordSet m_records;
    QStringList m_titles;
    DocuMakerData m_agent;
};

}  // namespace

TEST_F(SinseiTest, OpensOnTheFirstSheetWithTheRecordShown)
{
    withCompanyItems();
    gSinseiData.KyokaNo[1] = QStringLiteral("012345");
    gSinseiData.Other[9] = QStringLiteral("予備の項目");
    gSinseiData.OtherName[9] = QStringLiteral("独自項目");
    frmSinsei *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("データ入力 - 様式１　　一般競争（指名競争）参加資格審査申請書（建設工事）"));
    EXPECT_EQ(w->currentPage(), 0);
    EXPECT_TRUE(w->picPage[0]->isVisible());
    // sinsei and init1 are off on the first sheet; init1 comes on with sheet 3, as
    // TheMinistryReset shows.
    EXPECT_FALSE(w->Button(QStringLiteral("sinsei"))->isEnabled());
    EXPECT_FALSE(w->Button(QStringLiteral("init1"))->isEnabled());
    EXPECT_EQ(w->txtInp[1]->text(), QStringLiteral("012345"));
    EXPECT_EQ(w->txtName[17]->text(), QStringLiteral("株式会社オストレル建設"));
    EXPECT_EQ(w->txtOther[9]->text(), QStringLiteral("予備の項目"));
    EXPECT_EQ(w->lblOther[9]->text(), QStringLiteral("独自項目"));
    EXPECT_TRUE(w->optInp[0]->isChecked());
    // The three job titles set in SetUp.
    EXPECT_EQ(w->cboInp[2]->count(), 3);
    EXPECT_EQ(w->cboInp[0]->itemText(1), QStringLiteral("東京都"));
    EXPECT_FALSE(gDataChanged);

    // Each box brings its input method: none for numbers and the e-mail address, on for names.
    struct Ime {
        QWidget *box;
        bool on;
    };
    for (const Ime &c : {Ime{w->txtInp[0], false}, Ime{w->txtName[15], true}, Ime{w->txtInp[14], true},
                         Ime{w->txtInp[32], false}, Ime{w->txtOther[0], true}}) {
        // txtOther[0] is on the second sheet, so that sheet is shown before the box is focused.
        if (c.box == w->txtOther[0])
            w->ShowPage(1);
        c.box->setFocus();
        EXPECT_EQ(c.box->testAttribute(Qt::WA_InputMethodEnabled), c.on) << qPrintable(c.box->objectName());
    }
    // The status bar holds the hint of the box focused last, txtOther[0].
    EXPECT_EQ(frame->statusBar()->currentMessage(), QStringLiteral("予備です。"));
}

TEST_F(SinseiTest, InputsAreStoredInTheirFormAndInvalidTextIsClearedOnLeaving)
{
    withCompanyItems();
    // Year 5, month 6 and day 7 start set, so refusing or clearing them can be seen.
    gSinseiData.KumiaiDate = {QString(), 5, 6, 7};
    frmSinsei *w = open();
    // A one-digit permit prefix is padded to two, 1 to 01, and Enter moves to txtInp[1]. The
    // number there is padded to six, 12345 to 012345.
    enter(w->txtInp[0], QStringLiteral("1"));
    EXPECT_EQ(gSinseiData.KyokaNo[0], QStringLiteral("01"));
    EXPECT_EQ(QApplication::focusWidget(), w->txtInp[1]);
    enter(w->txtInp[1], QStringLiteral("12345"));
    EXPECT_EQ(gSinseiData.KyokaNo[1], QStringLiteral("012345"));
    EXPECT_TRUE(gDataChanged);
    // The permit boxes show what is stored once they are left, as they do when the window opens
    // again: one form in both.
    EXPECT_EQ(w->txtInp[0]->text(), QStringLiteral("01"));
    EXPECT_EQ(w->txtInp[1]->text(), QStringLiteral("012345"));
    w->ShowSinseiData(0);
    EXPECT_EQ(w->txtInp[1]->text(), QStringLiteral("012345"));

    // Letters pasted into the year are refused as typed ones are: the year stays.
    w->txtInp[2]->setFocus();
    w->txtInp[2]->selectAll();
    const QString year = w->txtInp[2]->text();
    QApplication::clipboard()->setText(QStringLiteral("ab"));
    key(Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_EQ(w->txtInp[2]->text(), year);
    key(Qt::Key_Return);
    EXPECT_EQ(gSinseiData.KumiaiDate.Year, 5);
    // 0 is below the first year.
    enter(w->txtInp[3], QStringLiteral("0"));
    EXPECT_EQ(w->txtInp[3]->text(), QString());
    EXPECT_EQ(gSinseiData.KumiaiDate.Month, 0);
    // An empty day is stored as 0 and shows empty.
    enter(w->txtInp[4], QString());
    EXPECT_EQ(gSinseiData.KumiaiDate.Day, 0);
    w->ShowSinseiData(0);
    EXPECT_EQ(w->txtInp[4]->text(), QString());

    // Digit boxes refuse letters as they are typed.
    w->txtInp[5]->setFocus();
    type(QStringLiteral("1x2"));
    // x is dropped as it is typed, and each accepted digit is stored at once: KumiaiNo is 12
    // before any Enter.
    EXPECT_EQ(w->txtInp[5]->text(), QStringLiteral("12"));
    EXPECT_EQ(gSinseiData.KumiaiNo, QStringLiteral("12"));
}

TEST_F(SinseiTest, TypingStopsAtTheLimitButALongerStoredTextStaysWhole)
{
    withCompanyItems();
    const QString longAddressee = QStringLiteral("国土交通省関東地方整備局長殿宛の提出先名称です");
    // The stored text is longer than 20 characters, beyond what typing lets into the box.
    ASSERT_GT(longAddressee.size(), 20);
    gSinseiData.ApfPlace = longAddressee;
    frmSinsei *w = open();
    EXPECT_EQ(w->txtInp[11]->text(), longAddressee);
    w->txtInp[11]->setFocus();
    w->txtInp[11]->end(false);
    // At the end of the text one more character is refused, yet the longer stored text is neither
    // cut on show nor on Enter.
    type(QStringLiteral("x"));
    EXPECT_EQ(w->txtInp[11]->text(), longAddressee);
    key(Qt::Key_Return);
    EXPECT_EQ(gSinseiData.ApfPlace, longAddressee);

    // This box keeps three characters of what is typed: 12345 shows as 123.
    w->txtInp[12]->setFocus();
    w->txtInp[12]->selectAll();
    type(QStringLiteral("12345"));
    EXPECT_EQ(w->txtInp[12]->text(), QStringLiteral("123"));
}

TEST_F(SinseiTest, ChoosingADestinationFillsTheAddressee)
{
    withCompanyItems();
    frmSinsei *w = open();
    // setCurrentIndex alone emits no activated signal, so the test emits it the way a user's
    // choice would.
    w->cboInp[0]->setCurrentIndex(1);
    emit w->cboInp[0]->activated(1);
    EXPECT_EQ(w->txtInp[11]->text(), QStringLiteral("東京都知事"));
    EXPECT_EQ(gSinseiData.ApfPlace, QStringLiteral("東京都知事"));
    EXPECT_EQ(gSinseiData.Shinseisaki, QStringLiteral("東京都"));
    EXPECT_TRUE(gDataChanged);

    // Free text is stored as it is typed.
    w->cboInp[0]->setFocus();
    w->cboInp[0]->lineEdit()->selectAll();
    type(QStringLiteral("a"));
    EXPECT_EQ(gSinseiData.Shinseisaki, QStringLiteral("a"));
}

TEST_F(SinseiTest, TheDestinationListHoldsNoBlankLines)
{
    withCompanyItems();
    // make builds the destination list; shown is the list the combo must offer, blanks removed.
    struct Case {
        const char *list;
        std::function<void()> make;
        QStringList shown;
    } cases[] = {
        // A new file's list: one named destination and empty places after it.
        {"new file", [] { mdlInitialize::InitTeiData(gRecordSet); }, {QStringLiteral("省")}},
        {"gaps",
         [] {
             // Of six places only 1 and 4 have a name. Place 2 has an addressee but no name, and
             // must not be listed.
             gTeiList = QList<TeiData>(6);
             gTeiList[1] = TeiData{0, QStringLiteral("国土交通省"), QStringLiteral("国土交通大臣")};
             gTeiList[2].Daihyo = QStringLiteral("名のない提出先の宛名");
             gTeiList[4] = TeiData{0, QStringLiteral("東京都"), QStringLiteral("東京都知事")};
             gTeiCount = 6;
         },
         {QStringLiteral("国土交通省"), QStringLiteral("東京都")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        c.make();
        frmSinsei *w = open();
        QStringList shown;
        for (int i = 0; i < w->cboInp[0]->count(); ++i)
            shown << w->cboInp[0]->itemText(i);
        EXPECT_EQ(shown, c.shown);
        // The last entry chosen: its own addressee comes with it.
        const int last = w->cboInp[0]->count() - 1;
        // The last entry is chosen and its own addressee stored: 大臣 for 省, 東京都知事 for 東京都, never
        // one from a skipped place.
        w->cboInp[0]->setCurrentIndex(last);
        emit w->cboInp[0]->activated(last);
        EXPECT_EQ(gSinseiData.Shinseisaki, c.shown.last());
        EXPECT_EQ(gSinseiData.ApfPlace,
                  c.shown.last() == QStringLiteral("省") ? QStringLiteral("大臣") : QStringLiteral("東京都知事"));
        // The window is closed and deleted, so the next case opens a new one on its own list.
        mdlControlform::CloseDocuments(true, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SinseiTest, ForeignCapitalBoxesFollowTheirTicksAndRatiosTakeTheirShortestForm)
{
    withCompanyItems();
    frmSinsei *w = open();
    for (QLineEdit *b : w->txtGaisi)
        EXPECT_FALSE(b->isEnabled());
    // Ticking kind 2 enables boxes 2..5, every box from the ticked index on.
    w->chkGaisi[2]->click();
    EXPECT_EQ(gSinseiData.Gaishi[2], vbTrue);
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(w->txtGaisi[size_t(n)]->isEnabled(), n >= 2) << n;

    // A leading zero is dropped: 05 becomes 5 in both the box and the record.
    enter(w->txtGaisi[3], QStringLiteral("05"));
    EXPECT_EQ(w->txtGaisi[3]->text(), QStringLiteral("5"));
    EXPECT_EQ(gSinseiData.GaishiText[3], QStringLiteral("5"));
    // While typing the box keeps "5." on its way to 5.5; leaving shows the stored form.
    w->txtGaisi[5]->setFocus();
    type(QStringLiteral("5.50"));
    EXPECT_EQ(w->txtGaisi[5]->text(), QStringLiteral("5.50"));
    EXPECT_EQ(gSinseiData.GaishiText[5], QStringLiteral("5.5"));
    key(Qt::Key_Return);  // the last box: Enter stays
    EXPECT_EQ(QApplication::focusWidget(), w->txtGaisi[5]);
    // Up leaves the box, which then shows the stored 5.5.
    key(Qt::Key_Up);
    EXPECT_EQ(w->txtGaisi[5]->text(), QStringLiteral("5.5"));

    // Unticking disables the boxes again but keeps their text and their stored values.
    w->chkGaisi[2]->click();
    EXPECT_EQ(gSinseiData.Gaishi[2], vbFalse);
    EXPECT_FALSE(w->txtGaisi[3]->isEnabled());
    EXPECT_EQ(w->txtGaisi[3]->text(), QStringLiteral("5"));
    EXPECT_EQ(gSinseiData.GaishiText[3], QStringLiteral("5"));
}

TEST_F(SinseiTest, AConfirmedNameAddsItsReadingNarrowed)
{
    withCompanyItems();
    frmSinsei *w = open();
    // The reading box already holds a reading; the new name's reading is appended to it.
    w->txtInp[14]->setText(QStringLiteral("ﾄｳｷｮｳﾄ"));
    w->txtName[15]->setFocus();
    w->txtName[15]->clear();
    // Two composing steps: the reading as typed, then the converted text.
    for (const char *preedit : {"ちよだく", "千代田区"}) {
        QInputMethodEvent composing(QString::fromUtf8(preedit), {});
        QApplication::sendEvent(w->txtName[15], &composing);
    }
    // The commit ends the composition. The reading ちよだく is added narrowed, as ﾁﾖﾀﾞｸ, after ﾄｳｷｮｳﾄ,
    // and both name and reading are stored.
    QInputMethodEvent confirmed;
    confirmed.setCommitString(QStringLiteral("千代田区"));
    QApplication::sendEvent(w->txtName[15], &confirmed);
    EXPECT_EQ(w->txtInp[14]->text(), QStringLiteral("ﾄｳｷｮｳﾄﾁﾖﾀﾞｸ"));
    EXPECT_EQ(gSinseiData.Address[0], QStringLiteral("ﾄｳｷｮｳﾄﾁﾖﾀﾞｸ"));
    EXPECT_EQ(gSinseiData.Address[1], QStringLiteral("千代田区"));
    EXPECT_EQ(QApplication::focusWidget(), w->txtName[15]);
    // The next Enter goes on to the reading.
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->txtInp[14]);
}

TEST_F(SinseiTest, KeysFollowTheFormsOrderAcrossPages)
{
    withCompanyItems();
    frmSinsei *w = open();
    struct Step {
        QWidget *from;
        int key;
        QWidget *to;
    };
    // Each step focuses from, presses key and expects focus on to. Return and Down move forward,
    // Up moves back, and Return from txtInp[42] crosses into the foreign-capital ticks.
    const QList<Step> steps{
        {w->txtInp[7], Qt::Key_Return, w->cboInp[0]},   {w->txtInp[13], Qt::Key_Down, w->txtName[15]},
        {w->txtName[15], Qt::Key_Return, w->txtInp[14]}, {w->txtInp[16], Qt::Key_Return, w->cboInp[2]},
        {w->txtInp[20], Qt::Key_Return, w->txtInp[22]},  {w->txtInp[0], Qt::Key_Up, w->optInp[0]},
        {w->txtInp[42], Qt::Key_Return, w->chkGaisi[0]}, {w->chkGaisi[0], Qt::Key_Up, w->txtInp[42]},
        {w->chkGaisi[0], Qt::Key_Return, w->chkGaisi[1]}, {w->chkGaisi[1], Qt::Key_Down, w->chkGaisi[2]},
    };
    // Up from the first box goes to the 申請区分 options, onto the one chosen (新規 here), so that
    // Space keeps the answer.
    ASSERT_TRUE(w->optInp[0]->isChecked());
    for (const Step &s : steps) {
        s.from->setFocus();
        key(s.key);
        EXPECT_EQ(QApplication::focusWidget(), s.to) << qPrintable(s.from->objectName());
    }
    w->txtInp[0]->setFocus();
    key(Qt::Key_Up);
    key(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(w->optInp[0]->isChecked());

    // Enter on the unticked last kind goes to 申請(2), and Enter in its last item to 完工高.
    w->chkGaisi[2]->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(w->currentPage(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w->txtOther[0]);
    // Typing stores Other[9] at once. Return from this last item opens the third sheet with the
    // grid cursor on the first work row's 工種 cell.
    w->txtOther[9]->setFocus();
    type(QStringLiteral("a"));
    EXPECT_EQ(gSinseiData.Other[9], QStringLiteral("a"));
    key(Qt::Key_Return);
    EXPECT_EQ(w->currentPage(), 2);
    EXPECT_EQ(w->ssKojidaka->activeCol(), KosyuCol);
    EXPECT_EQ(w->ssKojidaka->activeRow(), FirstWorkRow);
}

TEST_F(SinseiTest, TheTitleSurvivesOtherPagesAndAnotherActivation)
{
    withCompanyItems();
    gSinseiData.ApfTitle = QStringLiteral("代表取締役会長");
    frmSinsei *w = open();
    w->ShowPage(1);
    w->ShowPage(2);
    gSinseiData.Kojidaka(0, 0) = QStringLiteral("777");  // changed while the window was not active
    // Form_Activate redraws the grid from the record: the 777 shows at grid (4,4), which is
    // Kojidaka(0,0). The combo keeps the title, which is not in the three-item list.
    w->Form_Activate();
    EXPECT_EQ(w->cboInp[2]->currentText(), QStringLiteral("代表取締役会長"));
    EXPECT_EQ(w->ssKojidaka->text(4, 4), QStringLiteral("777"));
    // SaveComboItem(2) writes the combo text back, and it comes back unchanged.
    w->SaveComboItem(2);
    EXPECT_EQ(gSinseiData.ApfTitle, QStringLiteral("代表取締役会長"));
}

TEST_F(SinseiTest, AnEditedJobTitleListReachesTheOpenWindowAndTheTitleStays)
{
    withCompanyItems();
    gSinseiData.ApfTitle = QStringLiteral("代表取締役会長");
    // Installs the master commands, so IDM_MNUTOOLSYOMAS opens the job-title list.
    masterCommands::install();
    frmSinsei *w = open();
    platform::ScriptedModals modals;
    platform::ScopedModalRunner runner(&modals);
    // The scripted dialog deletes the first title, 代表取締役, and confirms.
    modals.script([](QDialog &d) {
        auto &titles = static_cast<frmYakushoku &>(d);
        titles.lvwList->setCurrentRow(0);
        titles.cmdDelete->click();
        titles.cmdOK->click();
        return int(QDialog::Accepted);
    });
    frame->ToolClick(QStringLiteral("IDM_MNUTOOLSYOMAS"));
    ASSERT_EQ(modals.shown().size(), 1);
    // The open window's combo is refreshed to the two titles left, yet keeps the title stored for
    // this application.
    EXPECT_EQ(w->cboInp[2]->count(), 2);
    EXPECT_EQ(w->cboInp[2]->itemText(0), QStringLiteral("取締役社長"));
    EXPECT_EQ(w->cboInp[2]->currentText(), QStringLiteral("代表取締役会長"));
}

TEST_F(SinseiTest, YearLabelsReadTodaysEraOrTheOneStoredWithTheDate)
{
    withCompanyItems();
    frmSinsei *w = open();
    // With no era stored, every label reads today's era under the fixed clock.
    for (QLabel *era : w->lblEra)
        EXPECT_EQ(era->text(), QStringLiteral("令和"));
    // A stored date brings its own era, while the labels of other dates stay on today's.
    gSinseiData.KumiaiDate = {QStringLiteral("平成"), 30, 4, 1};
    w->ShowSinseiData(0);
    EXPECT_EQ(w->lblEra[0]->text(), QStringLiteral("平成"));
    EXPECT_EQ(w->lblEra[2]->text(), QStringLiteral("令和"));
    // Year 31 is taken in the stored era, and month and day are kept.
    enter(w->txtInp[2], QStringLiteral("31"));
    EXPECT_EQ(gSinseiData.KumiaiDate, (EraDate{QStringLiteral("平成"), 31, 4, 1}));
}

TEST_F(SinseiTest, GridCellsAreStoredSummedAndCounted)
{
    withCompanyItems();
    frmSinsei *w = open();
    w->ShowPage(2);
    platform::SpreadGrid *g = w->ssKojidaka;
    // Sets the cell, types without opening an editor first, and Enter stores the value.
    auto typeInto = [&](int col, int row, const QString &text) {
        g->setActiveCell(col, row);
        g->setFocus();
        type(text);
        key(Qt::Key_Return);
    };
    // 7 is padded to 07; grid row 4 is record row 0.
    typeInto(NumberCol, 4, QStringLiteral("7"));
    EXPECT_EQ(g->text(NumberCol, 4), QStringLiteral("07"));
    EXPECT_EQ(gSinseiData.Kosyu(0, 0), QStringLiteral("07"));
    typeInto(NumberCol, 5, QStringLiteral("x"));  // refused as typed
    // x is refused, so record row 1 keeps its number 02.
    EXPECT_EQ(gSinseiData.Kosyu(1, 0), QStringLiteral("02"));

    typeInto(5, 4, QStringLiteral("1000"));
    typeInto(5, 6, QStringLiteral("2500"));
    // Column 5's total, 1000 + 2500 = 3500, is also stored as Kojidaka(29,1).
    EXPECT_EQ(g->text(5, TotalRow), QStringLiteral("3500"));
    EXPECT_EQ(gSinseiData.Kojidaka(29, 1), QStringLiteral("3500"));
    // Delete on the 1000 takes it out of the stored total.
    g->setActiveCell(5, 4);
    key(Qt::Key_Delete);
    EXPECT_EQ(gSinseiData.Kojidaka(29, 1), QStringLiteral("2500"));

    // Bureau 03 ticked for two work rows.
    clickCell(g, 9, 4);
    clickCell(g, 9, 5);
    // Ticks are counted per column in the total row and per row in CountCol; column 9's count goes
    // to BukyokuCount[3].
    EXPECT_EQ(g->text(9, TotalRow), QStringLiteral("2"));
    EXPECT_EQ(g->text(CountCol, TotalRow), QStringLiteral("2"));
    EXPECT_EQ(g->text(CountCol, 4), QStringLiteral("1"));
    EXPECT_EQ(gSinseiData.BukyokuCount[3], 2);
    // Unticked, the column total shows empty, while CountCol's total shows 0.
    clickCell(g, 9, 4);
    clickCell(g, 9, 5);
    EXPECT_EQ(g->text(9, TotalRow), QString());
    EXPECT_EQ(g->text(CountCol, TotalRow), QStringLiteral("0"));
    EXPECT_EQ(gSinseiData.BukyokuCount[0], 0);

    // The cursor stays on the cells that take input.
    g->setActiveCell(KosyuCol, 4);
    key(Qt::Key_Up);
    EXPECT_EQ(g->activeRow(), 4);
    // A click on the computed count column leaves the cursor on another column.
    clickCell(g, CountCol, 10);
    EXPECT_NE(g->activeCol(), CountCol);
}

TEST_F(SinseiTest, GridKeysLeaveForTheNextDocumentAndThePreviousPage)
{
    withCompanyItems();
    frmSinsei *w = open();
    w->ShowPage(2);
    // Left from column 7 of the name row goes back to the second sheet, into its last box,
    // txtOther[9].
    w->ssKojidaka->setActiveCell(7, NameRow);
    w->ssKojidaka->setFocus();
    key(Qt::Key_Left);
    EXPECT_EQ(w->currentPage(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w->txtOther[9]);

    w->ShowPage(2);
    // Return on the last amount of the total row goes on to document 1, the 様式２ window registered
    // in SetUp.
    w->ssKojidaka->setActiveCell(LastAmountCol, TotalRow);
    w->ssKojidaka->setFocus();
    key(Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_TRUE(mdlControlform::gDocumentForms[1].form);
    EXPECT_EQ(frame->ActiveForm(), mdlControlform::gDocumentForms[1].form.data());
}

TEST_F(SinseiTest, CutAndPasteKeepTicksAndCountsWithTheRecord)
{
    withCompanyItems();
    // Two rows by two bureaux, so the count total starts at 4.
    for (int row : {4, 5})
        for (int col : {9, 10})
            StoreCell(gSinseiData, col, row, QStringLiteral("1"));
    frmSinsei *w = open();
    w->ShowPage(2);
    platform::SpreadGrid *g = w->ssKojidaka;
    EXPECT_EQ(g->text(CountCol, TotalRow), QStringLiteral("4"));

    g->setFocus();
    g->setActiveCell(9, 4);
    // Cutting the 2x2 block clears its ticks, all 23 bureau counts and record row 0's count; row
    // 5's count then shows empty.
    g->setSelection({9, 4, 10, 5});
    ASSERT_TRUE(w->fncCut());
    EXPECT_EQ(gSinseiData.BukyokuCount, (std::array<qint16, 23>{}));
    EXPECT_EQ(gSinseiData.RowCount[0], 0);
    EXPECT_EQ(g->text(9, TotalRow), QString());
    EXPECT_EQ(g->text(CountCol, TotalRow), QStringLiteral("0"));
    EXPECT_EQ(g->text(CountCol, 5), QString());

    // A pasted block of ○印 ticks reaches the record.
    QGuiApplication::clipboard()->setText(QStringLiteral("1\r1\r"));
    // Pasted at CheckCol rows 6 and 7, which are record rows 2 and 3.
    g->setActiveCell(CheckCol, 6);
    ASSERT_TRUE(w->fncPaste());
    EXPECT_EQ(gSinseiData.Check(2, 0), vbTrue);
    EXPECT_EQ(gSinseiData.Check(3, 0), vbTrue);
    EXPECT_TRUE(gDataChanged);
}

// A bureau name takes a line break by Ctrl+Enter, so a paste into its editor keeps its lines, up to
// the first cell of a copied table; a paste that brings nothing the cell takes leaves the stored name.
TEST_F(SinseiTest, APasteIntoABureauNamesEditorKeepsItsLinesUpToTheFirstCell)
{
    withCompanyItems();
    frmSinsei *w = open();
    w->ShowPage(2);
    platform::SpreadGrid *g = w->ssKojidaka;
    // stored is the name after the paste. An empty first cell brings nothing, so 東北 stays.
    struct Case {
        const char *what;
        QString clip;
        QString stored;
    } const cases[] = {
        {"lines", QStringLiteral("北\r\n陸"), QStringLiteral("北\r\n陸")},
        {"a row of a copied table", QStringLiteral("北海道\t開発局"), QStringLiteral("北海道")},
        {"a cell copied with its line break", QStringLiteral("関東\r"), QStringLiteral("関東")},
        {"an empty first cell", QStringLiteral("\t北陸"), QStringLiteral("東北")},
    };
    // Every paste way runs every case; ways that use the window's own command reach fncPaste.
    for (const auto &[way, paste] : windowinput::cellPasteWays([w] { return w->fncPaste(); })) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + " by " + way);
            // Record and cell are reset to 東北, so each case starts alike.
            gSinseiData.BukyokuName[0] = QStringLiteral("東北");
            g->setText(FirstBureauCol, NameRow, gSinseiData.BukyokuName[0]);
            windowinput::pasteOverCellLines(g, FirstBureauCol, NameRow, c.clip, paste);
            EXPECT_FALSE(g->editMode());
            EXPECT_EQ(gSinseiData.BukyokuName[0], c.stored);
            EXPECT_EQ(g->text(FirstBureauCol, NameRow), c.stored);
        }
    }
}

TEST_F(SinseiTest, TheMinistryResetRewritesNamesKeepsTheRestAndMarksTheData)
{
    withCompanyItems();
    // An amount and a tick on record row 0 and a custom name in bureau 15 show what the reset
    // keeps and what it drops.
    StoreCell(gSinseiData, 5, 4, QStringLiteral("1000"));
    StoreCell(gSinseiData, 9, 4, QStringLiteral("1"));
    gSinseiData.BukyokuName[15] = QStringLiteral("独自");
    frmSinsei *w = open();
    w->ShowPage(2);
    EXPECT_TRUE(w->Button(QStringLiteral("init1"))->isEnabled());
    gDataChanged = false;

    // Answering No changes nothing, not even the flag cleared above.
    prompts.answer(platform::vbNo);
    w->tlb_ButtonClick(QStringLiteral("init1"));
    EXPECT_FALSE(gDataChanged);
    prompts.answer(platform::vbYes);
    w->tlb_ButtonClick(QStringLiteral("init1"));
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.shown()[1].title, QStringLiteral("項目の初期化"));
    EXPECT_TRUE(gDataChanged);
    // Answering Yes rewrites work-type and bureau names and empties the custom bureau 15, but
    // keeps the 1000, the tick and column 9's count of 1.
    EXPECT_EQ(gSinseiData.Kosyu(0, 1), QStringLiteral("一般土木工事"));
    EXPECT_EQ(gSinseiData.BukyokuName[15], QString());
    EXPECT_EQ(w->ssKojidaka->text(7, NameRow), QStringLiteral("東北"));
    EXPECT_EQ(gSinseiData.Kojidaka(0, 1), QStringLiteral("1000"));
    EXPECT_EQ(gSinseiData.Check(0, 3), vbTrue);
    EXPECT_EQ(w->ssKojidaka->text(9, TotalRow), QStringLiteral("1"));
}

TEST_F(SinseiTest, AnApplicationWithoutCompanyItemsIsFilledFromTheProfileWithoutAQuestion)
{
    // The application has no company item, so opening copies the profile's name and phone without
    // a prompt, and that counts as a change.
    gKihonData.CorpName[0] = QStringLiteral("株式会社オストレル建設");
    gKihonData.Tel = {QStringLiteral("03"), QStringLiteral("1234"), QStringLiteral("5678")};
    frmSinsei *w = open();
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_EQ(gSinseiData.CorpName[1], QStringLiteral("株式会社オストレル建設"));
    EXPECT_EQ(w->txtName[17]->text(), QStringLiteral("株式会社オストレル建設"));
    EXPECT_EQ(w->txtInp[26]->text(), QStringLiteral("03"));
    EXPECT_TRUE(gDataChanged);
}

TEST_F(SinseiTest, ADifferingProfileIsOfferedAndTakenOverOnConfirmation)
{
    gKihonData.CorpName[0] = QStringLiteral("株式会社新オストレル");
    gSinseiData.CorpName[1] = QStringLiteral("株式会社オストレル");
    gSinseiData.Mail = QStringLiteral("keep@example.jp");  // the profile has none: the copy keeps it
    platform::ScriptedModals modals;
    platform::ScopedModalRunner runner(&modals);
    // The comparison dialog is answered with cmdSansyo, which takes the profile over.
    modals.script([](QDialog &d) {
        static_cast<frmCompareKihon &>(d).cmdSansyo->click();
        return int(QDialog::Accepted);
    });
    // Yes is queued for the 入力内容更新 prompt that opening shows.
    prompts.answer(platform::vbYes);
    frmSinsei *w = open();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("入力内容更新"));
    EXPECT_TRUE(prompts.shown()[0].text.startsWith(QStringLiteral("基本情報の入力内容をこの書類に反映させますか？")));
    EXPECT_EQ(modals.shown(), QList<QString>{QStringLiteral("frmCompareKihon")});
    EXPECT_EQ(gSinseiData.CorpName[1], QStringLiteral("株式会社新オストレル"));
    EXPECT_EQ(w->txtName[17]->text(), QStringLiteral("株式会社新オストレル"));
    EXPECT_EQ(gSinseiData.Mail, QStringLiteral("keep@example.jp"));

    // Later activations compare nothing.
    w->Form_Activate();
    EXPECT_EQ(prompts.shown().size(), 1);
}

TEST_F(SinseiTest, NoQuestionWhenTheCheckIsOffOrNothingDiffers)
{
    // With 0 the comparison is off although the names differ; with 1 the names are equal. Neither
    // run may prompt.
    for (const char *setting : {"0", "1"}) {
        gKihonData.CorpName[0] = QStringLiteral("株式会社新オストレル");
        gSinseiData.CorpName[1] = setting[0] == '0' ? QStringLiteral("株式会社オストレル") : gKihonData.CorpName[0];
        mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Options"), QStringLiteral("CompareKihon"),
                                   QString::fromLatin1(setting));
        open();
        EXPECT_TRUE(prompts.shown().isEmpty()) << setting;
        mdlControlform::CloseDocuments(true, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SinseiTest, ReferenceButtonsCopyEmptyValuesToo)
{
    withCompanyItems();
    gSinseiData.Mail = QStringLiteral("old@example.jp");
    gKihonData.CorpName[0] = QStringLiteral("株式会社オストレル建設");
    frmSinsei *w = open();
    // Cancel keeps the stored e-mail.
    prompts.answer(platform::vbCancel);
    w->cmdSansho->click();
    EXPECT_EQ(gSinseiData.Mail, QStringLiteral("old@example.jp"));
    // OK copies every profile field, empty ones too, so the e-mail and its box become empty.
    prompts.answer(platform::vbOK);
    w->cmdSansho->click();
    EXPECT_EQ(prompts.shown().last().text, QStringLiteral("基本情報のデータを参照します。よろしいですか？"));
    EXPECT_EQ(gSinseiData.Mail, QString());
    EXPECT_EQ(w->txtInp[32]->text(), QString());

    // The author reference takes the address saved under DocuMaker and copies an empty name over
    // the stored one as well.
    gSinseiData.DairiName = QStringLiteral("前の代理人");
    mdlRegControl::SaveSetting(QStringLiteral("Talvor"), QStringLiteral("DocuMaker"), QStringLiteral("Address"),
                               QStringLiteral("東京都新宿区"));
    prompts.answer(platform::vbOK);
    w->cmdSakuseisya->click();
    EXPECT_EQ(gSinseiData.DairiAddress, QStringLiteral("東京都新宿区"));
    EXPECT_EQ(gSinseiData.DairiName, QString());
    EXPECT_EQ(w->txtInp[41]->text(), QStringLiteral("東京都新宿区"));
}

TEST_F(SinseiTest, OneClickAltDownOrF4OpensTheWorkTypeListAsWideAsItsLongestName)
{
    withCompanyItems();
    frmSinsei *w = open();
    w->ShowPage(2);
    platform::SpreadGrid *g = w->ssKojidaka;
    struct Case {
        const char *how;
        std::function<void(int row)> ask;
    };
    const Case cases[] = {
        // The drop-down button at the cell's right edge, as on a combo box of its own.
        {"one click on the button", [g](int row) { windowinput::clickListButton(g, KosyuCol, row); }},
        {"Alt+Down", [](int) { key(Qt::Key_Down, QString(), Qt::AltModifier); }},
        {"F4", [](int) { key(Qt::Key_F4); }},
    };
    int row = FirstWorkRow;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        // Each case starts out of edit mode, one row further down from FirstWorkRow.
        g->setEditMode(false);
        g->setFocus();
        g->setActiveCell(KosyuCol, ++row);
        c.ask(row);
        // The opened editor is a combo box whose list is showing.
        auto *combo = qobject_cast<QComboBox *>(g->editor());
        ASSERT_TRUE(combo);
        EXPECT_EQ((std::pair{g->activeCol(), g->activeRow()}), (std::pair{KosyuCol, row}));
        EXPECT_TRUE(combo->view()->isVisible());
        // A new file lists every name, not only after the ministry reset.
        EXPECT_EQ(combo->count(), KosyuNames().size());
        // The widest name shows whole: ｾﾒﾝﾄ･ｺﾝｸﾘｰﾄ舗装工事 is no longer cut in the middle.
        QAbstractItemView *list = combo->view();
        EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));
        EXPECT_GT(list->viewport()->width(), g->cellRect(KosyuCol, row).width());
        // Closing the list leaves the cell in edit mode.
        combo->hidePopup();
        EXPECT_TRUE(g->editMode());
    }

    // A click on the text of the cell only makes it the active cell.
    g->setEditMode(false);
    clickCell(g, KosyuCol, 6);
    EXPECT_FALSE(g->editMode());
    EXPECT_EQ(g->activeRow(), 6);
}

TEST_F(SinseiTest, PostalCodesTypedOrPastedIntoTheFirstBoxGoOnIntoTheSecond)
{
    withCompanyItems();
    frmSinsei *w = open();
    // Checked on both box pairs, 12/13 stored in Zip and 36/37 in DairiZip.
    for (const auto &[ue, sita] : {std::pair{12, 13}, std::pair{36, 37}}) {
        SCOPED_TRACE(ue);
        w->txtInp[size_t(ue)]->setFocus();
        w->txtInp[size_t(ue)]->selectAll();
        // Seven digits split three and four: 1000001 becomes 100 and 0001.
        type(QStringLiteral("1000001"));
        key(Qt::Key_Return);
        EXPECT_EQ(w->txtInp[size_t(ue)]->text(), QStringLiteral("100"));
        EXPECT_EQ(w->txtInp[size_t(sita)]->text(), QStringLiteral("0001"));
    }
    EXPECT_EQ(gSinseiData.Zip.Ue, QStringLiteral("100"));
    EXPECT_EQ(gSinseiData.Zip.Sita, QStringLiteral("0001"));
    EXPECT_EQ(gSinseiData.DairiZip.Sita, QStringLiteral("0001"));

    // Pasted: a code over two cells of a table fills both boxes; text that is no code changes neither.
    struct Paste {
        const char *text;
        const char *ue;
        const char *sita;
    } pastes[] = {
        {"東京都千代田区1-2-3 ABCビル4階 TEL03-1234-5678 FAX03-1234-5679 担当 山田", "100", "0001"},
        {"530\t0002\r\n", "530", "0002"},
    };
    for (const Paste &p : pastes) {
        for (const auto &[ue, sita] : {std::pair{12, 13}, std::pair{36, 37}}) {
            SCOPED_TRACE(std::to_string(ue) + " " + p.text);
            w->txtInp[size_t(ue)]->setFocus();
            w->txtInp[size_t(ue)]->selectAll();
            QApplication::clipboard()->setText(QString::fromUtf8(p.text));
            key(Qt::Key_V, QString(), Qt::ControlModifier);
            key(Qt::Key_Return);
            EXPECT_EQ(w->txtInp[size_t(ue)]->text(), QString::fromUtf8(p.ue));
            EXPECT_EQ(w->txtInp[size_t(sita)]->text(), QString::fromUtf8(p.sita));
        }
        // After Enter the record follows both pairs of boxes.
        EXPECT_EQ(gSinseiData.Zip.Ue, QString::fromUtf8(p.ue));
        EXPECT_EQ(gSinseiData.Zip.Sita, QString::fromUtf8(p.sita));
        EXPECT_EQ(gSinseiData.DairiZip.Ue, QString::fromUtf8(p.ue));
        EXPECT_EQ(gSinseiData.DairiZip.Sita, QString::fromUtf8(p.sita));
    }
}

TEST_F(SinseiTest, PostalCodesCommittedByTheInputMethodIntoTheFirstBoxGoOnIntoTheSecond)
{
    withCompanyItems();
    frmSinsei *w = open();
    // Wide digits and a hyphen of either width reduce to the same code.
    for (const char *code : {"１０００００１", "1000001", "１００－０００１", "100-0001"}) {
        for (const auto &[ue, sita] : {std::pair{12, 13}, std::pair{36, 37}}) {
            SCOPED_TRACE(std::to_string(ue) + " " + code);
            // The second box is preset to 9999, so the commit must overwrite it.
            w->txtInp[size_t(sita)]->setText(QStringLiteral("9999"));
            w->txtInp[size_t(ue)]->setFocus();
            w->txtInp[size_t(ue)]->selectAll();
            // The boxes change on the commit itself, before any Enter.
            windowinput::commit(QString::fromUtf8(code));
            EXPECT_EQ(w->txtInp[size_t(ue)]->text(), QStringLiteral("100"));
            EXPECT_EQ(w->txtInp[size_t(sita)]->text(), QStringLiteral("0001"));
            key(Qt::Key_Return);
        }
        EXPECT_EQ(gSinseiData.Zip.Ue, QStringLiteral("100"));
        EXPECT_EQ(gSinseiData.Zip.Sita, QStringLiteral("0001"));
        EXPECT_EQ(gSinseiData.DairiZip.Ue, QStringLiteral("100"));
        EXPECT_EQ(gSinseiData.DairiZip.Sita, QStringLiteral("0001"));
    }
}

// A paste brings a number the box stores or nothing: a month of 0, which leaving the box would
// empty, or a ratio that is no number changes nothing; wide digits are digits, typed or pasted.
TEST_F(SinseiTest, ANumberIsPastedWholeOrNotAtAllAndWideDigitsAreDigits)
{
    withCompanyItems();
    gSinseiData.Gaishi[2] = vbTrue;
    frmSinsei *w = open();
    struct Case {
        QLineEdit *box;
        const char *pasted;
        const char *shown;  // nullptr: as it was
    } const cases[] = {
        {w->txtInp[9], "0", nullptr},
        {w->txtInp[9], "4月", nullptr},
        {w->txtInp[9], "１１", "11"},
        {w->txtInp[34], "12年", nullptr},
        {w->txtInp[34], "１２", "12"},
        {w->txtGaisi[3], ".", nullptr},
        {w->txtGaisi[3], "1.2.3", nullptr},
        {w->txtGaisi[3], "３３.４", "33.4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pasted);
        // Each box starts from a selected 2, so a paste that takes replaces it whole, and one that
        // doesn't leaves 2.
        c.box->setText(QStringLiteral("2"));
        c.box->setFocus();
        c.box->selectAll();
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        key(Qt::Key_V, QString(), Qt::ControlModifier);
        EXPECT_EQ(c.box->text(), c.shown ? QString::fromUtf8(c.shown) : QStringLiteral("2"));
        key(Qt::Key_Return);
    }
    // The record holds the last accepted paste of each box.
    EXPECT_EQ(gSinseiData.ShinseiDate.Month, 11);
    EXPECT_EQ(gSinseiData.EigyoNensu, QStringLiteral("12"));
    EXPECT_EQ(gSinseiData.GaishiText[3], QStringLiteral("33.4"));
    w->txtInp[35]->setFocus();
    w->txtInp[35]->selectAll();
    // Key_unknown with a text, as an input method may send it: the wide ３ is taken as 3, x is
    // refused and 0 is taken, giving 30.
    for (const char *typed : {"３", "x", "0"})
        key(Qt::Key_unknown, QString::fromUtf8(typed));
    EXPECT_EQ(w->txtInp[35]->text(), QStringLiteral("30"));
}
