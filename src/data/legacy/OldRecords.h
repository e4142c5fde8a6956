#pragma once

// The record layouts of the data files written by earlier editions ('98, 2000 = formats 4.0/4.1,
// 2002 = format 5.0, 2005 = formats 8.x), each listed once in stored order like the current records.
// Fields that no conversion carries over keep neutral names: they are read only to keep the block
// order, and written back empty.

#include "data/Records.h"

#include <QList>

// A date as the '98 edition kept it: four texts.
struct FourPartDate {
    OSTREL_RECORD;
    QString Era;
    QString Year;
    QString Month;
    QString Day;
    bool operator==(const FourPartDate &) const = default;
};
template <RecordOf<FourPartDate> R, class F>
void fields(R &r, F &&f)
{
    f("Era", r.Era);
    f("Year", r.Year);
    f("Month", r.Month);
    f("Day", r.Day);
}

// Basic information, 2000 edition.
struct KihonData2000 {
    OSTREL_RECORD;
    QString KessanKi;
    std::array<QString, 4> Dates;
    QString ApfHead;
    std::array<QString, 2> CorpName;
    std::array<QString, 2> CorpKana;
    std::array<QString, 2> Address;  // two address lines; the prefecture is part of the first
    std::array<QString, 2> ApfTitle;
    std::array<QString, 2> ApfName;
    std::array<QString, 2> ApfKana;
    QString ChSection;
    QString ChName;
    QString ChKana;
    TelNo Tel;
    TelNo Fax;
    bool operator==(const KihonData2000 &) const = default;
};
template <RecordOf<KihonData2000> R, class F>
void fields(R &r, F &&f)
{
    f("KessanKi", r.KessanKi);
    f("Dates", r.Dates);
    f("ApfHead", r.ApfHead);
    f("CorpName", r.CorpName);
    f("CorpKana", r.CorpKana);
    f("Address", r.Address);
    f("ApfTitle", r.ApfTitle);
    f("ApfName", r.ApfName);
    f("ApfKana", r.ApfKana);
    f("ChSection", r.ChSection);
    f("ChName", r.ChName);
    f("ChKana", r.ChKana);
    f("Tel", r.Tel);
    f("Fax", r.Fax);
}

// Basic information, 2002 edition.
struct KihonData2002 {
    OSTREL_RECORD;
    QString KessanKi;
    std::array<QString, 5> Dates;
    QString ApfHead;
    std::array<QString, 2> CorpName;
    std::array<QString, 2> CorpKana;
    ZipNo Zip;
    std::array<QString, 3> Address;  // prefecture, two lines
    std::array<QString, 2> ApfTitle;
    std::array<QString, 2> ApfName;
    std::array<QString, 2> ApfKana;
    QString ChSection;
    QString ChName;
    QString ChKana;
    TelNo Tel;
    TelNo Fax;
    QString ApfPlace;
    std::array<QString, 11> Other;
    std::array<QString, 2> KyokaNo;
    std::array<quint8, 2> KyokaKind{};
    QString KyokaBango;
    QString KyokaDate;
    QString Mail;
    bool operator==(const KihonData2002 &) const = default;
};
template <RecordOf<KihonData2002> R, class F>
void fields(R &r, F &&f)
{
    f("KessanKi", r.KessanKi);
    f("Dates", r.Dates);
    f("ApfHead", r.ApfHead);
    f("CorpName", r.CorpName);
    f("CorpKana", r.CorpKana);
    f("Zip", r.Zip);
    f("Address", r.Address);
    f("ApfTitle", r.ApfTitle);
    f("ApfName", r.ApfName);
    f("ApfKana", r.ApfKana);
    f("ChSection", r.ChSection);
    f("ChName", r.ChName);
    f("ChKana", r.ChKana);
    f("Tel", r.Tel);
    f("Fax", r.Fax);
    f("ApfPlace", r.ApfPlace);
    f("Other", r.Other);
    f("KyokaNo", r.KyokaNo);
    f("KyokaKind", r.KyokaKind);
    f("KyokaBango", r.KyokaBango);
    f("KyokaDate", r.KyokaDate);
    f("Mail", r.Mail);
}

