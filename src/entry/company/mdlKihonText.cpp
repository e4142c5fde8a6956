#include "entry/company/mdlKihonText.h"

#include "entry/company/KihonProfile.h"
#include "platform/WidthConv.h"

#include <array>

namespace mdlKihonText {

namespace {

struct Replacement {
    const char16_t *find;
    const char16_t *replaceWith;
};

// Applied in order; a later row sees the result of the earlier ones.
constexpr std::array<Replacement, 15> kAddressRows{{
    {u"０", u"0"}, {u"１", u"1"}, {u"２", u"2"}, {u"３", u"3"}, {u"４", u"4"},
    {u"５", u"5"}, {u"６", u"6"}, {u"７", u"7"}, {u"８", u"8"}, {u"９", u"9"},
    {u"\uFF0D", u"-"},
    {u"(", u"（"},
    {u")", u"）"},
    {u"㈱", u"（株）"},
    {u"㈲", u"（有）"},
}};

// The registered address keeps "－" and "㈲" as typed: it is cleaned less than the head-office one.
constexpr std::array<Replacement, 13> kRegisteredAddressRows{{
    {u"０", u"0"}, {u"１", u"1"}, {u"２", u"2"}, {u"３", u"3"}, {u"４", u"4"},
    {u"５", u"5"}, {u"６", u"6"}, {u"７", u"7"}, {u"８", u"8"}, {u"９", u"9"},
    {u"(", u"（"},
    {u")", u"）"},
    {u"㈱", u"（株）"},
}};

constexpr std::array<Replacement, 9> kLegalFormRows{{
    {u"㈱", u"株式会社"},
    {u"㈲", u"有限会社"},
    {u"（株）", u"株式会社"},
    {u"（有）", u"有限会社"},
    {u"（資）", u"合資会社"},
    {u"（名）", u"合名会社"},
    {u"（同）", u"協同組合"},
    {u"（業）", u"協業組合"},
    {u"（企）", u"企業組合"},
}};

constexpr std::array<const char16_t *, 16> kReadingWords{
    u"カブシキガイシャ", u"ユウゲンガイシャ", u"ゴウシガイシャ", u"ゴウメイガイシャ",
    u"キョウドウガイシャ", u"キョウドウクミアイ", u"キョウギョウクミアイ", u"キギョウクミアイ",
    u"ｶﾌﾞｼｷｶﾞｲｼｬ", u"ﾕｳｹﾞﾝｶﾞｲｼｬ", u"ｺﾞｳｼｶﾞｲｼｬ", u"ｺﾞｳﾒｲｶﾞｲｼｬ",
    u"ｷｮｳﾄﾞｳｶﾞｲｼｬ", u"ｷｮｳﾄﾞｳｸﾐｱｲ", u"ｷｮｳｷﾞｮｳｸﾐｱｲ", u"ｷｷﾞｮｳｸﾐｱｲ",
};

template <size_t N>
QString applyRows(QString text, const std::array<Replacement, N> &rows)
{
    for (const Replacement &row : rows)
        text.replace(QString::fromUtf16(row.find), QString::fromUtf16(row.replaceWith), Qt::CaseSensitive);
    return text;
}

}  // namespace

QString NormalizeAddressText(const QString &text)
{
    return applyRows(text, kAddressRows);
}

QString NormalizeRegisteredAddress(const QString &text)
{
    return applyRows(text, kRegisteredAddressRows);
}

QString ExpandCorpStatus(const QString &text)
{
    return applyRows(platform::width::toWide(text), kLegalFormRows);
}

QString CutKanaCorpStatus(const QString &sSrcText)
{
    QString text = sSrcText;
    for (const char16_t *word : kReadingWords)
        text.remove(QString::fromUtf16(word), Qt::CaseSensitive);
    return KihonProfile::TrimHalfWidthSpaces(text);
}

}  // namespace mdlKihonText
