#include "data/legacy/mdlData2005FileIO.h"

#include "data/RecordCodec.h"
#include "data/basShokuin.h"
#include "data/legacy/OldFormatIO.h"
#include "data/legacy/OldRecords.h"
#include "data/legacy/basKihonDtConvert.h"
#include "data/legacy/basShokuinOld.h"
#include "data/mdlDataFileIOBasic.h"

#include <memory>

namespace mdlData2005FileIO {

namespace {

using platform::BinaryReader;
using recordcodec::minimumSize;
using recordcodec::read;

constexpr qint32 kOtherRowsMarker = 9999;

MeiboRecord toCurrent(const MeiboRecord2005 &old) { return basShokuin::Meibo2005ToCurrent(old); }

void copyCaptionsOut(const MeiboColumnNameData &captions, RecordSet &s)
{
    s.gMeiboOtherNames = captions.OtherNames;
    s.gMeiboBunruiNames = captions.BunruiNames;
}

// Blocks shared by both formats from 様式１ to the change notice; 8.1 stores the staff before them.
bool readForms(BinaryReader &r, RecordSet &s)
{
    read(r, s.gSinseiData);
    read(r, s.gSikakuSyokuinData);
    for (KibouData &k : s.gKibouList)
        read(r, k);
    read(r, s.gEigyoHeaderData);
    if (!r.ok() || !oldformatio::readList(r, s.gEigyoHeaderData.Count, s.gEigyoList))
        return false;
    read(r, s.gJVData);
    read(r, s.gKeisinKekkaData);
    read(r, s.gHenkouData);
    return r.ok();
}

bool read80(BinaryReader &r, OldRecords &old, RecordSet &s, DataFileHeader &header)
{
    read(r, header);
    read(r, s.gKihonData);
    read(r, s.gRegisteredAddressData);
    if (!readForms(r, s))
        return false;

    const qint32 staff = r.readLong();
    MeiboColumnNameData captions;
    read(r, captions);
    copyCaptionsOut(captions, s);
    if (!r.ok() || !oldformatio::readListAs<MeiboRecord2002>(r, staff, s.gMeiboList, [](const MeiboRecord2002 &a) {
            return basShokuin::Meibo2005ToCurrent(basShokuin::Meibo2002To2005(a));
        }))
        return false;
    s.gMeiboCount = qint32(s.gMeiboList.size());

    const qint32 pages = r.readLong();
    if (!r.ok() || !oldformatio::readList(r, pages, s.gKojiUtiList))
        return false;
    s.gKojiUtiCount = pages;
    if (!oldformatio::readDestinations(r, s))
        return false;
    read(r, s.gTaxData);
    read(r, s.gGyotaiData);
    read(r, s.gBetuData);
    if (!r.ok())
        return false;

    // Files of the first 8.0 releases end here; later ones add the marker and the その他 rows.
    // Whatever of that tail is missing reads as zeros.
    s.gKojiUtiOtherList = QList<KojiUtiOtherData>(pages);
    if (r.readLong() == kOtherRowsMarker) {
        for (KojiUtiOtherData &row : s.gKojiUtiOtherList)
            read(r, row);
    }
    return true;
}

bool read81(BinaryReader &r, RecordSet &s, DataFileHeader &header)
{
    read(r, header);
    read(r, s.gKihonData);
    read(r, s.gKessankiData);
    read(r, s.gRegisteredAddressData);
    read(r, s.gKyokaGyoshuData);
    MeiboColumnNameData captions;
    read(r, captions);
    copyCaptionsOut(captions, s);

    const qint32 staff = r.readLong();
    if (!r.ok() || !oldformatio::readListAs<MeiboRecord2005>(r, staff, s.gMeiboList, toCurrent))
        return false;
    s.gMeiboCount = qint32(s.gMeiboList.size());
    if (!readForms(r, s))
        return false;

    const qint32 pages = r.readLong();
    if (!r.ok() || !r.canHold(pages, minimumSize<KojiUtiData>() + minimumSize<KojiUtiOtherData>())
        || !oldformatio::readList(r, pages, s.gKojiUtiList)
        || !oldformatio::readList(r, pages, s.gKojiUtiOtherList))
        return false;
    s.gKojiUtiCount = pages;
    if (!oldformatio::readDestinations(r, s))
        return false;
    read(r, s.gTaxData);
    read(r, s.gGyotaiData);
    read(r, s.gBetuData);
    return r.ok();
}

}  // namespace

DataFileResult LoadDataFile80(QIODevice &device, RecordSet &set, DataFileHeader *header)
{
    BinaryReader reader = BinaryReader::fromDevice(device);
    // The work records take about a hundred kilobytes: they live on the heap, not the stack.
    const auto work = std::make_unique<OldRecords>();
    OldRecords &old = *work;
    DataFileHeader h;
    if (!read80(reader, old, set, h))
        return oldformatio::damaged();

    basKihonDtConvert::KessankiFromKihon(set);
    mdlDataFileIOBasic::ResetMeiboOrder(set);
    oldformatio::MergeOfficeAddresses(set);
    if (header)
        *header = h;
    return DataFileResult::success();
}

DataFileResult LoadDataFile80(const QString &path)
{
    return oldformatio::LoadFromPath(path, true, [](QIODevice &d, RecordSet &s, DataFileHeader &h) {
        return LoadDataFile80(d, s, &h);
    });
}

DataFileResult LoadDataFile81(QIODevice &device, RecordSet &set, DataFileHeader *header)
{
    BinaryReader reader = BinaryReader::fromDevice(device);
    DataFileHeader h;
    if (!read81(reader, set, h))
        return oldformatio::damaged();
    mdlDataFileIOBasic::ResetMeiboOrder(set);
    if (header)
        *header = h;
    return DataFileResult::success();
}

DataFileResult LoadDataFile81(const QString &path)
{
    return oldformatio::LoadFromPath(path, true, [](QIODevice &d, RecordSet &s, DataFileHeader &h) {
        return LoadDataFile81(d, s, &h);
    });
}

}  // namespace mdlData2005FileIO
