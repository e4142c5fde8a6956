#pragma once

#include "platform/grid/SparseCells.h"

#include <QString>
#include <functional>
#include <optional>

// The texts of the special-input sheet's cells, by column and row, kept for printing. The sheet
// window's grid reads and writes its texts here, so that grid and table are one; data fields of the
// special-input group read it through a cell reference. Only rows that hold a text cost memory, so an
// empty sheet of 32767 × 256 cells costs one pointer a row.
class SpreadCellTable {
public:
    static constexpr int kMaxRows = 32767;
    static constexpr int kMaxCols = 256;

    SpreadCellTable() : SpreadCellTable(500, 30) {}
    SpreadCellTable(int rows, int cols) { reset(rows, cols); }

    // An empty sheet of that size (held to 1..32767 rows and 1..256 columns).
    void reset(int rows, int cols);
    // A new size keeping every text whose cell still exists.
    void reshape(int rows, int cols);

    int rows() const { return m_cells.rows(); }
    int cols() const { return m_cells.cols(); }

    // The text of a cell, column and row from 1 (column A = 1); "" outside the sheet.
    QString text(int col, int row) const;
    bool hasText(int col, int row) const { return m_cells.hasText(col, row); }
    // Ignored outside the sheet.
    void setText(int col, int row, const QString &text);
    // Empties the cells of a block (clipped to the sheet).
    void clear(int col1, int row1, int col2, int row2);
    // Every non-empty cell, row by row and within a row by column.
    void forEachText(const std::function<void(int col, int row, const QString &text)> &visit) const;

    // The shifts of the sheet's row and column commands. Inserting puts count empty rows (columns)
    // at first, which may be one past the end to append; the rows from first on move down and the
    // sheet grows, never beyond its limit. Removing takes count rows (columns) from first out; the
    // rows below move up, the sheet shrinks, and at least one row (column) stays. Each returns how
    // many rows (columns) it inserted or removed; 0 for a position outside the sheet.
    int insertRows(int first, int count);
    int removeRows(int first, int count);
    int insertCols(int first, int count);
    int removeCols(int first, int count);

    // The 0-based index of the last row of a column (from 1) that holds a text, −1 when none does or
    // the column is outside the sheet.
    int lastFilledRow(int col) const;

private:
    int insertLines(bool rowLines, int first, int count);
    int removeLines(bool rowLines, int first, int count);

    platform::grid::SparseCells m_cells;
};

// A cell reference of a data field: column letters, a row, and optionally "P" and a row step per
// page ("A1", "AB12P20"). Letters of either case; the row may be 0, when only later pages print a
// cell.
struct SpreadCellRef {
    int col = 0;   // A = 1, Z = 26, AA = 27
    int row = 0;   // the row on page 1 (0: none)
    int step = 0;  // rows added per page; 0 without "P"
    bool hasStep = false;

    static std::optional<SpreadCellRef> parse(const QString &text);
    // The row printed on a page (from 1), or nothing when it cannot be a row.
    std::optional<int> rowOnPage(int page) const;
};

// The cell table of the running program.
extern SpreadCellTable gSpreadCells;
