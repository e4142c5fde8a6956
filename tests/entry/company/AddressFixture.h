#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>

// Hand-made address databases for the lookups: the tables and columns the program reads, a few rows.
namespace addressfixture {

struct ZipRow {
    QVariant id;
    QVariant zipCode;
    QVariant prefecture;
    QVariant city;
    QVariant street;
};

struct CityRow {
    QVariant code;
    QVariant address;
    QVariant other1;
};

// Writes a new database at path as our builder does (table tZipCode or tCitycode and its index),
// holding the rows in the given order.
void writeZipDatabase(const QString &path, std::initializer_list<ZipRow> rows);
void writeCityDatabase(const QString &path, std::initializer_list<CityRow> rows);
// A new database at path made by the statements alone, for databases that are not ours.
void writeRawDatabase(const QString &path, const QStringList &statements);

// Removes ZipCode.dat and Citycode.dat from the program folder.
void removeDatabases();
// Copies the databases the build made into the program folder.
void installShippedDatabases();

}  // namespace addressfixture
