// Text typed or pasted into a date box, read as every date box reads it (with and without the
// month-and-day rule and the 昭和 rule for short years). Whatever is turned into a stored date must
// read back as that same date, and every date that can be written must read back unchanged.

#include "FuzzSupport.h"

#include "platform/Clock.h"
#include "shell/basInputDate.h"

namespace {

const char kTarget[] = "date_text";

void expectReadsBack(const QDate &date)
{
    const QString stored = basInputDate::FormatEraDate(date);
    if (stored.isEmpty())
        return;  // before the first era: no stored form
    FUZZ_EXPECT(kTarget, basInputDate::ParseDate(stored) == std::optional<QDate>(date), stored);
    FUZZ_EXPECT(kTarget, basInputDate::ConvertInputDate(stored) == std::optional<QString>(stored), stored);
    const QString shortForm = basInputDate::FormatShortEraDate(date);
    FUZZ_EXPECT(kTarget, basInputDate::ParseDate(shortForm) == std::optional<QDate>(date), shortForm);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A fixed today, so that "m/d" and bare months read the same on every run.
    const platform::clock::ScopedFixedClock today(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    const QString text = QString::fromUtf8(fuzzsupport::bytesOf(data, size));

    if (const std::optional<QDate> date = basInputDate::ParseDate(text)) {
        FUZZ_EXPECT(kTarget, date->isValid(), text);
        expectReadsBack(*date);
    }
    for (const bool monthDayOnly : {false, true}) {
        for (const bool showa : {false, true}) {
            const std::optional<QString> stored = basInputDate::ConvertInputDate(text, monthDayOnly, showa);
            if (!stored || stored->isEmpty())
                continue;
            const std::optional<QDate> date = basInputDate::ParseDate(*stored);
            FUZZ_EXPECT(kTarget, date.has_value(), text + QStringLiteral(" → ") + *stored);
            FUZZ_EXPECT(kTarget, basInputDate::FormatEraDate(*date) == *stored, *stored);
            expectReadsBack(*date);
        }
    }
    return 0;
}
