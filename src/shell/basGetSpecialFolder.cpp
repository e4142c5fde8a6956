#include "shell/basGetSpecialFolder.h"

#include <QHash>
#include <QStandardPaths>

namespace basGetSpecialFolder {

namespace {

QHash<int, QString> &overrides()
{
    static QHash<int, QString> table;
    return table;
}

}  // namespace

void SetOverride(int code, const QString &folder)
{
    if (folder.isEmpty())
        overrides().remove(code);
    else
        overrides().insert(code, folder);
}

QString GetSpecialFolder(int code)
{
    if (const auto it = overrides().constFind(code); it != overrides().constEnd())
        return *it;
    QStandardPaths::StandardLocation location;
    switch (code) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY:
        location = QStandardPaths::DesktopLocation;
        break;
    case CSIDL_PERSONAL:
        location = QStandardPaths::DocumentsLocation;
        break;
    case CSIDL_MYMUSIC:
        location = QStandardPaths::MusicLocation;
        break;
    case CSIDL_MYVIDEO:
        location = QStandardPaths::MoviesLocation;
        break;
    case CSIDL_APPDATA:
        location = QStandardPaths::GenericConfigLocation;
        break;
    case CSIDL_LOCAL_APPDATA:
        location = QStandardPaths::GenericDataLocation;
        break;
    case CSIDL_MYPICTURES:
        location = QStandardPaths::PicturesLocation;
        break;
    case CSIDL_PROFILE:
        location = QStandardPaths::HomeLocation;
        break;
    default:
        return QString();
    }
    return QStandardPaths::writableLocation(location);
}

}  // namespace basGetSpecialFolder
