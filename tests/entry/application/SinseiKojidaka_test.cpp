#include "entry/application/SinseiKojidaka.h"

#include "data/Records.h"

#include <gtest/gtest.h>

using namespace SinseiKojidaka;

namespace {

// The cell updates as "col,row=text" for readable failures.
QStringList shown(const QList<CellUpdate> &updates)
{
    QStringList out;
    for (const CellUpdate &u : updates)
        out << QStringLiteral("%1,%2=%3").arg(u.col).arg(u.row).arg(u.text);
    return out;
}

}  // namespace

TEST(SinseiKojidaka, NumbersNamesAndBureausAreFormattedAndCut)
{
    struct Case {
        int col, row;
        QString typed, stored;
    };
    const QString name35 = QString(35, u'工');
    const QString bureau7 = QStringLiteral("北海道開発局");
    for (const Case &c : {Case{NumberCol, 4, "7", "07"}, Case{NumberCol, 5, "a", ""}, Case{NumberCol, 6, "123", "12"},
                          Case{NumberCol, 7, "", ""}, Case{NumberCol, TotalRow, "9", "09"},
                          Case{KosyuCol, 4, name35, name35.left(30)}, Case{KosyuCol, 5, "一般土木工事", "一般土木工事"},
                          Case{9, NameRow, bureau7 + "局", bureau7.left(5)}}) {
        SinseiData s;
        const QList<CellUpdate> updates = StoreCell(s, c.col, c.row, c.typed);
        const QString record = c.row == NameRow ? s.BukyokuName[size_t(c.col - FirstBureauCol)]
                                                : s.Kosyu(c.row - FirstWorkRow, c.col == NumberCol ? 0 : 1);
        EXPECT_EQ(record, c.stored) << c.col << "," << c.row;
        // The cell shows the stored text again only when it differs from what was typed.
        EXPECT_EQ(shown(updates), c.stored == c.typed ? QStringList()
                                                      : QStringList{QStringLiteral("%1,%2=%3").arg(c.col).arg(c.row).arg(c.stored)});
    }
}

TEST(SinseiKojidaka, AmountsAreSummedIntoTheTotalRow)
{
    SinseiData s;
    StoreCell(s, 5, 4, QStringLiteral("1000"));
    EXPECT_EQ(shown(StoreCell(s, 5, 6, QStringLiteral("2500"))), QStringList{"5,33=3500"});
    EXPECT_EQ(s.Kojidaka(29, 1), QStringLiteral("3500"));
    EXPECT_EQ(shown(StoreCell(s, 5, 4, QString())), QStringList{"5,33=2500"});
    EXPECT_EQ(s.Kojidaka(0, 1), QString());

    // The largest amounts add up beyond 32 bits.
    for (int row : {4, 5, 6})
        StoreCell(s, 6, row, QStringLiteral("9999999999"));
    EXPECT_EQ(s.Kojidaka(29, 2), QStringLiteral("29999999997"));

    // Amounts are stored as digits; texts of older files with separators still count in the sums.
    EXPECT_EQ(shown(StoreCell(s, 4, 4, QStringLiteral("1,234"))), (QStringList{"4,4=1234", "4,33=1234"}));
    s.Kojidaka(5, 0) = QStringLiteral("2,000");
    StoreCell(s, 4, 5, QStringLiteral("1"));
    EXPECT_EQ(s.Kojidaka(29, 0), QStringLiteral("3235"));

    // An amount typed into the total row is kept until the next sum replaces it.
    EXPECT_TRUE(StoreCell(s, 4, TotalRow, QStringLiteral("5")).isEmpty());
    EXPECT_EQ(s.Kojidaka(29, 0), QStringLiteral("5"));
}

TEST(SinseiKojidaka, TicksAreCountedPerRowPerBureauAndInTotal)
{
    SinseiData s;
    // Bureau 03 is column 9.
    EXPECT_EQ(shown(SetCheck(s, 9, 4, true)), (QStringList{"29,4=1", "9,33=1", "29,33=1"}));
    EXPECT_EQ(shown(StoreCell(s, 9, 5, QStringLiteral("1"))), (QStringList{"29,5=1", "9,33=2", "29,33=2"}));
    EXPECT_EQ(s.Check(0, 3), vbTrue);
    EXPECT_EQ(s.BukyokuCount[3], 2);
    EXPECT_EQ(s.BukyokuCount[0], 2);
    EXPECT_EQ(s.RowCount[1], 1);

    StoreCell(s, 9, 4, QStringLiteral("0"));
    EXPECT_EQ(shown(StoreCell(s, 9, 5, QString())), (QStringList{"29,5=", "9,33=", "29,33=0"}));
    EXPECT_EQ(s.BukyokuCount[3], 0);
    EXPECT_EQ(s.Check(1, 3), vbFalse);

    // The ○印 column keeps its tick in the record and counts nothing.
    EXPECT_TRUE(StoreCell(s, CheckCol, 7, QStringLiteral("1")).isEmpty());
    EXPECT_EQ(s.Check(3, 0), vbTrue);
    EXPECT_EQ(s.BukyokuCount[0], 0);
}

