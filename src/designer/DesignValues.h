#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// How the designer reads typed values and turns them into twips, in one place: the property window,
// the format toolbar and the tool dialogs all go through these.
namespace designValues {

// The number at the start of a text, as the old runtime's Val read it: leading blanks skipped, an
// optional sign, digits (blanks between them ignored), a decimal point, an exponent. 0 when the text
// starts with no number, so "3 - 実線" gives 3 and "x" gives 0.
double Val(const QString &text);

// The number formed by the first character alone; nothing when it is not a digit.
std::optional<int> FirstDigit(const QString &text);

// The nearest whole number, halves to the even neighbour (2.5 → 2, 3.5 → 4); nothing when the value
// does not fit 32 bits.
std::optional<int32_t> CRound(double value);
// The same, limited to a byte (0 … 255).
std::optional<uint8_t> CByte(double value);

// A 64-bit sum held to 32 bits (objects of damaged files may lie anywhere).
int32_t Clamp32(int64_t value);

// A whole number of plain digits (no sign, no point), blanks around it allowed.
std::optional<int64_t> PlainDigits(const QString &text);

// Lengths: the property window and toolbar take centimetres, the dialogs millimetres.
constexpr double kTwipsPerCm = 567.0;
constexpr double kTwipsPerMm = 56.7;
// Centimetres to twips, rounded half to even; nothing when out of range.
std::optional<int32_t> CmToTwips(double cm);
// Twips as centimetres with three decimals ("0.000").
QString TwipsToCm(double twips);

// Objects keep at least this far inside the paper.
constexpr int32_t kMargin = 90;
// The smallest paper that leaves room for an object between the margins.
constexpr int32_t kMinPaper = 2 * kMargin + 100;

// A coded value shown as number, " - " and its caption: the string-table text at base + value when
// value lies in 0 … count − 1; a value outside the table shows its number with no caption.
QString Coded(int value, int base, int count);

}  // namespace designValues
