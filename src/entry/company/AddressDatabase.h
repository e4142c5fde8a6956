#pragma once

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <optional>

// The two address databases (ZipCode.dat, Citycode.dat) are SQLite files that the program only reads.
// A connection opens one of them read-only for as long as it lives.
namespace AddressDatabase {

// Whether the database engine is there (Qt's SQLite driver); without it no lookup can run.
bool EngineAvailable();

class Connection {
public:
    // Opens the file read-only. isOpen() is false when the file is missing or is not a database.
    explicit Connection(const QString &path);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool isOpen() const { return m_open; }
    QSqlDatabase database() const;

private:
    QString m_name;
    bool m_open = false;
};

// The digits of a code as typed: full-width characters narrowed, everything but 0-9 skipped (hyphens,
// spaces, 〒), at most maxDigits of them.
QString KeyDigits(const QString &text, int maxDigits);

// What a lookup shows when it cannot run, titled with its name.
struct LookupMessages {
    QString title;
    QString fileMissing;
};

// One keyed lookup as both address lookups run it: the engine and the file are checked (with a
// warning when either is missing), an empty key gives nothing without a message, the file is opened
// read-only (a warning when it is not a database), the query runs with the key bound to its single
// parameter, and the first row comes back. No row, or a query that fails, gives nothing.
std::optional<QSqlRecord> FirstRow(const QString &path, const LookupMessages &messages, const QString &sql,
                                   const QString &key);

// Tests stand in a driver name that does not exist to see the program without its engine; an empty
// text goes back to SQLite.
void SetDriverForTests(const QString &driver);

}  // namespace AddressDatabase
