/*
 * Checks how mdlPageCount::GetSheetPageCount turns a sheet's kind and its paging references into a
 * page count. Each kind reads a different source: a RecordSet, a SpreadCellTable or a list of
 * KyokaDateRow. A fixture points one PrintDataContext at those three objects, and each test fills
 * them and then asks for pages. Further tests reach the same counts through RecordsPrintDataSource
 * with a CDesignSheet, and through the global gPrintData that UseRecordsForPrinting installs over
 * gRecordSet.
 */
#include "data/RecordSet.h"
#include "print/data/PrintDataContext.h"
#include "print/data/SpreadCellTable.h"
#include "print/data/mdlDtFunction.h"
#include "print/data/mdlPageCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

using mdlPageCount::PagingReference;
using mdlPageCount::PagingSheet;

namespace {

class PageCountTest : public ::testing::Test {
protected:
    PageCountTest()
    {
        context.records = &rs;
        context.cells = &cells;
        context.kyokaDates = &kyokaRows;
    }

    // Builds a sheet with 0 and 1 as its first two fields, plus the given kind and references.
    // forgetCaches runs before each count, so several counts in one test, with records changed
    // between them, never see a result kept from an earlier call.
    int pages(int kind, QList<PagingReference> refs = {})
    {
        context.forgetCaches();
        return mdlPageCount::GetSheetPageCount(context, PagingSheet{0, 1, kind, refs});
    }

    static PagingReference field(int group, int item, int startRow, int pageRows)
    {
        return {PagingReference::DataField, group, item, QString(), startRow, pageRows};
    }
    static PagingReference mark(int group, int item, int startRow, int pageRows)
    {
        return {PagingReference::CheckMark, group, item, QString(), startRow, pageRows};
    }
    // A cell reference always uses group 23, start row 1 and 0 rows per page, and carries the
    // spreadsheet position in its text. In forms such as "B3P20" the number after P is the rows
    // per page, as the trace in the spread test shows.
    static PagingReference cell(const QString &ref, PagingReference::Kind kind = PagingReference::DataField)
    {
        return {kind, 23, 0, ref, 1, 0};
    }

    // count staff members with a name each, then blank records up to places records in all.
    void setStaff(int count, int places = 0)
    {
        // places is raised to count, so records never number fewer than the named members;
        // setStaff(3, 50) gives three names, 47 blank records and display order 0..49.
        places = std::max(places, count);
        rs.gMeiboList.clear();
        rs.gMeiboList.resize(places);
        rs.gMeiboOrder.clear();
        for (int i = 0; i < places; ++i) {
            rs.gMeiboOrder.append(i);
            if (i < count)
                rs.gMeiboList[i].Name[0] = QStringLiteral("氏%1").arg(i + 1);
        }
        rs.gMeiboCount = places;
    }

