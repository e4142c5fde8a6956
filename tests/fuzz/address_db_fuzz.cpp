// The address databases (ZipCode.dat, Citycode.dat) as the postal and city-code lookups open them:
// read-only SQLite files that may be damaged or foreign. Each lookup either finds an address or
// nothing, never changes the file, and never ends the program.

#include "FuzzSupport.h"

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
    static QTemporaryDir folder;
    platform::programFolder::setOverride(folder.path());
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    const QString zip = mdlZipCode::ZipCodeFilePath();
    const QString city = mdlCityCode::CityCodeFilePath();
    if (!put(zip, bytes) || !put(city, bytes))
        return 0;
    for (const QString &code : {QStringLiteral("1000001"), QStringLiteral("060-0000"), QStringLiteral("9999999")}) {
        QString prefecture, town, street;
        mdlZipCode::GetZipCodeToAddress(code, prefecture, town, street);
    }
    for (const QString &code : {QStringLiteral("131016"), QStringLiteral("011002"), QStringLiteral("999999")}) {
        QString address, prefecture, municipality;
        if (mdlCityCode::ConvertCityCodeToAddress(code, address, prefecture, municipality))
            FUZZ_EXPECT(kTarget, prefecture + municipality == address, address);
    }
    FUZZ_EXPECT(kTarget, contentOf(zip) == bytes, QStringLiteral("a lookup changed ZipCode.dat"));
    FUZZ_EXPECT(kTarget, contentOf(city) == bytes, QStringLiteral("a lookup changed Citycode.dat"));
    return 0;
}
