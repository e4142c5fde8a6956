#include "print/mdlPrintJob.h"

#include "print/PrintTestSupport.h"

#include <gtest/gtest.h>

using namespace mdlPrintJob;
using printtest::SheetFixture;

namespace {

// A sheet of fixed pages whose page k carries the label "頁k", printed on a recording device that
// keeps the labels of each paper apart.
struct LabelledSheet {
    explicit LabelledSheet(int pages, bool twoUp)
    {
        printtest::labelPages(*f.sheet, pages);
        f.sheet->PrtMode = twoUp ? 1 : 0;
        f.data.pageCount = pages;
    }

    std::vector<QStringList> print(const std::vector<JobStep> &steps, const JobHooks &hooks = {},
                                   JobResult *result = nullptr)
    {
        return printtest::recordJob(f.name(), steps, hooks, result);
    }

    SheetFixture f;
};

std::vector<QStringList> papersOf(std::initializer_list<QStringList> list) { return list; }

TEST(PrintJob, CopiesCollatedAndNot)
{
    LabelledSheet sheet(3, false);
    EXPECT_EQ(sheet.print(PageSequence(1, 2, 2, true, false)),
              papersOf({{"頁1"}, {"頁2"}, {"頁1"}, {"頁2"}}));
    EXPECT_EQ(sheet.print(PageSequence(1, 2, 2, false, false)),
              papersOf({{"頁1"}, {"頁1"}, {"頁2"}, {"頁2"}}));
    // A range inside the sheet, one copy.
    EXPECT_EQ(sheet.print(PageSequence(2, 3, 1, true, false)), papersOf({{"頁2"}, {"頁3"}}));
}

TEST(PrintJob, CancelWhilePageOnePrints)
{
    LabelledSheet sheet(3, false);
    int asked = 0;
    JobHooks hooks;
    QList<int> progress;
    hooks.progress = [&](int paper) { progress << paper; };
    hooks.cancelled = [&] { return ++asked >= 1; };  // Cancel was pressed while page 1 printed
    JobResult result;
    EXPECT_EQ(sheet.print(PageSequence(1, 3, 1, true, false), hooks, &result), papersOf({{"頁1"}}));
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.drawn, 1);
    EXPECT_EQ(progress, QList<int>{1});

    // Not collated, the copies of page 1 are all printed before the job looks at Cancel.
    asked = 0;
    EXPECT_EQ(sheet.print(PageSequence(1, 3, 2, false, false), hooks, &result), papersOf({{"頁1"}, {"頁1"}}));
    EXPECT_EQ(asked, 1);
}

TEST(PrintJob, TwoUpSheetOfFivePagesPrintsThreePapers)
{
    LabelledSheet sheet(5, true);
    EXPECT_EQ(PaperCount(5, true), 3);
    EXPECT_EQ(PaperCount(5, false), 5);
    EXPECT_EQ(PaperCount(4, true), 2);
    EXPECT_EQ(sheet.print(PageSequence(1, 3, 1, true, true)),
              papersOf({{"頁1", "頁2"}, {"頁3", "頁4"}, {"頁5"}}));
    // Paper 3 alone holds page 5 alone.
    EXPECT_EQ(sheet.print(PageSequence(3, 3, 1, true, true)), papersOf({{"頁5"}}));
}

TEST(PrintJob, SequenceMarksNewPagesAndCancelPoints)
{
    const std::vector<JobStep> collated = PageSequence(1, 2, 2, true, false);
    ASSERT_EQ(collated.size(), 4u);
    EXPECT_FALSE(collated[0].newPageBefore);
    for (size_t i = 1; i < collated.size(); ++i)
        EXPECT_TRUE(collated[i].newPageBefore);
    for (const JobStep &s : collated)
        EXPECT_TRUE(s.checkCancelAfter);
    const std::vector<JobStep> loose = PageSequence(1, 2, 3, false, false);
    const std::vector<bool> checks = {false, false, true, false, false, true};
    for (size_t i = 0; i < loose.size(); ++i)
        EXPECT_EQ(loose[i].checkCancelAfter, checks[i]) << i;
    EXPECT_TRUE(PageSequence(3, 2, 1, true, false).empty());
    // Copies below one print once.
    EXPECT_EQ(PageSequence(1, 1, 0, true, false).size(), 1u);
}

TEST(PrintJob, DeviceRefusingANewPageEndsTheJob)
{
    struct Refusing : PageSink {
        bool newPage() override { return false; }
        void drawPage(int page) override { pages << page; }
        QList<int> pages;
    } sink;
    const JobResult r = RunJob(PageSequence(1, 3, 1, true, false), sink, {});
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(sink.pages, QList<int>{1});
}

TEST(PrintRangeStore, CopiesBelowOneBecomeOne)
{
    struct Case {
        int copies, stored;
    };
    for (const Case c : {Case{0, 1}, Case{-3, 1}, Case{1, 1}, Case{4, 4}}) {
        PrintRange range{7, 7, 7, 9};
        StoreDialogRange(range, 2, 5, c.copies);
        EXPECT_EQ(range, (PrintRange{2, 5, int16_t(c.stored), 9})) << c.copies;
    }
}

TEST(MainShNoGuard, RestoresOnEveryWayOut)
{
    SheetFixture f;
    f.sheet->MainShNo = 3;
    {
        MainShNoGuard guard(f.sheet);
        guard.set(kDestinationBatch);
        EXPECT_EQ(f.sheet->MainShNo, 12);
    }
    EXPECT_EQ(f.sheet->MainShNo, 3);
    try {
        MainShNoGuard guard(f.sheet);
        guard.set(kDestinationBatch);
        throw std::runtime_error("injected");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(f.sheet->MainShNo, 3);
    MainShNoGuard none(nullptr);
    none.set(12);  // no sheet: nothing to do
}

}  // namespace