// 様式１, '98 edition: dates as four texts, telephone numbers as one text each.
struct SinseiData98 {
    OSTREL_RECORD;
    QString Spare1;
    std::array<qint16, 3> ShinseiKubun{};
    QString Spare3;
    QString Spare4;
    QString Spare5;
    QString Spare6;
    FourPartDate KumiaiDate;
    QString KumiaiNo;
    std::array<QString, 3> KyokaNo;
    std::array<qint16, 2> Spare10{};
    std::array<QString, 2> Nendo;
    QString Shinseisaki;
    FourPartDate ShinseiDate;
    QString ApfPlace;
    QString Spare15;
    ZipNo Zip;
    std::array<QString, 2> Address;
    std::array<QString, 2> Spare18;
    std::array<QString, 2> CorpName;
    QString Spare20;
    QString ApfTitle;
    std::array<QString, 2> ApfName;
    QString Spare23;
    std::array<QString, 2> ChName;
    QString ChTel;
    QString ChNaisen;
    QString SpareTel;
    QString Tel;
    QString Fax;
    std::array<qint16, 3> Gaishi{};
    std::array<QString, 6> GaishiText;
    QString EigyoNensu;
    std::array<QString, 3> Other;
    std::array<FourPartDate, 4> KessanDate;
    std::array<QString, 22> BukyokuName;
    std::array<QString, 60> Kosyu;
    std::array<QString, 90> Kankodaka;
    std::array<qint16, 719> Check{};
    std::array<QString, 6> Hiritu;
    bool operator==(const SinseiData98 &) const = default;
};
template <RecordOf<SinseiData98> R, class F>
void fields(R &r, F &&f)
{
    f("Spare1", r.Spare1);
    f("ShinseiKubun", r.ShinseiKubun);
    f("Spare3", r.Spare3);
    f("Spare4", r.Spare4);
    f("Spare5", r.Spare5);
    f("Spare6", r.Spare6);
    f("KumiaiDate", r.KumiaiDate);
    f("KumiaiNo", r.KumiaiNo);
    f("KyokaNo", r.KyokaNo);
    f("Spare10", r.Spare10);
    f("Nendo", r.Nendo);
    f("Shinseisaki", r.Shinseisaki);
    f("ShinseiDate", r.ShinseiDate);
    f("ApfPlace", r.ApfPlace);
    f("Spare15", r.Spare15);
    f("Zip", r.Zip);
    f("Address", r.Address);
    f("Spare18", r.Spare18);
    f("CorpName", r.CorpName);
    f("Spare20", r.Spare20);
    f("ApfTitle", r.ApfTitle);
    f("ApfName", r.ApfName);
    f("Spare23", r.Spare23);
    f("ChName", r.ChName);
    f("ChTel", r.ChTel);
    f("ChNaisen", r.ChNaisen);
    f("SpareTel", r.SpareTel);
    f("Tel", r.Tel);
    f("Fax", r.Fax);
    f("Gaishi", r.Gaishi);
    f("GaishiText", r.GaishiText);
    f("EigyoNensu", r.EigyoNensu);
    f("Other", r.Other);
    f("KessanDate", r.KessanDate);
    f("BukyokuName", r.BukyokuName);
    f("Kosyu", r.Kosyu);
    f("Kankodaka", r.Kankodaka);
    f("Check", r.Check);
    f("Hiritu", r.Hiritu);
}

