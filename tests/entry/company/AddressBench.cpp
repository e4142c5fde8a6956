// Postal lookup as the dialogs run it (open ZipCode.dat, one query, close) over 10,000 real codes, the
// time to open each address database, and lookups in damaged databases (the first one checks the
// file, the others take its verdict). Prints; asserts nothing. Targets: under 1 ms a lookup, under
// 50 ms an opening, under 1 ms a lookup refused after the first. Usage: ostrel_address_bench
#include "entry/company/AddressDatabase.h"
#include "entry/company/mdlCityCode.h"
#include "entry/company/mdlZipCode.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

// Measures the address lookups by wall time. main points the program folder at a scratch directory
// and seeds it, so the databases timed are copies there, and it sends the prompts to a scripted
// service instead of a window. realCodes samples the codes to look up, timeOpening times bare
// connections, and timeDamaged swaps damaged bytes in for ZipCode.dat before timing lookups
// against it. main keeps the shipped bytes in memory before any damage and writes them back at the
// end; of the prompts raised during the run, only the first is printed. realCodes spreads its
// picks evenly over the distinct codes: with 120,000 codes and 10,000 wanted the step is 12, so
// every twelfth code is taken.
QStringList realCodes(int count)
{
    QStringList all;
    const AddressDatabase::Connection db(mdlZipCode::ZipCodeFilePath(), AddressDatabase::Kind::ZipCode);
    QSqlQuery q(db.database());
    q.exec(QStringLiteral("SELECT DISTINCT ZipCode FROM tZipCode"));
    while (q.next())
        all << q.value(0).toString();
    QStringList picked;
    // With fewer codes than asked for, the step is 1 and every code is taken. The loop also stops
    // at count, so a remainder adds no extras: 25 codes and count 10 give step 2 and indices 0 to
    // 18.
    const qsizetype step = qMax<qsizetype>(1, all.size() / count);
    for (qsizetype i = 0; i < all.size() && picked.size() < count; i += step)
        picked << all.at(i);
    return picked;
}

// Builds and drops a connection fifty times and prints the mean. The first connection that fails
// to open ends the timing with a message, so a file that cannot be opened prints no time.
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

// A damaged ZipCode.dat in place of the real one: the first lookup and the mean of the next hundred.
void timeDamaged(const char *what, const std::function<void(const QString &)> &damage)
{
    const QString path = mdlZipCode::ZipCodeFilePath();
    // Removed first so each damage starts from no file; the 20,000-table case would otherwise add
    // its tables to the shipped database.
    QFile::remove(path);
    damage(path);
    QString pref, city, street;
    QElapsedTimer timer;
    timer.start();
    mdlZipCode::GetZipCodeToAddress(QStringLiteral("1000001"), pref, city, street);
    // Timed apart from the rounds after it, so the one-off cost of the first lookup does not
    // vanish in a mean of a hundred.
    const double first = double(timer.nsecsElapsed()) / 1e6;
    constexpr int kRounds = 100;
    timer.restart();
    for (int i = 0; i < kRounds; ++i)
        mdlZipCode::GetZipCodeToAddress(QStringLiteral("1000001"), pref, city, street);
    std::printf("damaged, %-34s first %8.3f ms, then %8.3f ms each (target < 1 ms)\n", what, first,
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
        // Each iteration goes through the public entry point, so it pays for its own opening and
        // closing; found counts the hits and is printed beside the total, to show the sample
        // really hits the table.
        found += mdlZipCode::GetZipCodeToAddress(code, pref, city, street) ? 1 : 0;
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("GetZipCodeToAddress: %lld codes, %d found, %.3f ms each (target < 1 ms)\n", qint64(codes.size()),
                found, codes.isEmpty() ? 0.0 : ms / double(codes.size()));
    timeOpening(QStringLiteral("ZipCode.dat"), mdlZipCode::ZipCodeFilePath(), AddressDatabase::Kind::ZipCode);
    timeOpening(QStringLiteral("Citycode.dat"), mdlCityCode::CityCodeFilePath(), AddressDatabase::Kind::CityCode);

    // Read before any damage. If the file cannot be opened the bytes are empty, and then every
    // damage and the restore write from that empty array.
    const QByteArray shipped = [] {
        QFile f(mdlZipCode::ZipCodeFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    };
    // As many bytes as the shipped file, all the same letter, so the size matches the real file
    // but the content is not SQLite.
    timeDamaged("10 MB that are no database", [&](const QString &path) { write(path, QByteArray(shipped.size(), 'x')); });
    timeDamaged("the real one cut in half", [&](const QString &path) { write(path, shipped.left(shipped.size() / 2)); });
    timeDamaged("a schema of 20,000 tables", [](const QString &path) {
        // Its own connection name keeps it apart from the program's connections. One transaction
        // around the 20,000 CREATEs keeps each of them from committing on its own.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-damage"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("BEGIN"));
        for (int i = 0; i < 20000; ++i)
            q.exec(QStringLiteral("CREATE TABLE t%1 (a TEXT, b TEXT, c TEXT)").arg(i));
        q.exec(QStringLiteral("COMMIT"));
        db.close();
        // The handle is dropped before removeDatabase, because Qt warns and keeps a connection
        // that a QSqlDatabase still refers to.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bench-damage"));
    });
    // Puts the shipped bytes back so that later runs find the real database.
    write(mdlZipCode::ZipCodeFilePath(), shipped);
    // The scripted service only records the messages, so the first is printed to show which
    // refusal was reported.
    if (!prompts.shown().isEmpty())
        std::printf("message: %s\n", qPrintable(prompts.shown().first().text));
    return 0;
}
