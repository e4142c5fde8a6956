#pragma once

#include <QByteArray>
#include <QString>
#include <initializer_list>

namespace testsupport {

// Builds file bytes by hand, independently of the program's writer, so that fixtures follow the
// documented layout rather than our own code.
class ByteBuilder {
public:
    ByteBuilder &u8(int v);
    ByteBuilder &i16(int v);
    ByteBuilder &i32(qint64 v);
    ByteBuilder &i64(qint64 v);
    ByteBuilder &f32(float v);
    ByteBuilder &f64(double v);
    ByteBuilder &flag(bool v) { return i16(v ? -1 : 0); }
    // 16-bit byte count, then the code page 932 bytes.
    ByteBuilder &str(const QString &text);
    // A String given as raw bytes (count included).
    ByteBuilder &strBytes(const QByteArray &bytes);
    ByteBuilder &raw(const QByteArray &bytes);
    ByteBuilder &hex(const char *hexText);
    ByteBuilder &zeros(int count);
    // n copies of the same String.
    ByteBuilder &strs(int count, const QString &text = QString());

    const QByteArray &bytes() const { return m_bytes; }
    qsizetype size() const { return m_bytes.size(); }
    operator QByteArray() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// "8A 94" → bytes.
QByteArray fromHex(const char *hexText);

}  // namespace testsupport
