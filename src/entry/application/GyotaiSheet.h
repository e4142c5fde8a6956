#pragma once

#include "platform/TextIntake.h"

#include <QString>
#include <QStringList>
#include <optional>

struct GyotaiData;

// The business-condition report on parent and subsidiary companies (様式３-１) as its window shows
// it: the fourteen boxes of the two parent companies, the grid of subsidiaries and the grid of
// officers who hold a post in another company, and how each maps onto gGyotaiData.
namespace GyotaiSheet {

// ---- The parent companies: boxes 0-6 for the first, 7-13 for the second, in this order:
//   permit code (2 digits), permit number (6 digits), telephone in three parts, name, address.
constexpr int InputCount = 14;
constexpr int BlockSize = 7;

enum class Check {
    Code2,    // a number shown as two digits ("05"), anything else emptied
    Code6,    // a number shown as six digits ("000123"), anything else emptied
    Number,   // a number kept as typed, anything else emptied
    Trimmed,  // any text, blanks at both ends removed
};

struct Item {
    int maxLength;
    bool digits;  // only 0-9 can be typed
    Check check;
};
const Item &ItemRule(int index);

// The text box n shows of the record.
QString ItemText(const GyotaiData &g, int index);
// Box n's text as leaving the box rewrites it.
QString CheckedText(int index, const QString &text);
// Stores box n's text, trimmed; true when the record changed.
bool SaveItem(GyotaiData &g, int index, const QString &text);

// A number as the permit parts hold it: "00" or "000000" pictures. nullopt for a text that is not a
// number.
std::optional<QString> PermitPart(const QString &text, int digits);

// ---- The subsidiaries grid: 5 columns, row 1 the headings, rows 2-21 subsidiaries 1-20.
//   1 number, 2 permit code, 3 "－", 4 permit number, 5 name.
namespace Kogaisya {
constexpr int Cols = 5;
constexpr int Rows = 21;
constexpr int FirstRow = 2;
constexpr int CodeCol = 2;
constexpr int NumberCol = 4;
constexpr int NameCol = 5;
// Headings, numbers and dashes.
QString FixedText(int col, int row);
bool IsFixed(int col, int row);
QString CellText(const GyotaiData &g, int col, int row);
// Stores a changed cell: permit parts that are numbers in their picture, any other text in a permit
// column emptied. Returns the text the cell shows then (nullopt for a cell without a field).
std::optional<QString> StoreCell(GyotaiData &g, int col, int row, const QString &text);
// Whether StoreCell stores a text as it is rather than emptying its cell or making another number of
// it: a permit column takes its digits alone.
bool Takes(int col, const QString &text);
int ImeMode(int col);
}  // namespace Kogaisya

// ---- The officers grid: 8 columns, row 1 the headings, rows 2-11 officers 1-10.
//   1 number, 2 title, 3 name, 4 permit code, 5 "－", 6 permit number, 7 company, 8 title there.
namespace Kennin {
constexpr int Cols = 8;
constexpr int Rows = 11;
constexpr int FirstRow = 2;
constexpr int TitleCol = 2;
constexpr int CodeCol = 4;
constexpr int NumberCol = 6;
constexpr int CorpTitleCol = 8;
QString FixedText(int col, int row);
bool IsFixed(int col, int row);
QString CellText(const GyotaiData &g, int col, int row);
// Permit parts that are numbers take their picture; other texts stay as typed here.
std::optional<QString> StoreCell(GyotaiData &g, int col, int row, const QString &text);
// Whether StoreCell stores a text as it is: a permit column takes digits, or a text that is no number,
// never a number its picture would make another of (1.5, -3).
bool Takes(int col, const QString &text);
int ImeMode(int col);
}  // namespace Kennin

// The permit columns of both grids hold a code: a paste brings it whole or not at all, and a
// full-width digit, typed or pasted, reads as the half-width one. The other columns hold free text.
bool IsPermitColumn(bool kennin, int col);
std::optional<platform::intake::Kind> ValueKind(bool kennin, int col);
bool AcceptsCharacter(bool kennin, int col, QChar c);

// The titles offered in the officers' title columns (others can be typed).
QStringList TitleItems();

// The cell a Tab-like move reaches from (col, row) in a grid of cols × rows whose fixed cells are
// passed over; nullopt at either end.
struct Cell {
    int col;
    int row;
    bool operator==(const Cell &) const = default;
};
std::optional<Cell> NextCell(bool (*isFixed)(int, int), int cols, int rows, int col, int row, bool back);

}  // namespace GyotaiSheet
