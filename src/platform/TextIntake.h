#pragma once

#include <QString>
#include <functional>
#include <optional>

// What a paste, a drop or an input method's commit brings into a box or a grid cell: one value, never
// a run of characters to filter one by one. The same rule serves every box, every cell editor and
// every cell a block is pasted over at rest:
// - the first cell of the text is the value (a block: one value a cell; a cell copied quoted, as a
//   grid or a spreadsheet copies one, read whole); an input of one line takes its first line;
// - where the text goes into a data file, a character code page 932 writes under another code (the
//   wave dash 〜, the minus sign −, the em dash —) is read as the one the file holds (～, －, ―), and a
//   near twin of one it holds (an en dash, a no-break space, ¥) as that one (-, a blank, the 5C);
// - free text (a name, an address, a remark) keeps its start, up to what the input holds, and up to
//   the first control character (a tab) or character no data file can hold (outside code page 932 and
//   its user-defined characters; an invisible one, a zero-width space or a direction mark, included),
//   with a beep: what stands on either side of one is never joined, and a letter whose mark no file
//   holds (an accent written apart), or that carries more marks than any text (MostMarks), is not
//   kept without it. Invisible characters it starts with are trimmed, with a beep, as at its end;
// - a value that holds a control character or a character no data file can hold is refused;
// - a number, code, date or check value is trimmed of blanks (and of invisible characters, with a
//   beep), read in half width where the input takes
//   the half-width character and not the full-width one (digits, and a comma or a minus sign), and
//   taken whole when the input and its store take it, or not at all;
// - a phone number or a postal code may come with text after it: its leading number or code is the
//   value (a postal mark 〒 before a code skipped), taken whole or not at all, with a beep for the
//   rest, where the number ends there (a blank, a bracket; digits that run into a colon, a slash or a
//   kanji are a time, a date or an address, and no number at all); a date written year first
//   (2024-04-01, 2024(令和6)年) is no number either, whatever its form.
// Characters are never taken out of the middle of a value, and a number is never cut to a shorter one.
namespace platform::intake {

enum class Kind {
    Text,    // free text
    Value,   // a number, code, date or check value
    Phone,   // a phone number (digits, hyphens, parentheses)
    Postal,  // a postal code, or one of its parts
};

struct Rule {
    Kind kind = Kind::Text;
    // The characters the input holds; empty: every one.
    std::function<bool(QChar)> accepts;
    // The most UTF-16 units the input holds, a line break counted as the two (CR LF) stored; 0: no limit.
    int limit = 0;
    // The input holds several lines, each line break in its text as lineBreak ("\r\n" in a record).
    bool lineBreaks = false;
    QString lineBreak = QStringLiteral("\n");
    // What the input holds goes into a data file, which holds code page 932 and nothing else.
    bool fileText = true;
    // The input's text goes into a file of its own that holds every character (the special-input
    // sheet's): a character outside code page 932 is kept; one the data files hold under another code
    // is still read as theirs, and an invisible one is still no character of its text.
    bool everyCodePage = false;
    // Whether the input's store takes the whole text the input would then hold (a date that is a
    // date, a code it knows); empty: every text of the input's characters.
    std::function<bool(const QString &text)> takes;
};

// The input a text is brought into: its text and the part of it the text replaces.
struct Target {
    QString text;
    qsizetype selectionStart = 0;
    qsizetype selectionLength = 0;

