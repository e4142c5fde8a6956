#pragma once

#include <QString>

// What a layout-file reader or writer reports: success, or the error number (the run-time error the
// error reporter knows) with a Japanese text for the user. Readers and writers never show it
// themselves.
struct DesignFileResult {
    bool ok = true;
    int errorNumber = 0;
    QString message;
    QString title;  // a box title the message asks for, empty for the program's title

    explicit operator bool() const { return ok; }

    static DesignFileResult success() { return DesignFileResult(); }
    static DesignFileResult failure(int number, const QString &text, const QString &boxTitle = QString())
    {
        DesignFileResult r;
        r.ok = false;
        r.errorNumber = number;
        r.message = text;
        r.title = boxTitle;
        return r;
    }
};

// Error numbers the error reporter knows.
namespace designfile {
enum ErrorNumber : int {
    ErrOverflow = 6,
    ErrFileNotFound = 53,
    ErrDiskFull = 61,
    ErrInputPastEnd = 62,  // a truncated or damaged file
    ErrPermissionDenied = 70,
    ErrPathFileAccess = 75,
    ErrPathNotFound = 76,
};
}  // namespace designfile
