#pragma once

#include "entry/application/CellUpdate.h"

#include <QList>
#include <QString>
#include <QStringList>

struct RecordSet;

// The work-split breakdown (工事分割内訳表) as its window shows it: pages of one grid of 15 columns and
// 31 rows (counted from 1) over the pages of gKojiUtiList and gKojiUtiOtherList.
//   row 1: the headings of amount columns 1-14 (column 15 reads "合　計");
//   rows 2-29: the 28 work types; row 30: その他; row 31: the column totals;
//   column 15: the row totals over every page, held on the last page.
// Amounts are thousands of yen. A typed 0 is kept as 0.001 so that it shows and prints "0" where an
// untouched cell stays empty. Pages count from 1.
namespace KojiUtiPages {

constexpr int Cols = 15;
constexpr int Rows = 31;
constexpr int HeadingRow = 1;
constexpr int FirstWorkRow = 2;
constexpr int LastWorkRow = 29;
constexpr int SonotaRow = 30;
constexpr int TotalRow = 31;
constexpr int AmountCols = 14;
constexpr int TotalCol = 15;
constexpr qint64 AmountMax = 9999999999LL;
// What a typed 0 is stored as.
constexpr double TypedZero = 0.001;

// The row captions of the header column: "01　土木一式" … "28　清掃施設", "その他", "合　計"
// (empty for other rows).
QString RowCaption(int row);
// The caption of the total column's heading.
QString TotalCaption();
// The list of a heading cell: the ministry's 21 work categories.
QStringList HeadingItems();

// The cells the cursor may enter: every cell of the table but the 合計 heading.
bool Enterable(int col, int row);
// Input method of a cell: hiragana for the headings, closed for the amounts.
int ImeMode(int col, int row);
// String-table id of a cell's hint (0 outside the table).
int HintId(int col, int row);

// An amount as its cell shows it (digits; the grid adds the separators): "" for 0, "0" for a value
// between 0 and 1, else the whole number.
QString AmountText(double value);
// What a cell of the table shows of page `page` (headings and amounts; "" outside the table and for
// a page that does not exist).
QString CellText(const RecordSet &set, int page, int col, int row);

// Stores what the user put into a cell of page `page` (the page shown) and keeps the totals in
// step: the column total of the page, and the row and grand totals on the last page. Returns the
// cells of the shown page to show again. Cells outside the table and text that is not a number
// store nothing (the cell is shown again as the record holds it).
QList<entrygrid::CellUpdate> StoreCell(RecordSet &set, int page, int col, int row, const QString &text);

// Column total of column 1-14 of page `page` over rows 2-30, stored as its row-29 amount.
double SumColumn(RecordSet &set, int page, int col);
// Row total of grid row 2-30 over every page, and the grand total, stored on the last page. When
// `shownPage` is the last page the two cells to show are returned.
QList<entrygrid::CellUpdate> SumRow(RecordSet &set, int shownPage, int row);
// Every row total and the grand total computed again from the amounts of every page; the totals
// of the other pages become 0.
void RecomputeTotals(RecordSet &set);

// A page count of at least 1 with both lists of that length. True when something had to change
// (a file without a page, lists of different lengths).
bool EnsurePages(RecordSet &set);
int PageCount(const RecordSet &set);
// An empty page after `page`; returns the new page's number. Totals follow.
int AddPage(RecordSet &set, int page);
// An empty page in place of `page`, which moves up; returns the new page's number. Totals follow.
int InsertPage(RecordSet &set, int page);
// Removes `page` when there are two or more; returns the page to show then. Totals follow.
int DeletePage(RecordSet &set, int page);
// The application's work-category names as the headings: every heading emptied, then the names
// written in order over the pages, each full page followed by a further one (made when missing).
// Returns true when pages were added (the totals are then computed again).
bool ReferKosyu(RecordSet &set);

// "工事分割内訳表", with "(2ページ/3ページ)" when there are several pages.
QString Title(int page, int pageCount);

// Keys the window steers while no cell is being edited.
enum class KeyAction {
    None,          // the grid's own
    NextDocument,  // open 様式３-１
};
KeyAction SteerKey(int key, bool shiftCtrlAlt, int col, int row);

}  // namespace KojiUtiPages
