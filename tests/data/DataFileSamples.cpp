#include "data/DataFileSamples.h"

#include "data/DataFileFixture.h"
#include "data/legacy/OldFixtures.h"
#include "support/ByteBuilder.h"

#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace samples {

namespace {

QByteArray counted(const QString &text)
{
    QStringEncoder encoder("windows-31j");
    const QByteArray bytes = encoder.encode(text);
    return testsupport::ByteBuilder().strBytes(bytes).bytes();
}

struct Tags {
    QString name, kana, period, end;
};

QByteArray withCompany(QByteArray bytes, const Tags &tags, const Company &c)
{
    bytes = ReplaceText(bytes, tags.name, c.name);
    bytes = ReplaceText(bytes, tags.kana, c.kana);
    bytes = ReplaceText(bytes, tags.period, c.period);
    return ReplaceText(bytes, tags.end, c.end);
}

QByteArray header(const QString &magic, int major, int minor)
{
    return testsupport::ByteBuilder().str(magic).i16(3).i16(0).i16(7).i16(major).i16(minor).f64(36000.25).zeros(64).bytes();
}

}  // namespace

const char *EditionName(Edition e)
{
    switch (e) {
    case Edition::V98: return "98";
    case Edition::V40: return "4.0";
    case Edition::V41: return "4.1";
    case Edition::V50: return "5.0";
    case Edition::V80: return "8.0";
    case Edition::V81: return "8.1";
    case Edition::V90: return "9.0";
    case Edition::V91: return "9.1";
    case Edition::V92: return "9.2";
    }
    return "?";
}

QByteArray SampleFile(Edition edition, const Company &company)
{
    const Tags inKihon{QStringLiteral("KH.CorpName.0"), QStringLiteral("KH.CorpKana.0"), QStringLiteral("KH.KessanKi"),
                       QStringLiteral("KH.Dates.1")};
    switch (edition) {
    case Edition::V98:
        return oldfixtures::File98(QStringLiteral("Talvor")).bytes;
    case Edition::V40:
        return withCompany(oldfixtures::File2000(0).bytes, inKihon, company);
    case Edition::V41:
        return withCompany(oldfixtures::File2000(1).bytes, inKihon, company);
    case Edition::V50:
        return withCompany(oldfixtures::File2002().bytes, inKihon, company);
    case Edition::V80:
        return withCompany(oldfixtures::File80(true).bytes, inKihon, company);
    case Edition::V81:
        return withCompany(oldfixtures::File81().bytes,
                           {QStringLiteral("KH.CorpName.0"), QStringLiteral("KH.CorpKana.0"), QStringLiteral("KK.KiNo.0"),
                            QStringLiteral("KK.KessanTo.0")},
                           company);
    case Edition::V90:
    case Edition::V91:
    case Edition::V92: {
        fixture::Options options;
        options.minor = int(edition) - int(Edition::V90);
        QByteArray bytes = fixture::DataFileBuilder(options).bytes();
        // The builder's header always says 9.2: magic (2 + 6 bytes), three program numbers, the
        // format's major, then its minor.
        bytes[16] = char(options.minor);
        return withCompany(bytes,
                           {QStringLiteral("Kihon・CorpName[0]"), QStringLiteral("Kihon・CorpKana[0]"),
                            QStringLiteral("Kessanki・KiNo[0]"), QStringLiteral("Kessanki・KessanTo[0]")},
                           company);
    }
    }
    return QByteArray();
}

QByteArray NewerFile() { return header(QStringLiteral("Talvor"), 9, 3); }

QByteArray ForeignFile() { return header(QStringLiteral("Brambel"), 9, 2); }

QByteArray ReplaceText(QByteArray bytes, const QString &tag, const QString &text)
{
    const QByteArray from = counted(tag);
    const qsizetype at = bytes.indexOf(from);
    EXPECT_GE(at, 0) << "no text " << tag.toStdString() << " in the sample";
    if (at < 0)
        return bytes;
    return bytes.replace(at, from.size(), counted(text));
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace samples
