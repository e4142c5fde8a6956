/*
 * Exercises the row-level roster commands of mdlMeiboRows on a RecordSet. gMeiboList holds the
 * records, gMeiboOrder holds the display order as record indices, and gMeiboCount holds their
 * number; expectInStep checks after a change that the three agree. The tests cover how a selection
 * becomes the rows a command acts on, adding, inserting and deleting up to the record cap, and
 * stable multi-key sorts that reorder only the display. They also cover filters, paste planning
 * and pasting through MeiboCellSource, a step back that follows its member, and a save and load
 * that keeps the sorted order.
 */
#include "entry/roster/mdlMeiboRows.h"

#include "data/RecordStep.h"
#include "data/SortKeys.h"
#include "data/mdlData2007FileIO.h"
#include "data/mdlInitialize.h"
#include "entry/roster/MeiboCellSource.h"
#include "entry/roster/mdlMeiboGrid.h"
#include "platform/Clock.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <set>

using namespace mdlMeiboRows;
using platform::grid::Block;
using platform::grid::SortKey;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

// n staff whose staff numbers name them ("r0", "r1", …), in identity order.
RecordSet roster(int n)
{
    RecordSet set;
    for (int i = 0; i < n; ++i) {
        MeiboRecord m;
        m.SyokuinNo = QStringLiteral("r%1").arg(i);
        set.gMeiboList.append(m);
        set.gMeiboOrder.append(i);
    }
    set.gMeiboCount = n;
    return set;
}

// The staff numbers in display order.
QStringList shown(const RecordSet &set)
{
    QStringList out;
    // Each display position is mapped to its record, so a test compares what the user sees,
    // wherever the records sit in the list.
    for (int rec : set.gMeiboOrder)
        out << set.gMeiboList[rec].SyokuinNo;
    return out;
}

// Count, list and order agree: every record index once.
void expectInStep(const RecordSet &set)
{
    ASSERT_EQ(set.gMeiboCount, set.gMeiboList.size());
    ASSERT_EQ(set.gMeiboCount, set.gMeiboOrder.size());
    // The order must be a permutation of 0 to count-1. With the size checks, distinct entries
    // whose smallest is 0 and largest is count-1 rule out both repeats and gaps.
    std::set<int> seen(set.gMeiboOrder.begin(), set.gMeiboOrder.end());
    EXPECT_EQ(int(seen.size()), set.gMeiboCount);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), set.gMeiboCount - 1);
}

Selection block(int r1, int r2, int c1 = 1, int c2 = 3)
{
    Selection s;
    s.hasBlock = true;
    // Block takes columns before rows: c1, r1, c2, r2.
    s.block = Block{c1, r1, c2, r2};
    return s;
}

Selection activeRow(int row)
{
    Selection s;
    // Without a block, commands act on the active row alone.
    s.activeRow = row;
    return s;
}

}  // namespace

