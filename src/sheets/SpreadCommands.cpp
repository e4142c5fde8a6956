/*
 * Implements the frame's sheet commands: show the sheet, new, open, save, save as, options and
 * colour, registered with the frame by spreadCommands::install. The sheet's state is held in
 * shared globals: gSpreadFileName, gSpreadHasFile, gSpreadChanged, gSpreadWorkFile and
 * gSpreadFolder. Dialogs report back through gDialogResult. Every save first writes the
 * working-copy file and then copies it onto the target with SheetFiles::CopyAsNewFile, so the name
 * and flags change only after that copy succeeds. New and open ask to save first through
 * askToSaveSheet.
 */
#include "sheets/SpreadCommands.h"

#include "data/FileNameRules.h"
#include "data/RecordSet.h"
#include "data/frmSaveMessage.h"
#include "platform/ColorDialogs.h"
#include "platform/FileDialogs.h"
#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "print/data/SpreadCellTable.h"
#include "sheets/SheetFiles.h"
#include "sheets/SpreadTableSource.h"
#include "sheets/basSpread.h"
#include "sheets/frmSpread.h"
#include "sheets/frmSpreadOpenDlg.h"
#include "sheets/frmSpreadOption.h"
#include "sheets/frmSpreadSaveDlg.h"
#include "shell/Hourglass.h"
#include "shell/MDIMain.h"
#include "shell/MdlErrTrap.h"
#include "shell/MdlMainStartup.h"
#include "shell/MdlRegistory.h"
#include "shell/basFileExist.h"
#include "shell/mdlControlform.h"

#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

namespace {

const QString OpenTitle = QStringLiteral("都道府県特殊入力データファイルを開く");
const QString SaveAsTitle = QStringLiteral("名前を付けて都道府県特殊入力データファイルの保存");

// Null when there is no main frame; the dialogs then get no parent.
QWidget *owner() { return mdlControlform::gMainForm; }

// The common choosers start where the frame's sheet dialog starts.
QString chooserFolder()
{
    // The frame's own sheet-dialog folder wins when set; otherwise gSpreadFolder is used, and both
    // are turned into local form.
    if (mdlControlform::gMainForm && !mdlControlform::gMainForm->cdlSpread.folder.isEmpty())
        return basFileExist::LocalPath(mdlControlform::gMainForm->cdlSpread.folder);
    return basFileExist::LocalPath(gSpreadFolder);
}

bool removeWorkingCopy()
{
    QFile file(gSpreadWorkFile);
    // A working copy that is absent counts as removed. Only a failed removal of an existing file
    // is reported, and that stops the caller.
    if (!file.exists() || file.remove())
        return true;
    MdlErrTrap::ShowError(MdlErrTrap::FromFile(file, platform::defaultPromptTitle()));
    return false;
}

}  // namespace

// Shows the sheet window through mnuViewSpread_Click, and fills it at once by running its timer
// handler when it is not yet filled. The instance is read again before it is returned.
frmSpread *SpreadCommands::sheetWindow()
{
    mnuViewSpread_Click();
    frmSpread *window = frmSpread::instance();
    if (window && !window->filled())
        window->Timer1_Timer();
    return frmSpread::instance();
}

void SpreadCommands::mnuViewSpread_Click()
{
    MDIMain *frame = mdlControlform::gMainForm;
    if (frame)
        frame->stBarMain()->clearMessage();
    frmSpread *window = frmSpread::instance();
    if (!window) {
        // With a frame, the new window becomes a maximized MDI child. Without one, it is a
        // top-level window that deletes itself on close. Form_Load runs only after the window is
        // placed.
        window = new frmSpread;
        if (frame) {
            QMdiSubWindow *sub = frame->AddChildForm(window);
            sub->showMaximized();
        } else {
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
        }
        window->Form_Load();
    }
    if (frame && qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        // Shown again, it comes back at a usable size whatever size it was left at.
        mdlControlform::BringToFront(window);
        mdlControlform::MakeUsable(window);
    } else {
        window->raise();
    }
}

bool SpreadCommands::askToSaveSheet()
{
    // Committing the pending cell input first lets an unfinished edit count as a change when
    // QuerySaveSpread asks.
    if (frmSpread *window = frmSpread::instance())
        window->CommitInput();
    return QuerySaveSpread();
}

void SpreadCommands::NewSpreadFile()
{
    if (!askToSaveSheet())
        return;
    // The working copy goes before the flags are cleared; if removal fails, name and flags stay as
    // they were.
    if (!removeWorkingCopy())
        return;
    gSpreadChanged = false;
    gSpreadHasFile = false;
    gSpreadFileName.clear();
    // A filled window gets a fresh grid at once; otherwise only the settings are reloaded.
    if (frmSpread *window = frmSpread::instance(); window && window->filled()) {
        window->NewGrid();
        window->SetCaption();
    } else {
        // The window fills itself with a new sheet when it opens.
        basSpread::LoadSpreadSettings();
        if (window)
            window->SetCaption();
    }
}

