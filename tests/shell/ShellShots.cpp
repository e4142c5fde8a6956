// Renders the shell's windows for review: the navigator on both tabs inside the main frame, the six
// pages of the options dialog, the date dialog (full and month-and-day), the new-sheet dialog and the
// update-interval dialog. Usage: ostrel_shell_shots <output folder>.
#include "layout/CDesignSheets.h"
#include "platform/Clock.h"
#include "ScratchFolders.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "platform/mdlRegControl.h"
#include "shell/FrameCommands.h"
#include "shell/MDIMain.h"
#include "shell/MdlMainStartup.h"
#include "shell/basGetSpecialFolder.h"
#include "shell/frmInputDate.h"
#include "shell/frmMenu.h"
#include "shell/frmNewSheet.h"
#include "shell/frmOption.h"
#include "shell/frmUpdateInterval.h"
#include "shell/mdlControlform.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>

int main(int argc, char **argv)
{
    screenshots::useOffscreenDesktop();
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    QTemporaryDir scratch;
    useScratchFolders(scratch);
    platform::ScriptedPrompts prompts;
    platform::setPromptService(&prompts);
    // Dialogs the start-up may open (a first start's questions) are declined unseen.
    platform::ScriptedModals modals;
    platform::ScopedModalRunner runner(&modals);
    platform::clock::ScopedFixedClock clock(QDateTime(QDate(2026, 4, 1), QTime(10, 0)));

    frameCommands::installSubsystems();
    MdlMain::InstanceGuard guard(MdlMain::InstanceLockPath());
    if (!MdlMain::StartUp({QStringLiteral("ostrel")}, guard))
        return 1;
    for (const char *name : {"様式１", "様式２", "様式３-１", "様式４", "変更届", "職員名簿", "独自の書類"})
        gDesignSheets().Add(nullptr, 0, QString::fromUtf8(name), QString::fromUtf8(name));

    MDIMain frame;
    frame.MDIForm_Load();
    frame.setWindowState(Qt::WindowNoState);
    frame.resize(1280, 800);
    QCoreApplication::processEvents();
    frameCommands::navigator().Show();
    auto *menu = static_cast<frmMenu *>(frameCommands::navigator().window());
    menu->ArrangeMenuControls();
    menu->ssTrv[0]->setCurrentItem(menu->ssTrv[0]->topLevelItem(2));
    screenshots::save(frame, out + QStringLiteral("/navigator-documents.png"));
    menu->SelectTab(1);
    menu->SetPrintNode(4);
    menu->lblMsg->setText(QStringLiteral("書類を選択すると、印刷プレビューや書式デザインの修正ができます。"));
    screenshots::save(frame, out + QStringLiteral("/navigator-sheets.png"));

    {
        frmOption options(&frame);
        options.show();
        const char *pages[6] = {"general", "print-type", "print-position", "design", "folders", "captions"};
        for (int i = 0; i < 6; ++i) {
            options.tabOpt->setCurrentIndex(i);
            screenshots::save(options, out + QStringLiteral("/options-%1.png").arg(QString::fromLatin1(pages[i])));
        }
    }
    {
        frmInputDate date(&frame);
        date.SetDate(QStringLiteral("令和08年04月01日"));
        date.SetShowType(0);
        date.show();
        screenshots::save(date, out + QStringLiteral("/date-dialog.png"));
    }
    {
        frmInputDate date(&frame);
        date.SetDate(QStringLiteral("令和08年04月01日"));
        date.SetShowType(2);
        date.show();
        screenshots::save(date, out + QStringLiteral("/date-dialog-month-day.png"));
    }
    {
        frmInputDate date(&frame);
        date.SetDate(QStringLiteral("令和100年01月01日"));
        date.SetShowType(0);
        date.show();
        screenshots::save(date, out + QStringLiteral("/date-dialog-long-year.png"));
    }
    {
        frmNewSheet sheet(&frame);
        sheet.show();
        screenshots::save(sheet, out + QStringLiteral("/new-sheet.png"));
    }
    {
        mdlRegControl::SaveSetting(MdlMain::productTitle(), QStringLiteral("Update"), QStringLiteral("UpdateCheck"),
                                   QStringLiteral("1"));
        frmUpdateInterval interval(&frame);
        interval.show();
        screenshots::save(interval, out + QStringLiteral("/update-interval.png"));
    }
    gDataChanged = gDesignChanged = false;
    return 0;
}
