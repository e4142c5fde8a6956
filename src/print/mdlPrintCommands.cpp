#include "print/mdlPrintCommands.h"

#include "layout/CDesignSheets.h"
#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "print/VKPrintDlg.h"
#include "print/basPrintSet.h"
#include "print/basSelectMatchPrintNodePe.h"
#include "print/data/PrintDataContext.h"
#include "print/data/mdlDtFunction.h"
#include "print/data/mdlGetData.h"
#include "print/PrintOutput.h"
#include "print/frmPreviewSheet.h"
#include "print/frmPrintMultiSel.h"
#include "print/frmPrtStatus.h"
#include "print/frmSelEachPrintSheet.h"
#include "print/frmSelectReceiver.h"
#include "print/frmTeiList.h"
#include "print/mdlPrintJob.h"
#include "print/mdlPrintSheet.h"
#include "shell/FrameCommands.h"
#include "shell/MDIMain.h"
#include "shell/MdlErrTrap.h"
#include "shell/MdlMainStartup.h"
#include "shell/MdlRegistory.h"
#include "shell/mdlControlform.h"

#include <exception>

namespace {

const QString kNoPrinter = QStringLiteral("プリンタが追加されていません。");

void reportFailure(const std::exception &e) { ReportPrintFailure(e); }

// The destinations a batch prints: checked, and not the application's own 申請先, whose page the
// sheet prints without the batch.
int countBatchDestinations() { return mdlGetData::CountPrintDestinations(currentPrintDataContext()); }

void warnNoDestination()
{
    platform::MsgBox(QStringLiteral("印刷する提出先機関が選択されていないため印刷できません。") + QStringLiteral("\r\n\r\n")
                         + QStringLiteral("提出先リストにて印刷する提出機関にチェックをつけて選択して下さい。　"),
                     platform::vbExclamation, QStringLiteral("提出先リスト"));
}

// Asks whether a sheet that prints the addressee prints once per destination. True: go on printing
// (guard set to the batch when the user chose it); false: nothing to print.
bool chooseDestinations(const std::shared_ptr<CDesignSheet> &sheet, mdlPrintJob::MainShNoGuard &guard)
{
    if (!mdlDtFunction::SheetHasDestinationItem(*sheet))
        return true;
    frmSelectReceiver dialog(printCommands::dialogOwner());
    dialog.setSheetName(sheet->Name);
    platform::execModal(dialog);
    if (!dialog.MultiPrt())
        return true;
    if (countBatchDestinations() == 0) {
        warnNoDestination();
        return false;
    }
    guard.set(mdlPrintJob::kDestinationBatch);
    return true;
}

// Runs the status window's job for gCurrentSheetName, the output's file (if it asks for one) chosen
// before the window opens. False when the user stopped it: a run of several sheets stops there too.
bool runStatusWindow()
{
    std::unique_ptr<PrintOutput> output = makePrintOutput();
    if (!output->chooseTarget(gCurrentSheetName))
        return false;
    frmPrtStatus status(printCommands::dialogOwner(), std::move(output));
    platform::execModal(status);
    return !status.stoppedByUser();
}

}  // namespace

