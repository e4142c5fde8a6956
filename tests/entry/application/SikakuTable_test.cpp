#include "entry/application/SikakuTable.h"

#include "data/RecordSet.h"
#include "data/mdlInitialize.h"

#include <gtest/gtest.h>

using namespace SikakuTable;
using entrygrid::CellUpdate;

namespace {

QStringList shown(const QList<CellUpdate> &updates)
{
    QStringList out;
    for (const CellUpdate &u : updates)
        out << QStringLiteral("%1,%2=%3").arg(u.col).arg(u.row).arg(u.text);
    return out;
}

SikakuSyokuinData fresh()
{
    RecordSet set;
    mdlInitialize::InitSikakuSyokuinData(set);
    return set.gSikakuSyokuinData;
}

}  // namespace

TEST(SikakuTable, ANewFileCountsEveryRowIntoAZeroTotal)
{
    const SikakuSyokuinData d = fresh();
    for (int row = 1; row <= LastQualificationRow; ++row) {
        EXPECT_EQ(CellText(d, IncludeCol, row), QStringLiteral("1")) << row;
        EXPECT_EQ(CellText(d, CountCol, row), QStringLiteral("0")) << row;
    }
    EXPECT_EQ(CellText(d, CountCol, TotalRow), QStringLiteral("0"));
    EXPECT_EQ(CellText(d, IncludeCol, TotalRow), QString());
}

TEST(SikakuTable, CountsMakeSubtotalsAndTheTotalAndTicksOnlyTheTotal)
{
    SikakuSyokuinData d = fresh();
    EXPECT_EQ(shown(StoreCell(d, CountCol, 1, QStringLiteral("5"))), (QStringList{"5,2=5", "4,47=5"}));
    EXPECT_EQ(shown(StoreCell(d, CountCol, 2, QStringLiteral("3"))), (QStringList{"5,2=8", "4,47=8"}));
    EXPECT_EQ(d.Subtotal1[0], 8);
    EXPECT_EQ(d.Total47[0], 8);

    const SikakuSyokuinData before = d;
    EXPECT_EQ(shown(StoreCell(d, IncludeCol, 1, QStringLiteral("0"))), (QStringList{"4,47=3"}));
    EXPECT_EQ(d.Cell1[0].Include, vbFalse);
    // Only that flag changed, and the total.
    SikakuSyokuinData expected = before;
    expected.Cell1[0].Include = vbFalse;
    expected.Total47[0] = 3;
    EXPECT_EQ(d, expected);

    // Rows 20 and 35 share the 技術士 subtotal shown in row 42.
    StoreCell(d, CountCol, 20, QStringLiteral("2"));
    EXPECT_EQ(shown(StoreCell(d, CountCol, 35, QStringLiteral("4"))), (QStringList{"5,42=6", "4,47=9"}));
    EXPECT_EQ(d.Subtotal3, 6);
    EXPECT_EQ(d.Cell2[3].Count, 2);
    EXPECT_EQ(d.Cell3[5].Count, 4);

    // 実人数 and the 監理技術者 count are kept, and take no part in the total.
    StoreCell(d, CountCol, JituRow, QStringLiteral("40"));
    StoreCell(d, CountCol, KanriRow, QStringLiteral("7"));
    EXPECT_EQ(d.Total47[1], 40);
    EXPECT_EQ(d.GrandTotal, 7);
    EXPECT_EQ(d.Total47[0], 9);
}

TEST(SikakuTable, RowsMapOntoTheirRecordCells)
{
    SikakuSyokuinData d = fresh();
    EXPECT_EQ(Cell(d, 1), &d.Cell1[0]);
    EXPECT_EQ(Cell(d, 16), &d.Cell1[15]);
    EXPECT_EQ(Cell(d, 17), &d.Cell2[0]);
    EXPECT_EQ(Cell(d, 29), &d.Cell2[12]);
    EXPECT_EQ(Cell(d, 30), &d.Cell3[0]);
    EXPECT_EQ(Cell(d, 42), &d.Cell3[12]);
    EXPECT_EQ(Cell(d, 43), &d.Cell4[0]);
    EXPECT_EQ(Cell(d, 46), &d.Cell4[3]);
    EXPECT_EQ(Cell(d, 0), nullptr);
    EXPECT_EQ(Cell(d, 47), nullptr);

    StoreCell(d, IncludeCol, 29, QStringLiteral("0"));
    StoreCell(d, IncludeCol, 30, QStringLiteral("0"));
    EXPECT_EQ(d.Cell2[12].Include, vbFalse);
    EXPECT_EQ(d.Cell3[0].Include, vbFalse);
    EXPECT_EQ(d.Cell3[13].Include, vbTrue);
}

