#include "shell/basFileExist.h"

#include "shell/MdlMainHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace basFileExist {

QString LocalPath(const QString &path)
{
    QString local = path;
    local.replace(u'\\', u'/');
    return local;
}

QString AddBackslash(const QString &path)
{
    if (path.endsWith(u'\\') || path.endsWith(u'/'))
        return path;
    if (path.contains(u'\\') && !path.contains(u'/'))
        return path + u'\\';
    return path + u'/';
}

QString ResolveStoredPath(const QString &stored, const QString &nextFolder)
{
    const QString local = LocalPath(stored);
    if (stored.isEmpty() || QFileInfo::exists(local))
        return local;
    const QString name = GetFileName(stored);
    if (!nextFolder.isEmpty() && !name.isEmpty()) {
        const QString candidate = LocalPath(AddBackslash(nextFolder)) + name;
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return local;
}

QString ResolveStoredFolder(const QString &stored, const QString &fallbackFolder)
{
    const QString local = LocalPath(stored);
    if (!stored.trimmed().isEmpty() && QFileInfo(local).isDir())
        return local;
    return fallbackFolder;
}

bool PathExists(const QString &path)
{
    if (path.trimmed().isEmpty())
        return false;
    return QFileInfo::exists(LocalPath(path));
}

bool IsPathPresent(const QString &path)
{
    return PathExists(path);
}

bool FileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(LocalPath(path));
    return info.exists() && !info.isDir();
}

QString GetFileName(const QString &path)
{
    return MdlMain::GetPathFileName(path);
}

QString GetShortPath(const QString &path)
{
    return path;
}

QString GetTempFilePath(const QString &extension)
{
    QString folder = QDir::tempPath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = MdlMain::GetAppPath();
    QTemporaryFile file(AddBackslash(folder) + QStringLiteral("ostXXXXXX") + extension);
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    return file.fileName();
}

MdlErrTrap::ErrorInfo CopyFileReplacing(const QString &source, const QString &target, const QString &errorSource)
{
    QFile in(LocalPath(source));
    if (!in.open(QIODevice::ReadOnly))
        return MdlErrTrap::FromFile(in, errorSource);
    QSaveFile out(LocalPath(target));
    if (!out.open(QIODevice::WriteOnly))
        return MdlErrTrap::FromFile(out, errorSource);
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            out.cancelWriting();
            return MdlErrTrap::FromFile(in, errorSource);
        }
        if (n == 0)
            break;
        if (out.write(buffer, n) != n) {
            out.cancelWriting();
            return MdlErrTrap::FromFile(out, errorSource);
        }
    }
    if (!out.commit())
        return MdlErrTrap::FromFile(out, errorSource);
    return {};
}

}  // namespace basFileExist
