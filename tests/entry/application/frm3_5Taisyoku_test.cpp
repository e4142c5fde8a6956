/*
 * Tests the 様式３-５ document window through the FormsTest fixture. One test clicks the second answer
 * and checks that it lands in gGaitouUmu and sets gDataChanged. It then saves the record set to an
 * in-memory buffer, closes the window, reinitialises all data, loads the buffer back and reopens
 * the window to see the answer restored. The other test installs a counting sheet-command object,
 * so the window's button can be checked without any real sheet window.
 */
#include "FormsFixture.h"

#include "data/mdlData2007FileIO.h"
#include "entry/application/frm3_5Taisyoku.h"

#include <QBuffer>
#include <QPushButton>
#include <QRadioButton>

using namespace formstest;

namespace {

class TaisyokuTest : public FormsTest {
protected:
    // Slot 5 of the document list is where the button test later finds this same window, through
    // mdlControlform::gDocumentForms[5].
    frm3_5Taisyoku *openTaisyoku() { return open<frm3_5Taisyoku>(5); }
};

// Special-input sheet commands that count how often the sheet window was asked for.
struct CountingSheets : frameCommands::SheetCommands {
    void mnuViewSpread_Click() override { ++shown; }
    int shown = 0;
};

}  // namespace

TEST_F(TaisyokuTest, TheAnswerIsStoredAndReadBackFromTheFile)
{
    frm3_5Taisyoku *w = openTaisyoku();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral("データ入力 - 様式３-５ 業態調書－国土交通省退職者の再就職状況に関する事項"));
    EXPECT_TRUE(w->optUmu[0]->isChecked());
    EXPECT_FALSE(gDataChanged);

    w->optUmu[1]->click();
    EXPECT_EQ(gGaitouUmu[1], 1);
    EXPECT_EQ(gGaitouUmu[0], 0);
    EXPECT_TRUE(gDataChanged);

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(mdlData2007FileIO::SaveDataFile2007(out, gRecordSet).ok());
    w->tlb_ButtonClick(QStringLiteral("close"));
    QCoreApplication::processEvents();
    mdlInitialize::InitAllData();
    QBuffer in;
    in.setData(out.data());
    in.open(QIODevice::ReadOnly);
    ASSERT_TRUE(mdlData2007FileIO::LoadDataFile2007(in, 2, gRecordSet).ok());
    // Cleared after the load, so the final check shows that reopening the window itself marks
    // nothing as changed.
    gDataChanged = false;

    w = openTaisyoku();
    EXPECT_TRUE(w->optUmu[1]->isChecked());
    EXPECT_FALSE(gDataChanged);
}

TEST_F(TaisyokuTest, TheButtonBringsUpTheSpecialInputSheetAndTheWindowStays)
{
    CountingSheets sheets;
    frameCommands::setSheets(&sheets);
    frm3_5Taisyoku *w = openTaisyoku();
    EXPECT_EQ(w->cmdSprad->text(), QStringLiteral(" 都道府県特殊入力"));
    w->cmdSprad->click();
    EXPECT_EQ(sheets.shown, 1);
    EXPECT_EQ(mdlControlform::gDocumentForms[5].form.data(), w);
    EXPECT_FALSE(gDataChanged);
    // Reset to null because the counting object is a local of this test and must not stay
    // installed after it.
    frameCommands::setSheets(nullptr);
}
