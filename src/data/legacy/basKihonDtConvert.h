#pragma once

// Basic information between the 2000 and 2002 layouts, and the fiscal period that files before 8.1
// kept inside the basic information.

#include "data/RecordSet.h"
#include "data/legacy/OldRecords.h"

namespace basKihonDtConvert {

void Kihon2000To2002(OldRecords &old);
void Kihon2002To2000(OldRecords &old);
// Period 0 of the fiscal periods from the basic information; periods 1 and 2 emptied.
void KessankiFromKihon(RecordSet &set);

}  // namespace basKihonDtConvert
