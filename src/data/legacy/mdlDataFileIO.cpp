#include "data/legacy/mdlDataFileIO.h"

#include "data/RecordCodec.h"
#include "data/legacy/OldFormatIO.h"
#include "data/legacy/OldRecords.h"
#include "data/legacy/basDtConvert.h"
#include "data/legacy/basKihon2004.h"
#include "data/legacy/basKihonDtConvert.h"
#include "data/legacy/basShokuinOld.h"
#include "data/mdlDataFileIOBasic.h"

#include <memory>

namespace mdlDataFileIO {

namespace {

using platform::BinaryReader;
using recordcodec::minimumSize;
using recordcodec::read;

bool read98(BinaryReader &r, OldRecords &old, RecordSet &s, DataFileHeader &header)
{
    read(r, header);
    read(r, old.Sinsei98);
    read(r, old.Sikaku2000);
    for (KibouData &k : old.Kibou98)
        read(r, k);
    read(r, old.EigyoHeader98);
    if (!r.ok() || !oldformatio::readList(r, old.EigyoHeader98.Count, old.Eigyo98))
        return false;
    read(r, old.JV98);
    read(r, old.Keisin98);
    read(r, old.Henkou98);
    const qint16 staff = r.readInteger();
    if (!r.ok() || !oldformatio::readListAs<MeiboRecord98>(r, staff, s.gMeiboList, [](const MeiboRecord98 &a) {
            return basShokuin::Meibo2000ToCurrent(basDtConvert::Meibo98To2000(a));
        }))
        return false;
    s.gMeiboCount = qint32(s.gMeiboList.size());
    return r.ok();
}

bool read2000(BinaryReader &r, OldRecords &old, RecordSet &s, DataFileHeader &header)
{
    read(r, header);
    read(r, old.Kihon2000);
    read(r, old.Sinsei2000);
    read(r, old.Sikaku2000);
    for (KibouData &k : s.gKibouList)
        read(r, k);
    read(r, s.gEigyoHeaderData);
    if (!r.ok() || !oldformatio::readList(r, s.gEigyoHeaderData.Count, s.gEigyoList))
        return false;
    read(r, s.gJVData);
    read(r, s.gKeisinKekkaData);
    read(r, s.gHenkouData);

    const qint32 staff = r.readLong();
    for (size_t i = 0; i < 6; ++i)
        s.gMeiboOtherNames[i] = r.readString();
    for (size_t i = 0; i < 6; ++i)
        s.gMeiboBunruiNames[i] = r.readString();
    if (!r.ok() || !oldformatio::readListAs<MeiboRecord2000>(r, staff, s.gMeiboList, [](const MeiboRecord2000 &a) {
            return basShokuin::Meibo2000ToCurrent(a);
        }))
        return false;
    s.gMeiboCount = qint32(s.gMeiboList.size());

    const qint32 pages = r.readLong();
    if (!r.ok() || !oldformatio::readList(r, pages, s.gKojiUtiList))
        return false;
    s.gKojiUtiCount = pages;
    // The format has no その他 rows: every page gets a row of zeros.
    s.gKojiUtiOtherList = QList<KojiUtiOtherData>(pages);

    if (!oldformatio::readDestinations(r, s))
        return false;
    read(r, s.gTaxData);
    return r.ok();
}

// The captions of the roster before the file's own overwrite some of them.
void presetCaptions(RecordSet &s)
{
    for (size_t i = 0; i < 10; ++i)
        s.gMeiboOtherNames[i] = QStringLiteral("その他%1").arg(i + 1);
    for (size_t i = 0; i < 4; ++i)
        s.gMeiboBunruiNames[i] = QStringLiteral("分類%1").arg(i + 1);
}

void writeBlocks2000(recordcodec::WriteContext &c, const OldRecords &old, const RecordSet &s,
                     const DataFileHeader &header)
{
    using recordcodec::write;
    platform::BinaryWriter &w = c.writer;

    write(c, header, QStringLiteral("ヘッダー"));
    write(c, old.Kihon2000, QStringLiteral("会社情報"));
    write(c, old.Sinsei2000, QStringLiteral("様式１"));
    write(c, old.Sikaku2000, QStringLiteral("様式３-２"));
    for (size_t i = 0; i < s.gKibouList.size(); ++i)
        write(c, s.gKibouList[i], QStringLiteral("様式３-３ %1件目").arg(i + 1));
    EigyoHeaderData eigyoHeader = s.gEigyoHeaderData;
    eigyoHeader.Count = qint16(s.gEigyoList.size());
    write(c, eigyoHeader, QStringLiteral("様式４"));
    for (qsizetype i = 0; i < s.gEigyoList.size(); ++i)
        write(c, s.gEigyoList[i], QStringLiteral("様式４ 営業所 %1件目").arg(i + 1));
    write(c, s.gJVData, QStringLiteral("様式５"));
    write(c, s.gKeisinKekkaData, QStringLiteral("経営事項審査結果"));
    write(c, s.gHenkouData, QStringLiteral("変更届"));

    w.writeLong(qint32(old.Meibo2000.size()));
    c.blockLabel = QStringLiteral("職員名簿の項目名");
    for (size_t i = 0; i < 6; ++i)
        c.writeText(s.gMeiboOtherNames[i]);
    for (size_t i = 0; i < 6; ++i)
        c.writeText(s.gMeiboBunruiNames[i]);
    for (qsizetype i = 0; i < old.Meibo2000.size(); ++i)
        write(c, old.Meibo2000[i], QStringLiteral("職員名簿 %1件目").arg(i + 1));

    w.writeLong(qint32(s.gKojiUtiList.size()));
    for (qsizetype i = 0; i < s.gKojiUtiList.size(); ++i)
        write(c, s.gKojiUtiList[i], QStringLiteral("様式２ %1ページ").arg(i + 1));
    w.writeLong(qint32(s.gTeiList.size()));
    for (qsizetype i = 0; i < s.gTeiList.size(); ++i)
        write(c, s.gTeiList[i], QStringLiteral("提出先 %1件目").arg(i + 1));
    write(c, s.gTaxData, QStringLiteral("納税証明書交付請求"));
}

DataFileResult encode2000(RecordSet &set, const DataFileHeader &header, QByteArray &out)
{
    // The work records take about a hundred kilobytes: they live on the heap, not the stack.
    const auto work = std::make_unique<OldRecords>();
    OldRecords &old = *work;
    basDtConvert::SikakuTo2002(old, set);
    basDtConvert::Sikaku2002To2000(old);
    basDtConvert::SinseiTo2002(old, set);
    basDtConvert::Sinsei2002To2000(old);
    mdlDataFileIOBasic::ApplyMeiboOrder(set);
    basShokuin::MeiboTo2000(old, set);
    basKihon2004::KihonTo2002(old, set);
    basKihonDtConvert::Kihon2002To2000(old);

    platform::BinaryWriter w;
    recordcodec::WriteContext c(w);
    writeBlocks2000(c, old, set, header);
    if (!c.failure.isEmpty())
        return oldformatio::unstorable(c.failure);
    if (!w.ok())
        return oldformatio::unstorable(w.failureMessage());
    out = w.data();
    return DataFileResult::success();
}

}  // namespace

DataFileResult LoadDataFile98(QIODevice &device, RecordSet &set, DataFileHeader *header)
{
    BinaryReader reader = BinaryReader::fromDevice(device);
    // The work records take about a hundred kilobytes: they live on the heap, not the stack.
    const auto work = std::make_unique<OldRecords>();
    OldRecords &old = *work;
    DataFileHeader h;
    if (!read98(reader, old, set, h))
        return oldformatio::damaged();

    basDtConvert::Convert98(old, set);
    basDtConvert::HenkouDates(set);
    basDtConvert::Sinsei2000To2002(old);
    basDtConvert::Sinsei2002ToCurrent(old, set);
    basDtConvert::Sikaku2002ToCurrent(old, set);
    // The '98 edition kept no basic information: the empty 2000 record is carried through.
    basKihonDtConvert::Kihon2000To2002(old);
    basKihon2004::Kihon2002ToCurrent(old, set);
    basKihonDtConvert::KessankiFromKihon(set);
    mdlDataFileIOBasic::ResetMeiboOrder(set);
    basDtConvert::MeiboCaptions(set);
    oldformatio::MergeOfficeAddresses(set);
    if (header)
        *header = h;
    return DataFileResult::success();
}

DataFileResult LoadDataFile98(const QString &path)
{
    return oldformatio::LoadFromPath(path, true, [](QIODevice &d, RecordSet &s, DataFileHeader &h) {
        return LoadDataFile98(d, s, &h);
    });
}

DataFileResult LoadDataFile2000(QIODevice &device, RecordSet &set, DataFileHeader *header)
{
    BinaryReader reader = BinaryReader::fromDevice(device);
    // The work records take about a hundred kilobytes: they live on the heap, not the stack.
    const auto work = std::make_unique<OldRecords>();
    OldRecords &old = *work;
    DataFileHeader h;
    presetCaptions(set);
    if (!read2000(reader, old, set, h))
        return oldformatio::damaged();

    basDtConvert::Sikaku2000To2002(old);
    basDtConvert::Sikaku2002ToCurrent(old, set);
    basDtConvert::HenkouDates(set);
    basDtConvert::Sinsei2000To2002(old);
    basDtConvert::Sinsei2002ToCurrent(old, set);
    basKihonDtConvert::Kihon2000To2002(old);
    basKihon2004::Kihon2002ToCurrent(old, set);
    basKihonDtConvert::KessankiFromKihon(set);
    mdlDataFileIOBasic::ResetMeiboOrder(set);
    basDtConvert::MeiboCaptions(set);
    oldformatio::MergeOfficeAddresses(set);
    if (header)
        *header = h;
    return DataFileResult::success();
}

DataFileResult LoadDataFile2000(const QString &path)
{
    return oldformatio::LoadFromPath(path, true, [](QIODevice &d, RecordSet &s, DataFileHeader &h) {
        return LoadDataFile2000(d, s, &h);
    });
}

void SetHeader2000(DataFileHeader &header)
{
    datafileio::SetHeader(header, 4, 0, 4);
}

void SetHeader2000()
{
    SetHeader2000(gDataFileHeader);
}

DataFileResult SaveDataFile2000(QIODevice &device, RecordSet &set)
{
    SetHeader2000();
    return datafileio::EncodeAndSave(device, set, encode2000);
}

DataFileResult SaveDataFile2000(const QString &path)
{
    SetHeader2000();
    return datafileio::EncodeAndSave(path, gRecordSet, encode2000);
}

}  // namespace mdlDataFileIO
