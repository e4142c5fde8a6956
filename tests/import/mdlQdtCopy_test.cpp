/*
 * Tests the step that copies a sibling program's records (gQdtRecords) into this program's own
 * global data. The per-item copiers (CopyKihon, CopySinsei, CopyEigyo, CopyHenkou, CopyMeibo,
 * CopyJV) are called alone, and ApplySelection runs a whole QdtImportSelection and returns an
 * ImportOutcome with a completion message. All the data are shared globals, so each test first
 * resets them with mdlInitialize::InitAllData, and often with a fresh QdtRecordSet, before it
 * fills the sibling's fields. The checks cover where each item lands, how the roster grows and
 * where it stops, empty staff records, and the joint-venture sheets. They also cover figures that
 * fall outside their cells: these keep the stored text and are named in the message.
 */
#include "data/mdlData2007FileIO.h"
#include "data/mdlInitialize.h"
#include "import/ImportFixture.h"
#include "import/mdlQdtCopy.h"
#include "platform/ProgramFolder.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QtEndian>
#include <functional>
#include <limits>
#include <type_traits>

using CopyTest = ImportTest;

namespace {

// Tests start from this selection and tick only the items they check. MeiboSel 1 picks the full
// staff list, and 0 picks the technical list (see the check lambda below).
QdtImportSelection nothingTicked()
{
    // A default-constructed selection: the name of this helper says that no item is ticked in it.
    QdtImportSelection s;
    // Set so that a test which ticks roster items reads the full list unless it sets MeiboSel
    // itself.
    s.MeiboSel = 1;
    return s;
}

// The number, surname and remark all carry n, so a test can see which source row landed in which
// roster record. For example, member(12) has SyokuinNo "12", and after copying the roster shows it
// as "0012".
MeiboRecord member(int n)
{
    // A default-constructed record, so every field this helper does not set keeps its default.
    MeiboRecord m;
    m.SyokuinNo = QString::number(n);
    // Only the surname varies with n. The other three name parts are the same for every member.
    m.Name = {QStringLiteral("姓%1").arg(n), QStringLiteral("名"), QStringLiteral("セイ"), QStringLiteral("メイ")};
    m.SaiyoDate = QStringLiteral("R01/04/01");
    m.Biko = QStringLiteral("備考%1").arg(n);
    return m;
}

// A roster member with every field the technical list can give, and more.
MeiboRecord rosterMember(int n)
{
    // Starts from member(n) and adds the fields the technical list can also give.
    MeiboRecord m = member(n);
    // The day is padded to two digits: n = 3 gives "S40/01/03".
    m.BirthDate = QStringLiteral("S40/01/%1").arg(n, 2, 10, QLatin1Char('0'));
    // Every one of the ten codes holds n, so a code changed by a copy cannot go unnoticed.
    m.SikakuCode = {n, n, n, n, n, n, n, n, n, n};
    m.GyosyuCode = {n, n};
    m.SikakuNo = QStringLiteral("登録%1").arg(n);
    return m;
}

// One row of the technical list, with each field marked by its row so that a copied item can be
// traced.
QdtGijutsuRecord technicalMember(int row)
{
    // A default-constructed record, so every field not set here keeps its default.
    QdtGijutsuRecord r;
    // The surname carries the row and the other three name parts are fixed.
    r.Name = {QStringLiteral("技%1").arg(row), QStringLiteral("術"), QStringLiteral("ギ"), QStringLiteral("ジュツ")};
    // The day is row + 1, so row 0 still gives a day of "01".
    r.BirthDate = QStringLiteral("S50/02/%1").arg(row + 1, 2, 10, QLatin1Char('0'));
    // The first code is 100 + row and the other four are fixed at 2 to 5.
    r.SikakuCode = {qint16(100 + row), 2, 3, 4, 5};
    // The first work-type code is kept in the range 1 to 28. For example, row 27 gives 28 and row
    // 28 gives 1.
    r.GyosyuCode = {quint8(row % 28 + 1), 9};
    // The certificate number carries the row.
    r.SikakuNo = QStringLiteral("証%1").arg(row);
    return r;
}

// Sets the sibling's count and its list together, so that the two agree. Row i holds member(i +
// 1).
void siblingStaff(int count)
{
    // The count is set to the same number as the list's size below.
    gQdtRecords.gQdtMeiboCount = count;
    // The list is rebuilt at exactly count records.
    gQdtRecords.gQdtMeiboList = QList<MeiboRecord>(count);
    for (int i = 0; i < count; ++i)
        gQdtRecords.gQdtMeiboList[i] = member(i + 1);
}

}  // namespace

// A sibling address is cut into lines of 30 characters. Exactly 30 leaves the stored second line
// alone. 45 gives 30 and 15. 70 gives 30 and 30, and the last 10 are dropped.
TEST_F(CopyTest, AddressesSplitIntoTwoLines)
{
    // Resets the program's data before the cases.
    mdlInitialize::InitAllData();
    const QString thirty(30, u'あ');
    struct Case {
        QString address;
        QString first, second;
    } cases[] = {
        {thirty, thirty, QStringLiteral("元の2行目")},
        {thirty + QString(15, u'い'), thirty, QString(15, u'い')},
        {thirty + QString(30, u'い') + QString(10, u'う'), thirty, QString(30, u'い')},
    };
    // Each case checks whether the second line is replaced or kept.
    for (const Case &c : cases) {
        // The sibling's address for this case.
        gQdtRecords.gQdtBunseki[0].Address = c.address;
        // The stored lines are reset for each case, because that check depends on them.
        gEigyoList[0].Address = {QStringLiteral("元"), QStringLiteral("元の2行目")};
        // The change record gets the same stored lines as the office record.
        gHenkouData.Address = {QStringLiteral("元"), QStringLiteral("元の2行目")};
        // Copies the office record's address item (item 3).
        mdlQdtCopy::CopyEigyo(3);
        // Copies the change record's address item (item 1).
        mdlQdtCopy::CopyHenkou(1);
        // The first line is always the first 30 characters in these cases.
        EXPECT_EQ(gEigyoList[0].Address[0], c.first);
        // The second line is either the stored one or the next characters, depending on the case.
        EXPECT_EQ(gEigyoList[0].Address[1], c.second);
        // Both copies split the address the same way.
        EXPECT_EQ(gHenkouData.Address, gEigyoList[0].Address);
    }

    // The application's address is cut to 40 characters.
    gQdtRecords.gQdtBunseki[0].Address = QString(41, u'か');
    // The reading stays in index 0. Item 2 writes only index 1 and cuts it from 41 characters to
    // 40.
    gSinseiData.Address[0] = QStringLiteral("ヨミ");
    // Copies the application's address item.
    mdlQdtCopy::CopySinsei(2);
    // The address is cut to 40 characters.
    EXPECT_EQ(gSinseiData.Address[1], QString(40, u'か'));
    // The reading is left as it was.
    EXPECT_EQ(gSinseiData.Address[0], QStringLiteral("ヨミ"));
}

