#pragma once

// The records of the open company data file, held together in one set so that a reader can fill a
// fresh set and the caller swaps it in only when the whole file was read.
//
// The rest of the program uses the records through the process-wide names (gKihonData, gMeiboList,
// ...): each is a reference into the one current set, gRecordSet. Replacing the set's contents
// (gRecordSet = std::move(fresh)) keeps every reference valid.

#include "data/Records.h"

#include <QList>
#include <array>

struct RecordSet {
    // company
    KihonData gKihonData;
    KessankiData gKessankiData;
    RegisteredAddressData gRegisteredAddressData;
    KyokaGyoshuData gKyokaGyoshuData;
    KihonOtherData gKihonOtherData;
    ReserveData gReserveData;

    // application forms
    SinseiData gSinseiData;
    qint32 gKojiUtiCount = 0;                      // pages of 様式２; kept equal to gKojiUtiList.size()
    QList<KojiUtiData> gKojiUtiList;
    QList<KojiUtiOtherData> gKojiUtiOtherList;     // one その他 row per page
    GyotaiData gGyotaiData;
    SikakuSyokuinData gSikakuSyokuinData;
    std::array<KibouData, 10> gKibouList;          // bureau 0-9
    std::array<qint32, 11> gGaitouUmu{};           // [0] 様式３-１, [1] 様式３-５: 1 有, 0 無
    JVData gJVData;
    KeisinKekkaData gKeisinKekkaData;

    // offices
    EigyoHeaderData gEigyoHeaderData;              // its Count is kept equal to gEigyoList.size()
    QList<EigyoData> gEigyoList;

    // staff roster
    qint32 gMeiboCount = 0;                        // kept equal to gMeiboList.size()
    QList<MeiboRecord> gMeiboList;
    // Display order: position p of the roster shows gMeiboList[gMeiboOrder[p]].
    QList<int> gMeiboOrder;
    std::array<QString, 11> gMeiboOtherNames;      // captions of the free columns
    std::array<QString, 6> gMeiboBunruiNames;      // captions of Bunrui[4]-[7] (and two spare)

    // change notification, its table, tax certificate, destinations
    HenkouData gHenkouData;
    BetuData gBetuData;
    TaxData gTaxData;
    qint32 gTeiCount = 0;                          // kept equal to gTeiList.size()
    QList<TeiData> gTeiList;

    bool operator==(const RecordSet &) const = default;
};

// The current record set.
extern RecordSet gRecordSet;

inline KihonData &gKihonData = gRecordSet.gKihonData;
inline KessankiData &gKessankiData = gRecordSet.gKessankiData;
inline RegisteredAddressData &gRegisteredAddressData = gRecordSet.gRegisteredAddressData;
inline KyokaGyoshuData &gKyokaGyoshuData = gRecordSet.gKyokaGyoshuData;
inline KihonOtherData &gKihonOtherData = gRecordSet.gKihonOtherData;
inline ReserveData &gReserveData = gRecordSet.gReserveData;
inline SinseiData &gSinseiData = gRecordSet.gSinseiData;
inline qint32 &gKojiUtiCount = gRecordSet.gKojiUtiCount;
inline QList<KojiUtiData> &gKojiUtiList = gRecordSet.gKojiUtiList;
inline QList<KojiUtiOtherData> &gKojiUtiOtherList = gRecordSet.gKojiUtiOtherList;
inline GyotaiData &gGyotaiData = gRecordSet.gGyotaiData;
inline SikakuSyokuinData &gSikakuSyokuinData = gRecordSet.gSikakuSyokuinData;
inline std::array<KibouData, 10> &gKibouList = gRecordSet.gKibouList;
inline std::array<qint32, 11> &gGaitouUmu = gRecordSet.gGaitouUmu;
inline JVData &gJVData = gRecordSet.gJVData;
inline KeisinKekkaData &gKeisinKekkaData = gRecordSet.gKeisinKekkaData;
inline EigyoHeaderData &gEigyoHeaderData = gRecordSet.gEigyoHeaderData;
inline QList<EigyoData> &gEigyoList = gRecordSet.gEigyoList;
inline qint32 &gMeiboCount = gRecordSet.gMeiboCount;
inline QList<MeiboRecord> &gMeiboList = gRecordSet.gMeiboList;
inline QList<int> &gMeiboOrder = gRecordSet.gMeiboOrder;
inline std::array<QString, 11> &gMeiboOtherNames = gRecordSet.gMeiboOtherNames;
inline std::array<QString, 6> &gMeiboBunruiNames = gRecordSet.gMeiboBunruiNames;
inline HenkouData &gHenkouData = gRecordSet.gHenkouData;
inline BetuData &gBetuData = gRecordSet.gBetuData;
inline TaxData &gTaxData = gRecordSet.gTaxData;
inline qint32 &gTeiCount = gRecordSet.gTeiCount;
inline QList<TeiData> &gTeiList = gRecordSet.gTeiList;

// Document data changed since the last new, open or save.
inline bool gDataChanged = false;
// The layout changed since it was last read or saved.
inline bool gDesignChanged = false;
// The special-input sheet changed since it was last read or saved.
inline bool gSpreadChanged = false;

// The records came from, or were last saved in, a format older than the current one; overwrite then
// asks before writing the current format.
inline bool gDataFileIsOldFormat = false;

// The header of the data file last read or written.
inline DataFileHeader gDataFileHeader;

// The roster captions as block 6 of the data file holds them; filled just before a write and copied
// out just after a read.
inline MeiboColumnNameData gMeiboColumnNameData;
