/*
 * Tests the program's start-up sequence on the FrameTest fixture, which provides the scripted
 * prompts, the program folder and loadFrame. StartUp takes the argument list and an InstanceGuard,
 * and returns false when the start has to end. It returns false when another instance holds the
 * lock, when the data file is missing, or when the update question hands over to an installed
 * updater. Other tests cover first-run settings, the splash's painting and removal, Japanese texts
 * and locale categories, the version window, and how Hourglass maps onto Qt's override cursor.
 * Many tests change global state (data file, old-edition folders, updater folder, splash pause,
 * pointer hook) and put it back at the end so later tests start clean.
 */
#include "FrameFixture.h"

#include "import/ImportCommands.h"
#include "platform/widgets/Modal.h"
#include "shell/Hourglass.h"
#include "shell/frmAbout.h"
#include "shell/mdlCheckUpdate.h"
#include "shell/frmSplash.h"

#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QWindow>
#include <QTranslator>

using namespace shelltest;

using MdlMainStartupTest = FrameTest;

TEST_F(MdlMainStartupTest, ASecondInstanceIsRefusedWithTheMessageAndTheFirstKeepsRunning)
{
    // The first guard holds the lock as a running instance. The second guard, handed to StartUp,
    // cannot take it, so StartUp shows one information box titled with the program's name and
    // returns false.
    MdlMain::InstanceGuard running(MdlMain::InstanceLockPath());
    ASSERT_TRUE(running.tryAcquire());

    MdlMain::InstanceGuard second(MdlMain::InstanceLockPath());
    prompts.answer(platform::vbOK);
    EXPECT_FALSE(MdlMain::StartUp({QStringLiteral("ostrel")}, second));
    ASSERT_EQ(prompts.shown().size(), 1);
    const platform::PromptRequest &box = prompts.shown().first();
    EXPECT_EQ(box.text, QStringLiteral("Ostrelが既に起動しています。\r\n"
                                       "起動中のOstrelをいったん終了してから再度起動し直してください。"));
    EXPECT_EQ(box.title, QStringLiteral("Ostrel"));
    EXPECT_EQ(box.style, platform::vbInformation);
    // The refused start wrote nothing.
    EXPECT_EQ(mdlRegControl::GetSetting(gAppTitle, QStringLiteral("Options"), QStringLiteral("V2007FirstRun")),
              QString());
    // Taking the lock again through the first guard still succeeds, so the refused start neither
    // took nor released it.
    EXPECT_TRUE(running.tryAcquire());
}

TEST_F(MdlMainStartupTest, TheFirstRunMakesTheStandardLayoutTheDefault)
{
    MdlMain::InstanceGuard guard(MdlMain::InstanceLockPath());
    // The same guard is reused for both starts. The first start stores the standard layout file
    // from the program folder as DefStyleFile and writes "1" to V2007FirstRun.
    ASSERT_TRUE(MdlMain::StartUp({QStringLiteral("ostrel")}, guard));
    EXPECT_EQ(gAppTitle, QStringLiteral("Ostrel"));
    EXPECT_EQ(mdlRegControl::GetSetting(gAppTitle, QStringLiteral("Options"), QStringLiteral("DefStyleFile")),
              platform::programFolder::file(QStringLiteral("統一様式.stn")));
    EXPECT_EQ(mdlRegControl::GetSetting(gAppTitle, QStringLiteral("Options"), QStringLiteral("V2007FirstRun")),
              QStringLiteral("1"));

    // Later starts leave a changed default alone.
    mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Options"), QStringLiteral("DefStyleFile"),
                               QStringLiteral("/layouts/mine.stn"));
    // With the first-run mark already set, the second start leaves the layout chosen in between
    // untouched.
    ASSERT_TRUE(MdlMain::StartUp({QStringLiteral("ostrel")}, guard));
    EXPECT_EQ(mdlRegControl::GetSetting(gAppTitle, QStringLiteral("Options"), QStringLiteral("DefStyleFile")),
              QStringLiteral("/layouts/mine.stn"));
}

TEST_F(MdlMainStartupTest, AMissingDataFileOnTheCommandLineEndsTheStart)
{
    MdlMain::InstanceGuard guard(MdlMain::InstanceLockPath());
    prompts.answer(platform::vbOK);
    // The program folder exists but the file does not. StartUp shows only the fixed not-found text
    // and returns false before anything else asks.
    EXPECT_FALSE(MdlMain::StartUp({QStringLiteral("ostrel"), programFolder + QStringLiteral("/無い.qns")}, guard));
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("ﾌｧｲﾙが見つかりません。"));
}

