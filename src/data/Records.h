#pragma once

// The document records of a company data file: every field in stored order, with the widths the data
// file gives them (Integer = qint16, Long = qint32, Single = float, Double = double, Byte = quint8,
// Boolean flags are Integers holding -1 or 0, Strings any length in memory).
//
// Each record lists its fields once, in file order, as a visitor:
//     template <class F> void fields(KihonData &r, F &&f)   (also callable on a const record)
// calling f(name, member) per field. The data-file readers and writers, the resets and the tests walk
// that one list. Alignment gaps of the old in-memory layouts are not fields: the files never hold them.

#include "platform/BinaryCodec.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <type_traits>

// A record type that the visitor can walk (nested records and arrays are walked inline).
#define OSTREL_RECORD using RecordTag = void

template <class R, class T>
concept RecordOf = std::is_same_v<std::remove_const_t<R>, T>;

template <class T>
concept Record = requires { typename T::RecordTag; };

constexpr qint16 vbTrue = -1;
constexpr qint16 vbFalse = 0;

// ---------------------------------------------------------------------------------------------------
// Small records used by many documents

// One date split into parts.
struct EraDate {
    OSTREL_RECORD;
    QString Era;      // "令和", "平成", "昭和", "大正", "明治"; may be empty
    qint16 Year = 0;  // year within the era
    quint8 Month = 0; // 1-12, 0 = none
    quint8 Day = 0;   // 1-31, 0 = none
    bool operator==(const EraDate &) const = default;
};
template <RecordOf<EraDate> R, class F>
void fields(R &r, F &&f)
{
    f("Era", r.Era);
    f("Year", r.Year);
    f("Month", r.Month);
    f("Day", r.Day);
}

// Postal code: the three upper and the four lower digits.
struct ZipNo {
    OSTREL_RECORD;
    QString Ue;
    QString Sita;
    bool operator==(const ZipNo &) const = default;
};
template <RecordOf<ZipNo> R, class F>
void fields(R &r, F &&f)
{
    f("Ue", r.Ue);
    f("Sita", r.Sita);
}

// Telephone number: area code, exchange, number.
struct TelNo {
    OSTREL_RECORD;
    QString Sigai;
    QString Kyoku;
    QString Bango;
    bool operator==(const TelNo &) const = default;
};
template <RecordOf<TelNo> R, class F>
void fields(R &r, F &&f)
{
    f("Sigai", r.Sigai);
    f("Kyoku", r.Kyoku);
    f("Bango", r.Bango);
}

// ---------------------------------------------------------------------------------------------------
// Company records

// The company's basic information (会社情報).
struct KihonData {
    OSTREL_RECORD;
    QString KessanKi;                 // base fiscal period number
    std::array<QString, 6> Dates;     // [0] 決算期日 from, [1] to, [2] 経審申請日, [3] 利益処分日付, [4] spare, [5] 申請日
    QString ApfHead;                  // head of the permit authority
    std::array<QString, 2> CorpName;  // [0] 商号又は名称, [1] main office address after the municipality
    std::array<QString, 2> CorpKana;  // [0] reading of the name, [1] municipality code of the main office
    ZipNo Zip;
    std::array<QString, 3> Address;   // prefecture, 所在地1, 所在地2
    std::array<QString, 2> ApfTitle;  // representative's title; [1] spare
    std::array<QString, 2> ApfName;   // representative's name; [1] spare
    std::array<QString, 2> ApfKana;   // reading; [1] spare
    QString ChSection;
    QString ChName;
    QString ChKana;
    TelNo ChTel;
    TelNo ChFax;
    QString ApfPlace;                 // addressee of the application
    std::array<QString, 11> Other;    // [0]-[2] その他1-3, [6] 支庁コード, [10] layout file path, others spare
    std::array<QString, 2> KyokaNo;   // [0] 大臣・知事コード, [1] 許可年
    std::array<quint8, 2> KyokaKind{}; // [0] 一般, [1] 特定; 1 = held
    QString KyokaBango;               // permit number
    QString KyokaDate;                // 許可年月日, era-date text
    QString Mail;
    TelNo Tel;
    TelNo Fax;
    bool operator==(const KihonData &) const = default;
};
template <RecordOf<KihonData> R, class F>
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
    f("ChTel", r.ChTel);
    f("ChFax", r.ChFax);
    f("ApfPlace", r.ApfPlace);
    f("Other", r.Other);
    f("KyokaNo", r.KyokaNo);
    f("KyokaKind", r.KyokaKind);
    f("KyokaBango", r.KyokaBango);
    f("KyokaDate", r.KyokaDate);
    f("Mail", r.Mail);
    f("Tel", r.Tel);
    f("Fax", r.Fax);
}

