#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <type_traits>

// The numbered errors of the graphics wrapper classes. A code of 30000 or more travels as the
// object-error base plus the code with a fixed English description (callers and old error reports
// know these numbers); the small codes 5 and 380 travel bare, without a description.
namespace dwErrors {

constexpr int kObjectErrorBase = -2147221504;  // 0x80040000

constexpr int kApiResultError = 30000;
constexpr int kUninitialized = 30001;
constexpr int kDeviceContextUnavailable = 30002;
constexpr int kIsMetafile = 30003;
constexpr int kIsNotMetafile = 30004;
constexpr int kNotIn16Bit = 30005;
constexpr int kInvalidParameter = 30006;
constexpr int kCountMismatch = 30007;
constexpr int kInvalidPropertyValue = 380;
constexpr int kInvalidCall = 5;

class WrapperError : public std::exception {
public:
    WrapperError(int number, QString source, QString description);
    int number() const { return m_number; }
    const QString &source() const { return m_source; }
    const QString &description() const { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    int m_number;
    QString m_source;
    QString m_description;
    QByteArray m_what;
};

// The description of a wrapper code, or nothing for a code the table does not hold.
std::optional<QString> WrapperErrorText(int code);
// Throws WrapperError for code, raised by the class named source.
[[noreturn]] void RaiseWrapperError(int code, const QString &source);

// What f answers, or fallback when it raises: members whose callers take a failure as a value.
template <class F>
auto orElse(F &&f, std::invoke_result_t<F> fallback) noexcept -> std::invoke_result_t<F>
{
    try {
        return f();
    } catch (...) {
        return fallback;
    }
}

}  // namespace dwErrors

// Runs a wrapper call whose error the caller passes over, as clean-up steps do.
#define DW_IGNORING(call) \
    try {                 \
        call;             \
    } catch (...) {       \
    }
