#pragma once

#include "shell/MdlErrTrap.h"

#include <QString>
#include <QStringList>
#include <optional>

// Path, text and number helpers of the program's entry module (MdlMain), and the reading of the command
// line. The entry procedure itself lives with the main frame.
// Paths may come in Windows form from stored settings and files: "\" and "/" both separate.
namespace MdlMain {

// The program folder with a trailing separator.
QString GetAppPath();
QString GetAppFolder();

// The text before the last separator; the whole text when it has none.
QString GetParentPath(const QString &text);
QString GetPathFolder(const QString &text);
// The text after the last separator; the whole text when it has none.
QString GetPathFileName(const QString &text);

// The full form of a path: empty for an empty path; for a path that does not exist, an empty text
// and error 53 (file not found) in *error.
QString GetLongPath(const QString &path, MdlErrTrap::ErrorInfo *error = nullptr);

// The text before its first NUL character.
QString CutAtNul(const QString &text);

// An empty text for 0, else the decimal text.
QString LongToText(qint32 number);
// The number of a numeric text, rounded to a whole number half to even as the old conversions do;
// 0 for an empty or non-numeric text or one that does not fit 32 bits.
qint32 TextToLong(const QString &text);

// A number in the old runtime's text form: blanks around it, a sign, digits with an optional
// decimal point, an exponent. std::nullopt for anything else.
std::optional<double> TextToNumber(const QString &text);
// "True" / "False" in any letter case, or a number (non-zero is true).
std::optional<bool> TextToBoolean(const QString &text);

// After trimming, a text of two or more characters enclosed in double quotes loses them.
QString StripQuotes(const QString &text);

// The data-file path given on the command line: everything from the first " /" on is ignored, the
// rest trimmed and one pair of enclosing quotes removed. Empty when there is none.
QString CommandLinePath(const QString &commandLine);
// The command line as one text from the program's arguments (without the program name), so that a
// switch given as its own argument is cut off like one typed after the path. Options ("-x", before
// or after the path) are never part of it; after "--" every argument is, so that a file whose name
// begins with "-" can be named.
QString CommandLineFromArguments(const QStringList &arguments);
// The start-up data file: CommandLinePath in its full form. A path that does not exist gives an
// empty text and error 53 in *error, which start-up reports before it ends.
QString StartupDataFile(const QString &commandLine, MdlErrTrap::ErrorInfo *error);

}  // namespace MdlMain

namespace mdlWinVer {

// The old Windows version code; this program always counts as running on a newer system (8), so
// nothing takes the paths meant for Windows 9x.
int GetWinVersion();

}  // namespace mdlWinVer
