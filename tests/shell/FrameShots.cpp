// Renders the main frame for review: the frame at 1280 × 800 with its menus and toolbars, the same
// frame with its File menu open (two recent files), and Qt's file chooser as a PDF file is chosen, in
// the Japanese the program loads, and the splash shown at start-up. Usage: ostrel_frame_shots <output
// folder>.
#include "ScratchFolders.h"
#include "platform/FileDialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/mdlRegControl.h"
#include "platform/widgets/QtServices.h"
#include "shell/MDIMain.h"
#include "shell/basGetSpecialFolder.h"
#include "shell/MdlMainStartup.h"
#include "shell/basMenuStatus.h"
#include "shell/frmSplash.h"
#include "shell/ssActTlb.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTranslator>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    screenshots::useOffscreenDesktop();
    MdlMain::UseJapaneseSystemLocale();
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    QTranslator qtJapanese;
    MdlMain::UseJapanese(qtJapanese);
    QTemporaryDir scratch;
    useScratchFolders(scratch);
    platform::ScriptedPrompts prompts;
    platform::setPromptService(&prompts);
    const QString documents = scratch.filePath(QStringLiteral("documents"));
    QDir().mkpath(documents);
    for (int n : {1, 2})
        mdlRegControl::SaveSetting(MdlMain::productTitle(), QStringLiteral("RecentFile"), QString::number(n),
                                   n == 1 ? QStringLiteral("/home/sato/会社データ/ベルク建設.qns")
                                          : QStringLiteral("/home/sato/会社データ/青葉工務店.qns"));

    MdlMain::InstanceGuard guard(MdlMain::InstanceLockPath());
    if (!MdlMain::StartUp({QStringLiteral("ostrel")}, guard))
        return 1;
    MDIMain frame;
    frame.MDIForm_Load();
    frame.setWindowState(Qt::WindowNoState);
    frame.resize(1280, 800);
    // A document loaded: the navigator's document tab decides what can be used.
    basMenuStatus::SetMenuMode(MenuModeNavigatorData);
    frame.statusBar()->showMessage(QStringLiteral("ファイルを開きます"));
    QCoreApplication::processEvents();

    const QImage plain = frame.grab().toImage();
    if (!plain.save(out + QStringLiteral("/main-frame.png")))
        return 2;

    QMenu *file = frame.ssActTlb()->menu(QStringLiteral("IDM_MNUFILE"));
    const QRect item = frame.menuBar()->actionGeometry(file->menuAction());
    const QPoint at = frame.menuBar()->mapTo(&frame, item.bottomLeft());
    file->popup(frame.mapToGlobal(at));
    file->setActiveAction(frame.ssActTlb()->action(QStringLiteral("IDM_MNUFILEOPEN")));
    QCoreApplication::processEvents();
    QImage opened = frame.grab().toImage();
    {
        QPainter p(&opened);
        p.drawPixmap(at, file->grab());
    }
    if (!opened.save(out + QStringLiteral("/main-frame-file-menu.png")))
        return 2;
    file->hide();

    platform::FileDialogRequest pdf;
    pdf.kind = platform::FileDialogRequest::SaveFile;
    pdf.title = QStringLiteral("PDFファイルの保存");
    pdf.folder = documents;
    pdf.filter = QStringLiteral("PDFファイル (*.pdf)");
    pdf.fileName = QStringLiteral("様式１.pdf");
    QFileDialog chooser(&frame, pdf.title, pdf.folder, pdf.filter);
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    platform::setUpFileDialog(chooser, pdf);
    chooser.resize(800, 440);
    chooser.show();
    QCoreApplication::processEvents();
    if (!chooser.grab().save(out + QStringLiteral("/qt-file-chooser.png")))
        return 2;
    chooser.hide();

    frmSplash splash;
    splash.show();
    QCoreApplication::processEvents();
    if (!splash.grab().save(out + QStringLiteral("/frmSplash.png")))
        return 2;
    std::printf("wrote main-frame.png, main-frame-file-menu.png, qt-file-chooser.png and frmSplash.png in %s\n",
                qPrintable(out));
    return 0;
}
