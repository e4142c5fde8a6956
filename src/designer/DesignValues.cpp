#include "designer/DesignValues.h"

#include "print/data/vbFormat.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace designValues {

double Val(const QString &text)
{
    QString number;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    while (i < n && isBlank(text.at(i)))
        ++i;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        number += text.at(i++);
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9') {
            number += c;
            digits = true;
        } else if (c == u'.' && !point) {
            number += c;
            point = true;
        } else if (!isBlank(c)) {
            break;
        }
    }
    if (!digits)
        return 0.0;
    // An exponent counts only when digits follow it.
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E' || text.at(i) == u'd' || text.at(i) == u'D')) {
        QString exponent = QStringLiteral("e");
        qsizetype j = i + 1;
        if (j < n && (text.at(j) == u'+' || text.at(j) == u'-'))
            exponent += text.at(j++);
        bool expDigits = false;
        while (j < n && text.at(j) >= u'0' && text.at(j) <= u'9') {
            exponent += text.at(j++);
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

std::optional<int> FirstDigit(const QString &text)
{
    if (text.isEmpty() || text.at(0) < u'0' || text.at(0) > u'9')
        return std::nullopt;
    return text.at(0).unicode() - u'0';
}

std::optional<int32_t> CRound(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = std::nearbyint(value);  // the default rounding mode: halves to even
    if (r < -2147483648.0 || r > 2147483647.0)
        return std::nullopt;
    return int32_t(r);
}

std::optional<uint8_t> CByte(double value)
{
    const auto r = CRound(value);
    if (!r || *r < 0 || *r > 255)
        return std::nullopt;
    return uint8_t(*r);
}

int32_t Clamp32(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::optional<int64_t> PlainDigits(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return t.toLongLong();
}

std::optional<int32_t> CmToTwips(double cm) { return CRound(cm * kTwipsPerCm); }

QString TwipsToCm(double twips) { return vbFormat::formatNumber(twips / kTwipsPerCm, QStringLiteral("0.000")); }

QString Coded(int value, int base, int count)
{
    const QString caption = value >= 0 && value < count ? LoadResString(base + value) : QString();
    return QString::number(value) + QStringLiteral(" - ") + caption;
}

}  // namespace designValues
