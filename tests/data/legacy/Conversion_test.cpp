#include "data/legacy/basDtConvert.h"
#include "data/legacy/basKihon2004.h"
#include "data/legacy/basKihonDtConvert.h"
#include "data/legacy/basShokuinOld.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace basDtConvert;

namespace {

// 2026-12-12 is 令和08.
platform::clock::ScopedFixedClock fixedClock()
{
    return platform::clock::ScopedFixedClock(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
}

}  // namespace

TEST(SplitTelNo, TableOfWritings)
{
    struct Case {
        QString text, joined;
    } cases[] = {
        {"03-1234-5678", "03-1234-5678"},
        {"03-1234-5678-9", "03-1234-5678-9"},  // at most three parts: the rest stays in the last
        {"0120-12", "0120-12-"},
        {"03(1234)5678", "03-1234-5678"},
        {"(03)1234", "-03-1234"},
        {"03(1234", "03-1234-"},
        {"0312345678", "0312-34-5678"},
        {"0312", "0312--"},
        {"なし", "--"},
        {"", "--"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(SplitTelNo(c.text), c.joined);
    }
    const TelNo tel = TelNoFromText(QStringLiteral("03-1234-5678-9"));
    EXPECT_EQ(tel.Sigai, "03");
    EXPECT_EQ(tel.Kyoku, "1234");
    EXPECT_EQ(tel.Bango, "5678-9");
}

TEST(HenkouDates, OldChangeDatesBecomeShortEraDates)
{
    const auto clock = fixedClock();
    struct Case {
        QString stored, converted;
    } cases[] = {
        {"H10/4/1", "H10/04/01"},
        {"平成10年4月1日", "H10/04/01"},
        {"H/10//5", ""},           // no month
        {"/10/4/", "R10/04/01"},   // today's era, day 1
        {"//4/", "R08/04/01"},     // today's era and year
        {"///", ""},
        {"平成/3/2/", "H03/02/01"},
        {"平成11/2/30", ""},       // not a date
        {"x/y", ""},
        {"", ""},
    };
    RecordSet set;
    for (size_t i = 0; i < std::size(cases); ++i)
        set.gHenkouData.Row[i].HenkouDate = cases[i].stored;
    HenkouDates(set);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].stored.toStdString());
        EXPECT_EQ(set.gHenkouData.Row[i].HenkouDate, cases[i].converted);
    }
}

TEST(KihonConversion, PrefectureJoinsTheFirstLineIn2000Layout)
{
    OldRecords old;
    old.Kihon2002.Address = {QStringLiteral("東京都"), QStringLiteral("千代田区1-1"), QStringLiteral("ビル3F")};
    basKihonDtConvert::Kihon2002To2000(old);
    EXPECT_EQ(old.Kihon2000.Address[0], QStringLiteral("東京都千代田区1-1"));
    EXPECT_EQ(old.Kihon2000.Address[1], QStringLiteral("ビル3F"));

    // And back: the prefecture is not split out again.
    OldRecords back;
    back.Kihon2000 = old.Kihon2000;
    basKihonDtConvert::Kihon2000To2002(back);
    EXPECT_EQ(back.Kihon2002.Address[0], QString());
    EXPECT_EQ(back.Kihon2002.Address[1], QStringLiteral("東京都千代田区1-1"));
    EXPECT_EQ(back.Kihon2002.Address[2], QStringLiteral("ビル3F"));
}

TEST(KihonConversion, ContactNumbersGoOutAndBothNumbersComeIn)
{
    RecordSet set;
    set.gKihonData.Tel = {QStringLiteral("03"), QStringLiteral("1111"), QStringLiteral("2222")};
    set.gKihonData.ChTel = {QStringLiteral("06"), QStringLiteral("3333"), QStringLiteral("4444")};
    OldRecords old;
    basKihon2004::KihonTo2002(old, set);
    EXPECT_EQ(old.Kihon2002.Tel.Sigai, "06");

    RecordSet read;
    basKihon2004::Kihon2002ToCurrent(old, read);
    EXPECT_EQ(read.gKihonData.Tel, set.gKihonData.ChTel);
    EXPECT_EQ(read.gKihonData.ChTel, set.gKihonData.ChTel);
}

