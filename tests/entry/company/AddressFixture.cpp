/*
 * Builds small SQLite address databases for the tests through Qt's QSQLITE driver.
 * writeZipDatabase and writeCityDatabase run the statements from AddressDatabase::Schema, then
 * insert the rows one by one through a single prepared statement, so the tables and index are the
 * program's own. writeRawDatabase runs only the given statements, for files the program should
 * refuse. Every write opens, fills, closes and removes a connection of its own within the call,
 * and the two remaining helpers work on the files in the program folder.
 */
#include "entry/company/AddressFixture.h"

#include "entry/company/AddressDatabase.h"
#include "entry/company/mdlCityCode.h"
#include "entry/company/mdlZipCode.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <functional>

namespace addressfixture {

namespace {

// Runs the statements on a new database at path; fill, when given, then inserts through insert.
void writeDatabase(const QString &path, const QStringList &statements, const QString &insert = QString(),
                   const std::function<void(QSqlQuery &)> &fill = {})
{
    // Without the removal the statements would run on whatever an earlier write left there.
    QFile::remove(path);
    // A name per path keeps the connection from taking over Qt's default connection or another
    // open one.
    const QString name = QStringLiteral("fixture-") + path;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // A failed ASSERT fails the test and leaves writeDatabase at once.
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery q(db);
        for (const QString &statement : statements)
            ASSERT_TRUE(q.exec(statement)) << q.lastError().text().toStdString();
        if (fill) {
            ASSERT_TRUE(q.prepare(insert)) << q.lastError().text().toStdString();
            fill(q);
        }
        // Finished and closed inside the block, so no QSqlDatabase or query still refers to the
        // connection when removeDatabase runs.
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Binds the values by position, in the order of the INSERT's columns. A failed insert is only an
// expectation failure, so the remaining rows are still tried.
void execWith(QSqlQuery &q, std::initializer_list<QVariant> values)
{
    for (const QVariant &value : values)
        q.addBindValue(value);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

}  // namespace

void writeZipDatabase(const QString &path, std::initializer_list<ZipRow> rows)
{
    writeDatabase(path, AddressDatabase::Schema(AddressDatabase::Kind::ZipCode),
                  QStringLiteral("INSERT INTO tZipCode VALUES (?, ?, ?, ?, ?)"), [&](QSqlQuery &q) {
                      for (const ZipRow &r : rows)
                          execWith(q, {r.id, r.zipCode, r.prefecture, r.city, r.street});
                  });
}

void writeCityDatabase(const QString &path, std::initializer_list<CityRow> rows)
{
    writeDatabase(path, AddressDatabase::Schema(AddressDatabase::Kind::CityCode),
                  QStringLiteral("INSERT INTO tCitycode VALUES (?, ?, ?)"), [&](QSqlQuery &q) {
                      for (const CityRow &r : rows)
                          execWith(q, {r.code, r.address, r.other1});
                  });
}

void writeRawDatabase(const QString &path, const QStringList &statements)
{
    writeDatabase(path, statements);
}

void removeDatabases()
{
    QFile::remove(mdlZipCode::ZipCodeFilePath());
    QFile::remove(mdlCityCode::CityCodeFilePath());
}

void installShippedDatabases()
{
    // Because the old files are removed before seeding, the existence checks below can only pass
    // on files that seed itself put there.
    removeDatabases();
    platform::programFolder::seed();
    ASSERT_TRUE(QFile::exists(mdlZipCode::ZipCodeFilePath())) << "the build makes ZipCode.dat";
    ASSERT_TRUE(QFile::exists(mdlCityCode::CityCodeFilePath())) << "the build makes Citycode.dat";
}

}  // namespace addressfixture