// Every item of the basic data, the application and the office record is copied, and selected
// fields are checked.
TEST_F(CopyTest, CompanyApplicationAndOfficeItemsLandInTheirFields)
{
    // Resets the program's data.
    mdlInitialize::InitAllData();
    // The sibling's basic data, filled in below.
    KihonData &k = gQdtRecords.gQdtKihonData;
    // Six dates are given. Only some of them reach gKihonData: index 5 (申請日) is not copied, as the
    // checks below show.
    k.Dates = {QStringLiteral("自"), QStringLiteral("至"), QStringLiteral("経審申請日"), QStringLiteral("利益処分"),
               QStringLiteral("予備"), QStringLiteral("申請日")};
    // The two permit-number parts.
    k.KyokaNo = {QStringLiteral("13"), QStringLiteral("20")};
    k.KyokaBango = QStringLiteral("654321");
    // Other[2] is copied, but Other[3] stays empty in gKihonData.
    k.Other[2] = QStringLiteral("その他3");
    k.Other[3] = QStringLiteral("その他4ではない");
    // A permit work-type kind, copied into gKyokaGyoshuData.
    gQdtRecords.gQdtKyokaGyoshuData.Kind[5] = 1;
    // gKihonOtherData receives its own text from the sibling's other-data record.
    gQdtRecords.gQdtKihonOtherData.Other[0] = QStringLiteral("その他4");
    // The last of the fiscal-period ends (index 14) also comes across.
    gQdtRecords.gQdtKessankiData.KessanTo[14] = QStringLiteral("最後の期末");
    // Runs items 0 to 17 in turn, one call each.
    for (int item = 0; item <= 17; ++item)
        mdlQdtCopy::CopyKihon(item);
    // The date items that are copied keep the sibling's text.
    EXPECT_EQ(gKihonData.Dates[2], QStringLiteral("経審申請日"));
    // Index 5 is not copied and stays empty.
    EXPECT_EQ(gKihonData.Dates[5], QString());
    // The profit-appropriation date is copied.
    EXPECT_EQ(gKihonData.Dates[3], QStringLiteral("利益処分"));
    // The second permit-number part is copied.
    EXPECT_EQ(gKihonData.KyokaNo[1], QStringLiteral("20"));
    // The permit number is copied.
    EXPECT_EQ(gKihonData.KyokaBango, QStringLiteral("654321"));
    // The permit work-type kind is copied.
    EXPECT_EQ(gKyokaGyoshuData.Kind[5], 1);
    // Other[2] is copied.
    EXPECT_EQ(gKihonData.Other[2], QStringLiteral("その他3"));
    // Other[3] is not copied and stays empty.
    EXPECT_EQ(gKihonData.Other[3], QString());
    // The other-data record gets its own text.
    EXPECT_EQ(gKihonOtherData.Other[0], QStringLiteral("その他4"));
    // The last fiscal-period end is copied.
    EXPECT_EQ(gKessankiData.KessanTo[14], QStringLiteral("最後の期末"));

    // The sibling's analysis record for the application and office items.
    QdtBunsekiData &b = gQdtRecords.gQdtBunseki[0];
    // The first part of the permit number.
    b.PermitA[0] = QStringLiteral("13");
    // The second part of the permit number, kept with its leading zero.
    b.PermitB[0] = QStringLiteral("012345");
    // The three telephone parts.
    b.Tel = {QStringLiteral("03"), QStringLiteral("1234"), QStringLiteral("5678")};
    // Counts[8] gives the application's total staff count (SyokuinSu).
    b.Counts[8] = 37;
    // The city code, copied as text.
    b.CityCode = 13101;
    // The second work-type flag. The office shows it as "○" in Gyosyu[1], and the unset first one
    // stays empty.
    gQdtRecords.gQdtShinsa[0].Flags[1] = 1;
    // Byte 4 of Years is the low byte of a little-endian 16-bit value (see setYears in the W
    // test). With byte 5 at 0, this reads as 12.
    gQdtRecords.gQdtShinsa[0].Years[4] = 12;
    // Runs application items 0 to 7.
    for (int item = 0; item <= 7; ++item)
        mdlQdtCopy::CopySinsei(item);
    // Runs office items 0 to 6.
    for (int item = 0; item <= 6; ++item)
        mdlQdtCopy::CopyEigyo(item);
    // The application's permit number keeps both parts.
    EXPECT_EQ(gSinseiData.KyokaNo[0], QStringLiteral("13"));
    EXPECT_EQ(gSinseiData.KyokaNo[1], QStringLiteral("012345"));
    // 12 years, from the two bytes set above.
    EXPECT_EQ(gSinseiData.EigyoNensu, QStringLiteral("12"));
    EXPECT_EQ(gSinseiData.SyokuinSu, QStringLiteral("37"));
    // The three telephone parts are joined with hyphens.
    EXPECT_EQ(gEigyoList[0].TelFax[0], QStringLiteral("03-1234-5678"));
    // The city code as text.
    EXPECT_EQ(gEigyoList[0].CityCode, QStringLiteral("13101"));
    // The first work-type flag is unset, so the field stays empty.
    EXPECT_EQ(gEigyoList[0].Gyosyu[0], QString());
    // The second work-type flag is set, so it shows "○".
    EXPECT_EQ(gEigyoList[0].Gyosyu[1], QStringLiteral("○"));
}

