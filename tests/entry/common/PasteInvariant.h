#pragma once

// What a cell or a box may hold after a text was pasted, dropped or committed into it: what it held,
// or the one value the text brings. Shared by the tests that bring hostile texts into every grid and
// every joined box.

#include "platform/Cp932.h"
#include "platform/TextIntake.h"
#include "platform/grid/BlockText.h"
#include "shell/basInputDate.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace pasteinvariant {

inline QString u(const char *s) { return QString::fromUtf8(s); }

// Texts a user may bring: what a spreadsheet, a grid's own copy, an address list or a web page put on
// the clipboard, and what an input method commits.
struct Hostile {
    const char *what;
    QString text;
};

inline const std::vector<Hostile> &battery()
{
    static const std::vector<Hostile> texts = {
        {"a phone number with an extension", u("03-1234-5678 内線12")},
        {"a postal code before an address", u("〒100-0001 東京都千代田区千代田1-1")},
        {"a copied two-line cell", u("\"A\nB\"\r")},
        {"a copied two-line cell of digits", u("\"12\n34\"\r")},
        {"full-width digits", u("１２３")},
        {"a full-width amount with a comma", u("２，５００")},
        {"a zero-width space inside digits", u("12\u200B34")},
        {"a soft hyphen inside digits", u("12\u00AD34")},
        {"a direction mark before digits", u("\u200F1234")},
        {"a character outside the code page", u("𠮷野")},
        {"the euro sign", u("€100")},
        {"a copied cell holding a tab", u("\"a\tb\"\r")},
        {"a copied cell holding a doubled quote", u("\"say \"\"hi\"\"\"\r")},
        {"a control character alone", u("\x01")},
        {"blanks alone", u("  　")},
        {"an amount with a comma", u("1,234")},
        {"a hyphen", u("-")},
        {"a long vowel mark", u("ー")},
        {"a date followed by a word", u("S47/08/23 foo")},
    };
    return texts;
}

// A block of two rows of two cells, as a spreadsheet copies it, and its cells.
inline QString blockText() { return u("12\t34\r56\t78\r"); }
inline QString blockCell(int dCol, int dRow) { return QStringList{u("12"), u("34"), u("56"), u("78")}[dRow * 2 + dCol]; }

// Full-width ASCII and the ideographic blank in half width.
inline QString narrow(QString s)
{
    for (QChar &c : s) {
        if (c >= QChar(0xFF01) && c <= QChar(0xFF5E))
            c = QChar(c.unicode() - 0xFEE0);
        else if (c == u'　')
            c = u' ';
    }
    return s;
}

inline bool isBlankOrBreak(QChar c) { return c == u' ' || c == u'　' || c == u'\r' || c == u'\n' || c == u'\t'; }

inline QString trimmed(const QString &s)
{
    qsizetype from = 0, to = s.size();
    while (from < to && isBlankOrBreak(s[from]))
        ++from;
    while (to > from && isBlankOrBreak(s[to - 1]))
        --to;
    return s.mid(from, to - from);
}

// Invisible format characters and control characters other than line breaks left out, each line
// break as the CR LF a record stores.
inline QString visible(const QString &s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'\r') {
            out += QStringLiteral("\r\n");
            if (i + 1 < s.size() && s[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += QStringLiteral("\r\n");
        } else if (c.category() == QChar::Other_Format || c.category() == QChar::Other_Control) {
            continue;
        } else {
            out += c;
        }
    }
    return out;
}

// The characters a data file holds (code page 932 and its user-defined ones); a pair whole.
inline QString fileCharacters(const QString &s)
{
    QString out;
    for (qsizetype i = 0; i < s.size();) {
        const qsizetype n = s[i].isHighSurrogate() && i + 1 < s.size() ? 2 : 1;
        const QString point = s.mid(i, n);
        i += n;
        if (platform::intake::entersFile(point.size() == 2 ? QChar::surrogateToUcs4(point[0], point[1])
                                                             : char32_t(point[0].unicode())))
            out += point;
    }
    return out;
}

// Whether a text is another as the input keeps it: the same characters, some of them full width read
// in half width (a column that takes the half-width character and not the wide one reads it so).
inline bool sameButWidth(const QString &now, const QString &text)
{
    if (now.size() != text.size())
        return false;
    for (qsizetype i = 0; i < now.size(); ++i)
        if (now[i] != text[i] && now[i] != narrow(QString(text[i]))[0])
            return false;
    return true;
}

