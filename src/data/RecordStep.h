#pragma once

#include "data/RecordSet.h"

// One change the user made to the records (a paste over many cells), kept to be taken back: the
// records as they were before it and after it. Taking it back puts back only the fields it changed,
// each as it was before, whatever a window showed of them (a number rounded) and wherever a store
// wrote them (a postal code spread over its two parts, a total), so that what was changed elsewhere
// since stays as it is. It is offered only while every field it changed still holds what it left.
// Taken back, it can be put forward again the same way: the fields it changed get what it left in
// them, while they still hold what taking it back left.
class RecordStep {
public:
    // Keeps the records as they are now, before the change.
    RecordStep();

    // The change is done: keeps the records as they are now. False when it changed nothing.
    bool finish();
    // Every field the change changed holds what it left in it.
    bool holds() const;
    // Puts back what the fields the change changed held before it; false, changing nothing, when they
    // no longer hold what it left.
    bool takeBack();

    // Every field the change changed holds what it held before the change (what taking it back left).
    bool heldBack();
    // Puts back what the change left in the fields it changed; false, changing nothing, when they no
    // longer hold what taking it back left.
    bool putForward();

private:
    // Runs what takes the change back (or tells whether it can) with the two snapshots changed places.
    template <class F>
    bool turnedAround(F &&takingBack);

    RecordSet m_before;
    RecordSet m_after;
};
