#include "entry/application/KojiUtiPages.h"

#include "data/RecordSet.h"
#include "data/RecordStep.h"
#include "data/mdlData2007FileIO.h"
#include "data/mdlInitialize.h"
#include "platform/grid/CellFormat.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace KojiUtiPages;
using entrygrid::CellUpdate;

namespace {

QStringList shown(const QList<CellUpdate> &updates)
{
    QStringList out;
    for (const CellUpdate &u : updates)
        out << QStringLiteral("%1,%2=%3").arg(u.col).arg(u.row).arg(u.text);
    return out;
}

// A record set with `pages` empty pages; page n's first heading reads "P<n>".
RecordSet withPages(int pages)
{
    RecordSet set;
    mdlInitialize::InitKojiUtiData(set);
    mdlInitialize::InitKojiUtiOtherData(set);
    for (int p = 2; p <= pages; ++p)
        AddPage(set, p - 1);
    for (int p = 1; p <= pages; ++p)
        set.gKojiUtiList[p - 1].ColName[0] = QStringLiteral("P%1").arg(p);
    return set;
}

QStringList headings(const RecordSet &set)
{
    QStringList out;
    for (const KojiUtiData &p : set.gKojiUtiList)
        out << p.ColName[0];
    return out;
}

}  // namespace

TEST(KojiUtiPages, ATypedZeroShowsZeroAndAnEmptyCellStaysEmpty)
{
    RecordSet set = withPages(1);
    KojiUtiData &page = set.gKojiUtiList[0];

    EXPECT_EQ(shown(StoreCell(set, 1, 1, 2, QStringLiteral("0"))), (QStringList{"1,31=0", "15,2=0", "15,31=0"}));
    EXPECT_EQ(page.Kingaku(1, 1), TypedZero);
    EXPECT_EQ(CellText(set, 1, 1, 2), QStringLiteral("0"));
    StoreCell(set, 1, 1, 3, QStringLiteral("0"));
    StoreCell(set, 1, 1, SonotaRow, QStringLiteral("0"));
    // A column of zeros totals "0", not an empty cell.
    EXPECT_EQ(CellText(set, 1, 1, TotalRow), QStringLiteral("0"));
    EXPECT_GT(page.Kingaku(1, 29), 0);

    StoreCell(set, 1, 1, 2, QString());
    EXPECT_EQ(page.Kingaku(1, 1), 0);
    EXPECT_EQ(CellText(set, 1, 1, 2), QString());

    StoreCell(set, 1, 2, 2, QStringLiteral("9999999999"));
    EXPECT_EQ(page.Kingaku(2, 1), 9999999999.0);
    EXPECT_EQ(CellText(set, 1, 2, 2), QStringLiteral("9999999999"));
    platform::grid::CellFormat amount;
    amount.kind = platform::grid::CellKind::Integer;
    amount.thousands = true;
    EXPECT_EQ(platform::grid::displayedText(amount, CellText(set, 1, 2, 2)), QStringLiteral("9,999,999,999"));

    // The grid never sends letters to an amount cell; should any come, the record keeps its value.
    EXPECT_EQ(shown(StoreCell(set, 1, 2, 2, QStringLiteral("abc"))), (QStringList{"2,2=9999999999"}));
}

TEST(KojiUtiPages, RowAndGrandTotalsStandOnTheLastPageOnly)
{
    RecordSet set = withPages(2);
    // Shown page 1: its column total changes, the totals go to page 2 unseen.
    EXPECT_EQ(shown(StoreCell(set, 1, 3, 5, QStringLiteral("1000"))), (QStringList{"3,31=1000"}));
    StoreCell(set, 2, 4, 5, QStringLiteral("250"));
    StoreCell(set, 2, 4, SonotaRow, QStringLiteral("50"));
    const KojiUtiData &first = set.gKojiUtiList[0];
    const KojiUtiData &last = set.gKojiUtiList[1];
    EXPECT_EQ(first.RowTotal, (std::array<double, 28>{}));
    EXPECT_EQ(first.GrandTotal, 0);
    EXPECT_EQ(last.RowTotal[3], 1250);
    EXPECT_EQ(set.gKojiUtiOtherList[1].Amount[14], 50);
    EXPECT_EQ(last.GrandTotal, 1300);
    EXPECT_EQ(CellText(set, 1, TotalCol, 5), QString());
    EXPECT_EQ(CellText(set, 2, TotalCol, 5), QStringLiteral("1250"));
    EXPECT_EQ(CellText(set, 2, TotalCol, TotalRow), QStringLiteral("1300"));

    // A typed column total stands until a cell above it changes.
    StoreCell(set, 2, 4, TotalRow, QStringLiteral("7"));
    EXPECT_EQ(CellText(set, 2, 4, TotalRow), QStringLiteral("7"));
    StoreCell(set, 2, 4, 6, QStringLiteral("1"));
    EXPECT_EQ(CellText(set, 2, 4, TotalRow), QStringLiteral("301"));

    // A typed row total makes the page's grand total the sum of its total column.
    EXPECT_EQ(shown(StoreCell(set, 2, TotalCol, 8, QStringLiteral("10"))), (QStringList{"15,31=1311"}));
}

