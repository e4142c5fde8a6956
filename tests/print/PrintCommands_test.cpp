#include "print/PrintWindowFixture.h"

#include "print/basPrintSet.h"
#include "print/frmPrintDlg.h"
#include "print/frmPrintMultiSel.h"
#include "print/frmSelEachPrintSheet.h"
#include "print/frmSelectReceiver.h"
#include "print/frmPreviewSheet.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace printtest;

namespace {

using Papers = std::vector<QStringList>;

class PrintCommands : public PrintWindowTest {};

// Page counts that fail: a failure injected after the sheets and destinations are chosen.
struct FailingPageCount : FakePrintData {
    int GetSheetPageCount(const CDesignSheet &) override { throw std::runtime_error("count"); }
};

// The print command's choice dialog: what it offered, answered with OK in single-sheet mode.
struct ChoiceSeen {
    QStringList all, checked;
    bool multi = true;
};

void scriptChoice(platform::ScriptedModals &modals, ChoiceSeen &seen, bool ok = true, QStringList multi = {})
{
    modals.script([&seen, ok, multi](QDialog &d) {
        auto &dialog = dynamic_cast<frmPrintMultiSel &>(d);
        for (int i = 0; i < dialog.lstSheet->count(); ++i)
            seen.all << dialog.lstSheet->item(i)->text();
        dialog.GetSelectSheetNameList(seen.checked);
        seen.multi = dialog.IsMultiPrint();
        if (!ok) {
            d.reject();
            return int(QDialog::Rejected);
        }
        if (!multi.isEmpty()) {
            dialog.setIsMultiPrint(true);
            for (int i = 0; i < dialog.lstSheet->count(); ++i)
                dialog.lstSheet->item(i)->setCheckState(multi.contains(dialog.lstSheet->item(i)->text()) ? Qt::Checked
                                                                                                           : Qt::Unchecked);
        }
        dialog.OK();
        return d.result();
    });
}

TEST_F(PrintCommands, PreselectionFollowsTheNavigator)
{
    addLabelledSheet(QStringLiteral("表紙"), 1);
    addLabelledSheet(QStringLiteral("様式２　工事分割内訳表"), 1);
    addLabelledSheet(QStringLiteral("職員名簿"), 1);
    navigator.nodes = {QStringLiteral("表紙"), QStringLiteral("様式２　工事分割内訳表"), QStringLiteral("職員名簿")};
    struct Case {
        int tab, document;
        QString current;
        QString checked;
        int node;
    };
    const Case cases[] = {
        {1, 0, QStringLiteral("職員名簿"), QStringLiteral("職員名簿"), 3},         // sheet tab: the current sheet
        {0, 2, QString(), QStringLiteral("様式２　工事分割内訳表"), 2},           // document with a candidate
        {0, 11, QString(), QStringLiteral("表紙"), 1},                           // no candidate: the first sheet
        {0, 0, QString(), QStringLiteral("表紙"), 1},                            // nothing selected
    };
    for (const Case &c : cases) {
        navigator.tab = c.tab;
        navigator.document = c.document;
        navigator.printNodes.clear();
        gCurrentSheetName = c.current;
        ChoiceSeen seen;
        scriptChoice(modals, seen, false);
        printCommands::mnuFilePrint_Click();
        EXPECT_EQ(seen.all.size(), 3);
        EXPECT_EQ(seen.checked, QStringList{c.checked}) << c.document;
        EXPECT_FALSE(seen.multi);
        EXPECT_EQ(navigator.printNodes, QList<int>{c.node});
        EXPECT_EQ(gCurrentSheetName, c.checked);
    }
    // The sheet tab with a current sheet that is gone: nothing at all.
    navigator.tab = 1;
    gCurrentSheetName = QStringLiteral("消えた書式");
    printCommands::mnuFilePrint_Click();
    EXPECT_EQ(modals.shown().size(), 4);
    EXPECT_TRUE(log.jobs.empty());
}

// 現在選択中の書類のみ印刷する, and the preview, for a document whose sheets it shares with others: the
// document's own sheet is the one printed and the one the preview's choice starts on.
TEST_F(PrintCommands, TheSelectedDocumentAlonePrintsItsOwnSheet)
{
    const QStringList names = {QStringLiteral("様式３-１ 業態調書－親子会社に関する調書"),
                               QStringLiteral("様式３-２ 業態調書－有資格技術職員内訳"),
                               QStringLiteral("様式３-３ 業態調書－希望工事内容"),
                               QStringLiteral("様式３-５ 業態調書－国土交通省退職者の再就職状況に関する事項"),
                               QStringLiteral("変更届別表"), QStringLiteral("一般競争参加資格審査申請書変更届")};
    for (const QString &name : names)
        addLabelledSheet(name, 1);
    navigator.nodes = names;
    navigator.tab = 0;
    const struct {
        int document;
        int own;  // position of the document's own sheet in names
    } cases[] = {{3, 0}, {4, 1}, {5, 2}, {6, 3}, {9, 5}, {10, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.document);
        navigator.document = c.document;
        navigator.printNodes.clear();
        log.jobs.clear();
        gCurrentSheetName.clear();
        ChoiceSeen seen;
        scriptChoice(modals, seen);
        scriptPrintDialog();
        scriptStatusWindow();
        printCommands::mnuFilePrint_Click();
        EXPECT_FALSE(seen.multi);
        EXPECT_TRUE(seen.checked.contains(names[c.own]));
        ASSERT_EQ(log.jobs.size(), 1u);
        EXPECT_EQ(log.jobs[0].sheet, names[c.own]);

        QString first;
        modals.script([&first](QDialog &d) {
            auto &dialog = dynamic_cast<frmSelEachPrintSheet &>(d);
            first = dialog.SelSheetName();
            dialog.OK();
            return d.result();
        });
        EXPECT_EQ(basSelectMatchPrintNodePe::SelectPreviewSheet(), 1);
        EXPECT_EQ(first, names[c.own]);
        EXPECT_EQ(navigator.printNodes.last(), c.own + 1);
        EXPECT_EQ(gCurrentSheetName, names[c.own]);
    }
}

TEST_F(PrintCommands, OneSheetWithARangeAndCopies)
{
    addLabelledSheet(QStringLiteral("三頁"), 3);
    navigator.tab = 1;
    gCurrentSheetName = QStringLiteral("三頁");
    ChoiceSeen seen;
    scriptChoice(modals, seen);
    scriptPrintDialog(2, false, 2, 3);
    scriptStatusWindow();
    printCommands::mnuFilePrint_Click();
    EXPECT_EQ(log.papers(), (Papers{{"頁2"}, {"頁2"}, {"頁3"}, {"頁3"}}));
    EXPECT_EQ(gPrintRange, (PrintRange{2, 3, 2, 3}));
    // The print dialog offered the sheet's pages.
    EXPECT_EQ(VKPrintDlg::pdlg().PageMax, 3);
}

TEST_F(PrintCommands, TwoUpSheetOffersPapersAndPrintsPageFiveAlone)
{
    auto sheet = addLabelledSheet(QStringLiteral("二面"), 5, true);
    navigator.tab = 1;
    gCurrentSheetName = sheet->Name;
    ChoiceSeen seen;
    scriptChoice(modals, seen);
    int offered = 0;
    modals.script([&offered](QDialog &d) {
        auto &dialog = dynamic_cast<frmPrintDlg &>(d);
        offered = dialog.txtTo->maximum();
        dialog.optPages->setChecked(true);
        dialog.txtFrom->setValue(3);
        dialog.txtTo->setValue(3);
        dialog.OK();
        return d.result();
    });
    scriptStatusWindow();
    printCommands::mnuFilePrint_Click();
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(log.papers(), (Papers{{"頁5"}}));
}

TEST_F(PrintCommands, DestinationBatchPrintsTheCheckedOnesOtherThanTheApplicationsOwn)
{
    auto sheet = addDestinationSheet(QStringLiteral("申請書"));
    sheet->MainShNo = 4;
    setDestinations();  // A, B (= 申請先), C checked, D not
    gCurrentSheetName = sheet->Name;
    scriptReceiver(true);
    scriptPrintDialog();
    scriptStatusWindow();
    mdlPrintSheet::PrintCurrentSheet();
    EXPECT_EQ(log.papers(), (Papers{{"A市"}, {"C町"}}));
    EXPECT_EQ(sheet->MainShNo, 4);

    // The addressee as entered: one page with the application's 申請先.
    log.jobs.clear();
    scriptReceiver(false);
    scriptPrintDialog();
    scriptStatusWindow();
    mdlPrintSheet::PrintCurrentSheet();
    EXPECT_EQ(log.papers(), (Papers{{"B県"}}));
}

TEST_F(PrintCommands, BatchWhoseCheckedDestinationsAreAllTheApplicationsOwnPrintsNothing)
{
    auto sheet = addDestinationSheet(QStringLiteral("申請書"));
    for (const QList<bool> &checked : {QList<bool>{false, true, false, false}, QList<bool>{false, false, false, false}}) {
        setDestinations(checked);
        gCurrentSheetName = sheet->Name;
        prompts.clear();
        prompts.answer(platform::vbOK);
        scriptReceiver(true);
        mdlPrintSheet::PrintCurrentSheet();
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_TRUE(prompts.shown()[0].text.startsWith(QStringLiteral("印刷する提出先機関が選択されていないため印刷できません。")));
        EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("提出先リスト"));
        EXPECT_TRUE(log.jobs.empty());
        EXPECT_EQ(sheet->MainShNo, 0);
    }
}

