#pragma once

#include <QString>
#include <QStringList>

// Drives as the old drive codes describe them. Here a "drive" is a mounted volume: its root is the
// mount point.
namespace basDriveInfo {

enum DriveKind : int {
    DriveUnknown = 0,
    DriveNoRootDir = 1,
    DriveRemovable = 2,
    DriveFixed = 3,
    DriveRemote = 4,
    DriveCdRom = 5,
    DriveRamDisk = 6,
};

// The kind of the volume that holds the root: network file systems are remote, optical file
// systems CD-ROM, memory file systems RAM disks, volumes mounted under the removable-media folders
// removable, any other fixed. 1 for a root that does not exist, 0 for an empty text.
int GetDriveKind(const QString &root);
// True when the volume can be read (it is mounted and ready).
bool IsVolumeReady(const QString &root);
// The roots of all mounted, ready volumes, each with a trailing "/".
QStringList GetLogicalDrives();
// The root of a folder: "C:\" of "C:\data\x", "C:" of "C:", "\\srv\share" of "\\srv\share\dir",
// the mount point of an absolute path here; an empty text when the folder has no root form.
QString GetDriveRoot(const QString &folder);

}  // namespace basDriveInfo
