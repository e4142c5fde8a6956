#include "print/data/mdlDtFunction.h"

#include "data/RecordSet.h"
#include "layout/CDesignSheet.h"
#include "resources/StringTable.h"
#include "shell/basInputDate.h"

#include <algorithm>
#include <vector>

QList<KyokaDateRow> gKyokaDateList;

namespace mdlDtFunction {

namespace {

constexpr int kWorkTypes = 28;

struct PermitDate {
    QDate date;
    QString text;
};

// Distinct dates in date order, each with the text of the first work type that has it.
std::vector<PermitDate> permitDates(const KyokaGyoshuData &permits)
{
    std::vector<PermitDate> dates;
    for (int i = 0; i < kWorkTypes; ++i) {
        if (permits.Kind[i] <= 0)
            continue;
        const auto date = basInputDate::ParseDate(permits.Date[i]);
        if (!date)
            continue;
        const bool seen = std::any_of(dates.begin(), dates.end(), [&](const PermitDate &d) { return d.date == *date; });
        if (!seen)
            dates.push_back({*date, permits.Date[i]});
    }
    std::stable_sort(dates.begin(), dates.end(), [](const PermitDate &a, const PermitDate &b) { return a.date < b.date; });
    return dates;
}

}  // namespace

int CountPermitDates(const KyokaGyoshuData &permits)
{
    return static_cast<int>(permitDates(permits).size());
}

QString GetPermitDate(const KyokaGyoshuData &permits, int n)
{
    const auto dates = permitDates(permits);
    if (n < 1 || n > static_cast<int>(dates.size()))
        return QString();
    return dates[n - 1].text;
}

QList<KyokaDateRow> BuildKyokaRows(const KyokaGyoshuData &permits)
{
    const QString initials = LoadResString(290);
    const auto dates = permitDates(permits);
    QList<KyokaDateRow> rows;
    for (size_t j = 0; j < dates.size(); ++j) {
        if (j % 2 == 0)
            rows.append(KyokaDateRow());
        KyokaDateRow &row = rows.last();
        const int c = static_cast<int>(j % 2);
        row.Date[c] = dates[j].text;
        QString ippan, tokutei;
        for (int k = 0; k < kWorkTypes; ++k) {
            if (basInputDate::ParseDate(permits.Date[k]) != dates[j].date)
                continue;
            QString initial = k < initials.size() ? QString(initials.at(k)) : QString();
            // しゅんせつ has a two-character initial; the string holds only its first character.
            if (k == 13)
                initial += QStringLiteral("ゅ");
            const QString piece = QLatin1Char('(') + initial + QStringLiteral("),");
            if (permits.Kind[k] == 1)
                ippan += piece;
            else if (permits.Kind[k] == 2)
                tokutei += piece;
        }
        ippan.chop(ippan.endsWith(QLatin1Char(',')) ? 1 : 0);
        tokutei.chop(tokutei.endsWith(QLatin1Char(',')) ? 1 : 0);
        row.IppanList[c] = ippan;
        row.TokuteiList[c] = tokutei;
    }
    return rows;
}

void BuildKyokaList()
{
    gKyokaDateList = BuildKyokaRows(gKyokaGyoshuData);
}

bool SheetHasDestinationItem(const CDesignSheet &sheet)
{
    const auto page = sheet.DPages ? sheet.DPages->Item(1) : nullptr;
    if (!page || !page->Datas)
        return false;
    for (const auto &d : *page->Datas) {
        if (d && d->shNo == 0 && (d->DtNo == 12 || d->DtNo == 19))
            return true;
    }
    return false;
}

}  // namespace mdlDtFunction
