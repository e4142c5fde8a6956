#include "sheets/basSpread.h"

#include "platform/mdlRegControl.h"
#include "print/data/SpreadCellTable.h"
#include "shell/MdlRegistory.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace basSpread;

namespace {

class SheetTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::settings::setStorageFolder(testsupport::TestEnvironment::freshFolder());
        gSpreadSize = SpreadSize();
        gSpreadCells.reset(500, 30);
    }

    // A sheet whose column 1 holds "r<row>" in every row, and the same in row 1 "c<col>" across.
    static void numbered(int rows, int cols)
    {
        gSpreadCells.reset(rows, cols);
        for (int r = 1; r <= rows; ++r)
            gSpreadCells.setText(1, r, QStringLiteral("r%1").arg(r));
        for (int c = 2; c <= cols; ++c)
            gSpreadCells.setText(c, 1, QStringLiteral("c%1").arg(c));
        SyncSizeFromTable();
    }
};

TEST_F(SheetTable, InsertingRowsNearTheLimitInsertsWhatFitsAndThenRefuses)
{
    numbered(32760, 3);
    const LineRange selected = SelectedLines(Axis::Rows, {1, 3, 2, 12}, true, 3);
    EXPECT_EQ(selected.first, 3);
    EXPECT_EQ(selected.count(), 10);

    const LineEdit edit = InsertLines(Axis::Rows, selected);
    EXPECT_FALSE(edit.refused);
    EXPECT_EQ(edit.count, 7);
    EXPECT_EQ(gSpreadSize.Rows, 32767);
    EXPECT_EQ(gSpreadCells.rows(), 32767);
    for (int r = 3; r <= 9; ++r)
        EXPECT_EQ(gSpreadCells.text(1, r), QString()) << r;
    EXPECT_EQ(gSpreadCells.text(1, 2), QStringLiteral("r2"));
    EXPECT_EQ(gSpreadCells.text(1, 10), QStringLiteral("r3"));
    EXPECT_EQ(gSpreadCells.text(1, 32767), QStringLiteral("r32760"));
    EXPECT_EQ(gSpreadCells.text(2, 1), QStringLiteral("c2"));

    const LineEdit again = InsertLines(Axis::Rows, selected);
    EXPECT_TRUE(again.refused);
    EXPECT_EQ(again.message, QStringLiteral("これ以上挿入できません"));
    EXPECT_EQ(gSpreadCells.rows(), 32767);
}

TEST_F(SheetTable, AppendingStopsAtTheLimitOfEachAxis)
{
    struct Case {
        Axis axis;
        int start;
        int limit;
    } cases[] = {{Axis::Rows, 32760, 32767}, {Axis::Cols, 250, 256}};
    for (const Case &c : cases) {
        numbered(c.axis == Axis::Rows ? c.start : 10, c.axis == Axis::Cols ? c.start : 3);
        const LineEdit edit = AddLines(c.axis, 10);
        EXPECT_EQ(edit.count, c.limit - c.start);
        EXPECT_EQ(edit.first, c.start + 1);
        const int count = c.axis == Axis::Rows ? gSpreadSize.Rows : gSpreadSize.Cols;
        EXPECT_EQ(count, c.limit);
        const LineEdit full = AddLines(c.axis, 1);
        EXPECT_TRUE(full.refused);
        EXPECT_EQ(full.message, QStringLiteral("これ以上追加できません"));
        EXPECT_EQ(full.title, QStringLiteral("これ以上追加できません"));
        EXPECT_TRUE(InsertLines(c.axis, {1, 1}).refused);
    }
    EXPECT_EQ(gSpreadCells.text(250, 1), QStringLiteral("c250"));
    EXPECT_EQ(gSpreadCells.text(251, 1), QString());
}

TEST_F(SheetTable, InsertingColumnsMovesTextsRight)
{
    numbered(4, 250);
    const LineEdit edit = InsertLines(Axis::Cols, SelectedLines(Axis::Cols, {2, -1, 11, -1}, true, 1));
    EXPECT_EQ(edit.count, 6);
    EXPECT_EQ(gSpreadSize.Cols, 256);
    EXPECT_EQ(gSpreadCells.text(2, 1), QString());
    EXPECT_EQ(gSpreadCells.text(8, 1), QStringLiteral("c2"));
    EXPECT_EQ(gSpreadCells.text(256, 1), QStringLiteral("c250"));
    EXPECT_EQ(InsertLines(Axis::Cols, {1, 1}).message, QStringLiteral("これ以上挿入できません"));
}

