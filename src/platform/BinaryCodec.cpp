#include "platform/BinaryCodec.h"

#include "platform/Cp932.h"

#include <QIODevice>
#include <algorithm>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace platform {

QString VbVariant::toString() const
{
    switch (m_type) {
    case Empty:
    case Null:
        return QString();
    case Boolean:
        return m_value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Currency:
        return QString::number(double(m_value.toLongLong()) / 10000.0, 'g', 19);
    case Single:
        return QString::number(m_value.toFloat(), 'g', 7);
    case Double:
    case Date:
        return QString::number(m_value.toDouble(), 'g', 15);
    default:
        return m_value.toString();
    }
}

double VbVariant::toDouble() const
{
    switch (m_type) {
    case Empty:
    case Null:
        return 0;
    case Currency:
        return double(m_value.toLongLong()) / 10000.0;
    case Boolean:
        return m_value.toBool() ? -1 : 0;
    case String: {
        bool ok = false;
        const double d = m_value.toString().trimmed().toDouble(&ok);
        return ok ? d : 0;
    }
    default:
        return m_value.toDouble();
    }
}

bool VbVariant::operator==(const VbVariant &other) const
{
    return m_type == other.m_type && m_value == other.m_value;
}

BinaryReader::BinaryReader(QByteArray data) : m_data(std::move(data)), m_size(m_data.size()) {}

BinaryReader BinaryReader::fromDevice(QIODevice &device)
{
    if (device.isSequential())
        return BinaryReader(device.readAll());
    BinaryReader reader{QByteArray()};
    reader.m_device = &device;
    reader.m_deviceStart = device.pos();
    reader.m_size = qMax<qint64>(device.size() - reader.m_deviceStart, 0);
    return reader;
}

void BinaryReader::readPiece(qint64 wanted)
{
    // Large enough that the pieces of a big file are few, small enough to stay in the cache.
    constexpr qint64 kPiece = 256 * 1024;
    const qint64 end = m_base + m_data.size();
    qint64 kept = 0;
    if (m_pos >= m_base && m_pos <= end) {
        // What is still ahead moves to the front; the device continues where the last piece ended.
        kept = end - m_pos;
        std::memmove(m_data.data(), current(), size_t(kept));
    } else if (!m_device->seek(m_deviceStart + m_pos)) {
        m_data.clear();
        m_base = m_pos;
        m_size = m_pos;
        return;
    }
    m_base = m_pos;
    const qint64 length = qMin(qMax(wanted, kPiece), m_size - m_pos);
    m_data.resize(length);
    const qint64 got = length > kept ? m_device->read(m_data.data() + kept, length - kept) : 0;
    const qint64 held = kept + qMax<qint64>(got, 0);
    m_data.resize(held);
    // A device that ends early (a file cut short while it was read, a read error) ends the bytes.
    if (held < length)
        m_size = m_base + held;
}

void BinaryReader::seek(qint64 pos)
{
    m_pos = pos < 0 ? 0 : pos;
}

bool BinaryReader::canHold(qint64 count, qint64 minBytesEach) const
{
    if (count < 0)
        return false;
    if (minBytesEach <= 0 || count == 0)
        return true;
    return count <= remaining() / minBytesEach;
}

bool BinaryReader::takeSlow(qint64 n, char *out)
{
    const qint64 avail = fetch(n);
    if (avail > 0)
        std::memcpy(out, current(), size_t(avail));
    m_pos += n;
    if (avail == n)
        return true;
    std::memset(out + avail, 0, size_t(n - avail));
    m_overrun = true;
    return false;
}

quint8 BinaryReader::readByte()
{
    char b[1];
    take(1, b);
    return quint8(b[0]);
}

qint16 BinaryReader::readInteger()
{
    char b[2];
    take(2, b);
    return qFromLittleEndian<qint16>(b);
}

qint32 BinaryReader::readLong()
{
    char b[4];
    take(4, b);
    return qFromLittleEndian<qint32>(b);
}

