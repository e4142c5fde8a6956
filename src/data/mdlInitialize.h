#pragma once

#include "data/RecordSet.h"

// The defaults of a new document. Each reset works on a record set; the forms without an argument
// reset the current records (gRecordSet). "Today" comes from the program clock.
namespace mdlInitialize {

// Resets every document record, in the order of the old reset, then the fiscal periods, the
// registered address and the permitted work types, which a new document must not inherit from the
// company opened before. Leaves gDataChanged, the current file and the layout alone.
void InitAllData(RecordSet &set);
void InitAllData();

void InitSinseiData(RecordSet &set);
void InitGyotaiData(RecordSet &set);
void InitSikakuSyokuinData(RecordSet &set);
void InitKibouData(RecordSet &set);
void InitEigyoData(RecordSet &set);
void InitJVData(RecordSet &set);
void InitKeisinKekkaData(RecordSet &set);
void InitHenkouData(RecordSet &set);
void InitBetuData(RecordSet &set);
void InitMeiboData(RecordSet &set);
void InitKojiUtiData(RecordSet &set);
void InitKojiUtiOtherData(RecordSet &set);
void InitKihonData(RecordSet &set);
void InitTeiData(RecordSet &set);
void InitTaxData(RecordSet &set);
void InitGaitouUmu(RecordSet &set);
void InitReserveData(RecordSet &set);
void InitKessankiData(RecordSet &set);
void InitRegisteredAddressData(RecordSet &set);
void InitKyokaGyoshuData(RecordSet &set);

// Default captions of the roster's free columns and classification flags.
std::array<QString, 11> DefaultMeiboOtherNames();
std::array<QString, 6> DefaultMeiboBunruiNames();

// A submission destination from a string-table text "body#title": the text before the first "#" is
// the body, the rest the title; without "#" the body is empty and the whole text is the title.
TeiData SplitDestination(const QString &text);

}  // namespace mdlInitialize
