#include "import/ImportFixture.h"
#include "import/mdlQdtCopy.h"
#include "shell/mdlfunc.h"

#include <QtEndian>

using CalcTest = ImportTest;

namespace {

using platform::VbVariant;

void setBS(int period, int item, qint32 amount)
{
    gQdtRecords.gQdtHojinZaimu[size_t(period)].Amounts[size_t(item)] = VbVariant::fromLong(amount);
}

}  // namespace

TEST_F(CalcTest, IndicatorsFallBackOrHoldTheirBounds)
{
    std::array<double, 41> &d = mdlCalcP::gKeieiJokyoData;

    // Sales of 0: the indicators that divide by sales take their fallbacks.
    d.fill(0);
    ASSERT_FALSE(mdlCalcP::CalcY().has_value());
    const std::array<std::pair<int, double>, 6> bySales{{{1, -9.5}, {3, -7.5}, {4, 3.4}, {6, 4.3}, {8, 10.8}, {9, 3.1}}};
    for (auto [i, v] : bySales)
        EXPECT_DOUBLE_EQ(mdlCalcP::gYIndicators[size_t(i)], v) << i;

    // 10,000 of operating profit on 100,000 of sales: 10 % before the bound, 7.4 after.
    d[0] = 10000;
    d[1] = 100000;
    mdlCalcP::CalcY();
    EXPECT_DOUBLE_EQ(mdlCalcP::gYIndicators[1], 7.4);
    d[0] = 1234;
    mdlCalcP::CalcY();
    EXPECT_DOUBLE_EQ(mdlCalcP::gYIndicators[1], 1.234);

    // No fixed assets and an equity of 500: the upper bounds.
    d.fill(0);
    d[26] = 500;
    mdlCalcP::CalcY();
    EXPECT_DOUBLE_EQ(mdlCalcP::gYIndicators[10], 529.3);
    EXPECT_DOUBLE_EQ(mdlCalcP::gYIndicators[11], 754.5);
    d[26] = -500;
    mdlCalcP::CalcY();
    EXPECT_DOUBLE_EQ(mdlCalcP::gYIndicators[10], -76.5);
    EXPECT_DOUBLE_EQ(mdlCalcP::gYIndicators[11], 26.9);
}

TEST_F(CalcTest, YOfTheCombinedValue)
{
    EXPECT_EQ(mdlCalcP::YOfA(*mdlfunc::RoundOff(1.234, 3), false), 985);
    EXPECT_EQ(mdlCalcP::YOfA(*mdlfunc::RoundOff(1.234, 3), true), 685);
    EXPECT_EQ(mdlCalcP::YOfA(1e6, false), 1430);
    EXPECT_EQ(mdlCalcP::YOfA(-1e6, false), 0);

    // With nothing entered every indicator is at its worst and Y is 0, but computed.
    mdlCalcP::gKeieiJokyoData.fill(0);
    ASSERT_FALSE(mdlCalcP::CalcY().has_value());
    EXPECT_DOUBLE_EQ(mdlCalcP::gYValueA, -4.44);
    EXPECT_EQ(gHyotenY, std::optional<qint16>(0));
}

TEST_F(CalcTest, AShortFirstPeriodOfAKindWithoutAPreviousPeriodTakesFixedValues)
{
    const std::array<double, 12> fixed{-9.5, -13.1, -7.5, 3.4, 37.9, 4.3, -23.5, 10.8, 3.1, -76.5, 26.9, 61.5};
    auto indicatorsAreFixed = [&] {
        mdlCalcP::gKeieiJokyoData.fill(0);
        mdlCalcP::gKeieiJokyoData[0] = 100;
        mdlCalcP::gKeieiJokyoData[1] = 1000;  // I1 would be 7.4
        mdlCalcP::CalcY();
        for (int i = 1; i <= 12; ++i) {
            if (mdlCalcP::gYIndicators[size_t(i)] != fixed[size_t(i - 1)])
                return false;
        }
        return true;
    };
    gQdtRecords.gQdtKessan[0].Kinds[0] = QStringLiteral("3");
    setPeriod(0, {2023, 6, 5}, {2024, 3, 31});  // 300 days
    EXPECT_TRUE(indicatorsAreFixed());
    gQdtRecords.gQdtKessan[0].Kinds[0] = QStringLiteral("4");
    gKessankiData.KessanFrom[0] = QStringLiteral("不明");  // an invalid date counts as short
    EXPECT_TRUE(indicatorsAreFixed());
    gQdtRecords.gQdtKessan[0].Kinds[0] = QStringLiteral("1");
    EXPECT_FALSE(indicatorsAreFixed());
    gQdtRecords.gQdtKessan[0].Kinds[0] = QStringLiteral("3");
    setPeriod(0, {2023, 4, 1}, {2024, 3, 31});
    EXPECT_FALSE(indicatorsAreFixed());
}

