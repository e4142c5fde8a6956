#include "data/legacy/basDtConvert.h"

#include "platform/Clock.h"
#include "shell/basInputDate.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace basDtConvert {

namespace {

// A whole text read as a number, rounded half to even as the old conversions did; nullopt when the
// text is not a number. An empty text is 0.
std::optional<double> wholeNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return std::nearbyint(v);
}

// The number its leading digits give (0 when there are none).
double leadingNumber(const QString &text)
{
    // One per thread: the open dialogs read files whole on a thread of their own.
    static thread_local const QRegularExpression lead(QStringLiteral("^\\s*[+-]?\\d+(\\.\\d*)?"));
    const auto m = lead.match(text);
    if (!m.hasMatch())
        return 0;
    return std::nearbyint(m.captured(0).trimmed().toDouble());
}

// Stores v when it fits the target's range; an unconvertible value leaves the target as it was.
template <class T>
void storeIfFits(T &target, std::optional<double> v)
{
    if (!v)
        return;
    if (*v < double(std::numeric_limits<T>::min()) || *v > double(std::numeric_limits<T>::max()))
        return;
    target = T(*v);
}

EraDate eraDateFromTexts(const FourPartDate &d, EraDate target)
{
    target.Era = d.Era;
    storeIfFits(target.Year, wholeNumber(d.Year));
    storeIfFits(target.Month, wholeNumber(d.Month));
    storeIfFits(target.Day, wholeNumber(d.Day));
    return target;
}

QString todaysEraYear()
{
    return QStringLiteral("%1").arg(basInputDate::EraYearOf(platform::clock::today()), 2, 10, QChar(u'0'));
}

template <class Cell, size_t N, size_t M>
void copyCells(std::array<Cell, N> &to, const std::array<Cell, M> &from)
{
    for (size_t i = 0; i < std::min(N, M); ++i)
        to[i] = from[i];
}

// The parts of 様式３-２ that every layout shares, copied by name.
template <class To, class From>
void copySharedSikaku(To &to, const From &from)
{
    to.GrandTotal = from.GrandTotal;
    to.CellA = from.CellA;
    to.SubA = from.SubA;
    to.Cell1 = from.Cell1;
    to.Subtotal1 = from.Subtotal1;
    to.Subtotal4 = from.Subtotal4;
    to.Subtotal3 = from.Subtotal3;
    to.CellB = from.CellB;
    to.SubB = from.SubB;
    to.CellC = from.CellC;
    to.SubC = from.SubC;
    to.CellD = from.CellD;
    to.SubD = from.SubD;
    to.CellE = from.CellE;
    to.Total47 = from.Total47;
}

// The first two qualification cells of rows 30-42 were stored the other way round before 2005.
template <size_t N>
void swappedCell3(std::array<SikakuCell, N> &to, const std::array<SikakuCell, N> &from)
{
    to = from;
    to[0] = from[1];
    to[1] = from[0];
}

}  // namespace

QString JoinedDate(const FourPartDate &date)
{
    return date.Era + date.Year + QLatin1Char('/') + date.Month + QLatin1Char('/') + date.Day;
}

QString ShortEraFormat(const QString &text)
{
    const auto date = basInputDate::ParseDate(text);
    return date ? basInputDate::FormatShortEraDate(*date) : QString();
}

QString SplitTelNo(const QString &text)
{
    QString area, exchange, number;
    if (text.contains(QLatin1Char('-'))) {
        const QStringList parts = text.split(QLatin1Char('-'));
        area = parts.value(0);
        exchange = parts.value(1);
        number = parts.size() > 2 ? parts.mid(2).join(QLatin1Char('-')) : QString();
    } else if (const qsizetype open = text.indexOf(QLatin1Char('(')); open >= 0) {
        area = text.left(open);
        const qsizetype close = text.indexOf(QLatin1Char(')'), open + 1);
        if (close < 0) {
            exchange = text.mid(open + 1);
        } else {
            exchange = text.mid(open + 1, close - open - 1);
            number = text.mid(close + 1);
        }
    } else if (bool numeric = false; (text.trimmed().toDouble(&numeric), numeric)) {
        area = text.left(4);
        exchange = text.mid(4, 2);
        number = text.mid(6);
    }
    return area + QLatin1Char('-') + exchange + QLatin1Char('-') + number;
}

