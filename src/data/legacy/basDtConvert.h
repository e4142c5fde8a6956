#pragma once

// Conversion of the 様式１, 様式３-２, change-notice and '98 records between the layouts of the
// earlier editions and the current records. Each step works on the work records of one run (old)
// and the record set being filled or written (set); a field a step does not name keeps its value.

#include "data/RecordSet.h"
#include "data/legacy/OldRecords.h"

#include <QString>

namespace basDtConvert {

// The first seven steps of the '98 chain, in order (the staff are converted as they are read).
void Convert98(OldRecords &old, RecordSet &set);

void Sinsei98To2000(OldRecords &old);
void Sinsei2000To2002(OldRecords &old);
void Sinsei2002ToCurrent(const OldRecords &old, RecordSet &set);
void SinseiTo2002(OldRecords &old, const RecordSet &set);
void Sinsei2002To2000(OldRecords &old);

void Sikaku2000To2002(OldRecords &old);
void Sikaku2002ToCurrent(const OldRecords &old, RecordSet &set);
void SikakuTo2002(OldRecords &old, const RecordSet &set);
void Sikaku2002To2000(OldRecords &old);

void Kibou98(const OldRecords &old, RecordSet &set);
void Eigyo98(const OldRecords &old, RecordSet &set);
void JV98(const OldRecords &old, RecordSet &set);
void Keisin98(const OldRecords &old, RecordSet &set);
void Henkou98(const OldRecords &old, RecordSet &set);
// Change dates of the '98 and 2000 editions ("era/year/month/day" texts) into "gee/mm/dd".
void HenkouDates(RecordSet &set);
void Meibo98To2000(OldRecords &old);
MeiboRecord2000 Meibo98To2000(const MeiboRecord98 &a);
// The captions that later editions renamed, where the file still has the old default.
void MeiboCaptions(RecordSet &set);

// A telephone number written in one text, as area code, exchange and number joined by "-".
QString SplitTelNo(const QString &text);
// The same three parts as a TelNo.
TelNo TelNoFromText(const QString &text);

// RowCount and BukyokuCount of 様式１ from its bureau checks (older files do not carry them).
void RecountBukyoku(SinseiData &sinsei);

// Date helpers shared by the conversions.
// era & year & "/" & month & "/" & day.
QString JoinedDate(const FourPartDate &date);
// The text as "gee/mm/dd" when it is a date, else "".
QString ShortEraFormat(const QString &text);

}  // namespace basDtConvert