TEST(KojiUtiPages, PageCommandsShowTheRightPageAndMoveTheTotals)
{
    struct Case {
        const char *command;
        int pages, at;
        int shows;
        QStringList order;  // first headings after the command
    };
    const Case cases[] = {
        {"insert", 3, 2, 2, {"P1", "", "P2", "P3"}},
        {"add", 3, 2, 3, {"P1", "P2", "", "P3"}},
        {"add", 1, 1, 2, {"P1", ""}},
        {"delete", 3, 3, 2, {"P1", "P2"}},
        {"delete", 3, 2, 2, {"P1", "P3"}},
        {"delete", 1, 1, 1, {"P1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 on %2 of %3").arg(QLatin1String(c.command)).arg(c.at).arg(c.pages).toStdString());
        RecordSet set = withPages(c.pages);
        for (int p = 1; p <= c.pages; ++p)
            StoreCell(set, p, 1, 2, QString::number(p * 100));
        const QLatin1String command(c.command);
        const int page = command == QLatin1String("insert") ? InsertPage(set, c.at)
                         : command == QLatin1String("add")  ? AddPage(set, c.at)
                                                            : DeletePage(set, c.at);
        EXPECT_EQ(page, c.shows);
        EXPECT_EQ(headings(set), c.order);
        EXPECT_EQ(set.gKojiUtiCount, c.order.size());
        EXPECT_EQ(set.gKojiUtiOtherList.size(), c.order.size());

        // The totals follow the amounts to the new last page; the other pages hold none.
        double expected = 0;
        for (const KojiUtiData &p : set.gKojiUtiList)
            expected += p.Amount[0];
        for (qsizetype i = 0; i + 1 < set.gKojiUtiList.size(); ++i)
            EXPECT_EQ(set.gKojiUtiList[i].GrandTotal, 0);
        EXPECT_EQ(set.gKojiUtiList.last().RowTotal[0], expected);
        EXPECT_EQ(set.gKojiUtiList.last().GrandTotal, expected);
    }
}

// A step back kept over a page follows it through the pages put in and taken out after it, and is taken
// back into that page and its その他 row; one whose page was taken out is no longer offered.
TEST(KojiUtiPages, AStepBackFollowsItsPageThroughPageCommands)
{
    const RecordSet kept = gRecordSet;
    gRecordSet = withPages(3);
    gKojiUtiOtherList[2].Amount[0] = 7;
    {
        RecordStep step;
        gKojiUtiList[2].ColName[0] = QStringLiteral("X");
        gKojiUtiOtherList[2].Amount[0] = 9;
        ASSERT_TRUE(step.finish());
        InsertPage(gRecordSet, 1);
        DeletePage(gRecordSet, 2);
        AddPage(gRecordSet, 3);
        EXPECT_TRUE(step.takeBack());
        EXPECT_EQ(headings(gRecordSet), (QStringList{"", "P2", "P3", ""}));
        EXPECT_EQ(gKojiUtiOtherList[2].Amount[0], 7);
    }
    RecordStep step;
    gKojiUtiList[2].ColName[0] = QStringLiteral("X");
    ASSERT_TRUE(step.finish());
    DeletePage(gRecordSet, 3);
    const RecordSet now = gRecordSet;
    EXPECT_FALSE(step.takeBack());
    EXPECT_TRUE(gRecordSet == now);
    gRecordSet = kept;
}

