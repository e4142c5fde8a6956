#include "platform/mdlRegControl.h"

#include "platform/Cp932.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <map>
#include <memory>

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

// Key paths are matched without regard to letter case, as the registry matches them. The keys a
// section and value name find, the one read first: the caller's own spelling when it is stored, else
// the first stored; then the other spellings a hand-edited file may hold beside it, which a write or
// a removal must not leave behind to come back at the next read. When none is stored, the one key a
// write makes: in the spelling of a section already there.
QStringList storedKeys(const QSettings &store, const QString &section, const QString &name)
{
    const QString wanted = keyFor(section, name);
    const qsizetype split = wanted.indexOf(u'/');
    const QStringView wantedSection = QStringView(wanted).left(split);
    const QStringView wantedName = QStringView(wanted).mid(split + 1);
    QStringList found;
    QString sectionFound;
    for (const QString &key : store.allKeys()) {
        const qsizetype at = key.indexOf(u'/');
        if (at < 0)
            continue;
        const QStringView keySection = QStringView(key).left(at);
        if (keySection.compare(wantedSection, Qt::CaseInsensitive) != 0)
            continue;
        if (QStringView(key).mid(at + 1).compare(wantedName, Qt::CaseInsensitive) == 0) {
            if (key == wanted)
                found.prepend(key);
            else
                found.append(key);
        }
        if (sectionFound.isEmpty() || keySection == wantedSection)
            sectionFound = keySection.toString();
    }
    if (found.isEmpty())
        found.append(sectionFound.isEmpty() ? wanted : sectionFound + u'/' + wantedName.toString());
    return found;
}

// The value read: the caller's own spelling at once when it is stored (the one storedKeys puts
// first), else the spelling storedKeys finds.
QVariant storedValue(const QSettings &store, const QString &section, const QString &name)
{
    const QString wanted = keyFor(section, name);
    if (store.contains(wanted))
        return store.value(wanted);
    return store.value(storedKeys(store, section, name).constFirst());
}

int gBatchDepth = 0;

// The stores a batch writes into, by file.
std::map<QString, std::unique_ptr<QSettings>> &batchStores()
{
    static std::map<QString, std::unique_ptr<QSettings>> stores;
    return stores;
}

}  // namespace

WriteBatch::WriteBatch() { ++gBatchDepth; }

WriteBatch::~WriteBatch()
{
    if (--gBatchDepth > 0)
        return;
    for (auto &[file, store] : batchStores())
        store->sync();
    batchStores().clear();
}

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
    // A title names its file in any letter case: the file of that very spelling, else one of
    // another case already written (on the disk or still in a batch), else a new one as spelt.
    const QString folder = storageFolder();
    const QString fileName = title + QStringLiteral(".ini");
    const QString exact = folder + u'/' + fileName;
    if (QFileInfo::exists(exact))
        return exact;
    const QString absoluteFolder = QDir(folder).absolutePath();
    for (const auto &[file, store] : batchStores()) {
        const QFileInfo kept(file);
        if (kept.absolutePath() == absoluteFolder && kept.fileName().compare(fileName, Qt::CaseInsensitive) == 0)
            return file;
    }
    const QStringList present = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString &name : present) {
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return folder + u'/' + name;
    }
    return exact;
}

QVariant readValue(const QString &title, const QString &section, const QString &name)
{
    // A store opened on a file writes what a batch holds for it: a batch's file is read through the
    // batch's own store.
    const QString file = fileForTitle(title);
    const auto kept = batchStores().find(file);
    if (kept != batchStores().end())
        return storedValue(*kept->second, section, name);
    QSettings store(file, QSettings::IniFormat);
    return storedValue(store, section, name);
}

QString read(const QString &title, const QString &section, const QString &name)
{
    return readValue(title, section, name).toString();
}

bool write(const QString &title, const QString &section, const QString &name, const QString *text)
{
    if (!QDir().mkpath(storageFolder()))
        return false;
    const QString file = fileForTitle(title);
    std::unique_ptr<QSettings> single;
    QSettings *store = nullptr;
    if (gBatchDepth > 0) {
        std::unique_ptr<QSettings> &kept = batchStores()[file];
        if (!kept)
            kept = std::make_unique<QSettings>(file, QSettings::IniFormat);
        store = kept.get();
    } else {
        single = std::make_unique<QSettings>(file, QSettings::IniFormat);
        store = single.get();
    }
    // The value goes into the spelling a read finds; every other spelling of the key goes.
    const QStringList keys = storedKeys(*store, section, name);
    for (qsizetype i = text ? 1 : 0; i < keys.size(); ++i)
        store->remove(keys.at(i));
    if (text)
        store->setValue(keys.constFirst(), *text);
    if (!single)
        return true;
    single->sync();
    return single->status() == QSettings::NoError;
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

namespace {

constexpr int kValueBufferBytes = 1024;

// The title and section of a key path under the maker's key; false for any other key.
bool splitKeyPath(Root root, const QString &keyPath, QString &title, QString &section)
{
    if (root != Root::CurrentUser)
        return false;
    QStringList parts = keyPath.split(u'\\', Qt::SkipEmptyParts);
    if (parts.size() < 4 || parts[0].compare(u"Software", Qt::CaseInsensitive) != 0 ||
        parts[1].compare(u"Velk Corporation", Qt::CaseInsensitive) != 0)
        return false;
    title = parts[2];
    section = parts.mid(3).join(u'\\');
    return true;
}

}  // namespace

QString ReadRegValue(Root root, const QString &keyPath, const QString &name)
{
    QString title, section;
    if (!splitKeyPath(root, keyPath, title, section))
        return {};
    const QVariant value = platform::settings::readValue(title, section, name);
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString text = value.toString();
        if (AnsiByteLength(text) + 1 > kValueBufferBytes)
            return {};
        const qsizetype nul = text.indexOf(QChar(0));
        return nul < 0 ? text : text.left(nul);
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // A DWORD: its 32 bits, unsigned.
        return QString::number(quint32(value.toLongLong()));
    default:
        return {};
    }
}

bool WriteRegString(Root root, const QString &keyPath, const QString &name, const QString &text)
{
    QString title, section;
    if (!splitKeyPath(root, keyPath, title, section))
        return false;
    return platform::settings::write(title, section, name, &text);
}

}  // namespace mdlRegControl
