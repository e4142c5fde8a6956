/*
 * Checks the roster grid's per-column rules through mdlMeiboGrid. StoreCell turns a typed or
 * pasted text into a MeiboRecord field, and CellText shows that field back, so most cases store
 * into a column and then read the same column. Other tests cover SortText, the user-named
 * captions, column widths and picker buttons, the Takes check on whether a store may happen, and
 * the slot helpers that place picked qualification and work-type codes. Every test uses the
 * GridRules fixture, so date conversions never depend on the day the tests run.
 */
#include "entry/roster/mdlMeiboGrid.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

using namespace mdlMeiboGrid;

namespace {

// The source literals are UTF-8, so every Japanese expected text is built through fromUtf8.
QString u(const char *s) { return QString::fromUtf8(s); }

// The clock stands in 2026, so "today" never decides a case by chance.
struct GridRules : ::testing::Test {
    // The clock is held for the life of each test object, so every case in the fixture sees the
    // same instant.
    platform::clock::ScopedFixedClock clock{QDateTime(QDate(2026, 6, 15), QTime(10, 0))};
};

}  // namespace

TEST_F(GridRules, TypedOrPastedTextsAreStoredByTheirColumnsRule)
{
    // These over-long texts probe the length limits: column 36 keeps 120 characters, column 24
    // keeps 20, and column 21 keeps all 300.
    const QString s130 = QString(130, u'経');
    const QString s300 = QString(300, u'A');
    const QString s120 = QString(120, u'学');
    struct Case {
        int col;
        QString typed;
        QString shown;  // what the cell shows afterwards
    } cases[] = {
        {7, u("080401"), u("H08/04/01")},
        {6, u("080401"), u("S08/04/01")},
        {6, u("470823"), u("S47/08/23")},
        {7, u("470823"), u("S47/08/23")},
        {7, u("320101"), u("R02/01/01")},  // 平成32 is 2020, named in 令和
        {6, u("abc"), u("")},
        {6, u(""), u("")},
        {29, u("H20/4/1"), u("H20/04/01")},
        {9, u("12"), u("012")},
        {9, u("0"), u("")},
        {9, u("ab"), u("")},
        {9, u("1234"), u("123")},
        {18, u("7"), u("07")},
        {36, s130, s130.left(120)},
        {21, s300, s300},
        {24, s120, s120.left(20)},
        {2, QString(25, u'山'), QString(20, u'山')},
        {38, u("150"), u("99")},
        {38, u("7"), u("7")},
        {38, u("x"), u("")},
        {53, u(" "), u("")},
        {53, u("常勤"), u("常勤")},
        {53, u("非常勤"), u("非常勤")},
        {53, u("常 勤"), u("")},
        {44, u("1"), u("1")},
        {44, u("0"), u("0")},
        {22, u("男性"), u("男")},
        {60, u("メモ"), u("メモ")},
    };
    // Each case starts from a fresh record, so no earlier store affects what a column shows. The
    // store must report success even when the cell then shows nothing, as for "ab" in column 9.
    for (const Case &c : cases) {
        MeiboRecord r;
        ASSERT_TRUE(StoreCell(r, c.col, c.typed)) << c.col;
        // Only the first ten characters of the typed text go into the failure message, so the
        // 300-character case stays readable.
        EXPECT_EQ(CellText(r, c.col, false), c.shown) << "column " << c.col << " typed " << c.typed.left(10).toStdString();
    }
}

