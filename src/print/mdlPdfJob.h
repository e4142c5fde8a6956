#pragma once

#include "print/DrawTarget.h"
#include "print/mdlPrintJob.h"

class QIODevice;

// A print job written as a PDF file: the pages of one sheet in the order of the job's steps.
namespace mdlPdfJob {

struct Options {
    QString sheetName;
    // The paper as the print dialog's settings give it (upright size and orientation).
    PrintPaperSettings paper;
    int dpi = 600;
};

struct Result : mdlPrintJob::JobResult {
    // The whole document reached the device. A cancelled job is never written: its caller throws the
    // pages drawn so far away.
    bool written = false;
};

// The paper's width and height in twips, turned for landscape.
QSizeF paperTwips(const PrintPaperSettings &paper);

// Draws the job's pages into a PDF document on out (open for writing). Progress and Cancel come to
// the hooks on the calling thread.
Result WritePdf(QIODevice &out, const std::vector<mdlPrintJob::JobStep> &steps, const Options &options,
                const mdlPrintJob::JobHooks &hooks);

}  // namespace mdlPdfJob