TEST_F(CalcTest, AveragesOfCapitalUseTheFirstPeriodAloneOnlyForAFullYearOfThoseKinds)
{
    gCalcProductOptions.SoshihonFlg = 1;
    setBS(0, 112, 1000);
    setBS(1, 112, 600);
    setBS(0, 51, 400);
    setBS(1, 51, 200);
    struct Case {
        QString kind;
        bool fullYear;
        double capital, fixedAssets;
    } cases[] = {
        {QStringLiteral("3"), true, 1000, 400},
        {QStringLiteral("4"), true, 1000, 400},
        {QStringLiteral("1"), true, 800, 300},
        {QStringLiteral("3"), false, 800, 300},  // invalid dates
    };
    for (const Case &c : cases) {
        gQdtRecords.gQdtKessan[0].Kinds[0] = c.kind;
        if (c.fullYear)
            setPeriod(0, {2023, 4, 1}, {2024, 3, 31});
        else
            gKessankiData = KessankiData{};
        mdlCalcP::SetKeieiJokyoData();
        EXPECT_DOUBLE_EQ(mdlCalcP::gKeieiJokyoData[7], c.capital) << c.kind.toStdString() << c.fullYear;
        EXPECT_DOUBLE_EQ(mdlCalcP::gKeieiJokyoData[8], c.fixedAssets);
    }
}

TEST_F(CalcTest, InputsFromTheStatements)
{
    // Corporation, capital summed from its parts, sales as two items.
    gCalcProductOptions.SoshihonFlg = 0;
    setBS(0, 81, 100);
    setBS(0, 93, 50);
    setBS(0, 110, 30);
    gQdtRecords.gQdtHojinZaimu[0].Amounts[92] = VbVariant::fromString(QStringLiteral(""));
    setBS(0, 1, 10);
    setBS(0, 2, 20);
    setBS(0, 3, 30);
    gQdtRecords.gQdtHojinZaimu[0].Amounts[121] = VbVariant::fromDouble(900.9);
    gQdtRecords.gQdtHojinZaimu[0].Amounts[122] = VbVariant::fromDouble(100.5);
    gQdtRecords.gQdtBunseki[0].Waribiki[0] = QStringLiteral("75.8");
    mdlCalcP::SetKeieiJokyoData();
    const std::array<double, 41> &d = mdlCalcP::gKeieiJokyoData;
    EXPECT_DOUBLE_EQ(d[3], 100 + 50 - 30);
    EXPECT_DOUBLE_EQ(d[1], 900 + 100);
    EXPECT_DOUBLE_EQ(d[19], 60);
    EXPECT_DOUBLE_EQ(d[29], 75);

    // With the alternative statements, capital and equity are single items.
    gQdtRecords.gQdtBetsuZaimuFlags[0] = 1;
    setBS(0, 112, 5000);
    setBS(0, 111, 1200);
    EXPECT_DOUBLE_EQ(mdlCalcP::CalcSoShihon(0, 0), 5000);
    EXPECT_DOUBLE_EQ(mdlCalcP::CalcJikoShihon(), 1200);

    // An individual's equity.
    gQdtRecords.gQdtBunseki[0].KindBytes[3] = 2;
    gQdtRecords.gQdtKojinZaimu[0].Amounts[46] = VbVariant::fromLong(321);
    EXPECT_DOUBLE_EQ(mdlCalcP::CalcJikoShihon(), 321);
}