TEST_F(GridRules, StoresReachTheNamedFields)
{
    MeiboRecord r;
    // Column 29 lands in MenkyoDate[1], already padded to a two-digit month and day.
    StoreCell(r, 29, u("H20/4/1"));
    EXPECT_EQ(r.MenkyoDate[1], u("H20/04/01"));
    StoreCell(r, 9, u("12"));
    // Column 9 keeps the number 12 in SikakuCode[1], not the padded text "012" that the cell
    // shows.
    EXPECT_EQ(r.SikakuCode[1], 12);
    StoreCell(r, 53, u(" "));
    // A blank stores Jokin 0 and 常勤 stores 1. The next test shows 2 as 非常勤.
    EXPECT_EQ(r.Jokin, 0);
    StoreCell(r, 53, u("常勤"));
    EXPECT_EQ(r.Jokin, 1);
    // The classification columns do not reach Bunrui in order: 47 goes to index 7, 48 to index 8
    // and 49 to index 4. A "1" writes ○ and a "0" empties the entry.
    StoreCell(r, 47, u("1"));
    EXPECT_EQ(r.Bunrui[7], u("○"));  // 事務, the fourth user-named classification
    StoreCell(r, 48, u("1"));
    EXPECT_EQ(r.Bunrui[8], u("○"));  // 株主
    StoreCell(r, 49, u("1"));
    EXPECT_EQ(r.Bunrui[4], u("○"));
    StoreCell(r, 48, u("0"));
    EXPECT_TRUE(r.Bunrui[8].isEmpty());
    // Column 55 reaches Other[9] and column 56 reaches Other[0]. This matches the captions below,
    // where 55 takes the tenth user name and 56 the first.
    StoreCell(r, 55, u("10年"));
    EXPECT_EQ(r.Other[9], u("10年"));
    StoreCell(r, 56, u("その他"));
    EXPECT_EQ(r.Other[0], u("その他"));
    // StoreCell returns false for ColSennin and for column 65, and only there in this test.
    EXPECT_FALSE(StoreCell(r, ColSennin, u("入力あり")));
    EXPECT_FALSE(StoreCell(r, 65, u("x")));
}

TEST_F(GridRules, JokinOtherThanOneOrTwoShowsEmpty)
{
    MeiboRecord r;
    r.Jokin = 3;
    // Only 1 and 2 have names. Any other Jokin value shows an empty cell rather than failing.
    EXPECT_EQ(CellText(r, ColJokin, false), u(""));
    r.Jokin = 2;
    EXPECT_EQ(CellText(r, ColJokin, false), u("非常勤"));
    // For ColSennin the last argument alone chooses between 入力あり and 未入力.
    EXPECT_EQ(CellText(r, ColSennin, true), u("入力あり"));
    EXPECT_EQ(CellText(r, ColSennin, false), u("未入力"));
}

TEST_F(GridRules, StoringWhatACellShowsChangesNothing)
{
    MeiboRecord r;
    StoreCell(r, 6, u("470823"));
    StoreCell(r, 12, u("5"));
    StoreCell(r, 19, u("28"));
    StoreCell(r, 45, u("1"));
    StoreCell(r, 53, u("非常勤"));
    StoreCell(r, 8, u("-1"));   // a negative code shows as -001
    StoreCell(r, 18, u("-7"));
    // The snapshot is taken after the negative codes are stored, so their shown forms -001 and -07
    // must read back as -1 and -7.
    const MeiboRecord before = r;
    // Storing each column's shown text back must change nothing. Every display form, including
    // padded codes and era dates, has to parse to the value it came from. Columns count from 1 up
    // to and including ColCount.
    for (int c = 1; c <= ColCount; ++c)
        StoreCell(r, c, CellText(r, c, false));
    EXPECT_EQ(r, before);
}

TEST_F(GridRules, SortTextPadsStaffNumbersOnly)
{
    MeiboRecord r;
    r.SyokuinNo = u("12");
    // Only an all-digit staff number is left-padded with zeros to eight places, so "12" sorts
    // after "2". "A-12", and a 12 in the surname column, sort as typed.
    EXPECT_EQ(SortText(r, ColNo, false), u("00000012"));
    r.SyokuinNo = u("A-12");
    EXPECT_EQ(SortText(r, ColNo, false), u("A-12"));
    r.Name[0] = u("12");
    EXPECT_EQ(SortText(r, ColSei, false), u("12"));
}

