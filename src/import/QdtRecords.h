#pragma once

// The records of the sibling calculation product's converted data file, as the import reads them.
// Each record lists its fields once, in file order (the same visitor pattern as the company records),
// and names the fields the import and the review scores use through accessors. Blocks of the file
// that nothing here uses are skipped by the reader and are not held.

#include "data/Records.h"

#include <QList>
#include <QString>
#include <QtEndian>
#include <array>
#include <cstring>

namespace qdtdetail {

// A little-endian value inside a run of plain bytes.
template <class T, size_t N>
T valueAt(const std::array<quint8, N> &bytes, size_t offset)
{
    return qFromLittleEndian<T>(bytes.data() + offset);
}

inline float singleAt(const quint8 *p)
{
    const quint32 bits = qFromLittleEndian<quint32>(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

}  // namespace qdtdetail

// The header of the converted file; never tested.
struct QdtFileHeader {
    OSTREL_RECORD;
    QString Text;
    std::array<quint8, 4> Reserved{};
    bool operator==(const QdtFileHeader &) const = default;
};
template <RecordOf<QdtFileHeader> R, class F>
void fields(R &r, F &&f)
{
    f("Text", r.Text);
    f("Reserved", r.Reserved);
}

// Which items of a period count as provisions: 18 corporate flags, then 10 individual ones (1 = yes).
struct QdtHikiateFlags {
    OSTREL_RECORD;
    std::array<quint8, 28> Flags{};
    quint8 Hojin(int i) const { return Flags[size_t(i)]; }
    quint8 Kojin(int i) const { return Flags[size_t(18 + i)]; }
    bool operator==(const QdtHikiateFlags &) const = default;
};
template <RecordOf<QdtHikiateFlags> R, class F>
void fields(R &r, F &&f)
{
    f("Flags", r.Flags);
}

// A corporation's statements of one period. Items are counted from 0 within their group.
struct QdtHojinZaimuData {
    OSTREL_RECORD;
    // balance sheet 0-120, profit and loss 121-201, cost report 202-242, profit appropriation
    // 243-283, supplementary cost items 284-304
    std::array<platform::VbVariant, 305> Amounts;
    std::array<QString, 131> BSNames;
    std::array<QString, 91> PLNames;
    std::array<QString, 41> CostNames;
    std::array<QString, 41> ApproNames;

    const platform::VbVariant &BS(int i) const { return Amounts[size_t(i)]; }
    const platform::VbVariant &PL(int i) const { return Amounts[size_t(121 + i)]; }
    const platform::VbVariant &Cost(int i) const { return Amounts[size_t(202 + i)]; }
    const platform::VbVariant &Appro(int i) const { return Amounts[size_t(243 + i)]; }
    const platform::VbVariant &Supp(int i) const { return Amounts[size_t(284 + i)]; }
    bool operator==(const QdtHojinZaimuData &) const = default;
};
template <RecordOf<QdtHojinZaimuData> R, class F>
void fields(R &r, F &&f)
{
    f("Amounts", r.Amounts);
    f("BSNames", r.BSNames);
    f("PLNames", r.PLNames);
    f("CostNames", r.CostNames);
    f("ApproNames", r.ApproNames);
}

// An individual's statements of one period.
struct QdtKojinZaimuData {
    OSTREL_RECORD;
    std::array<platform::VbVariant, 122> Amounts;  // balance sheet 0-60, profit and loss 61-121
    std::array<QString, 61> BSNames;
    std::array<QString, 61> PLNames;

    const platform::VbVariant &BS(int i) const { return Amounts[size_t(i)]; }
    const platform::VbVariant &PL(int i) const { return Amounts[size_t(61 + i)]; }
    bool operator==(const QdtKojinZaimuData &) const = default;
};
template <RecordOf<QdtKojinZaimuData> R, class F>
void fields(R &r, F &&f)
{
    f("Amounts", r.Amounts);
    f("BSNames", r.BSNames);
    f("PLNames", r.PLNames);
}

// The applicant's header of a period's management-analysis application.
struct QdtBunsekiData {
    OSTREL_RECORD;
    QString Unused1;
    std::array<QString, 4> PermitA;      // [0] first part of the permit number
    std::array<quint8, 2> Unused3{};
    std::array<QString, 2> PermitB;      // [0] second part of the permit number
    std::array<quint8, 7> KindBytes{};   // [3] applicant kind
    std::array<QString, 2> Kana;         // [0] company-name reading, [1] representative's reading
    QString Shogo;
    TelNo Tel;
    QString Daihyo;
    ZipNo Zip;
    qint32 CityCode = 0;
    QString Address;
    std::array<QString, 2> ExtraAmount;  // amounts written as text; [0] counts into the cash flow
    std::array<QString, 2> Waribiki;     // [0] discounted bills receivable, as text
    std::array<qint32, 10> Counts{};     // [4] construction staff, [8] total staff

    const QString &PermitNoA() const { return PermitA[0]; }
    const QString &PermitNoB() const { return PermitB[0]; }
    // 2 = individual; anything else is a corporation.
    quint8 Kind() const { return KindBytes[3]; }
    bool IsIndividual() const { return Kind() == 2; }
    const QString &ShogoKana() const { return Kana[0]; }
    const QString &DaihyoKana() const { return Kana[1]; }
    const QString &WaribikiText() const { return Waribiki[0]; }
    bool operator==(const QdtBunsekiData &) const = default;
};
template <RecordOf<QdtBunsekiData> R, class F>
void fields(R &r, F &&f)
{
    f("Unused1", r.Unused1);
    f("PermitA", r.PermitA);
    f("Unused3", r.Unused3);
    f("PermitB", r.PermitB);
    f("KindBytes", r.KindBytes);
    f("Kana", r.Kana);
    f("Shogo", r.Shogo);
    f("Tel", r.Tel);
    f("Daihyo", r.Daihyo);
    f("Zip", r.Zip);
    f("CityCode", r.CityCode);
    f("Address", r.Address);
    f("ExtraAmount", r.ExtraAmount);
    f("Waribiki", r.Waribiki);
    f("Counts", r.Counts);
}

// The period record.
struct QdtKessanData {
    OSTREL_RECORD;
    std::array<QString, 3> Text1;
    std::array<quint8, 24> Bytes{};
    std::array<QString, 3> Kinds;  // [0] the period-kind code as text
    std::array<QString, 3> Text3;

    const QString &KessanKind() const { return Kinds[0]; }
    bool operator==(const QdtKessanData &) const = default;
};
template <RecordOf<QdtKessanData> R, class F>
void fields(R &r, F &&f)
{
    f("Text1", r.Text1);
    f("Bytes", r.Bytes);
    f("Kinds", r.Kinds);
    f("Text3", r.Text3);
}

// Three texts of an unused group.
struct QdtText3 {
    OSTREL_RECORD;
    std::array<QString, 3> Text;
    bool operator==(const QdtText3 &) const = default;
};
template <RecordOf<QdtText3> R, class F>
void fields(R &r, F &&f)
{
    f("Text", r.Text);
}

// Eight bytes and four texts of an unused group.
struct QdtBytes8Text4 {
    OSTREL_RECORD;
    std::array<quint8, 8> Bytes{};
    std::array<QString, 4> Text;
    bool operator==(const QdtBytes8Text4 &) const = default;
};
template <RecordOf<QdtBytes8Text4> R, class F>
void fields(R &r, F &&f)
{
    f("Bytes", r.Bytes);
    f("Text", r.Text);
}

// The review application (the management-matters review) of an entry.
struct QdtShinsaData {
    OSTREL_RECORD;
    std::array<quint8, 84> Flags{};        // 0-27 permit flags, 28-55 review flags by work type
    std::array<platform::VbVariant, 4> Unused2;
    std::array<quint8, 2> Unused3{};
    std::array<quint8, 10> Years{};        // bytes 4-5: years in business
    std::array<quint8, 4> Unused5{};
    QString Unused6;
    std::array<quint8, 7> RoudouFukushi{}; // labour-welfare answers: 1 yes, 0 no, 2 exempt; [2] a count
    std::array<quint8, 134> Safety{};      // accidents and accounting staff, see the accessors
    std::array<QdtText3, 10> Unused9;
    std::array<QdtBytes8Text4, 8> Unused10;
    std::array<platform::VbVariant, 99> KanseiAmounts;  // slot s, work type t at 33 * s + t
    std::array<quint8, 56> Unused12{};
    std::array<QString, 160> Unused13;
    quint8 HeikinKind = 0;                  // 1: two-year, 2: three-year average
    std::array<quint8, 2> Unused15{};

    bool KyokaFlag(int workType) const { return Flags[size_t(workType)] != 0; }
    bool ShinsaFlag(int workType) const { return Flags[size_t(28 + workType)] != 0; }
    qint16 EigyoNensu() const { return qdtdetail::valueAt<qint16>(Years, 4); }
    // Deaths and injuries by work accidents in the two years (0 and 1).
    float Deaths(int year) const { return qdtdetail::singleAt(Safety.data() + 96 + 8 * year); }
    float Injuries(int year) const { return qdtdetail::singleAt(Safety.data() + 112 + 8 * year); }
    // First-, second- and third-grade construction accounting staff.
    qint16 KeiriCounts(int grade) const { return qdtdetail::valueAt<qint16>(Safety, 128 + 2 * size_t(grade)); }
    const platform::VbVariant &Kansei(int slot, int workType) const
    {
        return KanseiAmounts[size_t(33 * slot + workType)];
    }
    bool operator==(const QdtShinsaData &) const = default;
};
template <RecordOf<QdtShinsaData> R, class F>
void fields(R &r, F &&f)
{
    f("Flags", r.Flags);
    f("Unused2", r.Unused2);
    f("Unused3", r.Unused3);
    f("Years", r.Years);
    f("Unused5", r.Unused5);
    f("Unused6", r.Unused6);
    f("RoudouFukushi", r.RoudouFukushi);
    f("Safety", r.Safety);
    f("Unused9", r.Unused9);
    f("Unused10", r.Unused10);
    f("KanseiAmounts", r.KanseiAmounts);
    f("Unused12", r.Unused12);
    f("Unused13", r.Unused13);
    f("HeikinKind", r.HeikinKind);
    f("Unused15", r.Unused15);
}

// One technical staff member.
struct QdtGijutsuRecord {
    OSTREL_RECORD;
    std::array<QString, 4> Name;           // family, given, family reading, given reading
    QString BirthDate;
    QString Unused;
    std::array<qint16, 5> SikakuCode{};
    std::array<quint8, 2> GyosyuCode{};
    QString SikakuNo;                      // qualification certificate number
    std::array<QString, 10> Unused2;
    bool operator==(const QdtGijutsuRecord &) const = default;
};
template <RecordOf<QdtGijutsuRecord> R, class F>
void fields(R &r, F &&f)
{
    f("Name", r.Name);
    f("BirthDate", r.BirthDate);
    f("Unused", r.Unused);
    f("SikakuCode", r.SikakuCode);
    f("GyosyuCode", r.GyosyuCode);
    f("SikakuNo", r.SikakuNo);
    f("Unused2", r.Unused2);
}

// The technical staff list of an entry: pages of 20 rows; staff number 20 * page + row.
struct QdtGijutsuData {
    QList<QdtGijutsuRecord> Staff;
    // 3t, 3t + 1, 3t + 2: first-grade, second-grade and other staff of work type t (0-27); 84-86 totals
    std::array<qint32, 87> GijutsuCounts{};
    bool operator==(const QdtGijutsuData &) const = default;
};

// The per-period supplementary sheets (provisions).
struct QdtHojinFuzokuData {
    OSTREL_RECORD;
    std::array<platform::VbVariant, 210> Amounts;
    std::array<QString, 210> Names;
    bool operator==(const QdtHojinFuzokuData &) const = default;
};
template <RecordOf<QdtHojinFuzokuData> R, class F>
void fields(R &r, F &&f)
{
    f("Amounts", r.Amounts);
    f("Names", r.Names);
}

struct QdtKojinFuzokuData {
    OSTREL_RECORD;
    std::array<platform::VbVariant, 147> Amounts;
    std::array<QString, 147> Names;
    bool operator==(const QdtKojinFuzokuData &) const = default;
};
template <RecordOf<QdtKojinFuzokuData> R, class F>
void fields(R &r, F &&f)
{
    f("Amounts", r.Amounts);
    f("Names", r.Names);
}

// One other company of a joint venture.
struct QdtTashaData {
    OSTREL_RECORD;
    qint16 Unused1 = 0;
    QString Unused2;
    qint16 HyotenY = 0;
    platform::VbVariant JikoShihon;
    qint32 Syokuin = 0;
    qint16 HyotenW = 0;
    std::array<platform::VbVariant, 33> Unused7;
    // work type t (0-32) of class j (0 first grade, 1 second grade, 2 other) at t + 33 j
    std::array<qint32, 99> GijutsuCounts{};
    bool operator==(const QdtTashaData &) const = default;
};
template <RecordOf<QdtTashaData> R, class F>
void fields(R &r, F &&f)
{
    f("Unused1", r.Unused1);
    f("Unused2", r.Unused2);
    f("HyotenY", r.HyotenY);
    f("JikoShihon", r.JikoShihon);
    f("Syokuin", r.Syokuin);
    f("HyotenW", r.HyotenW);
    f("Unused7", r.Unused7);
    f("GijutsuCounts", r.GijutsuCounts);
}

// Alternative statements; only amount 1023 is used.
struct QdtBetsuZaimuData {
    OSTREL_RECORD;
    std::array<QString, 51> Names;
    std::array<platform::VbVariant, 1071> Amounts;
    std::array<QString, 5> Notes;
    bool operator==(const QdtBetsuZaimuData &) const = default;
};
template <RecordOf<QdtBetsuZaimuData> R, class F>
void fields(R &r, F &&f)
{
    f("Names", r.Names);
    f("Amounts", r.Amounts);
    f("Notes", r.Notes);
}

// Everything the import keeps of one converted file. Periods 0-4 (0 the period under review),
// entries 0-2 (only 0 is used).
struct QdtRecordSet {
    QdtFileHeader gQdtHeader;
    KihonData gQdtKihonData;
    KessankiData gQdtKessankiData;
    RegisteredAddressData gQdtRegisteredAddressData;
    KyokaGyoshuData gQdtKyokaGyoshuData;
    qint32 gQdtMeiboCount = 0;
    QList<MeiboRecord> gQdtMeiboList;
    std::array<QdtHikiateFlags, 5> gQdtHikiateFlags;
    std::array<QdtHojinZaimuData, 5> gQdtHojinZaimu;
    std::array<QdtKojinZaimuData, 5> gQdtKojinZaimu;
    std::array<QdtBunsekiData, 5> gQdtBunseki;
    std::array<QdtKessanData, 5> gQdtKessan;
    std::array<QdtShinsaData, 3> gQdtShinsa;
    std::array<qint16, 3> gQdtGijutsuPages{};
    std::array<QdtGijutsuData, 3> gQdtGijutsu;
    std::array<QdtHojinFuzokuData, 5> gQdtHojinFuzoku;
    std::array<QdtKojinFuzokuData, 5> gQdtKojinFuzoku;
    std::array<qint32, 11> gQdtWItems{};
    quint8 gQdtGenkaRound = 0;
    qint16 gQdtTashaCount = 0;
    QList<QdtTashaData> gQdtTashaList;  // entries 0 … gQdtTashaCount
    std::array<qint32, 21> gQdtBetsuZaimuFlags{};
    std::array<QdtBetsuZaimuData, 21> gQdtBetsuZaimu;
    KihonOtherData gQdtKihonOtherData;
    ReserveData gQdtReserveData;

    bool operator==(const QdtRecordSet &) const = default;
};

// The records of the last converted file read; they keep their contents until the next read.
extern QdtRecordSet gQdtRecords;
