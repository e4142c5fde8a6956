#include "shell/FrameFixture.h"

#include "entry/application/WindowInput.h"

#include "data/RecordSet.h"
#include "data/mdlInitialize.h"
#include "data/mdlMaster.h"
#include "entry/roster/RosterWindows.h"
#include "entry/roster/frmBetu.h"
#include "entry/roster/frmHenkou.h"
#include "platform/Clock.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/TypingRules.h"
#include "shell/frmInputDate.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/ShellWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace shelltest;
using namespace windowinput;

namespace {

// The change notification (document 8) and its attached table (document 9) in the frame; the staff
// roster (document 10) is a stand-in that shows it was opened.
class ChangeNoticeTest : public FrameTest {
protected:
    void SetUp() override
    {
        // Tests share one process: what these change is put back afterwards.
        m_records = gRecordSet;
        m_titles = gSyokuList;
        FrameTest::SetUp();
        ShellWindows::install();
        RosterWindows::install();
        mdlControlform::registerDocumentWindow(10, [] { return new FakeDocument(QStringLiteral("職員名簿")); });
        mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSide"),
                                   QStringLiteral("0"));
        frame = loadFrame();
        QCoreApplication::processEvents();
        mdlInitialize::InitAllData();
        gSyokuList = {QStringLiteral("代表取締役"), QStringLiteral("取締役社長")};
        gSyokuCount = qint32(gSyokuList.size());
        compareKihon("0");
        gDataChanged = false;
    }
    void TearDown() override
    {
        mdlControlform::CloseDocuments(true, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frame.reset();
        FrameTest::TearDown();
        gRecordSet = m_records;
        gSyokuList = m_titles;
        gSyokuCount = qint32(gSyokuList.size());
    }

    static void compareKihon(const char *value)
    {
        mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Options"), QStringLiteral("CompareKihon"),
                                   QString::fromLatin1(value));
    }

    template <class W>
    W *open(int index)
    {
        EXPECT_TRUE(mdlControlform::ShowDocumentForm(index));
        QCoreApplication::processEvents();
        return qobject_cast<W *>(mdlControlform::gDocumentForms[index].form.data());
    }
    frmHenkou *openNotice() { return open<frmHenkou>(8); }
    frmBetu *openTable() { return open<frmBetu>(9); }

    // Focuses a box, replaces its text by typing and leaves it with Enter.
    static void enter(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        type(text);
        key(Qt::Key_Return);
    }

    std::unique_ptr<MDIMain> frame;
    platform::clock::ScopedFixedClock clock{QDateTime(QDate(2026, 4, 1), QTime(9, 0))};

private:
    RecordSet m_records;
    QStringList m_titles;
};

}  // namespace

// --- 変更届

TEST_F(ChangeNoticeTest, DatePartsBelowOneOrBeyondTheCalendarAreEmptiedOnLeaving)
{
    gHenkouData.CorpName = QStringLiteral("株式会社オストレル建設");
    gHenkouData.TodokeDate = {QString(), 8, 4, 1};
    gHenkouData.NinteiDate = {QStringLiteral("平成"), 30, 4, 1};
    frmHenkou *w = openNotice();
    ASSERT_NE(w, nullptr);
    // The era labels read the stored era, else today's; storing a part never writes an era.
    EXPECT_EQ(w->lblEra[0]->text(), QStringLiteral("令和"));
    EXPECT_EQ(w->lblEra[1]->text(), QStringLiteral("平成"));
    struct Case {
        int box;
        const char *typed;
        const char *kept;
    };
    const Case cases[] = {{0, "0", ""}, {0, "00", ""}, {0, "7", "7"},   {1, "13", ""}, {1, "12", "12"},
                          {2, "99", ""}, {2, "32", ""}, {2, "31", "31"}, {7, "13", ""}, {8, "0", ""}};
    for (const Case &c : cases) {
        enter(w->txtInp[size_t(c.box)], QString::fromLatin1(c.typed));
        EXPECT_EQ(w->txtInp[size_t(c.box)]->text(), QString::fromLatin1(c.kept)) << c.box << " " << c.typed;
    }
    EXPECT_EQ(gHenkouData.TodokeDate.Year, 7);
    EXPECT_EQ(gHenkouData.TodokeDate.Month, 12);
    EXPECT_EQ(gHenkouData.TodokeDate.Day, 31);
    EXPECT_EQ(gHenkouData.NinteiDate.Month, 0);
    EXPECT_EQ(gHenkouData.NinteiDate.Day, 0);
    EXPECT_EQ(gHenkouData.TodokeDate.Era, QString());
    EXPECT_EQ(gHenkouData.NinteiDate.Era, QStringLiteral("平成"));

    // A year left as "0" is stored as 0 and shows empty on the next display.
    enter(w->txtInp[0], QStringLiteral("0"));
    EXPECT_EQ(gHenkouData.TodokeDate.Year, 0);
    w->ShowHenkouData();
    EXPECT_EQ(w->txtInp[0]->text(), QString());
    EXPECT_TRUE(gDataChanged);
}

