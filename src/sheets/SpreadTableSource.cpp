#include "sheets/SpreadTableSource.h"

#include "print/data/SpreadCellTable.h"
#include "sheets/basSpread.h"

QString SpreadTableSource::text(int col, int row) const { return gSpreadCells.text(col, row); }

void SpreadTableSource::setText(int col, int row, const QString &text) { gSpreadCells.setText(col, row, text); }

bool SpreadTableSource::hasText(int col, int row) const { return gSpreadCells.hasText(col, row); }

void SpreadTableSource::setShape(int cols, int rows)
{
    if (cols != gSpreadCells.cols() || rows != gSpreadCells.rows())
        basSpread::ReshapeSheet(rows, cols);
}

void SpreadTableSource::clearBlock(int col1, int row1, int col2, int row2)
{
    gSpreadCells.clear(col1, row1, col2, row2);
}

void SpreadTableSource::forEachText(int cols, int rows,
                                    const std::function<void(int, int, const QString &)> &visit) const
{
    gSpreadCells.forEachText([&](int col, int row, const QString &text) {
        if (col <= cols && row <= rows)
            visit(col, row, text);
    });
}
