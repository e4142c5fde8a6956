// The number and date pictures of printed data, with the values they format. Input: the picture on
// the first line, the value text after it. Only soundness is checked here: any picture with any value
// gives some text, without a crash or a sanitizer report.

#include "FuzzSupport.h"

#include "print/data/vbFormat.h"

#include <QDate>
#include <cmath>

namespace {
const char kTarget[] = "format_picture";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzzsupport::bytesOf(data, size);
    const QString picture = fuzzsupport::part(input, 0, 2);
    const QString value = fuzzsupport::part(input, 1, 2);

    const QString asText = vbFormat::formatText(value, picture);
    const std::optional<double> number = vbFormat::parseNumber(value);
    if (!number)
        FUZZ_EXPECT(kTarget, asText == value, value);
    for (const double v : {number.value_or(0.0), -number.value_or(0.0), 0.5, -1234567.891, 1e300, std::nan("")})
        vbFormat::formatNumber(v, picture);
    // The value's characters also stand for a date: its code points pick year, month and day.
    uint seed = 0;
    for (const QChar c : value)
        seed = seed * 31 + c.unicode();
    const QDate date = QDate(1860, 1, 1).addDays(qint64(seed % 80000u));
    vbFormat::formatDate(date, picture);
    vbFormat::formatDate(QDate(), picture);
    return 0;
}
