// Renders the shell's windows for review: the navigator on both tabs inside the main frame, the six
// pages of the options dialog, the date dialog (full and month-and-day), the new-sheet dialog and the
// update-interval dialog, the version window and two message boxes. Usage: ostrel_shell_shots <output folder>.
#include "layout/CDesignSheets.h"
#include "platform/Clock.h"
#include "ScratchFolders.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/widgets/MessageWindow.h"
#include "platform/widgets/Modal.h"
#include "platform/mdlRegControl.h"
#include "shell/FrameCommands.h"
#include "shell/MDIMain.h"
#include "shell/MdlMainStartup.h"
#include "shell/basGetSpecialFolder.h"
#include "shell/frmAbout.h"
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
    {
        frmAbout about(&frame);
        about.show();
        screenshots::save(about, out + QStringLiteral("/frmAbout.png"));
    }
    {
        // The save question on a file deep in folders, and a question of two sentences.
        const QString path = QStringLiteral("C:\\Users\\tanaka\\Documents\\Talvorデータ\\令和８年度 入札参加資格審査申請\\"
                                            "提出用（最終版）\\株式会社オストレル建設.qns");
        const platform::PromptRequest questions[] = {
            {path + QStringLiteral("は変更されています。\r\n変更を保存しますか？\r\n\r\n"
                                   "保存して閉じる[はい]/保存せずに閉じる[いいえ]/閉じない[ｷｬﾝｾﾙ]"),
             platform::vbYesNoCancel + platform::vbExclamation, QStringLiteral("Ostrel")},
            {QStringLiteral("システムの最新のアップデートファイルが公開されているか確認しますか？"
                            "確認にはお使いのパソコンがインターネットに接続されている必要があります。"),
             platform::vbOKCancel + platform::vbInformation, QStringLiteral("Ostrel")},
        };
        const char *names[] = {"/message-save-question.png", "/message-update-question.png"};
        for (int i = 0; i < 2; ++i) {
            platform::MessageWindow box(questions[i], &frame);
            box.show();
            screenshots::save(box, out + QString::fromLatin1(names[i]));
        }
    }
    gDataChanged = gDesignChanged = false;
    return 0;
}