TEST_F(CalcTest, ProvisionsChangeBetweenTheTwoPeriods)
{
    setBS(0, 17, 100);
    setBS(1, 17, 40);
    setBS(0, 67, 7);                                      // flag 0
    gQdtRecords.gQdtHikiateFlags[0].Flags[0] = 1;
    gQdtRecords.gQdtHojinFuzoku[0].Amounts[56 + 8] = VbVariant::fromLong(11);  // flag 8
    gQdtRecords.gQdtHikiateFlags[0].Flags[8] = 1;
    setBS(1, 67, 1000);                                   // not flagged in period 1
    EXPECT_DOUBLE_EQ(mdlCalcP::CalcHikiateZougen(), (100 + 7 + 11) - 40);
}

TEST_F(CalcTest, WFromTheTables)
{
    gHyotenTables = simpleTables(gKeishinCalcWay);
    HyotenTables &t = gHyotenTables;
    gHyotenTablesMethod = gKeishinCalcWay;
    // Safety: one size class; the score rises as the accident figure stays low.
    for (size_t r = 0; r < 8; ++r)
        t.Anzen[r] = {0, {0, 0.5f, 1, 2, 3, 4, 5}};
    t.Anzen[8] = {0, {10, 8, 6, 4, 2, 1, 0}};
    // Accounting: h of 2 or more scores 9, of 1 or more 5, else 0 ("−1" marks an unused step).
    for (size_t r = 0; r < 6; ++r)
        t.Keiri[r] = {0, {2, -1, 1, -1, -1, 0}};
    t.Keiri[6] = {0, {9, 7, 5, 3, 1, 0}};
    t.Fukushi[1] = {3, -5, 0};
    t.Fukushi[3] = {-2, 0, 0};

    QdtShinsaData &s = gQdtRecords.gQdtShinsa[0];
    auto setYears = [&s](qint16 years) { qToLittleEndian<qint16>(years, s.Years.data() + 4); };

    // Years below every threshold: record 30. No accidents: value 0 of record 8.
    setYears(0);
    s.RoudouFukushi = {2, 2, 0, 2, 2, 2, 2};
    mdlCalcP::CalcW();
    EXPECT_EQ(mdlCalcP::gWNensu, 1);
    EXPECT_EQ(mdlCalcP::gWAnzen, 10);
    EXPECT_EQ(mdlCalcP::gWKeiri, 0);
    EXPECT_EQ(mdlCalcP::gWFukushi, 0);
    EXPECT_EQ(gHyotenW, std::optional<qint16>(1 + 10 + 0 + 100));

    // 25 years. One death in two years (0.5) and 30 injuries (1.5): a figure of 2, above value 2 of
    // the size class (1) but not value 3 (2): score 6. One first-grade and three second-grade staff:
    // 2.2, score 9.
    setYears(25);
    qToLittleEndian<float>(1.0f, s.Safety.data() + 96);
    qToLittleEndian<float>(10.0f, s.Safety.data() + 112);
    qToLittleEndian<float>(20.0f, s.Safety.data() + 120);
    qToLittleEndian<qint16>(1, s.Safety.data() + 128);
    qToLittleEndian<qint16>(3, s.Safety.data() + 130);
    s.RoudouFukushi = {1, 2, 0, 2, 2, 2, 2};  // a yes worth 3
    gQdtRecords.gQdtWItems[3] = 1;            // 3 more in the 2006 method
    mdlCalcP::CalcW();
    EXPECT_EQ(mdlCalcP::gWNensu, 50);
    EXPECT_EQ(mdlCalcP::gWAnzen, 6);
    EXPECT_EQ(mdlCalcP::gWKeiri, 9);
    EXPECT_EQ(mdlCalcP::gWFukushi, 3);
    EXPECT_EQ(mdlCalcP::gWExtra, 3);
    EXPECT_EQ(gHyotenW, std::optional<qint16>(50 + 6 + 9 + 3 + 3 + 100));

    // Unpaid-wage cases count against the welfare points, never below 0.
    s.RoudouFukushi = {0, 2, 4, 2, 2, 2, 2};
    mdlCalcP::CalcW();
    EXPECT_EQ(mdlCalcP::gWFukushi, 0);
}

