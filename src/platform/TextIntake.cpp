#include "platform/TextIntake.h"

#include "platform/Cp932.h"
#include "platform/grid/BlockText.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>

namespace platform::intake {

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Each line break of a text as one "\n": CR LF, CR, LF and the Unicode separators.
QString withLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    std::replace_if(text.begin(), text.end(), isLineBreak, u'\n');
    return text;
}

// Text that brings nothing: blanks, tabs, line breaks and other control characters.
bool bringsNothing(QStringView text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; });
}

bool isDigit(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９'); }

QChar narrowDigit(QChar c) { return c >= u'０' && c <= u'９' ? QChar(u'0' + (c.unicode() - u'０')) : c; }

// The characters of a value, each as a whole code point: all of them ones the input takes, one line,
// and, where the text goes into a file, ones a file can hold.
bool takesEvery(const QString &value, const Rule &rule)
{
    if (rule.fileText && (rule.everyCodePage || !cp932::canEncode(value))) {
        for (qsizetype i = 0; i < value.size();) {
            const qsizetype n = pointLength(value, i);
            if (!entersFile(codeOf(QStringView(value).mid(i, n)), rule.everyCodePage))
                return false;
            i += n;
        }
    }
    for (QChar c : value) {
        if (isLineBreak(c))
            return false;
        if (rule.accepts && !rule.accepts(c))
            return false;
    }
    return true;
}

bool fitsLimit(const Rule &rule, const QString &text) { return rule.limit <= 0 || storedLength(text) <= rule.limit; }

// Whether code page 932 holds a character of the Basic Multilingual Plane as itself (it holds none
// beyond it). Each answer is worked out once, when the character is first asked about: a paste of a
// million characters asks about each of them, and a code page converter is slow to open.
bool cp932Holds(char16_t c)
{
    enum : quint8 { NotAsked, Held, NotHeld };
    static std::array<std::atomic<quint8>, 0x10000> known{};
    std::atomic<quint8> &answer = known[c];
    quint8 held = answer.load(std::memory_order_relaxed);
    if (held == NotAsked) {
        held = cp932::canEncode(QString(QChar(c))) ? Held : NotHeld;
        answer.store(held, std::memory_order_relaxed);
    }
    return held == Held;
}

// A combining mark that makes another character of the letter before it (a voiced mark, an accent);
// not a variation selector, which only picks a drawing of the same character.
bool isJoinedMark(char32_t code)
{
    const QChar::Category category = QChar::category(code);
    const bool mark = category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
                      category == QChar::Mark_Enclosing;
    const bool selector = (code >= 0xFE00 && code <= 0xFE0F) || (code >= 0xE0100 && code <= 0xE01EF);
    return mark && !selector;
}

}  // namespace

qsizetype letterWithTooManyMarks(QStringView text)
{
    qsizetype letter = 0;
    int marks = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = pointLength(text, i);
        const char32_t code = codeOf(text.mid(i, n));
        if (!isJoinedMark(code)) {
            // Marks after a line break or a tab stand alone, with no letter.
            letter = QChar::category(code) == QChar::Other_Control ? i + n : i;
            marks = 0;
        } else if (++marks > MostMarks) {
            return letter;
        }
        i += n;
    }
    return -1;
}

qsizetype pointLength(QStringView text, qsizetype i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
}

char32_t codeOf(QStringView point)
{
    return point.size() == 2 ? QChar::surrogateToUcs4(point[0], point[1]) : point.front().unicode();
}

QString Target::with(const QString &inserted) const
{
    const qsizetype start = std::clamp<qsizetype>(selectionStart, 0, text.size());
    const qsizetype length = std::clamp<qsizetype>(selectionLength, 0, text.size() - start);
    return text.left(start) + inserted + text.mid(start + length);
}

qsizetype storedLength(QStringView text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        n += isLineBreak(text[i]) ? 2 : 1;
    }
    return n;
}

bool entersFile(char32_t code) { return entersFile(code, false); }

bool entersFile(char32_t code, bool everyCodePage)
{
    if (QChar::category(code) == QChar::Other_Format || QChar::isSurrogate(code))
        return false;
    if (everyCodePage)
        return true;
    // The user-defined characters of code page 932 (F040 to F9FC).
    if (code >= 0xE000 && code <= 0xE757)
        return true;
    return code <= 0xFFFF && cp932Holds(char16_t(code));
}

