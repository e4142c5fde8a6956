#include "data/legacy/basShokuinOld.h"

#include "data/basShokuin.h"
#include "data/legacy/basDtConvert.h"

namespace basShokuin {

namespace {

// The '98 and 2000 flags, in order, set these classification slots.
constexpr std::array<size_t, 6> kFlagSlots = {0, 2, 4, 5, 6, 7};

// Fields 1-22 between layouts that differ only in the number of classification flags.
template <class To, class From>
void copyMeiboBase(To &t, const From &f)
{
    t.SyokuinNo = f.SyokuinNo;
    t.Name = f.Name;
    t.BirthDate = f.BirthDate;
    t.SaiyoDate = f.SaiyoDate;
    t.SikakuCode = f.SikakuCode;
    t.SikakuNo = f.SikakuNo;
    t.Sex = f.Sex;
    t.GyosyuCode = f.GyosyuCode;
    t.Title = f.Title;
    t.School = f.School;
    t.Gakka = f.Gakka;
    t.MenkyoName = f.MenkyoName;
    t.MenkyoDate = f.MenkyoDate;
    t.Keireki = f.Keireki;
    t.Keiken = f.Keiken;
    t.Syokusyu = f.Syokusyu;
    t.Biko = f.Biko;
    for (size_t i = 0; i < std::min(t.Bunrui.size(), f.Bunrui.size()); ++i)
        t.Bunrui[i] = f.Bunrui[i];
    t.Jokin = f.Jokin;
    t.Eigyosyo = f.Eigyosyo;
    t.Address = f.Address;
    t.Other = f.Other;
}

qint16 asInteger(qint32 code)
{
    return code < -32768 || code > 32767 ? 0 : qint16(code);
}

}  // namespace

MeiboRecord Meibo2000ToCurrent(const MeiboRecord2000 &a)
{
    MeiboRecord m;
    m.SyokuinNo = a.SyokuinNo;
    m.Name[0] = a.Name[0];
    m.Name[1] = a.Name[1];
    m.Name[2] = a.Kana[0];
    m.Name[3] = a.Kana[1];
    m.BirthDate = basDtConvert::ShortEraFormat(a.BirthDate);
    m.SaiyoDate = basDtConvert::ShortEraFormat(a.SaiyoDate);
    for (size_t i = 0; i < 10; ++i)
        m.SikakuCode[i] = a.Codes[i];
    m.GyosyuCode[0] = a.Codes[10];
    m.GyosyuCode[1] = a.Codes[11];
    m.SikakuNo = a.SikakuNo;
    m.Sex = a.Sex;
    m.Title = a.Title;
    m.School = a.School;
    m.Gakka = a.Gakka;
    m.MenkyoName = a.MenkyoName;
    for (size_t i = 0; i < 5; ++i)
        m.MenkyoDate[i] = basDtConvert::ShortEraFormat(a.MenkyoDate[i]);
    m.Keireki = a.Keireki;
    m.Keiken = a.Keiken;
    m.Syokusyu = a.Syokusyu;
    m.Biko = a.Biko;
    for (size_t k = 0; k < kFlagSlots.size(); ++k)
        m.Bunrui[kFlagSlots[k]] = a.Flags[k] != 0 ? QStringLiteral("○") : QString();
    for (size_t i = 0; i < 10; ++i)
        m.Other[i] = a.Other[i];
    return m;
}

void Meibo2000ToCurrent(const OldRecords &old, RecordSet &set)
{
    set.gMeiboList.clear();
    set.gMeiboList.reserve(old.Meibo2000.size());
    for (const MeiboRecord2000 &a : old.Meibo2000)
        set.gMeiboList.append(Meibo2000ToCurrent(a));
    set.gMeiboCount = qint32(set.gMeiboList.size());
    set.gMeiboOrder.clear();
    for (int i = 0; i < set.gMeiboCount; ++i)
        set.gMeiboOrder.append(i);
}

void MeiboTo2000(OldRecords &old, const RecordSet &set)
{
    old.Meibo2000.clear();
    old.Meibo2000.reserve(set.gMeiboList.size());
    for (const MeiboRecord &m : set.gMeiboList) {
        MeiboRecord2000 a;
        a.SyokuinNo = m.SyokuinNo;
        a.Name = {m.Name[0], m.Name[1]};
        a.Kana = {m.Name[2], m.Name[3]};
        a.BirthDate = basDtConvert::ShortEraFormat(m.BirthDate);
        a.SaiyoDate = basDtConvert::ShortEraFormat(m.SaiyoDate);
        for (size_t i = 0; i < 10; ++i)
            a.Codes[i] = asInteger(m.SikakuCode[i]);
        a.Codes[10] = asInteger(m.GyosyuCode[0]);
        a.Codes[11] = asInteger(m.GyosyuCode[1]);
        a.SikakuNo = m.SikakuNo;
        a.Sex = m.Sex;
        a.Title = m.Title;
        a.School = m.School;
        a.Gakka = m.Gakka;
        a.MenkyoName = m.MenkyoName;
        for (size_t i = 0; i < 5; ++i)
            a.MenkyoDate[i] = basDtConvert::ShortEraFormat(m.MenkyoDate[i]);
        a.Keireki = m.Keireki;
        a.Keiken = m.Keiken;
        a.Syokusyu = m.Syokusyu;
        a.Biko = m.Biko;
        for (size_t k = 0; k < kFlagSlots.size(); ++k)
            a.Flags[k] = m.Bunrui[kFlagSlots[k]] == QStringLiteral("○") ? vbTrue : vbFalse;
        for (size_t i = 0; i < 10; ++i)
            a.Other[i] = m.Other[i];
        old.Meibo2000.append(a);
    }
}

MeiboRecord2005 Meibo2002To2005(const MeiboRecord2002 &a)
{
    MeiboRecord2005 b;
    copyMeiboBase(b, a);
    return b;
}

void Meibo2002To2005(OldRecords &old)
{
    old.Meibo2005.clear();
    old.Meibo2005.reserve(old.Meibo2002.size());
    for (const MeiboRecord2002 &a : old.Meibo2002)
        old.Meibo2005.append(Meibo2002To2005(a));
}

void MeiboTo2005(OldRecords &old, const RecordSet &set)
{
    old.Meibo2005 = MeiboTo2005(set.gMeiboList);
}

void MeiboTo2002(OldRecords &old)
{
    old.Meibo2002.clear();
    old.Meibo2002.reserve(old.Meibo2005.size());
    for (const MeiboRecord2005 &b : old.Meibo2005) {
        MeiboRecord2002 a;
        copyMeiboBase(a, b);
        old.Meibo2002.append(a);
    }
}

}  // namespace basShokuin
