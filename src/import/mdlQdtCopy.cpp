/*
 * Copies the chosen items of the imported records (gQdtRecords) into the application's own data:
 * basic company information, the application sheet, the office list, the joint-venture report, the
 * change notice and the staff list. ApplySelection copies the basic items first and only then runs
 * mdlCalcP::CalcKeisinKekka, so that the calculation reads the fiscal periods just copied; the
 * other documents follow, and the joint-venture scores come from that calculation. The copy
 * functions report figures they left in place for being out of range, which are gathered in
 * KeptFigures and turned into the completion message. SelectionState moves the six documents' item
 * flags into one 100-element check array and back.
 */
#include "import/mdlQdtCopy.h"

#include "data/RecordSet.h"
#include "data/RecordStep.h"
#include "data/basShokuin.h"
#include "entry/application/JVKeieiGrid.h"
#include "entry/application/JVSyokuinGrid.h"
#include "entry/application/JVTotals.h"
#include "entry/application/SinseiSheet.h"
#include "entry/company/EigyoSheets.h"
#include "import/QdtValues.h"

#include <algorithm>
#include <cmath>

namespace mdlQdtCopy {

namespace {

const QdtRecordSet &q()
{
    return gQdtRecords;
}

// Period 0's applicant record, the source of the name, address, telephone and counts that the
// application, office and change-notice copies use.
const QdtBunsekiData &bunseki()
{
    return gQdtRecords.gQdtBunseki[0];
}

// A count or score into a cell of the joint-venture report or a box of the application. One outside
// the range, 0 to `max`, would be a text the cell shows as written and the totals read as another
// number: the stored text stays, and the result is false.
bool storeWithin(QString &stored, qint64 value, qint64 max)
{
    // Only an out-of-range value reports false; any value from 0 to max replaces the stored text.
    if (value < 0 || value > max)
        return false;
    stored = QString::number(value);
    return true;
}

// The largest number of so many digits.
qint64 largestOfDigits(int digits)
{
    // Example: 3 digits gives 1000 - 1 = 999; 0 digits gives 0.
    qint64 max = 1;
    for (int i = 0; i < digits; ++i)
        max *= 10;
    return max - 1;
}

// The largest number an application input of digits holds.
qint64 boxMax(int input) { return largestOfDigits(SinseiSheet::ItemRule(input).maxLength); }

// The office sheet's column of the city code.
constexpr int CityCodeColumn = 3;

// The counts of the three classes into column `column` of a staff row: KeptStaff when one stayed.
unsigned storeStaff(JVSyokuinData &row, int column, const std::array<qint64, JVTotals::ClassCount> &counts)
{
    unsigned kept = 0;
    for (int cls = 0; cls < JVTotals::ClassCount; ++cls) {
        // A class's columns follow one another in blocks of MemberCount, so class cls of member
        // column `column` sits at FirstValueCol + MemberCount × cls + column; each class has its
        // own cap.
        const qint64 cap = JVSyokuinGrid::Cap(JVSyokuinGrid::FirstValueCol + JVTotals::MemberCount * cls + column);
        if (!storeWithin(JVTotals::ClassValues(row, cls)[size_t(column)], counts[size_t(cls)], cap))
            kept |= KeptStaff;
    }
    return kept;
}

// 職員数 and the scores Y and W into column `column` of a management block; a score that is none
// leaves the stored one. The flags of the figures that stayed for lying outside their cells.
unsigned storeFigures(JVKeieiData &block, int column, qint64 staff, std::optional<qint64> y, std::optional<qint64> w)
{
    // Rows 2 職員数, 3 経営状況 (Y) and 4 その他の評価項目 (W).
    const std::optional<qint64> figures[] = {staff, y, w};
    const unsigned flags[] = {KeptSyokuin, KeptY, KeptW};
    unsigned kept = 0;
    // An empty figure (a score the calculation could not give) is skipped and raises no flag; only
    // a figure outside its cell's maximum sets its flag.
    for (int i = 0; i < 3; ++i) {
        const int row = 2 + i;
        const qint64 max = JVKeieiGrid::MaxValue(JVKeieiGrid::FirstMemberCol + column, row);
        if (figures[i] && !storeWithin(JVTotals::KeieiValues(block, row)[size_t(column)], *figures[i], max))
            kept |= flags[i];
    }
    return kept;
}

// An equity, `text` of the amount `value`, into its cell of a management block. One beyond the cell's
// ten digits either way would be a text the cell shows as written and its totals read as none: the
// stored text stays, and the result is KeptEquityBeyond.
unsigned storeEquity(QString &stored, const QString &text, double value)
{
    // HeldAsEquity admits only a finite amount of at most ten digits either way.
    if (!mdlCalcP::HeldAsEquity(value))
        return KeptEquityBeyond;
    stored = text;
    return 0;
}

// A record of either staff list that holds no staff member: no name and nothing else. The
// technical list comes in whole pages of 20 rows, so its last page ends in such rows; either list
// can hold one between members. The technical list's unused texts are no data.
template <class Record>
bool holdsNoMember(const Record &record)
{
    bool found = false;
    // Fields whose names start with "Unused" are passed over; once one field holds data, the rest
    // are not examined.
    fields(record, [&found](const char *name, const auto &value) {
        if (!found && !QByteArrayView(name).startsWith("Unused"))
            found = basShokuin::HoldsData(value);
    });
    return !found;
}

// The technical staff counts of another company into column `column` of one sheet.
unsigned copyOtherStaff(int company, int sheet, int column)
{
    // A company index beyond the import's count or its list copies nothing and reports nothing
    // kept.
    if (company > q().gQdtTashaCount || company >= q().gQdtTashaList.size())
        return 0;
    // Each of the 28 work types t has its three class counts at t, t + 33 and t + 66.
    const std::array<qint32, 99> &counts = q().gQdtTashaList[company].GijutsuCounts;
    unsigned kept = 0;
    for (size_t t = 0; t < 28; ++t)
        kept |= storeStaff(gJVData.SyokuinAt(sheet, int(t)), column, {counts[t], counts[t + 33], counts[t + 66]});
    return kept;
}

// Another company's equity, staff and scores into column `column` of one management block.
unsigned copyOtherKeiei(int company, int sheet, int column)
{
    if (company > q().gQdtTashaCount || company >= q().gQdtTashaList.size())
        return 0;
    const QdtTashaData &other = q().gQdtTashaList[company];
    JVKeieiData &block = gJVData.Keiei[size_t(sheet)];
    // An amount that is no finite number has no text; an empty one has the empty text and empties
    // the cell, as an amount of 0 would.
    unsigned kept = KeptEquity;
    if (const std::optional<QString> equity = qdtvalues::AmountText(other.JikoShihon))
        kept = storeEquity(block.Jikoshihon[size_t(column)], *equity, qdtvalues::Number(other.JikoShihon).value_or(0));
    // Staff, Y and W are attempted whatever became of the equity; empty scores leave their cells
    // as they are.
    return kept | storeFigures(block, column, other.Syokuin, other.HyotenY, other.HyotenW);
}

// The records of a list up to its last member, of the first `count`.
template <class Record>
qint64 recordsInUse(const QList<Record> &list, qint64 count)
{
    // Capped by the list's size, then trailing empty records are dropped. Example: count 40 with
    // records 33-39 empty gives 33.
    qint64 used = std::min<qint64>(count, list.size());
    while (used > 0 && holdsNoMember(list[used - 1]))
        --used;
    return used;
}

}  // namespace

void SplitAddress(const QString &address, std::array<QString, 2> &lines)
{
    if (address.size() <= 30) {
        lines[0] = address;
        return;
    }
    lines[0] = address.left(30);
    lines[1] = address.mid(30, 30);
}

// Text that is no number is returned unchanged and 0 gives the empty text; otherwise the magnitude
// is rounded, zero-padded to four digits and the sign put back. Example: "12" gives "0012", "-7.6"
// gives "-0008". A magnitude of 1e15 or more keeps the text as given.
QString FormatSyokuinNo(const QString &text)
{
    const std::optional<double> value = qdtvalues::NumberOfText(text);
    if (!value)
        return text;
    if (*value == 0)
        return QString();
    const double whole = std::round(std::fabs(*value));
    if (whole >= 1e15)
        return text;
    const QString digits = QStringLiteral("%1").arg(qint64(whole), 4, 10, QLatin1Char('0'));
    return *value < 0 ? QStringLiteral("-") + digits : digits;
}

// Item numbers are the positions of the basic-information flags, 0-17; any other number copies
// nothing.
void CopyKihon(int item)
{
    const KihonData &from = q().gQdtKihonData;
    KihonData &to = gKihonData;
    switch (item) {
    case 0:
        to.KessanKi = from.KessanKi;
        to.Dates[0] = from.Dates[0];
        to.Dates[1] = from.Dates[1];
        // The fiscal period dates copied here are what the period counts and conversions of the
        // calculation read, which is why ApplySelection runs these copies before calculating.
        gKessankiData.KiNo = q().gQdtKessankiData.KiNo;
        gKessankiData.KessanFrom = q().gQdtKessankiData.KessanFrom;
        gKessankiData.KessanTo = q().gQdtKessankiData.KessanTo;
        break;
    case 1:
        to.Dates[3] = from.Dates[3];
        gKessankiData.RiekiDate = q().gQdtKessankiData.RiekiDate;
        break;
    case 2:
        to.Dates[2] = from.Dates[2];
        break;
    case 3:
        to.ApfPlace = from.ApfPlace;
        break;
    case 4:
        to.ApfHead = from.ApfHead;
        break;
    case 5:
        to.KyokaNo = from.KyokaNo;
        to.KyokaKind = from.KyokaKind;
        to.KyokaBango = from.KyokaBango;
        to.KyokaDate = from.KyokaDate;
        gKyokaGyoshuData = q().gQdtKyokaGyoshuData;
        break;
    case 6:
        to.Zip = from.Zip;
        break;
    case 7:
        to.Address[0] = from.Address[0];
        to.Address[1] = from.Address[1];
        gRegisteredAddressData.AddressKana1 = q().gQdtRegisteredAddressData.AddressKana1;
        gRegisteredAddressData.AddressKana2 = q().gQdtRegisteredAddressData.AddressKana2;
        break;
    case 8:
        to.Address[2] = from.Address[2];
        break;
    case 9:
        gRegisteredAddressData.Zip = q().gQdtRegisteredAddressData.Zip;
        gRegisteredAddressData.Address = q().gQdtRegisteredAddressData.Address;
        break;
    case 10:
        to.CorpName[0] = from.CorpName[0];
        to.CorpKana[0] = from.CorpKana[0];
        break;
    case 11:
        to.ApfTitle[0] = from.ApfTitle[0];
        to.ApfName[0] = from.ApfName[0];
        to.ApfKana[0] = from.ApfKana[0];
        break;
    case 12:
        to.ChSection = from.ChSection;
        break;
    case 13:
        to.ChName = from.ChName;
        to.ChKana = from.ChKana;
        break;
    case 14:
        to.Tel = from.Tel;
        break;
    case 15:
        to.Fax = from.Fax;
        break;
    case 16:
        to.Mail = from.Mail;
        break;
    case 17:
        for (size_t i = 0; i < 3; ++i)
            to.Other[i] = from.Other[i];
        gKihonOtherData = q().gQdtKihonOtherData;
        break;
    default:
        break;
    }
}

// Returns false only for items 6 and 7, when the count lies outside what the application box
// holds; every other item returns true.
bool CopySinsei(int item)
{
    const QdtBunsekiData &b = bunseki();
    SinseiData &to = gSinseiData;
    switch (item) {
    case 0:
        to.KyokaNo[0] = b.PermitNoA();
        to.KyokaNo[1] = b.PermitNoB();
        break;
    case 1:
        to.Zip = b.Zip;
        break;
    case 2:
        // The application address keeps at most 40 characters.
        to.Address[1] = b.Address.left(40);
        break;
    case 3:
        to.CorpName[0] = b.ShogoKana();
        to.CorpName[1] = b.Shogo;
        break;
    case 4:
        to.ApfName[0] = b.DaihyoKana();
        to.ApfName[1] = b.Daihyo;
        break;
    case 5:
        to.Tel = b.Tel;
        break;
    case 6:
        return storeWithin(to.EigyoNensu, q().gQdtShinsa[0].EigyoNensu(), boxMax(SinseiSheet::EigyoNensu));
    case 7:
        return storeWithin(to.SyokuinSu, b.Counts[8], boxMax(SinseiSheet::SyokuinSu));
    default:
        break;
    }
    return true;
}

bool CopyEigyo(int item)
{
    // Without an office row there is nothing to fill; this counts as success, so no kept flag is
    // raised.
    if (gEigyoList.isEmpty())
        return true;
    const QdtBunsekiData &b = bunseki();
    EigyoData &to = gEigyoList[0];
    switch (item) {
    case 0:
        to.Name = b.Shogo;
        break;
    case 1:
        // The city code's bound is the largest number of as many digits as the office sheet stores
        // in that column.
        return storeWithin(to.CityCode, b.CityCode, largestOfDigits(EigyoSheets::StoredLength(CityCodeColumn)));
    case 2:
        to.Zip = b.Zip;
        break;
    case 3:
        SplitAddress(b.Address, to.Address);
        break;
    case 4:
        // The three parts of the telephone number are joined with hyphens.
        to.TelFax[0] = b.Tel.Sigai + u'-' + b.Tel.Kyoku + u'-' + b.Tel.Bango;
        break;
    case 5:
        to.ApfName = b.Daihyo;
        break;
    case 6:
        for (int t = 0; t < 28; ++t)
            to.Gyosyu[size_t(t)] = q().gQdtShinsa[0].KyokaFlag(t) ? QStringLiteral("○") : QString();
        break;
    default:
        break;
    }
    return true;
}

// Items: 0 the applicant's staff into sheet 0 column 0 and the totals; 1-5 those of other
// companies 1-5 into sheet 0 columns 1-5; 6-10 companies 6-10 into sheet 1 columns 0-4; ScoreItem
// the applicant's equity, staff and scores; 12-16 and 17-21 other companies' management figures
// into blocks 0 and 1. Returns the Kept flags raised.
unsigned CopyJV(int item)
{
    if (item == 0) {
        // Three class counts per work type, at 3t, 3t + 1 and 3t + 2; the totals sit at 84-86.
        const std::array<qint32, 87> &counts = q().gQdtGijutsu[0].GijutsuCounts;
        unsigned kept = 0;
        for (size_t t = 0; t < 28; ++t)
            kept |= storeStaff(gJVData.SyokuinAt(0, int(t)), 0, {counts[3 * t], counts[3 * t + 1], counts[3 * t + 2]});
        return kept | storeStaff(gJVData.SyokuinTotal[0], 0, {counts[84], counts[85], counts[86]});
    }
    if (item >= 1 && item <= 5)
        return copyOtherStaff(item, 0, item);
    if (item >= 6 && item <= 10)
        return copyOtherStaff(item, 1, item - 6);
    if (item == ScoreItem) {
        JVKeieiData &block = gJVData.Keiei[0];
        unsigned kept = 0;
        // An equity the calculation cannot give leaves the cell and raises no flag here;
        // CompletionMessage reports it through notComputed.
        if (const std::optional<double> equity = mdlCalcP::JikoShihon())
            kept = storeEquity(block.Jikoshihon[0], qdtvalues::NumberText(*equity), *equity);
        // The applicant's staff count is Counts[4]; Y and W are those of the calculation
        // ApplySelection ran.
        return kept | storeFigures(block, 0, bunseki().Counts[4], gHyotenY, gHyotenW);
    }
    if (item >= 12 && item <= 16)
        return copyOtherKeiei(item - 11, 0, item - 11);
    if (item >= 17 && item <= 21)
        return copyOtherKeiei(item - 11, 1, item - 17);
    return 0;
}

void CopyHenkou(int item)
{
    const QdtBunsekiData &b = bunseki();
    switch (item) {
    case 0:
        gHenkouData.Zip = b.Zip;
        break;
    case 1:
        SplitAddress(b.Address, gHenkouData.Address);
        break;
    case 2:
        gHenkouData.CorpName = b.Shogo;
        break;
    case 3:
        gHenkouData.ApfName = b.Daihyo;
        break;
    default:
        break;
    }
}

// The source is either the full staff list up to its count or the technical list's pages of 20
// rows, each cut back past trailing empty records. gMeiboList only grows, to at most MaxMeibo
// rows, never shrinks. Returns false when the source held more than MaxMeibo members.
bool CopyMeibo(int item, bool fullList)
{
    const QList<QdtGijutsuRecord> &technical = q().gQdtGijutsu[0].Staff;
    // Staff number k is page k / 20, row k % 20 of the technical list, which holds it at index k.
    const qint64 source = fullList ? recordsInUse(q().gQdtMeiboList, q().gQdtMeiboCount)
                                   : recordsInUse(technical, 20 * qint64(q().gQdtGijutsuPages[0]));
    const int count = int(std::min<qint64>(source, MaxMeibo));
    // New rows get their own indexes appended to gMeiboOrder, and the record step is told of the
    // resize from the old size to the new.
    if (count > gMeiboList.size()) {
        const int before = int(gMeiboList.size());
        gMeiboList.resize(count);
        for (int i = before; i < count; ++i)
            gMeiboOrder.append(i);
        gMeiboCount = count;
        RecordStep::Moved(gRecordSet, &RecordSet::gMeiboList, RecordMoves::Resized(before, count));
    }

    for (int k = 0; k < count; ++k) {
        MeiboRecord &to = gMeiboList[k];
        if (fullList) {
            const MeiboRecord &from = q().gQdtMeiboList[k];
            // An empty source record leaves the target row as it was instead of blanking it.
            if (holdsNoMember(from))
                continue;
            switch (item) {
            case 0: to.SyokuinNo = FormatSyokuinNo(from.SyokuinNo); break;
            case 1: to.Name = from.Name; break;
            case 2: to.BirthDate = from.BirthDate; break;
            case 3: to.SaiyoDate = from.SaiyoDate; break;
            case 4:
                to.SikakuCode = from.SikakuCode;
                to.SenninClass = from.SenninClass;
                to.SenninClass2 = from.SenninClass2;
                to.SenninCode = from.SenninCode;
                break;
            case 5: to.GyosyuCode = from.GyosyuCode; break;
            case 6: to.SikakuNo = from.SikakuNo; break;
            case 7: to.Sex = from.Sex; break;
            case 8: to.Title = from.Title; break;
            case 9: to.School = from.School; break;
            case 10: to.Gakka = from.Gakka; break;
            case 11:
                to.MenkyoName = from.MenkyoName;
                to.MenkyoDate = from.MenkyoDate;
                break;
            case 12: to.Keireki = from.Keireki; break;
            case 13: to.Keiken = from.Keiken; break;
            case 14: to.Syokusyu = from.Syokusyu; break;
            case 15: to.Biko = from.Biko; break;
            case 16:
                for (size_t i = 0; i < 8; ++i)
                    to.Bunrui[i] = from.Bunrui[i];
                break;
            case 17: to.Eigyosyo = from.Eigyosyo; break;
            case 18: to.Jokin = from.Jokin; break;
            case 19: to.Address = from.Address; break;
            case 20: to.Other = from.Other; break;
            default: break;
            }
        } else {
            // The technical list supplies only items 1, 2, 4, 5 and 6; ApplySelection skips the
            // rest for it.
            const QdtGijutsuRecord &from = technical[k];
            if (holdsNoMember(from))
                continue;
            switch (item) {
            case 1: to.Name = from.Name; break;
            case 2: to.BirthDate = from.BirthDate; break;
            case 4:
                for (size_t i = 0; i < 5; ++i)
                    to.SikakuCode[i] = from.SikakuCode[i];
                break;
            case 5:
                to.GyosyuCode[0] = from.GyosyuCode[0];
                to.GyosyuCode[1] = from.GyosyuCode[1];
                break;
            case 6: to.SikakuNo = from.SikakuNo; break;
            default: break;
            }
        }
    }
    // Every item of one call gives the same answer, since it depends only on the source count.
    return source <= MaxMeibo;
}

// ---- the selection -------------------------------------------------------------------------------

namespace {

// A document's run of elements in the check array, its item count and the text id of its first
// item; items take consecutive text ids.
struct DocumentItems {
    int firstElement;
    int count;
    int firstTextId;
};

// Documents 1-6. The runs leave unused elements between them (18, 27-33, 63-70, 96-99).
constexpr DocumentItems kDocuments[] = {
    {0, 18, 16100},   // 基本情報
    {19, 8, 16120},   // 審査申請書
    {34, 7, 16150},   // 営業所一覧
    {41, 22, 16170},  // 共同企業体
    {71, 4, 16230},   // 変更届
    {75, 21, 16240},  // 職員名簿
};

template <size_t N>
void copyInto(std::array<qint16, 100> &check, int first, const std::array<qint16, N> &flags)
{
    // Writes all N flags from `first`; the runs above leave room for each document's array.
    for (size_t i = 0; i < N; ++i)
        check[size_t(first) + i] = flags[i];
}

template <size_t N>
void copyFrom(const std::array<qint16, 100> &check, int first, int count, std::array<qint16, N> &flags)
{
    // Copies at most count flags and never more than the array holds.
    for (int i = 0; i < count && size_t(i) < N; ++i)
        flags[size_t(i)] = check[size_t(first + i)];
}

}  // namespace

void SelectionState::Load(const QdtImportSelection &selection)
{
    // Cleared first so the unused elements between the runs read 0.
    mintCheck.fill(0);
    copyInto(mintCheck, 0, selection.Kihon);
    copyInto(mintCheck, 19, selection.Sinsei);
    copyInto(mintCheck, 34, selection.Eigyo);
    copyInto(mintCheck, 41, selection.JVDt);
    copyInto(mintCheck, 71, selection.Henko);
    copyInto(mintCheck, 75, selection.Meibo);
    mintCheck[99] = 0;
}

void SelectionState::Save(QdtImportSelection &selection, bool fullList) const
{
    copyFrom(mintCheck, 0, 18, selection.Kihon);
    copyFrom(mintCheck, 19, 8, selection.Sinsei);
    copyFrom(mintCheck, 34, 7, selection.Eigyo);
    copyFrom(mintCheck, 41, 22, selection.JVDt);
    copyFrom(mintCheck, 71, 4, selection.Henko);
    copyFrom(mintCheck, 75, 21, selection.Meibo);
    // 1 chooses the full staff list, 0 the technical list.
    selection.MeiboSel = fullList ? 1 : 0;
}

int SelectionState::Element(int document, int item)
{
    if (document < 1 || document > 6)
        return -1;
    const DocumentItems &d = kDocuments[document - 1];
    // Example: document 2, item 3 gives 19 + 3 = 22; item 8 gives -1, since the application sheet
    // has 8 items.
    return item >= 0 && item < d.count ? d.firstElement + item : -1;
}

int SelectionState::ItemCount(int document)
{
    return document >= 1 && document <= 6 ? kDocuments[document - 1].count : 0;
}

int SelectionState::ItemTextId(int document, int item)
{
    // Example: document 4, item 2 gives 16170 + 2 = 16172; an invalid pair gives 0.
    return Element(document, item) < 0 ? 0 : kDocuments[document - 1].firstTextId + item;
}

// ---- OK ------------------------------------------------------------------------------------------

namespace {

// The paragraph for a value that could not be computed, so that the registered one stays.
QString notComputed(const QString &what)
{
    return QStringLiteral("\n\n%1は計算できませんでした。登録されている%1をそのまま残します。").arg(what);
}

// The paragraph for a value outside what its input holds, so that the registered one stays.
QString notInRange(const QString &what)
{
    return QStringLiteral("\n\n%1はBrambelデータの値が入力できる範囲にないため、登録されている値をそのまま残します。").arg(what);
}

}  // namespace

QString CompletionMessage(bool meiboLimited, const mdlCalcP::CalcResult &calc, bool scoresCopied,
                          const KeptFigures &kept)
{
    QString text = QStringLiteral("Brambelデータの読込みが完了しました。　");
    if (meiboLimited)
        text += QStringLiteral("\n\n職員名簿は10,000人までのため、残りの職員は読み込んでいません。");
    if (kept.eigyoNensu)
        text += notInRange(QStringLiteral("営業年数"));
    if (kept.syokuinSu)
        text += notInRange(QStringLiteral("総職員数"));
    if (kept.cityCode)
        text += notInRange(QStringLiteral("市町村コード"));
    // The score paragraphs appear only when the scores item was selected; W's also needs the
    // tables of the method to have been present.
    if (scoresCopied && !gHyotenY)
        text += notComputed(QStringLiteral("評点Y"));
    if (scoresCopied && !gHyotenW && calc.tables.status != mdlDataFileIOBasic::HyotenLoadResult::Missing)
        text += notComputed(QStringLiteral("評点W"));
    // The equity is computed afresh here, empty for a period without figures or a non-finite
    // amount.
    if (scoresCopied && !mdlCalcP::JikoShihon())
        text += notComputed(QStringLiteral("自己資本額"));
    // In the order of the report's figures.
    const std::pair<unsigned, QString> figures[] = {
        {KeptStaff, QStringLiteral("技術職員数")}, {KeptEquity, QStringLiteral("自己資本額")},
        {KeptEquityBeyond, QStringLiteral("自己資本額")}, {KeptSyokuin, QStringLiteral("職員数")},
        {KeptY, QStringLiteral("評点Y")},          {KeptW, QStringLiteral("評点W")},
    };
    // For each flag, the companies whose kept flags include it are listed as circled numerals
    // counted from ①. Example: entries 0 and 2 with KeptY give "①、③".
    for (const auto &[flag, figure] : figures) {
        QStringList members;
        for (size_t company = 0; company < kept.jv.size(); ++company) {
            if (kept.jv[company] & flag)
                members << QString(QChar(char16_t(u'①' + company)));
        }
        if (members.isEmpty())
            continue;
        const QString what = QStringLiteral("共同企業体%1の%2").arg(members.join(u'、'), figure);
        // The equity that is no number gets its own wording, staff counts say only some stayed,
        // and the others use the out-of-range paragraph.
        if (flag == KeptEquity)
            text += QStringLiteral("\n\n%1はBrambelデータの値が数値ではないため、登録されている値をそのまま残します。").arg(what);
        else if (flag == KeptStaff)
            text += QStringLiteral("\n\n%1のうち、Brambelデータの値が入力できる範囲にないものは登録されている値をそのまま残します。").arg(what);
        else
            text += notInRange(what);
    }
    // When period 0's first flag in gQdtBetsuZaimuFlags is nonzero, the message ends without the
    // note on the calculation method.
    if (gQdtRecords.gQdtBetsuZaimuFlags[0] != 0)
        return text;
    text += QStringLiteral("\n\n");
    // gKeishinCalcWay chooses which method's effective date the note names.
    text += gKeishinCalcWay != 0
                ? QStringLiteral("経審結果については、平成18年5月1日施行の経審計算方法により算出されました。　")
                : QStringLiteral("経審結果については、平成15年10月1日施行の経審計算方法により算出されました。　");
    text += QStringLiteral("\n\n※経審計算方法はBrambelの設定を読み込んでいます。\n（変更はBrambelで行って下さい）");
    return text;
}

ImportOutcome ApplySelection(const QdtImportSelection &selection)
{
    ImportOutcome outcome;
    for (int item = 0; item <= 17; ++item) {
        if (selection.Kihon[size_t(item)] == vbTrue)
            CopyKihon(item);
    }
    // The calculation sees the fiscal periods and company information just copied.
    outcome.calc = mdlCalcP::CalcKeisinKekka();
    KeptFigures kept;
    for (int item = 0; item <= 7; ++item) {
        if (selection.Sinsei[size_t(item)] == vbTrue && !CopySinsei(item))
            (item == 6 ? kept.eigyoNensu : kept.syokuinSu) = true;
    }
    for (int item = 0; item <= 6; ++item) {
        if (selection.Eigyo[size_t(item)] == vbTrue && !CopyEigyo(item))
            kept.cityCode = true;
    }
    for (int item = 0; item <= 21; ++item) {
        if (selection.JVDt[size_t(item)] == vbTrue)
            kept.jv[size_t(item < ScoreItem ? item : item - ScoreItem)] |= CopyJV(item);
    }
    for (int item = 0; item <= 3; ++item) {
        if (selection.Henko[size_t(item)] == vbTrue)
            CopyHenkou(item);
    }
    const bool fullList = selection.MeiboSel != 0;
    for (int item = 0; item <= 20; ++item) {
        if (selection.Meibo[size_t(item)] != vbTrue)
            continue;
        // With the technical list, only name, birth date, qualifications, work types and
        // qualification number exist.
        if (!fullList && !(item == 1 || item == 2 || item == 4 || item == 5 || item == 6))
            continue;
        if (!CopyMeibo(item, fullList))
            outcome.meiboLimited = true;
    }
    // scoresCopied is whether the joint-venture scores item was selected.
    outcome.message =
        CompletionMessage(outcome.meiboLimited, outcome.calc, selection.JVDt[ScoreItem] == vbTrue, kept);
    // Marked changed after every run, even when no item was selected.
    gDataChanged = true;
    return outcome;
}

}  // namespace mdlQdtCopy