TelNo TelNoFromText(const QString &text)
{
    const QString joined = SplitTelNo(text);
    // At most three parts: a number that itself held "-" keeps the rest in its last part.
    const qsizetype first = joined.indexOf(QLatin1Char('-'));
    const qsizetype second = joined.indexOf(QLatin1Char('-'), first + 1);
    TelNo tel;
    tel.Sigai = joined.left(first);
    tel.Kyoku = joined.mid(first + 1, second - first - 1);
    tel.Bango = joined.mid(second + 1);
    return tel;
}

void RecountBukyoku(SinseiData &s)
{
    s.RowCount.fill(0);
    s.BukyokuCount.fill(0);
    for (int bureau = 1; bureau <= 22; ++bureau) {
        for (int row = 0; row < 29; ++row) {
            if (s.BukyokuCheck[size_t(bureau * 29 + row)] != 0) {
                ++s.RowCount[size_t(row)];
                ++s.BukyokuCount[size_t(bureau)];
                ++s.BukyokuCount[0];
            }
        }
    }
}

// ---- 様式１ -----------------------------------------------------------------------------------------

void Sinsei98To2000(OldRecords &old)
{
    const SinseiData98 &a = old.Sinsei98;
    SinseiData2000 &b = old.Sinsei2000;
    b.Spare1 = a.Spare1;
    b.ShinseiKubun = a.ShinseiKubun;
    b.Spare3 = a.Spare3;
    b.Spare4 = a.Spare4;
    b.Spare5 = a.Spare5;
    b.Spare6 = a.Spare6;
    b.KumiaiDate = eraDateFromTexts(a.KumiaiDate, b.KumiaiDate);
    b.KumiaiNo = a.KumiaiNo;
    b.KyokaNo = a.KyokaNo;
    b.Spare11 = a.Spare10;
    b.Nendo = a.Nendo;
    b.Shinseisaki = a.Shinseisaki;
    b.ShinseiDate = eraDateFromTexts(a.ShinseiDate, b.ShinseiDate);
    b.ApfPlace = a.ApfPlace;
    b.Spare16 = a.Spare15;
    b.Zip = a.Zip;
    b.Address = a.Address;
    b.Spare19 = a.Spare18;
    b.CorpName = a.CorpName;
    b.Spare21 = a.Spare20;
    b.ApfTitle = a.ApfTitle;
    b.ApfName = a.ApfName;
    b.Spare24 = a.Spare23;
    b.ChName = a.ChName;
    b.ChTel = TelNoFromText(a.ChTel);
    b.ChNaisen = a.ChNaisen;
    b.SpareTel = TelNoFromText(a.SpareTel);
    b.Tel = TelNoFromText(a.Tel);
    b.Fax = TelNoFromText(a.Fax);
    b.Gaishi = a.Gaishi;
    b.GaishiText = a.GaishiText;
    b.EigyoNensu = a.EigyoNensu;
    for (size_t i = 0; i < 3; ++i)
        b.Other[i] = a.Other[i];
    for (size_t k = 0; k < 4; ++k)
        b.KessanDate[k] = eraDateFromTexts(a.KessanDate[k], b.KessanDate[k]);
    b.BukyokuName = a.BukyokuName;
    b.Kosyu = a.Kosyu;
    b.Kankodaka = a.Kankodaka;
    b.Check = a.Check;
    b.Hiritu = a.Hiritu;
}

void Sinsei2000To2002(OldRecords &old)
{
    static_cast<SinseiData2000 &>(old.Sinsei2002) = old.Sinsei2000;
}

void Sinsei2002To2000(OldRecords &old)
{
    old.Sinsei2000 = static_cast<const SinseiData2000 &>(old.Sinsei2002);
}

