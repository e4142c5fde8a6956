#pragma once

#include "shell/MdlErrTrap.h"

#include <QString>

// Tests and pieces of paths. Paths may be in Windows form from stored settings and files: "\" and
// "/" both separate, and a Windows path simply does not exist here.
namespace basFileExist {

// The path with a separator at its end: unchanged when it ends in "\" or "/"; else "\" is added to
// a path written with backslashes only, "/" to any other (an empty text gives "/").
QString AddBackslash(const QString &path);
// True when a file or folder exists at the path; false for an empty or blank text.
bool PathExists(const QString &path);
bool IsPathPresent(const QString &path);
// True when a file (not a folder) exists at the path.
bool FileExists(const QString &path);
// The text after the last separator; the whole text when there is none.
QString GetFileName(const QString &path);
// There are no short (8.3) names here: the path unchanged.
QString GetShortPath(const QString &path);
// Creates a new, empty temporary file with a unique name ending in the extension (".csv") and
// returns its path; an empty text when none can be created. Creating it at once means no other
// process can take the name between choosing and writing it.
QString GetTempFilePath(const QString &extension);

// Copies source to target as a complete new file that replaces target only once it is fully written,
// so a failed copy leaves an existing target as it was. The error of the failure (number 0 on
// success), with source as its source.
MdlErrTrap::ErrorInfo CopyFileReplacing(const QString &source, const QString &target, const QString &errorSource);

// A stored path in the form this system opens ("\" turned into "/").
QString LocalPath(const QString &path);

// A file path kept in settings, a data file or a layout file, made usable here: its local form when
// that exists; else the same file name in nextFolder (the folder that would be searched next) when
// it is there; else the local form, so that the caller reports the file as missing. The stored text
// itself stays as it was.
QString ResolveStoredPath(const QString &stored, const QString &nextFolder);
// A stored folder made usable here: its local form when it is a folder, else fallbackFolder.
QString ResolveStoredFolder(const QString &stored, const QString &fallbackFolder);

}  // namespace basFileExist