TEST_F(ChangeNoticeTest, DigitBoxesRefuseLettersAndEscPutsTheTextBack)
{
    gHenkouData.CorpName = QStringLiteral("株式会社オストレル建設");
    gHenkouData.Bukyoku = QStringLiteral("関東地方整備局");
    frmHenkou *w = openNotice();
    ASSERT_NE(w, nullptr);
    w->txtInp[10]->setFocus();
    type(QStringLiteral("1a"));
    // A character outside the Basic Multilingual Plane, and a user-defined one, are no digits either.
    key(Qt::Key_unknown, QStringLiteral("𠮷"));
    key(Qt::Key_unknown, QStringLiteral("\uE000"));
    type(QStringLiteral("2b3"));
    EXPECT_EQ(w->txtInp[10]->text(), QStringLiteral("123"));
    EXPECT_EQ(gHenkouData.Zip.Ue, QStringLiteral("123"));
    // The paste key is refused, while the menu's paste fills both postal boxes with a code copied over
    // two cells of a table.
    w->txtInp[10]->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("530\t0002"));
    key(Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_EQ(w->txtInp[10]->text(), QStringLiteral("123"));
    pasteFromMenu(w->txtInp[10]);
    EXPECT_EQ(w->txtInp[10]->text(), QStringLiteral("530"));
    EXPECT_EQ(w->txtInp[11]->text(), QStringLiteral("0002"));
    key(Qt::Key_Return);
    EXPECT_EQ(gHenkouData.Zip.Ue, QStringLiteral("530"));
    EXPECT_EQ(gHenkouData.Zip.Sita, QStringLiteral("0002"));

    // Each key is stored as typed; Esc brings back what the box held when it got the focus.
    w->txtInp[4]->setFocus();
    w->txtInp[4]->selectAll();
    type(QStringLiteral("xyz"));
    EXPECT_EQ(gHenkouData.Bukyoku, QStringLiteral("xyz"));
    key(Qt::Key_Escape);
    EXPECT_EQ(w->txtInp[4]->text(), QStringLiteral("関東地方整備局"));
    EXPECT_EQ(gHenkouData.Bukyoku, QStringLiteral("関東地方整備局"));
}

TEST_F(ChangeNoticeTest, APostalCodeCommittedByTheInputMethodIntoTheFirstBoxFillsBoth)
{
    gHenkouData.CorpName = QStringLiteral("株式会社オストレル建設");
    frmHenkou *w = openNotice();
    ASSERT_NE(w, nullptr);
    for (const char *code : {"１０００００１", "1000001", "１００－０００１", "100-0001"}) {
        SCOPED_TRACE(code);
        w->txtInp[11]->setText(QStringLiteral("9999"));
        w->txtInp[10]->setFocus();
        w->txtInp[10]->selectAll();
        commit(QString::fromUtf8(code));
        EXPECT_EQ(w->txtInp[10]->text(), QStringLiteral("100"));
        EXPECT_EQ(w->txtInp[11]->text(), QStringLiteral("0001"));
        key(Qt::Key_Return);
        EXPECT_EQ(gHenkouData.Zip.Ue, QStringLiteral("100"));
        EXPECT_EQ(gHenkouData.Zip.Sita, QStringLiteral("0001"));
    }
}

