#include "print/PrintWindowFixture.h"

#include "print/PaperCodes.h"
#include "print/basPrintSet.h"
#include "print/frmPageSet.h"
#include "print/frmPrintDlg.h"
#include "print/mdlPdfJob.h"

#include <QComboBox>
#include <QCheckBox>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QRadioButton>
#include <QSpinBox>

using namespace printtest;

namespace {

class PrintDialog : public PrintWindowTest {};

// The pages of a PDF file: its page objects.
int pdfPageCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    int count = 0;
    for (qsizetype at = bytes.indexOf("/Type /Page"); at >= 0; at = bytes.indexOf("/Type /Page", at + 1)) {
        if (bytes.mid(at + 11, 1) != "s")
            ++count;
    }
    return count;
}

TEST_F(PrintDialog, PdfPrinterIsThereWithoutAnyOtherPrinter)
{
    VKPrintDlg::PrintDlg &dialog = VKPrintDlg::pdlg();
    EXPECT_EQ(dialog.PrinterCount(), 1);
    EXPECT_EQ(dialog.Printers(), QStringList{VKPrintDlg::PdfPrinterName()});
    EXPECT_EQ(dialog.Settings.DeviceName, QStringLiteral("PDFファイル"));
    // Every paper of the layout's table, and sizes of the user's own.
    EXPECT_EQ(dialog.Settings.Papers.size(), paperCodes::StandardPapers().size());
    EXPECT_TRUE(dialog.Settings.Bins.isEmpty());
    EXPECT_TRUE(dialog.SupportsPaper(paperCodes::kUserSize));

    // A chosen printer stays chosen when the list is built again.
    printers.names = {QStringLiteral("事務所のプリンタ")};
    dialog.Reinitialize();
    EXPECT_EQ(dialog.Settings.DeviceName, QStringLiteral("PDFファイル"));
    // On a machine with a printer, it comes first and is the default; the PDF printer stays.
    dialog = VKPrintDlg::PrintDlg();
    dialog.Reinitialize();
    EXPECT_EQ(dialog.Printers(), (QStringList{QStringLiteral("事務所のプリンタ"), QStringLiteral("PDFファイル")}));
    EXPECT_EQ(dialog.Settings.DeviceName, QStringLiteral("事務所のプリンタ"));
    EXPECT_FALSE(dialog.SupportsPaper(paperCodes::kUserSize));
    EXPECT_FALSE(dialog.SupportsPaper(12));
}

