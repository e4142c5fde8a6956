/*
 * Tests the GyotaiSheet functions that turn typed or pasted text into GyotaiData fields, using a
 * plain GyotaiData with no window. The first tests cover the single boxes: CheckedText, SaveItem,
 * ItemText and ItemRule, with 14 boxes split into 7 for each parent company. The later tests cover
 * the Kogaisya and Kennin grids: StoreCell, CellText, Takes and IsFixed. The last tests cover what
 * a cell accepts (ValueKind and AcceptsCharacter) and how NextCell steps over fixed cells.
 */
#include "entry/application/GyotaiSheet.h"

#include "data/Records.h"

#include <gtest/gtest.h>

using namespace GyotaiSheet;

// The result depends on the box index. Boxes 0 and 7 pad a code to two digits ("5" becomes "05").
// Boxes 1 and 8 trim, then pad to six digits ("  42 " becomes "000042"). Boxes 5, 11 and 13 only
// trim. Any non-digit in a numeric box empties it ("12a" becomes "").
TEST(GyotaiSheet, LeavingABoxRewritesItsTextByItsKind)
{
    struct Case {
        int index;
        QString typed, checked;
    };
    const Case cases[] = {
        {0, "5", "05"},          {7, "12", "12"},      {0, "", ""},           {0, "ab", ""},
        {1, "123", "000123"},    {8, "  42 ", "000042"}, {1, "x1", ""},
        {2, "03", "03"},         {10, "12a", ""},      {11, " 5678 ", "5678"},
        {5, "  株式会社親 ", "株式会社親"}, {13, "東京都千代田区", "東京都千代田区"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(CheckedText(c.index, c.typed), c.checked);
    }
}

TEST(GyotaiSheet, BoxesMapOntoBothParentsFields)
{
    GyotaiData g;
    const QString texts[InputCount] = {"13", "000123", "03", "1234", "5678", "親会社一", "東京都",
                                       "01", "000456", "06", "2345", "6789", "親会社二", "大阪府"};
    // Every text is wrapped in spaces. SaveItem reports true because each stored value changes,
    // and the trimmed text is what gets stored.
    for (int n = 0; n < InputCount; ++n)
        EXPECT_TRUE(SaveItem(g, n, QStringLiteral(" ") + texts[n] + QStringLiteral(" ")));
    // The trimmed text from the loop already equals texts[5], so this store changes nothing and
    // reports false.
    EXPECT_FALSE(SaveItem(g, 5, texts[5]));  // unchanged
    // An index past the last box is refused, and nothing is stored.
    EXPECT_FALSE(SaveItem(g, InputCount, QStringLiteral("x")));
    EXPECT_EQ(g.OyaKyoka1, (std::array<QString, 2>{"13", "01"}));
    EXPECT_EQ(g.OyaKyoka2, (std::array<QString, 2>{"000123", "000456"}));
    EXPECT_EQ(g.OyaTel[0], (TelNo{"03", "1234", "5678"}));
    EXPECT_EQ(g.OyaTel[1], (TelNo{"06", "2345", "6789"}));
    EXPECT_EQ(g.OyaName, (std::array<QString, 2>{"親会社一", "親会社二"}));
    EXPECT_EQ(g.OyaAddress, (std::array<QString, 2>{"東京都", "大阪府"}));

    // A stored permit part shows in its picture; an empty one stays empty.
    g.OyaKyoka1[0] = QStringLiteral("5");
    g.OyaKyoka2[1] = QString();
    // The stored "5" is padded to "05" for display. The emptied six-digit part stays empty rather
    // than becoming "000000".
    EXPECT_EQ(ItemText(g, 0), QStringLiteral("05"));
    EXPECT_EQ(ItemText(g, 8), QString());
    EXPECT_EQ(ItemRule(1).maxLength, 6);
    EXPECT_TRUE(ItemRule(9).digits);
    EXPECT_FALSE(ItemRule(12).digits);
}

TEST(GyotaiSheet, SubsidiaryPermitPartsHoldOnlyNumbersWhileOfficersKeepWhatWasTyped)
{
    GyotaiData g;
    // Grid row 2 maps to slot 0 and row 21 to slot 19, so the slot is the row minus 2. The
    // returned text is the value after padding.
    EXPECT_EQ(Kogaisya::StoreCell(g, Kogaisya::CodeCol, 2, QStringLiteral("7")), QStringLiteral("07"));
    EXPECT_EQ(g.KoKyoka1[0], QStringLiteral("07"));
    EXPECT_EQ(Kogaisya::StoreCell(g, Kogaisya::NumberCol, 21, QStringLiteral("123")), QStringLiteral("000123"));
    EXPECT_EQ(g.KoKyoka2[19], QStringLiteral("000123"));
    // Letters, typed or pasted, are emptied as they arrive.
    EXPECT_EQ(Kogaisya::StoreCell(g, Kogaisya::CodeCol, 2, QStringLiteral("ab")), QString());
    EXPECT_EQ(g.KoKyoka1[0], QString());
    EXPECT_EQ(Kogaisya::StoreCell(g, Kogaisya::NameCol, 3, QStringLiteral("子会社")), QStringLiteral("子会社"));
    EXPECT_EQ(g.KoName[1], QStringLiteral("子会社"));

    // Unlike the subsidiary columns, the officer code column keeps letters exactly as typed.
    EXPECT_EQ(Kennin::StoreCell(g, Kennin::CodeCol, 2, QStringLiteral("ab")), QStringLiteral("ab"));
    EXPECT_EQ(g.KenninKyoka1[0], QStringLiteral("ab"));
    EXPECT_EQ(Kennin::StoreCell(g, Kennin::NumberCol, 11, QStringLiteral("45")), QStringLiteral("000045"));
    EXPECT_EQ(g.KenninKyoka2[9], QStringLiteral("000045"));
    // The texts are indexed by column number. Columns 2, 3, 7 and 8 map to title, name, company
    // and company title, all in slot 2 for row 4.
    const QString texts[] = {"", "", "取締役", "山田", "", "", "", "他社", "監査役"};
    for (int col : {2, 3, 7, 8})
        EXPECT_EQ(Kennin::StoreCell(g, col, 4, texts[col]), texts[col]);
    EXPECT_EQ(g.KenninTitle[2], QStringLiteral("取締役"));
    EXPECT_EQ(g.KenninName[2], QStringLiteral("山田"));
    EXPECT_EQ(g.KenninCorp[2], QStringLiteral("他社"));
    EXPECT_EQ(g.KenninCorpTitle[2], QStringLiteral("監査役"));
}

// A permit part is a code: what a paste brings is stored as it is, or the cell keeps what it holds.
// Subsidiaries take digits alone; officers keep a text that is no number as it comes, but never a
// number their picture would turn into another (1.5 into 000002).
TEST(GyotaiSheet, PermitColumnsTakeAPastedCodeAsItIsOrNotAtAll)
{
    // The two flags give the expected Takes result for both permit columns of each grid. For
    // example, " 12" is refused by both, while "第一" is refused only by subsidiaries.
    struct Case {
        const char *text;
        bool subsidiary, officer;
    } const cases[] = {
        {"", true, true},        {"07", true, true},      {"834714", true, true}, {"12ab56", false, true},
        {"1,234", false, true},  {"1.5", false, false},   {"-3", false, false},   {" 12", false, false},
        {"1e3", false, false},   {"第一", false, true},
    };
    for (const Case &c : cases) {
        for (int col : {Kogaisya::CodeCol, Kogaisya::NumberCol})
            EXPECT_EQ(Kogaisya::Takes(col, QString::fromUtf8(c.text)), c.subsidiary) << c.text;
        for (int col : {Kennin::CodeCol, Kennin::NumberCol})
            EXPECT_EQ(Kennin::Takes(col, QString::fromUtf8(c.text)), c.officer) << c.text;
    }
    // The name and title columns take any text, including one that looks like a number.
    EXPECT_TRUE(Kogaisya::Takes(Kogaisya::NameCol, QStringLiteral("1.5")));
    EXPECT_TRUE(Kennin::Takes(Kennin::TitleCol, QStringLiteral("1.5")));

    // The permit columns hold a value and read full-width digits as digits; the others hold free text.
    for (bool kennin : {false, true}) {
        const int code = kennin ? Kennin::CodeCol : Kogaisya::CodeCol;
        const int name = kennin ? 3 : Kogaisya::NameCol;
        EXPECT_EQ(ValueKind(kennin, code), platform::intake::Kind::Value);
        EXPECT_EQ(ValueKind(kennin, name), std::nullopt);
        // A full-width digit is refused as a keystroke in the code column but accepted in the name
        // column. In the code column, an ASCII letter is accepted.
        EXPECT_FALSE(AcceptsCharacter(kennin, code, u'７'));
        EXPECT_TRUE(AcceptsCharacter(kennin, code, u'7'));
        EXPECT_TRUE(AcceptsCharacter(kennin, code, u'a'));
        EXPECT_TRUE(AcceptsCharacter(kennin, name, u'７'));
    }
}

TEST(GyotaiSheet, ABlockOverEitherGridStoresOnlyItsFields)
{
    // A select-all and clear or a pasted block reaches headings, numbers, dashes and the edges.
    GyotaiData g;
    // The loops reach one cell past each edge. has_value() must be true only for in-range cells
    // that are not fixed, so headings, numbers and dashes store nothing.
    for (int col = -1; col <= Kennin::Cols + 1; ++col) {
        for (int row = -1; row <= Kogaisya::Rows + 1; ++row) {
            const bool kogaisya = col >= 1 && col <= Kogaisya::Cols && row >= 1 && row <= Kogaisya::Rows;
            EXPECT_EQ(Kogaisya::StoreCell(g, col, row, QStringLiteral("9")).has_value(),
                      kogaisya && !Kogaisya::IsFixed(col, row));
            const bool kennin = col >= 1 && col <= Kennin::Cols && row >= 1 && row <= Kennin::Rows;
            EXPECT_EQ(Kennin::StoreCell(g, col, row, QString()).has_value(), kennin && !Kennin::IsFixed(col, row));
        }
    }
    // Row 21 is the last one written. Its code is padded to "09", while its name keeps "9".
    EXPECT_EQ(g.KoKyoka1[19], QStringLiteral("09"));
    EXPECT_EQ(g.KoName[19], QStringLiteral("9"));
    // CellText shows row 21 as number 20, shows fixed cells as dashes, and shows headings in row
    // 1.
    EXPECT_EQ(Kogaisya::CellText(g, 1, 21), QStringLiteral("20"));
    EXPECT_EQ(Kogaisya::CellText(g, 3, 5), QStringLiteral("－"));
    EXPECT_EQ(Kogaisya::CellText(g, 5, 1), QStringLiteral("商号又は名称"));
    EXPECT_EQ(Kennin::CellText(g, 7, 1), QStringLiteral("兼任先商号又は名称"));
    EXPECT_EQ(Kennin::CellText(g, 1, 11), QStringLiteral("10"));
}

TEST(GyotaiSheet, TabLikeMovesPassOverFixedCells)
{
    using C = Cell;
    auto next = [](int col, int row, bool back) {
        return NextCell(&Kogaisya::IsFixed, Kogaisya::Cols, Kogaisya::Rows, col, row, back);
    };
    // Column 3 of row 2 is fixed, so Tab from column 2 lands on column 4. From column 5, it wraps
    // to column 2 of the next row.
    EXPECT_EQ(next(2, 2, false), (C{4, 2}));
    EXPECT_EQ(next(5, 2, false), (C{2, 3}));
    EXPECT_EQ(next(2, 3, true), (C{5, 2}));
    // Moving back from the first enterable cell, or forward from the last one (5,21), gives no
    // cell.
    EXPECT_EQ(next(2, 2, true), std::nullopt);
    EXPECT_EQ(next(5, 21, false), std::nullopt);
    // In the officer grid, column 5 of row 2 is fixed, so Tab from column 4 jumps to column 6.
    EXPECT_EQ(NextCell(&Kennin::IsFixed, Kennin::Cols, Kennin::Rows, 4, 2, false), (C{6, 2}));
}
