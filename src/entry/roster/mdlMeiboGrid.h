#pragma once

#include "data/Records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The staff roster's 64 columns: what each shows of a staff record, how a typed or pasted text is
// stored back into the record (and so what the cell then shows), its caption, width and input method.
// Row 1 of the grid holds the captions; data rows start at row 2.
namespace mdlMeiboGrid {

constexpr int ColCount = 64;
constexpr int CaptionRow = 1;
constexpr int FirstDataRow = 2;

enum Column : int {
    ColNo = 1,
    ColSei = 2,
    ColMei = 3,
    ColSeiKana = 4,
    ColMeiKana = 5,
    ColBirthDate = 6,
    ColSaiyoDate = 7,
    ColSikakuFirst = 8,   // qualification code slots 0-9
    ColSikakuLast = 17,
    ColGyosyuFirst = 18,  // work-type code slots 0-1
    ColGyosyuLast = 19,
    ColSennin = 20,       // whether dedicated-engineer data is held; shown only
    ColSikakuNo = 21,
    ColSex = 22,
    ColTitle = 23,
    ColSchool = 24,
    ColGakka = 25,
    ColMenkyoFirst = 26,  // licence name, date, name, date ... up to column 35
    ColMenkyoLast = 35,
    ColKeireki = 36,
    ColKeikenFirst = 37,  // years of experience; hidden columns
    ColKeikenLast = 40,
    ColSyokusyu = 41,
    ColBiko = 42,
    ColBunruiFirst = 43,  // classification check boxes
    ColBunruiLast = 51,
    ColEigyosyo = 52,
    ColJokin = 53,
    ColAddress = 54,
    ColOther9 = 55,       // the free column captioned 経験年数 by default
    ColOtherFirst = 56,   // Other[0] … Other[8]
};

// Texts column 20 shows.
QString SenninText(bool hasSennin);

// The Bunrui index a check-box column (43-51) edits; -1 for other columns.
int BunruiOfColumn(int col);

// What a data cell shows of a record. Codes show zero-padded and empty for 0, check boxes "1" or
// "0", 常勤・非常勤 its name (empty for any value but 1 and 2).
QString CellText(const MeiboRecord &record, int col, bool hasSennin);

// Stores a typed or pasted text into the record by the column's rule: cut to the field's length,
// dates into "gee/mm/dd", codes to their number, marks to "○" or empty. What the cell shows
// afterwards is CellText of the record. False for a column that stores nothing (20, or outside
// 1-64).
bool StoreCell(MeiboRecord &record, int col, const QString &text);
// The most characters the column's field keeps (0: no cut), which its cells take, typed or pasted.
int StoredLength(int col);
// Whether StoreCell stores a text as it is rather than emptying it, cutting it or making another value
// of it: a date column refuses what is no date, a code or experience column what is not a number of
// its digits (a longer one would be cut to another number, 150 years to 99), a check column what is no
// tick, 常勤・非常勤 what is not one of its items, column 20 every text, and no column takes more
// characters than its field keeps.
bool Takes(int col, const QString &text);
// Whether a column holds one value, which a paste brings whole or not at all: the staff number, the
// dates, the codes, the years of experience and the certificate number. The other text columns hold
// free text.
bool HoldsValue(int col);
// Whether a column takes a character: the code and experience columns the digits 0-9; the staff and
// certificate numbers any character but a full-width letter, digit or sign, which they read as the
// half-width one; the others any character.
bool TakesCharacter(int col, QChar c);

// The rules the store uses, for the pickers and the tests.
// "gee/mm/dd" of loose date input; showaForShortYears reads an era-less year up to 35 as Shōwa
// (birth dates) instead of Heisei. Empty for an empty text or one that is not a date.
QString ShortEraDate(const QString &text, bool showaForShortYears);
// A code as the roster shows it: zero-padded to digits, empty for 0.
QString FormatCode(qint64 value, int digits);
// A code cell's text as stored: the first digits characters of a number, 0 for anything else.
qint32 CodeValue(const QString &text, int digits);
// Whether the text is a number (blanks around it allowed).
bool IsNumeric(const QString &text);

// The key text a sort reads for a column: what the cell shows, except that column 1 (staff numbers)
// is padded with zeros to eight digits when it is a number, so that 2 sorts before 10.
QString SortText(const MeiboRecord &record, int col, bool hasSennin);

// Caption of row 1, lines joined by CR LF; the free columns and four classifications take the
// user's names.
QString Caption(int col, const std::array<QString, 11> &otherNames, const std::array<QString, 6> &bunruiNames);

// Width in twips (the four experience columns are hidden with width 0 after being given theirs).
int ColumnWidth(int col);
bool HiddenColumn(int col);

// Input-method mode (mdlIMEMode) while a cell of the column is current.
int ImeModeOf(int col);

// What the status bar says when the list of a drop-down cell of the column is asked for and has no
// entries: 所属営業所 has no list of its own, the title columns list the job-title master.
QString EmptyListHint(int col);

// Columns that take digits only from the keyboard.
bool DigitsOnlyColumn(int col);

// The picker a double-click on a cell opens.
enum class Picker { None, Date, Sikaku, Gyosyu, Sennin };
Picker PickerOf(int col);
// Caption of the code-select button over a cell of the column; empty where it does not show.
QString SelectButtonCaption(int col);

// The code pickers' slot rules. The pickers list only the codes of their tables, so a slot holding a
// code they do not know (a qualification not in the table, a work type beyond 28) keeps it and is
// passed over: the picker's slot n is the n-th of the other slots. A qualification code goes into that
// slot unless it repeats the code of the one before; 1 when it was stored, 0 when not (also when there
// is no such slot). Clearing empties that slot and every later one. The work-type slots (0-1) follow
// the same rules.
int SetSikakuSlot(MeiboRecord &record, int n, const QString &code);
void ClearSikakuSlots(MeiboRecord &record, int n);
int SetGyosyuSlot(MeiboRecord &record, int n, qint32 code);
void ClearGyosyuSlots(MeiboRecord &record, int n);
// The same in single mode: the codes current holds that the picker does not know stay in their slots,
// and the picked codes fill the other slots in order (those left over are dropped, the slots left
// empty).
QList<qint32> PlacePicked(const QList<qint32> &current, const QList<qint32> &picked, bool sikaku);

// What the pickers open with ticked. Qualifications: the indexes k of the entries (entryCodes[k], the
// table's codes) whose number equals the number in one of the cells; a cell without a code ticks
// nothing. Work types: index i for a cell holding i + 1.
QList<int> SikakuTicks(const QStringList &cellTexts, const QStringList &entryCodes);
QList<int> GyosyuTicks(const QStringList &cellTexts);
// The qualification table's codes in table order.
QStringList SikakuEntryCodes();

}  // namespace mdlMeiboGrid
