#include "data/Records.h"
#include "entry/company/CodeTables.h"
#include "resources/StringTable.h"

#include <gtest/gtest.h>

TEST(CodeTables, NamesComeFromTheStringTableCharacterForCharacter)
{
    struct Case {
        int id;
        const char *text;
    } const cases[] = {
        {2100, "土木一式"},
        {2102, "大 工"},
        {2104, "とび・土工・ｺﾝｸﾘｰﾄ"},   // full-width dots, half-width katakana
        {2109, "タイル･れんが･ブロック"},  // half-width dots
        {2113, "しゅんせつ"},
        {2127, "清掃施設"},
        {2128, "ﾌﾟﾚｽﾄﾚｽﾄｺﾝｸﾘｰﾄ"},
        {2131, "その他"},
        {12000, "一般土木工事"},
        {12008, "ｾﾒﾝﾄ･ｺﾝｸﾘｰﾄ舗装工事"},
        {12020, "受変電設備工事"},
        {12021, "その他"},
        {380, "東北"},
        {389, "官営"},
        {290, "土建大左と石屋電管タ鋼筋ほし板ガ塗防内機絶通園井具水消清"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LoadResString(c.id), QString::fromUtf8(c.text)) << c.id;
    for (int id : {2100, 2131, 12000, 12021, 380, 389})
        EXPECT_TRUE(resources::hasString(id)) << id;
    EXPECT_FALSE(resources::hasString(2132 + 1000));
}

TEST(CodeTables, WorkTypesHaveTwoDigitCodesAndTheirNamesInOrder)
{
    EXPECT_EQ(GyosyuCodeTable::Code(0), QStringLiteral("01"));
    EXPECT_EQ(GyosyuCodeTable::Code(27), QStringLiteral("28"));
    EXPECT_EQ(GyosyuCodeTable::Code(28), QString());
    EXPECT_EQ(GyosyuCodeTable::Code(-1), QString());
    EXPECT_EQ(GyosyuCodeTable::Name(9), QStringLiteral("タイル･れんが･ブロック"));
    EXPECT_EQ(GyosyuCodeTable::Name(28), QString());
    const QStringList names = GyosyuCodeTable::Names();
    ASSERT_EQ(names.size(), 28);
    EXPECT_EQ(names.first(), QStringLiteral("土木一式"));
    EXPECT_EQ(names.last(), QStringLiteral("清掃施設"));
    EXPECT_EQ(GyosyuCodeTable::ExtraNames(),
              (QStringList{QStringLiteral("ﾌﾟﾚｽﾄﾚｽﾄｺﾝｸﾘｰﾄ"), QStringLiteral("法面処理"), QStringLiteral("鋼橋上部"),
                           QStringLiteral("その他")}));
    EXPECT_EQ(KosyuKubunTable::Name(KosyuKubunTable::OtherIndex), QStringLiteral("その他"));
    EXPECT_EQ(KosyuKubunTable::Name(22), QString());
    EXPECT_EQ(BukyokuTable::Name(7), QStringLiteral("九州"));
    EXPECT_EQ(BukyokuTable::Name(10), QString());
}

TEST(CodeTables, MinistryLayoutRewritesNamesOnly)
{
    SinseiData s;
    for (int row = 0; row < 30; ++row) {
        s.Kosyu(row, 0) = QString::number(row + 1);
        s.Kosyu(row, 1) = QStringLiteral("利用者の工種");
    }
    for (QString &name : s.BukyokuName)
        name = QStringLiteral("局");
    s.Kojidaka(3, 1) = QStringLiteral("1200");
    s.Check(3, 11) = -1;

    CodeTables::InitKokkosyoItems(s);

    EXPECT_EQ(s.Kosyu(0, 1), QStringLiteral("一般土木工事"));
    EXPECT_EQ(s.Kosyu(20, 1), QStringLiteral("受変電設備工事"));
    for (int row = 21; row <= 27; ++row)
        EXPECT_EQ(s.Kosyu(row, 1), QString()) << row;
    EXPECT_EQ(s.Kosyu(28, 1), QStringLiteral("その他"));
    EXPECT_EQ(s.Kosyu(29, 1), QStringLiteral("利用者の工種"));  // the total row keeps its caption
    EXPECT_EQ(s.BukyokuName[0], QStringLiteral("東北"));
    EXPECT_EQ(s.BukyokuName[9], QStringLiteral("官営"));
    for (size_t k = 10; k < s.BukyokuName.size(); ++k)
        EXPECT_EQ(s.BukyokuName[k], QString()) << k;
    EXPECT_EQ(s.Kosyu(5, 0), QStringLiteral("6"));
    EXPECT_EQ(s.Kojidaka(3, 1), QStringLiteral("1200"));
    EXPECT_EQ(s.Check(3, 11), -1);
}
