#pragma once

#include <QString>
#include <optional>

// Rounding at a digit position, and folder creation.
namespace mdlfunc {

// Digit position n: the rounding unit is 10^-(n-1), so n = 1 rounds to whole numbers, n = 2 to one
// decimal place, n = 0 to tens, n = -1 to hundreds. A value that is not a number (NaN, infinity) is
// reported through the error reporter and gives no result.

// Away from zero, in binary double precision (a float is widened first, so 1.1f rounds up to 1.2 at
// n = 2).
std::optional<double> RoundUp(double value, int n);
// Toward zero, in binary double precision (1.13 gives 1.12 at n = 3).
std::optional<double> RoundDown(double value, int n);
// Halves away from zero, exactly in decimal: the value is first read as the decimal number it shows
// (15 significant digits for a double, 7 for a float), so 2.45 gives 2.5 at n = 2.
std::optional<double> RoundOff(double value, int n);
std::optional<double> RoundOff(float value, int n);
// Away from zero and toward zero, in decimal like RoundOff: the value is read as the decimal number
// it shows first, so 32.2 (which a double holds as 32.2000000000000028…) times 1000 rounds up to
// 32200, where RoundUp gives 32201.
std::optional<double> RoundUpDecimal(double value, int n);
std::optional<double> RoundDownDecimal(double value, int n);

// Creates every missing folder of an absolute path, in order from the root ("\" and "/" both
// separate). False for an empty path, a relative one, a drive-letter or network path (there are no
// drives here), or when a folder cannot be created; nothing is shown.
bool MakeFolders(const QString &path);

}  // namespace mdlfunc
