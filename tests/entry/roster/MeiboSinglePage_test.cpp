/*
 * Checks the roster's single-record page and the dedicated-engineer dialog helpers. PageOf turns a
 * MeiboRecord into a Page of display values, and StorePage writes a Page back, changing only the
 * fields the page shows. The tests prove that a round trip leaves the record equal. Further tests
 * cover era date boxes, code-name lookup and padding, duplicate cells, navigation and the position
 * box. MeiboSennin's code boxes, key filters, fill target and storage are covered last.
 */
#include "entry/roster/MeiboSinglePage.h"

#include "entry/roster/MeiboSennin.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

using namespace MeiboSinglePage;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

struct SinglePage : ::testing::Test {
    // The clock is pinned so any date logic sees the same moment in every test.
    platform::clock::ScopedFixedClock clock{QDateTime(QDate(2026, 4, 1), QTime(9, 0))};
};

// Nearly every field is set, including ones the page does not show, so stray writes by StorePage
// would break the equality checks.
MeiboRecord fullRecord()
{
    MeiboRecord m;
    m.SyokuinNo = u("0012");
    m.Name = {u("山田"), u("太郎"), u("ヤマダ"), u("タロウ")};
    m.BirthDate = u("S47/08/23");
    m.SaiyoDate = u("不明");  // an old file's text that is no date
    // Shown as three-digit cells ("061" for 61), while zero codes show as empty cells.
    m.SikakuCode = {113, 61, 0, 0, 0, 0, 0, 0, 0, 259};
    m.SikakuNo = u("第1号");
    m.Sex = u("女");
    m.GyosyuCode = {1, 28};
    m.Title = u("部長");
    m.School = u("工業高校");
    m.Gakka = u("土木科");
    m.MenkyoName = {u("大型"), u(""), u(""), u(""), u("危険物")};
    m.MenkyoDate = {u("H05/06/01"), u(""), u(""), u(""), u("R01/05/01")};
    m.Keireki = u("経歴");
    m.Keiken = {u("10"), u("2"), u("3"), u("4")};
    m.Syokusyu = u("技術");
    m.Biko = u("備考");
    m.Bunrui[0] = u("○");
    m.Bunrui[8] = u("○");
    m.Bunrui[12] = u("○");  // not shown, never changed
    m.Jokin = 2;
    m.Eigyosyo = u("本店");
    m.Address = u("東京都");
    m.Other[0] = u("加入");
    m.Other[9] = u("28年");
    m.SenninClass[3] = 4;
    m.SenninClass2[0] = 7;
    m.SenninCode[0] = 13;
    return m;
}

}  // namespace

TEST_F(SinglePage, APageShowsTheRecordAndStoresItBackUnchanged)
{
    const MeiboRecord m = fullRecord();
    // PageOf maps the text "女" for Sex to 2 and the Bunrui marks to booleans.
    const Page p = PageOf(m);
    EXPECT_EQ(p.SikakuCells[0], u("113"));
    EXPECT_EQ(p.SikakuCells[1], u("061"));
    EXPECT_EQ(p.SikakuCells[2], QString());
    EXPECT_EQ(p.GyosyuCells[1], u("28"));
    EXPECT_EQ(p.HireDate, u("不明"));
    EXPECT_EQ(p.Sex, 2);
    EXPECT_EQ(p.Jokin, 2);
    EXPECT_TRUE(p.Bunrui[8]);

    // Storing the unchanged page into a copy must reproduce the record exactly, including the
    // hire-date text that is no date.
    MeiboRecord back = m;
    StorePage(back, p);
    EXPECT_EQ(back, m);

    // Only the page's fields change: classifications beyond the ninth and the dedicated-engineer
    // data stay.
    Page changed = p;
    changed.Bunrui = {};
    changed.Sex = 0;
    changed.Jokin = 0;
    // Each code is parsed from its leading number: "ab" gives 0, "12ab" gives 12, and "  7" gives
    // 7 after its leading spaces.
    changed.SikakuCells = {u("ab"), u("12ab"), u("  7")};
    changed.BirthDate = u("S32/1/1");
    StorePage(back, changed);
    EXPECT_EQ(back.Bunrui[0], QString());
    EXPECT_EQ(back.Bunrui[12], u("○"));
    // Sex 0 stores an empty string, and the short birth date is padded to "S32/01/01".
    EXPECT_EQ(back.Sex, QString());
    EXPECT_EQ(back.Jokin, 0);
    EXPECT_EQ(back.SikakuCode[0], 0);   // no number at its start
    EXPECT_EQ(back.SikakuCode[1], 12);  // the number it starts with
    EXPECT_EQ(back.SikakuCode[2], 7);
    EXPECT_EQ(back.BirthDate, u("S32/01/01"));
    EXPECT_EQ(back.SenninClass2, m.SenninClass2);
    EXPECT_EQ(back.SenninClass, m.SenninClass);
    EXPECT_EQ(back.SenninCode, m.SenninCode);
}