// Fiscal periods: index 0 is the base (current) period, 1-14 earlier ones.
struct KessankiData {
    OSTREL_RECORD;
    std::array<QString, 15> KiNo;
    std::array<QString, 15> KessanFrom;
    std::array<QString, 15> KessanTo;
    std::array<QString, 15> RiekiDate;
    bool operator==(const KessankiData &) const = default;
};
template <RecordOf<KessankiData> R, class F>
void fields(R &r, F &&f)
{
    f("KiNo", r.KiNo);
    f("KessanFrom", r.KessanFrom);
    f("KessanTo", r.KessanTo);
    f("RiekiDate", r.RiekiDate);
}

// The registered (登記上) head-office address, and the readings of the company's address.
struct RegisteredAddressData {
    OSTREL_RECORD;
    ZipNo Zip;
    std::array<QString, 3> Address;
    QString AddressKana1;
    QString AddressKana2;
    std::array<QString, 3> Spare;
    bool operator==(const RegisteredAddressData &) const = default;
};
template <RecordOf<RegisteredAddressData> R, class F>
void fields(R &r, F &&f)
{
    f("Zip", r.Zip);
    f("Address", r.Address);
    f("AddressKana1", r.AddressKana1);
    f("AddressKana2", r.AddressKana2);
    f("Spare", r.Spare);
}

// Permitted work types: index i is work type code i + 1; 28-30 spare.
struct KyokaGyoshuData {
    OSTREL_RECORD;
    std::array<qint32, 31> Kind{};  // 0 no permit, 1 一般, 2 特定
    std::array<QString, 31> Date;   // 許可を受けた年月日
    bool operator==(const KyokaGyoshuData &) const = default;
};
template <RecordOf<KyokaGyoshuData> R, class F>
void fields(R &r, F &&f)
{
    f("Kind", r.Kind);
    f("Date", r.Date);
}

// Further items of the company profile (format 9.1 and later).
struct KihonOtherData {
    OSTREL_RECORD;
    std::array<QString, 21> Other;  // [0]-[6] その他4-その他10
    std::array<platform::VbVariant, 21> SpareVar;
    std::array<qint32, 21> SpareLong{};
    bool operator==(const KihonOtherData &) const = default;
};
template <RecordOf<KihonOtherData> R, class F>
void fields(R &r, F &&f)
{
    f("Other", r.Other);
    f("SpareVar", r.SpareVar);
    f("SpareLong", r.SpareLong);
}

// Room kept in the data file since format 9.1; nothing uses it, but it is carried unchanged.
struct ReserveData {
    OSTREL_RECORD;
    std::array<QString, 51> SpareString;
    std::array<platform::VbVariant, 51> SpareVar;
    std::array<qint32, 51> SpareLong{};
    bool operator==(const ReserveData &) const = default;
};
template <RecordOf<ReserveData> R, class F>
void fields(R &r, F &&f)
{
    f("SpareString", r.SpareString);
    f("SpareVar", r.SpareVar);
    f("SpareLong", r.SpareLong);
}

// ---------------------------------------------------------------------------------------------------
// Application forms

