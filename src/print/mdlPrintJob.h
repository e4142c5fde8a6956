#pragma once

#include "platform/picture/PictureLoader.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CDesignSheet;
class DrawTarget;
class GdiDevice;

// The page range of the running print job, as the print dialog leaves it. Pages of a sheet printed
// two pages per paper are counted in papers.
struct PrintRange {
    int16_t FromPage = 0;
    int16_t ToPage = 0;
    int16_t Copies = 0;  // at least 1 once a dialog has stored it
    int16_t PageCount = 0;
    bool operator==(const PrintRange &) const = default;
};
extern PrintRange gPrintRange;

// The order in which a print job draws its pages, and the job itself over any surface.
namespace mdlPrintJob {

// The papers a sheet of pageCount pages needs: the pages, or for two pages per paper (PrtMode 1)
// half of them rounded up.
int PaperCount(int pageCount, bool twoUp);
// The page drawn on paper k: k, or for two pages per paper the first of the pair, 2k − 1.
int PageOfPaper(int paper, bool twoUp);

// Stores a confirmed print dialog's range and copies into range; copies of 0 or less become 1.
// PageCount is the caller's.
void StoreDialogRange(PrintRange &range, int fromPage, int toPage, int copies);

// One paper of a job: its number in the range (what the progress shows), the page drawn on it,
// whether a new page is started before it, and whether the job lets window events in (and a Cancel
// stop it) once it is drawn.
struct JobStep {
    int paper = 0;
    int page = 0;
    bool newPageBefore = false;
    bool checkCancelAfter = false;
    bool operator==(const JobStep &) const = default;
};

// Papers from … to, copies times: collated as whole sets (events after every paper), else each
// paper's copies together (events after its last copy). A new page goes between any two papers.
std::vector<JobStep> PageSequence(int fromPage, int toPage, int copies, bool collate, bool twoUp);

// Where a job draws.
class PageSink {
public:
    virtual ~PageSink() = default;
    // Starts the next paper; false when the device refuses.
    virtual bool newPage() = 0;
    virtual void drawPage(int page) = 0;
};

// Draws the pages of a named sheet as printing does (mode 0, zoom 1) on a device whose new pages
// come from newPage.
class SheetSink : public PageSink {
public:
    SheetSink(GdiDevice *device, DrawTarget &target, QString sheetName, std::function<bool()> newPage);
    bool newPage() override;
    void drawPage(int page) override;

private:
    GdiDevice *m_device;
    DrawTarget &m_target;
    QString m_sheetName;
    std::function<bool()> m_newPage;
    // A background the user gives up on, or that cannot be read, is left out of the pages and told
    // once in the job.
    platform::pictures::PictureOperation m_pictures;
};

struct JobHooks {
    // Before a paper is drawn, with its number in the range.
    std::function<void(int paper)> progress;
    // Lets pending window events in and answers whether Cancel was pressed.
    std::function<bool()> cancelled;
};

struct JobResult {
    int drawn = 0;  // papers drawn, copies counted
    bool cancelled = false;
    bool failed = false;  // the device refused a new page
};

// Jobs of many pages take and free the same large compression buffers for every page. Returned to the
// system after each page, they are faulted in again on the next one, which costs more than drawing
// the page: this keeps freed memory in the process for reuse. Called by the jobs; once is enough.
void KeepPageBuffers();

// Runs the steps in order on the sink.
JobResult RunJob(const std::vector<JobStep> &steps, PageSink &sink, const JobHooks &hooks);

// Sets a sheet's MainShNo for the length of a scope and puts the old value back on every way out.
class MainShNoGuard {
public:
    explicit MainShNoGuard(std::shared_ptr<CDesignSheet> sheet);
    ~MainShNoGuard();
    MainShNoGuard(const MainShNoGuard &) = delete;
    MainShNoGuard &operator=(const MainShNoGuard &) = delete;
    void set(int mainShNo);

private:
    std::shared_ptr<CDesignSheet> m_sheet;
    int m_saved = 0;
};

// MainShNo of a sheet printed once per checked submission destination.
constexpr int kDestinationBatch = 12;

}  // namespace mdlPrintJob
