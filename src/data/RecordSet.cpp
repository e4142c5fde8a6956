/*
 * Defines gRecordSet, the storage that every inline record reference in RecordSet.h binds to.
 */
#include "data/RecordSet.h"

RecordSet gRecordSet;
