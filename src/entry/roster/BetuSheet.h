#pragma once

#include <QDate>
#include <QString>

struct BetuData;
struct HenkouData;

// The attached table of the change notification (変更届別表) as its window edits it: the applicant's
// name and a grid whose heading row is row 1 and whose rows 2 to 11 hold the ten registrations
// (columns 1 登録部局名, 2 登録工事種類, 3 認定年月日, 4 業者コード).
namespace BetuSheet {

inline constexpr int HeadingRow = 1;
inline constexpr int FirstRow = 2;
inline constexpr int LastRow = 11;
inline constexpr int Cols = 4;
inline constexpr int DateCol = 3;
inline constexpr int CodeCol = 4;
inline constexpr int NameLength = 35;
// A trader code keeps this many characters when its cell is left; its cell takes no more.
inline constexpr int CodeLimit = 11;

// The applicant's name as the name box shows it: the stored name, or the notice's trade name while
// the stored one is empty.
QString NameShown(const BetuData &b, const HenkouData &h);

QString CellText(const BetuData &b, int col, int row);
// Stores a cell and returns what it shows afterwards: texts as typed, a date as "gee/mm/dd" (empty
// when it is no date). Rows outside 2-11 store nothing and come back unchanged.
QString StoreCell(BetuData &b, int col, int row, const QString &text);
// Whether the cell keeps a text as it is: a date cell refuses what is no date, a trader code cell what
// leaving it would cut.
bool Takes(int col, const QString &text);
// Whether a column holds one value, which a paste brings whole or not at all: the date and the trader
// code. The names hold free text.
bool HoldsValue(int col);
// Whether a column takes a character: the trader code any character but a full-width letter, digit or
// sign, which it reads as the half-width one; the others any character.
bool TakesCharacter(int col, QChar c);
// Leaving a cell: a date cell that is no date is emptied, a trader code cut to 11 characters; both
// in the record too. Returns what the cell shows afterwards.
QString LeaveCell(BetuData &b, int col, int row, const QString &text);
// A date chosen in the date dialog as the cell first receives it: the full era name, era year, month
// and day without leading zeros ("令和8年4月1日"); storing the cell turns it into the short form.
QString DialogDate(const QDate &date);

}  // namespace BetuSheet
