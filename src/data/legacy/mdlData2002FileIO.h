#pragma once

// The data file of the 2002 edition (format 5.0): its reader and the writer that save-as offers.

#include "data/DataFileResult.h"
#include "data/RecordSet.h"

class QIODevice;

namespace mdlData2002FileIO {

// Reads a 5.0 file into set and converts it to the current records. A damaged file is refused;
// set is then partly filled and must be thrown away.
DataFileResult LoadDataFile2002(QIODevice &device, RecordSet &set, DataFileHeader *header = nullptr);
// Reads into a copy of the current records and swaps it in only on success; gDataFileIsOldFormat
// is then true.
DataFileResult LoadDataFile2002(const QString &path);

// "Talvor", the program's major version, 0, its revision, format 5.0, now.
void SetHeader2002(DataFileHeader &header);
void SetHeader2002();  // into gDataFileHeader

// Writes format 5.0: sets gDataFileHeader, puts the staff of set into display order, writes what
// the format can hold.
DataFileResult SaveDataFile2002(QIODevice &device, RecordSet &set);
DataFileResult SaveDataFile2002(const QString &path);

}  // namespace mdlData2002FileIO
