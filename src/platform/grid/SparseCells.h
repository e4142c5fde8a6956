#pragma once

#include "platform/grid/CellSource.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The grid's own text store: one slot per row, and a row holds only its non-empty cells, sorted by
// column. An empty sheet of 32,767 rows costs one pointer per row; inserting, deleting and sorting
// rows move row pointers, not texts.
namespace platform::grid {

class SparseCells : public CellSource {
public:
    SparseCells(int cols = 0, int rows = 0);

    QString text(int col, int row) const override;
    void setText(int col, int row, const QString &text) override;
    bool hasText(int col, int row) const override;

    void setShape(int cols, int rows) override;
    void insertRows(int row, int count) override;
    void removeRows(int row, int count) override;
    void insertCols(int col, int count) override;
    void removeCols(int col, int count) override;
    void permuteRows(int firstRow, const std::vector<int> &order, int firstCol, int lastCol) override;
    void clearBlock(int col1, int row1, int col2, int row2) override;
    void forEachText(int cols, int rows,
                     const std::function<void(int col, int row, const QString &text)> &visit) const override;

    int cols() const { return m_cols; }
    int rows() const { return m_rows; }
    // Number of non-empty cells (for tests and the benchmark).
    qsizetype filledCells() const;
    // Every non-empty cell, row by row and within a row by column: what a file of the sheet holds.
    void forEachCell(const std::function<void(int col, int row, const QString &text)> &visit) const;

private:
    using Row = std::vector<std::pair<int, QString>>;
    Row *rowAt(int row) const;
    static void dropColsFrom(Row &r, int col);

    int m_cols = 0;
    int m_rows = 0;
    std::vector<std::unique_ptr<Row>> m_data;  // index row - 1
};

}  // namespace platform::grid