// 様式１, the application for qualification.
struct SinseiData {
    OSTREL_RECORD;
    std::array<qint16, 3> ShinseiKubun{};  // [0] 新規, [1] 更新, [2] 無記入; the chosen one is -1
    EraDate KumiaiDate;
    QString KumiaiNo;
    std::array<QString, 3> KyokaNo;        // [0] 大臣又は知事コード, [1] number, [2] spare
    std::array<QString, 2> Nendo;
    QString Shinseisaki;
    EraDate ShinseiDate;
    QString ApfPlace;
    ZipNo Zip;
    std::array<QString, 2> Address;        // [0] reading, [1] address
    std::array<QString, 2> CorpName;       // [0] reading, [1] name
    QString ApfTitle;
    std::array<QString, 2> ApfName;        // [0] reading, [1] name
    std::array<QString, 2> ChName;         // [0] reading, [1] name
    TelNo ChTel;
    QString ChNaisen;
    TelNo Tel;
    TelNo Fax;
    QString Mail;
    QString ICCardNo;
    ZipNo DairiZip;
    QString DairiAddress;
    QString DairiName;
    TelNo DairiTel;
    std::array<qint16, 3> Gaishi{};
    std::array<QString, 6> GaishiText;
    QString EigyoNensu;
    QString SyokuinSu;
    std::array<QString, 11> Other;         // その他1-10; [10] spare
    std::array<QString, 11> OtherName;     // their captions; [10] spare
    std::array<EraDate, 4> KessanDate;     // [0] previous from, [1] base from, [2] previous to, [3] base to
    std::array<QString, 22> BukyokuName;
    std::array<QString, 30> KosyuNo;       // rows 1-29 and the total row
    std::array<QString, 30> KosyuName;
    std::array<QString, 90> Kankodaka;     // [0]-[29] previous, [30]-[59] base, [60]-[89] annual average
    std::array<qint16, 667> BukyokuCheck{}; // 23 columns of 29 rows, index = column * 29 + row
    std::array<qint16, 29> RowCount{};
    std::array<qint16, 23> BukyokuCount{};
    std::array<QString, 6> Hiritu;

    // Two-dimensional views kept by other windows: (row, column).
    qint16 &Check(int row, int column) { return BukyokuCheck[size_t(column * 29 + row)]; }
    QString &Kosyu(int row, int which) { return which == 0 ? KosyuNo[size_t(row)] : KosyuName[size_t(row)]; }
    QString &Kojidaka(int row, int column) { return Kankodaka[size_t(column * 30 + row)]; }

    bool operator==(const SinseiData &) const = default;
};
template <RecordOf<SinseiData> R, class F>
void fields(R &r, F &&f)
{
    f("ShinseiKubun", r.ShinseiKubun);
    f("KumiaiDate", r.KumiaiDate);
    f("KumiaiNo", r.KumiaiNo);
    f("KyokaNo", r.KyokaNo);
    f("Nendo", r.Nendo);
    f("Shinseisaki", r.Shinseisaki);
    f("ShinseiDate", r.ShinseiDate);
    f("ApfPlace", r.ApfPlace);
    f("Zip", r.Zip);
    f("Address", r.Address);
    f("CorpName", r.CorpName);
    f("ApfTitle", r.ApfTitle);
    f("ApfName", r.ApfName);
    f("ChName", r.ChName);
    f("ChTel", r.ChTel);
    f("ChNaisen", r.ChNaisen);
    f("Tel", r.Tel);
    f("Fax", r.Fax);
    f("Mail", r.Mail);
    f("ICCardNo", r.ICCardNo);
    f("DairiZip", r.DairiZip);
    f("DairiAddress", r.DairiAddress);
    f("DairiName", r.DairiName);
    f("DairiTel", r.DairiTel);
    f("Gaishi", r.Gaishi);
    f("GaishiText", r.GaishiText);
    f("EigyoNensu", r.EigyoNensu);
    f("SyokuinSu", r.SyokuinSu);
    f("Other", r.Other);
    f("OtherName", r.OtherName);
    f("KessanDate", r.KessanDate);
    f("BukyokuName", r.BukyokuName);
    f("KosyuNo", r.KosyuNo);
    f("KosyuName", r.KosyuName);
    f("Kankodaka", r.Kankodaka);
    f("BukyokuCheck", r.BukyokuCheck);
    f("RowCount", r.RowCount);
    f("BukyokuCount", r.BukyokuCount);
    f("Hiritu", r.Hiritu);
}

// One page of 様式２ (工事分割内訳表).
struct KojiUtiData {
    OSTREL_RECORD;
    std::array<QString, 14> ColName;
    std::array<double, 406> Amount{};  // 14 columns x 29 rows, index = column * 29 + row
    std::array<double, 28> RowTotal{};
    double GrandTotal = 0;

