/*
 * Works out how many pages a layout sheet prints. GetSheetPageCount decides by the sheet's ShType
 * and MainShNo. A sheet of fixed pages prints its MaxPage. A sheet of one repeated page takes its
 * count from the records: 工事分割内訳表 pages, offices through CountMultiRows, staff rows, special-input
 * cells through CountSpreadPages, batch destinations or permit dates. pagingOf copies a
 * CDesignSheet's first design page into plain PagingReference values, and the CDesignSheet
 * overloads count over that copy. Every result is clamped to 1-32767.
 */
#include "print/data/mdlPageCount.h"

#include "data/RecordSet.h"
#include "data/basShokuin.h"
#include "layout/CDesignSheet.h"
#include "print/data/PrintDataContext.h"
#include "print/data/SpreadCellTable.h"
#include "print/data/mdlGetData.h"

#include <algorithm>
#include <limits>

namespace mdlPageCount {

namespace {

constexpr int kMaxPages = 32767;

int clampPages(long long pages)
{
    // A count of zero or below prints one page and anything above 32767 prints 32767. A staff
    // sheet over an empty roster computes 0 and still yields 1.
    return static_cast<int>(std::clamp<long long>(pages, 1, kMaxPages));
}

// Whether an office holds the datum that an office-list object prints. Data fields and frames use the
// item numbers of the office-list resolver, check marks those of the office-list checks.
bool officeHolds(const EigyoData &e, const PagingReference &reference)
{
    // Check-mark items 0-55 index the office's work-type marks. Data items follow the office-list
    // resolver's numbering, and an item outside it holds nothing.
    const int item = reference.DtNo;
    if (reference.kind == PagingReference::CheckMark) {
        if (item < 0 || item >= 56)
            return false;
        const QString &mark = e.Gyosyu[item];
        // Marks below 28 count only when they are not a single space; from 28 on, any text counts.
        return !mark.isEmpty() && (item >= 28 || mark != QStringLiteral(" "));
    }
    switch (item) {
    case 0: return !e.No.isEmpty();
    case 1: return !e.Name.isEmpty();
    case 2: return !e.CityCode.isEmpty();
    // Items 3 and 7 hold only when the text runs past 2 and past 16 characters respectively.
    case 3: return e.CityCode.size() > 2;
    case 4: return !e.Zip.Ue.isEmpty();
    case 5: return !e.Zip.Sita.isEmpty();
    case 6: return !e.Address[0].isEmpty();
    case 7: return e.Address[0].size() > 16;
    case 8: return !e.TelFax[0].isEmpty();
    case 9: return !e.TelFax[1].isEmpty();
    case 10: return !e.ApfName.isEmpty();
    case 11:
        // Item 11 holds when any of the first 28 marks is more than blanks and is not a lone
        // full-width space. Item 12 holds when any later mark has text.
        return std::any_of(e.Gyosyu.begin(), e.Gyosyu.begin() + 28, [](const QString &m) {
            return !m.trimmed().isEmpty() && m != QStringLiteral("　");
        });
    case 12:
        return std::any_of(e.Gyosyu.begin() + 28, e.Gyosyu.end(), [](const QString &m) { return !m.isEmpty(); });
    case 13:
    case 14:
    case 15:
        return !e.Other[item - 13].isEmpty();
    }
    return false;
}

bool knownOfficeItem(const PagingReference &reference)
{
    // These are the same ranges officeHolds answers. Outside them, CountMultiRows pages as if
    // office 0 held the datum.
    if (reference.kind == PagingReference::CheckMark)
        return reference.DtNo >= 0 && reference.DtNo < 56;
    return reference.DtNo >= 0 && reference.DtNo <= 15;
}

int staffCount(const PrintDataContext &context, int kind)
{
    // Empty rows at the end of the roster (a new file's, or added and never filled) print no page.
    if (kind == 2)
        return basShokuin::PrintedStaffCount(*context.records);
    // Kinds 3-10 page over staff lists 1-8 in the same order.
    return static_cast<int>(context.listMembers(kind - 2).size());
}

}  // namespace

int CountMultiRows(const PrintDataContext &context, const PagingReference &reference)
{
    // Without records there is nothing to page over, so the result is 0.
    if (!context.records)
        return 0;
    const RecordSet &r = *context.records;
    long long last = -1;
    if (!knownOfficeItem(reference)) {
        last = 0;
    } else {
        // Only offices within both the header's count and the list are read, so a count above the
        // list's size cannot index past it.
        const qsizetype count = std::min<qsizetype>(r.gEigyoHeaderData.Count, r.gEigyoList.size());
        // The scan runs from the end, so the first hit is the last office holding the datum. last
        // stays -1 when no office does.
        for (qsizetype i = count - 1; i >= 0; --i) {
            if (officeHolds(r.gEigyoList[i], reference)) {
                last = i;
                break;
            }
        }
    }
    if (reference.PageRows < 1)
        return 0;
    // Example: last 7, StartRow 0, PageRows 5 gives 8 / 5 + 1 = 2. When no office holds the datum
    // (last -1), it gives 0 + 1 = 1. The division truncates toward zero.
    const long long pages = (last - reference.StartRow + 1) / reference.PageRows + 1;
    return static_cast<int>(std::clamp<long long>(pages, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int CountSpreadPages(const PrintDataContext &context, int column, int row, int step)
{
    if (step < 1 || !context.cells)
        return 0;
    const long long last = context.cells->lastFilledRow(column);
    // Example: last filled row 9, row 2, step 4 gives (9 - 2 + 1) / 4 + 1 = 3.
    const long long pages = (last - row + 1) / step + 1;
    return static_cast<int>(std::clamp<long long>(pages, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int GetSheetPageCount(const PrintDataContext &context, const PagingSheet &sheet)
{
    if (sheet.ShType == 1)
        return clampPages(sheet.MaxPage);
    // Sheet types other than 0 and 1, and a context without records, print one page.
    if (sheet.ShType != 0 || !context.records)
        return 1;
    const RecordSet &r = *context.records;
    const int kind = sheet.MainShNo;
    long long pages = 1;
    switch (kind) {
    case 0:
        pages = r.gKojiUtiCount;
        break;
    case 1:
        pages = 1;
        // The sheet pages over offices as far as its most demanding office-list object needs,
        // whether data group 6 or check group 3, with at least one page.
        for (const PagingReference &ref : sheet.firstPage) {
            const bool officeData = ref.kind != PagingReference::CheckMark && ref.shNo == 6;
            const bool officeCheck = ref.kind == PagingReference::CheckMark && ref.shNo == 3;
            if (officeData || officeCheck)
                pages = std::max<long long>(pages, CountMultiRows(context, ref));
        }
        break;
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: {
        long long rows = 0;
        for (const PagingReference &ref : sheet.firstPage) {
            // Kinds 2-10 match data groups 11-19 and check groups 5-13. The largest StartRow among
            // those objects serves as the staff rows per page.
            const int group = ref.kind == PagingReference::CheckMark ? kind + 3 : kind + 9;
            if (ref.shNo == group)
                rows = std::max<long long>(rows, ref.StartRow);
        }
        const long long count = staffCount(context, kind);
        // Example: 23 staff at 10 rows gives (23 + 9) / 10 = 3 pages. With no such object the
        // result is 0, which clampPages raises to 1.
        pages = rows < 1 ? 0 : (count + rows - 1) / rows;
        break;
    }
    case 11:
        pages = 1;
        for (const PagingReference &ref : sheet.firstPage) {
            if (ref.kind == PagingReference::CheckMark || ref.shNo != 23 || ref.CellPosText.isEmpty())
                continue;
            const auto cell = SpreadCellRef::parse(ref.CellPosText);
            long long needed = 1;
            // A cell text that does not parse, lies outside the table or has no step needs one
            // page.
            if (cell && context.cells && cell->step >= 1 && cell->col <= context.cells->cols()
                && cell->row <= context.cells->rows())
                needed = CountSpreadPages(context, cell->col, cell->row, cell->step);
            pages = std::max(pages, needed);
        }
        break;
    case 12:
        pages = mdlGetData::CountPrintDestinations(context);
        break;
    case 13:
        pages = context.kyokaDates ? context.kyokaDates->size() : 0;
        break;
    default:
        pages = 1;
        break;
    }
    return clampPages(pages);
}

PagingSheet pagingOf(const CDesignSheet &sheet)
{
    PagingSheet paging{sheet.ShType, sheet.MaxPage, sheet.MainShNo, {}};
    // Only design page 1 is read, so objects on later design pages never affect paging. A sheet
    // without that page yields no references.
    const auto page = sheet.DPages ? sheet.DPages->Item(1) : nullptr;
    if (!page)
        return paging;
    if (page->Datas) {
        // Null entries are skipped. Data fields, frames and check marks are appended in that
        // order, and check marks carry no cell text.
        for (const auto &d : *page->Datas) {
            if (d)
                paging.firstPage.append({PagingReference::DataField, d->shNo, d->DtNo, d->CellPosText, d->StartRow, d->PageRows});
        }
    }
    if (page->Wakus) {
        for (const auto &w : *page->Wakus) {
            if (w)
                paging.firstPage.append({PagingReference::Frame, w->shNo, w->DtNo, w->CellPosText, w->StartRow, w->PageRows});
        }
    }
    if (page->Checks) {
        for (const auto &c : *page->Checks) {
            if (c)
                paging.firstPage.append({PagingReference::CheckMark, c->shNo, c->DtNo, QString(), c->StartRow, c->PageRows});
        }
    }
    return paging;
}

int GetSheetPageCount(const PrintDataContext &context, const CDesignSheet &sheet)
{
    return GetSheetPageCount(context, pagingOf(sheet));
}

int GetSheetPageCount(const CDesignSheet &sheet)
{
    // Reads the running program's records through currentPrintDataContext().
    return GetSheetPageCount(currentPrintDataContext(), sheet);
}

}  // namespace mdlPageCount
