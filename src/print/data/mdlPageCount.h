#pragma once

#include <QList>
#include <QString>

class CDesignSheet;
class PrintDataContext;

// How many pages a layout sheet prints. A sheet of fixed pages prints its design pages; a sheet of
// one design page repeats it over the rows of a list in the document data, chosen by its
// MainShNo (MainSheetKind):
//   0 工事分割内訳表 pages, 1 the offices, 2-10 the staff (all, or one classification), 11 the rows
//   of the special-input sheet, 12 the destinations of a batch, 13 the rows of permit dates.
namespace mdlPageCount {

// The reference of one data field, frame or check mark of a sheet's first design page, as far as
// paging reads it.
struct PagingReference {
    enum Kind { DataField, Frame, CheckMark } kind = DataField;
    int shNo = 0;
    int DtNo = 0;
    QString CellPosText;
    int StartRow = 0;
    int PageRows = 0;
};

struct PagingSheet {
    int ShType = 1;    // 0 one design page repeated, 1 fixed pages
    int MaxPage = 1;
    int MainShNo = 0;
    QList<PagingReference> firstPage;
};

// The page count, 1 to 32767.
int GetSheetPageCount(const PrintDataContext &context, const PagingSheet &sheet);
int GetSheetPageCount(const PrintDataContext &context, const CDesignSheet &sheet);
// Over the running program's records.
int GetSheetPageCount(const CDesignSheet &sheet);

// What paging reads of a layout sheet: its kind and the references of its first design page.
PagingSheet pagingOf(const CDesignSheet &sheet);

// Pages that one office-list object needs: the last office whose datum the object prints, counted
// from the object's start row in steps of its rows per page; 0 when it has no rows per page.
int CountMultiRows(const PrintDataContext &context, const PagingReference &reference);

// Pages of a special-input column (from 1) read from a row in steps: the last filled row's index
// (from 0) less the row, plus 1, divided by the step, plus 1; 0 for a step below 1.
int CountSpreadPages(const PrintDataContext &context, int column, int row, int step);

}  // namespace mdlPageCount
