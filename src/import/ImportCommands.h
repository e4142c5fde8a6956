#pragma once

#include "import/HyotenTable.h"
#include "shell/FrameCommands.h"

// The frame's commands of the sibling import: ファイル > Brambelデータの読込, and the score tables at
// start-up.
class ImportFrameCommands : public frameCommands::ImportCommands {
public:
    // Chooses a sibling data file, converts it into a temporary file, reads it and lets the user pick
    // the items to take over. closeDocuments closes the document windows (without asking) and shows
    // the navigator before the choice. The temporary file is gone afterwards, whatever happened.
    void mnuFileLoadQdt_Click(bool closeDocuments) override;
    void InitYTables() override;
    // Loads the evaluation tables of the current method; a missing or damaged file is reported.
    bool LoadHyotenTable() override;
};

namespace importCommands {

// Reports a table load that failed: that W cannot be computed (an exclamation box), or the error.
void ShowHyotenLoadResult(const mdlDataFileIOBasic::HyotenLoadResult &result);

// The message a failed read of the converted file gets, and its title.
QString ReadFailureMessage();
QString ReadFailureTitle();

// Installs the commands and the converter.
void install();

}  // namespace importCommands