void Sinsei2002ToCurrent(const OldRecords &old, RecordSet &set)
{
    const SinseiData2002 &a = old.Sinsei2002;
    SinseiData &s = set.gSinseiData;
    s.ShinseiKubun = a.ShinseiKubun;
    s.KumiaiDate = a.KumiaiDate;
    s.KumiaiNo = a.KumiaiNo;
    s.KyokaNo[0] = a.KyokaNo[0];
    s.KyokaNo[1] = a.KyokaNo[2];
    s.Nendo = a.Nendo;
    s.Shinseisaki = a.Shinseisaki;
    s.ShinseiDate = a.ShinseiDate;
    s.ApfPlace = a.ApfPlace;
    s.Zip = a.Zip;
    s.Address = a.Address;
    s.CorpName = a.CorpName;
    s.ApfTitle = a.ApfTitle;
    s.ApfName = a.ApfName;
    s.ChName = a.ChName;
    s.ChTel = a.ChTel;
    s.ChNaisen = a.ChNaisen;
    s.Tel = a.Tel;
    s.Fax = a.Fax;
    s.Mail = a.Mail;
    s.Gaishi = a.Gaishi;
    s.GaishiText = a.GaishiText;
    s.EigyoNensu = a.EigyoNensu;
    s.SyokuinSu = a.SyokuinSu;
    s.Other = a.Other;
    s.OtherName = a.OtherName;
    s.KessanDate = a.KessanDate;
    s.BukyokuName = a.BukyokuName;
    for (size_t i = 0; i < 30; ++i) {
        s.KosyuNo[i] = a.Kosyu[i];
        s.KosyuName[i] = a.Kosyu[30 + i];
    }
    s.Kankodaka = a.Kankodaka;
    std::copy_n(a.Check.begin(), 667, s.BukyokuCheck.begin());
    // The stored counts are not trusted: printing totals rely on them matching the checks.
    RecountBukyoku(s);
    s.Hiritu = a.Hiritu;
}

void SinseiTo2002(OldRecords &old, const RecordSet &set)
{
    const SinseiData &s = set.gSinseiData;
    SinseiData2002 &a = old.Sinsei2002;
    a = SinseiData2002{};
    a.ShinseiKubun = s.ShinseiKubun;
    a.KumiaiDate = s.KumiaiDate;
    a.KumiaiNo = s.KumiaiNo;
    a.KyokaNo[0] = s.KyokaNo[0];
    a.KyokaNo[2] = s.KyokaNo[1];
    a.Nendo = s.Nendo;
    a.Shinseisaki = s.Shinseisaki;
    a.ShinseiDate = s.ShinseiDate;
    a.ApfPlace = s.ApfPlace;
    a.Zip = s.Zip;
    a.Address = s.Address;
    a.CorpName = s.CorpName;
    a.ApfTitle = s.ApfTitle;
    a.ApfName = s.ApfName;
    a.ChName = s.ChName;
    a.ChTel = s.ChTel;
    a.ChNaisen = s.ChNaisen;
    a.Tel = s.Tel;
    a.Fax = s.Fax;
    a.Mail = s.Mail;
    a.Gaishi = s.Gaishi;
    a.GaishiText = s.GaishiText;
    a.EigyoNensu = s.EigyoNensu;
    a.SyokuinSu = s.SyokuinSu;
    a.Other = s.Other;
    a.OtherName = s.OtherName;
    a.KessanDate = s.KessanDate;
    a.BukyokuName = s.BukyokuName;
    for (size_t i = 0; i < 30; ++i) {
        a.Kosyu[i] = s.KosyuNo[i];
        a.Kosyu[30 + i] = s.KosyuName[i];
    }
    a.Kankodaka = s.Kankodaka;
    std::copy_n(s.BukyokuCheck.begin(), 667, a.Check.begin());
    std::copy_n(s.RowCount.begin(), 29, a.Check.begin() + 667);
    a.Hiritu = s.Hiritu;
}

// ---- 様式３-２ --------------------------------------------------------------------------------------

void Sikaku2000To2002(OldRecords &old)
{
    static_cast<SikakuSyokuinData2000 &>(old.Sikaku2002) = old.Sikaku2000;
}

void Sikaku2002ToCurrent(const OldRecords &old, RecordSet &set)
{
    const SikakuSyokuinData2002 &a = old.Sikaku2002;
    SikakuSyokuinData &s = set.gSikakuSyokuinData;
    copySharedSikaku(s, a);
    copyCells(s.Cell4, a.Cell4);
    swappedCell3(s.Cell3, a.Cell3);
    s.Cell2 = a.Cell2;
}

