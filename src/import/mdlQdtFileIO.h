#pragma once

#include "data/DataFileResult.h"
#include "import/QdtRecords.h"

class QIODevice;

// The sibling product's converted data file: records read back to back, never written by this
// program.
namespace mdlQdtFileIO {

// Reads records 1-25 of the device into set, then the company's other items and the reserve when
// withOther is greater than 0 (else those two keep what set held). A count of staff, of the unused
// list or of technical staff pages of 0 or less, an other-company count below 0, a count that the
// rest of the file could not hold, a value of a kind the file never holds and a file that ends early
// all fail as a damaged file; set is then partly filled and must be thrown away. Nothing is
// allocated from a count before the bytes for it are known to be there.
DataFileResult ReadQdtFile(QIODevice &device, qint32 withOther, QdtRecordSet &set);

// Reads the file into a copy of gQdtRecords and puts the copy in place only when the whole file was
// read, so a damaged file changes nothing.
DataFileResult ReadQdtFile(const QString &path, qint32 withOther);

}  // namespace mdlQdtFileIO