TEST_F(SheetTable, DeletingEveryRowKeepsTheLastSelectedOne)
{
    numbered(5, 3);
    const LineRange all = SelectedLines(Axis::Rows, {-1, -1, -1, -1}, true, 2);
    EXPECT_EQ(all.first, 1);
    EXPECT_EQ(all.last, 5);
    const DeleteQuestion plan = PlanDeleteLines(Axis::Rows, all);
    ASSERT_FALSE(plan.refused);
    EXPECT_EQ(plan.question, QStringLiteral("1行目から4行目を削除します。よろしいですか？"));
    EXPECT_EQ(DeleteLines(Axis::Rows, plan.range), 4);
    EXPECT_EQ(gSpreadSize.Rows, 1);
    EXPECT_EQ(gSpreadCells.text(1, 1), QStringLiteral("r5"));
    EXPECT_EQ(gSpreadCells.text(2, 1), QString());

    const DeleteQuestion last = PlanDeleteLines(Axis::Rows, {1, 1});
    EXPECT_TRUE(last.refused);
    EXPECT_EQ(last.message, QStringLiteral("これ以上削除できません"));

    numbered(5, 30);
    const DeleteQuestion one = PlanDeleteLines(Axis::Cols, SelectedLines(Axis::Cols, {}, false, 27));
    EXPECT_EQ(one.question, QStringLiteral("27列目を削除します。よろしいですか？"));
    const DeleteQuestion some = PlanDeleteLines(Axis::Cols, SelectedLines(Axis::Cols, {5, 2, 3, 2}, true, 1));
    EXPECT_EQ(some.question, QStringLiteral("3列目から5列目を削除します。よろしいですか？"));
    DeleteLines(Axis::Cols, some.range);
    EXPECT_EQ(gSpreadSize.Cols, 27);
    EXPECT_EQ(gSpreadCells.text(3, 1), QStringLiteral("c6"));
}

TEST_F(SheetTable, SettingsAreHeldToTheLimits)
{
    struct Case {
        const char *rows;
        const char *cols;
        int wantRows;
        int wantCols;
    } cases[] = {
        {"0", "0", 1, 1},
        {"-1", "-1", 1, 1},
        {"1000000000", "1000000000", 32767, 256},
        {"x", "30列", 500, 30},
        {"2.5", "3.5", 2, 4},
        {"0.5", "256", 1, 256},
        {"", "", 500, 30},
    };
    for (const Case &c : cases) {
        gSpreadSize = SpreadSize();
        MdlRegistory::Write(SettingValues::SpreadRows, QString::fromUtf8(c.rows));
        MdlRegistory::Write(SettingValues::SpreadCols, QString::fromUtf8(c.cols));
        LoadSpreadSettings();
        EXPECT_EQ(gSpreadSize.Rows, c.wantRows) << c.rows;
        EXPECT_EQ(gSpreadSize.Cols, c.wantCols) << c.cols;
        EXPECT_EQ(gSpreadCells.rows(), c.wantRows) << c.rows;
        EXPECT_EQ(gSpreadCells.cols(), c.wantCols) << c.cols;
    }

    SaveSpreadSettings(120, 12, 1);
    gSpreadCells.setText(1, 1, QStringLiteral("消える"));
    LoadSpreadSettings();
    EXPECT_EQ(gSpreadSize.Rows, 120);
    EXPECT_EQ(gSpreadSize.EnterMove, 1);
    EXPECT_EQ(gSpreadCells.text(1, 1), QString());
}

TEST_F(SheetTable, ReshapingKeepsTheTextsThatStillFit)
{
    numbered(10, 10);
    ReshapeSheet(5, 12);
    EXPECT_EQ(gSpreadSize.Rows, 5);
    EXPECT_EQ(gSpreadSize.Cols, 12);
    EXPECT_EQ(gSpreadCells.text(1, 5), QStringLiteral("r5"));
    EXPECT_EQ(gSpreadCells.text(10, 1), QStringLiteral("c10"));
    ReshapeSheet(10, 10);
    EXPECT_EQ(gSpreadCells.text(1, 6), QString());
    EXPECT_EQ(gSpreadCells.lastFilledRow(1), 4);
}

}  // namespace
