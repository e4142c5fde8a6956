#pragma once

#include "data/RecordSet.h"

#include <QString>
#include <algorithm>
#include <type_traits>

// Staff records across the layouts of the data-file editions.
namespace basShokuin {

// A 2005 staff record in the current layout: every field copied, Bunrui[8]-[15] empty.
MeiboRecord Meibo2005ToCurrent(const MeiboRecord2005 &old);
// The staff list of the 2005 layout becomes the roster: gMeiboList and gMeiboCount. The display
// order is left to the caller (the readers reset it once the whole file is read).
void Meibo2005ToCurrent(const QList<MeiboRecord2005> &oldList, RecordSet &set);

// The reverse: Bunrui[8]-[15] are dropped.
MeiboRecord2005 MeiboTo2005(const MeiboRecord &current);
QList<MeiboRecord2005> MeiboTo2005(const QList<MeiboRecord> &list);

// Whether staff record i names a dedicated engineer: any non-zero class digit, or any code above 0.
bool HasSenninData(const RecordSet &set, int i);
bool HasSenninData(int i);

// Whether a field of a staff record holds data: a text other than blanks (half- and full-width), a
// number other than 0, or such an element of an array.
inline bool HoldsData(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c != u' ' && c != u'\u3000'; });
}
template <class T>
bool HoldsData(const T &value)
{
    if constexpr (std::is_arithmetic_v<T>)
        return value != 0;
    else
        return std::any_of(value.begin(), value.end(), [](const auto &v) { return HoldsData(v); });
}

// Whether a staff record holds anything a roster prints: data in any field. New files and added rows
// hold records without data.
bool HasStaffData(const MeiboRecord &m);
// How many roster positions print: up to the last one in display order whose record holds data.
int PrintedStaffCount(const RecordSet &set);

}  // namespace basShokuin
