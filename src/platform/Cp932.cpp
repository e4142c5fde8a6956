#include "platform/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace platform::cp932 {

namespace {

constexpr const char *kCodecName = "windows-31j";

// Every byte below 0x80 is the code point of the same value in code page 932. The converter behind
// the name follows IBM's table for three control codes instead (0x1A, 0x1C and 0x7F trade places with
// U+001C, U+007F and U+001A), so those three are handled here and everything between them goes
// through the converter. None of them can be part of a double-byte character.
bool isMovedControl(char16_t c) { return c == 0x1A || c == 0x1C || c == 0x7F; }

}  // namespace

QByteArray encode(const QString &text, bool *ok)
{
    QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    QByteArray bytes;
    bool failed = false;
    qsizetype from = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && !isMovedControl(text.at(i).unicode()))
            continue;
        if (i > from) {
            bytes += encoder.encode(QStringView(text).sliced(from, i - from));
            failed = failed || encoder.hasError();
        }
        if (i < n)
            bytes += char(text.at(i).unicode());
        from = i + 1;
    }
    // The converter also writes a few characters under the code of another (U+F86F as 87 82, which
    // reads back as №): text holding one would not come back as it was written.
    if (ok && !failed && std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; }))
        failed = decode(bytes) != text;
    if (ok)
        *ok = !failed;
    return bytes;
}

QString decode(const QByteArray &bytes)
{
    QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
    QString text;
    qsizetype from = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && !isMovedControl(uchar(bytes.at(i))))
            continue;
        if (i > from)
            text += decoder.decode(QByteArrayView(bytes).sliced(from, i - from));
        if (i < n)
            text += QChar(uchar(bytes.at(i)));
        from = i + 1;
    }
    return text;
}

bool canEncode(const QString &text)
{
    bool ok = false;
    encode(text, &ok);
    return ok;
}

}  // namespace platform::cp932

int AnsiByteLength(const QString &text)
{
    bool ok = false;
    QByteArray bytes = platform::cp932::encode(text, &ok);
    if (ok)
        return int(bytes.size());
    int length = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        bool charOk = false;
        QByteArray one = platform::cp932::encode(text.mid(i, n), &charOk);
        length += charOk ? int(one.size()) : 1;
        i += n;
    }
    return length;
}
