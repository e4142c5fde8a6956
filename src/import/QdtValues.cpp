#include "import/QdtValues.h"

#include "shell/MdlMainHelpers.h"

#include <QLocale>
#include <cmath>

namespace qdtvalues {

std::optional<double> NumberOfText(const QString &text)
{
    QString t = text;
    t.remove(u',');
    return MdlMain::TextToNumber(t);
}

std::optional<double> Number(const platform::VbVariant &amount)
{
    using platform::VbVariant;
    switch (amount.type()) {
    case VbVariant::Empty:
        return 0.0;
    case VbVariant::Null:
        return std::nullopt;
    case VbVariant::String:
        return NumberOfText(amount.value().toString());
    default: {
        const double d = amount.toDouble();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    }
}

bool IsBlank(const platform::VbVariant &amount)
{
    return amount.toString().isEmpty();
}

QString NumberText(double value)
{
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    // Fifteen digits would round the largest Doubles beyond the range, to a text that reads as none.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

std::optional<QString> AmountText(const platform::VbVariant &amount)
{
    if (amount.isNull())
        return std::nullopt;
    if (IsBlank(amount))
        return QString();
    const std::optional<double> value = Number(amount);
    if (!value)
        return std::nullopt;
    const QString text = amount.toString();
    return NumberOfText(text) ? text : NumberText(*value);
}

}  // namespace qdtvalues