TEST(SinseiKojidaka, CellsShowTheRecordAndTheHeaders)
{
    SinseiData s;
    s.BukyokuName[0] = QStringLiteral("東北");
    s.Kosyu(0, 0) = QStringLiteral("01");
    s.Kosyu(0, 1) = QStringLiteral("一般土木工事");
    s.Kojidaka(0, 2) = QStringLiteral("1500");
    s.Kojidaka(29, 2) = QStringLiteral("1500");
    s.Check(0, 0) = vbTrue;
    s.Check(0, 2) = 1;  // any nonzero value shows as a tick
    s.RowCount[0] = 1;
    s.BukyokuCount[2] = 1;
    s.BukyokuCount[0] = 1;
    struct Case {
        int col, row;
        QString text;
    };
    for (const Case &c : {Case{7, NameRow, "東北"}, Case{NumberCol, 4, "01"}, Case{KosyuCol, 4, "一般土木工事"},
                          Case{6, 4, "1500"}, Case{6, TotalRow, "1500"}, Case{CheckCol, 4, "1"}, Case{CheckCol, 5, "0"},
                          Case{8, 4, "1"}, Case{7, 4, "0"}, Case{CountCol, 4, "1"}, Case{CountCol, 5, ""},
                          Case{8, TotalRow, "1"}, Case{7, TotalRow, ""}, Case{CountCol, TotalRow, "1"},
                          Case{KosyuCol, 2, "競争参加資格"}, Case{KosyuCol, NameRow, "希望工種区分"},
                          Case{4, 2, "基準決算"}, Case{4, NameRow, "以前の決算\n   (千円)"}, Case{5, NameRow, "   (千円)"},
                          Case{6, 2, "年間平均"}, Case{6, NameRow, "完成工事高\n   (千円)"}, Case{CountCol, 2, "合計"},
                          Case{7, 2, "01"}, Case{28, 2, "22"}, Case{14, 1, "申"}, Case{22, 1, "局"}, Case{13, 1, ""}})
        EXPECT_EQ(CellText(s, c.col, c.row), c.text) << c.col << "," << c.row;
}

TEST(SinseiKojidaka, EnterableCellsInputMethodsAndHints)
{
    struct Case {
        int col, row;
        bool enterable;
        int ime, hint;
    };
    for (const Case &c : {Case{3, 1, false, 4, 112}, Case{7, 2, false, 3, 116}, Case{3, NameRow, false, 4, 112},
                          Case{7, NameRow, true, 4, 116}, Case{28, NameRow, true, 4, 116}, Case{CountCol, NameRow, false, 3, 0},
                          Case{CheckCol, 4, true, 3, 110}, Case{NumberCol, 4, true, 3, 111}, Case{KosyuCol, 32, true, 4, 112},
                          Case{4, 10, true, 3, 113}, Case{5, 10, true, 3, 114}, Case{6, 10, true, 3, 115},
                          Case{20, 10, true, 3, 117}, Case{CountCol, 10, false, 3, 0}, Case{CheckCol, TotalRow, false, 3, 110},
                          Case{NumberCol, TotalRow, true, 3, 111}, Case{KosyuCol, TotalRow, false, 4, 112},
                          Case{6, TotalRow, true, 3, 115}, Case{7, TotalRow, false, 3, 117}}) {
        EXPECT_EQ(Enterable(c.col, c.row), c.enterable) << c.col << "," << c.row;
        EXPECT_EQ(ImeMode(c.col, c.row), c.ime) << c.col << "," << c.row;
        EXPECT_EQ(HintId(c.col, c.row), c.hint) << c.col << "," << c.row;
    }
    EXPECT_EQ(KosyuNames().size(), 21 + 28 + 4);
    EXPECT_EQ(KosyuNames().first(), QStringLiteral("一般土木工事"));
    EXPECT_EQ(KosyuNames().last(), QStringLiteral("その他"));
}

TEST(SinseiKojidaka, KeysWrapAtRowEndsAndLeaveThePage)
{
    struct Case {
        int key, col, row;
        Steer steer;
    };
    const int enter = Qt::Key_Return, tab = Qt::Key_Tab, right = Qt::Key_Right, left = Qt::Key_Left;
    for (const Case &c : {
             Case{enter, 28, NameRow, {KeyAction::MoveTo, 1, 4}},
             Case{tab, 28, 10, {KeyAction::MoveTo, 1, 11}},
             Case{right, 28, 32, {KeyAction::MoveTo, 4, TotalRow}},
             Case{enter, 6, TotalRow, {KeyAction::NextDocument}},
             Case{tab, 6, TotalRow, {KeyAction::NextDocument}},
             Case{enter, 5, 10, {}},
             Case{left, 1, 4, {KeyAction::MoveTo, 28, NameRow}},
             Case{left, 1, 20, {KeyAction::MoveTo, 28, 19}},
             Case{left, 4, TotalRow, {KeyAction::MoveTo, 28, 32}},
             Case{left, 7, NameRow, {KeyAction::PreviousPage}},
             Case{left, 8, NameRow, {}},
             Case{Qt::Key_Up, 1, 4, {}},
         })
        EXPECT_EQ(SteerKey(c.key, false, c.col, c.row), c.steer) << c.key << " at " << c.col << "," << c.row;
    EXPECT_EQ(SteerKey(tab, true, 28, 10), Steer{});  // Shift+Tab goes back as the grid does
}
