#include "layout/LayoutFileCommandSet.h"

#include "data/FileNameRules.h"
#include "data/FrameFiles.h"
#include "data/frmSaveMessage.h"
#include "data/mdlDataFileIOBasic.h"
#include "data/mdlInitialize.h"
#include "layout/frmStyleOpen.h"
#include "layout/frmStyleSave.h"
#include "layout/frmTipsStyle.h"
#include "layout/mdlDesign2005FileIO.h"
#include "layout/mdlDesignFileIOBasic.h"
#include "layout/mdlInitializeDesign.h"
#include "layout/mdlStyleFiles.h"
#include "platform/FileDialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "shell/Hourglass.h"
#include "shell/MDIMain.h"
#include "shell/MdlMainStartup.h"
#include "shell/MdlRegistory.h"
#include "shell/basFileExist.h"
#include "shell/basMenuStatus.h"
#include "shell/mdlControlform.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

using namespace mdlDesignFileIOBasic;
using frameCommands::navigator;

const QString kExtension = QStringLiteral(".stn");

// The default layout file of the settings, where it is here.
QString defaultStyleFile()
{
    return basFileExist::ResolveStoredPath(gAppOptions.DefStyleFile, platform::programFolder::path());
}

// Compared with the default layout file where it is here, so that a document never names the
// default one under another spelling.
void setStyleFileName(const QString &path) { SetStyleFileName(path, defaultStyleFile()); }

// The probe of path with its messages shown; the format code (0: nothing to read).
int probeShown(const QString &path)
{
    const ProbeResult probe = GetDesignFileVersion(path);
    if (!probe.error)
        ShowDesignFileError(probe.error);
    else if (!probe.warning.isEmpty())
        platform::MsgBox(probe.warning, platform::vbExclamation, gAppTitle);
    return probe.code;
}

void showNotALayout(const QString &path)
{
    platform::MsgBox(path + QStringLiteral("は存在しないか有効な書式ファイルではありません。") + QStringLiteral("\r\n\r\n") +
                         QStringLiteral("詳しくは弊社サポートセンターまでお問合せ下さい。"),
                     platform::vbExclamation, gAppTitle);
}

// The probe of path, with the refusal of a file that is no layout to read; 0 after the refusal.
int probeToOpen(const QString &path)
{
    const int code = probeShown(path);
    if (code == 0)
        showNotALayout(path);
    return code;
}

void showDefaultRefused()
{
    platform::MsgBox(ProgramDefaultStyleFile() + QStringLiteral("\r\n") +
                         QStringLiteral("この書式ファイルはシステムで使用しています。ファイル名を変更して下さい。"),
                     platform::vbExclamation, gAppTitle);
}

// Closes the document windows asking only about a changed layout; false when it is still changed.
bool closeForLayout()
{
    mdlControlform::CloseDocuments(true, 2);
    return !gDesignChanged;
}

}  // namespace

QString ProgramDefaultStyleFile() { return platform::programFolder::file(QStringLiteral("Default.stn")); }

bool IsProgramDefaultStyleFile(const QString &path)
{
    return GetShortPath(basFileExist::LocalPath(path)).compare(GetShortPath(ProgramDefaultStyleFile()),
                                                               Qt::CaseInsensitive) == 0;
}

void ShowDesignFileError(const DesignFileResult &result)
{
    if (result)
        return;
    platform::MsgBox(result.message, platform::vbExclamation, result.title.isEmpty() ? gAppTitle : result.title);
}

void installLayoutFileCommands()
{
    static LayoutFileCommandSet commands;
    frameCommands::setLayoutFiles(&commands);
}

void LayoutFileCommandSet::PushRecentStyle(const QString &path)
{
    FrameFiles::PushRecent(FrameFiles::RecentStyleTools, path);
}

QString LayoutFileCommandSet::ResolveStyleFile()
{
    return mdlStyleFiles::ResolveStyleFile(gKihonData.Other[10], gAppOptions.DefStyleFile,
                                           FrameFiles::RecentPaths(FrameFiles::RecentStyleTools));
}

bool LayoutFileCommandSet::LoadFallbackStyle()
{
    const QString file = ProgramDefaultStyleFile();
    if (!basFileExist::FileExists(file))
        return false;
    gAppOptions.DefStyleFile = file;
    const DesignFileResult read = mdlDesign2005FileIO::LoadDesignFile(file, 1);
    if (!read) {
        ShowDesignFileError(read);
        return false;
    }
    setStyleFileName(file);
    PushRecentStyle(GetStyleFileName());
    gStyleLoaded = true;
    return true;
}

