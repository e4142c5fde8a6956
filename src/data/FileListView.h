#pragma once

#include <QTreeWidget>

struct StoredValue;

// The report list of the program's file dialogs. Its columns have default widths in twips and keep
// the user's widths in a setting (the widths in twips joined by ","); a click on a column header
// sorts by that column, every click toggling the order; it remembers whether the last mouse release
// was over a row, so a double click on empty space opens nothing.
class FileListView : public QTreeWidget {
    Q_OBJECT
public:
    struct Column {
        QString title;
        int twips;
    };
    FileListView(const QList<Column> &columns, const StoredValue &widthSetting, QWidget *parent = nullptr);

    // Builds the columns with the stored widths (the defaults when nothing is stored; a part that is
    // missing or not a number leaves that column at the list's own default width).
    void InitListColumns();
    // Writes the current widths back to the setting.
    void SaveColumnWidths() const;

    // Sorts by the first column, ascending; the next header click sorts descending.
    void SortByFirstColumn();
    // The texts of the first column of every row.
    QStringList names() const;
    QTreeWidgetItem *selectedRow() const;
    // Selects the first row (nothing when there is none).
    void selectFirst();

    bool lastReleaseOnItem() const { return m_releasedOnItem; }

    // One row: texts in column order, the icon of the first column.
    QTreeWidgetItem *addRow(const QStringList &texts, const QIcon &icon);

    double twipsPerPixel() const;

signals:
    // A double click whose last release was over a row.
    void rowDoubleClicked();
    void deletePressed();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void headerClicked(int column);

    QList<Column> m_columns;
    const StoredValue &m_widthSetting;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    bool m_releasedOnItem = false;
};
