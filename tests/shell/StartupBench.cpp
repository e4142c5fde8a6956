// Times start-up to the usable main frame, without the splash pause: the start-up steps, the frame's
// load (tools, menus, toolbars, font list) and the first paint; then a quit without questions (the
// frame's close, which writes the settings). Prints the first (cold) run and the median of the runs
// after it. Usage: ostrel_startup_bench [runs].
#include "ScratchFolders.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/mdlRegControl.h"
#include "shell/MDIMain.h"
#include "shell/basGetSpecialFolder.h"
#include "shell/MdlMainStartup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(2, atoi(argv[1])) : 10;

    QTemporaryDir scratch;
    useScratchFolders(scratch);
    platform::ScriptedPrompts prompts;
    platform::setPromptService(&prompts);
    MdlMain::setSplashPause([](int) {});

    std::vector<double> ms, quitMs;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        {
            MdlMain::InstanceGuard guard(MdlMain::InstanceLockPath());
            if (!MdlMain::StartUp({QStringLiteral("ostrel")}, guard))
                return 1;
            MDIMain frame;
            frame.MDIForm_Load();
            frame.repaint();
            QCoreApplication::processEvents();
            ms.push_back(timer.nsecsElapsed() / 1e6);
            timer.restart();
            frame.close();
            quitMs.push_back(timer.nsecsElapsed() / 1e6);
        }
        QCoreApplication::processEvents();
    }
    const auto report = [](const char *what, std::vector<double> times, const char *target) {
        std::vector<double> warm(times.begin() + 1, times.end());
        std::sort(warm.begin(), warm.end());
        std::printf("%s: first %.1f ms, median of %zu later runs %.1f ms (target < %s)\n", what, times.front(),
                    warm.size(), warm[warm.size() / 2], target);
    };
    report("start-up to usable main frame", ms, "300 ms");
    report("quit without questions", quitMs, "100 ms");
    return 0;
}
