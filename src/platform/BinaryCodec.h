#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <cstring>
#include <functional>

class QIODevice;

namespace platform {

// A tagged value as the files store it: a 16-bit type tag followed by the value in its own encoding.
class VbVariant {
public:
    enum Type : qint16 {
        Empty = 0,
        Null = 1,
        Integer = 2,
        Long = 3,
        Single = 4,
        Double = 5,
        Currency = 6,  // 64-bit integer scaled by 10,000
        Date = 7,      // days since 1899-12-30
        String = 8,
        Boolean = 11,
        Byte = 17,
    };

    VbVariant() = default;
    static VbVariant fromInteger(qint16 v) { return VbVariant(Integer, v); }
    static VbVariant fromLong(qint32 v) { return VbVariant(Long, v); }
    static VbVariant fromSingle(float v) { return VbVariant(Single, v); }
    static VbVariant fromDouble(double v) { return VbVariant(Double, v); }
    static VbVariant fromCurrency(qint64 scaled) { return VbVariant(Currency, scaled); }
    static VbVariant fromDate(double v) { return VbVariant(Date, v); }
    static VbVariant fromString(const QString &v) { return VbVariant(String, v); }
    static VbVariant fromBoolean(bool v) { return VbVariant(Boolean, v); }
    static VbVariant fromByte(quint8 v) { return VbVariant(Byte, v); }
    static VbVariant null() { return VbVariant(Null, QVariant()); }

    Type type() const { return m_type; }
    bool isEmpty() const { return m_type == Empty; }
    bool isNull() const { return m_type == Null; }
    // The raw value: qint16, qint32, float, double, qint64 (currency, scaled), QString, bool or quint8.
    const QVariant &value() const { return m_value; }

    // The text form ("" for Empty and Null); numbers in plain decimal form.
    QString toString() const;
    // The numeric value (0 for Empty, Null and texts that are not numbers; currency unscaled).
    double toDouble() const;

    bool operator==(const VbVariant &other) const;

private:
    VbVariant(Type t, QVariant v) : m_type(t), m_value(std::move(v)) {}
    Type m_type = Empty;
    QVariant m_value;
};

// Reads the little-endian, unpadded binary records of the data and layout files.
//
// Reading past the end never touches memory outside the buffer: the missing bytes read as zeros and
// empty texts, and overrun() reports that it happened, so each format decides whether that is damage.
//
// A reader of a device reads it a piece at a time, so that a data file of many megabytes is never
// held whole: a large roster needs the memory for its records, not for a copy of the file too.
class BinaryReader {
public:
    explicit BinaryReader(QByteArray data);
    // Reads the device from its current position to its end; the device must outlive the reader. A
    // sequential device is read whole at once.
    static BinaryReader fromDevice(QIODevice &device);
    // Two readers of one device would each take the other's bytes.
    BinaryReader(const BinaryReader &) = delete;
    BinaryReader &operator=(const BinaryReader &) = delete;
    BinaryReader(BinaryReader &&) = default;
    BinaryReader &operator=(BinaryReader &&) = default;

    qint64 pos() const { return m_pos; }
    qint64 size() const { return m_size; }
    qint64 remaining() const { return m_pos < size() ? size() - m_pos : 0; }
    bool atEnd() const { return m_pos >= size(); }
    void seek(qint64 pos);

    // True once any read wanted bytes beyond the end.
    bool overrun() const { return m_overrun; }
    // True once a variant with a tag this reader cannot size was met; its bytes cannot be skipped.
    bool malformed() const { return m_malformed; }
    // Neither overrun nor malformed.
    bool ok() const { return !m_overrun && !m_malformed; }
    void markMalformed() { m_malformed = true; }

    // Whether count items of at least minBytesEach bytes can still be read: the check to make before
    // allocating from a count read from the file.
    bool canHold(qint64 count, qint64 minBytesEach) const;

    quint8 readByte();
    qint16 readInteger();
    qint32 readLong();
    float readSingle();
    double readDouble();
    double readDate() { return readDouble(); }
    // A 16-bit flag: written -1 for true and 0 for false; any non-zero value reads as true.
    bool readBoolean() { return readInteger() != 0; }
    // 16-bit byte count, then that many bytes of code page 932. A count past the end reports an
    // overrun and returns the bytes that are there.
    QString readString();
    // The raw bytes of a String, undecoded.
    QByteArray readStringBytes();
    // The same as a view into the reader's bytes, valid until the next read: no copy is made for
    // each of the hundreds of thousands of texts of a large roster.
    QByteArrayView readStringView();
    QByteArray readBytes(qint64 count);
    VbVariant readVariant();