    RecordSet rs;
    SpreadCellTable cells{500, 30};
    QList<KyokaDateRow> kyokaRows;
    PrintDataContext context;
};

// A first field of 1 takes the second field as the page count, clamped to 1..32767: 4 stays 4, 0
// and INT_MIN give 1, and INT_MAX gives 32767. Kinds 14 and -1, and a context without records, all
// come out as 1 page.
TEST_F(PageCountTest, FixedPagesAndUnknownKinds)
{
    EXPECT_EQ(mdlPageCount::GetSheetPageCount(context, PagingSheet{1, 4, 2, {}}), 4);
    EXPECT_EQ(mdlPageCount::GetSheetPageCount(context, PagingSheet{1, 0, 2, {}}), 1);
    EXPECT_EQ(mdlPageCount::GetSheetPageCount(context, PagingSheet{1, INT_MAX, 2, {}}), 32767);
    EXPECT_EQ(mdlPageCount::GetSheetPageCount(context, PagingSheet{1, INT_MIN, 2, {}}), 1);
    EXPECT_EQ(pages(14), 1);
    EXPECT_EQ(pages(-1), 1);
    EXPECT_EQ(mdlPageCount::GetSheetPageCount(PrintDataContext(), PagingSheet{0, 1, 2, {}}), 1);
}

TEST_F(PageCountTest, WorkSplitPages)
{
    // Kind 0 uses gKojiUtiCount as its page count, and 0 is still raised to 1 page.
    rs.gKojiUtiCount = 3;
    EXPECT_EQ(pages(0), 3);
    rs.gKojiUtiCount = 0;
    EXPECT_EQ(pages(0), 1);
}

TEST_F(PageCountTest, OfficeListCountsTheDatumEachObjectPrints)
{
    // Eleven names sit at indexes 0..10; at 10 rows per page from row 1 that makes 2 pages, while
    // 0 rows per page and group 5 each give 1.
    rs.gEigyoHeaderData.Count = 20;
    rs.gEigyoList.resize(20);
    for (int i = 0; i <= 10; ++i)
        rs.gEigyoList[i].Name = "営業所";
    EXPECT_EQ(pages(1, {field(6, 1, 1, 10)}), 2);
    EXPECT_EQ(pages(1, {field(6, 1, 1, 0)}), 1);
    EXPECT_EQ(pages(1, {field(5, 1, 1, 1)}), 1);

    // 代表者氏名 is item 10 of the office data; it is counted by the names, not by the old flags.
    rs.gEigyoList[14].ApfName = "代表";
    // An ApfName on index 14 makes 15 counted entries, so 3 pages of 5; the Flag set on index 19
    // adds no page.
    EXPECT_EQ(pages(1, {field(6, 10, 1, 5)}), 3);
    rs.gEigyoList[19].Flag[0] = -1;
    EXPECT_EQ(pages(1, {field(6, 10, 1, 5)}), 3);
    // 所在地２ prints from the 17th character of the address on.
    rs.gEigyoList[16].Address[0] = "1234567890123456";
    // Sixteen characters leave nothing past the 16th, so index 16 is not counted; the seventeenth
    // character puts it in, and 17 entries at 5 rows make 4 pages.
    EXPECT_EQ(pages(1, {field(6, 7, 1, 5)}), 1);
    rs.gEigyoList[16].Address[0] += "7";
    EXPECT_EQ(pages(1, {field(6, 7, 1, 5)}), 4);
    // Frames count like data fields; check marks by their own items.
    EXPECT_EQ(pages(1, {{PagingReference::Frame, 6, 10, QString(), 1, 5}}), 3);
    // A Gyosyu holding only a blank is not counted, so mark item 3 gives 1 page. "13" on index 17
    // makes 18 entries, 4 pages of 5, and the two further references leave the count at 4.
    rs.gEigyoList[12].Gyosyu[3] = " ";
    rs.gEigyoList[17].Gyosyu[31] = "13";
    EXPECT_EQ(pages(1, {mark(3, 3, 1, 5)}), 1);
    EXPECT_EQ(pages(1, {mark(3, 31, 1, 5)}), 4);
    EXPECT_EQ(pages(1, {mark(3, 31, 1, 5), field(6, 1, 1, 10), mark(6, 31, 1, 1)}), 4);
    // An office beyond the office count is not counted.
    rs.gEigyoHeaderData.Count = 12;
    EXPECT_EQ(pages(1, {mark(3, 31, 1, 5)}), 1);
}

TEST_F(PageCountTest, StaffRosterKinds)
{
    setStaff(41);
    EXPECT_EQ(pages(2, {field(11, 1, 20, 20), field(11, 2, 1, 20)}), 3);
    EXPECT_EQ(pages(2, {field(11, 1, 20, 20), mark(5, 1, 21, 20)}), 2);
    // Group 12 is the field group of kind 3 (kind + 9 in the loop below), so under kind 2 it
    // yields 1 page even with 41 names.
    EXPECT_EQ(pages(2, {field(12, 1, 20, 20)}), 1);
    EXPECT_EQ(pages(2, {field(11, 1, 0, 20)}), 1);
    setStaff(0);
    EXPECT_EQ(pages(2, {field(11, 1, 20, 20)}), 1);

    // Each classification kind counts the staff whose mark is not empty.
    setStaff(30);
    // Maps kinds 3..10 to the Bunrui index each one reads: kinds 3 to 6 read 0 to 3, kind 7 reads
    // 7, and kinds 8 to 10 read 4 to 6.
    const int flags[] = {0, 1, 2, 3, 7, 4, 5, 6};
    for (int kind = 3; kind <= 10; ++kind) {
        for (auto &m : rs.gMeiboList)
            m.Bunrui = {};
        const int flag = flags[kind - 3];
        // Eleven members at even indexes 0..20 carry a mark, either one, so field group kind + 9
        // gives 3 pages of 5 and mark group kind + 3 gives 2 pages of 10. The group one lower
        // gives 1.
        for (int i = 0; i < 11; ++i)
            rs.gMeiboList[i * 2].Bunrui[flag] = i % 2 ? "○" : "x";
        EXPECT_EQ(pages(kind, {field(kind + 9, 1, 5, 5)}), 3) << kind;
        EXPECT_EQ(pages(kind, {mark(kind + 3, 1, 10, 10)}), 2) << kind;
        EXPECT_EQ(pages(kind, {field(kind + 8, 1, 5, 5)}), 1) << kind;
    }
}

TEST_F(PageCountTest, BlankRecordsAtTheEndOfTheRosterPrintNoPage)
{
    // Fifteen rows per page from row 15, with trailing blank records not counted. Three members on
    // 50 records give 1 page and 16 give 2. Thirty members fill exactly two pages, and the blank
    // 31st record adds none.
    const QList<PagingReference> fifteenRows = {field(11, 1, 15, 15)};
    struct Case {
        const char *what;
        int staff, places;
        int pages;
    } cases[] = {
        {"three people on a new file's fifty places", 3, 50, 1},
        {"sixteen people and blank places", 16, 50, 2},
        {"a full last page", 30, 31, 2},
        {"no one", 0, 50, 1},
        {"no places at all", 0, 0, 1},
    };
    for (const Case &c : cases) {
        setStaff(c.staff, c.places);
        EXPECT_EQ(pages(2, fifteenRows), c.pages) << c.what;
    }

    // A blank record between members still takes its row; a record holding only blanks or only a
    // number counts as it prints.
    setStaff(3, 50);
    // A Biko of an ASCII blank and an ideographic space counts as empty, so record 40 stays blank.
    // Jokin = 1 makes it the last printed record, and the roster then runs to 41 records, 3 pages
    // of 15.
    rs.gMeiboList[40].Biko = QStringLiteral(" \u3000");
    EXPECT_EQ(pages(2, fifteenRows), 1);
    rs.gMeiboList[40].Jokin = 1;
    EXPECT_EQ(pages(2, fifteenRows), 3);
    // The display order decides which record is last.
    rs.gMeiboOrder.move(40, 0);
    EXPECT_EQ(pages(2, fifteenRows), 1);
}

TEST_F(PageCountTest, SpecialInputSheetRows)
{
    cells.setText(2, 45, "filled");
    EXPECT_EQ(pages(11, {cell("B3P20")}), 3);
    EXPECT_EQ(pages(11, {cell("b3p20")}), 3);
    EXPECT_EQ(pages(11, {cell("B3P20", PagingReference::Frame)}), 3);
    EXPECT_EQ(pages(11, {cell("B3P20", PagingReference::CheckMark)}), 1);
    // From row 0 in steps of 20 the filled rows reach page 3: (44 − 0 + 1) \ 20 + 1.
    EXPECT_EQ(pages(11, {cell("B0P20")}), 3);
    // Each of these gives 1 page: no P part, P0, column AE or row 501 beyond the 500 by 30 table,
    // column C, and unparseable text.
    EXPECT_EQ(pages(11, {cell("B3")}), 1);
    EXPECT_EQ(pages(11, {cell("B3P0")}), 1);
    EXPECT_EQ(pages(11, {cell("AE3P20")}), 1);
    EXPECT_EQ(pages(11, {cell("B501P20")}), 1);
    EXPECT_EQ(pages(11, {cell("C1P20")}), 1);
    // B1P1 needs one page per row up to row 45, so with the second reference the sheet counts 45.
    EXPECT_EQ(pages(11, {cell("B1P1"), cell("B3P20")}), 45);
    EXPECT_EQ(pages(11, {cell("garbage")}), 1);
    // CountSpreadPages takes column, start row and rows per page directly, and returns 0 for 0
    // rows per page, where the sheet count gives 1.
    EXPECT_EQ(mdlPageCount::CountSpreadPages(context, 2, 1, 20), 3);
    EXPECT_EQ(mdlPageCount::CountSpreadPages(context, 1, 1, 20), 1);
    EXPECT_EQ(mdlPageCount::CountSpreadPages(context, 2, 1, 0), 0);
    EXPECT_EQ(mdlPageCount::CountSpreadPages(context, 99, 1, 20), 1);
}

TEST_F(PageCountTest, DestinationBatch)
{
    // Three of the four entries carry -1, one of them named like Shinseisaki, and they give 2
    // pages; B alone gives 1.
    rs.gSinseiData.Shinseisaki = "B";
    rs.gTeiList = {{-1, "A", ""}, {-1, "B", ""}, {-1, "C", ""}, {0, "D", ""}};
    EXPECT_EQ(pages(12), 2);
    rs.gTeiList = {{-1, "B", ""}};
    EXPECT_EQ(pages(12), 1);
}

TEST_F(PageCountTest, PermitDateRows)
{
    auto &permits = rs.gKyokaGyoshuData;
    // Indexes 0 and 13 hold one day written with and without a leading zero, so they merge into
    // one date in row 0 carrying both labels; index 1 adds the second date of that row.
    permits.Kind[0] = 1;
    permits.Date[0] = "平成20年05月01日";
    permits.Kind[13] = 2;
    permits.Date[13] = "平成20年5月1日";
    permits.Kind[1] = 1;
    permits.Date[1] = "令和02年06月01日";
    const auto rows = mdlDtFunction::BuildKyokaRows(permits);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].Date[0], "平成20年05月01日");
    EXPECT_EQ(rows[0].IppanList[0], "(土)");
    EXPECT_EQ(rows[0].TokuteiList[0], "(しゅ)");
    EXPECT_EQ(rows[0].Date[1], "令和02年06月01日");
    EXPECT_EQ(rows[0].IppanList[1], "(建)");
    EXPECT_EQ(rows[0].TokuteiList[1], "");

    // Work type 9 is タイル: its initial is the katakana タ.
    permits.Kind[9] = 1;
    permits.Date[9] = "令和02年06月01日";
    EXPECT_EQ(mdlDtFunction::BuildKyokaRows(permits)[0].IppanList[1], "(建),(タ)");

    // No permit, no date: no row. Texts that are no date, and dates of work types without a permit,
    // are left out.
    KyokaGyoshuData none;
    // Date[0] has no Kind, and Kind[1] has a text that is no date, so no row and no date are
    // counted.
    none.Date[0] = "平成20年05月01日";
    none.Kind[1] = 1;
    none.Date[1] = "いつか";
    EXPECT_TRUE(mdlDtFunction::BuildKyokaRows(none).isEmpty());
    EXPECT_EQ(mdlDtFunction::CountPermitDates(none), 0);

    // Fifteen distinct dates: eight rows, the last with one date, in date order.
    KyokaGyoshuData many;
    // Kinds alternate 1 and 2, and the years run down from 30 to 16, so all 15 dates differ.
    // Sorted ascending, they fill two per row: 8 rows, the last holding one date. GetPermitDate
    // counts from 1, so 1 is the earliest, while 0 and 16 give empty text.
    for (int i = 0; i < 15; ++i) {
        many.Kind[i] = 1 + i % 2;
        many.Date[i] = QString("平成%1年04月01日").arg(30 - i, 2, 10, QLatin1Char('0'));
    }
    const auto manyRows = mdlDtFunction::BuildKyokaRows(many);
    ASSERT_EQ(manyRows.size(), 8);
    EXPECT_EQ(manyRows[0].Date[0], "平成16年04月01日");
    EXPECT_EQ(manyRows[7].Date[0], "平成30年04月01日");
    EXPECT_EQ(manyRows[7].Date[1], "");
    EXPECT_EQ(mdlDtFunction::CountPermitDates(many), 15);
    EXPECT_EQ(mdlDtFunction::GetPermitDate(many, 1), "平成16年04月01日");
    EXPECT_EQ(mdlDtFunction::GetPermitDate(many, 16), "");
    EXPECT_EQ(mdlDtFunction::GetPermitDate(many, 0), "");

    // Kind 13 counts one page per row of kyokaRows, and an empty list still gives 1.
    kyokaRows = manyRows;
    EXPECT_EQ(pages(13), 8);
    kyokaRows.clear();
    EXPECT_EQ(pages(13), 1);
}

