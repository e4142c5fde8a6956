/*
 * Formats numbers and dates by picture strings and reads numbers back from text. formatNumber
 * splits a picture at unquoted ";" into sections for positive, negative and zero values and picks
 * one. formatSection tokenizes that section into digit placeholders, separators and literals, then
 * rounds the magnitude and lays out its digits. parseNumber turns text into a double, or nothing
 * when it is not a plain decimal. formatText chains the two and passes non-numbers through.
 * formatDate expands runs of g, e, m and d using the era from basInputDate.
 */
#include "print/data/vbFormat.h"

#include "platform/WidthConv.h"
#include "shell/basInputDate.h"

#include <QStringList>
#include <cmath>

namespace vbFormat {

namespace {

// Splits a picture at the ";" that are not escaped or quoted.
QStringList splitSections(const QString &picture)
{
    // A backslash outside quotes is kept together with the character after it, so an escaped ";"
    // stays in its section and tokenize still sees the escape. Quote marks are kept as well.
    // Example: 0;(0);"nil" gives three sections.
    QStringList sections;
    QString current;
    bool quoted = false;
    for (int i = 0; i < picture.size(); ++i) {
        const QChar c = picture.at(i);
        if (c == QLatin1Char('\\') && i + 1 < picture.size() && !quoted) {
            current += c;
            current += picture.at(++i);
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
            current += c;
        } else if (c == QLatin1Char(';') && !quoted) {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    sections << current;
    return sections;
}

struct Token {
    enum Kind { Digit0, DigitHash, Comma, Point, Literal } kind;
    QChar ch;
};

QList<Token> tokenize(const QString &section)
{
    // Quote marks are dropped, and what they enclose becomes literals. A backslash makes the next
    // character literal, and a trailing lone backslash vanishes. Every character other than 0, #,
    // comma and point is a literal.
    QList<Token> tokens;
    bool quoted = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (quoted) {
            if (c == QLatin1Char('"'))
                quoted = false;
            else
                tokens.append({Token::Literal, c});
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < section.size())
                tokens.append({Token::Literal, section.at(++i)});
        } else if (c == QLatin1Char('0')) {
            tokens.append({Token::Digit0, c});
        } else if (c == QLatin1Char('#')) {
            tokens.append({Token::DigitHash, c});
        } else if (c == QLatin1Char(',')) {
            tokens.append({Token::Comma, c});
        } else if (c == QLatin1Char('.')) {
            tokens.append({Token::Point, c});
        } else {
            tokens.append({Token::Literal, c});
        }
    }
    return tokens;
}

// Formats a value that is not negative with one section.
QString formatSection(double value, const QString &section)
{
    const QList<Token> tokens = tokenize(section);
    // first and last bound the run of digit placeholders. point marks only the first point; later
    // points stay Point tokens.
    int first = -1, last = -1, point = -1;
    for (int i = 0; i < tokens.size(); ++i) {
        const auto k = tokens[i].kind;
        if (k == Token::Digit0 || k == Token::DigitHash) {
            if (first < 0)
                first = i;
            last = i;
        } else if (k == Token::Point && point < 0) {
            point = i;
        }
    }
    if (first < 0) {
        // No digit placeholder: the section is printed as it stands.
        QString out;
        for (const Token &t : tokens)
            out += t.ch;
        return out;
    }
    // The span widens to take in a point before or after the placeholders, as in .00 or #.
    if (point >= 0 && point < first)
        first = point;
    if (point > last)
        last = point;

    int intMinDigits = 0, fracZeros = 0, fracAll = 0;
    bool grouping = false, seenZero = false;
    // intMinDigits counts integer placeholders from the first 0 on: ##00 gives 2, 0## gives 3.
    // fracZeros is the position of the last 0 after the point: .0#0# gives fracAll 4 and fracZeros
    // 3. Any comma before the point turns on grouping.
    for (int i = first; i <= last; ++i) {
        const auto k = tokens[i].kind;
        const bool inFraction = point >= 0 && i > point;
        if (k == Token::Digit0) {
            if (inFraction) {
                ++fracAll;
                fracZeros = fracAll;
            } else {
                seenZero = true;
            }
        } else if (k == Token::DigitHash) {
            if (inFraction)
                ++fracAll;
        } else if (k == Token::Comma && !inFraction) {
            grouping = true;
        }
        if (!inFraction && seenZero && (k == Token::Digit0 || k == Token::DigitHash))
            ++intMinDigits;
    }

    const double scale = fracAll == 0 ? 1.0 : std::pow(10.0, fracAll);
    // Rounds half up on the magnitude, which is never negative here: 2.5 with # gives 3.
    const double rounded = std::floor(value * scale + 0.5) / scale;
    QString digits = QString::number(rounded, 'f', fracAll);
    QString intPart = digits, fracPart;
    if (const int dot = digits.indexOf(QLatin1Char('.')); dot >= 0) {
        intPart = digits.left(dot);
        fracPart = digits.mid(dot + 1);
    }
    // A lone zero integer part is dropped, so # prints 0.5 as .5. A 0 placeholder pads it back, so
    // 0.## gives 0.5.
    if (intPart == QLatin1String("0"))
        intPart.clear();
    while (intPart.size() < intMinDigits)
        intPart.prepend(QLatin1Char('0'));
    // Trailing zeros past the last 0 placeholder are cut: 1.5 with 0.0# becomes 1.50, then 1.5.
    while (fracPart.size() > fracZeros && fracPart.endsWith(QLatin1Char('0')))
        fracPart.chop(1);
    if (grouping) {
        // Commas go in every three digits from the right: 1234567 becomes 1,234,567.
        for (int i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char(','));
    }

    QString out;
    for (int i = 0; i < first; ++i)
        out += tokens[i].ch;
    out += intPart;
    // The point prints whenever the section has fraction placeholders, even if every fraction
    // digit was cut: 3 with #.## gives 3.
    if (point >= 0 && (fracAll > 0 || !fracPart.isEmpty()))
        out += QLatin1Char('.') + fracPart;
    // Inside the span, commas and further points print nothing and the span's literals follow the
    // number. Tokens before and after the span print as they stand.
    for (int i = first; i <= last; ++i) {
        if (tokens[i].kind == Token::Literal)
            out += tokens[i].ch;
    }
    for (int i = last + 1; i < tokens.size(); ++i)
        out += tokens[i].ch;
    return out;
}

}  // namespace

QString formatNumber(double value, const QString &picture)
{
    // NaN and infinities print as empty text.
    if (!std::isfinite(value))
        return QString();
    const QStringList sections = splitSections(picture);
    // A missing or empty section falls back to the first.
    auto sectionOr = [&](int index) {
        return index < sections.size() && !sections[index].isEmpty() ? sections[index] : sections[0];
    };
    // Zero uses the third section only when the picture has more than two sections. -0.0 compares
    // equal to zero and also takes this path.
    if (value == 0.0 && sections.size() > 2)
        return formatSection(0.0, sectionOr(2));
    if (value < 0.0) {
        // A non-empty second section formats the magnitude with no sign added, so that section
        // supplies its own marks, as in (0).
        if (sections.size() > 1 && !sections[1].isEmpty())
            return formatSection(-value, sections[1]);
        const QString body = formatSection(-value, sections[0]);
        // A negative value that rounds to nothing prints without its sign.
        bool anyDigit = false;
        // Example: -0.004 with 0.00 gives 0.00, not -0.00.
        for (const QChar c : body)
            anyDigit = anyDigit || (c.isDigit() && c != QLatin1Char('0'));
        return anyDigit ? QLatin1Char('-') + body : body;
    }
    return formatSection(value, sections[0]);
}

std::optional<double> parseNumber(const QString &text)
{
    // The text goes through platform::width::toNarrow and is trimmed. One leading sign may be
    // followed by spaces.
    QString t = platform::width::toNarrow(text).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.at(0) == QLatin1Char('-');
        t = t.mid(1).trimmed();
    }
    if (t.isEmpty())
        return std::nullopt;
    QString plain;
    bool seenPoint = false, seenDigit = false;
    for (const QChar c : t) {
        // Only ASCII digits are taken, since QChar::isDigit also accepts digits of other scripts.
        // Commas are skipped only after a digit and before the point, so 1,234 parses but ,5 and
        // 1.2,3 do not. A second point, an exponent letter or any other character rejects the
        // text.
        if (c.isDigit() && c.unicode() < 128) {
            plain += c;
            seenDigit = true;
        } else if (c == QLatin1Char(',') && !seenPoint && seenDigit) {
            continue;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            plain += c;
        } else {
            return std::nullopt;
        }
    }
    // A sign or a point alone is not a number.
    if (!seenDigit)
        return std::nullopt;
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return negative ? -v : v;
}

