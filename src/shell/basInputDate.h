#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// Japanese-era dates. Dates typed by users are kept as text in the stored form "gggee年mm月dd日"
// (era name, era year of at least two digits, month, day: 平成16年04月01日, 令和100年01月01日 for
// 2118); the staff roster and the change table keep the short form "gee/mm/dd" (H16/04/01). This
// module is the one place that names a date by its era and that reads date text back; every date it
// writes, up to 9999-12-31, reads back as the same date.
namespace basInputDate {

struct Era {
    QString name;    // 平成
    QString letter;  // H
    QDate start;     // first day of the era
    int offset;      // western year = era year + offset
};

// Oldest first: 明治, 大正, 昭和, 平成, 令和.
const QList<Era> &EraTable();

// The era a date falls in; nullptr before 1868 (no era name can be given).
const Era *EraOfDate(const QDate &date);
// The name of the era of today (the program clock): the fixed era label of new dates.
QString TodaysEraName();
// The era a date kept in parts (year, month and day boxes) is shown and printed under: the one
// stored with it, else the era of today, under which the entry windows show a date with none.
QString EraOrTodays(const QString &storedEra, const QDate &today);
// The era with that name or letter (letters in either case); nullptr when there is none.
const Era *FindEra(const QString &nameOrLetter);
// The date's year counted in its own era (0 when it has none).
int EraYearOf(const QDate &date);

// "gggee年mm月dd日"; an empty text for an invalid date or one before 1868.
QString FormatEraDate(const QDate &date);
// "gee/mm/dd" with the era letter; an empty text as above.
QString FormatShortEraDate(const QDate &date);

// Reads date text. Accepted, in half or full width, surrounding blanks ignored:
//   the stored form and the kanji forms "平成16年4月1日" and "2004年4月1日";
//   an era name or letter before "ee/m/d" ("H16/4/1", "平成16/4/1");
//   era years of one or two digits, and of three or four for the era in force (令和100年1月1日);
//   "yyyy/m/d"; "yy/m/d" (00-29 → 2000-2029, 30-99 → 1930-1999); "m/d" (this year);
//   "-" in place of "/".
// Nothing else. "This year" comes from the program clock.
std::optional<QDate> ParseDate(const QString &text);
bool IsDate(const QString &text);

// The western year of an era year. eraLetter "H", "S", "T", "M" or "R" (compared exactly; callers
// upper-case it); any other text means no era: 1-35 平成 (昭和 when showaForShortYears), 36-64 昭和,
// 0 and below 2000 + y, 65 and above 1900 + y.
int EraYearToYear(int eraYear, const QString &eraLetter, bool showaForShortYears);

// Turns loose date input (an era letter, digit strings of one to eight characters, full-width
// characters, "." or "/", or any text ParseDate reads) into the stored form.
// Returns the stored form; an empty text when the text is empty or not a date; std::nullopt for the
// inputs that are rejected as malformed (a long digit string that gives no date, such as "999999"),
// after which callers keep the text as typed.
std::optional<QString> ConvertInputDate(const QString &text, bool monthDayOnly = false,
                                        bool showaForShortYears = false);

}  // namespace basInputDate
