#include "data/MasterCommands.h"

#include "data/basCSVFileIO.h"
#include "data/basRegDocuMaker.h"
#include "data/frmDocuMaker.h"
#include "data/frmSaveTypeMst.h"
#include "data/frmYakushoku.h"
#include "data/mdlMaster.h"
#include "platform/FileDialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "shell/DocumentFormMembers.h"
#include "shell/Hourglass.h"
#include "shell/MDIMain.h"
#include "shell/MdlRegistory.h"
#include "shell/basShell.h"
#include "shell/mdlControlform.h"

#include <QFileInfo>

namespace {

const QString ExportTitle = QStringLiteral("職員名簿データの保存");

// The file the export writes to, asked for until the user settles on one; empty when cancelled.
QString chooseExportFile()
{
    platform::FileDialogRequest request;
    request.title = ExportTitle;
    request.filter = QStringLiteral("区切り記号付きテキストファイル (*.csv);;全てのファイル (*.*)");
    request.filterIndex = 0;
    request.fileName = QStringLiteral("職員名簿");
    request.folder = platform::programFolder::path();
    const auto question = [](const QString &path) {
        return QFileInfo(path).fileName() + QStringLiteral(" は既に存在します。\n上書きしますか?");
    };
    return platform::chooseSavePath(request, masterCommands::WithCsvExtension, question, ExportTitle);
}

}  // namespace

void DataMasterCommands::ExportMeiboCsv()
{
    bool split = true;
    {
        frmSaveTypeMst dialog(mdlControlform::gMainForm);
        platform::execModal(dialog);
        if (!dialog.OKClick())
            return;
        split = dialog.SepName();
    }

    const QString path = chooseExportFile();
    if (path.isEmpty())
        return;

    DataFileResult result;
    {
        Hourglass wait;
        result = basCSVFileIO::SaveMeiboCsv(path, !split);
    }
    if (!result) {
        result.show();
        return;
    }
    if (platform::MsgBox(QStringLiteral("保存したファイルを開きますか？　"), platform::vbQuestion + platform::vbYesNo,
                         ExportTitle) == platform::vbYes)
        basShell::ShellOpen(path, {}, {}, true);
}

bool DataMasterCommands::LoadSyokuMaster()
{
    return mdlMaster::LoadSyokuMaster();
}

void DataMasterCommands::InitSyokuMaster()
{
    mdlMaster::InitSyokuMaster();
}

void DataMasterCommands::SaveSyokuMaster()
{
    mdlMaster::SaveSyokuMaster();
}

void DataMasterCommands::ShowDocuMaker()
{
    ShowDocuMakerDialog(mdlControlform::gMainForm);
}

void DataMasterCommands::ShowSyokuMaster()
{
    if (!ShowSyokuMasterDialog(mdlControlform::gMainForm) || !mdlControlform::gMainForm)
        return;
    // The open window that lists job titles shows the edited list at once.
    QWidget *active = mdlControlform::gMainForm->ActiveForm();
    const QString tag = mdlControlform::FormTag(active);
    if (tag.compare(QLatin1String("SINSEI"), Qt::CaseInsensitive) == 0 ||
        tag.compare(QLatin1String("HENKOU"), Qt::CaseInsensitive) == 0)
        if (auto *window = dynamic_cast<DocumentFormMembers *>(active))
            window->InitComboList();
}

namespace masterCommands {

QString WithCsvExtension(const QString &path)
{
    const QFileInfo info(path);
    if (!info.suffix().isEmpty() || info.fileName().isEmpty())
        return path;
    return path + QStringLiteral(".csv");
}

void install()
{
    static DataMasterCommands commands;
    frameCommands::setMasters(&commands);
    MdlRegistory::SetAgentDetailsLoader(&basRegDocuMaker::LoadDocuMaker);
}

}  // namespace masterCommands
