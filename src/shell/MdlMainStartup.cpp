#include "shell/MdlMainStartup.h"

#include "print/data/PrintDataContext.h"

#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/mdlRegControl.h"
#include "platform/widgets/QtServices.h"
#include "shell/FrameCommands.h"
#include "shell/Hourglass.h"
#include "shell/MdlErrTrap.h"
#include "shell/MdlRegistory.h"
#include "shell/frmUpdateInterval.h"
#include "shell/mdlCheckUpdate.h"
#include "shell/MDIMain.h"
#include "shell/frmSplash.h"
#include "shell/mdlControlform.h"

#include <QApplication>
#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QLockFile>
#include <QTranslator>
#include <QThread>
#include <QWindow>
#include <memory>

QString gAppTitle;
bool gIsWin9x = false;
QString gCurrentDataFile;
QPointer<QWidget> gSplashForm;
bool gSpreadHasFile = false;
bool gSpreadWindowLoaded = false;
QString gSpreadWorkFile;
QString gCurrentSheetName;
bool gMoveBarShow = false;
bool gMenuVisible = false;
short gDialogResult = 0;
bool gEditPending = false;
QPointer<QWidget> gActiveDesignForm;

namespace MdlMain {
namespace {

constexpr int kSplashPauseMs = 2000;
// How long the splash waits for the window system to show it before the pause begins anyway.
constexpr int kSplashShowWaitMs = 1000;

void sleepMs(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

std::function<void(int)> &splashPause()
{
    static std::function<void(int)> pause = sleepMs;
    return pause;
}

// A window is shown a moment after it is asked to (later still under a window manager, which maps
// it itself), and only then can it be painted. The pause blocks every paint, so the splash is
// painted here first: events are handled until its own paint has run.
void paintOnScreen(frmSplash *splash)
{
    QPointer<frmSplash> shown(splash);
    QElapsedTimer waited;
    waited.start();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    while (shown && shown->paintCount() == 0 && waited.elapsed() < kSplashShowWaitMs) {
        if (shown->windowHandle() && shown->windowHandle()->isExposed())
            shown->repaint();
        else
            sleepMs(5);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

}  // namespace

QString productTitle() { return QStringLiteral("Ostrel"); }

void setSplashPause(std::function<void(int ms)> pause) { splashPause() = pause ? std::move(pause) : sleepMs; }

QString SecondInstanceMessage(const QString &title)
{
    return title + QStringLiteral("が既に起動しています。") + QStringLiteral("\r\n") + QStringLiteral("起動中の") +
           title + QStringLiteral("をいったん終了してから再度起動し直してください。");
}

InstanceGuard::InstanceGuard(const QString &lockPath) : m_lock(new QLockFile(lockPath))
{
    // A lock left by a process that has ended is taken over; a live one is never broken by age.
    m_lock->setStaleLockTime(0);
}

InstanceGuard::~InstanceGuard() { delete m_lock; }

bool InstanceGuard::tryAcquire()
{
    if (m_lock->isLocked() || m_lock->tryLock(0))
        return true;
    // Only a lock held by a running instance refuses the start; a folder that cannot hold the lock
    // file must not keep the program from starting at all.
    return m_lock->error() != QLockFile::LockFailedError;
}

QString InstanceLockPath()
{
    const QString folder = platform::settings::storageFolder();
    QDir().mkpath(folder);
    return QDir(folder).filePath(productTitle() + QStringLiteral(".lock"));
}

void CloseSplash()
{
    if (gSplashForm) {
        gSplashForm->close();
        delete gSplashForm.data();
    }
    gSplashForm = nullptr;
}

bool StartUp(const QStringList &arguments, InstanceGuard &guard)
{
    gAppTitle = productTitle();
    platform::setDefaultPromptTitle(gAppTitle);

    if (!guard.tryAcquire()) {
        platform::MsgBox(SecondInstanceMessage(gAppTitle), platform::vbInformation, gAppTitle);
        return false;
    }
    gIsWin9x = mdlWinVer::GetWinVersion() <= 3;

    MdlErrTrap::ErrorInfo error;
    gCurrentDataFile = MdlMain::StartupDataFile(MdlMain::CommandLineFromArguments(arguments.mid(1)), &error);
    if (error.isError()) {
        MdlErrTrap::ShowError(error);
        return false;
    }

    MdlRegistory::LoadSettings();
    MdlRegistory::LoadCalcProductSettings();
    // The destination items of print data depend on the sheet chosen in the navigator.
    gPrintDataSettings.currentSheetName = &gCurrentSheetName;
    frameCommands::import().InitYTables();
    frameCommands::import().LoadHyotenTable();

    if (MdlRegistory::Read(SettingValues::V2007FirstRun) == QLatin1String("0")) {
        const QString standard = platform::programFolder::file(QStringLiteral("統一様式.stn"));
        mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Options"), QStringLiteral("DefStyleFile"), standard);
        gAppOptions.DefStyleFile = standard;
        MdlRegistory::Write(SettingValues::V2007FirstRun, QStringLiteral("1"));
    }

    // A due check whose updater is installed ends the program; the updater starts once it has ended.
    if (mdlCheckUpdate::IsUpdateCheckDue(ShowUpdateIntervalDialog) && mdlCheckUpdate::RunUpdater())
        return false;
    return true;
}

bool LoadQtTranslation(QTranslator &translator, const QString &folder)
{
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    return translator.load(QStringLiteral("qtbase_ja"), from);
}

namespace {

// Words of Qt's file choosers that its Japanese translation does not hold (the type column).
class ChooserWords : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0 || !sourceText)
            return QString();
        static const QHash<QByteArray, QString> words = {
            {"Drive", QStringLiteral("ドライブ")},  {"Folder", QStringLiteral("フォルダー")},
            {"File Folder", QStringLiteral("フォルダー")}, {"File", QStringLiteral("ファイル")},
            {"Alias", QStringLiteral("エイリアス")},  {"Shortcut", QStringLiteral("ショートカット")},
            {"Unknown", QStringLiteral("不明")},
        };
        return words.value(QByteArray(sourceText));
    }
};

}  // namespace

void UseJapanese(QTranslator &translator)
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // Installed first, so that Qt's own translation is asked before it.
    static ChooserWords chooserWords;
    QCoreApplication::installTranslator(&chooserWords);
    if (LoadQtTranslation(translator))
        QCoreApplication::installTranslator(&translator);
}