// Ctrl+V stays refused in the number boxes, but what the box's menu pastes or the input method commits
// is a number the box keeps or nothing: a month of 13 or a day of 0, which leaving would empty, and a
// code with a hyphen in it change nothing; wide digits are digits.
TEST_F(ChangeNoticeTest, ANumberPastedOrCommittedIsTakenWholeOrNotAtAll)
{
    gHenkouData.CorpName = QStringLiteral("株式会社オストレル建設");
    frmHenkou *w = openNotice();
    ASSERT_NE(w, nullptr);
    struct Case {
        int box;
        const char *brought;
        const char *shown;  // nullptr: as it was
    } const cases[] = {
        {HenkouSheet::NoticeMonth, "13", nullptr},  {HenkouSheet::NoticeMonth, "5月", nullptr},
        {HenkouSheet::NoticeMonth, "１２", "12"},    {HenkouSheet::NinteiDay, "0", nullptr},
        {HenkouSheet::NinteiDay, "３１", "31"},      {HenkouSheet::GyosyaCode, "12-34", nullptr},
        {HenkouSheet::GyosyaCode, "００１２", "0012"},
    };
    for (const bool byCommit : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.brought) + (byCommit ? " committed" : " pasted"));
            QLineEdit *box = w->txtInp[size_t(c.box)];
            box->setText(QStringLiteral("1"));
            box->setFocus();
            box->selectAll();
            if (byCommit)
                commit(QString::fromUtf8(c.brought));
            else
                platform::pasteText(box, QString::fromUtf8(c.brought));
            EXPECT_EQ(box->text(), c.shown ? QString::fromUtf8(c.shown) : QStringLiteral("1"));
            key(Qt::Key_Return);
        }
    }
    EXPECT_EQ(gHenkouData.TodokeDate.Month, 12);
    EXPECT_EQ(gHenkouData.NinteiDate.Day, 31);
    EXPECT_EQ(gHenkouData.GyosyaCode, QStringLiteral("0012"));
}

