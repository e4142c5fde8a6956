#pragma once

#include "import/HyotenTable.h"
#include "shell/MdlErrTrap.h"

#include <array>
#include <optional>

// The review scores recomputed from the imported sibling data: Y, the management-condition score
// from twelve financial indicators of the period under review, and W, the score of the other review
// items (years in business, work safety, accounting staff, labour welfare). The joint-venture items
// of the import take both.

// The scores of the last calculation; empty when it could not compute them (a failed Y, a W sum that
// no table record holds, no tables for the method), so that no earlier company's score is passed on.
extern std::optional<qint16> gHyotenY;
extern std::optional<qint16> gHyotenW;

namespace mdlCalcP {

// One financial indicator of Y: its bounds, the value it takes when it cannot be computed, and the
// value it takes for a short first period.
struct YIndicator {
    double lower = 0;
    double upper = 0;
    double fallback = 0;
    double fixed = 0;
};

// The constants of Y: indicators 1-12 (index 0-11), the four factors (three or four weights and a
// constant each, over indicators 3f+1 … 3f+3), the weights of the combined value A and the scale.
struct YTables {
    std::array<YIndicator, 12> indicators{};
    std::array<std::array<double, 4>, 4> factors{};  // three weights, then the constant
    std::array<double, 5> aWeights{};                // F1-F4, then the constant
    double scale = 0;
    double corporateBase = 0;
    double individualBase = 0;
    double maximum = 0;
};

// Prepares the constants of Y; called once at start-up. Never fails.
void InitYTables();
const YTables &Tables();

// Working values of the last calculation.
extern std::array<double, 41> gKeieiJokyoData;   // the financial inputs 0-40
extern std::array<double, 13> gYIndicators;      // 1-12
extern std::array<double, 5> gYFactors;          // F1-F4 at 1-4
extern double gYValueA;
extern quint8 gWNensu;
extern quint8 gWAnzen;
extern quint8 gWKeiri;
extern float gWFukushi;
extern quint8 gWExtra;

struct CalcResult {
    mdlDataFileIOBasic::HyotenLoadResult tables;  // the table load of this calculation
    std::optional<MdlErrTrap::ErrorInfo> yError;   // Y could not be computed
};

// The whole calculation: the tables, the inputs, Y and W; no Y for a period without figures. The
// caller shows what the result reports.
CalcResult CalcKeisinKekka();

void SetKeieiJokyoData();
// Total capital of period 0 or 1; kind 0 means the applicant's kind (2 individual, else corporation).
double CalcSoShihon(int periodOffset, int kind);
// The applicant's equity amount of period 0 (an empty item counts 0; beyond a Double's range it is
// no finite number).
double CalcJikoShihon();
// Whether the statements of period 0 (either kind's, their supplementary sheets, the alternative
// statements when the period has them) hold a single amount. Without one there is no Y and no equity.
bool PeriodHasFigures();
// Whether an equity amount is one the joint-venture sheet's equity cell holds: a finite number of at
// most ten digits either way.
bool HeldAsEquity(double amount);
// The equity amount as computed for the import: nothing for a period without figures or for an
// amount that is no finite number. Whether the equity cell holds it is HeldAsEquity's question.
std::optional<double> JikoShihon();
// The change of provisions from period 1 to period 0.
double CalcHikiateZougen();
// Y into gHyotenY; on failure (an input or a ratio beyond a Double's range among them) gHyotenY
// stays empty and the error is returned.
std::optional<MdlErrTrap::ErrorInfo> CalcY();
// Y of a combined value A: 215.3 × A (to two decimals) plus the base of the kind, whole, within 0-1430.
qint16 YOfA(double a, bool individual);
double CalcAvgKansei();
double CalcAvgKanseiByGyoshu(int workType);
// W into gHyotenW, when the tables of the method are loaded and hold the W sum.
void CalcW();

}  // namespace mdlCalcP