    // The 15 x 29 view (column 1-15, row 1-29) over Amount, RowTotal and GrandTotal.
    double &Kingaku(int column, int row)
    {
        if (column <= 14)
            return Amount[size_t((column - 1) * 29 + (row - 1))];
        return row <= 28 ? RowTotal[size_t(row - 1)] : GrandTotal;
    }

    bool operator==(const KojiUtiData &) const = default;
};
template <RecordOf<KojiUtiData> R, class F>
void fields(R &r, F &&f)
{
    f("ColName", r.ColName);
    f("Amount", r.Amount);
    f("RowTotal", r.RowTotal);
    f("GrandTotal", r.GrandTotal);
}

// The その他 row of one 様式２ page: 14 amounts and the row total (120 bytes in the file).
struct KojiUtiOtherData {
    OSTREL_RECORD;
    std::array<double, 15> Amount{};
    bool operator==(const KojiUtiOtherData &) const = default;
};
template <RecordOf<KojiUtiOtherData> R, class F>
void fields(R &r, F &&f)
{
    f("Amount", r.Amount);
}

// 様式３-１: parent and subsidiary companies, concurrent officers.
struct GyotaiData {
    OSTREL_RECORD;
    std::array<QString, 2> OyaKyoka1;
    std::array<QString, 2> OyaKyoka2;
    std::array<TelNo, 2> OyaTel;
    std::array<QString, 2> OyaName;
    std::array<QString, 2> OyaAddress;
    std::array<qint32, 2> OyaKosei{};
    std::array<QString, 20> KoKyoka1;
    std::array<QString, 20> KoKyoka2;
    std::array<QString, 20> KoName;
    std::array<QString, 10> KenninTitle;
    std::array<QString, 10> KenninName;
    std::array<QString, 10> KenninKyoka1;
    std::array<QString, 10> KenninKyoka2;
    std::array<QString, 10> KenninCorp;
    std::array<QString, 10> KenninCorpTitle;
    qint32 NashiPrint = 0;
    bool operator==(const GyotaiData &) const = default;
};
template <RecordOf<GyotaiData> R, class F>
void fields(R &r, F &&f)
{
    f("OyaKyoka1", r.OyaKyoka1);
    f("OyaKyoka2", r.OyaKyoka2);
    f("OyaTel", r.OyaTel);
    f("OyaName", r.OyaName);
    f("OyaAddress", r.OyaAddress);
    f("OyaKosei", r.OyaKosei);
    f("KoKyoka1", r.KoKyoka1);
    f("KoKyoka2", r.KoKyoka2);
    f("KoName", r.KoName);
    f("KenninTitle", r.KenninTitle);
    f("KenninName", r.KenninName);
    f("KenninKyoka1", r.KenninKyoka1);
    f("KenninKyoka2", r.KenninKyoka2);
    f("KenninCorp", r.KenninCorp);
    f("KenninCorpTitle", r.KenninCorpTitle);
    f("NashiPrint", r.NashiPrint);
}

// One cell of the 様式３-２ table.
struct SikakuCell {
    OSTREL_RECORD;
    QString Text;       // unused by the entry window
    float Count = 0;
    qint16 Include = 0; // -1 = the row counts toward the total
    bool operator==(const SikakuCell &) const = default;
};
template <RecordOf<SikakuCell> R, class F>
void fields(R &r, F &&f)
{
    f("Text", r.Text);
    f("Count", r.Count);
    f("Include", r.Include);
}

// 様式３-２: numbers of qualified technical staff.
struct SikakuSyokuinData {
    OSTREL_RECORD;
    float GrandTotal = 0;               // row 49
    std::array<SikakuCell, 4> CellA;    // stored only
    float SubA = 0;
    std::array<SikakuCell, 16> Cell1;   // rows 1-16
    std::array<float, 6> Subtotal1{};
    std::array<SikakuCell, 4> Cell4;    // rows 43-46
    float Subtotal4 = 0;
    std::array<SikakuCell, 14> Cell3;   // rows 30-42 in [0]-[12]
    float Subtotal3 = 0;
    std::array<SikakuCell, 3> CellB;
    float SubB = 0;
    std::array<SikakuCell, 2> CellC;
    float SubC = 0;
    std::array<SikakuCell, 59> CellD;
    std::array<float, 29> SubD{};
    std::array<SikakuCell, 4> CellE;
    std::array<float, 2> Total47{};     // rows 47 (合計) and 48 (実人数)
    std::array<SikakuCell, 13> Cell2;   // rows 17-29
    bool operator==(const SikakuSyokuinData &) const = default;
};
template <RecordOf<SikakuSyokuinData> R, class F>
void fields(R &r, F &&f)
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
    f("Cell2", r.Cell2);
}

