#pragma once

#include "data/DataFileResult.h"
#include "data/RecordSet.h"
#include "data/legacy/DataFileVersion.h"

#include <QString>

// Reading a whole company data file as the open commands do: with the reader of its format, into
// the records of a new document, so that blocks a format lacks read as their defaults.
namespace DataFileOpen {

// A whole data file read into the records of a new document that is not yet the current one.
struct Document {
    RecordSet records;
    DataFileHeader header;
    bool oldFormat = false;  // an overwrite asks before it writes the current format
};

// Reads path (of the version detection found) into document: new-document records filled from the
// file, the staff's readings in full width. Nothing in memory but document changes; on failure it
// must be thrown away.
DataFileResult ReadDocument(const QString &path, mdlDataFileIOBasic::DataFileVersion version, Document &document);
// Makes a document read whole the current one: its records, gDataFileHeader, gDataFileIsOldFormat.
void MakeCurrent(Document &&document);

// Both at once: only when the whole file was read does it become the current document; on failure
// nothing in memory changes.
DataFileResult ReadDataFile(const QString &path, mdlDataFileIOBasic::DataFileVersion version);

// The two reading fields of every staff record (Name[2], Name[3]) in full-width characters.
void WidenReadings(RecordSet &set);

}  // namespace DataFileOpen
