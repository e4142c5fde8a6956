/*
 * Tests the sheet-file helpers: which names count as sheet files and how a name becomes a save
 * target, how a folder is listed, sorted and replaced by the program folder when unusable, how
 * backup names are numbered, that copies replace a target only when written whole, and the
 * messages for files that fail to open. Each test builds its files in a fresh folder with write
 * and checks them with read.
 */
#include "sheets/SheetFiles.h"

#include "shell/MdlMainHelpers.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

void write(const QString &path, const QByteArray &bytes, const QDateTime &modified = {})
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.flush();
    // The flush comes first so that buffered bytes written after the time is set cannot move the
    // modification time past it.
    if (modified.isValid())
        f.setFileTime(modified, QFileDevice::FileModificationTime);
}

QByteArray read(const QString &path)
{
    QFile f(path);
    // A file that does not open reads as "(missing)", which equals none of the contents these
    // tests expect.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

TEST(SheetFiles, NamesTheCommandsAccept)
{
    // The extension is matched without regard to case, and a path with non-ASCII folder and file
    // names is accepted.
    for (const char *good : {"DATA.SPR", "a.spr", "x.Qpn", "/tmp/様式③-5.spr"})
        EXPECT_TRUE(SheetFiles::IsSheetFileName(QString::fromUtf8(good))) << good;
    // Only the last extension counts ("a.spr.bak" fails), and a bare "spr" with no dot is not a
    // sheet name.
    for (const char *bad : {"a.txt", "spr", "a.spr.bak", "a.sp"})
        EXPECT_FALSE(SheetFiles::IsSheetFileName(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(SheetFiles::SaveTargetOf(QStringLiteral("/d/x.QPN")), QStringLiteral("/d/x.spr"));
    EXPECT_EQ(SheetFiles::SaveTargetOf(QStringLiteral("/d/x.spr")), QStringLiteral("/d/x.spr"));
    EXPECT_EQ(SheetFiles::WithSprExtension(QStringLiteral("report")), QStringLiteral("report.spr"));
    EXPECT_EQ(SheetFiles::WithSprExtension(QStringLiteral("Report.SPR")), QStringLiteral("Report.SPR"));
    // A different extension is kept and ".spr" is appended after it.
    EXPECT_EQ(SheetFiles::WithSprExtension(QStringLiteral("a.txt")), QStringLiteral("a.txt.spr"));
}

TEST(SheetFiles, FolderListsItsSheetFilesAndFallsBack)
{
    const QString folder = testsupport::TestEnvironment::freshFolder() + u'/';
    write(folder + QStringLiteral("b.spr"), "b", QDateTime(QDate(2024, 4, 1), QTime(9, 0)));
    write(folder + QStringLiteral("A.SPR"), "a", QDateTime(QDate(2023, 12, 31), QTime(9, 0)));
    write(folder + QStringLiteral("c.qpn"), "c");
    write(folder + QStringLiteral("d.txt"), "d");
    QDir().mkpath(folder + QStringLiteral("e.spr"));

    QList<SheetFiles::Entry> list = SheetFiles::ListFolder(folder);
    // Only the two .spr files are listed: c.qpn is accepted as a name but not listed, and the
    // folder named e.spr is skipped.
    ASSERT_EQ(list.size(), 2);
    // The default order ignores case, so "A.SPR" comes before "b.spr"; dates read as
    // year/month/day.
    EXPECT_EQ(list[0].name, QStringLiteral("A.SPR"));
    EXPECT_EQ(list[0].date, QStringLiteral("2023/12/31"));
    EXPECT_EQ(list[1].name, QStringLiteral("b.spr"));
    // Column 0 sorts by name, here descending; column 1 sorts by date, here ascending.
    SheetFiles::Sort(list, 0, false);
    EXPECT_EQ(list[0].name, QStringLiteral("b.spr"));
    SheetFiles::Sort(list, 1, true);
    EXPECT_EQ(list[0].date, QStringLiteral("2023/12/31"));

    EXPECT_EQ(SheetFiles::UsableFolder(folder), folder);
    // A folder given without its closing slash comes back with one.
    EXPECT_EQ(SheetFiles::UsableFolder(folder.chopped(1)), folder);
    // A missing folder, or a Windows-style path, falls back to the program folder.
    EXPECT_EQ(SheetFiles::UsableFolder(folder + QStringLiteral("gone")), MdlMain::GetAppPath());
    EXPECT_EQ(SheetFiles::UsableFolder(QStringLiteral("C:\\Program Files\\Talvor\\")), MdlMain::GetAppPath());
}

TEST(SheetFiles, BackupNamesTakeTheFirstFreeNumber)
{
    const QString folder = testsupport::TestEnvironment::freshFolder() + u'/';
    EXPECT_EQ(SheetFiles::BackupPath(folder, QStringLiteral("a.spr")), folder + QStringLiteral("a.bak"));
    write(folder + QStringLiteral("a.bak"), "0");
    write(folder + QStringLiteral("a.bak1"), "1");
    EXPECT_EQ(SheetFiles::BackupPath(folder, QStringLiteral("a.spr")), folder + QStringLiteral("a.bak2"));
    // A folder holding a backup name also makes that name taken.
    QDir().mkpath(folder + QStringLiteral("a.bak2"));
    EXPECT_EQ(SheetFiles::BackupPath(folder, QStringLiteral("a.spr")), folder + QStringLiteral("a.bak3"));
    for (int n = 3; n <= 100; ++n)
        write(folder + QStringLiteral("a.bak%1").arg(n), "n");
    // When a.bak and a.bak1 through a.bak100 are all taken, no path is given.
    EXPECT_EQ(SheetFiles::BackupPath(folder, QStringLiteral("a.spr")), QString());
    EXPECT_EQ(SheetFiles::BackupPath(folder, QStringLiteral("noext")), folder + QStringLiteral("noext.bak"));
}

TEST(SheetFiles, CopiesReplaceOnlyWhatWasWrittenWhole)
{
    const QString folder = testsupport::TestEnvironment::freshFolder() + u'/';
    const QString source = folder + QStringLiteral("work.fxn");
    const QString target = folder + QStringLiteral("sheet.spr");
    write(source, QByteArray(20000, 'n'));
    write(target, "old");
    {
        // The 4096-byte limit makes the 20,000-byte copy fail partway, and the target still holds
        // "old".
        testsupport::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        EXPECT_TRUE(SheetFiles::CopyAsNewFile(source, target).isError());
    }
    EXPECT_EQ(read(target), QByteArray("old"));
    EXPECT_FALSE(SheetFiles::CopyAsNewFile(source, target).isError());
    EXPECT_EQ(read(target), QByteArray(20000, 'n'));
    EXPECT_EQ(SheetFiles::CopyAsNewFile(folder + QStringLiteral("none"), target).number,
              MdlErrTrap::errFileNotFound);

    // An import over an existing file keeps the old one as its backup; a failed copy puts it back.
    const QString backup = folder + QStringLiteral("sheet.bak");
    // With a missing source the target stays as it was and no backup is left behind.
    EXPECT_FALSE(SheetFiles::ReplaceKeepingBackup(folder + QStringLiteral("none"), target, backup));
    EXPECT_EQ(read(target), QByteArray(20000, 'n'));
    EXPECT_FALSE(QFile::exists(backup));
    write(source, "new");
    EXPECT_TRUE(SheetFiles::ReplaceKeepingBackup(source, target, backup));
    EXPECT_EQ(read(target), QByteArray("new"));
    EXPECT_EQ(read(backup), QByteArray(20000, 'n'));
}

TEST(SheetFiles, MessagesOfFilesThatDoNotOpen)
{
    using platform::grid::GridFileResult;
    GridFileResult r;
    r.status = GridFileResult::NotGridFile;
    EXPECT_EQ(SheetFiles::LoadFailureText(QStringLiteral("/d/old.spr"), r),
              QStringLiteral("/d/old.spr") + QStringLiteral("は、このバージョンで開ける都道府県特殊入力データファイルではありません。"));
    r.status = GridFileResult::NewerVersion;
    EXPECT_TRUE(SheetFiles::LoadFailureText(QStringLiteral("x"), r).endsWith(QStringLiteral("ではありません。")));
    r.status = GridFileResult::Damaged;
    EXPECT_EQ(SheetFiles::LoadFailureText(QStringLiteral("/d/bad.spr"), r),
              QStringLiteral("/d/bad.sprは壊れているため開けません。"));
    // The names follow a heading line, each on its own line joined by CR LF; an empty list gives
    // no message.
    EXPECT_EQ(SheetFiles::NotImportedMessage({QStringLiteral("a.spr"), QStringLiteral("b.spr")}),
              QStringLiteral("次のファイルは読み込めませんでした。\r\na.spr\r\nb.spr"));
    EXPECT_EQ(SheetFiles::NotImportedMessage({}), QString());
}

}  // namespace
