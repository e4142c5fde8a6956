#include "print/data/mdlGetData.h"

#include "data/RecordSet.h"
#include "platform/Clock.h"
#include "platform/WidthConv.h"
#include "print/data/PrintDataContext.h"
#include "print/data/SpreadCellTable.h"
#include "print/data/vbFormat.h"
#include "resources/StringTable.h"
#include "shell/basInputDate.h"

#include <optional>

namespace mdlGetData {

namespace {

constexpr qint16 kTrue = -1;
const QString kNashi = QStringLiteral("なし");
const QString kCircle = QStringLiteral("○");
const QString kWideSpace = QStringLiteral("　");

// An element of a record array, or nothing when the index (from a layout or a file) is outside it.
template <class C>
auto elem(const C &container, long long index) -> const std::decay_t<decltype(container[0])> *
{
    if (index < 0 || index >= static_cast<long long>(std::size(container)))
        return nullptr;
    return &container[static_cast<size_t>(index)];
}

template <class C>
QString textOf(const C &container, long long index)
{
    const auto *e = elem(container, index);
    return e ? QString(*e) : QString();
}

// The 1-based row that a list object prints on a page.
long long listRow(int startRow, int pageRows, int page)
{
    return static_cast<long long>(startRow) + static_cast<long long>(pageRows) * (static_cast<long long>(page) - 1);
}

QString pictureP(bool zeroMode)
{
    return zeroMode ? QStringLiteral("0") : QStringLiteral("#");
}

// A number with the plain picture: 0 prints only under ZeroMode.
QString plainNumber(double value, bool zeroMode)
{
    return vbFormat::formatNumber(value, pictureP(zeroMode));
}

// The year, month or day of a date in parts: two digits, 0 nothing (or "0" under ZeroMode).
QString twoDigitsSuppressed(int value, bool zeroMode)
{
    if (value == 0)
        return zeroMode ? QStringLiteral("0") : QString();
    return vbFormat::formatNumber(value, QStringLiteral("00"));
}

QString twoDigits(int value)
{
    return vbFormat::formatNumber(value, QStringLiteral("00"));
}

// An amount kept as text.
QString amountText(const QString &text, const QString &picture, bool zeroMode)
{
    if (text.isEmpty())
        return zeroMode ? QStringLiteral("0") : QString();
    return vbFormat::formatText(text, picture);
}

// An amount kept as a Double; a typed 0 is kept as 0.001 and prints "0".
QString amountNumber(double value, bool zeroMode)
{
    if (value > 0 && value < 1)
        return QStringLiteral("0");
    return vbFormat::formatNumber(value, zeroMode ? QStringLiteral("#,##0") : QStringLiteral("#,###"));
}

bool typedZero(double value)
{
    return value > 0 && value < 1;
}

QString composedTel(const QString &sigai, const QString &kyoku, const QString &bango)
{
    QString out;
    if (!sigai.isEmpty())
        out += sigai + QLatin1Char('-');
    if (!kyoku.isEmpty())
        out += kyoku + QLatin1Char('-');
    return out + bango;
}

QString kyokuBango(const QString &kyoku, const QString &bango)
{
    return kyoku.isEmpty() ? bango : kyoku + QLatin1Char('-') + bango;
}

// The five telephone items: composed, 市外局番, 局番･番号, 局番, 番号.
QString telItem(const TelNo &tel, int which)
{
    switch (which) {
    case 0: return composedTel(tel.Sigai, tel.Kyoku, tel.Bango);
    case 1: return tel.Sigai;
    case 2: return kyokuBango(tel.Kyoku, tel.Bango);
    case 3: return tel.Kyoku;
    case 4: return tel.Bango;
    }
    return QString();
}

// A date kept as text through a date picture; nothing when the text is no date.
QString datePicture(const PrintDataContext &context, const QString &text, const QString &picture)
{
    const auto date = context.parseDate(text);
    return date ? vbFormat::formatDate(*date, picture) : QString();
}

QString eraLetter(const QString &text)
{
    return text.left(1).toUpper();
}

QString eraLetterPoint(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("  ") : eraLetter(text) + QLatin1Char('.');
}

// A whole date built part by part; a part the text does not give is replaced by its filler.
QString composedKanjiDate(const PrintDataContext &context, const QString &text, bool padded,
                          const QString &yearMonthFiller, const QString &dayFiller)
{
    const auto date = context.parseDate(text);
    if (!date)
        return yearMonthFiller + yearMonthFiller + dayFiller;
    return vbFormat::formatDate(*date, padded ? QStringLiteral("ee年mm月dd日") : QStringLiteral("e年m月d日"));
}

QString composedPointDate(const PrintDataContext &context, const QString &text, bool padded)
{
    const auto date = context.parseDate(text);
    if (!date)
        return QStringLiteral("        ");
    return vbFormat::formatDate(*date, padded ? QStringLiteral("ee.mm.dd") : QStringLiteral("e.m.d"));
}

// The fourteen items of a date in the staff roster, position 0-13.
QString dateBlockItem(const PrintDataContext &context, const QString &text, int position, const QString &yearMonthFiller,
                      const QString &dayFiller)
{
    switch (position) {
    case 0: return datePicture(context, text, QStringLiteral("gg"));
    case 1: return datePicture(context, text, QStringLiteral("ggg"));
    case 2: return eraLetter(text);
    case 3: return eraLetterPoint(text);
    case 4: return composedKanjiDate(context, text, true, yearMonthFiller, dayFiller);
    case 5: return composedKanjiDate(context, text, false, yearMonthFiller, dayFiller);
    case 6: return composedPointDate(context, text, true);
    case 7: return composedPointDate(context, text, false);
    case 8: return datePicture(context, text, QStringLiteral("ee"));
    case 9: return datePicture(context, text, QStringLiteral("e"));
    case 10: return datePicture(context, text, QStringLiteral("mm"));
    case 11: return datePicture(context, text, QStringLiteral("m"));
    case 12: return datePicture(context, text, QStringLiteral("dd"));
    case 13: return datePicture(context, text, QStringLiteral("d"));
    }
    return QString();
}

const QString kDateFiller = QStringLiteral("  　");

// The era of a date kept in parts, as the entry windows show it.
QString eraOf(const EraDate &date)
{
    return basInputDate::EraOrTodays(date.Era, platform::clock::today());
}

// Initials of the 28 work types as the permit items print them.
const QStringList &permitInitials()
{
    static const QStringList list = QStringLiteral(
        "土 建 大 左 と 石 屋 電 管 タ 鋼 筋 舗 しゅ 板 ガ 塗 防 内 機 絶 通 園 井 具 水 消 清").split(QLatin1Char(' '));
    return list;
}

bool isBlankMark(const QString &mark)
{
    for (const QChar c : mark) {
        if (c != QLatin1Char(' ') && c != kWideSpace.at(0))
            return false;
    }
    return true;
}

const MeiboRecord *listMember(const PrintDataContext &context, int list, int startRow, int pageRows, int page)
{
    if (!context.records)
        return nullptr;
    const RecordSet &r = *context.records;
    const long long row = listRow(startRow, pageRows, page);
    if (row < 1 || row > r.gMeiboCount)
        return nullptr;
    long long index = -1;
    if (list == 0) {
        const auto *i = elem(r.gMeiboOrder, row - 1);
        if (!i)
            return nullptr;
        index = *i;
    } else {
        const auto &members = context.listMembers(list);
        const auto *i = elem(members, row - 1);
        if (!i)
            return nullptr;
        index = *i;
    }
    return elem(r.gMeiboList, index);
}

const KyokaDateRow *permitRow(const PrintDataContext &context, int page)
{
    return context.kyokaDates ? elem(*context.kyokaDates, static_cast<long long>(page) - 1) : nullptr;
}

// Whether the permit-date row of a page holds general or special work types in a column.
std::optional<bool> permitColumnHasTypes(const PrintDataContext &context, int page, int startRow)
{
    const KyokaDateRow *row = permitRow(context, page);
    if (!row)
        return std::nullopt;
    const long long c = static_cast<long long>(startRow) - 1;
    const auto *ippan = elem(row->IppanList, c);
    const auto *tokutei = elem(row->TokuteiList, c);
    if (!ippan || !tokutei)
        return std::nullopt;
    return !ippan->isEmpty() || !tokutei->isEmpty();
}

}  // namespace

int DestinationOfPage(const PrintDataContext &context, int page)
{
    if (!context.records || page < 1)
        return -1;
    const RecordSet &r = *context.records;
    int count = 0;
    for (qsizetype i = 0; i < r.gTeiList.size(); ++i) {
        const TeiData &t = r.gTeiList[i];
        if (t.Selected != kTrue || t.Kikan == r.gSinseiData.Shinseisaki)
            continue;
        if (++count == page)
            return static_cast<int>(i);
    }
    return -1;
}

int CountPrintDestinations(const PrintDataContext &context)
{
    if (!context.records)
        return 0;
    const RecordSet &r = *context.records;
    int count = 0;
    for (const TeiData &t : r.gTeiList) {
        if (t.Selected == kTrue && t.Kikan != r.gSinseiData.Shinseisaki)
            ++count;
    }
    return count;
}

QString GetSinseiData(const PrintDataContext &context, int item, int page, bool zeroMode, int callerSheetKind)
{
    if (!context.records)
        return QString();
    const RecordSet &r = *context.records;
    const SinseiData &s = r.gSinseiData;
    const QString P = pictureP(zeroMode);
    switch (item) {
    case 0:
        for (int i = 0; i < 3; ++i) {
            if (s.ShinseiKubun[i] == kTrue)
                return QString::number(i + 1);
        }
        return QStringLiteral("0");
    case 1: return vbFormat::formatText(s.KyokaNo[0], QStringLiteral("00"));
    case 2: return vbFormat::formatText(s.KyokaNo[1], QStringLiteral("000000"));
    case 3: return plainNumber(s.KumiaiDate.Year, zeroMode);
    case 4: return plainNumber(s.KumiaiDate.Month, zeroMode);
    case 5: return plainNumber(s.KumiaiDate.Day, zeroMode);
    case 6: return twoDigitsSuppressed(s.KumiaiDate.Year, zeroMode);
    case 7: return twoDigitsSuppressed(s.KumiaiDate.Month, zeroMode);
    case 8: return twoDigitsSuppressed(s.KumiaiDate.Day, zeroMode);
    case 9: return vbFormat::formatText(s.KumiaiNo, P);
    case 10: return vbFormat::formatText(s.Nendo[0], P);
    case 11: return vbFormat::formatText(s.Nendo[1], P);
    case 12:
    case 19: {
        const int sheetKind = context.currentSheetKind >= 0 ? context.currentSheetKind : callerSheetKind;
        if (sheetKind != 12)
            return item == 12 ? s.Shinseisaki : s.ApfPlace;
        const auto *t = elem(r.gTeiList, DestinationOfPage(context, page));
        return t ? (item == 12 ? t->Kikan : t->Daihyo) : QString();
    }
    case 13: return plainNumber(s.ShinseiDate.Year, zeroMode);
    case 14: return plainNumber(s.ShinseiDate.Month, zeroMode);
    case 15: return plainNumber(s.ShinseiDate.Day, zeroMode);
    case 16: return twoDigitsSuppressed(s.ShinseiDate.Year, zeroMode);
    case 17: return twoDigitsSuppressed(s.ShinseiDate.Month, zeroMode);
    case 18: return twoDigitsSuppressed(s.ShinseiDate.Day, zeroMode);
    case 20: return s.Zip.Ue;
    case 21: return s.Zip.Sita;
    case 22: return s.Address[0];
    case 23: return s.Address[1];
    case 24: return s.CorpName[0];
    case 25: return s.CorpName[1];
    case 26: return s.ApfTitle;
    case 27: return s.ApfName[0];
    case 28: return s.ApfName[1];
    case 29: return s.ChName[0];
    case 30: return s.ChName[1];
    case 36: return s.ChNaisen;
    case 47: return s.Mail;
    case 48:
        return s.ICCardNo.isEmpty() && context.prtNashiMode ? kNashi : s.ICCardNo;
    case 49:
        return s.ICCardNo.isEmpty() && context.prtNashiMode ? kNashi : s.ICCardNo.right(6);
    case 50: return amountText(s.EigyoNensu, P, zeroMode);
    case 51: return amountText(s.SyokuinSu, P, zeroMode);
    case 52: return s.DairiZip.Ue;
    case 53: return s.DairiZip.Sita;
    case 59: return s.DairiAddress;
    case 60: return s.DairiName;
    case 77: return eraOf(s.KumiaiDate);
    case 78: return eraOf(s.ShinseiDate);
    }
    if (item >= 31 && item <= 35)
        return telItem(s.ChTel, item - 31);
    if (item >= 37 && item <= 41)
        return telItem(s.Tel, item - 37);
    if (item >= 42 && item <= 46)
        return telItem(s.Fax, item - 42);
    if (item >= 54 && item <= 58)
        return telItem(s.DairiTel, item - 54);
    if (item >= 61 && item <= 66)
        return s.GaishiText[item - 61];
    if (item >= 67 && item <= 76)
        return s.Other[item - 67];
    return QString();
}

QString GetKojidakaData(const PrintDataContext &context, int item, int targetKind, bool zeroMode)
{
    if (!context.records)
        return QString();
    const SinseiData &s = context.records->gSinseiData;
    const QString A = targetKind == 2 ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (item >= 0 && item <= 19) {
        // Periods in item order: previous from, previous to, base from, base to.
        static const int periods[4] = {0, 2, 1, 3};
        const EraDate &d = s.KessanDate[periods[item / 5]];
        switch (item % 5) {
        case 0: return d.Era;
        case 1: return QString::number(d.Year);
        case 2: return QString::number(d.Month);
        case 3: return twoDigits(d.Year);
        case 4: return twoDigits(d.Month);
        }
    }
    if (item >= 20 && item <= 41)
        return s.BukyokuName[item - 20];
    if (item >= 42 && item <= 71)
        return s.KosyuNo[item - 42];
    if (item >= 72 && item <= 100)
        return s.KosyuName[item - 72];
    if (item >= 101 && item <= 190) {
        const int column = (item - 101) / 30;
        const int row = (item - 101) % 30;
        return amountText(s.Kankodaka[column * 30 + row], A, zeroMode);
    }
    if (item >= 191 && item <= 219) {
        const int row = item - 191;
        QString marks;
        for (int k = 1; k <= 22; ++k)
            marks += s.BukyokuCheck[k * 29 + row] == kTrue ? kCircle : QStringLiteral(" ");
        return marks;
    }
    auto count = [](int v) { return v == 0 ? QString() : QString::number(v); };
    if (item >= 220 && item <= 241)
        return count(s.BukyokuCount[item - 219]);
    if (item >= 242 && item <= 270)
        return count(s.RowCount[item - 242]);
    if (item == 271)
        return count(s.BukyokuCount[0]);
    if (item >= 272 && item <= 277)
        return s.Hiritu[item - 272];
    return QString();
}

QString GetKojiUtiData(const PrintDataContext &context, int item, bool zeroMode, int page)
{
    if (!context.records)
        return QString();
    const RecordSet &r = *context.records;
    const bool otherRowItem = item >= 449 && item <= 463;
    const KojiUtiData *p = elem(r.gKojiUtiList, static_cast<long long>(page) - 1);
    if (otherRowItem) {
        const KojiUtiOtherData *o = elem(r.gKojiUtiOtherList, static_cast<long long>(page) - 1);
        if (!o)
            return QStringLiteral("0");
        return amountNumber(o->Amount[item - 449], zeroMode);
    }
    if (!p)
        return QString();
    const bool lastPage = page == r.gKojiUtiCount;
    const QString picture = zeroMode ? QStringLiteral("#,##0") : QStringLiteral("#,###");
    auto amount = [p](int column, int row) { return p->Amount[(column - 1) * 29 + (row - 1)]; };
    if (item >= 0 && item <= 13)
        return p->ColName[item];
    if (item >= 14 && item <= 405) {
        const int row = (item - 14) / 14 + 1;
        const int column = (item - 14) % 14 + 1;
        return amountNumber(amount(column, row), zeroMode);
    }
    if (item >= 406 && item <= 433) {
        if (!lastPage)
            return QString();
        const int row = item - 405;
        const QString text = amountNumber(p->RowTotal[row - 1], zeroMode);
        if (!text.isEmpty())
            return text;
        for (int c = 1; c <= 14; ++c) {
            if (typedZero(amount(c, row)))
                return QStringLiteral("0");
        }
        return QString();
    }
    if (item >= 434 && item <= 447) {
        const int column = item - 433;
        const QString text = vbFormat::formatNumber(amount(column, 29), picture);
        if (!text.isEmpty())
            return text;
        for (int row = 1; row <= 28; ++row) {
            if (typedZero(amount(column, row)))
                return QStringLiteral("0");
        }
        return QString();
    }
    if (item == 448)
        return lastPage ? vbFormat::formatNumber(p->GrandTotal, picture) : QString();
    return QString();
}

bool HasSubsidiaries(const PrintDataContext &context)
{
    if (!context.records)
        return false;
    const GyotaiData &g = context.records->gGyotaiData;
    for (int i = 0; i < 20; ++i) {
        if (!g.KoKyoka1[i].isEmpty() || !g.KoKyoka2[i].isEmpty() || !g.KoName[i].isEmpty())
            return true;
    }
    return false;
}

bool HasConcurrentOfficers(const PrintDataContext &context)
{
    if (!context.records)
        return false;
    const GyotaiData &g = context.records->gGyotaiData;
    for (int i = 0; i < 10; ++i) {
        if (!g.KenninTitle[i].isEmpty() || !g.KenninName[i].isEmpty() || !g.KenninKyoka1[i].isEmpty()
            || !g.KenninKyoka2[i].isEmpty() || !g.KenninCorp[i].isEmpty() || !g.KenninCorpTitle[i].isEmpty())
            return true;
    }
    return false;
}

QString GetOyakoData(const PrintDataContext &context, int item, bool /*zeroMode*/, int startRow)
{
    if (!context.records)
        return QString();
    const GyotaiData &g = context.records->gGyotaiData;
    if (item >= 0 && item <= 17) {
        const int i = item / 9;
        switch (item % 9) {
        case 0:
            if (context.prtNashiMode && g.OyaKyoka1[i].isEmpty() && g.OyaKyoka2[i].isEmpty() && !g.OyaName[i].isEmpty())
                return kNashi;
            return g.OyaKyoka1[i];
        case 1: return g.OyaKyoka2[i];
        case 2: {
            const TelNo &t = g.OyaTel[i];
            if (t.Sigai.isEmpty() && t.Kyoku.isEmpty() && t.Bango.isEmpty())
                return QString();
            return t.Sigai + QLatin1Char('-') + t.Kyoku + QLatin1Char('-') + t.Bango;
        }
        case 3: return g.OyaTel[i].Sigai;
        case 4: return g.OyaTel[i].Kyoku;
        case 5: return g.OyaTel[i].Bango;
        case 6: return g.OyaKosei[i] == 1 ? kCircle : QString();
        case 7: return g.OyaName[i].isEmpty() && context.prtNashiMode ? kNashi : g.OyaName[i];
        case 8: return g.OyaAddress[i];
        }
    }
    const long long j = static_cast<long long>(startRow) - 1;
    switch (item) {
    case 18: return textOf(g.KoKyoka1, j);
    case 19: return textOf(g.KoKyoka2, j);
    case 20:
        if (j == 0 && context.prtNashiMode && !HasSubsidiaries(context))
            return kNashi;
        return textOf(g.KoName, j);
    case 21: return textOf(g.KenninTitle, j);
    case 22:
        if (j == 0 && context.prtNashiMode && !HasConcurrentOfficers(context))
            return kNashi;
        return textOf(g.KenninName, j);
    case 23: return textOf(g.KenninKyoka1, j);
    case 24: return textOf(g.KenninKyoka2, j);
    case 25: return textOf(g.KenninCorp, j);
    case 26: return textOf(g.KenninCorpTitle, j);
    }
    return QString();
}

QString GetSikakuSyokuinText(const PrintDataContext &context, int item, bool zeroMode)
{
    if (!context.records)
        return QString();
    const SikakuSyokuinData &s = context.records->gSikakuSyokuinData;
    std::optional<double> value;
    if (item == 0)
        value = s.GrandTotal;
    else if (item >= 1 && item <= 16)
        value = s.Cell1[item - 1].Count;
    else if (item >= 17 && item <= 20)
        value = s.Cell4[item - 17].Count;
    else if (item >= 21 && item <= 33)
        value = s.Cell2[item - 21].Count;
    else if (item >= 34 && item <= 46)
        value = s.Cell3[item - 34].Count;
    else if (item >= 47 && item <= 52)
        value = s.Subtotal1[item - 47];
    else if (item == 53)
        value = s.Subtotal4;
    else if (item == 54)
        value = s.Subtotal3;
    else if (item == 55 || item == 56)
        value = s.Total47[item - 55];
    return value ? plainNumber(*value, zeroMode) : QString();
}

QString GetKibouData(const PrintDataContext &context, int item)
{
    if (!context.records)
        return QString();
    const RecordSet &r = *context.records;
    if (item >= 0 && item <= 9) {
        const KibouData &k = r.gKibouList[item];
        QString letters;
        auto add = [&letters](const auto &codes) {
            for (const QString &c : codes)
                letters += c.isEmpty() ? QStringLiteral(" ") : c;
        };
        add(k.Code1), add(k.Code2), add(k.Code3), add(k.Code4), add(k.Code5);
        add(k.Code6), add(k.Code7), add(k.Code8), add(k.Code9), add(k.Code10);
        return letters;
    }
    if (item >= 10 && item <= 15)
        return r.gSinseiData.Hiritu[item - 10];
    return QString();
}

QString GetEigyoData(const PrintDataContext &context, int item, int startRow, int pageRows, int page)
{
    if (!context.records)
        return QString();
    const RecordSet &r = *context.records;
    const long long row = listRow(startRow, pageRows, page);
    if (row < 1 || row > r.gEigyoHeaderData.Count)
        return QString();
    const EigyoData *e = elem(r.gEigyoList, row - 1);
    if (!e)
        return QString();
    switch (item) {
    case 0: return e->No;
    case 1: return e->Name;
    case 2: return e->CityCode.left(2);
    case 3: return e->CityCode.mid(2, 3);
    case 4: return e->Zip.Ue;
    case 5: return e->Zip.Sita;
    case 6: return e->Address[0].left(16);
    case 7: return e->Address[0].mid(16);
    case 8: return e->TelFax[0];
    case 9: return e->TelFax[1];
    case 10: return e->ApfName;
    case 11: {
        // Every blank mark takes one full-width space so that the marks line up under their columns.
        QString marks;
        for (int j = 0; j < 28; ++j)
            marks += isBlankMark(e->Gyosyu[j]) ? kWideSpace : e->Gyosyu[j];
        return marks;
    }
    case 12: {
        QString areas;
        for (int j = 0; j < 28; ++j) {
            const QString &code = e->Gyosyu[28 + j];
            areas += code.isEmpty() ? QStringLiteral("  ") : code.rightJustified(2, QLatin1Char(' '));
        }
        return areas;
    }
    case 13:
    case 14:
    case 15:
        return e->Other[item - 13];
    }
    return QString();
}

QString GetJVData(const PrintDataContext &context, int item, int sheetPart, int targetKind, bool zeroMode)
{
    if (!context.records || sheetPart < 0 || sheetPart > 1)
        return QString();
    const JVData &jv = context.records->gJVData;
    const int s = sheetPart;
    const QString J = targetKind == 2 ? (zeroMode ? QStringLiteral("#,##0") : QStringLiteral("#,###"))
                                      : (zeroMode ? QStringLiteral("0") : QStringLiteral("#"));
    auto zeroRule = [zeroMode](const QString &text) { return text.isEmpty() && zeroMode ? QStringLiteral("0") : text; };
    auto staffRow = [&](int w) -> const JVSyokuinData & { return w < 28 ? jv.Syokuin[s * 28 + w] : jv.SyokuinTotal[s]; };
    const JVKeieiData &keiei = jv.Keiei[s];
    if (item >= 0 && item <= 521) {
        const int block = item / 29;
        const JVSyokuinData &row = staffRow(item % 29);
        const QString &text = block < 6 ? row.Kyu1[block] : block < 12 ? row.Kyu2[block - 6] : row.Sonota[block - 12];
        return zeroRule(text);
    }
    if (item >= 522 && item <= 550)
        return zeroRule(staffRow(item - 522).Total);
    if (item >= 551 && item <= 579)
        return zeroRule(staffRow(item - 551).Hyoten);
    if (item == 580)
        return vbFormat::formatNumber(jv.HeikinKanko, J);
    if (item >= 581 && item <= 588)
        return amountText(keiei.Jikoshihon[item - 581], J, zeroMode);
    if (item >= 589 && item <= 596)
        return zeroRule(keiei.Syokuinsu[item - 589]);
    if (item >= 599 && item <= 604)
        return zeroRule(keiei.Keiei[item - 599]);
    if (item >= 606 && item <= 611)
        return zeroRule(keiei.Sonota[item - 606]);
    switch (item) {
    case 597: return zeroRule(jv.Note1[s]);
    case 598: return zeroRule(jv.Note2[s]);
    case 605: return zeroRule(jv.Note3[s]);
    case 612: return zeroRule(jv.Note4[s]);
    }
    return QString();
}

QString GetHenkouData(const PrintDataContext &context, int item, bool zeroMode)
{
    if (!context.records)
        return QString();
    const RecordSet &r = *context.records;
    const HenkouData &h = r.gHenkouData;
    switch (item) {
    case 0: return plainNumber(h.TodokeDate.Year, zeroMode);
    case 1: return plainNumber(h.TodokeDate.Month, zeroMode);
    case 2: return plainNumber(h.TodokeDate.Day, zeroMode);
    case 3: return twoDigitsSuppressed(h.TodokeDate.Year, zeroMode);
    case 4: return twoDigitsSuppressed(h.TodokeDate.Month, zeroMode);
    case 5: return twoDigitsSuppressed(h.TodokeDate.Day, zeroMode);
    case 6: return r.gSinseiData.ApfPlace;
    case 7: return h.Bukyoku;
    case 8: return h.Kosyu;
    case 9: return plainNumber(h.NinteiDate.Year, zeroMode);
    case 10: return plainNumber(h.NinteiDate.Month, zeroMode);
    case 11: return plainNumber(h.NinteiDate.Day, zeroMode);
    case 12: return twoDigitsSuppressed(h.NinteiDate.Year, zeroMode);
    case 13: return twoDigitsSuppressed(h.NinteiDate.Month, zeroMode);
    case 14: return twoDigitsSuppressed(h.NinteiDate.Day, zeroMode);
    case 15: return vbFormat::formatText(h.GyosyaCode, pictureP(zeroMode));
    case 16: return h.Zip.Ue;
    case 17: return h.Zip.Sita;
    case 18: return h.Address[0];
    case 19: return h.Address[1];
    case 20: return h.CorpName;
    case 21: return h.ApfTitle;
    case 22: return h.ApfName;
    case 163: return h.Tenpu;
    case 164: return eraOf(h.TodokeDate);
    case 165: return eraOf(h.NinteiDate);
    }
    if (item < 23 || item > 162)
        return QString();
    const int block = (item - 23) / 10;
    const HenkouRow &row = h.Row[(item - 23) % 10];
    const QString &d = row.HenkouDate;
    switch (block) {
    case 0: return row.Jiko;
    case 1: return row.Before;
    case 2: return row.After;
    case 3: return datePicture(context, d, QStringLiteral("gg"));
    case 4: return datePicture(context, d, QStringLiteral("ggg"));
    case 5: return eraLetter(d);
    case 6: return eraLetterPoint(d);
    case 7: return datePicture(context, d, QStringLiteral("e"));
    case 8: return datePicture(context, d, QStringLiteral("m"));
    case 9: return datePicture(context, d, QStringLiteral("d"));
    case 10: return composedPointDate(context, d, true);
    case 11: return composedKanjiDate(context, d, true, kDateFiller, kDateFiller);
    case 12: return row.Other[0];
    case 13: return row.Other[1];
    }
    return QString();
}

QString GetBetuText(const PrintDataContext &context, int item, bool /*zeroMode*/, int startRow)
{
    if (!context.records)
        return QString();
    const BetuData &b = context.records->gBetuData;
    const long long k = static_cast<long long>(startRow) - 1;
    switch (item) {
    case 0: return b.ShinseiName;
    case 1: return textOf(b.Bukyoku, k);
    case 2: return textOf(b.Kosyu, k);
    case 3: return datePicture(context, textOf(b.NinteiDate, k), QStringLiteral("ggge年m月d日"));
    case 4: return datePicture(context, textOf(b.NinteiDate, k), QStringLiteral("ge年m月d日"));
    case 5: return datePicture(context, textOf(b.NinteiDate, k), QStringLiteral("ge/m/d"));
    case 6: return textOf(b.GyosyaCode, k);
    }
    return QString();
}

QString GetMeiboData(const PrintDataContext &context, int item, int list, int startRow, int pageRows, int page)
{
    const MeiboRecord *m = listMember(context, list, startRow, pageRows, page);
    if (!m)
        return QString();
    const QString sikaku = QStringLiteral("000;;\\ \\ \\ ");
    const QString gyosyu = QStringLiteral("00;;\\ \\ ");
    switch (item) {
    case 0: return m->SyokuinNo;
    case 1: return m->Name[0];
    case 2: return m->Name[1];
    case 3: return platform::width::toNarrow(m->Name[2]);
    case 4: return platform::width::toNarrow(m->Name[3]);
    case 5: return m->Name[0] + m->Name[1];
    case 6: return m->Name[0] + QLatin1Char(' ') + m->Name[1];
    case 7: return platform::width::toNarrow(m->Name[2] + m->Name[3]);
    case 8: return platform::width::toNarrow(m->Name[2] + QLatin1Char(' ') + m->Name[3]);
    case 37: {
        QString codes;
        for (const qint32 code : m->SikakuCode)
            codes += vbFormat::formatNumber(code, sikaku);
        return codes;
    }
    case 48:
        return vbFormat::formatNumber(m->GyosyuCode[0], gyosyu) + vbFormat::formatNumber(m->GyosyuCode[1], gyosyu);
    case 49:
    case 50:
        return vbFormat::formatNumber(m->GyosyuCode[item - 49], gyosyu);
    case 51: return m->SikakuNo;
    case 52: return m->Sex;
    case 53: return m->Title;
    case 54: return m->School;
    case 55: return m->Gakka;
    case 131: return m->Keireki;
    case 136: return m->Syokusyu;
    case 137: return m->Biko;
    case 142: return m->Bunrui[7];
    case 146: return m->Eigyosyo;
    case 147:
        return m->Jokin == 1 ? QStringLiteral("常勤") : m->Jokin == 2 ? QStringLiteral("非常勤") : QString();
    case 148: return m->Address;
    case 149: return m->Other[9];
    case 159: return vbFormat::formatNumber(page, QStringLiteral("#"));
    }
    if (item >= 9 && item <= 22)
        return dateBlockItem(context, m->BirthDate, item - 9, kDateFiller, kDateFiller);
    if (item >= 23 && item <= 36)
        return dateBlockItem(context, m->SaiyoDate, item - 23, kDateFiller, kDateFiller);
    if (item >= 38 && item <= 47)
        return vbFormat::formatNumber(m->SikakuCode[item - 38], sikaku);
    if (item >= 56 && item <= 130) {
        const int licence = (item - 56) / 15;
        const int position = (item - 56) % 15;
        if (position == 0)
            return m->MenkyoName[licence];
        return dateBlockItem(context, m->MenkyoDate[licence], position - 1, QStringLiteral("   "), QStringLiteral("  "));
    }
    if (item >= 132 && item <= 135)
        return m->Keiken[item - 132];
    if (item >= 138 && item <= 141)
        return m->Bunrui[item - 138];
    if (item >= 143 && item <= 145)
        return m->Bunrui[item - 139];
    if (item >= 150 && item <= 158)
        return m->Other[item - 150];
    return QString();
}

QString GetTaxText(const PrintDataContext &context, int item)
{
    if (!context.records)
        return QString();
    const TaxData &t = context.records->gTaxData;
    // A request not yet answered holds no certificate number or date: their zeros print nothing, as
    // the tax office fills those boxes in, and so do the zeros of an unset date or count.
    const auto plain = [](int value) { return value == 0 ? QString() : QString::number(value); };
    const auto two = [](int value) { return value == 0 ? QString() : twoDigits(value); };
    switch (item) {
    case 0: return plain(t.SeikyuDate.Year);
    case 1: return plain(t.SeikyuDate.Month);
    case 2: return plain(t.SeikyuDate.Day);
    case 3: return two(t.SeikyuDate.Year);
    case 4: return two(t.SeikyuDate.Month);
    case 5: return two(t.SeikyuDate.Day);
    case 6: return t.Address;
    case 7: return t.Name;
    case 8: return t.PurposeText;
    case 9: return plain(t.Maisu);
    case 10:
    case 11:
    case 12:
    case 13:
        return t.Zeimoku[item - 10];
    case 14: return plain(t.SyomeiNo);
    case 15: return plain(t.SyomeiDate.Year);
    case 16: return plain(t.SyomeiDate.Month);
    case 17: return plain(t.SyomeiDate.Day);
    case 18: return two(t.SyomeiDate.Year);
    case 19: return two(t.SyomeiDate.Month);
    case 20: return two(t.SyomeiDate.Day);
    case 21: return t.Zeimusyo;
    case 22: return eraOf(t.SeikyuDate);
    case 23: return eraOf(t.SyomeiDate);
    }
    return QString();
}

QString GetPermittedGyosyuInitials(const PrintDataContext &context)
{
    if (!context.records)
        return QString();
    QStringList held;
    for (int i = 0; i < 28; ++i) {
        if (context.records->gKyokaGyoshuData.Kind[i] > 0)
            held << permitInitials().at(i);
    }
    return held.join(QLatin1Char(','));
}

QString GetKihonData(const PrintDataContext &context, int item, bool dataField, int startRow, int page,
                     int mainSheetKind)
{
    if (!context.records)
        return QString();
    const RecordSet &r = *context.records;
    const KihonData &k = r.gKihonData;
    const RegisteredAddressData &ra = r.gRegisteredAddressData;
    // Year, month or day of a date text: the era year through "e", the month and day as numbers.
    auto datePart = [&context](const QString &text, int part, bool twoDigitBoxes) {
        static const char *pictures[3] = {"e", "m", "d"};
        const QString value = datePicture(context, text, QString::fromLatin1(pictures[part]));
        return twoDigitBoxes ? vbFormat::formatText(value, QStringLiteral("00;;")) : value;
    };
    auto zip = [](const ZipNo &z) {
        return z.Ue.isEmpty() && z.Sita.isEmpty() ? QString() : z.Ue + QStringLiteral(" - ") + z.Sita;
    };
    // The permit items of a kind-13 sheet print only on a column that holds permitted work types.
    if ((item == 24 || item == 25 || item == 26) && mainSheetKind == 13
        && !permitColumnHasTypes(context, page, startRow).value_or(false))
        return QString();

    switch (item) {
    case 0: return r.gKessankiData.KiNo[0];
    case 13: return k.ApfPlace;
    case 14: return k.ApfHead;
    case 15: return zip(k.Zip);
    case 16: return k.Zip.Ue;
    case 17: return k.Zip.Sita;
    case 18: return k.Address[0];
    case 19: return k.Address[1];
    case 20: return k.Address[0] + k.Address[1];
    case 21: return k.CorpKana[0];
    case 22: return k.CorpName[0];
    case 23: return vbFormat::formatText(k.KyokaNo[0], QStringLiteral("00"));
    case 24: {
        const auto number = vbFormat::parseNumber(k.KyokaNo[0]);
        const long long v = number && std::abs(*number) < 1e9 ? static_cast<long long>(*number) : 0;
        if (v >= 1 && v <= 47)
            return LoadResString(static_cast<int>(2200 + v));
        if (v >= 51 && v <= 64)
            return LoadResString(2201);
        return QString();
    }
    case 25: return vbFormat::formatText(k.KyokaNo[1], QStringLiteral("00"));
    case 26: return k.KyokaBango;
    case 27:
    case 28:
    case 29:
        return datePart(k.KyokaDate, item - 27, !dataField);
    case 30: return k.ApfTitle[0];
    case 31: return k.ApfName[0];
    case 32: return k.ChSection;
    case 33: return k.ChKana;
    case 34: return k.ChName;
    case 35: return k.Mail;
    case 46:
    case 47:
    case 48:
        return k.Other[item - 46];
    case 49: return zip(ra.Zip);
    case 50: return ra.Zip.Ue;
    case 51: return ra.Zip.Sita;
    case 52: return ra.Address[0];
    case 53: return ra.Address[1];
    case 54: return ra.Address[0] + ra.Address[1];
    case 55: return ra.Address[2];
    case 56: return k.Address[2];
    case 57: return k.CorpKana[1];
    case 58: return k.CorpName[1];
    case 59: return k.ApfKana[0];
    case 67: return ra.AddressKana1;
    case 68: return ra.AddressKana2;
    case 69: return GetPermittedGyosyuInitials(context);
    }
    static const int dates[4] = {0, 1, 5, 3};  // 決算期日(自), (至), 申請日, 利益処分日付
    if (item >= 1 && item <= 12)
        return datePart(k.Dates[dates[(item - 1) / 3]], (item - 1) % 3, false);
    // The eras of the same dates and of the permit date, added after the items that layouts number.
    if (item >= 76 && item <= 79)
        return datePicture(context, k.Dates[dates[item - 76]], QStringLiteral("ggg"));
    if (item == 80)
        return datePicture(context, k.KyokaDate, QStringLiteral("ggg"));
    if (item >= 36 && item <= 40)
        return telItem(k.Tel, item - 36);
    if (item >= 41 && item <= 45)
        return telItem(k.Fax, item - 41);
    if (item >= 60 && item <= 66)
        return r.gKihonOtherData.Other[item - 60];
    if (item >= 70 && item <= 75) {
        const KyokaDateRow *row = permitRow(context, page);
        if (!row)
            return QString();
        const long long c = static_cast<long long>(startRow) - 1;
        switch (item) {
        case 70: return datePicture(context, textOf(row->Date, c), QStringLiteral("ggg"));
        case 71: return datePicture(context, textOf(row->Date, c), QStringLiteral("e"));
        case 72: return datePicture(context, textOf(row->Date, c), QStringLiteral("m"));
        case 73: return datePicture(context, textOf(row->Date, c), QStringLiteral("d"));
        case 74: return textOf(row->IppanList, c);
        case 75: return textOf(row->TokuteiList, c);
        }
    }
    return QString();
}

QString GetDocuMakerData(const PrintDataContext &context, int item, bool dataField)
{
    const DocuMakerData &d = context.docuMaker;
    switch (item) {
    case 0: return d.YubinTNo + (dataField ? QStringLiteral(" - ") : QStringLiteral("-")) + d.YubinDNo;
    case 1: return d.YubinTNo;
    case 2: return d.YubinDNo;
    case 3: return d.Address;
    case 4: return d.KaisyaName;
    case 5: return d.SyokuName;
    case 6: return d.Namae;
    case 7: return d.Other[2];
    case 8: return composedTel(d.TelFNo, d.TelMNo, d.TelLNo);
    case 9: return d.TelFNo;
    case 10: return kyokuBango(d.TelMNo, d.TelLNo);
    case 11: return d.TelMNo;
    case 12: return d.TelLNo;
    case 13: return composedTel(d.FaxFNo, d.FaxMNo, d.FaxLNo);
    case 14: return d.FaxFNo;
    case 15: return kyokuBango(d.FaxMNo, d.FaxLNo);
    case 16: return d.FaxMNo;
    case 17: return d.FaxLNo;
    case 18: return d.Mail;
    case 19: return d.Other[0];
    case 20: return d.Other[1];
    }
    return QString();
}

QString GetSpreadCellText(const PrintDataContext &context, int page, const QString &reference)
{
    if (!context.cells)
        return QString();
    const auto ref = SpreadCellRef::parse(reference);
    if (!ref)
        return QString();
    const auto row = ref->rowOnPage(page);
    if (!row)
        return QString();
    return context.cells->text(ref->col, *row);
}

QString GetPrintData(const PrintDataContext &context, int /*sheetType*/, int targetKind, int dataGroup, int item,
                     const QString &cell, int startRow, int pageRows, bool zeroMode, int page, int mainSheetKind)
{
    switch (dataGroup) {
    case 0: return GetSinseiData(context, item, page, zeroMode, mainSheetKind);
    case 1: return GetKojidakaData(context, item, targetKind, zeroMode);
    case 2: return GetKojiUtiData(context, item, zeroMode, page);
    case 3: return GetOyakoData(context, item, zeroMode, startRow);
    case 4: return GetSikakuSyokuinText(context, item, zeroMode);
    case 5: return GetKibouData(context, item);
    case 6: return GetEigyoData(context, item, startRow, pageRows, page);
    case 7: return GetJVData(context, item, 0, targetKind, zeroMode);
    case 8: return GetJVData(context, item, 1, targetKind, zeroMode);
    case 9: return GetHenkouData(context, item, zeroMode);
    case 10: return GetBetuText(context, item, zeroMode, startRow);
    case 20: return GetTaxText(context, item);
    case 21: return GetKihonData(context, item, targetKind == 2, startRow, page, mainSheetKind);
    case 22: return GetDocuMakerData(context, item, targetKind == 2);
    case 23: return GetSpreadCellText(context, page, cell.toUpper());
    }
    if (dataGroup >= 11 && dataGroup <= 19)
        return GetMeiboData(context, item, dataGroup - 11, startRow, pageRows, page);
    return QString();
}

QString GetPrintData(int sheetType, int targetKind, int dataGroup, int item, const QString &cell, int startRow,
                     int pageRows, bool zeroMode, int page, int mainSheetKind)
{
    return GetPrintData(currentPrintDataContext(), sheetType, targetKind, dataGroup, item, cell, startRow, pageRows,
                        zeroMode, page, mainSheetKind);
}

bool GetSinseiCheck(const PrintDataContext &context, int item)
{
    if (!context.records)
        return false;
    const SinseiData &s = context.records->gSinseiData;
    const qint16 *flag = item >= 0 && item <= 2 ? elem(s.ShinseiKubun, item) : elem(s.Gaishi, static_cast<long long>(item) - 3);
    // A check mark prints its first text for the low byte 255 of the stored flag, which True (−1) has.
    return flag && (*flag & 0xFF) == 0xFF;
}

bool GetKojidakaCheck(const PrintDataContext &context, int item)
{
    if (!context.records || item == 29)
        return false;
    // Item 29 would be the total row of the grid; from item 30 on the bureau cells follow row by row.
    const long long index = item < 29 ? item : static_cast<long long>(item) - 1;
    const qint16 *flag = elem(context.records->gSinseiData.BukyokuCheck, index);
    return flag && (*flag & 0xFF) == 0xFF;
}

bool GetGyotaiCheck(const PrintDataContext &context, int item)
{
    if (!context.records)
        return false;
    const RecordSet &r = *context.records;
    switch (item) {
    case 0: return r.gGyotaiData.OyaKosei[0] == 1;
    case 1: return r.gGyotaiData.OyaKosei[1] == 1;
    case 2: return r.gGaitouUmu[0] == 1;
    }
    return false;
}

bool GetEigyoCheck(const PrintDataContext &context, int item, int startRow, int pageRows, int page)
{
    if (!context.records)
        return false;
    const RecordSet &r = *context.records;
    const long long office = listRow(startRow, pageRows, page) - 1;
    if (office < 0 || office > r.gEigyoHeaderData.Count - 1)
        return false;
    const EigyoData *e = elem(r.gEigyoList, office);
    const QString *mark = e ? elem(e->Gyosyu, item) : nullptr;
    if (!mark || mark->isEmpty())
        return false;
    // A permit mark of one blank means no permit; a sales area of one blank still counts.
    return item >= 28 || *mark != QStringLiteral(" ");
}

bool GetMeiboCheck(const PrintDataContext &context, int item, int list, int startRow, int pageRows, int page)
{
    const MeiboRecord *m = listMember(context, list, startRow, pageRows, page);
    if (!m)
        return false;
    static const char *eraLetters[4] = {"M", "T", "S", "H"};
    if (item >= 0 && item <= 3)
        return m->BirthDate.left(1) == QLatin1String(eraLetters[item]);
    // A classification tick shows whether the mark holds anything but blanks: a mark of spaces prints
    // as blank, so it is no tick, even though it makes the record a member of the sub-list.
    auto marked = [](const QString &mark) {
        for (const QChar c : mark) {
            if (c != QLatin1Char(' '))
                return true;
        }
        return false;
    };
    switch (item) {
    case 4: return m->Sex == QStringLiteral("男");
    case 5: return m->Sex == QStringLiteral("女");
    case 10: return marked(m->Bunrui[7]);
    case 14: return m->Jokin == 1;
    case 15: return m->Jokin == 2;
    }
    if (item >= 6 && item <= 9)
        return marked(m->Bunrui[item - 6]);
    if (item >= 11 && item <= 13)
        return marked(m->Bunrui[item - 7]);
    return false;
}

int GetKihonCheck(const PrintDataContext &context, int item, int startRow, int page, int mainSheetKind)
{
    if (!context.records)
        return 0;
    const KihonData &k = context.records->gKihonData;
    const QString &code = k.KyokaNo[0];
    // The value of the code's leading digits, 0 when it has none.
    long long v = 0;
    for (const QChar c : code) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || v > 100000000)
            break;
        v = v * 10 + (c.unicode() - '0');
    }
    const auto columnHasTypes = [&] { return permitColumnHasTypes(context, page, startRow); };
    switch (item) {
    case 0:
    case 1: {
        int result = 0;
        if (!code.isEmpty())
            result = (item == 0) == (v <= 0) ? 1 : 2;
        // A kind-13 sheet ticks the addressee on a permit-date column without work types.
        if (mainSheetKind == 13 && !columnHasTypes().value_or(false))
            result = 1;
        return result;
    }
    case 2: return !code.isEmpty() && v == 0 ? 1 : 0;
    case 3: return !code.isEmpty() && v > 0 ? 1 : 0;
    case 4:
    case 5:
        if (k.KyokaKind[0] == 0 && k.KyokaKind[1] == 0)
            return 2;
        return k.KyokaKind[item - 4] == 1 ? 1 : 0;
    case 6:
    case 7: {
        // A column without a permit date (the second of an odd last row) counts as missing, as it
        // does for the authority items: every choice of such a column reads the same.
        if (!columnHasTypes().value_or(false))
            return 1;
        const KyokaDateRow *row = permitRow(context, page);
        const QString *list = elem(item == 6 ? row->IppanList : row->TokuteiList, static_cast<long long>(startRow) - 1);
        return list && !list->isEmpty() ? 1 : 0;
    }
    }
    return 0;
}

