/*
 * Tests KihonProfile, which moves the basic company profile between a RecordSet and a flat Values
 * struct, applying the text rules its boxes use when focus leaves them. Each rule is also tested
 * on its own: city code, number and date inputs, and trimming. filledProfile builds one record set
 * with every shown field set; the tests convert it to Values, edit some values and convert back.
 * PostalFillTest writes a postal database with one row and a city database with one row in SetUp,
 * so each lookup sees only those rows. TearDown removes both databases again.
 */
#include "data/RecordSet.h"
#include "entry/company/AddressFixture.h"
#include "entry/company/KihonProfile.h"
#include "entry/company/mdlCityCode.h"
#include "entry/company/mdlZipCode.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

// Converts a UTF-8 literal, since most expected values here are Japanese text.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Pairs an input with its expected result; in the leave-rule tests a null expected value means the
// text is refused.
struct TextCase {
    const char *input;
    const char *expected;
};

// A profile with every field the dialog shows filled, and the fields it keeps.
RecordSet filledProfile()
{
    RecordSet set;
    KihonData &k = set.gKihonData;
    // Six dates. Only index 5 is read as applicationDate, and "令和2年5月1日" comes back as
    // "令和02年05月01日". The others, such as "令和元年" at index 2, are kept as they are.
    k.Dates = {u("平成30年04月01日"), u("平成31年03月31日"), u("令和元年"), u(""), u(""), u("令和2年5月1日")};
    // Index 1 of CorpName and of CorpKana holds the main office address and the city code, as the
    // assertions on mainOfficeAddress and cityCode show.
    k.CorpName = {u("株式会社山田建設"), u("千代田1-1")};
    k.CorpKana = {u("ﾔﾏﾀﾞｹﾝｾﾂ"), u("13101")};
    // Zip is reset before its parts are set, so no earlier value is left in it.
    k.Zip = {};
    k.Zip.Ue = u("100");
    k.Zip.Sita = u("0001");
    k.Address = {u("東京都"), u("千代田区千代田"), u("1-1")};
    k.ApfTitle = {u("代表取締役"), u("取締役")};
    k.ApfName = {u("山田太郎"), u("山田次郎")};
    k.ApfKana = {u("ﾔﾏﾀﾞ ﾀﾛｳ"), u("ﾔﾏﾀﾞ ｼﾞﾛｳ")};
    k.ChSection = u("総務部");
    k.ChName = u("鈴木");
    k.ChKana = u("ｽｽﾞｷ");
    k.ChTel.Sigai = u("03");
    k.ChFax.Bango = u("9999");
    k.Tel.Kyoku = u("1234");
    k.Fax.Sigai = u("03");
    k.Mail = u("info@example.jp");
    // Eleven entries. The edit test checks that index 6 ("01") survives ToRecords even though
    // other entries are edited.
    k.Other = {u("一"), u("二"), u("三"), u("spare3"), u("spare4"), u("spare5"), u("01"), u(""), u(""), u(""),
               u("C:\\layout.stn")};
    k.KyokaDate = u("平成16年4月1日");
    k.ApfPlace = u("東京都知事");
    set.gRegisteredAddressData.AddressKana1 = u("ﾄｳｷｮｳﾄ");
    set.gRegisteredAddressData.AddressKana2 = u("ﾄｳｷｮｳ");
    // o0 to o20 fill all 21 later entries, so a mismatched index shows up at once: laterOther[6]
    // must read "o6".
    for (int i = 0; i < 21; ++i)
        set.gKihonOtherData.Other[size_t(i)] = QStringLiteral("o%1").arg(i);
    return set;
}

}  // namespace

