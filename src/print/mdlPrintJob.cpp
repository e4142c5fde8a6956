#include "print/mdlPrintJob.h"

#include "layout/CDesignSheet.h"
#include "print/mdlPrintSheet.h"

#include <algorithm>
#include <mutex>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

PrintRange gPrintRange;

namespace mdlPrintJob {

int PaperCount(int pageCount, bool twoUp) { return twoUp ? pageCount / 2 + pageCount % 2 : pageCount; }

int PageOfPaper(int paper, bool twoUp) { return twoUp ? 2 * paper - 1 : paper; }

void StoreDialogRange(PrintRange &range, int fromPage, int toPage, int copies)
{
    auto clamp16 = [](int v) { return int16_t(std::clamp(v, -32768, 32767)); };
    range.FromPage = clamp16(fromPage);
    range.ToPage = clamp16(toPage);
    range.Copies = clamp16(copies <= 0 ? 1 : copies);
}

std::vector<JobStep> PageSequence(int fromPage, int toPage, int copies, bool collate, bool twoUp)
{
    std::vector<JobStep> steps;
    if (toPage < fromPage)
        return steps;
    copies = std::max(copies, 1);
    auto add = [&](int paper, bool checkCancel) {
        steps.push_back({paper, PageOfPaper(paper, twoUp), !steps.empty(), checkCancel});
    };
    if (collate) {
        for (int copy = 0; copy < copies; ++copy) {
            for (int paper = fromPage; paper <= toPage; ++paper)
                add(paper, true);
        }
    } else {
        for (int paper = fromPage; paper <= toPage; ++paper) {
            for (int copy = 0; copy < copies; ++copy)
                add(paper, copy == copies - 1);
        }
    }
    return steps;
}

SheetSink::SheetSink(GdiDevice *device, DrawTarget &target, QString sheetName, std::function<bool()> newPage)
    : m_device(device), m_target(target), m_sheetName(std::move(sheetName)), m_newPage(std::move(newPage))
{
}

bool SheetSink::newPage() { return m_newPage ? m_newPage() : true; }

void SheetSink::drawPage(int page)
{
    mdlPrintSheet::DrawSheetPage(m_device, m_target, m_sheetName, page, mdlPrintSheet::kModePrint, 1);
}

void KeepPageBuffers()
{
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        // Large blocks from the heap rather than from mappings of their own, and the heap's top kept
        // unless a great deal of it is free.
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
    });
#endif
}

JobResult RunJob(const std::vector<JobStep> &steps, PageSink &sink, const JobHooks &hooks)
{
    JobResult result;
    for (const JobStep &step : steps) {
        if (step.newPageBefore && !sink.newPage()) {
            result.failed = true;
            break;
        }
        if (hooks.progress)
            hooks.progress(step.paper);
        sink.drawPage(step.page);
        ++result.drawn;
        if (step.checkCancelAfter && hooks.cancelled && hooks.cancelled()) {
            result.cancelled = true;
            break;
        }
    }
    return result;
}

MainShNoGuard::MainShNoGuard(std::shared_ptr<CDesignSheet> sheet) : m_sheet(std::move(sheet))
{
    if (m_sheet)
        m_saved = m_sheet->MainShNo;
}

MainShNoGuard::~MainShNoGuard()
{
    if (m_sheet)
        m_sheet->MainShNo = m_saved;
}

void MainShNoGuard::set(int mainShNo)
{
    if (m_sheet)
        m_sheet->MainShNo = mainShNo;
}

}  // namespace mdlPrintJob
