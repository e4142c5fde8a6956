#include "entry/roster/MeiboCellSource.h"

#include "data/basShokuin.h"
#include "entry/roster/mdlMeiboGrid.h"

using namespace mdlMeiboGrid;

MeiboCellSource::MeiboCellSource(RecordSet &set) : m_set(set) {}

int MeiboCellSource::PositionOfRow(int row) const
{
    if (row < FirstDataRow)
        return 0;
    const int i = row - FirstDataRow;
    const int p = m_filtered ? m_lstID.value(i, 0) : i + 1;
    return p >= 1 && p <= m_set.gMeiboOrder.size() ? p : 0;
}

int MeiboCellSource::RecordOfRow(int row) const
{
    const int p = PositionOfRow(row);
    if (p == 0)
        return -1;
    const int rec = m_set.gMeiboOrder[p - 1];
    return rec >= 0 && rec < m_set.gMeiboList.size() ? rec : -1;
}

void MeiboCellSource::ShowAll()
{
    m_filtered = false;
    m_lstID.clear();
}

void MeiboCellSource::ShowPositions(const QList<int> &positions)
{
    m_filtered = true;
    m_lstID = positions;
}

int MeiboCellSource::ShownRows() const { return m_filtered ? int(m_lstID.size()) : int(m_set.gMeiboOrder.size()); }

void MeiboCellSource::setCaption(int col, const QString &caption)
{
    if (col >= 1 && col <= ColCount)
        m_captions[size_t(col)] = caption;
}

bool MeiboCellSource::Store(int col, int row, const QString &text)
{
    const int rec = RecordOfRow(row);
    if (rec < 0)
        return false;
    MeiboRecord &record = m_set.gMeiboList[rec];
    const MeiboRecord before = record;
    if (!StoreCell(record, col, text) || record == before)
        return false;
    m_changed = true;
    return true;
}

QString MeiboCellSource::text(int col, int row) const
{
    if (col < 1 || col > ColCount)
        return QString();
    if (row == CaptionRow)
        return m_captions[size_t(col)];
    const int rec = RecordOfRow(row);
    if (rec < 0)
        return QString();
    const bool sennin = col == ColSennin && basShokuin::HasSenninData(m_set, rec);
    return CellText(m_set.gMeiboList[rec], col, sennin);
}

void MeiboCellSource::setText(int col, int row, const QString &text) { Store(col, row, text); }
