#include "print/data/RecordsPrintDataSource.h"

#include "data/RecordSet.h"
#include "print/data/mdlDtFunction.h"
#include "print/data/mdlGetData.h"
#include "print/data/mdlPageCount.h"
#include "print/mdlPrintSheet.h"

RecordsPrintDataSource::RecordsPrintDataSource() : m_context(currentPrintDataContext()) {}

RecordsPrintDataSource::RecordsPrintDataSource(const PrintDataContext &context) : m_global(false), m_context(context)
{
    if (m_context.records) {
        m_kyokaRows = mdlDtFunction::BuildKyokaRows(m_context.records->gKyokaGyoshuData);
        m_context.kyokaDates = &m_kyokaRows;
    }
}

QString RecordsPrintDataSource::GetPrintData(int sheetType, int targetKind, int dataGroup, int item,
                                             const QString &cell, int startRow, int pageRows, bool zeroMode, int page,
                                             int mainSheetKind)
{
    return mdlGetData::GetPrintData(m_context, sheetType, targetKind, dataGroup, item, cell, startRow, pageRows,
                                    zeroMode, page, mainSheetKind);
}

uint8_t RecordsPrintDataSource::GetCheckData(int checkGroup, int item, int startRow, int pageRows, int page,
                                             int mainSheetKind)
{
    return mdlGetData::GetCheckData(m_context, checkGroup, item, startRow, pageRows, page, mainSheetKind);
}

int RecordsPrintDataSource::GetSheetPageCount(const CDesignSheet &sheet)
{
    m_context.forgetCaches();
    return mdlPageCount::GetSheetPageCount(m_context, sheet);
}

void RecordsPrintDataSource::BuildKyokaList()
{
    if (m_global) {
        mdlDtFunction::BuildKyokaList();
        m_context = currentPrintDataContext();
        return;
    }
    if (m_context.records) {
        m_kyokaRows = mdlDtFunction::BuildKyokaRows(m_context.records->gKyokaGyoshuData);
        m_context.kyokaDates = &m_kyokaRows;
    }
    m_context.forgetCaches();
}

void UseRecordsForPrinting()
{
    static RecordsPrintDataSource source;
    mdlPrintSheet::gPrintData = &source;
}