TEST_F(CalcTest, NoScoreOfAnEarlierImportIsPassedOn)
{
    // An earlier import's scores, then a calculation without tables: W stays uncomputed.
    setBS(0, 92, 5000);
    gHyotenY = 900;
    gHyotenW = 800;
    gHyotenTablesMethod = -1;
    const mdlCalcP::CalcResult r = mdlCalcP::CalcKeisinKekka();
    EXPECT_EQ(r.tables.status, mdlDataFileIOBasic::HyotenLoadResult::Missing);
    EXPECT_EQ(r.tables.message(), QStringLiteral("評点Wの計算に必要なファイルSinhyo2006.datがないため、評点Wは計算できませんでした。登録されている評点Wをそのまま残します。"));
    EXPECT_TRUE(gHyotenY.has_value());
    EXPECT_FALSE(gHyotenW.has_value());
    mdlQdtCopy::CopyJV(11);
    EXPECT_EQ(gJVData.Keiei[0].Keiei[0], QString::number(*gHyotenY));
    EXPECT_EQ(gJVData.Keiei[0].Sonota[0], QString());

    // Tables of the method (from an earlier load) whose W table does not hold the sum: W uncomputed
    // as well.
    gHyotenTables = simpleTables(1);
    gHyotenTables.W = QList<HyotenWRecord>(104, {9999, 1});
    gHyotenTablesMethod = 1;
    gHyotenW = 800;
    gJVData.Keiei[0].Sonota[0] = QStringLiteral("800");
    mdlCalcP::CalcKeisinKekka();
    EXPECT_FALSE(gHyotenW.has_value());
    mdlQdtCopy::CopyJV(11);
    EXPECT_EQ(gJVData.Keiei[0].Sonota[0], QStringLiteral("800"));  // the stored W, not the last import's

    // Tables loaded for the other method do not count; those of this method do.
    gHyotenTables = simpleTables(0);
    gHyotenTablesMethod = 0;
    gHyotenW = 800;
    mdlCalcP::CalcKeisinKekka();
    EXPECT_FALSE(gHyotenW.has_value());
    gHyotenTablesMethod = 1;
    mdlCalcP::CalcKeisinKekka();
    EXPECT_TRUE(gHyotenW.has_value());
}

TEST_F(CalcTest, AverageCompletedWork)
{
    QdtShinsaData &s = gQdtRecords.gQdtShinsa[0];
    auto set = [&s](int slot, int type, double v) { s.KanseiAmounts[size_t(33 * slot + type)] = VbVariant::fromDouble(v); };
    set(0, 0, 100);
    set(1, 0, 51);
    set(2, 0, 50);
    set(1, 31, 11);
    set(2, 31, 0);
    set(1, 32, 62);
    set(2, 32, 50);
    gCalcProductOptions.Fraction = {0, 1};
    gCalcProductOptions.KankoCalc = 0;
    EXPECT_DOUBLE_EQ(mdlCalcP::CalcAvgKansei(), 51 + 6);     // 50.5 up, 5.5 up
    gCalcProductOptions.KankoCalc = 1;
    EXPECT_DOUBLE_EQ(mdlCalcP::CalcAvgKansei(), 56);
    gCalcProductOptions.KankoCalc = 7;
    EXPECT_DOUBLE_EQ(mdlCalcP::CalcAvgKansei(), 0);

    s.HeikinKind = 2;  // (100 + 2 × 51) / 3 = 67.33, truncated
    EXPECT_DOUBLE_EQ(mdlCalcP::CalcAvgKanseiByGyoshu(0), 67);
    s.HeikinKind = 1;  // (100 + 51) / 2 = 75.5, truncated
    EXPECT_DOUBLE_EQ(mdlCalcP::CalcAvgKanseiByGyoshu(0), 75);
    gCalcProductOptions.Fraction = {2, 2};
    EXPECT_DOUBLE_EQ(mdlCalcP::CalcAvgKanseiByGyoshu(0), 76);
}
