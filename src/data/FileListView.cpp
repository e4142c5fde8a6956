#include "data/FileListView.h"

#include "platform/Twips.h"
#include "shell/MdlRegistory.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>

namespace {

// Rows compare by text without regard to letter case, as the file system of the files' home does.
class Row : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

}  // namespace

FileListView::FileListView(const QList<Column> &columns, const StoredValue &widthSetting, QWidget *parent)
    : QTreeWidget(parent), m_columns(columns), m_widthSetting(widthSetting)
{
    setObjectName(QStringLiteral("lvFile"));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, &FileListView::headerClicked);
    InitListColumns();
}

double FileListView::twipsPerPixel() const
{
    return platform::twips::perPixel(logicalDpiX() > 0 ? logicalDpiX() : 96);
}

void FileListView::InitListColumns()
{
    QStringList titles;
    for (const Column &c : std::as_const(m_columns))
        titles << c.title;
    setColumnCount(int(titles.size()));
    setHeaderLabels(titles);

    const QString stored = MdlRegistory::Read(m_widthSetting);
    const QStringList parts = stored.split(u',');
    for (int i = 0; i < m_columns.size(); ++i) {
        int twips = m_columns[i].twips;
        if (!stored.isEmpty()) {
            bool ok = false;
            const double value = i < parts.size() ? parts[i].trimmed().toDouble(&ok) : 0;
            twips = ok && value >= 0 && value < 1e7 ? int(std::lround(value)) : -1;
        }
        if (twips >= 0)
            setColumnWidth(i, int(std::lround(twips / twipsPerPixel())));
        else
            setColumnWidth(i, header()->defaultSectionSize());
    }
}

void FileListView::SaveColumnWidths() const
{
    QStringList widths;
    for (int i = 0; i < columnCount(); ++i)
        widths << QString::number(std::lround(columnWidth(i) * twipsPerPixel()));
    MdlRegistory::Write(m_widthSetting, widths.join(u','));
}

void FileListView::SortByFirstColumn()
{
    m_order = Qt::AscendingOrder;
    sortItems(0, m_order);
    header()->setSortIndicatorShown(false);
}

void FileListView::headerClicked(int column)
{
    m_order = m_order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sortItems(column, m_order);
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(column, m_order);
}

QStringList FileListView::names() const
{
    QStringList out;
    for (int i = 0; i < topLevelItemCount(); ++i)
        out << topLevelItem(i)->text(0);
    return out;
}

QTreeWidgetItem *FileListView::selectedRow() const
{
    const QList<QTreeWidgetItem *> items = selectedItems();
    return items.isEmpty() ? nullptr : items.constFirst();
}

void FileListView::selectFirst()
{
    if (QTreeWidgetItem *first = topLevelItem(0)) {
        setCurrentItem(first);
        first->setSelected(true);
    }
}

QTreeWidgetItem *FileListView::addRow(const QStringList &texts, const QIcon &icon)
{
    auto *row = new Row(this, texts);
    row->setIcon(0, icon);
    return row;
}

void FileListView::mouseReleaseEvent(QMouseEvent *event)
{
    m_releasedOnItem = itemAt(event->position().toPoint()) != nullptr;
    QTreeWidget::mouseReleaseEvent(event);
}

void FileListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    if (m_releasedOnItem)
        emit rowDoubleClicked();
}

void FileListView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        emit deletePressed();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}
