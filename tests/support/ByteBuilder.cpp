#include "support/ByteBuilder.h"

#include <QStringEncoder>
#include <cstring>

namespace testsupport {

namespace {

template <typename T>
void appendLE(QByteArray &out, T value, int size)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof(T));
    for (int i = 0; i < size; ++i)
        out.append(char((bits >> (8 * i)) & 0xFF));
}

}  // namespace

ByteBuilder &ByteBuilder::u8(int v)
{
    m_bytes.append(char(quint8(v)));
    return *this;
}

ByteBuilder &ByteBuilder::i16(int v)
{
    appendLE<qint16>(m_bytes, qint16(v), 2);
    return *this;
}

ByteBuilder &ByteBuilder::i32(qint64 v)
{
    appendLE<qint32>(m_bytes, qint32(v), 4);
    return *this;
}

ByteBuilder &ByteBuilder::i64(qint64 v)
{
    appendLE<qint64>(m_bytes, v, 8);
    return *this;
}

ByteBuilder &ByteBuilder::f32(float v)
{
    appendLE<float>(m_bytes, v, 4);
    return *this;
}

ByteBuilder &ByteBuilder::f64(double v)
{
    appendLE<double>(m_bytes, v, 8);
    return *this;
}

ByteBuilder &ByteBuilder::str(const QString &text)
{
    QStringEncoder enc("windows-31j");
    return strBytes(enc.encode(text));
}

ByteBuilder &ByteBuilder::strBytes(const QByteArray &bytes)
{
    i16(int(quint16(bytes.size())));
    m_bytes.append(bytes);
    return *this;
}

ByteBuilder &ByteBuilder::raw(const QByteArray &bytes)
{
    m_bytes.append(bytes);
    return *this;
}

ByteBuilder &ByteBuilder::hex(const char *hexText)
{
    m_bytes.append(fromHex(hexText));
    return *this;
}

ByteBuilder &ByteBuilder::zeros(int count)
{
    m_bytes.append(QByteArray(count, '\0'));
    return *this;
}

ByteBuilder &ByteBuilder::strs(int count, const QString &text)
{
    for (int i = 0; i < count; ++i)
        str(text);
    return *this;
}

QByteArray fromHex(const char *hexText)
{
    return QByteArray::fromHex(QByteArray(hexText));
}

}  // namespace testsupport
