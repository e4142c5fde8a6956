#pragma once

// The records of layout files and undo snapshots, shared by every version's reader, the writer and
// the snapshot. Each record's fields are listed once, in file order, and walked by both reading and
// writing.

#include "layout/CDesignSheets.h"
#include "layout/DesignFileResult.h"

#include <QByteArray>

class QIODevice;
class QFileDevice;

namespace platform {
class BinaryReader;
class BinaryWriter;
}  // namespace platform

namespace DesignFileRecords {

// The record layouts of the file versions.
enum class RecordVersion {
    V40,  // seven object blocks (no circles); labels without Direct and Reduce, data without both,
          // rectangles without Pattern
    V50,  // labels and data fields without Reduce
    V80,  // labels without Reduce
    V81,  // the current records
};

// Reads the name list and every sheet that follows the header into out (which the caller gives
// empty). Older versions' references are renumbered; labels without a stored Reduce get 2.
// Every sheet ends up with a name of its own, which is also its key: its entry in the name list, or,
// where the entry is empty, the Name of its record unless another sheet has it, else the first free
// "シートn". So a set that was read is written back as a file that reads again with the same sheets.
// Two list entries of one name (letter case ignored) refuse the file.
DesignFileResult readSheets(platform::BinaryReader &in, RecordVersion version, CDesignSheets &out);

// Writes the name list and every sheet as version 8.1 (the header is the caller's).
DesignFileResult writeSheets(platform::BinaryWriter &out, const CDesignSheets &sheets);

// One sheet without name list: its sheet record, page count and pages (the undo snapshot).
DesignFileResult readSheet(platform::BinaryReader &in, RecordVersion version, CDesignSheet &sheet);
DesignFileResult writeSheet(platform::BinaryWriter &out, const CDesignSheet &sheet);

// A whole layout file: the header (its values are not used: the caller probed the version), then
// readSheets.
DesignFileResult readLayoutFile(QIODevice &device, RecordVersion version, CDesignSheets &out);
// The path form: reads into a fresh set and only when the whole file was read puts it in place of
// gDesignSheets and sets gStyleFileIsOldFormat (true for every version but 8.1). On failure the
// layout in memory and the flag stay as they were.
DesignFileResult loadLayoutFile(const QString &path, RecordVersion version);

// The result for a file that cannot be opened for reading.
DesignFileResult openFailure(const QString &path, const QFileDevice &file);

// The message of a damaged file.
QString damagedMessage();

}  // namespace DesignFileRecords
