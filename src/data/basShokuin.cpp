#include "data/basShokuin.h"

#include <algorithm>
#include <type_traits>

namespace basShokuin {

namespace {

// Copies the fields the two layouts share; Bunrui as far as the shorter one reaches.
template <class To, class From>
void copyCommon(To &to, const From &from)
{
    to.SyokuinNo = from.SyokuinNo;
    to.Name = from.Name;
    to.BirthDate = from.BirthDate;
    to.SaiyoDate = from.SaiyoDate;
    to.SikakuCode = from.SikakuCode;
    to.SikakuNo = from.SikakuNo;
    to.Sex = from.Sex;
    to.GyosyuCode = from.GyosyuCode;
    to.Title = from.Title;
    to.School = from.School;
    to.Gakka = from.Gakka;
    to.MenkyoName = from.MenkyoName;
    to.MenkyoDate = from.MenkyoDate;
    to.Keireki = from.Keireki;
    to.Keiken = from.Keiken;
    to.Syokusyu = from.Syokusyu;
    to.Biko = from.Biko;
    const size_t n = std::min(to.Bunrui.size(), from.Bunrui.size());
    std::copy_n(from.Bunrui.begin(), n, to.Bunrui.begin());
    to.Jokin = from.Jokin;
    to.Eigyosyo = from.Eigyosyo;
    to.Address = from.Address;
    to.Other = from.Other;
    to.SenninClass = from.SenninClass;
    to.SenninClass2 = from.SenninClass2;
    to.SenninCode = from.SenninCode;
}

}  // namespace

MeiboRecord Meibo2005ToCurrent(const MeiboRecord2005 &old)
{
    MeiboRecord m;
    copyCommon(m, old);
    return m;
}

void Meibo2005ToCurrent(const QList<MeiboRecord2005> &oldList, RecordSet &set)
{
    QList<MeiboRecord> list;
    list.reserve(oldList.size());
    for (const MeiboRecord2005 &old : oldList)
        list.append(Meibo2005ToCurrent(old));
    set.gMeiboList = std::move(list);
    set.gMeiboCount = qint32(set.gMeiboList.size());
}

MeiboRecord2005 MeiboTo2005(const MeiboRecord &current)
{
    MeiboRecord2005 m;
    copyCommon(m, current);
    return m;
}

QList<MeiboRecord2005> MeiboTo2005(const QList<MeiboRecord> &list)
{
    QList<MeiboRecord2005> out;
    out.reserve(list.size());
    for (const MeiboRecord &m : list)
        out.append(MeiboTo2005(m));
    return out;
}

bool HasSenninData(const RecordSet &set, int i)
{
    if (i < 0 || i >= set.gMeiboList.size())
        return false;
    const MeiboRecord &m = set.gMeiboList[i];
    for (quint8 c : m.SenninClass)
        if (c != 0)
            return true;
    for (quint8 c : m.SenninClass2)
        if (c != 0)
            return true;
    for (qint16 c : m.SenninCode)
        if (c > 0)
            return true;
    return false;
}

bool HasSenninData(int i)
{
    return HasSenninData(gRecordSet, i);
}

bool HasStaffData(const MeiboRecord &m)
{
    bool found = false;
    fields(m, [&found](const char *, const auto &value) { found = found || HoldsData(value); });
    return found;
}

int PrintedStaffCount(const RecordSet &set)
{
    const qsizetype positions = std::min<qsizetype>(set.gMeiboCount, set.gMeiboOrder.size());
    for (qsizetype p = positions; p > 0; --p) {
        const int index = set.gMeiboOrder[p - 1];
        if (index >= 0 && index < set.gMeiboList.size() && HasStaffData(set.gMeiboList[index]))
            return int(p);
    }
    return 0;
}

}  // namespace basShokuin
