#pragma once

#include "data/DataFileResult.h"
#include "data/RecordSet.h"
#include "platform/BinaryCodec.h"

#include <QByteArray>

class QIODevice;

// The company data file in its current format (9.2, the "2007" format) and the two before it that
// share its layout (9.0 and 9.1): a header, then every document record in a fixed order of 27
// blocks.
namespace mdlData2007FileIO {

// Fills header with what a save in the current format writes: "Talvor", the program's major version
// and revision, format 9.2 and the time of the write (from the program clock).
void SetHeader2007(DataFileHeader &header);
void SetHeader2007();  // into gDataFileHeader

// The file bytes of set under header. The staff go in list order (the caller applies the display
// order first). Fails only for a text that the file cannot hold; the result's text names the field.
DataFileResult EncodeDataFile2007(const RecordSet &set, const DataFileHeader &header, QByteArray &out);
// The same into a writer (which may hand the bytes on as they come).
DataFileResult EncodeDataFile2007(const RecordSet &set, const DataFileHeader &header, platform::BinaryWriter &w);

// Writes format 9.2: sets gDataFileHeader, puts the staff of set into display order, writes.
DataFileResult SaveDataFile2007(QIODevice &device, RecordSet &set);
// The same for the current records into a file: the new file is written completely beside the old
// one and replaces it only then, so a failed save leaves the old file as it was. Changes neither
// gDataChanged nor gDataFileIsOldFormat.
DataFileResult SaveDataFile2007(const QString &path);

// Reads format 9.minor (0, 1 or 2) into set. Blocks a format lacks leave their records as they
// were (9.0 has no other items and no reserve). The staff order becomes the identity. A file that
// ends early, or holds a count that is negative or larger than the rest of the file could hold, is
// refused as damaged; set is then partly filled and must be thrown away.
DataFileResult LoadDataFile2007(QIODevice &device, int minor, RecordSet &set, DataFileHeader *header = nullptr);
// Reads the file into a copy of the current records and swaps the copy in only when the whole file
// was read: on failure the records in memory stay as they were. On success gDataFileHeader holds
// the file's header and gDataFileIsOldFormat is false.
DataFileResult LoadDataFile2007(const QString &path, int minor);

}  // namespace mdlData2007FileIO