float BinaryReader::readSingle()
{
    char b[4];
    take(4, b);
    const quint32 bits = qFromLittleEndian<quint32>(b);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

double BinaryReader::readDouble()
{
    char b[8];
    take(8, b);
    const quint64 bits = qFromLittleEndian<quint64>(b);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

QByteArray BinaryReader::readBytes(qint64 count)
{
    if (count <= 0)
        return QByteArray();
    const qint64 n = fetch(count);
    QByteArray out = n > 0 ? QByteArray(current(), n) : QByteArray();
    if (n < count)
        m_overrun = true;
    m_pos += count;
    return out;
}

QByteArray BinaryReader::readStringBytes()
{
    const quint16 count = quint16(readInteger());
    return readBytes(count);
}

QByteArrayView BinaryReader::readStringView()
{
    const qint64 count = quint16(readInteger());
    const qint64 n = fetch(count);
    const QByteArrayView view = n > 0 ? QByteArrayView(current(), n) : QByteArrayView();
    if (n < count)
        m_overrun = true;
    m_pos += count;
    return view;
}

QString BinaryReader::readString()
{
    return cp932::decode(readStringBytes());
}

VbVariant BinaryReader::readVariant()
{
    const qint16 tag = readInteger();
    switch (tag) {
    case VbVariant::Empty:
        return VbVariant();
    case VbVariant::Null:
        return VbVariant::null();
    case VbVariant::Integer:
        return VbVariant::fromInteger(readInteger());
    case VbVariant::Long:
        return VbVariant::fromLong(readLong());
    case VbVariant::Single:
        return VbVariant::fromSingle(readSingle());
    case VbVariant::Double:
        return VbVariant::fromDouble(readDouble());
    case VbVariant::Currency: {
        char b[8];
        take(8, b);
        return VbVariant::fromCurrency(qFromLittleEndian<qint64>(b));
    }
    case VbVariant::Date:
        return VbVariant::fromDate(readDouble());
    case VbVariant::String:
        return VbVariant::fromString(readString());
    case VbVariant::Boolean:
        return VbVariant::fromBoolean(readInteger() != 0);
    case VbVariant::Byte:
        return VbVariant::fromByte(readByte());
    default:
        // Arrays, objects and decimals never occur in these files; their size is unknown, so
        // nothing after this point can be trusted.
        m_malformed = true;
        return VbVariant();
    }
}

QList<BinaryReader::ArrayBounds> BinaryReader::readArrayDescriptor()
{
    QList<ArrayBounds> bounds;
    const qint16 dims = readInteger();
    if (dims < 0 || !canHold(dims, 8)) {
        m_malformed = true;
        return bounds;
    }
    for (qint16 i = 0; i < dims; ++i) {
        ArrayBounds b;
        b.elements = readLong();
        b.lowerBound = readLong();
        bounds.append(b);
    }
    return bounds;
}

void BinaryWriter::setSink(Sink sink, qsizetype chunk)
{
    m_sink = std::move(sink);
    m_chunk = chunk;
    m_data.reserve(chunk + chunk / 4);
}

bool BinaryWriter::flush()
{
    if (!m_sink || m_data.isEmpty())
        return !m_sinkFailed;
    if (!m_sinkFailed && !m_sink(m_data))
        m_sinkFailed = true;
    m_flushed += m_data.size();
    m_data.resize(0);
    return !m_sinkFailed;
}

void BinaryWriter::put(const char *bytes, qsizetype n)
{
    // Grow by doubling: appending many small pieces to a byte array grows it too slowly otherwise.
    const qsizetype needed = m_data.size() + n;
    if (needed > m_data.capacity())
        m_data.reserve(std::max(needed, 2 * m_data.capacity()));
    m_data.append(bytes, n);
    if (m_sink && m_data.size() >= m_chunk)
        flush();
}

void BinaryWriter::writeByte(quint8 v)
{
    const char b = char(v);
    put(&b, 1);
}

void BinaryWriter::writeInteger(qint16 v)
{
    char b[2];
    qToLittleEndian<qint16>(v, b);
    put(b, 2);
}

void BinaryWriter::writeLong(qint32 v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    put(b, 4);
}

void BinaryWriter::writeSingle(float v)
{
    quint32 bits;
    std::memcpy(&bits, &v, 4);
    char b[4];
    qToLittleEndian<quint32>(bits, b);
    put(b, 4);
}

void BinaryWriter::writeDouble(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    char b[8];
    qToLittleEndian<quint64>(bits, b);
    put(b, 8);
}

void BinaryWriter::writeString(const QString &text, const QString &field)
{
    bool encoded = false;
    QByteArray bytes = cp932::encode(text, &encoded);
    if (!encoded) {
        fail(Failure::NotEncodable, field, text);
        bytes.clear();
    } else if (bytes.size() > 0xFFFF) {
        fail(Failure::TooLong, field, text);
        bytes.clear();
    }
    writeStringBytes(bytes);
}

void BinaryWriter::writeStringBytes(const QByteArray &bytes)
{
    const qsizetype n = qMin<qsizetype>(bytes.size(), 0xFFFF);
    writeInteger(qint16(quint16(n)));
    put(bytes.constData(), n);
}

void BinaryWriter::writeVariant(const VbVariant &v, const QString &field)
{
    writeInteger(v.type());
    switch (v.type()) {
    case VbVariant::Empty:
    case VbVariant::Null:
        break;
    case VbVariant::Integer:
        writeInteger(qint16(v.value().toInt()));
        break;
    case VbVariant::Long:
        writeLong(qint32(v.value().toInt()));
        break;
    case VbVariant::Single:
        writeSingle(v.value().toFloat());
        break;
    case VbVariant::Double:
    case VbVariant::Date:
        writeDouble(v.value().toDouble());
        break;
    case VbVariant::Currency: {
        char b[8];
        qToLittleEndian<qint64>(v.value().toLongLong(), b);
        put(b, 8);
        break;
    }
    case VbVariant::String:
        writeString(v.value().toString(), field);
        break;
    case VbVariant::Boolean:
        writeBoolean(v.value().toBool());
        break;
    case VbVariant::Byte:
        writeByte(quint8(v.value().toUInt()));
        break;
    }
}

void BinaryWriter::writeArrayDescriptor(qint32 elements, qint32 lowerBound)
{
    writeInteger(1);
    writeLong(elements);
    writeLong(lowerBound);
}

void BinaryWriter::fail(Failure f, const QString &field, const QString &text)
{
    if (m_failure != Failure::None)
        return;
    m_failure = f;
    m_failedField = field;
    m_failedText = text;
}

QString BinaryWriter::failureMessage() const
{
    const QString name = m_failedField.isEmpty() ? QStringLiteral("（不明な項目）") : m_failedField;
    switch (m_failure) {
    case Failure::None:
        return QString();
    case Failure::TooLong:
        return QStringLiteral("「%1」の文字数が多すぎるため保存できません。\n内容を短くしてから保存してください。")
            .arg(name);
    case Failure::NotEncodable:
        return QStringLiteral("「%1」に保存できない文字が含まれています。\n該当する文字を変更してから保存してください。")
            .arg(name);
    }
    return QString();
}

}  // namespace platform