// A change cell holding lines goes to the clipboard quoted, as a spreadsheet's would: pasted back it
// is one cell again, in the grid and in its editor, and a one-line box takes its first line.
TEST_F(ChangeNoticeTest, ACopiedChangeCellWithLinesIsOneCellWhereverItIsPasted)
{
    gHenkouData.CorpName = QStringLiteral("株式会社オストレル建設");
    gHenkouData.Row[0].Before = QStringLiteral("旧商号\r\n「\"株\"」");
    frmHenkou *w = openNotice();
    ASSERT_NE(w, nullptr);
    platform::SpreadGrid *g = w->ssHenkou;
    g->setFocus();
    g->setActiveCell(2, 1);
    ASSERT_TRUE(w->fncCopy());
    const QString copied = QApplication::clipboard()->text();
    EXPECT_EQ(copied, QStringLiteral("\"旧商号\n「\"\"株\"\"」\"\r"));

    g->setActiveCell(3, 2);
    ASSERT_TRUE(w->fncPaste());
    EXPECT_EQ(gHenkouData.Row[1].After, gHenkouData.Row[0].Before);
    EXPECT_EQ(gHenkouData.Row[2].After, QString());

    pasteOverCellLines(g, 2, 3, copied, [] { key(Qt::Key_V, QString(), Qt::ControlModifier); });
    EXPECT_EQ(gHenkouData.Row[2].Before, gHenkouData.Row[0].Before);

    w->txtInp[4]->setFocus();
    w->txtInp[4]->selectAll();
    key(Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_EQ(w->txtInp[4]->text(), QStringLiteral("旧商号"));
}

TEST_F(ChangeNoticeTest, ChangeTableCellsAreCutDatedAndBlockPastesReachTheRows)
{
    gHenkouData.CorpName = QStringLiteral("株式会社オストレル建設");
    frmHenkou *w = openNotice();
    ASSERT_NE(w, nullptr);
    platform::SpreadGrid *g = w->ssHenkou;

    typeInto(g, 1, 1, QString(61, u'あ'));
    EXPECT_EQ(g->text(1, 1), QString(60, u'あ'));
    EXPECT_EQ(gHenkouData.Row[0].Jiko, QString(60, u'あ'));

    typeInto(g, 4, 2, QStringLiteral("S47/8/23"));
    EXPECT_EQ(g->text(4, 2), QStringLiteral("S47/08/23"));
    EXPECT_EQ(gHenkouData.Row[1].HenkouDate, QStringLiteral("S47/08/23"));
    typeInto(g, 4, 2, QStringLiteral("abc"));
    EXPECT_EQ(g->text(4, 2), QString());
    EXPECT_EQ(gHenkouData.Row[1].HenkouDate, QString());

    // A block pasted, cut or deleted reaches the rows cell by cell.
    QApplication::clipboard()->setText(QStringLiteral("前A\t後A\r\n前B\tH20/1/2\r\n"));
    g->setFocus();
    g->setActiveCell(2, 3);
    ASSERT_TRUE(w->fncPaste());
    EXPECT_EQ(gHenkouData.Row[2].Before, QStringLiteral("前A"));
    EXPECT_EQ(gHenkouData.Row[2].After, QStringLiteral("後A"));
    EXPECT_EQ(gHenkouData.Row[3].Before, QStringLiteral("前B"));
    EXPECT_EQ(gHenkouData.Row[3].After, QStringLiteral("H20/1/2"));

    QApplication::clipboard()->setText(QStringLiteral("keep"));
    g->setSelection({2, 3, 3, 3});
    ASSERT_TRUE(w->fncDelete());
    EXPECT_EQ(gHenkouData.Row[2].Before, QString());
    EXPECT_EQ(gHenkouData.Row[2].After, QString());
    EXPECT_EQ(gHenkouData.Row[3].Before, QStringLiteral("前B"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("keep"));

    // The clipboard members do nothing while a header box has the focus.
    w->txtInp[4]->setFocus();
    EXPECT_FALSE(w->fncPaste());
    EXPECT_EQ(gHenkouData.Row[3].Before, QStringLiteral("前B"));
}

// A change cell takes a line break by Ctrl+Enter, so a paste into its editor keeps its lines, up to
// the first cell of a copied table; a paste that brings nothing the cell takes leaves the stored text.
TEST_F(ChangeNoticeTest, APasteIntoAChangeCellsEditorKeepsItsLinesUpToTheFirstCell)
{
    gHenkouData.CorpName = QStringLiteral("株式会社オストレル建設");
    frmHenkou *w = openNotice();
    ASSERT_NE(w, nullptr);
    platform::SpreadGrid *g = w->ssHenkou;
    struct Case {
        const char *what;
        QString clip;
        QString stored;
    } const cases[] = {
        {"lines, then more cells", QStringLiteral("新商号\r\n株式会社\t余分"), QStringLiteral("新商号\r\n株式会社")},
        {"a cell copied with its line break", QStringLiteral("新住所\r"), QStringLiteral("新住所")},
        {"an empty first cell", QStringLiteral("\t余分"), QStringLiteral("旧商号")},
    };
    for (const auto &[way, paste] : cellPasteWays([w] { return w->fncPaste(); })) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + " by " + way);
            gHenkouData.Row[0].Before = QStringLiteral("旧商号");
            w->ShowHenkouData();
            pasteOverCellLines(g, 2, 1, c.clip, paste);
            EXPECT_FALSE(g->editMode());
            EXPECT_EQ(gHenkouData.Row[0].Before, c.stored);
            EXPECT_EQ(g->text(2, 1), c.stored);
        }
    }
}