    // The whole text replaced, as a paste over a cell at rest replaces it.
    static Target whole(const QString &text) { return {text, 0, text.size()}; }
    // The text the input holds once `inserted` replaced the selection.
    QString with(const QString &inserted) const;
};

struct Result {
    // What replaces the selection; nothing: the input stays as it was.
    std::optional<QString> inserted;
    // Something brought was left out or refused: the user hears a beep.
    bool lost = false;
};

// What an input keeps of a text brought into it. With wholeCell the text is one cell's already, read
// out of a block (or a copied cell's text), and a blank one empties the input.
Result bring(const QString &brought, const Rule &rule, const Target &target, bool wholeCell = false);

// The most combining marks a letter of any text carries in a row: more than any writing needs (the
// stream-safe form of Unicode holds 30), and far more than the one a character of a data file is
// written with apart (カ and U+3099 for ガ). Putting a longer run in order costs the square of its
// length: before anything does, free text ends at the letter that carries one, with a beep, as at a
// character no file holds, and a value holding one is refused.
inline constexpr int MostMarks = 30;
// The most marks a character of a data file is written with apart: a letter with more is no one
// character of the file.
inline constexpr int FileCharacterMarks = 1;
// Where the first letter of a text starts that carries more than MostMarks combining marks (or the run,
// where no letter stands before it); -1: none.
qsizetype letterWithTooManyMarks(QStringView text);

// The length of the code point of a text at position i: one character, or a surrogate pair.
qsizetype pointLength(QStringView text, qsizetype i);
// The code point of one character or surrogate pair; a lone half of a pair stays what it is.
char32_t codeOf(QStringView point);

// Whether a character may go into a data file: one of code page 932 or its user-defined characters
// that the file reads back as itself, and no invisible format character.
bool entersFile(char32_t code);
// Whether the characters of a typed key go into a data file (a character of two UTF-16 units whole).
bool entersFile(const QString &typed);
// The same for an input's file: a data file, or one that holds every character (Rule::everyCodePage),
// which takes any character but an invisible one or half of a pair.
bool entersFile(char32_t code, bool everyCodePage);
bool entersFile(const QString &typed, bool everyCodePage);

// The character a data file holds for one that code page 932 writes under another code (U+301C 〜 as
// U+FF5E ～, U+2212 − as U+FF0D －, U+2014 — as U+2015 ―, U+2016 ‖ as U+2225 ∥, and ¢ £ ¬ ¦ as their
// full-width forms), or for a near twin of one it holds (the dashes U+2011, U+2012 and U+2013 as the
// hyphen-minus, the no-break space as a blank, ¥ U+00A5 and ‾ U+203E as the file's bytes 5C and 7E,
// read as \ and ~); else the character. Input methods, keyboards and web pages give the
// first, files the second.
QChar fileFormOf(QChar c);
// The same for each character of a text; and a letter with the combining marks written after it (か
// and the voiced mark U+3099, as a Mac writes file names) as the one character the file holds for
// them all (が), where there is one.
QString fileFormOf(const QString &text);

// The character a value input reads for a full-width one (a digit, a comma, a minus sign, a letter):
// its half-width form where the input takes that and not the full-width one; else the character.
QChar halfWidthFor(QChar c, const std::function<bool(QChar)> &accepts);
// The same for each character of a text (a typed key's).
QString halfWidthFor(const QString &text, const std::function<bool(QChar)> &accepts);

// Whether an input that takes these characters holds a value rather than free text: it takes neither
// a letter nor a kana.
bool holdsValue(const std::function<bool(QChar)> &accepts);

// A hyphen of any width, the dashes that stand for one, and the long vowel mark an input method types
// for one.
bool isHyphen(QChar c);
// A blank of either width.
bool isBlank(QChar c);

// Whether the number or code a text starts with, read up to end, is a value of its own: the text ends
// there, or goes on after a blank, a tab, a line break or an opening bracket that no digit follows
// ("03-1234-5678 内線12", "03-7777-8888 (代)"; not 03 of 03(1234)5678), or, where the number is whole by its own form (wholeByForm), after any
// character but a digit or a hyphen ("〒100-0001東京都"). Digits that run straight into another
// character (9:00, 2024/04/01, 2024年, 100番地, 5000円) are part of another text.
bool endsANumber(QStringView text, qsizetype end, bool wholeByForm);
// Whether a postal code is whole by its form: three digits, a hyphen, four digits (of either width).
bool isPostalCodeForm(QStringView code);

// The phone number a text starts with (after blanks): digits, hyphens and parentheses, blanks inside
// kept, up to the first other character; the hyphens and parentheses as "-", "(" and ")", digits in
// half width, without a separator left hanging at its end. Nothing where the number does not end
// there (endsANumber; a number of three groups of digits is whole by its form), nor where the text is
// a date written year first: a year of four digits not 0 first, then a month and a day after hyphens,
// slashes or points (2024-04-01, 2024.4.1), or the year's era in brackets (2024(令和6)年), blanks around
// the marks or not (2024 (令和6)年, 2024 - 4 - 1). rest tells
// whether anything but blanks follows it (all of a date).
QString leadingPhone(const QString &text, bool *rest = nullptr);
// The postal code a text starts with: after blanks and a postal mark 〒, digits, hyphens and blanks up
// to the first other character, trimmed; nothing where it does not end there (endsANumber; a code of
// three digits, a hyphen and four digits is whole by its form), nor for a date (as above). rest as
// above.
QString leadingPostal(const QString &text, bool *rest = nullptr);

// A line break counts as the two characters (CR LF) the program stores it as.
qsizetype storedLength(QStringView text);

}  // namespace platform::intake
