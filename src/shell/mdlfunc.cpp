#include "shell/mdlfunc.h"

#include "shell/MdlErrTrap.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace mdlfunc {

namespace {

const QString kSource = QStringLiteral("mdlfunc");

bool reportIfNotANumber(double value)
{
    if (std::isfinite(value))
        return false;
    MdlErrTrap::ShowError(MdlErrTrap::MakeError(MdlErrTrap::errTypeMismatch, kSource));
    return true;
}

double sign(double v)
{
    return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
}

// The largest magnitude the decimal arithmetic holds (28 to 29 digits).
constexpr double kDecimalMax = 7.9228162514264337593543950335e28;

enum class Direction { HalfAway, Away, TowardZero };

// v read as the decimal number it shows with `digits` significant digits, rounded at position n in
// the given direction: for halves away from zero t = trunc(v * 10^(n-1) + sign(v) * 0.5), then
// t / 10^(n-1).
std::optional<double> roundDecimal(double value, int digits, int n, Direction direction)
{
    if (reportIfNotANumber(value))
        return std::nullopt;
    if (value == 0)
        return 0.0;
    // The shown digits as an integer mantissa m and an exponent e: |v| = m * 10^e.
    const QString shown = QString::number(std::fabs(value), 'e', digits - 1);
    const qsizetype ePos = shown.indexOf(u'e');
    QString mantissa = shown.left(ePos);
    mantissa.remove(u'.');
    int exponent = shown.mid(ePos + 1).toInt() - (digits - 1);
    std::int64_t m = mantissa.toLongLong();
    while (m != 0 && m % 10 == 0) {
        m /= 10;
        ++exponent;
    }
    if (std::fabs(value) * std::pow(10.0, n - 1) >= kDecimalMax) {
        MdlErrTrap::ShowError(MdlErrTrap::MakeError(MdlErrTrap::errOverflow, kSource));
        return std::nullopt;
    }
    // v * p = m * 10^k.
    const int k = exponent + n - 1;
    std::int64_t t = 0;
    int resultExponent;  // |result| = t * 10^resultExponent
    if (k >= 0) {
        t = m;
        resultExponent = exponent;
    } else if (-k > 18) {
        // Far below the rounding unit: only rounding away from zero leaves one unit.
        if (direction != Direction::Away)
            return 0.0;
        t = 1;
        resultExponent = 1 - n;
    } else {
        std::int64_t scale = 1;
        for (int i = 0; i < -k; ++i)
            scale *= 10;
        switch (direction) {
        case Direction::HalfAway:
            t = (m + scale / 2) / scale;
            break;
        case Direction::Away:
            t = (m + scale - 1) / scale;
            break;
        case Direction::TowardZero:
            t = m / scale;
            break;
        }
        resultExponent = 1 - n;
    }
    const QString text = QStringLiteral("%1e%2").arg(t).arg(resultExponent);
    return sign(value) * std::strtod(text.toLatin1().constData(), nullptr);
}

}  // namespace

std::optional<double> RoundUp(double value, int n)
{
    if (reportIfNotANumber(value))
        return std::nullopt;
    const double p = std::pow(10.0, n - 1);
    return sign(value) * std::ceil(std::fabs(value) * p) / p;
}

std::optional<double> RoundDown(double value, int n)
{
    if (reportIfNotANumber(value))
        return std::nullopt;
    const double p = std::pow(10.0, n - 1);
    return std::trunc(value * p) / p;
}

std::optional<double> RoundOff(double value, int n)
{
    return roundDecimal(value, 15, n, Direction::HalfAway);
}

std::optional<double> RoundOff(float value, int n)
{
    return roundDecimal(static_cast<double>(value), 7, n, Direction::HalfAway);
}

std::optional<double> RoundUpDecimal(double value, int n)
{
    return roundDecimal(value, 15, n, Direction::Away);
}

std::optional<double> RoundDownDecimal(double value, int n)
{
    return roundDecimal(value, 15, n, Direction::TowardZero);
}

bool MakeFolders(const QString &path)
{
    if (path.isEmpty())
        return false;
    QString p = path;
    p.replace(u'\\', u'/');
    if (!p.startsWith(u'/') || p.startsWith(QStringLiteral("//")))
        return false;
    if (!p.endsWith(u'/'))
        p += u'/';
    for (qsizetype at = p.indexOf(u'/', 1); at >= 0; at = p.indexOf(u'/', at + 1)) {
        const QString folder = p.left(at);
        if (folder.endsWith(u'/'))
            continue;  // "//" inside the path names no new folder
        const QFileInfo existing(folder);
        if (existing.isDir())
            continue;
        // A file of that name is in the way: the folder cannot exist, so this is no success.
        if (existing.exists())
            return false;
        if (!QDir().mkdir(folder))
            return false;
    }
    return true;
}

}  // namespace mdlfunc
