#pragma once

#include "platform/grid/CellFormat.h"
#include "platform/grid/SpanIndex.h"

#include <QHash>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Sizes, formats and merged cells of a grid, apart from its texts. Column widths and row heights are
// twips; -1 means the grid's default, and a column width of 0 hides the column.
//
// A cell's format is found in this order: the cell's own, its row's, its column's, the sheet's.
// Equal formats are stored once, so giving 10,000 rows the same cell kind costs one format and one
// number per cell at most. Setting a format on a block leaves every cell of the block with the
// change applied on top of what it had, whatever level the cell's format came from.
namespace platform::grid {

// A block of cells; -1 in a column (row) pair stands for every column (row).
struct Block {
    int col1 = 0, row1 = 0, col2 = 0, row2 = 0;
    bool wholeRows() const { return col1 == -1; }
    bool wholeCols() const { return row1 == -1; }
    bool operator==(const Block &) const = default;
};

struct Span {
    int col = 0, row = 0, cols = 1, rows = 1;
    bool contains(int c, int r) const { return c >= col && c < col + cols && r >= row && r < row + rows; }
    bool operator==(const Span &) const = default;
};

class GridLayout {
public:
    using FormatChange = std::function<void(CellFormat &)>;

    // The largest width or height a column or row takes (100 inches); larger sizes are cut to it, so
    // that no sum of sizes overflows and every grid can be stored and read back.
    static constexpr int kMaxSizeTwips = 144000;

    GridLayout(int cols = 0, int rows = 0);

    void setShape(int cols, int rows);
    int cols() const { return m_cols; }
    int rows() const { return m_rows; }

    int defaultColWidth() const { return m_defaultColWidth; }
    int defaultRowHeight() const { return m_defaultRowHeight; }
    void setDefaultColWidth(int twips);
    void setDefaultRowHeight(int twips);
    int colWidth(int col) const;
    int rowHeight(int row) const;
    void setColWidth(int col, int twips);
    void setRowHeight(int row, int twips);
    bool colHidden(int col) const { return colWidth(col) == 0; }
    bool rowHidden(int row) const;
    void setRowHidden(int row, bool hidden);
    // The size as set, -1 where the column (row) follows the default; the hidden flag alone (rowHidden
    // also counts a height of 0). For storing a grid.
    int ownColWidth(int col) const;
    int ownRowHeight(int row) const;
    bool rowHiddenFlag(int row) const;

    const CellFormat &format(int col, int row) const;
    // Applies `change` to every cell of the block (-1 for whole rows or columns, both -1 for the sheet).
    void changeFormat(const Block &block, const FormatChange &change);
    void setFormat(const Block &block, const CellFormat &format);
    // Back to the plain text cell.
    void clearFormats(const Block &block);
    // Number of distinct formats in use (memory check in tests and the benchmark).
    int formatCount() const { return int(m_pool.size()); }

    // The formats as they are set, level by level, for writing a grid to a file: setting them back in
    // this order (sheet, columns, rows, cells) through changeFormat gives every cell its format again.
    const CellFormat &sheetFormat() const { return m_pool[size_t(m_defaultFmt)]; }
    const CellFormat *colFormat(int col) const;  // nullptr when the column has none of its own
    const CellFormat *rowFormat(int row) const;
    void forEachCellFormat(const std::function<void(int col, int row, const CellFormat &)> &visit) const;
    // Reading a stored grid back: a format put at one level as it was stored, the other levels left
    // as they are (changeFormat would carry a row's format into the cells of formatted columns).
    void putSheetFormat(const CellFormat &format);
    void putColFormat(int col, const CellFormat &format);
    void putRowFormat(int row, const CellFormat &format);
    void putCellFormat(int col, int row, const CellFormat &format);

    // A span that overlaps spans added before takes their place: they are removed. Spans reaching
    // into the headers, of one cell or of no cells are refused.
    void addSpan(const Span &span);
    void removeSpan(int col, int row);
    const Span *spanAt(int col, int row) const;
    // In no particular order.
    const std::vector<Span> &spans() const { return m_spans; }
    // Tiles and spans the span index has looked at so far: what adding and finding spans cost.
    qint64 spanIndexVisits() const { return m_spanIndex.visits(); }

    void insertRows(int row, int count);
    void removeRows(int row, int count);
    void insertCols(int col, int count);
    void removeCols(int col, int count);
    void permuteRows(int firstRow, const std::vector<int> &order);

private:
    using CellFormats = std::vector<std::pair<int, int>>;  // column, format id; sorted by column
    struct RowInfo {
        int height = -1;
        bool hidden = false;
        int fmt = -1;
        std::unique_ptr<CellFormats> cells;
    };
    struct ColInfo {
        int width = -1;
        int fmt = -1;
    };

    int intern(const CellFormat &format);
    int cellFormatId(int col, int row) const;  // -1 when the cell has none of its own
    void setCellFormatId(int col, int row, int id);
    int effectiveId(int col, int row) const;
    void changeCells(int col1, int row1, int col2, int row2, const FormatChange &change);

    int m_cols = 0;
    int m_rows = 0;
    int m_defaultColWidth = 960;
    int m_defaultRowHeight = 270;
    int m_defaultFmt = 0;
    std::vector<CellFormat> m_pool;
    QHash<QByteArray, int> m_poolIndex;
    std::vector<ColInfo> m_colInfo;  // index 0..cols
    std::vector<RowInfo> m_rowInfo;  // index 0..rows

    bool spanInside(const Span &s) const;
    void ensureSpanIndex() const;
    void spansMoved() { m_spanIndexBuilt = false; }
    // Removes one span in constant time: the last span takes its place.
    void dropSpan(int id);

    std::vector<Span> m_spans;
    // Built when spans are first added or looked for, and again after rows or columns moved them.
    mutable SpanIndex m_spanIndex;
    mutable bool m_spanIndexBuilt = false;
    std::vector<int> m_spansCovered;  // kept between spans added, to spare an allocation each time
};

}  // namespace platform::grid