TEST_F(SinglePage, DateBoxesReadEraYearsAsShowaForBirthsAndHeiseiForHiring)
{
    // A bare six-digit date reads its year as Showa for births and Heisei otherwise. A Heisei year
    // past that era's end is renamed in the next era, so 32 becomes R02, and "999999" is refused
    // since month 99 does not exist.
    struct Case {
        const char *typed;
        bool birth;
        const char *kept;
    } cases[] = {
        {"320101", true, "S32/01/01"},
        {"320101", false, "R02/01/01"},  // 平成32 is 2020, named in its own era
        {"170101", false, "H17/01/01"},
        {"H8.4.1", true, "H08/04/01"},
        {"abc", true, ""},
        {"999999", false, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LeaveDate(u(c.typed), c.birth), u(c.kept)) << c.typed << " " << c.birth;
}

TEST_F(SinglePage, CodeCellsShowNamesOnlyForNumbersOfTheTable)
{
    // Lookup accepts "61" without padding, and yields null for text that is not a whole number or
    // a number outside the table.
    EXPECT_EQ(SikakuName(u("113")), u("一級土木施工管理技士"));
    EXPECT_EQ(SikakuName(u("61")), u("地すべり防止工事"));
    EXPECT_EQ(SikakuName(u("12ab")), QString());
    EXPECT_EQ(SikakuName(u("999")), QString());
    EXPECT_EQ(GyosyuName(u("13")), u("ほ装"));
    EXPECT_EQ(GyosyuName(u("29")), QString());

    // EditedCode pads digits with zeros to the given width and returns non-digit or empty text
    // unchanged.
    EXPECT_EQ(EditedCode(u("7"), 3), u("007"));
    EXPECT_EQ(EditedCode(u("7"), 2), u("07"));
    EXPECT_EQ(EditedCode(u("ab"), 3), u("ab"));
    EXPECT_EQ(EditedCode(QString(), 3), QString());

    // DuplicateCell compares the cell at the index with the others, so index 4 repeats index 0's
    // "113".
    const QStringList cells{u("113"), u(""), u("120"), u(""), u("113")};
    EXPECT_TRUE(DuplicateCell(cells, 4));
    EXPECT_FALSE(DuplicateCell(cells, 2));
    EXPECT_FALSE(DuplicateCell(cells, 1));  // empty cells are never duplicates
}

TEST_F(SinglePage, NavigationButtonsAndThePositionBox)
{
    // By the cases, button 0 shows record 1 and button 1 steps back unless at 1. Button 2 steps
    // forward but asks to append at the last record. Button 3 shows the last record and button 4
    // appends at max plus one.
    struct Case {
        int button, position, max;
        NavAction action;
        int target;
    } cases[] = {
        {0, 5, 9, NavAction::Show, 1},      {0, 1, 9, NavAction::Show, 1},
        {1, 1, 9, NavAction::Nothing, 1},   {1, 5, 9, NavAction::Show, 4},
        {2, 5, 9, NavAction::Show, 6},      {2, 9, 9, NavAction::AskAppend, 9},
        {3, 5, 9, NavAction::Show, 9},      {3, 9, 9, NavAction::Show, 9},
        {4, 5, 9, NavAction::Append, 10},
    };
    for (const Case &c : cases) {
        const Nav nav = Navigate(c.button, c.position, c.max);
        EXPECT_EQ(nav.action, c.action) << c.button << "@" << c.position;
        EXPECT_EQ(nav.target, c.target) << c.button << "@" << c.position;
    }

    // A trimmed whole number from 1 to max is accepted unless it equals the current position, so
    // "3" is refused here.
    EXPECT_EQ(JumpTarget(u("7"), 3, 9), 7);
    EXPECT_EQ(JumpTarget(u(" 9 "), 3, 9), 9);
    for (const char *refused : {"3", "0", "10", "abc", "", "2.5", "-1"})
        EXPECT_FALSE(JumpTarget(u(refused), 3, 9)) << refused;
}

TEST(MeiboSennin, CodeBoxesTakeTwoDigitsFromTheListOrTheKeyboard)
{
    // Zero codes are skipped and each item shows the code's last two digits, so 111 appears as "
    // 11"; ItemCode reads that two-digit code back.
    const QStringList items = MeiboSennin::CodeItems({111, 0, 113, 61});
    EXPECT_EQ(items, (QStringList{u(" 11 : 一級建設機械施工技士"), u(" 13 : 一級土木施工管理技士"), u(" 61 : 地すべり防止工事")}));
    EXPECT_EQ(MeiboSennin::ItemCode(items[1]), u("13"));

    struct Left {
        const char *typed, *kept;
    } left[] = {{"7", "07"}, {"13", "13"}, {"", ""}, {"113", "13"}, {" 13 : 一級", "13"}};
    for (const Left &l : left)
        EXPECT_EQ(MeiboSennin::LeftBox(u(l.typed)), u(l.kept)) << l.typed;

    // A digit is accepted only while the box holds fewer than two characters, or when the
    // selection will be replaced.
    EXPECT_TRUE(MeiboSennin::BoxAcceptsKey(u("1"), QString(), u'2'));
    EXPECT_FALSE(MeiboSennin::BoxAcceptsKey(u("12"), QString(), u'3'));
    EXPECT_TRUE(MeiboSennin::BoxAcceptsKey(u("12"), u("12"), u'3'));  // the key replaces the selection
    EXPECT_FALSE(MeiboSennin::BoxAcceptsKey(QString(), QString(), u'a'));

    // Class keys are the digits 1 to 9 only.
    EXPECT_TRUE(MeiboSennin::ClassKey(u'1'));
    EXPECT_TRUE(MeiboSennin::ClassKey(u'9'));
    EXPECT_FALSE(MeiboSennin::ClassKey(u'0'));
    EXPECT_FALSE(MeiboSennin::ClassKey(u'a'));

    EXPECT_EQ(MeiboSennin::ListName(u("111")), u("一級建設機械施工技士"));
    EXPECT_EQ(MeiboSennin::ListName(u("61")), QString());  // only a three-character code has a name
}

TEST(MeiboSennin, ADoubleClickedCodeFillsTheFirstEmptyBoxOnce)
{
    // FillTarget returns the first empty box for the code's two-digit form, or -1 when the code is
    // already present, empty or no box is free.
    MeiboSennin::Boxes boxes{u("05"), QString(), QString()};
    EXPECT_EQ(MeiboSennin::FillTarget(boxes, u("111")), 1);
    boxes[1] = u("11");
    EXPECT_EQ(MeiboSennin::FillTarget(boxes, u("111")), -1);  // already there
    EXPECT_EQ(MeiboSennin::FillTarget(boxes, QString()), -1);  // an empty row
    MeiboSennin::Boxes full;
    full.fill(u("01"));
    EXPECT_EQ(MeiboSennin::FillTarget(full, u("113")), -1);
}

TEST(MeiboSennin, StoringWritesTheSecondClassSetAndTheCodesOnly)
{
    // Store writes SenninClass2 indexes 0 to 27 from the class texts, with empty texts as 0, and
    // SenninCode from the boxes. SenninClass and index 28 are left alone.
    MeiboRecord m;
    m.SenninClass[0] = 3;
    m.SenninClass2[28] = 5;  // beyond the 28 work types: kept
    MeiboSennin::Classes classes;
    classes[0] = u("7");
    classes[27] = u("9");
    MeiboSennin::Boxes boxes{u("05"), u("13")};
    MeiboSennin::Store(m, classes, boxes);
    EXPECT_EQ(m.SenninClass2[0], 7);
    EXPECT_EQ(m.SenninClass2[27], 9);
    EXPECT_EQ(m.SenninClass2[1], 0);
    EXPECT_EQ(m.SenninClass2[28], 5);
    EXPECT_EQ(m.SenninClass[0], 3);
    EXPECT_EQ(m.SenninCode[0], 5);
    EXPECT_EQ(m.SenninCode[1], 13);
    EXPECT_EQ(m.SenninCode[2], 0);

    // On reading back, zeros become null texts and codes are padded to two digits.
    EXPECT_EQ(MeiboSennin::ClassTexts(m)[27], u("9"));
    EXPECT_EQ(MeiboSennin::ClassTexts(m)[1], QString());
    EXPECT_EQ(MeiboSennin::BoxTexts(m)[0], u("05"));
    EXPECT_EQ(MeiboSennin::BoxTexts(m)[2], QString());
}
