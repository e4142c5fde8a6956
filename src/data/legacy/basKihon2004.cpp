#include "data/legacy/basKihon2004.h"

namespace basKihon2004 {

void Kihon2002ToCurrent(const OldRecords &old, RecordSet &set)
{
    const KihonData2002 &a = old.Kihon2002;
    KihonData &k = set.gKihonData;
    k.KessanKi = a.KessanKi;
    for (size_t i = 0; i < 5; ++i)
        k.Dates[i] = a.Dates[i];
    // Earlier editions had no separate 申請日: it starts as the 経審申請日.
    k.Dates[5] = a.Dates[2];
    k.ApfHead = a.ApfHead;
    k.CorpName[0] = a.CorpName[0];
    k.CorpKana[0] = a.CorpKana[0];
    k.Zip = a.Zip;
    k.Address = a.Address;
    k.ApfTitle = a.ApfTitle;
    k.ApfName = a.ApfName;
    k.ApfKana = a.ApfKana;
    k.ChSection = a.ChSection;
    k.ChName = a.ChName;
    k.ChKana = a.ChKana;
    // One number served as both the head office's and the contact's.
    k.Tel = a.Tel;
    k.ChTel = a.Tel;
    k.Fax = a.Fax;
    k.ChFax = a.Fax;
    k.ApfPlace = a.ApfPlace;
    k.Other = a.Other;
    k.KyokaNo = a.KyokaNo;
    k.KyokaKind = a.KyokaKind;
    k.KyokaBango = a.KyokaBango;
    k.KyokaDate = a.KyokaDate;
    k.Mail = a.Mail;
}

void KihonTo2002(OldRecords &old, const RecordSet &set)
{
    const KihonData &k = set.gKihonData;
    KihonData2002 &a = old.Kihon2002;
    a.KessanKi = k.KessanKi;
    for (size_t i = 0; i < 5; ++i)
        a.Dates[i] = k.Dates[i];
    a.ApfHead = k.ApfHead;
    a.CorpName = k.CorpName;
    a.CorpKana = k.CorpKana;
    a.Zip = k.Zip;
    a.Address = k.Address;
    a.ApfTitle = k.ApfTitle;
    a.ApfName = k.ApfName;
    a.ApfKana = k.ApfKana;
    a.ChSection = k.ChSection;
    a.ChName = k.ChName;
    a.ChKana = k.ChKana;
    a.Tel = k.ChTel;
    a.Fax = k.ChFax;
    a.ApfPlace = k.ApfPlace;
    a.Other = k.Other;
    a.KyokaNo = k.KyokaNo;
    a.KyokaKind = k.KyokaKind;
    a.KyokaBango = k.KyokaBango;
    a.KyokaDate = k.KyokaDate;
    a.Mail = k.Mail;
}

}  // namespace basKihon2004
