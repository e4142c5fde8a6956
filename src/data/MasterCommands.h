#pragma once

#include "shell/FrameCommands.h"

#include <QString>

// The frame's commands for the job-title master, the agent details and the staff-list export.
class DataMasterCommands : public frameCommands::MasterCommands {
public:
    // ファイル > エクスポート > 職員名簿データ: the name form, the file, the export, then the offer to
    // open the file.
    void ExportMeiboCsv() override;
    bool LoadSyokuMaster() override;
    void InitSyokuMaster() override;
    void SaveSyokuMaster() override;
    void ShowDocuMaker() override;
    void ShowSyokuMaster() override;
};

namespace masterCommands {

// The save chooser's answer as the file to write: ".csv" is added to a name without an extension.
QString WithCsvExtension(const QString &path);

// Installs the commands and the reading of the agent details with the settings.
void install();

}  // namespace masterCommands