bool entersFile(const QString &typed) { return entersFile(typed, false); }

bool entersFile(const QString &typed, bool everyCodePage)
{
    for (qsizetype i = 0; i < typed.size();) {
        const qsizetype n = pointLength(typed, i);
        const QStringView point = QStringView(typed).mid(i, n);
        i += n;
        if (point.front().category() == QChar::Other_Control)
            continue;
        if (!entersFile(codeOf(point), everyCodePage))
            return false;
    }
    return true;
}

QChar fileFormOf(QChar c)
{
    switch (c.unicode()) {
    case 0x301C: return QChar(0xFF5E);  // wave dash: fullwidth tilde
    case 0x2212: return QChar(0xFF0D);  // minus sign: fullwidth hyphen-minus
    case 0x2014: return QChar(0x2015);  // em dash: horizontal bar
    case 0x2016: return QChar(0x2225);  // double vertical line: parallel to
    case 0x00A2: return QChar(0xFFE0);  // cent sign
    case 0x00A3: return QChar(0xFFE1);  // pound sign
    case 0x00AC: return QChar(0xFFE2);  // not sign
    case 0x00A6: return QChar(0xFFE4);  // broken bar
    // Near twins the file holds in their place, as other programs write them: the no-break hyphen,
    // the figure dash and the en dash as the hyphen-minus (the hyphen a number takes, and as short a
    // dash in text), the no-break space as a blank, and the yen sign and the overline as the bytes
    // 5C and 7E, which the file's code page reads as the backslash and the tilde (a typed backslash
    // is the same 5C, and widened, as a full-width box widens it, the yen sign ￥).
    case 0x2011:
    case 0x2012:
    case 0x2013: return QChar(u'-');
    case 0x00A0: return QChar(u' ');
    case 0x00A5: return QChar(u'\\');
    case 0x203E: return QChar(u'~');
    default: return c;
    }
}

namespace {

// The end of the characters of a text from `from` on that make one character of a data file: a
// character (or surrogate pair) and the combining marks written after it, which it counts in marks.
qsizetype endOfLetter(QStringView text, qsizetype from, qsizetype *marks = nullptr)
{
    qsizetype end = from + pointLength(text, from);
    qsizetype count = 0;
    for (; end < text.size() && isJoinedMark(codeOf(text.mid(end, pointLength(text, end)))); ++count)
        end += pointLength(text, end);
    if (marks)
        *marks = count;
    return end;
}

// The end of n such letters from `from` on, or of the text.
qsizetype endOfLetters(QStringView text, qsizetype from, qsizetype n)
{
    qsizetype end = from;
    for (; n > 0 && end < text.size(); --n)
        end = endOfLetter(text, end);
    return end;
}

// The one character a file holds for a letter and the marks written after it; nothing where it holds
// none. A letter with one mark, the most usual (a kana and its voiced mark), is worked out once.
std::optional<QChar> heldAsOne(QStringView letter)
{
    const auto compose = [](QStringView letter) -> std::optional<QChar> {
        const QString one = letter.toString().normalized(QString::NormalizationForm_C);
        if (one.size() != 1 || one[0].isSurrogate() || !cp932Holds(one[0].unicode()))
            return std::nullopt;
        return one[0];
    };
    if (letter.size() != 2)
        return compose(letter);
    thread_local QHash<quint32, char16_t> known;  // 0: none
    const quint32 key = quint32(letter[0].unicode()) << 16 | letter[1].unicode();
    auto it = known.constFind(key);
    if (it == known.constEnd())
        it = known.insert(key, compose(letter).value_or(QChar()).unicode());
    return *it ? std::optional<QChar>(QChar(*it)) : std::nullopt;
}

}  // namespace