TEST_F(GridRules, CaptionsTakeTheUsersNames)
{
    // other has eleven slots but only the first ten are named. bunrui names four and leaves two
    // empty.
    std::array<QString, 11> other;
    for (int i = 0; i < 10; ++i)
        other[size_t(i)] = QStringLiteral("項目%1").arg(i);
    const std::array<QString, 6> bunrui = {u("甲"), u("乙"), u("丙"), u("庶務"), {}, {}};
    // Column 55 takes other[9], column 56 takes other[0] and column 64 takes other[8], so the user
    // names are not laid out in column order.
    EXPECT_EQ(Caption(55, other, bunrui), u("項目9"));
    EXPECT_EQ(Caption(56, other, bunrui), u("項目0"));
    EXPECT_EQ(Caption(64, other, bunrui), u("項目8"));
    // Captions are three lines joined by CR LF. Column 47 puts the fourth classification name on
    // its last line, and column 49 puts the first.
    EXPECT_EQ(Caption(47, other, bunrui), u(" \r\n \r\n庶務"));
    EXPECT_EQ(Caption(49, other, bunrui), u("類\r\n\r\n甲"));
    EXPECT_EQ(Caption(2, other, bunrui), u("氏\r\n \r\n（姓）"));
    EXPECT_EQ(Caption(9, other, bunrui), u("有\r\n \r\n2"));
    EXPECT_EQ(Caption(16, other, bunrui), u("ド\r\n \r\n9"));
    EXPECT_EQ(Caption(31, other, bunrui), u("る　　　　　　免\r\n \r\n取得年月日"));
}

TEST_F(GridRules, ColumnsOfTheGrid)
{
    // Column 38 is expected to be 0 wide, yet it still stores and shows a value (capped at 99) in
    // the first test.
    EXPECT_EQ(ColumnWidth(0), 400);
    EXPECT_EQ(ColumnWidth(22), 450);
    EXPECT_EQ(ColumnWidth(54), 3000);
    EXPECT_EQ(ColumnWidth(38), 0);
    EXPECT_EQ(ImeModeOf(4), 5);
    EXPECT_EQ(ImeModeOf(2), 4);
    EXPECT_EQ(ImeModeOf(20), 2);
    EXPECT_EQ(ImeModeOf(27), 3);
    EXPECT_EQ(ImeModeOf(28), 4);
    // Only some columns get a picker button. Column 21 gets an empty caption, meaning no button.
    EXPECT_EQ(SelectButtonCaption(20), u("専任登録..."));
    EXPECT_EQ(SelectButtonCaption(19), u("コード選択..."));
    EXPECT_EQ(SelectButtonCaption(35), u("日付入力..."));
    EXPECT_EQ(SelectButtonCaption(21), u(""));
    // Columns 8, 19 and 40 accept digits only; their neighbours 7, 20 and 41 do not.
    EXPECT_TRUE(DigitsOnlyColumn(8) && DigitsOnlyColumn(19) && DigitsOnlyColumn(40));
    EXPECT_FALSE(DigitsOnlyColumn(7) || DigitsOnlyColumn(20) || DigitsOnlyColumn(41));
}

