#pragma once

// Hand-built data files of the older formats, written field by field from the documented layouts
// (not by the program's writer). Every String carries its own tag text: "<block>.<field>" with
// ".<index>" for array elements, so a test can tell where each text ended up.

#include "support/ByteBuilder.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace oldfixtures {

// While one exists, fixtures are built with every tag left empty: the same layout in a few
// kilobytes, for tests that read a file once per byte.
class CompactTags {
public:
    CompactTags();
    ~CompactTags();
    CompactTags(const CompactTags &) = delete;
    CompactTags &operator=(const CompactTags &) = delete;
};

// A stretch of the file holding one record in the current layout.
struct Slice {
    QString name;
    qsizetype begin = 0;
    qsizetype end = 0;
};

class Fx {
public:
    testsupport::ByteBuilder b;
    QList<Slice> slices;

    Fx &s(const QString &tag);
    Fx &sa(const QString &tag, int n);
    Fx &i16(int v);
    Fx &i16s(int n, int first);  // first, first + 1, ...
    Fx &i32(qint64 v);
    Fx &f32(float v);
    Fx &f64(double v);
    Fx &u8(int v);
    Fx &fourPart(const QString &era, const QString &year, const QString &month, const QString &day);
    Fx &eraDate(const QString &era, int year, int month, int day);
    Fx &zip(const QString &tag);
    Fx &tel(const QString &tag);

    qsizetype size() const { return b.size(); }
    void begin(const QString &name);
    void end();

    // Layouts of the current records, as the older formats also store them.
    Fx &kibou(const QString &tag);
    Fx &eigyoHeader(const QString &tag, int count);
    Fx &eigyo(const QString &tag);
    Fx &jv(const QString &tag);
    Fx &keisin(const QString &tag);
    Fx &henkou(const QString &tag);
    Fx &kojiUti(const QString &tag);
    Fx &kojiUtiOther(double first);
    Fx &tei(const QString &tag, bool selected);
    Fx &tax(const QString &tag);
    Fx &kihon(const QString &tag);
    Fx &kessanki(const QString &tag);
    Fx &registeredAddress(const QString &tag);
    Fx &kyokaGyoshu(const QString &tag);
    Fx &meiboColumnNames(const QString &tag);
    Fx &sinsei(const QString &tag);
    Fx &sikakuCells(const QString &tag, int n);
    Fx &sikaku(const QString &tag, int cell4, bool withCell2);
    Fx &gyotai(const QString &tag);
    Fx &betu(const QString &tag);
    Fx &meibo2002(const QString &tag, bool withSennin);

    // Layouts of the older editions.
    Fx &header(const QString &magic, int major, int minor);
    Fx &sinsei98(const QString &tag);
    Fx &keisin98(const QString &tag);
    Fx &henkou98(const QString &tag);
    Fx &meibo98(const QString &tag, const QList<int> &flags);
    Fx &meibo2000(const QString &tag, const QList<int> &flags);
    Fx &kihon2000(const QString &tag);
    Fx &kihon2002(const QString &tag);
    Fx &sinsei2000(const QString &tag);
    Fx &sinsei2002(const QString &tag);

private:
    Slice m_open;
};

// A whole file, with where its current-layout records sit.
struct Fixture {
    QByteArray bytes;
    QList<Slice> slices;
};

Fixture File98(const QString &magic);
Fixture File2000(int minor);
Fixture File2002();
// The 8.0 file ends after the attached table, or goes on with the marker 9999 and the その他 rows.
Fixture File80(bool withMarker);
Fixture File81();

}  // namespace oldfixtures
