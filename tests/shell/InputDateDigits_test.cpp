#include "shell/InputDateDigits.h"

#include "shell/basInputDate.h"

#include <gtest/gtest.h>

using namespace InputDateDigits;

TEST(InputDateDigits, EachBoxTakesItsDigits)
{
    const struct {
        int box;
        const char *allowed;
    } cases[] = {{YearTens, "0123456789"}, {YearUnits, "0123456789"}, {MonthTens, "01"},
                 {MonthUnits, "0123456789"}, {DayTens, "0123"},       {DayUnits, "0123456789"}};
    for (const auto &c : cases) {
        for (char d = '0'; d <= '9'; ++d)
            EXPECT_EQ(Allowed(c.box, QChar(d)), QByteArray(c.allowed).contains(d)) << c.box << " " << d;
        EXPECT_FALSE(Allowed(c.box, u'a'));
        EXPECT_FALSE(Allowed(c.box, QChar(0xFF11)));  // full-width 1
    }
}

TEST(InputDateDigits, StepTable)
{
    struct Case {
        Digits before;
        int box;
        bool up;
        Digits after;
    } cases[] = {
        // era year: plain wrapping digits
        {{9, 9, 0, 1, 0, 1}, YearUnits, true, {9, 0, 0, 1, 0, 1}},
        {{0, 0, 0, 1, 0, 1}, YearTens, false, {9, 0, 0, 1, 0, 1}},
        // month tens toggles 0 ↔ 1 either way; becoming 1 pulls units above 2 to 0
        {{0, 1, 1, 5, 0, 1}, MonthTens, true, {0, 1, 0, 5, 0, 1}},
        {{0, 1, 0, 5, 0, 1}, MonthTens, false, {0, 1, 1, 0, 0, 1}},
        {{0, 1, 0, 2, 0, 1}, MonthTens, true, {0, 1, 1, 2, 0, 1}},
        {{0, 1, -1, 3, 0, 1}, MonthTens, true, {0, 1, 1, 0, 0, 1}},
        // month units within 10-12 or 0-9
        {{0, 1, 1, 2, 0, 1}, MonthUnits, true, {0, 1, 1, 0, 0, 1}},
        {{0, 1, 1, 0, 0, 1}, MonthUnits, false, {0, 1, 1, 2, 0, 1}},
        {{0, 1, 0, 9, 0, 1}, MonthUnits, true, {0, 1, 0, 0, 0, 1}},
        {{0, 1, 0, 0, 0, 1}, MonthUnits, false, {0, 1, 0, 9, 0, 1}},
        // day tens 0-3; reaching 3 pulls units above 1 to 0
        {{0, 1, 0, 1, 2, 5}, DayTens, true, {0, 1, 0, 1, 3, 0}},
        {{0, 1, 0, 1, 3, 1}, DayTens, true, {0, 1, 0, 1, 0, 1}},
        {{0, 1, 0, 1, 0, 9}, DayTens, false, {0, 1, 0, 1, 3, 0}},
        {{0, 1, 0, 1, 2, 9}, DayTens, false, {0, 1, 0, 1, 1, 9}},
        // day units within 30-31 or 0-9
        {{0, 1, 0, 1, 3, 1}, DayUnits, true, {0, 1, 0, 1, 3, 0}},
        {{0, 1, 0, 1, 3, 0}, DayUnits, false, {0, 1, 0, 1, 3, 1}},
        {{0, 1, 0, 1, 2, 9}, DayUnits, true, {0, 1, 0, 1, 2, 0}},
        // an empty box counts as 0
        {{-1, 1, 0, 1, 0, 1}, YearTens, true, {1, 1, 0, 1, 0, 1}},
        // a long era year's tens steps by one; below 10 it wraps as before
        {{10, 0, 0, 1, 0, 1}, YearTens, true, {11, 0, 0, 1, 0, 1}},
        {{10, 0, 0, 1, 0, 1}, YearTens, false, {9, 0, 0, 1, 0, 1}},
        {{9, 9, 0, 1, 0, 1}, YearTens, true, {0, 9, 0, 1, 0, 1}},
    };
    for (const Case &c : cases) {
        Digits d = c.before;
        Step(d, c.box, c.up);
        EXPECT_EQ(d, c.after) << "box " << c.box << (c.up ? " up" : " down");
    }
}

TEST(InputDateDigits, ConfirmCarriesOverflowAndNamesTheEra)
{
    const basInputDate::Era *heisei = basInputDate::FindEra(QStringLiteral("H"));
    const Confirmed feb30 = Confirm({0, 1, 0, 2, 3, 0}, heisei, 2026);
    EXPECT_EQ(feb30.date, QDate(1989, 3, 2));
    EXPECT_EQ(feb30.eraYear, 1);
    EXPECT_EQ(feb30.month, 3);
    EXPECT_EQ(feb30.day, 2);
    EXPECT_EQ(feb30.westernYear, 1989);

    // 平成31年05月01日 is a 令和 date: the era year is counted in its own era.
    const Confirmed reiwa = Confirm({3, 1, 0, 5, 0, 1}, heisei, 2026);
    EXPECT_EQ(reiwa.date, QDate(2019, 5, 1));
    EXPECT_EQ(reiwa.eraYear, 1);

    // Month and day only: the given year.
    EXPECT_EQ(Confirm({-1, -1, 1, 2, 3, 1}, nullptr, 2026).date, QDate(2026, 12, 31));

    EXPECT_EQ(Compose(2026, 13, 1), QDate(2027, 1, 1));
    EXPECT_EQ(Compose(2026, 3, 0), QDate(2026, 2, 28));
    EXPECT_EQ(Compose(2026, 4, 31), QDate(2026, 5, 1));
    EXPECT_EQ(Compose(2026, 0, 0), QDate(2025, 11, 30));
    EXPECT_FALSE(Compose(0, 1, 1).isValid());

    // Pairs read as the text they show: a lone tens digit is its own number.
    EXPECT_EQ(Pair({1, -1, 0, 0, 0, 0}, YearTens), 1);
    EXPECT_EQ(Pair({-1, -1, 0, 0, 0, 0}, YearTens), 0);
    EXPECT_EQ(FromDate(QDate(1989, 1, 8)), (Digits{0, 1, 0, 1, 0, 8}));
}

TEST(InputDateDigits, EraYearsPastNinetyNineKeepEveryDigit)
{
    const basInputDate::Era *reiwa = basInputDate::FindEra(QStringLiteral("R"));
    const struct {
        QDate date;
        Digits digits;
        int eraYear;
    } cases[] = {
        {QDate(2117, 12, 31), {9, 9, 1, 2, 3, 1}, 99},
        {QDate(2118, 1, 1), {10, 0, 0, 1, 0, 1}, 100},
        {QDate(9999, 12, 31), {798, 1, 1, 2, 3, 1}, 7981},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FromDate(c.date), c.digits) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(Pair(c.digits, YearTens), c.eraYear);
        const Confirmed back = Confirm(c.digits, reiwa, 2026);
        EXPECT_EQ(back.date, c.date);
        EXPECT_EQ(back.eraYear, c.eraYear);
    }
    // 令和99年12月32日 carries into 2118; one day past 9999-12-31 is no date.
    EXPECT_EQ(Confirm({9, 9, 1, 2, 3, 2}, reiwa, 2026).date, QDate(2118, 1, 1));
    EXPECT_FALSE(Confirm({798, 1, 1, 2, 3, 2}, reiwa, 2026).date.isValid());
}
