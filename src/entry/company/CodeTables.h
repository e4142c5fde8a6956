#pragma once

#include <QString>
#include <QStringList>

struct SinseiData;

// The fixed code sets that run through the documents: construction work types, the ministry's work
// categories and its bureaus. Their order and codes are the program's; their names are string-table
// texts read on every call, so a changed table shows at once.

namespace GyosyuCodeTable {

inline constexpr int Count = 28;

// "01" to "28" for work type 0 to 27; "" outside.
QString Code(int index);
// The string-table id of a work type's name (2100 + index).
int NameId(int index);
// "" outside 0 to 27.
QString Name(int index);
QStringList Names();
// The names that follow the 28 in the completed-work list: three further work names and "その他".
QStringList ExtraNames();

}  // namespace GyosyuCodeTable

namespace KosyuKubunTable {

// The 21 work categories; "その他" (OtherIndex) closes the list.
inline constexpr int Count = 21;
inline constexpr int OtherIndex = 21;

int NameId(int index);
// Names of 0 to 21 (21 is "その他"); "" outside.
QString Name(int index);

}  // namespace KosyuKubunTable

namespace BukyokuTable {

inline constexpr int Count = 10;

int NameId(int index);
// "" outside 0 to 9.
QString Name(int index);

}  // namespace BukyokuTable

namespace CodeTables {

// The ministry's layout of the completed-work page: the 21 category names in work rows 0 to 20,
// rows 21 to 27 emptied, "その他" in row 28, the ten bureau names in columns 0 to 9 and the other
// bureau columns emptied. Numbers, amounts and ticks stay.
void InitKokkosyoItems(SinseiData &sinsei);

}  // namespace CodeTables
