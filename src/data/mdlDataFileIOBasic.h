#pragma once

#include "data/RecordSet.h"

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

}  // namespace mdlDataFileIOBasic
