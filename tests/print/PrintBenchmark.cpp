// Benchmark, not a test: draws 100 pages of a dense sheet (300 objects each) to a PDF file and
// reports the time and pages per second. The target is under 2 seconds.
//
//   build/tests/print/ostrel_print_benchmark [output.pdf]

#include "print/SampleLayout.h"
#include "print/mdlPrintSheet.h"
#include "print/wrappers/PainterDevice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::temp().filePath("ostrel-benchmark.pdf");
    constexpr int kPages = 100;

    printtest::SheetFixture f(QStringLiteral("ベンチマーク"));
    printtest::buildDenseSheet(f);
    const CDesignPage &page = *f.sheet->DPages->Item(1);
    const int objects = page.Labels->Count() + page.Datas->Count() + page.Lines->Count() + page.Squares->Count()
        + page.Wakus->Count() + page.Checks->Count() + page.Pics->Count() + page.Cirs->Count();

    QElapsedTimer timer;
    timer.start();
    {
        PdfSurface pdf(path, QSizeF(f.sheet->SIZE->cx, f.sheet->SIZE->cy), 600);
        if (!pdf.isOpen()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        DrawTarget target(pdf.device(), true);
        for (int p = 1; p <= kPages; ++p) {
            if (p > 1)
                pdf.newPage();
            mdlPrintSheet::DrawSheetPage(pdf.device(), target, f.name(), p, mdlPrintSheet::kModePrint, 1);
        }
        pdf.finish();
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%d pages of %d objects to PDF in %.3f s: %.1f pages per second (target: under 2 s)\n", kPages,
                objects, seconds, kPages / seconds);
    std::printf("written to %s\n", qPrintable(path));
    return 0;
}
