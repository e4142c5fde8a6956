#pragma once

#include "data/RecordSet.h"
#include "shell/MdlMainHelpers.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class QLockFile;
class QTranslator;

// Process-wide values of the running program, set at start-up and by the main frame's load.
extern QString gAppTitle;
extern bool gIsWin9x;
extern QString gCurrentDataFile;
extern QPointer<QWidget> gSplashForm;
extern bool gSpreadHasFile;
extern bool gSpreadWindowLoaded;
extern QString gSpreadWorkFile;
extern QString gCurrentSheetName;
extern bool gMoveBarShow;
extern bool gMenuVisible;
extern short gDialogResult;
extern bool gEditPending;
extern QPointer<QWidget> gActiveDesignForm;

// The program's entry procedure and the window half of its start-up.
namespace MdlMain {

// The product title.
QString productTitle();

// Runs start-up and, when the main frame loaded, the event loop. Returns the process exit code.
int Main(const QStringList &arguments);

// Qt's own texts (the file and folder choosers, standard buttons, context menus) in Japanese whatever
// the system's language: loads qtbase_ja from folder (Qt's translations folder when empty). False
// when it is not there; the program then goes on with Qt's English texts.
bool LoadQtTranslation(QTranslator &translator, const QString &folder = QString());
// Qt's texts (through translator, which must outlive the program's windows) and its dates, day names
// and numbers in Japanese, with the few words of the file choosers that qtbase_ja lacks.
void UseJapanese(QTranslator &translator);
// Before the application object exists: the system locale's dates and units (the file choosers'
// modified dates and sizes) in Japanese, whatever the desktop's language. A locale set for every
// category moves to LANG, so that it still holds for the others.
void UseJapaneseSystemLocale();

// Shows the wait pointer whenever an Hourglass is held.
void InstallPointerHook();

// Unloads the splash window if there is one.
void CloseSplash();

// The message shown when another instance is running.
QString SecondInstanceMessage(const QString &title);

// The single-instance guard: one lock per user. tryAcquire is false while another process (or another
// guard in this one) holds it.
class InstanceGuard {
public:
    explicit InstanceGuard(const QString &lockPath);
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard &) = delete;
    InstanceGuard &operator=(const InstanceGuard &) = delete;
    bool tryAcquire();

private:
    QLockFile *m_lock;
};
// The lock file of the running user's instance.
QString InstanceLockPath();

// Start-up steps 1 to 6 (title, single instance, command line, settings, first run); false when the
// program is to end. The guard stays held by the caller for the program's life.
bool StartUp(const QStringList &arguments, InstanceGuard &guard);

// Start-up step 8: the splash is shown, painted on the screen (a second at most is waited for the
// window system to show it), and then the program pauses for 2000 ms. Returns the splash (also in
// gSplashForm).
QWidget *ShowSplash();
// What the pause does with its milliseconds: sleeps, unless a test or the benchmark puts its own
// (an empty one puts the sleep back).
void setSplashPause(std::function<void(int ms)> pause);

}  // namespace MdlMain
