#include "WindowInput.h"
#include "shell/FrameFixture.h"
#include "support/AltChords.h"

#include "data/RecordSet.h"
#include "data/mdlInitialize.h"
#include "entry/application/ApplicationWindows.h"
#include "entry/application/JVTotals.h"
#include "entry/application/frmJVTyousyo.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/MDIMain.h"
#include "shell/ShellWindows.h"
#include "shell/basMenuStatus.h"
#include "shell/ssActTlb.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include <functional>

using namespace shelltest;
using namespace windowinput;

namespace {

// The sibling import as the window sees it: it writes member values of the first sheets.
struct FakeImport : frameCommands::ImportCommands {
    void mnuFileLoadQdt_Click(bool closeDocuments) override
    {
        closedDocuments = closeDocuments;
        ++runs;
        gJVData.SyokuinAt(0, 2).Kyu1[0] = QStringLiteral("4");
        gJVData.SyokuinAt(0, 2).Kyu1[1] = QStringLiteral("6");
        gJVData.Keiei[0].Syokuinsu[0] = QStringLiteral("120");
        gDataChanged = true;
    }
    bool closedDocuments = true;
    int runs = 0;
};

class JVTest : public FrameTest {
protected:
    void SetUp() override
    {
        m_records = gRecordSet;
        FrameTest::SetUp();
        ShellWindows::install();
        ApplicationWindows::install();
        // The change notification has a window of its own elsewhere; a stand-in shows it was opened.
        mdlControlform::registerDocumentWindow(8, [] { return new FakeDocument(QStringLiteral("変更届")); });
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

    frmJVTyousyo *open()
    {
        EXPECT_TRUE(mdlControlform::ShowDocumentForm(7));
        QCoreApplication::processEvents();
        return qobject_cast<frmJVTyousyo *>(mdlControlform::gDocumentForms[7].form.data());
    }

    static std::pair<int, int> active(platform::SpreadGrid *g) { return {g->activeCol(), g->activeRow()}; }

    std::unique_ptr<MDIMain> frame;

private:
    RecordSet m_records;
};

}  // namespace

TEST_F(JVTest, ANewReportOpensOnTheFirstStaffSheetWithTheOptionOn)
{
    frmJVTyousyo *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("データ入力 - 様式５　　共同企業体等調書"));
    EXPECT_EQ(w->currentSheet(), 1);
    EXPECT_TRUE(w->ssSyokuin->isVisible());
    EXPECT_FALSE(w->ssKeiei->isVisible());
    EXPECT_FALSE(w->Button(QStringLiteral("gishk1"))->isEnabled());
    EXPECT_TRUE(w->Button(QStringLiteral("keijo1"))->isEnabled());
    EXPECT_TRUE(w->chkUseAsKei->isChecked());
    EXPECT_TRUE(w->chkUseAsKei->isEnabled());
    EXPECT_EQ(active(w->ssSyokuin), (std::pair{2, 4}));
    EXPECT_EQ(w->ssSyokuin->text(7, 3), QStringLiteral("⑥or計"));
    EXPECT_EQ(w->ssSyokuin->text(1, 31), QStringLiteral("28 清掃施設"));
    EXPECT_FALSE(gDataChanged);

    // The second sheets: their own headers, the option box out of use.
    w->tlb_ButtonClick(QStringLiteral("gishk2"));
    EXPECT_EQ(w->ssSyokuin->text(7, 3), QStringLiteral("計"));
    EXPECT_FALSE(w->chkUseAsKei->isEnabled());
    EXPECT_FALSE(w->lblUseAsKei->isEnabled());
    w->tlb_ButtonClick(QStringLiteral("keijo2"));
    EXPECT_TRUE(w->ssKeiei->isVisible());
    EXPECT_FALSE(w->ssSyokuin->isVisible());
    EXPECT_EQ(w->ssKeiei->text(2, 0), QStringLiteral("⑦"));
    EXPECT_EQ(active(w->ssKeiei), (std::pair{2, 1}));
    EXPECT_FALSE(w->chkUseAsKei->isEnabled());
    w->tlb_ButtonClick(QStringLiteral("keijo1"));
    EXPECT_EQ(w->ssKeiei->text(7, 0), QStringLiteral("⑥or計"));
    EXPECT_TRUE(w->chkUseAsKei->isEnabled());
}

