#pragma once

#include <QString>
#include <cstdint>

class CDesignSheet;

// What the page renderer asks of the print data: the text of a data field or frame, the state of a
// check mark, a sheet's page count and the permit-date rows that pages resolve against. The data
// resolvers answer from the shared records; tests give the renderer a fake.
class PrintDataSource {
public:
    virtual ~PrintDataSource() = default;

    // The text a data field (targetKind 2) or a frame (any other kind) prints; "" when the datum
    // cannot be resolved. page is the 1-based printed page; data fields pass the sheet's MainShNo as
    // mainSheetKind, frames pass 1.
    virtual QString GetPrintData(int sheetType, int targetKind, int dataGroup, int item, const QString &cell,
                                 int startRow, int pageRows, bool zeroMode, int page, int mainSheetKind) = 0;
    // 255 when the check mark's item is true, else 0 (also when it cannot be resolved).
    virtual uint8_t GetCheckData(int checkGroup, int item, int startRow, int pageRows, int page,
                                 int mainSheetKind) = 0;
    // The number of pages the sheet prints, at least 1.
    virtual int GetSheetPageCount(const CDesignSheet &sheet) = 0;
    // Rebuilds the permit-date rows before a page is drawn.
    virtual void BuildKyokaList() = 0;
};
