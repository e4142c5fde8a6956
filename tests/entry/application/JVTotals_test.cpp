#include "entry/application/JVKeieiGrid.h"
#include "entry/application/JVSyokuinGrid.h"
#include "entry/application/JVTotals.h"

#include "data/Records.h"

#include <gtest/gtest.h>

using namespace JVTotals;

namespace {

// A new report: the option on.
JVData newReport()
{
    JVData jv;
    SetOption(jv, true);
    return jv;
}

// Staff cells: sheet s, class 0-2, member 0-5, work type t.
int col(int cls, int member) { return JVSyokuinGrid::FirstValueCol + cls * 6 + member; }
int row(int workType) { return JVSyokuinGrid::FirstWorkRow + workType; }

void typeStaff(JVData &jv, int sheet, int cls, int member, int workType, const char *text)
{
    JVSyokuinGrid::StoreCell(jv, sheet, col(cls, member), row(workType), QString::fromLatin1(text));
}

}  // namespace

TEST(JVTotals, OptionOnTotalsMembersOneToFiveOnTheFirstSheet)
{
    JVData jv = newReport();
    typeStaff(jv, 0, 0, 0, 0, "3");
    typeStaff(jv, 0, 0, 1, 0, "4");
    const JVSyokuinData &doboku = jv.SyokuinAt(0, 0);
    EXPECT_EQ(doboku.Kyu1[5], QStringLiteral("7"));
    EXPECT_EQ(doboku.Total, QStringLiteral("7"));
    const JVSyokuinData &kei = jv.SyokuinTotal[0];
    EXPECT_EQ(kei.Kyu1[0], QStringLiteral("3"));
    EXPECT_EQ(kei.Kyu1[1], QStringLiteral("4"));
    EXPECT_EQ(kei.Kyu1[5], QStringLiteral("7"));
    EXPECT_EQ(kei.Total, QStringLiteral("7"));

    // 99 typed into the 「⑥or計」 cell gives way to the row's sum at once.
    const JVSyokuinGrid::Stored typed = JVSyokuinGrid::StoreCell(jv, 0, col(0, 5), row(0), QStringLiteral("99"));
    EXPECT_EQ(typed.text, QStringLiteral("7"));
    EXPECT_EQ(doboku.Kyu1[5], QStringLiteral("7"));
    EXPECT_EQ(kei.Kyu1[5], QStringLiteral("7"));

    // Members of other classes count in 合計; zero totals are kept empty.
    typeStaff(jv, 0, 2, 4, 0, "5");
    EXPECT_EQ(doboku.Total, QStringLiteral("12"));
    typeStaff(jv, 0, 0, 0, 0, "");
    typeStaff(jv, 0, 0, 1, 0, "0");
    typeStaff(jv, 0, 2, 4, 0, "");
    EXPECT_EQ(doboku.Kyu1[1], QStringLiteral("0"));
    EXPECT_EQ(doboku.Kyu1[5], QString());
    EXPECT_EQ(doboku.Total, QString());
    EXPECT_EQ(kei.Kyu1[5], QString());
    EXPECT_EQ(kei.Total, QString());
}

TEST(JVTotals, OptionOffTotalsAllElevenMembersOnTheSecondSheetWhicheverIsTypedLast)
{
    for (bool sixthFirst : {true, false}) {
        SCOPED_TRACE(sixthFirst);
        JVData jv = newReport();
        SetOption(jv, false);
        const int workType = 12;
        if (sixthFirst) {
            typeStaff(jv, 0, 1, 5, workType, "2");
            typeStaff(jv, 1, 1, 0, workType, "5");
        } else {
            typeStaff(jv, 1, 1, 0, workType, "5");
            typeStaff(jv, 0, 1, 5, workType, "2");
        }
        EXPECT_EQ(jv.SyokuinAt(0, workType).Kyu2[5], QStringLiteral("2"));  // member ⑥ stays as typed
        EXPECT_EQ(jv.SyokuinAt(0, workType).Total, QString());
        EXPECT_EQ(jv.SyokuinAt(1, workType).Kyu2[5], QStringLiteral("7"));
        EXPECT_EQ(jv.SyokuinAt(1, workType).Total, QStringLiteral("7"));
        EXPECT_EQ(jv.SyokuinTotal[1].Kyu2[5], QStringLiteral("7"));
        EXPECT_EQ(jv.SyokuinTotal[1].Total, QStringLiteral("7"));
        EXPECT_EQ(jv.SyokuinTotal[0].Kyu2[5], QStringLiteral("2"));  // the ⑥ column's own total
    }
}

