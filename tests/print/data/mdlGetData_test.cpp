#include "data/RecordSet.h"
#include "platform/Clock.h"
#include "print/data/PrintDataContext.h"
#include "print/data/SpreadCellTable.h"
#include "print/data/mdlDtFunction.h"
#include "print/data/mdlGetData.h"

#include <gtest/gtest.h>

#include <climits>

using namespace mdlGetData;

namespace {

constexpr int kDataField = 2;
constexpr int kFrame = 4;

// A context over records of the test's own; nothing global is touched.
class PrintDataTest : public ::testing::Test {
protected:
    PrintDataTest()
    {
        context.records = &rs;
        context.cells = &cells;
        context.kyokaDates = &kyokaRows;
    }

    QString data(int group, int item, bool zeroMode = false, int page = 1, int startRow = 1, int pageRows = 0,
                 int target = kDataField, int kind = 1, const QString &cell = QString())
    {
        context.forgetCaches();
        return GetPrintData(context, 0, target, group, item, cell, startRow, pageRows, zeroMode, page, kind);
    }
    int check(int group, int item, int startRow = 1, int pageRows = 0, int page = 1, int kind = 1)
    {
        context.forgetCaches();
        return GetCheckData(context, group, item, startRow, pageRows, page, kind);
    }

    void setOffices(int count)
    {
        rs.gEigyoHeaderData.Count = static_cast<qint16>(count);
        rs.gEigyoList.resize(count);
    }
    void addStaff(const QString &name, const QString &engineerMark = QString())
    {
        MeiboRecord m;
        m.Name[0] = name;
        m.Bunrui[0] = engineerMark;
        rs.gMeiboList.append(m);
        rs.gMeiboOrder.append(rs.gMeiboCount);
        ++rs.gMeiboCount;
    }