// Staff numbers of one to four digits are padded with zeros to four ("12" gives "0012", "-3" gives
// "-0003"). "0" becomes empty. Longer numbers and text that is not a number are kept as they are.
TEST_F(CopyTest, StaffNumbersAsTheRosterShowsThem)
{
    // Each pair is the sibling's text and the text the roster should show.
    const std::pair<const char *, const char *> cases[] = {
        {"12", "0012"}, {"0", ""}, {"12345", "12345"}, {"A-12", "A-12"}, {"", ""}, {"-3", "-0003"}};
    // The input is given in the failure trace.
    for (auto [in, out] : cases)
        EXPECT_EQ(mdlQdtCopy::FormatSyokuinNo(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

// The sibling's 80 staff replace and extend the 50-record roster in their own order, and the order
// list stays 0 to 79. The result survives a save and a reload.
TEST_F(CopyTest, TheRosterGrowsInOrderAndKeepsItThroughASave)
{
    // Resets the data. The roster starts at 50 records.
    mdlInitialize::InitAllData();
    ASSERT_EQ(gMeiboCount, 50);
    // A title on record 3 shows that copying overwrites it with the sibling's empty title.
    gMeiboList[3].Title = QStringLiteral("部長");
    // 80 sibling staff, so 30 more than the roster holds.
    siblingStaff(80);
    // Each of the 21 items returns true.
    for (int item = 0; item <= 20; ++item)
        EXPECT_TRUE(mdlQdtCopy::CopyMeibo(item, true));
    // The roster has grown to the sibling's count.
    ASSERT_EQ(gMeiboCount, 80);
    // One order entry per record.
    ASSERT_EQ(gMeiboOrder.size(), 80);
    // Each record keeps its sibling row's position.
    for (int i = 0; i < 80; ++i) {
        EXPECT_EQ(gMeiboOrder[i], i);
        EXPECT_EQ(gMeiboList[i].Biko, QStringLiteral("備考%1").arg(i + 1));
    }
    // Member 12 sits at index 11, padded to "0012".
    EXPECT_EQ(gMeiboList[11].SyokuinNo, QStringLiteral("0012"));
    EXPECT_EQ(gMeiboList[3].Title, QString());  // overwritten by the sibling's empty title

    // A new folder for the saved file.
    const QString path = QDir(testsupport::TestEnvironment::freshFolder()).filePath(QStringLiteral("a.qns"));
    // Saves to the file.
    ASSERT_TRUE(mdlData2007FileIO::SaveDataFile2007(path).ok());
    // Resets the data so that only the reload can bring the roster back.
    mdlInitialize::InitAllData();
    // Reloads the saved file.
    ASSERT_TRUE(mdlData2007FileIO::LoadDataFile2007(path, 2).ok());
    // All 80 records come back.
    ASSERT_EQ(gMeiboCount, 80);
    // The last record is intact.
    EXPECT_EQ(gMeiboList[79].Biko, QStringLiteral("備考80"));
    // The first record's surname is intact.
    EXPECT_EQ(gMeiboList[0].Name[0], QStringLiteral("姓1"));

    // A shorter list leaves the rest of the roster alone.
    siblingStaff(10);
    // Item 15 alone. Records 0 to 9 take the sibling's rows, and records 10 to 79 keep what the
    // earlier copy left, so index 10 still holds "備考11".
    mdlQdtCopy::CopyMeibo(15, true);
    // The roster does not shrink.
    EXPECT_EQ(gMeiboCount, 80);
    EXPECT_EQ(gMeiboList[9].Biko, QStringLiteral("備考10"));
    EXPECT_EQ(gMeiboList[10].Biko, QStringLiteral("備考11"));
}

// One member over the limit. The roster stops at 10,000, the outcome is flagged, and the message
// says the rest were not read.
TEST_F(CopyTest, TheRosterStopsAtTenThousand)
{
    // Resets the data.
    mdlInitialize::InitAllData();
    // 10,001 sibling staff.
    siblingStaff(10001);
    QdtImportSelection s = nothingTicked();
    // Ticking roster item 15 alone is enough to bring the roster to the limit.
    s.Meibo[15] = vbTrue;
    // Applies the selection and keeps the outcome.
    const mdlQdtCopy::ImportOutcome outcome = mdlQdtCopy::ApplySelection(s);
    // The outcome is flagged as limited.
    EXPECT_TRUE(outcome.meiboLimited);
    // The roster stops at 10,000.
    EXPECT_EQ(gMeiboCount, 10000);
    // One order entry per record kept.
    EXPECT_EQ(gMeiboOrder.size(), 10000);
    // The last record kept is sibling row 9,999, whose remark carries 10,000.
    EXPECT_EQ(gMeiboList[9999].Biko, QStringLiteral("備考10000"));
    // The message says the rest of the staff were not read.
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("職員名簿は10,000人までのため、残りの職員は読み込んでいません。")));
}

// With MeiboSel 0, only the technical list's fields are written into the roster. The staff number,
// the hire date, the remark and the codes past the first five keep what the roster held.
TEST_F(CopyTest, TheTechnicalListGivesOnlyItsItems)
{
    // Resets the data. The roster starts at 50 records.
    mdlInitialize::InitAllData();
    // Two full-list staff, which this test does not read.
    siblingStaff(2);
    // The technical list of the first table.
    QdtGijutsuData &table = gQdtRecords.gQdtGijutsu[0];
    // Three pages of 20 rows, matching the 60 records below.
    gQdtRecords.gQdtGijutsuPages[0] = 3;
    // 60 empty rows.
    table.Staff = QList<QdtGijutsuRecord>(60);
    // Row 41 is the only row that holds a member.
    table.Staff[41].Name = {QStringLiteral("技術"), QStringLiteral("者"), QString(), QString()};
    // The five codes the technical list gives.
    table.Staff[41].SikakuCode = {1, 2, 3, 4, 5};
    // The two work-type codes.
    table.Staff[41].GyosyuCode = {7, 8};
    // The certificate number.
    table.Staff[41].SikakuNo = QStringLiteral("証123");
    // The birth date.
    table.Staff[41].BirthDate = QStringLiteral("S50/01/01");
    // Fields the technical list does not give are preset, so that the test can prove they survive.
    gMeiboList[41].SyokuinNo = QStringLiteral("残る");
    // Code 9 is beyond the five the technical list gives.
    gMeiboList[41].SikakuCode[9] = 99;
    // The hire date is preset.
    gMeiboList[41].SaiyoDate = QStringLiteral("残る");
    // The remark is preset.
    gMeiboList[41].Biko = QStringLiteral("残る");

    // Starts from the default selection.
    QdtImportSelection s = nothingTicked();
    // Every roster item is ticked.
    s.Meibo.fill(vbTrue);
    // 0 selects the technical list, even with every item ticked.
    s.MeiboSel = 0;
    // Applies the selection.
    mdlQdtCopy::ApplySelection(s);
    // Row 41 falls inside the 50 records, so the roster does not grow.
    ASSERT_EQ(gMeiboCount, 50);
    // Roster record 41, which took row 41 of the technical list.
    const MeiboRecord &m = gMeiboList[41];
    // The name is copied.
    EXPECT_EQ(m.Name[0], QStringLiteral("技術"));
    // The birth date is copied.
    EXPECT_EQ(m.BirthDate, QStringLiteral("S50/01/01"));
    // The first five codes come from the technical list.
    EXPECT_EQ((std::array<qint32, 5>{m.SikakuCode[0], m.SikakuCode[1], m.SikakuCode[2], m.SikakuCode[3], m.SikakuCode[4]}),
              (std::array<qint32, 5>{1, 2, 3, 4, 5}));
    // Code 9 keeps the roster's value.
    EXPECT_EQ(m.SikakuCode[9], 99);
    // The second work-type code is copied.
    EXPECT_EQ(m.GyosyuCode[1], 8);
    // The certificate number is copied.
    EXPECT_EQ(m.SikakuNo, QStringLiteral("証123"));
    // The staff number is left alone.
    EXPECT_EQ(m.SyokuinNo, QStringLiteral("残る"));
    // The hire date is left alone.
    EXPECT_EQ(m.SaiyoDate, QStringLiteral("残る"));
    // The remark is left alone.
    EXPECT_EQ(m.Biko, QStringLiteral("残る"));
}

// A record of either staff list without a member (no name, nothing else) is no staff member,
// wherever it lies: whichever items are ticked it changes no roster record, and it adds none, while
// every member keeps the record of its staff number. The technical list comes in pages of 20 rows.
TEST_F(CopyTest, EmptyRecordsOfEitherStaffListChangeNoRecordAndAddNone)
{
    // The kind of content each listed row is given.
    enum Row { Member, OnlyCertificate, OnlyCode, Blanks };
    // One layout of the two staff lists, with the roster size it should leave.
    struct Case {
        // The name of the case in the trace.
        const char *what;
        int pages;                        // of the technical list; the full list holds 20 records a page
        QList<std::pair<int, Row>> rows;  // the records that hold anything; the others are empty
        // The roster has 8 records before each run. A member at row 11 grows it to 12, and one at
        // row 25 on the second page grows it to 26.
        int count;                        // the roster's size afterwards (8 before)
        // -1 means the full list is sized like the technical list, at 20 records a page.
        int fullSize = -1;                // the full list's size, where it is not 20 a page
    } cases[] = {
        {"members first, empty records last", 1, {{0, Member}, {1, Member}, {2, Member}}, 8},
        {"an empty record first", 1, {{1, Member}, {2, Member}}, 8, 3},
        {"empty records in the middle", 1, {{0, Member}, {2, Member}, {5, Member}}, 8, 6},
        {"a member past the roster's end", 1, {{1, Member}, {11, Member}}, 12},
        {"a member on the second page", 2, {{0, Member}, {25, Member}}, 26},
        {"a record that holds only a number or a code is a member", 1, {{3, OnlyCertificate}, {9, OnlyCode}}, 10},
        {"a record of blanks is empty", 1, {{0, Member}, {4, Blanks}, {12, Blanks}}, 8},
        {"no member at all", 1, {}, 8},
        {"an empty record alone", 1, {}, 8, 1},
        {"many empty pages", 501, {{0, Member}}, 8},
    };
    // The items the technical list can give. The other items are tried only with the full list.
    const QList<int> technicalItems = {1, 2, 4, 5, 6};

    // A member of the full list whose every field differs from the roster's.
    auto listMember = [](int row) {
        // A default-constructed record.
        MeiboRecord m;
        // Every text field receives this text.
        const QString text = QStringLiteral("名簿%1").arg(row);
        // Walks a field recursively. Texts take the row's text, numbers take row + 50, and
        // containers are filled element by element.
        auto fill = [&](auto &self, auto &value) -> void {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, QString>)
                value = text;
            else if constexpr (std::is_arithmetic_v<T>)
                value = T(row + 50);
            else
                for (auto &element : value)
                    self(self, element);
        };
        // fields visits every field of the record in turn.
        fields(m, [&](const char *, auto &value) { fill(fill, value); });
        // A numeric staff number, so the copy formats it: row 0 gives "90", which becomes "0090".
        m.SyokuinNo = QString::number(row + 90);
        return m;
    };

    // Runs one import over a fresh roster of 8 and compares every record with what the ticked
    // items should leave in it.
    auto check = [&](const Case &c, bool fullList, const QList<int> &items) {
        // The roster is rebuilt for each run.
        gMeiboList.clear();
        // The order list is rebuilt with it.
        gMeiboOrder.clear();
        // Eight roster members, each in its own position.
        for (int k = 0; k < 8; ++k) {
            gMeiboList.append(rosterMember(k + 1));
            gMeiboOrder.append(k);
        }
        // The count matches the 8 records.
        gMeiboCount = 8;
        // A copy of the roster, so each record can be compared with what it held.
        const QList<MeiboRecord> before = gMeiboList;

        // The number of pages of the technical list.
        gQdtRecords.gQdtGijutsuPages[0] = c.pages;
        QList<QdtGijutsuRecord> &table = gQdtRecords.gQdtGijutsu[0].Staff;
        // 20 rows a page: 501 pages give 10,020 records, more than the roster's 10,000 limit. That
        // case still expects 8 records and no limit flag, because every row but row 0 is empty.
        table = QList<QdtGijutsuRecord>(20 * c.pages);
        // The sibling's full staff list.
        QList<MeiboRecord> &list = gQdtRecords.gQdtMeiboList;
        // Sized by fullSize when the case gives one, otherwise 20 a page.
        list = QList<MeiboRecord>(c.fullSize >= 0 ? c.fullSize : 20 * c.pages);
        // The sibling's count is kept equal to the list's size.
        gQdtRecords.gQdtMeiboCount = qint32(list.size());
        // The rows that hold a member, by their content.
        QMap<int, Row> members;
        // Writes the same content into both lists at each listed row.
        for (auto [row, kind] : c.rows) {
            // The technical-list row.
            QdtGijutsuRecord &r = table[row];
            // The full-list row.
            MeiboRecord &m = list[row];
            // Fills the row by its kind.
            switch (kind) {
            // A whole member in both lists.
            case Member:
                // The technical-list row.
                r = technicalMember(row);
                // The full-list row.
                m = listMember(row);
                break;
            // Only a certificate number, which still counts as a member.
            case OnlyCertificate:
                // The technical-list row.
                r.SikakuNo = QStringLiteral("証%1").arg(row);
                // The full-list row takes the same number.
                m.SikakuNo = r.SikakuNo;
                break;
            // Only the second work-type code, which still counts as a member.
            case OnlyCode:
                // The technical-list row.
                r.GyosyuCode[1] = 5;
                // The full-list row takes the same code.
                m.GyosyuCode[1] = 5;
                break;
            // Half- and full-width spaces, plus a text in a field that is never read: the row must
            // still count as empty.
            case Blanks:
                // Half- and full-width spaces in the name.
                r.Name = {QStringLiteral(" "), QStringLiteral("　"), QString(), QString()};
                // A text in a field that is never read.
                r.Unused2[0] = QStringLiteral("使われない");
                // The full-list row takes the same blank name.
                m.Name = r.Name;
                // A remark of blanks.
                m.Biko = QStringLiteral("　 ");
                break;
            }
            // Rows of blanks are left out of members, because they count as empty.
            if (kind != Blanks)
                members.insert(row, kind);
        }

        // Starts from the default selection.
        QdtImportSelection s = nothingTicked();
        // Picks the full list or the technical list.
        s.MeiboSel = fullList ? 1 : 0;
        // Ticks the items of this run.
        for (int item : items)
            s.Meibo[size_t(item)] = vbTrue;
        // More than one item ticked marks the every-item run.
        const bool everyItem = items.size() > 1;
        // Applies the selection.
        const mdlQdtCopy::ImportOutcome outcome = mdlQdtCopy::ApplySelection(s);

        // No case reaches the roster's limit.
        EXPECT_FALSE(outcome.meiboLimited);
        // The roster size expected by the case.
        ASSERT_EQ(gMeiboCount, c.count);
        // The list has the same size.
        ASSERT_EQ(gMeiboList.size(), c.count);
        // One order entry per record.
        ASSERT_EQ(gMeiboOrder.size(), c.count);
        // Compares every roster record, old and new.
        for (int k = 0; k < c.count; ++k) {
            // What record k should hold: what it held (nothing for a new one), with the ticked items of
            // its source record when that holds a member.
            const MeiboRecord held = k < before.size() ? before[k] : MeiboRecord{};
            // Starts from what the record held.
            MeiboRecord expected = held;
            // The record the import left.
            const MeiboRecord &got = gMeiboList[k];
            // Full list with every item: the record becomes the list's record, with its staff
            // number formatted. Bunrui from index 8 onward keeps what the roster held.
            if (members.contains(k) && fullList) {
                if (everyItem) {
                    // The list's record.
                    expected = list[k];
                    // The staff number as the roster shows it.
                    expected.SyokuinNo = mdlQdtCopy::FormatSyokuinNo(list[k].SyokuinNo);
                    // Bunrui from index 8 onward keeps what the roster held.
                    std::copy(held.Bunrui.begin() + 8, held.Bunrui.end(), expected.Bunrui.begin() + 8);
                } else if (members[k] == Member) {
                    // Fails if the record did not change.
                    EXPECT_FALSE(got == held) << "record " << k << ": the item was not copied";
                    // The next record.
                    continue;
                } else {
                    // The next record.
                    continue;
                }
            } else if (members.contains(k)) {
                // The technical-list row that feeds this record.
                const QdtGijutsuRecord &from = table[k];
                // Applies each ticked item.
                for (int item : items) {
                    // Matches the item to its field.
                    switch (item) {
                    // Item 1 is the name.
                    case 1: expected.Name = from.Name; break;
                    // Item 2 is the birth date.
                    case 2: expected.BirthDate = from.BirthDate; break;
                    // Item 4 is the first five codes only.
                    case 4:
                        // Copies the five codes.
                        for (size_t i = 0; i < 5; ++i)
                            expected.SikakuCode[i] = from.SikakuCode[i];
                        // The first five codes are done.
                        break;
                    // Item 5 is the two work-type codes.
                    case 5: expected.GyosyuCode = {from.GyosyuCode[0], from.GyosyuCode[1]}; break;
                    // Item 6 is the certificate number.
                    case 6: expected.SikakuNo = from.SikakuNo; break;
                    }
                }
            }
            // Compares the name.
            EXPECT_EQ(got.Name, expected.Name) << "record " << k;
            // Compares the birth date.
            EXPECT_EQ(got.BirthDate, expected.BirthDate) << "record " << k;
            // Compares the certificate number.
            EXPECT_EQ(got.SikakuNo, expected.SikakuNo) << "record " << k;
            // The whole-record comparison also catches fields not listed above.
            EXPECT_TRUE(got == expected) << "record " << k;
        }
    };
    // Each case is run with both lists, once with every item and once with each item alone.
    for (const Case &c : cases) {
        // The full list first, then the technical list.
        for (const bool fullList : {true, false}) {
            // The items of this list.
            QList<int> every;
            // Items 0 to 20.
            for (int item = 0; item <= 20; ++item) {
                // The full list takes them all, the technical list only its five.
                if (fullList || technicalItems.contains(item))
                    every.append(item);
            }
            // The case and the list in the trace.
            SCOPED_TRACE(std::string(c.what) + (fullList ? ", the full list" : ", the technical list"));
            {
                // Every item at once.
                SCOPED_TRACE("every item");
                // Runs the import.
                check(c, fullList, every);
            }
            // Each item alone.
            for (int item : every) {
                // The item in the trace.
                SCOPED_TRACE("item " + std::to_string(item) + " alone");
                // Runs the import.
                check(c, fullList, {item});
            }
        }
    }
}