QString formatText(const QString &text, const QString &picture)
{
    const auto number = parseNumber(text);
    // Text that is not a number comes back unchanged.
    return number ? formatNumber(*number, picture) : text;
}

QString formatDate(const QDate &date, const QString &picture)
{
    // An invalid date prints as empty text.
    if (!date.isValid())
        return QString();
    const basInputDate::Era *era = basInputDate::EraOfDate(date);
    const int eraYear = basInputDate::EraYearOf(date);
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    QString out;
    // The picture is read in runs of one repeated character, so mm is handled once as a padded
    // month.
    for (int i = 0; i < picture.size();) {
        const QChar c = picture.at(i);
        int run = 1;
        while (i + run < picture.size() && picture.at(i + run) == c)
            ++run;
        const auto two = [](int v, bool pad) {
            return pad ? QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')) : QString::number(v);
        };
        switch (c.unicode()) {
        // g prints the era letter, gg the first character of the era name, and ggg or longer the
        // whole name. Both g and e print nothing when the date has no era.
        case 'g':
            if (era)
                out += run == 1 ? era->letter : run == 2 ? era->name.left(1) : era->name;
            break;
        case 'e':
            // e pads the era year to two digits from ee on, as m and d do. Example: era year 5,
            // month 4, day 1 with ee/mm/dd gives 05/04/01.
            if (era)
                out += two(eraYear, run >= 2);
            break;
        case 'm':
            out += two(month, run >= 2);
            break;
        case 'd':
            out += two(day, run >= 2);
            break;
        case '\\':
            // A backslash copies the next character, even another backslash, and skips both. A
            // trailing backslash prints nothing.
            if (i + 1 < picture.size()) {
                out += picture.at(i + 1);
                i += 2;
                continue;
            }
            break;
        default:
            // Any other character is copied as many times as it repeats, such as / or 年.
            out += QString(run, c);
            break;
        }
        i += run;
    }
    return out;
}

}  // namespace vbFormat
