/*
 * Carries out the main frame's data-file commands. Opening runs from mnuFileOpen_Click or
 * OpenRecentFile through version detection into openDataFile, which reads the whole file into a
 * separate Document (through readDocument) before asking about the current one, and only then
 * swaps it in, loads its layout and refreshes the navigator, the caption and the recent list.
 * Overwrite always writes the newest format, save-as the format chosen, and saved() then clears
 * the changed mark and records whether the file is now in an older format. The commands share
 * their state through globals: gCurrentDataFile, gDataChanged, gDesignChanged,
 * gDataFileIsOldFormat and gRecordSet.
 */
#include "data/DataFileCommandSet.h"

#include "data/DataFileOpen.h"
#include "data/FileNameRules.h"
#include "data/FrameFiles.h"
#include "data/frmCopyOldDataFile.h"
#include "data/frmFileOpen.h"
#include "data/frmFileSave.h"
#include "data/frmSaveMessage.h"
#include "data/legacy/mdlData2002FileIO.h"
#include "data/legacy/mdlDataFileIO.h"
#include "data/mdlData2007FileIO.h"
#include "data/mdlDataFileIOBasic.h"
#include "data/mdlInitialize.h"
#include "layout/mdlDesignFileIOBasic.h"
#include "platform/FileDialogs.h"
#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "shell/Hourglass.h"
#include "shell/MDIMain.h"
#include "shell/MdlMainStartup.h"
#include "shell/MdlRegistory.h"
#include "shell/basFileExist.h"
#include "shell/basMenuStatus.h"
#include "shell/mdlControlform.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <memory>

namespace {

using namespace mdlDataFileIOBasic;
using frameCommands::navigator;

// Appended by save-as when the name lacks it, and given to the save chooser as its default
// extension.
const QString kExtension = QStringLiteral(".qns");

// The navigator lists the document just made current.
void showDocumentInNavigator()
{
    // A navigator that is already open only reloads its list; one that is not open is shown.
    if (navigator().window())
        navigator().UpdateList();
    else
        navigator().Show();
}

}  // namespace

void installDataFileCommands()
{
    // A function-local static, so the pointer handed to the frame stays valid until exit; calling
    // this again registers the same object again.
    static DataFileCommandSet commands;
    frameCommands::setDataFiles(&commands);
}

void DataFileCommandSet::AddRecentFile(const QString &path)
{
    FrameFiles::PushRecent(FrameFiles::RecentFileTools, path);
}

QString DataFileCommandSet::GetNewFileName() { return mdlDataFileIOBasic::GetNewFileName(); }

bool DataFileCommandSet::closeDocuments()
{
    // A cancel at the layout question after "No" at the data question leaves the data marked.
    mdlControlform::CloseDocuments(true, 3);
    // Success is read from the changed marks left after the close, not from a return value: a mark
    // still set means a cancel or a failed save.
    return !gDataChanged && !gDesignChanged;
}

void DataFileCommandSet::mnuFileOpen_Click(const QString &path, const QString &)
{
    // An empty path asks the user, first through the program's own open dialog when that option is
    // on, then through the standard chooser if the dialog left no file.
    QString file = path;
    if (file.isEmpty() && gAppOptions.OpenDlg) {
        frmFileOpen dialog(mdlControlform::gMainForm);
        platform::execModal(dialog);
        if (dialog.Canceled)
            return;
        // SelectType 0 opens the file picked in the dialog, 1 starts a new document instead, 2
        // goes on to the standard chooser with file still empty; any other value ends the command.
        switch (dialog.SelectType) {
        case 0:
            file = dialog.SelectFile;
            break;
        case 1:
            NewDataFile();
            return;
        case 2:
            break;
        default:
            return;
        }
    }
    if (file.isEmpty()) {
        const FrameFiles::ChosenFile chosen =
            FrameFiles::ChooseFile(false, QStringLiteral("ファイルを開く"), mdlDataFileIOBasic::DataFolder(), QString(),
                                   QStringLiteral("Ostrel (*.qns)|*.qns|全てのファイル (*.*)|*.*"));
        if (!chosen.accepted)
            return;
        file = chosen.path;
        // Only a file picked in the chooser is checked for existence here; a path passed in goes
        // straight to detection.
        if (!basFileExist::FileExists(file)) {
            FrameFiles::ShowFileNotFound();
            return;
        }
    }

    const DataFileVersion version = GetDataFileVersion(file, false);
    // The name is forgotten only with no navigator open and only when it is the caller's own path,
    // so a file picked in a dialog never clears it.
    if (version == dfvUnknown) {
        // A start-up path that could not be read names no document.
        if (!navigator().window() && gCurrentDataFile == path && !path.isEmpty())
            gCurrentDataFile.clear();
        return;
    }
    openDataFile(file, version);
}

