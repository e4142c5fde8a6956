/*
 * Checks the change-notice entry helpers and the attached sheet's helpers. Text boxes are filtered
 * when left, saved into HenkouData or SinseiData and read back. Change-table cells are stored with
 * a length cut or turned into short era dates. The attached sheet adds cell storage, handling on
 * leaving a cell and the name it shows. Each test gets a fresh h, s and b and a clock pinned to
 * one moment, so the results of DialogDate are predictable.
 */
#include "entry/roster/BetuSheet.h"
#include "entry/roster/HenkouSheet.h"

#include "data/Records.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

using namespace HenkouSheet;

namespace {

// Converts UTF-8 literals so the Japanese expected values compare as QString.
QString u(const char *s) { return QString::fromUtf8(s); }

struct ChangeNotice : ::testing::Test {
    // The clock stays fixed for the fixture's lifetime, so every test sees the same "today".
    platform::clock::ScopedFixedClock clock{QDateTime(QDate(2026, 4, 1), QTime(9, 0))};
    HenkouData h;
    SinseiData s;
    BetuData b;
};

}  // namespace

TEST_F(ChangeNotice, BoxesKeepOnLeavingWhatTheirRuleAllows)
{
    // Each case pairs a box id with typed text and the text CheckedText should keep: "0" and "00"
    // are refused as a notice year, " 8 " is trimmed to "8", and a trader code keeps its leading
    // zeros but refuses a sign.
    struct Case {
        int box;
        const char *typed, *kept;
    } cases[] = {
        {NoticeYear, "0", ""},    {NoticeYear, "00", ""},   {NoticeYear, "8", "8"},     {NoticeYear, " 8 ", "8"},
        {NoticeMonth, "12", "12"}, {NoticeMonth, "13", ""},  {NoticeDay, "31", "31"},   {NoticeDay, "99", ""},
        {NinteiMonth, "13", ""},  {NinteiDay, "0", ""},     {NinteiYear, "ab", ""},    {GyosyaCode, "00123", "00123"},
        {GyosyaCode, "-1", ""},   {GyosyaCode, "0", "0"},   {ZipUpper, "1a", ""},      {Address1, "  東京都 ", "東京都"},
        {Tenpu, "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckedText(c.box, u(c.typed)), u(c.kept)) << c.box << " " << c.typed;
}

TEST_F(ChangeNotice, SavedBoxesReachTheirFields)
{
    // All four parts are seeded so each save shows which part it touches.
    h.TodokeDate = {u("平成"), 30, 3, 31};
    EXPECT_TRUE(SaveItem(h, s, NoticeYear, u("8")));
    // An empty box stores month 0, which still counts as a change and returns true.
    EXPECT_TRUE(SaveItem(h, s, NoticeMonth, u("")));
    EXPECT_FALSE(SaveItem(h, s, NoticeDay, u("ab")));  // no number: the field stays
    EXPECT_EQ(h.TodokeDate, (EraDate{u("平成"), 8, 0, 31}));  // the era name is never written
    EXPECT_FALSE(SaveItem(h, s, NoticeDay, u("31")));  // unchanged

    // Surrounding spaces are trimmed, and the addressee goes to SinseiData rather than HenkouData.
    SaveItem(h, s, Addressee, u(" 国土交通大臣 "));
    EXPECT_EQ(s.ApfPlace, u("国土交通大臣"));
    SaveItem(h, s, ZipLower, u("0013"));
    SaveItem(h, s, Address2, u("５階"));
    SaveItem(h, s, Tenpu, u("登記簿"));
    EXPECT_EQ(h.Zip.Sita, u("0013"));
    EXPECT_EQ(h.Address[1], u("５階"));
    EXPECT_EQ(h.Tenpu, u("登記簿"));
    EXPECT_EQ(ItemText(h, s, NoticeYear), u("8"));
    // A zero month reads back as a null string, not "0".
    EXPECT_EQ(ItemText(h, s, NoticeMonth), QString());
    EXPECT_EQ(ItemText(h, s, Addressee), u("国土交通大臣"));

    // HasKihonItems is true once any basic item is set; ApfTitle alone is enough.
    EXPECT_TRUE(HasKihonItems(h));
    EXPECT_FALSE(HasKihonItems(HenkouData{}));
    HenkouData onlyTitle;
    onlyTitle.ApfTitle = u("社長");
    EXPECT_TRUE(HasKihonItems(onlyTitle));
}

TEST_F(ChangeNotice, ChangeTableCellsAreCutOrTurnedIntoShortDates)
{
    // Sixty-one characters exceed the sixty-character cell limit, so StoreCell cuts one; the date
    // column pads "S47/8/23" and "470823" alike to "S47/08/23" and stores null for text that is no
    // date.
    const QString long61 = QString(61, u'変');
    struct Case {
        int col, row;
        QString typed, shown;
    } cases[] = {
        {1, 1, long61, long61.left(60)},
        {3, 10, QString(60, u'後'), QString(60, u'後')},
        {6, 2, long61, long61.left(60)},
        {DateCol, 3, u("S47/8/23"), u("S47/08/23")},
        {DateCol, 3, u("470823"), u("S47/08/23")},
        {DateCol, 4, u("abc"), QString()},
        {DateCol, 5, QString(), QString()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(StoreCell(h, c.col, c.row, c.typed), c.shown) << c.col << "," << c.row << " " << c.typed.toStdString();
        EXPECT_EQ(CellText(h, c.col, c.row), c.shown);
    }
    // Column 1 row 1 lands in Row[0].Jiko and column 6 row 2 in Row[1].Other[1], so rows count
    // from 1.
    EXPECT_EQ(h.Row[0].Jiko, long61.left(60));
    EXPECT_EQ(h.Row[1].Other[1], long61.left(60));
    // Outside the table nothing is stored.
    EXPECT_EQ(StoreCell(h, 7, 1, u("x")), u("x"));
    EXPECT_EQ(StoreCell(h, 1, 11, u("x")), u("x"));
    EXPECT_EQ(DialogDate(QDate(2026, 4, 1)), u("R08/04/01"));
}

TEST_F(ChangeNotice, AttachedTableCellsAndName)
{
    using BetuSheet::CodeCol;
    using BetuSheet::FirstRow;
    using BetuSheet::HeadingRow;
    using BetuSheet::LastRow;
    using BetuSheet::LeaveCell;
    using BetuSheet::NameShown;
    // Named explicitly because HenkouSheet's DateCol is also in scope through the using-directive.
    const int DateCol = BetuSheet::DateCol;
    h.CorpName = u("株式会社オストレル建設");
    // Without a ShinseiName the corporate name is shown; once one is set it takes precedence.
    EXPECT_EQ(NameShown(b, h), u("株式会社オストレル建設"));
    b.ShinseiName = u("オストレル建設");
    EXPECT_EQ(NameShown(b, h), u("オストレル建設"));

    // FirstRow stores into NinteiDate[0] and LastRow into NinteiDate[9].
    EXPECT_EQ(BetuSheet::StoreCell(b, DateCol, FirstRow, u("S52/7/20")), u("S52/07/20"));
    EXPECT_EQ(b.NinteiDate[0], u("S52/07/20"));
    EXPECT_EQ(BetuSheet::StoreCell(b, DateCol, LastRow, u("abc")), QString());
    EXPECT_EQ(b.NinteiDate[9], QString());
    // Column 2 row 3 maps to Kosyu[1].
    EXPECT_EQ(BetuSheet::StoreCell(b, 2, 3, u("一般土木")), u("一般土木"));
    EXPECT_EQ(b.Kosyu[1], u("一般土木"));
    EXPECT_EQ(BetuSheet::StoreCell(b, 1, HeadingRow, u("x")), u("x"));  // the heading row stores nothing

    // Leaving: a trader code keeps eleven characters, a date cell that is no date is emptied.
    BetuSheet::StoreCell(b, CodeCol, 4, u("123456789012"));
    // Row 4 maps to GyosyaCode[2], and leaving the cell cuts the twelve typed digits to eleven.
    EXPECT_EQ(LeaveCell(b, CodeCol, 4, u("123456789012")), u("12345678901"));
    EXPECT_EQ(b.GyosyaCode[2], u("12345678901"));
    b.NinteiDate[3] = u("xx");
    // Row 5 maps to NinteiDate[3], which is emptied because "xx" is no date.
    EXPECT_EQ(LeaveCell(b, DateCol, 5, u("xx")), QString());
    EXPECT_EQ(b.NinteiDate[3], QString());
    EXPECT_EQ(LeaveCell(b, DateCol, 2, u("S52/07/20")), u("S52/07/20"));

    // The date dialog's choice is written in full and stored short.
    const QString chosen = BetuSheet::DialogDate(QDate(2026, 4, 1));
    EXPECT_EQ(chosen, u("令和8年4月1日"));
    EXPECT_EQ(BetuSheet::StoreCell(b, DateCol, 6, chosen), u("R08/04/01"));
}
