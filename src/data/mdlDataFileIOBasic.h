#pragma once

#include "data/RecordSet.h"

#include <QString>

// What every data-file format shares around its staff block.
namespace mdlDataFileIOBasic {

// The display order becomes 0, 1, ..., n - 1 (n = the number of staff records).
void ResetMeiboOrder(RecordSet &set);
void ResetMeiboOrder();

// Rearranges the staff records into display order, then resets the order: every writer does this
// before writing the staff, so that the file holds them as the user sees them.
//
// An order that is not a permutation of the records (an index out of range, an index twice, or
// fewer entries than records) loses no record and repeats none: entries that are out of range or
// already used are skipped, and the records no entry named follow in their present order.
void ApplyMeiboOrder(RecordSet &set);
void ApplyMeiboOrder();

// The path with a separator at its end ("\" or "/" already there stays).
QString AddPathSeparator(const QString &path);

// The data folder in the form this system opens, with a trailing separator: the setting DataPath
// when it names a folder, else the folder the settings use when none is stored.
QString DataFolder();

// The name a new document gets: the first data folder + "書類" + N + ".qns" (N = 1, 2, ...) that
// names no file. Nothing is created.
QString GetNewFileName();

}  // namespace mdlDataFileIOBasic
