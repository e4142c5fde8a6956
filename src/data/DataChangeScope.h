#pragma once

#include "data/RecordSet.h"

// Marks the document data changed when the records differ at the end of a scope from what they were
// at its start, for stores that may write back what the fields already hold (an OK without an edit).
// The copy is cheap: the lists are shared until something writes to them.
class DataChangeScope {
public:
    DataChangeScope() : m_before(gRecordSet) {}
    ~DataChangeScope()
    {
        if (!(gRecordSet == m_before))
            gDataChanged = true;
    }
    DataChangeScope(const DataChangeScope &) = delete;
    DataChangeScope &operator=(const DataChangeScope &) = delete;

private:
    RecordSet m_before;
};