// One bureau row of 様式３-３: a code letter per column, in ten work kinds.
struct KibouData {
    OSTREL_RECORD;
    std::array<QString, 8> Code1;  // 土木一式 A-H
    std::array<QString, 2> Code2;  // 電気設備
    std::array<QString, 2> Code3;  // プレストレストコンクリート
    std::array<QString, 2> Code4;  // 法面処理
    std::array<QString, 4> Code5;  // 塗装
    std::array<QString, 6> Code6;  // 維持修繕
    std::array<QString, 2> Code7;  // 杭打
    std::array<QString, 7> Code8;  // 機械設備
    std::array<QString, 4> Code9;  // 通信設備
    std::array<QString, 3> Code10; // 受変電設備
    bool operator==(const KibouData &) const = default;
};
template <RecordOf<KibouData> R, class F>
void fields(R &r, F &&f)
{
    f("Code1", r.Code1);
    f("Code2", r.Code2);
    f("Code3", r.Code3);
    f("Code4", r.Code4);
    f("Code5", r.Code5);
    f("Code6", r.Code6);
    f("Code7", r.Code7);
    f("Code8", r.Code8);
    f("Code9", r.Code9);
    f("Code10", r.Code10);
}

// A technical-staff row of 様式５.
struct JVSyokuinData {
    OSTREL_RECORD;
    std::array<QString, 6> Kyu1;
    std::array<QString, 6> Kyu2;
    std::array<QString, 6> Sonota;
    QString Total;
    QString Hyoten;
    std::array<QString, 2> Spare;  // row 0: Spare[0] is the 「⑥or計」 option ("1" = total)
    bool operator==(const JVSyokuinData &) const = default;
};
template <RecordOf<JVSyokuinData> R, class F>
void fields(R &r, F &&f)
{
    f("Kyu1", r.Kyu1);
    f("Kyu2", r.Kyu2);
    f("Sonota", r.Sonota);
    f("Total", r.Total);
    f("Hyoten", r.Hyoten);
    f("Spare", r.Spare);
}

// Management figures of one 様式５ sheet.
struct JVKeieiData {
    OSTREL_RECORD;
    std::array<QString, 8> Jikoshihon;
    std::array<QString, 8> Syokuinsu;
    std::array<QString, 6> Keiei;
    std::array<QString, 6> Sonota;
    std::array<QString, 2> Spare;
    bool operator==(const JVKeieiData &) const = default;
};
template <RecordOf<JVKeieiData> R, class F>
void fields(R &r, F &&f)
{
    f("Jikoshihon", r.Jikoshihon);
    f("Syokuinsu", r.Syokuinsu);
    f("Keiei", r.Keiei);
    f("Sonota", r.Sonota);
    f("Spare", r.Spare);
}

// 様式５, the joint-venture report.
struct JVData {
    OSTREL_RECORD;
    std::array<JVSyokuinData, 56> Syokuin;  // sheet s, work type t at s * 28 + t
    std::array<JVSyokuinData, 2> SyokuinTotal;
    std::array<JVKeieiData, 2> Keiei;
    double HeikinKanko = 0;
    std::array<QString, 2> Note1;
    std::array<QString, 2> Note2;
    std::array<QString, 2> Note3;
    std::array<QString, 2> Note4;

    JVSyokuinData &SyokuinAt(int sheet, int workType) { return Syokuin[size_t(sheet * 28 + workType)]; }

    bool operator==(const JVData &) const = default;
};
template <RecordOf<JVData> R, class F>
void fields(R &r, F &&f)
{
    f("Syokuin", r.Syokuin);
    f("SyokuinTotal", r.SyokuinTotal);
    f("Keiei", r.Keiei);
    f("HeikinKanko", r.HeikinKanko);
    f("Note1", r.Note1);
    f("Note2", r.Note2);
    f("Note3", r.Note3);
    f("Note4", r.Note4);
}

