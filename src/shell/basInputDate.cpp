#include "shell/basInputDate.h"

#include "platform/Clock.h"
#include "platform/WidthConv.h"

#include <QRegularExpression>

namespace basInputDate {

namespace {

const QString kEraNames = QStringLiteral("明治|大正|昭和|平成|令和");

bool allDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The number of a digit piece; -1 when the piece is empty or holds anything but digits.
int digitsValue(const QString &s)
{
    if (!allDigits(s) || s.size() > 9)
        return -1;
    return s.toInt();
}

std::optional<QDate> makeDate(int year, int month, int day)
{
    // Years before 100 are not dates here, as in the old runtime's date range.
    if (year < 100 || year > 9999)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// An era year of more than two digits (令和100年 is 2118) is read only for the era in force: every
// earlier era ended before its hundredth year, and a long number there is a typing error.
bool eraYearFits(const Era &era, const QString &digits)
{
    return digits.size() <= 2 || &era == &EraTable().last();
}

int twoDigitYear(int yy)
{
    return yy < 30 ? 2000 + yy : 1900 + yy;
}

// Text to digit mask: the number right-aligned in the mask's digit places, zero-padded, with the
// mask's separators in between ("0000/00/00" of 1234567 is "0123/45/67").
QString applyMask(const QString &digits, const QString &mask)
{
    qsizetype places = 0;
    for (const QChar c : mask)
        if (c == u'0')
            ++places;
    QString number = digits;
    while (number.size() > 1 && number.startsWith(u'0'))
        number.remove(0, 1);
    if (number.size() < places)
        number = QString(places - number.size(), u'0') + number;
    // A number wider than the mask spills into the first place, as a numeric format does.
    QString out;
    qsizetype spill = number.size() - places;
    qsizetype next = 0;
    bool first = true;
    for (const QChar c : mask) {
        if (c == u'0') {
            if (first) {
                out += number.left(spill + 1);
                next = spill + 1;
                first = false;
            } else {
                out += number.at(next++);
            }
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

const QList<Era> &EraTable()
{
    static const QList<Era> table = {
        {QStringLiteral("明治"), QStringLiteral("M"), QDate(1868, 9, 8), 1867},
        {QStringLiteral("大正"), QStringLiteral("T"), QDate(1912, 7, 30), 1911},
        {QStringLiteral("昭和"), QStringLiteral("S"), QDate(1926, 12, 25), 1925},
        {QStringLiteral("平成"), QStringLiteral("H"), QDate(1989, 1, 8), 1988},
        {QStringLiteral("令和"), QStringLiteral("R"), QDate(2019, 5, 1), 2018},
    };
    return table;
}

const Era *EraOfDate(const QDate &date)
{
    if (!date.isValid() || date.year() < 1868)
        return nullptr;
    const QList<Era> &table = EraTable();
    // The months of 1868 before 明治 began are still counted as 明治 1, so that every date of that
    // year has a name.
    const Era *found = &table.first();
    for (const Era &era : table)
        if (date >= era.start)
            found = &era;
    return found;
}

QString TodaysEraName() { return EraOrTodays(QString(), platform::clock::today()); }

QString EraOrTodays(const QString &storedEra, const QDate &today)
{
    if (!storedEra.isEmpty())
        return storedEra;
    const Era *era = EraOfDate(today);
    return era ? era->name : QString();
}

const Era *FindEra(const QString &nameOrLetter)
{
    const QString key = platform::width::toNarrow(nameOrLetter).toUpper();
    for (const Era &era : EraTable())
        if (key == era.name || key == era.letter)
            return &era;
    return nullptr;
}

int EraYearOf(const QDate &date)
{
    const Era *era = EraOfDate(date);
    return era ? date.year() - era->offset : 0;
}

QString FormatEraDate(const QDate &date)
{
    const Era *era = EraOfDate(date);
    if (!era)
        return QString();
    return QStringLiteral("%1%2年%3月%4日")
        .arg(era->name)
        .arg(date.year() - era->offset, 2, 10, QChar(u'0'))
        .arg(date.month(), 2, 10, QChar(u'0'))
        .arg(date.day(), 2, 10, QChar(u'0'));
}

QString FormatShortEraDate(const QDate &date)
{
    const Era *era = EraOfDate(date);
    if (!era)
        return QString();
    return QStringLiteral("%1%2/%3/%4")
        .arg(era->letter)
        .arg(date.year() - era->offset, 2, 10, QChar(u'0'))
        .arg(date.month(), 2, 10, QChar(u'0'))
        .arg(date.day(), 2, 10, QChar(u'0'));
}

std::optional<QDate> ParseDate(const QString &input)
{
    const QString text = platform::width::toNarrow(input).trimmed();
    if (text.isEmpty())
        return std::nullopt;

    // 平成16年4月1日, 平成16年04月01日 (the stored form), 2004年4月1日.
    static const QRegularExpression kanji(QStringLiteral("^(?:(%1)(\\d{1,4})|(\\d{4}))年(\\d{1,2})月(\\d{1,2})日$")
                                              .arg(kEraNames));
    if (const auto m = kanji.match(text); m.hasMatch()) {
        int year;
        if (!m.captured(1).isEmpty()) {
            const Era &era = *FindEra(m.captured(1));
            const int eraYear = m.captured(2).toInt();
            if (eraYear < 1 || !eraYearFits(era, m.captured(2)))
                return std::nullopt;
            year = era.offset + eraYear;
        } else {
            year = m.captured(3).toInt();
        }
        return makeDate(year, m.captured(4).toInt(), m.captured(5).toInt());
    }

    // H16/4/1, 平成16/4/1, 2004/4/1, 16/4/1, 4/1; "-" may stand for "/".
    static const QRegularExpression slashed(
        QStringLiteral("^(%1|[MTSHRmtshr])?(\\d{1,4})[/-](\\d{1,2})(?:[/-](\\d{1,2}))?$").arg(kEraNames));
    const auto m = slashed.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString eraText = m.captured(1);
    const QString first = m.captured(2);
    const bool hasDay = m.capturedLength(4) > 0;
    if (!eraText.isEmpty()) {
        const Era &era = *FindEra(eraText);
        const int eraYear = first.toInt();
        if (!hasDay || !eraYearFits(era, first) || eraYear < 1)
            return std::nullopt;
        return makeDate(era.offset + eraYear, m.captured(3).toInt(), m.captured(4).toInt());
    }
    if (!hasDay) {
        if (first.size() > 2)
            return std::nullopt;
        return makeDate(platform::clock::today().year(), first.toInt(), m.captured(3).toInt());
    }
    int year;
    if (first.size() == 4)
        year = first.toInt();
    else if (first.size() <= 2)
        year = twoDigitYear(first.toInt());
    else
        return std::nullopt;
    return makeDate(year, m.captured(3).toInt(), m.captured(4).toInt());
}

bool IsDate(const QString &text)
{
    return ParseDate(text).has_value();
}

int EraYearToYear(int y, const QString &era, bool showa)
{
    if (era == u"R")
        return y + 2018;
    if (era == u"H")
        return y + 1988;
    if (era == u"S")
        return y + 1925;
    if (era == u"T")
        return y + 1911;
    if (era == u"M")
        return y + 1867;
    if (y >= 1 && y <= 35)
        return showa ? y + 1925 : y + 1988;
    if (y >= 36 && y <= 64)
        return y + 1925;
    if (y <= 0)
        return y + 2000;
    return y + 1900;
}

std::optional<QString> ConvertInputDate(const QString &input, bool monthDayOnly, bool showa)
{
    if (input.isEmpty())
        return QString();
    QString text = platform::width::toNarrow(input);
    text.replace(u'.', u'/');

    if (const auto date = ParseDate(text))
        return FormatEraDate(*date);

    QString s = text.trimmed();
    QString era;
    if (!s.isEmpty()) {
        const QString head = s.left(1).toUpper();
        if (head == u"H" || head == u"S" || head == u"T" || head == u"M" || head == u"R") {
            era = head;
            s.remove(0, 1);
        }
    }
    if (!allDigits(s))
        return QString();

    const qsizetype n = s.size();
    const int thisYear = platform::clock::today().year();
    auto piece = [&s](qsizetype from, qsizetype count) { return digitsValue(s.mid(from - 1, count)); };
    auto year = [&](int y, bool showaRule) { return EraYearToYear(y, era, showaRule); };
    // A candidate built from pieces; a piece that is not a number makes it no date.
    auto candidate = [](int y, int m, int d) -> std::optional<QDate> {
        if (m < 0 || d < 0)
            return std::nullopt;
        return makeDate(y, m, d);
    };
    auto masked = [](const QString &digits, const QString &mask) { return ParseDate(applyMask(digits, mask)); };
    auto done = [](const std::optional<QDate> &d) { return std::optional<QString>(FormatEraDate(*d)); };
    // Rows that end in failure reject the input; the others give an empty text when no date fits.
    const std::optional<QString> failure = std::nullopt;
    const QString empty;

    if (n >= 7) {
        const QString last8 = s.right(8);
        if (auto d = masked(last8, QStringLiteral("0000/00/00")))
            return done(d);
        if (auto d = masked(last8, QStringLiteral("00/00/0000")))
            return done(d);
        return failure;
    }
    if (n == 6) {
        if (auto d = candidate(year(piece(1, 2), showa), piece(3, 2), piece(5, 2)))
            return done(d);
        if (auto d = masked(s, QStringLiteral("00/00/00")))
            return done(d);
        return failure;
    }
    if (n == 5) {
        if (auto d = candidate(year(piece(1, 2), showa), piece(3, 2), piece(5, 1)))
            return done(d);
        if (auto d = candidate(year(piece(1, 2), showa), piece(3, 1), piece(4, 2)))
            return done(d);
        if (auto d = candidate(year(piece(1, 1), showa), piece(2, 2), piece(4, 2)))
            return done(d);
        if (auto d = masked(s, QStringLiteral("00/00/00")))
            return done(d);
        return failure;
    }
    if (monthDayOnly && era.isEmpty()) {
        std::optional<QDate> d;
        if (n >= 3)
            d = candidate(thisYear, piece(1, 2), digitsValue(s.mid(2)));
        else if (n == 2)
            d = candidate(thisYear, piece(1, 1), piece(2, 1));
        else
            d = candidate(thisYear, s.toInt(), 1);
        return d ? done(d) : empty;
    }
    if (n == 4) {
        const int month = piece(3, 2);
        if (month >= 1 && month <= 12) {
            const auto d = candidate(year(piece(1, 2), false), month, 1);
            return d ? done(d) : empty;
        }
        if (auto d = candidate(year(piece(1, 2), showa), piece(3, 1), piece(4, 1)))
            return done(d);
        if (auto d = candidate(year(piece(1, 1), showa), piece(2, 1), piece(3, 2)))
            return done(d);
        if (auto d = masked(s, QStringLiteral("00/00/00")))
            return done(d);
        return failure;
    }
    std::optional<QDate> d;
    if (n == 3) {
        const int month = piece(2, 2);
        if (month >= 1 && month <= 12)
            d = candidate(year(piece(1, 1), showa), month, 1);
        else
            d = candidate(year(piece(1, 2), showa), piece(3, 1), 1);
    } else if (n == 2) {
        if (piece(2, 1) != 0)
            d = candidate(year(piece(1, 1), showa), piece(2, 1), 1);
        else
            d = candidate(thisYear, s.toInt(), 1);
    } else {
        d = candidate(thisYear, s.toInt(), 1);
    }
    return d ? done(d) : empty;
}

}  // namespace basInputDate
