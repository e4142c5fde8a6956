/*
 * Picks and runs a print job's output. makePrintOutput returns an output from a factory installed
 * with setPrintOutputFactory when there is one, a PDF writer when the print dialog's printer is
 * PDF, and the physical printer otherwise. Both outputs feed the same job steps: the printer draws
 * through a PrinterSurface that opens each new page, and the PDF writer goes through mdlPdfJob
 * into a QSaveFile. Failures are shown through MdlErrTrap and reported as Failed; a cancelled PDF
 * reports Abandoned. PdfOutput expects chooseTarget before print, and the last PDF folder persists
 * across jobs.
 */
#include "print/PrintOutput.h"

#include "platform/FileDialogs.h"
#include "print/PrinterSurface.h"
#include "print/VKPrintDlg.h"
#include "print/mdlPdfJob.h"
#include "shell/MdlErrTrap.h"
#include "shell/MdlMainStartup.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

PrintOutputFactory &factory()
{
    // Empty until setPrintOutputFactory installs one, and kept for the rest of the process.
    static PrintOutputFactory f;
    return f;
}

// The folder the last PDF went to, for the next one.
QString &lastPdfFolder()
{
    // Empty until a PDF path is first accepted.
    static QString folder;
    return folder;
}

// A PDF that could not be written, by the file's own error where it has one.
void reportPdfFailure(const QSaveFile &file, const QString &path)
{
    MdlErrTrap::ErrorInfo error = MdlErrTrap::FromFile(file, QStringLiteral("PDFファイル"), path);
    // When the file gives no error of its own, a path-access error naming the file is shown
    // instead.
    if (!error.isError())
        error = MdlErrTrap::MakeError(MdlErrTrap::errPathFileAccess, QStringLiteral("PDFファイル"),
                                      QStringLiteral("PDFファイル「%1」を書き込めませんでした。").arg(path));
    MdlErrTrap::ShowError(error);
}

class PrinterOutput : public PrintOutput {
public:
    // The unnamed bool is ignored.
    Status print(const QString &sheetName, bool, const std::vector<mdlPrintJob::JobStep> &steps,
                 const mdlPrintJob::JobHooks &hooks, mdlPrintJob::JobResult &result) override
    {
        mdlPrintJob::KeepPageBuffers();
        QPrinter printer(QPrinter::HighResolution);
        // The printer is set up from the dialog's choices before the surface opens on it.
        VKPrintDlg::Printer().setUp(printer);
        printer.setDocName(sheetName);
        PrinterSurface surface(printer);
        if (!surface.isOpen()) {
            MdlErrTrap::ShowError(MdlErrTrap::MakeError(MdlErrTrap::errDeviceUnavailable, QStringLiteral("印刷")));
            return Failed;
        }
        // The dialog's paper is copied onto the target so drawing reads the chosen paper.
        surface.target()->paper = VKPrintDlg::Printer().paper();
        // The sink asks for each new page through this callback.
        mdlPrintJob::SheetSink sink(surface.device(), *surface.target(), sheetName, [&] { return surface.newPage(); });
        result = mdlPrintJob::RunJob(steps, sink, hooks);
        // finish runs even after a failed job so the document is ended; either failure shows the
        // same error.
        const bool ended = surface.finish();
        if (result.failed || !ended) {
            MdlErrTrap::ShowError(MdlErrTrap::MakeError(MdlErrTrap::errDeviceUnavailable, QStringLiteral("印刷")));
            return Failed;
        }
        return Printed;
    }
};

class PdfOutput : public PrintOutput {
public:
    bool chooseTarget(const QString &sheetName) override
    {
        platform::FileDialogRequest request;
        request.kind = platform::FileDialogRequest::SaveFile;
        request.title = QStringLiteral("PDFファイルの保存");
        request.filter = QStringLiteral("PDFファイル (*.pdf)");
        request.fileName = PdfFileNameFor(sheetName);
        // The folder is the last PDF's folder, else the current data file's folder, else the home
        // folder.
        request.folder = lastPdfFolder();
        if (request.folder.isEmpty() && !gCurrentDataFile.isEmpty())
            request.folder = QFileInfo(gCurrentDataFile).absolutePath();
        if (request.folder.isEmpty())
            request.folder = QDir::homePath();
        const platform::FileDialogResult chosen = platform::chooseFile(request);
        // Cleared before the result is checked, so a cancelled dialog leaves no stale path.
        m_path.clear();
        if (!chosen.accepted || chosen.path.isEmpty())
            return false;
        m_path = chosen.path;
        // ".pdf" is added only when there is no suffix, so "a.txt" stays as it is.
        if (QFileInfo(m_path).suffix().isEmpty())
            m_path += QStringLiteral(".pdf");
        // Remembered only when a path is accepted.
        lastPdfFolder() = QFileInfo(m_path).absolutePath();
        return true;
    }

    Status print(const QString &sheetName, bool, const std::vector<mdlPrintJob::JobStep> &steps,
                 const mdlPrintJob::JobHooks &hooks, mdlPrintJob::JobResult &result) override
    {
        // The file is chosen before the status window opens; a job started without that asks here.
        if (m_path.isEmpty() && !chooseTarget(sheetName))
            return Abandoned;
        const QString path = m_path;

        // The old file stays until the new one is complete.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            reportPdfFailure(file, path);
            return Failed;
        }
        mdlPdfJob::Options options;
        options.sheetName = sheetName;
        options.paper = VKPrintDlg::Printer().paper();
        const mdlPdfJob::Result written = mdlPdfJob::WritePdf(file, steps, options, hooks);
        // The job result is passed back even when the run was cancelled or failed.
        result = written;
        // A file of the pages drawn before ｷｬﾝｾﾙ would pass for the whole sheet: nothing is written,
        // and a file of that name stays as it was.
        if (written.cancelled) {
            file.cancelWriting();
            return Abandoned;
        }
        // commit runs only when the writer succeeded and the file has no error; that is when the
        // new file replaces the old one.
        if (!written.written || file.error() != QFileDevice::NoError || !file.commit()) {
            reportPdfFailure(file, path);
            return Failed;
        }
        return Printed;
    }

private:
    QString m_path;  // "" while no file is chosen
};

}  // namespace

std::unique_ptr<PrintOutput> makePrintOutput()
{
    // A non-empty factory decides the output instead of the dialog.
    if (factory())
        return factory()();
    if (VKPrintDlg::Printer().isPdf())
        return std::make_unique<PdfOutput>();
    return std::make_unique<PrinterOutput>();
}

void setPrintOutputFactory(PrintOutputFactory f) { factory() = std::move(f); }

void ReportPrintFailure(const std::exception &failure)
{
    // The exception's text is decoded with the local 8-bit encoding.
    MdlErrTrap::ShowError(MdlErrTrap::MakeError(
        5, QStringLiteral("印刷"),
        QStringLiteral("印刷中にエラーが発生しました。（%1）").arg(QString::fromLocal8Bit(failure.what()))));
}

QString PdfFileNameFor(const QString &sheetName)
{
    QString name = sheetName.trimmed();
    // Backslash, slash, colon, asterisk, question mark, double quote, angle brackets, pipe and
    // control characters each become "_": " A/B: 1 " gives "A_B_ 1.pdf".
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    name.replace(forbidden, QStringLiteral("_"));
    // A name that is empty after trimming gets a fixed default.
    if (name.isEmpty())
        name = QStringLiteral("印刷");
    return name + QStringLiteral(".pdf");
}
