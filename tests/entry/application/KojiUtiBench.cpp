// Times the work-split window (様式２) over 30 pages: a block of 28 work types × 14 categories pasted
// on page 1 (every cell stored, with its column, row and grand totals over all pages), then every page
// shown in turn. Prints the times; asserts nothing. Usage: ostrel_kojiuti_bench [runs]
#include "SinseiSample.h"

#include "data/RecordSet.h"
#include "entry/application/KojiUtiPages.h"
#include "entry/application/frmKojiUti.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/mdlControlform.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// EnsurePages leaves one page, and AddPage brings the total to 30. The walk then shows pages 2 to
// 30.
constexpr int Pages = 30;

// Builds a 28 × 14 block of tab-separated values with each row ended by '\r'. A cell holds (r + 1)
// * 1000 + c * 7; for example, r = 2 and c = 3 gives 3021.
QString pastedBlock()
{
    QString block;
    for (int r = 0; r < 28; ++r) {
        for (int c = 0; c < 14; ++c) {
            if (c > 0)
                block += u'\t';
            block += QString::number((r + 1) * 1000 + c * 7);
        }
        block += u'\r';
    }
    return block;
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A missing argument gives 10 runs, and a zero, negative or non-numeric one gives 1.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    sinseisample::SampleFrame sample;
    if (!sample.frame())
        return 1;
    QGuiApplication::clipboard()->setText(pastedBlock());

    std::vector<double> pastes, walks, totals;
    for (int i = 0; i < runs; ++i) {
        // Each run starts from cleared lists rebuilt to 30 empty pages, so every run pastes onto
        // the same data.
        gKojiUtiList.clear();
        gKojiUtiOtherList.clear();
        KojiUtiPages::EnsurePages(gRecordSet);
        for (int p = 1; p < Pages; ++p)
            KojiUtiPages::AddPage(gRecordSet, p);
        mdlControlform::ShowDocumentForm(1);
        QCoreApplication::processEvents();
        auto *w = static_cast<frmKojiUti *>(mdlControlform::gDocumentForms[1].form.data());
        w->ssKoji->setFocus();
        // The active cell is set to column 1 of the first work row, so the block lands at the top
        // left of the amounts.
        w->ssKoji->setActiveCell(1, KojiUtiPages::FirstWorkRow);

        QElapsedTimer timer;
        timer.start();
        w->fncPaste();
        pastes.push_back(timer.nsecsElapsed() / 1e6);

        timer.restart();
        // The timing takes in the processEvents call after the loop, so any updates it triggers
        // are counted.
        for (int p = 2; p <= Pages; ++p)
            w->ChangePage(2);
        QCoreApplication::processEvents();
        walks.push_back(timer.nsecsElapsed() / 1e6);
        totals.push_back(pastes.back() + walks.back());

        // The grand total is printed for the first run only.
        if (i == 0)
            std::printf("grand total on page %d: %s\n", w->currentPage(),
                        qPrintable(w->ssKoji->text(KojiUtiPages::TotalCol, KojiUtiPages::TotalRow)));
        // The window is closed and its deferred deletion flushed, so the next run builds a fresh
        // window and the old one's deletion falls outside the timing.
        mdlControlform::CloseDocuments(true, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // The vector is taken by value and sorted. The median is element size / 2, so 10 runs take
    // element 5.
    auto report = [](const char *what, std::vector<double> v) {
        std::sort(v.begin(), v.end());
        std::printf("%-44s min %7.2f ms   median %7.2f ms   max %7.2f ms\n", what, v.front(), v[v.size() / 2],
                    v.back());
    };
    std::printf("様式２ window, %d pages, %d runs (target: under 100 ms for both)\n", Pages, runs);
    report("28 x 14 block pasted on page 1", pastes);
    report("pages 2 to 30 shown in turn", walks);
    report("both", totals);
    return 0;
}
