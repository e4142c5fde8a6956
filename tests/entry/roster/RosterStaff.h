#pragma once

#include "data/RecordSet.h"

#include <QString>

namespace rostertest {

// n staff named by their staff numbers "1", "2", … (family names 氏1, 氏2, …) in display order.
inline void FillStaff(int n)
{
    gMeiboList = QList<MeiboRecord>(n);
    gMeiboOrder.clear();
    for (int i = 0; i < n; ++i) {
        gMeiboList[i].SyokuinNo = QString::number(i + 1);
        gMeiboList[i].Name[0] = QStringLiteral("氏%1").arg(i + 1);
        gMeiboOrder.append(i);
    }
    gMeiboCount = n;
}

}  // namespace rostertest