TEST_F(PageCountTest, HostileReferencesNeverOverflow)
{
    // Index 2 holds the only name. INT_MIN as start row reaches the 32767 limit. INT_MAX as start,
    // INT_MIN as rows per page, and out-of-range items each give 1.
    rs.gEigyoHeaderData.Count = 3;
    rs.gEigyoList.resize(3);
    rs.gEigyoList[2].Name = "x";
    EXPECT_EQ(pages(1, {field(6, 1, INT_MIN, 1)}), 32767);
    EXPECT_EQ(pages(1, {field(6, 1, INT_MAX, 1)}), 1);
    EXPECT_EQ(pages(1, {field(6, 1, 1, INT_MIN)}), 1);
    EXPECT_EQ(pages(1, {field(6, INT_MAX, 1, 1), mark(3, INT_MIN, 1, 1)}), 1);
    setStaff(5);
    EXPECT_EQ(pages(2, {field(11, 1, INT_MAX, 0)}), 1);
    EXPECT_EQ(pages(2, {field(11, 1, INT_MIN, 0)}), 1);
    EXPECT_EQ(pages(11, {cell("A2147483647P1"), cell("A1P2147483647")}), 1);
    // More references than any real sheet holds.
    QList<PagingReference> many;
    // Five thousand references, with items -2..17, start rows -2500..2499 and rows per page -3..3,
    // only need to give a count of at least 1.
    for (int i = 0; i < 5000; ++i)
        many.append(field(6, i % 20 - 2, i - 2500, i % 7 - 3));
    EXPECT_GE(pages(1, many), 1);
}

}  // namespace

