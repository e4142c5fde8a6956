#include "data/mdlInitialize.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

struct EraDateCase {
    int y, m, d;
    const char *era[4];
    int year[4];
    int todayEraYear;
};

}  // namespace

TEST(mdlInitialize, NewApplicationFormTakesItsDatesFromTheClock)
{
    // 2007: all in 平成; 2026: all in 令和; 2020: April 2018 to March 2019 fall in 平成.
    const EraDateCase cases[] = {
        {2007, 10, 1, {"平成", "平成", "平成", "平成"}, {17, 18, 18, 19}, 19},
        {2026, 4, 1, {"令和", "令和", "令和", "令和"}, {6, 7, 7, 8}, 8},
        {2020, 6, 15, {"平成", "平成", "平成", "令和"}, {30, 31, 31, 2}, 2},
    };
    for (const EraDateCase &c : cases) {
        platform::clock::ScopedFixedClock clock(QDateTime(QDate(c.y, c.m, c.d), QTime(10, 0)));
        RecordSet set;
        mdlInitialize::InitSinseiData(set);
        const SinseiData &s = set.gSinseiData;
        const int months[4] = {4, 4, 3, 3};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(s.KessanDate[k].Era, QString::fromUtf8(c.era[k])) << c.y << " " << k;
            EXPECT_EQ(s.KessanDate[k].Year, c.year[k]) << c.y << " " << k;
            EXPECT_EQ(s.KessanDate[k].Month, months[k]);
            EXPECT_EQ(s.KessanDate[k].Day, 0);
        }
        EXPECT_TRUE(s.ShinseiDate.Era.isEmpty());
        EXPECT_EQ(s.ShinseiDate.Year, c.todayEraYear);
        EXPECT_EQ(s.ShinseiDate.Month, c.m);
        EXPECT_EQ(s.ShinseiDate.Day, c.d);
        EXPECT_EQ(s.ShinseiKubun[0], -1);
        EXPECT_EQ(s.ShinseiKubun[1], 0);
        EXPECT_EQ(s.KosyuNo[0], QStringLiteral("01"));
        EXPECT_EQ(s.KosyuNo[29], QStringLiteral("30"));
        EXPECT_EQ(s.KosyuName[29], QStringLiteral("合　　　計"));
        EXPECT_TRUE(s.KosyuName[28].isEmpty());
        EXPECT_EQ(s.OtherName[0], QStringLiteral("その他1"));
        EXPECT_EQ(s.OtherName[9], QStringLiteral("その他10"));
        EXPECT_TRUE(s.OtherName[10].isEmpty());
    }
}

