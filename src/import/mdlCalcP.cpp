#include "import/mdlCalcP.h"

#include "entry/application/JVTotals.h"
#include "import/QdtValues.h"
#include "import/mdlKansan.h"
#include "shell/MdlRegistory.h"
#include "shell/mdlfunc.h"

#include <algorithm>
#include <cmath>

std::optional<qint16> gHyotenY;
std::optional<qint16> gHyotenW;

namespace mdlCalcP {

std::array<double, 41> gKeieiJokyoData{};
std::array<double, 13> gYIndicators{};
std::array<double, 5> gYFactors{};
double gYValueA = 0;
quint8 gWNensu = 0;
quint8 gWAnzen = 0;
quint8 gWKeiri = 0;
float gWFukushi = 0;
quint8 gWExtra = 0;

namespace {

using platform::VbVariant;

YTables buildYTables()
{
    YTables t;
    // lower, upper, when it cannot be computed, for a short first period
    t.indicators = {{
        {-9.5, 7.4, -9.5, -9.5},        // 売上高営業利益率
        {-13.1, 15.8, -13.1, -13.1},    // 総資本経常利益率
        {-7.5, 6.7, -7.5, -7.5},        // キャッシュ・フロー対売上高比率
        {-1.6, 3.4, 3.4, 3.4},          // 必要運転資金月商倍率
        {0, 37.9, 37.9, 37.9},          // 立替工事高比率
        {0, 4.3, 4.3, 4.3},             // 受取勘定月商倍率
        {-23.5, 68.4, -23.5, -23.5},    // 自己資本比率
        {0, 10.8, 10.8, 10.8},          // 有利子負債月商倍率
        {0, 3.1, 3.1, 3.1},             // 純支払利息比率
        {-76.5, 529.3, -76.5, -76.5},   // 自己資本対固定資産比率
        {26.9, 754.5, 26.9, 26.9},      // 長期固定適合比率
        {61.5, 1430.6, 61.5, 61.5},     // 付加価値対固定資産比率
    }};
    t.factors = {{
        {0.10403, 0.03219, 0.06474, -0.52301},  // 収益性
        {0.13201, 0.06263, 0.16302, -1.21835},  // 流動性
        {0.00969, -0.16104, -0.36901, 0.43437}, // 安定性
        {0.00107, 0.00229, 0.00071, -0.94023},  // 健全性
    }};
    t.aWeights = {0.708, -0.291, 0.721, 0.419, 0.255};
    t.scale = 215.3;
    t.corporateBase = 720;
    t.individualBase = 420;
    t.maximum = 1430;
    return t;
}

YTables gYTables = buildYTables();

// ---- reading amounts -----------------------------------------------------------------------------

// An amount truncated toward zero; empty, or not a number: nothing.
std::optional<double> fixOf(const VbVariant &amount)
{
    if (qdtvalues::IsBlank(amount))
        return std::nullopt;
    const std::optional<double> v = qdtvalues::Number(amount);
    if (!v)
        return std::nullopt;
    return std::trunc(*v);
}

// Fix of an amount where an empty one (or one that is not a number) counts 0.
double fixOr0(const VbVariant &amount)
{
    return fixOf(amount).value_or(0);
}

// "Takes" an item: the input becomes the item truncated; an empty item leaves the input as it was.
void take(double &input, const VbVariant &amount)
{
    if (const std::optional<double> v = fixOf(amount))
        input = *v;
}

bool isIndividual()
{
    return gQdtRecords.gQdtBunseki[0].IsIndividual();
}

bool hasAlternativeStatements()
{
    return gQdtRecords.gQdtBetsuZaimuFlags[0] != 0;
}

// Rounds by one of the sibling's FractionMode settings, to a whole number, in decimal.
double roundBy(qint32 mode, double value)
{
    std::optional<double> r;
    switch (mode) {
    case 0:
        r = mdlfunc::RoundUpDecimal(value, 1);
        break;
    case 1:
        r = std::trunc(value);
        break;
    case 2:
        r = mdlfunc::RoundOff(value, 1);
        break;
    default:
        r = value;
        break;
    }
    return r.value_or(value);
}

double kansei(int slot, int workType)
{
    return qdtvalues::Number(gQdtRecords.gQdtShinsa[0].Kansei(slot, workType)).value_or(0);
}

// A ratio rounded to three decimals and held within its bounds. Rounding only matters inside the
// bounds; values far outside them go straight to the bound.
double bounded(double ratio, const YIndicator &spec)
{
    double r = ratio;
    if (std::fabs(r) < 1e15)
        r = mdlfunc::RoundOff(r, 4).value_or(r);
    if (r > spec.upper)
        return spec.upper;
    if (r < spec.lower)
        return spec.lower;
    return r;
}

// Whether a one-byte W part can hold the value; the part keeps its value when it cannot.
void assignByte(quint8 &part, double value)
{
    const double r = std::nearbyint(value);
    if (std::isfinite(r) && r >= 0 && r <= 255)
        part = quint8(r);
}

}  // namespace

void InitYTables()
{
    gYTables = buildYTables();
}

const YTables &Tables()
{
    return gYTables;
}

double CalcSoShihon(int periodOffset, int kind)
{
    const size_t p = periodOffset == 1 ? 1 : 0;
    const bool individual = kind != 0 ? kind == 2 : isIndividual();
    if (individual) {
        const QdtKojinZaimuData &k = gQdtRecords.gQdtKojinZaimu[p];
        if (hasAlternativeStatements())
            return fixOr0(k.BS(47));
        double sum = 0;
        for (int i : {35, 40, 42, 43, 45})
            sum += fixOr0(k.BS(i));
        return sum - fixOr0(k.BS(44));
    }
    const QdtHojinZaimuData &h = gQdtRecords.gQdtHojinZaimu[p];
    if (hasAlternativeStatements())
        return fixOr0(h.BS(112));
    double sum = 0;
    for (int i : {81, 90, 92, 93, 99, 106, 107, 108, 109})
        sum += fixOr0(h.BS(i));
    return sum - fixOr0(h.BS(110));
}

double CalcJikoShihon()
{
    if (isIndividual())
        return fixOr0(gQdtRecords.gQdtKojinZaimu[0].BS(46));
    const QdtHojinZaimuData &h = gQdtRecords.gQdtHojinZaimu[0];
    if (hasAlternativeStatements())
        return fixOr0(h.BS(111));
    double equity = 0;
    for (int i : {92, 93, 99, 100, 104, 107, 108, 109})
        equity += fixOr0(h.BS(i));
    equity -= fixOr0(h.BS(110));
    for (int i : {6, 9, 10, 11, 12, 21})
        equity += fixOr0(h.Appro(i));
    for (int i : {4, 14, 15, 16, 17, 18, 19, 25})
        equity -= fixOr0(h.Appro(i));
    return equity;
}

bool PeriodHasFigures()
{
    const QdtRecordSet &q = gQdtRecords;
    auto anyFigure = [](const auto &amounts) {
        return std::any_of(amounts.begin(), amounts.end(), [](const VbVariant &amount) {
            return !qdtvalues::IsBlank(amount) && qdtvalues::Number(amount).has_value();
        });
    };
    return anyFigure(q.gQdtHojinZaimu[0].Amounts) || anyFigure(q.gQdtKojinZaimu[0].Amounts) ||
           anyFigure(q.gQdtHojinFuzoku[0].Amounts) || anyFigure(q.gQdtKojinFuzoku[0].Amounts) ||
           (hasAlternativeStatements() && anyFigure(q.gQdtBetsuZaimu[0].Amounts));
}

bool HeldAsEquity(double amount)
{
    // The joint-venture sheet's equity cell takes ten digits either way: a larger amount (1e308 of a
    // damaged file) would be a text the cell never shows as a number and its totals read as none.
    return std::isfinite(amount) && std::fabs(std::nearbyint(amount)) <= double(JVTotals::KeieiCap);
}

std::optional<double> JikoShihon()
{
    if (!PeriodHasFigures())
        return std::nullopt;
    const double equity = CalcJikoShihon();
    return std::isfinite(equity) ? std::optional<double>(equity) : std::nullopt;
}

namespace {

double provisions(size_t p)
{
    const QdtHikiateFlags &flags = gQdtRecords.gQdtHikiateFlags[p];
    if (isIndividual()) {
        const QdtKojinZaimuData &k = gQdtRecords.gQdtKojinZaimu[p];
        const QdtKojinFuzokuData &sheet = gQdtRecords.gQdtKojinFuzoku[p];
        double total = fixOr0(k.BS(11));
        for (int i = 0; i <= 9; ++i) {
            if (flags.Kojin(i) != 1)
                continue;
            if (i == 0)
                total += fixOr0(k.BS(27));
            else if (i == 1 || i == 2 || i == 6)
                total += fixOr0(k.BS(28 + i));
            else if (i >= 3 && i <= 5)
                total += fixOr0(sheet.Amounts[size_t(39 + i)]);
            else if (i == 7 || i == 8)
                total += fixOr0(sheet.Amounts[size_t(56 + i)]);
            else
                total += fixOr0(k.BS(39));
        }
        return total;
    }
    const QdtHojinZaimuData &h = gQdtRecords.gQdtHojinZaimu[p];
    const QdtHojinFuzokuData &sheet = gQdtRecords.gQdtHojinFuzoku[p];
    double total = fixOr0(h.BS(17)) + fixOr0(h.BS(49));
    for (int i = 0; i <= 17; ++i) {
        if (flags.Hojin(i) != 1)
            continue;
        const VbVariant *item = nullptr;
        if (i <= 3)
            item = &h.BS(67 + i);
        else if (i == 4 || i == 5 || i == 6 || i == 12)
            item = &h.BS(68 + i);
        else if (i >= 7 && i <= 11)
            item = &sheet.Amounts[size_t(56 + i)];
        else if (i == 13 || i == 14 || i == 17)
            item = &h.BS(72 + i);
        else
            item = &sheet.Amounts[size_t(69 + i)];
        total += fixOr0(*item);
    }
    return total;
}

}  // namespace

double CalcHikiateZougen()
{
    return provisions(0) - provisions(1);
}

void SetKeieiJokyoData()
{
    std::array<double, 41> &d = gKeieiJokyoData;
    d.fill(0);
    mdlKansan::KansanAll();

    const QdtRecordSet &q = gQdtRecords;
    const KansanData &c = gKansanList[0];
    const QdtHojinZaimuData &h0 = q.gQdtHojinZaimu[0];
    const QdtHojinZaimuData &h1 = q.gQdtHojinZaimu[1];
    const QdtKojinZaimuData &k0 = q.gQdtKojinZaimu[0];
    const QdtKojinZaimuData &k1 = q.gQdtKojinZaimu[1];
    const CalcProductOptions &o = gCalcProductOptions;
    const bool individual = isIndividual();
    const bool alternative = hasAlternativeStatements();
    auto fix = [](double v) { return std::trunc(v); };

    if (!individual) {
        d[0] = fix(c.HojinPL[38]);
        d[1] = o.SaleFlg != 0 ? fix(c.HojinPL[2]) : fix(c.HojinPL[0]) + fix(c.HojinPL[1]);
        d[2] = fix(c.HojinPL[51]);
        if (o.SoshihonFlg != 0)
            take(d[3], h0.BS(112));
        else
            d[3] = CalcSoShihon(0, 0);
        take(d[4], h0.BS(51));
        if (o.SoshihonFlg != 0)
            take(d[5], h1.BS(112));
        else
            d[5] = CalcSoShihon(1, 0);
        take(d[6], h1.BS(51));
    } else {
        d[0] = fix(c.KojinPL[37]);
        d[1] = o.SaleFlg != 0 ? fix(c.KojinPL[2]) : fix(c.KojinPL[0]) + fix(c.KojinPL[1]);
        d[2] = fix(c.KojinPL[48]);
        take(d[3], k0.BS(47));
        take(d[4], k0.BS(21));
        take(d[5], k1.BS(47));
        take(d[6], k1.BS(21));
    }
    const bool periodZeroAlone = mdlKansan::IsFullYear(0) && [&q] {
        const std::optional<double> kind = qdtvalues::NumberOfText(q.gQdtKessan[0].KessanKind());
        return kind && (*kind == 3 || *kind == 4);
    }();
    d[7] = periodZeroAlone ? d[3] : (d[3] + d[5]) / 2;
    d[8] = periodZeroAlone ? d[4] : (d[4] + d[6]) / 2;

    d[9] = fix(individual ? c.KojinPL[48] : c.HojinPL[67]);
    d[10] = individual ? 0 : fix(c.HojinPL[65]);
    d[11] = c.Extra && *c.Extra != 0 ? fix(*c.Extra) : 0;
    d[12] = CalcHikiateZougen();
    if (!individual) {
        if (alternative)
            d[13] = -fixOr0(q.gQdtBetsuZaimu[0].Amounts[1023]);
        else
            take(d[13], h0.Appro(7));
        if (!alternative)
            take(d[14], h0.Appro(8));
    }
    d[15] = fix(d[9] + d[10] + d[11] + d[12] - d[13] - d[14]);

    for (int i = 0; i < 3; ++i)
        take(d[size_t(16 + i)], individual ? k0.BS(1 + i) : h0.BS(1 + i));
    d[19] = fix(d[16] + d[17] + d[18]);
    take(d[20], individual ? k0.BS(5) : h0.BS(6));
    for (int i = 0; i < 3; ++i)
        take(d[size_t(21 + i)], individual ? k0.BS(23 + i) : h0.BS(63 + i));
    d[24] = fix(d[21] + d[22] + d[23]);
    take(d[25], individual ? k0.BS(28) : h0.BS(71));
    d[26] = CalcJikoShihon();

    take(d[27], individual ? k0.BS(26) : h0.BS(66));
    take(d[28], individual ? k0.BS(36) : h0.BS(84));
    const QString discounted = q.gQdtBunseki[0].WaribikiText();
    if (!discounted.isEmpty()) {
        if (const std::optional<double> v = qdtvalues::NumberOfText(discounted))
            d[29] = fix(*v);
    }
    if (!individual) {
        take(d[30], h0.BS(82));
        if (!alternative)
            take(d[32], h0.BS(83));
    }
    d[33] = fix(d[27] + d[28] + d[29] + d[30] + d[31] + d[32]);

    d[34] = fix(individual ? c.KojinPL[43] : c.HojinPL[44]);
    d[35] = fix(individual ? c.KojinPL[38] : c.HojinPL[39]);
    take(d[36], individual ? k0.BS(40) : h0.BS(90));

    if (!individual) {
        d[37] = fix(mdlDtFunction::GetGenkaItem(0)) + fix(c.Supp[6]) + fix(c.Supp[1]);
        d[38] = fix(mdlDtFunction::GetGenkaItem(3)) + fix(c.Supp[9]);
        d[39] = fix(d[1] - (fix(mdlDtFunction::GetGenkaItem(2)) + d[37] + d[38]));
    } else {
        d[37] = fix(c.KojinPL[3]);
        for (int i : {6, 1}) {
            if (const std::optional<double> v = fixOf(h0.Supp(i)))
                d[37] += *v;
        }
        d[38] = fix(c.KojinPL[6]);
        if (const std::optional<double> v = fixOf(h0.Supp(9)))
            d[38] += *v;
        d[39] = fix(d[1] - (fix(c.KojinPL[5]) + d[37] + d[38]));
    }
}

qint16 YOfA(double a, bool individual)
{
    const YTables &t = gYTables;
    const double y = mdlfunc::RoundOff(t.scale * a + (individual ? t.individualBase : t.corporateBase), 1)
                         .value_or(0);
    if (y > t.maximum)
        return qint16(t.maximum);
    if (y < 0)
        return 0;
    return qint16(y);
}

std::optional<MdlErrTrap::ErrorInfo> CalcY()
{
    const YTables &t = gYTables;
    const std::array<double, 41> &d = gKeieiJokyoData;
    std::array<double, 13> &in = gYIndicators;
    auto spec = [&t](int i) -> const YIndicator & { return t.indicators[size_t(i - 1)]; };

    const bool shortFirstPeriod = !mdlKansan::IsFullYear(0) && [] {
        const std::optional<double> kind = qdtvalues::NumberOfText(gQdtRecords.gQdtKessan[0].KessanKind());
        return kind && (*kind == 3 || *kind == 4);
    }();
    // An input or a ratio beyond the range of a Double is no value, and no Y can be made of it; held
    // to a bound it would pass for a figure of the statements.
    bool overflow = false;
    if (shortFirstPeriod) {
        for (int i = 1; i <= 12; ++i)
            in[size_t(i)] = spec(i).fixed;
    } else {
        overflow = !std::all_of(d.begin(), d.end(), [](double v) { return std::isfinite(v); });
        auto held = [&](int i, double value) {
            overflow = overflow || !std::isfinite(value);
            return bounded(value, spec(i));
        };
        auto ratio = [&](int i, bool computable, auto &&value) {
            in[size_t(i)] = computable ? held(i, value()) : spec(i).fallback;
        };
        const double sales = d[1];
        ratio(1, sales > 0, [&] { return 100 * d[0] / sales; });
        ratio(2, d[7] > 0, [&] { return 100 * d[2] / d[7]; });
        ratio(3, sales > 0, [&] { return 100 * d[15] / sales; });
        ratio(4, sales > 0, [&] { return (d[19] + d[20] - d[24] - d[25]) / (sales / 12); });
        ratio(5, sales + d[20] > 0, [&] { return 100 * (d[19] + d[20] - d[25]) / (sales + d[20]); });
        ratio(6, sales > 0, [&] { return d[19] < 0 ? spec(6).upper : d[19] / (sales / 12); });
        ratio(7, d[3] > 0, [&] { return 100 * d[26] / d[3]; });
        ratio(8, sales > 0, [&] { return d[33] < 0 ? spec(8).upper : d[33] / (sales / 12); });
        ratio(9, sales > 0, [&] { return 100 * (d[34] - d[35]) / sales; });
        // The equity ratios fall back to the bound the sign of the numerator points to.
        if (d[4] != 0) {
            in[10] = held(10, 100 * d[26] / d[4]);
            in[11] = d[26] + d[36] <= 0 ? spec(11).lower : held(11, 100 * (d[26] + d[36]) / d[4]);
        } else {
            in[10] = d[26] > 0 ? spec(10).upper : spec(10).lower;
            in[11] = d[26] <= 0 ? spec(11).lower : spec(11).upper;
        }
        if (d[8] != 0)
            in[12] = d[39] <= 0 ? spec(12).lower : held(12, 100 * d[39] / d[8]);
        else
            in[12] = d[39] <= 0 ? spec(12).lower : spec(12).upper;
    }

    if (overflow)
        return MdlErrTrap::MakeError(MdlErrTrap::errOverflow, QStringLiteral("mdlCalcP"));

    for (int f = 0; f < 4; ++f) {
        const std::array<double, 4> &w = t.factors[size_t(f)];
        gYFactors[size_t(f + 1)] = w[0] * in[size_t(3 * f + 1)] + w[1] * in[size_t(3 * f + 2)] +
                                   w[2] * in[size_t(3 * f + 3)] + w[3];
    }
    const double combined = t.aWeights[0] * gYFactors[1] + t.aWeights[1] * gYFactors[2] +
                            t.aWeights[2] * gYFactors[3] + t.aWeights[3] * gYFactors[4] + t.aWeights[4];
    if (!std::isfinite(combined))
        return MdlErrTrap::MakeError(MdlErrTrap::errOverflow, QStringLiteral("mdlCalcP"));
    gYValueA = mdlfunc::RoundOff(combined, 3).value_or(combined);
    gHyotenY = YOfA(gYValueA, isIndividual());
    return std::nullopt;
}

double CalcAvgKansei()
{
    const CalcProductOptions &o = gCalcProductOptions;
    if (o.KankoCalc == 0) {
        double sum = 0;
        for (int t = 0; t <= 31; ++t) {
            if (t >= 28 && t <= 30)
                continue;
            sum += roundBy(o.Fraction[0], (kansei(1, t) + kansei(2, t)) / 2);
        }
        return sum;
    }
    if (o.KankoCalc == 1)
        return roundBy(o.Fraction[0], (kansei(1, 32) + kansei(2, 32)) / 2);
    return 0;
}

double CalcAvgKanseiByGyoshu(int workType)
{
    const CalcProductOptions &o = gCalcProductOptions;
    if (gQdtRecords.gQdtShinsa[0].HeikinKind == 2) {
        const double a = roundBy(o.Fraction[0], (kansei(1, workType) + kansei(2, workType)) / 2);
        return roundBy(o.Fraction[1], (kansei(0, workType) + 2 * a) / 3);
    }
    return roundBy(o.Fraction[1], (kansei(0, workType) + kansei(1, workType)) / 2);
}

void CalcW()
{
    gWNensu = gWAnzen = gWKeiri = gWExtra = 0;
    gWFukushi = 0;
    const int method = gKeishinCalcWay;
    if (!hyotentable::LoadedFor(method))
        return;
    const HyotenTables &tables = gHyotenTables;
    const QdtShinsaData &shinsa = gQdtRecords.gQdtShinsa[0];

    // Years in business.
    assignByte(gWNensu, tables.Nensu[30].Score);
    for (int r = 0; r <= 29; ++r) {
        if (tables.Nensu[size_t(r)].Threshold <= shinsa.EigyoNensu()) {
            assignByte(gWNensu, tables.Nensu[size_t(r)].Score);
            break;
        }
    }

    // The average completed work that sets the size classes.
    const double average = shinsa.HeikinKind == 1
                               ? CalcAvgKanseiByGyoshu(32)
                               : roundBy(gCalcProductOptions.Fraction[1], (kansei(0, 32) + 2 * CalcAvgKansei()) / 3);

    // Work safety.
    size_t sizeClass = 7;
    for (size_t r = 0; r <= 6; ++r) {
        if (tables.Anzen[r].Threshold <= average) {
            sizeClass = r;
            break;
        }
    }
    const double deaths = (double(shinsa.Deaths(0)) + double(shinsa.Deaths(1))) / 2;
    const double injuries = (double(shinsa.Injuries(0)) + double(shinsa.Injuries(1))) / 20;
    const double accidents = mdlfunc::RoundOff(deaths, 3).value_or(deaths) +
                             mdlfunc::RoundOff(injuries, 3).value_or(injuries);
    assignByte(gWAnzen, tables.Anzen[8].Values[0]);
    for (size_t l = 6; l >= 1; --l) {
        if (accidents > tables.Anzen[sizeClass].Values[l]) {
            assignByte(gWAnzen, tables.Anzen[8].Values[l]);
            break;
        }
    }

    // Accounting staff.
    size_t keiriClass = 5;
    for (size_t r = 0; r <= 4; ++r) {
        if (tables.Keiri[r].Threshold <= average) {
            keiriClass = r;
            break;
        }
    }
    const double staff = shinsa.KeiriCounts(0) + 0.4 * shinsa.KeiriCounts(1);
    assignByte(gWKeiri, tables.Keiri[6].Values[5]);
    for (size_t k = 0; k <= 4; ++k) {
        const float needed = tables.Keiri[keiriClass].Values[k];
        if (staff >= needed && needed != -1) {
            assignByte(gWKeiri, tables.Keiri[6].Values[k]);
            break;
        }
    }

    // Labour welfare.
    double welfare = 0;
    for (size_t answer = 0; answer <= 6; ++answer) {
        const quint8 a = shinsa.RoudouFukushi[answer];
        if (answer == 2)
            welfare += double(tables.Fukushi[3][0]) * a;  // the number of unpaid-wage cases
        else if (a == 0)
            welfare += tables.Fukushi[answer + 1][1];
        else if (a == 1)
            welfare += tables.Fukushi[answer + 1][0];
    }
    if (welfare < 0)
        welfare = 0;
    gWFukushi = float(mdlfunc::RoundOff(welfare, 1).value_or(welfare));

    if (method != 0)
        gWExtra = gQdtRecords.gQdtWItems[3] >= 1 ? 3 : 0;

    double sum = double(gWNensu) + gWAnzen + gWKeiri + double(gWFukushi) + (method != 0 ? gWExtra : 0);
    sum = std::nearbyint(sum);
    if (!(sum >= 0 && sum <= 255))
        sum = 0;
    const int records = std::min<int>(hyotentable::WRecordCount(method), int(tables.W.size()));
    for (int r = 0; r < records; ++r) {
        if (tables.W[r].Sum == qint32(sum)) {
            gHyotenW = tables.W[r].Score;
            return;
        }
    }
}

CalcResult CalcKeisinKekka()
{
    CalcResult result;
    gHyotenY.reset();
    gHyotenW.reset();
    result.tables = mdlDataFileIOBasic::LoadHyotenTable();
    SetKeieiJokyoData();
    // Of a period without a single figure Y would be the score of nothing.
    if (PeriodHasFigures())
        result.yError = CalcY();
    CalcW();
    // Tables read before the file went away still give W: then the file's absence cost nothing, and
    // saying that W could not be computed would be wrong.
    if (gHyotenW && result.tables.status == mdlDataFileIOBasic::HyotenLoadResult::Missing)
        result.tables.status = mdlDataFileIOBasic::HyotenLoadResult::Loaded;
    return result;
}

}  // namespace mdlCalcP
