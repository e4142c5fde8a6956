#include "data/RecordSet.h"
#include "data/basKihonReferring.h"

#include <gtest/gtest.h>

using namespace basKihonReferring;

namespace {

struct Lists {
    QString items, kihon, paper;
    bool same = false;
};

Lists compare(int document)
{
    Lists l;
    l.same = CompareKihon(document, l.items, l.kihon, l.paper);
    return l;
}

// Every record starts empty.
class KihonReferringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gKihonData = KihonData{};
        gSinseiData = SinseiData{};
        gHenkouData = HenkouData{};
        gDataChanged = false;
    }
};

}  // namespace

TEST_F(KihonReferringTest, CompanyNameOfTheApplicationMayBeAbbreviated)
{
    struct Case {
        const char *profile;
        const char *application;
        bool same;
    };
    const Case cases[] = {
        {"株式会社山田工務店", "株式会社山田工務店", true},
        {"株式会社山田工務店", "（株）山田工務店", true},
        {"株式会社山田工務店", "山田工務店", false},
        {"山田協同組合", "山田（同）", true},
        {"山田共同組合", "山田（同）", true},
        {"山田工務店", "", true},
        {"株式会社山田工務店", "", false},
        {"", "山田工務店", true},
        {"有限会社山田", "（有）山田", true},
        {"企業組合山田", "（企）山田", true},
    };
    for (const Case &c : cases) {
        SetUp();
        gKihonData.CorpName[0] = QString::fromUtf8(c.profile);
        gSinseiData.CorpName[1] = QString::fromUtf8(c.application);
        const Lists l = compare(DocumentSinsei);
        EXPECT_EQ(l.same, c.same) << c.profile << " / " << c.application;
        if (!c.same) {
            EXPECT_EQ(l.items, QStringLiteral("商号又は名称\t"));
            EXPECT_EQ(l.kihon, QString::fromUtf8(c.profile) + u'\t');
            EXPECT_EQ(l.paper, QString::fromUtf8(c.application) + u'\t');
        }
    }
    // With several legal forms the one listed last is abbreviated.
    EXPECT_EQ(AbbreviatedCorpName(QStringLiteral("株式会社山田企業組合")), QStringLiteral("株式会社山田（企）"));
    EXPECT_EQ(AbbreviatedCorpName(QStringLiteral("山田")), QString());
}

TEST_F(KihonReferringTest, ApplicationDifferencesAreListedInOrderWithJoinedParts)
{
    KihonData &k = gKihonData;
    k.KyokaNo[0] = QStringLiteral("00");
    k.KyokaBango = QStringLiteral("012345");
    k.Zip = {QStringLiteral("100"), QStringLiteral("0001")};
    k.Address = {QStringLiteral("東京都"), QStringLiteral("千代田区1-1"), QStringLiteral("山田ビル")};
    k.Tel = {QStringLiteral("03"), QStringLiteral("1234"), QStringLiteral("5678")};
    k.Fax = {QStringLiteral("03"), QString(), QStringLiteral("9999")};  // a part missing: not compared
    k.Mail = QStringLiteral("a@example.jp");
    SinseiData &s = gSinseiData;
    s.KyokaNo[0] = QStringLiteral("00");
    s.KyokaNo[1] = QStringLiteral("999999");
    s.Zip = {QStringLiteral("100"), QStringLiteral("0002")};
    s.Address[1] = QStringLiteral("東京都千代田区1-1");
    s.Tel = {QStringLiteral("03"), QStringLiteral("1234"), QStringLiteral("0000")};
    s.Mail = QStringLiteral("a@example.jp");

    const Lists l = compare(DocumentSinsei);
    EXPECT_FALSE(l.same);
    EXPECT_EQ(l.items, QStringLiteral("許可番号\t郵便番号\t電話番号\t"));
    EXPECT_EQ(l.kihon, QStringLiteral("012345\t100-0001\t03-1234-5678\t"));
    EXPECT_EQ(l.paper, QStringLiteral("999999\t100-0002\t03-1234-0000\t"));
    EXPECT_EQ(WithoutFinalTab(l.items), QStringLiteral("許可番号\t郵便番号\t電話番号"));

    // Texts the caller passes in are extended, not replaced.
    QString items = QStringLiteral("x\t"), kihon, paper;
    CompareKihon(DocumentSinsei, items, kihon, paper);
    EXPECT_TRUE(items.startsWith(QStringLiteral("x\t許可番号")));
}