// 様式１, 2000 edition. Kosyu holds the 30 numbers, then the 30 names; Check the 667 bureau checks,
// then the 29 row counts and 23 bureau counts.
struct SinseiData2000 {
    OSTREL_RECORD;
    QString Spare1;
    std::array<qint16, 3> ShinseiKubun{};
    QString Spare3;
    QString Spare4;
    QString Spare5;
    QString Spare6;
    EraDate KumiaiDate;
    EraDate Spare8;
    QString KumiaiNo;
    std::array<QString, 3> KyokaNo;  // [0] authority code, [2] number
    std::array<qint16, 2> Spare11{};
    std::array<QString, 2> Nendo;
    QString Shinseisaki;
    EraDate ShinseiDate;
    QString ApfPlace;
    QString Spare16;
    ZipNo Zip;
    std::array<QString, 2> Address;
    std::array<QString, 2> Spare19;
    std::array<QString, 2> CorpName;
    QString Spare21;
    QString ApfTitle;
    std::array<QString, 2> ApfName;
    QString Spare24;
    std::array<QString, 2> ChName;
    TelNo ChTel;
    QString ChNaisen;
    TelNo SpareTel;
    TelNo Tel;
    TelNo Fax;
    QString Mail;
    std::array<qint16, 3> Gaishi{};
    std::array<QString, 6> GaishiText;
    QString EigyoNensu;
    QString SyokuinSu;
    std::array<qint32, 2> Spare36{};
    std::array<QString, 11> Other;
    std::array<QString, 11> OtherName;
    std::array<EraDate, 4> KessanDate;
    std::array<QString, 22> BukyokuName;
    std::array<QString, 60> Kosyu;
    std::array<QString, 90> Kankodaka;
    std::array<qint16, 719> Check{};
    std::array<QString, 6> Hiritu;
    bool operator==(const SinseiData2000 &) const = default;
};
template <class R, class F>
    requires std::is_base_of_v<SinseiData2000, std::remove_const_t<R>>
void sinsei2000Fields(R &r, F &&f)
{
    f("Spare1", r.Spare1);
    f("ShinseiKubun", r.ShinseiKubun);
    f("Spare3", r.Spare3);
    f("Spare4", r.Spare4);
    f("Spare5", r.Spare5);
    f("Spare6", r.Spare6);
    f("KumiaiDate", r.KumiaiDate);
    f("Spare8", r.Spare8);
    f("KumiaiNo", r.KumiaiNo);
    f("KyokaNo", r.KyokaNo);
    f("Spare11", r.Spare11);
    f("Nendo", r.Nendo);
    f("Shinseisaki", r.Shinseisaki);
    f("ShinseiDate", r.ShinseiDate);
    f("ApfPlace", r.ApfPlace);
    f("Spare16", r.Spare16);
    f("Zip", r.Zip);
    f("Address", r.Address);
    f("Spare19", r.Spare19);
    f("CorpName", r.CorpName);
    f("Spare21", r.Spare21);
    f("ApfTitle", r.ApfTitle);
    f("ApfName", r.ApfName);
    f("Spare24", r.Spare24);
    f("ChName", r.ChName);
    f("ChTel", r.ChTel);
    f("ChNaisen", r.ChNaisen);
    f("SpareTel", r.SpareTel);
    f("Tel", r.Tel);
    f("Fax", r.Fax);
    f("Mail", r.Mail);
    f("Gaishi", r.Gaishi);
    f("GaishiText", r.GaishiText);
    f("EigyoNensu", r.EigyoNensu);
    f("SyokuinSu", r.SyokuinSu);
    f("Spare36", r.Spare36);
    f("Other", r.Other);
    f("OtherName", r.OtherName);
    f("KessanDate", r.KessanDate);
    f("BukyokuName", r.BukyokuName);
    f("Kosyu", r.Kosyu);
    f("Kankodaka", r.Kankodaka);
    f("Check", r.Check);
    f("Hiritu", r.Hiritu);
}
template <RecordOf<SinseiData2000> R, class F>
void fields(R &r, F &&f)
{
    sinsei2000Fields(r, f);
}

// 様式１, 2002 edition: the 2000 layout and a tail that no later edition kept.
struct SinseiData2002 : SinseiData2000 {
    std::array<quint8, 12> Spare45{};
    std::array<EraDate, 4> Spare46;
    std::array<QString, 4> Spare47;
    std::array<QString, 28> Spare48;
    std::array<QString, 28> Spare49;
    bool operator==(const SinseiData2002 &) const = default;
};
template <RecordOf<SinseiData2002> R, class F>
void fields(R &r, F &&f)
{
    sinsei2000Fields(r, f);
    f("Spare45", r.Spare45);
    f("Spare46", r.Spare46);
    f("Spare47", r.Spare47);
    f("Spare48", r.Spare48);
    f("Spare49", r.Spare49);
}

