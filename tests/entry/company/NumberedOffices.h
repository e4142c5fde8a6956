#pragma once

#include "data/RecordSet.h"

#include <QStringList>

namespace companytest {

// n offices named by their position (営業所1 …), each holding the first work type with its position as
// sales area, so a test sees where each office went after a row command.
inline void numberedOffices(int n)
{
    gEigyoList = QList<EigyoData>(n);
    gEigyoHeaderData.Count = qint16(n);
    for (int k = 0; k < n; ++k) {
        gEigyoList[k].No = QString::number(k + 1);
        gEigyoList[k].Name = QStringLiteral("営業所%1").arg(k + 1);
        gEigyoList[k].GyosyuKuiki(0, 0) = QStringLiteral("○");
        gEigyoList[k].GyosyuKuiki(0, 1) = QStringLiteral("%1").arg(k + 1, 2, 10, QLatin1Char('0'));
    }
}

inline QStringList officeNames()
{
    QStringList n;
    for (const EigyoData &o : gEigyoList)
        n << o.Name;
    return n;
}

}  // namespace companytest
