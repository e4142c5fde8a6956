#pragma once

// Basic information between the 2002 layout and the current record.

#include "data/RecordSet.h"
#include "data/legacy/OldRecords.h"

namespace basKihon2004 {

void Kihon2002ToCurrent(const OldRecords &old, RecordSet &set);
void KihonTo2002(OldRecords &old, const RecordSet &set);

}  // namespace basKihon2004
