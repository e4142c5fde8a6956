#pragma once

#include "entry/application/CellUpdate.h"

#include <QList>
#include <QString>
#include <QStringList>

struct SinseiData;

// The completed-work page of the application form (完工高): one grid of 29 columns and 33 rows
// (counted from 1) over the work types applied for, their completed-work amounts in thousands of yen
// and the bureaus ticked per work type, with the column sums and tick counts kept in step.
//   rows 1-2 headers; row 3 the column headers and the 22 bureau names; rows 4-32 the work rows
//   0-28 of the record; row 33 the totals (record row 29 of the names and amounts).
//   columns 1 ○印, 2 番号, 3 工種名, 4-6 amounts, 7-28 bureaus 01-22, 29 ticks of the row.
namespace SinseiKojidaka {

constexpr int Cols = 29;
constexpr int Rows = 33;
constexpr int NameRow = 3;
constexpr int FirstWorkRow = 4;
constexpr int LastWorkRow = 32;
constexpr int TotalRow = 33;
constexpr int CheckCol = 1;
constexpr int NumberCol = 2;
constexpr int KosyuCol = 3;
constexpr int FirstAmountCol = 4;
constexpr int LastAmountCol = 6;
constexpr int FirstBureauCol = 7;
constexpr int LastBureauCol = 28;
constexpr int CountCol = 29;
constexpr qint64 AmountMax = 9999999999LL;
constexpr qint64 TotalMax = 290000000000LL;
constexpr int KosyuLength = 30;
// Bureau names keep five characters (a line break counts as the two it is stored as): what their
// cells take, so that no character shown is cut when the name is stored.
constexpr int BureauLength = 5;

// Cells the cursor may enter: the bureau names, the work rows (columns 1-28) and, in the total row,
// the number and the three amounts.
bool Enterable(int col, int row);
// The ○印 column and the bureau ticks of the work rows.
bool IsCheckCell(int col, int row);
// Input method of a cell: hiragana for the work-type names and bureau names, closed elsewhere.
int ImeMode(int col, int row);
// String-table id of a cell's hint.
int HintId(int col, int row);

// The header texts of rows 1 to 3 (empty for the other cells).
QString HeaderText(int col, int row);
// The work-type list of column 3: the ministry's work categories, the construction work types with
// the three further work names, and "その他".
QStringList KosyuNames();

// What a cell shows of the record (header cells included).
QString CellText(const SinseiData &s, int col, int row);

using CellUpdate = entrygrid::CellUpdate;

// Stores what the user put into a cell and keeps sums and counts in step; returns the cells to show
// again (the cell itself when its text was cut or formatted). Check cells take "" and "0" as
// cleared, anything else as ticked. Amounts are stored as digits.
QList<CellUpdate> StoreCell(SinseiData &s, int col, int row, const QString &text);
// Whether StoreCell stores a text as it is: the number column refuses what is no number.
bool Takes(int col, int row, const QString &text);
// Ticks or clears a check cell and recounts its row, its bureau and the total.
QList<CellUpdate> SetCheck(SinseiData &s, int col, int row, bool on);

// An amount as the sums read it: digits, also old texts with separators ("1,000"); 0 for no number.
double AmountValue(const QString &text);
// A sum as stored: whole numbers without a decimal point.
QString SumText(double sum);

// Keys the window steers while no cell is being edited.
enum class KeyAction {
    None,          // the grid's own move
    MoveTo,        // to (col, row)
    NextDocument,  // open 様式２
    PreviousPage,  // back to 申請(2)
};
struct Steer {
    KeyAction action = KeyAction::None;
    int col = 0;
    int row = 0;
    bool operator==(const Steer &) const = default;
};
Steer SteerKey(int key, bool shiftCtrlAlt, int col, int row);

}  // namespace SinseiKojidaka
