#pragma once

#include <QString>
#include <optional>

// A postal code entered whole where its first three digits are asked for (1000001, 100-0001): how it
// splits over the two parts, so that nothing the user typed or pasted is dropped.
namespace PostalCode {

// The digits of the first part.
constexpr int UeDigits = 3;

struct Parts {
    QString ue;    // the three upper digits
    QString sita;  // the four lower digits
};

// Splits at a hyphen of any width or a long vowel mark ("-", "－", "ー", "‐", "−"), or after the third
// digit of a longer number. Full-width digits count as digits; blanks, tabs and line breaks are
// dropped, so that a code copied from a table, or over two cells, splits too. No split (nullopt) for
// three characters or fewer and for text that is no code, which then stays as it was entered.
std::optional<Parts> Split(const QString &text);

// The start of a text that can be a code: digits, hyphens, blanks, tabs and line breaks, up to the
// first other character (the address in the next cell of a copied row).
QString LeadingCode(const QString &text);

}  // namespace PostalCode
