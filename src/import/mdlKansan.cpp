#include "import/mdlKansan.h"

#include "data/RecordSet.h"
#include "import/QdtValues.h"
#include "shell/MdlRegistory.h"
#include "shell/basInputDate.h"
#include "shell/mdlfunc.h"

#include <cmath>

std::array<KansanData, 5> gKansanList;
std::array<qint32, 15> gKikanMonths{};

namespace mdlInitialize {

void InitKansanData()
{
    for (KansanData &k : gKansanList)
        k = KansanData{};
}

}  // namespace mdlInitialize

namespace mdlKansan {

namespace {

std::optional<QDate> periodDate(const QString &text)
{
    const std::optional<QDate> d = basInputDate::ParseDate(text);
    if (d && d->isValid())
        return d;
    return std::nullopt;
}

// Month boundaries from a to b, plus one when a's day is not after b's.
int monthsSpanned(const QDate &a, const QDate &b)
{
    const int boundaries = (b.year() - a.year()) * 12 + (b.month() - a.month());
    return boundaries + (a.day() <= b.day() ? 1 : 0);
}

// Adds part of an amount, `months` of the `of` months of its period, into a converted amount. A sum
// beyond a Double's range is no number and stays so: left at what the other periods gave, it would
// pass for the item's twelve months, and the scores would be made of part of the statements.
void addPart(double &converted, double amount, int months, int of)
{
    converted += months == of ? amount : amount / of * months;
}

// Adds part of an amount into a converted cell; an amount that is not a number adds nothing.
void addInto(double &cell, const platform::VbVariant &amount, int months, int of)
{
    if (const std::optional<double> v = qdtvalues::Number(amount))
        addPart(cell, *v, months, of);
}

// value * 1000 rounded by the setting, then / 1000: three decimals kept. Near a Double's largest the
// thousandfold does not exist, and the amount stays as it was.
double keepThreeDecimals(double value)
{
    const double scaled = value * 1000;
    return std::isfinite(scaled) ? RoundKansan(scaled) / 1000 : value;
}

}  // namespace

bool IsFullYear(int p)
{
    if (p < 0 || p >= 15)
        return false;
    const std::optional<QDate> s = periodDate(gKessankiData.KessanFrom[size_t(p)]);
    const std::optional<QDate> e = periodDate(gKessankiData.KessanTo[size_t(p)]);
    return s && e && s->daysTo(*e) > 363;
}

void GetKikanMonths(int p)
{
    if (p < 0 || p >= 15)
        return;
    const std::optional<QDate> s = periodDate(gKessankiData.KessanFrom[size_t(p)]);
    const std::optional<QDate> e = periodDate(gKessankiData.KessanTo[size_t(p)]);
    int months = 12;
    if (s && e && s->daysTo(*e) <= 363) {
        if (p == 0) {
            months = monthsSpanned(*s, *e);
        } else if (const std::optional<QDate> laterEnd = periodDate(gKessankiData.KessanTo[size_t(p - 1)])) {
            const int m = monthsSpanned(*s, *laterEnd);
            const int later = gKikanMonths[size_t(p - 1)];
            months = m == 12 ? 12 - later : (m >= 13 ? m - later : m);
        }
        // else: without the later period's end no count can be formed; a full year is assumed
        // rather than a count left over from another company's periods.
    }
    if (months < 0 || months > 12)
        months = 12;
    gKikanMonths[size_t(p)] = months;
}

void AddKansan(int t, int s, int months)
{
    if (t < 0 || t >= 5 || s < 0 || s >= 15)
        return;
    const int of = gKikanMonths[size_t(s)];
    if (of < 1 || s >= 5)
        return;  // no statements are kept for periods before the fifth
    KansanData &target = gKansanList[size_t(t)];
    const QdtHojinZaimuData &hojin = gQdtRecords.gQdtHojinZaimu[size_t(s)];
    const QdtKojinZaimuData &kojin = gQdtRecords.gQdtKojinZaimu[size_t(s)];
    for (int i = 0; i <= 67; ++i)
        addInto(target.HojinPL[size_t(i)], hojin.PL(i), months, of);
    for (int i = 0; i <= 60; ++i)
        addInto(target.KojinPL[size_t(i)], kojin.PL(i), months, of);
    for (int i = 0; i <= 40; ++i)
        addInto(target.Cost[size_t(i)], hojin.Cost(i), months, of);
    for (int i = 0; i <= 20; ++i)
        addInto(target.Supp[size_t(i)], hojin.Supp(i), months, of);
    const QString extra = gQdtRecords.gQdtBunseki[size_t(s)].ExtraAmount[0];
    if (!extra.isEmpty()) {
        if (const std::optional<double> v = qdtvalues::NumberOfText(extra)) {
            double sum = target.Extra.value_or(0);
            addPart(sum, *v, months, of);
            target.Extra = sum;
        }
    }
}

double RoundKansan(double value)
{
    std::optional<double> r;
    switch (gCalcProductOptions.KansanCalc) {
    case 0:
        r = mdlfunc::RoundUpDecimal(value, 1);
        break;
    case 1:
        r = mdlfunc::RoundDownDecimal(value, 1);
        break;
    default:
        r = mdlfunc::RoundOff(value, 1);
        break;
    }
    return r.value_or(value);
}

void KansanAll()
{
    mdlInitialize::InitKansanData();
    for (int t = 0; t < 5; ++t) {
        int need = 12;
        for (int s = t; need > 0 && s <= t + 10; ++s) {
            GetKikanMonths(s);
            const int months = gKikanMonths[size_t(s)];
            AddKansan(t, s, need < months ? need : months);
            need -= months;
        }
    }
    for (KansanData &k : gKansanList) {
        for (double &v : k.HojinPL)
            v = keepThreeDecimals(v);
        for (double &v : k.KojinPL)
            v = keepThreeDecimals(v);
        for (double &v : k.Cost)
            v = keepThreeDecimals(v);
        for (double &v : k.Supp)
            v = keepThreeDecimals(v);
        if (k.Extra)
            k.Extra = keepThreeDecimals(*k.Extra);
    }
}

}  // namespace mdlKansan