TEST(KessankiFromKihon, PeriodZeroFromBasicInformationAndTwoPeriodsEmptied)
{
    RecordSet set;
    set.gKihonData.KessanKi = QStringLiteral("12");
    set.gKihonData.Dates = {"from", "to", "keisin", "rieki", "spare", "sinsei"};
    for (size_t i = 0; i < 15; ++i)
        set.gKessankiData.KiNo[i] = QStringLiteral("old%1").arg(i);
    basKihonDtConvert::KessankiFromKihon(set);
    EXPECT_EQ(set.gKessankiData.KiNo[0], "12");
    EXPECT_EQ(set.gKessankiData.KessanFrom[0], "from");
    EXPECT_EQ(set.gKessankiData.KessanTo[0], "to");
    EXPECT_EQ(set.gKessankiData.RiekiDate[0], "rieki");
    EXPECT_EQ(set.gKessankiData.KiNo[1], "");
    EXPECT_EQ(set.gKessankiData.KiNo[2], "");
    EXPECT_EQ(set.gKessankiData.KiNo[3], "old3");
}

TEST(MeiboConversion, FlagsSetTheirClassificationSlots)
{
    const auto clock = fixedClock();
    OldRecords old;
    MeiboRecord2000 a;
    a.Flags = {-1, 0, 1, 0, 0, 0};
    a.BirthDate = QStringLiteral("S45/6/7");
    a.Codes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 28, 29};
    old.Meibo2000 = {a};
    RecordSet set;
    basShokuin::Meibo2000ToCurrent(old, set);
    ASSERT_EQ(set.gMeiboCount, 1);
    const MeiboRecord &m = set.gMeiboList[0];
    EXPECT_EQ(m.Bunrui[0], "○");
    EXPECT_EQ(m.Bunrui[4], "○");
    for (size_t i : {1, 2, 3, 5, 6, 7})
        EXPECT_EQ(m.Bunrui[i], "") << i;
    EXPECT_EQ(m.BirthDate, "S45/06/07");
    EXPECT_EQ(m.SikakuCode[9], 10);
    EXPECT_EQ(m.GyosyuCode[1], 29);
    EXPECT_EQ(set.gMeiboOrder, QList<int>({0}));

    // Back to the 2000 layout: "○" sets the flag, a code too wide for 16 bits becomes 0.
    set.gMeiboList[0].Bunrui[7] = QStringLiteral("x");
    set.gMeiboList[0].SikakuCode[0] = 70000;
    OldRecords out;
    basShokuin::MeiboTo2000(out, set);
    ASSERT_EQ(out.Meibo2000.size(), 1);
    EXPECT_EQ(out.Meibo2000[0].Flags, (std::array<qint16, 6>{-1, 0, -1, 0, 0, 0}));
    EXPECT_EQ(out.Meibo2000[0].Codes[0], 0);
    EXPECT_EQ(out.Meibo2000[0].BirthDate, "S45/06/07");
}

TEST(MeiboConversion, NewerFieldsAreDroppedGoingBackAndEmptyComingForward)
{
    RecordSet set;
    MeiboRecord m;
    m.Bunrui[7] = QStringLiteral("○");
    m.Bunrui[8] = QStringLiteral("○");
    m.SenninClass[0] = 3;
    m.Other[9] = QStringLiteral("o9");
    set.gMeiboList = {m};
    set.gMeiboCount = 1;
    OldRecords old;
    basShokuin::MeiboTo2005(old, set);
    basShokuin::MeiboTo2002(old);
    ASSERT_EQ(old.Meibo2002.size(), 1);
    EXPECT_EQ(old.Meibo2002[0].Bunrui[7], "○");
    EXPECT_EQ(old.Meibo2002[0].Other[9], "o9");

    old.Meibo2005.clear();
    basShokuin::Meibo2002To2005(old);
    ASSERT_EQ(old.Meibo2005.size(), 1);
    EXPECT_EQ(old.Meibo2005[0].SenninClass[0], 0);
    EXPECT_EQ(old.Meibo2005[0].Bunrui[7], "○");
}