TEST_F(PrintCommands, MainShNoComesBackAfterACancelledDialogAndAFailure)
{
    auto sheet = addDestinationSheet(QStringLiteral("申請書"));
    sheet->MainShNo = 7;
    setDestinations();
    gCurrentSheetName = sheet->Name;
    // The print dialog cancelled.
    scriptReceiver(true);
    scriptCancel();
    mdlPrintSheet::PrintCurrentSheet();
    EXPECT_EQ(sheet->MainShNo, 7);
    EXPECT_TRUE(log.jobs.empty());
    // A failure while the job runs: reported, and the kind comes back.
    RecordingOutput::throwOnPrint = true;
    scriptReceiver(true);
    scriptPrintDialog();
    scriptStatusWindow();
    prompts.answer(platform::vbOK);
    mdlPrintSheet::PrintCurrentSheet();
    EXPECT_EQ(sheet->MainShNo, 7);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("印刷中にエラーが発生しました")));
}

TEST_F(PrintCommands, SheetListRestoresMainShNoWhenTheFirstSheetFails)
{
    auto first = addDestinationSheet(QStringLiteral("申請書"));
    addLabelledSheet(QStringLiteral("二枚目"), 1);
    setDestinations();
    FailingPageCount failing;
    mdlPrintSheet::gPrintData = &failing;
    scriptPrintDialog();
    scriptReceiver(true);
    prompts.answer(platform::vbOK);
    mdlPrintSheet::PrintSheetList({QStringLiteral("申請書"), QStringLiteral("二枚目")});
    mdlPrintSheet::gPrintData = nullptr;
    EXPECT_EQ(first->MainShNo, 0);
    EXPECT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(log.jobs.empty());
}

