#include "platform/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace platform::cp932 {

namespace {
constexpr const char *kCodecName = "windows-31j";
}

QByteArray encode(const QString &text, bool *ok)
{
    QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (ok)
        *ok = !encoder.hasError();
    return bytes;
}

QString decode(const QByteArray &bytes)
{
    QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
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
