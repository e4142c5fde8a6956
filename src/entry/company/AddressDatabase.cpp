#include "entry/company/AddressDatabase.h"

#include "platform/Prompts.h"
#include "platform/WidthConv.h"

#include <QAtomicInteger>
#include <QFileInfo>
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

}  // namespace

bool EngineAvailable()
{
    return QSqlDatabase::isDriverAvailable(driver());
}

Connection::Connection(const QString &path)
{
    static QAtomicInteger<quint32> serial;
    m_name = QStringLiteral("ostrel-address-%1").arg(serial.fetchAndAddRelaxed(1));
    if (!QFileInfo(path).isFile())
        return;
    QSqlDatabase db = QSqlDatabase::addDatabase(driver(), m_name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open())
        return;
    // SQLite opens any file lazily; the first read tells a database from other bytes.
    QSqlQuery probe(db);
    m_open = probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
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

std::optional<QSqlRecord> FirstRow(const QString &path, const LookupMessages &messages, const QString &sql,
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
    const Connection connection(path);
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

void SetDriverForTests(const QString &driverName)
{
    driverOverride() = driverName;
}

}  // namespace AddressDatabase