// Joint-venture sheets. Member ① is this company, and sibling companies 1 to 5 are ② to ⑥ in
// columns 1 to 5 of sheet 0. Companies 6 to 10 are ⑦ to ⑪ in columns 0 to 4 of sheet 1.
TEST_F(CopyTest, JointVentureMembersFindTheirSheetAndColumn)
{
    // Resets the data.
    mdlInitialize::InitAllData();
    // Seven other companies.
    gQdtRecords.gQdtTashaCount = 7;
    // Index 0 is unused, and companies 1 to 7 fill indexes 1 to 7.
    gQdtRecords.gQdtTashaList = QList<QdtTashaData>(8);
    // Fills companies 1 to 7.
    for (int c = 1; c <= 7; ++c) {
        // The sibling's record of company c.
        QdtTashaData &o = gQdtRecords.gQdtTashaList[c];
        // Three blocks of 33 work types: 1級, then 2級, then その他. The values encode the company and
        // the type, so 204 means company 2, type 4.
        for (int t = 0; t < 33; ++t) {
            // 1級: 100 × company + type.
            o.GijutsuCounts[size_t(t)] = 100 * c + t;
            // 2級: 1000 × company + type.
            o.GijutsuCounts[size_t(t + 33)] = 1000 * c + t;
            // その他: 10000 × company + type.
            o.GijutsuCounts[size_t(t + 66)] = 10000 * c + t;
        }
        // Y is 700 + company.
        o.HyotenY = qint16(700 + c);
        // W is 700 + 100 + company.
        o.HyotenW = qint16(800 + c);
        // The staff count is 10 × company.
        o.Syokuin = 10 * c;
        // The equity is 5000 × company.
        o.JikoShihon = platform::VbVariant::fromLong(5000 * c);
    }
    // ①'s own counts are laid out three to a work type (1級, 2級, その他): 3 × 5 + 1 is work type 5's
    // 2級.
    gQdtRecords.gQdtGijutsu[0].GijutsuCounts[3 * 5 + 1] = 9;
    // Index 85 is 3 × 28 + 1, the 2級 of the total row, which follows the 28 work types.
    gQdtRecords.gQdtGijutsu[0].GijutsuCounts[85] = 44;
    // Runs items 0 to 21.
    for (int item = 0; item <= 21; ++item)
        mdlQdtCopy::CopyJV(item);

    // ①'s 2級 of work type 5.
    EXPECT_EQ(gJVData.SyokuinAt(0, 5).Kyu2[0], QStringLiteral("9"));
    // ①'s 2級 in the total row.
    EXPECT_EQ(gJVData.SyokuinTotal[0].Kyu2[0], QStringLiteral("44"));
    // Company 2 (③), 1級 of type 4, in column 2 of sheet 0.
    EXPECT_EQ(gJVData.SyokuinAt(0, 4).Kyu1[2], QStringLiteral("204"));      // ② … ⑥: first sheet
    // Company 5 (⑥), その他 of type 27, in column 5 of sheet 0.
    EXPECT_EQ(gJVData.SyokuinAt(0, 27).Sonota[5], QStringLiteral("50027"));
    // Company 6 (⑦), 1級 of type 3, in column 0 of sheet 1.
    EXPECT_EQ(gJVData.SyokuinAt(1, 3).Kyu1[0], QStringLiteral("603"));      // ⑦: second sheet, column 0
    // SyokuinAt(1, r) is the same row as Syokuin[28 + r].
    EXPECT_EQ(gJVData.Syokuin[28 + 3].Kyu1[0], QStringLiteral("603"));
    // Company 7 (⑧), 2級 of type 3, in column 1 of sheet 1.
    EXPECT_EQ(gJVData.SyokuinAt(1, 3).Kyu2[1], QStringLiteral("7003"));     // ⑧
    // Column 2 of sheet 1 would be company 8, beyond the count of 7, so it stays empty.
    EXPECT_EQ(gJVData.SyokuinAt(1, 3).Kyu1[2], QString());                  // ⑨: beyond the count
    // The totals of sheet 1 stay empty in column 0.
    EXPECT_EQ(gJVData.SyokuinTotal[1].Kyu1[0], QString());

    // Company 3's Y, in column 3 of block 0.
    EXPECT_EQ(gJVData.Keiei[0].Keiei[3], QStringLiteral("703"));
    // Company 5's equity, in column 5 of block 0.
    EXPECT_EQ(gJVData.Keiei[0].Jikoshihon[5], QStringLiteral("25000"));
    // Company 6's W, in column 0 of block 1.
    EXPECT_EQ(gJVData.Keiei[1].Sonota[0], QStringLiteral("806"));           // ⑦
    // Company 7's staff count, in column 1 of block 1.
    EXPECT_EQ(gJVData.Keiei[1].Syokuinsu[1], QStringLiteral("70"));         // ⑧
    // Column 2 of block 1 would be company 8, beyond the count, so it stays empty.
    EXPECT_EQ(gJVData.Keiei[1].Keiei[2], QString());
    // Column 6 of block 0 stays empty.
    EXPECT_EQ(gJVData.Keiei[0].Jikoshihon[6], QString());                   // the ※ cells stay
}

