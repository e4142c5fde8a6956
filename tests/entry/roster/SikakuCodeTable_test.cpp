#include "entry/roster/SikakuCodeTable.h"

#include "entry/roster/mdlMeiboGrid.h"
#include "data/Records.h"
#include "shell/DocumentFormMembers.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace SikakuCodeTable;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

// A row of the staff roster behind the pickers' callbacks, with the roster's slot rules.
struct RosterRow : DocumentFormMembers {
    int SetSikakuCode(qint16 n, const QString &code) override
    {
        calls << QStringLiteral("set %1 %2").arg(n).arg(code);
        return mdlMeiboGrid::SetSikakuSlot(record, n, code);
    }
    bool DelSikakuCode(qint16 n) override
    {
        calls << QStringLiteral("del %1").arg(n);
        mdlMeiboGrid::ClearSikakuSlots(record, n);
        return true;
    }
    int SetGyoshuCode(qint32 n, qint32 code) override
    {
        calls << QStringLiteral("set %1 %2").arg(n).arg(code);
        return mdlMeiboGrid::SetGyosyuSlot(record, n, code);
    }
    bool DelGyosyuCode(qint32 n) override
    {
        calls << QStringLiteral("del %1").arg(n);
        mdlMeiboGrid::ClearGyosyuSlots(record, n);
        return true;
    }
    MeiboRecord record;
    QStringList calls;
};

QList<bool> ticked(std::initializer_list<int> ks, int count = Count)
{
    QList<bool> t(count, false);
    for (int k : ks)
        t[k] = true;
    return t;
}

}  // namespace

TEST(SikakuCodeTable, HoldsTheHundredAndSevenKindsWithDistinctCodes)
{
    QSet<qint32> numbers;
    for (int k = 0; k < Count; ++k) {
        const QString code = Code(k);
        ASSERT_EQ(code.size(), 3) << k;
        EXPECT_FALSE(Name(k).isEmpty()) << k;
        numbers.insert(CodeValue(k));
    }
    EXPECT_EQ(numbers.size(), Count);
    EXPECT_EQ(MaxIndex, 106);

    struct Entry {
        int k;
        const char *code, *name;
    } spots[] = {
        {0, "111", "一級建設機械施工技士"},  {12, "129", "一級管工事施工管理技士 "},
        {33, "155", "第一種電気工事士"},     {97, "265", "給水装置工事主任技術者"},
        {98, "061", "地すべり防止工事"},     {105, "004", "法第15条第２号ハ該当（同号ロと同等以上）"},
        {106, "259", "電気通信主任技術者"},
    };
    for (const Entry &e : spots) {
        EXPECT_EQ(Code(e.k), u(e.code)) << e.k;
        EXPECT_EQ(Name(e.k), u(e.name)) << e.k;  // the blank that ends k 12 is part of its name
    }
    EXPECT_EQ(EntryText(106), u("259 電気通信主任技術者"));
    EXPECT_EQ(Name(-1), QString());
    EXPECT_EQ(Code(107), QString());

    // Codes are read as numbers: "061" is 61, and 0 is no code.
    EXPECT_EQ(IndexOfCode(61), 98);
    EXPECT_EQ(IndexOfCode(1), 102);
    EXPECT_EQ(IndexOfCode(0), -1);
    EXPECT_EQ(IndexOfCode(999), -1);
    EXPECT_EQ(NameOfCode(259), u("電気通信主任技術者"));
    EXPECT_EQ(FormatCode(61), u("061"));
    EXPECT_EQ(FormatCode(0), QString());
}

TEST(SikakuCodeTable, TabsGroupTheKindsAndTheFifthHoldsTheLastEntry)
{
    const int sizes[TabCount] = {16, 3, 14, 3, 1, 2, 59, 1, 8};
    int total = 0;
    for (int t = 0; t < TabCount; ++t) {
        EXPECT_EQ(TabEntries(t).size(), sizes[t]) << t;
        total += sizes[t];
    }
    EXPECT_EQ(total, Count);
    EXPECT_EQ(TabCaption(4), u("5電気通信事業法"));
    EXPECT_EQ(TabKey(6), u("noryoku"));
    EXPECT_EQ(TabEntries(4), QList<int>{106});
    EXPECT_EQ(TabOf(106), 4);
    EXPECT_EQ(TabOf(36), 5);

    const QList<int> order = TabOrder();
    ASSERT_EQ(order.size(), Count);
    EXPECT_EQ(order.indexOf(106), order.indexOf(35) + 1);
    EXPECT_EQ(order.indexOf(36), order.indexOf(106) + 1);
}