TEST_F(ChangeNoticeTest, TheFirstActivationFillsAnEmptyNoticeFromTheProfileWithoutAQuestion)
{
    compareKihon("1");
    gKihonData.CorpName[0] = QStringLiteral("株式会社オストレル建設");
    gKihonData.Zip = {QStringLiteral("100"), QStringLiteral("0013")};
    gKihonData.ApfName[0] = QStringLiteral("山田 太郎");
    gHenkouData.Bukyoku = QStringLiteral("関東地方整備局");  // not a profile item
    frmHenkou *w = openNotice();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_EQ(gHenkouData.CorpName, QStringLiteral("株式会社オストレル建設"));
    EXPECT_EQ(gHenkouData.Zip.Sita, QStringLiteral("0013"));
    EXPECT_EQ(w->txtInp[14]->text(), QStringLiteral("株式会社オストレル建設"));
    EXPECT_EQ(w->txtInp[15]->text(), QStringLiteral("山田 太郎"));
    EXPECT_EQ(gHenkouData.Bukyoku, QStringLiteral("関東地方整備局"));
    EXPECT_TRUE(gDataChanged);
}

TEST_F(ChangeNoticeTest, NoComparisonWhenTheOptionIsOffOrNothingDiffers)
{
    gKihonData.CorpName[0] = QStringLiteral("株式会社新オストレル");
    for (const char *setting : {"0", "1"}) {
        compareKihon(setting);
        gHenkouData.CorpName = setting[0] == '0' ? QStringLiteral("株式会社オストレル") : gKihonData.CorpName[0];
        ASSERT_NE(openNotice(), nullptr);
        EXPECT_TRUE(prompts.shown().isEmpty()) << setting;
        EXPECT_EQ(gHenkouData.CorpName, setting[0] == '0' ? QStringLiteral("株式会社オストレル")
                                                           : QStringLiteral("株式会社新オストレル"));
        mdlControlform::CloseDocuments(true, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ChangeNoticeTest, TheReferenceButtonCopiesEmptyProfileValuesToo)
{
    gHenkouData.CorpName = QStringLiteral("株式会社オストレル");
    gHenkouData.Address = {QStringLiteral("東京都千代田区"), QStringLiteral("旧ビル３階")};
    gKihonData.CorpName[0] = QStringLiteral("株式会社新オストレル");
    frmHenkou *w = openNotice();
    ASSERT_NE(w, nullptr);
    prompts.answer(platform::vbCancel);
    w->cmdSansho->click();
    EXPECT_EQ(gHenkouData.Address[1], QStringLiteral("旧ビル３階"));

    prompts.answer(platform::vbOK);
    w->cmdSansho->click();
    EXPECT_EQ(prompts.shown().last().text, QStringLiteral("基本情報のデータを読み込みます。よろしいですか？"));
    EXPECT_EQ(gHenkouData.Address[1], QString());
    EXPECT_EQ(w->txtInp[13]->text(), QString());
    EXPECT_EQ(gHenkouData.CorpName, QStringLiteral("株式会社新オストレル"));
}

TEST_F(ChangeNoticeTest, KeysFollowTheFormsOrderAndEnterOnTheAttachmentsOpensTheTable)
{
    gHenkouData.CorpName = QStringLiteral("株式会社オストレル建設");
    frmHenkou *w = openNotice();
    ASSERT_NE(w, nullptr);
    // Up on the first change item goes back to the representative's name.
    w->chkHenko[0]->setFocus();
    key(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w->txtInp[15]);
    // Down on the last change item enters the table at its first cell.
    w->chkHenko[7]->setFocus();
    key(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), w->ssHenkou);
    EXPECT_EQ(w->ssHenkou->activeCol(), 1);
    EXPECT_EQ(w->ssHenkou->activeRow(), 1);
    key(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w->chkHenko[7]);
    // Right on the last cell leaves for the attachments box.
    w->ssHenkou->setFocus();
    w->ssHenkou->setActiveCell(6, 10);
    key(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), w->txtInp[16]);

    type(QStringLiteral("履歴事項全部証明書"));
    key(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(gHenkouData.Tenpu, QStringLiteral("履歴事項全部証明書"));
    ASSERT_TRUE(mdlControlform::gDocumentForms[9].form);
    EXPECT_EQ(frame->ActiveForm(), mdlControlform::gDocumentForms[9].form.data());
}

TEST_F(ChangeNoticeTest, RenamedColumnsAndJobTitlesReachTheOpenWindow)
{
    gHenkouData.CorpName = QStringLiteral("株式会社オストレル建設");
    frmHenkou *w = openNotice();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ssHenkou->text(5, 0), gHenkouData.OtherName[0]);
    gHenkouData.OtherName = {QStringLiteral("工期"), QStringLiteral("担当")};
    EXPECT_TRUE(w->Change_OtherName());
    EXPECT_EQ(w->ssHenkou->text(5, 0), QStringLiteral("工期"));
    EXPECT_EQ(w->ssHenkou->text(6, 0), QStringLiteral("担当"));
    ASSERT_EQ(w->cboInp->count(), 2);
    EXPECT_EQ(w->cboInp->itemText(0), QStringLiteral("代表取締役"));
}

