#pragma once

#include "import/QdtRecords.h"

#include <array>
#include <optional>

// The imported statements of five fiscal periods converted to twelve-month bases: a period shorter
// than a year is topped up from the periods before it. The fiscal periods' dates come from the
// company's own records (gKessankiData), the statements from the import records.

// The statements of one period on a twelve-month basis; item numbers are those of the imported
// statement groups. Only corporate profit and loss 0-67, individual profit and loss 0-60, cost report
// 0-40 and supplementary cost items 0-20 are converted; the rest of the cells stay 0.
struct KansanData {
    std::array<double, 101> HojinPL{};
    std::array<double, 101> KojinPL{};
    std::array<double, 51> Cost{};
    std::array<double, 21> Supp{};
    std::optional<double> Extra;  // the extra amount of the applicant record; empty when none was entered
    bool operator==(const KansanData &) const = default;
};

// Periods 0-4, rebuilt by every calculation; memory only.
extern std::array<KansanData, 5> gKansanList;
// Months of fiscal periods 0-14 as last counted.
extern std::array<qint32, 15> gKikanMonths;

namespace mdlInitialize {
// Every converted amount of the five periods 0, the extra amounts empty.
void InitKansanData();
}  // namespace mdlInitialize

namespace mdlKansan {

// Months of period p: 12 for a period of more than 363 days or without valid dates; the months from
// its start to its end for period 0; for an earlier period the months from its start to the end of
// the period after it, less what that later period already counts. A count outside 0-12, or one that
// cannot be formed because the later period has no valid end date, is 12.
void GetKikanMonths(int p);
// The period's end lies more than 363 days after its start (false without valid dates).
bool IsFullYear(int p);
// Adds months of source period s (whole when months is all of it) into the converted statements of t.
// An amount that is no number adds nothing; a sum beyond a Double's range is no finite number either,
// so that no score is made of what the other periods gave.
void AddKansan(int t, int s, int months);
// Rounds by the sibling's setting KansanCalc, to a whole number: 0 away from zero, 1 toward zero,
// anything else halves away from zero; in decimal.
double RoundKansan(double value);
// Fills gKansanList: each of periods 0-4 gathers twelve months from itself and the periods before
// it; every amount then keeps three decimals.
void KansanAll();

}  // namespace mdlKansan

namespace mdlDtFunction {

// Cost item k (0 材料費, 1 労務費, 2 うち労務外注費, 3 外注費, 4 経費, 5 うち人件費, 6 完成工事原価) of
// converted period 0, with the change of the work-in-progress costs spread over the four cost items
// when the statement asks for it.
double GetGenkaItem(int k);

}  // namespace mdlDtFunction