uint8_t GetCheckData(const PrintDataContext &context, int checkGroup, int item, int startRow, int pageRows, int page,
                     int mainSheetKind)
{
    const int group = checkGroup & 0xFF;
    bool on = false;
    switch (group) {
    case 0: on = GetSinseiCheck(context, item); break;
    case 1: on = GetKojidakaCheck(context, item); break;
    case 2: on = GetGyotaiCheck(context, item); break;
    case 3: on = GetEigyoCheck(context, item, startRow, pageRows, page); break;
    case 4:
        if (context.records) {
            const qint16 *flag = elem(context.records->gHenkouData.Item, item);
            on = flag && (*flag & 0xFF) == 0xFF;
        }
        break;
    case 14: on = context.records && context.records->gGaitouUmu[1] == 1; break;
    case 15: on = GetKihonCheck(context, item, startRow, page, mainSheetKind) == 1; break;
    default:
        if (group >= 5 && group <= 13)
            on = GetMeiboCheck(context, item, group - 5, startRow, pageRows, page);
        break;
    }
    return on ? 255 : 0;
}

uint8_t GetCheckData(int checkGroup, int item, int startRow, int pageRows, int page, int mainSheetKind)
{
    return GetCheckData(currentPrintDataContext(), checkGroup, item, startRow, pageRows, page, mainSheetKind);
}