TEST(mdlInitialize, InitAllDataGivesTheDefaultsOfANewDocument)
{
    platform::clock::ScopedFixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
    RecordSet set;
    mdlInitialize::InitAllData(set);

    EXPECT_EQ(set.gKihonData, KihonData{});
    EXPECT_EQ(set.gKihonData.KyokaKind[0], 0);
    EXPECT_EQ(set.gGyotaiData.NashiPrint, 1);
    for (const SikakuCell &c : set.gSikakuSyokuinData.Cell2)
        EXPECT_EQ(c.Include, -1);
    EXPECT_EQ(set.gSikakuSyokuinData.CellA[0].Include, 0);
    EXPECT_EQ(set.gSikakuSyokuinData.Cell3[13].Include, -1);

    EXPECT_EQ(set.gEigyoHeaderData.Count, 20);
    EXPECT_EQ(set.gEigyoList.size(), 20);
    EXPECT_EQ(set.gEigyoHeaderData.OtherName[2], QStringLiteral("その他3"));
    EXPECT_EQ(set.gJVData.Syokuin[0].Spare[0], QStringLiteral("1"));
    for (const KeisinRow &row : set.gKeisinKekkaData.Row)
        EXPECT_EQ(row.Print, -1);
    EXPECT_EQ(set.gKeisinKekkaData.KoyoHoken, 1);
    EXPECT_EQ(set.gKeisinKekkaData.HoteigaiRosai, 1);
    EXPECT_EQ(set.gKeisinKekkaData.ChinginFubarai, 0);

    EXPECT_EQ(set.gHenkouData.TodokeDate.Year, 8);
    EXPECT_EQ(set.gHenkouData.TodokeDate.Month, 12);
    EXPECT_EQ(set.gHenkouData.TodokeDate.Day, 12);
    EXPECT_EQ(set.gHenkouData.OtherName[1], QStringLiteral("その他2"));

    EXPECT_EQ(set.gMeiboCount, 50);
    EXPECT_EQ(set.gMeiboList.size(), 50);
    ASSERT_EQ(set.gMeiboOrder.size(), 50);
    EXPECT_EQ(set.gMeiboOrder[49], 49);
    EXPECT_EQ(set.gMeiboOtherNames[8], QStringLiteral("その他9"));
    EXPECT_EQ(set.gMeiboOtherNames[9], QStringLiteral("経験年数"));
    EXPECT_TRUE(set.gMeiboOtherNames[10].isEmpty());
    EXPECT_EQ(set.gMeiboBunruiNames[3], QStringLiteral("事務"));

    EXPECT_EQ(set.gKojiUtiCount, 1);
    EXPECT_EQ(set.gKojiUtiList.size(), 1);
    EXPECT_EQ(set.gKojiUtiOtherList.size(), 1);

    EXPECT_EQ(set.gTeiCount, 30);
    ASSERT_EQ(set.gTeiList.size(), 30);
    EXPECT_EQ(set.gTeiList[0].Kikan, QStringLiteral("省"));
    EXPECT_EQ(set.gTeiList[0].Daihyo, QStringLiteral("大臣"));
    EXPECT_EQ(set.gTeiList[29], TeiData{});

    EXPECT_EQ(set.gTaxData.Maisu, 1);
    EXPECT_EQ(set.gTaxData.Purpose[2], -1);
    EXPECT_EQ(set.gTaxData.SeikyuDate.Year, 8);
}

TEST(mdlInitialize, NewDocumentDoesNotInheritThePreviousCompany)
{
    bool changedBefore = true;
    gDataChanged = changedBefore;
    gKihonData.CorpName[0] = QStringLiteral("前の会社");
    gKessankiData.KiNo[0] = QStringLiteral("12");
    gRegisteredAddressData.Address[1] = QStringLiteral("千代田区");
    gKyokaGyoshuData.Kind[3] = 2;
    gKihonOtherData.Other[0] = QStringLiteral("その他4の内容");
    gReserveData.SpareLong[5] = 7;
    gMeiboList = QList<MeiboRecord>(3);
    gMeiboList[0].SyokuinNo = QStringLiteral("1");

    mdlInitialize::InitAllData();

    EXPECT_EQ(gKihonData, KihonData{});
    EXPECT_EQ(gKessankiData, KessankiData{});
    EXPECT_EQ(gRegisteredAddressData, RegisteredAddressData{});
    EXPECT_EQ(gKyokaGyoshuData, KyokaGyoshuData{});
    EXPECT_EQ(gKihonOtherData, KihonOtherData{});
    EXPECT_EQ(gReserveData, ReserveData{});
    EXPECT_EQ(gMeiboList.size(), 50);
    EXPECT_TRUE(gMeiboList[0].SyokuinNo.isEmpty());
    EXPECT_TRUE(gDataChanged);
    gDataChanged = false;
}

TEST(mdlInitialize, DestinationTextSplitsAtTheFirstHash)
{
    const struct {
        const char *text, *kikan, *daihyo;
    } cases[] = {
        {"省#大臣", "省", "大臣"},
        {"大臣", "", "大臣"},
        {"県#知事#代理", "県", "知事#代理"},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        const TeiData t = mdlInitialize::SplitDestination(QString::fromUtf8(c.text));
        EXPECT_EQ(t.Kikan, QString::fromUtf8(c.kikan)) << c.text;
        EXPECT_EQ(t.Daihyo, QString::fromUtf8(c.daihyo)) << c.text;
        EXPECT_EQ(t.Selected, 0);
    }
}
