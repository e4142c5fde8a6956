/*
 * Describes the 43 input boxes of the application sheet and moves their text to and from
 * SinseiData. Items holds each box's rule (length, input method, digits only, numeric check, hint
 * and alignment), and ItemRule looks it up by index. textField and dateOf map an index to its text
 * field or to a part of an era date. ItemText reads a box, and SaveItem writes one and reports
 * whether the record changed. CheckedText screens numeric input before saving, while RatioText,
 * HasKihonItems and CopyDocuMaker are further helpers over the same record.
 */
#include "entry/application/SinseiSheet.h"

#include "data/Records.h"
#include "print/data/PrintDataContext.h"
#include "print/data/vbFormat.h"
#include "shell/basInputDate.h"
#include "shell/mdlIMEMode.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include <QRegularExpression>

namespace SinseiSheet {

namespace {

using mdlIMEMode::ImeDisable;
using mdlIMEMode::ImeHiragana;
using mdlIMEMode::ImeKatakanaHalf;
using mdlIMEMode::ImeOff;

constexpr Item digitsBox(int len, Check check, int hint, Align align = Align::Left)
{
    // Digit boxes turn the input method off and set the digits-only flag.
    return Item{len, ImeDisable, true, check, hint, align};
}
constexpr Item textBox(int len, int ime, int hint)
{
    // Text boxes run no numeric check and align left.
    return Item{len, ime, false, Check::None, hint, Align::Left};
}

// The name boxes keep what the user enters; their limits only stop runaway typing.
constexpr std::array<Item, InputCount> Items = {{
    digitsBox(2, Check::NotNegative, 209, Align::Center),   // 0 大臣・知事コード
    digitsBox(6, Check::NotNegative, 209, Align::Center),   // 1 許可番号
    digitsBox(2, Check::Positive, 205, Align::Center),      // 2 適格組合証明 年
    digitsBox(2, Check::Positive, 205, Align::Center),      // 3 月
    digitsBox(2, Check::Positive, 205, Align::Center),      // 4 日
    digitsBox(10, Check::NotNegative, 206, Align::Right),   // 5 第…号
    digitsBox(2, Check::Positive, 211, Align::Center),      // 6 年度
    digitsBox(2, Check::Positive, 211, Align::Center),      // 7 年度
    digitsBox(2, Check::Positive, 212, Align::Center),      // 8 申請年月日 年
    digitsBox(2, Check::Positive, 212, Align::Center),      // 9 月
    digitsBox(2, Check::Positive, 212, Align::Center),      // 10 日
    textBox(20, ImeHiragana, 213),                          // 11 提出先
    digitsBox(3, Check::NotNegative, 215, Align::Center),   // 12 郵便番号
    digitsBox(4, Check::NotNegative, 215, Align::Center),   // 13
    textBox(47, ImeKatakanaHalf, 216),                      // 14 住所のフリガナ
    textBox(60, ImeHiragana, 217),                          // 15 住所
    textBox(47, ImeKatakanaHalf, 220),                      // 16 商号のフリガナ
    textBox(60, ImeHiragana, 221),                          // 17 商号又は名称
    textBox(14, ImeKatakanaHalf, 223),                      // 18 代表者のフリガナ
    textBox(20, ImeHiragana, 224),                          // 19 代表者氏名
    textBox(14, ImeKatakanaHalf, 225),                      // 20 担当者のフリガナ
    textBox(20, ImeHiragana, 226),                          // 21 担当者氏名
    digitsBox(6, Check::NotNegative, 227),                  // 22 担当者 電話
    digitsBox(4, Check::NotNegative, 227),                  // 23
    digitsBox(4, Check::NotNegative, 227),                  // 24
    digitsBox(5, Check::NotNegative, 228),                  // 25 内線
    digitsBox(6, Check::NotNegative, 230),                  // 26 本社（店）電話
    digitsBox(4, Check::NotNegative, 230),                  // 27
    digitsBox(4, Check::NotNegative, 230),                  // 28
    digitsBox(6, Check::NotNegative, 231),                  // 29 本社（店）FAX
    digitsBox(4, Check::NotNegative, 231),                  // 30
    digitsBox(4, Check::NotNegative, 231),                  // 31
    textBox(35, ImeOff, 232),                               // 32 メールアドレス
    digitsBox(16, Check::None, 245, Align::Right),          // 33 ＩＣカード
    digitsBox(3, Check::NotNegative, 233, Align::Right),    // 34 営業年数
    digitsBox(6, Check::NotNegative, 234, Align::Right),    // 35 総職員数
    digitsBox(3, Check::NotNegative, 246, Align::Center),   // 36 申請代理人 郵便番号
    digitsBox(4, Check::NotNegative, 246, Align::Center),   // 37
    digitsBox(6, Check::NotNegative, 247),                  // 38 申請代理人 電話
    digitsBox(4, Check::NotNegative, 247),                  // 39
    digitsBox(4, Check::NotNegative, 247),                  // 40
    textBox(60, ImeHiragana, 248),                          // 41 申請代理人 住所
    textBox(20, ImeHiragana, 249),                          // 42 申請代理人 氏名
}};

// Indexes outside 0-42 get this rule: length 0, no check and hint 0.
const Item NoRules{0, 0, false, Check::None, 0, Align::Left};

// The text field of an input, or nullptr for the date parts.
QString *textField(SinseiData &s, int index)
{
    // Indexes 2-4 and 8-10 are date parts and, like indexes outside the table, fall to nullptr.
    switch (index) {
    case 0: return &s.KyokaNo[0];
    case 1: return &s.KyokaNo[1];
    case 5: return &s.KumiaiNo;
    case 6: return &s.Nendo[0];
    case 7: return &s.Nendo[1];
    case 11: return &s.ApfPlace;
    case 12: return &s.Zip.Ue;
    case 13: return &s.Zip.Sita;
    case 14: return &s.Address[0];
    case 15: return &s.Address[1];
    case 16: return &s.CorpName[0];
    case 17: return &s.CorpName[1];
    case 18: return &s.ApfName[0];
    case 19: return &s.ApfName[1];
    case 20: return &s.ChName[0];
    case 21: return &s.ChName[1];
    case 22: return &s.ChTel.Sigai;
    case 23: return &s.ChTel.Kyoku;
    case 24: return &s.ChTel.Bango;
    case 25: return &s.ChNaisen;
    case 26: return &s.Tel.Sigai;
    case 27: return &s.Tel.Kyoku;
    case 28: return &s.Tel.Bango;
    case 29: return &s.Fax.Sigai;
    case 30: return &s.Fax.Kyoku;
    case 31: return &s.Fax.Bango;
    case 32: return &s.Mail;
    case 33: return &s.ICCardNo;
    case 34: return &s.EigyoNensu;
    case 35: return &s.SyokuinSu;
    case 36: return &s.DairiZip.Ue;
    case 37: return &s.DairiZip.Sita;
    case 38: return &s.DairiTel.Sigai;
    case 39: return &s.DairiTel.Kyoku;
    case 40: return &s.DairiTel.Bango;
    case 41: return &s.DairiAddress;
    case 42: return &s.DairiName;
    default: return nullptr;
    }
}

EraDate *dateOf(SinseiData &s, int index)
{
    if (index >= 2 && index <= 4)
        return &s.KumiaiDate;
    if (index >= 8 && index <= 10)
        return &s.ShinseiDate;
    return nullptr;
}

// Which part of a date an input is: 0 year, 1 month, 2 day.
int datePart(int index) { return (index - 2) % 6 % 3; }

// A number as the old conversions to Integer and Byte took it: rounded half to even, within the
// part's range; std::nullopt when the text is no such number.
std::optional<int> partValue(const QString &text, int maximum, int minimum)
{
    // A blank text clears the part to 0, which ItemText then shows as empty.
    if (text.trimmed().isEmpty())
        return 0;
    const std::optional<double> v = vbFormat::parseNumber(text);
    if (!v)
        return std::nullopt;
    // nearbyint rounds in the current mode, half to even by default: 2.5 gives 2 and 3.5 gives 4.
    // A result outside the range gives std::nullopt, and SaveItem then leaves the field as it was.
    const double rounded = std::nearbyint(*v);
    if (rounded < minimum || rounded > maximum)
        return std::nullopt;
    return int(rounded);
}

template <class T>
bool assign(T &field, const T &value)
{
    // Reporting whether the value differed lets SaveItem and CopyDocuMaker flag a change only when
    // one happened.
    if (field == value)
        return false;
    field = value;
    return true;
}

}  // namespace

const Item &ItemRule(int index)
{
    return index >= 0 && index < InputCount ? Items[size_t(index)] : NoRules;
}

QString ItemText(const SinseiData &s, int index)
{
    auto &record = const_cast<SinseiData &>(s);
    if (const EraDate *date = dateOf(record, index)) {
        // datePart takes (index - 2) % 6 % 3, so 2 and 8 are years, 3 and 9 months, and 4 and 10
        // days; a zero part shows as empty.
        const int value = datePart(index) == 0 ? date->Year : datePart(index) == 1 ? date->Month : date->Day;
        return value == 0 ? QString() : QString::number(value);
    }
    if (const QString *field = textField(record, index))
        return *field;
    return QString();
}

bool SaveItem(SinseiData &s, int index, const QString &text)
{
    if (EraDate *date = dateOf(s, index)) {
        switch (datePart(index)) {
        case 0:
            // The year takes any qint16 and the month and day any byte, so a month of 13 is
            // stored; no calendar check is made.
            if (const auto v = partValue(text, std::numeric_limits<qint16>::max(), std::numeric_limits<qint16>::min()))
                return assign(date->Year, qint16(*v));
            return false;
        case 1:
            if (const auto v = partValue(text, 255, 0))
                return assign(date->Month, quint8(*v));
            return false;
        default:
            if (const auto v = partValue(text, 255, 0))
                return assign(date->Day, quint8(*v));
            return false;
        }
    }
    QString *field = textField(s, index);
    if (!field)
        return false;
    // The 大臣・知事コード goes through the "00" format and the 許可番号 through "000000"; every other text
    // field is stored as typed.
    if (index == 0)
        return assign(*field, vbFormat::formatText(text, QStringLiteral("00")));
    if (index == 1)
        return assign(*field, vbFormat::formatText(text, QStringLiteral("000000")));
    return assign(*field, text);
}

QString CheckedText(int index, const QString &text)
{
    const QString trimmed = text.trimmed();
    const Check check = ItemRule(index).check;
    if (check == Check::None || trimmed.isEmpty())
        return trimmed;
    const std::optional<double> v = vbFormat::parseNumber(trimmed);
    // Positive boxes need at least 1 and NotNegative boxes at least 0, so "0" in a Positive box,
    // or text that is no number, comes back empty.
    const double least = check == Check::Positive ? 1 : 0;
    if (!v || *v < least)
        return QString();
    return trimmed;
}

QString RatioText(const QString &text)
{
    const std::optional<double> v = vbFormat::parseNumber(text);
    if (!v)
        return QString();
    QString shortest = QString::number(*v, 'g', 15);
    // When 15 significant digits give an exponent, the number is printed fixed instead and its
    // trailing zeros and point are stripped: 1e-5 gives "1e-05", then "0.000010000000000", then
    // "0.00001".
    if (shortest.contains(u'e'))
        shortest = QString::number(*v, 'f', 15).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    return shortest;
}

bool HasKihonItems(const SinseiData &s)
{
    // Any non-empty field of this list makes the result true; Address[0] is not in it, while
    // ApfTitle, which has no input box here, is.
    const QString *values[] = {&s.KyokaNo[0],   &s.KyokaNo[1],   &s.Zip.Ue,       &s.Zip.Sita,    &s.Address[1],
                               &s.CorpName[0],  &s.CorpName[1],  &s.ApfTitle,     &s.ApfName[0],  &s.ApfName[1],
                               &s.ChName[0],    &s.ChName[1],    &s.ChTel.Sigai,  &s.ChTel.Kyoku, &s.ChTel.Bango,
                               &s.Tel.Sigai,    &s.Tel.Kyoku,    &s.Tel.Bango,    &s.Fax.Sigai,   &s.Fax.Kyoku,
                               &s.Fax.Bango,    &s.Mail};
    for (const QString *v : values)
        if (!v->isEmpty())
            return true;
    return false;
}

bool CopyDocuMaker(SinseiData &s, const DocuMakerData &agent)
{
    // The |= runs every assign, so all seven agent fields are copied even after the first change.
    bool changed = false;
    changed |= assign(s.DairiZip.Ue, agent.YubinTNo);
    changed |= assign(s.DairiZip.Sita, agent.YubinDNo);
    changed |= assign(s.DairiTel.Sigai, agent.TelFNo);
    changed |= assign(s.DairiTel.Kyoku, agent.TelMNo);
    changed |= assign(s.DairiTel.Bango, agent.TelLNo);
    changed |= assign(s.DairiAddress, agent.Address);
    changed |= assign(s.DairiName, agent.Namae);
    return changed;
}

}  // namespace SinseiSheet
