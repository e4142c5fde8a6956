#include "shell/InputDateDigits.h"

#include "shell/basInputDate.h"

namespace InputDateDigits {

namespace {

int value(const Digits &d, int box)
{
    return d[size_t(box)] < 0 ? 0 : d[size_t(box)];
}

// +1 or −1 within 0 … top, wrapping.
int wrap(int n, bool up, int top)
{
    if (up)
        return n >= top ? 0 : n + 1;
    return n <= 0 ? top : n - 1;
}

}  // namespace

bool Allowed(int box, QChar c)
{
    if (c < u'0' || c > u'9')
        return false;
    const int n = c.unicode() - u'0';
    switch (box) {
    case MonthTens: return n <= 1;
    case DayTens: return n <= 3;
    default: return box >= 0 && box < BoxCount;
    }
}

void Step(Digits &d, int box, bool up)
{
    if (box < 0 || box >= BoxCount)
        return;
    int &digit = d[size_t(box)];
    const int n = value(d, box);
    switch (box) {
    case MonthTens:
        digit = n == 0 ? 1 : 0;
        if (digit == 1 && d[MonthUnits] > 2)
            d[MonthUnits] = 0;
        break;
    case MonthUnits:
        digit = wrap(n, up, value(d, MonthTens) == 1 ? 2 : 9);
        break;
    case DayTens:
        digit = wrap(n, up, 3);
        if (digit == 3 && d[DayUnits] > 1)
            d[DayUnits] = 0;
        break;
    case DayUnits:
        digit = wrap(n, up, value(d, DayTens) == 3 ? 1 : 9);
        break;
    default:
        // A long era year's tens (令和100年 shows 10) steps on by one; only 9 and 0 wrap.
        digit = n > 9 ? n + (up ? 1 : -1) : wrap(n, up, 9);
        break;
    }
}

Digits FromDate(const QDate &date)
{
    const int year = basInputDate::EraYearOf(date);
    const int month = date.isValid() ? date.month() : 0;
    const int day = date.isValid() ? date.day() : 0;
    return {year / 10, year % 10, month / 10, month % 10, day / 10, day % 10};
}

int Pair(const Digits &d, int firstBox)
{
    QString text;
    for (int box : {firstBox, firstBox + 1})
        if (box >= 0 && box < BoxCount && d[size_t(box)] >= 0)
            text += QString::number(d[size_t(box)]);
    return text.isEmpty() ? 0 : text.toInt();
}

QDate Compose(int year, int month, int day)
{
    // Whole months first (carrying into the years), then the days from the first of that month.
    const int monthIndex = year * 12 + (month - 1);
    const int y = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    const int m = monthIndex - y * 12 + 1;
    if (y < 1 || y > 9999)
        return QDate();
    const QDate date = QDate(y, m, 1).addDays(qint64(day) - 1);
    return date.isValid() && date.year() >= 1 && date.year() <= 9999 ? date : QDate();
}

Confirmed Confirm(const Digits &digits, const basInputDate::Era *era, int currentYear)
{
    const int eraYear = Pair(digits, YearTens);
    const int year = era ? eraYear + era->offset : currentYear;
    Confirmed result;
    result.date = Compose(year, Pair(digits, MonthTens), Pair(digits, DayTens));
    if (result.date.isValid()) {
        result.eraYear = basInputDate::EraYearOf(result.date);
        result.month = result.date.month();
        result.day = result.date.day();
        result.westernYear = result.date.year();
    }
    return result;
}

}  // namespace InputDateDigits