// --- 変更届別表

TEST_F(ChangeNoticeTest, AnEmptyApplicantShowsTheTradeNameAndLeavingTheBoxStoresIt)
{
    gHenkouData.CorpName = QStringLiteral("株式会社オストレル建設");
    frmBetu *w = openTable();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txtName->text(), QStringLiteral("株式会社オストレル建設"));
    EXPECT_EQ(gBetuData.ShinseiName, QString());
    w->txtName->setFocus();
    key(Qt::Key_Tab);
    EXPECT_EQ(gBetuData.ShinseiName, QStringLiteral("株式会社オストレル建設"));
    EXPECT_EQ(QApplication::focusWidget(), w->sprTourokuData);
    EXPECT_EQ(w->sprTourokuData->activeCol(), 1);
    EXPECT_EQ(w->sprTourokuData->activeRow(), 2);
    EXPECT_FALSE(w->Button(QStringLiteral("nextfrm"))->isEnabled());
}

TEST_F(ChangeNoticeTest, TableCellsKeepDatesShortAndCodesAtElevenCharacters)
{
    frmBetu *w = openTable();
    ASSERT_NE(w, nullptr);
    platform::SpreadGrid *g = w->sprTourokuData;
    typeInto(g, 3, 2, QStringLiteral("S52/7/20"));
    EXPECT_EQ(g->text(3, 2), QStringLiteral("S52/07/20"));
    EXPECT_EQ(gBetuData.NinteiDate[0], QStringLiteral("S52/07/20"));
    typeInto(g, 3, 3, QStringLiteral("abc"));
    EXPECT_EQ(g->text(3, 3), QString());
    EXPECT_EQ(gBetuData.NinteiDate[1], QString());

    typeInto(g, 4, 4, QStringLiteral("123456789012"));
    g->setActiveCell(1, 5);
    EXPECT_EQ(g->text(4, 4), QStringLiteral("12345678901"));
    EXPECT_EQ(gBetuData.GyosyaCode[2], QStringLiteral("12345678901"));

    // The heading row never becomes active; Up on the first data cell goes to the name box.
    g->setFocus();
    g->setActiveCell(2, 2);
    key(Qt::Key_Up);
    EXPECT_EQ(g->activeRow(), 2);
    g->setActiveCell(1, 2);
    key(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w->txtName);
}

