#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The number and date pictures that printed data goes through, as the earlier editions formatted
// them:
//   numbers: "0" a digit always printed, "#" a digit printed only when significant, "," thousands
//   separators, "." the decimal point, ";" separating the sections for positive, negative and zero
//   values (an empty section takes the positive one), "\" printing the next character literally.
//   dates: "g" the era letter (M, T, S, H, R), "gg" the era's first character, "ggg" the era name,
//   "e"/"ee" the era year, "m"/"mm" the month, "d"/"dd" the day; "/" and anything else literally.
// Rounding is half away from zero, as the old formatter did.
namespace vbFormat {

QString formatNumber(double value, const QString &picture);

// A text that holds a number (blanks around it, a sign, thousands commas, a decimal point,
// full-width digits) is formatted as that number; any other text, the empty text among them, comes
// back unchanged.
QString formatText(const QString &text, const QString &picture);

// The number a text holds, if it holds one (the rules of formatText).
std::optional<double> parseNumber(const QString &text);

// A date through a date picture. A date before the first era gives empty era parts.
QString formatDate(const QDate &date, const QString &picture);

}  // namespace vbFormat
