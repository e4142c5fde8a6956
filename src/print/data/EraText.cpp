#include "print/data/EraText.h"

#include "platform/WidthConv.h"

#include <QRegularExpression>
#include <array>

namespace EraText {

namespace {

const std::array<Era, 5> &eras()
{
    // The first days of the eras as the Japanese calendar of the platform counts them.
    static const std::array<Era, 5> table = {{
        {QStringLiteral("明治"), QLatin1Char('M'), QDate(1868, 9, 8)},
        {QStringLiteral("大正"), QLatin1Char('T'), QDate(1912, 7, 30)},
        {QStringLiteral("昭和"), QLatin1Char('S'), QDate(1926, 12, 25)},
        {QStringLiteral("平成"), QLatin1Char('H'), QDate(1989, 1, 8)},
        {QStringLiteral("令和"), QLatin1Char('R'), QDate(2019, 5, 1)},
    }};
    return table;
}

std::optional<QDate> makeDate(const QString &era, int eraYear, int month, int day)
{
    if (eraYear < 1 || eraYear > 9999)
        return std::nullopt;
    const auto year = westernYear(era, eraYear);
    if (!year)
        return std::nullopt;
    const QDate date(*year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

}  // namespace

std::optional<Era> eraOf(const QDate &date)
{
    if (!date.isValid())
        return std::nullopt;
    for (auto it = eras().rbegin(); it != eras().rend(); ++it) {
        if (date >= it->start)
            return *it;
    }
    return std::nullopt;
}

std::optional<int> westernYear(const QString &eraNameOrLetter, int eraYear)
{
    const QString key = platform::width::toNarrow(eraNameOrLetter).trimmed().toUpper();
    for (const Era &era : eras()) {
        if (key == era.name || (key.size() == 1 && key.at(0) == era.letter))
            return era.start.year() + eraYear - 1;
    }
    return std::nullopt;
}

std::optional<QDate> parseStoredDate(const QString &text)
{
    const QString t = platform::width::toNarrow(text).trimmed();
    if (t.isEmpty())
        return std::nullopt;

    static const QRegularExpression kanjiForm(QStringLiteral(
        "^(明治|大正|昭和|平成|令和)\\s*(\\d{1,4}|元)\\s*年\\s*(\\d{1,2})\\s*月\\s*(\\d{1,2})\\s*日$"));
    static const QRegularExpression slashForm(QStringLiteral(
        "^([MTSHRmtshr]|明治|大正|昭和|平成|令和)\\s*(\\d{1,4})[/.\\-](\\d{1,2})[/.\\-](\\d{1,2})$"));
    static const QRegularExpression westernForm(QStringLiteral("^(\\d{4})[/\\-](\\d{1,2})[/\\-](\\d{1,2})$"));

    if (const auto m = kanjiForm.match(t); m.hasMatch()) {
        const int year = m.captured(2) == QStringLiteral("元") ? 1 : m.captured(2).toInt();
        return makeDate(m.captured(1), year, m.captured(3).toInt(), m.captured(4).toInt());
    }
    if (const auto m = slashForm.match(t); m.hasMatch())
        return makeDate(m.captured(1), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    if (const auto m = westernForm.match(t); m.hasMatch()) {
        const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

}  // namespace EraText