QString fileFormOf(const QString &text)
{
    QString out = text;
    bool marks = false;
    for (QChar &c : out) {
        c = fileFormOf(c);
        marks = marks || c.isMark();
    }
    if (!marks)
        return out;
    // A letter and the marks written after it: the one character the file holds for them all. A
    // letter with more marks than a character of the file is written with is none, and is never put
    // in order.
    QString composed;
    composed.reserve(out.size());
    for (qsizetype i = 0; i < out.size();) {
        qsizetype marks = 0;
        const qsizetype end = endOfLetter(out, i, &marks);
        const QStringView letter = QStringView(out).mid(i, end - i);
        const std::optional<QChar> one =
            marks > 0 && marks <= FileCharacterMarks ? heldAsOne(letter) : std::nullopt;
        if (one)
            composed += *one;
        else
            composed += letter;
        i = end;
    }
    return composed;
}

QChar halfWidthFor(QChar c, const std::function<bool(QChar)> &accepts)
{
    // The full-width forms of the ASCII characters lie 0xFEE0 above them.
    if (!accepts || c < QChar(0xFF01) || c > QChar(0xFF5E))
        return c;
    const QChar half(c.unicode() - 0xFEE0);
    return accepts(half) && !accepts(c) ? half : c;
}

QString halfWidthFor(const QString &text, const std::function<bool(QChar)> &accepts)
{
    QString out = text;
    for (QChar &c : out)
        c = halfWidthFor(c, accepts);
    return out;
}

bool holdsValue(const std::function<bool(QChar)> &accepts)
{
    return accepts && !accepts(u'漢');
}

bool isHyphen(QChar c)
{
    switch (c.unicode()) {
    case u'-':
    case u'－':
    case u'ー':
    case u'ｰ':
    case u'‐':
    case u'‑':
    case u'‒':
    case u'–':
    case u'—':
    case u'―':
    case u'−':
        return true;
    default:
        return false;
    }
}

bool isBlank(QChar c) { return c == u' ' || c == u'　'; }

