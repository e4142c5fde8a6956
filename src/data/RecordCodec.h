#pragma once

// Reads and writes records in the data-file encoding by walking their field lists: fields in
// declared order, nested records and fixed arrays inline, no padding. Every data-file format uses
// these for its records.

#include "data/Records.h"
#include "platform/BinaryCodec.h"

#include <QString>
#include <array>
#include <type_traits>

namespace recordcodec {

// ---- reading --------------------------------------------------------------------------------------

// Code page 932 text as the files hold it; the same mapping as platform::cp932, but kept ready
// between calls, since a roster of thousands of staff holds hundreds of thousands of texts.
QString decodeText(QByteArrayView bytes);
// ok is false when a character has no code page 932 form.
QByteArray encodeText(const QString &text, bool *ok);
// The same into out (its buffer is reused from text to text).
void encodeTextInto(const QString &text, QByteArray &out, bool *ok);

inline void readValue(platform::BinaryReader &r, QString &v) { v = decodeText(r.readStringView()); }
inline void readValue(platform::BinaryReader &r, qint16 &v) { v = r.readInteger(); }
inline void readValue(platform::BinaryReader &r, qint32 &v) { v = r.readLong(); }
inline void readValue(platform::BinaryReader &r, float &v) { v = r.readSingle(); }
inline void readValue(platform::BinaryReader &r, double &v) { v = r.readDouble(); }
inline void readValue(platform::BinaryReader &r, quint8 &v) { v = r.readByte(); }
inline void readValue(platform::BinaryReader &r, platform::VbVariant &v) { v = r.readVariant(); }

template <Record T>
void readValue(platform::BinaryReader &r, T &rec);

template <class T, size_t N>
void readValue(platform::BinaryReader &r, std::array<T, N> &a)
{
    for (T &e : a)
        readValue(r, e);
}

template <Record T>
void readValue(platform::BinaryReader &r, T &rec)
{
    // Once the bytes ran out, the rest of the record keeps its values: the read has failed anyway.
    fields(rec, [&r](const char *, auto &field) {
        if (r.ok())
            readValue(r, field);
    });
}

// Reads one record; missing bytes at the end read as zeros and empty texts (the reader reports the
// overrun).
template <Record T>
void read(platform::BinaryReader &r, T &rec)
{
    readValue(r, rec);
}

// ---- writing --------------------------------------------------------------------------------------

// Where a field sits, kept only so that a text that cannot be stored can be named.
class FieldPath {
public:
    void push(const char *name, int index = -1)
    {
        if (m_depth < kMax)
            m_parts[m_depth] = {name, index};
        ++m_depth;
    }
    void setIndex(int index)
    {
        if (m_depth > 0 && m_depth <= kMax)
            m_parts[m_depth - 1].index = index;
    }
    void pop() { --m_depth; }
    QString text() const;
    // The outermost field's name (nullptr when there is none).
    const char *first() const { return m_depth > 0 ? m_parts[0].name : nullptr; }

private:
    struct Part {
        const char *name = nullptr;
        int index = -1;
    };
    static constexpr int kMax = 8;
    Part m_parts[kMax];
    int m_depth = 0;
};

// What users call a field of a record (record as the write labels it, e.g. "職員名簿"); an empty
// text for the fields without such a name.
QString FieldLabel(const QString &record, const char *field);

// Collects what a write needs beyond the bytes: the label of the block being written and the first
// field that could not be stored.
class WriteContext {
public:
    explicit WriteContext(platform::BinaryWriter &w) : writer(w) {}

    platform::BinaryWriter &writer;
    FieldPath path;
    // The record being written, for the user: a name and, for a record of a list, its number
    // (from 1; 0 = not in a list).
    QString blockLabel;
    qsizetype blockNumber = 0;
    QByteArray scratch;
    // The message for the first text that could not be stored (empty while all is well).
    QString failure;

    void writeText(const QString &text);
};

inline void writeValue(WriteContext &c, const QString &v) { c.writeText(v); }
inline void writeValue(WriteContext &c, qint16 v) { c.writer.writeInteger(v); }
inline void writeValue(WriteContext &c, qint32 v) { c.writer.writeLong(v); }
inline void writeValue(WriteContext &c, float v) { c.writer.writeSingle(v); }
inline void writeValue(WriteContext &c, double v) { c.writer.writeDouble(v); }
inline void writeValue(WriteContext &c, quint8 v) { c.writer.writeByte(v); }
void writeValue(WriteContext &c, const platform::VbVariant &v);

template <Record T>
void writeValue(WriteContext &c, const T &rec);

template <class T, size_t N>
void writeValue(WriteContext &c, const std::array<T, N> &a)
{
    for (size_t i = 0; i < N; ++i) {
        c.path.setIndex(int(i));
        writeValue(c, a[i]);
    }
    c.path.setIndex(-1);
}

template <Record T>
void writeValue(WriteContext &c, const T &rec)
{
    fields(rec, [&c](const char *name, const auto &field) {
        c.path.push(name);
        writeValue(c, field);
        c.path.pop();
    });
}

// Writes one record. label names the record for the user should one of its texts be unstorable;
// number (from 1) tells which record of a list it is ("職員名簿 3件目").
template <Record T>
void write(WriteContext &c, const T &rec, const QString &label, qsizetype number = 0)
{
    c.blockLabel = label;
    c.blockNumber = number;
    writeValue(c, rec);
}

// ---- sizes ----------------------------------------------------------------------------------------

// The fewest bytes a record can take in a file (every String and Variant empty): the check to make
// before allocating records from a count read from a file.
template <Record T>
qint64 minimumSize();

namespace detail {
inline qint64 minSize(const QString &) { return 2; }
inline qint64 minSize(const platform::VbVariant &) { return 2; }
template <class T>
    requires std::is_arithmetic_v<T>
qint64 minSize(const T &)
{
    return sizeof(T);
}
template <Record T>
qint64 minSize(const T &rec);
template <class T, size_t N>
qint64 minSize(const std::array<T, N> &a)
{
    return N == 0 ? 0 : qint64(N) * minSize(a[0]);
}
template <Record T>
qint64 minSize(const T &rec)
{
    qint64 total = 0;
    fields(rec, [&total](const char *, const auto &field) { total += minSize(field); });
    return total;
}
}  // namespace detail

template <Record T>
qint64 minimumSize()
{
    static const qint64 size = [] {
        const T empty{};
        return detail::minSize(empty);
    }();
    return size;
}

}  // namespace recordcodec
