#pragma once

// The staff roster between the layouts of the earlier editions and the current record. (The
// conversion from the 2005 layout, which the current formats still read, lives with the records.)

#include "data/RecordSet.h"
#include "data/legacy/OldRecords.h"

namespace basShokuin {

void Meibo2000ToCurrent(const OldRecords &old, RecordSet &set);
MeiboRecord Meibo2000ToCurrent(const MeiboRecord2000 &a);
void MeiboTo2000(OldRecords &old, const RecordSet &set);
void Meibo2002To2005(OldRecords &old);
MeiboRecord2005 Meibo2002To2005(const MeiboRecord2002 &a);
void MeiboTo2005(OldRecords &old, const RecordSet &set);
void MeiboTo2002(OldRecords &old);

}  // namespace basShokuin