TEST_F(MdlMainStartupTest, ADueCheckWithAnInstalledUpdaterEndsTheStart)
{
    // UpdateCheck set to "1" together with a check date that cannot be parsed makes a check due.
    // With a fake updater installed, OK on the due question records an updater request and StartUp
    // returns false.
    installFakeUpdater();
    mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Update"), QStringLiteral("UpdateCheck"), QStringLiteral("1"));
    mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Update"), QStringLiteral("UpdateCheckDate"),
                               QStringLiteral("not a date"));

    MdlMain::InstanceGuard guard(MdlMain::InstanceLockPath());
    prompts.answer(platform::vbOK);
    EXPECT_FALSE(MdlMain::StartUp({QStringLiteral("ostrel")}, guard));
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, mdlCheckUpdate::DueQuestion());
    EXPECT_TRUE(mdlCheckUpdate::IsUpdaterRequested());

    // Clearing the request and the updater folder keeps later tests from seeing an installed
    // updater.
    mdlCheckUpdate::CancelUpdaterRequest();
    mdlCheckUpdate::SetUpdaterFolder(QString());
}

TEST_F(MdlMainStartupTest, CancellingTheCheckQuestionShowsTheIntervalDialogAndStartsTheProgram)
{
    // Every modal dialog is rejected and its name recorded. Cancel on the due question leads to
    // exactly one frmUpdateInterval dialog, and the start still goes on.
    platform::ScriptedModals modals;
    platform::ScopedModalRunner scopedModals(&modals);
    modals.script([](QDialog &) { return int(QDialog::Rejected); });
    mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Update"), QStringLiteral("UpdateCheck"), QStringLiteral("1"));
    MdlMain::InstanceGuard guard(MdlMain::InstanceLockPath());
    prompts.answer(platform::vbCancel);
    EXPECT_TRUE(MdlMain::StartUp({QStringLiteral("ostrel")}, guard));
    ASSERT_EQ(modals.shown().size(), 1);
    EXPECT_EQ(modals.shown()[0], QStringLiteral("frmUpdateInterval"));
}

// A first start in a fresh program folder: no table file, no older edition's folder, no updater. The
// update question is the only box (a first start asks at once); OK says that nothing could be checked,
// and the next start asks nothing. The open command gets the normal pointer; the copy of an older
// edition's files is offered only where such a folder exists, with the normal pointer as well.
TEST_F(MdlMainStartupTest, AFirstStartAsksOnlyAboutUpdatesAndShowsItsDialogsWithTheNormalPointer)
{
    importCommands::install();
    // The recording data-file commands also note the Hourglass pointer at the moment the copy
    // offer and the open command run.
    struct StartDialogs : RecordingDataFiles {
        void ShowCopyOldDataFile() override { copyPointers << Hourglass::MousePointer(); }
        void mnuFileOpen_Click(const QString &path, const QString &) override
        {
            opened << path;
            openPointers << Hourglass::MousePointer();
        }
        QList<int> copyPointers, openPointers;
    } data;
    frameCommands::setDataFiles(&data);
    mdlCheckUpdate::SetUpdaterFolder(testsupport::TestEnvironment::freshFolder());
    mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Update"), QStringLiteral("UpdateCheck"), QStringLiteral("1"));
    MdlRegistory::SetOldVersionFolders({});

    MdlMain::InstanceGuard guard(MdlMain::InstanceLockPath());
    // Two OKs are queued: one for the due question and one for the message that no updater could
    // be found.
    prompts.answer(platform::vbOK);
    prompts.answer(platform::vbOK);
    ASSERT_TRUE(MdlMain::StartUp({QStringLiteral("ostrel")}, guard));
    loadFrame();
    // The open command is called once with an empty path. There is no copy offer, because the
    // old-edition folder list was set empty.
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.shown()[0].text, mdlCheckUpdate::DueQuestion());
    EXPECT_EQ(prompts.shown()[1].text, mdlCheckUpdate::NoUpdaterMessage());
    EXPECT_TRUE(data.copyPointers.isEmpty());
    EXPECT_EQ(data.opened, QStringList{QString()});
    EXPECT_EQ(data.openPointers, QList<int>{Hourglass::Default});

    // The second start reuses the guard and asks nothing, since the first one already answered the
    // update question. With one old-edition folder present the copy offer now runs once, and both
    // the offer and the open command see the Default pointer.
    prompts.clear();
    MdlRegistory::SetOldVersionFolders({testsupport::TestEnvironment::freshFolder()});
    ASSERT_TRUE(MdlMain::StartUp({QStringLiteral("ostrel")}, guard));
    loadFrame();
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_EQ(data.copyPointers, QList<int>{Hourglass::Default});
    EXPECT_EQ(data.openPointers, (QList<int>{Hourglass::Default, Hourglass::Default}));
    MdlRegistory::SetOldVersionFolders({});
    mdlCheckUpdate::SetUpdaterFolder(QString());
}