TEST(JVTotals, StaffValuesAreNormalisedAndCapped)
{
    struct Case {
        int col, row;
        const char *in, *out;
    } cases[] = {
        {2, 4, "123456", "99999"},       // a member
        {2, 32, "123456", "99999"},      // the 計 row
        {21, 10, "123456", "99999"},     // ※評点
        {7, 4, "12345678", "9999999"},   // the 「⑥or計」 column
        {20, 4, "12345678", "9999999"},  // 合計
        {20, 32, "12345678", "9999999"},
        {3, 4, "007", "7"},
        {3, 4, "2.5", "2"},  // halves to even
        {3, 4, "3.5", "4"},
        {3, 4, "abc", ""},
        {3, 4, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row << " " << c.in);
        JVData jv;  // option off: typed values in the sixth column stay
        const JVSyokuinGrid::Stored s = JVSyokuinGrid::StoreCell(jv, 0, c.col, c.row, QString::fromLatin1(c.in));
        EXPECT_TRUE(s.stored);
        EXPECT_EQ(JVSyokuinGrid::CellText(jv, 0, c.col, c.row), QString::fromLatin1(c.out));
    }
    // 合計, ※評点 and the 計 row compute nothing.
    JVData jv = newReport();
    JVSyokuinGrid::StoreCell(jv, 0, 20, 4, QStringLiteral("5"));
    JVSyokuinGrid::StoreCell(jv, 0, 2, 32, QStringLiteral("5"));
    EXPECT_EQ(jv.SyokuinTotal[0].Total, QString());
    EXPECT_EQ(jv.SyokuinTotal[0].Kyu1[5], QString());
}

TEST(JVTotals, TheKeiRowShowsWholeSumsUnderMembersAsUnderItsTotals)
{
    // 5000 under ① of １級 for all 28 work types, option on; then, on the 計 row itself, what is
    // typed or pasted is held to its cell's cap.
    JVData jv = newReport();
    for (int t = 0; t < WorkTypes; ++t)
        typeStaff(jv, 0, 0, 0, t, "5000");
    const int kei = JVSyokuinGrid::KeiRow;
    struct Case {
        int col;
        const char *typed;  // nullptr: the computed value
        const char *shown;
    } cases[] = {
        {col(0, 0), nullptr, "140000"},                   // ①: the column's sum
        {col(0, 5), nullptr, "140000"},                   // 「⑥or計」
        {JVSyokuinGrid::GokeiCol, nullptr, "140000"},     // 合計
        {col(0, 1), nullptr, ""},                         // ②: nothing typed, nothing shown
        {col(1, 0), "123456", "99999"},                   // typed under a member
        {col(1, 5), "12345678", "9999999"},               // typed under 「⑥or計」
        {JVSyokuinGrid::GokeiCol, "12345678", "9999999"}, // typed under 合計
        {JVSyokuinGrid::HyotenCol, "123456", "99999"},    // typed under ※評点
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.col << " " << (c.typed ? c.typed : "computed"));
        if (c.typed)
            JVSyokuinGrid::StoreCell(jv, 0, c.col, kei, QString::fromLatin1(c.typed));
        EXPECT_EQ(JVSyokuinGrid::CellText(jv, 0, c.col, kei), QString::fromLatin1(c.shown));
    }
}

