#pragma once

#include <QList>
#include <QString>
#include <array>

class CDesignSheet;
struct KyokaGyoshuData;

// One printed row of the permit-date list: two permit dates with the initials of the work types
// granted on each, general (一般) and special (特定) apart, as "(土),(電)".
struct KyokaDateRow {
    std::array<QString, 2> Date;         // the date as the work type's record stores it
    std::array<QString, 2> IppanList;
    std::array<QString, 2> TokuteiList;
    bool operator==(const KyokaDateRow &) const = default;
};

namespace mdlDtFunction {

// The distinct permit dates of the work types that hold a permit, texts that are no date left out;
// of texts naming one date the first work type's text stays.
int CountPermitDates(const KyokaGyoshuData &permits);
// The n-th of them (from 1) in date order, "" past the last.
QString GetPermitDate(const KyokaGyoshuData &permits, int n);

// The permit-date rows, two dates per row in date order.
QList<KyokaDateRow> BuildKyokaRows(const KyokaGyoshuData &permits);
// Rebuilds gKyokaDateList from the current records.
void BuildKyokaList();

// Whether the sheet's first design page has a data field of the application form's 申請先 (item 12)
// or 申請先宛名 (item 19): such a sheet can print once per submission destination.
bool SheetHasDestinationItem(const CDesignSheet &sheet);

}  // namespace mdlDtFunction

// The permit-date rows of the current records, rebuilt before pages are counted and drawn.
extern QList<KyokaDateRow> gKyokaDateList;
