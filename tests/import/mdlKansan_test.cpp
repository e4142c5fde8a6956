#include "import/ImportFixture.h"
#include "import/QdtValues.h"

#include <cmath>
#include <limits>

using KansanTest = ImportTest;

namespace {

void setPL(int period, int item, double amount)
{
    gQdtRecords.gQdtHojinZaimu[size_t(period)].Amounts[size_t(121 + item)] = platform::VbVariant::fromDouble(amount);
}

}  // namespace

TEST_F(KansanTest, MonthsOfTheLatestPeriod)
{
    struct Case {
        QDate from, to;
        int months;
    } cases[] = {
        {{2023, 4, 1}, {2024, 3, 31}, 12},
        {{2023, 10, 1}, {2024, 3, 31}, 6},
        {{2023, 10, 21}, {2024, 4, 20}, 6},
        {{2023, 1, 15}, {2023, 1, 20}, 1},
    };
    for (const Case &c : cases) {
        setPeriod(0, c.from, c.to);
        mdlKansan::GetKikanMonths(0);
        EXPECT_EQ(gKikanMonths[0], c.months) << c.from.toString().toStdString();
    }
    gKessankiData.KessanTo[0] = QStringLiteral("日付ではない");
    mdlKansan::GetKikanMonths(0);
    EXPECT_EQ(gKikanMonths[0], 12);
}

TEST_F(KansanTest, AnEarlierPeriodWithoutTheLaterEndCountsAFullYear)
{
    // A count left over from another company's periods must not be used.
    gKikanMonths[1] = 3;
    setPeriod(1, {2023, 4, 1}, {2023, 9, 30});
    gKessankiData.KessanFrom[0] = basInputDate::FormatEraDate({2023, 10, 1});
    mdlKansan::GetKikanMonths(1);
    EXPECT_EQ(gKikanMonths[1], 12);
}

TEST_F(KansanTest, ShortPeriodsAreToppedUpFromTheOnesBefore)
{
    // 6 months, then a full year: period 0 takes half of period 1.
    setPeriod(0, {2023, 10, 1}, {2024, 3, 31});
    setPeriod(1, {2022, 10, 1}, {2023, 9, 30});
    setPL(0, 0, 600);
    setPL(1, 0, 1200);
    mdlKansan::KansanAll();
    EXPECT_DOUBLE_EQ(gKansanList[0].HojinPL[0], 1200);
    EXPECT_DOUBLE_EQ(gKansanList[1].HojinPL[0], 1200);

    // Three periods of 6 months: period 0 is periods 0 and 1 whole; period 2 adds nothing.
    setPeriod(1, {2023, 4, 1}, {2023, 9, 30});
    setPeriod(2, {2022, 10, 1}, {2023, 3, 31});
    setPL(0, 0, 100);
    setPL(1, 0, 200);
    setPL(2, 0, 400);
    mdlKansan::KansanAll();
    EXPECT_EQ(gKikanMonths[0], 6);
    EXPECT_EQ(gKikanMonths[1], 6);
    EXPECT_DOUBLE_EQ(gKansanList[0].HojinPL[0], 300);
    EXPECT_DOUBLE_EQ(gKansanList[1].HojinPL[0], 600);

    // Periods without dates count 12 months: each converted period is its own.
    gKessankiData = KessankiData{};
    mdlKansan::KansanAll();
    for (int p = 0; p < 3; ++p)
        EXPECT_DOUBLE_EQ(gKansanList[size_t(p)].HojinPL[0], (QList<double>{100, 200, 400})[p]);
}

TEST_F(KansanTest, ConvertedAmountsKeepThreeDecimalsByTheSetting)
{
    setPL(0, 5, 1234.5671);
    gQdtRecords.gQdtBunseki[0].ExtraAmount[0] = QStringLiteral("1,234.5671");
    for (auto [setting, expected] : {std::pair{0, 1234.568}, {1, 1234.567}, {2, 1234.567}}) {
        gCalcProductOptions.KansanCalc = setting;
        mdlKansan::KansanAll();
        EXPECT_DOUBLE_EQ(gKansanList[0].HojinPL[5], expected) << setting;
        EXPECT_DOUBLE_EQ(gKansanList[0].Extra.value_or(0), expected) << setting;
    }

    // One month of a five-month period of 161 is 32.2 exactly: rounded up in decimal, not to 32.201.
    gCalcProductOptions.KansanCalc = 0;
    setPL(0, 5, 0);
    setPL(1, 5, 161);
    setPeriod(0, {2023, 5, 1}, {2024, 3, 31});
    setPeriod(1, {2022, 12, 1}, {2023, 4, 30});
    mdlKansan::KansanAll();
    EXPECT_EQ(gKikanMonths[0], 11);
    EXPECT_EQ(gKikanMonths[1], 5);
    EXPECT_EQ(gKansanList[0].HojinPL[5], 32.2);
}