TEST_F(ChangeNoticeTest, EnterOnTheLastCellOpensTheRoster)
{
    frmBetu *w = openTable();
    ASSERT_NE(w, nullptr);
    w->sprTourokuData->setFocus();
    w->sprTourokuData->setActiveCell(4, 11);
    key(Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_TRUE(mdlControlform::gDocumentForms[10].form);
    EXPECT_EQ(frame->ActiveForm(), mdlControlform::gDocumentForms[10].form.data());
}

TEST_F(ChangeNoticeTest, BlockDeleteAndPasteReachTheRecordAndTheClipboardStays)
{
    gBetuData.Bukyoku[0] = QStringLiteral("関東地方整備局");
    gBetuData.Kosyu[0] = QStringLiteral("一般土木");
    gBetuData.Bukyoku[1] = QStringLiteral("東京都");
    frmBetu *w = openTable();
    ASSERT_NE(w, nullptr);
    platform::SpreadGrid *g = w->sprTourokuData;
    QApplication::clipboard()->setText(QStringLiteral("keep"));
    g->setFocus();
    g->setActiveCell(1, 2);
    g->setSelection({1, 2, 2, 2});
    ASSERT_TRUE(w->fncDelete());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("keep"));
    EXPECT_EQ(gBetuData.Bukyoku[0], QString());
    EXPECT_EQ(gBetuData.Kosyu[0], QString());
    EXPECT_EQ(gBetuData.Bukyoku[1], QStringLiteral("東京都"));

    QApplication::clipboard()->setText(QStringLiteral("大阪府\t建築\tH5/4/1\t0012345678901\r\n"));
    g->clearSelection();
    g->setActiveCell(1, 4);
    ASSERT_TRUE(w->fncPaste());
    EXPECT_EQ(gBetuData.Bukyoku[2], QStringLiteral("大阪府"));
    EXPECT_EQ(gBetuData.Kosyu[2], QStringLiteral("建築"));
    EXPECT_EQ(gBetuData.NinteiDate[2], QStringLiteral("H05/04/01"));
    // A trader code keeps eleven characters: a longer one is no code of the cell, and is not cut to one.
    EXPECT_EQ(gBetuData.GyosyaCode[2], QString());
    QApplication::clipboard()->setText(QStringLiteral("00123456789"));
    g->setActiveCell(4, 4);
    ASSERT_TRUE(w->fncPaste());
    EXPECT_EQ(gBetuData.GyosyaCode[2], QStringLiteral("00123456789"));

    // SelectAll takes the heading row too; the clipboard members refuse off the grid.
    ASSERT_TRUE(w->SelectAll());
    EXPECT_EQ(g->selectedBlock().row1, 1);
    w->txtName->setFocus();
    EXPECT_FALSE(w->fncDelete());
}

TEST_F(ChangeNoticeTest, ANameTypedIntoTheApplicantBoxSurvivesClosing)
{
    gHenkouData.CorpName = QStringLiteral("株式会社オストレル建設");
    // Closed as it stands, and closed after the frame was hidden (as at shutdown).
    for (bool hidden : {false, true}) {
        gBetuData.ShinseiName.clear();
        frmBetu *w = openTable();
        ASSERT_NE(w, nullptr);
        // A composition confirmed into the box reaches no key rule; the box is never left.
        w->txtName->setFocus();
        w->txtName->setText(QStringLiteral("オストレル建設共同企業体"));
        EXPECT_EQ(gBetuData.ShinseiName, QString());
        if (hidden)
            frame->hide();
        mdlControlform::CloseDocuments(true, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(gBetuData.ShinseiName, QStringLiteral("オストレル建設共同企業体")) << hidden;
    }
}

TEST_F(ChangeNoticeTest, TheDateDialogFillsTheDateCellsOfBothTables)
{
    platform::ScriptedModals modals;
    platform::ScopedModalRunner runner(&modals);
    auto pick = [](QDialog &d) {
        auto &dialog = static_cast<frmInputDate &>(d);
        dialog.SetDate(QDate(2026, 5, 7));
        dialog.OK();
        return int(QDialog::Accepted);
    };
    gHenkouData.CorpName = QStringLiteral("株式会社オストレル建設");
    frmHenkou *w = openNotice();
    ASSERT_NE(w, nullptr);
    modals.script(pick);
    w->ssHenkou_DblClick(4, 3);
    EXPECT_EQ(w->ssHenkou->text(4, 3), QStringLiteral("R08/05/07"));
    EXPECT_EQ(gHenkouData.Row[2].HenkouDate, QStringLiteral("R08/05/07"));
    // A cancelled dialog changes nothing; other columns open no dialog.
    modals.script([](QDialog &) { return int(QDialog::Rejected); });
    w->ssHenkou_DblClick(4, 3);
    EXPECT_EQ(gHenkouData.Row[2].HenkouDate, QStringLiteral("R08/05/07"));
    w->ssHenkou_DblClick(2, 3);
    EXPECT_EQ(modals.shown().size(), 2);

    frmBetu *b = openTable();
    ASSERT_NE(b, nullptr);
    modals.script(pick);
    b->sprTourokuData_DblClick(3, 2);
    EXPECT_EQ(b->sprTourokuData->text(3, 2), QStringLiteral("R08/05/07"));
    EXPECT_EQ(gBetuData.NinteiDate[0], QStringLiteral("R08/05/07"));
}