TEST(JVTotals, TwentyEightLargestTextsSumWithoutOverflow)
{
    JVData jv = newReport();
    const QString largest = QStringLiteral("2147483647");
    for (int t = 0; t < WorkTypes; ++t) {
        for (int c = 0; c < ClassCount; ++c)
            ClassValues(jv.SyokuinAt(0, t), c).front() = largest;
        jv.SyokuinAt(0, t).Total = largest;
        jv.SyokuinAt(0, t).Kyu1[5] = largest;
    }
    RecalcTotals(jv);
    EXPECT_EQ(jv.SyokuinTotal[0].Kyu1[0], QStringLiteral("9999999"));  // a member of the 計 row
    EXPECT_EQ(jv.SyokuinAt(0, 27).Kyu1[5], QStringLiteral("9999999"));
    EXPECT_EQ(jv.SyokuinAt(0, 27).Total, QStringLiteral("9999999"));
    EXPECT_EQ(jv.SyokuinTotal[0].Total, QStringLiteral("9999999"));
    // A text beyond 32 bits counts as nothing.
    EXPECT_EQ(StaffValue(QStringLiteral("2147483648")), 0);
}

TEST(JVTotals, OptionChangeClearsTheFirstSheetsTotalColumnsBeforeTheyAreComputedAgain)
{
    JVData jv;
    SetOption(jv, false);
    // Member ⑥ and a typed 合計 on the first sheets, while the option is off.
    jv.SyokuinAt(0, 0).Kyu1 = {QStringLiteral("1"), QStringLiteral("2"), {}, {}, {}, QStringLiteral("6")};
    jv.SyokuinAt(0, 0).Total = QStringLiteral("50");
    jv.SyokuinTotal[0].Kyu1[5] = QStringLiteral("6");
    jv.Keiei[0].Syokuinsu = {QStringLiteral("10"), QStringLiteral("20"), {}, {}, {}, QStringLiteral("60")};

    // Switched on: ⑥ becomes the total of ①-⑤.
    SetOption(jv, true);
    ClearForOptionChange(jv);
    RecalcTotals(jv);
    EXPECT_EQ(jv.SyokuinAt(0, 0).Kyu1[5], QStringLiteral("3"));
    EXPECT_EQ(jv.SyokuinAt(0, 0).Total, QStringLiteral("3"));
    EXPECT_EQ(jv.SyokuinTotal[0].Kyu1[5], QStringLiteral("3"));
    EXPECT_EQ(jv.Keiei[0].Syokuinsu[5], QStringLiteral("30"));

    // Switched off: the 「⑥or計」 column and 合計 of the first staff sheet are left empty.
    SetOption(jv, false);
    ClearForOptionChange(jv);
    RecalcTotals(jv);
    for (int t = 0; t < WorkTypes; ++t) {
        for (int c = 0; c < ClassCount; ++c)
            EXPECT_EQ(ClassValues(jv.SyokuinAt(0, t), c)[5], QString());
        EXPECT_EQ(jv.SyokuinAt(0, t).Total, QString());
    }
    EXPECT_EQ(jv.Keiei[0].Syokuinsu[5], QString());
    EXPECT_EQ(jv.SyokuinAt(1, 0).Kyu1[5], QStringLiteral("3"));
    EXPECT_EQ(jv.Keiei[1].Syokuinsu[5], QStringLiteral("30"));

    // Computed again without clearing (after an import), member ⑥ stays.
    jv.SyokuinAt(0, 0).Kyu1[5] = QStringLiteral("4");
    RecalcTotals(jv);
    EXPECT_EQ(jv.SyokuinAt(0, 0).Kyu1[5], QStringLiteral("4"));
    EXPECT_EQ(jv.SyokuinAt(1, 0).Kyu1[5], QStringLiteral("7"));
}