// One group of the 経営状況 ratios.
struct KeieiGroup {
    OSTREL_RECORD;
    std::array<double, 3> Ratio{};
    double Ten = 0;
    bool operator==(const KeieiGroup &) const = default;
};
template <RecordOf<KeieiGroup> R, class F>
void fields(R &r, F &&f)
{
    f("Ratio", r.Ratio);
    f("Ten", r.Ten);
}

// One work-type row of the management-review results.
struct KeisinRow {
    OSTREL_RECORD;
    qint16 Print = 0;                 // -1 = the row prints
    QString P;
    std::array<QString, 3> Kanko;
    QString KankoTen;
    std::array<QString, 3> Gijutsu;
    QString GijutsuTen;
    QString SikakusyoSu;
    bool operator==(const KeisinRow &) const = default;
};
template <RecordOf<KeisinRow> R, class F>
void fields(R &r, F &&f)
{
    f("Print", r.Print);
    f("P", r.P);
    f("Kanko", r.Kanko);
    f("KankoTen", r.KankoTen);
    f("Gijutsu", r.Gijutsu);
    f("GijutsuTen", r.GijutsuTen);
    f("SikakusyoSu", r.SikakusyoSu);
}

// Management-review results (経営事項審査結果).
struct KeisinKekkaData {
    OSTREL_RECORD;
    std::array<KeisinRow, 32> Row;
    std::array<double, 3> KankoTotal{};
    std::array<qint32, 3> GijutsuTotal{};
    std::array<KeieiGroup, 4> KeieiJokyo;
    qint16 HyotenY = 0;
    std::array<double, 20> Zaimu{};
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
    EraDate KijunDate;
    qint32 SyokuinSu = 0;
    double Shihonkin = 0;
    bool operator==(const KeisinKekkaData &) const = default;
};
template <RecordOf<KeisinKekkaData> R, class F>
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

// ---------------------------------------------------------------------------------------------------
// Offices, staff roster, change notice and lists

// Header of the list of offices (様式４).
struct EigyoHeaderData {
    OSTREL_RECORD;
    qint16 Count = 0;                  // offices in gEigyoList (1-99)
    std::array<QString, 22> Old;       // items of the oldest file format
    std::array<QString, 3> OtherName;  // captions of その他1-3
    bool operator==(const EigyoHeaderData &) const = default;
};
template <RecordOf<EigyoHeaderData> R, class F>
void fields(R &r, F &&f)
{
    f("Count", r.Count);
    f("Old", r.Old);
    f("OtherName", r.OtherName);
}

// One office.
struct EigyoData {
    OSTREL_RECORD;
    QString No;
    QString Name;
    QString CityCode;
    ZipNo Zip;
    std::array<QString, 2> Address;
    std::array<QString, 2> TelFax;   // [0] telephone, [1] fax
    QString ApfName;
    std::array<qint16, 22> Flag{};   // carried over from '98 files
    std::array<QString, 56> Gyosyu;  // [0]-[27] mark per work type, [28]-[55] sales area per work type
    std::array<QString, 3> Other;

    QString &GyosyuKuiki(int workType, int which) { return Gyosyu[size_t(workType + 28 * which)]; }

    bool operator==(const EigyoData &) const = default;
};
template <RecordOf<EigyoData> R, class F>
void fields(R &r, F &&f)
{
    f("No", r.No);
    f("Name", r.Name);
    f("CityCode", r.CityCode);
    f("Zip", r.Zip);
    f("Address", r.Address);
    f("TelFax", r.TelFax);
    f("ApfName", r.ApfName);
    f("Flag", r.Flag);
    f("Gyosyu", r.Gyosyu);
    f("Other", r.Other);
}

