#pragma once

#include <QFileDevice>
#include <QString>

// The error reporter. Failures are carried as ErrorInfo values (number, source, description) in the
// numbering of the old runtime, so that every failure of a kind shows the same fixed message;
// ShowError turns one into a message box through the prompt service.
namespace MdlErrTrap {

enum ErrorNumber : int {
    errNone = 0,
    errOverflow = 6,
    errOutOfMemory = 7,
    errTypeMismatch = 13,
    errBadFileNameOrNumber = 52,
    errFileNotFound = 53,
    errBadFileMode = 54,
    errFileAlreadyOpen = 55,
    errDeviceIO = 57,  // also what a full disk reports, so that users read "disk full"
    errDiskFull = 61,
    errBadFileName = 64,
    errTooManyFiles = 67,
    errDeviceUnavailable = 68,
    errPermissionDenied = 70,
    errDiskNotReady = 71,
    errPathFileAccess = 75,
    errPathNotFound = 76,
    errDialogInvalidFileName = 20477,
    errDialogCancelled = 32755,
};

struct ErrorInfo {
    int number = errNone;
    QString source;       // the module or component that raised it; the box's title
    QString description;  // shown for numbers without a fixed message
    QString helpFile;
    int helpContext = 0;

    bool isError() const { return number != errNone; }
};

// An error with the runtime's own description of its number (empty for numbers it has none for).
ErrorInfo MakeError(int number, const QString &source, const QString &description = QString());
QString DefaultDescription(int number);

// What the box says for the error; an empty text for the numbers that show no box (0 and the
// cancelled dialog).
QString MessageText(const ErrorInfo &error);

// Shows the error in an exclamation box with OK, titled with the error's source, then puts the mouse
// pointer back to the default. Never fails.
void ShowError(const ErrorInfo &error);

// Errors of the operating system and of file devices, in the numbering above: a missing file 53, a
// missing folder 76, no space or an input/output failure 57, no permission 70, a bad name 52, no
// memory 7, a device that is not there 68.
ErrorInfo FromErrno(int systemError, const QString &source);
// The error of a failed open, read or write; path (when the device has no file name) helps tell a
// missing file from a missing folder.
ErrorInfo FromFile(const QFileDevice &file, const QString &source, const QString &path = QString());
// The same from what a failed file device reported, kept after the device was gone: its error, the
// system error at that moment and the file's name.
ErrorInfo FromFileError(QFileDevice::FileError error, int systemError, const QString &name, const QString &source,
                        const QString &errorString = QString());

}  // namespace MdlErrTrap