void DataFileCommandSet::OpenRecentFile(int n)
{
    // An empty result means there is nothing to open at position n.
    const QString path = FrameFiles::RecentPathToOpen(FrameFiles::RecentFileTools, n);
    if (path.isEmpty())
        return;
    DataFileVersion version;
    {
        // The Hourglass lives only for this block, so it is gone before openDataFile asks
        // anything.
        Hourglass wait;
        version = GetDataFileVersion(path, false);
    }
    if (version != dfvUnknown)
        openDataFile(path, version);
}

bool DataFileCommandSet::readDocument(const QString &path, DataFileVersion version, DataFileOpen::Document &document)
{
    DataFileResult read;
    {
        Hourglass wait;
        read = DataFileOpen::ReadDocument(path, version, document);
    }
    // DataFileResult tests true on success.
    if (read)
        return true;
    read.show();
    // The same start-up rule as in mnuFileOpen_Click: with no navigator open and this path already
    // current, the failed path is forgotten.
    if (!navigator().window() && gCurrentDataFile == path)
        gCurrentDataFile.clear();
    return false;
}

void DataFileCommandSet::openDataFile(const QString &path, DataFileVersion version)
{
    // The file is read whole before anything is asked or closed: a file that cannot be opened leaves
    // the current document, its windows and its changed marks as they were.
    auto document = std::make_unique<DataFileOpen::Document>();
    if (!readDocument(path, version, *document))
        return;
    // Pending input is committed first, so the mark read next and the questions include it.
    mdlControlform::CommitDocumentInput();
    // Kept before the question: a mark set before and cleared after means the answer saved the
    // data.
    const bool dataWasChanged = gDataChanged;
    // A cancel at the layout question after "No" at the data question leaves the data marked.
    if (!mdlControlform::AskToSaveDocuments(3))
        return;
    // The save the user asked for may have written the very file being opened, and in another format
    // (the newest, or an older one by save-as): it is read again as what it is now.
    if (dataWasChanged && !gDataChanged) {
        version = GetDataFileVersion(path, false);
        if (version == dfvUnknown)
            return;
        document = std::make_unique<DataFileOpen::Document>();
        if (!readDocument(path, version, *document))
            return;
    }
    // The windows close only now, after every question was answered and the new file was read.
    mdlControlform::UnloadDocuments(3);

    Hourglass wait;
    // The previous document's records are let go only once the new document shows: freeing a large
    // roster need not keep the window from appearing.
    auto previous = std::make_shared<RecordSet>(std::move(gRecordSet));
    // MakeCurrent moves the records into gRecordSet, so the emptied Document can be released
    // straight after.
    DataFileOpen::MakeCurrent(std::move(*document));
    document.reset();
    gCurrentDataFile = path;
    AddRecentFile(path);
    loadLayoutOfDataFile();
    showDocumentInNavigator();
    FrameFiles::SetMainCaption();
    // The lambda's copy of the shared pointer holds the old records until this zero-delay call
    // runs in the event loop; destroying the lambda then frees them.
    QTimer::singleShot(0, qApp, [previous] {});
}

void DataFileCommandSet::loadLayoutOfDataFile()
{
    // The name stored in the company record is kept before loading and restored below, since
    // loading may change Other[10].
    const QString named = gKihonData.Other[10];
    frameCommands::LayoutFileCommands &layout = frameCommands::layoutFiles();
    QString name;
    // With the default-style option on, or when the resolved file does not exist, name stays empty
    // and LoadStyleFile is given the empty name.
    if (!gAppOptions.SubSystemUseDefStyle) {
        name = layout.ResolveStyleFile();
        if (!basFileExist::FileExists(name))
            name.clear();
    }
    layout.LoadStyleFile(name);
    // Only a layout found where the named one had moved to is named in its place.
    const bool movedAndLoaded = !name.isEmpty() && mdlDesignFileIOBasic::GetStyleFileName() == name &&
                                name != basFileExist::LocalPath(named);
    // For example, when the record names a layout in one folder and ResolveStyleFile finds and
    // loads it in another, the new path stays; when the loaded path is the named one's local form,
    // the stored text is put back.
    if (!movedAndLoaded)
        gKihonData.Other[10] = named;
}

