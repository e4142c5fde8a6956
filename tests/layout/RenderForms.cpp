// Renders every page of every standard form, filled from the sample company, as the preview shows it:
// PNG files into a folder, and with --pdf every page into one PDF as a printer would print it.
// Run by hand (docs/forms/README.md), never by ctest:
//     build/tests/layout/ostrel_render_forms docs/forms [--pdf forms.pdf] [--dpi 100] [--new 1]
// (--new 1 fills the forms from a new document instead, to see what a blank application prints.)

#include "data/mdlInitialize.h"
#include "layout/SampleCompany.h"
#include "layout/standard/StandardLayouts.h"
#include "print/data/RecordsPrintDataSource.h"
#include "print/data/SpreadCellTable.h"
#include "print/mdlPrintSheet.h"
#include "print/wrappers/PainterDevice.h"
#include "shell/MdlRegistory.h"

#include <QDir>
#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <memory>

using namespace mdlPrintSheet;

namespace {

// File names of the forms, in the order of the layout.
const char *const kSlugs[] = {"01-sinsei",     "02-kanko",  "03-kojiuti",    "04-gyotai",     "05-sikaku",
                              "06-kibou",      "07-taisyoku", "08-eigyo",    "09-jv1",        "10-jv2",
                              "11-henkou",     "12-betu",   "13-meibo",      "14-gijutumeibo", "15-tax",
                              "16-prefecture"};

QImage renderPage(const CDesignSheet &sheet, int page, int dpi)
{
    const QSize pixels(int(std::lround(sheet.SIZE->cx * dpi / 1440.0)), int(std::lround(sheet.SIZE->cy * dpi / 1440.0)));
    ImageSurface surface(pixels, dpi);
    DrawTarget target(surface.device(), false);
    DrawSheetPage(surface.device(), target, sheet.Name, page, kModePrint, 1);
    return surface.finish();
}

}  // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s <png folder> [--pdf file.pdf] [--dpi n]\n", argv[0]);
        return 2;
    }
    const QString folder = args[1];
    QString pdfPath;
    int dpi = 100;
    bool newDocument = false;
    for (qsizetype i = 2; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--pdf"))
            pdfPath = args[i + 1];
        else if (args[i] == QLatin1String("--dpi"))
            dpi = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--new"))
            newDocument = args[i + 1] == QLatin1String("1");
    }
    QDir().mkpath(folder);

    gAppOptions.PrtType = PrintAll;
    gAppOptions.PrtAutoZoom = false;
    gAppOptions.PrtBack = false;
    standardLayouts::buildStandardSheets(gDesignSheets());
    RecordSet records;
    SpreadCellTable cells;
    samplecompany::fill(records, cells);
    if (newDocument) {
        mdlInitialize::InitAllData(records);
        cells.reset(500, 30);
    }

    std::unique_ptr<PdfSurface> pdf;
    int written = 0;
    for (int s = 1; s <= gDesignSheets().Count(); ++s) {
        const auto sheet = gDesignSheets().Item(s);
        PrintDataContext context;
        context.records = &records;
        context.cells = &cells;
        context.prtNashiMode = true;
        context.currentSheetKind = sheet->MainShNo;
        RecordsPrintDataSource source(context);
        gPrintData = &source;
        const int pages = source.GetSheetPageCount(*sheet);
        for (int page = 1; page <= pages; ++page) {
            const QString file = QStringLiteral("%1/%2-%3.png").arg(folder, QLatin1String(kSlugs[s - 1])).arg(page);
            if (!renderPage(*sheet, page, dpi).save(file)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
            if (!pdfPath.isEmpty()) {
                const QSizeF paper(sheet->SIZE->cx, sheet->SIZE->cy);
                if (!pdf)
                    pdf = std::make_unique<PdfSurface>(pdfPath, paper, 600);
                else
                    pdf->newPage(paper);
                DrawTarget target(pdf->device(), true);
                target.paper = {sheet->SizeNo, int(std::lround(sheet->SIZE->cx / 5.67)),
                                int(std::lround(sheet->SIZE->cy / 5.67)), 1};
                DrawSheetPage(pdf->device(), target, sheet->Name, page, kModePrint, 1);
            }
            ++written;
        }
        gPrintData = nullptr;
    }
    if (pdf && !pdf->finish()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(pdfPath));
        return 1;
    }
    std::printf("%d pages\n", written);
    return 0;
}
