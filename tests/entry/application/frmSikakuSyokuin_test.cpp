/*
 * Checks the 有資格技術職員内訳 window: one grid row per qualification, with a count, a tick that says
 * whether the count goes into the total, subtotal cells and a computed total row, all mirrored
 * into gSikakuSyokuinData. Tests open the window with openSikaku, then type, click, paste or
 * delete, and compare grid text with the record's Cell1..Cell4 entries and Total47. Grid rows map
 * onto the record's blocks in order, e.g. rows 29 and 30 land on Cell2[12] and Cell3[0].
 */
#include "FormsFixture.h"

#include "entry/application/SikakuTable.h"
#include "entry/application/frmSikakuSyokuin.h"

#include <QClipboard>

using namespace formstest;
using namespace SikakuTable;

namespace {

class SikakuTest : public FormsTest {
protected:
    frmSikakuSyokuin *openSikaku() { return open<frmSikakuSyokuin>(3); }
};

}  // namespace

TEST_F(SikakuTest, ANewFileShowsEveryRowTickedAndAZeroTotal)
{
    frmSikakuSyokuin *w = openSikaku();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("データ入力 - 様式３-２ 業態調書－有資格技術職員内訳"));
    platform::SpreadGrid *g = w->ssSikaku;
    for (int row = 1; row <= LastQualificationRow; ++row)
        EXPECT_EQ(g->text(IncludeCol, row), QStringLiteral("1")) << row;
    EXPECT_EQ(g->text(CountCol, TotalRow), QStringLiteral("0"));
    EXPECT_EQ(g->text(CodeCol, 17), QStringLiteral("42"));
    EXPECT_EQ(g->text(NameCol, 46), QStringLiteral("建築設備士"));
    EXPECT_EQ(g->text(CodeCol, 0), QStringLiteral("ｺｰﾄﾞ"));
    EXPECT_EQ(g->activeCol(), CountCol);
    EXPECT_EQ(g->activeRow(), 1);
    EXPECT_FALSE(gDataChanged);
}

TEST_F(SikakuTest, CountsAndTicksKeepSubtotalsAndTheTotalInStep)
{
    frmSikakuSyokuin *w = openSikaku();
    platform::SpreadGrid *g = w->ssSikaku;
    typeInto(g, CountCol, 1, QStringLiteral("5"));
    typeInto(g, CountCol, 2, QStringLiteral("3"));
    EXPECT_EQ(g->text(SubtotalCol, 2), QStringLiteral("8"));
    EXPECT_EQ(g->text(CountCol, TotalRow), QStringLiteral("8"));
    EXPECT_TRUE(gDataChanged);

    // The whole record is compared, so unticking row 1 may change only Cell1[0].Include and
    // Total47[0], now 8 - 5 = 3.
    const SikakuSyokuinData before = gSikakuSyokuinData;
    clickCell(g, IncludeCol, 1);
    EXPECT_EQ(g->text(CountCol, TotalRow), QStringLiteral("3"));
    SikakuSyokuinData expected = before;
    expected.Cell1[0].Include = vbFalse;
    expected.Total47[0] = 3;
    EXPECT_EQ(gSikakuSyokuinData, expected);

    typeInto(g, CountCol, 20, QStringLiteral("2"));
    typeInto(g, CountCol, 35, QStringLiteral("4"));
    // Row 42's subtotal sums the counts typed at rows 20 and 35: 2 + 4 = 6.
    EXPECT_EQ(g->text(SubtotalCol, 42), QStringLiteral("6"));

    // Emptied, a count is 0 and the totals follow.
    g->setActiveCell(CountCol, 2);
    key(Qt::Key_Delete);
    EXPECT_EQ(gSikakuSyokuinData.Cell1[1].Count, 0);
    EXPECT_EQ(g->text(CountCol, 2), QStringLiteral("0"));
    EXPECT_EQ(g->text(SubtotalCol, 2), QStringLiteral("5"));
    EXPECT_EQ(g->text(CountCol, TotalRow), QStringLiteral("6"));
}

