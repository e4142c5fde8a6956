#pragma once

#include "platform/BinaryCodec.h"

#include <QString>
#include <optional>

// How the import and the review scores read the sibling's amounts: a Variant or a text is a number
// when it reads as one; empty amounts were not entered.
namespace qdtvalues {

// The number a text holds (blanks around it and thousands separators ignored); nothing when it holds
// none.
std::optional<double> NumberOfText(const QString &text);

// The number an amount holds: an empty amount counts 0; a Null or a text that is not a number holds
// none (an operation on it fails and is skipped).
std::optional<double> Number(const platform::VbVariant &amount);

// True when the amount's text form is empty (not entered).
bool IsBlank(const platform::VbVariant &amount);

// A whole number or a decimal as the records hold numbers in text: "12", "-3", "1.5"; a decimal, or a
// number of 16 digits or more, in the shortest form that reads back as the same number ("1e+20").
// Only for a finite number.
QString NumberText(double value);

// The text a record keeps of an amount: empty for an empty amount, a text that reads as a number
// unchanged, a number as its text form reads back; nothing for an amount that is no finite number
// (Null, a text that is not a number, an infinity or NaN).
std::optional<QString> AmountText(const platform::VbVariant &amount);

}  // namespace qdtvalues
