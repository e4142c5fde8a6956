#pragma once

#include "print/data/mdlDtFunction.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <vector>

struct RecordSet;
class SpreadCellTable;

// The agent who files on the company's behalf (代理・代行申請者). The details belong to the user of
// the machine, not to a data file: the settings store keeps them, printing reads them.
struct DocuMakerData {
    QString YubinTNo;  // postal code, upper three digits
    QString YubinDNo;  // lower four digits
    QString Address;
    QString KaisyaName;  // office name
    QString SyokuName;   // affiliation
    QString Namae;
    QString TelFNo, TelMNo, TelLNo;
    QString FaxFNo, FaxMNo, FaxLNo;
    QString Mail;
    std::array<QString, 3> OtherName;
    std::array<QString, 3> Other;  // [0] URL, [1] その他, [2] 行政書士登録番号
    bool operator==(const DocuMakerData &) const = default;
};

extern DocuMakerData gDocuMakerData;

// Everything the print-data resolvers read: the document records, the special-input cell table,
// the permit-date rows, the agent's details, the なし setting and the kind of the current sheet.
// A missing piece (a null pointer) resolves to empty texts. Build one per page drawn (or per job):
// it remembers which staff belong to each sub-list and what the date texts it read mean, since the
// records do not change while a page is drawn.
class PrintDataContext {
public:
    const RecordSet *records = nullptr;
    const SpreadCellTable *cells = nullptr;
    const QList<KyokaDateRow> *kyokaDates = nullptr;
    DocuMakerData docuMaker;
    // Print "なし" in blank items that need it (the options' PrtNashiMode).
    bool prtNashiMode = true;
    // MainShNo of the sheet that gCurrentSheetName names; −1 when no sheet has that name.
    int currentSheetKind = -1;

    // The record indexes of the members of a staff list (1-8) in display order. A display position
    // whose record cannot be read stays in the list as −1. List 0 and other numbers give nothing.
    const std::vector<int> &listMembers(int list) const;

    // The date a stored date text names (basInputDate::ParseDate), remembered for the next call.
    std::optional<QDate> parseDate(const QString &text) const;

    // Forgets the staff lists and dates learnt so far.
    void forgetCaches() const;

private:
    mutable std::array<std::optional<std::vector<int>>, 9> m_members;
    mutable QHash<QString, std::optional<QDate>> m_dates;
};

// The staff classification flag of a sub-list (1-8): 技術者, 専任, 役員, 経営, 事務, 分類1-3.
int bunruiOfList(int list);

// A context over the records, cell table, permit rows and settings of the running program.
PrintDataContext currentPrintDataContext();

// Which sheet is current, for the destination items: the main frame points currentSheetName at
// gCurrentSheetName. (The なし setting comes from gAppOptions.)
struct PrintDataSettings {
    const QString *currentSheetName = nullptr;
};
extern PrintDataSettings gPrintDataSettings;

// The MainShNo of the sheet of gDesignSheets with that name; −1 when there is none.
int sheetKindOf(const QString &sheetName);