namespace {

// The runs of digits of a number.
int digitGroups(QStringView number)
{
    int groups = 0;
    for (qsizetype i = 0; i < number.size(); ++i)
        groups += isDigit(number[i]) && (i == 0 || !isDigit(number[i - 1]));
    return groups;
}

// The run of digits of a text from `from` on: where it ends, and its number (of its first nine digits).
struct DigitRun {
    qsizetype end;
    int number;
};

DigitRun digitRun(QStringView text, qsizetype from)
{
    DigitRun run{from, 0};
    for (; run.end < text.size() && isDigit(text[run.end]); ++run.end) {
        if (run.end - from < 9)
            run.number = run.number * 10 + (narrowDigit(text[run.end]).unicode() - u'0');
    }
    return run;
}

bool isDateSeparator(QChar c) { return isHyphen(c) || c == u'/' || c == u'／' || c == u'.' || c == u'．'; }

// Whether a text starts with the name of an era (令和6, 平成31年), or its letter of either width and
// case before the era's year (R6, Ｈ元).
bool startsWithAnEra(QStringView text)
{
    for (const char16_t *name : {u"令和", u"平成", u"昭和", u"大正", u"明治"}) {
        if (text.startsWith(QStringView(name)))
            return true;
    }
    if (text.size() < 2 || !(isDigit(text[1]) || text[1] == u'元'))
        return false;
    const char16_t c = text[0].unicode();
    const char16_t letter = c >= u'Ａ' && c <= u'ｚ' ? char16_t(c - 0xFEE0) : c;
    return QStringView(u"RHSTMrhstm").contains(QChar(letter));
}

// Where the blanks from i on end.
qsizetype pastBlanks(QStringView text, qsizetype i)
{
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

// Whether a text starts with a date written year first: a year of four digits (not 0 first, as a
// phone number starts) and then a month (1 to 12) and a day (1 to 31) after hyphens, slashes or
// points (2024-04-01, ２０２４／４／１), or the year's era in brackets (2024(令和6)年), blanks around
// the marks or not (2024 (令和6)年, 2024 - 4 - 1). Such a text has the form of a number of three
// groups, or of one that ends before a blank or a bracket, and is none.
bool startsWithADate(QStringView text)
{
    const DigitRun year = digitRun(text, 0);
    if (year.end != 4 || narrowDigit(text[0]) == u'0')
        return false;
    const qsizetype mark = pastBlanks(text, year.end);
    if (mark + 1 >= text.size())
        return false;
    if (text[mark] == u'(' || text[mark] == u'（')
        return startsWithAnEra(text.mid(pastBlanks(text, mark + 1)));
    if (!isDateSeparator(text[mark]))
        return false;
    const qsizetype monthStart = pastBlanks(text, mark + 1);
    const DigitRun month = digitRun(text, monthStart);
    const qsizetype monthDigits = month.end - monthStart;
    const qsizetype dayMark = pastBlanks(text, month.end);
    if (monthDigits < 1 || monthDigits > 2 || month.number < 1 || month.number > 12 || dayMark + 1 >= text.size() ||
        !isDateSeparator(text[dayMark]))
        return false;
    const qsizetype dayStart = pastBlanks(text, dayMark + 1);
    const DigitRun day = digitRun(text, dayStart);
    const qsizetype dayDigits = day.end - dayStart;
    return dayDigits >= 1 && dayDigits <= 2 && day.number >= 1 && day.number <= 31;
}

}  // namespace

bool isPostalCodeForm(QStringView code)
{
    static constexpr qsizetype Upper = 3, Lower = 4;
    if (code.size() != Upper + 1 + Lower || !isHyphen(code[Upper]))
        return false;
    return std::all_of(code.begin(), code.begin() + Upper, isDigit) &&
           std::all_of(code.end() - Lower, code.end(), isDigit);
}

bool endsANumber(QStringView text, qsizetype end, bool wholeByForm)
{
    if (end >= text.size())
        return true;
    const QChar next = text[end];
    if (next.isSpace())
        return true;
    // An opening bracket starts a note ("(代)", "(東京都)"); with a digit after it, it is inside a number
    // (03(1234)5678), whose first digits are no number of their own.
    if (next.category() == QChar::Punctuation_Open && !(end + 1 < text.size() && isDigit(text[end + 1])))
        return true;
    // Hyphens left hanging at the end of the text ("03-1234-5678-") are no digits of another text.
    if (isHyphen(next))
        return std::all_of(text.begin() + end, text.end(), [](QChar c) { return isHyphen(c) || c.isSpace(); });
    return wholeByForm && !isDigit(next);
}

// Whether a number read up to end goes on past a separator of thousands or decimals (1,234 and
// ２，５００ are amounts, 1.5 a measure): its start is no number of its own.
bool goesOnAsAnAmount(const QString &text, qsizetype end)
{
    static const QString separators = QStringLiteral(",.，．");
    return end > 0 && isDigit(text[end - 1]) && end + 1 < text.size() && separators.contains(text[end]) &&
           isDigit(text[end + 1]);
}

QString leadingPhone(const QString &text, bool *rest)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    QString out;
    out.reserve(text.size() - i);
    qsizetype end = i;  // past the last character the number keeps
    for (qsizetype j = i; j < text.size(); ++j) {
        const QChar c = text[j];
        if (isDigit(c))
            out += narrowDigit(c);
        else if (isHyphen(c))
            out += u'-';
        else if (c == u'(' || c == u'（')
            out += u'(';
        else if (c == u')' || c == u'）')
            out += u')';
        else if (isBlank(c))
            out += c;
        else
            break;
        end = j + 1;
    }
    // A separator the number ends with belongs to what follows it ("(代)").
    while (!out.isEmpty() && (isBlank(out.back()) || out.back() == u'-' || out.back() == u'(')) {
        out.chop(1);
        --end;
    }
    const bool date = startsWithADate(QStringView(text).mid(i));
    if (rest)
        *rest = !bringsNothing(QStringView(text).mid(date ? i : end));
    if (date || goesOnAsAnAmount(text, end) || !endsANumber(text, end, digitGroups(out) == 3))
        return {};
    return out;
}

QString leadingPostal(const QString &text, bool *rest)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (i < text.size() && text[i] == u'〒')
        ++i;
    qsizetype end = i;
    while (end < text.size() && (isDigit(text[end]) || isHyphen(text[end]) || isBlank(text[end])))
        ++end;
    const QString code = text.mid(i, end - i);
    qsizetype trimmedEnd = code.size();
    while (trimmedEnd > 0 && isBlank(code[trimmedEnd - 1]))
        --trimmedEnd;
    qsizetype trimmedStart = 0;
    while (trimmedStart < trimmedEnd && isBlank(code[trimmedStart]))
        ++trimmedStart;
    const bool date = startsWithADate(QStringView(text).mid(i + trimmedStart));
    if (rest)
        *rest = !bringsNothing(QStringView(text).mid(date ? i : end));
    const QString kept = code.mid(trimmedStart, trimmedEnd - trimmedStart);
    if (date || goesOnAsAnAmount(text, end) || !endsANumber(text, i + trimmedEnd, isPostalCodeForm(kept)))
        return {};
    return kept;
}