// The splash goes once the main frame is up, before the start-up dialogs: it would stay mapped
// behind the frame for as long as they are open, and show wherever the frame does not cover it.
TEST_F(MdlMainStartupTest, TheSplashIsGoneOnceTheFrameIsShownBeforeTheStartUpDialogs)
{
    struct StartDialogs : RecordingDataFiles {
        void ShowCopyOldDataFile() override { seen << state(); }
        void mnuFileOpen_Click(const QString &, const QString &) override { seen << state(); }
        // state() reads the global frame and splash pointers, counting a null pointer the same as
        // a hidden window.
        static QString state()
        {
            const bool frame = mdlControlform::gMainForm && mdlControlform::gMainForm->isVisible();
            const bool splash = gSplashForm && gSplashForm->isVisible();
            return QStringLiteral("frame %1, splash %2").arg(frame ? "shown" : "hidden", splash ? "shown" : "gone");
        }
        QStringList seen;
    } data;
    frameCommands::setDataFiles(&data);
    MdlRegistory::SetOldVersionFolders({testsupport::TestEnvironment::freshFolder()});
    gCurrentDataFile.clear();
    gAppOptions.StartUpDlg = true;

    // A pause that returns at once keeps ShowSplash from blocking. It is cleared right after, so
    // later splashes do not use it.
    MdlMain::setSplashPause([](int) {});
    MdlMain::ShowSplash();
    MdlMain::setSplashPause({});
    ASSERT_TRUE(gSplashForm && gSplashForm->isVisible());
    const auto frame = loadFrame();
    // The copy offer, then the open dialog.
    EXPECT_EQ(data.seen.join(QStringLiteral(" / ")).toStdString(), "frame shown, splash gone / frame shown, splash gone");
    // By the time loadFrame returns, the splash pointer is null rather than only hidden.
    // CloseSplash is still called with no splash left.
    EXPECT_TRUE(gSplashForm.isNull());
    MdlMain::CloseSplash();
    MdlRegistory::SetOldVersionFolders({});
}

// Qt's own texts (the choosers, standard buttons, context menus) come in Japanese whatever the
// system's language; without the translation the program starts all the same.
TEST_F(MdlMainStartupTest, QtsOwnTextsAreJapanese)
{
    QTranslator missing;
    // An empty folder holds no Qt translation, so loading fails and returns false. The call
    // without a folder uses the installed translations, and the failure text names the package
    // that provides them.
    EXPECT_FALSE(MdlMain::LoadQtTranslation(missing, testsupport::TestEnvironment::freshFolder()));

    QTranslator japanese;
    ASSERT_TRUE(MdlMain::LoadQtTranslation(japanese)) << "make installs qt6-translations-l10n";
    QCoreApplication::installTranslator(&japanese);
    const struct {
        const char *context;
        const char *text;
    } texts[] = {
        {"QFileDialog", "Look in:"},
        {"QFileDialog", "File &name:"},
        {"QFileDialog", "&Save"},
        {"QPlatformTheme", "Cancel"},
        {"QLineEdit", "&Copy"},
    };
    // Each text must differ from its English source and contain a character at or above U+3000,
    // where CJK punctuation, kana and ideographs lie.
    for (const auto &t : texts) {
        const QString shown = QCoreApplication::translate(t.context, t.text);
        EXPECT_NE(shown, QLatin1String(t.text)) << t.context << " " << t.text;
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](QChar c) { return c.unicode() >= 0x3000; }))
            << shown.toStdString();
    }
    QCoreApplication::removeTranslator(&japanese);
}

