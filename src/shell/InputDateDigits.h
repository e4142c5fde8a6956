#pragma once

#include <QDate>
#include <QString>
#include <array>

namespace basInputDate {
struct Era;
}

// The digit rules of the date dialog: six one-digit boxes (era-year tens and units, month tens and
// units, day tens and units), the digits each box takes, the spin steps, and the date the boxes make.
// The era-year tens box holds every digit above the units, so that an era year past 99 (令和100年 is
// 2118) is shown and confirmed whole: its number is then 10 or more.
namespace InputDateDigits {

constexpr int BoxCount = 6;
enum Box : int { YearTens = 0, YearUnits, MonthTens, MonthUnits, DayTens, DayUnits };

// Each box's number (a digit but for a long era year's tens), −1 for an empty box.
using Digits = std::array<int, BoxCount>;

// Whether a typed character goes into the box: month tens 0-1, day tens 0-3, every other box 0-9.
bool Allowed(int box, QChar c);

// One step of a box up or down. An empty box counts as 0. The era-year boxes wrap between 9 and 0
// (a tens above 9 steps by one either way). Month and day tens keep the units within what a month
// or day can have: month tens becoming 1 turns a units digit above 2 into 0, day tens becoming 3 one
// above 1.
void Step(Digits &digits, int box, bool up);

// The boxes for a date: its year in its own era (0 before 明治), month and day.
Digits FromDate(const QDate &date);

// The number of two boxes read together as the text they show ("", "5", "15"); an empty pair is 0.
int Pair(const Digits &digits, int firstBox);

// The calendar date of year, month and day with overflow carried both ways: month 13 is January of
// the next year, day 0 the last day of the month before. An invalid date when the year leaves 1-9999.
QDate Compose(int year, int month, int day);

struct Confirmed {
    QDate date;
    int eraYear = 0;  // in the date's own era
    int month = 0;
    int day = 0;
    int westernYear = 0;
};

// The date the boxes make: the era year counted in era, or, without an era (month and day only), the
// given current year.
Confirmed Confirm(const Digits &digits, const basInputDate::Era *era, int currentYear);

}  // namespace InputDateDigits