    RecordSet rs;
    SpreadCellTable cells{500, 30};
    QList<KyokaDateRow> kyokaRows;
    PrintDataContext context;
};

// --- group 0: the application form -----------------------------------------------------------

TEST_F(PrintDataTest, ApplicationFormItems)
{
    EXPECT_EQ(data(0, 0), "0");
    rs.gSinseiData.ShinseiKubun[1] = -1;
    EXPECT_EQ(data(0, 0), "2");

    rs.gSinseiData.KumiaiDate.Month = 3;
    EXPECT_EQ(data(0, 4), "3");
    EXPECT_EQ(data(0, 7), "03");
    rs.gSinseiData.KumiaiDate.Month = 0;
    EXPECT_EQ(data(0, 4), "");
    EXPECT_EQ(data(0, 7), "");
    EXPECT_EQ(data(0, 4, true), "0");
    EXPECT_EQ(data(0, 7, true), "0");
    rs.gSinseiData.KumiaiDate.Year = 12;
    EXPECT_EQ(data(0, 6), "12");
    // An unset era year of the application date prints "0" under ZeroMode.
    EXPECT_EQ(data(0, 13), "");
    EXPECT_EQ(data(0, 13, true), "0");
    EXPECT_EQ(data(0, 18, true), "0");

    rs.gSinseiData.ICCardNo = "ABCDEF123456";
    EXPECT_EQ(data(0, 48), "ABCDEF123456");
    EXPECT_EQ(data(0, 49), "123456");
    rs.gSinseiData.ICCardNo = "1234";
    EXPECT_EQ(data(0, 49), "1234");
    rs.gSinseiData.ICCardNo.clear();
    EXPECT_EQ(data(0, 48), "なし");
    EXPECT_EQ(data(0, 49), "なし");
    context.prtNashiMode = false;
    EXPECT_EQ(data(0, 48), "");
    EXPECT_EQ(data(0, 49), "");

    EXPECT_EQ(data(0, 50), "");
    EXPECT_EQ(data(0, 50, true), "0");
    rs.gSinseiData.EigyoNensu = "0035";
    EXPECT_EQ(data(0, 50), "35");
    rs.gSinseiData.SyokuinSu = "多数";
    EXPECT_EQ(data(0, 51), "多数");

    rs.gSinseiData.Tel = {"03", "", "1234"};
    EXPECT_EQ(data(0, 37), "03-1234");
    EXPECT_EQ(data(0, 39), "1234");
    rs.gSinseiData.Tel = {"03", "5555", "1234"};
    EXPECT_EQ(data(0, 37), "03-5555-1234");
    EXPECT_EQ(data(0, 38), "03");
    EXPECT_EQ(data(0, 39), "5555-1234");
    EXPECT_EQ(data(0, 40), "5555");
    EXPECT_EQ(data(0, 41), "1234");
    rs.gSinseiData.DairiTel = {"", "22", "3333"};
    EXPECT_EQ(data(0, 54), "22-3333");

    rs.gSinseiData.Other[9] = "十番目";
    EXPECT_EQ(data(0, 76), "十番目");
    EXPECT_EQ(data(0, 79), "");
    rs.gSinseiData.GaishiText[5] = "20%";
    EXPECT_EQ(data(0, 66), "20%");
}

TEST_F(PrintDataTest, PermitNumbersComeFromTheCanonicalFields)
{
    // The company profile's permit number is KyokaBango; its KyokaNo holds the authority code and year.
    rs.gKihonData.KyokaBango = "012345";
    rs.gKihonData.KyokaNo = {"13", "5"};
    EXPECT_EQ(data(21, 26), "012345");
    EXPECT_EQ(data(21, 23), "13");
    EXPECT_EQ(data(21, 25), "05");
    // The application's permit number is KyokaNo[1], its authority code KyokaNo[0].
    rs.gSinseiData.KyokaNo = {"5", "1234", "spare"};
    EXPECT_EQ(data(0, 1), "05");
    EXPECT_EQ(data(0, 2), "001234");
}

TEST_F(PrintDataTest, DestinationBatchPrintsOneCheckedDestinationPerPage)
{
    rs.gSinseiData.Shinseisaki = "B";
    rs.gSinseiData.ApfPlace = "宛名";
    rs.gTeiList = {{-1, "A", "a長"}, {-1, "B", "b長"}, {-1, "C", "c長"}, {0, "D", "d長"}};
    EXPECT_EQ(data(0, 12), "B");
    EXPECT_EQ(data(0, 19), "宛名");

    context.currentSheetKind = 12;
    EXPECT_EQ(data(0, 12, false, 1), "A");
    EXPECT_EQ(data(0, 19, false, 1), "a長");
    EXPECT_EQ(data(0, 12, false, 2), "C");
    EXPECT_EQ(data(0, 19, false, 2), "c長");
    EXPECT_EQ(data(0, 12, false, 3), "");
    EXPECT_EQ(data(0, 19, false, 3), "");
    EXPECT_EQ(data(0, 12, false, 0), "");
    EXPECT_EQ(CountPrintDestinations(context), 2);
    // The current sheet decides; the kind a data field passes counts only when no sheet is current.
    EXPECT_EQ(data(0, 12, false, 2, 1, 0, kDataField, 1), "C");
    context.currentSheetKind = 1;
    EXPECT_EQ(data(0, 12, false, 2, 1, 0, kDataField, 12), "B");
    context.currentSheetKind = -1;
    EXPECT_EQ(data(0, 12, false, 2, 1, 0, kDataField, 12), "C");
    EXPECT_EQ(data(0, 12, false, 2, 1, 0, kFrame, 1), "B");

    // Checked destinations that are all the application's own 申請先 leave nothing to print.
    rs.gTeiList = {{-1, "B", "b長"}, {0, "A", "a長"}};
    EXPECT_EQ(CountPrintDestinations(context), 0);
    EXPECT_EQ(DestinationOfPage(context, 1), -1);
}

// --- group 1: completed work -----------------------------------------------------------------

TEST_F(PrintDataTest, CompletedWorkItems)
{
    rs.gSinseiData.Kojidaka(0, 2) = "12345";
    EXPECT_EQ(data(1, 161), "12,345");
    EXPECT_EQ(data(1, 161, false, 1, 1, 0, kFrame), "12345");
    EXPECT_EQ(data(1, 162), "");
    EXPECT_EQ(data(1, 162, true), "0");
    rs.gSinseiData.Kojidaka(29, 0) = "1000";
    EXPECT_EQ(data(1, 130), "1,000");

    rs.gSinseiData.Check(0, 1) = -1;
    rs.gSinseiData.Check(0, 3) = -1;
    EXPECT_EQ(data(1, 191), "○ ○" + QString(19, ' '));
    EXPECT_EQ(data(1, 192), QString(22, ' '));

    rs.gSinseiData.KessanDate[2] = {"平成", 18, 3, 0};
    EXPECT_EQ(data(1, 5), "平成");
    EXPECT_EQ(data(1, 6), "18");
    EXPECT_EQ(data(1, 7), "3");
    EXPECT_EQ(data(1, 8), "18");
    EXPECT_EQ(data(1, 9), "03");

    rs.gSinseiData.BukyokuCount[0] = 7;
    rs.gSinseiData.BukyokuCount[22] = 2;
    rs.gSinseiData.RowCount[28] = 0;
    EXPECT_EQ(data(1, 271), "7");
    EXPECT_EQ(data(1, 241), "2");
    EXPECT_EQ(data(1, 270), "");
    rs.gSinseiData.KosyuName[28] = "二十九";
    EXPECT_EQ(data(1, 100), "二十九");
    rs.gSinseiData.Hiritu[5] = "12.5";
    EXPECT_EQ(data(1, 277), "12.5");
    EXPECT_EQ(data(1, 278), "");
}

// --- group 2: work-split breakdown -----------------------------------------------------------

TEST_F(PrintDataTest, WorkSplitPagesAndTypedZeros)
{
    rs.gKojiUtiCount = 2;
    rs.gKojiUtiList.resize(2);
    rs.gKojiUtiOtherList.resize(1);
    rs.gKojiUtiList[0].Kingaku(3, 2) = 0.001;
    EXPECT_EQ(data(2, 30), "0");
    EXPECT_EQ(data(2, 436), "0");
    EXPECT_EQ(data(2, 437), "");
    rs.gKojiUtiList[0].Kingaku(1, 1) = 1234567;
    EXPECT_EQ(data(2, 14), "1,234,567");
    rs.gKojiUtiList[0].Kingaku(1, 29) = 0;
    EXPECT_EQ(data(2, 434), "");
    EXPECT_EQ(data(2, 434, true), "0");

    rs.gKojiUtiList[0].GrandTotal = 10;
    rs.gKojiUtiList[1].GrandTotal = 99999;
    EXPECT_EQ(data(2, 448, false, 1), "");
    EXPECT_EQ(data(2, 448, false, 2), "99,999");
    rs.gKojiUtiList[1].Kingaku(15, 1) = 5000;
    EXPECT_EQ(data(2, 406, false, 1), "");
    EXPECT_EQ(data(2, 406, false, 2), "5,000");
    rs.gKojiUtiList[1].Kingaku(4, 2) = 0.001;
    EXPECT_EQ(data(2, 407, false, 2), "0");

    rs.gKojiUtiOtherList[0].Amount[14] = 300;
    EXPECT_EQ(data(2, 463, false, 1), "300");
    // Page 2 has no その他 row, page 3 does not exist.
    EXPECT_EQ(data(2, 449, false, 2), "0");
    EXPECT_EQ(data(2, 449, false, 3), "0");
    EXPECT_EQ(data(2, 0, false, 3), "");
    EXPECT_EQ(data(2, 14, false, 0), "");
    rs.gKojiUtiList[1].ColName[13] = "⑭列";
    EXPECT_EQ(data(2, 13, false, 2), "⑭列");
}

// --- group 3: parent and subsidiary companies ------------------------------------------------

TEST_F(PrintDataTest, ParentAndSubsidiaryNashi)
{
    rs.gGyotaiData.OyaName[0] = "親会社";
    EXPECT_EQ(data(3, 0), "なし");
    EXPECT_EQ(data(3, 1), "");
    EXPECT_EQ(data(3, 16), "なし");
    context.prtNashiMode = false;
    EXPECT_EQ(data(3, 0), "");
    EXPECT_EQ(data(3, 1), "");
    EXPECT_EQ(data(3, 16), "");
    context.prtNashiMode = true;

    EXPECT_EQ(data(3, 20, false, 1, 1), "なし");
    EXPECT_EQ(data(3, 20, false, 1, 2), "");
    EXPECT_EQ(data(3, 22, false, 1, 1), "なし");
    rs.gGyotaiData.KoKyoka1[19] = "12";
    EXPECT_EQ(data(3, 20, false, 1, 1), "");
    EXPECT_EQ(data(3, 18, false, 1, 20), "12");
    EXPECT_EQ(data(3, 18, false, 1, 21), "");
    EXPECT_EQ(data(3, 18, false, 1, 0), "");
    rs.gGyotaiData.KenninCorpTitle[9] = "取締役";
    EXPECT_EQ(data(3, 26, false, 1, 10), "取締役");
    EXPECT_EQ(data(3, 26, false, 1, 11), "");
    EXPECT_EQ(data(3, 22, false, 1, 1), "");

    EXPECT_EQ(data(3, 2), "");
    rs.gGyotaiData.OyaTel[1] = {"", "", "99"};
    EXPECT_EQ(data(3, 11), "--99");
    rs.gGyotaiData.OyaKosei[1] = 1;
    EXPECT_EQ(data(3, 15), "○");
    EXPECT_EQ(data(3, 6), "");
    EXPECT_TRUE(HasSubsidiaries(context));
    EXPECT_TRUE(HasConcurrentOfficers(context));
}

// --- groups 4, 5, 10, 20 ---------------------------------------------------------------------

TEST_F(PrintDataTest, StaffBreakdownAnnexTaxAndDesiredWork)
{
    EXPECT_EQ(data(4, 0), "");
    EXPECT_EQ(data(4, 0, true), "0");
    rs.gSikakuSyokuinData.GrandTotal = 2.4f;
    EXPECT_EQ(data(4, 0), "2");
    rs.gSikakuSyokuinData.Cell2[0].Count = 3;
    rs.gSikakuSyokuinData.Cell3[12].Count = 4;
    rs.gSikakuSyokuinData.Cell4[3].Count = 5;
    rs.gSikakuSyokuinData.Total47[1] = 6;
    EXPECT_EQ(data(4, 21), "3");
    EXPECT_EQ(data(4, 46), "4");
    EXPECT_EQ(data(4, 20), "5");
    EXPECT_EQ(data(4, 56), "6");
    EXPECT_EQ(data(4, 57, true), "");

    rs.gBetuData.NinteiDate[9] = "H19/09/28";
    rs.gBetuData.Bukyoku[9] = "部局";
    EXPECT_EQ(data(10, 3, false, 1, 10), "平成19年9月28日");
    EXPECT_EQ(data(10, 4, false, 1, 10), "H19年9月28日");
    EXPECT_EQ(data(10, 5, false, 1, 10), "H19/9/28");
    EXPECT_EQ(data(10, 1, false, 1, 10), "部局");
    EXPECT_EQ(data(10, 1, false, 1, 11), "");
    EXPECT_EQ(data(10, 3, false, 1, 1), "");

    rs.gTaxData.SeikyuDate = {"令和", 7, 4, 1};
    EXPECT_EQ(data(20, 0), "7");
    EXPECT_EQ(data(20, 3), "07");
    EXPECT_EQ(data(20, 5), "01");
    rs.gTaxData.Zeimoku[3] = "法人税";
    EXPECT_EQ(data(20, 13), "法人税");
    // The certificate's number and date, which the tax office fills in, print nothing while unset.
    for (int item : {14, 15, 16, 17, 18, 19, 20})
        EXPECT_EQ(data(20, item), "") << item;
    rs.gTaxData.SyomeiNo = 4021;
    rs.gTaxData.SyomeiDate = {"令和", 7, 6, 9};
    EXPECT_EQ(data(20, 14), "4021");
    EXPECT_EQ(data(20, 15), "7");
    EXPECT_EQ(data(20, 19), "06");

    rs.gKibouList[9].Code1[0] = "A";
    rs.gKibouList[9].Code10[2] = "C";
    EXPECT_EQ(data(5, 9), "A" + QString(38, ' ') + "C");
    rs.gSinseiData.Hiritu[5] = "5";
    EXPECT_EQ(data(5, 15), "5");
    EXPECT_EQ(data(5, 16), "");
}

// --- group 6 and check group 3: the office list -----------------------------------------------

TEST_F(PrintDataTest, OfficeListRowsAndMarks)
{
    setOffices(40);
    for (int i = 0; i < 40; ++i)
        rs.gEigyoList[i].Name = QString("営業所%1").arg(i + 1);
    // Page 3, start row 2, 15 rows per page: the 32nd office.
    EXPECT_EQ(data(6, 1, false, 3, 2, 15), "営業所32");
    EXPECT_EQ(data(6, 1, false, 4, 2, 15), "");
    // Without rows per page the first row prints on every page.
    EXPECT_EQ(data(6, 1, false, 7, 1, 0), "営業所1");
    EXPECT_EQ(data(6, 1, false, 2, 5, -10), "");

    EigyoData &e = rs.gEigyoList[0];
    e.Address[0] = "12345678901234567890";
    EXPECT_EQ(data(6, 6), "1234567890123456");
    EXPECT_EQ(data(6, 7), "7890");
    e.CityCode = "13101";
    EXPECT_EQ(data(6, 2), "13");
    EXPECT_EQ(data(6, 3), "101");
    e.Gyosyu[0] = "○";
    e.Gyosyu[1] = "　";
    e.Gyosyu[2] = " ";
    e.Gyosyu[28] = "13";
    e.Gyosyu[29] = "5";
    const QString marks = data(6, 11);
    EXPECT_EQ(marks.size(), 28);
    EXPECT_EQ(marks, "○" + QString(27, QChar(0x3000)));
    EXPECT_EQ(data(6, 12), "13 5" + QString(52, ' '));
    rs.gEigyoHeaderData.OtherName[2] = "備考";
    e.Other[2] = "その他三";
    EXPECT_EQ(data(6, 15), "その他三");

    // Check group 3: a permit mark of one blank is no permit; a sales area of one blank counts.
    EXPECT_EQ(check(3, 0), 255);
    EXPECT_EQ(check(3, 1), 255);
    EXPECT_EQ(check(3, 2), 0);
    e.Gyosyu[30] = " ";
    EXPECT_EQ(check(3, 30), 255);
    EXPECT_EQ(check(3, 31), 0);
    EXPECT_EQ(check(3, 56), 0);

    setOffices(20);
    rs.gEigyoList[10].Gyosyu[5] = "○";
    EXPECT_EQ(check(3, 5, 1, 10, 2), 255);
    for (int item = 0; item < 57; ++item)
        EXPECT_EQ(check(3, item, 1, 10, 3), 0) << item;
}

// --- groups 7 and 8: the joint venture --------------------------------------------------------

TEST_F(PrintDataTest, JointVentureItems)
{
    rs.gJVData.Syokuin[0].Kyu1[0] = "3";
    rs.gJVData.Syokuin[28].Kyu1[0] = "8";
    EXPECT_EQ(data(7, 0), "3");
    EXPECT_EQ(data(8, 0), "8");
    rs.gJVData.SyokuinTotal[0].Kyu1[0] = "11";
    rs.gJVData.SyokuinTotal[1].Total = "40";
    EXPECT_EQ(data(7, 28), "11");
    EXPECT_EQ(data(8, 550), "40");

    rs.gJVData.Keiei[0].Jikoshihon[0] = "1234567";
    EXPECT_EQ(data(7, 581), "1,234,567");
    EXPECT_EQ(data(7, 581, false, 1, 1, 0, kFrame), "1234567");
    EXPECT_EQ(data(7, 582), "");
    EXPECT_EQ(data(7, 582, true), "0");

    EXPECT_EQ(data(7, 580), "");
    EXPECT_EQ(data(7, 580, true), "0");
    EXPECT_EQ(data(7, 580, true, 1, 1, 0, kFrame), "0");
    rs.gJVData.HeikinKanko = 98765;
    EXPECT_EQ(data(8, 580), "98,765");

    EXPECT_EQ(data(7, 1), "");
    EXPECT_EQ(data(7, 1, true), "0");
    rs.gJVData.Note4[1] = "W点";
    EXPECT_EQ(data(8, 612), "W点");
    EXPECT_EQ(data(7, 612, true), "0");
    EXPECT_EQ(data(7, 613, true), "");
    rs.gJVData.Syokuin[27].Sonota[5] = "9";
    EXPECT_EQ(data(7, 17 * 29 + 27), "9");
}

// --- group 9: the change notification --------------------------------------------------------

TEST_F(PrintDataTest, ChangeNotificationRowsAndDates)
{
    rs.gHenkouData.Row[0].HenkouDate = "H19/09/28";
    const struct { int item; const char *text; } row1[] = {
        {53, "平"}, {63, "平成"}, {73, "H"}, {83, "H."}, {93, "19"}, {103, "9"}, {113, "28"},
        {123, "19.09.28"}, {133, "19年09月28日"},
    };
    for (const auto &c : row1)
        EXPECT_EQ(data(9, c.item), QString::fromUtf8(c.text)) << c.item;

    EXPECT_EQ(data(9, 84), "  ");
    EXPECT_EQ(data(9, 124), QString(8, ' '));
    EXPECT_EQ(data(9, 134), "  　  　  　");
    EXPECT_EQ(data(9, 54), "");

    rs.gHenkouData.TodokeDate.Day = 0;
    EXPECT_EQ(data(9, 2), "");
    EXPECT_EQ(data(9, 2, true), "0");
    EXPECT_EQ(data(9, 5), "");
    EXPECT_EQ(data(9, 5, true), "0");
    rs.gHenkouData.GyosyaCode = "000123";
    EXPECT_EQ(data(9, 15), "123");
    rs.gSinseiData.ApfPlace = "知事殿";
    EXPECT_EQ(data(9, 6), "知事殿");
    rs.gHenkouData.Row[9].Other[1] = "他";
    EXPECT_EQ(data(9, 162), "他");
    rs.gHenkouData.Tenpu = "添付";
    EXPECT_EQ(data(9, 163), "添付");

    // A change date written with 平成 after the era ended prints in 令和.
    rs.gHenkouData.Row[1].HenkouDate = "H31/05/01";
    EXPECT_EQ(data(9, 64), "令和");
    EXPECT_EQ(data(9, 74), "H");

    rs.gHenkouData.Item[7] = -1;
    EXPECT_EQ(check(4, 7), 255);
    EXPECT_EQ(check(4, 6), 0);
    EXPECT_EQ(check(4, 11), 0);
}

// --- groups 11-19 and check groups 5-13: the staff roster --------------------------------------

TEST_F(PrintDataTest, StaffListsFollowDisplayOrderAndMarks)
{
    addStaff("A");
    addStaff("B", "○");
    addStaff("C", "○");
    EXPECT_EQ(data(12, 1, false, 1, 1, 0), "B");
    EXPECT_EQ(data(12, 1, false, 1, 2, 0), "C");
    EXPECT_EQ(data(12, 1, false, 1, 3, 0), "");
    rs.gMeiboList[1].Sex = "女";
    EXPECT_EQ(check(6, 5, 1, 0, 1), 255);
    EXPECT_EQ(check(6, 4, 1, 0, 1), 0);

    rs.gMeiboOrder = {2, 0, 1};
    EXPECT_EQ(data(11, 1), "C");
    // Without rows per page the first row prints on every page.
    EXPECT_EQ(data(11, 1, false, 5, 1, 0), "C");
    EXPECT_EQ(data(11, 1, false, 2, 1, 3), "");
    rs.gMeiboList[2].Jokin = 2;
    EXPECT_EQ(check(5, 15), 255);
    EXPECT_EQ(check(5, 14), 0);

    // Any mark that is not empty makes a member, in the data, the checks and the page count alike.
    rs.gMeiboList[0].Bunrui[0] = "✓";
    EXPECT_EQ(data(12, 1, false, 1, 1, 0), "C");
    EXPECT_EQ(data(12, 1, false, 1, 2, 0), "A");
    EXPECT_EQ(check(6, 6, 2, 0, 1), 255);
    rs.gMeiboList[0].Bunrui[7] = " ";
    EXPECT_EQ(data(16, 1), "A");
    // The row's member is A, but a mark of one space is no 事務 tick.
    EXPECT_EQ(check(10, 1 + 9, 1), 0);
    rs.gMeiboList[0].Sex = "男";
    EXPECT_EQ(check(10, 4, 1), 255);
}

TEST_F(PrintDataTest, ClassificationTicksNeedAMarkOtherThanSpaces)
{
    addStaff("A");
    // Check items 6-13 read Bunrui 0-3, 7, 4-6 of the row's member; a mark of spaces is no tick.
    const int flagOfItem[8] = {0, 1, 2, 3, 7, 4, 5, 6};
    const struct { const char *mark; int ticked; } marks[] = {
        {"○", 255}, {"x", 255}, {" ○ ", 255}, {"", 0}, {" ", 0}, {"   ", 0},
    };
    for (int item = 6; item <= 13; ++item) {
        for (const auto &c : marks) {
            rs.gMeiboList[0].Bunrui = {};
            rs.gMeiboList[0].Bunrui[flagOfItem[item - 6]] = QString::fromUtf8(c.mark);
            EXPECT_EQ(check(5, item), c.ticked) << item << " '" << c.mark << "'";
        }
    }
    // The blank mark still makes the record a member of its sub-list, whose rows it fills.
    rs.gMeiboList[0].Bunrui = {};
    rs.gMeiboList[0].Bunrui[0] = " ";
    EXPECT_EQ(data(12, 1), "A");
    EXPECT_EQ(check(6, 6), 0);
    EXPECT_EQ(check(6, 4), 0);
}

TEST_F(PrintDataTest, StaffItems)
{
    addStaff("山田");
    MeiboRecord &m = rs.gMeiboList[0];
    m.Name = {"山田", "太郎", "ヤマダ", "タロウ"};
    EXPECT_EQ(data(11, 5), "山田太郎");
    EXPECT_EQ(data(11, 6), "山田 太郎");
    EXPECT_EQ(data(11, 3), "ﾔﾏﾀﾞ");
    EXPECT_EQ(data(11, 8), "ﾔﾏﾀﾞ ﾀﾛｳ");

    m.SikakuCode = {5, 0, 112, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(data(11, 37), "005   112" + QString(21, ' '));
    EXPECT_EQ(data(11, 38), "005");
    EXPECT_EQ(data(11, 39), "   ");
    m.GyosyuCode = {3, 0};
    EXPECT_EQ(data(11, 48), "03  ");

    // An empty birth date.
    EXPECT_EQ(data(11, 13), "  　  　  　");
    EXPECT_EQ(data(11, 15), QString(8, ' '));
    EXPECT_EQ(data(11, 12), "  ");
    for (int item = 0; item < 4; ++item)
        EXPECT_EQ(check(5, item), 0);
    m.BirthDate = "S45/01/02";
    const char *birth[] = {"昭", "昭和", "S", "S.", "45年01月02日", "45年1月2日", "45.01.02", "45.1.2",
                           "45", "45", "01", "1", "02", "2"};
    for (int p = 0; p < 14; ++p)
        EXPECT_EQ(data(11, 9 + p), QString::fromUtf8(birth[p])) << p;
    EXPECT_EQ(check(5, 2), 255);
    EXPECT_EQ(check(5, 3), 0);

    // A licence with an empty date takes the licence fillers.
    EXPECT_EQ(data(11, 61), "        ");
    m.MenkyoName[4] = "第五免許";
    m.MenkyoDate[4] = "R02/10/05";
    EXPECT_EQ(data(11, 116), "第五免許");
    EXPECT_EQ(data(11, 121), "02年10月05日");
    EXPECT_EQ(data(11, 118), "令和");

    EXPECT_EQ(data(11, 147), "");
    EXPECT_EQ(check(5, 14), 0);
    EXPECT_EQ(check(5, 15), 0);
    m.Jokin = 1;
    EXPECT_EQ(data(11, 147), "常勤");
    m.Other[9] = "10年";
    m.Other[0] = "一";
    EXPECT_EQ(data(11, 149), "10年");
    EXPECT_EQ(data(11, 150), "一");
    m.Bunrui[6] = "○";
    EXPECT_EQ(data(11, 145), "○");

    for (int i = 0; i < 4; ++i)
        addStaff(QString("x%1").arg(i));
    EXPECT_EQ(data(11, 159, false, 3, 1, 2), "3");
    EXPECT_EQ(data(11, 159, false, 4, 1, 2), "");
}

// --- the eras of dates printed in parts ----------------------------------------------------------

// Each era item gives the era its date is stored in. A date kept in parts whose era is not stored is
// shown under today's era by its window and prints so; a date text that is empty prints nothing.
TEST_F(PrintDataTest, DatesInPartsPrintTheEraTheyAreStoredIn)
{
    platform::clock::ScopedFixedClock today(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
    struct Item {
        int group, item;
        EraDate *parts;  // a date kept in parts, or
        QString *text;   // a date text
    } const items[] = {
        {0, 77, &rs.gSinseiData.KumiaiDate, nullptr},     {0, 78, &rs.gSinseiData.ShinseiDate, nullptr},
        {9, 164, &rs.gHenkouData.TodokeDate, nullptr},    {9, 165, &rs.gHenkouData.NinteiDate, nullptr},
        {20, 22, &rs.gTaxData.SeikyuDate, nullptr},       {20, 23, &rs.gTaxData.SyomeiDate, nullptr},
        {21, 76, nullptr, &rs.gKihonData.Dates[0]},       {21, 77, nullptr, &rs.gKihonData.Dates[1]},
        {21, 78, nullptr, &rs.gKihonData.Dates[5]},       {21, 79, nullptr, &rs.gKihonData.Dates[3]},
        {21, 80, nullptr, &rs.gKihonData.KyokaDate},
    };
    for (const Item &i : items) {
        SCOPED_TRACE(testing::Message() << "group " << i.group << " item " << i.item);
        for (const char *era : {"昭和", "平成", "令和"}) {
            if (i.parts)
                *i.parts = {QString::fromUtf8(era), 23, 12, 3};
            else
                *i.text = QString::fromUtf8(era) + QStringLiteral("23年12月03日");
            EXPECT_EQ(data(i.group, i.item), QString::fromUtf8(era));
        }
        if (i.parts) {
            *i.parts = {QString(), 8, 4, 1};
            EXPECT_EQ(data(i.group, i.item), QStringLiteral("令和"));
        } else {
            i.text->clear();
            EXPECT_EQ(data(i.group, i.item), QString());
        }
    }
}

// --- group 21, 22 and check group 15: company profile and agent --------------------------------

TEST_F(PrintDataTest, CompanyProfileItems)
{
    rs.gKihonData.Dates[5] = "平成19年04月01日";
    EXPECT_EQ(data(21, 7), "19");
    EXPECT_EQ(data(21, 8), "4");
    EXPECT_EQ(data(21, 9), "1");
    EXPECT_EQ(data(21, 1), "");
    rs.gKihonData.KyokaDate = "平成19年04月01日";
    EXPECT_EQ(data(21, 27), "19");
    EXPECT_EQ(data(21, 28), "4");
    EXPECT_EQ(data(21, 29), "1");
    EXPECT_EQ(data(21, 28, false, 1, 1, 0, kFrame), "04");
    EXPECT_EQ(data(21, 29, false, 1, 1, 0, kFrame), "01");
    EXPECT_EQ(data(21, 27, false, 1, 1, 0, kFrame), "19");

    const struct { const char *code; const char *pref; } prefectures[] = {
        {"13", "東京都"}, {"00", ""}, {"52", "北海道"}, {"47", "沖縄県"}, {"48", ""}, {"", ""}, {"x", ""}, {"1", "北海道"},
    };
    for (const auto &c : prefectures) {
        rs.gKihonData.KyokaNo[0] = QString::fromUtf8(c.code);
        EXPECT_EQ(data(21, 24), QString::fromUtf8(c.pref)) << c.code;
    }

    EXPECT_EQ(data(21, 15), "");
    rs.gKihonData.Zip = {"100", "0001"};
    EXPECT_EQ(data(21, 15), "100 - 0001");
    EXPECT_EQ(data(22, 0), " - ");
    EXPECT_EQ(data(22, 0, false, 1, 1, 0, kFrame), "-");

    rs.gKyokaGyoshuData.Kind[0] = 1;
    rs.gKyokaGyoshuData.Kind[7] = 1;
    EXPECT_EQ(data(21, 69), "土,電");
    rs.gKyokaGyoshuData.Kind[13] = 2;
    EXPECT_EQ(data(21, 69), "土,電,しゅ");

    context.docuMaker.TelLNo = "5678";
    context.docuMaker.FaxLNo = "1111";
    EXPECT_EQ(data(22, 10), "5678");
    EXPECT_EQ(data(22, 15), "1111");
    EXPECT_EQ(data(22, 8), "5678");
    context.docuMaker.Other = {"url", "他", "第1号"};
    EXPECT_EQ(data(22, 7), "第1号");
    EXPECT_EQ(data(22, 19), "url");
    EXPECT_EQ(data(22, 21), "");

    rs.gKessankiData.KiNo[0] = "45";
    EXPECT_EQ(data(21, 0), "45");
    rs.gKihonOtherData.Other[6] = "その他十";
    EXPECT_EQ(data(21, 66), "その他十");
    rs.gRegisteredAddressData.AddressKana2 = "カナ";
    EXPECT_EQ(data(21, 68), "カナ");
    rs.gKihonData.Address = {"東京都", "千代田区", "一丁目"};
    EXPECT_EQ(data(21, 20), "東京都千代田区");
    EXPECT_EQ(data(21, 56), "一丁目");
}

TEST_F(PrintDataTest, PermitDateRowsOnAKind13Sheet)
{
    rs.gKyokaGyoshuData.Kind[0] = 1;
    rs.gKyokaGyoshuData.Date[0] = "平成20年05月01日";
    rs.gKyokaGyoshuData.Kind[13] = 2;
    rs.gKyokaGyoshuData.Date[13] = "平成20年05月01日";
    rs.gKyokaGyoshuData.Kind[1] = 1;
    rs.gKyokaGyoshuData.Date[1] = "令和02年06月01日";
    kyokaRows = mdlDtFunction::BuildKyokaRows(rs.gKyokaGyoshuData);
    rs.gKihonData.KyokaNo[0] = "40";
    rs.gKihonData.KyokaBango = "1234";

    EXPECT_EQ(data(21, 70, false, 1, 1), "平成");
    EXPECT_EQ(data(21, 71, false, 1, 1), "20");
    EXPECT_EQ(data(21, 72, false, 1, 2), "6");
    EXPECT_EQ(data(21, 74, false, 1, 1), "(土)");
    EXPECT_EQ(data(21, 75, false, 1, 1), "(しゅ)");
    EXPECT_EQ(data(21, 74, false, 1, 2), "(建)");
    EXPECT_EQ(data(21, 74, false, 2, 1), "");
    EXPECT_EQ(data(21, 74, false, 1, 3), "");

    // The permit items print only on a column with work types.
    EXPECT_EQ(data(21, 26, false, 1, 2, 0, kDataField, 13), "1234");
    EXPECT_EQ(data(21, 26, false, 2, 1, 0, kDataField, 13), "");
    EXPECT_EQ(data(21, 24, false, 1, 1, 0, kDataField, 13), "福岡県");
    EXPECT_EQ(data(21, 26, false, 2, 1, 0, kDataField, 1), "1234");

    // Check group 15 on a kind-13 sheet.
    EXPECT_EQ(check(15, 6, 1, 0, 1, 13), 255);
    EXPECT_EQ(check(15, 7, 2, 0, 1, 13), 0);
    EXPECT_EQ(check(15, 6, 1, 0, 5, 13), 255);
    EXPECT_EQ(check(15, 1, 1, 0, 1, 13), 255);
    EXPECT_EQ(check(15, 0, 1, 0, 1, 13), 0);
    EXPECT_EQ(check(15, 0, 1, 0, 2, 13), 255);
    rs.gKihonData.KyokaNo[0].clear();
    EXPECT_EQ(check(15, 0, 1, 0, 9, 13), 255);
    EXPECT_EQ(check(15, 0, 1, 0, 9, 1), 0);

    // A third date leaves the second column of page 2 empty: every choice of it reads as in a
    // missing column, so a form that strikes out what does not apply strikes nothing there.
    rs.gKyokaGyoshuData.Kind[7] = 1;
    rs.gKyokaGyoshuData.Date[7] = "令和05年09月01日";
    kyokaRows = mdlDtFunction::BuildKyokaRows(rs.gKyokaGyoshuData);
    rs.gKihonData.KyokaNo[0] = "40";
    for (int item : {0, 1, 6, 7})
        EXPECT_EQ(check(15, item, 2, 0, 2, 13), 255) << item;
    EXPECT_EQ(check(15, 6, 1, 0, 2, 13), 255);
    EXPECT_EQ(check(15, 7, 1, 0, 2, 13), 0);
    EXPECT_EQ(check(15, 0, 1, 0, 2, 13), 0);
}

TEST_F(PrintDataTest, CompanyProfileChecks)
{
    const struct { const char *code; int minister, governor, ministerPermit, governorPermit; } codes[] = {
        {"00", 255, 0, 255, 0}, {"40", 0, 255, 0, 255}, {"", 0, 0, 0, 0}, {"7x", 0, 255, 0, 255}, {"x", 255, 0, 255, 0},
    };
    for (const auto &c : codes) {
        rs.gKihonData.KyokaNo[0] = QString::fromUtf8(c.code);
        EXPECT_EQ(check(15, 0), c.minister) << c.code;
        EXPECT_EQ(check(15, 1), c.governor) << c.code;
        EXPECT_EQ(check(15, 2), c.ministerPermit) << c.code;
        EXPECT_EQ(check(15, 3), c.governorPermit) << c.code;
    }
    EXPECT_EQ(check(15, 4), 0);
    EXPECT_EQ(check(15, 5), 0);
    rs.gKihonData.KyokaKind = {1, 0};
    EXPECT_EQ(check(15, 4), 255);
    EXPECT_EQ(check(15, 5), 0);
    EXPECT_EQ(check(15, 8), 0);
}

// --- check groups 0, 1, 2, 14 ------------------------------------------------------------------

TEST_F(PrintDataTest, ApplicationAndCompanyRelationChecks)
{
    rs.gSinseiData.ShinseiKubun = {-1, 0, 0};
    EXPECT_EQ(check(0, 0), 255);
    EXPECT_EQ(check(0, 1), 0);
    EXPECT_EQ(check(0, 2), 0);
    rs.gSinseiData.Gaishi[1] = -1;
    EXPECT_EQ(check(0, 4), 255);
    EXPECT_EQ(check(0, 3), 0);
    // A flag that holds another non-zero value is not True.
    rs.gSinseiData.Gaishi[2] = 1;
    EXPECT_EQ(check(0, 5), 0);
    EXPECT_EQ(check(0, 6), 0);

    rs.gSinseiData.Check(0, 0) = -1;
    rs.gSinseiData.Check(0, 1) = -1;
    rs.gSinseiData.Check(28, 22) = -1;
    EXPECT_EQ(check(1, 0), 255);
    EXPECT_EQ(check(1, 29), 0);
    EXPECT_EQ(check(1, 30), 255);
    EXPECT_EQ(check(1, 31), 0);
    EXPECT_EQ(check(1, 667), 255);
    EXPECT_EQ(check(1, 668), 0);

    rs.gGyotaiData.OyaKosei[1] = 1;
    rs.gGaitouUmu = {0, 1};
    EXPECT_EQ(check(2, 1), 255);
    EXPECT_EQ(check(2, 0), 0);
    EXPECT_EQ(check(2, 2), 0);
    EXPECT_EQ(check(14, 0), 255);
    // The group is taken modulo 256; 16 and beyond mean nothing.
    EXPECT_EQ(check(256 + 14, 0), 255);
    EXPECT_EQ(check(16, 0), 0);
}

// --- group 23 ----------------------------------------------------------------------------------

TEST_F(PrintDataTest, SpecialInputCells)
{
    cells.setText(1, 1, "A1");
    cells.setText(27, 3, "AA3");
    cells.setText(2, 42, "B42");
    EXPECT_EQ(data(23, 0, false, 1, 1, 0, kDataField, 1, "A1"), "A1");
    EXPECT_EQ(data(23, 0, false, 1, 1, 0, kDataField, 1, "aa3"), "AA3");
    EXPECT_EQ(data(23, 0, false, 3, 1, 0, kDataField, 1, "B2P20"), "B42");
    EXPECT_EQ(data(23, 0, false, 3, 1, 0, kDataField, 1, "b2p20"), "B42");
    EXPECT_EQ(data(23, 0, false, 1, 1, 0, kDataField, 1, "A0"), "");
    EXPECT_EQ(data(23, 0, false, 2, 1, 0, kDataField, 1, "A0"), "");
    // Row 0 stepped by 21 rows: nothing on page 1, row 42 on page 3.
    EXPECT_EQ(data(23, 0, false, 1, 1, 0, kDataField, 1, "B0P21"), "");
    EXPECT_EQ(data(23, 0, false, 3, 1, 0, kDataField, 1, "B0P21"), "B42");
    EXPECT_EQ(data(23, 0, false, 1, 1, 0, kDataField, 1, "AE1"), "");
    EXPECT_EQ(data(23, 0, false, 1, 1, 0, kDataField, 1, ""), "");
    EXPECT_EQ(data(23, 0, false, 1, 1, 0, kDataField, 1, "A501"), "");
}

// --- hostile layouts ---------------------------------------------------------------------------

TEST_F(PrintDataTest, HostileReferencesResolveToEmptyTexts)
{
    // Records with something in every list so that a stray index would find data to read.
    rs.gSinseiData.ShinseiKubun[0] = -1;
    setOffices(3);
    for (auto &e : rs.gEigyoList)
        e.Name = "営業所";
    addStaff("A", "○");
    rs.gKojiUtiCount = 1;
    rs.gKojiUtiList.resize(1);
    rs.gKojiUtiOtherList.resize(1);
    rs.gTeiList = {{-1, "X", "Y"}};
    context.currentSheetKind = 12;
    kyokaRows.append(KyokaDateRow{{"平成01年01月08日", ""}, {"(土)", ""}, {"", ""}});
    cells.setText(1, 1, "cell");

    // The last item each group resolves; anything beyond it is empty.
    const int lastItem[24] = {76, 277, 463, 26, 56, 15, 15, 612, 612, 163, 6, 159, 159, 159, 159, 159, 159, 159, 159,
                              159, 21, 75, 20, 0};
    const int farItems[] = {INT_MIN, -100000, -1, 700, 100000, INT_MAX};
    const int rows[] = {INT_MIN, -5, 0, 1, 2, 1000000, INT_MAX};
    const int pages[] = {INT_MIN, -1, 0, 1, 2, 32767, INT_MAX};
    for (int group = -3; group <= 300; ++group) {
        const bool known = group >= 0 && group <= 23;
        for (int item : farItems) {
            if (known && item >= 0 && item <= lastItem[group])
                continue;
            for (int target : {kDataField, kFrame})
                EXPECT_EQ(data(group, item, true, 1, 1, 0, target), "") << group << " " << item;
        }
        if (!known) {
            EXPECT_EQ(data(group, 0, true), "") << group;
        }
    }
    // Rows and pages far out of range, and negative rows per page, never read past a record.
    for (int group = 0; group <= 23; ++group) {
        for (int item = -1; item <= lastItem[group] + 1; item += item < 2 || item >= lastItem[group] - 1 ? 1 : 13) {
            for (int startRow : rows) {
                for (int pageRows : {INT_MIN, -10, 0, 20, INT_MAX}) {
                    for (int page : pages)
                        data(group, item, false, page, startRow, pageRows, kDataField, 13, "A1P2147483647");
                }
            }
        }
    }
    const int listGroups[] = {6, 11, 12, 19};
    for (int group : listGroups) {
        for (int item = 0; item <= 15; ++item) {
            EXPECT_EQ(data(group, item, false, 1, 1000000, 0), "") << group;
            EXPECT_EQ(data(group, item, false, 2, 5, -10), "") << group;
            EXPECT_EQ(data(group, item, false, INT_MAX, 1, INT_MAX), "") << group;
            EXPECT_EQ(data(group, item, false, INT_MIN, 1, 1), "") << group;
        }
    }
    EXPECT_EQ(data(3, 18, false, 1, INT_MIN), "");
    EXPECT_EQ(data(10, 1, false, 1, INT_MAX), "");
    EXPECT_EQ(data(21, 74, false, INT_MIN, 1), "");
    EXPECT_EQ(data(21, 74, false, 1, INT_MIN), "");
    EXPECT_EQ(data(0, 12, false, INT_MIN), "");
    EXPECT_EQ(data(2, 14, false, INT_MAX), "");
    EXPECT_EQ(data(23, 0, false, INT_MAX, 1, 0, kDataField, 1, "A1P2147483647"), "");

    for (int group = -3; group <= 300; ++group) {
        for (int item : farItems) {
            for (int startRow : rows) {
                for (int page : pages)
                    EXPECT_EQ(check(group, item, startRow, 7, page, 1), 0) << group << " " << item;
            }
        }
    }
    for (int group : {3, 5, 6, 13}) {
        EXPECT_EQ(check(group, 0, 1000000, 0, 1), 0);
        EXPECT_EQ(check(group, 0, 5, -10, 2), 0);
    }
    // Group 15's permit-date items count a missing row as ticked, as the form expects.
    EXPECT_EQ(check(15, 6, INT_MIN, 0, INT_MAX), 255);
}

TEST_F(PrintDataTest, StaffOrderNamingNoRecordPrintsNothing)
{
    addStaff("A", "○");
    addStaff("B", "○");
    rs.gMeiboOrder = {5, 1};
    EXPECT_EQ(data(11, 1, false, 1, 1), "");
    EXPECT_EQ(data(11, 1, false, 1, 2), "B");
    // The unreadable position still takes its row in a sub-list.
    EXPECT_EQ(data(12, 1, false, 1, 1), "");
    EXPECT_EQ(data(12, 1, false, 1, 2), "B");
    rs.gMeiboOrder = {0};
    EXPECT_EQ(data(11, 1, false, 1, 2), "");
}

TEST_F(PrintDataTest, MissingRecordsGiveEmptyTexts)
{
    PrintDataContext empty;
    for (int group = 0; group <= 23; ++group) {
        for (int item = 0; item <= 700; item += 7) {
            if (group != 22) {
                EXPECT_EQ(GetPrintData(empty, 0, kDataField, group, item, "A1", 1, 1, true, 1, 1), "") << group;
            }
        }
    }
    for (int group = 0; group <= 15; ++group)
        EXPECT_EQ(GetCheckData(empty, group, 0, 1, 1, 1, 13), 0) << group;
}

TEST_F(PrintDataTest, ItemNamesCoverEveryResolvedItem)
{
    for (auto &name : rs.gSinseiData.OtherName)
        name = "その他";
    rs.gSinseiData.OtherName[9] = "その他10";
    rs.gEigyoHeaderData.OtherName = {"備考", "その他2", "その他3"};
    rs.gHenkouData.OtherName = {"その他１", "その他２"};
    for (auto &name : rs.gMeiboOtherNames)
        name = "その他";
    rs.gMeiboOtherNames[9] = "経験年数";
    rs.gMeiboOtherNames[0] = "その他1";
    const int counts[24] = {79, 278, 464, 27, 57, 12, 16, 613, 613, 166, 7, 160, 160, 160, 160, 160, 160, 160, 160,
                            160, 24, 81, 21, 0};
    for (int group = 0; group < 24; ++group) {
        const QStringList names = DataItemNames(context, group);
        EXPECT_EQ(names.size(), counts[group]) << group;
        for (int i = 0; i < names.size(); ++i)
            EXPECT_FALSE(names[i].isEmpty()) << group << " item " << i;
    }
    EXPECT_TRUE(DataItemNames(context, 24).isEmpty());
    EXPECT_EQ(DataItemNames(context, 0)[76], "その他10");
    EXPECT_EQ(DataItemNames(context, 6)[13], "備考");
    EXPECT_EQ(DataItemNames(context, 9)[143], "1:その他１");
    EXPECT_EQ(DataItemNames(context, 9)[162], "10:その他２");
    EXPECT_EQ(DataItemNames(context, 9)[163], "変更事項に係る添付書類");
    // The eras of dates printed in parts come after the items layouts already number.
    EXPECT_EQ(DataItemNames(context, 0)[78], "年号:申請日");
    EXPECT_EQ(DataItemNames(context, 9)[165], "年号:通知書の認定年月日");
    EXPECT_EQ(DataItemNames(context, 20)[23], "年号:証明日");
    EXPECT_EQ(DataItemNames(context, 21)[75], "許可を受けている業種:特定:福岡県");
    EXPECT_EQ(DataItemNames(context, 21)[80], "年号:許可年月日");
    EXPECT_EQ(DataItemNames(context, 11)[149], "経験年数");
    EXPECT_EQ(DataItemNames(context, 11)[150], "その他1");
    EXPECT_EQ(DataItemNames(context, 11)[159], "ページ");
    EXPECT_EQ(DataItemNames(context, 7)[0], "1級①:01土木一式");
    EXPECT_EQ(DataItemNames(context, 8)[17 * 29 + 28], "その他計:合計");
    EXPECT_EQ(DataItemNames(context, 2)[14 + 13 * 14 + 9], "しゅ:⑩年間平均完成工事高");
    EXPECT_EQ(DataItemNames(context, 1)[219], "29:申請を希望する部局 01-22");

    const int checkCounts[16] = {6, 668, 3, 56, 8, 16, 16, 16, 16, 16, 16, 16, 16, 16, 1, 8};
    for (int group = 0; group < 16; ++group) {
        const QStringList names = CheckItemNames(group);
        EXPECT_EQ(names.size(), checkCounts[group]) << group;
        for (const QString &n : names)
            EXPECT_FALSE(n.isEmpty()) << group;
    }
    EXPECT_EQ(CheckItemNames(1)[667], "29:申請を希望する部局 22");
    EXPECT_EQ(CheckItemNames(3)[9], "タ:建設業許可業種");
    EXPECT_TRUE(CheckItemNames(16).isEmpty());
}

}  // namespace

#include "layout/CDesignSheets.h"
#include "shell/MdlRegistory.h"

namespace {

TEST(PrintDataGlobals, CurrentSheetDecidesTheDestinationItems)
{
    RecordSet saved = gRecordSet;
    // Start from empty records: tests before this one may have left theirs in the current set.
    gRecordSet = RecordSet{};
    gRecordSet.gSinseiData.Shinseisaki = "本店";
    gRecordSet.gTeiList = {{-1, "支店", "支店長"}};
    CDesignSheets &sheets = gDesignSheets();
    auto sheet = sheets.Add(nullptr, 0, "提出先テスト", "提出先テスト");
    sheet->MainShNo = 12;
    QString current = "提出先テスト";
    gPrintDataSettings.currentSheetName = &current;

    EXPECT_EQ(mdlGetData::GetPrintData(0, 2, 0, 12, QString(), 1, 0, false, 1, 12), "支店");
    sheet->MainShNo = 0;
    EXPECT_EQ(mdlGetData::GetPrintData(0, 2, 0, 12, QString(), 1, 0, false, 1, 12), "本店");
    const bool nashi = gAppOptions.PrtNashiMode;
    gAppOptions.PrtNashiMode = true;
    EXPECT_EQ(mdlGetData::GetPrintData(0, 2, 0, 48, QString(), 1, 0, false, 1, 0), "なし");
    gAppOptions.PrtNashiMode = false;
    EXPECT_EQ(mdlGetData::GetPrintData(0, 2, 0, 48, QString(), 1, 0, false, 1, 0), "");
    gAppOptions.PrtNashiMode = nashi;
    current = "ないシート";
    EXPECT_EQ(sheetKindOf(current), -1);
    EXPECT_EQ(mdlGetData::GetPrintData(0, 2, 0, 12, QString(), 1, 0, false, 1, 12), "支店");

    gPrintDataSettings.currentSheetName = nullptr;
    sheets.Remove(QString("提出先テスト"));
    gRecordSet = saved;
}

}  // namespace
