// The address databases (ZipCode.dat, Citycode.dat) as the postal and city-code lookups open them:
// read-only SQLite files that may be damaged or foreign. Each lookup either finds an address or
// nothing, never changes the file, and never ends the program; a file is checked once, and the
// lookups that take the verdict find what the first ones found.

#include "FuzzSupport.h"

#include "entry/company/AddressDatabase.h"
#include "entry/company/mdlCityCode.h"
#include "entry/company/mdlZipCode.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

const char kTarget[] = "address_db";

bool put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The verdict on a file is remembered while it stays as it was: each input goes to a path other
    // than the last one's, so that it is checked for itself however fast the inputs come.
    static QTemporaryDir folder;
    static int input = 0;
    platform::programFolder::setOverride(folder.filePath(QString::number(++input % 2)));
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    const QString zip = mdlZipCode::ZipCodeFilePath();
    const QString city = mdlCityCode::CityCodeFilePath();
    if (!put(zip, bytes) || !put(city, bytes))
        return 0;
    // Each file is checked once; the second round of lookups takes the verdict and finds the same.
    const int checksBefore = AddressDatabase::FilesChecked();
    QStringList found[2];
    for (QStringList &round : found) {
        for (const QString &code : {QStringLiteral("1000001"), QStringLiteral("060-0000"), QStringLiteral("9999999")}) {
            QString prefecture, town, street;
            if (mdlZipCode::GetZipCodeToAddress(code, prefecture, town, street))
                round << prefecture + u'|' + town + u'|' + street;
        }
        for (const QString &code : {QStringLiteral("131016"), QStringLiteral("011002"), QStringLiteral("999999")}) {
            QString address, prefecture, municipality;
            if (mdlCityCode::ConvertCityCodeToAddress(code, address, prefecture, municipality)) {
                FUZZ_EXPECT(kTarget, prefecture + municipality == address, address);
                round << address;
            }
        }
    }
    FUZZ_EXPECT(kTarget, AddressDatabase::FilesChecked() - checksBefore <= 2,
                QStringLiteral("%1 checks").arg(AddressDatabase::FilesChecked() - checksBefore));
    FUZZ_EXPECT(kTarget, found[0] == found[1], found[0].join(u',') + QStringLiteral(" / ") + found[1].join(u','));
    FUZZ_EXPECT(kTarget, contentOf(zip) == bytes, QStringLiteral("a lookup changed ZipCode.dat"));
    FUZZ_EXPECT(kTarget, contentOf(city) == bytes, QStringLiteral("a lookup changed Citycode.dat"));
    return 0;
}
