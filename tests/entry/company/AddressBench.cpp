// Postal lookup as the dialogs run it (open ZipCode.dat, one query, close) over 10,000 real codes, and
// the time to open each address database. Prints; asserts nothing. Targets: under 1 ms a lookup,
// under 50 ms an opening. Usage: ostrel_address_bench
#include "entry/company/AddressDatabase.h"
#include "entry/company/mdlCityCode.h"
#include "entry/company/mdlZipCode.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QStringList realCodes(int count)
{
    QStringList all;
    const AddressDatabase::Connection db(mdlZipCode::ZipCodeFilePath(), AddressDatabase::Kind::ZipCode);
    QSqlQuery q(db.database());
    q.exec(QStringLiteral("SELECT DISTINCT ZipCode FROM tZipCode"));
    while (q.next())
        all << q.value(0).toString();
    QStringList picked;
    const qsizetype step = qMax<qsizetype>(1, all.size() / count);
    for (qsizetype i = 0; i < all.size() && picked.size() < count; i += step)
        picked << all.at(i);
    return picked;
}

void timeOpening(const QString &name, const QString &path, AddressDatabase::Kind kind)
{
    constexpr int kRounds = 50;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kRounds; ++i) {
        const AddressDatabase::Connection db(path, kind);
        if (!db.isOpen()) {
            std::printf("%s: cannot be opened\n", qPrintable(name));
            return;
        }
    }
    std::printf("open %-12s %8.3f ms each (target < 50 ms)\n", qPrintable(name),
                double(timer.nsecsElapsed()) / 1e6 / kRounds);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    platform::programFolder::setOverride(scratch.path());
    platform::programFolder::seed();
    platform::ScriptedPrompts prompts;
    platform::setPromptService(&prompts);

    const QStringList codes = realCodes(10000);
    int found = 0;
    QElapsedTimer timer;
    timer.start();
    for (const QString &code : codes) {
        QString pref, city, street;
        found += mdlZipCode::GetZipCodeToAddress(code, pref, city, street) ? 1 : 0;
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("GetZipCodeToAddress: %lld codes, %d found, %.3f ms each (target < 1 ms)\n", qint64(codes.size()),
                found, codes.isEmpty() ? 0.0 : ms / double(codes.size()));
    timeOpening(QStringLiteral("ZipCode.dat"), mdlZipCode::ZipCodeFilePath(), AddressDatabase::Kind::ZipCode);
    timeOpening(QStringLiteral("Citycode.dat"), mdlCityCode::CityCodeFilePath(), AddressDatabase::Kind::CityCode);
    if (!prompts.shown().isEmpty())
        std::printf("message: %s\n", qPrintable(prompts.shown().first().text));
    return 0;
}