TEST_F(SikakuTest, TheTotalShowsWhatItReachesAndPastedTicksReachTheFlags)
{
    // With row 46 typed as well, 46 counts of 9999 give 459954, shown without separators. Row 46's
    // subtotal of 39996 is four of them.
    for (int row = 1; row < LastQualificationRow; ++row)
        Cell(gSikakuSyokuinData, row)->Count = 9999;
    frmSikakuSyokuin *w = openSikaku();
    platform::SpreadGrid *g = w->ssSikaku;
    typeInto(g, CountCol, 46, QStringLiteral("9999"));
    EXPECT_EQ(g->text(CountCol, TotalRow), QStringLiteral("459954"));
    EXPECT_EQ(platform::grid::displayedText(g->cellFormat(CountCol, TotalRow), g->text(CountCol, TotalRow)),
              QStringLiteral("459954"));
    EXPECT_EQ(g->text(SubtotalCol, 46), QStringLiteral("39996"));

    // Ticks pasted or cleared, not clicked, reach the record all the same.
    QGuiApplication::clipboard()->setText(QStringLiteral("0\r0\r"));
    g->setFocus();
    g->setActiveCell(IncludeCol, 29);
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(g, &paste);
    EXPECT_EQ(gSikakuSyokuinData.Cell2[12].Include, vbFalse);
    EXPECT_EQ(gSikakuSyokuinData.Cell3[0].Include, vbFalse);
    EXPECT_EQ(g->text(CountCol, TotalRow), QStringLiteral("439956"));
    // Delete over the ticks of rows 1 and 2 clears them too, leaving 42 counts in the total.
    g->setSelection({IncludeCol, 1, IncludeCol, 2});
    key(Qt::Key_Delete);
    EXPECT_EQ(gSikakuSyokuinData.Cell1[0].Include, vbFalse);
    EXPECT_EQ(gSikakuSyokuinData.Cell1[1].Include, vbFalse);
    EXPECT_EQ(gSikakuSyokuinData.Total47[0], 9999 * 42);
}

TEST_F(SikakuTest, ABlockOverTheWholeGridKeepsCaptionsAndComputesTheTotal)
{
    frmSikakuSyokuin *w = openSikaku();
    platform::SpreadGrid *g = w->ssSikaku;
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\t3\t4\t5\t6\r"));
    g->setFocus();
    g->setActiveCell(1, 47);
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(g, &paste);
    EXPECT_EQ(g->text(NameCol, TotalRow), QStringLiteral("合　　計"));
    EXPECT_EQ(g->text(CountCol, TotalRow), QStringLiteral("0"));

    // Select-all and Delete empty counts and ticks down to Cell4, but keep names, codes and
    // labels.
    g->selectAll();
    key(Qt::Key_Delete);
    EXPECT_EQ(g->text(NameCol, 1), QStringLiteral("一級建設機械施工技士"));
    EXPECT_EQ(g->text(CodeCol, 1), QStringLiteral("111"));
    EXPECT_EQ(g->text(LabelCol, 2), QStringLiteral("施"));
    EXPECT_EQ(gSikakuSyokuinData.Total47[0], 0);
    EXPECT_EQ(gSikakuSyokuinData.Cell4[3].Include, vbFalse);
}

TEST_F(SikakuTest, KeysMoveBetweenCountsAndTicksAndOnToTheNextDocument)
{
    frmSikakuSyokuin *w = openSikaku();
    platform::SpreadGrid *g = w->ssSikaku;
    g->setFocus();
    // Tab from a count goes to its tick. Tab from row 46's tick goes on to the total row's count.
    g->setActiveCell(CountCol, 46);
    key(Qt::Key_Tab);
    EXPECT_EQ(g->activeCol(), IncludeCol);
    EXPECT_EQ(statusText(), QStringLiteral("人数を合計に加算する場合はチェックを付けてください。"));
    key(Qt::Key_Tab);
    EXPECT_EQ(g->activeCol(), CountCol);
    EXPECT_EQ(g->activeRow(), TotalRow);
    EXPECT_EQ(statusText(), QStringLiteral("この資格に該当する人数を入力してください。"));
    // The total is computed: typing does not change it.
    type(QStringLiteral("9"));
    EXPECT_FALSE(g->editMode());
    key(Qt::Key_Left);
    EXPECT_EQ(g->activeCol(), IncludeCol);
    EXPECT_EQ(g->activeRow(), 46);

    // A count being typed is stored by the key that moves on.
    g->setActiveCell(CountCol, 5);
    type(QStringLiteral("12"));
    ASSERT_TRUE(g->editMode());
    key(Qt::Key_Tab);
    EXPECT_EQ(gSikakuSyokuinData.Cell1[4].Count, 12);
    EXPECT_EQ(g->activeCol(), IncludeCol);

    // The cursor never rests on the fixed columns.
    clickCell(g, NameCol, 8);
    EXPECT_NE(g->activeCol(), NameCol);
    clickCell(g, SubtotalCol, 8);
    EXPECT_NE(g->activeCol(), SubtotalCol);

    // Return on the KanriRow count leaves for the next document, 様式３-３; processEvents lets the
    // switch finish.
    g->setActiveCell(CountCol, KanriRow);
    key(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(activeForm()->windowTitle(), QStringLiteral("様式３-３"));
}
