#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Reading the dates that the records keep as text, for printing: "gggee年mm月dd日" (company profile,
// fiscal periods, permits) and the era letter with "/" ("H19/09/28": staff roster, change table,
// annex). The era of a date is told by the calendar, so a date from 2019-05-01 on is 令和 whatever
// era it was written with.
namespace EraText {

struct Era {
    QString name;   // 明治 … 令和
    QChar letter;   // M, T, S, H, R
    QDate start;    // first day of the era
};

// The era of a date; nothing before 明治.
std::optional<Era> eraOf(const QDate &date);
// The western year of an era year, by era name ("平成") or letter (either case, either width).
std::optional<int> westernYear(const QString &eraNameOrLetter, int eraYear);

// The date a stored text names, or nothing for the empty text and for any text that is not a date.
std::optional<QDate> parseStoredDate(const QString &text);

}  // namespace EraText
