/*
 * Checks the pure functions behind the desired-work grid and its code table. Each test builds its
 * own zeroed KibouList and passes it in, so no state carries from one test to the next. The tests
 * trace a cell from its column and row to one string field of a list element, then check the
 * captions shown around the grid, how a typed code is stored and flagged, what a key does at the
 * grid's edges, and how a ratio is normalised. The NaiyouCodeTable tests cover where a picked code
 * moves the target, what each tab lists, and how tabs are turned.
 */
#include "entry/application/KibouGrid.h"
#include "entry/application/NaiyouCodeTable.h"

#include "data/Records.h"

#include <gtest/gtest.h>

using namespace KibouGrid;

namespace {

QString text(const char16_t *s) { return QString::fromUtf16(s); }

}  // namespace

TEST(KibouGrid, CellsMapOntoTheKindsOfEachBureau)
{
    KibouList list{};
    // The first and last column of each kind, in the first and the last bureau row.
    struct Case {
        int col, row;
        QString *field;
    } cases[] = {
        {1, 3, &list[0].Code1[0]},   {8, 3, &list[0].Code1[7]},   {9, 4, &list[1].Code2[0]},
        {12, 5, &list[2].Code3[1]},  {13, 6, &list[3].Code4[0]},  {15, 3, &list[0].Code5[0]},
        {18, 7, &list[4].Code5[3]},  {19, 8, &list[5].Code6[0]},  {24, 9, &list[6].Code6[5]},
        {26, 10, &list[7].Code7[1]}, {27, 11, &list[8].Code8[0]}, {33, 12, &list[9].Code8[6]},
        {34, 12, &list[9].Code9[0]}, {37, 3, &list[0].Code9[3]},  {40, 12, &list[9].Code10[2]},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        // Pointers are compared, so CodeField must return the address of the string inside the
        // given list, not a copy of it.
        EXPECT_EQ(CodeField(list, c.col, c.row), c.field);
    }
    // Headers, row headers and cells beyond the grid have no element.
    for (auto [col, row] : {std::pair{0, 3}, {41, 3}, {1, 1}, {1, 2}, {1, 13}, {-1, -1}, {INT_MAX, INT_MAX}})
        EXPECT_EQ(CodeField(list, col, row), nullptr) << col << "," << row;
    EXPECT_EQ(KindOfColumn(0), -1);
    // Column 14 is the second column of Code4, and Code4 is kind index 3 when Code1 counts as 0.
    EXPECT_EQ(KindOfColumn(14), 3);
    EXPECT_EQ(KindOfColumn(41), -1);
}

TEST(KibouGrid, HeadersSpreadTheKindNamesAndNumberThePreferences)
{
    // A kind's caption is spread over its columns. Code1 gets one character per column, for
    // example column 3 and column 6, and its column 1 stays blank. Two-column kinds get a two-line
    // piece in each column.
    EXPECT_EQ(HeaderText(3, KindRow), text(u"一"));
    EXPECT_EQ(HeaderText(6, KindRow), text(u"木"));
    EXPECT_EQ(HeaderText(9, KindRow), text(u"電\n設"));
    EXPECT_EQ(HeaderText(10, KindRow), text(u"気\n備"));
    EXPECT_EQ(HeaderText(11, KindRow), text(u"ﾌﾟﾚｽ\nｺﾝｸ"));
    EXPECT_EQ(HeaderText(12, KindRow), text(u"ﾄﾚｽﾄ\nﾘｰﾄ"));
    EXPECT_EQ(HeaderText(14, KindRow), text(u"面\n理"));
    EXPECT_EQ(HeaderText(39, KindRow), text(u"変\n "));
    EXPECT_EQ(HeaderText(40, KindRow), text(u"電\n備"));
    EXPECT_EQ(HeaderText(1, KindRow), QString());
    // Rank numbers restart in each kind. Column 8 is the eighth of Code1, column 9 is the first of
    // Code2, and column 40 is the third of Code10.
    EXPECT_EQ(HeaderText(8, RankRow), QStringLiteral("8"));
    EXPECT_EQ(HeaderText(9, RankRow), QStringLiteral("1"));
    EXPECT_EQ(HeaderText(40, RankRow), QStringLiteral("3"));
    EXPECT_EQ(RowHeaderText(KindRow), text(u"工事種別"));
    EXPECT_EQ(RowHeaderText(RankRow), text(u"希望順位"));
    EXPECT_EQ(RowHeaderText(3), text(u"東北"));
    EXPECT_EQ(RowHeaderText(12), text(u"官営"));
}

