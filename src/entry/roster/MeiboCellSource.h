#pragma once

#include "data/RecordSet.h"
#include "platform/grid/CellSource.h"

#include <QList>
#include <QString>
#include <array>
#include <utility>

// The staff roster's grid reads its cells straight from the staff records: row 1 holds the
// captions, and data row r shows the record at display position r - 1 (or, while a classification
// filter holds, the record at the display position that item r - 2 of lstID names). Nothing is
// copied, so the grid never disagrees with the records.
//
// Writing a cell is the column's store: the text goes into the record by the column's rule, and the
// cell then shows the stored value. A row without a record, the caption row and column 20 take
// nothing. The grid's row and column moves are notices only: the roster moves its records itself.
class MeiboCellSource : public platform::grid::CellSource {
public:
    explicit MeiboCellSource(RecordSet &set = gRecordSet);

    // The record index shown in a grid row; -1 for the caption row, the headers and the rows beyond
    // the view.
    int RecordOfRow(int row) const;
    // The display position (1-based) shown in a grid row; 0 when none.
    int PositionOfRow(int row) const;

    // Every member in display order.
    void ShowAll();
    // Only the members at these display positions (1-based), in this order.
    void ShowPositions(const QList<int> &positions);
    bool Filtered() const { return m_filtered; }
    // The display positions shown by the filtered view, row 2 first.
    const QList<int> &lstID() const { return m_lstID; }
    // Data rows that show a member.
    int ShownRows() const;

    void setCaption(int col, const QString &caption);

    // Runs the column's store on the cell; true when the record's value changed by it.
    bool Store(int col, int row, const QString &text);
    // Whether any store changed a record since the last call; clears the mark. A cell stored with
    // what it already holds (leaving a cell, closing the window) is no change.
    bool TakeChanged() { return std::exchange(m_changed, false); }

    QString text(int col, int row) const override;
    void setText(int col, int row, const QString &text) override;
    void setShape(int cols, int rows) override {}
    void insertRows(int row, int count) override {}
    void removeRows(int row, int count) override {}
    void insertCols(int col, int count) override {}
    void removeCols(int col, int count) override {}
    void permuteRows(int firstRow, const std::vector<int> &order, int firstCol, int lastCol) override {}

private:
    RecordSet &m_set;
    std::array<QString, 65> m_captions;
    bool m_filtered = false;
    QList<int> m_lstID;
    bool m_changed = false;
};