TEST(SikakuConversion, FirstTwoCellsOfRows30To42SwapEachWay)
{
    OldRecords old;
    old.Sikaku2000.Cell3[0].Text = QStringLiteral("first");
    old.Sikaku2000.Cell3[1].Text = QStringLiteral("second");
    old.Sikaku2000.Cell4[2].Count = 45;
    Sikaku2000To2002(old);
    RecordSet set;
    set.gSikakuSyokuinData.Cell4[3].Count = 46;
    Sikaku2002ToCurrent(old, set);
    EXPECT_EQ(set.gSikakuSyokuinData.Cell3[0].Text, "second");
    EXPECT_EQ(set.gSikakuSyokuinData.Cell3[1].Text, "first");
    EXPECT_EQ(set.gSikakuSyokuinData.Cell4[2].Count, 45);
    EXPECT_EQ(set.gSikakuSyokuinData.Cell4[3].Count, 46);  // the fourth cell is not the old layout's

    OldRecords out;
    SikakuTo2002(out, set);
    EXPECT_EQ(out.Sikaku2002.Cell3[0].Text, "first");
    EXPECT_EQ(out.Sikaku2002.Cell3[1].Text, "second");
}

TEST(SikakuConversion, SubtotalOf2000LayoutRoundsEachPartialSumHalfToEven)
{
    OldRecords old;
    // 0.5 → 0, + 1.5 → 2, + 0.5 → 2 (2.5 to even), + 1.25 → 3
    const float counts[] = {0.5f, 1.5f, 0.5f, 1.25f};
    for (size_t i = 0; i < 4; ++i)
        old.Sikaku2002.Cell3[i].Count = counts[i];
    old.Sikaku2002.Subtotal3 = 99;
    old.Sikaku2002.Total47 = {7, 8};
    Sikaku2002To2000(old);
    EXPECT_EQ(old.Sikaku2000.Subtotal3, 3.0f);
    EXPECT_EQ(old.Sikaku2000.Total47[1], 8.0f);
}

TEST(SinseiConversion, BureauTotalsAreRecountedFromTheChecks)
{
    OldRecords old;
    old.Sinsei2002.Check[0] = -1;             // ○印 column: not a bureau
    old.Sinsei2002.Check[3 * 29 + 5] = -1;
    old.Sinsei2002.Check[3 * 29 + 6] = -1;
    old.Sinsei2002.Check[22 * 29 + 5] = -1;
    for (size_t i = 667; i < 719; ++i)
        old.Sinsei2002.Check[i] = 42;         // stored counts that do not match
    RecordSet set;
    Sinsei2002ToCurrent(old, set);
    const SinseiData &s = set.gSinseiData;
    EXPECT_EQ(s.RowCount[5], 2);
    EXPECT_EQ(s.RowCount[6], 1);
    EXPECT_EQ(s.RowCount[0], 0);
    EXPECT_EQ(s.BukyokuCount[3], 2);
    EXPECT_EQ(s.BukyokuCount[22], 1);
    EXPECT_EQ(s.BukyokuCount[0], 3);
    EXPECT_EQ(s.BukyokuCheck[0], -1);
}

TEST(Keisin98, BaseDateFromLeadingDigitsAndOutOfRangeLeavesTheField)
{
    OldRecords old;
    old.Keisin98.KijunDate = {QStringLiteral("平成"), QStringLiteral("12年"), QStringLiteral("300"), QStringLiteral("なし")};
    RecordSet set;
    set.gKeisinKekkaData.KijunDate.Month = 9;
    set.gKeisinKekkaData.KijunDate.Day = 9;
    Keisin98(old, set);
    EXPECT_EQ(set.gKeisinKekkaData.KijunDate.Era, "平成");
    EXPECT_EQ(set.gKeisinKekkaData.KijunDate.Year, 12);
    EXPECT_EQ(set.gKeisinKekkaData.KijunDate.Month, 9);  // 300 does not fit a byte
    EXPECT_EQ(set.gKeisinKekkaData.KijunDate.Day, 0);
}
