#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class PrintDataContext;

// The text that a data field or frame prints and the state of a check mark, resolved from the
// records afresh on every call. Nothing here fails: an item, row, page, destination or group that
// does not exist gives an empty text (or an unchecked mark).
//
// Every function takes the context it reads; the overloads of GetPrintData and GetCheckData without
// one read the running program's records (currentPrintDataContext()).
namespace mdlGetData {

// What a data field or frame prints. targetKind 2 is a data field, any other value a frame (whose
// boxes hold one character each). page is 1-based; mainSheetKind is the sheet's MainShNo for data
// fields, 1 for frames and for the designer's property window. sheetType is accepted and not used.
QString GetPrintData(const PrintDataContext &context, int sheetType, int targetKind, int dataGroup, int item,
                     const QString &cell, int startRow, int pageRows, bool zeroMode, int page, int mainSheetKind);
QString GetPrintData(int sheetType, int targetKind, int dataGroup, int item, const QString &cell, int startRow,
                     int pageRows, bool zeroMode, int page, int mainSheetKind);

// 255 when the condition of a check mark holds, else 0. checkGroup is taken modulo 256.
uint8_t GetCheckData(const PrintDataContext &context, int checkGroup, int item, int startRow, int pageRows, int page,
                     int mainSheetKind);
uint8_t GetCheckData(int checkGroup, int item, int startRow, int pageRows, int page, int mainSheetKind);

// The resolvers of the data groups.
// Items 12 and 19 follow the destination of the page when the current sheet prints once per
// destination; when no sheet bears the current sheet's name, the sheet kind the caller passes decides.
QString GetSinseiData(const PrintDataContext &context, int item, int page, bool zeroMode,
                      int callerSheetKind = -1);                                                    // 0
QString GetKojidakaData(const PrintDataContext &context, int item, int targetKind, bool zeroMode);  // 1
QString GetKojiUtiData(const PrintDataContext &context, int item, bool zeroMode, int page);         // 2
QString GetOyakoData(const PrintDataContext &context, int item, bool zeroMode, int startRow);       // 3
QString GetSikakuSyokuinText(const PrintDataContext &context, int item, bool zeroMode);             // 4
QString GetKibouData(const PrintDataContext &context, int item);                                    // 5
QString GetEigyoData(const PrintDataContext &context, int item, int startRow, int pageRows, int page);  // 6
QString GetJVData(const PrintDataContext &context, int item, int sheetPart, int targetKind, bool zeroMode);  // 7, 8
QString GetHenkouData(const PrintDataContext &context, int item, bool zeroMode);                    // 9
QString GetBetuText(const PrintDataContext &context, int item, bool zeroMode, int startRow);        // 10
QString GetMeiboData(const PrintDataContext &context, int item, int list, int startRow, int pageRows, int page);  // 11-19
QString GetTaxText(const PrintDataContext &context, int item);                                      // 20
QString GetKihonData(const PrintDataContext &context, int item, bool dataField, int startRow, int page,
                     int mainSheetKind);                                                            // 21
QString GetDocuMakerData(const PrintDataContext &context, int item, bool dataField);                // 22
QString GetSpreadCellText(const PrintDataContext &context, int page, const QString &reference);     // 23

// The resolvers of the check groups; true when the condition holds.
bool GetSinseiCheck(const PrintDataContext &context, int item);                                     // 0
bool GetKojidakaCheck(const PrintDataContext &context, int item);                                   // 1
bool GetGyotaiCheck(const PrintDataContext &context, int item);                                     // 2
bool GetEigyoCheck(const PrintDataContext &context, int item, int startRow, int pageRows, int page);  // 3
bool GetMeiboCheck(const PrintDataContext &context, int item, int list, int startRow, int pageRows, int page);  // 5-13
// 0 or 2 false, 1 true (group 15).
int GetKihonCheck(const PrintDataContext &context, int item, int startRow, int page, int mainSheetKind);

// The initials of the permitted work types joined by "," ("土,電").
QString GetPermittedGyosyuInitials(const PrintDataContext &context);
// Whether any subsidiary, or any concurrent officer, of 様式３-１ holds a text.
bool HasSubsidiaries(const PrintDataContext &context);
bool HasConcurrentOfficers(const PrintDataContext &context);

// The submission destination printed on a page of a destination batch: the page-th entry checked for
// printing whose body differs from the application's 申請先; −1 when there is none.
int DestinationOfPage(const PrintDataContext &context, int page);
// How many destinations such a batch prints.
int CountPrintDestinations(const PrintDataContext &context);

// The names of a group's items in item order, as the designer lists them: string-table texts, and for
// some groups trailing items named after captions the user renamed in the records. Nothing for group
// 23 (its objects name a cell) or a group that does not exist.
QStringList DataItemNames(const PrintDataContext &context, int dataGroup);
QStringList CheckItemNames(int checkGroup);

}  // namespace mdlGetData
