#include "shell/basDriveInfo.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(basDriveInfo, RootsOfWindowsFormFolders)
{
    const struct {
        const char *folder;
        const char *root;
    } rows[] = {
        {"C:\\data\\x", "C:\\"}, {"C:", "C:"},   {"C:\\", "C:\\"}, {"C:x", ""}, {"1:\\", ""},
        {"\\\\srv\\share\\dir", "\\\\srv\\share"}, {"\\\\srv\\share", "\\\\srv\\share"}, {"\\\\srv", ""},
        {"", ""},                {"  ", ""},      {"C", ""},        {"data", ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(basDriveInfo::GetDriveRoot(QString::fromLatin1(row.folder)), QString::fromLatin1(row.root)) << row.folder;
}

TEST(basDriveInfo, VolumesOfThisSystem)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    const QString root = basDriveInfo::GetDriveRoot(folder);
    ASSERT_FALSE(root.isEmpty());
    EXPECT_TRUE(folder.startsWith(root));
    EXPECT_TRUE(basDriveInfo::IsVolumeReady(root));
    const int kind = basDriveInfo::GetDriveKind(folder);
    EXPECT_GE(kind, basDriveInfo::DriveRemovable);
    EXPECT_LE(kind, basDriveInfo::DriveRamDisk);
    EXPECT_EQ(basDriveInfo::GetDriveKind(folder + QStringLiteral("/none")), basDriveInfo::DriveNoRootDir);
    EXPECT_EQ(basDriveInfo::GetDriveKind(QString()), basDriveInfo::DriveUnknown);
    EXPECT_FALSE(basDriveInfo::IsVolumeReady(QString()));
    EXPECT_FALSE(basDriveInfo::GetLogicalDrives().isEmpty());
    for (const QString &drive : basDriveInfo::GetLogicalDrives())
        EXPECT_TRUE(drive.endsWith(u'/')) << drive.toStdString();
}
