#pragma once

#include "platform/grid/GridFile.h"
#include "shell/MdlErrTrap.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Sheet files on disk: the names the commands and dialogs accept, the files a folder offers, backups of
// imported files, the complete-new-file copy that a save makes of the working copy, and the messages
// of a sheet file that does not open.
namespace SheetFiles {

// The folder-browse title of the sheet dialogs.
inline const QString BrowseTitle = QStringLiteral("フォルダを選択してください");

// ".spr" or ".qpn" at the end, in any letter case.
bool IsSheetFileName(const QString &path);
bool IsQpnFile(const QString &path);
// What a save writes for the current file: the same path, or for x.qpn the path x.spr.
QString SaveTargetOf(const QString &path);
// The name with ".spr" appended unless it already ends in ".spr" (any case; "Report.SPR" stays).
QString WithSprExtension(const QString &name);

// The sheet folder made usable: the folder when it exists, else the program folder; always with a
// separator at its end.
QString UsableFolder(const QString &folder);

// One sheet file of a folder as the file dialogs list it.
struct Entry {
    QString name;
    QString date;  // last modified, "yyyy/MM/dd"; empty when it cannot be read
};
// The ".spr" files of a folder (the extension in any letter case), sorted by name.
QList<Entry> ListFolder(const QString &folder);
// Sorts by name (column 0) or by the date text (column 1), names ignoring letter case.
void Sort(QList<Entry> &entries, int column, bool ascending);

// The names of the ".spr" files in a folder, as the import wizard finds them.
QStringList SheetFileNames(const QString &folder);

// The backup name for a file about to be overwritten in folder: base.bak, then base.bak1 …
// base.bak100, the first that names nothing (file or folder); empty when all of them exist. base is
// the name without its extension.
QString BackupPath(const QString &folder, const QString &fileName);

// "ファイルサイズ： 1234 バイト" and "更新日時： 2024年04月01  9:05:07" of a file.
QString SizeText(const QString &path);
QString DateText(const QString &path);

// Copies source to target as a complete new file: target is replaced only once the whole copy is
// written, and a failed copy leaves it as it was. Returns the failure (none on success).
MdlErrTrap::ErrorInfo CopyAsNewFile(const QString &source, const QString &target);

// Settles a file that already exists at target by keeping it under backup and copying source in its
// place; when the copy fails the backup gets its name back. False when either step failed.
bool ReplaceKeepingBackup(const QString &source, const QString &target, const QString &backup);

// The message a sheet file that did not load gives: another program's or a later edition's file,
// or a damaged one. Failures of the file itself are reported by number (ShowLoadFailure).
QString LoadFailureText(const QString &path, const platform::grid::GridFileResult &result);
// Shows why a sheet file did not load or save: the message above, or the error reporter's box.
void ShowFileFailure(const QString &path, const platform::grid::GridFileResult &result);

// The closing message of an import that could not copy some files; empty when all were copied.
QString NotImportedMessage(const QStringList &names);

}  // namespace SheetFiles