// Another company's equity is copied as the sibling holds it, up to the most the equity cell holds;
// one that is no finite number, or beyond the cell, keeps the stored one, and the completion message
// names the company: a number beyond the cell as one the cell cannot take, not as no number.
TEST_F(CopyTest, AnotherCompanysEquityThatIsNoNumberKeepsTheStoredOne)
{
    using platform::VbVariant;
    // A NaN for the cases that are no number.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // An infinity for the cases that are no number.
    const double infinity = std::numeric_limits<double>::infinity();
    // Whether the equity is copied, or kept because it is no number or lies beyond the cell.
    enum Kept { Copied, NoNumber, Beyond };
    // One equity value and what becomes of it.
    struct Case {
        const char *what;
        VbVariant equity;
        Kept kept;
        // The text expected in the cell when the value is copied.
        QString stored;  // when copied
    } cases[] = {
        {"a whole number", VbVariant::fromLong(5000), Copied, QStringLiteral("5000")},
        {"a text of a number", VbVariant::fromString(QStringLiteral("1,234")), Copied, QStringLiteral("1,234")},
        {"an empty amount", VbVariant(), Copied, QString()},
        {"the most the cell holds", VbVariant::fromDouble(9999999999.0), Copied, QStringLiteral("9999999999")},
        {"the most the cell holds, below nought", VbVariant::fromString(QStringLiteral("-9999999999")), Copied,
         QStringLiteral("-9999999999")},
        // A finite number the equity cell cannot hold would be a text it shows as written.
        {"one more than the cell holds", VbVariant::fromDouble(10000000000.0), Beyond, {}},
        {"11 digits", VbVariant::fromDouble(12345678901.0), Beyond, {}},
        {"11 digits below nought", VbVariant::fromString(QStringLiteral("-12345678901")), Beyond, {}},
        {"a text beyond the cell", VbVariant::fromString(QStringLiteral("12,345,678,901")), Beyond, {}},
        {"1e308", VbVariant::fromDouble(1e308), Beyond, {}},
        {"-1e308", VbVariant::fromDouble(-1e308), Beyond, {}},
        {"the largest Double", VbVariant::fromDouble(std::numeric_limits<double>::max()), Beyond, {}},
        {"NaN text", VbVariant::fromString(QStringLiteral("NaN")), NoNumber, {}},
        {"a text beyond a Double", VbVariant::fromString(QStringLiteral("1e400")), NoNumber, {}},
        {"a NaN", VbVariant::fromDouble(nan), NoNumber, {}},
        {"an infinity", VbVariant::fromDouble(-infinity), NoNumber, {}},
        {"Null", VbVariant::null(), NoNumber, {}},
    };
    // Each case starts from reset data.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Resets the program's data.
        mdlInitialize::InitAllData();
        // Six other companies.
        gQdtRecords.gQdtTashaCount = 6;
        // Index 0 is unused.
        gQdtRecords.gQdtTashaList = QList<QdtTashaData>(7);
        // Companies 1 and 6 are ② (block 0, column 1) and ⑦ (block 1, column 0).
        for (int company : {1, 6}) {
            // The sibling's record of this company.
            QdtTashaData &other = gQdtRecords.gQdtTashaList[company];
            // Both companies get the case's equity.
            other.JikoShihon = c.equity;
            // Staff counts of 41 and 46, which are copied in every case.
            other.Syokuin = 40 + company;
        }
        // The first block of the joint-venture report.
        JVKeieiData &first = gJVData.Keiei[0];
        // The second block.
        JVKeieiData &second = gJVData.Keiei[1];
        // The stored equity of ②.
        first.Jikoshihon[1] = QStringLiteral("777");
        // The stored equity of ⑦.
        second.Jikoshihon[0] = QStringLiteral("888");

        // Starts from the default selection.
        QdtImportSelection s = nothingTicked();
        // Item 12 copies ②.
        s.JVDt[12] = vbTrue;  // ②
        // Item 17 copies ⑦: the item is 11 + the company number.
        s.JVDt[17] = vbTrue;  // ⑦
        // Applies the selection.
        const mdlQdtCopy::ImportOutcome outcome = mdlQdtCopy::ApplySelection(s);

        // ② gets the case's text or keeps 777.
        EXPECT_EQ(first.Jikoshihon[1], c.kept == Copied ? c.stored : QStringLiteral("777"));
        // ⑦ gets the case's text or keeps 888.
        EXPECT_EQ(second.Jikoshihon[0], c.kept == Copied ? c.stored : QStringLiteral("888"));
        // The staff counts are copied even when the equity is kept.
        EXPECT_EQ(first.Syokuinsu[1], QStringLiteral("41"));
        EXPECT_EQ(second.Syokuinsu[0], QStringLiteral("46"));
        // The message used when the value is no number.
        const QString noNumber = QStringLiteral(
            "\n\n共同企業体②、⑦の自己資本額はBrambelデータの値が数値ではないため、登録されている値をそのまま残します。");
        // The message used when the value is beyond the cell.
        const QString beyond = QStringLiteral(
            "\n\n共同企業体②、⑦の自己資本額はBrambelデータの値が入力できる範囲にないため、登録されている値をそのまま残します。");
        // Both members are named together in one sentence, so the word appears exactly once when
        // the equity is kept.
        EXPECT_EQ(outcome.message.count(QStringLiteral("自己資本額")), c.kept == Copied ? 0 : 1)
            << outcome.message.toStdString();
        // The no-number message appears only in the no-number cases.
        EXPECT_EQ(outcome.message.contains(noNumber), c.kept == NoNumber) << outcome.message.toStdString();
        // The beyond-the-cell message appears only in the beyond cases.
        EXPECT_EQ(outcome.message.contains(beyond), c.kept == Beyond) << outcome.message.toStdString();
    }
}