TEST_F(PrintDialog, RangeAndCopiesGoToThePrintRange)
{
    scriptPrintDialog(3, false, 2, 4);
    EXPECT_EQ(basPrintSet::ShowPrintDialog(nullptr, basPrintSet::kOneSheetFlags, 1, 5, 5), 1);
    EXPECT_EQ(gPrintRange, (PrintRange{2, 4, 3, 0}));
    // The job prints the copies itself: the settings keep one copy.
    EXPECT_EQ(VKPrintDlg::pdlg().Settings.Copies, 1);
    EXPECT_EQ(VKPrintDlg::pdlg().Settings.Collate, 0);

    // A driver that reports no copies prints one.
    modals.script([](QDialog &d) {
        auto &dialog = dynamic_cast<frmPrintDlg &>(d);
        dialog.OK();
        VKPrintDlg::pdlg().Settings.Copies = 0;
        return d.result();
    });
    EXPECT_EQ(basPrintSet::ShowPrintDialog(nullptr, basPrintSet::kOneSheetFlags, 1, 5, 5), 1);
    EXPECT_EQ(gPrintRange, (PrintRange{1, 5, 1, 0}));

    // Cancel leaves the range and the printer's settings as they were.
    const PrintRange before = gPrintRange;
    printers.names = {QStringLiteral("事務所のプリンタ")};
    VKPrintDlg::pdlg() = VKPrintDlg::PrintDlg();
    VKPrintDlg::pdlg().Reinitialize();
    modals.script([](QDialog &d) {
        auto &dialog = dynamic_cast<frmPrintDlg &>(d);
        dialog.cboPrinter->setCurrentText(QStringLiteral("PDFファイル"));
        dialog.txtCopies->setValue(9);
        d.reject();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(basPrintSet::ShowPrintDialog(nullptr, basPrintSet::kOneSheetFlags, 1, 5, 5), 0);
    EXPECT_EQ(gPrintRange, before);
    EXPECT_EQ(VKPrintDlg::pdlg().Settings.DeviceName, QStringLiteral("事務所のプリンタ"));
}

// A run of several sheets prints every page of each: no page range can be chosen there, and none
// is shown as chosen.
TEST_F(PrintDialog, PageRangeIsOfferedOnlyWhereItApplies)
{
    struct Seen {
        bool all = false, pagesChosen = false, pagesOffered = false, boxesOpen = false;
    };
    const struct Case {
        const char *name;
        int flags;
        int pages;
        bool pagesOffered;
    } cases[] = {
        {"one sheet of five pages", basPrintSet::kOneSheetFlags, 5, true},
        {"one sheet of one page", basPrintSet::kOneSheetFlags, 1, true},
        {"several sheets", basPrintSet::kSeveralSheetsFlags, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen;
        modals.script([&seen](QDialog &d) {
            auto &dialog = dynamic_cast<frmPrintDlg &>(d);
            seen = {dialog.optAll->isChecked(), dialog.optPages->isChecked(), dialog.optPages->isEnabled(),
                    dialog.txtFrom->isEnabled() || dialog.txtTo->isEnabled()};
            dialog.OK();
            return d.result();
        });
        EXPECT_EQ(basPrintSet::ShowPrintDialog(nullptr, c.flags, 1, c.pages, c.pages), 1);
        EXPECT_TRUE(seen.all);
        EXPECT_FALSE(seen.pagesChosen);
        EXPECT_EQ(seen.pagesOffered, c.pagesOffered);
        EXPECT_FALSE(seen.boxesOpen);
        EXPECT_EQ(gPrintRange.FromPage, 1);
        EXPECT_EQ(gPrintRange.ToPage, c.pages);
    }
}

TEST_F(PrintDialog, AReversedRangeIsRefused)
{
    frmPrintDlg dialog(VKPrintDlg::pdlg(), basPrintSet::kOneSheetFlags);
    VKPrintDlg::pdlg().PageMax = 5;
    frmPrintDlg five(VKPrintDlg::pdlg(), basPrintSet::kOneSheetFlags);
    five.optPages->setChecked(true);
    five.txtFrom->setValue(4);
    five.txtTo->setValue(2);
    prompts.answer(platform::vbOK);
    five.OK();
    EXPECT_TRUE(five.Cancel());
    EXPECT_EQ(prompts.shown().size(), 1);
}

TEST_F(PrintDialog, ApplyingTheSettingsToThePrinter)
{
    printers.names = {QStringLiteral("事務所のプリンタ")};
    VKPrintDlg::PrintDlg &dialog = VKPrintDlg::pdlg();
    dialog.Reinitialize();
    dialog.SetPaperSize(8);
    dialog.Settings.Orientation = 2;
    dialog.Settings.Duplex = 2;
    dialog.Settings.ColorMode = 1;
    dialog.Settings.Collate = 1;
    dialog.Settings.Copies = 4;
    VKPrintDlg::PrinterObject printer;
    printer.Copies = 3;
    bool collate = false;
    VKPrintDlg::ApplySettings(dialog, printer, collate);
    EXPECT_EQ(printer.DeviceName, QStringLiteral("事務所のプリンタ"));
    EXPECT_EQ(printer.PaperSize, 8);
    EXPECT_EQ(printer.PaperWidth, 2970);
    EXPECT_EQ(printer.Orientation, 2);
    EXPECT_EQ(printer.Copies, 1);
    EXPECT_EQ(printer.Duplex, 2);
    EXPECT_EQ(printer.ColorMode, 1);
    EXPECT_TRUE(collate);
    EXPECT_NEAR(printer.paperTwips().width(), 23814, 2);
    // A printer that is not listed, a paper the printer lacks, zero duplex and colour: kept.
    dialog.Settings.DeviceName = QStringLiteral("ない");
    dialog.Settings.PaperSize = 12;
    dialog.Settings.Duplex = 0;
    dialog.Settings.ColorMode = 0;
    VKPrintDlg::ApplySettings(dialog, printer, collate);
    EXPECT_EQ(printer.DeviceName, QStringLiteral("事務所のプリンタ"));
    EXPECT_EQ(printer.PaperSize, 8);
    EXPECT_EQ(printer.Duplex, 2);
    EXPECT_EQ(printer.ColorMode, 1);
}

TEST_F(PrintDialog, PageSetupWithoutPaperSources)
{
    printers.names = {QStringLiteral("事務所のプリンタ")};
    VKPrintDlg::PrintDlg &dialog = VKPrintDlg::pdlg();
    dialog.Reinitialize();
    dialog.SetPaperSize(13);
    dialog.Settings.Orientation = 2;
    dialog.Settings.DefaultSource = 7;
    frmPageSet pageSet;
    EXPECT_EQ(pageSet.windowTitle(), QStringLiteral("ページ設定"));
    EXPECT_EQ(pageSet.cboPapar->count(), 3);
    EXPECT_EQ(pageSet.cboPapar->currentData().toInt(), 13);
    EXPECT_EQ(pageSet.cboBin->count(), 0);
    EXPECT_FALSE(pageSet.cboBin->isEnabled());
    EXPECT_TRUE(pageSet.optLandscape->isChecked());
    EXPECT_EQ(pageSet.optLandscape->text(), QStringLiteral("横(&A)"));
    pageSet.cboPapar->setCurrentIndex(pageSet.cboPapar->findData(8));
    pageSet.optPortrait->setChecked(true);
    pageSet.OK();
    EXPECT_TRUE(pageSet.Edit());
    EXPECT_EQ(dialog.Settings.PaperSize, 8);
    EXPECT_EQ(dialog.Settings.PaperLength, 4200);
    EXPECT_EQ(dialog.Settings.Orientation, 1);
    EXPECT_EQ(dialog.Settings.DefaultSource, 7);

    frmPageSet cancelled;
    cancelled.optLandscape->setChecked(true);
    cancelled.reject();
    EXPECT_FALSE(cancelled.Edit());
    EXPECT_EQ(dialog.Settings.Orientation, 1);
}

class PdfPrinting : public PrintWindowTest {
protected:
    void SetUp() override
    {
        PrintWindowTest::SetUp();
        setPrintOutputFactory({});
        folder = testsupport::TestEnvironment::freshFolder();
    }
    QString folder;
};

TEST_F(PdfPrinting, DestinationBatchAndTwoUpSheetMakeThreePagesEach)
{
    auto batch = addDestinationSheet(QStringLiteral("申請書"));
    setDestinations({true, false, true, true});
    gCurrentSheetName = batch->Name;
    scriptReceiver(true);
    scriptPrintDialog();
    scriptStatusWindow();
    files.answer(folder + "/batch.pdf");
    mdlPrintSheet::PrintCurrentSheet();
    ASSERT_EQ(files.shown().size(), 1);
    EXPECT_EQ(files.shown()[0].fileName, QStringLiteral("申請書.pdf"));
    EXPECT_EQ(pdfPageCount(folder + "/batch.pdf"), 3);

    auto twoUp = addLabelledSheet(QStringLiteral("二面/続き"), 5, true);
    gCurrentSheetName = twoUp->Name;
    scriptPrintDialog();
    scriptStatusWindow();
    files.answer(folder + "/twoup");
    mdlPrintSheet::PrintCurrentSheet();
    EXPECT_EQ(files.shown()[1].fileName, QStringLiteral("二面_続き.pdf"));
    EXPECT_EQ(pdfPageCount(folder + "/twoup.pdf"), 3);
}

TEST_F(PdfPrinting, FileThatCannotBeWrittenIsReportedAndNothingIsReplaced)
{
    addLabelledSheet(QStringLiteral("一枚目"), 1);
    gCurrentSheetName = QStringLiteral("一枚目");
    gPrintRange = PrintRange{1, 1, 1, 1};
    // A folder where the file should go: the file cannot take its place.
    QDir(folder).mkpath(QStringLiteral("taken.pdf/inside"));
    files.answer(folder + "/taken.pdf");
    prompts.answer(platform::vbOK);
    {
        frmPrtStatus status;
        status.Form_Activate();
        EXPECT_EQ(status.outcome(), frmPrtStatus::Failed);
    }
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("PDFファイル"));
    EXPECT_TRUE(QFileInfo(folder + "/taken.pdf/inside").isDir());

    // An existing PDF is replaced by the complete new one.
    QFile old(folder + "/old.pdf");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    files.answer(folder + "/old.pdf");
    {
        frmPrtStatus status;
        status.Form_Activate();
        EXPECT_EQ(status.outcome(), frmPrtStatus::Printed);
    }
    EXPECT_EQ(pdfPageCount(folder + "/old.pdf"), 1);

    // No file chosen: nothing printed, nothing said.
    files.cancel();
    frmPrtStatus status;
    status.Form_Activate();
    EXPECT_EQ(status.outcome(), frmPrtStatus::Abandoned);
    EXPECT_EQ(prompts.shown().size(), 1);
}

// The file choosers of a run as the user meets them: each records whether a print-status window
// was on the screen when it opened, then answers as scripted.
struct WatchedFileDialogs : platform::FileDialogService {
    explicit WatchedFileDialogs(platform::ScriptedFileDialogs &answers) : answers(answers) {}
    platform::FileDialogResult choose(const platform::FileDialogRequest &request) override
    {
        bool covered = false;
        for (QWidget *w : QApplication::topLevelWidgets())
            covered = covered || (qobject_cast<frmPrtStatus *>(w) && w->isVisible());
        statusShownOver << covered;
        return answers.choose(request);
    }
    platform::ScriptedFileDialogs &answers;
    QList<bool> statusShownOver;
};

// A run of several sheets to the PDF printer, stopped by the user at a file chooser or with the
// status window's ｷｬﾝｾﾙ: nothing is asked after that and no further file is written. The sheet
// cancelled in the status window writes nothing either: no file of the pages drawn so far, no
// temporary file beside it, and a file of the chosen name stays byte for byte as it was. The
// chooser of each sheet offers that sheet's name, and opens while no status window is on the screen.
TEST_F(PdfPrinting, CancelInARunOfSeveralSheetsEndsTheRun)
{
    addLabelledSheet(QStringLiteral("一枚目"), 2);
    addDestinationSheet(QStringLiteral("申請書"));
    addLabelledSheet(QStringLiteral("三枚目"), 1);
    const QStringList run = {QStringLiteral("一枚目"), QStringLiteral("申請書"), QStringLiteral("三枚目")};
    enum Stop { AtChooser, AtStatusWindow };
    struct Case {
        const char *what;
        int sheets;  // the sheet (1-based) whose turn the user ends
        Stop stop;
        bool batch;  // the destination sheet printed once per checked destination
        bool overOldFile;  // the last sheet's file is there before the run
        QStringList files;  // the folder's files after the run
    } const cases[] = {
        {"first chooser", 1, AtChooser, false, false, {}},
        {"chooser of the batch", 2, AtChooser, true, false, {"1.pdf"}},
        {"chooser of the addressee as typed", 2, AtChooser, false, false, {"1.pdf"}},
        {"status window of the first sheet", 1, AtStatusWindow, false, false, {}},
        {"status window of the first sheet over an old file", 1, AtStatusWindow, false, true, {"1.pdf"}},
        {"status window of the batch over an old file", 2, AtStatusWindow, true, true, {"1.pdf", "2.pdf"}},
    };
    const QByteArray oldBytes = "%PDF-1.4\n% the file of an earlier run\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString out = testsupport::TestEnvironment::freshFolder();
        const QString last = out + QStringLiteral("/%1.pdf").arg(c.sheets);
        if (c.overOldFile) {
            QFile old(last);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(oldBytes);
        }
        setDestinations();
        files = {};
        WatchedFileDialogs watched(files);
        platform::ScopedFileDialogService watching(&watched);
        modals = {};
        modals.onUnscripted = [](QDialog &d) { ADD_FAILURE() << "unscripted dialog: " << d.metaObject()->className(); };
        files.onUnscripted = [](const platform::FileDialogRequest &r) {
            ADD_FAILURE() << "unscripted file dialog: " << r.fileName.toStdString();
        };
        scriptPrintDialog();
        for (int sheet = 1; sheet <= c.sheets; ++sheet) {
            if (sheet == 2)
                scriptReceiver(c.batch);
            const bool last = sheet == c.sheets;
            if (last && c.stop == AtChooser) {
                files.cancel();
                break;
            }
            files.answer(out + QStringLiteral("/%1.pdf").arg(sheet));
            // The status window as exec shows it; the user's ｷｬﾝｾﾙ is waiting for its first look
            // at the keyboard between papers.
            modals.script([cancel = last](QDialog &d) {
                d.show();
                if (cancel)
                    QCoreApplication::postEvent(&d, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
                static_cast<frmPrtStatus &>(d).Form_Activate();
                return d.result();
            });
        }
        mdlPrintSheet::PrintSheetList(run);
        QCoreApplication::processEvents();

        EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden | QDir::System), c.files);
        EXPECT_EQ(files.shown().size(), c.sheets);
        for (int i = 0; i < std::min(c.sheets, int(files.shown().size())); ++i)
            EXPECT_EQ(files.shown()[i].fileName, PdfFileNameFor(run[i]));
        EXPECT_EQ(watched.statusShownOver, QList<bool>(c.sheets, false));
        EXPECT_TRUE(prompts.shown().isEmpty());
        if (c.overOldFile) {
            QFile old(last);
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), oldBytes);
        }
        if (c.sheets == 2) {
            EXPECT_EQ(pdfPageCount(out + QStringLiteral("/1.pdf")), 2) << "the sheet before the cancelled one is whole";
        }
    }
}

}  // namespace