// The texts of the first cell a text holds, as a cell of one line and as one of several reads it, and
// the text itself.
inline QStringList cellsOf(const QString &brought)
{
    QStringList cells{platform::grid::firstCell(brought, false).text, platform::grid::firstCell(brought, true).text,
                      brought};
    cells.removeDuplicates();
    return cells;
}

// The one values a text may be taken as: trimmed, in half width (and capitals), an amount without its
// commas, its leading phone number or postal code and the parts of that code.
inline QStringList valuesOf(const QString &brought)
{
    QStringList values;
    static const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(,\\d{3})+$"));
    for (const QString &cell : cellsOf(brought)) {
        const QString v = trimmed(visible(cell));
        const QString n = narrow(v);
        values << v << n << n.toUpper();
        if (grouped.match(n).hasMatch())
            values << QString(n).remove(u',');
        values << platform::intake::leadingPhone(v);
        const QString postal = narrow(platform::intake::leadingPostal(v));
        values << postal;
        QString digits = postal;
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        values << digits;
    }
    values.removeAll(QString());
    values.removeDuplicates();
    return values;
}

// The two parts a text's leading postal code spreads over (three digits, then up to four), when it
// starts with one.
inline std::optional<std::pair<QString, QString>> postalParts(const QString &brought)
{
    for (const QString &cell : cellsOf(brought)) {
        const QString postal = narrow(platform::intake::leadingPostal(trimmed(visible(cell))));
        QString digits = postal;
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        if (digits.size() >= 4 && digits.size() <= 7)
            return std::pair{digits.left(3), digits.mid(3)};
    }
    return std::nullopt;
}

// The starts of free text a text may leave: a start of its first cell, or of that cell's first line,
// without invisible characters and, where it goes into a data file, characters no file holds.
inline bool startsFreeText(const QString &brought, const QString &now, bool fileText)
{
    if (now.isEmpty())
        return false;
    for (const QString &cell : cellsOf(brought)) {
        QString text = visible(cell);
        if (fileText)
            text = fileCharacters(text);
        const QString firstLine = text.left(text.indexOf(QStringLiteral("\r\n")) < 0 ? text.size()
                                                                                     : text.indexOf(QStringLiteral("\r\n")));
        for (const QString &start : {text, firstLine})
            if (sameButWidth(now, start.left(now.size())))
                return true;
    }
    return false;
}

// What a cell or box holds after the text arrived, judged. freeText: it holds free text (a name, an
// address), which keeps a start of the text; else it holds a value, taken whole or not at all.
// Returns an empty text when the cell may hold it, else why not.
inline QString judge(const QString &brought, const QString &was, const QString &now, bool freeText, bool fileText)
{
    if (fileText && !platform::cp932::canEncode(now) && fileCharacters(now) != now)
        return QStringLiteral("holds what no data file can: ") + now;
    if (now == was)
        return {};
    bool blank = false;
    for (const QString &cell : cellsOf(brought))
        blank = blank || trimmed(visible(cell)).isEmpty();
    // A blank cell empties its target (a count then holds 0).
    if (now.isEmpty() || now == u"0")
        if (blank)
            return {};
    if (now.isEmpty())
        return QStringLiteral("emptied");
    if (freeText && startsFreeText(brought, now, fileText))
        return {};
    const QStringList values = valuesOf(brought);
    for (const QString &v : values) {
        if (sameButWidth(now, v))
            return {};
        // A code kept in its picture of leading zeros.
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        if (digits.match(v).hasMatch() && now.endsWith(v) &&
            std::all_of(now.begin(), now.end() - v.size(), [](QChar c) { return c == u'0'; }))
            return {};
        // A date in its stored or shown form.
        const std::optional<QDate> date = basInputDate::ParseDate(now);
        if (date) {
            if (basInputDate::ParseDate(v) == date)
                return {};
            // Loose digits as the column reads them (short era years as Shōwa or Heisei).
            for (const bool showa : {false, true}) {
                const std::optional<QString> stored = basInputDate::ConvertInputDate(narrow(v), false, showa);
                if (stored && !stored->isEmpty() && basInputDate::ParseDate(*stored) == date)
                    return {};
            }
        }
    }
    return QStringLiteral("neither what it held nor a value the text brings: ") + now;
}

}  // namespace pasteinvariant
