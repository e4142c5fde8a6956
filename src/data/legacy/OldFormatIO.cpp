#include "data/legacy/OldFormatIO.h"

namespace oldformatio {

void MergeOfficeAddresses(RecordSet &set)
{
    for (EigyoData &office : set.gEigyoList) {
        if (!office.Address[1].isEmpty()) {
            office.Address[0] += office.Address[1];
            office.Address[1].clear();
        }
    }
}

}  // namespace oldformatio
