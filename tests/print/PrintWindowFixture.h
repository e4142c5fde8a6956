#pragma once

#include "data/RecordSet.h"
#include "platform/FileDialogs.h"
#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "print/PrintOutput.h"
#include "print/PrintTestSupport.h"
#include "print/VKPrintDlg.h"
#include "print/data/PrintDataContext.h"
#include "print/frmPrtStatus.h"
#include "print/mdlPrintCommands.h"
#include "print/mdlPrintJob.h"
#include "print/wrappers/RecordingDevice.h"
#include "shell/FrameCommands.h"
#include "shell/MdlMainStartup.h"
#include "shell/MdlRegistory.h"
#include "support/TestEnvironment.h"

#include <QDialog>
#include <gtest/gtest.h>
#include <memory>

namespace printtest {

// The navigator as the print commands see it: a tab, a selected document and the sheet nodes.
struct FakeNavigator : frameCommands::NavigatorCommands {
    int tab = 0;
    int document = 0;
    QStringList nodes;
    QList<int> printNodes;
    int SelectedDocumentPosition() override { return document; }
    QStringList SheetNodeTexts() override { return nodes; }
    int ActivTabNo() override { return tab; }
    void SetPrintNode(int position) override
    {
        printNodes << position;
        if (position >= 1 && position <= nodes.size())
            gCurrentSheetName = nodes[position - 1];
    }
};

// The machine's printers for a test: none, or one printer with a few papers and no sources.
struct FakePrinters : VKPrintDlg::PrinterCatalog {
    QStringList names;
    QStringList printerNames() override { return names; }
    QString defaultPrinterName() override { return names.value(0); }
    QList<VKPrintDlg::Item> papers(const QString &) override
    {
        return {{QStringLiteral("A4"), 9}, {QStringLiteral("A3"), 8}, {QStringLiteral("B5 (JIS)"), 13}};
    }
    QList<VKPrintDlg::Item> bins(const QString &) override { return {}; }
    bool supportsCustomSize(const QString &) override { return false; }
};

// What the recording output printed: per job its sheet and the texts of each paper.
struct PrintLog {
    struct Job {
        QString sheet;
        std::vector<QStringList> papers;
    };
    std::vector<Job> jobs;
    // The texts of every paper of every job, in order.
    std::vector<QStringList> papers() const
    {
        std::vector<QStringList> all;
        for (const Job &j : jobs)
            all.insert(all.end(), j.papers.begin(), j.papers.end());
        return all;
    }
};

// Prints on a recording device instead of a printer.
class RecordingOutput : public PrintOutput {
public:
    explicit RecordingOutput(PrintLog &log) : m_log(log) {}
    Status print(const QString &sheetName, bool, const std::vector<mdlPrintJob::JobStep> &steps,
                 const mdlPrintJob::JobHooks &hooks, mdlPrintJob::JobResult &result) override
    {
        if (throwOnPrint)
            throw std::runtime_error("injected");
        PrintLog::Job job{sheetName, recordJob(sheetName, steps, hooks, &result)};
        m_log.jobs.push_back(job);
        return Printed;
    }
    static inline bool throwOnPrint = false;

private:
    PrintLog &m_log;
};

// Everything a print window test needs: fresh settings, an empty layout, scripted prompts, file
// dialogs and modal dialogs, a fake navigator, the print commands installed, a fresh print-dialog
// component and printer, and (unless a test asks for PDF files) a recording output.
class PrintWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedRecords = gRecordSet;
        m_savedOptions = gAppOptions;
        m_savedSheet = gCurrentSheetName;
        gAppOptions.PrtType = 0;
        gAppOptions.PrtAutoZoom = false;
        gAppOptions.PrtBack = false;
        gAppOptions.ShowEachPrintSheet = false;
        gCurrentSheetName.clear();
        gPrintDataSettings.currentSheetName = &gCurrentSheetName;
        gPrintRange = PrintRange();
        mdlPrintSheet::gPrintData = nullptr;
        VKPrintDlg::pdlg() = VKPrintDlg::PrintDlg();
        VKPrintDlg::Printer() = VKPrintDlg::PrinterObject();
        VKPrintDlg::setPrinterCatalog(&printers);
        frmPrtStatus::pbCollateFlg = false;
        frameCommands::setNavigator(&navigator);
        printCommands::install();
        prompts.onUnscripted = [](const platform::PromptRequest &r) {
            ADD_FAILURE() << "unscripted prompt: " << r.text.toStdString();
        };
        files.onUnscripted = [](const platform::FileDialogRequest &r) {
            ADD_FAILURE() << "unscripted file dialog: " << r.title.toStdString();
        };
        modals.onUnscripted = [](QDialog &d) { ADD_FAILURE() << "unscripted dialog: " << d.metaObject()->className(); };
        setPrintOutputFactory([this] { return std::make_unique<RecordingOutput>(log); });
        RecordingOutput::throwOnPrint = false;
    }
    void TearDown() override
    {
        setPrintOutputFactory({});
        frameCommands::setNavigator(nullptr);
        frameCommands::setPrint(nullptr);
        VKPrintDlg::setPrinterCatalog(nullptr);
        gPrintDataSettings.currentSheetName = nullptr;
        gRecordSet = m_savedRecords;
        gAppOptions = m_savedOptions;
        gCurrentSheetName = m_savedSheet;
        gDataChanged = false;
    }

    // Answers the print dialog with OK (pages from … to when given, copies, collate).
    void scriptPrintDialog(int copies = 1, bool collate = true, int from = 0, int to = 0);
    void scriptCancel() { modals.script([](QDialog &d) { d.reject(); return int(QDialog::Rejected); }); }
    // Runs the print-status window's job.
    void scriptStatusWindow();
    // Chooses in the destination dialog: the batch or the addressee as entered.
    void scriptReceiver(bool batch);

    // A sheet of one design page repeated per destination: 申請先 in a data field.
    std::shared_ptr<CDesignSheet> addDestinationSheet(const QString &name);
    // A sheet of fixed pages whose page k shows "頁k".
    std::shared_ptr<CDesignSheet> addLabelledSheet(const QString &name, int pages, bool twoUp = false);
    // Destinations A-D: A, B, C checked, D not; B is the application's own 申請先.
    void setDestinations(const QList<bool> &checked = {true, true, true, false});

    LayoutScope layout;
    FakeNavigator navigator;
    FakePrinters printers;
    PrintLog log;
    platform::ScriptedPrompts prompts;
    platform::ScopedPromptService scopedPrompts{&prompts};
    platform::ScriptedFileDialogs files;
    platform::ScopedFileDialogService scopedFiles{&files};
    platform::ScriptedModals modals;
    platform::ScopedModalRunner scopedModals{&modals};

private:
    RecordSet m_savedRecords;
    AppOptions m_savedOptions;
    QString m_savedSheet;
};

}  // namespace printtest