// The file choosers' type column, which qtbase_ja leaves in English, and their dates and sizes, which
// follow the system locale rather than the program's.
TEST_F(MdlMainStartupTest, TheFileChoosersWordsDatesAndSizesAreJapaneseToo)
{
    // The test saves the default locale before UseJapanese and afterwards removes the translator
    // and restores that locale, so other tests keep their own.
    const QLocale before;
    QTranslator japanese;
    MdlMain::UseJapanese(japanese);
    // The program's own words cover the file icon provider's "Folder", while Qt's texts such as
    // "Look in:" still come through. A word in neither passes through unchanged.
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), QStringLiteral("フォルダー"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("アドレス:"));
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "no such word"), QStringLiteral("no such word"));
    QCoreApplication::removeTranslator(&japanese);
    QLocale::setDefault(before);

    // All four variables are saved, including unset ones as null arrays. They can then be restored
    // exactly, with the ones that were absent unset again.
    const char *names[] = {"LANG", "LC_ALL", "LC_TIME", "LC_MESSAGES"};
    QByteArray saved[4];
    for (int i = 0; i < 4; ++i)
        saved[i] = qgetenv(names[i]);
    qputenv("LANG", "C.UTF-8");
    qputenv("LC_ALL", "en_US.UTF-8");
    // LC_ALL's value replaces LANG, and LC_ALL itself is removed so it cannot override the
    // categories. Only LC_TIME and LC_MESSAGES are set to Japanese.
    MdlMain::UseJapaneseSystemLocale();
    EXPECT_EQ(qgetenv("LANG"), QByteArray("en_US.UTF-8"));  // the other categories keep the desktop's
    EXPECT_FALSE(qEnvironmentVariableIsSet("LC_ALL"));
    EXPECT_EQ(qgetenv("LC_TIME"), QByteArray("ja_JP.UTF-8"));
    EXPECT_EQ(qgetenv("LC_MESSAGES"), QByteArray("ja_JP.UTF-8"));
    for (int i = 0; i < 4; ++i) {
        if (saved[i].isNull())
            qunsetenv(names[i]);
        else
            qputenv(names[i], saved[i]);
    }
}

TEST_F(MdlMainStartupTest, SplashShowsTheVersionAndHidesItsButtonAtStartUp)
{
    frmSplash splash;
    // Start-up mode builds the version label from the three version macros and hides the OK
    // button. The window has a fixed size of 489 by 310.
    splash.setVersionInfoMode(false);
    EXPECT_EQ(splash.lblVersion->text(), QStringLiteral("Version %1.%2.%3")
                                             .arg(OSTREL_VERSION_MAJOR)
                                             .arg(OSTREL_VERSION_MINOR)
                                             .arg(OSTREL_VERSION_PATCH));
    EXPECT_FALSE(splash.scmdOK->isVisibleTo(&splash));
    EXPECT_EQ(splash.size(), QSize(489, 310));
    // Version-info mode shows the OK button, and the notice label must end to the left of it so
    // the two do not overlap.
    splash.setVersionInfoMode(true);
    EXPECT_TRUE(splash.scmdOK->isVisibleTo(&splash));
    EXPECT_LT(splash.lblNotice->geometry().right(), splash.scmdOK->x());
}