// A store takes a text only where it keeps it as the value it is: what the cell then shows is the text,
// or the same date or code in the column's form. A number is never cut to another, a date that is no
// date never emptied, a text that is no tick never read as one.
TEST_F(GridRules, AStoreTakesOnlyATextItKeepsAsTheValueItIs)
{
    // kept predicts the shown text from the column's kind. Dates go through ShortEraDate, with the
    // birth date flagged. Code columns re-format the parsed number to 3 digits for qualifications
    // and 2 for work types. Classification columns show "1" only for "1". Jokin is trimmed, and
    // every other column shows the text unchanged.
    const auto kept = [](int col, const QString &t) -> QString {
        if (PickerOf(col) == Picker::Date)
            return ShortEraDate(t, col == ColBirthDate);
        if (col >= ColSikakuFirst && col <= ColGyosyuLast)
            return FormatCode(t.toLongLong(), col <= ColSikakuLast ? 3 : 2);
        if (BunruiOfColumn(col) >= 0)
            return t == u"1" ? u("1") : u("0");
        if (col == ColJokin)
            return t.trimmed();
        return t;
    };
    // The texts sit near each column's edges: 20 and 21, 50 and 51, and 120 and 121 characters;
    // the numbers 120, 150 and 1234; malformed dates; the non-tick ×; and a CR LF.
    const QStringList texts = {u(""),          u("0"),          u("1"),        u("7"),
                               u("12"),        u("120"),        u("150"),      u("1234"),
                               u("1.5"),       u("-5"),         u("1e2"),      u("12345678901"),
                               u("S47/08/23"), u("S470823"),    u("2020/02/30"), u("S47/08/23 foo"),
                               u("常勤"),      u("非常勤"),     u("常勤です"), u(" "),
                               u("×"),         u("○"),          u("男"),       u("女性"),
                               QString(20, u'名'), QString(21, u'名'), QString(50, u'免'), QString(51, u'免'),
                               QString(120, u'歴'), QString(121, u'歴'), u("四\r\n郎")};
    for (int col = 1; col <= ColCount; ++col) {
        for (const QString &t : texts) {
            // Only texts that Takes accepts are stored. Each accepted text must then store
            // successfully and show exactly the predicted form.
            if (!Takes(col, t))
                continue;
            SCOPED_TRACE(QStringLiteral("column %1: %2").arg(col).arg(t).toStdString());
            MeiboRecord r;
            EXPECT_TRUE(StoreCell(r, col, t));
            EXPECT_EQ(CellText(r, col, false), kept(col, t));
        }
    }
    // What the roster's users found changed into another value.
    EXPECT_FALSE(Takes(38, u("150")));
    // Column 38 takes 15 but not 150, which StoreCell would cap to 99. Column 8 takes three digits
    // but not four.
    EXPECT_TRUE(Takes(38, u("15")));
    EXPECT_FALSE(Takes(8, u("1234")));
    EXPECT_TRUE(Takes(8, u("123")));
    EXPECT_FALSE(Takes(ColBirthDate, u("foo")));
    EXPECT_FALSE(Takes(ColNo, u("12345678901")));
    EXPECT_FALSE(Takes(43, u("×")));
    EXPECT_FALSE(Takes(ColJokin, u("常勤です")));
}

TEST_F(GridRules, PickerSlotsRefuseARepeatAndClearToTheEnd)
{
    MeiboRecord r;
    r.SikakuCode[1] = 113;
    // A code equal to the one in the slot before is refused and the slot stays 0. Index 10 lies
    // past the ten slots and is refused too.
    EXPECT_EQ(SetSikakuSlot(r, 2, u("113")), 0);
    EXPECT_EQ(r.SikakuCode[2], 0);
    EXPECT_EQ(SetSikakuSlot(r, 10, u("228")), 0);
    // Slot 0 has no slot before it, so 113 is placed there even though slot 1 also holds 113.
    EXPECT_EQ(SetSikakuSlot(r, 0, u("113")), 1);
    EXPECT_EQ(SetSikakuSlot(r, 2, u("228")), 1);
    EXPECT_EQ(r.SikakuCode[2], 228);
    r.SikakuCode[9] = 127;
    // ClearSikakuSlots zeroes from index 2 to the end, here slots 2 and 9, and keeps slot 1.
    ClearSikakuSlots(r, 2);
    EXPECT_EQ(r.SikakuCode[1], 113);
    EXPECT_EQ(r.SikakuCode[2], 0);
    EXPECT_EQ(r.SikakuCode[9], 0);

    r.GyosyuCode = {3, 0};
    // Work types follow the same rule over two slots: 3 after 3 is refused, 5 is placed, and index
    // 2 is out of range.
    EXPECT_EQ(SetGyosyuSlot(r, 1, 3), 0);
    EXPECT_EQ(SetGyosyuSlot(r, 1, 5), 1);
    EXPECT_EQ(SetGyosyuSlot(r, 2, 5), 0);
    ClearGyosyuSlots(r, 1);
    EXPECT_EQ(r.GyosyuCode, (std::array<qint32, 2>{3, 0}));
}