TEST(KihonProfile, ValuesRoundTripAndOnlyTheDatesAreTidied)
{
    const RecordSet original = filledProfile();
    const KihonProfile::Values v = KihonProfile::FromRecords(original);
    EXPECT_EQ(v.applicationDate, u("令和02年05月01日"));
    EXPECT_EQ(v.cityCode, u("13101"));
    EXPECT_EQ(v.mainOfficeAddress, u("千代田1-1"));
    EXPECT_EQ(v.laterOther[6], u("o6"));

    // ToRecords writes into a copy of the original. The expected set differs from the original
    // only in the two dates it pads, so whole-set equality shows that nothing else was touched.
    RecordSet stored = original;
    KihonProfile::ToRecords(v, stored);
    RecordSet expected = original;
    expected.gKihonData.Dates[5] = u("令和02年05月01日");
    expected.gKihonData.KyokaDate = u("平成16年04月01日");
    EXPECT_TRUE(stored == expected);
    // The spare representative, the other dates and the fields of other dialogs stay as they were.
    EXPECT_EQ(stored.gKihonData.ApfTitle[1], u("取締役"));
    EXPECT_EQ(stored.gKihonData.ApfName[1], u("山田次郎"));
    EXPECT_EQ(stored.gKihonData.ApfKana[1], u("ﾔﾏﾀﾞ ｼﾞﾛｳ"));
    EXPECT_EQ(stored.gKihonData.Dates[2], u("令和元年"));
    EXPECT_EQ(stored.gKihonOtherData.Other[7], u("o7"));
}

TEST(KihonProfile, EditedValuesReachTheirFields)
{
    RecordSet set = filledProfile();
    KihonProfile::Values v = KihonProfile::FromRecords(set);
    v.corpName = u("有限会社川村組");
    v.mainOfficeAddress = u("港1-2");
    v.corpKana = u("ｶﾜﾑﾗｸﾞﾐ");
    v.cityCode = u("13103");
    v.prefecture = u("神奈川県");
    v.tel = {u("045"), u("111"), u("2222")};
    v.other[2] = u("その他三");
    // Text that is no date. The assertions below show it stored as an empty string, whereas the
    // permit date keeps unreadable text as it was typed.
    v.applicationDate = u("abc");
    // The pair maps to AddressKana1 and AddressKana2; the empty second value clears AddressKana2.
    v.addressKana = {u("ｶﾅｶﾞﾜ"), u("")};
    v.laterOther[0] = u("その他四");
    KihonProfile::ToRecords(v, set);
    const KihonData &k = set.gKihonData;
    EXPECT_EQ(k.CorpName[0], u("有限会社川村組"));
    EXPECT_EQ(k.CorpName[1], u("港1-2"));
    EXPECT_EQ(k.CorpKana[0], u("ｶﾜﾑﾗｸﾞﾐ"));
    EXPECT_EQ(k.CorpKana[1], u("13103"));
    EXPECT_EQ(k.Address[0], u("神奈川県"));
    EXPECT_EQ(k.Tel.Sigai, u("045"));
    EXPECT_EQ(k.Tel.Bango, u("2222"));
    EXPECT_EQ(k.Other[2], u("その他三"));
    EXPECT_EQ(k.Other[6], u("01"));
    EXPECT_EQ(k.Dates[5], QString());
    EXPECT_EQ(set.gRegisteredAddressData.AddressKana1, u("ｶﾅｶﾞﾜ"));
    EXPECT_EQ(set.gRegisteredAddressData.AddressKana2, QString());
    EXPECT_EQ(set.gKihonOtherData.Other[0], u("その他四"));
}

TEST(KihonProfile, PermitDateIsReformattedButNeverLost)
{
    // Each case makes a full FromRecords and ToRecords round trip. Day and month are padded to two
    // digits, and the short era form "H16/4/1" becomes "平成16年04月01日". "xyz" and the empty string
    // are stored unchanged.
    const TextCase cases[] = {
        {"平成16年4月1日", "平成16年04月01日"},
        {"H16/4/1", "平成16年04月01日"},
        {"令和08年04月01日", "令和08年04月01日"},
        {"xyz", "xyz"},
        {"", ""},
    };
    for (const TextCase &c : cases) {
        RecordSet set;
        set.gKihonData.KyokaDate = u(c.input);
        KihonProfile::ToRecords(KihonProfile::FromRecords(set), set);
        EXPECT_EQ(set.gKihonData.KyokaDate, u(c.expected)) << c.input;
    }
}

