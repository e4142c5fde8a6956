#pragma once

#include "platform/TextIntake.h"
#include "platform/grid/CellSource.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

#include <Qt>

struct EigyoData;
struct RecordSet;

// The two sheets of the list of offices (様式４) over the office records. Office k (from 0) is row
// k + 1 of sheet 0 (one row of details per office) and rows 2k + 4 (its trade row: a mark per work type
// it holds a permit for) and 2k + 5 (its area row: a sales-area code per work type) of sheet 1, whose
// rows 1-3 are headings. The sheets read the records as they are and store what is written into them
// by each column's rule, so the records and the sheets never part, whatever the row commands and
// pastes do.
namespace EigyoSheets {

inline constexpr int MaxOffices = 99;
inline constexpr int Sheet0Cols = 12;
inline constexpr int Sheet1Cols = 31;
inline constexpr int FirstWorkCol = 4;  // sheet 1: work type j is column j + 4
inline constexpr int HeadingRows = 3;   // sheet 1

inline int Sheet1Rows(int offices) { return offices * 2 + HeadingRows; }
inline int TradeRow(int office) { return 2 * office + 4; }
inline int AreaRow(int office) { return 2 * office + 5; }

// The office of a sheet-0 row and of a sheet-1 row; -1 outside the office rows.
int OfficeOfSheet0Row(int row, int offices);
int OfficeOfSheet1Row(int row, int offices);
inline bool IsTradeRow(int row) { return row >= 4 && row % 2 == 0; }
inline bool IsAreaRow(int row) { return row >= 5 && row % 2 == 1; }

// Sheet 0: a column's text of an office, and what the column stores of a text written into it (free
// text cut to its length). A number longer than its column, and in 番号 a text that is not a number,
// is refused (std::nullopt): the office keeps its value; the code columns keep other text whole. A
// whole postal code written into either part of the code fills both parts (the second part takes only
// a complete one: three digits and four).
QString Sheet0Text(const EigyoData &office, int col);
std::optional<QString> Sheet0Stored(int col, const QString &text);
void SetSheet0Field(EigyoData &office, int col, const QString &stored);
// The most characters a sheet-0 column stores (0 outside the columns): what its cells take, typed or
// pasted, so that nothing shown is dropped when it is stored.
int StoredLength(int col);
// Whether a sheet-0 column stores a text as it is, rather than refusing it or cutting it (a whole
// postal code in either part of the code it spreads over both).
bool Sheet0Takes(int col, const QString &text);
// What either part of the postal code takes of a text the user brings into it that starts with a
// whole code (PostalCode::WholeCode, and in the second part a complete one; a 〒 before it, the
// address after it): the code's digits (an old code of five with its hyphen, 100-01), which the store
// spreads over both parts. *lost tells whether anything followed the code. Nothing for
// another column or another text, which the column's rule takes whole or not at all.
std::optional<QString> Sheet0Intake(int col, const QString &entered, bool *lost);

// The fixed texts of sheet 1: rows 1-3 and columns 1-3 of the office rows.
QString Sheet1FixedText(const QList<EigyoData> &offices, int col, int row);
// The heading of a work type in row 3: its abbreviation (土, 建 … ほ, しゅ … 清), shown at the foot of
// the tall heading row.
QString WorkTypeInitial(int workType);

// Stores a text written into a cell. False, storing nothing, for a cell that holds no field (a heading,
// a fixed column, a row or column beyond the offices); *stored then stays as it was.
bool StoreCell(RecordSet &set, int sheet, int col, int row, const QString &text, QString *stored = nullptr);

// Grid sources over the current records (gEigyoList): they read the records on every call and store
// writes by the rules above. Shape changes are only notices: the row commands change the records first.
class OfficeSource : public platform::grid::CellSource {
public:
    void setShape(int, int) override {}
    void insertRows(int, int) override {}
    void removeRows(int, int) override {}
    void insertCols(int, int) override {}
    void removeCols(int, int) override {}
    void permuteRows(int, const std::vector<int> &, int, int) override {}
    // Whether a store changed an office since the last call; clears the mark. A cell stored with what
    // it holds already (a paste of the same text) is no change.
    bool TakeChanged() { return std::exchange(m_changed, false); }

protected:
    void store(int sheet, int col, int row, const QString &text);

private:
    bool m_changed = false;
};

class Sheet0Source : public OfficeSource {
public:
    QString text(int col, int row) const override;
    void setText(int col, int row, const QString &text) override { store(0, col, row, text); }
};

class Sheet1Source : public OfficeSource {
public:
    QString text(int col, int row) const override;
    void setText(int col, int row, const QString &text) override { store(1, col, row, text); }
};

// Sales-area codes: "00" 全国 and "01"-"47" the prefectures.
inline constexpr int AreaCount = 48;
QString AreaCode(int i);
QString AreaName(int i);

// Input method and hint of a cell: the mode for mdlIMEMode::SetIMEMode (0: leave it) and the id of
// the string-table hint (0: none).
int Sheet0ImeMode(int col);
int HintId(int sheet, int col, int row);
// The typing filter: whether a character may be typed into a column. Sheet 1 takes any character but
// a full-width digit, which its codes read as the half-width one.
bool AcceptsCharacter(int sheet, int col, QChar ch);
// What a cell holds, for what a paste, a drop or a commit brings into it: a phone number, a part of
// the postal code, a permit mark or a sales-area code, each taken whole; nothing where the grid tells
// it from the cell's characters.
std::optional<platform::intake::Kind> ValueKind(int sheet, int col, int row);

// The offices a row command concerns: a selection of rows row1..row2 (from 1) on a sheet, as 0-based
// positions first..last. On sheet 1 the first row widens to its office's trade row and the last to its
// area row; heading rows count for no office. Empty (last < first) when no office row is selected.
struct OfficeSpan {
    int first = 0;
    int last = -1;
    int count() const { return last - first + 1; }
    bool empty() const { return last < first; }
};
OfficeSpan OfficesOfRows(int sheet, int row1, int row2, int offices);

// The row commands on the records. Each refuses a command that would take the list outside 1 to 99
// offices, changing nothing; the caller shows Refusal of the command then.
bool InsertOffices(RecordSet &set, int first, int count);
bool AddOffices(RecordSet &set, int count);
bool DeleteOffices(RecordSet &set, int first, int count);
QString InsertRefusal();
QString AddRefusal();
QString DeleteRefusal();
// The question before a delete, with 1-based office positions.
QString DeleteQuestion(int first, int last);

// What a key does on a sheet while no cell is being edited. Default leaves it to the grid. Pick opens
// the cell's picker, as a double click does (F4 on a municipality code or a sales-area code), so that
// the pickers are in reach of the keyboard.
enum class KeyAction { Default, MoveTo, Stay, ToSheet0, ToSheet1, NextDocument, StartEdit, Delete, Pick };
struct KeyResult {
    KeyAction action = KeyAction::Default;
    int col = 0;
    int row = 0;
};
KeyResult Sheet0Key(int key, Qt::KeyboardModifiers modifiers, int col, int row, int offices);
KeyResult Sheet1Key(int key, Qt::KeyboardModifiers modifiers, int col, int row, int offices);

}  // namespace EigyoSheets
