#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <span>

struct JVData;
struct JVKeieiData;
struct JVSyokuinData;

// The totals of 様式５ (共同企業体等調書). Each staff and management sheet holds six member
// columns; the 「⑥or計」 option decides whether the sixth column of the first sheets is the total of
// members ①-⑤ (the second sheets unused) or member ⑥ (the total of ①-⑪ then lives in the 計 column
// of the second sheets). Values are whole numbers kept as text; a total of zero is kept as "".
//
// Totals are summed in 64 bits: texts read from a file may each be as large as a 32-bit number, and
// 28 of them overflow 32 bits. A staff total above 9,999,999 is kept as 9,999,999, the most its cell
// takes; a management total likewise stops at 9,999,999,999.
namespace JVTotals {

constexpr int WorkTypes = 28;
constexpr int ClassCount = 3;   // １級, ２級, その他
constexpr int MemberCount = 6;  // member columns of a sheet
constexpr int SixthMember = 5;  // the 「⑥or計」 / 計 column
constexpr qint64 TotalCap = 9999999;
constexpr qint64 MemberCap = 99999;
constexpr qint64 KeieiCap = 9999999999LL;

// The option: on ("1") makes the sixth column of the first sheets the total of ①-⑤.
bool OptionOn(const JVData &jv);
void SetOption(JVData &jv, bool on);

// Class 0 １級, 1 ２級, 2 その他 of a staff row; an empty span outside.
std::span<QString> ClassValues(JVSyokuinData &row, int cls);
// Row 1 自己資本額, 2 職員数, 3 経営状況, 4 その他の評価項目 of a management sheet; empty outside.
std::span<QString> KeieiValues(JVKeieiData &sheet, int row);

// A staff text as the totals read it: its whole number; 0 for empty, non-numeric text or one beyond
// 32 bits.
qint64 StaffValue(const QString &text);
// A management text as the totals read it: its whole number; 0 for empty or non-numeric text.
qint64 KeieiValue(const QString &text);
// A total as kept: "" for 0, at most cap either way.
QString TotalText(qint64 sum, qint64 cap = TotalCap);

// The 計 row's value of one member column of a class: the sum over the 28 work types of the sheet.
void ColumnTotal(JVData &jv, int sheet, int cls, int member);
// The total column of one class and the row's 合計 for a work type, after an edit of that class on
// a sheet, by the option.
void RowRule(JVData &jv, int sheet, int workType, int cls);
// The 計 row's values of the total columns and of 合計 on the sheet that holds the totals.
void KeiRowTotals(JVData &jv);
// The sixth column of a management row (1-4) on the sheet that holds the totals.
void ManagementRule(JVData &jv, int row);

// Before the totals are computed again after the option changed: the sixth column and 合計 of the
// first staff sheet (its 計 row too) and the sixth column of the first management sheet emptied.
void ClearForOptionChange(JVData &jv);
// Every total of the report from the stored values.
void RecalcTotals(JVData &jv);

}  // namespace JVTotals
