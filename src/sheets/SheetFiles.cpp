/*
 * Handles sheet files on disk: name and extension rules, folder listing, backup names, size and
 * date texts, copying, and failure messages. Paths go through basFileExist::LocalPath before they
 * reach the file system, while the names kept and returned stay in the caller's form.
 * CopyAsNewFile writes through QSaveFile, so the target is replaced only on commit.
 * ReplaceKeepingBackup instead renames the old file first and then copies. ListFolder sorts its
 * result through Sort, and SheetFileNames keeps that order.
 */
#include "sheets/SheetFiles.h"

#include "data/FileNameRules.h"
#include "platform/Prompts.h"
#include "shell/MdlMainHelpers.h"
#include "shell/basFileExist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>

namespace SheetFiles {

namespace {

bool endsWithNoCase(const QString &text, const QString &tail) { return text.endsWith(tail, Qt::CaseInsensitive); }

QString inFolder(const QString &folder, const QString &name) { return basFileExist::AddBackslash(folder) + name; }

}  // namespace

bool IsSheetFileName(const QString &path)
{
    return endsWithNoCase(path, QStringLiteral(".spr")) || endsWithNoCase(path, QStringLiteral(".qpn"));
}

bool IsQpnFile(const QString &path) { return endsWithNoCase(path, QStringLiteral(".qpn")); }

QString SaveTargetOf(const QString &path)
{
    // chopped(4) drops ".qpn" in any letter case, so "A.QPN" gives "A.spr"; any other path comes
    // back unchanged.
    return IsQpnFile(path) ? path.chopped(4) + QStringLiteral(".spr") : path;
}

QString WithSprExtension(const QString &name) { return FileNameRules::WithExtension(name, QStringLiteral(".spr")); }

QString UsableFolder(const QString &folder)
{
    const QString local = basFileExist::LocalPath(folder);
    // A blank folder, or one that is not a directory locally, falls back to the program path. The
    // folder returned keeps the caller's form, with a separator added.
    if (!folder.trimmed().isEmpty() && QFileInfo(local).isDir())
        return basFileExist::AddBackslash(folder);
    return MdlMain::GetAppPath();
}

QList<Entry> ListFolder(const QString &folder)
{
    QList<Entry> entries;
    const QDir dir(basFileExist::LocalPath(folder));
    // Hidden files are included, but QDir::Files leaves out folders, so a folder named "x.spr" is
    // never listed. A folder that cannot be read gives an empty list.
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : files) {
        if (!endsWithNoCase(info.fileName(), QStringLiteral(".spr")))
            continue;
        const QDateTime modified = info.lastModified();
        entries.append({info.fileName(), modified.isValid() ? modified.toString(QStringLiteral("yyyy/MM/dd")) : QString()});
    }
    Sort(entries, 0, true);
    return entries;
}

void Sort(QList<Entry> &entries, int column, bool ascending)
{
    // A stable sort keeps equal keys in their earlier order, so a date sort run after a name sort
    // leaves same-day files in name order. "yyyy/MM/dd" text compares in date order, and empty
    // dates come first when ascending.
    std::stable_sort(entries.begin(), entries.end(), [column, ascending](const Entry &a, const Entry &b) {
        const int order = column == 1 ? a.date.compare(b.date) : a.name.compare(b.name, Qt::CaseInsensitive);
        // Descending uses order > 0 rather than negating the ascending test, so equal entries
        // still compare false both ways.
        return ascending ? order < 0 : order > 0;
    });
}

QStringList SheetFileNames(const QString &folder)
{
    QStringList names;
    for (const Entry &e : ListFolder(folder))
        names.append(e.name);
    return names;
}

QString BackupPath(const QString &folder, const QString &fileName)
{
    // Example: "Data.v2.spr" gives the base "Data.v2" and the candidates "Data.v2.bak",
    // "Data.v2.bak1" … "Data.v2.bak100", 101 names in all.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString base = dot >= 0 ? fileName.left(dot) : fileName;
    for (int n = 0; n <= 100; ++n) {
        const QString candidate =
            inFolder(folder, base + QStringLiteral(".bak") + (n == 0 ? QString() : QString::number(n)));
        if (!basFileExist::IsPathPresent(candidate))
            return candidate;
    }
    return QString();
}

