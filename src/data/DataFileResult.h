#pragma once

#include <QString>

// What a data-file reader or writer reports: success, or an error in the numbering the error
// reporter shows messages by (53 file not found, 76 path not found, 57 disk full, 70 permission
// denied, ...) with the text to show and the source to title the message with. Readers and writers
// never show it themselves.
struct DataFileResult {
    int number = 0;
    QString source;
    QString text;

    bool ok() const { return number == 0; }
    explicit operator bool() const { return ok(); }

    static DataFileResult success() { return {}; }
};

namespace datafileerror {

// Error numbers of the kinds the data files meet.
enum : int {
    InvalidArgument = 5,    // a caller's value out of range, or a text that cannot be stored
    OutOfMemory = 7,
    BadFileName = 52,
    FileNotFound = 53,
    DeviceIO = 57,          // shown as a full disk
    DiskFull = 61,
    PastEndOfFile = 62,     // the file ends early or holds impossible values: damaged
    PermissionDenied = 70,
    PathNotFound = 76,
};

}  // namespace datafileerror