namespace mdlPrintSheet {

void ApplySheetPaper()
{
    const auto sheet = gDesignSheets().Item(gCurrentSheetName);
    if (!sheet)
        return;
    VKPrintDlg::PrintDlg &dialog = VKPrintDlg::pdlg();
    if (!dialog.hasPrinterList())
        dialog.Reinitialize();
    ApplySheetPaper(dialog.Settings, *sheet, [&dialog](int code) { return dialog.SupportsPaper(code); });
}

void PrintCurrentSheet()
{
    if (gDesignSheets().Count() == 0)
        return;
    const auto sheet = gDesignSheets().Item(gCurrentSheetName);
    if (!sheet)
        return;
    mdlPrintJob::MainShNoGuard guard(sheet);
    try {
        if (!chooseDestinations(sheet, guard))
            return;
        const bool twoUp = sheet->PrtMode == 1;
        const int papers = mdlPrintJob::PaperCount(GetSheetPageCount(*sheet), twoUp);
        if (basPrintSet::ShowPrintDialog(printCommands::dialogOwner(), basPrintSet::kOneSheetFlags, 1, papers, papers) != 1)
            return;
        gPrintRange.PageCount = int16_t(std::min(papers, 32767));
        mdlControlform::ApplyPrintDialogSettings();
        if (frmPreviewSheet *preview = frmPreviewSheet::instance()) {
            preview->SetPic();
            preview->DrawCurrentPage();
        }
        runStatusWindow();
        if (frmPreviewSheet *preview = frmPreviewSheet::instance()) {
            preview->raise();
            preview->activateWindow();
        }
    } catch (const std::exception &e) {
        reportFailure(e);
    }
}

void PrintSheetList(const QStringList &names)
{
    if (gDesignSheets().Count() == 0)
        return;
    try {
        const int result = basPrintSet::ShowPrintDialog(printCommands::dialogOwner(), basPrintSet::kSeveralSheetsFlags, 1, 1, 1);
        if (result != 0)
            mdlControlform::ApplyPrintDialogSettings();
        if (result != 1)
            return;
    } catch (const std::exception &e) {
        reportFailure(e);
        return;
    }
    bool first = true;
    for (const QString &name : names) {
        const auto sheet = gDesignSheets().Item(name);
        if (!sheet)
            continue;
        gCurrentSheetName = name;
        // The sheet's own kind comes back however its turn ends.
        mdlPrintJob::MainShNoGuard guard(sheet);
        try {
            ApplySheetPaper();
            mdlControlform::ApplyPrintDialogSettings();
            if (!chooseDestinations(sheet, guard))
                return;  // the rest of the run is not printed either
            const int papers = mdlPrintJob::PaperCount(GetSheetPageCount(*sheet), sheet->PrtMode == 1);
            gPrintRange.FromPage = 1;
            gPrintRange.ToPage = gPrintRange.PageCount = int16_t(std::min(papers, 32767));
        } catch (const std::exception &e) {
            // Only the first sheet's preparation ends the run; later ones are skipped.
            if (first) {
                reportFailure(e);
                return;
            }
            continue;
        }
        first = false;
        bool goOn = true;
        try {
            goOn = runStatusWindow();
        } catch (const std::exception &) {
        }
        // A cancel ends the whole run, as the user means it.
        if (!goOn)
            return;
    }
}

}  // namespace mdlPrintSheet

namespace basSelectMatchPrintNodePe {

int SelectPreviewSheet(bool *cancelled)
{
    if (cancelled)
        *cancelled = false;
    frameCommands::NavigatorCommands &navigator = frameCommands::navigator();
    QStringList candidates;
    const int count = CollectMatchingSheets(candidates, navigator.SelectedDocumentPosition());
    QString chosen;
    bool design = false;
    if (count == 1 && gAppOptions.ShowEachPrintSheet) {
        chosen = candidates.first();
    } else if (count > 0) {
        frmSelEachPrintSheet dialog(printCommands::dialogOwner());
        dialog.SetSheetNameList(candidates);
        platform::execModal(dialog);
        if (!dialog.Cancel()) {
            chosen = dialog.SelSheetName();
        } else if (dialog.ShowDesign()) {
            chosen = dialog.SelSheetName();
            design = true;
        } else if (cancelled) {
            *cancelled = true;
        }
    }
    const QStringList nodes = navigator.SheetNodeTexts();
    if (chosen.isEmpty() || nodes.isEmpty())
        return 0;
    const int position = NodePosition(nodes, chosen);
    if (position == 0)
        return 0;
    navigator.SetPrintNode(position);
    gCurrentSheetName = chosen;
    return design ? 2 : 1;
}

}  // namespace basSelectMatchPrintNodePe