TEST(KibouGrid, CodesAreStoredAndWarnedAboutButNeverRefused)
{
    KibouList list{};
    // A letter outside the kind's set is kept and reported with the kind's label.
    Stored s = StoreCode(list, 1, 3, QStringLiteral("I"));
    EXPECT_TRUE(s.stored);
    EXPECT_TRUE(s.invalid);
    EXPECT_EQ(list[0].Code1[0], QStringLiteral("I"));
    EXPECT_EQ(CodeWarningText(s.kind), text(u"規定以外のコードが入力されました。   \r\n\r\n土木一式：コードA～H"));
    // Column 18 is the fourth column of Code5. In both kinds checked here, the last accepted
    // letter matches the kind's column count: H for Code1's eight columns and D for Code5's four.
    EXPECT_TRUE(StoreCode(list, 18, 3, QStringLiteral("E")).invalid);
    EXPECT_FALSE(StoreCode(list, 18, 3, QStringLiteral("D")).invalid);

    // "A" twice in one kind: both kept, the second one is the duplicate.
    EXPECT_FALSE(StoreCode(list, 15, 4, QStringLiteral("A")).duplicate);
    // Column 17 of row 4 is list[1].Code5[2]. Only this later store is flagged, because column 15
    // already holds "A".
    s = StoreCode(list, 17, 4, QStringLiteral("A"));
    EXPECT_TRUE(s.duplicate);
    EXPECT_EQ(list[1].Code5[0], QStringLiteral("A"));
    EXPECT_EQ(list[1].Code5[2], QStringLiteral("A"));
    // The same letter in another kind or another bureau is no duplicate.
    EXPECT_FALSE(StoreCode(list, 19, 4, QStringLiteral("A")).duplicate);
    // Column 19 belongs to Code6, and row 5 is list[2], so neither store meets the earlier "A".
    EXPECT_FALSE(StoreCode(list, 15, 5, QStringLiteral("A")).duplicate);

    // Clearing stores "" silently.
    s = StoreCode(list, 17, 4, QString());
    EXPECT_TRUE(s.stored);
    EXPECT_FALSE(s.invalid);
    EXPECT_FALSE(s.duplicate);
    EXPECT_EQ(list[1].Code5[2], QString());
}

TEST(KibouGrid, EveryCellOfABlockIsSafeAndOnlyCodeCellsStore)
{
    // A select-all then Delete, or a block pasted over the headers: each cell reaches the store.
    KibouList list{};
    // Code10 is filled first so the test can see whether the cleared cells actually reach the
    // record.
    for (auto &k : list)
        k.Code10.fill(QStringLiteral("C"));
    int stored = 0;
    for (int row = -1; row <= Rows + 1; ++row)
        for (int col = -1; col <= Cols + 1; ++col)
            stored += StoreCode(list, col, row, QString()).stored ? 1 : 0;
    // Only the 40 code columns × 10 bureau rows report stored. Headers, row headers and indices
    // from -1 up to Cols + 1 and Rows + 1 must return without writing anything.
    EXPECT_EQ(stored, 400);
    EXPECT_EQ(list, KibouList{});
}

