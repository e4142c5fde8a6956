#pragma once

#include <QString>
#include <functional>
#include <vector>

// Where a grid reads and writes its cell texts. The grid keeps sizes and formats itself and asks the
// source only for texts, so a window can show its own records through a source of its own instead of
// copying them into the grid. Columns and rows count from 1; row 0 and column 0 (the headers) are
// kept by the grid.
//
// The shape calls follow what the grid does to its rows and columns: a source over records may treat
// them as notices (the window has already reordered its records) while SparseCells moves its texts.
namespace platform::grid {

class CellSource {
public:
    virtual ~CellSource() = default;

    virtual QString text(int col, int row) const = 0;
    virtual void setText(int col, int row, const QString &text) = 0;
    virtual bool hasText(int col, int row) const { return !text(col, row).isEmpty(); }

    // The grid's size changed; cells beyond it are dropped.
    virtual void setShape(int cols, int rows) = 0;
    // Rows from `row` on move down by `count` (the last ones fall off the shape); the new rows are empty.
    virtual void insertRows(int row, int count) = 0;
    // Rows after the removed ones move up; empty rows fill the end.
    virtual void removeRows(int row, int count) = 0;
    virtual void insertCols(int col, int count) = 0;
    virtual void removeCols(int col, int count) = 0;
    // After a sort: row firstRow + i takes what row firstRow + order[i] held, within columns
    // firstCol..lastCol.
    virtual void permuteRows(int firstRow, const std::vector<int> &order, int firstCol, int lastCol) = 0;
    // Empties every cell of the block.
    virtual void clearBlock(int col1, int row1, int col2, int row2);
    // Every non-empty cell of columns 1..cols and rows 1..rows, row by row and within a row by
    // column (what a file of the grid holds). The default asks each cell; stores that know where
    // their texts are visit only those.
    virtual void forEachText(int cols, int rows,
                             const std::function<void(int col, int row, const QString &text)> &visit) const;
};

}  // namespace platform::grid
