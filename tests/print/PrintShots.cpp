// Renders the print windows for review: the print dialog with the PDF printer, the sheet choices in
// both states, the destination choice, the destination list, the print status, the page setup and the
// preview at 100 % and zoomed. Usage: ostrel_print_shots <output folder>.
#include "data/RecordSet.h"
#include "layout/CDesignSheets.h"
#include "platform/Prompts.h"
#include "print/SampleLayout.h"
#include "print/VKPrintDlg.h"
#include "print/basPrintSet.h"
#include "print/data/PrintDataContext.h"
#include "print/frmPageSet.h"
#include "print/frmPreviewSheet.h"
#include "print/frmPrintDlg.h"
#include "print/frmPrintMultiSel.h"
#include "print/frmPrtStatus.h"
#include "print/frmSelEachPrintSheet.h"
#include "print/frmSelectReceiver.h"
#include "print/frmTeiList.h"
#include "print/mdlPrintCommands.h"
#include "shell/FrameCommands.h"
#include "shell/MdlMainStartup.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <cstdio>

namespace {

struct SheetTab : frameCommands::NavigatorCommands {
    int ActivTabNo() override { return 1; }
};

bool save(QWidget &w, const QString &path)
{
    w.show();
    QCoreApplication::processEvents();
    const bool ok = w.grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

}  // namespace

int main(int argc, char **argv)
{
    screenshots::useOffscreenDesktop();
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    platform::ScriptedPrompts prompts;
    platform::setPromptService(&prompts);
    printCommands::install();

    const QStringList names = {
        QStringLiteral("様式１　　一般競争（指名競争）参加資格審査申請書（建設工事）"),
        QStringLiteral("様式２　　工事分割内訳表"),
        QStringLiteral("様式３-１ 業態調書－親子会社に関する調書"),
        QStringLiteral("様式３-２ 業態調書－有資格技術職員内訳"),
        QStringLiteral("様式３-３ 業態調書－希望工事内容"),
        QStringLiteral("様式４　　営業所一覧表"),
        QStringLiteral("職員名簿"),
    };
    for (const QString &n : names)
        gDesignSheets().Add(nullptr, 0, n, n);
    printtest::buildRosterSheet(*gDesignSheets().Item(QStringLiteral("職員名簿")), 10);
    printtest::fillRoster(gRecordSet, 200);
    gPrintDataSettings.currentSheetName = &gCurrentSheetName;

    {
        VKPrintDlg::PrintDlg &component = VKPrintDlg::pdlg();
        component.Reinitialize();
        component.PageFrom = 1;
        component.PageTo = 20;
        component.PageMax = 20;
        frmPrintDlg dialog(component, basPrintSet::kOneSheetFlags);
        save(dialog, out + QStringLiteral("/print-dialog-pdf.png"));
        // Several sheets: every page of each, no page range.
        component.PageFrom = component.PageTo = component.PageMax = 1;
        frmPrintDlg several(component, basPrintSet::kSeveralSheetsFlags);
        save(several, out + QStringLiteral("/print-dialog-several.png"));
    }
    {
        frmPrintMultiSel dialog;
        dialog.SetSheetNameList(names);
        dialog.SetSelectSheetNameList({names[2], names[3], names[4]});
        dialog.setIsMultiPrint(false);
        save(dialog, out + QStringLiteral("/print-choice-single.png"));
        dialog.setIsMultiPrint(true);
        save(dialog, out + QStringLiteral("/print-choice-several.png"));
    }
    {
        frmSelEachPrintSheet dialog;
        dialog.SetSheetNameList({names[2], names[3], names[4]});
        dialog.setSelSheetName(names[3]);
        save(dialog, out + QStringLiteral("/preview-choice-candidates.png"));
        dialog.optView1->setChecked(true);
        save(dialog, out + QStringLiteral("/preview-choice-all.png"));
    }
    {
        frmSelectReceiver dialog;
        dialog.setSheetName(names[0]);
        save(dialog, out + QStringLiteral("/destination-choice.png"));
    }
    {
        const QStringList bodies = {QStringLiteral("国土交通省関東地方整備局"), QStringLiteral("東京都"),
                                    QStringLiteral("千代田区"),       QStringLiteral("埼玉県"),
                                    QStringLiteral("さいたま市")};
        gTeiList.clear();
        for (int i = 0; i < 30; ++i) {
            TeiData t;
            if (i < bodies.size()) {
                t.Kikan = bodies[i];
                t.Daihyo = i == 0 ? QStringLiteral("局長") : QStringLiteral("知事");
                t.Selected = i % 2 ? 0 : -1;
            }
            gTeiList.append(t);
        }
        gTeiCount = 30;
        frmTeiList dialog;
        save(dialog, out + QStringLiteral("/destination-list.png"));
    }
    {
        gCurrentSheetName = QStringLiteral("職員名簿");
        frmPrtStatus status;
        status.lblMsg->setText(QStringLiteral("3ページ目を印刷中..."));
        // Not shown: showing it would start the job.
        status.adjustSize();
        const bool ok = status.grab().save(out + QStringLiteral("/print-status.png"));
        std::printf("%s %s/print-status.png\n", ok ? "wrote" : "FAILED", qPrintable(out));
    }
    {
        frmPageSet dialog;
        save(dialog, out + QStringLiteral("/page-setup.png"));
    }
    {
        SheetTab navigator;
        frameCommands::setNavigator(&navigator);
        gCurrentSheetName = QStringLiteral("職員名簿");
        printCommands::mnuFilePreview_Click();
        frmPreviewSheet *preview = frmPreviewSheet::instance();
        if (!preview)
            return 1;
        preview->showNormal();
        preview->resize(1280, 900);
        preview->tmrStart_Timer();
        preview->tlb_ButtonClick(QStringLiteral("page2"));
        save(*preview, out + QStringLiteral("/preview-100.png"));
        preview->tlb_ButtonClick(QStringLiteral("zoom0"));
        preview->tlb_ButtonClick(QStringLiteral("zoom0"));
        preview->tlb_ButtonClick(QStringLiteral("zoom0"));
        QCoreApplication::processEvents();
        preview->vpPrev->verticalScrollBar()->setValue(0);
        preview->vpPrev->horizontalScrollBar()->setValue(0);
        save(*preview, out + QStringLiteral("/preview-zoomed.png"));
        preview->close();
        delete preview;
        frameCommands::setNavigator(nullptr);
    }
    return 0;
}
