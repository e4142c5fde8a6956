#include "data/RecordSet.h"
#include "layout/CDesignSheets.h"
#include "print/SampleLayout.h"
#include "print/data/RecordsPrintDataSource.h"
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
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::temp().filePath("ostrel-roster.pdf");
    printtest::fillRoster(gRecordSet, 10000);
    const QString name = QStringLiteral("職員名簿");
    auto sheet = gDesignSheets().Add(nullptr, 0, name, name);
    printtest::buildRosterSheet(*sheet, 10);
    UseRecordsForPrinting();
    QElapsedTimer timer;
    timer.start();
    const int pages = mdlPrintSheet::gPrintData->GetSheetPageCount(*sheet);
    {
        PdfSurface pdf(path, QSizeF(sheet->SIZE->cx, sheet->SIZE->cy), 600);
        DrawTarget target(pdf.device(), true);
        for (int p = 1; p <= pages; ++p) {
            if (p > 1)
                pdf.newPage();
            mdlPrintSheet::DrawSheetPage(pdf.device(), target, name, p, mdlPrintSheet::kModePrint, 1);
        }
        pdf.finish();
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%d pages in %.3f s: %.1f pages per second\n", pages, seconds, pages / seconds);
    return 0;
}