TEST_F(PrintCommands, SheetListStopsAtASheetWithoutDestinations)
{
    addLabelledSheet(QStringLiteral("一枚目"), 2);
    auto batch = addDestinationSheet(QStringLiteral("申請書"));
    addLabelledSheet(QStringLiteral("三枚目"), 1);
    setDestinations({false, true, false, false});
    scriptPrintDialog(1, true);
    scriptStatusWindow();
    scriptReceiver(true);
    prompts.answer(platform::vbOK);
    mdlPrintSheet::PrintSheetList({QStringLiteral("一枚目"), QStringLiteral("申請書"), QStringLiteral("三枚目")});
    ASSERT_EQ(log.jobs.size(), 1u);
    EXPECT_EQ(log.jobs[0].sheet, QStringLiteral("一枚目"));
    EXPECT_EQ(log.papers(), (Papers{{"頁1"}, {"頁2"}}));
    EXPECT_EQ(batch->MainShNo, 0);
    EXPECT_EQ(prompts.shown().size(), 1);
}

TEST_F(PrintCommands, SeveralSheetsPrintTheCheckedOnesEvenWhenOneIsChecked)
{
    addLabelledSheet(QStringLiteral("一枚目"), 1);
    addLabelledSheet(QStringLiteral("二枚目"), 2);
    navigator.tab = 1;
    gCurrentSheetName = QStringLiteral("一枚目");
    ChoiceSeen seen;
    scriptChoice(modals, seen, true, {QStringLiteral("二枚目")});
    scriptPrintDialog();
    scriptStatusWindow();
    printCommands::mnuFilePrint_Click();
    ASSERT_EQ(log.jobs.size(), 1u);
    EXPECT_EQ(log.jobs[0].sheet, QStringLiteral("二枚目"));
    EXPECT_EQ(log.papers(), (Papers{{"頁1"}, {"頁2"}}));
    // The current sheet is the one chosen before the run.
    EXPECT_EQ(gCurrentSheetName, QStringLiteral("一枚目"));
}