namespace mdlDtFunction {

double GetGenkaItem(int k)
{
    const std::array<double, 51> &c = gKansanList[0].Cost;
    if (k < 0 || k >= 51)
        return 0;
    const platform::VbVariant &spread = gQdtRecords.gQdtHojinZaimu[0].Cost(30);
    const std::optional<double> on = qdtvalues::Number(spread);
    if (qdtvalues::IsBlank(spread) || !on || *on == 0 || k >= 7)
        return c[size_t(k)];
    const double d = c[28] - c[29];
    // A cost total of 0 cannot take a share: the items stay as they are.
    if (d == 0 || c[6] == 0)
        return c[size_t(k)];

    std::array<double, 4> main = {c[0] + d * c[0] / c[6], c[1] + d * c[1] / c[6], c[3] + d * c[3] / c[6],
                                  c[4] + d * c[4] / c[6]};
    const double total = main[0] + main[1] + main[2] + main[3];
    const double p2 = c[2] + c[2] * d / c[6];
    const double p5 = c[5] + c[5] * d / c[6];

    size_t largest = 0;
    for (size_t i = 1; i < main.size(); ++i) {
        if (main[i] > main[largest])
            largest = i;
    }
    const bool truncate = gQdtRecords.gQdtGenkaRound == 0;
    double others = 0;
    for (size_t i = 0; i < main.size(); ++i) {
        if (i != largest)
            others += truncate ? std::trunc(main[i]) : main[i];
    }
    main[largest] = total - others;

    switch (k) {
    case 0: return main[0];
    case 1: return main[1];
    case 2: return p2;
    case 3: return main[2];
    case 4: return main[3];
    case 5: return p5;
    default: return total;
    }
}

}  // namespace mdlDtFunction
