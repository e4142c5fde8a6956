#include "print/mdlPdfJob.h"

#include "print/wrappers/PainterDevice.h"

#include <QIODevice>

namespace mdlPdfJob {

QSizeF paperTwips(const PrintPaperSettings &paper)
{
    QSizeF size(paper.PaperWidth * 5.67, paper.PaperLength * 5.67);
    if (paper.Orientation == 2)
        size.transpose();
    return size;
}

Result WritePdf(QIODevice &out, const std::vector<mdlPrintJob::JobStep> &steps, const Options &options,
                const mdlPrintJob::JobHooks &hooks)
{
    Result result;
    mdlPrintJob::KeepPageBuffers();
    PdfSurface pdf(&out, paperTwips(options.paper), options.dpi);
    if (!pdf.isOpen()) {
        result.failed = true;
        return result;
    }
    DrawTarget target(pdf.device(), true);
    target.paper = options.paper;
    mdlPrintJob::SheetSink sink(pdf.device(), target, options.sheetName, [&] { return pdf.newPage(); });
    static_cast<mdlPrintJob::JobResult &>(result) = mdlPrintJob::RunJob(steps, sink, hooks);
    const bool finished = pdf.finish();
    result.written = finished && !result.failed && !result.cancelled;
    return result;
}

}  // namespace mdlPdfJob
