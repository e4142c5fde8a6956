// Timings of the data-file commands with a roster of 10,000 staff, every text filled (about 17 MB):
// the first save in a process, opening the file by the open command until the navigator shows, and
// listing a folder of 200 such files in the open dialog. Prints the times; run by hand:
//     build/tests/data/ostrel_file_commands_bench
#include "BigRoster.h"
#include "data/frmFileOpen.h"
#include "data/mdlData2007FileIO.h"
#include "data/mdlInitialize.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/mdlRegControl.h"
#include "shell/FrameCommands.h"
#include "shell/MDIMain.h"
#include "shell/MdlMainStartup.h"
#include "shell/MdlRegistory.h"
#include "shell/mdlControlform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

double ms(qint64 ns) { return double(ns) / 1e6; }

// The processor time of this thread: on a busy machine the wall-clock times above include the time
// other programs had the processor, this does not.
qint64 cpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct Timer {
    QElapsedTimer wall;
    qint64 cpu = 0;
    void restart()
    {
        wall.restart();
        cpu = cpuNow();
    }
    QString took() const
    {
        return QStringLiteral("%1 ms (processor %2 ms)").arg(ms(wall.nsecsElapsed()), 7, 'f', 1).arg(ms(cpuNow() - cpu), 0, 'f', 1);
    }
};

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir scratch;
    platform::settings::setStorageFolder(scratch.filePath(QStringLiteral("settings")));
    platform::programFolder::setOverride(scratch.filePath(QStringLiteral("program")));
    platform::ScriptedPrompts prompts;
    platform::setPromptService(&prompts);
    gAppTitle = MdlMain::productTitle();
    const QString data = scratch.filePath(QStringLiteral("data")) + u'/';
    QDir().mkpath(data);
    gAppOptions.DataPath = data;
    gAppOptions.DefStyleFile = scratch.filePath(QStringLiteral("program/Default.stn"));

    bigroster::Fill(gRecordSet);
    const QString path = data + QStringLiteral("会社.qns");
    Timer t;
    t.restart();
    const DataFileResult saved = mdlData2007FileIO::SaveDataFile2007(path);
    const QString firstSave = t.took();
    if (!saved) {
        std::printf("save failed: %s\n", qPrintable(saved.text()));
        return 1;
    }
    t.restart();
    mdlData2007FileIO::SaveDataFile2007(path);
    const QString secondSave = t.took();
    std::printf("file: %.1f MB\n", double(QFile(path).size()) / 1e6);
    std::printf("first save in the process:      %s, target under 100 ms\n", qPrintable(firstSave));
    std::printf("next save:                      %s\n", qPrintable(secondSave));

    frameCommands::installSubsystems();
    MDIMain frame;
    mdlControlform::gMainForm = &frame;
    // The roster built above stays the open document, as when the user opens one file over another.
    t.restart();
    frameCommands::dataFiles().mnuFileOpen_Click(path, QString());
    const QString opened = t.took();
    std::printf("open until the navigator shows: %s, target under 300 ms (%lld staff, navigator %s)\n",
                qPrintable(opened), static_cast<long long>(gMeiboList.size()),
                frameCommands::navigator().window() ? "shown" : "missing");

    // The other 199 files are further names of the same file: the listing reads each name as a file
    // of its own, without 3 GB of copies.
    for (int i = 0; i < 199; ++i) {
        const QString name = data + QStringLiteral("会社%1.qns").arg(i, 3, 10, QLatin1Char('0'));
        if (::link(QFile::encodeName(path).constData(), QFile::encodeName(name).constData()) != 0)
            QFile::copy(path, name);
    }
    t.restart();
    {
        frmFileOpen dialog;
        const QString listed = t.took();
        std::printf("open dialog over %d files:     %s, target under 300 ms\n", dialog.lvFile->topLevelItemCount(),
                    qPrintable(listed));
    }
    mdlControlform::gMainForm = nullptr;
    return 0;
}