TEST(SikakuCodeTable, SearchIsExactRemembersItsPlaceAndStartsAgainAfterTheLastHit)
{
    // Half-width "1級" appears in one name only; the many "（１級）" are full width and do not match.
    SearchPosition at;
    const auto first = FindNext(u("1級"), at);
    ASSERT_TRUE(first);
    EXPECT_TRUE(EntryText(first->k).contains(u("(1級)")));
    EXPECT_EQ(at, (SearchPosition{first->tab, first->entry + 1}));
    EXPECT_FALSE(FindNext(u("1級"), at));
    EXPECT_EQ(at, SearchPosition{});
    // After the miss the next search begins on the first tab again.
    const auto again = FindNext(u("1級"), at);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->k, first->k);

    // Upper and lower case differ; codes are part of the searched text.
    SearchPosition code;
    const auto byCode = FindNext(u("259"), code);
    ASSERT_TRUE(byCode);
    EXPECT_EQ(byCode->k, 106);
    EXPECT_EQ(byCode->tab, 4);

    // A new text goes on from the entry after the previous hit, whatever it was looking for.
    SearchPosition pos;
    ASSERT_TRUE(FindNext(u("一級"), pos));
    const auto next = FindNext(u("二級"), pos);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->k, 1);

    // An empty text (blanks trimmed away) is found in every entry: each step moves on by one.
    SearchPosition empty;
    for (int expected : {0, 1, 2}) {
        const auto hit = FindNext(QString(), empty);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->k, expected);
    }
}

TEST(SikakuCodeTable, ListModeStoresTheTickedCodesInTabOrderAndClearsTheRest)
{
    struct Case {
        const char *what;
        QList<bool> ticks;
        std::array<qint32, 10> before;
        std::array<qint32, 10> after;
    } cases[] = {
        {"nothing ticked clears all ten slots", ticked({}), {111, 212, 113, 0, 0, 0, 0, 0, 0, 259}, {}},
        {"an unticked code leaves the row", ticked({0, 2}), {111, 212, 113}, {111, 113}},
        // Twelve ticks: the fifth tab's entry comes before the sixth tab's, the last two are dropped.
        {"twelve keep the first ten in tab order", ticked({0, 1, 2, 3, 4, 5, 6, 106, 36, 37, 38, 39}), {},
         {111, 212, 113, 214, 215, 216, 120, 259, 168, 169}},
    };
    for (const Case &c : cases) {
        RosterRow row;
        row.record.SikakuCode = c.before;
        StoreListMode(row, c.ticks);
        EXPECT_EQ(row.record.SikakuCode, c.after) << c.what;
        EXPECT_TRUE(row.calls.last().startsWith(u("del"))) << c.what;
    }
}

TEST(SikakuCodeTable, SingleModeReadsTheTicksInTableOrderAndKeepsTen)
{
    QList<bool> eleven = ticked({106, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    const QList<qint32> codes = SingleModeCodes(eleven);
    ASSERT_EQ(codes.size(), 10);
    EXPECT_EQ(codes.first(), 111);
    EXPECT_FALSE(codes.contains(259));  // k 106 comes last in table order, so it is the one dropped
    EXPECT_EQ(SingleModeCodes(ticked({106, 98})), (QList<qint32>{61, 259}));
}

TEST(GyosyuPicks, ListModeKeepsTwoTypesAndClearsWhatNoTickFills)
{
    struct Case {
        const char *what;
        QList<bool> ticks;
        std::array<qint32, 2> before;
        std::array<qint32, 2> after;
    } cases[] = {
        {"three ticked keep the first two in code order", ticked({27, 3, 12}, 28), {}, {4, 13}},
        {"an unticked type leaves the row", ticked({0}, 28), {1, 5}, {1, 0}},
        {"nothing ticked clears both", ticked({}, 28), {1, 5}, {0, 0}},
    };
    for (const Case &c : cases) {
        RosterRow row;
        row.record.GyosyuCode = c.before;
        GyosyuPicks::StoreListMode(row, c.ticks);
        EXPECT_EQ(row.record.GyosyuCode, c.after) << c.what;
    }
    EXPECT_EQ(GyosyuPicks::EntryText(0), u("01 土木一式"));
    EXPECT_EQ(GyosyuPicks::EntryText(2), u("03 大 工"));
    EXPECT_EQ(GyosyuPicks::NameOfCode(14), u("しゅんせつ"));
    EXPECT_EQ(GyosyuPicks::NameOfCode(29), QString());
    EXPECT_EQ(GyosyuPicks::SingleModeCodes(ticked({5, 1, 20}, 28)), (QList<qint32>{2, 6}));
}