// 様式３-２ before 2002: three cells of rows 43-45 and no cells of rows 17-29.
struct SikakuSyokuinData2000 {
    OSTREL_RECORD;
    float GrandTotal = 0;
    std::array<SikakuCell, 4> CellA;
    float SubA = 0;
    std::array<SikakuCell, 16> Cell1;
    std::array<float, 6> Subtotal1{};
    std::array<SikakuCell, 3> Cell4;
    float Subtotal4 = 0;
    std::array<SikakuCell, 14> Cell3;
    float Subtotal3 = 0;
    std::array<SikakuCell, 3> CellB;
    float SubB = 0;
    std::array<SikakuCell, 2> CellC;
    float SubC = 0;
    std::array<SikakuCell, 59> CellD;
    std::array<float, 29> SubD{};
    std::array<SikakuCell, 4> CellE;
    std::array<float, 2> Total47{};
    bool operator==(const SikakuSyokuinData2000 &) const = default;
};
template <class R, class F>
    requires std::is_base_of_v<SikakuSyokuinData2000, std::remove_const_t<R>>
void sikaku2000Fields(R &r, F &&f)
{
    f("GrandTotal", r.GrandTotal);
    f("CellA", r.CellA);
    f("SubA", r.SubA);
    f("Cell1", r.Cell1);
    f("Subtotal1", r.Subtotal1);
    f("Cell4", r.Cell4);
    f("Subtotal4", r.Subtotal4);
    f("Cell3", r.Cell3);
    f("Subtotal3", r.Subtotal3);
    f("CellB", r.CellB);
    f("SubB", r.SubB);
    f("CellC", r.CellC);
    f("SubC", r.SubC);
    f("CellD", r.CellD);
    f("SubD", r.SubD);
    f("CellE", r.CellE);
    f("Total47", r.Total47);
}
template <RecordOf<SikakuSyokuinData2000> R, class F>
void fields(R &r, F &&f)
{
    sikaku2000Fields(r, f);
}

// 様式３-２, 2002 edition: the 2000 layout followed by the cells of rows 17-29.
struct SikakuSyokuinData2002 : SikakuSyokuinData2000 {
    std::array<SikakuCell, 13> Cell2;
    bool operator==(const SikakuSyokuinData2002 &) const = default;
};
template <RecordOf<SikakuSyokuinData2002> R, class F>
void fields(R &r, F &&f)
{
    sikaku2000Fields(r, f);
    f("Cell2", r.Cell2);
}

// Header of the office list, '98 edition.
struct EigyoHeaderData98 {
    OSTREL_RECORD;
    qint16 Count = 0;
    std::array<QString, 22> Old;
    bool operator==(const EigyoHeaderData98 &) const = default;
};
template <RecordOf<EigyoHeaderData98> R, class F>
void fields(R &r, F &&f)
{
    f("Count", r.Count);
    f("Old", r.Old);
}

