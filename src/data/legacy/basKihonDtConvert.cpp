#include "data/legacy/basKihonDtConvert.h"

namespace basKihonDtConvert {

void Kihon2000To2002(OldRecords &old)
{
    const KihonData2000 &a = old.Kihon2000;
    KihonData2002 &b = old.Kihon2002;
    b.KessanKi = a.KessanKi;
    for (size_t i = 0; i < 4; ++i)
        b.Dates[i] = a.Dates[i];
    b.ApfHead = a.ApfHead;
    b.CorpName = a.CorpName;
    b.CorpKana = a.CorpKana;
    // The 2000 edition had no separate prefecture: it stays part of the first line.
    b.Address[1] = a.Address[0];
    b.Address[2] = a.Address[1];
    b.ApfTitle = a.ApfTitle;
    b.ApfName = a.ApfName;
    b.ApfKana = a.ApfKana;
    b.ChSection = a.ChSection;
    b.ChName = a.ChName;
    b.ChKana = a.ChKana;
    b.Tel = a.Tel;
    b.Fax = a.Fax;
}

void Kihon2002To2000(OldRecords &old)
{
    const KihonData2002 &b = old.Kihon2002;
    KihonData2000 &a = old.Kihon2000;
    a.KessanKi = b.KessanKi;
    for (size_t i = 0; i < 4; ++i)
        a.Dates[i] = b.Dates[i];
    a.ApfHead = b.ApfHead;
    a.CorpName = b.CorpName;
    a.CorpKana = b.CorpKana;
    a.Address[0] = b.Address[0] + b.Address[1];
    a.Address[1] = b.Address[2];
    a.ApfTitle = b.ApfTitle;
    a.ApfName = b.ApfName;
    a.ApfKana = b.ApfKana;
    a.ChSection = b.ChSection;
    a.ChName = b.ChName;
    a.ChKana = b.ChKana;
    a.Tel = b.Tel;
    a.Fax = b.Fax;
}

void KessankiFromKihon(RecordSet &set)
{
    const KihonData &k = set.gKihonData;
    KessankiData &p = set.gKessankiData;
    p.KiNo[0] = k.KessanKi;
    p.KessanFrom[0] = k.Dates[0];
    p.KessanTo[0] = k.Dates[1];
    p.RiekiDate[0] = k.Dates[3];
    for (size_t i = 1; i <= 2; ++i) {
        p.KiNo[i].clear();
        p.KessanFrom[i].clear();
        p.KessanTo[i].clear();
        p.RiekiDate[i].clear();
    }
}

}  // namespace basKihonDtConvert
