/*
 * Builds the exception the wrapper classes throw and the table of fixed descriptions for it.
 * RaiseWrapperError looks the code up in WrapperErrorText and throws a WrapperError. That error
 * formats its message once, at construction.
 */
#include "print/wrappers/dwErrors.h"

namespace dwErrors {

WrapperError::WrapperError(int number, QString source, QString description)
    : m_number(number), m_source(std::move(source)), m_description(std::move(description))
{
    // The message is kept as UTF-8 bytes so what() can return a pointer that lives as long as the
    // exception. For example, number 5 with source dwPen gives "5 (dwPen): ".
    m_what = QStringLiteral("%1 (%2): %3").arg(m_number).arg(m_source, m_description).toUtf8();
}

std::optional<QString> WrapperErrorText(int code)
{
    switch (code) {
    case kApiResultError:
        return QStringLiteral("API Result error");
    case kUninitialized:
        return QStringLiteral("Object is uninitialized");
    case kDeviceContextUnavailable:
        return QStringLiteral("Device Context is unavailable");
    case kIsMetafile:
        return QStringLiteral("This Device Context is a Metafile Device Context, so this procedure does "
                              "not apply to it");
    case kIsNotMetafile:
        return QStringLiteral("This Device Context is not a Metafile Device Context, so this procedure "
                              "does not apply to it");
    case kNotIn16Bit:
        return QStringLiteral("This function does not exist in 16-bit Windows.");
    case kInvalidParameter:
        return QStringLiteral("Invalid function parameter");
    case kCountMismatch:
        return QStringLiteral("Counts of different collections do not match");
    default:
        return std::nullopt;
    }
}

void RaiseWrapperError(int code, const QString &source)
{
    // A code of 30000 or more is offset by the base, so 30006 travels as -2147191498 with its
    // text. A code at 30000 or above that is not in the table gets an empty description.
    if (code >= kApiResultError)
        throw WrapperError(kObjectErrorBase + code, source, WrapperErrorText(code).value_or(QString()));
    throw WrapperError(code, source, QString());
}

}  // namespace dwErrors