TEST_F(JVTest, TypedStaffCountsShowTheirTotalsAndTheCursorMovesOnAsUsual)
{
    frmJVTyousyo *w = open();
    platform::SpreadGrid *g = w->ssSyokuin;
    typeInto(g, 2, 4, QStringLiteral("3"), Qt::Key_Tab);
    EXPECT_EQ(active(g), (std::pair{3, 4}));
    type(QStringLiteral("4"));
    key(Qt::Key_Return);
    EXPECT_EQ(active(g), (std::pair{3, 5}));
    EXPECT_EQ(g->text(7, 4), QStringLiteral("7"));
    EXPECT_EQ(g->text(20, 4), QStringLiteral("7"));
    EXPECT_EQ(g->text(2, 32), QStringLiteral("3"));
    EXPECT_EQ(g->text(3, 32), QStringLiteral("4"));
    EXPECT_EQ(g->text(7, 32), QStringLiteral("7"));
    EXPECT_EQ(gJVData.SyokuinTotal[0].Total, QStringLiteral("7"));
    EXPECT_TRUE(gDataChanged);

    // 99 typed into 「⑥or計」 gives way to the sum.
    typeInto(g, 7, 4, QStringLiteral("99"));
    EXPECT_EQ(g->text(7, 4), QStringLiteral("7"));
    // A letter beeps and starts nothing.
    g->setActiveCell(4, 4);
    type(QStringLiteral("a"));
    EXPECT_FALSE(g->editMode());
    EXPECT_EQ(gJVData.SyokuinAt(0, 0).Kyu1[2], QString());
    // A member takes five digits.
    typeInto(g, 5, 6, QStringLiteral("1234567"));
    EXPECT_EQ(gJVData.SyokuinAt(0, 2).Kyu1[3], QStringLiteral("12345"));

    // Option off: ⑥ on 技職(1) and ⑦ on 技職(2) total on 技職(2).
    gJVData.Syokuin[0].Spare[0] = QStringLiteral("0");
    typeInto(g, 13, 10, QStringLiteral("2"));
    w->tlb_ButtonClick(QStringLiteral("gishk2"));
    typeInto(g, 8, 10, QStringLiteral("5"));
    EXPECT_EQ(g->text(13, 10), QStringLiteral("7"));
    EXPECT_EQ(g->text(20, 10), QStringLiteral("7"));
    EXPECT_EQ(g->text(13, 32), QStringLiteral("7"));
}

// A number pasted over cells or into a cell's editor is taken whole when the column holds it, and
// changes nothing when it is too long: never cut to the column's length, as typing stops there.
TEST_F(JVTest, APastedNumberTooLongForItsColumnChangesNothing)
{
    frmJVTyousyo *w = open();
    platform::SpreadGrid *g = w->ssSyokuin;
    struct Case {
        int col, row;
        const char *typedFirst;  // typed before the paste, which then goes into the cell editor
        const char *clip;
        std::function<QString()> field;
        const char *kept;  // nullptr: what the field held
    } cases[] = {
        {2, 4, "", "123456", [] { return gJVData.SyokuinAt(0, 0).Kyu1[0]; }, nullptr},
        {21, 5, "", "123456", [] { return gJVData.SyokuinAt(0, 1).Hyoten; }, nullptr},  // ※評点
        {20, 32, "", "123456789", [] { return gJVData.SyokuinTotal[0].Total; }, nullptr},
        {9, 6, "1", "23456", [] { return gJVData.SyokuinAt(0, 2).Kyu2[1]; }, "1"},
        {21, 7, "1", "23456", [] { return gJVData.SyokuinAt(0, 3).Hyoten; }, "1"},
        {3, 8, "", "00042", [] { return gJVData.SyokuinAt(0, 4).Kyu1[1]; }, "42"},
        {4, 9, "", "１２３４５", [] { return gJVData.SyokuinAt(0, 5).Kyu1[2]; }, "12345"},
        {20, 10, "", "1234567", [] { return gJVData.SyokuinAt(0, 6).Total; }, "1234567"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row << " " << c.typedFirst << "+" << c.clip);
        const QString before = c.field();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clip));
        g->setFocus();
        g->setActiveCell(c.col, c.row);
        type(QString::fromLatin1(c.typedFirst));
        EXPECT_TRUE(w->fncPaste());
        if (g->editMode())
            key(Qt::Key_Return);
        const QString kept = c.kept ? QString::fromUtf8(c.kept) : before;
        EXPECT_EQ(c.field(), kept);
        EXPECT_EQ(g->text(c.col, c.row), kept);
    }
    // Typing still stops at the column's length: four digits under ※評点.
    typeInto(g, 21, 9, QStringLiteral("123456"));
    EXPECT_EQ(gJVData.SyokuinAt(0, 5).Hyoten, QStringLiteral("1234"));
}

