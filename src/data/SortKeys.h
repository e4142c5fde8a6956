#pragma once

#include <QList>
#include <QtGlobal>
#include <array>

// Up to three sort keys in priority order, as a sort dialog hands them to a window's fncSort.
struct SortKeys {
    std::array<qint16, 3> key{};    // column numbers; 0 where no key was chosen
    std::array<qint16, 3> order{};  // 1 ascending, 2 descending; 0 where no key was chosen
    bool any() const { return key[0] != 0; }
    bool operator==(const SortKeys &) const = default;
};

// The keys of the dialog's three rows: the list position each row chose (0: the empty entry, no key)
// and whether it sorts descending. The chosen keys are packed in row order. columnMap, when given,
// names the column of list position p at index p − 1 (a position beyond it is no key); without one,
// positions up to 35 are the columns themselves and later positions name the column four further on,
// since the roster's four practical-experience columns have no entry in the list.
SortKeys SortKeysFromRows(const std::array<int, 3> &positions, const std::array<bool, 3> &descending,
                          const QList<int> &columnMap = {});
