#pragma once

// A document with a roster of 10,000 staff and every text filled (a data file of about 17 MB), for
// the benchmarks.

#include "data/RecordSet.h"
#include "data/mdlInitialize.h"

#include <type_traits>

namespace bigroster {

template <class T>
void fillTexts(T &rec, int &n)
{
    if constexpr (std::is_same_v<T, QString>) {
        rec = QStringLiteral("東京都千代田区霞が関%1").arg(++n);
    } else if constexpr (Record<T>) {
        fields(rec, [&n](const char *, auto &field) { fillTexts(field, n); });
    } else if constexpr (requires { rec.size(); rec[0]; }) {
        for (auto &e : rec)
            fillTexts(e, n);
    }
}

// The roster is shown in reverse order, so that a save has to rearrange it.
inline void Fill(RecordSet &set)
{
    mdlInitialize::InitAllData(set);
    set.gMeiboList = QList<MeiboRecord>(10000);
    int n = 0;
    for (MeiboRecord &m : set.gMeiboList)
        fillTexts(m, n);
    set.gMeiboCount = 10000;
    set.gMeiboOrder.clear();
    for (int i = 0; i < 10000; ++i)
        set.gMeiboOrder.append(9999 - i);
}

}  // namespace bigroster