void LayoutFileCommandSet::LoadStyleFile(const QString &path)
{
    const QString file = path.isEmpty() ? defaultStyleFile() : path;
    const int code = probeShown(file);
    if (code > 0) {
        const DesignFileResult read = mdlStyleFiles::ReadStyleFile(file, code);
        if (read) {
            setStyleFileName(file);
            PushRecentStyle(GetStyleFileName());
            gStyleLoaded = true;
            return;
        }
        ShowDesignFileError(read);
        platform::MsgBox(QStringLiteral("既定の書式ファイルを読み込めませんでしたのでDefault書式を開きます。"),
                         platform::vbExclamation, gAppTitle);
        setStyleFileName(QString());
        gStyleLoaded = false;
        if (!LoadFallbackStyle())
            mdlInitializeDesign::InitDesignSheets();
        return;
    }
    if (LoadFallbackStyle())
        return;
    setStyleFileName(QString());
    gStyleLoaded = false;
    mdlInitializeDesign::InitDesignSheets();
}

void LayoutFileCommandSet::ReadAndOpen(const QString &path, int code, bool addWindowListEntry)
{
    Hourglass wait;
    const DesignFileResult read = mdlStyleFiles::ReadStyleFile(path, code);
    if (read)
        Opened(path, addWindowListEntry);
    else
        ShowDesignFileError(read);
}

void LayoutFileCommandSet::Opened(const QString &path, bool addWindowListEntry)
{
    setStyleFileName(path);
    PushRecentStyle(path);
    gStyleLoaded = true;
    if (navigator().window() && !gCurrentDataFile.isEmpty()) {
        navigator().InitlstSheet();
        if (addWindowListEntry)
            basMenuStatus::AddWindowListItem(FrameFiles::NavigatorCaption());
    } else {
        mdlInitialize::InitAllData();
        // The new document names the layout just opened.
        setStyleFileName(path);
        gCurrentDataFile = mdlDataFileIOBasic::GetNewFileName();
        navigator().Show();
    }
    FrameFiles::SetMainCaption();
    gDesignChanged = false;
    gDataChanged = true;
    ShowStyleTips();
}

void LayoutFileCommandSet::OpenStyleFile()
{
    QString path;
    if (gAppOptions.OpenDlgStyle) {
        frmStyleOpen dialog(mdlControlform::gMainForm);
        platform::execModal(dialog);
        if (dialog.Canceled)
            return;
        if (dialog.SelectType == 0)
            path = dialog.SelectFile;
        else if (dialog.SelectType != 1 && dialog.SelectType != 2)
            return;
    }
    if (path.isEmpty()) {
        const QFileInfo current(GetStyleFileName());
        MDIMain *frame = mdlControlform::gMainForm;
        const QString folder = frame && !frame->cdlStyle.folder.isEmpty() ? basFileExist::LocalPath(frame->cdlStyle.folder)
                                                                           : current.path();
        const FrameFiles::ChosenFile chosen =
            FrameFiles::ChooseFile(false, QStringLiteral("書式ファイルを開く"), folder, current.fileName(),
                                   QStringLiteral("入札書類印刷書式(*.stn)|*.stn|全てのファイル(*.*)|*.*"));
        if (!chosen.accepted)
            return;
        path = chosen.path;
        if (frame)
            frame->cdlStyle.folder = QFileInfo(path).path();
    }

    const QString keep = gCurrentDataFile;
    if (probeToOpen(path) == 0)
        return;
    if (!closeForLayout())
        return;
    gCurrentDataFile = keep;
    // A save at the question may have rewritten the very file in the newest format: it is read as
    // what it is now.
    const int code = probeToOpen(path);
    if (code == 0)
        return;
    const bool listed = navigator().window() != nullptr;
    if (listed)
        basMenuStatus::RemoveWindowListItem(FrameFiles::NavigatorCaption());
    ReadAndOpen(path, code, false);
    if (listed && navigator().window())
        basMenuStatus::AddWindowListItem(FrameFiles::NavigatorCaption());
}

void LayoutFileCommandSet::OpenRecentStyle(int n)
{
    const QString path = FrameFiles::RecentPathToOpen(FrameFiles::RecentStyleTools, n);
    if (path.isEmpty())
        return;
    {
        Hourglass wait;
        if (probeToOpen(path) == 0)
            return;
    }
    const QString keep = gCurrentDataFile;
    if (!closeForLayout())
        return;
    gCurrentDataFile = keep;
    // As in OpenStyleFile: the file is probed again after the question.
    const int code = probeToOpen(path);
    if (code == 0)
        return;
    if (navigator().window())
        basMenuStatus::RemoveWindowListItem(FrameFiles::NavigatorCaption());
    ReadAndOpen(path, code, true);
}