// An amount that is no number adds nothing, and the largest Double is converted whole; one that takes
// its converted amount beyond a Double's range leaves no finite number, rather than the twelve months
// of the periods before it.
TEST_F(KansanTest, AmountsThatAreNotNumbersAddNothing)
{
    const double largest = std::numeric_limits<double>::max();
    gQdtRecords.gQdtHojinZaimu[0].Amounts[121] = platform::VbVariant::fromString(QStringLiteral("abc"));
    gQdtRecords.gQdtHojinZaimu[0].Amounts[122] = platform::VbVariant::fromString(QStringLiteral("250"));
    gQdtRecords.gQdtHojinZaimu[0].Amounts[123] =
        platform::VbVariant::fromDouble(std::numeric_limits<double>::quiet_NaN());
    setPL(0, 3, largest);
    mdlKansan::KansanAll();
    EXPECT_EQ(gKansanList[0].HojinPL[0], 0);
    EXPECT_EQ(gKansanList[0].HojinPL[1], 250);
    EXPECT_EQ(gKansanList[0].HojinPL[2], 0);
    EXPECT_EQ(gKansanList[0].HojinPL[3], largest);
    EXPECT_FALSE(gKansanList[0].Extra.has_value());

    // Six months of the largest and half of a year of it: the second half passes the range.
    setPeriod(0, {2023, 10, 1}, {2024, 3, 31});
    setPeriod(1, {2022, 10, 1}, {2023, 9, 30});
    setPL(1, 3, largest);
    setPL(0, 4, -1e308);
    setPL(1, 4, -largest);
    setPL(0, 5, 1e308);
    setPL(1, 5, 1.4e308);           // half of it stays within the range
    gQdtRecords.gQdtBunseki[0].ExtraAmount[0] = QStringLiteral("1e308");
    gQdtRecords.gQdtBunseki[1].ExtraAmount[0] = QStringLiteral("1.6e308");
    mdlKansan::KansanAll();
    EXPECT_EQ(gKansanList[0].HojinPL[3], std::numeric_limits<double>::infinity());
    EXPECT_EQ(gKansanList[0].HojinPL[4], -std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(gKansanList[0].HojinPL[5], 1.7e308);
    ASSERT_TRUE(gKansanList[0].Extra.has_value());
    EXPECT_FALSE(std::isfinite(*gKansanList[0].Extra));
    // The earlier period's own twelve months are within the range.
    EXPECT_EQ(gKansanList[1].HojinPL[3], largest);
}

TEST_F(KansanTest, CostItemsWithTheWorkInProgressChangeSpread)
{
    auto &c = gKansanList[0].Cost;
    c = {};
    const std::array<double, 7> items{400, 300, 50, 200, 100, 20, 1000};
    std::copy(items.begin(), items.end(), c.begin());
    c[28] = 150;
    c[29] = 50;
    auto &switchItem = gQdtRecords.gQdtHojinZaimu[0].Amounts[202 + 30];

    switchItem = platform::VbVariant::fromInteger(1);
    const std::array<double, 7> spread{440, 330, 55, 220, 110, 22, 1100};
    for (int k = 0; k < 7; ++k)
        EXPECT_DOUBLE_EQ(mdlDtFunction::GetGenkaItem(k), spread[size_t(k)]) << k;

    // Switched off (empty or 0), or a cost total of 0: every item as it is.
    for (const platform::VbVariant &off : {platform::VbVariant(), platform::VbVariant::fromInteger(0)}) {
        switchItem = off;
        for (int k = 0; k < 7; ++k)
            EXPECT_DOUBLE_EQ(mdlDtFunction::GetGenkaItem(k), items[size_t(k)]) << k;
    }
    switchItem = platform::VbVariant::fromInteger(1);
    c[6] = 0;
    EXPECT_DOUBLE_EQ(mdlDtFunction::GetGenkaItem(0), 400);
    EXPECT_DOUBLE_EQ(mdlDtFunction::GetGenkaItem(6), 0);
}

TEST_F(KansanTest, TheLargestCostItemTakesWhatTheTruncatedOthersLeave)
{
    auto &c = gKansanList[0].Cost;
    c = {};
    c[0] = 333;
    c[1] = 333;
    c[3] = 334;
    c[6] = 1000;
    c[28] = 10;
    gQdtRecords.gQdtHojinZaimu[0].Amounts[202 + 30] = platform::VbVariant::fromInteger(1);
    // p0 = p1 = 336.33, p3 = 337.34: total 1010; p3 = 1010 - (336 + 336) with truncation.
    gQdtRecords.gQdtGenkaRound = 0;
    EXPECT_DOUBLE_EQ(mdlDtFunction::GetGenkaItem(3), 1010 - 336 - 336);
    gQdtRecords.gQdtGenkaRound = 1;
    EXPECT_NEAR(mdlDtFunction::GetGenkaItem(3), 337.34, 1e-9);
}