TEST(SikakuTable, TotalsShowTheWholeValueTheyReach)
{
    SikakuSyokuinData d = fresh();
    for (int row = 1; row <= LastQualificationRow; ++row)
        StoreCell(d, CountCol, row, QStringLiteral("9999"));
    EXPECT_EQ(CellText(d, CountCol, TotalRow), QStringLiteral("459954"));
    EXPECT_EQ(d.Total47[0], 459954.0f);
    EXPECT_EQ(CellText(d, SubtotalCol, 42), QStringLiteral("259974"));
    EXPECT_EQ(CellText(d, SubtotalCol, 46), QStringLiteral("39996"));
}

TEST(SikakuTable, AnEmptiedCountIsZeroAndPastedTicksReachTheFlags)
{
    SikakuSyokuinData d = fresh();
    StoreCell(d, CountCol, 44, QStringLiteral("12"));
    EXPECT_EQ(shown(StoreCell(d, CountCol, 44, QString())), (QStringList{"4,44=0", "5,46=0", "4,47=0"}));
    EXPECT_EQ(d.Cell4[1].Count, 0);

    StoreCell(d, CountCol, 3, QStringLiteral("6"));
    // What a paste or a cleared block sends to the tick column: "0", "", "1".
    StoreCell(d, IncludeCol, 3, QString());
    EXPECT_EQ(d.Cell1[2].Include, vbFalse);
    EXPECT_EQ(d.Total47[0], 0);
    StoreCell(d, IncludeCol, 3, QStringLiteral("1"));
    EXPECT_EQ(d.Cell1[2].Include, vbTrue);
    EXPECT_EQ(d.Total47[0], 6);
}

TEST(SikakuTable, ABlockOverTheWholeGridLeavesTheFixedCellsAndTotalsToTheRules)
{
    SikakuSyokuinData d = fresh();
    StoreCell(d, CountCol, 10, QStringLiteral("4"));
    for (const QString &text : {QStringLiteral("7"), QString()}) {
        for (int col = -1; col <= Cols + 1; ++col)
            for (int row = -1; row <= Rows + 1; ++row)
                StoreCell(d, col, row, text);
    }
    // Cleared last: every count 0, every tick off, and the total computed, not typed.
    for (int row = 1; row <= LastQualificationRow; ++row) {
        EXPECT_EQ(Cell(d, row)->Count, 0) << row;
        EXPECT_EQ(Cell(d, row)->Include, vbFalse) << row;
    }
    EXPECT_EQ(d.Total47[0], 0);
    EXPECT_EQ(d.Subtotal1[2], 0);
    EXPECT_EQ(d.CellA, SikakuSyokuinData{}.CellA);
    EXPECT_EQ(d.Cell3[13], fresh().Cell3[13]);
    EXPECT_EQ(CellText(d, NameCol, 1), QStringLiteral("一級建設機械施工技士"));
}