void LayoutFileCommandSet::OpenDefaultStyle()
{
    if (!closeForLayout())
        return;
    Hourglass wait;
    const QString path = defaultStyleFile();
    const bool listed = navigator().window() != nullptr;
    if (listed)
        basMenuStatus::RemoveWindowListItem(FrameFiles::NavigatorCaption());
    const int code = probeShown(path);
    if (code == 0) {
        LoadStyleFile(QString());
    } else {
        ReadAndOpen(path, code, false);
    }
    if (listed && navigator().window())
        basMenuStatus::AddWindowListItem(FrameFiles::NavigatorCaption());
}

void LayoutFileCommandSet::mnuStyleOverWrite_Click()
{
    if (!gStyleLoaded)
        return;
    const QString file = GetStyleFileName();
    if (!basFileExist::FileExists(file)) {
        mnuStyleSave_Click();
        return;
    }
    if (IsProgramDefaultStyleFile(file)) {
        showDefaultRefused();
        mnuStyleSave_Click();
        return;
    }
    if (gStyleFileIsOldFormat && !FrameFiles::AskOverwriteInNewestFormat())
        return;
    WriteStyleFile(file, nullptr);
}

void LayoutFileCommandSet::mnuStyleSave_Click()
{
    QString path;
    if (gAppOptions.SaveDlgStyle) {
        frmStyleSave dialog(mdlControlform::gMainForm);
        platform::execModal(dialog);
        if (dialog.Canceled)
            return;
        path = dialog.SelectFile;
    }
    if (path.isEmpty()) {
        const QFileInfo current(GetStyleFileName());
        const FrameFiles::ChosenFile chosen =
            FrameFiles::ChooseFile(true, QStringLiteral("名前を付けて書式ファイルの保存"), current.path(), current.fileName(),
                                   QStringLiteral("入札印刷書式(*.stn)|*.stn"), kExtension);
        if (!chosen.accepted)
            return;
        path = chosen.path;
    }
    if (QFileInfo::exists(path)) {
        if (gStyleFileIsOldFormat) {
            const QString text = QStringLiteral("最新の形式で保存します。") + QStringLiteral("\r\n\r\n") +
                                 QStringLiteral("保存を行うと、旧バージョンのシステムで開くことができなくなります。") +
                                 QStringLiteral("\r\n") + QStringLiteral("このまま続けますか？");
            if (platform::MsgBox(text, platform::vbYesNo + platform::vbExclamation, gAppTitle) != platform::vbYes)
                return;
        }
        if (IsProgramDefaultStyleFile(path)) {
            showDefaultRefused();
            return;
        }
    }
    WriteStyleFile(path, [this, &path] {
        setStyleFileName(path);
        FrameFiles::SetMainCaption();
        PushRecentStyle(path);
    });
}

bool LayoutFileCommandSet::WriteStyleFile(const QString &path, const std::function<void()> &written)
{
    DesignFileResult saved;
    {
        Hourglass wait;
        saved = mdlDesign2005FileIO::SaveDesignFile(path);
    }
    if (!saved) {
        ShowDesignFileError(saved);
        return false;
    }
    // Only a file written in the newest format stops counting as old.
    gStyleFileIsOldFormat = false;
    if (written)
        written();
    gDesignChanged = false;
    frmSaveMessage::ShowNotice(QStringLiteral("書式ファイルの保存が完了しました"));
    return true;
}

void LayoutFileCommandSet::ShowStyleTips()
{
    if (gAppOptions.SubSystemUseDefStyle)
        return;
    if (MdlMain::TextToLong(MdlRegistory::Read(SettingValues::TipsStyleFile)) != 0)
        return;
    const int pointer = Hourglass::MousePointer();
    Hourglass::SetMousePointer(Hourglass::Default);
    frmTipsStyle tips(mdlControlform::gMainForm);
    platform::execModal(tips);
    if (MDIMain *frame = mdlControlform::gMainForm) {
        if (QMdiSubWindow *active = frame->mdiArea()->activeSubWindow())
            active->setFocus();
    }
    MdlRegistory::Write(SettingValues::TipsStyleFile, QString::number(tips.InvisibleMessage()));
    Hourglass::SetMousePointer(pointer);
}