// A record may hold codes the pickers do not list (a qualification no longer in the table, a work type
// beyond 28): they keep their slots, and the pickers fill the others in order, in both modes.
TEST_F(GridRules, PickersPassOverTheSlotsOfCodesTheyDoNotList)
{
    MeiboRecord r;
    // Slots 1 and 3 hold codes the picker does not list; slots 0 and 2 hold listed ones.
    r.SikakuCode = {113, 397, 228, 382};
    // List mode: 113 and 120 ticked, 228 unticked.
    EXPECT_EQ(SetSikakuSlot(r, 0, u("113")), 1);
    EXPECT_EQ(SetSikakuSlot(r, 1, u("113")), 0);  // a repeat of the slot before, 397 passed over
    EXPECT_EQ(SetSikakuSlot(r, 1, u("120")), 1);
    ClearSikakuSlots(r, 2);
    EXPECT_EQ(r.SikakuCode, (std::array<qint32, 10>{113, 397, 120, 382}));
    // With every slot but the kept ones full, the next code finds none.
    r.SikakuCode = {397, 111, 113, 120, 127, 129, 133, 137, 141, 382};
    // The index counts only slots with listable codes. Here slots 1 to 8 are indices 0 to 7, so
    // index 8 has no slot and slot 9 keeps 382. The same rule sent index 1 to slot 2 above.
    EXPECT_EQ(SetSikakuSlot(r, 8, u("259")), 0);
    EXPECT_EQ(r.SikakuCode[9], 382);

    r.GyosyuCode = {35, 3};
    // Work type 35 is past 28, so index 0 means slot 1. There 3 is replaced by 28, and index 1
    // finds no slot.
    EXPECT_EQ(SetGyosyuSlot(r, 0, 28), 1);
    EXPECT_EQ(SetGyosyuSlot(r, 1, 5), 0);
    EXPECT_EQ(r.GyosyuCode, (std::array<qint32, 2>{35, 28}));
    // Clearing from index 0 empties slot 1 but keeps 35 in slot 0.
    ClearGyosyuSlots(r, 0);
    EXPECT_EQ(r.GyosyuCode, (std::array<qint32, 2>{35, 0}));

    // Single mode.
    const QList<qint32> current{113, 397, 228, 382, 0, 0, 0, 0, 0, 0};
    // PlacePicked fills the listable slots in order with the picked codes and zeroes the
    // leftovers. {113, 120} lands in slots 0 and 2, around 397.
    EXPECT_EQ(PlacePicked(current, {113, 120}, true), (QList<qint32>{113, 397, 120, 382, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(PlacePicked(current, {}, true), (QList<qint32>{0, 397, 0, 382, 0, 0, 0, 0, 0, 0}));
    const QList<qint32> many{111, 113, 120, 127, 129, 133, 137, 141, 142, 143};
    // There are ten picks but only eight listable slots, so the last two, 142 and 143, are
    // dropped.
    EXPECT_EQ(PlacePicked(current, many, true), (QList<qint32>{111, 397, 113, 382, 120, 127, 129, 133, 137, 141}));
    // With false, the list has two entries. 35 keeps its slot, 3 fills slot 0, and 5 finds no
    // room.
    EXPECT_EQ(PlacePicked({0, 35}, {3, 5}, false), (QList<qint32>{3, 35}));
}

TEST_F(GridRules, PickersOpenWithTheCellsCodesTicked)
{
    const QStringList table = {u("111"), u("113"), u("127"), u("228"), u("401")};
    QStringList cells(10);
    cells[0] = u("113");
    cells[3] = u("228");
    // SikakuTicks returns the table positions of the cells' codes: 113 is position 1 and 228 is
    // position 3. A code missing from the table ticks nothing.
    EXPECT_EQ(SikakuTicks(cells, table), (QList<int>{1, 3}));
    cells = QStringList(10);
    cells[0] = u("999");
    EXPECT_TRUE(SikakuTicks(cells, table).isEmpty());
    EXPECT_TRUE(SikakuTicks(QStringList(10), table).isEmpty());
    // Work-type codes 03 and 28 tick rows 2 and 27, so code n is row n-1. 29 and an empty cell
    // tick nothing.
    EXPECT_EQ(GyosyuTicks({u("03"), u("28")}), (QList<int>{2, 27}));
    EXPECT_TRUE(GyosyuTicks({u(""), u("29")}).isEmpty());
}