TEST(SikakuTable, CodesNamesAndLabelsOfTheRows)
{
    struct Case {
        int row;
        QString code, name;
    };
    const Case cases[] = {
        {1, "111", "一級建設機械施工技士"},
        {16, "234", "二級造園施工管理技士"},
        {17, "42", "総合技術監理部門　建設「鋼構造及びコンクリート」"},
        {18, "41", "総合技術監理部門　建設　その他"},
        {29, "52", "総合技術監理部門　衛生工学　その他"},
        {30, "142", "建設「鋼構造及びコンクリート」"},
        {33, "144", "電気・電子"},
        {42, "152", "衛生工学　その他"},
        {43, "137", "一級建築士"},
        {45, "239", "木造建築士"},
        {46, "62", "建築設備士"},
        {47, "", "合　　計"},
        {48, "", "実 人 数"},
        {49, "", "監理技術者資格者証及び監理技術者講習修了証の所有者数"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(Code(c.row), c.code);
        EXPECT_EQ(Name(c.row), c.name);
    }
    // Rows 17-29 are rows 30-42 under the general technical supervision department.
    for (int row = 17; row <= 29; ++row)
        EXPECT_EQ(Name(row), QStringLiteral("総合技術監理部門　") + Name(row + 13)) << row;

    QString labels;
    for (int row = 1; row <= Rows; ++row)
        labels += GroupLabel(row);
    EXPECT_EQ(labels, QStringLiteral("施工管理技士等技術士建築士等"));
    EXPECT_EQ(GroupLabel(14), QStringLiteral("等"));
    EXPECT_EQ(HeaderText(CodeCol), QStringLiteral("ｺｰﾄﾞ"));
    EXPECT_EQ(HeaderText(IncludeCol), QStringLiteral("合計に含む"));
    EXPECT_EQ(HeaderText(LabelCol), QString());
}

TEST(SikakuTable, TheCursorAndItsKeys)
{
    EXPECT_FALSE(Enterable(NameCol, 5));
    EXPECT_FALSE(Enterable(SubtotalCol, 2));
    EXPECT_FALSE(Enterable(IncludeCol, 47));
    EXPECT_TRUE(Enterable(CountCol, 47));
    EXPECT_TRUE(Enterable(IncludeCol, 46));
    EXPECT_EQ(HintId(CountCol, 3), 314);
    EXPECT_EQ(HintId(IncludeCol, 3), 315);

    struct Case {
        int key, col, row;
        Steer steer;
    };
    using K = KeyAction;
    const Case cases[] = {
        {Qt::Key_Tab, 4, 46, {K::MoveTo, 6, 46}},
        {Qt::Key_Tab, 6, 46, {K::MoveTo, 4, 47}},
        {Qt::Key_Right, 4, 47, {K::MoveTo, 4, 48}},
        {Qt::Key_Tab, 4, 49, {K::Stay}},
        {Qt::Key_Return, 4, 49, {K::NextDocument}},
        {Qt::Key_Return, 4, 10, {K::MoveTo, 4, 11}},
        {Qt::Key_Return, 6, 10, {K::MoveTo, 6, 11}},
        {Qt::Key_Left, 4, 2, {K::MoveTo, 6, 1}},
        {Qt::Key_Left, 4, 47, {K::MoveTo, 6, 46}},
        {Qt::Key_Left, 4, 49, {K::MoveTo, 4, 48}},
        {Qt::Key_Left, 4, 1, {K::Stay}},
        {Qt::Key_Left, 6, 20, {K::MoveTo, 4, 20}},
        {Qt::Key_Up, 4, 20, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("key %1 at %2,%3").arg(c.key).arg(c.col).arg(c.row).toStdString());
        EXPECT_EQ(SteerKey(c.key, false, c.col, c.row), c.steer);
    }
    EXPECT_EQ(SteerKey(Qt::Key_Tab, true, 4, 5), Steer{});
    // Shift+Tab (sent with Shift held) walks back the way Tab walks on, past the cells that cannot be
    // entered.
    const Case back[] = {
        {Qt::Key_Backtab, 6, 46, {K::MoveTo, 4, 46}},
        {Qt::Key_Backtab, 4, 46, {K::MoveTo, 6, 45}},
        {Qt::Key_Backtab, 4, 47, {K::MoveTo, 6, 46}},
        {Qt::Key_Backtab, 4, 49, {K::MoveTo, 4, 48}},
        {Qt::Key_Backtab, 4, 1, {K::Stay}},
    };
    for (const Case &c : back) {
        SCOPED_TRACE(QStringLiteral("Shift+Tab at %1,%2").arg(c.col).arg(c.row).toStdString());
        EXPECT_EQ(SteerKey(c.key, true, c.col, c.row), c.steer);
    }
}
