// Renders the application window (様式１) for review: its three pages beside the navigator in a
// 1280 × 800 frame, and the first page with the text enlarged. Usage: ostrel_sinsei_shots <folder>.
#include "SinseiSample.h"
#include "../../shell/ScratchFolders.h"

#include "entry/application/frmSinsei.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "shell/FrameCommands.h"
#include "shell/MDIMain.h"
#include "shell/mdlControlform.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <cstdio>

namespace {

bool save(QWidget &w, const QString &path)
{
    QCoreApplication::processEvents();
    const bool ok = w.grab().toImage().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    QTemporaryDir scratch;
    useScratchFolders(scratch);
    platform::ScriptedPrompts prompts;
    platform::setPromptService(&prompts);
    platform::clock::ScopedFixedClock clock(QDateTime(QDate(2026, 4, 1), QTime(10, 0)));

    frameCommands::installSubsystems();
    MdlMain::InstanceGuard guard(MdlMain::InstanceLockPath());
    if (!MdlMain::StartUp({QStringLiteral("ostrel")}, guard))
        return 1;
    mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSide"), QStringLiteral("1"));
    mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Options"), QStringLiteral("CompareKihon"), QStringLiteral("0"));

    MDIMain frame;
    frame.MDIForm_Load();
    frame.setWindowState(Qt::WindowNoState);
    frame.resize(1280, 800);
    QCoreApplication::processEvents();
    sinseisample::fillRecords();
    frameCommands::navigator().Show();
    if (!mdlControlform::ShowDocumentForm(0))
        return 2;
    QCoreApplication::processEvents();
    auto *sinsei = static_cast<frmSinsei *>(mdlControlform::gDocumentForms[0].form.data());
    sinsei->txtInp[0]->setFocus();
    save(frame, out + QStringLiteral("/frmSinsei-page1.png"));
    sinsei->txtGaisi[5]->setFocus();
    save(frame, out + QStringLiteral("/frmSinsei-page1-lower.png"));
    sinsei->ShowPage(1);
    save(frame, out + QStringLiteral("/frmSinsei-page2.png"));
    sinsei->ShowPage(2);
    save(frame, out + QStringLiteral("/frmSinsei-kanko.png"));
    sinsei->ShowPage(0);
    sinsei->txtInp[0]->setFocus();
    frame.ToggleTextZoom();
    save(frame, out + QStringLiteral("/frmSinsei-page1-enlarged.png"));
    frame.ToggleTextZoom();
    gDataChanged = gDesignChanged = false;
    return 0;
}
