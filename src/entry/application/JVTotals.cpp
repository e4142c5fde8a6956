#include "entry/application/JVTotals.h"

#include "data/Records.h"
#include "shell/MdlMainHelpers.h"

#include <algorithm>
#include <cmath>

namespace JVTotals {

namespace {

bool validSheet(int sheet) { return sheet == 0 || sheet == 1; }
bool validWorkType(int t) { return t >= 0 && t < WorkTypes; }

qint64 memberSum(JVData &jv, int sheet, int workType, int cls, int lastMember)
{
    const std::span<QString> values = ClassValues(jv.SyokuinAt(sheet, workType), cls);
    qint64 sum = 0;
    for (int k = 0; k <= lastMember && size_t(k) < values.size(); ++k)
        sum += StaffValue(values[size_t(k)]);
    return sum;
}

}  // namespace

bool OptionOn(const JVData &jv) { return jv.Syokuin[0].Spare[0] == QLatin1String("1"); }

void SetOption(JVData &jv, bool on) { jv.Syokuin[0].Spare[0] = on ? QStringLiteral("1") : QStringLiteral("0"); }

std::span<QString> ClassValues(JVSyokuinData &row, int cls)
{
    switch (cls) {
    case 0: return row.Kyu1;
    case 1: return row.Kyu2;
    case 2: return row.Sonota;
    default: return {};
    }
}

std::span<QString> KeieiValues(JVKeieiData &sheet, int row)
{
    switch (row) {
    case 1: return sheet.Jikoshihon;
    case 2: return sheet.Syokuinsu;
    case 3: return sheet.Keiei;
    case 4: return sheet.Sonota;
    default: return {};
    }
}

qint64 StaffValue(const QString &text) { return MdlMain::TextToLong(text); }

qint64 KeieiValue(const QString &text)
{
    const std::optional<double> value = MdlMain::TextToNumber(text);
    if (!value)
        return 0;
    // Far beyond any cell's range; only a damaged file holds such a text.
    const double rounded = std::nearbyint(*value);
    if (std::fabs(rounded) > 1e15)
        return 0;
    return qint64(rounded);
}

QString TotalText(qint64 sum, qint64 cap)
{
    const qint64 kept = std::clamp(sum, -cap, cap);
    return kept == 0 ? QString() : QString::number(kept);
}

void ColumnTotal(JVData &jv, int sheet, int cls, int member)
{
    if (!validSheet(sheet) || member < 0 || member >= MemberCount)
        return;
    const std::span<QString> total = ClassValues(jv.SyokuinTotal[size_t(sheet)], cls);
    if (total.empty())
        return;
    qint64 sum = 0;
    for (int t = 0; t < WorkTypes; ++t)
        sum += StaffValue(ClassValues(jv.SyokuinAt(sheet, t), cls)[size_t(member)]);
    // A computed total of the 計 row is the column's sum under a member as under 「⑥or計」; only a
    // value typed or pasted into the row is held to its cell's cap.
    total[size_t(member)] = TotalText(sum);
}

void RowRule(JVData &jv, int sheet, int workType, int cls)
{
    if (!validSheet(sheet) || !validWorkType(workType) || cls < 0 || cls >= ClassCount)
        return;
    const bool on = OptionOn(jv);
    // With the option on, the first sheet totals itself; every other case totals into the second.
    const int target = on && sheet == 0 ? 0 : 1;
    JVSyokuinData &row = jv.SyokuinAt(target, workType);
    auto rowSum = [&](int c) {
        if (on && sheet == 0)
            return memberSum(jv, 0, workType, c, SixthMember - 1);
        if (on)
            return memberSum(jv, 0, workType, c, SixthMember - 1) + memberSum(jv, 1, workType, c, SixthMember - 1);
        return memberSum(jv, 0, workType, c, SixthMember) + memberSum(jv, 1, workType, c, SixthMember - 1);
    };
    ClassValues(row, cls)[SixthMember] = TotalText(rowSum(cls));
    qint64 all = 0;
    for (int c = 0; c < ClassCount; ++c)
        all += rowSum(c);
    row.Total = TotalText(all);
}

void KeiRowTotals(JVData &jv)
{
    const int z = OptionOn(jv) ? 0 : 1;
    JVSyokuinData &kei = jv.SyokuinTotal[size_t(z)];
    for (int c = 0; c < ClassCount; ++c) {
        qint64 sum = 0;
        for (int t = 0; t < WorkTypes; ++t)
            sum += StaffValue(ClassValues(jv.SyokuinAt(z, t), c)[SixthMember]);
        ClassValues(kei, c)[SixthMember] = TotalText(sum);
    }
    qint64 all = 0;
    for (int t = 0; t < WorkTypes; ++t)
        all += StaffValue(jv.SyokuinAt(z, t).Total);
    kei.Total = TotalText(all);
}

void ManagementRule(JVData &jv, int row)
{
    if (row < 1 || row > 4)
        return;
    const std::span<QString> first = KeieiValues(jv.Keiei[0], row);
    const std::span<QString> second = KeieiValues(jv.Keiei[1], row);
    qint64 sum = 0;
    if (OptionOn(jv)) {
        for (int k = 0; k < SixthMember; ++k)
            sum += KeieiValue(first[size_t(k)]);
        first[SixthMember] = TotalText(sum, KeieiCap);
        return;
    }
    for (int k = 0; k <= SixthMember; ++k)
        sum += KeieiValue(first[size_t(k)]);
    for (int k = 0; k < SixthMember; ++k)
        sum += KeieiValue(second[size_t(k)]);
    second[SixthMember] = TotalText(sum, KeieiCap);
}

void ClearForOptionChange(JVData &jv)
{
    auto clear = [](JVSyokuinData &row) {
        for (int c = 0; c < ClassCount; ++c)
            ClassValues(row, c)[SixthMember].clear();
        row.Total.clear();
    };
    for (int t = 0; t < WorkTypes; ++t)
        clear(jv.SyokuinAt(0, t));
    clear(jv.SyokuinTotal[0]);
    for (int row = 1; row <= 4; ++row)
        KeieiValues(jv.Keiei[0], row)[SixthMember].clear();
}

void RecalcTotals(JVData &jv)
{
    for (int c = 0; c < ClassCount; ++c)
        for (int member = 0; member < SixthMember; ++member)
            ColumnTotal(jv, 0, c, member);
    for (int t = 0; t < WorkTypes; ++t)
        for (int c = 0; c < ClassCount; ++c)
            RowRule(jv, 0, t, c);
    KeiRowTotals(jv);
    for (int row = 1; row <= 4; ++row)
        ManagementRule(jv, row);
}

}  // namespace JVTotals
