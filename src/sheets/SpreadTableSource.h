#pragma once

#include "platform/grid/CellSource.h"

// The sheet grid's texts are the cell table's: the grid reads and writes gSpreadCells through this
// source, so there is no second copy that could drift from what prints.
//
// The row and column commands shift the table first (basSpread) and then tell the grid, so the grid's
// row and column calls are notices here and move nothing again. A new shape that the grid takes (a
// loaded file, the options dialog) reshapes the table when it differs.
class SpreadTableSource : public platform::grid::CellSource {
public:
    QString text(int col, int row) const override;
    void setText(int col, int row, const QString &text) override;
    bool hasText(int col, int row) const override;

    void setShape(int cols, int rows) override;
    void insertRows(int, int) override {}
    void removeRows(int, int) override {}
    void insertCols(int, int) override {}
    void removeCols(int, int) override {}
    void permuteRows(int, const std::vector<int> &, int, int) override {}
    void clearBlock(int col1, int row1, int col2, int row2) override;
    void forEachText(int cols, int rows,
                     const std::function<void(int col, int row, const QString &text)> &visit) const override;
};