TEST(KihonProfile, LeaveRulesOfTheNumberAndDateBoxes)
{
    // nullptr: the text is refused, and the box keeps what it held.
    auto taken = [](const char *text) { return text ? std::optional<QString>(u(text)) : std::nullopt; };
    // Digits are padded to five: "123" becomes "00123". "0" becomes empty and full-width digits
    // read as digits. "-5" keeps its sign before the padding ("-00005"), and any letter is
    // refused.
    const TextCase cityCodes[] = {
        {"123", "00123"}, {"0", ""},           {"12a", nullptr}, {"13101", "13101"},
        {"", ""},         {"１２３", "00123"}, {"-5", "-00005"},
    };
    for (const TextCase &c : cityCodes)
        EXPECT_EQ(KihonProfile::CityCodeText(u(c.input)), taken(c.expected)) << c.input;

    // Accepted text is returned unchanged, surrounding spaces included; a letter or a hyphen
    // refuses it whole.
    const TextCase numbers[] = {{"03", "03"}, {"0a", nullptr}, {"", ""}, {" 12 ", " 12 "}, {"1-2", nullptr}};
    for (const TextCase &c : numbers)
        EXPECT_EQ(KihonProfile::NumberOnly(u(c.input)), taken(c.expected)) << c.input;

    // Fixes the current date for the application-date rule, so the cases below give the same
    // result on any day.
    platform::clock::ScopedFixedClock clock(QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
    const TextCase dates[] = {
        {"R080401", "令和08年04月01日"}, {"abc", nullptr}, {"", ""},
        {"H16.4.1", "平成16年04月01日"}, {"令和8年4月1日", "令和08年04月01日"}, {"999999", nullptr},
    };
    for (const TextCase &c : dates)
        EXPECT_EQ(KihonProfile::ApplicationDateText(u(c.input)), taken(c.expected)) << c.input;
}

TEST(KihonProfile, TrimmingTakesHalfWidthSpacesOnly)
{
    const TextCase cases[] = {{"  abc  ", "abc"}, {"　全角　", "　全角　"}, {" 　x　 ", "　x　"}, {"   ", ""}};
    for (const TextCase &c : cases)
        EXPECT_EQ(KihonProfile::TrimHalfWidthSpaces(u(c.input)), u(c.expected)) << c.input;
}

class PostalFillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Removes the databases first so nothing left by an earlier test can answer a lookup.
        addressfixture::removeDatabases();
        // The prefecture in this row is padded with spaces; the lookup result comes back trimmed
        // as "東京都".
        addressfixture::writeZipDatabase(mdlZipCode::ZipCodeFilePath(),
                                         {{1, "1000001", " 東京都 ", "千代田区", "千代田"}});
        addressfixture::writeCityDatabase(mdlCityCode::CityCodeFilePath(), {{"13101", "東京都千代田区", QVariant()}});
    }
    void TearDown() override { addressfixture::removeDatabases(); }
};

TEST_F(PostalFillTest, FoundAddressAndTheOverwriteQuestion)
{
    // With the three current address fields empty there is nothing to overwrite, so no question is
    // set.
    PostalFill::Result r = PostalFill::Lookup(u("100"), u("0001"), {}, {}, {});
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.prefecture, u("東京都"));
    EXPECT_EQ(r.address1, u("千代田区千代田"));
    EXPECT_TRUE(r.question.isEmpty());

    // Current text exists, so the question quotes the current prefecture and address run together
    // ("大阪府梅田") and the text that would replace it.
    r = PostalFill::Lookup(u("100"), u("0001"), u("大阪府"), u(""), u("梅田"));
    EXPECT_EQ(r.question, u("すでに所在地が記入されています。上書きしてもよろしいですか?\r\n\r\n現在の内容 '大阪府梅田'\r\n\r\n"
                            "上書き内容 '東京都千代田区千代田'"));

    // Empty postal parts and a code the database lacks both report not found.
    for (const auto &[ue, sita] : {std::pair{"", ""}, std::pair{"999", "9999"}})
        EXPECT_FALSE(PostalFill::Lookup(u(ue), u(sita), u("x"), {}, {}).found) << ue;

    // A known code gives its name in parentheses; an unknown or empty code gives an empty string.
    EXPECT_EQ(KihonProfile::CityNameLabel(u("13101")), u("(東京都千代田区)"));
    EXPECT_EQ(KihonProfile::CityNameLabel(u("99999")), QString());
    EXPECT_EQ(KihonProfile::CityNameLabel(QString()), QString());
}