Result bring(const QString &brought, const Rule &rule, const Target &target, bool wholeCell)
{
    Result result;
    // The input's own text brought back over the whole of it (copied out of it and pasted again)
    // leaves it as it was, whatever it holds: a tab or another control character read from a file.
    if (!brought.isEmpty() && target.selectionStart == 0 && target.selectionLength == target.text.size() &&
        brought == target.text) {
        result.inserted = brought;
        return result;
    }
    const grid::FirstCell first =
        wholeCell ? grid::FirstCell{brought, brought.size(), true} : grid::firstCell(brought, rule.lineBreaks);
    QString cell = withLineBreaks(first.text);
    // The line break that ends a copied row (or the last of a plain text) is no line of the cell.
    if (rule.lineBreaks && !first.quoted && first.end == brought.size() && cell.endsWith(u'\n'))
        cell.chop(1);
    // A grid cell's own copy (the cell quoted, or its row's end after it) pasted into its editor over
    // all of the cell's text leaves it as it was too: read back as the grid reads it, it is that text.
    if (!wholeCell && target.selectionStart == 0 && target.selectionLength == target.text.size() &&
        !target.text.isEmpty() && bringsNothing(QStringView(brought).mid(first.end)) &&
        (cell == target.text || first.text == target.text || grid::cellFromClipboard(first.text) == target.text)) {
        result.inserted = target.text;
        return result;
    }
    result.lost = !bringsNothing(QStringView(brought).mid(first.end));
    // An input of one line takes the first line of free text; a quoted cell of several lines is one
    // value, which no such input takes.
    if (!rule.lineBreaks && (rule.kind == Kind::Text || !first.quoted)) {
        const qsizetype lineEnd = cell.indexOf(u'\n');
        if (lineEnd >= 0) {
            result.lost = result.lost || !bringsNothing(QStringView(cell).mid(lineEnd));
            cell.truncate(lineEnd);
        }
    }

    // Cut to what the input can need before each character is looked at (a paste may be a megabyte):
    // free text up to one character more than the input has room for, a value up to one character
    // more than its limit after what is trimmed before it. A letter is cut with the marks written
    // after it and a pair whole, so that each character reads as it would uncut. What is cut off
    // counts as it would have: free text that drops it drops it with a beep where it brings anything,
    // and a value that goes on into it is longer than its limit.
    const qsizetype room = rule.limit > 0 ? rule.limit - (storedLength(target.text) -
                                                          storedLength(QStringView(target.text).mid(
                                                              target.selectionStart, target.selectionLength)))
                                          : std::numeric_limits<qsizetype>::max();
    if (rule.kind == Kind::Text && rule.limit > 0) {
        // Invisible characters free text starts with are trimmed below, and take none of the room.
        qsizetype from = 0;
        while (rule.fileText && from < cell.size() &&
               QChar::category(codeOf(QStringView(cell).mid(from, pointLength(cell, from)))) == QChar::Other_Format)
            from += pointLength(cell, from);
        const qsizetype cut = endOfLetters(cell, from, std::max<qsizetype>(room, 0) + 1);
        result.lost = result.lost || !bringsNothing(QStringView(cell).mid(cut));
        cell.truncate(cut);
    } else if (rule.limit > 0) {
        const auto edge = [&](QChar c) {
            return isBlank(rule.fileText ? fileFormOf(c) : c) || c.category() == QChar::Other_Control ||
                   (rule.fileText && c.category() == QChar::Other_Format);
        };
        const qsizetype from = std::find_if_not(cell.cbegin(), cell.cend(), edge) - cell.cbegin();
        if (rule.kind == Kind::Value) {
            const qsizetype cut = endOfLetters(cell, from, qsizetype(rule.limit) + 1);
            const QStringView off = QStringView(cell).mid(cut);
            if (!std::all_of(off.begin(), off.end(), edge)) {
                result.lost = true;
                return result;
            }
            // An invisible character trimmed off the value's end is left out with a beep.
            result.lost = result.lost || (rule.fileText && std::any_of(off.begin(), off.end(), [](QChar c) {
                                              return c.category() == QChar::Other_Format;
                                          }));
            cell.truncate(cut);
        } else {
            // A text that starts with no phone number or postal code, or with one whose digits go on two
            // characters past the limit (longer than the input holds, wherever it ends), is refused at
            // once; any other is read from the whole text. The postal mark before a code and the blanks
            // after it are none of its characters.
            const auto blank = [&](qsizetype at) { return isBlank(rule.fileText ? fileFormOf(cell[at]) : cell[at]); };
            qsizetype digitsFrom = from;
            if (rule.kind == Kind::Postal && digitsFrom < cell.size() && cell[digitsFrom] == u'〒') {
                ++digitsFrom;
                while (digitsFrom < cell.size() && blank(digitsFrom))
                    ++digitsFrom;
            }
            const qsizetype past = digitsFrom + rule.limit + 2;
            const auto partOfNumber = [&](qsizetype at) {
                const QChar c = rule.fileText ? fileFormOf(cell[at]) : cell[at];
                if (isDigit(c) || isHyphen(c) || isBlank(c))
                    return true;
                if (rule.kind == Kind::Postal)
                    return at == from && c == u'〒';
                return c == u'(' || c == u'（' || c == u')' || c == u'）';
            };
            bool longer = past <= cell.size() && isDigit(cell[past - 1]);
            for (qsizetype at = digitsFrom; longer && at < past; ++at)
                longer = partOfNumber(at);
            if (longer || (from < cell.size() && !partOfNumber(from))) {
                result.lost = true;
                return result;
            }
        }
    }

    // A letter with more marks than any text carries is no text: free text ends before it, and a value
    // holding one is refused, before a file's form or Qt's layout puts the run in order. What the cut
    // above left is all that is looked at.
    if (const qsizetype overlong = letterWithTooManyMarks(cell); overlong >= 0) {
        result.lost = true;
        if (rule.kind != Kind::Text)
            return result;
        cell.truncate(overlong);
    }

    // At the door: where the text goes into a file, each character as the file holds it. Free text
    // ends at a control character (a tab of a copied cell) or a character no file can hold, an
    // invisible one (a zero-width space) included: its start is kept, and what follows is never joined
    // to it. A value keeps those for the checks below, which refuse it whole.
    if (rule.fileText)
        cell = fileFormOf(cell);
    // What is kept of the cell goes over in runs: the characters between those left out. Invisible
    // characters free text starts with are trimmed, as at its end.
    QString clean;
    qsizetype runStart = 0;
    bool brokenPair = false;
    qsizetype i = 0;
    if (rule.kind == Kind::Text && rule.fileText) {
        while (i < cell.size()) {
            const qsizetype n = pointLength(cell, i);
            if (QChar::category(codeOf(QStringView(cell).mid(i, n))) != QChar::Other_Format)
                break;
            result.lost = true;
            i += n;
        }
        runStart = i;
    }
    while (i < cell.size()) {
        const qsizetype n = pointLength(cell, i);
        const char32_t code = codeOf(QStringView(cell).mid(i, n));
        const bool control = QChar::category(code) == QChar::Other_Control && code != u'\n';
        // Half of a pair is no character at all; no input, of a file or not, holds one.
        const bool broken = QChar::isSurrogate(code);
        const auto noFileHolds = [&] { return rule.fileText && !entersFile(code, rule.everyCodePage); };
        if (rule.kind == Kind::Text && (control || broken || noFileHolds())) {
            result.lost = result.lost || !bringsNothing(QStringView(cell).mid(i));
            clean += QStringView(cell).mid(runStart, i - runStart);
            // A mark no file holds with its letter (an accent) takes the letter with it: kept alone, the
            // letter would be another character than the one brought.
            if (isJoinedMark(code) && !clean.isEmpty() && clean.back() != u'\n')
                clean.chop(clean.back().isLowSurrogate() && clean.size() > 1 ? 2 : 1);
            runStart = i = cell.size();
            break;
        }
        if (control) {
            clean += QStringView(cell).mid(runStart, i - runStart);
            runStart = i + n;
        }
        brokenPair = brokenPair || broken;
        i += n;
    }
    clean += QStringView(cell).mid(runStart, i - runStart);

    const QString lineBreak = rule.lineBreak;
    const auto stored = [&](QString text) { return text.replace(u'\n', lineBreak); };
    const auto refused = [&] {
        result.inserted.reset();
        result.lost = true;
        return result;
    };
    const auto storeTakes = [&](const QString &inserted) {
        return !rule.takes || rule.takes(target.with(inserted));
    };

    if (rule.kind == Kind::Text) {
        QString kept;
        qsizetype used = 0;
        for (qsizetype i = 0; i < clean.size();) {
            const qsizetype n = pointLength(clean, i);
            const QStringView point = QStringView(clean).mid(i, n);
            // Free text keeps its start: up to the first character the input does not take, and up to
            // what the input holds.
            if (point.front() != u'\n' && rule.accepts && !std::all_of(point.begin(), point.end(), rule.accepts)) {
                result.lost = true;
                break;
            }
            const qsizetype size = storedLength(point);
            if (used + size > room) {
                result.lost = true;
                break;
            }
            used += size;
            kept += point;
            i += n;
        }
        // An empty cell of a block empties its target; a paste that leaves nothing changes nothing.
        if (kept.isEmpty() && !(wholeCell && first.text.isEmpty()))
            return result;
        kept = stored(kept);
        if (!storeTakes(kept))
            return refused();
        result.inserted = kept;
        return result;
    }

    // A value holds no control character inside it: the tab of a copied cell that held one would glue
    // what stands on either side of it into another value, and taking the leading number of a quoted
    // cell of several lines would cut it. At its ends such characters bring nothing.
    // An invisible character inside it would hide a gap the same way (03-12<zero-width space>34 is no
    // phone number that starts 03-12).
    {
        const auto invisible = [&](QChar c) { return rule.fileText && c.category() == QChar::Other_Format; };
        const auto edge = [&](QChar c) { return isBlank(c) || c.category() == QChar::Other_Control || invisible(c); };
        qsizetype from = 0, to = cell.size();
        while (from < to && edge(cell[from]))
            ++from;
        while (to > from && edge(cell[to - 1]))
            --to;
        const QStringView inner = QStringView(cell).mid(from, to - from);
        if (brokenPair || std::any_of(inner.begin(), inner.end(), [&](QChar c) {
                return (c.category() == QChar::Other_Control && (c != u'\n' || !rule.lineBreaks)) || invisible(c);
            }))
            return refused();
    }

    // An invisible character (a zero-width space copied from a web page) at either end of a value is
    // trimmed as a blank is, with a beep; inside it, it refuses the value.
    QString value = clean;
    const auto invisible = [&](QChar c) {
        const bool is = rule.fileText && c.category() == QChar::Other_Format;
        result.lost = result.lost || is;
        return is;
    };
    qsizetype from = 0, to = value.size();
    while (from < to && (isBlank(value[from]) || value[from] == u'\n' || invisible(value[from])))
        ++from;
    while (to > from && (isBlank(value[to - 1]) || value[to - 1] == u'\n' || invisible(value[to - 1])))
        --to;
    value = value.mid(from, to - from);
    bool rest = false;
    if (rule.kind == Kind::Phone)
        value = leadingPhone(value, &rest);
    else if (rule.kind == Kind::Postal)
        value = leadingPostal(value, &rest);
    result.lost = result.lost || rest;
    // A value longer than the input holds is refused below whatever its characters: a long one is not
    // read through first.
    if (!value.isEmpty() && !fitsLimit(rule, target.with(value)))
        return refused();
    value = halfWidthFor(value, rule.accepts);
    if (value.isEmpty()) {
        // A blank cell of a block empties its target; a blank paste into an input changes nothing.
        const bool blank = std::all_of(first.text.begin(), first.text.end(), isBlank);
        if (!wholeCell || !blank)
            return clean.isEmpty() && !result.lost ? result : refused();
        if (!storeTakes(QString()))
            return refused();
        result.inserted = QString();
        return result;
    }
    if (!takesEvery(value, rule) || !fitsLimit(rule, target.with(value)) || !storeTakes(value))
        return refused();
    result.inserted = value;
    return result;
}

}  // namespace platform::intake
