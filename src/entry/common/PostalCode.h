#pragma once

#include <QString>
#include <optional>

// A postal code entered whole where its first three digits are asked for (1000001, 100-0001): how it
// splits over the two parts, so that nothing the user typed or pasted is dropped.
namespace PostalCode {

// The digits of the first part, and the most of the second.
constexpr int UeDigits = 3;
constexpr int SitaDigits = 4;
// The second part of a code of five digits, as codes were before seven.
constexpr int OldSitaDigits = 2;

struct Parts {
    QString ue;    // the three upper digits
    QString sita;  // the four lower digits
};

// Splits at a hyphen of any width or a long vowel mark ("-", "－", "ー", "‐", "−"), or after the third
// digit of a longer number. Full-width digits count as digits; blanks, tabs and line breaks are
// dropped, so that a code copied from a table, or over two cells, splits too, and so is the postal
// mark 〒 before it. No split (nullopt) for three characters or fewer and for text that is no code,
// which then stays as it was entered.
std::optional<Parts> Split(const QString &text);

// The start of a text that can be a code: the postal mark 〒 (after blanks), then digits, hyphens,
// blanks, tabs and line breaks, up to the first other character (the address after the code, or in
// the next cell of a copied row).
QString LeadingCode(const QString &text);

// The whole code a text starts with (LeadingCode): three digits and four more, or an old code of five
// digits written with its hyphen (100-01), split as Split splits them; three and four where blanks or a
// tab stand between its digits, and never digits over two lines. Nothing for any other start (five bare
// digits are a number), so that only a code is ever spread over both parts; nothing either where the
// code runs straight into other text (1000001番地; 100-0001東京都, whole by its form, is a code).
std::optional<Parts> WholeCode(const QString &text);

// The part of the code a text is brought into.
enum class Part { First, Second };

// The whole code a text brought into a part spreads over both parts: WholeCode, and into the second
// part a code of seven digits only (the five of an old code, 100-01, are read from the first part).
std::optional<Parts> WholeCodeFor(Part part, const QString &text);

// Whether a text is a value of the second part on its own: up to four digits at its start (blanks
// around them aside), no separator. Brought into the second part it is that part's, never a whole
// code spread over both ("0001" is no 000 | 1).
bool IsSecondPart(const QString &text);

}  // namespace PostalCode
