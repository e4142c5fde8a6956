#include "entry/company/AddressDatabase.h"

#include "platform/Prompts.h"
#include "platform/WidthConv.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace AddressDatabase {

namespace {

QString &driverOverride()
{
    static QString driver;
    return driver;
}

QString driver()
{
    return driverOverride().isEmpty() ? QStringLiteral("QSQLITE") : driverOverride();
}

// What tells a file from the one it was when it was checked: its size, its times (a write or a
// replacement changes the change time, which no one sets by hand) and its first bytes (the page
// that holds the schema).
struct FileStamp {
    bool read = false;
    qint64 size = -1;
    QDateTime modified, changed;
    QByteArray head;

    bool operator==(const FileStamp &) const = default;
};

FileStamp stampOf(const QString &path)
{
    constexpr qint64 kHeadBytes = 4096;
    const QFileInfo info(path);
    FileStamp stamp;
    stamp.size = info.size();
    stamp.modified = info.lastModified();
    stamp.changed = info.metadataChangeTime();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        stamp.head = file.read(kHeadBytes);
        stamp.read = true;
    }
    return stamp;
}

// The last verdict on a file of each kind (the lookups and the picker use one file of each).
struct Verdict {
    QString path;
    FileStamp stamp;
    Connection::State state = Connection::Missing;
};

Verdict &verdictOf(Kind kind)
{
    static Verdict verdicts[2];
    return verdicts[kind == Kind::ZipCode ? 0 : 1];
}

int gFilesChecked = 0;

// Whether the database is one our builder wrote.
Connection::State checked(QSqlDatabase &db, Kind kind)
{
    if (!db.open())
        return Connection::NoDatabase;
    // SQLite opens any file lazily; the first read tells a database from other bytes. The schema is
    // read as text and compared, so nothing of the file runs before it has been found to be ours.
    QSqlQuery schema(db);
    schema.setForwardOnly(true);
    if (!schema.exec(QStringLiteral("SELECT sql FROM sqlite_master")))
        return Connection::NoDatabase;
    QStringList expected = Schema(kind);
    QStringList found;
    // A schema longer than ours is refused without reading the rest of it.
    while (found.size() <= expected.size() && schema.next())
        found.append(schema.isNull(0) ? QString() : schema.value(0).toString());
    if (schema.lastError().isValid())
        return Connection::NoDatabase;
    found.sort();
    expected.sort();
    return found == expected ? Connection::Open : Connection::WrongSchema;
}

}  // namespace

QStringList Schema(Kind kind)
{
    if (kind == Kind::ZipCode)
        return {QStringLiteral("CREATE TABLE tZipCode (ID INTEGER, ZipCode TEXT, Prefecture TEXT, City TEXT, Street TEXT)"),
                QStringLiteral("CREATE INDEX tZipCode_ZipCode_ID ON tZipCode (ZipCode, ID)")};
    return {QStringLiteral("CREATE TABLE tCitycode (Code TEXT, Address TEXT, Other1 TEXT)"),
            QStringLiteral("CREATE INDEX tCitycode_Code ON tCitycode (Code)")};
}

bool EngineAvailable()
{
    return QSqlDatabase::isDriverAvailable(driver());
}

Connection::Connection(const QString &path, Kind kind)
{
    static QAtomicInteger<quint32> serial;
    m_name = QStringLiteral("ostrel-address-%1").arg(serial.fetchAndAddRelaxed(1));
    if (!QFileInfo(path).isFile())
        return;
    Verdict &verdict = verdictOf(kind);
    const FileStamp stamp = stampOf(path);
    const bool known = stamp.read && verdict.path == path && verdict.stamp == stamp;
    if (known && verdict.state != Open) {
        m_state = verdict.state;
        return;
    }
    m_state = NoDatabase;
    QSqlDatabase db = QSqlDatabase::addDatabase(driver(), m_name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (known) {
        if (db.open())
            m_state = Open;
        return;
    }
    ++gFilesChecked;
    m_state = checked(db, kind);
    // Without the engine nothing was learnt of the file.
    if (EngineAvailable())
        verdict = {path, stamp, m_state};
}

Connection::~Connection()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

QString KeyDigits(const QString &text, int maxDigits)
{
    QString key;
    for (const QChar ch : platform::width::toNarrow(text)) {
        if (key.size() >= maxDigits)
            break;
        if (ch >= u'0' && ch <= u'9')
            key += ch;
    }
    return key;
}

std::optional<QSqlRecord> FirstRow(const QString &path, Kind kind, const LookupMessages &messages, const QString &sql,
                                   const QString &key)
{
    const auto warn = [&](const QString &text) {
        platform::MsgBox(text, platform::vbExclamation, messages.title);
    };
    if (!EngineAvailable()) {
        warn(QStringLiteral("ワークスペースが初期化されていません。"));
        return std::nullopt;
    }
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        warn(messages.fileMissing);
        return std::nullopt;
    }
    if (key.isEmpty())
        return std::nullopt;
    const Connection connection(path, kind);
    if (connection.state() == Connection::WrongSchema) {
        warn(messages.wrongSchema);
        return std::nullopt;
    }
    if (!connection.isOpen()) {
        warn(QStringLiteral("データベースが初期化されていません。"));
        return std::nullopt;
    }
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return std::nullopt;
    query.addBindValue(key);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.record();
}

int FilesChecked()
{
    return gFilesChecked;
}

void SetDriverForTests(const QString &driverName)
{
    driverOverride() = driverName;
}

}  // namespace AddressDatabase