// The totals stand on the last page. A step that wrote them there is no longer offered once a page added
// after it took over the totals: taken back, it would leave totals on a page that is not the last and
// the last page's totals without its amounts.
TEST(KojiUtiPages, AStepThatWroteTheTotalsIsNotTakenBackOnceAnotherPageIsLast)
{
    const RecordSet kept = gRecordSet;
    for (const int pages : {1, 2}) {
        SCOPED_TRACE(pages);
        gRecordSet = withPages(pages);
        StoreCell(gRecordSet, 1, 1, 2, QStringLiteral("100"));
        RecordStep step;
        StoreCell(gRecordSet, 1, 1, 2, QString());
        ASSERT_TRUE(step.finish());
        AddPage(gRecordSet, pages);
        const RecordSet now = gRecordSet;
        EXPECT_FALSE(step.takeBack());
        EXPECT_TRUE(gRecordSet == now);
    }
    gRecordSet = kept;
}

TEST(KojiUtiPages, TheApplicationsWorkCategoriesFillPageAfterPage)
{
    struct Case {
        int names;
        int pagesBefore;
        QList<int> filled;  // headings per page afterwards
        bool added;
    };
    for (const Case &c : {Case{3, 1, {3}, false}, Case{14, 1, {14, 0}, true}, Case{29, 1, {14, 14, 1}, true},
                          Case{28, 4, {14, 14, 0, 0}, false}, Case{0, 2, {0, 0}, false}}) {
        SCOPED_TRACE(c.names);
        RecordSet set = withPages(c.pagesBefore);
        StoreCell(set, 1, 2, 3, QStringLiteral("500"));
        for (int n = 0; n < c.names; ++n)
            set.gSinseiData.KosyuName[size_t(n)] = QStringLiteral("工種%1").arg(n + 1);
        EXPECT_EQ(ReferKosyu(set), c.added);
        QList<int> filled;
        for (const KojiUtiData &p : set.gKojiUtiList)
            filled << int(std::count_if(p.ColName.begin(), p.ColName.end(), [](const QString &s) { return !s.isEmpty(); }));
        EXPECT_EQ(filled, c.filled);
        EXPECT_EQ(set.gKojiUtiCount, c.filled.size());
        EXPECT_EQ(set.gKojiUtiList[0].Kingaku(2, 2), 500);
        if (c.names >= 15) {
            EXPECT_EQ(set.gKojiUtiList[1].ColName[0], QStringLiteral("工種15"));
        }
        EXPECT_EQ(set.gKojiUtiList.last().GrandTotal, 500);
    }
}

TEST(KojiUtiPages, AFileWithoutPagesGetsOneEmptyPage)
{
    RecordSet set;
    EXPECT_TRUE(EnsurePages(set));
    EXPECT_EQ(set.gKojiUtiCount, 1);
    EXPECT_EQ(set.gKojiUtiList.size(), 1);
    EXPECT_EQ(set.gKojiUtiOtherList.size(), 1);
    EXPECT_FALSE(EnsurePages(set));
    // Commands on a set that lost its pages never reach past the lists.
    RecordSet empty;
    EXPECT_EQ(CellText(empty, 1, 1, 2), QString());
    EXPECT_TRUE(StoreCell(empty, 1, 1, 2, QStringLiteral("5")).isEmpty());
    EXPECT_EQ(AddPage(empty, 1), 2);
    EXPECT_EQ(empty.gKojiUtiCount, 2);
}

TEST(KojiUtiPages, ABlockOverTheWholeGridStoresOnlyInsideTheTable)
{
    // What a select-all and Delete, or a pasted block, send: every cell of the grid and its edges.
    RecordSet set = withPages(2);
    StoreCell(set, 2, 5, 10, QStringLiteral("42"));
    const RecordSet before = set;
    for (const QString &text : {QStringLiteral("123"), QString()}) {
        for (int page = 0; page <= 3; ++page)
            for (int col = -1; col <= Cols + 1; ++col)
                for (int row = -1; row <= Rows + 1; ++row)
                    if (!(col >= 1 && col <= Cols && row >= 1 && row <= Rows && page >= 1 && page <= 2) ||
                        (col == TotalCol && row == HeadingRow))
                        StoreCell(set, page, col, row, text);
    }
    EXPECT_EQ(set, before);
    EXPECT_EQ(CellText(set, 1, TotalCol, HeadingRow), QStringLiteral("合　計"));

    // Inside the table a cleared block empties headings and amounts and leaves the totals at 0.
    for (int col = 1; col <= Cols; ++col)
        for (int row = 1; row <= Rows; ++row)
            StoreCell(set, 2, col, row, QString());
    EXPECT_EQ(set.gKojiUtiList[1].GrandTotal, 0);
    EXPECT_EQ(set.gKojiUtiList[1].ColName[0], QString());
}