TEST_F(PrintCommands, MultiSelectionDialog)
{
    frmPrintMultiSel dialog;
    dialog.SetSheetNameList({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
    dialog.SetSelectSheetNameList({QStringLiteral("乙")});
    dialog.setIsMultiPrint(false);
    EXPECT_FALSE(dialog.lstSheet->isEnabled());
    EXPECT_FALSE(dialog.cmdSelectAll->isEnabled());
    dialog.setIsMultiPrint(true);
    EXPECT_TRUE(dialog.lstSheet->isEnabled());
    dialog.cmdClearAll->click();
    QStringList names;
    EXPECT_EQ(dialog.GetSelectSheetNameList(names), 0);
    EXPECT_EQ(dialog.lstSheet->currentRow(), -1);
    // Several sheets with none checked: refused, the dialog stays.
    prompts.answer(platform::vbOK);
    dialog.OK();
    EXPECT_TRUE(dialog.Cancel());
    EXPECT_EQ(prompts.shown().value(0).text, QStringLiteral("印刷する書類を選択してください。"));
    dialog.cmdSelectAll->click();
    EXPECT_EQ(dialog.GetSelectSheetNameList(names), 3);
    dialog.OK();
    EXPECT_FALSE(dialog.Cancel());
}

TEST_F(PrintCommands, ReportsAFailureInsteadOfEndingSilently)
{
    addLabelledSheet(QStringLiteral("一枚目"), 1);
    navigator.tab = 1;
    gCurrentSheetName = QStringLiteral("一枚目");
    FailingPageCount failing;
    mdlPrintSheet::gPrintData = &failing;
    ChoiceSeen seen;
    scriptChoice(modals, seen);
    prompts.answer(platform::vbOK);
    printCommands::mnuFilePrint_Click();
    mdlPrintSheet::gPrintData = nullptr;
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("印刷"));
    EXPECT_TRUE(log.jobs.empty());
}

TEST_F(PrintCommands, StatusWindowCancelDuringPageOne)
{
    addLabelledSheet(QStringLiteral("三頁"), 3);
    gCurrentSheetName = QStringLiteral("三頁");
    gPrintRange = PrintRange{1, 3, 2, 3};
    frmPrtStatus::pbCollateFlg = false;
    frmPrtStatus status;
    EXPECT_EQ(status.lblSheetName->text(), QStringLiteral("三頁"));
    EXPECT_EQ(status.windowTitle(), QStringLiteral("印刷しています..."));
    // Cancel pressed while page 1 prints reaches the job when it next lets events in.
    QMetaObject::invokeMethod(status.cmdCancel, "click", Qt::QueuedConnection);
    status.Form_Activate();
    EXPECT_EQ(log.papers(), (Papers{{"頁1"}, {"頁1"}}));
    EXPECT_EQ(status.lblMsg->text(), QStringLiteral("1ページ目を印刷中..."));
    EXPECT_EQ(status.outcome(), frmPrtStatus::Printed);
}

TEST_F(PrintCommands, PreviewChoiceOfSheets)
{
    addLabelledSheet(QStringLiteral("表紙"), 1);
    addLabelledSheet(QStringLiteral("様式２　工事分割内訳表"), 1);
    addLabelledSheet(QStringLiteral("様式４　営業所一覧表"), 1);
    addLabelledSheet(QStringLiteral("営業所一覧表（続き）"), 1);
    navigator.nodes = {QStringLiteral("表紙"), QStringLiteral("様式２　工事分割内訳表"), QStringLiteral("様式４　営業所一覧表"),
                       QStringLiteral("営業所一覧表（続き）")};
    navigator.document = 2;
    // One candidate with the option on: no dialog.
    gAppOptions.ShowEachPrintSheet = true;
    EXPECT_EQ(basSelectMatchPrintNodePe::SelectPreviewSheet(), 1);
    EXPECT_EQ(navigator.printNodes, QList<int>{2});
    EXPECT_TRUE(modals.shown().isEmpty());
    // With the option off the dialog shows the one candidate.
    gAppOptions.ShowEachPrintSheet = false;
    QStringList offered;
    modals.script([&offered](QDialog &d) {
        auto &dialog = dynamic_cast<frmSelEachPrintSheet &>(d);
        for (int i = 0; i < dialog.lstSheet0->count(); ++i)
            offered << dialog.lstSheet0->item(i)->text();
        dialog.OK();
        return d.result();
    });
    EXPECT_EQ(basSelectMatchPrintNodePe::SelectPreviewSheet(), 1);
    EXPECT_EQ(offered, QStringList{QStringLiteral("様式２　工事分割内訳表")});
    // The design button asks for the design window.
    navigator.document = 7;
    modals.script([](QDialog &d) {
        dynamic_cast<frmSelEachPrintSheet &>(d).cmdDesign->click();
        return d.result();
    });
    EXPECT_EQ(basSelectMatchPrintNodePe::SelectPreviewSheet(), 2);
    EXPECT_EQ(navigator.printNodes.last(), 3);
    // Cancelled: nothing chosen, and no warning from the command.
    bool cancelled = false;
    scriptCancel();
    EXPECT_EQ(basSelectMatchPrintNodePe::SelectPreviewSheet(&cancelled), 0);
    EXPECT_TRUE(cancelled);
    scriptCancel();
    printCommands::mnuFilePreview_Click();
    EXPECT_TRUE(prompts.shown().isEmpty());
    // A document without sheets: the not-found warning.
    navigator.document = 11;
    prompts.answer(platform::vbOK);
    printCommands::mnuFilePreview_Click();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("書式デザインが見つかりません"));
    EXPECT_EQ(frmPreviewSheet::instance(), nullptr);
}

