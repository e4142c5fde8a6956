#pragma once

// The data files of the 2005 edition: formats 8.0 and 8.1.

#include "data/DataFileResult.h"
#include "data/RecordSet.h"

class QIODevice;

namespace mdlData2005FileIO {

// Reads an 8.0 file into set. The file may end anywhere after the attached table of the change
// notice: the その他 rows of 様式２ that follow only behind the marker 9999 then read as zeros.
DataFileResult LoadDataFile80(QIODevice &device, RecordSet &set, DataFileHeader *header = nullptr);
// Reads into a copy of the current records and swaps it in only on success. gDataFileIsOldFormat is
// then true: overwriting would turn the file into the current format.
DataFileResult LoadDataFile80(const QString &path);

// The same for format 8.1.
DataFileResult LoadDataFile81(QIODevice &device, RecordSet &set, DataFileHeader *header = nullptr);
DataFileResult LoadDataFile81(const QString &path);

}  // namespace mdlData2005FileIO