TEST(KojiUtiPages, ThreePagesReadBackWithTheirOtherRowsAndTotals)
{
    RecordSet set;
    mdlInitialize::InitAllData(set);
    InsertPage(set, 1);
    AddPage(set, 2);
    for (int p = 1; p <= 3; ++p) {
        StoreCell(set, p, 1, HeadingRow, QStringLiteral("一般土木工事"));
        StoreCell(set, p, 1, 2, QString::number(p * 1000));
        StoreCell(set, p, 2, SonotaRow, QString::number(p * 10));
        StoreCell(set, p, 3, 4, QStringLiteral("0"));
    }
    ASSERT_NEAR(set.gKojiUtiList.last().GrandTotal, 6000 + 60 + 3 * TypedZero, 1e-9);

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(mdlData2007FileIO::SaveDataFile2007(out, set).ok());
    QBuffer in;
    in.setData(out.data());
    in.open(QIODevice::ReadOnly);
    RecordSet read;
    ASSERT_TRUE(mdlData2007FileIO::LoadDataFile2007(in, 2, read).ok());
    EXPECT_EQ(read.gKojiUtiCount, 3);
    EXPECT_EQ(read.gKojiUtiList, set.gKojiUtiList);
    EXPECT_EQ(read.gKojiUtiOtherList, set.gKojiUtiOtherList);
    EXPECT_EQ(CellText(read, 3, 2, SonotaRow), QStringLiteral("30"));
    EXPECT_EQ(CellText(read, 3, TotalCol, SonotaRow), QStringLiteral("60"));
    EXPECT_EQ(CellText(read, 2, 3, 4), QStringLiteral("0"));
    EXPECT_EQ(CellText(read, 3, TotalCol, TotalRow), QStringLiteral("6060"));
}

TEST(KojiUtiPages, CaptionsCellsTheCursorTakesAndTitles)
{
    EXPECT_EQ(RowCaption(2), QStringLiteral("01　土木一式"));
    EXPECT_EQ(RowCaption(29), QStringLiteral("28　清掃施設"));
    EXPECT_EQ(RowCaption(SonotaRow), QStringLiteral("その他"));
    EXPECT_EQ(RowCaption(TotalRow), QStringLiteral("合　計"));
    EXPECT_EQ(HeadingItems().size(), 21);
    EXPECT_EQ(HeadingItems().first(), QStringLiteral("一般土木工事"));
    EXPECT_EQ(HeadingItems().last(), QStringLiteral("受変電設備工事"));
    EXPECT_FALSE(Enterable(TotalCol, HeadingRow));
    EXPECT_TRUE(Enterable(TotalCol, TotalRow));
    EXPECT_FALSE(Enterable(0, 5));
    EXPECT_EQ(HintId(1, 1), 2150);
    EXPECT_EQ(HintId(14, 30), 2151);
    EXPECT_EQ(HintId(15, 5), 2152);
    EXPECT_EQ(HintId(3, 31), 2152);
    EXPECT_EQ(Title(1, 1), QStringLiteral("工事分割内訳表"));
    EXPECT_EQ(Title(2, 3), QStringLiteral("工事分割内訳表(2ページ/3ページ)"));
    EXPECT_EQ(SteerKey(Qt::Key_Right, false, TotalCol, TotalRow), KeyAction::NextDocument);
    EXPECT_EQ(SteerKey(Qt::Key_Tab, false, TotalCol, TotalRow), KeyAction::NextDocument);
    EXPECT_EQ(SteerKey(Qt::Key_Tab, true, TotalCol, TotalRow), KeyAction::None);
    EXPECT_EQ(SteerKey(Qt::Key_Return, false, TotalCol, 30), KeyAction::None);
}
