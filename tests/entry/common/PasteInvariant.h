#pragma once

// What a cell or a box may hold after a text was pasted, dropped or committed into it: what it held,
// or the one value the text brings. Shared by the tests that bring hostile texts into every grid and
// every joined box.

#include "platform/Cp932.h"
#include "shell/basInputDate.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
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

// What a cell or a box may hold after a text was brought into it, written out by hand for each text:
// none of it is worked out by the code the tests check.
struct Outcome {
    QString text;
    // Free text holds a start of one of these (line breaks as CR LF), where its text goes into a data
    // file; where it goes into a file that holds every character (the special-input sheet's), a start
    // of one of those given (else of these).
    QStringList free;
    std::optional<QStringList> freeElsewhere;
    // A value: one of these (in half width where the input reads it so; a code in its picture of
    // leading zeros; a date in any form of the same day).
    QStringList values;
    // The two parts of the postal code the text starts with, which joined postal boxes spread it over.
    std::optional<std::pair<QString, QString>> postal;
    // The text brings nothing: a blank cell of a block empties its target.
    bool blank = false;
};

inline Outcome plainOutcome(const QString &text) { return {text, {text}, std::nullopt, {text}, std::nullopt, false}; }

// Every text the tests bring, the first ones the battery.
inline const std::vector<Outcome> &outcomes()
{
    using Parts = std::optional<std::pair<QString, QString>>;
    const auto parts = [](const char *a, const char *b) { return Parts(std::pair{u(a), u(b)}); };
    static const std::vector<Outcome> table = {
        {u("03-1234-5678 内線12"), {u("03-1234-5678 内線12")}, std::nullopt,
         {u("03-1234-5678 内線12"), u("03-1234-5678"), u("0312345678")}, std::nullopt, false},
        {u("〒100-0001 東京都千代田区千代田1-1"), {u("〒100-0001 東京都千代田区千代田1-1")}, std::nullopt,
         {u("〒100-0001 東京都千代田区千代田1-1"), u("100-0001"), u("1000001")}, parts("100", "0001"), false},
        {u("\"A\nB\"\r"), {u("A\r\nB")}, std::nullopt, {u("A\r\nB")}, std::nullopt, false},
        {u("\"12\n34\"\r"), {u("12\r\n34")}, std::nullopt, {u("12\r\n34")}, std::nullopt, false},
        {u("１２３"), {u("１２３")}, std::nullopt, {u("１２３"), u("123")}, std::nullopt, false},
        {u("２，５００"), {u("２，５００")}, std::nullopt, {u("２，５００"), u("2,500"), u("2500")}, std::nullopt, false},
        // An invisible character ends free text and refuses a value it stands inside; at a value's
        // edge, and at the start of free text, it is trimmed as a blank is.
        {u("12\u200B34"), {u("12")}, std::nullopt, {}, std::nullopt, false},
        {u("12\u00AD34"), {u("12")}, std::nullopt, {}, std::nullopt, false},
        {u("\u200F1234"), {u("1234")}, std::nullopt, {u("1234")}, parts("123", "4"), false},
        // Free text ends at a character no data file holds.
        {u("𠮷野"), {}, QStringList{u("𠮷野")}, {u("𠮷野")}, std::nullopt, false},
        {u("€100"), {}, QStringList{u("€100")}, {u("€100")}, std::nullopt, false},
        {u("山𠮷野"), {u("山")}, QStringList{u("山𠮷野")}, {}, std::nullopt, false},
        // And at a control character: a copied cell's tab, the character 8.
        {u("\"a\tb\"\r"), {u("a")}, std::nullopt, {}, std::nullopt, false},
        {u("a\bb"), {u("a")}, std::nullopt, {}, std::nullopt, false},
        {u("\"say \"\"hi\"\"\"\r"), {u("say \"hi\"")}, std::nullopt, {u("say \"hi\""), u("SAY \"HI\"")}, std::nullopt,
         false},
        {u("\x01"), {}, std::nullopt, {}, std::nullopt, true},
        {u("  　"), {u("  　")}, std::nullopt, {}, std::nullopt, true},
        {u("1,234"), {u("1,234")}, std::nullopt, {u("1,234"), u("1234")}, std::nullopt, false},
        {u("-"), {u("-")}, std::nullopt, {u("-")}, std::nullopt, false},
        {u("ー"), {u("ー")}, std::nullopt, {u("ー")}, std::nullopt, false},
        {u("S47/08/23 foo"), {u("S47/08/23 foo")}, std::nullopt, {u("S47/08/23 foo"), u("S47/08/23 FOO")}, std::nullopt,
         false},
        // Characters a data file holds under another code: the file's own.
        {u("営業時間9:00\u301C17:00"), {u("営業時間9:00\uFF5E17:00")}, std::nullopt, {},
         std::nullopt, false},
        {u("1\u22122\u22123"), {u("1\uFF0D2\uFF0D3")}, std::nullopt, {u("1-2-3"), u("1\uFF0D2\uFF0D3")},
         std::nullopt, false},
        // A voiced mark written apart from its kana (a Mac's file name): the one character a file holds.
        {u("カ\u3099ス"), {u("ガス")}, std::nullopt, {}, std::nullopt, false},
        // A time, a date or an address starts with digits that are no phone number or postal code.
        {u("9:00\u301C17:00"), {u("9:00\uFF5E17:00")}, std::nullopt, {u("9:00\uFF5E17:00")}, std::nullopt, false},
        {u("2024/04/01"), {u("2024/04/01")}, std::nullopt, {u("2024/04/01")}, std::nullopt, false},
        {u("2024年4月1日"), {u("2024年4月1日")}, std::nullopt, {u("2024年4月1日")}, std::nullopt, false},
        {u("100番地"), {u("100番地")}, std::nullopt, {u("100番地")}, std::nullopt, false},
        {u("5000円"), {u("5000円")}, std::nullopt, {u("5000円")}, std::nullopt, false},
        // Near twins of characters a data file holds: those characters.
        {u("営業9:00\u201317:00 休"), {u("営業9:00-17:00 休")}, std::nullopt, {u("営業9:00-17:00 休")}, std::nullopt,
         false},
        {u("1\u20132\u20133 見本ビル５階"), {u("1-2-3 見本ビル５階")}, std::nullopt, {u("1-2-3 見本ビル５階"), u("1-2-3")},
         std::nullopt, false},
        {u("03\u20121234\u20115678"), {u("03-1234-5678")}, std::nullopt, {u("03-1234-5678"), u("0312345678")},
         std::nullopt, false},
        {u("料金\u00A51,000"), {u("料金\\1,000")}, std::nullopt, {u("料金\\1,000")}, std::nullopt, false},
        {u("本社\u00A0ビル"), {u("本社 ビル")}, std::nullopt, {u("本社 ビル")}, std::nullopt, false},
        {u("a\u203Eb"), {u("a~b")}, std::nullopt, {u("a~b")}, std::nullopt, false},
        // Not in the battery: texts the joined boxes' tests bring too.
        {u("12345"), {u("12345")}, std::nullopt, {u("12345")}, std::nullopt, false},
        {u("12\t34\r56\t78\r"), {u("12")}, std::nullopt, {u("12")}, std::nullopt, false},
        {u("100-0001"), {u("100-0001")}, std::nullopt, {u("100-0001"), u("1000001")}, parts("100", "0001"), false},
        {u("03(1234)5678"), {u("03(1234)5678")}, std::nullopt, {u("03(1234)5678"), u("03")}, std::nullopt, false},
    };
    return table;
}