TEST(JVTotals, EveryCellOfBothStaffSheetsIsSafe)
{
    // Select-all then Delete on each sheet: every cell reaches the store, headers included.
    JVData jv = newReport();
    for (int t = 0; t < WorkTypes; ++t)
        jv.SyokuinAt(1, t).Sonota.fill(QStringLiteral("9"));
    for (int sheet : {-1, 0, 1, 2})
        for (int r = -1; r <= JVSyokuinGrid::Rows + 1; ++r)
            for (int c = -1; c <= JVSyokuinGrid::Cols + 1; ++c)
                JVSyokuinGrid::StoreCell(jv, sheet, c, r, QString());
    EXPECT_EQ(jv.SyokuinAt(1, 27).Sonota[5], QString());
    EXPECT_EQ(jv.Syokuin[0].Spare[0], QStringLiteral("1"));  // the option is no cell
    EXPECT_FALSE(JVSyokuinGrid::StoreCell(jv, 0, 1, 4, QStringLiteral("1")).stored);
    EXPECT_FALSE(JVSyokuinGrid::StoreCell(jv, 0, 2, 3, QStringLiteral("1")).stored);
}

TEST(JVKeieiGrid, ValueCellsMapOntoTheirFieldsAndTheRestStoresNothing)
{
    JVData jv = newReport();
    using JVKeieiGrid::StoreCell;
    EXPECT_TRUE(StoreCell(jv, 0, 2, 1, QStringLiteral("9999999999")));
    EXPECT_EQ(jv.Keiei[0].Jikoshihon[0], QStringLiteral("9999999999"));
    EXPECT_TRUE(StoreCell(jv, 1, 9, 2, QStringLiteral("77")));
    EXPECT_EQ(jv.Keiei[1].Syokuinsu[7], QStringLiteral("77"));
    EXPECT_TRUE(StoreCell(jv, 0, 10, 2, QStringLiteral("800")));
    EXPECT_EQ(jv.Note1[0], QStringLiteral("800"));
    EXPECT_TRUE(StoreCell(jv, 1, 11, 4, QStringLiteral("1500")));
    EXPECT_EQ(jv.Note4[1], QStringLiteral("1500"));

    // A block pasted or deleted over columns 7-11 of rows 1-4 (and beyond the grid): the ※評点
    // captions of rows 3-4 have no field, nor have the locked cells of row 1.
    const JVData before = jv;
    for (int r = -1; r <= JVKeieiGrid::Rows + 1; ++r) {
        for (int c = 7; c <= JVKeieiGrid::Cols + 2; ++c) {
            if (!JVKeieiGrid::IsValueCell(c, r)) {
                EXPECT_FALSE(StoreCell(jv, 0, c, r, QStringLiteral("5"))) << c << "," << r;
            }
        }
    }
    EXPECT_EQ(jv, before);
    for (int sheet : {0, 1})
        for (int r = -1; r <= JVKeieiGrid::Rows + 1; ++r)
            for (int c = -1; c <= JVKeieiGrid::Cols + 1; ++c)
                StoreCell(jv, sheet, c, r, QString());
    EXPECT_EQ(jv.Keiei[0].Jikoshihon[0], QString());
    EXPECT_EQ(jv.Note4[1], QString());
}

TEST(JVKeieiGrid, AnEmptiedAmountKeepsTheAmountAndZeroIsStored)
{
    JVData jv = newReport();
    JVKeieiGrid::StoreCell(jv, 0, 1, 7, QStringLiteral("1234567"));
    EXPECT_EQ(jv.HeikinKanko, 1234567.0);
    JVKeieiGrid::StoreCell(jv, 1, 1, 7, QString());
    EXPECT_EQ(jv.HeikinKanko, 1234567.0);
    EXPECT_EQ(JVKeieiGrid::CellText(jv, 1, 1, 7), QStringLiteral("1234567"));
    JVKeieiGrid::StoreCell(jv, 0, 1, 7, QStringLiteral("0"));
    EXPECT_EQ(jv.HeikinKanko, 0.0);
    EXPECT_EQ(JVKeieiGrid::CellText(jv, 0, 1, 7), QStringLiteral("0"));
}

