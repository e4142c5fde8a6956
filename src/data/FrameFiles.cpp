#include "data/FrameFiles.h"

#include "data/FileNameRules.h"
#include "data/RecentList.h"
#include "layout/mdlDesignFileIOBasic.h"
#include "platform/FileDialogs.h"
#include "platform/Prompts.h"
#include "shell/FrameCommands.h"
#include "shell/MDIMain.h"
#include "shell/MdlMainStartup.h"
#include "shell/mdlControlform.h"
#include "shell/basFileExist.h"
#include "shell/ssActTlb.h"

#include <QWidget>

namespace FrameFiles {

void SetMainCaption()
{
    if (MDIMain *frame = mdlControlform::gMainForm)
        frame->setWindowTitle(MDIMain::MainCaption(gCurrentDataFile, mdlDesignFileIOBasic::GetStyleFileName()));
}

QStringList RecentCaptions(const QString &prefix)
{
    QStringList captions;
    ssActTlb *t = mdlControlform::MainTools();
    for (int n = 1; n <= RecentList::Size; ++n)
        captions << (t ? t->caption(prefix + QString::number(n)) : RecentList::Caption(n, QString()));
    return captions;
}

QString RecentPath(const QString &prefix, int n)
{
    const QStringList captions = RecentCaptions(prefix);
    return n >= 1 && n <= captions.size() ? RecentList::PathOf(captions[n - 1]) : QString();
}

QString RecentPathToOpen(const QString &prefix, int n)
{
    const QString path = basFileExist::LocalPath(RecentPath(prefix, n));
    if (path.isEmpty())
        return path;
    if (!basFileExist::FileExists(path)) {
        ShowFileNotFound();
        return QString();
    }
    return path;
}

QStringList RecentPaths(const QString &prefix)
{
    QStringList paths;
    for (const QString &caption : RecentCaptions(prefix))
        paths << RecentList::PathOf(caption);
    return paths;
}

void PushRecent(const QString &prefix, const QString &path)
{
    ssActTlb *t = mdlControlform::MainTools();
    if (!t)
        return;
    QStringList captions = RecentCaptions(prefix);
    RecentList::Push(captions, path);
    for (int n = 1; n <= RecentList::Size; ++n)
        t->setCaption(prefix + QString::number(n), captions[n - 1]);
}

bool AskOverwriteInNewestFormat()
{
    const QString text = QStringLiteral("最新のファイル形式で上書きします。") + QStringLiteral("\r\n\r\n") +
                         QStringLiteral("上書きすると、旧バージョンのシステムで開くことができなくなります。") +
                         QStringLiteral("\r\n") + QStringLiteral("このまま続けますか？");
    return platform::MsgBox(text, platform::vbYesNo + platform::vbExclamation, gAppTitle) == platform::vbYes;
}

ChosenFile ChooseFile(bool save, const QString &title, const QString &startFolder, const QString &startFile,
                      const QString &pipeFilter, const QString &extension)
{
    platform::FileDialogRequest request;
    request.kind = save ? platform::FileDialogRequest::SaveFile : platform::FileDialogRequest::OpenFile;
    request.title = title;
    request.folder = startFolder;
    request.fileName = startFile;
    request.filter = platform::filterFromPipes(pipeFilter);
    request.overwritePrompt = true;
    const platform::FileDialogResult chosen = platform::chooseFile(request);
    ChosenFile result{chosen.accepted, chosen.path, chosen.filterIndex};
    if (result.accepted && save && !extension.isEmpty()) {
        result.path = FileNameRules::FinalChosenName(chosen.path, extension);
        result.accepted = !result.path.isEmpty();
    }
    return result;
}

void ShowFileNotFound()
{
    MdlErrTrap::ShowError(MdlErrTrap::MakeError(MdlErrTrap::errFileNotFound, gAppTitle));
}

QString NavigatorCaption()
{
    QWidget *navigator = frameCommands::navigator().window();
    return navigator && !navigator->windowTitle().isEmpty() ? navigator->windowTitle() : QStringLiteral("メニュー");
}

}  // namespace FrameFiles
