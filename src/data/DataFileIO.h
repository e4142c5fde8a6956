#pragma once

// What every data-file reader and writer shares, current format and older ones alike: the failures
// they report, lists read from a stored count, the header written, and the path forms that read into a
// copy of the records and write through a complete new file.

#include "data/DataFileResult.h"
#include "data/RecordCodec.h"
#include "data/RecordSet.h"

#include <QIODevice>
#include <QList>
#include <functional>
#include <type_traits>

class QFileDevice;

namespace datafileio {

DataFileResult failure(int number, const QString &text);
DataFileResult damaged(const QString &path = QString());
DataFileResult unstorable(const QString &text);
// A device that took fewer bytes than it was given.
DataFileResult deviceFailure();
// The error of a file that could not be opened, read or written.
DataFileResult fileFailure(const QFileDevice &file, const QString &path);

// A fresh header naming this program and the given format, stamped with the time of the write. The
// 2000 format names the program as version 4, the edition that wrote it.
void SetHeader(DataFileHeader &header, qint16 formatMajor, qint16 formatMinor,
               qint16 appMajor = OSTREL_VERSION_MAJOR);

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

// Reads count records stored in the layout Stored and keeps each, converted by convert, in list: one
// stored record at a time, so that a long list of an older layout never exists in both layouts at
// once. False as for readList.
template <Record Stored, class T, class Convert>
bool readListAs(platform::BinaryReader &r, qint64 count, QList<T> &list, Convert convert)
{
    if (count < 0 || !r.canHold(count, recordcodec::minimumSize<Stored>()))
        return false;
    QList<T> converted;
    converted.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        Stored rec{};
        recordcodec::read(r, rec);
        if (!r.ok())
            return false;
        converted.append(convert(rec));
    }
    list = std::move(converted);
    return true;
}

// The destination block: a count of 0 or less stores no record and reads as one empty destination.
bool readDestinations(platform::BinaryReader &r, RecordSet &set);

using DeviceReader = std::function<DataFileResult(QIODevice &, RecordSet &, DataFileHeader &)>;
// Opens path and reads it with read into set and header, and does nothing else: a file that ends
// early is reported as damaged, and on any failure set is partly filled and must be thrown away.
DataFileResult ReadPath(const QString &path, const DeviceReader &read, RecordSet &set, DataFileHeader &header);
// Makes set the current records, read from a file with header: gDataFileHeader and
// gDataFileIsOldFormat follow the file.
void MakeCurrent(RecordSet &&set, const DataFileHeader &header, bool oldFormat);
// Opens path, reads it with read into a copy of the current records and swaps the copy in only on
// success; then gDataFileHeader holds the file's header and gDataFileIsOldFormat is oldFormat.
DataFileResult LoadFromPath(const QString &path, bool oldFormat, const DeviceReader &read);
// The same, reading into start (new-document records when a whole document is opened) in place of
// a copy of the current records.
DataFileResult LoadFromPath(const QString &path, bool oldFormat, const DeviceReader &read, RecordSet start);

// Writes bytes to path as a complete new file that replaces the old one only once it is written.
DataFileResult SaveToPath(const QString &path, const QByteArray &bytes);
// Writes to path what encode writes, as it writes it, through a complete new file that replaces the
// old one only once the encoding succeeded and everything was written.
DataFileResult StreamToPath(const QString &path, const std::function<DataFileResult(platform::BinaryWriter &)> &encode);
// Writes bytes to device; a device that takes fewer bytes fails.
DataFileResult SaveToDevice(QIODevice &device, const QByteArray &bytes);

// Encodes set under gDataFileHeader with encode(set, header, bytes) and writes the bytes to target (a
// device or a path); nothing is written when the encoding fails.
template <class Target, class Set, class Encode>
DataFileResult EncodeAndSave(Target &&target, Set &set, Encode &&encode)
{
    QByteArray bytes;
    DataFileResult result = encode(set, gDataFileHeader, bytes);
    if (!result)
        return result;
    if constexpr (std::is_convertible_v<Target, const QString &>)
        return SaveToPath(target, bytes);
    else
        return SaveToDevice(target, bytes);
}

}  // namespace datafileio