TEST(JVKeieiGrid, MemberEditsTotalTheRowByTheOption)
{
    JVData jv = newReport();
    using JVKeieiGrid::StoreCell;
    // On: the sixth column of 経状(1) totals ①-⑤; a value typed there gives way.
    StoreCell(jv, 0, 2, 3, QStringLiteral("700"));
    StoreCell(jv, 0, 3, 3, QStringLiteral("800"));
    StoreCell(jv, 0, 7, 3, QStringLiteral("5"));
    EXPECT_EQ(jv.Keiei[0].Keiei[5], QStringLiteral("1500"));
    // 自己資本額 sums in 64 bits, up to the most a management cell takes; scores add up beyond
    // their own cells' range.
    StoreCell(jv, 0, 4, 3, QStringLiteral("900"));
    EXPECT_EQ(jv.Keiei[0].Keiei[5], QStringLiteral("2400"));
    for (int c = 2; c <= 6; ++c)
        StoreCell(jv, 0, c, 1, QStringLiteral("9000000000"));
    EXPECT_EQ(jv.Keiei[0].Jikoshihon[5], QStringLiteral("9999999999"));
    StoreCell(jv, 0, 2, 1, QStringLiteral("3000000000"));
    StoreCell(jv, 0, 3, 1, QString());
    StoreCell(jv, 0, 4, 1, QString());
    StoreCell(jv, 0, 5, 1, QString());
    StoreCell(jv, 0, 6, 1, QStringLiteral("1"));
    EXPECT_EQ(jv.Keiei[0].Jikoshihon[5], QStringLiteral("3000000001"));

    // Off: ①-⑥ and ⑦-⑪ total into the 計 column of 経状(2).
    SetOption(jv, false);
    StoreCell(jv, 1, 2, 2, QStringLiteral("5"));
    StoreCell(jv, 0, 7, 2, QStringLiteral("2"));
    EXPECT_EQ(jv.Keiei[0].Syokuinsu[5], QStringLiteral("2"));
    EXPECT_EQ(jv.Keiei[1].Syokuinsu[5], QStringLiteral("7"));
    // The ※ columns take part in no total.
    StoreCell(jv, 0, 8, 2, QStringLiteral("100"));
    EXPECT_EQ(jv.Keiei[1].Syokuinsu[5], QStringLiteral("7"));
}

