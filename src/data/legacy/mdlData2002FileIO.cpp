#include "data/legacy/mdlData2002FileIO.h"

#include "data/RecordCodec.h"
#include "data/basShokuin.h"
#include "data/legacy/OldFormatIO.h"
#include "data/legacy/OldRecords.h"
#include "data/legacy/basDtConvert.h"
#include "data/legacy/basKihon2004.h"
#include "data/legacy/basKihonDtConvert.h"
#include "data/legacy/basShokuinOld.h"
#include "data/mdlDataFileIOBasic.h"

#include <memory>

namespace mdlData2002FileIO {

namespace {

using platform::BinaryReader;
using recordcodec::read;

bool read2002(BinaryReader &r, OldRecords &old, RecordSet &s, DataFileHeader &header)
{
    read(r, header);
    read(r, old.Kihon2002);
    read(r, old.Sinsei2002);
    read(r, old.Sikaku2002);
    for (KibouData &k : s.gKibouList)
        read(r, k);
    read(r, s.gEigyoHeaderData);
    if (!r.ok() || !oldformatio::readList(r, s.gEigyoHeaderData.Count, s.gEigyoList))
        return false;
    read(r, s.gJVData);
    read(r, s.gKeisinKekkaData);
    read(r, s.gHenkouData);

    const qint32 staff = r.readLong();
    for (QString &caption : s.gMeiboOtherNames)
        caption = r.readString();
    for (QString &caption : s.gMeiboBunruiNames)
        caption = r.readString();
    if (!r.ok() || !oldformatio::readListAs<MeiboRecord2002>(r, staff, s.gMeiboList, [](const MeiboRecord2002 &a) {
            return basShokuin::Meibo2005ToCurrent(basShokuin::Meibo2002To2005(a));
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

void writeBlocks2002(recordcodec::WriteContext &c, const OldRecords &old, const RecordSet &s,
                     const DataFileHeader &header)
{
    using recordcodec::write;
    platform::BinaryWriter &w = c.writer;

    write(c, header, QStringLiteral("ヘッダー"));
    write(c, old.Kihon2002, QStringLiteral("会社情報"));
    write(c, old.Sinsei2002, QStringLiteral("様式１"));
    write(c, old.Sikaku2002, QStringLiteral("様式３-２"));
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

    w.writeLong(qint32(old.Meibo2002.size()));
    c.blockLabel = QStringLiteral("職員名簿の項目名");
    for (const QString &caption : s.gMeiboOtherNames)
        c.writeText(caption);
    for (const QString &caption : s.gMeiboBunruiNames)
        c.writeText(caption);
    for (qsizetype i = 0; i < old.Meibo2002.size(); ++i)
        write(c, old.Meibo2002[i], QStringLiteral("職員名簿 %1件目").arg(i + 1));

    w.writeLong(qint32(s.gKojiUtiList.size()));
    for (qsizetype i = 0; i < s.gKojiUtiList.size(); ++i)
        write(c, s.gKojiUtiList[i], QStringLiteral("様式２ %1ページ").arg(i + 1));
    w.writeLong(qint32(s.gTeiList.size()));
    for (qsizetype i = 0; i < s.gTeiList.size(); ++i)
        write(c, s.gTeiList[i], QStringLiteral("提出先 %1件目").arg(i + 1));
    write(c, s.gTaxData, QStringLiteral("納税証明書交付請求"));
}

DataFileResult encode2002(RecordSet &set, const DataFileHeader &header, QByteArray &out)
{
    // The work records take about a hundred kilobytes: they live on the heap, not the stack.
    const auto work = std::make_unique<OldRecords>();
    OldRecords &old = *work;
    basDtConvert::SikakuTo2002(old, set);
    basDtConvert::SinseiTo2002(old, set);
    basKihon2004::KihonTo2002(old, set);
    mdlDataFileIOBasic::ApplyMeiboOrder(set);
    basShokuin::MeiboTo2005(old, set);
    basShokuin::MeiboTo2002(old);

    platform::BinaryWriter w;
    recordcodec::WriteContext c(w);
    writeBlocks2002(c, old, set, header);
    if (!c.failure.isEmpty())
        return oldformatio::unstorable(c.failure);
    if (!w.ok())
        return oldformatio::unstorable(w.failureMessage());
    out = w.data();
    return DataFileResult::success();
}

}  // namespace

DataFileResult LoadDataFile2002(QIODevice &device, RecordSet &set, DataFileHeader *header)
{
    BinaryReader reader = BinaryReader::fromDevice(device);
    // The work records take about a hundred kilobytes: they live on the heap, not the stack.
    const auto work = std::make_unique<OldRecords>();
    OldRecords &old = *work;
    DataFileHeader h;
    for (size_t i = 0; i < 10; ++i)
        set.gMeiboOtherNames[i] = QStringLiteral("その他%1").arg(i + 1);
    set.gMeiboOtherNames[10].clear();
    for (size_t i = 0; i < 4; ++i)
        set.gMeiboBunruiNames[i] = QStringLiteral("分類%1").arg(i + 1);
    if (!read2002(reader, old, set, h))
        return oldformatio::damaged();

    mdlDataFileIOBasic::ResetMeiboOrder(set);
    basKihon2004::Kihon2002ToCurrent(old, set);
    basKihonDtConvert::KessankiFromKihon(set);
    basDtConvert::Sinsei2002ToCurrent(old, set);
    basDtConvert::Sikaku2002ToCurrent(old, set);
    basDtConvert::MeiboCaptions(set);
    oldformatio::MergeOfficeAddresses(set);
    if (header)
        *header = h;
    return DataFileResult::success();
}

DataFileResult LoadDataFile2002(const QString &path)
{
    return oldformatio::LoadFromPath(path, true, [](QIODevice &d, RecordSet &s, DataFileHeader &h) {
        return LoadDataFile2002(d, s, &h);
    });
}

void SetHeader2002(DataFileHeader &header)
{
    datafileio::SetHeader(header, 5, 0);
}

void SetHeader2002()
{
    SetHeader2002(gDataFileHeader);
}

DataFileResult SaveDataFile2002(QIODevice &device, RecordSet &set)
{
    SetHeader2002();
    return datafileio::EncodeAndSave(device, set, encode2002);
}

DataFileResult SaveDataFile2002(const QString &path)
{
    SetHeader2002();
    return datafileio::EncodeAndSave(path, gRecordSet, encode2002);
}

}  // namespace mdlData2002FileIO
