#pragma once

#include "print/mdlPrintJob.h"

#include <QString>
#include <exception>
#include <functional>
#include <memory>

// Where a print job goes: the printer that the print dialog's settings chose, or a PDF file for the
// PDF printer.
class PrintOutput {
public:
    virtual ~PrintOutput() = default;
    enum Status {
        Printed,    // the document reached the printer or the file (a printer after a Cancel: what was drawn)
        Abandoned,  // the user chose no file or cancelled a file's job: nothing written, nothing to say
        Failed,     // reported to the user already
    };
    // Asks where the job goes when the output has that question (the PDF printer's file): false when
    // the user chose nothing. Asked before the print-status window opens, so that the chooser neither
    // covers that window nor lies under it; print asks it itself when nobody has.
    virtual bool chooseTarget(const QString &sheetName)
    {
        (void)sheetName;
        return true;
    }
    virtual Status print(const QString &sheetName, bool twoUp, const std::vector<mdlPrintJob::JobStep> &steps,
                         const mdlPrintJob::JobHooks &hooks, mdlPrintJob::JobResult &result) = 0;
};

// The output for the printer of VKPrintDlg::Printer().
std::unique_ptr<PrintOutput> makePrintOutput();

// Tests print on outputs of their own; an empty factory puts the real ones back.
using PrintOutputFactory = std::function<std::unique_ptr<PrintOutput>()>;
void setPrintOutputFactory(PrintOutputFactory factory);

// A failure while printing, told in the error reporter's words.
void ReportPrintFailure(const std::exception &failure);

// The file name offered for a sheet's PDF: its name with the characters that file names cannot
// hold replaced, and ".pdf".
QString PdfFileNameFor(const QString &sheetName);