TEST(JVGrids, KeysJumpBetweenRowsSheetsAndDocuments)
{
    using namespace JVKeieiGrid;
    struct Case {
        int key, sheet, col, row;
        Steer steer;
    } keiei[] = {
        {Qt::Key_Right, 0, 11, 4, {KeyAction::MoveTo, 1, 7}},
        {Qt::Key_Return, 1, 1, 7, {KeyAction::NextDocument}},
        {Qt::Key_Tab, 0, 1, 7, {KeyAction::Sheet, 0, 0, 3}},
        {Qt::Key_Return, 0, 4, 4, {KeyAction::MoveTo, 5, 1}},
        {Qt::Key_Right, 0, 7, 3, {KeyAction::MoveTo, 11, 3}},
        {Qt::Key_Tab, 0, 9, 1, {KeyAction::MoveTo, 2, 2}},
        {Qt::Key_Right, 0, 11, 2, {KeyAction::MoveTo, 2, 3}},
        {Qt::Key_Right, 0, 3, 2, {}},
        {Qt::Key_Left, 1, 2, 1, {KeyAction::Sheet, 0, 0, 2}},
        {Qt::Key_Left, 0, 2, 1, {KeyAction::Sheet, 0, 0, 1}},
        {Qt::Key_Left, 0, 2, 2, {KeyAction::MoveTo, 9, 1}},
        {Qt::Key_Left, 0, 2, 4, {KeyAction::MoveTo, 11, 3}},
        {Qt::Key_Left, 0, 1, 7, {KeyAction::MoveTo, 11, 4}},
        {Qt::Key_Left, 0, 11, 2, {KeyAction::MoveTo, 7, 2}},
    };
    for (const Case &c : keiei)
        EXPECT_EQ(SteerKey(c.key, false, c.sheet, c.col, c.row), c.steer)
            << c.key << " sheet " << c.sheet << " " << c.col << "," << c.row;
    for (auto [col, row] : {std::pair{8, 3}, {10, 1}, {1, 1}, {2, 5}, {2, 6}, {2, 7}})
        EXPECT_FALSE(Enterable(col, row)) << col << "," << row;

    using JVSyokuinGrid::KeyAction;
    using JVSyokuinGrid::Steer;
    struct StaffCase {
        int key, sheet, col, row;
        Steer steer;
    } staff[] = {
        {Qt::Key_Right, 0, 21, 4, {KeyAction::MoveTo, 2, 5}},
        {Qt::Key_Tab, 0, 21, 32, {KeyAction::Sheet, 0, 0, 1}},
        {Qt::Key_Right, 1, 21, 32, {KeyAction::Sheet, 0, 0, 2}},
        {Qt::Key_Return, 1, 21, 32, {KeyAction::Sheet, 0, 0, 2}},
        {Qt::Key_Return, 0, 5, 32, {KeyAction::MoveTo, 6, 4}},
        {Qt::Key_Return, 0, 5, 31, {}},
        {Qt::Key_Left, 1, 2, 4, {KeyAction::Sheet, 0, 0, 0}},
        {Qt::Key_Left, 0, 2, 4, {KeyAction::Stay}},
        {Qt::Key_Left, 0, 2, 9, {KeyAction::MoveTo, 21, 8}},
    };
    for (const StaffCase &c : staff)
        EXPECT_EQ(JVSyokuinGrid::SteerKey(c.key, false, c.sheet, c.col, c.row), c.steer)
            << c.key << " sheet " << c.sheet << " " << c.col << "," << c.row;
}

TEST(JVGrids, HeadersNameTheMembersOfEachSheet)
{
    EXPECT_EQ(JVSyokuinGrid::HeaderText(7, 3, 0), QString::fromUtf16(u"⑥or計"));
    EXPECT_EQ(JVSyokuinGrid::HeaderText(13, 3, 1), QString::fromUtf16(u"計"));
    EXPECT_EQ(JVSyokuinGrid::HeaderText(14, 3, 1), QString::fromUtf16(u"⑦"));
    EXPECT_EQ(JVSyokuinGrid::HeaderText(21, 2, 0), QString::fromUtf16(u"※評点"));
    EXPECT_EQ(JVSyokuinGrid::HeaderText(21, 3, 0), QString::fromUtf16(u"　（Ｚ）"));
    EXPECT_EQ(JVSyokuinGrid::HeaderText(1, 4, 0), QString::fromUtf16(u"01 土木一式"));
    EXPECT_EQ(JVSyokuinGrid::HeaderText(1, 31, 0), QString::fromUtf16(u"28 清掃施設"));
    EXPECT_EQ(JVSyokuinGrid::HeaderText(17, 1, 0), QString::fromUtf16(u"数"));
    EXPECT_EQ(JVKeieiGrid::ColumnHeader(2, 1), QString::fromUtf16(u"⑦"));
    EXPECT_EQ(JVKeieiGrid::ColumnHeader(11, 0), QString::fromUtf16(u"※評点(X2)"));
    EXPECT_EQ(JVKeieiGrid::LabelText(8, 4), QString::fromUtf16(u"　　※評"));
    EXPECT_EQ(JVKeieiGrid::LabelText(9, 3), QString::fromUtf16(u"　　　点"));
    EXPECT_EQ(JVKeieiGrid::LabelText(1, 6), QString::fromUtf16(u"年間平均完成工事高\n（千円）"));
}