inline const Outcome *outcomeOf(const QString &text)
{
    for (const Outcome &o : outcomes())
        if (o.text == text)
            return &o;
    return nullptr;
}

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
        {"a character outside the code page in the middle", u("山𠮷野")},
        {"a copied cell holding a tab", u("\"a\tb\"\r")},
        {"the character 8 inside a text", u("a\bb")},
        {"a copied cell holding a doubled quote", u("\"say \"\"hi\"\"\"\r")},
        {"a control character alone", u("\x01")},
        {"blanks alone", u("  　")},
        {"an amount with a comma", u("1,234")},
        {"a hyphen", u("-")},
        {"a long vowel mark", u("ー")},
        {"a date followed by a word", u("S47/08/23 foo")},
        {"a wave dash between times", u("営業時間9:00\u301C17:00")},
        {"minus signs between digits", u("1\u22122\u22123")},
        {"a voiced mark apart from its kana", u("カ\u3099ス")},
        {"a time range", u("9:00\u301C17:00")},
        {"a date with slashes", u("2024/04/01")},
        {"a date in kanji", u("2024年4月1日")},
        {"a number of an address", u("100番地")},
        {"an amount in yen", u("5000円")},
        {"an en dash between times", u("営業9:00\u201317:00 休")},
        {"en dashes in an address", u("1\u20132\u20133 見本ビル５階")},
        {"a figure dash and a no-break hyphen in a phone number", u("03\u20121234\u20115678")},
        {"a yen sign before an amount", u("料金\u00A51,000")},
        {"a no-break space", u("本社\u00A0ビル")},
        {"an overline", u("a\u203Eb")},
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

