// Times the opening of the list of offices (様式４) with 99 offices: from the navigator's request to
// the first paint of the window. Prints the times; asserts nothing.
// Usage: ostrel_eigyo_bench [runs]
#include "EigyoSample.h"
#include "SinseiSample.h"

#include "entry/company/frmEigyo.h"
#include "shell/mdlControlform.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    sinseisample::SampleFrame sample;
    if (!sample.frame())
        return 1;
    eigyosample::fillOffices(99);

    std::vector<double> openings;
    for (int i = 0; i < runs; ++i) {
        screenshots::FirstPaint paint;
        QElapsedTimer timer;
        timer.start();
        mdlControlform::ShowDocumentForm(frmEigyo::DocumentIndex);
        QWidget *eigyo = mdlControlform::gDocumentForms[frmEigyo::DocumentIndex].form.data();
        eigyo->installEventFilter(&paint);
        while (!paint.painted)
            QCoreApplication::processEvents();
        openings.push_back(timer.nsecsElapsed() / 1e6);
        mdlControlform::CloseDocuments(true, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    std::sort(openings.begin(), openings.end());
    std::printf("様式４ with 99 offices, opening to first paint over %d runs: median %.1f ms, fastest %.1f ms, "
                "slowest %.1f ms (target under 100 ms)\n",
                runs, openings[openings.size() / 2], openings.front(), openings.back());
    return 0;
}