// A paste into a staff cell's editor brings one number, put in at the caret: a text that is no
// number, or one that would make the cell's number too long, changes nothing, and the cell, its row's
// total and the record keep their values.
TEST_F(JVTest, APasteIntoAStaffCellsEditorBringsOneNumber)
{
    frmJVTyousyo *w = open();
    platform::SpreadGrid *g = w->ssSyokuin;
    typeInto(g, 2, 4, QStringLiteral("16"));
    ASSERT_EQ(gJVData.SyokuinAt(0, 0).Kyu1[0], QStringLiteral("16"));
    struct Case {
        int col, row;
        const char *clip;
        std::function<QString()> field;
        const char *kept;
        const char *total;  // the row's 合計 afterwards
    } const cases[] = {
        {2, 4, "人数：十六", [] { return gJVData.SyokuinAt(0, 0).Kyu1[0]; }, "16", "16"},
        {2, 4, "3名と4名", [] { return gJVData.SyokuinAt(0, 0).Kyu1[0]; }, "16", "16"},
        {2, 4, "123456", [] { return gJVData.SyokuinAt(0, 0).Kyu1[0]; }, "16", "16"},
        {2, 4, "123", [] { return gJVData.SyokuinAt(0, 0).Kyu1[0]; }, "16123", "16123"},
        {2, 4, " ３ ", [] { return gJVData.SyokuinAt(0, 0).Kyu1[0]; }, "163", "163"},
        {21, 5, "評点 9x8765", [] { return gJVData.SyokuinAt(0, 1).Hyoten; }, "", ""},  // ※評点
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row << " " << c.clip);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clip));
        g->setFocus();
        g->setActiveCell(c.col, c.row);
        key(Qt::Key_F2);
        ASSERT_TRUE(g->editMode());
        key(Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
        key(Qt::Key_Return);
        EXPECT_FALSE(g->editMode()) << "Return ends the edit";
        EXPECT_EQ(c.field(), QString::fromUtf8(c.kept));
        EXPECT_EQ(g->text(c.col, c.row), QString::fromUtf8(c.kept));
        EXPECT_EQ(g->text(20, c.row), QString::fromUtf8(c.total));
        // Back to the sixteen of the first case.
        if (c.col == 2)
            typeInto(g, 2, 4, QStringLiteral("16"));
    }
}

// An Alt chord that no menu took types nothing on a staff cell or in its editor and reaches none of
// the window's key handlers; the stored count stays and the data is not marked changed.
TEST_F(JVTest, AnAltChordTypesNothingInTheStaffGrid)
{
    frmJVTyousyo *w = open();
    platform::SpreadGrid *g = w->ssSyokuin;
    typeInto(g, 2, 4, QStringLiteral("16"));
    gDataChanged = false;
    int heard = 0;
    QObject::connect(g, &platform::SpreadGrid::keyDown, g, [&](platform::GridKey *) { ++heard; });
    for (bool editing : {false, true}) {
        for (const testsupport::KeyChord &c : testsupport::AltChords) {
            SCOPED_TRACE((editing ? "editing, " : "") + c.name());
            g->setFocus();
            g->setActiveCell(2, 4);
            if (editing) {
                key(Qt::Key_F2);
                ASSERT_TRUE(g->editMode());
            }
            heard = 0;
            systemKey(c.key, c.typed(), c.mods);
            EXPECT_EQ(heard, 0);
            EXPECT_EQ(g->editMode(), editing);
            key(Qt::Key_Return);
            EXPECT_EQ(g->text(2, 4), QStringLiteral("16"));
        }
    }
    EXPECT_EQ(gJVData.SyokuinAt(0, 0).Kyu1[0], QStringLiteral("16"));
    EXPECT_FALSE(gDataChanged);
}

