#include "shell/basFileExist.h"

#include "support/TestEnvironment.h"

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