TEST_F(KihonReferringTest, OtherDocumentsAreAlwaysTheSame)
{
    gKihonData.CorpName[0] = QStringLiteral("株式会社山田工務店");
    const Lists l = compare(5);
    EXPECT_TRUE(l.same);
    EXPECT_TRUE(l.items.isEmpty() && l.kihon.isEmpty() && l.paper.isEmpty());
}

TEST_F(KihonReferringTest, ChangeNoticeComparesAddressNameAndRepresentative)
{
    KihonData &k = gKihonData;
    k.Zip = {QStringLiteral("100"), QStringLiteral("0001")};
    k.Address = {QStringLiteral("東京都"), QStringLiteral("千代田区"), QStringLiteral("山田ビル")};
    k.CorpName[0] = QStringLiteral("株式会社山田工務店");
    k.ApfTitle[0] = QStringLiteral("代表取締役");
    k.ApfName[0] = QStringLiteral("山田太郎");
    HenkouData &h = gHenkouData;
    h.Zip = k.Zip;
    h.Address = {QStringLiteral("東京都千代田区"), QStringLiteral("別ビル")};
    h.CorpName = QStringLiteral("（株）山田工務店");  // no abbreviation here
    h.ApfTitle = QStringLiteral("代表取締役");
    h.ApfName = QStringLiteral("山田太郎");

    const Lists l = compare(DocumentHenkou);
    EXPECT_EQ(l.items, QStringLiteral("住所\t商号又は名称\t"));
    EXPECT_EQ(l.kihon, QStringLiteral("山田ビル\t株式会社山田工務店\t"));
    EXPECT_EQ(l.paper, QStringLiteral("別ビル\t（株）山田工務店\t"));

    ReferKihonToHenkou();
    EXPECT_TRUE(compare(DocumentHenkou).same);
    EXPECT_EQ(h.Address[0], QStringLiteral("東京都千代田区"));
    EXPECT_TRUE(gDataChanged);
}

TEST_F(KihonReferringTest, CopyTakesFilledProfileItemsOrEverything)
{
    KihonData &k = gKihonData;
    k.CorpName[0] = QStringLiteral("株式会社山田工務店");
    k.CorpKana[0] = QStringLiteral("ヤマダコウムテン");
    k.ChTel = {QString(), QStringLiteral("1234"), QString()};  // one part set: the whole number goes over
    k.Address = {QString(), QStringLiteral("千代田区"), QString()};
    SinseiData &s = gSinseiData;
    s.Mail = QStringLiteral("kept@example.jp");
    s.ChTel = {QStringLiteral("03"), QStringLiteral("0000"), QStringLiteral("0000")};
    s.Tel = {QStringLiteral("03"), QStringLiteral("1111"), QStringLiteral("2222")};

    ReferKihonToSinsei(false);
    EXPECT_EQ(s.CorpName[1], QStringLiteral("株式会社山田工務店"));
    EXPECT_EQ(s.CorpName[0], QStringLiteral("ヤマダコウムテン"));
    EXPECT_EQ(s.ChTel, (TelNo{QString(), QStringLiteral("1234"), QString()}));
    EXPECT_EQ(s.Address[1], QStringLiteral("千代田区"));
    EXPECT_EQ(s.Mail, QStringLiteral("kept@example.jp"));
    EXPECT_EQ(s.Tel.Bango, QStringLiteral("2222"));
    EXPECT_TRUE(gDataChanged);

    ReferKihonToSinsei(true);
    EXPECT_TRUE(s.Mail.isEmpty());
    EXPECT_EQ(s.Tel, TelNo{});
}