void SpreadCommands::OpenSpreadFile()
{
    QString path;
    {
        frmSpreadOpenDlg dialog(owner());
        platform::execModal(dialog);
        // Open joins gSpreadFolder and the chosen name. New hands over to NewSpreadFile, which
        // does its own asking. Browse leaves path empty so the file chooser runs, and anything
        // else cancels. The dialog is closed before the chooser opens.
        switch (dialog.BtnType()) {
        case frmSpreadOpenDlg::Open:
            path = gSpreadFolder + dialog.SelFileName();
            break;
        case frmSpreadOpenDlg::New:
            NewSpreadFile();
            return;
        case frmSpreadOpenDlg::Browse:
            break;
        default:
            return;
        }
    }
    if (path.isEmpty()) {
        platform::FileDialogRequest request;
        request.kind = platform::FileDialogRequest::OpenFile;
        request.title = OpenTitle;
        request.folder = chooserFolder();
        request.filter = QStringLiteral("都道府県特殊入力データファイル(*.spr) (*.spr);;全てのデータファイル(*.*) (*)");
        const platform::FileDialogResult chosen = platform::chooseFile(request);
        if (!chosen.accepted || chosen.path.isEmpty())
            return;
        path = chosen.path;
    }

    // Asked only now that a file was chosen.
    const QString current = gSpreadFileName;
    if (!askToSaveSheet())
        return;
    // Saving an x.qpn sheet left it as x.spr only: opening the sheet's own file opens what is left.
    if (gSpreadFileName != current && !current.isEmpty() &&
        QFileInfo(basFileExist::LocalPath(current)).absoluteFilePath() ==
            QFileInfo(basFileExist::LocalPath(path)).absoluteFilePath())
        path = gSpreadFileName;
    // Checked after the redirect above, so the extension tested is that of the path actually
    // opened.
    if (!SheetFiles::IsSheetFileName(path)) {
        platform::MsgBox(path + QStringLiteral("はTalvorの都道府県特殊入力データファイルではありません。"),
                         platform::vbExclamation);
        return;
    }

    frmSpread *window = sheetWindow();
    if (!window)
        return;
    platform::grid::GridFileResult loaded;
    {
        Hourglass wait;
        // The loader gets the local path, while gSpreadFileName keeps the path in the form chosen.
        loaded = window->LoadSheetFile(basFileExist::LocalPath(path));
    }
    // A file that did not load is not the sheet's file: the sheet, its name and flags stay.
    if (!loaded) {
        SheetFiles::ShowFileFailure(path, loaded);
        return;
    }
    gSpreadFileName = path;
    gSpreadHasFile = true;
    // The previous sheet's working copy is dropped; the result is not checked.
    QFile::remove(gSpreadWorkFile);
    gSpreadChanged = false;
    window->SetCaption();
}

// Three cases. A filled window writes its grid. With no filled window, an existing working copy is
// taken as current. Otherwise a fresh layout the size of gSpreadCells is saved with the texts from
// SpreadTableSource. Failures are shown here, so callers only return.
bool SpreadCommands::writeWorkingCopy()
{
    platform::grid::GridFileResult written;
    if (frmSpread *window = frmSpread::instance(); window && window->filled()) {
        written = window->WriteWorkingCopy();
    } else if (QFile::exists(gSpreadWorkFile)) {
        return true;
    } else {
        // No window wrote one: the table's texts on plain cells.
        const platform::grid::GridLayout layout = basSpread::FreshSheetLayout(gSpreadCells.cols(), gSpreadCells.rows());
        SpreadTableSource table;
        written = platform::grid::saveGridFile(gSpreadWorkFile, platform::grid::GridParts{layout, table});
    }
    if (!written)
        SheetFiles::ShowFileFailure(gSpreadWorkFile, written);
    return written.ok();
}

