#pragma once

#include "data/DataFileResult.h"
#include "data/RecordSet.h"
#include "data/legacy/DataFileVersion.h"

#include <QString>

// Reading a whole company data file as the open commands do: with the reader of its format, into
// the records of a new document, so that blocks a format lacks read as their defaults.
namespace DataFileOpen {

// Reads path (of the version detection found) into fresh new-document records; only when the whole
// file was read do they become the current records, with the staff's readings in full width, and
// gDataFileHeader and gDataFileIsOldFormat follow the file. On failure nothing in memory changes.
DataFileResult ReadDataFile(const QString &path, mdlDataFileIOBasic::DataFileVersion version);

// The two reading fields of every staff record (Name[2], Name[3]) in full-width characters.
void WidenReadings(RecordSet &set);

}  // namespace DataFileOpen