// Fields 1-22 of a staff member, shared by the current and the 2005 layout (which differ only in the
// length of Bunrui and the dedicated-engineer tail).
template <size_t BunruiCount>
struct MeiboRecordBase {
    OSTREL_RECORD;
    QString SyokuinNo;
    std::array<QString, 4> Name;       // family, given, reading of family, reading of given
    QString BirthDate;                 // "gee/mm/dd"
    QString SaiyoDate;
    std::array<qint32, 10> SikakuCode{};
    QString SikakuNo;
    QString Sex;
    std::array<qint32, 2> GyosyuCode{};
    QString Title;
    QString School;
    QString Gakka;
    std::array<QString, 5> MenkyoName;
    std::array<QString, 5> MenkyoDate;
    QString Keireki;
    std::array<QString, 4> Keiken;
    QString Syokusyu;
    QString Biko;
    // [0] 技術者, [1] 専任, [2] 役員, [3] 経営, [4] 分類1, [5] 分類2, [6] 分類3, [7] 事務, [8] 株主;
    // a flag is set when its text is not empty ("○")
    std::array<QString, BunruiCount> Bunrui;
    qint16 Jokin = 0;                  // 1 常勤, 2 非常勤
    QString Eigyosyo;
    QString Address;
    std::array<QString, 10> Other;
    bool operator==(const MeiboRecordBase &) const = default;
};

template <class F, class R>
void meiboBaseFields(R &r, F &&f)
{
    f("SyokuinNo", r.SyokuinNo);
    f("Name", r.Name);
    f("BirthDate", r.BirthDate);
    f("SaiyoDate", r.SaiyoDate);
    f("SikakuCode", r.SikakuCode);
    f("SikakuNo", r.SikakuNo);
    f("Sex", r.Sex);
    f("GyosyuCode", r.GyosyuCode);
    f("Title", r.Title);
    f("School", r.School);
    f("Gakka", r.Gakka);
    f("MenkyoName", r.MenkyoName);
    f("MenkyoDate", r.MenkyoDate);
    f("Keireki", r.Keireki);
    f("Keiken", r.Keiken);
    f("Syokusyu", r.Syokusyu);
    f("Biko", r.Biko);
    f("Bunrui", r.Bunrui);
    f("Jokin", r.Jokin);
    f("Eigyosyo", r.Eigyosyo);
    f("Address", r.Address);
    f("Other", r.Other);
}

// One staff member of the roster.
struct MeiboRecord : MeiboRecordBase<16> {
    std::array<quint8, 31> SenninClass{};   // dedicated engineer: class digit per work type, first set
    std::array<quint8, 31> SenninClass2{};  // second set
    std::array<qint16, 8> SenninCode{};     // two-digit qualification codes
    bool operator==(const MeiboRecord &) const = default;
};
template <RecordOf<MeiboRecord> R, class F>
void fields(R &r, F &&f)
{
    meiboBaseFields(r, f);
    f("SenninClass", r.SenninClass);
    f("SenninClass2", r.SenninClass2);
    f("SenninCode", r.SenninCode);
}

// A staff member as formats 8.1, 9.0 and 9.1 store it: eight classification flags.
struct MeiboRecord2005 : MeiboRecordBase<8> {
    std::array<quint8, 31> SenninClass{};
    std::array<quint8, 31> SenninClass2{};
    std::array<qint16, 8> SenninCode{};
    bool operator==(const MeiboRecord2005 &) const = default;
};
template <RecordOf<MeiboRecord2005> R, class F>
void fields(R &r, F &&f)
{
    meiboBaseFields(r, f);
    f("SenninClass", r.SenninClass);
    f("SenninClass2", r.SenninClass2);
    f("SenninCode", r.SenninCode);
}

// The roster's renameable captions as the data file stores them.
struct MeiboColumnNameData {
    OSTREL_RECORD;
    std::array<QString, 11> OtherNames;
    std::array<QString, 6> BunruiNames;
    bool operator==(const MeiboColumnNameData &) const = default;
};
template <RecordOf<MeiboColumnNameData> R, class F>
void fields(R &r, F &&f)
{
    f("OtherNames", r.OtherNames);
    f("BunruiNames", r.BunruiNames);
}

// One row of the change table.
struct HenkouRow {
    OSTREL_RECORD;
    QString Jiko;        // 変更事項
    QString Before;      // 変更前
    QString After;       // 変更後
    QString HenkouDate;  // 変更年月日, "gee/mm/dd"
    std::array<QString, 2> Other;
    bool operator==(const HenkouRow &) const = default;
};
template <RecordOf<HenkouRow> R, class F>
void fields(R &r, F &&f)
{
    f("Jiko", r.Jiko);
    f("Before", r.Before);
    f("After", r.After);
    f("HenkouDate", r.HenkouDate);
    f("Other", r.Other);
}

