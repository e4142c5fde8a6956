#include "shell/basInputDate.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>
#include <optional>

using namespace basInputDate;

namespace {

// "Today" for every test here: 15 June 2026 (令和8年).
platform::clock::ScopedFixedClock fixedToday()
{
    return platform::clock::ScopedFixedClock(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
}

struct ConvertCase {
    const char *input;
    bool monthDayOnly;
    bool showa;
    std::optional<const char *> expected;  // std::nullopt: rejected as malformed
};

const std::optional<const char *> kInvalid = std::nullopt;

}  // namespace

TEST(basInputDate, ConvertInputDateTable)
{
    const auto clock = fixedToday();
    const ConvertCase cases[] = {
        // Read whole by the date grammar.
        {"2004/4/1", false, false, "平成16年04月01日"},
        {"2004.4.1", false, false, "平成16年04月01日"},
        {"平成16年4月1日", false, false, "平成16年04月01日"},
        {"2004-4-1", false, false, "平成16年04月01日"},
        {"16/4/1", false, false, "平成28年04月01日"},
        {"4/1", false, false, "令和08年04月01日"},
        {"２００４／４／１", false, false, "平成16年04月01日"},
        {"令和8年4月1日", false, false, "令和08年04月01日"},
        {"R8/4/1", false, false, "令和08年04月01日"},
        // Digit strings by length.
        {"20040401", false, false, "平成16年04月01日"},
        {"160401", false, false, "平成16年04月01日"},
        {"640107", false, false, "昭和64年01月07日"},
        {"S640107", false, false, "昭和64年01月07日"},
        {"S350101", false, false, "昭和35年01月01日"},
        {"300101", false, false, "平成30年01月01日"},
        {"300101", false, true, "昭和30年01月01日"},
        {"650101", false, false, "昭和40年01月01日"},
        {"000101", false, false, "平成12年01月01日"},
        {"1604", false, false, "平成16年04月01日"},
        {"3004", false, true, "平成30年04月01日"},
        {"1230", false, false, "平成12年12月30日"},
        {"412", false, false, "平成04年12月01日"},
        {"194", false, false, "平成19年04月01日"},
        {"13", false, false, "平成01年03月01日"},
        {"10", false, false, "令和08年10月01日"},
        {"4", false, false, "令和08年04月01日"},
        {"１６０４０１", false, false, "平成16年04月01日"},
        // 令和 by its letter, in either case and width; dates past an era's end take the next era.
        {"R080401", false, false, "令和08年04月01日"},
        {"r080401", false, false, "令和08年04月01日"},
        {"ｒ０８０４０１", false, false, "令和08年04月01日"},
        {"H310430", false, false, "平成31年04月30日"},
        {"H310501", false, false, "令和01年05月01日"},
        // Month and day only: the current year.
        {"0401", true, false, "令和08年04月01日"},
        {"41", true, false, "令和08年04月01日"},
        {"1", true, false, "令和08年01月01日"},
        {"1332", true, false, ""},
        // Not dates.
        {"", false, false, ""},
        {"ABC", false, false, ""},
        {"1.2.3.4", false, false, ""},
        {"20", false, false, ""},
        {"00", false, false, ""},
        {"0", false, false, ""},
        {"990", false, false, ""},
        {"平成160401", false, false, ""},
        {"H", false, false, ""},
        // Malformed: no reading of the digits gives a date.
        {"999999", false, false, kInvalid},
        {"99999", false, false, kInvalid},
        {"9900", false, false, kInvalid},
        {"9999", false, false, "平成11年09月09日"},
        {"12345678901", false, false, kInvalid},
    };
    for (const ConvertCase &c : cases) {
        const auto result = ConvertInputDate(QString::fromUtf8(c.input), c.monthDayOnly, c.showa);
        if (!c.expected) {
            EXPECT_FALSE(result.has_value()) << c.input << " gave " << result.value_or(QString()).toStdString();
        } else {
            ASSERT_TRUE(result.has_value()) << c.input;
            EXPECT_EQ(*result, QString::fromUtf8(*c.expected)) << c.input;
        }
    }
}

TEST(basInputDate, CurrentYearFollowsTheClock)
{
    platform::clock::ScopedFixedClock clock(QDateTime(QDate(2018, 3, 1), QTime(9, 0)));
    EXPECT_EQ(ConvertInputDate(QStringLiteral("10")).value(), QStringLiteral("平成30年10月01日"));
    EXPECT_EQ(ConvertInputDate(QStringLiteral("5/1")).value(), QStringLiteral("平成30年05月01日"));
}

// A date kept in parts is shown and printed under the era stored with it, else the era of today.
TEST(basInputDate, ADateInPartsTakesItsStoredEraElseTodays)
{
    EXPECT_EQ(EraOrTodays(QStringLiteral("平成"), QDate(2026, 4, 1)), QStringLiteral("平成"));
    EXPECT_EQ(EraOrTodays(QString(), QDate(2026, 4, 1)), QStringLiteral("令和"));
    EXPECT_EQ(EraOrTodays(QString(), QDate(2019, 4, 30)), QStringLiteral("平成"));
    EXPECT_EQ(EraOrTodays(QString(), QDate(2019, 5, 1)), QStringLiteral("令和"));
    platform::clock::ScopedFixedClock clock(QDateTime(QDate(2019, 4, 30), QTime(9, 0)));
    EXPECT_EQ(TodaysEraName(), QStringLiteral("平成"));
}

TEST(basInputDate, EraYearToYear)
{
    struct Case {
        int y;
        const char *era;
        bool showa;
        int expected;
    } cases[] = {
        {16, "H", false, 2004}, {8, "R", false, 2026}, {1, "R", false, 2019}, {64, "S", false, 1989},
        {1, "T", false, 1912},  {45, "M", false, 1912}, {35, "", false, 2023}, {35, "", true, 1960},
        {1, "", false, 1989},   {36, "", false, 1961}, {36, "", true, 1961},  {64, "", false, 1989},
        {65, "", false, 1965},  {99, "", false, 1999}, {0, "", false, 2000},  {-1, "", false, 1999},
        // The letter is compared exactly: a lower-case letter counts as no era.
        {40, "h", false, 1965},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EraYearToYear(c.y, QString::fromLatin1(c.era), c.showa), c.expected) << c.y << c.era;
}

TEST(basInputDate, FormatsByTheEraOfTheDate)
{
    const struct {
        QDate date;
        const char *stored;
        const char *shortForm;
    } cases[] = {
        {QDate(2019, 4, 30), "平成31年04月30日", "H31/04/30"},
        {QDate(2019, 5, 1), "令和01年05月01日", "R01/05/01"},
        {QDate(2026, 4, 1), "令和08年04月01日", "R08/04/01"},
        {QDate(1989, 1, 7), "昭和64年01月07日", "S64/01/07"},
        {QDate(1989, 1, 8), "平成01年01月08日", "H01/01/08"},
        {QDate(1926, 12, 24), "大正15年12月24日", "T15/12/24"},
        {QDate(1926, 12, 25), "昭和01年12月25日", "S01/12/25"},
        {QDate(1912, 7, 29), "明治45年07月29日", "M45/07/29"},
        {QDate(1868, 9, 8), "明治01年09月08日", "M01/09/08"},
        {QDate(1867, 12, 31), "", ""},
        {QDate(), "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FormatEraDate(c.date), QString::fromUtf8(c.stored)) << c.stored;
        EXPECT_EQ(FormatShortEraDate(c.date), QString::fromUtf8(c.shortForm)) << c.stored;
    }
    EXPECT_EQ(EraYearOf(QDate(2026, 1, 1)), 8);
    EXPECT_EQ(EraOfDate(QDate(2026, 1, 1))->name, QStringLiteral("令和"));
}

TEST(basInputDate, ParseDateGrammar)
{
    const auto clock = fixedToday();
    const struct {
        const char *text;
        QDate expected;  // invalid: not a date
    } cases[] = {
        {"平成16年04月01日", QDate(2004, 4, 1)},
        {"令和08年04月01日", QDate(2026, 4, 1)},
        {"平成16年4月1日", QDate(2004, 4, 1)},
        {"2004年4月1日", QDate(2004, 4, 1)},
        {"H16/04/01", QDate(2004, 4, 1)},
        {"h16-4-1", QDate(2004, 4, 1)},
        {"S64/01/07", QDate(1989, 1, 7)},
        {"平成16/4/1", QDate(2004, 4, 1)},
        {"2004/4/1", QDate(2004, 4, 1)},
        {"2004-04-01", QDate(2004, 4, 1)},
        {"29/1/1", QDate(2029, 1, 1)},
        {"30/1/1", QDate(1930, 1, 1)},
        {"99/12/31", QDate(1999, 12, 31)},
        {"12/5", QDate(2026, 12, 5)},
        {" 2004/4/1 ", QDate(2004, 4, 1)},
        {"Ｈ１６／４／１", QDate(2004, 4, 1)},
        {"2004/13/1", QDate()},
        {"2004/2/30", QDate()},
        {"2004/2/29", QDate(2004, 2, 29)},
        {"2005/2/29", QDate()},
        {"16年4月1日", QDate()},
        {"H16/4", QDate()},
        {"H116/4/1", QDate()},
        {"平成0年1月1日", QDate()},
        {"123/4/5", QDate()},
        {"0016/4/5", QDate()},
        {"2004/4/1 10:00", QDate()},
        {"1/2/3/4", QDate()},
        {"abc", QDate()},
        {"", QDate()},
        {"X16/4/1", QDate()},
    };
    for (const auto &c : cases) {
        const auto parsed = ParseDate(QString::fromUtf8(c.text));
        if (c.expected.isValid()) {
            ASSERT_TRUE(parsed.has_value()) << c.text;
            EXPECT_EQ(*parsed, c.expected) << c.text;
        } else {
            EXPECT_FALSE(parsed.has_value()) << c.text;
        }
    }
}

TEST(basInputDate, StoredFormReadsBackToTheSameDate)
{
    for (QDate d(1868, 9, 8); d.year() < 2040; d = d.addDays(97)) {
        const QString stored = FormatEraDate(d);
        ASSERT_EQ(ParseDate(stored), std::optional<QDate>(d)) << stored.toStdString();
        ASSERT_EQ(ParseDate(FormatShortEraDate(d)), std::optional<QDate>(d));
        ASSERT_EQ(ConvertInputDate(stored), std::optional<QString>(stored));
    }
}

TEST(basInputDate, DatesPastTheTwoDigitEraYearAreStoredAndReadBack)
{
    const auto clock = fixedToday();
    const struct {
        const char *typed;
        QDate date;           // invalid: refused on input (not a date)
        const char *stored;   // what the date box keeps
        const char *shortForm;
    } cases[] = {
        {"2117/12/31", QDate(2117, 12, 31), "令和99年12月31日", "R99/12/31"},
        {"2118/1/1", QDate(2118, 1, 1), "令和100年01月01日", "R100/01/01"},
        {"令和100年1月1日", QDate(2118, 1, 1), "令和100年01月01日", "R100/01/01"},
        {"R100/1/1", QDate(2118, 1, 1), "令和100年01月01日", "R100/01/01"},
        {"9999/12/31", QDate(9999, 12, 31), "令和7981年12月31日", "R7981/12/31"},
        {"令和7981年12月31日", QDate(9999, 12, 31), "令和7981年12月31日", "R7981/12/31"},
        {"令和7982年1月1日", QDate(), "", ""},
        {"10000/1/1", QDate(), "", ""},
        {"平成100年1月1日", QDate(), "", ""},
        {"S100/1/1", QDate(), "", ""},
    };
    for (const auto &c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        const std::optional<QString> converted = ConvertInputDate(typed);
        ASSERT_TRUE(converted.has_value()) << c.typed;
        EXPECT_EQ(*converted, QString::fromUtf8(c.stored)) << c.typed;
        if (!c.date.isValid()) {
            EXPECT_FALSE(IsDate(typed)) << c.typed;
            continue;
        }
        EXPECT_EQ(FormatEraDate(c.date), QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(FormatShortEraDate(c.date), QString::fromUtf8(c.shortForm)) << c.typed;
        EXPECT_EQ(ParseDate(*converted), std::optional<QDate>(c.date)) << c.typed;
        EXPECT_EQ(ParseDate(QString::fromUtf8(c.shortForm)), std::optional<QDate>(c.date)) << c.typed;
        EXPECT_EQ(ConvertInputDate(*converted), converted) << c.typed;
    }
    // Every date from there to the last one the program keeps.
    for (QDate d(2117, 6, 1); d.isValid() && d.year() <= 9999; d = d.addDays(1009)) {
        ASSERT_EQ(ParseDate(FormatEraDate(d)), std::optional<QDate>(d)) << FormatEraDate(d).toStdString();
        ASSERT_EQ(ParseDate(FormatShortEraDate(d)), std::optional<QDate>(d));
    }
}