TEST_F(JVTest, ManagementEditsKeepTheCursorAndTheAmountItsValue)
{
    frmJVTyousyo *w = open();
    w->tlb_ButtonClick(QStringLiteral("keijo1"));
    platform::SpreadGrid *g = w->ssKeiei;
    typeInto(g, 3, 1, QStringLiteral("9999999999"));
    EXPECT_EQ(gJVData.Keiei[0].Jikoshihon[1], QStringLiteral("9999999999"));
    EXPECT_EQ(active(g), (std::pair{3, 2}));  // the grid's own move, not back to the first cell
    EXPECT_EQ(g->text(7, 1), QStringLiteral("9999999999"));
    typeInto(g, 4, 3, QStringLiteral("600"), Qt::Key_Right);
    EXPECT_EQ(active(g), (std::pair{5, 3}));
    EXPECT_EQ(g->text(7, 3), QStringLiteral("600"));
    // A letter beeps.
    g->setActiveCell(5, 2);
    type(QStringLiteral("x"));
    EXPECT_FALSE(g->editMode());

    // The amount: emptied it shows the former amount again; 0 is stored.
    typeInto(g, 1, 7, QStringLiteral("1500"), Qt::Key_Tab);
    EXPECT_EQ(gJVData.HeikinKanko, 1500.0);
    g->setActiveCell(1, 7);
    key(Qt::Key_Delete);
    EXPECT_EQ(gJVData.HeikinKanko, 1500.0);
    EXPECT_EQ(g->text(1, 7), QStringLiteral("1500"));
    typeInto(g, 1, 7, QStringLiteral("0"), Qt::Key_Left);
    EXPECT_EQ(gJVData.HeikinKanko, 0.0);
    EXPECT_EQ(g->text(1, 7), QStringLiteral("0"));
}

TEST_F(JVTest, GridKeysWalkTheSheetsAndLeaveForTheNextDocument)
{
    frmJVTyousyo *w = open();
    platform::SpreadGrid *staff = w->ssSyokuin;
    staff->setFocus();
    staff->setActiveCell(21, 32);
    key(Qt::Key_Right);
    EXPECT_EQ(w->currentSheet(), 2);
    EXPECT_EQ(active(staff), (std::pair{2, 4}));
    key(Qt::Key_Left);
    EXPECT_EQ(w->currentSheet(), 1);
    w->tlb_ButtonClick(QStringLiteral("gishk2"));
    staff->setActiveCell(21, 32);
    key(Qt::Key_Right);
    EXPECT_EQ(w->currentSheet(), 3);

    platform::SpreadGrid *keiei = w->ssKeiei;
    keiei->setActiveCell(11, 4);
    key(Qt::Key_Right);
    EXPECT_EQ(active(keiei), (std::pair{1, 7}));
    key(Qt::Key_Return);
    EXPECT_EQ(w->currentSheet(), 4);
    keiei->setActiveCell(1, 7);
    key(Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_TRUE(mdlControlform::gDocumentForms[8].form);
    EXPECT_EQ(frame->ActiveForm(), mdlControlform::gDocumentForms[8].form.data());
}

TEST_F(JVTest, TheOptionBoxAsksFirstAndRecomputesOnYes)
{
    gJVData.SyokuinAt(0, 0).Kyu1 = {QStringLiteral("1"), QStringLiteral("2"), {}, {}, {}, QStringLiteral("3")};
    gJVData.SyokuinAt(0, 0).Total = QStringLiteral("3");
    frmJVTyousyo *w = open();
    const JVData before = gJVData;

    // No: the box goes back, nothing changes.
    prompts.answer(platform::vbNo);
    w->chkUseAsKei->click();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("「⑥or計」と合計に入力されている値が失われます。よろしいですか？ "));
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("設定変更"));
    EXPECT_TRUE(w->chkUseAsKei->isChecked());
    EXPECT_EQ(gJVData, before);
    EXPECT_FALSE(gDataChanged);

    // Yes with the box cleared: the 「⑥or計」 column and 合計 of 技職(1) are emptied.
    prompts.answer(platform::vbYes);
    w->chkUseAsKei->click();
    EXPECT_FALSE(w->chkUseAsKei->isChecked());
    EXPECT_EQ(gJVData.Syokuin[0].Spare[0], QStringLiteral("0"));
    EXPECT_EQ(gJVData.SyokuinAt(0, 0).Kyu1[5], QString());
    EXPECT_EQ(gJVData.SyokuinAt(0, 0).Total, QString());
    EXPECT_EQ(w->ssSyokuin->text(7, 4), QString());
    EXPECT_EQ(gJVData.SyokuinAt(1, 0).Kyu1[5], QStringLiteral("3"));
    EXPECT_TRUE(gDataChanged);

    // Yes with the box checked: totals again.
    prompts.answer(platform::vbYes);
    w->chkUseAsKei->click();
    EXPECT_EQ(gJVData.Syokuin[0].Spare[0], QStringLiteral("1"));
    EXPECT_EQ(w->ssSyokuin->text(7, 4), QStringLiteral("3"));
    EXPECT_EQ(w->ssSyokuin->text(20, 4), QStringLiteral("3"));
}