TEST(KibouGrid, KeysWrapAlongTheBureauRows)
{
    // Right at column 40 wraps to column 1 of the next bureau row, but stays put on the last row.
    // Left and Up at the first cell hand focus to the ratio box. A default Steer leaves the key to
    // the grid.
    struct Case {
        int key, col, row;
        Steer steer;
    } cases[] = {
        {Qt::Key_Right, 40, 3, {KeyAction::MoveTo, 1, 4}},
        {Qt::Key_Right, 40, 12, {KeyAction::Stay}},
        {Qt::Key_Right, 39, 3, {}},
        {Qt::Key_Left, 1, 3, {KeyAction::RatioBox}},
        {Qt::Key_Left, 1, 7, {KeyAction::MoveTo, 40, 6}},
        {Qt::Key_Up, 1, 3, {KeyAction::RatioBox}},
        {Qt::Key_Up, 2, 3, {}},
        {Qt::Key_Return, 40, 12, {KeyAction::NextDocument}},
        {Qt::Key_Return, 40, 11, {}},
        {Qt::Key_F4, 17, 8, {KeyAction::CodeTable}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SteerKey(c.key, false, c.col, c.row), c.steer) << c.key << " " << c.col << "," << c.row;
    // With the second argument true, even keys that would steer return the default Steer.
    EXPECT_EQ(SteerKey(Qt::Key_Right, true, 40, 3), Steer{});
    EXPECT_EQ(SteerKey(Qt::Key_F4, true, 17, 8), Steer{});
}

TEST(KibouGrid, RatiosAreKeptAsPlainNumbers)
{
    // Leading zeros, trailing fraction zeros and spaces are dropped, and text that is not a number
    // becomes empty.
    for (auto [in, out] : {std::pair{u"07", u"7"}, {u"abc", u""}, {u" 12.50 ", u"12.5"}, {u"", u""}, {u"100", u"100"}})
        EXPECT_EQ(RatioText(text(in)), text(out)) << QString::fromUtf16(in).toStdString();
}

TEST(NaiyouCodeTable, PickedCodesMoveTheTargetOnAndTheTabsListTheirKinds)
{
    // NextTarget wraps like the Right key, moving from column 40 to column 1 of the next row, and
    // at the last cell it stays where it is.
    EXPECT_EQ(NextTarget(15, 3), (Cell{16, 3}));
    EXPECT_EQ(NextTarget(40, 3), (Cell{1, 4}));
    EXPECT_EQ(NextTarget(40, 12), (Cell{40, 12}));

    const QList<NaiyouCodeTable::Row> first = NaiyouCodeTable::Rows(0);
    const QList<NaiyouCodeTable::Row> second = NaiyouCodeTable::Rows(1);
    const QList<NaiyouCodeTable::Row> third = NaiyouCodeTable::Rows(2);
    // The three tabs hold 12, 14 and 14 rows, and tab index 3 lies beyond them, so it lists
    // nothing.
    EXPECT_EQ(first.size(), 12);
    EXPECT_EQ(second.size(), 14);
    EXPECT_EQ(third.size(), 14);
    EXPECT_TRUE(NaiyouCodeTable::Rows(3).isEmpty());
    EXPECT_EQ(first[7].work, text(u"都市土木"));
    EXPECT_EQ(first[10].kind, text(u"ﾌﾟﾚｽﾄﾚｽﾄ\nｺﾝｸﾘｰﾄ"));
    EXPECT_EQ(first[11].work, text(u"ポストテンション"));
    // 塗装 C on the second tab.
    EXPECT_EQ(second[4].kind, text(u"塗装"));
    EXPECT_EQ(second[4].code, QStringLiteral("C"));
    EXPECT_EQ(second[4].work, text(u"区画線"));
    EXPECT_EQ(third[13].work, text(u"その他の電源設備"));
    EXPECT_EQ(NaiyouCodeTable::TabCaption(2), text(u"工事種別３"));
}

TEST(NaiyouCodeTable, CtrlWithTabOrPageKeysTurnsTheTabsRound)
{
    // Ctrl with Tab or PageDown moves forward and Ctrl with Backtab or PageUp moves back, wrapping
    // over the three tabs. Without Ctrl, or with any other key, the result is -1.
    struct Case {
        int key;
        bool ctrl;
        int from, to;
    } cases[] = {
        {Qt::Key_Tab, true, 0, 1},      {Qt::Key_Tab, true, 2, 0},      {Qt::Key_PageDown, true, 1, 2},
        {Qt::Key_Backtab, true, 0, 2},  {Qt::Key_PageUp, true, 2, 1},   {Qt::Key_Tab, false, 0, -1},
        {Qt::Key_PageDown, false, 0, -1}, {Qt::Key_Down, true, 0, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NaiyouCodeTable::KeyTab(c.key, c.ctrl, c.from), c.to) << c.key << " from " << c.from;
}
