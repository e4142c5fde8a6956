#include "shell/basFileExist.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(basFileExist, ExistenceOfFilesAndFolders)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    const QString file = folder + QStringLiteral("/会社.qns");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    EXPECT_TRUE(basFileExist::PathExists(folder));
    EXPECT_FALSE(basFileExist::FileExists(folder));
    EXPECT_TRUE(basFileExist::FileExists(file));
    EXPECT_TRUE(basFileExist::IsPathPresent(file));
    EXPECT_FALSE(basFileExist::PathExists(QString()));
    EXPECT_FALSE(basFileExist::FileExists(QString()));
    EXPECT_FALSE(basFileExist::PathExists(QStringLiteral("   ")));
    EXPECT_FALSE(basFileExist::PathExists(folder + QStringLiteral("/none")));
    // Stored Windows-form separators are read as folder separators.
    QString backslashed = file;
    backslashed.replace(u'/', u'\\');
    EXPECT_TRUE(basFileExist::FileExists(backslashed));
    EXPECT_FALSE(basFileExist::FileExists(QStringLiteral("C:\\Program Files\\x.qns")));
}

TEST(basFileExist, TextPieces)
{
    const struct {
        const char *path;
        const char *withSeparator;
    } rows[] = {
        {"C:\\", "C:\\"},
        {"C:\\data", "C:\\data\\"},
        {"/home/u", "/home/u/"},
        {"/home/u/", "/home/u/"},
        {"", "/"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(basFileExist::AddBackslash(QString::fromLatin1(row.path)), QString::fromLatin1(row.withSeparator)) << row.path;
    EXPECT_EQ(basFileExist::GetFileName(QStringLiteral("C:\\d\\a.csv")), QStringLiteral("a.csv"));
    EXPECT_EQ(basFileExist::GetFileName(QStringLiteral("/d/a.csv")), QStringLiteral("a.csv"));
    EXPECT_EQ(basFileExist::GetShortPath(QStringLiteral("/d/長い名前.csv")), QStringLiteral("/d/長い名前.csv"));
}

TEST(basFileExist, TemporaryFilesAreCreatedUnique)
{
    const QString a = basFileExist::GetTempFilePath(QStringLiteral(".csv"));
    const QString b = basFileExist::GetTempFilePath(QStringLiteral(".csv"));
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.endsWith(QStringLiteral(".csv")));
    EXPECT_TRUE(QFileInfo(a).isFile());
    EXPECT_EQ(QFileInfo(a).size(), 0);
    QFile::remove(a);
    QFile::remove(b);
}

TEST(basFileExist, StoredWindowsPathsFallBackToTheNextFolder)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    QFile layout(folder + QStringLiteral("/統一様式.stn"));
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
    layout.close();

    const QString stored = QStringLiteral("C:\\Program Files\\Talvor\\統一様式.stn");
    EXPECT_EQ(basFileExist::ResolveStoredPath(stored, folder), layout.fileName());
    EXPECT_EQ(basFileExist::ResolveStoredPath(stored, folder + u'/'), layout.fileName());
    EXPECT_EQ(basFileExist::ResolveStoredPath(layout.fileName(), QStringLiteral("/elsewhere")), layout.fileName());
    // Nowhere to be found: the path as given, for the caller's "not found".
    EXPECT_EQ(basFileExist::ResolveStoredPath(QStringLiteral("C:\\x\\none.stn"), folder), QStringLiteral("C:/x/none.stn"));

    EXPECT_EQ(basFileExist::ResolveStoredFolder(QStringLiteral("C:\\Data\\"), folder), folder);
    EXPECT_EQ(basFileExist::ResolveStoredFolder(folder + u'/', QStringLiteral("/x")), folder + u'/');
    EXPECT_EQ(basFileExist::ResolveStoredFolder(QString(), QStringLiteral("/x")), QStringLiteral("/x"));
}

TEST(basFileExist, CopiesReplaceATargetOnlyWhenComplete)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    const QString source = folder + QStringLiteral("/new.stn");
    const QString target = folder + QStringLiteral("/old.stn");
    auto write = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    auto read = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    };
    const QByteArray big(200 * 1024, 'x');
    write(source, big);
    write(target, "old bytes");

    EXPECT_FALSE(basFileExist::CopyFileReplacing(source, target, QStringLiteral("test")).isError());
    EXPECT_EQ(read(target), big);

    // A source that is gone: the error of the missing file, the target untouched.
    write(target, "old bytes");
    QFile::remove(source);
    const MdlErrTrap::ErrorInfo missing = basFileExist::CopyFileReplacing(source, target, QStringLiteral("test"));
    EXPECT_EQ(missing.number, MdlErrTrap::errFileNotFound);
    EXPECT_EQ(read(target), QByteArray("old bytes"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("old.stn")});

    // A folder that is not there.
    write(source, "x");
    EXPECT_EQ(basFileExist::CopyFileReplacing(source, folder + QStringLiteral("/no/such/t.stn"), QStringLiteral("t")).number,
              MdlErrTrap::errPathNotFound);
}
