#pragma once

#include <QDate>
#include <QString>

struct HenkouData;
struct SinseiData;

// The change notification (変更届) as its window edits it: the header boxes 0 to 16 in the order of
// the form (notice date, addressee, registration, certification date, trader code, postcode,
// address, trade name, representative's name, attachments), the eight change items and the change
// table of ten rows by six columns. The addressee is the application's, which both documents share.
namespace HenkouSheet {

inline constexpr int InputCount = 17;
// Inputs by index.
enum Input : int {
    NoticeYear = 0,
    NoticeMonth = 1,
    NoticeDay = 2,
    Addressee = 3,
    Bukyoku = 4,
    Kosyu = 5,
    NinteiYear = 6,
    NinteiMonth = 7,
    NinteiDay = 8,
    GyosyaCode = 9,
    ZipUpper = 10,
    ZipLower = 11,
    Address1 = 12,
    Address2 = 13,
    CorpName = 14,
    ApfName = 15,
    Tenpu = 16,
};
inline constexpr int ChangeItems = 8;
inline constexpr int TitleHint = 679;
inline constexpr int ChangeItemHint = 681;

struct Item {
    int maxLength;  // typing limit in characters
    int imeMode;    // mdlIMEMode mode
    bool digits;    // typing takes 0-9 only
    int hintId;
};
// The rules of input n; an index outside gives an input without rules.
const Item &ItemRule(int n);
// Inputs 0-2 and 6-8: year, month and day boxes.
bool IsDatePart(int n);

// What input n shows: date parts as numbers with 0 shown empty, texts as stored.
QString ItemText(const HenkouData &h, const SinseiData &s, int n);
// The text a box keeps when it is left: trimmed; a date part that is no number, below 1, or beyond
// its calendar (a month above 12, a day above 31) is emptied, a trader code or postcode part that is
// no number or below 0 too.
QString CheckedText(int n, const QString &text);
// Stores input n's text, trimmed: a date part as its number (empty is 0; a text that is no number of
// the part's size leaves the field alone), the addressee into the application, every other text into
// its field. True when a field changed.
bool SaveItem(HenkouData &h, SinseiData &s, int n, const QString &text);

// Whether the notice holds any of the items it takes from the company profile (postcode, address,
// trade name, representative's title and name).
bool HasKihonItems(const HenkouData &h);

// --- The change table: rows 1-10 edit the change rows 0-9; columns 1 事項, 2 変更前, 3 変更後,
// 4 変更年月日, 5 and 6 the two user-named columns.
inline constexpr int TableRows = 10;
inline constexpr int TableCols = 6;
inline constexpr int DateCol = 4;
// Longest text a cell keeps (a line break counts as the two it is stored as), which is what its
// editor takes; a date is typed in up to 20 characters and stored in its short form.
inline constexpr int CellLimit = 60;
inline constexpr int DateTypingLimit = 20;

QString CellText(const HenkouData &h, int col, int row);
// Stores a cell by its column's rule and returns what the cell shows afterwards: texts cut to 60
// characters, a date as "gee/mm/dd" (empty when it is no date). Cells outside the table store nothing
// and come back unchanged.
QString StoreCell(HenkouData &h, int col, int row, const QString &text);
// Whether StoreCell stores a text rather than emptying its cell: a date cell refuses what is no date.
bool Takes(int col, const QString &text);
// Whether a column holds one value, which a paste brings whole or not at all: the date. The others
// hold free text.
bool HoldsValue(int col);
// A date chosen in the date dialog as the change table holds it.
QString DialogDate(const QDate &date);
// Hint of a column.
int CellHint(int col);
// mdlIMEMode mode of a column: the date column closed, the others hiragana.
int CellImeMode(int col);

}  // namespace HenkouSheet