void SikakuTo2002(OldRecords &old, const RecordSet &set)
{
    const SikakuSyokuinData &s = set.gSikakuSyokuinData;
    SikakuSyokuinData2002 &a = old.Sikaku2002;
    a = SikakuSyokuinData2002{};
    copySharedSikaku(a, s);
    copyCells(a.Cell4, s.Cell4);
    swappedCell3(a.Cell3, s.Cell3);
    a.Cell2 = s.Cell2;
}

void Sikaku2002To2000(OldRecords &old)
{
    const SikakuSyokuinData2002 &a = old.Sikaku2002;
    SikakuSyokuinData2000 &b = old.Sikaku2000;
    b = static_cast<const SikakuSyokuinData2000 &>(a);
    // The 2000 edition's subtotal of these rows was a whole number, rounded as it was summed.
    double sum = 0;
    for (const SikakuCell &cell : a.Cell3)
        sum = std::nearbyint(sum + double(cell.Count));
    b.Subtotal3 = float(sum);
}

// ---- the rest of the '98 records ---------------------------------------------------------------------

void Kibou98(const OldRecords &old, RecordSet &set)
{
    set.gKibouList = old.Kibou98;
}

void Eigyo98(const OldRecords &old, RecordSet &set)
{
    set.gEigyoHeaderData.Count = old.EigyoHeader98.Count;
    set.gEigyoHeaderData.Old = old.EigyoHeader98.Old;
    set.gEigyoList = old.Eigyo98;
}

void JV98(const OldRecords &old, RecordSet &set)
{
    set.gJVData = old.JV98;
}

void Keisin98(const OldRecords &old, RecordSet &set)
{
    const KeisinKekkaData98 &a = old.Keisin98;
    KeisinKekkaData &k = set.gKeisinKekkaData;
    k.Row = a.Row;
    k.KankoTotal = a.KankoTotal;
    k.Jikoshihon = a.Jikoshihon;
    k.JikoshihonTen = a.JikoshihonTen;
    k.JujiSyokuin = a.JujiSyokuin;
    k.JujiSyokuinTen = a.JujiSyokuinTen;
    k.HyotenX2 = a.HyotenX2;
    k.KoyoHoken = a.KoyoHoken;
    k.KenkoHoken = a.KenkoHoken;
    k.ChinginFubarai = a.ChinginFubarai;
    k.Kentaikyo = a.Kentaikyo;
    k.TaisyokuIchiji = a.TaisyokuIchiji;
    k.KigyoNenkin = a.KigyoNenkin;
    k.HoteigaiRosai = a.HoteigaiRosai;
    k.RodoFukushiTen = a.RodoFukushiTen;
    k.SaigaiShibo = a.SaigaiShibo;
    k.SaigaiFusyo = a.SaigaiFusyo;
    k.AnzenTen = a.AnzenTen;
    k.EigyoNensu = a.EigyoNensu;
    k.EigyoNensuTen = a.EigyoNensuTen;
    k.Keiri = a.Keiri;
    k.KeiriTen = a.KeiriTen;
    k.HyotenW = a.HyotenW;
    k.KijunDate.Era = a.KijunDate.Era;
    storeIfFits(k.KijunDate.Year, std::optional(leadingNumber(a.KijunDate.Year)));
    storeIfFits(k.KijunDate.Month, std::optional(leadingNumber(a.KijunDate.Month)));
    storeIfFits(k.KijunDate.Day, std::optional(leadingNumber(a.KijunDate.Day)));
    k.SyokuinSu = a.SyokuinSu;
    k.Shihonkin = a.Shihonkin;
}