TEST(MeiboRows, RowsACommandWorksOn)
{
    // Rows of -1 mark a selection of whole columns.
    Selection wholeCols;
    wholeCols.hasBlock = true;
    wholeCols.block = Block{2, -1, 4, -1};
    // Add: rows 3-7 → 5; from the caption row down to 4 → 3 (rows 2-4); whole columns → every record.
    EXPECT_EQ(AddRowCount(block(3, 7), 50), 5);
    EXPECT_EQ(AddRowCount(block(7, 3), 50), 5);
    EXPECT_EQ(AddRowCount(block(1, 4), 50), 3);
    EXPECT_EQ(AddRowCount(wholeCols, 50), 50);
    EXPECT_EQ(AddRowCount(activeRow(9), 50), 1);
    // Near the cap only 2 of the 5 selected rows can be added, and at 10000 records none can. The
    // insert test below also stops at 10000.
    EXPECT_EQ(AddRowCount(block(3, 7), 9998), 2);
    EXPECT_EQ(AddRowCount(activeRow(9), 10000), 0);

    // Row 1 is the caption row, so inserting there is refused and a block reaching it starts at
    // row 2. Block rows may come in either order.
    EXPECT_EQ(InsertRowTarget(activeRow(5), 51), (RowSpan{5, 5}));
    EXPECT_FALSE(InsertRowTarget(activeRow(1), 51));
    EXPECT_EQ(InsertRowTarget(block(8, 1), 51), (RowSpan{2, 8}));
    EXPECT_EQ(InsertRowTarget(wholeCols, 51), (RowSpan{2, 51}));

    // Row 0 is refused for delete. A one-row block at the caption row targets every record row, 2
    // to 51, just as whole columns do.
    EXPECT_EQ(DeleteRowTarget(activeRow(5), 51), (RowSpan{5, 5}));
    EXPECT_FALSE(DeleteRowTarget(activeRow(0), 51));
    EXPECT_EQ(DeleteRowTarget(block(6, 4), 51), (RowSpan{4, 6}));
    EXPECT_EQ(DeleteRowTarget(block(1, 3), 51), (RowSpan{2, 3}));
    EXPECT_EQ(DeleteRowTarget(block(1, 1), 51), (RowSpan{2, 51}));
    EXPECT_EQ(DeleteRowTarget(wholeCols, 51), (RowSpan{2, 51}));
}