// A score or an equity the calculation cannot give leaves the one the joint-venture report holds, and
// the messages say so: for a period without a single figure, for amounts beyond a Double's range (of
// one period, or summed over the periods that make up twelve months) and for texts that are no
// number. An equity beyond its cell's ten digits is named as one the cell cannot take. With the item
// that copies the scores left unticked none was copied, and the completion message names none.
TEST_F(CopyTest, AScoreNotComputedKeepsTheStoredOne)
{
    // The table file for method 1. It is deleted for each case, so that the cases with no table
    // file really have none.
    const QString tableFile = platform::programFolder::file(hyotentable::FileName(1));
    using platform::VbVariant;
    // The sets of statements the cases fill in.
    enum Statements { None, Partly, Full, Huge, NotNumbers, Largest, Most, ElevenDigits, SumBeyond };
    // The message when ①'s equity is beyond its cell.
    const QString equityBeyond =
        QStringLiteral("共同企業体①の自己資本額はBrambelデータの値が入力できる範囲にないため、登録されている値をそのまま残します。");
    // One case: the table file, the statements, and what should be kept.
    struct Case {
        const char *what;
        bool tableFile;         // a table file whose W table does not hold the sum
        Statements statements;  // period 0's, and period 1's where full
        bool yError;            // the calculation reports an error for Y
        bool yKept, wKept;
        QString equity;         // the equity stored afterwards; empty: the stored one was kept
        QString note;           // in the completion message
    } cases[] = {
        {"no table file", false, Partly, false, false, true, QStringLiteral("5000"), QString()},
        {"a table file without the sum", true, Partly, false, false, true, QStringLiteral("5000"),
         QStringLiteral("評点Wは計算できませんでした。登録されている評点Wをそのまま残します。")},
        {"full statements", false, Full, false, false, true, QStringLiteral("5000"), QString()},
        {"no statements", false, None, false, true, true, QString(),
         QStringLiteral("評点Yは計算できませんでした。登録されている評点Yをそのまま残します。")},
        {"no statements, a table file without the sum", true, None, false, true, true, QString(),
         QStringLiteral("自己資本額は計算できませんでした。登録されている自己資本額をそのまま残します。")},
        {"amounts of 1e308, no table file", false, Huge, true, true, true, QString(),
         QStringLiteral("評点Yは計算できませんでした。登録されている評点Yをそのまま残します。")},
        {"amounts of 1e308, a table file without the sum", true, Huge, true, true, true, QString(),
         QStringLiteral("自己資本額は計算できませんでした。登録されている自己資本額をそのまま残します。")},
        {"amounts that are no number", false, NotNumbers, false, true, true, QString(),
         QStringLiteral("自己資本額は計算できませんでした。登録されている自己資本額をそのまま残します。")},
        // One amount as large as a Double holds: Y is made of ratios held to their bounds, but the
        // equity cell holds no such number.
        {"the largest amount", false, Largest, false, false, true, QString(), equityBeyond},
        {"the most the equity cell holds", false, Most, false, false, true, QStringLiteral("9999999999"),
         QString()},
        {"an equity of 11 digits", false, ElevenDigits, false, false, true, QString(), equityBeyond},
        // Sales of 1e308 in two half-year periods: twelve months of them are beyond a Double's range,
        // and Y is not made of one half.
        {"sales summed beyond a Double's range", false, SumBeyond, true, true, true, QStringLiteral("5000"),
         QStringLiteral("評点Yは計算できませんでした。登録されている評点Yをそのまま残します。")},
    };
    // Fills period 0's statements, and period 1's where the case needs them.
    auto fillStatements = [](Statements statements) {
        // Period 0's amounts.
        std::array<VbVariant, 305> &amounts = gQdtRecords.gQdtHojinZaimu[0].Amounts;
        // Fills by the chosen set.
        switch (statements) {
        // Nothing is entered.
        case None:
            break;
        // An equity item and sales only.
        case Partly:
            // The equity item.
            amounts[92] = VbVariant::fromLong(5000);
            amounts[121] = VbVariant::fromLong(100000);  // sales
            break;
        // Every amount of both periods is 1000.
        case Full:
            // 8 equity items less one, 6 appropriation items added and 8 taken away: 5 × 1000.
            for (size_t p = 0; p < 2; ++p)
                gQdtRecords.gQdtHojinZaimu[p].Amounts.fill(VbVariant::fromLong(1000));
            break;
        // Amounts of 1e308.
        case Huge:
            // Receivables and equity beyond the range; held to their bounds the ratios would still
            // give a Y.
            for (int item : {1, 2, 92, 93})
                amounts[size_t(item)] = VbVariant::fromDouble(1e308);
            // Sales of 1000.
            amounts[121] = VbVariant::fromLong(1000);
            break;
        // Amounts that are no number.
        case NotNumbers:
            // A text of "NaN".
            amounts[92] = VbVariant::fromString(QStringLiteral("NaN"));
            // A NaN double.
            amounts[93] = VbVariant::fromDouble(std::numeric_limits<double>::quiet_NaN());
            // A text with a full-width digit and a kanji, which is no number.
            amounts[121] = VbVariant::fromString(QStringLiteral("１万"));
            // An infinity in the individual's equity item.
            gQdtRecords.gQdtKojinZaimu[0].Amounts[46] = VbVariant::fromDouble(std::numeric_limits<double>::infinity());
            break;
        // The largest Double as equity.
        case Largest:
            // The largest Double.
            amounts[92] = VbVariant::fromDouble(std::numeric_limits<double>::max());
            // Sales of 1000.
            amounts[121] = VbVariant::fromLong(1000);
            break;
        // The most the equity cell holds.
        case Most:
            // Ten digits.
            amounts[92] = VbVariant::fromDouble(9999999999.0);
            // Sales of 1000.
            amounts[121] = VbVariant::fromLong(1000);
            break;
        // An equity of 11 digits.
        case ElevenDigits:
            // Eleven digits.
            amounts[92] = VbVariant::fromDouble(12345678901.0);
            // Sales of 1000.
            amounts[121] = VbVariant::fromLong(1000);
            break;
        // Sales beyond a Double's range over twelve months.
        case SumBeyond:
            // The equity item.
            amounts[92] = VbVariant::fromLong(5000);
            // Sales of 1e308 in both periods.
            for (size_t p = 0; p < 2; ++p)
                gQdtRecords.gQdtHojinZaimu[p].Amounts[121] = VbVariant::fromDouble(1e308);
            // Two six-month periods, so twelve months of sales add 1e308 + 1e308 and go past a
            // Double's largest value.
            setPeriod(0, {2023, 10, 1}, {2024, 3, 31});
            // The earlier six-month period.
            setPeriod(1, {2023, 4, 1}, {2023, 9, 30});
            // The import copies the fiscal periods before it computes.
            gQdtRecords.gQdtKessankiData.KessanFrom = gKessankiData.KessanFrom;
            // The period ends as well.
            gQdtRecords.gQdtKessankiData.KessanTo = gKessankiData.KessanTo;
            break;
        }
    };
    // Each case is run with the score item ticked and then unticked.
    for (const Case &c : cases) {
        // Ticked first, then unticked.
        for (const bool scoresChosen : {true, false}) {
            // The case and the choice in the trace.
            SCOPED_TRACE(std::string(c.what) + (scoresChosen ? ", scores chosen" : ", scores not chosen"));
            // Resets the program's data.
            mdlInitialize::InitAllData();
            // Resets the sibling's records.
            gQdtRecords = QdtRecordSet{};
            // -1 marks that no tables are held in memory, so W needs the file.
            gHyotenTablesMethod = -1;
            // Method 1, whose table file is used here.
            gKeishinCalcWay = 1;
            // No table file unless the case writes one.
            QFile::remove(tableFile);
            // Writes a table file for the cases that have one.
            if (c.tableFile) {
                // Simple tables of method 1.
                HyotenTables t = simpleTables(1);
                // Every W record holds {9999, 1}, so the test's sum is not found in the W table
                // and W stays uncomputed.
                t.W = QList<HyotenWRecord>(104, {9999, 1});
                // The table file.
                QFile f(tableFile);
                // Opens the file for writing.
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                // Writes the encoded tables.
                f.write(hyotentable::Encode(t, 1));
            }
            // Fills the case's statements.
            fillStatements(c.statements);
            // The first block of the joint-venture report.
            JVKeieiData &block = gJVData.Keiei[0];
            // Stored Y.
            block.Keiei[0] = QStringLiteral("1234");
            // Stored W.
            block.Sonota[0] = QStringLiteral("904498");
            // Stored equity.
            block.Jikoshihon[0] = QStringLiteral("777");

            // The choices a first import starts from: ① of the joint venture among them, or not.
            QdtImportSelection defaults;
            // flagGroups visits each group of flags and sets every stored flag to its default.
            flagGroups(defaults, [](const char *, qint16 *flags, int stored, auto defaultOf) {
                for (int i = 0; i < stored; ++i)
                    flags[i] = defaultOf(i) ? vbTrue : vbFalse;
            });
            // The full staff list.
            defaults.MeiboSel = 1;
            // The score item is ticked by default.
            ASSERT_EQ(defaults.JVDt[mdlQdtCopy::ScoreItem], vbTrue);
            // Unticks it for the second run.
            if (!scoresChosen)
                defaults.JVDt[mdlQdtCopy::ScoreItem] = vbFalse;
            // Applies the selection.
            const mdlQdtCopy::ImportOutcome outcome = mdlQdtCopy::ApplySelection(defaults);

            // Only the cases marked with an error report one for Y.
            EXPECT_EQ(outcome.calc.yError.has_value(), c.yError);
            // Y is computed unless the case keeps it.
            EXPECT_EQ(gHyotenY.has_value(), !c.yKept);
            // Y reaches the report only when it was computed and the score item was ticked.
            EXPECT_EQ(block.Keiei[0], c.yKept || !scoresChosen ? QStringLiteral("1234")
                                                               : QString::number(gHyotenY.value_or(-1)));
            // W is computed unless the case keeps it.
            EXPECT_EQ(gHyotenW.has_value(), !c.wKept);
            // W is never computed in these cases, so the stored W stays.
            EXPECT_EQ(block.Sonota[0], QStringLiteral("904498"));
            // The equity reaches the report only when the case gives one and the score item was
            // ticked.
            EXPECT_EQ(block.Jikoshihon[0], c.equity.isEmpty() || !scoresChosen ? QStringLiteral("777") : c.equity);
            // Without a table file, the tables report says so.
            if (!c.tableFile) {
                // The message of the missing file.
                EXPECT_EQ(outcome.calc.tables.message(),
                          QStringLiteral("評点Wの計算に必要なファイルSinhyo2006.datがないため、評点Wは計算できませんでした。"
                                         "登録されている評点Wをそのまま残します。"));
            }
            // The message always starts with the completion sentence.
            EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("Brambelデータの読込みが完了しました。　")));
            // The case's note appears when the score item was ticked.
            if (!c.note.isEmpty() && scoresChosen) {
                EXPECT_TRUE(outcome.message.contains(c.note)) << outcome.message.toStdString();
            }
            // The table file's absence has said it for W already; Y and the equity are named only when
            // they were not computed, or not held; none when no score was to be copied.
            EXPECT_EQ(outcome.message.count(QStringLiteral("評点W")), c.tableFile && scoresChosen ? 2 : 0)
                << outcome.message.toStdString();
            // Y is named only when it was kept and the score item was ticked.
            EXPECT_EQ(outcome.message.count(QStringLiteral("評点Y")), c.yKept && scoresChosen ? 2 : 0)
                << outcome.message.toStdString();
            // How often the equity's note names it.
            const int equityNamed = c.note == equityBeyond ? 1 : 2;
            // The equity is named only when it was kept and the score item was ticked.
            EXPECT_EQ(outcome.message.count(QStringLiteral("自己資本額")), c.equity.isEmpty() && scoresChosen ? equityNamed : 0)
                << outcome.message.toStdString();
        }
    }
    // Leaves no table file behind.
    QFile::remove(tableFile);

    // A score that is computed still replaces the stored one.
    gHyotenTables = simpleTables(1);
    // Marks the held tables as method 1's.
    gHyotenTablesMethod = 1;
    // Resets the sibling's records.
    gQdtRecords = QdtRecordSet{};
    // A stored W, to be replaced.
    gJVData.Keiei[0].Sonota[0] = QStringLiteral("904498");
    // The table file is gone, but the tables read before give W: nothing says it was not computed.
    const mdlCalcP::CalcResult calc = mdlCalcP::CalcKeisinKekka();
    // W is computed from the held tables.
    ASSERT_TRUE(gHyotenW.has_value());
    // The tables report is ok.
    EXPECT_TRUE(calc.tables.ok());
    // The completion message says nothing about W.
    EXPECT_FALSE(mdlQdtCopy::CompletionMessage(false, calc, true).contains(QStringLiteral("評点W")));
    // Copies the score item.
    mdlQdtCopy::CopyJV(11);
    // The computed W replaces the stored one.
    EXPECT_EQ(gJVData.Keiei[0].Sonota[0], QString::number(*gHyotenW));
}