    // The descriptor VB writes before a dynamic array: dimension count, then per dimension the
    // element count and the lower bound.
    struct ArrayBounds {
        qint32 elements = 0;
        qint32 lowerBound = 0;
    };
    QList<ArrayBounds> readArrayDescriptor();

private:
    // How many of the n bytes at the read position are at hand; fewer only at the end.
    qint64 fetch(qint64 n)
    {
        const qint64 wanted = qMin(n, remaining());
        if (wanted <= 0)
            return 0;
        if (m_pos < m_base || m_pos + wanted > m_base + m_data.size())
            readPiece(wanted);
        return qMax<qint64>(qMin(wanted, m_base + m_data.size() - m_pos), 0);
    }
    // Reads from the device the piece that starts at the read position and holds at least wanted bytes.
    void readPiece(qint64 wanted);
    const char *current() const { return m_data.constData() + (m_pos - m_base); }
    // Copies the next n bytes to out; false, with zeros for the missing bytes, when they run out.
    bool take(qint64 n, char *out)
    {
        if (m_pos >= m_base && m_pos + n <= m_base + m_data.size()) {
            std::memcpy(out, current(), size_t(n));
            m_pos += n;
            return true;
        }
        return takeSlow(n, out);
    }
    // take when the bytes are not all in the piece at hand: the next piece is read, or they run out.
    bool takeSlow(qint64 n, char *out);

    QByteArray m_data;  // the bytes from m_base on (all of them without a device)
    qint64 m_base = 0;
    qint64 m_size = 0;
    QIODevice *m_device = nullptr;
    qint64 m_deviceStart = 0;  // where the device stood when the reader began
    qint64 m_pos = 0;
    bool m_overrun = false;
    bool m_malformed = false;
};

// The most bytes a String of a file holds, and the most UTF-16 units of any characters it is sure to
// hold: two bytes at most each in code page 932, a line break two as CR LF. A box or a grid cell whose
// text goes into a String and that has no shorter limit of its own takes that many (Qt's own one-line
// box takes as many by default).
constexpr int StringBytes = 0xFFFF;
constexpr int StringCharacters = StringBytes / 2;

// Writes the same encoding into a buffer. A String that cannot be stored (longer than 65,535 bytes
// or with a character outside code page 932) is not silently replaced: the first such field is
// remembered, and the caller refuses the save with a message naming it.
class BinaryWriter {
public:
    BinaryWriter() = default;

    // Takes each piece of a long output once the writer holds about chunk bytes, so that a file of
    // many megabytes is written without being built in memory first; false from the sink stops
    // further output (sinkFailed()). Without a sink the writer keeps everything in data().
    using Sink = std::function<bool(const QByteArray &)>;
    void setSink(Sink sink, qsizetype chunk = 1 << 20);
    // Hands what is held to the sink (nothing without one); false once the sink has failed.
    bool flush();
    bool sinkFailed() const { return m_sinkFailed; }

    // What is held: everything written, unless a sink took it.
    const QByteArray &data() const { return m_data; }
    // Everything written, including what the sink took.
    qint64 size() const { return m_flushed + m_data.size(); }

    void writeByte(quint8 v);
    void writeInteger(qint16 v);
    void writeLong(qint32 v);
    void writeSingle(float v);
    void writeDouble(double v);
    void writeDate(double v) { writeDouble(v); }
    void writeBoolean(bool v) { writeInteger(v ? -1 : 0); }
    // field names the value in the failure report.
    void writeString(const QString &text, const QString &field = QString());
    void writeStringBytes(const QByteArray &bytes);
    void writeBytes(const QByteArray &bytes) { put(bytes.constData(), bytes.size()); }
    void writeVariant(const VbVariant &v, const QString &field = QString());
    void writeArrayDescriptor(qint32 elements, qint32 lowerBound);

    enum class Failure { None, TooLong, NotEncodable };
    bool ok() const { return m_failure == Failure::None; }
    Failure failure() const { return m_failure; }
    QString failedField() const { return m_failedField; }
    QString failedText() const { return m_failedText; }
    // A Japanese message for the first failure, naming the field.
    QString failureMessage() const;

private:
    void fail(Failure f, const QString &field, const QString &text);
    void put(const char *bytes, qsizetype n);

    QByteArray m_data;
    Sink m_sink;
    qsizetype m_chunk = 0;
    qint64 m_flushed = 0;
    bool m_sinkFailed = false;
    Failure m_failure = Failure::None;
    QString m_failedField;
    QString m_failedText;
};

}  // namespace platform
