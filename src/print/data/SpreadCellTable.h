#pragma once

#include <QString>
#include <optional>
#include <vector>

// The texts of the special-input sheet's cells, by column and row, kept for printing. The sheet
// window writes it; data fields of the special-input group read it through a cell reference.
// Columns hold no texts until one is written, so a sheet of 32767 × 256 empty cells costs nothing.
class SpreadCellTable {
public:
    static constexpr int kMaxRows = 32767;
    static constexpr int kMaxCols = 256;

    SpreadCellTable() = default;
    SpreadCellTable(int rows, int cols) { reset(rows, cols); }

    // An empty sheet of that size (held to 1..32767 rows and 1..256 columns).
    void reset(int rows, int cols);
    // A new size keeping every text whose cell still exists.
    void reshape(int rows, int cols);

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }

    // The text of a cell, column and row from 1 (column A = 1); "" outside the sheet.
    QString text(int col, int row) const;
    // Ignored outside the sheet.
    void setText(int col, int row, const QString &text);

    // The 0-based index of the last row of a column (from 1) that holds a text, −1 when none does or
    // the column is outside the sheet.
    int lastFilledRow(int col) const;

private:
    int m_rows = 500;
    int m_cols = 30;
    std::vector<std::vector<QString>> m_columns = std::vector<std::vector<QString>>(30);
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