// A count or score of the sibling that its cell of the joint-venture report cannot hold (beyond the
// cell's digits, below nought) is not copied: the stored text stays, and the completion message names
// the member and the figure. One at the cell's limit is copied.
TEST_F(CopyTest, CountsAndScoresOutsideTheirCellsKeepTheStoredOnes)
{
    // Bounds for the values each figure is tried with.
    constexpr qint64 int32Min = std::numeric_limits<qint32>::min();
    constexpr qint64 int32Max = std::numeric_limits<qint32>::max();
    constexpr qint64 int16Min = std::numeric_limits<qint16>::min();
    constexpr qint64 int16Max = std::numeric_limits<qint16>::max();
    // The note for technical-staff counts. %1 is the member.
    const QString staffNote =
        QStringLiteral("共同企業体%1の技術職員数のうち、Brambelデータの値が入力できる範囲にないものは登録されている値をそのまま残します。");
    // The note for a staff count or a score. %1 is the member.
    auto figureNote = [](const char *figure) {
        return QStringLiteral("共同企業体%1の") + QString::fromUtf8(figure)
               + QStringLiteral("はBrambelデータの値が入力できる範囲にないため、登録されている値をそのまま残します。");
    };
    // Set again after each reset, because assigning a new list gives it new storage.
    QdtTashaData *others = nullptr;  // ② … ⑪ at 1-10, set for each case
    // ①'s own counts, three to a work type.
    auto own = [] { return &gQdtRecords.gQdtGijutsu[0].GijutsuCounts; };
    // One figure of one member and the cell it lands in.
    struct Figure {
        const char *what;
        int item;
        QChar member;
        qint64 max;      // the cell's limit
        // Picks the type range the value is tried at.
        bool sixteenBit;  // the sibling holds a 16-bit value, else a 32-bit one
        // Writes the value into the sibling's field.
        std::function<void(qint64)> set;
        // The report cell of the figure.
        std::function<QString &()> cell;
        // The message expected when the value is kept.
        QString note;
    } figures[] = {
        {"①'s 1級 of work type 0", 0, u'①', 99999, false,
         [&](qint64 v) { (*own())[0] = qint32(v); }, [] () -> QString & { return gJVData.SyokuinAt(0, 0).Kyu1[0]; },
         staffNote},
        {"①'s その他 in the 計 row", 0, u'①', 99999, false,
         [&](qint64 v) { (*own())[86] = qint32(v); }, [] () -> QString & { return gJVData.SyokuinTotal[0].Sonota[0]; },
         staffNote},
        {"②'s ２級 of work type 27", 1, u'②', 99999, false,
         [&](qint64 v) { others[1].GijutsuCounts[27 + 33] = qint32(v); },
         [] () -> QString & { return gJVData.SyokuinAt(0, 27).Kyu2[1]; }, staffNote},
        // ⑥ lands in the 「⑥or計」 column, whose cell takes seven digits.
        {"⑥'s その他 of work type 3", 5, u'⑥', 9999999, false,
         [&](qint64 v) { others[5].GijutsuCounts[3 + 66] = qint32(v); },
         [] () -> QString & { return gJVData.SyokuinAt(0, 3).Sonota[5]; }, staffNote},
        {"⑪'s 1級 of work type 10", 10, u'⑪', 99999, false,
         [&](qint64 v) { others[10].GijutsuCounts[10] = qint32(v); },
         [] () -> QString & { return gJVData.SyokuinAt(1, 10).Kyu1[4]; }, staffNote},
        {"①'s 職員数", mdlQdtCopy::ScoreItem, u'①', 999999, false,
         [](qint64 v) { gQdtRecords.gQdtBunseki[0].Counts[4] = qint32(v); },
         [] () -> QString & { return gJVData.Keiei[0].Syokuinsu[0]; }, figureNote("職員数")},
        {"②'s 職員数", 12, u'②', 999999, false, [&](qint64 v) { others[1].Syokuin = qint32(v); },
         [] () -> QString & { return gJVData.Keiei[0].Syokuinsu[1]; }, figureNote("職員数")},
        {"⑥'s 職員数", 16, u'⑥', 999999, false, [&](qint64 v) { others[5].Syokuin = qint32(v); },
         [] () -> QString & { return gJVData.Keiei[0].Syokuinsu[5]; }, figureNote("職員数")},
        {"②'s Y", 12, u'②', 2000, true, [&](qint64 v) { others[1].HyotenY = qint16(v); },
         [] () -> QString & { return gJVData.Keiei[0].Keiei[1]; }, figureNote("評点Y")},
        {"⑦'s Y", 17, u'⑦', 2000, true, [&](qint64 v) { others[6].HyotenY = qint16(v); },
         [] () -> QString & { return gJVData.Keiei[1].Keiei[0]; }, figureNote("評点Y")},
        {"⑪'s W", 21, u'⑪', 2000, true, [&](qint64 v) { others[10].HyotenW = qint16(v); },
         [] () -> QString & { return gJVData.Keiei[1].Sonota[4]; }, figureNote("評点W")},
    };
    // Each figure is tried at 0, at its limit, one past it, at -1, and at both ends of its type.
    // Only 0 to the limit is copied.
    for (const Figure &f : figures) {
        // The values tried.
        const qint64 values[] = {0, f.max, f.max + 1, -1, f.sixteenBit ? int16Min : int32Min,
                                 f.sixteenBit ? int16Max : int32Max};
        // Each value with a fresh state.
        for (const qint64 value : values) {
            // The figure and the value in the trace.
            SCOPED_TRACE(std::string(f.what) + " of " + std::to_string(value));
            // Resets the program's data.
            mdlInitialize::InitAllData();
            // Resets the sibling's records.
            gQdtRecords = QdtRecordSet{};
            // Ten other companies.
            gQdtRecords.gQdtTashaCount = 10;
            // Index 0 is unused.
            gQdtRecords.gQdtTashaList = QList<QdtTashaData>(11);
            // Points at the new list.
            others = gQdtRecords.gQdtTashaList.data();
            // Writes the value.
            f.set(value);
            // A stored text, to see whether it is kept.
            f.cell() = QStringLiteral("321");

            // Starts from the default selection.
            QdtImportSelection s = nothingTicked();
            // Ticks the figure's item.
            s.JVDt[size_t(f.item)] = vbTrue;
            // Applies the selection.
            const mdlQdtCopy::ImportOutcome outcome = mdlQdtCopy::ApplySelection(s);

            // Only 0 to the limit fits the cell.
            const bool held = value >= 0 && value <= f.max;
            // A value that fits is copied; any other keeps "321".
            EXPECT_EQ(f.cell(), held ? QString::number(value) : QStringLiteral("321"));
            // No range note when the value fits.
            if (held) {
                // The message says nothing about a range.
                EXPECT_FALSE(outcome.message.contains(QStringLiteral("範囲"))) << outcome.message.toStdString();
            } else {
                // The note names the member.
                EXPECT_TRUE(outcome.message.contains(f.note.arg(f.member))) << outcome.message.toStdString();
            }
        }
    }

    // Several members kept in one figure are named together; the others' figures are copied still.
    mdlInitialize::InitAllData();
    // Resets the sibling's records.
    gQdtRecords = QdtRecordSet{};
    // Ten other companies.
    gQdtRecords.gQdtTashaCount = 10;
    // Index 0 is unused.
    gQdtRecords.gQdtTashaList = QList<QdtTashaData>(11);
    // Company 2 (③) below nought.
    gQdtRecords.gQdtTashaList[2].Syokuin = -5;
    // Company 3 (④) within range.
    gQdtRecords.gQdtTashaList[3].Syokuin = 12;
    // Company 9 (⑩) with 1,000,000, one past the limit of 999,999.
    gQdtRecords.gQdtTashaList[9].Syokuin = 1000000;
    // Company 9's W, one past 2000.
    gQdtRecords.gQdtTashaList[9].HyotenW = 2001;
    // Starts from the default selection.
    QdtImportSelection s = nothingTicked();
    // Ticks ② to ⑪.
    for (int item = 12; item <= 21; ++item)
        s.JVDt[size_t(item)] = vbTrue;
    // Applies the selection and keeps the message.
    const QString message = mdlQdtCopy::ApplySelection(s).message;
    // ③ and ⑩ are named together in one note.
    EXPECT_TRUE(message.contains(figureNote("職員数").arg(QStringLiteral("③、⑩")))) << message.toStdString();
    // ⑩'s W is named.
    EXPECT_TRUE(message.contains(figureNote("評点W").arg(QStringLiteral("⑩")))) << message.toStdString();
    // No Y was out of range.
    EXPECT_FALSE(message.contains(QStringLiteral("評点Y"))) << message.toStdString();
    // ④ is copied.
    EXPECT_EQ(gJVData.Keiei[0].Syokuinsu[3], QStringLiteral("12"));
    // Block 1, column 2 is company 8 (⑨), left at 0 and copied as "0".
    EXPECT_EQ(gJVData.Keiei[1].Syokuinsu[2], QStringLiteral("0"));
}

