#pragma once

// What the readers and writers of the older data formats share: the failures they report, lists
// read from a stored count, and the path forms that read into a copy of the records and write
// through a complete new file.

#include "data/DataFileResult.h"
#include "data/RecordCodec.h"
#include "data/RecordSet.h"

#include <QIODevice>
#include <QList>
#include <functional>

namespace oldformatio {

DataFileResult damaged(const QString &path = QString());
DataFileResult unstorable(const QString &text);
// A device that took fewer bytes than it was given.
DataFileResult deviceFailure();

// Reads count records after checking that the rest of the file can hold them; false for a negative
// count, one larger than the file could hold, or a record running past the end.
template <Record T>
bool readList(platform::BinaryReader &r, qint64 count, QList<T> &list)
{
    if (count < 0 || !r.canHold(count, recordcodec::minimumSize<T>()))
        return false;
    list = QList<T>(count);
    for (T &rec : list) {
        recordcodec::read(r, rec);
        if (!r.ok())
            return false;
    }
    return true;
}

// The destination block: a count of 0 or less stores no record and reads as one empty destination.
bool readDestinations(platform::BinaryReader &r, RecordSet &set);

// Offices of files before 8.1 kept a second address line; it is joined to the first.
void MergeOfficeAddresses(RecordSet &set);

using DeviceReader = std::function<DataFileResult(QIODevice &, RecordSet &, DataFileHeader &)>;
// Opens path, reads it with read into a copy of the current records and swaps the copy in only on
// success; then gDataFileHeader holds the file's header and gDataFileIsOldFormat is oldFormat.
DataFileResult LoadFromPath(const QString &path, bool oldFormat, const DeviceReader &read);

// Writes bytes to path as a complete new file that replaces the old one only once it is written.
DataFileResult SaveToPath(const QString &path, const QByteArray &bytes);

}  // namespace oldformatio
