#include "entry/company/mdlKihonText.h"
#include "platform/KanaReading.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char *input;
    const char *expected;
};

}  // namespace

TEST(mdlKihonText, CompanyNamesAreNormalisedThenExpanded)
{
    // The dialog runs both on a company name, in this order.
    const TextCase cases[] = {
        {"ABC建設㈱", "ＡＢＣ建設株式会社"},
        {"（同）山田", "協同組合山田"},
        {"㈲山田", "有限会社山田"},
        {"(株)山田建設1", "株式会社山田建設１"},
        {"ﾔﾏﾀﾞ(資)", "ヤマダ合資会社"},
        {"山田(業)(企)(名)", "山田協業組合企業組合合名会社"},
        {"株式会社山田", "株式会社山田"},
        {"山田\\商店", "山田￥商店"},  // the file's 5C, the yen sign, widens to the full-width yen sign
        {"", ""},
    };
    for (const TextCase &c : cases) {
        const QString input = QString::fromUtf8(c.input);
        EXPECT_EQ(mdlKihonText::ExpandCorpStatus(mdlKihonText::NormalizeAddressText(input)), QString::fromUtf8(c.expected))
            << c.input;
    }
    // On its own it expands the one-character forms too.
    EXPECT_EQ(mdlKihonText::ExpandCorpStatus(QStringLiteral("㈱ab ㈲")), QStringLiteral("株式会社ａｂ　有限会社"));
}

TEST(mdlKihonText, AddressesGetNarrowDigitsAndHyphensAndWideParentheses)
{
    const TextCase cases[] = {
        {"東京都港区1－2－3(ビル)", "東京都港区1-2-3（ビル）"},
        {"１２３４５６７８９０", "1234567890"},
        {"港区㈱ビル㈲", "港区（株）ビル（有）"},  // kept abbreviated in an address
        {"1-2-3（ビル）", "1-2-3（ビル）"},
        {"ＡＢＣ", "ＡＢＣ"},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(mdlKihonText::NormalizeAddressText(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(mdlKihonText, ReadingsLoseTheVoicedLegalFormWords)
{
    const TextCase cases[] = {
        {"ｶﾌﾞｼｷｶﾞｲｼｬ ﾔﾏﾀﾞｹﾝｾﾂ", "ﾔﾏﾀﾞｹﾝｾﾂ"},
        {"ｷｮｳｷﾞｮｳｸﾐｱｲﾔﾏﾀﾞ", "ﾔﾏﾀﾞ"},
        {"カブシキカイシャヤマダ", "カブシキカイシャヤマダ"},
        {"ヤマダケンセツカブシキガイシャ", "ヤマダケンセツ"},
        {"カブシキガイシャユウゲンガイシャ ｷｷﾞｮｳｸﾐｱｲ", ""},
        {"  ヤマダ　", "ヤマダ　"},  // only half-width spaces are trimmed
        {"", ""},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(mdlKihonText::CutKanaCorpStatus(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(KanaReading, PreeditsGiveKatakanaOnlyWhenAllKana)
{
    const TextCase cases[] = {
        {"やまだ", "ヤマダ"},
        {"けんせつ", "ケンセツ"},
        {"ヤマダ", "ヤマダ"},
        {"ﾔﾏﾀﾞ", "ﾔﾏﾀﾞ"},
        {"ゔぁーゝ", "ヴァーヽ"},
        {"yamada", ""},
        {"やまd", ""},
        {"山田", ""},
        {"山だ", ""},
        {"", ""},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(platform::kana::readingOfPreedit(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(KanaReading, ReadingsAppendWidenedAndNothingIsRemoved)
{
    EXPECT_EQ(platform::kana::appendReading(QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬ"), QStringLiteral("ﾔﾏﾀﾞ")),
              QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬヤマダ"));
    EXPECT_EQ(platform::kana::appendReading(QString(), QStringLiteral("ヤマダ")), QStringLiteral("ヤマダ"));
}

TEST(mdlKihonText, RegisteredAddressesAreCleanedLess)
{
    const TextCase cases[] = {
        {"２丁目(東)㈱ビル", "2丁目（東）（株）ビル"},
        {"１－２－３㈲", "1－2－3㈲"},  // the hyphen and 「㈲」 stay as typed
        {"", ""},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(mdlKihonText::NormalizeRegisteredAddress(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected))
            << c.input;
}
