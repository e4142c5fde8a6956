#pragma once

#include "layout/DesignFileResult.h"
#include "shell/FrameCommands.h"

#include <functional>

// The main frame's commands on layout files (menu 書式ファイル): open by dialog or from the recent
// list, the default layout, overwrite, save-as; and the loading of the layout a data file brings.
class LayoutFileCommandSet : public frameCommands::LayoutFileCommands {
public:
    void OpenStyleFile() override;
    void OpenRecentStyle(int n) override;
    void OpenDefaultStyle() override;
    void mnuStyleOverWrite_Click() override;
    void mnuStyleSave_Click() override;
    void LoadStyleFile(const QString &path) override;
    QString ResolveStyleFile() override;

    // Reads the program folder's Default.stn (as version 8.1), which becomes the default layout file.
    bool LoadFallbackStyle();
    // Puts path at the top of the recent-layout list.
    void PushRecentStyle(const QString &path);
    // The notice that the data file remembers the layout, once, as configured.
    void ShowStyleTips();

private:
    // Writes the layout to path; on success it counts as saved (then written runs) and the notice is
    // shown; a failure is shown and changes nothing.
    bool WriteStyleFile(const QString &path, const std::function<void()> &written);
    // Reads path by its probe's code; on success the opening steps, else the reader's error.
    void ReadAndOpen(const QString &path, int code, bool addWindowListEntry);
    // After a layout command read path: it is in use, named by the document, and the navigator
    // lists its sheets.
    void Opened(const QString &path, bool addWindowListEntry);
};

// The program folder's own layout, which is never overwritten.
QString ProgramDefaultStyleFile();
bool IsProgramDefaultStyleFile(const QString &path);

// Shows the failure of a layout-file reader or writer.
void ShowDesignFileError(const DesignFileResult &result);

// Makes these the main frame's layout-file commands.
void installLayoutFileCommands();
