#pragma once

#include "print/PrintDataSource.h"
#include "print/data/PrintDataContext.h"

// The renderer's print data answered from the document records: over the running program's records
// (the default), or over a context of the caller's own. The permit-date rows are rebuilt, and the
// staff sub-lists learnt afresh, each time the renderer starts a page.
class RecordsPrintDataSource : public PrintDataSource {
public:
    RecordsPrintDataSource();
    explicit RecordsPrintDataSource(const PrintDataContext &context);
    RecordsPrintDataSource(const RecordsPrintDataSource &) = delete;
    RecordsPrintDataSource &operator=(const RecordsPrintDataSource &) = delete;

    QString GetPrintData(int sheetType, int targetKind, int dataGroup, int item, const QString &cell, int startRow,
                         int pageRows, bool zeroMode, int page, int mainSheetKind) override;
    uint8_t GetCheckData(int checkGroup, int item, int startRow, int pageRows, int page, int mainSheetKind) override;
    int GetSheetPageCount(const CDesignSheet &sheet) override;
    void BuildKyokaList() override;

    const PrintDataContext &context() const { return m_context; }

private:
    bool m_global = true;
    PrintDataContext m_context;
    QList<KyokaDateRow> m_kyokaRows;
};

// Makes the renderer print from the running program's records (until then it prints no data).
void UseRecordsForPrinting();