// Management-review results, '98 edition: two amounts fewer and the base date as four texts.
struct KeisinKekkaData98 {
    OSTREL_RECORD;
    std::array<KeisinRow, 32> Row;
    std::array<double, 3> KankoTotal{};
    std::array<qint32, 3> GijutsuTotal{};
    std::array<KeieiGroup, 4> KeieiJokyo;
    qint16 HyotenY = 0;
    std::array<double, 18> Zaimu{};
    double Jikoshihon = 0;
    qint16 JikoshihonTen = 0;
    qint32 JujiSyokuin = 0;
    qint16 JujiSyokuinTen = 0;
    qint16 HyotenX2 = 0;
    qint16 KoyoHoken = 0;
    qint16 KenkoHoken = 0;
    qint16 ChinginFubarai = 0;
    qint16 Kentaikyo = 0;
    qint16 TaisyokuIchiji = 0;
    qint16 KigyoNenkin = 0;
    qint16 HoteigaiRosai = 0;
    qint16 RodoFukushiTen = 0;
    float SaigaiShibo = 0;
    float SaigaiFusyo = 0;
    qint16 AnzenTen = 0;
    qint16 EigyoNensu = 0;
    qint16 EigyoNensuTen = 0;
    std::array<qint16, 3> Keiri{};
    qint16 KeiriTen = 0;
    qint16 HyotenW = 0;
    FourPartDate KijunDate;
    qint32 SyokuinSu = 0;
    double Shihonkin = 0;
    bool operator==(const KeisinKekkaData98 &) const = default;
};
template <RecordOf<KeisinKekkaData98> R, class F>
void fields(R &r, F &&f)
{
    f("Row", r.Row);
    f("KankoTotal", r.KankoTotal);
    f("GijutsuTotal", r.GijutsuTotal);
    f("KeieiJokyo", r.KeieiJokyo);
    f("HyotenY", r.HyotenY);
    f("Zaimu", r.Zaimu);
    f("Jikoshihon", r.Jikoshihon);
    f("JikoshihonTen", r.JikoshihonTen);
    f("JujiSyokuin", r.JujiSyokuin);
    f("JujiSyokuinTen", r.JujiSyokuinTen);
    f("HyotenX2", r.HyotenX2);
    f("KoyoHoken", r.KoyoHoken);
    f("KenkoHoken", r.KenkoHoken);
    f("ChinginFubarai", r.ChinginFubarai);
    f("Kentaikyo", r.Kentaikyo);
    f("TaisyokuIchiji", r.TaisyokuIchiji);
    f("KigyoNenkin", r.KigyoNenkin);
    f("HoteigaiRosai", r.HoteigaiRosai);
    f("RodoFukushiTen", r.RodoFukushiTen);
    f("SaigaiShibo", r.SaigaiShibo);
    f("SaigaiFusyo", r.SaigaiFusyo);
    f("AnzenTen", r.AnzenTen);
    f("EigyoNensu", r.EigyoNensu);
    f("EigyoNensuTen", r.EigyoNensuTen);
    f("Keiri", r.Keiri);
    f("KeiriTen", r.KeiriTen);
    f("HyotenW", r.HyotenW);
    f("KijunDate", r.KijunDate);
    f("SyokuinSu", r.SyokuinSu);
    f("Shihonkin", r.Shihonkin);
}

// A row of the change table, '98 edition.
struct HenkouRow98 {
    OSTREL_RECORD;
    QString Jiko;
    QString Before;
    QString After;
    FourPartDate Date;
    std::array<QString, 2> Other;
    bool operator==(const HenkouRow98 &) const = default;
};
template <RecordOf<HenkouRow98> R, class F>
void fields(R &r, F &&f)
{
    f("Jiko", r.Jiko);
    f("Before", r.Before);
    f("After", r.After);
    f("Date", r.Date);
    f("Other", r.Other);
}

// 変更届, '98 edition.
struct HenkouData98 {
    OSTREL_RECORD;
    FourPartDate TodokeDate;
    QString Spare1;
    QString Bukyoku;
    QString Kosyu;
    FourPartDate NinteiDate;
    QString GyosyaCode;
    ZipNo Zip;
    std::array<QString, 2> Address;
    QString CorpName;
    QString ApfTitle;
    QString ApfName;
    std::array<HenkouRow98, 10> Row;
    QString Tenpu;
    bool operator==(const HenkouData98 &) const = default;
};
template <RecordOf<HenkouData98> R, class F>
void fields(R &r, F &&f)
{
    f("TodokeDate", r.TodokeDate);
    f("Spare1", r.Spare1);
    f("Bukyoku", r.Bukyoku);
    f("Kosyu", r.Kosyu);
    f("NinteiDate", r.NinteiDate);
    f("GyosyaCode", r.GyosyaCode);
    f("Zip", r.Zip);
    f("Address", r.Address);
    f("CorpName", r.CorpName);
    f("ApfTitle", r.ApfTitle);
    f("ApfName", r.ApfName);
    f("Row", r.Row);
    f("Tenpu", r.Tenpu);
}

