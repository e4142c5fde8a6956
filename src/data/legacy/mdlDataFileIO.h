#pragma once

// The data files of the '98 edition (format 1.x) and of the 2000 edition (formats 4.0 and 4.1,
// which share one layout), and the writer of format 4.0 that save-as still offers.

#include "data/DataFileResult.h"
#include "data/RecordSet.h"

class QIODevice;

namespace mdlDataFileIO {

// Reads a '98 file into set and converts it to the current records. Blocks the format lacks leave
// their records as they were. A damaged file is refused; set is then partly filled and must be
// thrown away.
DataFileResult LoadDataFile98(QIODevice &device, RecordSet &set, DataFileHeader *header = nullptr);
// Reads into a copy of the current records and swaps it in only on success; gDataFileIsOldFormat
// is then true.
DataFileResult LoadDataFile98(const QString &path);

// The same for formats 4.0 and 4.1.
DataFileResult LoadDataFile2000(QIODevice &device, RecordSet &set, DataFileHeader *header = nullptr);
DataFileResult LoadDataFile2000(const QString &path);

// "Talvor", 4, 0, the program's revision, format 4.0, now.
void SetHeader2000(DataFileHeader &header);
void SetHeader2000();  // into gDataFileHeader

// Writes format 4.0: sets gDataFileHeader, puts the staff of set into display order, writes what
// the format can hold (it has no fiscal periods, registered address, permitted work types, 様式３-１,
// change table, 有/無 answers, other items 4-10, その他 rows of 様式２ or newer staff fields).
DataFileResult SaveDataFile2000(QIODevice &device, RecordSet &set);
// The same for the current records, through a complete new file that replaces the old one.
DataFileResult SaveDataFile2000(const QString &path);

}  // namespace mdlDataFileIO
