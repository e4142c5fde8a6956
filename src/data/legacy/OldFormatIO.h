#pragma once

// What the readers and writers of the older data formats share beyond the common data-file helpers.

#include "data/DataFileIO.h"

namespace oldformatio {

using datafileio::damaged;
using datafileio::LoadFromPath;
using datafileio::readDestinations;
using datafileio::readList;
using datafileio::readListAs;
using datafileio::unstorable;

// Offices of files before 8.1 kept a second address line; it is joined to the first.
void MergeOfficeAddresses(RecordSet &set);

}  // namespace oldformatio
