#include "entry/roster/BetuSheet.h"

#include "data/Records.h"
#include "entry/roster/mdlMeiboGrid.h"
#include "shell/basInputDate.h"

namespace BetuSheet {

namespace {

QString *cellOf(BetuData &b, int col, int row)
{
    if (row < FirstRow || row > LastRow)
        return nullptr;
    const size_t i = size_t(row - FirstRow);
    switch (col) {
    case 1: return &b.Bukyoku[i];
    case 2: return &b.Kosyu[i];
    case DateCol: return &b.NinteiDate[i];
    case CodeCol: return &b.GyosyaCode[i];
    default: return nullptr;
    }
}

}  // namespace

QString NameShown(const BetuData &b, const HenkouData &h)
{
    return b.ShinseiName.isEmpty() ? h.CorpName : b.ShinseiName;
}

QString CellText(const BetuData &b, int col, int row)
{
    const QString *cell = cellOf(const_cast<BetuData &>(b), col, row);
    return cell ? *cell : QString();
}

QString StoreCell(BetuData &b, int col, int row, const QString &text)
{
    QString *cell = cellOf(b, col, row);
    if (!cell)
        return text;
    *cell = col == DateCol ? mdlMeiboGrid::ShortEraDate(text, false) : text;
    return *cell;
}

bool Takes(int col, const QString &text)
{
    if (col == CodeCol)
        return text.size() <= CodeLimit;
    return col != DateCol || text.isEmpty() || !mdlMeiboGrid::ShortEraDate(text, false).isEmpty();
}

bool HoldsValue(int col) { return col == DateCol || col == CodeCol; }

bool TakesCharacter(int col, QChar c) { return col != CodeCol || c < QChar(0xFF01) || c > QChar(0xFF5E); }

QString LeaveCell(BetuData &b, int col, int row, const QString &text)
{
    QString *cell = cellOf(b, col, row);
    if (!cell)
        return text;
    if (col == DateCol && !basInputDate::IsDate(text)) {
        cell->clear();
        return QString();
    }
    if (col == CodeCol && text.size() > CodeLimit) {
        *cell = text.left(CodeLimit);
        return *cell;
    }
    return text;
}

QString DialogDate(const QDate &date)
{
    const basInputDate::Era *era = basInputDate::EraOfDate(date);
    if (!era)
        return QString();
    return era->name + QString::number(basInputDate::EraYearOf(date)) + QStringLiteral("年") +
           QString::number(date.month()) + QStringLiteral("月") + QString::number(date.day()) + QStringLiteral("日");
}

}  // namespace BetuSheet
