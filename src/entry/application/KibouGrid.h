#pragma once

#include <QString>
#include <QStringList>
#include <array>

struct KibouData;

// The grid of 様式３-３ (業態調書－希望工事内容): for each of the ten bureaus, per work kind and in
// order of preference, the letter codes of the work the applicant wishes to take on. 40 columns and
// 12 rows, counted from 1:
//   row 1 the kind names, row 2 the preference numbers, rows 3-12 the bureaus 0-9; column 0 (the row
//   headers) names the rows; columns 1-40 are the codes of the ten kinds side by side.
namespace KibouGrid {

using KibouList = std::array<KibouData, 10>;

constexpr int Cols = 40;
constexpr int Rows = 12;
constexpr int KindRow = 1;
constexpr int RankRow = 2;
constexpr int FirstBureauRow = 3;
constexpr int LastBureauRow = 12;
constexpr int KindCount = 10;

// One work kind: where its columns are and which letters it takes.
struct Kind {
    int nameId;          // string-table id of its name (352-361)
    int firstCol;        // its first grid column
    int count;           // how many preferences (columns)
    const char *letters; // the codes it takes, in order
    const char16_t *label;  // how the code warning names it
};

// Kind 0-9; kinds outside give an empty kind (no columns, no letters).
const Kind &KindAt(int kind);
// The kind of a grid column; -1 outside 1-40.
int KindOfColumn(int col);
// A cell that holds a code: columns 1-40 of rows 3-12.
bool IsCodeCell(int col, int row);

// Texts of the header rows (1-2) and of the row headers (column 0); empty for other cells.
QString HeaderText(int col, int row);
QString RowHeaderText(int row);

// The record element behind a code cell; nullptr for any other cell.
QString *CodeField(KibouList &list, int col, int row);
// What a cell shows: the code of a code cell, "" for any other.
QString CellText(const KibouList &list, int col, int row);

// Whether a code is one of the kind's letters (an empty code always is).
bool IsAllowedCode(int kind, const QString &code);
// Whether two cells of one kind in a bureau row hold the same code.
bool HasDuplicate(const KibouList &list, int col, int row);

// The warnings of the code cells.
QString CodeWarningText(int kind);
QString CodeWarningTitle();
QString DuplicateWarningText();
QString DuplicateWarningTitle();

// What storing a cell found.
struct Stored {
    bool stored = false;     // the cell is a code cell and its text went into the record
    bool invalid = false;    // the code is not one of its kind's letters
    bool duplicate = false;  // the kind holds a code twice in this bureau
    int kind = -1;
};
// Stores a cell's text into its element; cells outside the code cells store nothing. Invalid and
// repeated codes are stored as well: the window only warns about them.
Stored StoreCode(KibouList &list, int col, int row, const QString &text);

// The cell after (col, row) when the picker writes a code: the next column, at column 40 the first
// column of the next bureau, at the last cell the same cell.
struct Cell {
    int col = 0;
    int row = 0;
    bool operator==(const Cell &) const = default;
};
Cell NextTarget(int col, int row);

// Keys the window steers while no cell is being edited.
enum class KeyAction {
    None,          // the grid's own handling
    MoveTo,        // to (col, row)
    Stay,          // swallowed, the cell stays
    RatioBox,      // to the second ratio box
    NextDocument,  // open 様式３-５
    CodeTable,     // the code table, with the keyboard
};
struct Steer {
    KeyAction action = KeyAction::None;
    int col = 0;
    int row = 0;
    bool operator==(const Steer &) const = default;
};
Steer SteerKey(int key, bool shiftCtrlAlt, int col, int row);

// A ratio as stored: the plain form of a number ("07" → "7", "5.50" → "5.5"), "" for any other text.
QString RatioText(const QString &text);

}  // namespace KibouGrid
