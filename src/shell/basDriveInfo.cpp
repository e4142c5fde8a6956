#include "shell/basDriveInfo.h"

#include "shell/basFileExist.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace basDriveInfo {

namespace {

bool isOneOf(const QByteArray &type, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (type == name || type.startsWith(QByteArray(name) + '.'))
            return true;
    return false;
}

}  // namespace

int GetDriveKind(const QString &root)
{
    if (root.trimmed().isEmpty())
        return DriveUnknown;
    const QString local = basFileExist::LocalPath(root);
    if (!QFileInfo::exists(local))
        return DriveNoRootDir;
    const QStorageInfo volume(local);
    if (!volume.isValid())
        return DriveUnknown;
    const QByteArray type = volume.fileSystemType();
    if (isOneOf(type, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs", "9p", "afs", "davfs"}))
        return DriveRemote;
    if (isOneOf(type, {"iso9660", "udf"}))
        return DriveCdRom;
    if (isOneOf(type, {"tmpfs", "ramfs"}))
        return DriveRamDisk;
    const QString mount = volume.rootPath();
    if (mount.startsWith(QStringLiteral("/media/")) || mount.startsWith(QStringLiteral("/run/media/")))
        return DriveRemovable;
    return DriveFixed;
}

bool IsVolumeReady(const QString &root)
{
    if (root.trimmed().isEmpty())
        return false;
    const QStorageInfo volume(basFileExist::LocalPath(root));
    return volume.isValid() && volume.isReady();
}

QStringList GetLogicalDrives()
{
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            roots << basFileExist::AddBackslash(volume.rootPath());
    return roots;
}

QString GetDriveRoot(const QString &input)
{
    const QString folder = input.trimmed();
    if (folder.isEmpty())
        return QString();
    if (folder.startsWith(QStringLiteral("\\\\"))) {
        // \\server\share: the first two names after the leading backslashes.
        const QStringList parts = folder.mid(2).split(u'\\');
        if (parts.size() < 2 || parts.at(0).isEmpty() || parts.at(1).isEmpty())
            return QString();
        return QStringLiteral("\\\\") + parts.at(0) + u'\\' + parts.at(1);
    }
    if (folder.startsWith(u'/')) {
        const QStorageInfo volume(folder);
        return volume.isValid() ? volume.rootPath() : QString();
    }
    if (folder.size() == 1)
        return QString();
    const QChar letter = folder.at(0);
    const bool isLetter = (letter >= u'A' && letter <= u'Z') || (letter >= u'a' && letter <= u'z');
    if (!isLetter || folder.at(1) != u':')
        return QString();
    if (folder.size() == 2)
        return folder;
    if (folder.size() == 3)
        return folder.at(2) == u'\\' ? folder : QString();
    return folder.left(3);
}

}  // namespace basDriveInfo