// ①'s W comes from the table file, which may hold any 16-bit score.
TEST_F(CopyTest, AComputedScoreOutsideItsCellKeepsTheStoredOne)
{
    // W and whether it is copied.
    struct Case {
        qint16 w;
        bool copied;
    } cases[] = {{0, true}, {2000, true}, {2001, false}, {-1, false}, {std::numeric_limits<qint16>::min(), false}};
    // Each value with a fresh state.
    for (const Case &c : cases) {
        // The value in the trace.
        SCOPED_TRACE(c.w);
        // Resets the program's data.
        mdlInitialize::InitAllData();
        // A stored Y.
        gJVData.Keiei[0].Keiei[0] = QStringLiteral("321");
        // A stored W.
        gJVData.Keiei[0].Sonota[0] = QStringLiteral("321");
        // A computed Y within range.
        gHyotenY = 1430;
        // The computed W under test.
        gHyotenW = c.w;
        // CopyJV returns the figures it kept: 0 when all were copied, KeptW when W did not fit its
        // cell.
        const unsigned kept = mdlQdtCopy::CopyJV(mdlQdtCopy::ScoreItem);
        // Only W can be kept here.
        EXPECT_EQ(kept, c.copied ? 0u : unsigned(mdlQdtCopy::KeptW));
        // Y is copied whatever W is.
        EXPECT_EQ(gJVData.Keiei[0].Keiei[0], QStringLiteral("1430"));
        // W is copied only from 0 to 2000.
        EXPECT_EQ(gJVData.Keiei[0].Sonota[0], c.copied ? QString::number(c.w) : QStringLiteral("321"));
        // Feeds the kept figures of ① into the completion message.
        mdlQdtCopy::KeptFigures figures;
        // ①'s kept figures.
        figures.jv[0] = kept;
        // Builds the message.
        const QString message = mdlQdtCopy::CompletionMessage(false, mdlCalcP::CalcResult{}, true, figures);
        // ①'s W is named only when it was kept.
        EXPECT_EQ(message.contains(QStringLiteral(
                      "共同企業体①の評点WはBrambelデータの値が入力できる範囲にないため、登録されている値をそのまま残します。")),
                  !c.copied)
            << message.toStdString();
    }
}

// The application's 営業年数 and 総職員数 take what their boxes hold, 3 and 6 digits of nought or more.
TEST_F(CopyTest, ApplicationAndOfficeNumbersOutsideTheirBoxesKeepTheStoredOnes)
{
    // One number of the application or office and the box it lands in.
    struct Figure {
        const char *what;
        qint64 max;
        // The range of the sibling's field, tried at both ends.
        qint64 typeMin, typeMax;  // of the sibling's field
        std::function<void(qint64)> set;
        std::function<QString &()> stored;
        std::function<void(QdtImportSelection &)> tick;
    } figures[] = {
        {"営業年数", 999, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(),
         [](qint64 v) { qToLittleEndian(qint16(v), gQdtRecords.gQdtShinsa[0].Years.data() + 4); },
         []() -> QString & { return gSinseiData.EigyoNensu; }, [](QdtImportSelection &s) { s.Sinsei[6] = vbTrue; }},
        {"総職員数", 999999, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(),
         [](qint64 v) { gQdtRecords.gQdtBunseki[0].Counts[8] = qint32(v); },
         []() -> QString & { return gSinseiData.SyokuinSu; }, [](QdtImportSelection &s) { s.Sinsei[7] = vbTrue; }},
        {"市町村コード", 99999, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(),
         [](qint64 v) { gQdtRecords.gQdtBunseki[0].CityCode = qint32(v); },
         []() -> QString & { return gEigyoList[0].CityCode; }, [](QdtImportSelection &s) { s.Eigyo[1] = vbTrue; }},
    };
    // Each figure is tried at 0, at its box's limit, one past it, at -1 and at both ends of its
    // type.
    for (const Figure &f : figures) {
        // The values tried.
        for (const qint64 value : {qint64(0), f.max, f.max + 1, qint64(-1), f.typeMin, f.typeMax}) {
            // The figure and the value in the trace.
            SCOPED_TRACE(std::string(f.what) + " of " + std::to_string(value));
            // Resets the program's data.
            mdlInitialize::InitAllData();
            // Resets the sibling's records.
            gQdtRecords = QdtRecordSet{};
            // Writes the value.
            f.set(value);
            // A stored text, to see whether it is kept.
            f.stored() = QStringLiteral("321");
            // Starts from the default selection.
            QdtImportSelection s = nothingTicked();
            // Ticks the figure's item.
            f.tick(s);
            // Applies the selection and keeps the message.
            const QString message = mdlQdtCopy::ApplySelection(s).message;

            // Only 0 to the box's limit fits.
            const bool held = value >= 0 && value <= f.max;
            // A value that fits is copied; any other keeps "321".
            EXPECT_EQ(f.stored(), held ? QString::number(value) : QStringLiteral("321"));
            // The note names the figure only when it was kept.
            EXPECT_EQ(message.contains(QString::fromUtf8(f.what)
                                       + QStringLiteral("はBrambelデータの値が入力できる範囲にないため、登録されている値をそのまま残します。")),
                      !held)
                << message.toStdString();
        }
    }
}

// The flat check array mirrors the stored groups: Kihon[i] sits at i, Sinsei[i] at 19 + i (so 11
// is at 30 and 7 at 26), and Meibo[20] sits at 95.
TEST_F(CopyTest, SelectionStateMirrorsTheStoredFlags)
{
    // Stored flags to load from.
    QdtImportSelection stored;
    stored.Kihon[18] = -1;
    stored.Sinsei[11] = -1;
    stored.Meibo[20] = -1;
    stored.Tax = {-1, -1};
    // A fresh state.
    mdlQdtCopy::SelectionState state;
    // Loads the stored flags.
    state.Load(stored);
    EXPECT_EQ(state.mintCheck[18], -1);
    EXPECT_EQ(state.mintCheck[30], -1);
    EXPECT_EQ(state.mintCheck[95], -1);
    // Stays 0 although both Tax flags are set.
    EXPECT_EQ(state.mintCheck[99], 0);

    // Clearing this check does not clear Kihon[18], which stays -1.
    state.mintCheck[18] = 0;   // never stored
    // Clearing this check does not clear Sinsei[11], which stays -1.
    state.mintCheck[30] = 0;   // not shown
    // Sets Sinsei[7].
    state.mintCheck[26] = -1;  // Sinsei 7
    // Clears Meibo[20].
    state.mintCheck[95] = 0;
    // Saves the state back to the flags.
    state.Save(stored, false);
    // Stays -1.
    EXPECT_EQ(stored.Kihon[18], -1);
    // Stays -1.
    EXPECT_EQ(stored.Sinsei[11], -1);
    // Set from index 26.
    EXPECT_EQ(stored.Sinsei[7], -1);
    // Cleared from index 95.
    EXPECT_EQ(stored.Meibo[20], 0);
    // The roster list choice is 0 after the save.
    EXPECT_EQ(stored.MeiboSel, 0);
    // The Tax flag stays -1.
    EXPECT_EQ(stored.Tax[1], -1);

    // Pins the text ids of two items.
    EXPECT_EQ(mdlQdtCopy::SelectionState::ItemTextId(6, 20), 16260);
    EXPECT_EQ(mdlQdtCopy::SelectionState::ItemTextId(4, 21), 16191);
    // -1: there is no element for this pair.
    EXPECT_EQ(mdlQdtCopy::SelectionState::Element(2, 8), -1);
}