// A staff member, '98 edition. Codes: ten qualification codes, then two work-type codes. Flags:
// 技術者, 役員, 分類1, 分類2, 分類3, 事務.
struct MeiboRecord98 {
    OSTREL_RECORD;
    QString SyokuinNo;
    std::array<QString, 2> Name;
    std::array<QString, 2> Kana;
    FourPartDate BirthDate;
    FourPartDate SaiyoDate;
    std::array<qint16, 12> Codes{};
    QString SikakuNo;
    QString Sex;
    QString Title;
    QString School;
    QString Gakka;
    std::array<QString, 5> MenkyoName;
    std::array<FourPartDate, 5> MenkyoDate;
    QString Keireki;
    std::array<QString, 4> Keiken;
    QString Syokusyu;
    QString Biko;
    std::array<qint16, 6> Flags{};
    std::array<QString, 4> Other;
    bool operator==(const MeiboRecord98 &) const = default;
};
template <RecordOf<MeiboRecord98> R, class F>
void fields(R &r, F &&f)
{
    f("SyokuinNo", r.SyokuinNo);
    f("Name", r.Name);
    f("Kana", r.Kana);
    f("BirthDate", r.BirthDate);
    f("SaiyoDate", r.SaiyoDate);
    f("Codes", r.Codes);
    f("SikakuNo", r.SikakuNo);
    f("Sex", r.Sex);
    f("Title", r.Title);
    f("School", r.School);
    f("Gakka", r.Gakka);
    f("MenkyoName", r.MenkyoName);
    f("MenkyoDate", r.MenkyoDate);
    f("Keireki", r.Keireki);
    f("Keiken", r.Keiken);
    f("Syokusyu", r.Syokusyu);
    f("Biko", r.Biko);
    f("Flags", r.Flags);
    f("Other", r.Other);
}

// A staff member, 2000 edition: dates as texts, eleven free columns.
struct MeiboRecord2000 {
    OSTREL_RECORD;
    QString SyokuinNo;
    std::array<QString, 2> Name;
    std::array<QString, 2> Kana;
    QString BirthDate;
    QString SaiyoDate;
    std::array<qint16, 12> Codes{};
    QString SikakuNo;
    QString Sex;
    QString Title;
    QString School;
    QString Gakka;
    std::array<QString, 5> MenkyoName;
    std::array<QString, 5> MenkyoDate;
    QString Keireki;
    std::array<QString, 4> Keiken;
    QString Syokusyu;
    QString Biko;
    std::array<qint16, 6> Flags{};
    std::array<QString, 11> Other;
    bool operator==(const MeiboRecord2000 &) const = default;
};
template <RecordOf<MeiboRecord2000> R, class F>
void fields(R &r, F &&f)
{
    f("SyokuinNo", r.SyokuinNo);
    f("Name", r.Name);
    f("Kana", r.Kana);
    f("BirthDate", r.BirthDate);
    f("SaiyoDate", r.SaiyoDate);
    f("Codes", r.Codes);
    f("SikakuNo", r.SikakuNo);
    f("Sex", r.Sex);
    f("Title", r.Title);
    f("School", r.School);
    f("Gakka", r.Gakka);
    f("MenkyoName", r.MenkyoName);
    f("MenkyoDate", r.MenkyoDate);
    f("Keireki", r.Keireki);
    f("Keiken", r.Keiken);
    f("Syokusyu", r.Syokusyu);
    f("Biko", r.Biko);
    f("Flags", r.Flags);
    f("Other", r.Other);
}

// A staff member, 2002 edition: eight classification flags and no dedicated-engineer fields.
struct MeiboRecord2002 : MeiboRecordBase<8> {
    bool operator==(const MeiboRecord2002 &) const = default;
};
template <RecordOf<MeiboRecord2002> R, class F>
void fields(R &r, F &&f)
{
    meiboBaseFields(r, f);
}

// The work records of one conversion run. A fresh set is made for every file read or written, so
// nothing of one file can reach the next.
struct OldRecords {
    KihonData2000 Kihon2000;
    KihonData2002 Kihon2002;
    SinseiData98 Sinsei98;
    SinseiData2000 Sinsei2000;
    SinseiData2002 Sinsei2002;
    SikakuSyokuinData2000 Sikaku2000;
    SikakuSyokuinData2002 Sikaku2002;
    std::array<KibouData, 10> Kibou98;
    EigyoHeaderData98 EigyoHeader98;
    QList<EigyoData> Eigyo98;
    JVData JV98;
    KeisinKekkaData98 Keisin98;
    HenkouData98 Henkou98;
    QList<MeiboRecord98> Meibo98;  // at most 32,767: the '98 count is 16-bit
    QList<MeiboRecord2000> Meibo2000;
    QList<MeiboRecord2002> Meibo2002;
    QList<MeiboRecord2005> Meibo2005;
};