// 変更届, the change notification.
struct HenkouData {
    OSTREL_RECORD;
    EraDate TodokeDate;
    QString Spare1;
    QString Bukyoku;
    QString Kosyu;
    EraDate NinteiDate;
    QString GyosyaCode;
    ZipNo Zip;
    std::array<QString, 2> Address;
    QString CorpName;
    QString ApfTitle;
    QString ApfName;
    std::array<HenkouRow, 10> Row;
    QString Tenpu;
    std::array<QString, 2> OtherName;
    std::array<qint16, 11> Item{};  // 変更事項 check boxes, -1 = checked
    bool operator==(const HenkouData &) const = default;
};
template <RecordOf<HenkouData> R, class F>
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
    f("OtherName", r.OtherName);
    f("Item", r.Item);
}

// 変更届別表, the attached table of the change notification.
struct BetuData {
    OSTREL_RECORD;
    QString ShinseiName;
    std::array<QString, 10> Bukyoku;
    std::array<QString, 10> Kosyu;
    std::array<QString, 10> NinteiDate;
    std::array<QString, 10> GyosyaCode;
    bool operator==(const BetuData &) const = default;
};
template <RecordOf<BetuData> R, class F>
void fields(R &r, F &&f)
{
    f("ShinseiName", r.ShinseiName);
    f("Bukyoku", r.Bukyoku);
    f("Kosyu", r.Kosyu);
    f("NinteiDate", r.NinteiDate);
    f("GyosyaCode", r.GyosyaCode);
}

// Request for a tax-payment certificate (納税証明書交付請求).
struct TaxData {
    OSTREL_RECORD;
    EraDate SeikyuDate;
    QString Address;
    QString Name;
    std::array<qint16, 5> Purpose{};  // one is -1: [0] 資金借入, [1] 保証人, [2] 入札参加指名願, [3] 登録申請(更新), [4] その他
    QString PurposeText;
    qint32 Maisu = 0;
    std::array<QString, 4> Zeimoku;
    qint32 SyomeiNo = 0;
    EraDate SyomeiDate;
    QString Zeimusyo;
    bool operator==(const TaxData &) const = default;
};
template <RecordOf<TaxData> R, class F>
void fields(R &r, F &&f)
{
    f("SeikyuDate", r.SeikyuDate);
    f("Address", r.Address);
    f("Name", r.Name);
    f("Purpose", r.Purpose);
    f("PurposeText", r.PurposeText);
    f("Maisu", r.Maisu);
    f("Zeimoku", r.Zeimoku);
    f("SyomeiNo", r.SyomeiNo);
    f("SyomeiDate", r.SyomeiDate);
    f("Zeimusyo", r.Zeimusyo);
}

// One submission destination (提出先).
struct TeiData {
    OSTREL_RECORD;
    qint16 Selected = 0;  // -1 = chosen for batch printing
    QString Kikan;        // the receiving body
    QString Daihyo;       // title of its head
    bool operator==(const TeiData &) const = default;
};
template <RecordOf<TeiData> R, class F>
void fields(R &r, F &&f)
{
    f("Selected", r.Selected);
    f("Kikan", r.Kikan);
    f("Daihyo", r.Daihyo);
}

// The header of a data file.
struct DataFileHeader {
    OSTREL_RECORD;
    QString Magic;          // "Talvor" ('98 files may carry "pem98")
    qint16 AppMajor = 0;
    qint16 AppMinor = 0;
    qint16 AppRevision = 0;
    qint16 FormatMajor = 0;
    qint16 FormatMinor = 0;
    double SavedAt = 0;     // VB Date: days since 1899-12-30
    bool operator==(const DataFileHeader &) const = default;
};
template <RecordOf<DataFileHeader> R, class F>
void fields(R &r, F &&f)
{
    f("Magic", r.Magic);
    f("AppMajor", r.AppMajor);
    f("AppMinor", r.AppMinor);
    f("AppRevision", r.AppRevision);
    f("FormatMajor", r.FormatMajor);
    f("FormatMinor", r.FormatMinor);
    f("SavedAt", r.SavedAt);
}
