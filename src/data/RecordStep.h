#pragma once

#include "data/RecordSet.h"

#include <vector>

// How the records of one of the lists of a record set moved: how many the list held before, and for
// every record it holds now the index that record had before, or -1 for a record put in. A record
// before that no index names was taken out.
struct RecordMoves {
    qsizetype was = 0;
    std::vector<qsizetype> from;

    // count records put in at index at of a list of was records (at == was: added at its end).
    static RecordMoves Inserted(qsizetype was, qsizetype at, qsizetype count);
    // count records taken out at index at of a list of was records; those after them close up.
    static RecordMoves Removed(qsizetype was, qsizetype at, qsizetype count);
    // A list of was records cut or lengthened at its end to now records.
    static RecordMoves Resized(qsizetype was, qsizetype now);
    // Every record stays where it was.
    bool none() const;
    // The records only changed places: every one of them is named once.
    bool permutes() const;
    // Puts the records of a list that permutes() in their new places, in place: a list of thousands is
    // not copied into a second one.
    template <class T>
    void reorder(QList<T> &list) const
    {
        std::vector<bool> done(from.size(), false);
        for (size_t start = 0; start < from.size(); ++start) {
            if (done[start] || size_t(from[start]) == start) {
                done[start] = true;
                continue;
            }
            T held = std::move(list[qsizetype(start)]);
            size_t at = start;
            for (;;) {
                done[at] = true;
                const size_t next = size_t(from[at]);
                if (next == start) {
                    list[qsizetype(at)] = std::move(held);
                    break;
                }
                list[qsizetype(at)] = std::move(list[qsizetype(next)]);
                at = next;
            }
        }
    }
};

// One change the user made to the records (a paste over many cells), kept to be taken back: the
// records as they were before it and after it. Taking it back puts back only the fields it changed,
// each as it was before, whatever a window showed of them (a number rounded) and wherever a store
// wrote them (a postal code spread over its two parts, a total), so that what was changed elsewhere
// since stays as it is. It is offered only while every field it changed still holds what it left.
// The records of a list are found wherever they went since (a save puts the staff in display order,
// rows are put in or taken out): a step never writes into another record than the one it changed.
// Taken back, it can be put forward again the same way: the fields it changed get what it left in
// them, while they still hold what taking it back left.
class RecordStep {
public:
    // Keeps the records as they are now, before the change.
    RecordStep();
    ~RecordStep();
    RecordStep(const RecordStep &) = delete;
    RecordStep &operator=(const RecordStep &) = delete;

    // The change is done: keeps the records as they are now. False when it changed nothing.
    bool finish();
    // Every field the change changed holds what it left in it.
    bool holds() const;
    // Puts back what the fields the change changed held before it; false, changing nothing, when they
    // no longer hold what it left.
    bool takeBack();

    // The records of a list of set moved. When set is the shared records, every step kept follows
    // them to where they went; a step that changed a record taken out is no longer offered. Whatever
    // moves the records of a list of the shared records tells it here.
    template <class T>
    static void Moved(const RecordSet &set, QList<T> RecordSet::*list, const RecordMoves &moves);

    // Fields of record index of a list of set now mean what stands on another record (the totals kept on
    // a list's last record, once another is last). When set is the shared records, a step whose change
    // wrote any of those fields of that record, as wrote(before, after) tells, is no longer offered:
    // taken back, it would put them where they no longer belong.
    template <class T>
    static void Rewritten(const RecordSet &set, QList<T> RecordSet::*list, qsizetype index,
                          bool (*wrote)(const T &before, const T &after));

    // Every field the change changed holds what it held before the change (what taking it back left).
    bool heldBack();
    // Puts back what the change left in the fields it changed; false, changing nothing, when they no
    // longer hold what taking it back left.
    bool putForward();

private:
    template <class T>
    void follow(QList<T> RecordSet::*list, const RecordMoves &moves);
    // Runs what takes the change back (or tells whether it can) with the two snapshots changed places.
    template <class F>
    bool turnedAround(F &&takingBack);

    RecordSet m_before;
    RecordSet m_after;
    bool m_finished = false;
    // A record the change changed is gone, or its list moved in a way the step could not follow.
    bool m_lost = false;
};
