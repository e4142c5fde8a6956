#pragma once

#include "shell/MdlErrTrap.h"

#include <QString>

// What a data-file reader or writer reports: success, or an error in the error reporter's numbering
// (53 file not found, 76 path not found, 57 disk full, 70 permission denied, ...) with the text the
// reporter shows for it. Readers and writers never show it themselves; their callers do, with show().
struct DataFileResult {
    MdlErrTrap::ErrorInfo error;

    bool ok() const { return !error.isError(); }
    explicit operator bool() const { return ok(); }
    int number() const { return error.number; }
    // The message the error reporter shows.
    QString text() const { return MdlErrTrap::MessageText(error); }
    // Reports the error (nothing for success).
    void show() const
    {
        if (!ok())
            MdlErrTrap::ShowError(error);
    }

    static DataFileResult success() { return {}; }
};

namespace datafileerror {

// Numbers of the failures of our own that the reporter has no number for.
enum : int {
    InvalidArgument = 5,  // a caller's value out of range, or a text that cannot be stored
    PastEndOfFile = 62,   // the file ends early or holds impossible values: damaged
};

}  // namespace datafileerror