// The pause blocks the program, so whatever the splash shows must be on the screen before it
// begins: its picture, its version and its notice. Under a window manager the window is shown only
// once the manager has mapped it, a while after the program asked, and whatever is painted before
// then is lost; here the first three paintings of the splash are lost in the same way.
TEST_F(MdlMainStartupTest, TheSplashIsPaintedBeforeThePauseBegins)
{
    // The filter swallows the first twelve paint events of any widget inside the splash window,
    // then records the name of each widget painted after that.
    struct PaintLog : QObject {
        int lost = 3 * 4;  // three paintings of the splash and its three visible parts
        QSet<QString> painted;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (event->type() != QEvent::Paint || !widget || widget->window()->objectName() != QLatin1String("frmSplash"))
                return false;
            if (lost > 0) {
                --lost;
                return true;
            }
            painted.insert(watched->objectName());
            return false;
        }
    } log;
    qApp->installEventFilter(&log);
    int pauseMs = 0;
    QSet<QString> paintedAtPause;
    bool exposedAtPause = false;
    // The pause hook records the requested length and, at the moment the pause begins, which parts
    // have painted and whether the window is exposed. ShowSplash therefore has to keep painting
    // past the lost paintings before pausing.
    MdlMain::setSplashPause([&](int ms) {
        pauseMs = ms;
        paintedAtPause = log.painted;
        exposedAtPause = gSplashForm && gSplashForm->windowHandle() && gSplashForm->windowHandle()->isExposed();
    });
    QWidget *splash = MdlMain::ShowSplash();
    MdlMain::setSplashPause({});
    qApp->removeEventFilter(&log);
    // ShowSplash returns the widget it keeps in gSplashForm, and CloseSplash leaves that pointer
    // null.
    EXPECT_EQ(splash, gSplashForm.data());
    EXPECT_EQ(pauseMs, 2000);
    EXPECT_TRUE(exposedAtPause);
    for (const char *part : {"frmSplash", "imgTitle", "lblVersion", "lblNotice"})
        EXPECT_TRUE(paintedAtPause.contains(QString::fromLatin1(part))) << part;
    MdlMain::CloseSplash();
    EXPECT_EQ(gSplashForm, nullptr);
}

TEST_F(MdlMainStartupTest, VersionWindowNamesTheProductAndItsVersion)
{
    frmAbout about;
    // The version window shows only major and minor, joined to the word before them by a
    // full-width space. The system-information button shows one box saying the information is not
    // available.
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Ostrelのバージョン情報"));
    EXPECT_EQ(about.lblTitle->text(), QStringLiteral("Ostrel"));
    EXPECT_EQ(about.lblVersion->text(),
              QStringLiteral("バージョン　%1.%2").arg(OSTREL_VERSION_MAJOR).arg(OSTREL_VERSION_MINOR));
    EXPECT_FALSE(about.lblDisclaimer->text().isEmpty());
    prompts.answer(platform::vbOK);
    about.cmdSysInfo->click();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"));
}

TEST_F(MdlMainStartupTest, TheDataFileIsTakenFromTheCommandLineWithoutQuotesAndSwitches)
{
    // The file name contains a space and is passed quoted, followed by a switch. Paths are
    // compared canonically, because the stored form can differ from the one given.
    const QString file = programFolder + QStringLiteral("/会社 データ.qns");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    MdlMain::InstanceGuard guard(MdlMain::InstanceLockPath());
    ASSERT_TRUE(MdlMain::StartUp({QStringLiteral("ostrel"), QLatin1Char('"') + file + QLatin1Char('"'),
                                  QStringLiteral("/x")},
                                 guard));
    EXPECT_EQ(QFileInfo(gCurrentDataFile).canonicalFilePath(), QFileInfo(file).canonicalFilePath());

    // An option before the path is not taken for the file.
    gCurrentDataFile.clear();
    ASSERT_TRUE(MdlMain::StartUp({QStringLiteral("ostrel"), QStringLiteral("-x"), file}, guard));
    EXPECT_EQ(QFileInfo(gCurrentDataFile).canonicalFilePath(), QFileInfo(file).canonicalFilePath());

    // A start with no file argument leaves gCurrentDataFile empty, even though the previous start
    // had set it.
    ASSERT_TRUE(MdlMain::StartUp({QStringLiteral("ostrel")}, guard));
    EXPECT_TRUE(gCurrentDataFile.isEmpty());
}

TEST_F(MdlMainStartupTest, HourglassShowsTheWaitPointerForItsScope)
{
    // The installed hook makes Hourglass drive Qt's override cursor. Outer and inner each show the
    // wait cursor, the inner's end keeps an override in place, and only the outer's end removes
    // it. The hook is cleared afterwards.
    MdlMain::InstallPointerHook();
    {
        Hourglass outer;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            Hourglass inner;
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    Hourglass::SetPointerHook({});
}

TEST_F(MdlMainStartupTest, ALockThatCannotBeWrittenDoesNotKeepTheProgramFromStarting)
{
    // The lock file cannot be created because its folder under /proc does not exist, yet
    // tryAcquire still reports success, so the start is not blocked.
    MdlMain::InstanceGuard guard(QStringLiteral("/proc/ostrel-no-such-folder/Ostrel.lock"));
    EXPECT_TRUE(guard.tryAcquire());
}
