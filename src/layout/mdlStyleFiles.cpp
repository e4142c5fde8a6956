#include "layout/mdlStyleFiles.h"

#include "data/DataFileListing.h"
#include "layout/mdlDesign2002FileIO.h"
#include "layout/mdlDesign2005FileIO.h"
#include "layout/mdlDesignFileIO.h"
#include "layout/mdlDesignFileIOBasic.h"
#include "platform/ProgramFolder.h"
#include "shell/MdlRegistory.h"
#include "shell/basFileExist.h"

#include <QDir>
#include <QFileInfo>

bool gStyleLoaded = false;

namespace mdlStyleFiles {

namespace {

using namespace mdlDesignFileIOBasic;

// The text before the last separator, or nothing when there is none.
QString folderOf(const QString &path)
{
    const qsizetype at = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return at < 0 ? QString() : path.left(at);
}

}  // namespace

DesignFileResult ReadStyleFile(const QString &path, int code)
{
    switch (code) {
    case DesignFormat40:
        return mdlDesignFileIO::LoadDesignFile(path);
    case DesignFormat50:
        return mdlDesign2002FileIO::LoadDesignFile(path);
    case DesignFormat80:
        return mdlDesign2005FileIO::LoadDesignFile(path, 0);
    case DesignFormat81:
        return mdlDesign2005FileIO::LoadDesignFile(path, 1);
    default:
        break;
    }
    return DesignFileResult::failure(designfile::ErrFileNotFound,
                                     path + QStringLiteral("は存在しないか有効な書式ファイルではありません。"));
}

QString ResolveStyleFile(const QString &stored, const QString &defStyleFile, const QStringList &recentPaths)
{
    if (stored.isEmpty())
        return QString();
    const QString local = basFileExist::LocalPath(stored);
    if (basFileExist::FileExists(local))
        return local;
    const QString name = basFileExist::GetFileName(stored);
    if (name.isEmpty() || name == u"." || name == u"..")
        return QString();

    QStringList folders{folderOf(defStyleFile)};
    for (const QString &recent : recentPaths)
        folders << folderOf(recent.trimmed());
    for (const QString &folder : std::as_const(folders)) {
        if (folder.isEmpty())
            continue;
        const QString candidate = basFileExist::LocalPath(folder) + u'/' + name;
        if (basFileExist::FileExists(candidate))
            return candidate;
    }
    return local;
}

QString KindText(int code)
{
    switch (code) {
    case DesignFormat40:
        return QStringLiteral("2000書式ファイル");
    case DesignFormat50:
        return QStringLiteral("2002書式ファイル");
    case DesignFormat80:
    case DesignFormat81:
        return QStringLiteral("2007書式ファイル");
    default:
        break;
    }
    return QString();
}

QList<Row> ListStyleFiles(const QString &folder)
{
    QList<Row> rows;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.stn")}, QDir::Files | QDir::Hidden, QDir::NoSort);
    for (const QFileInfo &info : files) {
        const int code = GetDesignFileVersion(info.filePath()).code;
        if (code == DesignFormatNone)
            continue;
        rows.append(Row{info.fileName(), code, KindText(code), DataFileListing::TimeText(info.lastModified())});
    }
    return rows;
}

QString StyleFolder()
{
    const QString stored = basFileExist::LocalPath(gAppOptions.StylePath);
    if (!stored.trimmed().isEmpty() && QFileInfo(stored).isDir())
        return basFileExist::AddBackslash(stored);
    gAppOptions.StylePath = platform::programFolder::path();
    return gAppOptions.StylePath;
}

}  // namespace mdlStyleFiles
