#include "data/mdlData2007FileIO.h"

#include "data/DataFileIO.h"
#include "data/RecordCodec.h"
#include "data/basShokuin.h"
#include "data/mdlDataFileIOBasic.h"


namespace mdlData2007FileIO {

namespace {

using platform::BinaryReader;
using platform::BinaryWriter;
using recordcodec::minimumSize;
using recordcodec::WriteContext;

using datafileio::damaged;
using datafileio::failure;
using datafileio::readList;

// ---- writing --------------------------------------------------------------------------------------

void writeBlocks(WriteContext &c, const RecordSet &s, const DataFileHeader &header)
{
    using recordcodec::write;
    BinaryWriter &w = c.writer;

    write(c, header, QStringLiteral("ヘッダー"));                                   // 1
    write(c, s.gKihonData, QStringLiteral("会社情報"));                              // 2
    write(c, s.gKessankiData, QStringLiteral("決算期"));                             // 3
    write(c, s.gRegisteredAddressData, QStringLiteral("登記上の所在地"));            // 4
    write(c, s.gKyokaGyoshuData, QStringLiteral("許可業種"));                        // 5

    MeiboColumnNameData captions;                                                   // 6
    captions.OtherNames = s.gMeiboOtherNames;
    captions.BunruiNames = s.gMeiboBunruiNames;
    write(c, captions, QStringLiteral("職員名簿の項目名"));

    w.writeLong(qint32(s.gMeiboList.size()));                                       // 7
    const QString staffLabel = QStringLiteral("職員名簿");
    for (qsizetype i = 0; i < s.gMeiboList.size(); ++i)                             // 8
        write(c, s.gMeiboList[i], staffLabel, i + 1);

    write(c, s.gSinseiData, QStringLiteral("様式１"));                               // 9
    write(c, s.gSikakuSyokuinData, QStringLiteral("様式３-２"));                     // 10
    for (size_t i = 0; i < s.gKibouList.size(); ++i)                                // 11
        write(c, s.gKibouList[i], QStringLiteral("様式３-３"), qsizetype(i) + 1);

    EigyoHeaderData eigyoHeader = s.gEigyoHeaderData;                               // 12
    eigyoHeader.Count = qint16(s.gEigyoList.size());
    write(c, eigyoHeader, QStringLiteral("様式４"));
    for (qsizetype i = 0; i < s.gEigyoList.size(); ++i)                             // 13
        write(c, s.gEigyoList[i], QStringLiteral("様式４ 営業所"), i + 1);

    write(c, s.gJVData, QStringLiteral("様式５"));                                   // 14
    write(c, s.gKeisinKekkaData, QStringLiteral("経営事項審査結果"));                // 15
    write(c, s.gHenkouData, QStringLiteral("変更届"));                               // 16

    const qsizetype pages = s.gKojiUtiList.size();                                  // 17
    w.writeLong(qint32(pages));
    for (qsizetype i = 0; i < pages; ++i)                                           // 18
        write(c, s.gKojiUtiList[i], QStringLiteral("様式２ %1ページ").arg(i + 1));
    for (qsizetype i = 0; i < pages; ++i) {                                         // 19
        // A page without its その他 row stores a row of zeros.
        const KojiUtiOtherData other = i < s.gKojiUtiOtherList.size() ? s.gKojiUtiOtherList[i]
                                                                       : KojiUtiOtherData{};
        write(c, other, QString());
    }

    w.writeLong(qint32(s.gTeiList.size()));                                         // 20
    for (qsizetype i = 0; i < s.gTeiList.size(); ++i)                               // 21
        write(c, s.gTeiList[i], QStringLiteral("提出先"), i + 1);

    write(c, s.gTaxData, QStringLiteral("納税証明書交付請求"));                      // 22
    write(c, s.gGyotaiData, QStringLiteral("様式３-１"));                            // 23
    write(c, s.gBetuData, QStringLiteral("変更届別表"));                             // 24
    for (qint32 v : s.gGaitouUmu)                                                   // 25
        w.writeLong(v);
    write(c, s.gKihonOtherData, QStringLiteral("会社情報（その他）"));               // 26
    write(c, s.gReserveData, QStringLiteral("予備"));                                // 27
}

// ---- reading --------------------------------------------------------------------------------------

bool readBlocks(BinaryReader &r, int minor, RecordSet &s, DataFileHeader &header)
{
    using recordcodec::read;

    read(r, header);                                                                // 1
    read(r, s.gKihonData);                                                          // 2
    read(r, s.gKessankiData);                                                       // 3
    read(r, s.gRegisteredAddressData);                                              // 4
    read(r, s.gKyokaGyoshuData);                                                    // 5
    MeiboColumnNameData captions;                                                   // 6
    read(r, captions);
    s.gMeiboOtherNames = captions.OtherNames;
    s.gMeiboBunruiNames = captions.BunruiNames;
    if (!r.ok())
        return false;

    const qint32 staff = r.readLong();                                              // 7, 8
    if (minor == 2) {
        if (!readList(r, staff, s.gMeiboList))
            return false;
        s.gMeiboCount = qint32(s.gMeiboList.size());
    } else {
        const auto toCurrent = [](const MeiboRecord2005 &old) { return basShokuin::Meibo2005ToCurrent(old); };
        if (!datafileio::readListAs<MeiboRecord2005>(r, staff, s.gMeiboList, toCurrent))
            return false;
        s.gMeiboCount = qint32(s.gMeiboList.size());
    }

    read(r, s.gSinseiData);                                                         // 9
    read(r, s.gSikakuSyokuinData);                                                  // 10
    for (KibouData &k : s.gKibouList)                                               // 11
        read(r, k);
    read(r, s.gEigyoHeaderData);                                                    // 12
    if (!r.ok() || !readList(r, s.gEigyoHeaderData.Count, s.gEigyoList))            // 13
        return false;
    read(r, s.gJVData);                                                             // 14
    read(r, s.gKeisinKekkaData);                                                    // 15
    read(r, s.gHenkouData);                                                         // 16
    if (!r.ok())
        return false;

    const qint32 pages = r.readLong();                                              // 17
    // Both lists must fit before either is made: p pages and then p rows of 120 bytes.
    if (!r.canHold(pages, minimumSize<KojiUtiData>() + minimumSize<KojiUtiOtherData>()))
        return false;
    if (!readList(r, pages, s.gKojiUtiList) || !readList(r, pages, s.gKojiUtiOtherList))  // 18, 19
        return false;
    s.gKojiUtiCount = pages;

    if (!datafileio::readDestinations(r, s))                                        // 20, 21
        return false;

    read(r, s.gTaxData);                                                            // 22
    read(r, s.gGyotaiData);                                                         // 23
    read(r, s.gBetuData);                                                           // 24
    for (qint32 &v : s.gGaitouUmu)                                                  // 25
        v = r.readLong();
    if (minor >= 1) {
        read(r, s.gKihonOtherData);                                                 // 26
        read(r, s.gReserveData);                                                    // 27
    }
    return r.ok();
}

}  // namespace

void SetHeader2007(DataFileHeader &header)
{
    datafileio::SetHeader(header, 9, 2);
}

void SetHeader2007()
{
    SetHeader2007(gDataFileHeader);
}

DataFileResult EncodeDataFile2007(const RecordSet &set, const DataFileHeader &header, BinaryWriter &w)
{
    WriteContext c(w);
    writeBlocks(c, set, header);
    if (!c.failure.isEmpty())
        return failure(datafileerror::InvalidArgument, c.failure);
    if (!w.ok())
        return failure(datafileerror::InvalidArgument, w.failureMessage());
    return DataFileResult::success();
}

DataFileResult EncodeDataFile2007(const RecordSet &set, const DataFileHeader &header, QByteArray &out)
{
    BinaryWriter w;
    const DataFileResult result = EncodeDataFile2007(set, header, w);
    if (result)
        out = w.data();
    return result;
}

DataFileResult SaveDataFile2007(QIODevice &device, RecordSet &set)
{
    SetHeader2007();
    mdlDataFileIOBasic::ApplyMeiboOrder(set);
    return datafileio::EncodeAndSave(device, set, [](const RecordSet &s, const DataFileHeader &h, QByteArray &out) {
        return EncodeDataFile2007(s, h, out);
    });
}

DataFileResult SaveDataFile2007(const QString &path)
{
    SetHeader2007();
    mdlDataFileIOBasic::ApplyMeiboOrder(gRecordSet);
    gMeiboColumnNameData = MeiboColumnNameData{gMeiboOtherNames, gMeiboBunruiNames};
    // Written as it is encoded: a large roster is not built in memory first.
    return datafileio::StreamToPath(path, [](BinaryWriter &w) { return EncodeDataFile2007(gRecordSet, gDataFileHeader, w); });
}

DataFileResult LoadDataFile2007(QIODevice &device, int minor, RecordSet &set, DataFileHeader *header)
{
    if (minor < 0 || minor > 2)
        return failure(datafileerror::InvalidArgument,
                       QStringLiteral("このファイルの形式が不明です。ファイルが破損しているか、システムでサポートされていないファイルバージョンです。"));
    BinaryReader reader = BinaryReader::fromDevice(device);
    DataFileHeader read;
    if (!readBlocks(reader, minor, set, read))
        return damaged();
    mdlDataFileIOBasic::ResetMeiboOrder(set);
    if (header)
        *header = read;
    return DataFileResult::success();
}

DataFileResult LoadDataFile2007(const QString &path, int minor)
{
    return datafileio::LoadFromPath(path, false, [minor](QIODevice &d, RecordSet &set, DataFileHeader &h) {
        return LoadDataFile2007(d, minor, set, &h);
    });
}

}  // namespace mdlData2007FileIO
