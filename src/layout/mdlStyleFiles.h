#pragma once

#include "layout/DesignFileResult.h"

#include <QList>
#include <QString>
#include <QStringList>

// Layout files as the layout commands and dialogs see them: reading one by the code of its probe,
// finding the file a data file names where it may have moved, and listing a folder's layout files.
namespace mdlStyleFiles {

// Reads path with the reader of the probe's code (2 version 4.0, 3 version 5.0, 4 and 5 versions
// 8.0 and 8.1) into a fresh layout set that replaces gDesignSheets only on success.
DesignFileResult ReadStyleFile(const QString &path, int code);

// The layout file a data file names (stored, the company record's layout field), looked for where
// it may have moved: stored itself when that file exists; else the same file name (the text after
// the last "\" or "/"; "." and ".." name no file) in the folder of defStyleFile, then in the folders
// of the recent layouts in order; else stored as it is. Paths may be in Windows form; the result is
// in the form this system opens.
QString ResolveStyleFile(const QString &stored, const QString &defStyleFile, const QStringList &recentPaths);

// "2000書式ファイル" (code 2), "2002書式ファイル" (3), "2007書式ファイル" (4 and 5); empty for 0.
QString KindText(int code);

struct Row {
    QString name;
    int code = 0;
    QString kind;
    QString modified;  // "yyyy/mm/dd hh:mm"
};
// One row for each file of folder whose name ends in ".stn" (any letter case) and that the probe
// accepts, in the order the file system gives them. The probe's messages are not shown.
QList<Row> ListStyleFiles(const QString &folder);

// The layout-file folder with a trailing separator: the setting StylePath when it names a folder;
// else the program folder, which becomes StylePath.
QString StyleFolder();

}  // namespace mdlStyleFiles

// A layout file was read by the last load for a data file or by a layout command; the overwrite
// command works only while it is true.
extern bool gStyleLoaded;
