#include "platform/KanaReading.h"

#include "platform/WidthConv.h"

namespace platform::kana {

namespace {

bool isHiragana(char16_t c)
{
    return (c >= 0x3041 && c <= 0x3096) || (c >= 0x309D && c <= 0x309E);
}

bool isKana(char16_t c)
{
    return isHiragana(c)
        || (c >= 0x309B && c <= 0x309C)   // ゛ ゜
        || (c >= 0x30A1 && c <= 0x30FA)   // full-width katakana
        || (c >= 0x30FC && c <= 0x30FE)   // ー ヽ ヾ
        || (c >= 0xFF66 && c <= 0xFF9F);  // half-width katakana
}

}  // namespace

QString readingOfPreedit(const QString &preedit)
{
    QString reading;
    reading.reserve(preedit.size());
    for (const QChar ch : preedit) {
        const char16_t c = ch.unicode();
        if (!isKana(c))
            return QString();
        // The katakana block lies 0x60 above the hiragana one.
        reading += isHiragana(c) ? QChar(char16_t(c + 0x60)) : ch;
    }
    return reading;
}

QString appendReading(const QString &box, const QString &reading)
{
    return box + width::toWide(reading);
}

}  // namespace platform::kana
