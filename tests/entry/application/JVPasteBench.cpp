// Times a block of member counts pasted into the first staff sheet of 様式５ (技職(1)): 28 work
// types × 18 member columns, every pasted cell stored with its totals and the sheet shown again.
// Prints the times; asserts nothing. Usage: ostrel_jv_paste_bench [runs]
#include "KibouJVSample.h"

#include "entry/application/frmJVTyousyo.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/mdlControlform.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    kiboujvsample::SampleFrame sample;
    if (!sample.frame() || !mdlControlform::ShowDocumentForm(7))
        return 1;
    QCoreApplication::processEvents();
    auto *jv = static_cast<frmJVTyousyo *>(mdlControlform::gDocumentForms[7].form.data());
    platform::SpreadGrid *grid = jv->ssSyokuin;

    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        // Different counts each run, so that every cell changes.
        QString block;
        for (int t = 0; t < 28; ++t) {
            for (int c = 0; c < 18; ++c)
                block += QString::number((t * 18 + c + i) % 97) + (c < 17 ? QStringLiteral("\t") : QString());
            block += QLatin1Char('\r');
        }
        QGuiApplication::clipboard()->setText(block);
        grid->setFocus();
        grid->setActiveCell(2, 4);
        grid->setSelection({2, 4, 19, 31});
        QElapsedTimer timer;
        timer.start();
        jv->fncPaste();
        times.push_back(timer.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    std::printf("様式５ 技職(1), a 28 × 18 block pasted, %d runs (target: under 200 ms)\n", runs);
    std::printf("min %7.2f ms   median %7.2f ms   max %7.2f ms\n", times.front(), times[times.size() / 2], times.back());
    return 0;
}
