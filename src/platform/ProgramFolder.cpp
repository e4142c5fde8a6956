/*
 * Works out the per-user program folder and the read-only folder of shipped files, copies shipped
 * files into the program folder, and finds helper programs beside the executable. path() tries, in
 * order, a test override, the OSTREL_PROGRAM_DIR variable, then a folder under the generic data
 * location; it creates that folder and returns it cleaned with a trailing slash, and file() builds
 * on it. seed() walks installedResources() and copies into path() only the files missing there.
 * Two function-local statics hold what setOverride and setCompanionFolderForTests store, and every
 * later call reads them.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform::programFolder {

namespace {

QString &overrideFolder()
{
    static QString folder;
    return folder;
}

QString &companionFolderForTests()
{
    static QString folder;
    return folder;
}

QString withSlash(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

}  // namespace

QString path()
{
    QString folder = overrideFolder();
    if (folder.isEmpty())
        folder = qEnvironmentVariable("OSTREL_PROGRAM_DIR");
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        folder = withSlash(folder) + QStringLiteral("Velk Corporation/Ostrel");
    }
    // mkpath runs on every call, so a caller always gets an existing folder when creation works;
    // its result is not checked.
    QDir().mkpath(folder);
    // cleanPath drops a trailing slash, so withSlash adds it back: "/tmp/x/" cleans to "/tmp/x"
    // and is returned as "/tmp/x/".
    return withSlash(QDir::cleanPath(folder));
}

QString file(const QString &name)
{
    return path() + name;
}

void setOverride(const QString &folder)
{
    overrideFolder() = folder;
}

QString installedResources()
{
    const QString fromEnv = qEnvironmentVariable("OSTREL_RESOURCE_DIR");
    if (!fromEnv.isEmpty())
        return withSlash(fromEnv);
    // applicationDirPath needs an application object; without one, the installed folder is not
    // looked for and the build's staged folder is used.
    if (QCoreApplication::instance()) {
        const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/ostrel/program");
        if (QFileInfo(installed).isDir())
            return withSlash(QDir::cleanPath(installed));
    }
    return withSlash(QStringLiteral(OSTREL_STAGED_RESOURCES));
}

QStringList seed()
{
    QStringList copied;
    const QString source = installedResources();
    const QString target = path();
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        // The relative path keeps subfolders: source "/a/res/" and file "/a/res/m/t.x" give
        // "m/t.x", copied to path() + "m/t.x".
        const QString relative = QDir(source).relativeFilePath(from);
        const QString to = target + relative;
        if (QFileInfo::exists(to))
            continue;
        QDir().mkpath(QFileInfo(to).absolutePath());
        if (QFile::copy(from, to)) {
            // Shipped files are read-only in the install; the user's copies must be writable.
            QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner | QFile::ReadOwner);
            copied.append(relative);
        }
    }
    return copied;
}

QString companionProgram(const QString &name)
{
    QStringList folders;
    // The application folder is tried before the tests folder, and the first executable file found
    // wins.
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
    if (!companionFolderForTests().isEmpty())
        folders << companionFolderForTests();
    for (const QString &folder : folders) {
        const QFileInfo program(withSlash(folder) + name);
        if (program.isFile() && program.isExecutable())
            return program.absoluteFilePath();
    }
    return QString();
}

void setCompanionFolderForTests(const QString &folder)
{
    companionFolderForTests() = folder;
}

}  // namespace platform::programFolder
