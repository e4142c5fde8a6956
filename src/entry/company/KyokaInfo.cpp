#include "entry/company/KyokaInfo.h"

#include "data/RecordSet.h"
#include "entry/company/KihonProfile.h"
#include "entry/company/mdlMinister.h"
#include "platform/WidthConv.h"
#include "resources/StringTable.h"
#include "shell/MdlMainHelpers.h"
#include "shell/basInputDate.h"

#include <cmath>

namespace KyokaInfo {

namespace {

constexpr int kMinisterId = 2200;  // 国土交通大臣; 2201-2247 the prefectures

std::optional<double> numberOf(const QString &text)
{
    return MdlMain::TextToNumber(platform::width::toNarrow(text));
}

QString labelOfValue(double value)
{
    const QString permit = QStringLiteral("許可");
    const double v = std::round(value);
    if (v == 0)
        return LoadResString(kMinisterId) + permit;
    if (v >= 1 && v <= 47)
        return LoadResString(kMinisterId + int(v)) + permit;
    // The codes in the fifties are Hokkaido's branch offices, which grant permits in its name.
    if (v >= 51 && v <= 64)
        return LoadResString(kMinisterId + 1) + permit;
    return permit;
}

// A permit input left: empty stays empty, a number is padded, anything else is refused.
std::optional<QString> paddedOrEmpty(const QString &text, int digits)
{
    return text.isEmpty() ? std::optional<QString>(text) : KihonProfile::PaddedNumber(text, digits);
}

}  // namespace

Values FromRecords(const RecordSet &set)
{
    const KihonData &k = set.gKihonData;
    Values v;
    v.addressee = k.ApfPlace;
    v.headName = k.ApfHead;
    v.code = k.KyokaNo[0];
    v.year = k.KyokaNo[1];
    v.ippan = k.KyokaKind[0] != 0;
    v.tokutei = k.KyokaKind[1] != 0;
    v.number = k.KyokaBango;
    for (int i = 0; i < WorkTypes; ++i) {
        v.kindCells[size_t(i)] = KindCellOf(set.gKyokaGyoshuData.Kind[size_t(i)]);
        v.dateCells[size_t(i)] = KihonProfile::ShownDate(set.gKyokaGyoshuData.Date[size_t(i)]);
    }
    return v;
}

void ToRecords(const Values &v, RecordSet &set)
{
    KihonData &k = set.gKihonData;
    k.ApfPlace = v.addressee;
    k.ApfHead = v.headName;
    k.KyokaNo[0] = v.code;
    k.KyokaNo[1] = v.year;
    k.KyokaKind[0] = v.ippan ? 1 : 0;
    k.KyokaKind[1] = v.tokutei ? 1 : 0;
    k.KyokaBango = v.number;
    for (int i = 0; i < WorkTypes; ++i) {
        set.gKyokaGyoshuData.Kind[size_t(i)] = KindOfCell(v.kindCells[size_t(i)]);
        const QString &date = v.dateCells[size_t(i)];
        set.gKyokaGyoshuData.Date[size_t(i)] = basInputDate::IsDate(date) ? date : QString();
    }
}

QString PermitLabel(const QString &codeText)
{
    if (codeText.isEmpty())
        return QStringLiteral("許可");
    const std::optional<double> v = numberOf(codeText);
    return v ? labelOfValue(*v) : QStringLiteral("許可");
}

QString ShownPermitLabel(const QString &codeText)
{
    if (codeText.isEmpty())
        return QStringLiteral("許可");
    return labelOfValue(numberOf(codeText).value_or(0));
}

CodeInput CodeLeft(const QString &text)
{
    CodeInput in;
    in.text = paddedOrEmpty(text, 2);
    if (in.text)
        in.label = PermitLabel(*in.text);
    return in;
}

std::optional<QString> YearLeft(const QString &text)
{
    return paddedOrEmpty(text, 2);
}

std::optional<QString> NumberLeft(const QString &text)
{
    return paddedOrEmpty(text, 6);
}

QString NumberTyped(const QString &text)
{
    QString t = text;
    t.remove(u'\t');
    t.remove(u'\n');
    t.remove(u'\r');
    return t;
}

std::optional<QString> KindCellText(const QString &typed)
{
    if (typed.isEmpty() || typed.at(0) == u'0')
        return QString();
    if (typed.at(0) == u'1')
        return KindCellOf(1);
    if (typed.at(0) == u'2')
        return KindCellOf(2);
    return std::nullopt;
}

int KindOfCell(const QString &cell)
{
    if (cell.isEmpty())
        return 0;
    const QChar first = cell.at(0);
    return first == u'1' ? 1 : first == u'2' ? 2 : 0;
}

QString KindCellOf(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("1 一般");
    case 2: return QStringLiteral("2 特定");
    default: return QString();
    }
}

std::optional<QString> DateCellText(const QString &typed)
{
    return KihonProfile::ApplicationDateText(typed);
}

int WorkTypeOf(int grid, int row)
{
    return grid * RowsPerGrid + row - 1;
}

QString RowHead(int grid, int row)
{
    static const char16_t *const heads[WorkTypes] = {
        u"土", u"建", u"大", u"左", u"と", u"石", u"屋", u"電", u"管", u"タ", u"鋼", u"筋", u"舗", u"しゅ",
        u"板", u"ガ", u"塗", u"防", u"内", u"機", u"絶", u"通", u"園", u"井", u"具", u"水", u"消", u"清",
    };
    const int i = WorkTypeOf(grid, row);
    if (grid < 0 || grid > 1 || row < 1 || row > RowsPerGrid)
        return QString();
    return QString::fromUtf16(heads[i]);
}

AddresseeChoice ChooseAddressee(const QString &title, const QString &headName, const QString &code)
{
    AddresseeChoice c;
    const qint32 index = mdlMinister::GetApplyPlaceIndex(title);
    if (index == 0)
        return c;
    c.known = true;
    c.name = mdlMinister::GetMinisterHeadName(index);
    c.code = mdlMinister::GetMinisterCode(index);
    c.label = PermitLabel(c.code);
    c.setCode = code != c.code;
    c.setName = !c.name.isEmpty() && headName != c.name;
    c.ask = (c.setCode && !code.isEmpty()) || (c.setName && !headName.isEmpty());
    return c;
}

QString OverwriteQuestion()
{
    return QStringLiteral("局長、知事名、大臣・知事コードを上書きしてもよろしいですか?");
}

}  // namespace KyokaInfo
