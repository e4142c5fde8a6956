#include "platform/mdlRegControl.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace platform::settings {

namespace {

QString &folderOverride()
{
    static QString folder;
    return folder;
}

// Section and value names are stored as written; "/" and "\" would be read as nesting.
QString keyFor(const QString &section, const QString &name)
{
    QString s = section;
    QString n = name;
    s.replace(u'/', u'_').replace(u'\\', u'_');
    n.replace(u'/', u'_').replace(u'\\', u'_');
    return s + u'/' + n;
}

}  // namespace

QString storageFolder()
{
    QString folder = folderOverride();
    if (folder.isEmpty())
        folder = qEnvironmentVariable("OSTREL_SETTINGS_DIR");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                 QStringLiteral("/Velk Corporation");
    return QDir::cleanPath(folder);
}

void setStorageFolder(const QString &folder)
{
    folderOverride() = folder;
}

QString fileForTitle(const QString &title)
{
    return storageFolder() + u'/' + title + QStringLiteral(".ini");
}

QString read(const QString &title, const QString &section, const QString &name)
{
    QSettings store(fileForTitle(title), QSettings::IniFormat);
    return store.value(keyFor(section, name)).toString();
}

void write(const QString &title, const QString &section, const QString &name, const QString *text)
{
    QDir().mkpath(storageFolder());
    QSettings store(fileForTitle(title), QSettings::IniFormat);
    if (text)
        store.setValue(keyFor(section, name), *text);
    else
        store.remove(keyFor(section, name));
    store.sync();
}

}  // namespace platform::settings

namespace mdlRegControl {

QString GetSetting(const QString &title, const QString &section, const QString &name, const QString &defaultText)
{
    const QString value = platform::settings::read(title, section, name);
    return value.isEmpty() ? defaultText : value;
}

void SaveSetting(const QString &title, const QString &section, const QString &name, const QString &text)
{
    platform::settings::write(title, section, name, &text);
}

void DeleteSetting(const QString &title, const QString &section, const QString &name)
{
    platform::settings::write(title, section, name, nullptr);
}

}  // namespace mdlRegControl
