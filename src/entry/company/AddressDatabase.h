#pragma once

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <optional>

// The two address databases (ZipCode.dat, Citycode.dat) are SQLite files that the program only reads.
// A connection opens one of them read-only for as long as it lives.
namespace AddressDatabase {

enum class Kind { ZipCode, CityCode };

// The schema of a database as tools/addressdb writes it: the table first, then its index, each
// statement exactly as SQLite keeps it. A file holding anything else (a view in the table's place, a
// column more or less, no index) is refused before any query runs against it: such a file, however
// small, could make every lookup read or compute without end.
QStringList Schema(Kind kind);

// Whether the database engine is there (Qt's SQLite driver); without it no lookup can run.
bool EngineAvailable();

class Connection {
public:
    enum State {
        Missing,      // no file at the path
        NoDatabase,   // not an SQLite database, or one that cannot be read
        WrongSchema,  // a database, but not the one our builder writes
        Open,
    };

    // Opens the file read-only and checks its schema against kind's. The verdict on a file is
    // remembered for the session: while the file stays as it was (same size, times and first page),
    // a file found unusable is not opened again, and one found usable is opened without being checked
    // again. A damaged database is thus refused at no cost after the first time.
    Connection(const QString &path, Kind kind);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    State state() const { return m_state; }
    bool isOpen() const { return m_state == Open; }
    QSqlDatabase database() const;

private:
    QString m_name;
    State m_state = Missing;
};

// The digits of a code as typed: full-width characters narrowed, everything but 0-9 skipped (hyphens,
// spaces, 〒), at most maxDigits of them.
QString KeyDigits(const QString &text, int maxDigits);

// What a lookup shows when it cannot run, titled with its name.
struct LookupMessages {
    QString title;
    QString fileMissing;
    QString wrongSchema;
};

// One keyed lookup as both address lookups run it: the engine and the file are checked (with a
// warning when either is missing), an empty key gives nothing without a message, the file is opened
// read-only (one warning when it is not a database or not ours, and no query), the query runs with
// the key bound to its single parameter, and the first row comes back. No row, or a query that
// fails, gives nothing.
std::optional<QSqlRecord> FirstRow(const QString &path, Kind kind, const LookupMessages &messages, const QString &sql,
                                   const QString &key);

// How many times this process has opened a file and checked it (tests see that a verdict is
// remembered).
int FilesChecked();

// Tests stand in a driver name that does not exist to see the program without its engine; an empty
// text goes back to SQLite.
void SetDriverForTests(const QString &driver);

}  // namespace AddressDatabase
