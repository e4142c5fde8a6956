#pragma once

#include <QString>

class QIODevice;

// Detection of a company data file's format. The module's staff-order helpers live with the current
// records; detection belongs with the older formats it tells apart.
namespace mdlDataFileIOBasic {

enum DataFileVersion : int {
    dfvUnknown = 0,
    dfv98 = 1,  // format 1.x
    dfv40 = 2,
    dfv41 = 3,
    dfv50 = 4,  // the 2002 edition
    dfv80 = 5,
    dfv81 = 6,
    dfv90 = 7,
    dfv91 = 8,
    dfv92 = 9,
};

// What detection found, and the message it would show (empty when it shows none).
struct DataFileProbe {
    DataFileVersion version = dfvUnknown;
    QString message;
    // The file could not be opened or read (number in the error reporter's numbering, 0 if not).
    int errorNumber = 0;
};

// The format of a header at the device's current position, judged by its magic and version numbers;
// path only names the file in the messages.
DataFileProbe ProbeHeader(QIODevice &device, const QString &path);
// The checks of the path (extension, existence), then the header.
DataFileProbe ProbeDataFile(const QString &path);

// The format of the file; unless quiet, a refusal is shown in a message box, and a file that cannot
// be read through the error reporter.
DataFileVersion GetDataFileVersion(const QString &path, bool quiet);

}  // namespace mdlDataFileIOBasic
