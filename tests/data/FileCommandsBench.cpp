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
#include <unistd.h>

namespace {

double ms(qint64 ns) { return double(ns) / 1e6; }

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
    QElapsedTimer t;
    t.start();
    const DataFileResult saved = mdlData2007FileIO::SaveDataFile2007(path);
    const qint64 firstSave = t.nsecsElapsed();
    if (!saved) {
        std::printf("save failed: %s\n", qPrintable(saved.text()));
        return 1;
    }
    t.restart();
    mdlData2007FileIO::SaveDataFile2007(path);
    const qint64 secondSave = t.nsecsElapsed();
    std::printf("file: %.1f MB\n", double(QFile(path).size()) / 1e6);
    std::printf("first save in the process: %7.1f ms (target under 100)\n", ms(firstSave));
    std::printf("next save:                 %7.1f ms\n", ms(secondSave));

    frameCommands::installSubsystems();
    MDIMain frame;
    mdlControlform::gMainForm = &frame;
    // The roster built above stays the open document, as when the user opens one file over another.
    t.restart();
    frameCommands::dataFiles().mnuFileOpen_Click(path, QString());
    const qint64 opened = t.nsecsElapsed();
    std::printf("open until the navigator shows: %7.1f ms (target under 300; %lld staff, navigator %s)\n", ms(opened),
                static_cast<long long>(gMeiboList.size()), frameCommands::navigator().window() ? "shown" : "missing");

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
        const qint64 listed = t.nsecsElapsed();
        std::printf("open dialog over %d files:      %7.1f ms (target under 300)\n",
                    dialog.lvFile->topLevelItemCount(), ms(listed));
    }
    mdlControlform::gMainForm = nullptr;
    return 0;
}
