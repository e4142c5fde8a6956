#include "entry/application/NaiyouCodeTable.h"

#include "entry/application/KibouGrid.h"
#include "resources/StringTable.h"

#include <algorithm>

namespace NaiyouCodeTable {

namespace {

constexpr int kFirstWorkId = 400;
constexpr int kFirstLetterId = 440;

// The kinds of each tab, in order.
constexpr int kTabKinds[TabCount][4] = {{0, 1, 2, -1}, {3, 4, 5, 6}, {7, 8, 9, -1}};

// The string id of a kind's first work name: the names follow each other kind by kind.
int firstWorkId(int kind)
{
    int id = kFirstWorkId;
    for (int k = 0; k < kind; ++k)
        id += KibouGrid::KindAt(k).count;
    return id;
}

}  // namespace

QList<Row> Rows(int tab)
{
    QList<Row> rows;
    if (tab < 0 || tab >= TabCount)
        return rows;
    for (int kind : kTabKinds[tab]) {
        if (kind < 0)
            continue;
        const KibouGrid::Kind &k = KibouGrid::KindAt(kind);
        QString name = LoadResString(k.nameId);
        // The long name fits its two-row cell only on two lines.
        if (kind == 2)
            name = name.left(8) + QLatin1Char('\n') + name.right(6);
        for (int i = 0; i < k.count; ++i)
            rows.append({name, LoadResString(kFirstLetterId + i), LoadResString(firstWorkId(kind) + i), kind});
    }
    return rows;
}

QString TabCaption(int tab)
{
    return tab >= 0 && tab < TabCount ? QStringLiteral("工事種別%1").arg(QChar(u'１' + tab)) : QString();
}

int TableHeight(int tab) { return tab == 0 ? 3250 : 3460; }

int KeyTab(int key, bool ctrl, int tab)
{
    if (!ctrl)
        return -1;
    int step = 0;
    if (key == Qt::Key_Tab || key == Qt::Key_PageDown)
        step = 1;
    else if (key == Qt::Key_Backtab || key == Qt::Key_PageUp)
        step = TabCount - 1;
    if (step == 0)
        return -1;
    return (std::clamp(tab, 0, TabCount - 1) + step) % TabCount;
}

}  // namespace NaiyouCodeTable
