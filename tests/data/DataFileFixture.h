#pragma once

// Hand-built company data files (formats 9.0-9.2), written field by field from the documented
// record tables rather than by the program's writer. Every String carries its own tag text (the
// block and the field's path) and every number a value of its own, and the builder remembers, per
// block, what each field should read as.

#include "data/Records.h"
#include "support/ByteBuilder.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace fixture {

// One field as a flat text: "S:<text>" for Strings, "N:<number>" for numbers, "V<tag>:<text>" for
// Variants; path as the record's visitor names it ("Dates[3]", "KessanDate[2].Era").
struct FlatField {
    QString path;
    QString value;
    bool operator==(const FlatField &) const = default;
};
using FlatRecord = QList<FlatField>;

// The flat form of a record read by the program, walking its field list.
template <Record T>
FlatRecord flatten(const T &rec);

struct Options {
    int minor = 2;
    int staff = 3;
    int offices = 2;
    int pages = 2;
    int destinations = 2;  // 0 or less writes that count and no destination
    bool shortTags = false; // a short tag in every eighth String, the others empty: a small file
};

class DataFileBuilder {
public:
    explicit DataFileBuilder(const Options &options = Options());

    QByteArray bytes() const { return m_b.bytes(); }
    // What each block should read as: "Kihon", "Meibo0", "Eigyo1", "KojiUti0", "Tei1", ...
    const QMap<QString, FlatRecord> &blocks() const { return m_blocks; }
    // Byte offsets of the counts and of the start of each block, by name ("count:Meibo",
    // "count:Eigyo", "count:KojiUti", "count:Tei", "block:Sinsei", ...).
    const QMap<QString, qsizetype> &marks() const { return m_marks; }

private:
    void begin(const QString &block);
    void S(const QString &path);
    void Sa(const QString &path, int n);
    void I(const QString &path);
    void Ia(const QString &path, int n);
    void L(const QString &path);
    void La(const QString &path, int n);
    void F(const QString &path);
    void Fa(const QString &path, int n);
    void D(const QString &path);
    void Da(const QString &path, int n);
    void B(const QString &path);
    void Ba(const QString &path, int n);
    void V(const QString &path);
    void Va(const QString &path, int n);
    void zip(const QString &path);
    void tel(const QString &path);
    void era(const QString &path);
    void sikakuCell(const QString &path);
    void sikakuCells(const QString &path, int n);
    void jvSyokuin(const QString &path);
    void jvKeiei(const QString &path);
    void keisinRow(const QString &path);
    void keieiGroup(const QString &path);
    void henkouRow(const QString &path);

    void header();
    void kihon();
    void kessanki();
    void registeredAddress();
    void kyokaGyoshu();
    void meiboColumnNames();
    void meibo(int i, int bunrui);
    void sinsei();
    void sikakuSyokuin();
    void kibou(int i);
    void eigyoHeader(int count);
    void eigyo(int i);
    void jv();
    void keisin();
    void henkou();
    void kojiUti(int i);
    void kojiUtiOther(int i);
    void tei(int i);
    void tax();
    void gyotai();
    void betu();
    void kihonOther();
    void reserve();

    testsupport::ByteBuilder m_b;
    QMap<QString, FlatRecord> m_blocks;
    QMap<QString, qsizetype> m_marks;
    QString m_block;
    int m_counter = 0;
    bool m_shortTags = false;
};

// ---- flattening, by the program's field lists -------------------------------------------------------

namespace detail {
inline void flat(FlatRecord &out, const QString &path, const QString &v)
{
    out.append({path, QStringLiteral("S:") + v});
}
template <class T>
    requires std::is_arithmetic_v<T>
void flat(FlatRecord &out, const QString &path, const T &v)
{
    out.append({path, QStringLiteral("N:") + QString::number(double(v), 'g', 17)});
}
inline void flat(FlatRecord &out, const QString &path, const platform::VbVariant &v)
{
    out.append({path, QStringLiteral("V%1:%2").arg(int(v.type())).arg(v.toString())});
}
template <Record T>
void flat(FlatRecord &out, const QString &path, const T &rec);
template <class T, size_t N>
void flat(FlatRecord &out, const QString &path, const std::array<T, N> &a)
{
    for (size_t i = 0; i < N; ++i)
        flat(out, QStringLiteral("%1[%2]").arg(path).arg(i), a[i]);
}
template <Record T>
void flat(FlatRecord &out, const QString &path, const T &rec)
{
    fields(rec, [&](const char *name, const auto &field) {
        const QString child = path.isEmpty() ? QString::fromLatin1(name)
                                             : path + QLatin1Char('.') + QLatin1String(name);
        flat(out, child, field);
    });
}
}  // namespace detail

template <Record T>
FlatRecord flatten(const T &rec)
{
    FlatRecord out;
    detail::flat(out, QString(), rec);
    return out;
}

}  // namespace fixture