TEST_F(JVTest, TheImportLeavesTheWindowOpenAndKeepsMemberSixWhenTheOptionIsOff)
{
    FakeImport import;
    frameCommands::setImport(&import);
    gJVData.Syokuin[0].Spare[0] = QStringLiteral("0");
    gJVData.SyokuinAt(0, 2).Kyu1[5] = QStringLiteral("5");
    frmJVTyousyo *w = open();
    EXPECT_FALSE(w->chkUseAsKei->isChecked());
    w->tlb_ButtonClick(QStringLiteral("keijo2"));
    w->cmdOpenKeiFile->click();
    EXPECT_EQ(import.runs, 1);
    EXPECT_FALSE(import.closedDocuments);
    EXPECT_EQ(mdlControlform::gDocumentForms[7].form.data(), w);
    EXPECT_EQ(w->currentSheet(), 1);
    EXPECT_EQ(w->ssSyokuin->text(2, 6), QStringLiteral("4"));
    EXPECT_EQ(gJVData.SyokuinAt(0, 2).Kyu1[5], QStringLiteral("5"));
    EXPECT_EQ(gJVData.SyokuinAt(1, 2).Kyu1[5], QStringLiteral("15"));
    EXPECT_EQ(gJVData.Keiei[1].Syokuinsu[5], QStringLiteral("120"));
    EXPECT_EQ(gJVData.SyokuinTotal[0].Kyu1[0], QStringLiteral("4"));
}

TEST_F(JVTest, SelectAllThenDeleteAndBlocksOverTheFixedCellsStoreOnlyValues)
{
    for (int t = 0; t < JVTotals::WorkTypes; ++t)
        gJVData.SyokuinAt(0, t).Kyu2.fill(QStringLiteral("2"));
    gJVData.Keiei[0].Keiei.fill(QStringLiteral("500"));
    gJVData.Note3[0] = QStringLiteral("900");
    frmJVTyousyo *w = open();
    platform::SpreadGrid *staff = w->ssSyokuin;
    staff->setFocus();
    key(Qt::Key_A, QString(), Qt::ControlModifier);
    key(Qt::Key_Delete);
    EXPECT_EQ(gJVData.SyokuinAt(0, 27).Kyu2[4], QString());
    EXPECT_EQ(gJVData.SyokuinTotal[0].Kyu2[5], QString());
    EXPECT_EQ(staff->text(1, 4), QStringLiteral("01 土木一式"));
    EXPECT_EQ(staff->text(5, 1), QStringLiteral("技"));

    // A block pasted over columns 7-11 of the management grid: the ※評点 captions keep their texts.
    w->tlb_ButtonClick(QStringLiteral("keijo1"));
    platform::SpreadGrid *keiei = w->ssKeiei;
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\t3\t4\t5\r1\t2\t3\t4\t5\r1\t2\t3\t4\t5\r1\t2\t3\t4\t5\r"));
    keiei->setSelection({7, 1, 11, 4});
    keiei->setActiveCell(7, 1);
    EXPECT_TRUE(w->fncPaste());
    EXPECT_EQ(keiei->text(8, 3), QStringLiteral("　　※評"));
    EXPECT_EQ(gJVData.Keiei[0].Jikoshihon[7], QStringLiteral("3"));
    EXPECT_EQ(gJVData.Note1[0], QStringLiteral("4"));
    EXPECT_EQ(gJVData.Note3[0], QStringLiteral("5"));
    EXPECT_EQ(gJVData.Keiei[0].Keiei[5], QStringLiteral("2500"));  // the option's total over the pasted 1
    key(Qt::Key_A, QString(), Qt::ControlModifier);
    key(Qt::Key_Delete);
    EXPECT_EQ(gJVData.Keiei[0].Keiei, (std::array<QString, 6>{}));
    EXPECT_EQ(gJVData.Note3[0], QString());
    EXPECT_EQ(keiei->text(10, 3), QStringLiteral("(Y)"));
}

