#include "import/ImportCommands.h"

#include "import/FileControl.h"
#include "import/frmQdtDtSel.h"
#include "import/mdlCalcP.h"
#include "import/mdlQdtFileIO.h"
#include "platform/FileDialogs.h"
#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "shell/Hourglass.h"
#include "shell/MDIMain.h"
#include "shell/MdlErrTrap.h"
#include "shell/MdlRegistory.h"
#include "shell/basFileExist.h"
#include "shell/mdlControlform.h"
#include "shell/mdlCreateObject.h"

#include <QDir>
#include <QFile>

namespace {

// Removes the temporary file when the command ends, however it ends.
class TemporaryFile {
public:
    explicit TemporaryFile(QString path) : m_path(std::move(path)) {}
    ~TemporaryFile()
    {
        if (!m_path.isEmpty() && QFile::exists(m_path))
            QFile::remove(m_path);
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

private:
    QString m_path;
};

QString chooseSiblingFile()
{
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogRequest::OpenFile;
    request.title = QStringLiteral("Brambelデータファイルを開く");
    request.filter = QStringLiteral("Brambelデータファイル (*.qdt)");
    request.filterIndex = 0;
    // The data folder: the program folder is not where users keep their files here.
    request.folder = basFileExist::ResolveStoredFolder(gAppOptions.DataPath, QDir::homePath());
    const platform::FileDialogResult chosen = platform::chooseFile(request);
    return chosen.accepted ? chosen.path : QString();
}

}  // namespace

void ImportFrameCommands::mnuFileLoadQdt_Click(bool closeDocuments)
{
    const QString source = chooseSiblingFile();
    if (source.isEmpty())
        return;

    std::unique_ptr<mdlCreateObject::Component> component = mdlCreateObject::CreateCalcDataConverter();
    if (!component)
        return;  // the user has been told
    auto *converter = dynamic_cast<FileControl *>(component.get());
    if (!converter)
        return;

    const QString converted = basFileExist::GetTempFilePath(QStringLiteral(".qdt"));
    if (converted.isEmpty()) {
        MdlErrTrap::ShowError(MdlErrTrap::MakeError(MdlErrTrap::errPathFileAccess, platform::defaultPromptTitle()));
        return;
    }
    TemporaryFile removeAtEnd(converted);
    if (!converter->DataConvert(source, converted))
        return;

    DataFileResult read;
    {
        Hourglass wait;
        read = mdlQdtFileIO::ReadQdtFile(converted, 3);
    }
    if (!read) {
        platform::MsgBox(importCommands::ReadFailureMessage(), platform::vbOKOnly, importCommands::ReadFailureTitle());
        return;
    }

    if (closeDocuments) {
        mdlControlform::CloseDocuments(true, 0);
        frameCommands::navigator().Show();
    }
    frmQdtDtSel dialog(mdlControlform::gMainForm);
    platform::execModal(dialog);
}

void ImportFrameCommands::InitYTables()
{
    mdlCalcP::InitYTables();
}

bool ImportFrameCommands::LoadHyotenTable()
{
    const mdlDataFileIOBasic::HyotenLoadResult result = mdlDataFileIOBasic::LoadHyotenTable();
    // No table file ships yet, so a start without one is the normal state: the import says what it
    // means when it computes W. A damaged file is worth a word at once.
    if (result.status != mdlDataFileIOBasic::HyotenLoadResult::Missing)
        importCommands::ShowHyotenLoadResult(result);
    return result.ok();
}

namespace importCommands {

void ShowHyotenLoadResult(const mdlDataFileIOBasic::HyotenLoadResult &result)
{
    if (result.ok())
        return;
    if (result.status == mdlDataFileIOBasic::HyotenLoadResult::Missing)
        platform::MsgBox(result.message(), platform::vbExclamation);
    else
        result.error.show();
}

QString ReadFailureMessage()
{
    return QStringLiteral("Brambelデータの読込みに失敗しました。 ");
}

QString ReadFailureTitle()
{
    return QStringLiteral("ファイル読み込みエラー");
}

void install()
{
    static ImportFrameCommands commands;
    frameCommands::setImport(&commands);
    fileControl::RegisterStandIn();
}

}  // namespace importCommands
