// Times the opening of the application window (様式１) with sample data: from the navigator's request to
// the first paint of the window, its grid filled. Prints the times; asserts nothing.
// Usage: ostrel_sinsei_bench [runs]
#include "SinseiSample.h"

#include "entry/application/frmSinsei.h"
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

    std::vector<double> openings, fills;
    for (int i = 0; i < runs; ++i) {
        screenshots::FirstPaint paint;
        QElapsedTimer timer;
        timer.start();
        mdlControlform::ShowDocumentForm(0);
        auto *sinsei = static_cast<frmSinsei *>(mdlControlform::gDocumentForms[0].form.data());
        sinsei->installEventFilter(&paint);
        while (!paint.painted)
            QCoreApplication::processEvents();
        openings.push_back(timer.nsecsElapsed() / 1e6);

        timer.restart();
        sinsei->ShowSinseiData(1);
        fills.push_back(timer.nsecsElapsed() / 1e6);

        mdlControlform::CloseDocuments(true, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    auto report = [](const char *what, std::vector<double> v) {
        std::sort(v.begin(), v.end());
        std::printf("%-36s min %7.2f ms   median %7.2f ms   max %7.2f ms\n", what, v.front(), v[v.size() / 2],
                    v.back());
    };
    std::printf("様式１ window, %d openings (target: under 150 ms to the first paint)\n", runs);
    report("open to first paint, grid filled", openings);
    report("grid filled again from the record", fills);
    std::printf("first opening of the process: %.1f ms\n", openings.front());
    return 0;
}