TEST_F(JVTest, TheGridsAndClosingLeaveTheToolsAndTheStatusBarAlone)
{
    frmJVTyousyo *w = open();
    ssActTlb *tools = frame->ssActTlb();
    QStatusBar *status = frame->stBarMain();
    EXPECT_TRUE(tools->isEnabled(QStringLiteral("IDM_MNUEDITCUT")));  // the activation's
    platform::SpreadGrid *g = w->ssSyokuin;
    g->setFocus();
    g->setActiveCell(2, 4);
    status->showMessage(QStringLiteral("案内"));
    // Moving from cell to cell turns no menu on and shows no hint.
    tools->setEnabled(QStringLiteral("IDM_MNUEDIT"), false);
    tools->setEnabled(QStringLiteral("IDM_MNUPOPUP2"), false);
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    EXPECT_EQ(active(g), (std::pair{3, 5}));
    EXPECT_FALSE(tools->isEnabled(QStringLiteral("IDM_MNUEDIT")));
    EXPECT_FALSE(tools->isEnabled(QStringLiteral("IDM_MNUPOPUP2")));
    EXPECT_EQ(status->currentMessage(), QStringLiteral("案内"));
    // Leaving the grid keeps the edit tools and the status bar.
    basMenuStatus::EnableEditTools(true);
    w->chkUseAsKei->setFocus();
    EXPECT_TRUE(tools->isEnabled(QStringLiteral("IDM_MNUEDITCUT")));
    EXPECT_TRUE(tools->isEnabled(QStringLiteral("IDM_MNUEDITDEL")));
    EXPECT_EQ(status->currentMessage(), QStringLiteral("案内"));
    // So does closing the window.
    mdlControlform::UnloadForm(w);
    EXPECT_EQ(status->currentMessage(), QStringLiteral("案内"));
}

TEST_F(JVTest, ClosingStoresTheCellBeingEditedAndTheOption)
{
    frmJVTyousyo *w = open();
    platform::SpreadGrid *g = w->ssSyokuin;
    g->setFocus();
    g->setActiveCell(9, 5);
    type(QStringLiteral("8"));
    ASSERT_TRUE(g->editMode());
    mdlControlform::UnloadForm(w);
    EXPECT_EQ(gJVData.SyokuinAt(0, 1).Kyu2[1], QStringLiteral("8"));
    EXPECT_EQ(gJVData.SyokuinAt(0, 1).Kyu2[5], QStringLiteral("8"));
    EXPECT_EQ(gJVData.Syokuin[0].Spare[0], QStringLiteral("1"));

    // Opening and closing without an edit changes nothing.
    gDataChanged = false;
    w = open();
    w->ssSyokuin->setFocus();
    mdlControlform::UnloadForm(w);
    EXPECT_FALSE(gDataChanged);
}

TEST_F(JVTest, AComputedTotalIsNeverRewrittenByClosingOrByPastingItOntoItself)
{
    // 5000 in ① １級 for all 28 work types: the 計 row holds 140000, more than a member cell takes.
    for (int t = 0; t < 28; ++t)
        gJVData.SyokuinAt(0, t).Kyu1[0] = QStringLiteral("5000");
    JVTotals::RecalcTotals(gJVData);
    ASSERT_EQ(gJVData.SyokuinTotal[0].Kyu1[0], QStringLiteral("140000"));
    const JVData before = gJVData;

    struct Case {
        const char *how;
        bool paste;  // the 計 row copied and pasted onto itself before the window closes
    } cases[] = {{"closing on the cell", false}, {"pasting the row onto itself, then closing", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        frmJVTyousyo *w = open();
        platform::SpreadGrid *g = w->ssSyokuin;
        g->setFocus();
        g->setActiveCell(2, 32);
        gDataChanged = false;
        if (c.paste) {
            g->setSelection({2, 32, 21, 32});
            EXPECT_TRUE(w->fncCopy());
            g->clearSelection();
            g->setActiveCell(2, 32);
            EXPECT_TRUE(w->fncPaste());
        }
        mdlControlform::UnloadForm(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(gJVData.SyokuinTotal[0].Kyu1[0], QStringLiteral("140000"));
        EXPECT_TRUE(gJVData == before);
        EXPECT_FALSE(gDataChanged);
        gJVData = before;
    }
}