namespace printCommands {

QWidget *dialogOwner()
{
    // The main frame is hidden while the preview is open: the preview owns the dialogs then.
    if (frmPreviewSheet *preview = frmPreviewSheet::instance(); preview && preview->isVisible())
        return preview;
    return mdlControlform::gMainForm.data();
}

void ApplyPrintDialogSettings()
{
    VKPrintDlg::ApplySettings(VKPrintDlg::pdlg(), VKPrintDlg::Printer(), frmPrtStatus::pbCollateFlg);
}

void mnuFilePrint_Click()
{
    try {
        if (VKPrintDlg::pdlg().PrinterCount() == 0) {
            platform::MsgBox(kNoPrinter, platform::vbExclamation);
            return;
        }
        if (gDesignSheets().Count() == 0)
            return;
        mdlDtFunction::BuildKyokaList();
        QStringList all;
        for (const auto &sheet : gDesignSheets()) {
            if (sheet)
                all << sheet->Name;
        }
        frameCommands::NavigatorCommands &navigator = frameCommands::navigator();
        const int tab = navigator.ActivTabNo();
        const auto pre = basSelectMatchPrintNodePe::PreselectForPrint(
            tab, gCurrentSheetName, tab == 0 ? navigator.SelectedDocumentPosition() : 0);
        if (pre.stop || pre.names.isEmpty())
            return;
        const int position = basSelectMatchPrintNodePe::NodePosition(navigator.SheetNodeTexts(), pre.names.first());
        if (position > 0)
            navigator.SetPrintNode(position);
        // The navigator's node makes it the current sheet; without the node it is made so here.
        gCurrentSheetName = pre.names.first();

        frmPrintMultiSel choice(dialogOwner());
        choice.SetSheetNameList(all);
        choice.SetSelectSheetNameList(pre.names);
        choice.setIsMultiPrint(false);
        platform::execModal(choice);
        if (choice.Cancel())
            return;
        QStringList chosen;
        choice.GetSelectSheetNameList(chosen);
        if (choice.IsMultiPrint()) {
            const QString current = gCurrentSheetName;
            mdlPrintSheet::PrintSheetList(chosen);
            gCurrentSheetName = current;
        } else {
            mdlPrintSheet::ApplySheetPaper();
            mdlControlform::ApplyPrintDialogSettings();
            mdlPrintSheet::PrintCurrentSheet();
        }
    } catch (const std::exception &e) {
        reportFailure(e);
    }
}

void mnuFilePreview_Click()
{
    try {
        mdlDtFunction::BuildKyokaList();
    } catch (const std::exception &) {
    }
    frameCommands::NavigatorCommands &navigator = frameCommands::navigator();
    if (navigator.ActivTabNo() == 0) {
        bool cancelled = false;
        int result = 0;
        try {
            result = basSelectMatchPrintNodePe::SelectPreviewSheet(&cancelled);
        } catch (const std::exception &) {
            result = 0;
        }
        if (result == 0) {
            if (!cancelled)
                platform::MsgBox(QStringLiteral("現在選択されている印刷用書式ファイルにはこの書類の書式デザインが含まれていません。　")
                                     + QStringLiteral("\r\n") + QStringLiteral("別の書式ファイルに切替えて印刷プレビューを行って下さい。"),
                                 platform::vbExclamation, QStringLiteral("書式デザインが見つかりません"));
            return;
        }
        if (result == 2) {
            frameCommands::designer().ShowSelectedSheetDesign();
            return;
        }
    }
    if (gDesignSheets().Count() == 0 || !gDesignSheets().Item(gCurrentSheetName))
        return;
    if (VKPrintDlg::pdlg().PrinterCount() == 0) {
        platform::MsgBox(kNoPrinter, platform::vbExclamation);
        return;
    }
    frmPreviewSheet::Open();
}

void ShowTeiList()
{
    frmTeiList dialog(dialogOwner());
    platform::execModal(dialog);
}

namespace {

class Commands : public frameCommands::PrintCommands {
public:
    void mnuFilePrint_Click() override { printCommands::mnuFilePrint_Click(); }
    void mnuFilePreview_Click() override { printCommands::mnuFilePreview_Click(); }
    void ShowTeiList() override { printCommands::ShowTeiList(); }
    void SetCollateFlag(bool collate) override { frmPrtStatus::pbCollateFlg = collate; }
    void ApplyPrintDialogSettings() override { printCommands::ApplyPrintDialogSettings(); }
};

}  // namespace

void install()
{
    static Commands commands;
    frameCommands::setPrint(&commands);
}

}  // namespace printCommands
