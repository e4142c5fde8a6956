#include "layout/LayoutFixtures.h"
#include "layout/mdlStyleFiles.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace layoutfixtures;

namespace {

void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

// A data file names D:\Old\A.stn, which is not there: the same name is looked for beside the
// default layout file, then beside the recent layouts in order.
TEST(ResolveStyleFile, FindsAMovedLayoutByItsName)
{
    const QString root = testsupport::TestEnvironment::freshFolder();
    const QString layouts = root + u("/Layouts");
    const QString second = root + u("/second");
    const QString third = root + u("/third");
    QDir().mkpath(layouts);
    write(second + u("/A.stn"), "x");
    write(third + u("/A.stn"), "x");
    const QString defStyle = layouts + u("/Default.stn");
    const QStringList recent{root + u("/first/X.stn"), second + u("/Y.stn"), third + u("/Z.stn"), QString()};
    const QString stored = u("D:\\Old\\A.stn");

    EXPECT_EQ(mdlStyleFiles::ResolveStyleFile(stored, defStyle, recent), second + u("/A.stn"));
    write(layouts + u("/A.stn"), "x");
    EXPECT_EQ(mdlStyleFiles::ResolveStyleFile(stored, defStyle, recent), layouts + u("/A.stn"));
    // A Windows default path is searched as well, after its separators are made ours.
    EXPECT_EQ(mdlStyleFiles::ResolveStyleFile(u("A.stn"), layouts + u("\\Default.stn"), {}), layouts + u("/A.stn"));

    struct Case {
        QString stored;
        QString expected;
    } cases[] = {
        {QString(), QString()},
        {layouts + u("/A.stn"), layouts + u("/A.stn")},                  // there: itself
        {u("D:\\Old\\"), QString()},                                     // no file name
        {u("D:\\Old\\.."), QString()},                                   // ".." names no file
        {u("/elsewhere/."), QString()},
        {u("D:\\Old\\Missing.stn"), u("D:/Old/Missing.stn")},            // not found: the stored path
        {u("D:/Old/A.stn"), layouts + u("/A.stn")},                      // "/" separates as well
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(mdlStyleFiles::ResolveStyleFile(c.stored, defStyle, recent), c.expected);
    }
}

// The layout folder lists what the probe accepts: versions 4.0, 5.0, 8.0 and 8.1, not a text
// file named .stn, nor a newer version.
TEST(ListStyleFiles, ListsEveryReadableVersionWithItsKind)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    write(folder + u("/v40.stn"), fixture(Ver::V40));
    write(folder + u("/v50.stn"), fixture(Ver::V50));
    write(folder + u("/v80.STN"), fixture(Ver::V80));
    write(folder + u("/v81.stn"), fixture(Ver::V81));
    write(folder + u("/text.stn"), "これは書式ファイルではありません\r\n");
    testsupport::ByteBuilder newer;
    newer.str(u("Talvor")).i16(9).i16(0);
    write(folder + u("/newer.stn"), newer.bytes());
    write(folder + u("/other.txt"), fixture(Ver::V81));

    QList<mdlStyleFiles::Row> rows = mdlStyleFiles::ListStyleFiles(folder);
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.name < b.name; });
    ASSERT_EQ(rows.size(), 4);
    const char *expected[][2] = {{"v40.stn", "2000書式ファイル"},
                                 {"v50.stn", "2002書式ファイル"},
                                 {"v80.STN", "2007書式ファイル"},
                                 {"v81.stn", "2007書式ファイル"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].name, u(expected[i][0]));
        EXPECT_EQ(rows[i].kind, u(expected[i][1]));
        EXPECT_EQ(rows[i].modified.size(), 16);
    }
}
