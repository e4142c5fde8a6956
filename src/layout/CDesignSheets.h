#pragma once

#include "layout/CDesignSheet.h"
#include "layout/KeyedCollection.h"

#include <QSet>
#include <QString>
#include <memory>

namespace layout {

// "シート" followed by the smallest n, from `from` on, whose name is not in taken (folded names, see
// foldKey); `from` is left at that n, so that a caller who only ever adds names can ask again from
// there instead of from 1.
QString FreeSheetName(const QSet<QString> &taken, int &from);

}  // namespace layout

// The sheets of a layout set, keyed by name. Names are unique without regard to letter case: a sheet
// is never stored under a name that another sheet has.
class CDesignSheets : public layout::KeyedCollection<CDesignSheet> {
public:
    // "シート" followed by the smallest n from 1 that no sheet's Name has.
    QString CreateName() const;

    // Stores objNewMember (a new sheet with the class defaults when null) under sKey, before position
    // index or appended (see KeyedCollection::insert), and returns it. A non-empty Name replaces the
    // sheet's Name; a new sheet without one gets CreateName(). When sKey is taken the sheet is not
    // stored but still returned: callers that let the user name a sheet ask Exists first.
    std::shared_ptr<CDesignSheet> Add(std::shared_ptr<CDesignSheet> objNewMember, int index, const QString &sKey,
                                      const QString &Name);

    // Whether a sheet is stored under that name (letter case ignored).
    bool Exists(const QString &name) const { return containsKey(name); }

    // Gives the sheet stored under key a new name and key, in place. Refused (false, nothing changed)
    // when the new name is empty, no sheet has key, or another sheet has the new name; a change of
    // letter case alone is allowed.
    bool Rename(const QString &key, const QString &newName);

    // Moves the sheet at position from to position to (1-based), keeping its key; the sheet stays in the
    // collection throughout. False, nothing changed, for a position outside 1 … Count.
    bool Move(int from, int to) { return move(from, to); }
};

// The one layout set of the process, created on first use. Readers fill a set of their own and swap
// it in only when the whole file was read.
CDesignSheets &gDesignSheets();