void UseJapaneseSystemLocale()
{
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        qputenv("LANG", all);
        qunsetenv("LC_ALL");
    }
    for (const char *category : {"LC_TIME", "LC_MESSAGES"})
        qputenv(category, "ja_JP.UTF-8");
}

void InstallPointerHook()
{
    static bool overridden = false;
    Hourglass::SetPointerHook([](int shape) {
        if (!QGuiApplication::instance())
            return;
        if (shape == Hourglass::Wait) {
            if (overridden)
                QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
            else
                QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            overridden = true;
        } else if (overridden) {
            QGuiApplication::restoreOverrideCursor();
            overridden = false;
        }
    });
}

QWidget *ShowSplash()
{
    auto *splash = new frmSplash;
    splash->setVersionInfoMode(false);
    gSplashForm = splash;
    splash->show();
    splash->raise();
    paintOnScreen(splash);
    splashPause()(kSplashPauseMs);
    return splash;
}

int Main(const QStringList &arguments)
{
    QTranslator qtJapanese;
    UseJapanese(qtJapanese);
    InstallPointerHook();
    frameCommands::installSubsystems();
    InstanceGuard guard(InstanceLockPath());
    if (!StartUp(arguments, guard)) {
        mdlCheckUpdate::StartRequestedUpdater();
        return 0;
    }

    ShowSplash();
    auto frame = std::make_unique<MDIMain>();
    platform::setDialogParent(frame.get());
    frame->MDIForm_Load();
    // Start-up is through: the frame takes the keyboard. Where no window manager runs, nothing else
    // gives it when no start-up dialog closed over it (a file named on the command line).
    if (frame->isVisible())
        frame->activateWindow();
    const int code = QApplication::exec();
    frame.reset();
    mdlCheckUpdate::StartRequestedUpdater();
    return code;
}

}  // namespace MdlMain
