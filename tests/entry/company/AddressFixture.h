#pragma once

#include <QString>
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

// Writes a new database at path with table tZipCode or tCitycode holding the rows, in the given order.
void writeZipDatabase(const QString &path, std::initializer_list<ZipRow> rows);
void writeCityDatabase(const QString &path, std::initializer_list<CityRow> rows);

// Removes ZipCode.dat and Citycode.dat from the program folder.
void removeDatabases();
// Copies the databases the build made into the program folder.
void installShippedDatabases();

}  // namespace addressfixture
