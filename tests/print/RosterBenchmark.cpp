// Benchmark, not a test: a roster of 10,000 staff printed to a PDF file through the PDF printer's
// job, and the preview of the same roster opened and moved to page 500. Prints the times, the pages,
// pages per second and the peak memory of the process.
//
//   build/tests/print/ostrel_roster_benchmark [--layout Default.stn] [--pdf out.pdf] [--runs n]
//
// With --layout the layout file's 職員名簿 sheet prints; without it (or when the file has no such
// sheet) a roster sheet is built here: A4 landscape, ten staff per page, 19 roster items per row.
// Targets: the PDF under 1.4 s with peak memory under 150 MB; the preview at page 500 under 200 ms.

#include "data/RecordSet.h"
#include "layout/CDesignSheets.h"
#include "layout/mdlDesign2002FileIO.h"
#include "layout/mdlDesign2005FileIO.h"
#include "layout/mdlDesignFileIO.h"
#include "layout/mdlDesignFileIOBasic.h"
#include "print/SampleLayout.h"
#include "print/data/PrintDataContext.h"
#include "print/frmPreviewSheet.h"
#include "print/mdlPdfJob.h"
#include "print/mdlPrintCommands.h"
#include "print/mdlPrintSheet.h"
#include "shell/FrameCommands.h"
#include "shell/MdlMainStartup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

namespace {

// The sheet tab of the navigator, so that the preview command takes the current sheet.
struct SheetTab : frameCommands::NavigatorCommands {
    int ActivTabNo() override { return 1; }
};

long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

bool loadLayout(const QString &path)
{
    using namespace mdlDesignFileIOBasic;
    const ProbeResult probe = GetDesignFileVersion(path);
    switch (probe.code) {
    case DesignFormat40: return bool(mdlDesignFileIO::LoadDesignFile(path));
    case DesignFormat50: return bool(mdlDesign2002FileIO::LoadDesignFile(path));
    case DesignFormat80: return bool(mdlDesign2005FileIO::LoadDesignFile(path, 0));
    case DesignFormat81: return bool(mdlDesign2005FileIO::LoadDesignFile(path, 1));
    default: return false;
    }
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString layoutPath, pdfPath = QDir::temp().filePath(QStringLiteral("ostrel-roster.pdf"));
    int runs = 3;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--layout"))
            layoutPath = args[i + 1];
        else if (args[i] == QLatin1String("--pdf"))
            pdfPath = args[i + 1];
        else if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, args[i + 1].toInt());
    }

    printtest::fillRoster(gRecordSet, 10000);
    gPrintDataSettings.currentSheetName = &gCurrentSheetName;
    QString name = QStringLiteral("職員名簿");
    const bool fromLayout = !layoutPath.isEmpty() && loadLayout(layoutPath) && gDesignSheets().Item(name);
    if (!fromLayout) {
        gDesignSheets().clear();
        printtest::buildRosterSheet(*gDesignSheets().Add(nullptr, 0, name, name), 10);
    }
    const auto sheet = gDesignSheets().Item(name);
    gCurrentSheetName = sheet->Name;
    std::printf("roster of %d staff, sheet %s\n", int(gMeiboCount),
                fromLayout ? "職員名簿 of the layout file" : "built here (10 staff per page, 19 items per row)");

    // The PDF printer's job: count the pages, draw every one, replace the file when complete.
    double best = 1e9;
    int pages = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        pages = mdlPrintSheet::GetSheetPageCount(*sheet);
        const bool twoUp = sheet->PrtMode == 1;
        const auto steps = mdlPrintJob::PageSequence(1, mdlPrintJob::PaperCount(pages, twoUp), 1, true, twoUp);
        mdlPdfJob::Options options;
        options.sheetName = sheet->Name;
        options.paper.PaperSize = sheet->SizeNo;
        options.paper.PaperWidth = qRound(std::min(sheet->SIZE->cx, sheet->SIZE->cy) / 5.67);
        options.paper.PaperLength = qRound(std::max(sheet->SIZE->cx, sheet->SIZE->cy) / 5.67);
        options.paper.Orientation = sheet->Orientation == 0 ? 1 : 2;
        QSaveFile file(pdfPath);
        if (!file.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(pdfPath));
            return 1;
        }
        const mdlPdfJob::Result result = mdlPdfJob::WritePdf(file, steps, options, {});
        if (!result.written || !file.commit()) {
            std::fprintf(stderr, "the PDF was not written\n");
            return 1;
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        best = std::min(best, seconds);
        std::printf("PDF run %d: %d pages in %.3f s, %.0f pages per second\n", run + 1, result.drawn, seconds,
                    result.drawn / seconds);
    }
    std::printf("PDF best: %.3f s for %d pages (target under 1.4 s: %s); %lld bytes in %s\n", best, pages,
                best < 1.4 ? "met" : "missed", static_cast<long long>(QFileInfo(pdfPath).size()), qPrintable(pdfPath));
    const long peak = peakKilobytes();
    std::printf("peak memory: %.1f MB (target under 150 MB: %s)\n", peak / 1024.0, peak < 150 * 1024 ? "met" : "missed");

    // The preview: the command, the window with its first page, then page 500 shown.
    SheetTab navigator;
    frameCommands::setNavigator(&navigator);
    printCommands::install();
    double bestPreview = 1e9, bestStep = 1e9;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        printCommands::mnuFilePreview_Click();
        frmPreviewSheet *preview = frmPreviewSheet::instance();
        if (!preview) {
            std::fprintf(stderr, "the preview did not open\n");
            return 1;
        }
        preview->tmrStart_Timer();
        preview->mintCurpage = 499;
        preview->tlb_ButtonClick(QStringLiteral("page2"));
        const double ms = timer.nsecsElapsed() / 1e6;
        const QString shown = preview->statusPage();
        QElapsedTimer step;
        step.start();
        preview->tlb_ButtonClick(QStringLiteral("page2"));
        const double stepMs = step.nsecsElapsed() / 1e6;
        std::printf("preview run %d: command to %s shown in %.1f ms; 次へ %.1f ms\n", run + 1,
                    qPrintable(shown), ms,
                    stepMs);
        bestPreview = std::min(bestPreview, ms);
        bestStep = std::min(bestStep, stepMs);
        preview->close();
        delete preview;
    }
    std::printf("preview best: %.1f ms to page 500 (target under 200 ms: %s); one page step %.1f ms\n", bestPreview,
                bestPreview < 200 ? "met" : "missed", bestStep);
    frameCommands::setNavigator(nullptr);
    frameCommands::setPrint(nullptr);
    return 0;
}