TEST(MeiboRows, DeletingMovesTheLastRecordIntoTheFreedSlot)
{
    // Ten staff; display position 2 shows record 3, position 5 record 9.
    RecordSet set = roster(10);
    set.gMeiboOrder = {0, 3, 1, 2, 9, 4, 5, 6, 7, 8};
    const QStringList before = shown(set);
    // Deleting display position 2 (record 3) copies the last record, 9, into list slot 3. The list
    // then shrinks and the order entries are renumbered, so the display loses only that row.
    DeleteRecords(set, 2, 1);
    expectInStep(set);
    EXPECT_EQ(set.gMeiboList[3].SyokuinNo, u("r9"));
    // The entry that held 9 (position 5, now 4 with position 2 gone) holds 3.
    EXPECT_EQ(set.gMeiboOrder, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Position 2 counts from 1, so it is index 1 of the shown list.
    QStringList expected = before;
    expected.removeAt(1);
    EXPECT_EQ(shown(set), expected);
}

TEST(MeiboRows, RowChangesKeepRecordsCountAndOrderInStep)
{
    // A long mixed run of adds, inserts, deletes and sorts never loses, doubles or reorders a member
    // except as asked.
    RecordSet set = roster(30);
    // model is the display order predicted by hand. tag writes fresh staff numbers into new rows
    // so that each row can be told apart.
    QStringList model = shown(set);
    int next = 30;
    auto tag = [&](int firstPosition, int n) {
        for (int i = 0; i < n; ++i) {
            const QString name = QStringLiteral("n%1").arg(next++);
            set.gMeiboList[set.gMeiboOrder[firstPosition - 1 + i]].SyokuinNo = name;
            model[firstPosition - 1 + i] = name;
        }
    };
    // The fixed seed makes the 300 steps the same on every run.
    QRandomGenerator rng(25);
    for (int step = 0; step < 300; ++step) {
        const int count = set.gMeiboCount;
        switch (rng.bounded(4)) {
        case 0: {
            const int n = AppendRecords(set, 1 + int(rng.bounded(3)));
            for (int i = 0; i < n; ++i)
                model.append(QString());
            tag(count + 1, n);
            break;
        }
        case 1: {
            // at is a display position counted from 1 and within the current count.
            const int at = 1 + int(rng.bounded(count));
            const int n = 1 + int(rng.bounded(3));
            InsertRecords(set, at, n);
            for (int i = 0; i < n; ++i)
                model.insert(at - 1, QString());
            tag(at, n);
            break;
        }
        case 2: {
            const int at = 1 + int(rng.bounded(count));
            // n is clipped so the span ends at the last row at most.
            const int n = std::min(1 + int(rng.bounded(4)), count - at + 1);
            DeleteRecords(set, at, n);
            // The model removes at most count-1 rows. A delete covering every row is expected to
            // leave one, as the one-record case in the cap test shows.
            const int removed = std::min(n, count - 1);
            model.remove(at - 1, removed);
            break;
        }
        case 3:
            // After a sort the model is re-read from the set. The tagged names make the expected
            // order hard to predict by hand; expectInStep still checks that no member is lost or
            // doubled.
            SortMeiboOrder(set, {SortKey{mdlMeiboGrid::ColNo, rng.bounded(2) == 0}});
            model = shown(set);
            break;
        }
        expectInStep(set);
        // Model and display must match after every step, so a wrong offset in any command fails at
        // the step where it happens.
        ASSERT_EQ(shown(set), model) << "step " << step;
    }
}

// A step back kept over the staff follows each member through the rows put in and taken out after it
// (a row taken out gives its place in the list to the last member), and is taken back into the member
// it changed; one whose member was taken out is no longer offered.
TEST(MeiboRows, AStepBackFollowsItsMemberThroughRowCommands)
{
    // The step works on the global set, so the set is saved here and put back at the end.
    const RecordSet kept = gRecordSet;
    gRecordSet = roster(5);
    // SikakuNo is made equal to SyokuinNo, so own() can tell that each member got its own value
    // back.
    for (MeiboRecord &m : gMeiboList)
        m.SikakuNo = m.SyokuinNo;
    const auto own = [] {
        for (const MeiboRecord &m : gMeiboList)
            EXPECT_EQ(m.SikakuNo, m.SyokuinNo);
    };
    {
        RecordStep step;
        // The step records the clearing of r4's SikakuNo.
        gMeiboList[4].SikakuNo.clear();
        ASSERT_TRUE(step.finish());
        // Deleting row 1 moves r4 into list slot 0, and the step must follow it there.
        DeleteRecords(gRecordSet, 1, 1);
        ASSERT_EQ(gMeiboList[0].SyokuinNo, u("r4"));
        InsertRecords(gRecordSet, 2, 2);
        AppendRecords(gRecordSet, 1);
        // takeBack restores r4's SikakuNo in its new slot and keeps the rows added since: 5 - 1 +
        // 2 + 1 = 7.
        EXPECT_TRUE(step.takeBack());
        EXPECT_EQ(gMeiboList.size(), 7);
        own();
    }
    RecordStep step;
    gMeiboList[0].SikakuNo.clear();
    ASSERT_TRUE(step.finish());
    // indexOf finds the display position of record 0, whose change the step holds, so that member
    // is the one taken out.
    DeleteRecords(gRecordSet, int(gMeiboOrder.indexOf(0)) + 1, 1);
    const RecordSet now = gRecordSet;
    // takeBack is refused and must leave the set exactly as it was.
    EXPECT_FALSE(step.takeBack());
    EXPECT_TRUE(gRecordSet == now);
    gRecordSet = kept;
}

TEST(MeiboRows, AddingAndInsertingStopAtTheCap)
{
    // 9998 records plus 5 inserted would pass the cap, so only 2 empty rows go in, at position 3,
    // before r2.
    RecordSet set = roster(9998);
    InsertRecords(set, 3, 5);
    expectInStep(set);
    EXPECT_EQ(set.gMeiboCount, 10000);
    EXPECT_EQ(shown(set).mid(0, 5), (QStringList{u("r0"), u("r1"), u(""), u(""), u("r2")}));
    EXPECT_EQ(AppendRecords(set, 1), 0);
    EXPECT_EQ(set.gMeiboCount, 10000);
    // The last remaining record is never deleted, so the count stays 1.
    RecordSet one = roster(1);
    DeleteRecords(one, 1, 1);
    EXPECT_EQ(one.gMeiboCount, 1);
}

TEST(MeiboRows, SortingReordersTheDisplayOnly)
{
    RecordSet set = roster(3);
    // Digit-only staff numbers sort by value through the eight-digit padding: 2, 10, 100 rather
    // than text order.
    set.gMeiboList[0].SyokuinNo = u("10");
    set.gMeiboList[1].SyokuinNo = u("2");
    set.gMeiboList[2].SyokuinNo = u("100");
    const QList<MeiboRecord> records = set.gMeiboList;
    SortMeiboOrder(set, {SortKey{1, true}});
    EXPECT_EQ(shown(set), (QStringList{u("2"), u("10"), u("100")}));
    // The list itself is untouched; only gMeiboOrder changes.
    EXPECT_EQ(set.gMeiboList, records);
    SortMeiboOrder(set, {SortKey{1, false}});
    EXPECT_EQ(shown(set), (QStringList{u("100"), u("10"), u("2")}));
}

TEST(MeiboRows, ThreeKeysWithTheirOwnOrdersAndEqualKeysKeepTheirPlace)
{
    struct Person {
        const char *no, *sex, *title, *name;
    } people[] = {
        {"1", "男", "部長", "あ"}, {"2", "女", "課長", "い"}, {"3", "男", "課長", "う"}, {"4", "女", "部長", "え"},
        {"5", "男", "課長", "お"}, {"6", "男", "部長", "か"}, {"7", "女", "課長", "き"},
    };
    RecordSet set = roster(7);
    for (int i = 0; i < 7; ++i) {
        MeiboRecord &m = set.gMeiboList[i];
        m.SyokuinNo = u(people[i].no);
        m.Sex = u(people[i].sex);
        m.Title = u(people[i].title);
        m.Name[0] = u(people[i].name);
    }
    // 性別 descending, 役職名 ascending, 氏 descending.
    SortMeiboOrder(set, SortKeysOf({22, 23, 2}, {2, 1, 2}));
    EXPECT_EQ(shown(set), (QStringList{u("5"), u("3"), u("6"), u("1"), u("7"), u("2"), u("4")}));
    // One key: equal sexes keep the order they had.
    SortMeiboOrder(set, SortKeysOf({22, 0, 0}, {1, 0, 0}));
    EXPECT_EQ(shown(set), (QStringList{u("7"), u("2"), u("4"), u("5"), u("3"), u("6"), u("1")}));
}

TEST(MeiboRows, SortDialogEntriesNameTheColumnsTheyCaption)
{
    // The dialog's 58 items skip some columns: item 20 is column 21, and item 36 jumps to column
    // 41.
    const QList<int> map = SortDialogColumns();
    ASSERT_EQ(map.size(), 58);
    struct Case {
        int item, col;
    } cases[] = {{1, 1}, {19, 19}, {20, 21}, {21, 22}, {35, 36}, {36, 41}, {42, 47},
                 {43, 49}, {45, 51}, {46, 52}, {48, 54}, {49, 55}, {50, 56}, {58, 64}};
    for (const Case &c : cases)
        EXPECT_EQ(map[c.item - 1], c.col) << "item " << c.item;
    // The dialog's rows (empty, 性別, 職種) with the map: columns 22 and 41.
    const SortKeys keys = SortKeysFromRows({0, 21, 36}, {false, true, false}, map);
    EXPECT_EQ(keys.key, (std::array<qint16, 3>{22, 41, 0}));
    EXPECT_EQ(keys.order, (std::array<qint16, 3>{2, 1, 0}));
}

TEST(MeiboRows, SavedAfterASortTheFileHoldsTheDisplayOrder)
{
    platform::clock::ScopedFixedClock clock(QDateTime(QDate(2026, 6, 15), QTime(9, 0)));
    RecordSet set;
    // Numbering the records downward from 50 makes the ascending sort reverse the display.
    mdlInitialize::InitAllData(set);
    for (int i = 0; i < set.gMeiboCount; ++i)
        set.gMeiboList[i].SyokuinNo = QString::number(50 - i);
    SortMeiboOrder(set, {SortKey{1, true}});
    const QStringList order = shown(set);
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    ASSERT_TRUE(mdlData2007FileIO::SaveDataFile2007(file, set).ok());
    file.close();
    file.open(QIODevice::ReadOnly);
    RecordSet read;
    mdlInitialize::InitAllData(read);
    // After loading, list slot 0 holds the first displayed record, so the file was written in
    // display order rather than list order.
    ASSERT_TRUE(mdlData2007FileIO::LoadDataFile2007(file, 2, read).ok());
    EXPECT_EQ(shown(read), order);
    EXPECT_EQ(read.gMeiboList[0].SyokuinNo, u("1"));
}

TEST(MeiboRows, FilterItemsNameTheirMarks)
{
    // The menu items map to Bunrui indices out of step: items 5 and 6 take 7 and 8, and items 7 to
    // 9 take 4 to 6. Items 0 and 10 have no mark.
    const int marks[] = {-1, 0, 1, 2, 3, 7, 8, 4, 5, 6, -1};
    for (int item = 0; item <= 10; ++item)
        EXPECT_EQ(FilterMark(item), marks[item]) << item;
    RecordSet set = roster(6);
    set.gMeiboOrder = {5, 4, 3, 2, 1, 0};
    for (int rec : {1, 3, 4})
        set.gMeiboList[rec].Bunrui[1] = u("○");
    // FilterPositions takes a Bunrui index. Records 4, 3 and 1 hold ○ at index 1 and sit at
    // display positions 2, 3 and 5.
    EXPECT_EQ(FilterPositions(set, 1), (QList<int>{2, 3, 5}));
    // Index 8 is empty in every record, so no row qualifies.
    EXPECT_TRUE(FilterPositions(set, 8).isEmpty());
}

TEST(MeiboRows, PasteSizeCountsRowsAsTheGridReadsThem)
{
    struct Case {
        const char *text;
        PasteSize size;
    } cases[] = {
        {"a\tb", {2, 1}},
        {"x\ry", {1, 2}},       // a last line without its end is a row
        {"x\ny", {1, 2}},       // text from programs that end lines in LF
        {"x\r\ny\r\n", {1, 2}},
        {"a\tb\tc\rd\te\tf\r", {3, 2}},
        {"", {0, 0}},
    };
    // PasteSize is given as columns, then rows. A single trailing line end adds no row.
    for (const Case &c : cases)
        EXPECT_EQ(PasteSizeOf(u(c.text)), c.size) << c.text;
}

TEST(MeiboRows, PasteTargetsGrowTileOrAsk)
{
    const QString twoByThree = u("a\tb\tc\rd\te\tf\r");
    // Grow starts the block at the selected cell and gives it the text's size, 3 columns by 2
    // rows: columns 5 to 7 and rows 10 to 11.
    PastePlan p = PlanPaste(twoByThree, Block{5, 10, 5, 10}, true, 64, 51);
    EXPECT_EQ(p.kind, PastePlan::Grow);
    EXPECT_EQ((std::array<int, 4>{p.col1, p.row1, p.col2, p.row2}), (std::array<int, 4>{5, 10, 7, 11}));
    // At the corner of a 64 by 51 grid the block is clipped to columns 63 and 64 and row 51.
    p = PlanPaste(twoByThree, Block{63, 51, 63, 51}, true, 64, 51);
    EXPECT_EQ((std::array<int, 4>{p.col1, p.row1, p.col2, p.row2}), (std::array<int, 4>{63, 51, 64, 51}));
    // A 6 by 4 block is a whole multiple of the 3 by 2 text and tiles. A 3 by 3 block is not, and
    // reports Mismatch.
    EXPECT_EQ(PlanPaste(twoByThree, Block{5, 10, 10, 13}, false, 64, 51).kind, PastePlan::Tile);
    EXPECT_EQ(PlanPaste(twoByThree, Block{5, 10, 7, 12}, false, 64, 51).kind, PastePlan::Mismatch);
    EXPECT_EQ(PlanPaste(QString(), Block{5, 10, 5, 10}, true, 64, 51).kind, PastePlan::Nothing);
}

TEST(MeiboRows, PastedCellsGoThroughTheStoreAndLeaveColumn20Alone)
{
    RecordSet set = roster(8);
    set.gMeiboList[2].SenninCode[0] = 11;
    MeiboCellSource cells(set);
    // The text is tiled over columns 19 to 21 and rows 2 to 5, and the quoted "x\ny" is one cell.
    // Row r holds record r-2, so records 0 and 2 get the first line and records 1 and 3 the
    // second.
    const QString text = u("\"x\ny\"\t2\tz\r10\t20\t30\r");
    ApplyPaste(cells, text, PlanPaste(text, Block{19, 2, 21, 5}, false, 64, 9));
    for (int rec : {0, 2}) {
        EXPECT_EQ(set.gMeiboList[rec].GyosyuCode[1], 0) << rec;  // "x\ny" is no code
        EXPECT_EQ(set.gMeiboList[rec].SikakuNo, u("z"));
    }
    for (int rec : {1, 3}) {
        EXPECT_EQ(set.gMeiboList[rec].GyosyuCode[1], 10);
        EXPECT_EQ(set.gMeiboList[rec].SikakuNo, u("30"));
    }
    // Column 20 keeps its own content: record 2's sennin code still shows 入力あり at row 4, and
    // record 1 shows 未入力 at row 3.
    EXPECT_EQ(cells.text(20, 4), u("入力あり"));
    EXPECT_EQ(cells.text(20, 3), u("未入力"));

    const QString line = u("\"一行目\n二行目\"");
    ApplyPaste(cells, line, PlanPaste(line, Block{36, 9, 36, 9}, true, 64, 9));
    // A bare LF inside quotes is stored as CR LF.
    EXPECT_EQ(set.gMeiboList[7].Keireki, u("一行目\r\n二行目"));
    // The roster's older copies wrote a line break inside a cell as the character 8.
    const QString old = u("行1\b行2\r");
    ApplyPaste(cells, old, PlanPaste(old, Block{36, 8, 36, 8}, true, 64, 9));
    EXPECT_EQ(set.gMeiboList[6].Keireki, u("行1\r\n行2"));
    // The roster's own copy of a cell that holds the character 8 (read from a file) writes it quoted:
    // it comes back as it was.
    const QString held = u("\"行1\b行2\"\r");
    ApplyPaste(cells, held, PlanPaste(held, Block{36, 8, 36, 8}, true, 64, 9));
    EXPECT_EQ(set.gMeiboList[6].Keireki, u("行1\b行2"));
}

TEST(MeiboRows, FilteredRowsReachTheirOwnRecords)
{
    RecordSet set = roster(10);
    set.gMeiboOrder = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    MeiboCellSource cells(set);
    // Only display positions 2, 5 and 7 stay, as grid rows 2 to 4. With the order reversed they
    // are records 8, 5 and 3, and rows outside the filter give -1.
    cells.ShowPositions({2, 5, 7});
    EXPECT_EQ(cells.RecordOfRow(2), 8);
    EXPECT_EQ(cells.RecordOfRow(3), 5);
    EXPECT_EQ(cells.RecordOfRow(4), 3);
    EXPECT_EQ(cells.RecordOfRow(5), -1);
    EXPECT_EQ(cells.RecordOfRow(1), -1);
    EXPECT_TRUE(cells.Store(2, 3, u("山田")));
    EXPECT_EQ(set.gMeiboList[5].Name[0], u("山田"));
    // Row 5 has no record, so the store is refused and the cell shows empty.
    EXPECT_FALSE(cells.Store(2, 5, u("誰か")));
    EXPECT_EQ(cells.text(2, 5), u(""));
    cells.ShowAll();
    // After ShowAll, row 2 is position 1 again (record 9), and row 6, position 5, shows record 5's
    // new surname.
    EXPECT_EQ(cells.RecordOfRow(2), 9);
    EXPECT_EQ(cells.text(2, 6), u("山田"));
}