QString SizeText(const QString &path)
{
    const QFileInfo info(basFileExist::LocalPath(path));
    return QStringLiteral("ファイルサイズ： ") + QString::number(info.size()) + QStringLiteral(" バイト");
}

QString DateText(const QString &path)
{
    const QFileInfo info(basFileExist::LocalPath(path));
    const QDateTime modified = info.lastModified();
    return QStringLiteral("更新日時： ") +
           (modified.isValid() ? modified.toString(QStringLiteral("yyyy年MM月dd  H:mm:ss")) : QString());
}

MdlErrTrap::ErrorInfo CopyAsNewFile(const QString &source, const QString &target)
{
    const QString title = platform::defaultPromptTitle();
    QFile in(basFileExist::LocalPath(source));
    // errno is cleared so that a value left by an earlier call is not read as this open's failure.
    errno = 0;
    if (!in.open(QIODevice::ReadOnly))
        return MdlErrTrap::FromFile(in, title, source);
    const QByteArray bytes = in.readAll();
    // readAll returns what it got without reporting a failure, so the device's error is checked
    // separately.
    if (in.error() != QFileDevice::NoError)
        return MdlErrTrap::FromFile(in, title, source);
    in.close();

    QSaveFile out(basFileExist::LocalPath(target));
    errno = 0;
    if (!out.open(QIODevice::WriteOnly))
        return MdlErrTrap::FromFile(out, title, target);
    // commit() does not notice a failure of the last buffered write (a full disk): flush and check.
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        // A short write with no error of the device's own is a full disk.
        MdlErrTrap::ErrorInfo error = MdlErrTrap::FromFile(out, title, target);
        if (!error.isError())
            error = MdlErrTrap::MakeError(MdlErrTrap::errDeviceIO, title);
        // Discards the temporary file, which leaves target untouched.
        out.cancelWriting();
        return error;
    }
    // commit puts the finished file in target's place; when it fails, target stays as it was.
    if (!out.commit())
        return MdlErrTrap::FromFile(out, title, target);
    return {};
}

bool ReplaceKeepingBackup(const QString &source, const QString &target, const QString &backup)
{
    const QString local = basFileExist::LocalPath(target);
    // When the rename fails, nothing has changed yet.
    if (!QFile::rename(local, basFileExist::LocalPath(backup)))
        return false;
    if (QFile::copy(basFileExist::LocalPath(source), local))
        return true;
    // The copy left nothing (or a part) under the name: the old file goes back.
    QFile::remove(local);
    // The results of the remove and of this rename back are not checked; false is returned either
    // way.
    QFile::rename(basFileExist::LocalPath(backup), local);
    return false;
}

QString LoadFailureText(const QString &path, const platform::grid::GridFileResult &result)
{
    using platform::grid::GridFileResult;
    // NotGridFile and NewerVersion share one message. Every other status, success and FileError
    // included, gives an empty text.
    switch (result.status) {
    case GridFileResult::NotGridFile:
    case GridFileResult::NewerVersion:
        return path + QStringLiteral("は、このバージョンで開ける都道府県特殊入力データファイルではありません。");
    case GridFileResult::Damaged:
        return path + QStringLiteral("は壊れているため開けません。");
    default:
        return QString();
    }
}

void ShowFileFailure(const QString &path, const platform::grid::GridFileResult &result)
{
    if (result.ok())
        return;
    // A FileError goes to the numbered error box, naming the file the result carries, or path when
    // it carries none. Other failures show LoadFailureText in an exclamation box.
    if (result.status == platform::grid::GridFileResult::FileError) {
        MdlErrTrap::ShowError(MdlErrTrap::FromFileError(result.fileError, result.systemError,
                                                        result.fileName.isEmpty() ? path : result.fileName,
                                                        platform::defaultPromptTitle()));
        return;
    }
    platform::MsgBox(LoadFailureText(path, result), platform::vbExclamation);
}

QString NotImportedMessage(const QStringList &names)
{
    if (names.isEmpty())
        return QString();
    // A header line followed by one name per line, joined with CRLF.
    return QStringLiteral("次のファイルは読み込めませんでした。") + QStringLiteral("\r\n") +
           names.join(QStringLiteral("\r\n"));
}

}  // namespace SheetFiles