void Henkou98(const OldRecords &old, RecordSet &set)
{
    const HenkouData98 &a = old.Henkou98;
    HenkouData &h = set.gHenkouData;
    h.TodokeDate = eraDateFromTexts(a.TodokeDate, h.TodokeDate);
    h.Spare1 = a.Spare1;
    h.Bukyoku = a.Bukyoku;
    h.Kosyu = a.Kosyu;
    h.NinteiDate = eraDateFromTexts(a.NinteiDate, h.NinteiDate);
    h.GyosyaCode = a.GyosyaCode;
    h.Zip = a.Zip;
    h.Address = a.Address;
    h.CorpName = a.CorpName;
    h.ApfTitle = a.ApfTitle;
    h.ApfName = a.ApfName;
    for (size_t i = 0; i < 10; ++i) {
        const HenkouRow98 &r = a.Row[i];
        HenkouRow &row = h.Row[i];
        row.Jiko = r.Jiko;
        row.Before = r.Before;
        row.After = r.After;
        row.Other = r.Other;
        const FourPartDate &d = r.Date;
        if (d.Era.isEmpty() && d.Year.isEmpty() && d.Month.isEmpty() && d.Day.isEmpty()) {
            row.HenkouDate.clear();
        } else {
            const QString era = basInputDate::EraOrTodays(d.Era, platform::clock::today());
            const QString year = d.Year.isEmpty() ? todaysEraYear() : d.Year;
            const QString month = d.Month.isEmpty() ? QStringLiteral("01") : d.Month;
            const QString day = d.Day.isEmpty() ? QStringLiteral("01") : d.Day;
            row.HenkouDate = ShortEraFormat(era + year + QLatin1Char('/') + month + QLatin1Char('/') + day);
        }
    }
    h.Tenpu = a.Tenpu;
}

void HenkouDates(RecordSet &set)
{
    for (HenkouRow &row : set.gHenkouData.Row) {
        const QString text = row.HenkouDate;
        if (text.isEmpty())
            continue;
        if (basInputDate::IsDate(text)) {
            row.HenkouDate = ShortEraFormat(text);
            continue;
        }
        if (text == QLatin1String("///")) {
            row.HenkouDate.clear();
            continue;
        }
        const QStringList parts = text.split(QLatin1Char('/'));
        QString era = parts.value(0);
        QString year = parts.value(1);
        const QString month = parts.value(2);
        // Anything after a fourth "/" belongs to the day.
        QString day = parts.size() > 3 ? parts.mid(3).join(QLatin1Char('/')) : QString();
        if (month.isEmpty()) {
            row.HenkouDate.clear();
            continue;
        }
        if (era.isEmpty())
            era = basInputDate::TodaysEraName();
        if (year.isEmpty())
            year = todaysEraYear();
        if (day.isEmpty())
            day = QStringLiteral("1");
        row.HenkouDate = ShortEraFormat(era + year + QLatin1Char('/') + month + QLatin1Char('/') + day);
    }
}

MeiboRecord2000 Meibo98To2000(const MeiboRecord98 &a)
{
    MeiboRecord2000 b;
    b.SyokuinNo = a.SyokuinNo;
    b.Name = a.Name;
    b.Kana = a.Kana;
    b.BirthDate = JoinedDate(a.BirthDate);
    b.SaiyoDate = JoinedDate(a.SaiyoDate);
    b.Codes = a.Codes;
    b.SikakuNo = a.SikakuNo;
    b.Sex = a.Sex;
    b.Title = a.Title;
    b.School = a.School;
    b.Gakka = a.Gakka;
    b.MenkyoName = a.MenkyoName;
    for (size_t i = 0; i < 5; ++i)
        b.MenkyoDate[i] = JoinedDate(a.MenkyoDate[i]);
    b.Keireki = a.Keireki;
    b.Keiken = a.Keiken;
    b.Syokusyu = a.Syokusyu;
    b.Biko = a.Biko;
    b.Flags = a.Flags;
    for (size_t i = 0; i < 4; ++i)
        b.Other[i] = a.Other[i];
    return b;
}

void Meibo98To2000(OldRecords &old)
{
    old.Meibo2000.clear();
    old.Meibo2000.reserve(old.Meibo98.size());
    for (const MeiboRecord98 &a : old.Meibo98)
        old.Meibo2000.append(Meibo98To2000(a));
}

void MeiboCaptions(RecordSet &set)
{
    if (set.gMeiboOtherNames[9] == QStringLiteral("その他10"))
        set.gMeiboOtherNames[9] = QStringLiteral("経験年数");
    if (set.gMeiboBunruiNames[3] == QStringLiteral("分類4"))
        set.gMeiboBunruiNames[3] = QStringLiteral("事務");
}

void Convert98(OldRecords &old, RecordSet &set)
{
    Sinsei98To2000(old);
    Sikaku2000To2002(old);
    Kibou98(old, set);
    Eigyo98(old, set);
    JV98(old, set);
    Keisin98(old, set);
    Henkou98(old, set);
}

}  // namespace basDtConvert