// The two parts a text's leading postal code spreads over (three digits, then up to four), when it
// starts with one.
inline std::optional<std::pair<QString, QString>> postalParts(const QString &brought)
{
    const Outcome *o = outcomeOf(brought);
    return o ? o->postal : std::nullopt;
}

// The parts a text's leading telephone number fills the three joined boxes of a number with, when
// its parts are marked; written out by hand as the table above.
inline std::optional<QStringList> phoneParts(const QString &brought)
{
    static const std::vector<std::pair<QString, QStringList>> table = {
        {u("03-1234-5678 内線12"), {u("03"), u("1234"), u("5678")}},
        {u("03(1234)5678"), {u("03"), u("1234"), u("5678")}},
        {u("1\u22122\u22123"), {u("1"), u("2"), u("3")}},
        {u("1\u20132\u20133 見本ビル５階"), {u("1"), u("2"), u("3")}},
        {u("03\u20121234\u20115678"), {u("03"), u("1234"), u("5678")}},
    };
    for (const auto &[text, parts] : table)
        if (text == brought)
            return parts;
    return std::nullopt;
}

// What a cell or box holds after the text arrived, judged. freeText: it holds free text (a name, an
// address), which keeps a start of the text; else it holds a value, taken whole or not at all.
// Returns an empty text when the cell may hold it, else why not.
inline QString judge(const Outcome &o, const QString &was, const QString &now, bool freeText, bool fileText)
{
    if (fileText && platform::cp932::decode(platform::cp932::encode(now)) != now)
        return QStringLiteral("holds what no data file can: ") + now;
    if (std::any_of(now.begin(), now.end(), [](QChar c) { return c.category() == QChar::Other_Format; }))
        return QStringLiteral("holds an invisible character: ") + now;
    if (now == was)
        return {};
    // A blank cell empties its target (a count then holds 0).
    if ((now.isEmpty() || now == u"0") && o.blank)
        return {};
    if (now.isEmpty())
        return QStringLiteral("emptied");
    if (freeText) {
        for (const QString &text : fileText || !o.freeElsewhere ? o.free : *o.freeElsewhere)
            if (sameButWidth(now, text.left(now.size())))
                return {};
    }
    for (const QString &v : o.values) {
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

inline QString judge(const QString &brought, const QString &was, const QString &now, bool freeText, bool fileText)
{
    const Outcome *o = outcomeOf(brought);
    if (!o)
        return QStringLiteral("no outcome written out for the text brought");
    return judge(*o, was, now, freeText, fileText);
}

}  // namespace pasteinvariant