namespace {

QStringList namesFrom(int firstId, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << LoadResString(firstId + i);
    return names;
}

}  // namespace

QStringList DataItemNames(const PrintDataContext &context, int dataGroup)
{
    const RecordSet *r = context.records;
    QStringList names;
    switch (dataGroup) {
    case 0:
        names = namesFrom(4800, 67);
        for (int i = 0; i < 10; ++i)
            names << (r ? r->gSinseiData.OtherName[i] : QString());
        // Items added after the named ones keep every item number that layouts hold.
        return names << namesFrom(4867, 2);
    case 1: return namesFrom(5100, 278);
    case 2: return namesFrom(13000, 464);
    case 3: return namesFrom(13500, 27);
    case 4: return namesFrom(5400, 57);
    case 5: return namesFrom(5600, 12);
    case 6:
        names = namesFrom(5650, 13);
        for (int i = 0; i < 3; ++i)
            names << (r ? r->gEigyoHeaderData.OtherName[i] : QString());
        return names;
    case 7: return namesFrom(5700, 613);
    case 8: return namesFrom(6400, 613);
    case 9:
        names = namesFrom(7500, 143);
        for (int caption = 0; caption < 2; ++caption) {
            for (int k = 1; k <= 10; ++k)
                names << QString::number(k) + QLatin1Char(':') + (r ? r->gHenkouData.OtherName[caption] : QString());
        }
        names << LoadResString(7663);
        return names << namesFrom(7664, 2);
    case 10: return namesFrom(7900, 7);
    case 20: return namesFrom(14000, 24);
    case 21: return namesFrom(9600, 81);
    case 22: return namesFrom(9700, 21);
    }
    if (dataGroup >= 11 && dataGroup <= 19) {
        names = namesFrom(7700, 149);
        names << (r ? r->gMeiboOtherNames[9] : QString());
        for (int i = 0; i < 9; ++i)
            names << (r ? r->gMeiboOtherNames[i] : QString());
        names << LoadResString(7859);
    }
    return names;
}

QStringList CheckItemNames(int checkGroup)
{
    switch (checkGroup) {
    case 0: return namesFrom(8100, 6);
    case 1: return namesFrom(8200, 668);
    case 2: return namesFrom(8150, 3);
    case 3: return namesFrom(8900, 56);
    case 4: return namesFrom(14600, 8);
    case 14: return namesFrom(14250, 1);
    case 15: return namesFrom(9300, 8);
    }
    if (checkGroup >= 5 && checkGroup <= 13)
        return namesFrom(9200, 16);
    return QStringList();
}

}  // namespace mdlGetData