TEST_F(PrintCommands, PreviewChoiceKeepsTheSheetAcrossTheTwoViews)
{
    addLabelledSheet(QStringLiteral("表紙"), 1);
    addLabelledSheet(QStringLiteral("様式３-１ 業態調書"), 1);
    addLabelledSheet(QStringLiteral("様式３-２ 業態調書"), 1);
    frmSelEachPrintSheet dialog;
    dialog.SetSheetNameList({QStringLiteral("様式３-１ 業態調書"), QStringLiteral("様式３-２ 業態調書")});
    EXPECT_EQ(dialog.SelSheetName(), QStringLiteral("様式３-１ 業態調書"));
    dialog.setSelSheetName(QStringLiteral("様式３-２ 業態調書"));
    dialog.optView1->setChecked(true);
    EXPECT_EQ(dialog.lstSheet1->count(), 3);
    EXPECT_EQ(dialog.SelSheetName(), QStringLiteral("様式３-２ 業態調書"));
    dialog.setSelSheetName(QStringLiteral("様式３-１ 業態調書"));
    dialog.optView0->setChecked(true);
    EXPECT_EQ(dialog.SelSheetName(), QStringLiteral("様式３-１ 業態調書"));
    // The table of contents sheet is not a candidate: the candidates keep their own current entry.
    dialog.optView1->setChecked(true);
    dialog.setSelSheetName(QStringLiteral("表紙"));
    dialog.optView0->setChecked(true);
    EXPECT_EQ(dialog.SelSheetName(), QStringLiteral("様式３-１ 業態調書"));
    // The option writes the setting at once.
    dialog.chkShowEach->setChecked(true);
    EXPECT_TRUE(gAppOptions.ShowEachPrintSheet);
}

TEST_F(PrintCommands, ReceiverDialogAndItsNote)
{
    frmSelectReceiver dialog;
    dialog.setSheetName(QStringLiteral("申請書"));
    EXPECT_TRUE(dialog.MultiPrt());
    EXPECT_TRUE(dialog.lblSheetName->font().bold());
    prompts.answer(platform::vbOK);
    dialog.ShowConfirmNote();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("ご確認下さい"));
    EXPECT_EQ(prompts.shown()[0].icon(), platform::vbExclamation);
    EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("「0 - １ページ」")));
    // Esc chooses as OK does: there is no cancel.
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