void DataFileCommandSet::NewDataFile()
{
    // A cancel or a failed save leaves the current document untouched.
    if (!closeDocuments())
        return;
    const QString caption = FrameFiles::NavigatorCaption();
    const bool shown = navigator().window() != nullptr;
    // The window-list entry is removed under the caption read before InitAllData, and added back
    // after the reset under that same caption.
    if (shown)
        basMenuStatus::RemoveWindowListItem(caption);
    Hourglass wait;
    mdlInitialize::InitAllData();
    // The new document is given a name from GetNewFileName rather than an empty one.
    gCurrentDataFile = mdlDataFileIOBasic::GetNewFileName();
    frameCommands::layoutFiles().LoadStyleFile(QString());
    if (shown) {
        navigator().InitlstSheet();
        basMenuStatus::AddWindowListItem(caption);
    } else {
        navigator().Show();
    }
    FrameFiles::SetMainCaption();
}

void DataFileCommandSet::saved(bool oldFormat)
{
    gDataChanged = false;
    // Decides whether the next overwrite asks before writing the newest format.
    gDataFileIsOldFormat = oldFormat;
    frmSaveMessage::ShowNotice(QStringLiteral("データファイルの保存が完了しました"));
}

void DataFileCommandSet::mnuFileOverWrite_Click()
{
    // A current name with no file behind it goes to save-as instead.
    if (!basFileExist::FileExists(gCurrentDataFile)) {
        SaveDataFileAs();
        return;
    }
    // An overwrite always writes the newest format, so a file read from an older one asks first.
    if (gDataFileIsOldFormat && !FrameFiles::AskOverwriteInNewestFormat())
        return;
    DataFileResult result;
    {
        Hourglass wait;
        result = mdlData2007FileIO::SaveDataFile2007(gCurrentDataFile);
    }
    if (!result) {
        result.show();
        return;
    }
    saved(false);
}

void DataFileCommandSet::SaveDataFileAs()
{
    // Format codes: 7 is the newest writer, 4 the 2002 one, 3 the 2000 one; any other code, such
    // as a dialog's value outside these, ends the command in the switch below without writing.
    int format = 0;
    QString path;
    if (gAppOptions.SaveDlg) {
        frmFileSave dialog(mdlControlform::gMainForm);
        platform::execModal(dialog);
        if (dialog.Canceled)
            return;
        path = dialog.SelectFile;
        format = dialog.SaveVersion();
    }
    if (path.isEmpty()) {
        const QFileInfo current(basFileExist::LocalPath(gCurrentDataFile));
        const FrameFiles::ChosenFile chosen = FrameFiles::ChooseFile(
            true, QStringLiteral("名前を付けてファイルの保存"), current.path(), current.fileName(),
            QStringLiteral("入札書類作成ファイル(2007形式)(*.qns)|*.qns|入札書類作成ファイル(2002形式)(*.qns)|*.qns|"
                           "入札書類作成ファイル(2000形式)(*.qns)|*.qns"),
            kExtension);
        if (!chosen.accepted)
            return;
        path = chosen.path;
        // The chooser's filter index picks the format in the order of the filters: 0 gives 7, 1
        // gives 4, 2 gives 3; for example the third filter saves through SaveDataFile2000.
        format = chosen.filterIndex == 2 ? 3 : chosen.filterIndex == 1 ? 4 : 7;
    }
    // Applied after either route, so a name taken from the program's own dialog gets the extension
    // too.
    path = FileNameRules::WithExtension(path, kExtension);

    DataFileResult result;
    {
        Hourglass wait;
        switch (format) {
        case 7:
            result = mdlData2007FileIO::SaveDataFile2007(path);
            break;
        case 4:
            result = mdlData2002FileIO::SaveDataFile2002(path);
            break;
        case 3:
            result = mdlDataFileIO::SaveDataFile2000(path);
            break;
        default:
            return;
        }
    }
    if (!result) {
        result.show();
        return;
    }
    // The document takes the new name only after a successful write; a failure keeps the old name
    // and the changed mark.
    gCurrentDataFile = path;
    AddRecentFile(path);
    FrameFiles::SetMainCaption();
    // Any format other than 7 marks the file as being in an older format.
    saved(format != 7);
}

void DataFileCommandSet::ShowCopyOldDataFile()
{
    frmCopyOldDataFile dialog(mdlControlform::gMainForm);
    dialog.setShowMode(0);
    platform::execModal(dialog);
}
