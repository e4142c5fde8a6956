#include "data/RecordCodec.h"

#include "platform/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace recordcodec {

namespace {

constexpr const char *kCodePage = "windows-31j";

// Whether the code page maps every printable 7-bit character to itself, so that such text needs no
// converter. (Control characters are left to the converter.)
bool asciiIsIdentity()
{
    static const bool identity = [] {
        QString all;
        QByteArray bytes;
        for (int c = 0x20; c < 0x7F; ++c) {
            all += QChar(c);
            bytes += char(c);
        }
        bool ok = false;
        return platform::cp932::encode(all, &ok) == bytes && ok && platform::cp932::decode(bytes) == all;
    }();
    return identity;
}

bool isAscii(const QByteArray &bytes)
{
    for (const char c : bytes)
        if (uchar(c) < 0x20 || uchar(c) >= 0x7F)
            return false;
    return true;
}

bool isAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F)
            return false;
    return true;
}

}  // namespace

QString decodeText(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    if (isAscii(bytes) && asciiIsIdentity())
        return QString::fromLatin1(bytes);
    thread_local QStringDecoder decoder(kCodePage, QStringConverter::Flag::Stateless);
    decoder.resetState();
    return decoder.decode(bytes);
}

QByteArray encodeText(const QString &text, bool *ok)
{
    if (text.isEmpty()) {
        *ok = true;
        return QByteArray();
    }
    if (isAscii(text) && asciiIsIdentity()) {
        *ok = true;
        return text.toLatin1();
    }
    // The converter's error stays set once raised, and a converter assigned over another no longer
    // reports errors at all: after a failure the next text gets a newly made one.
    thread_local std::optional<QStringEncoder> encoder;
    if (!encoder)
        encoder.emplace(kCodePage, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder->encode(text);
    if (!encoder->hasError()) {
        *ok = true;
        return bytes;
    }
    encoder.reset();
    return platform::cp932::encode(text, ok);
}

QString FieldPath::text() const
{
    QString out;
    const int n = qMin(m_depth, kMax);
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            out += QLatin1Char('.');
        out += QLatin1String(m_parts[i].name);
        if (m_parts[i].index >= 0)
            out += QStringLiteral("[%1]").arg(m_parts[i].index);
    }
    return out;
}

void WriteContext::writeText(const QString &text)
{
    bool encoded = false;
    const QByteArray bytes = encodeText(text, &encoded);
    if (encoded && bytes.size() <= 0xFFFF) {
        writer.writeStringBytes(bytes);
        return;
    }
    // Let the writer record the failure (it writes an empty text in its place).
    writer.writeString(text);
    if (failure.isEmpty()) {
        // Name the field only now: building names for every text of a large roster costs too much.
        const QString where = blockLabel.isEmpty() ? path.text()
                                                   : QStringLiteral("%1 %2").arg(blockLabel, path.text());
        platform::BinaryWriter probe;
        probe.writeString(text, where);
        failure = probe.failureMessage();
    }
}

void writeValue(WriteContext &c, const platform::VbVariant &v)
{
    if (v.type() == platform::VbVariant::String) {
        c.writer.writeInteger(platform::VbVariant::String);
        c.writeText(v.value().toString());
        return;
    }
    c.writer.writeVariant(v);
}

}  // namespace recordcodec