void SpreadCommands::SaveSpreadFile()
{
    if (!gSpreadHasFile) {
        SaveSpreadFileAs();
        return;
    }
    Hourglass wait;
    const QString target = SheetFiles::SaveTargetOf(gSpreadFileName);
    // True only when SaveTargetOf changed the name, that is, for a .qpn sheet.
    const bool fromQpn = target != gSpreadFileName;
    // An x.qpn sheet is saved as x.spr: a file of that name is not replaced unasked.
    if (fromQpn && basFileExist::PathExists(target)) {
        const int answer =
            platform::MsgBox(FileNameRules::OverwriteQuestion(target), platform::vbYesNo + platform::vbExclamation);
        if (answer != platform::vbYes)
            return;
    }
    // The overwrite question is settled before anything is written.
    if (!writeWorkingCopy())
        return;
    const MdlErrTrap::ErrorInfo copied = SheetFiles::CopyAsNewFile(gSpreadWorkFile, target);
    if (copied.isError()) {
        MdlErrTrap::ShowError(copied);
        return;
    }
    if (fromQpn) {
        // The sheet now lives in x.spr only, and shows so.
        QFile::remove(basFileExist::LocalPath(gSpreadFileName));
        gSpreadFileName = target;
        if (frmSpread *window = frmSpread::instance())
            window->SetCaption();
    }
    gSpreadChanged = false;
    spreadCommands::ShowSaveMessage();
}

QString SpreadCommands::chooseSaveFile()
{
    platform::FileDialogRequest request;
    request.title = SaveAsTitle;
    request.folder = chooserFolder();
    request.fileName = basFileExist::LocalPath(gSpreadFileName);
    request.filter = QStringLiteral("都道府県特殊入力データファイル(*.spr) (*.spr)");
    const auto withSpr = [](const QString &path) {
        // Adds ".spr" only when there is no extension at all: "a" becomes "a.spr" but "a.txt"
        // stays. The dialog's Save branch uses WithSprExtension instead.
        return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".spr") : path;
    };
    const auto question = [](const QString &path) {
        return path + QStringLiteral(" は既に存在します。") + QStringLiteral("\r\n") + QStringLiteral("上書きしますか?");
    };
    return platform::chooseSavePath(request, withSpr, question, SaveAsTitle);
}

void SpreadCommands::SaveSpreadFileAs()
{
    QString path;
    {
        frmSpreadSaveDlg dialog(owner());
        platform::execModal(dialog);
        switch (dialog.BtnType()) {
        case frmSpreadSaveDlg::Save:
            path = gSpreadFolder + SheetFiles::WithSprExtension(dialog.SaveFileName());
            break;
        case frmSpreadSaveDlg::Browse:
            break;
        default:
            // gDialogResult is -1 on every cancel or failure and 0 on success.
            gDialogResult = -1;
            return;
        }
    }
    if (path.isEmpty()) {
        path = chooseSaveFile();
        if (path.isEmpty()) {
            gDialogResult = -1;
            return;
        }
    }

    {
        Hourglass wait;
        // Name, caption and flags change only once the file is written.
        if (!writeWorkingCopy()) {
            gDialogResult = -1;
            return;
        }
        const MdlErrTrap::ErrorInfo copied = SheetFiles::CopyAsNewFile(gSpreadWorkFile, path);
        if (copied.isError()) {
            MdlErrTrap::ShowError(copied);
            gDialogResult = -1;
            return;
        }
        gSpreadFileName = path;
        if (frmSpread *window = frmSpread::instance())
            window->SetCaption();
        gSpreadHasFile = true;
        gSpreadChanged = false;
        gDialogResult = 0;
    }
    spreadCommands::ShowSaveMessage();
}

void SpreadCommands::ShowSpreadOptions()
{
    {
        frmSpreadOption dialog(owner());
        platform::execModal(dialog);
    }
    // The options dialog reports through gDialogResult; a positive value rebuilds the grid of a
    // filled window.
    if (gDialogResult > 0) {
        Hourglass wait;
        if (frmSpread *window = frmSpread::instance(); window && window->filled())
            window->InitGrid();
    }
}

void SpreadCommands::ChooseSpreadColor()
{
    frmSpread *window = frmSpread::instance();
    if (!window)
        return;
    const platform::ColorDialogResult chosen = platform::chooseColor({QStringLiteral("色の設定"), 0xFFFFFFFF});
    // The pointer is reset whether or not a colour was chosen.
    Hourglass::SetMousePointer(Hourglass::Default);
    if (chosen.accepted)
        window->ChangeColor(chosen.color);
}

void SpreadCommands::LoadSpreadSettings() { basSpread::LoadSpreadSettings(); }

void SpreadCommands::UnloadSpreadWindow()
{
    if (frmSpread *window = frmSpread::instance())
        mdlControlform::UnloadForm(window);
}

namespace spreadCommands {

void ShowSaveMessage() { frmSaveMessage::ShowNotice(QStringLiteral("都道府県特殊入力ファイルの保存が完了しました")); }

void install()
{
    // A function-local static, so one object lives for the whole program and the pointer the frame
    // keeps stays valid. Calling install again registers the same object.
    static SpreadCommands commands;
    frameCommands::setSheets(&commands);
}

}  // namespace spreadCommands
