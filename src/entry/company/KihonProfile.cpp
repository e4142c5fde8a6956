#include "entry/company/KihonProfile.h"

#include "data/RecordSet.h"
#include "entry/company/mdlCityCode.h"
#include "entry/company/mdlZipCode.h"
#include "platform/WidthConv.h"
#include "shell/MdlMainHelpers.h"
#include "shell/basInputDate.h"

#include <cmath>

namespace KihonProfile {

namespace {

std::optional<double> numberOf(const QString &text)
{
    return MdlMain::TextToNumber(platform::width::toNarrow(text));
}

template <size_t N>
void copyParts(std::array<QString, N> &to, const TelNo &from)
{
    static_assert(N == 3);
    to = {from.Sigai, from.Kyoku, from.Bango};
}

TelNo telOf(const std::array<QString, 3> &parts)
{
    TelNo t;
    t.Sigai = parts[0];
    t.Kyoku = parts[1];
    t.Bango = parts[2];
    return t;
}

}  // namespace

Values FromRecords(const RecordSet &set)
{
    const KihonData &k = set.gKihonData;
    Values v;
    v.applicationDate = ShownDate(k.Dates[5]);
    v.zipUe = k.Zip.Ue;
    v.zipSita = k.Zip.Sita;
    v.prefecture = k.Address[0];
    v.address1 = k.Address[1];
    v.address2 = k.Address[2];
    v.corpKana = k.CorpKana[0];
    v.cityCode = k.CorpKana[1];
    v.apfTitle = k.ApfTitle[0];
    v.apfKana = k.ApfKana[0];
    v.apfTitle2 = k.ApfTitle[1];
    v.apfName2 = k.ApfName[1];
    v.apfKana2 = k.ApfKana[1];
    v.corpName = k.CorpName[0];
    v.mainOfficeAddress = k.CorpName[1];
    v.apfName = k.ApfName[0];
    copyParts(v.tel, k.Tel);
    copyParts(v.fax, k.Fax);
    v.chSection = k.ChSection;
    v.chKana = k.ChKana;
    v.chName = k.ChName;
    copyParts(v.chTel, k.ChTel);
    copyParts(v.chFax, k.ChFax);
    v.mail = k.Mail;
    for (size_t i = 0; i < v.other.size(); ++i)
        v.other[i] = k.Other[i];
    v.permitDate = k.KyokaDate;
    v.addressKana = {set.gRegisteredAddressData.AddressKana1, set.gRegisteredAddressData.AddressKana2};
    for (size_t i = 0; i < v.laterOther.size(); ++i)
        v.laterOther[i] = set.gKihonOtherData.Other[i];
    return v;
}

void ToRecords(const Values &v, RecordSet &set)
{
    KihonData &k = set.gKihonData;
    k.Dates[5] = ShownDate(v.applicationDate);
    k.Zip.Ue = v.zipUe;
    k.Zip.Sita = v.zipSita;
    k.Address = {v.prefecture, v.address1, v.address2};
    k.CorpKana = {v.corpKana, v.cityCode};
    k.ApfTitle = {v.apfTitle, v.apfTitle2};
    k.ApfName = {v.apfName, v.apfName2};
    k.ApfKana = {v.apfKana, v.apfKana2};
    k.CorpName = {v.corpName, v.mainOfficeAddress};
    k.Tel = telOf(v.tel);
    k.Fax = telOf(v.fax);
    k.ChSection = v.chSection;
    k.ChKana = v.chKana;
    k.ChName = v.chName;
    k.ChTel = telOf(v.chTel);
    k.ChFax = telOf(v.chFax);
    k.Mail = v.mail;
    for (size_t i = 0; i < v.other.size(); ++i)
        k.Other[i] = v.other[i];
    for (size_t i = 0; i < v.laterOther.size(); ++i)
        set.gKihonOtherData.Other[i] = v.laterOther[i];
    set.gRegisteredAddressData.AddressKana1 = v.addressKana[0];
    set.gRegisteredAddressData.AddressKana2 = v.addressKana[1];
    // The permit date is edited in the permit dialog; here it is only tidied, never lost.
    if (basInputDate::IsDate(v.permitDate))
        k.KyokaDate = ShownDate(v.permitDate);
    else
        k.KyokaDate = v.permitDate;
}

QString TrimHalfWidthSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

bool IsNumber(const QString &text)
{
    return numberOf(text).has_value();
}

std::optional<QString> NumberOnly(const QString &text)
{
    if (text.isEmpty() || IsNumber(text))
        return text;
    return std::nullopt;
}

std::optional<QString> PaddedNumber(const QString &text, int digits)
{
    const std::optional<double> n = numberOf(text);
    if (!n)
        return std::nullopt;
    const double rounded = std::round(*n);  // halves away from zero, as the number pictures do
    const QString magnitude = QString::number(std::fabs(rounded), 'f', 0);
    const QString padded = magnitude.rightJustified(digits, u'0');
    return rounded < 0 ? QStringLiteral("-") + padded : padded;
}

std::optional<QString> CityCodeText(const QString &text)
{
    if (text.isEmpty())
        return text;
    const std::optional<double> n = numberOf(text);
    if (!n)
        return std::nullopt;
    if (std::round(*n) == 0)
        return QString();
    return PaddedNumber(text, 5);
}

QString CityNameLabel(const QString &cityCode)
{
    QString address, prefecture, municipality;
    if (!mdlCityCode::ConvertCityCodeToAddress(cityCode, address, prefecture, municipality))
        return QString();
    return QStringLiteral("(") + address + QStringLiteral(")");
}

std::optional<QString> ApplicationDateText(const QString &text)
{
    if (text.isEmpty())
        return text;
    const std::optional<QString> converted = basInputDate::ConvertInputDate(text, false, false);
    if (!converted)
        return std::nullopt;
    const QString shown = ShownDate(*converted);
    if (shown.isEmpty())
        return std::nullopt;
    return shown;
}

QString ShownDate(const QString &stored)
{
    const std::optional<QDate> date = basInputDate::ParseDate(stored);
    return date ? basInputDate::FormatEraDate(*date) : QString();
}

}  // namespace KihonProfile

namespace PostalFill {

QString Title()
{
    return QStringLiteral("郵便番号から所在地を記入");
}

QString NotFoundMessage()
{
    return QStringLiteral("郵便番号に該当する所在地は見つかりませんでした。");
}

Result Lookup(const QString &zipUe, const QString &zipSita, const QString &prefecture, const QString &address1,
              const QString &address2)
{
    Result r;
    QString pref, city, street;
    if (!mdlZipCode::GetZipCodeToAddress(zipUe + zipSita, pref, city, street))
        return r;
    r.found = true;
    r.prefecture = pref.trimmed();
    r.address1 = city.trimmed() + street.trimmed();
    if (!prefecture.isEmpty() || !address1.isEmpty() || !address2.isEmpty()) {
        const QString lineBreak = QStringLiteral("\r\n");
        r.question = QStringLiteral("すでに所在地が記入されています。上書きしてもよろしいですか?") + lineBreak + lineBreak
                     + QStringLiteral("現在の内容 '") + prefecture + address1 + address2 + QStringLiteral("'") + lineBreak
                     + lineBreak + QStringLiteral("上書き内容 '") + r.prefecture + r.address1 + QStringLiteral("'");
    }
    return r;
}

}  // namespace PostalFill
