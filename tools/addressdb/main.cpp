// Builds ZipCode.dat and Citycode.dat from the vendored postal tables, checking every row first.
// Usage: ostrel_addressdb <zipcode.tsv> <citycode.tsv> <output folder>
//
// Citycode.dat: table tCitycode (Code, Address, Other1), Code five digits whose first two are the
// prefecture number 01-47, Address the prefecture name followed by the municipality name, indexed on
// Code. ZipCode.dat: table tZipCode (ID, ZipCode, Prefecture, City, Street), one row per town of a
// postal code in the tables' order (ID counts from 1), indexed on ZipCode and ID together. The
// statements are AddressDatabase::Schema's, which the program checks each file against.
#include "entry/company/AddressDatabase.h"
#include "entry/company/mdlCityCode.h"
#include "resources/StringTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <cstdio>
#include <functional>

namespace {

struct Failure {
    QString text;
};

bool isDigits(const QString &text, qsizetype length)
{
    if (text.size() != length)
        return false;
    for (const QChar ch : text) {
        if (ch < u'0' || ch > u'9')
            return false;
    }
    return true;
}

// Calls row(line number, columns) for every line that is not a header.
void readTable(const QString &path, int columns, const std::function<void(int, const QStringList &)> &row)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure{QStringLiteral("%1: cannot be read").arg(path)};
    int number = 0;
    while (!file.atEnd()) {
        ++number;
        QString line = QString::fromUtf8(file.readLine());
        if (line.endsWith(u'\n'))
            line.chop(1);
        if (line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        if (fields.size() != columns)
            throw Failure{QStringLiteral("%1:%2: %3 columns expected").arg(path).arg(number).arg(columns)};
        row(number, fields);
    }
}

struct City {
    QString prefecture;
    QString municipality;
};

QHash<QString, City> checkCities(const QString &path, QList<QStringList> &rows)
{
    QHash<QString, City> cities;
    readTable(path, 2, [&](int line, const QStringList &f) {
        const QString &code = f.at(0);
        const QString &address = f.at(1);
        const auto fail = [&](const QString &why) {
            throw Failure{QStringLiteral("%1:%2: %3 %4").arg(path).arg(line).arg(code, why)};
        };
        if (!isDigits(code, 5))
            fail(QStringLiteral("is not a five-digit code"));
        const int prefecture = code.left(2).toInt();
        if (prefecture < 1 || prefecture > 47)
            fail(QStringLiteral("has no prefecture 01-47"));
        if (cities.contains(code))
            fail(QStringLiteral("is listed twice"));
        // The program splits an address by the code alone; the name must sit exactly there.
        const int length = mdlCityCode::PrefectureNameLength(code);
        const QString name = LoadResString(2200 + prefecture);
        if (address.left(length) != name || name.size() != length || address.size() <= length)
            fail(QStringLiteral("does not split into %1 and a municipality: %2").arg(name, address));
        cities.insert(code, {address.left(length), address.mid(length)});
        rows.append(f);
    });
    return cities;
}

void exec(QSqlQuery &query, const QString &sql)
{
    if (!query.exec(sql))
        throw Failure{sql + QStringLiteral(": ") + query.lastError().text()};
}

// A new database at path with kind's schema, the table filled by fill (an old file is replaced only
// once the new one is complete). The program refuses a database whose schema is any other.
void writeDatabase(const QString &path, AddressDatabase::Kind kind, const std::function<void(QSqlQuery &)> &fill)
{
    const QStringList schema = AddressDatabase::Schema(kind);
    const QString partial = path + QStringLiteral(".partial");
    QFile::remove(partial);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), path);
        db.setDatabaseName(partial);
        if (!db.open())
            throw Failure{partial + QStringLiteral(": ") + db.lastError().text()};
        {
            QSqlQuery pragma(db);
            exec(pragma, QStringLiteral("PRAGMA journal_mode = OFF"));
        }
        db.transaction();
        {
            QSqlQuery q(db);
            exec(q, schema.first());
            fill(q);
            // Indexes after the rows: quicker than keeping them up to date row by row.
            for (const QString &index : schema.mid(1))
                exec(q, index);
        }
        if (!db.commit())
            throw Failure{partial + QStringLiteral(": ") + db.lastError().text()};
        db.close();
    }
    QSqlDatabase::removeDatabase(path);
    QFile::remove(path);
    if (!QFile::rename(partial, path))
        throw Failure{path + QStringLiteral(": cannot be written")};
}

void run(const QString &zipPath, const QString &cityPath, const QString &outFolder)
{
    QList<QStringList> cityRows;
    const QHash<QString, City> cities = checkCities(cityPath, cityRows);

    struct Zip {
        QString code;
        QString city;
        QString town;
    };
    QList<Zip> zips;
    readTable(zipPath, 3, [&](int line, const QStringList &f) {
        const auto fail = [&](const QString &why) {
            throw Failure{QStringLiteral("%1:%2: %3 %4").arg(zipPath).arg(line).arg(f.at(0), why)};
        };
        if (!isDigits(f.at(0), 7))
            fail(QStringLiteral("is not a seven-digit postal code"));
        if (!isDigits(f.at(1), 5) || !cities.contains(f.at(1)))
            fail(QStringLiteral("names no listed municipality: ") + f.at(1));
        zips.append({f.at(0), f.at(1), f.at(2)});
    });

    QDir().mkpath(outFolder);
    writeDatabase(outFolder + QStringLiteral("/Citycode.dat"), AddressDatabase::Kind::CityCode, [&](QSqlQuery &q) {
        q.prepare(QStringLiteral("INSERT INTO tCitycode (Code, Address, Other1) VALUES (?, ?, NULL)"));
        for (const QStringList &row : cityRows) {
            q.addBindValue(row.at(0));
            q.addBindValue(row.at(1));
            if (!q.exec())
                throw Failure{q.lastError().text()};
        }
    });
    writeDatabase(outFolder + QStringLiteral("/ZipCode.dat"), AddressDatabase::Kind::ZipCode, [&](QSqlQuery &q) {
        q.prepare(QStringLiteral("INSERT INTO tZipCode (ID, ZipCode, Prefecture, City, Street) VALUES (?, ?, ?, ?, ?)"));
        qint64 id = 0;
        for (const Zip &zip : zips) {
            const City &city = cities[zip.city];
            q.addBindValue(++id);
            q.addBindValue(zip.code);
            q.addBindValue(city.prefecture);
            q.addBindValue(city.municipality);
            q.addBindValue(zip.town);
            if (!q.exec())
                throw Failure{q.lastError().text()};
        }
    });
    std::printf("%lld postal rows, %lld municipalities\n", qint64(zips.size()), qint64(cityRows.size()));
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: ostrel_addressdb <zipcode.tsv> <citycode.tsv> <output folder>\n");
        return 2;
    }
    try {
        run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    } catch (const Failure &failure) {
        std::fprintf(stderr, "ostrel_addressdb: %s\n", qPrintable(failure.text));
        return 1;
    }
    return 0;
}