#include "layout/CDesignSheet.h"
#include "print/data/RecordsPrintDataSource.h"

namespace {

TEST_F(PageCountTest, LayoutSheetThroughTheRendererInterface)
{
    setStaff(41);
    rs.gMeiboList[40].Name[0] = "最後";
    // The sheet carries a data item on group 11 (20 rows from row 20), a check on group 5 and a
    // frame on group 23 at a1p1; under MainShNo 2 the source counts 3 pages.
    CDesignSheet sheet;
    sheet.ShType = 0;
    sheet.MainShNo = 2;
    auto page = sheet.DPages->Item(1);
    ASSERT_TRUE(page);
    auto name = page->Datas->Add();
    name->shNo = 11;
    name->DtNo = 1;
    name->StartRow = 20;
    name->PageRows = 20;
    auto tick = page->Checks->Add();
    tick->shNo = 5;
    tick->StartRow = 1;
    auto box = page->Wakus->Add();
    box->shNo = 23;
    box->CellPosText = "a1p1";
    cells.setText(1, 9, "x");

    RecordsPrintDataSource source(context);
    EXPECT_EQ(source.GetSheetPageCount(sheet), 3);
    EXPECT_EQ(source.GetPrintData(0, 2, 11, 1, QString(), 1, 20, false, 3, 2), "最後");
    sheet.MainShNo = 11;
    EXPECT_EQ(source.GetSheetPageCount(sheet), 9);
    sheet.ShType = 1;
    sheet.MaxPage = 2;
    EXPECT_EQ(source.GetSheetPageCount(sheet), 2);

    EXPECT_FALSE(mdlDtFunction::SheetHasDestinationItem(sheet));
    // A data item with group 0 and DtNo 19 counts as a destination item; the same DtNo under group
    // 9 does not.
    auto addressee = page->Datas->Add();
    addressee->shNo = 0;
    addressee->DtNo = 19;
    EXPECT_TRUE(mdlDtFunction::SheetHasDestinationItem(sheet));
    addressee->shNo = 9;
    EXPECT_FALSE(mdlDtFunction::SheetHasDestinationItem(sheet));

    // The permit list is rebuilt with BuildKyokaList after the permit change and before it is read
    // through GetPrintData and GetCheckData.
    rs.gKyokaGyoshuData.Kind[5] = 2;
    rs.gKyokaGyoshuData.Date[5] = "平成10年01月01日";
    source.BuildKyokaList();
    EXPECT_EQ(source.GetPrintData(0, 2, 21, 75, QString(), 1, 0, false, 1, 13), "(石)");
    EXPECT_EQ(source.GetCheckData(15, 7, 1, 0, 1, 13), 255);
}

}  // namespace

#include "print/mdlPrintSheet.h"

namespace {

TEST(RecordsForPrinting, TheRendererReadsTheProgramsRecords)
{
    // The global source and gRecordSet are saved here and put back at the end, so later tests see
    // them as before.
    PrintDataSource *before = mdlPrintSheet::gPrintData;
    RecordSet saved = gRecordSet;
    gRecordSet.gKihonData.CorpName[0] = "株式会社テスト";
    UseRecordsForPrinting();
    ASSERT_TRUE(mdlPrintSheet::gPrintData);
    mdlPrintSheet::gPrintData->BuildKyokaList();
    EXPECT_EQ(mdlPrintSheet::gPrintData->GetPrintData(0, 2, 21, 22, QString(), 1, 0, false, 1, 1), "株式会社テスト");
    mdlPrintSheet::gPrintData = before;
    gRecordSet = saved;
}

}  // namespace
