#pragma once

#include "shell/FrameCommands.h"

class frmSpread;

// The frame's commands of the special-input sheet: its window, new, open, save, save under a name,
// the options and the cell colour. A sheet is saved by writing its whole grid to the working copy
// and copying that onto the sheet file as a complete new file, so a failed save never leaves a
// cut-off sheet file behind.
class SpreadCommands : public frameCommands::SheetCommands {
public:
    void mnuViewSpread_Click() override;
    void NewSpreadFile() override;
    void OpenSpreadFile() override;
    void SaveSpreadFile() override;
    void SaveSpreadFileAs() override;
    void ShowSpreadOptions() override;
    void ChooseSpreadColor() override;
    void LoadSpreadSettings() override;
    void UnloadSpreadWindow() override;

private:
    // The question about a changed sheet, asked once the cell being typed has been stored (as the
    // quit sequence stores it), so that the typing counts as a change and is never dropped unasked.
    bool askToSaveSheet();
    // The sheet window, loaded and filled when it was not.
    frmSpread *sheetWindow();
    // The working copy as the save copies it: written from the window when it is open; else the one
    // it wrote on closing, or the table's texts when there is none. False after its message.
    bool writeWorkingCopy();
    // The path the common save chooser settles on, ".spr" added; empty when cancelled.
    QString chooseSaveFile();
};

namespace spreadCommands {

// The save-completed notice "都道府県特殊入力ファイルの保存が完了しました", unless the settings have
// switched it off.
void ShowSaveMessage();

// Installs the commands.
void install();

}  // namespace spreadCommands
