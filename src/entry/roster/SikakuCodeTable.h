#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DocumentFormMembers;

// The qualification kinds (有資格区分) that staff records, the staff roster, the qualified-staff
// breakdown and the qualification picker share: 107 entries, k = 0 to 106, each with a name (string
// 10000 + k) and a three-digit code (string 10200 + k, "001" to "298"). Records hold a code as its
// number; no two entries share a number. The picker shows the entries on nine tabs by the law that
// grants them; the fifth tab holds only the last entry.
namespace SikakuCodeTable {

inline constexpr int Count = 107;
// The largest index (the picker's SikakuCodeMax).
inline constexpr int MaxIndex = Count - 1;
inline constexpr int TabCount = 9;
// Codes a record or grid row holds at most.
inline constexpr int Slots = 10;

int NameId(int k);
int CodeId(int k);
// "" outside 0 to 106.
QString Name(int k);
// The three-digit code text ("111"); "" outside.
QString Code(int k);
// The code as a number; 0 outside.
qint32 CodeValue(int k);
// The codes of all entries in table order.
QStringList Codes();

// The entry whose code has this number; -1 for none (0 included).
int IndexOfCode(qint64 code);
// Its name; "" when no entry has the code.
QString NameOfCode(qint64 code);
// A code as grids show it: three digits with leading zeros; 0 shows as "".
QString FormatCode(qint64 code);

// What a list entry shows: the code, one blank and the name.
QString EntryText(int k);

// Tab t (0 to 8): caption, key and entries in list order.
QString TabCaption(int t);
QString TabKey(int t);
QList<int> TabEntries(int t);
// The tab of entry k; -1 outside.
int TabOf(int k);

// Every entry in the order of the tabs: k 106 (tab 5) comes between k 35 and k 36.
QList<int> TabOrder();

// The text search of the picker. The position is a tab (0-8) and the entry of its list from which
// the next search starts. A step looks for the text anywhere in the shown entry texts, exactly (full
// and half width, upper and lower case differ), from the position to the end of the last tab; a hit
// moves the position just after it, a miss puts it back at the start.
struct SearchPosition {
    int tab = 0;
    int entry = 0;
    bool operator==(const SearchPosition &) const = default;
};
struct SearchHit {
    int tab = 0;
    int entry = 0;  // index in the tab's list
    int k = 0;
};
std::optional<SearchHit> FindNext(const QString &text, SearchPosition &position);

// What the picker stores, from the set of ticked entries (ticked[k]).
// List mode: the ticked entries in tab order, each passed to SetSikakuCode on the target with the
// slot it returns counted (it refuses beyond the tenth slot), then DelSikakuCode for the slots left.
// Returns the slots filled.
int StoreListMode(DocumentFormMembers &target, const QList<bool> &ticked);
// Single mode: the codes of the ticked entries in ascending k, at most ten.
QList<qint32> SingleModeCodes(const QList<bool> &ticked);

}  // namespace SikakuCodeTable

// The construction work types as the work-type picker lists and stores them (the names are
// GyosyuCodeTable's).
namespace GyosyuPicks {

// "01 土木一式": two-digit code, one blank, name; "" outside 0 to 27.
QString EntryText(int i);
// A work-type code as grids show it: two digits; 0 shows as "".
QString FormatCode(qint64 code);
// The name of work type code c (1 to 28); "" for anything else.
QString NameOfCode(qint64 code);
// List mode: the ticked types in code order through SetGyoshuCode until two slots are filled, then
// DelGyosyuCode for the slots left, so that an unticked type leaves the row. Returns the slots filled.
int StoreListMode(DocumentFormMembers &target, const QList<bool> &ticked);
// Single mode: the codes of the ticked types in code order, at most two.
QList<qint32> SingleModeCodes(const QList<bool> &ticked);

}  // namespace GyosyuPicks
