#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The commands that the main frame's dispatcher, start-up and shutdown reach in other subsystems. Each
// subsystem installs its own implementation; until it does, the default of each command does nothing
// but say in the main frame's status bar that the command is not available yet.
namespace frameCommands {

// Writes the "not available yet" notice into the main frame's status bar.
void notAvailable();

// Company data files, masters and agent details.
class DataFileCommands {
public:
    virtual ~DataFileCommands() = default;
    virtual void NewDataFile() { notAvailable(); }
    // With a path: open that file; with an empty path: let the user choose one.
    virtual void mnuFileOpen_Click(const QString &path, const QString &second) { notAvailable(); }
    virtual void mnuFileOverWrite_Click() { notAvailable(); }
    virtual void SaveDataFileAs() { notAvailable(); }
    virtual void OpenRecentFile(int n) { notAvailable(); }
    // The next free new-file name.
    virtual QString GetNewFileName() { return QString(); }
    virtual void ShowCopyOldDataFile() {}
};

// The job-title master, the agent details and the staff-list export, beside the data-file commands.
class MasterCommands {
public:
    virtual ~MasterCommands() = default;
    virtual void ExportMeiboCsv() { notAvailable(); }
    virtual bool LoadSyokuMaster() { return true; }
    virtual void InitSyokuMaster() {}
    virtual void SaveSyokuMaster() {}
    virtual void ShowDocuMaker() { notAvailable(); }
    virtual void ShowSyokuMaster() { notAvailable(); }
};

// Layout files.
class LayoutFileCommands {
public:
    virtual ~LayoutFileCommands() = default;
    virtual void OpenStyleFile() { notAvailable(); }
    virtual void mnuStyleOverWrite_Click() { notAvailable(); }
    virtual void mnuStyleSave_Click() { notAvailable(); }
    virtual void OpenDefaultStyle() { notAvailable(); }
    virtual void OpenRecentStyle(int n) { notAvailable(); }
    // The layout a data file brings: the file at path (the default layout file when empty), falling
    // back on the program's Default.stn and then on the generated default sheets.
    virtual void LoadStyleFile(const QString &path) {}
    // The layout file the current company record names, looked for where it may have moved.
    virtual QString ResolveStyleFile() { return QString(); }
};

// Printing, preview and the submission destinations.
class PrintCommands {
public:
    virtual ~PrintCommands() = default;
    virtual void mnuFilePrint_Click() { notAvailable(); }
    virtual void mnuFilePreview_Click() { notAvailable(); }
    virtual void ShowTeiList() { notAvailable(); }
    // Hands the collate choice of the print dialog to the print-status window.
    virtual void SetCollateFlag(bool collate) {}
    // Copies the print dialog's choices to the printer.
    virtual void ApplyPrintDialogSettings() {}
};

// Company profile entry.
class EntryCommands {
public:
    virtual ~EntryCommands() = default;
    virtual void ShowKihon() { notAvailable(); }
    // The addressee and permit dialog; editAccess false shows it locked.
    virtual void ShowKihonKyokaInfo(bool editAccess) { notAvailable(); }
};

// Layout designer commands of the main frame.
class DesignerCommands {
public:
    virtual ~DesignerCommands() = default;
    virtual void mnuAlignLeft_Click() { notAvailable(); }
    virtual void mnuAlignRight_Click() { notAvailable(); }
    virtual void mnuAlignTop_Click() { notAvailable(); }
    virtual void mnuAlignBottom_Click() { notAvailable(); }
    virtual void mnuAlignHeight_Click() { notAvailable(); }
    virtual void mnuAlignWidth_Click() { notAvailable(); }
    virtual void mnuOrderBringToFront_Click() { notAvailable(); }
    virtual void mnuOrderSendToBack_Click() { notAvailable(); }
    virtual void ShowSelectedSheetDesign() { notAvailable(); }
    // Opens (or activates) the design window of a sheet.
    virtual void ShowDesignForm(const QString &sheetName) { notAvailable(); }
    // Whether a design window of that sheet (name compared ignoring case) is open.
    virtual bool IsDesignWindowOpen(const QString &sheetName) { return false; }
    // A sheet was renamed: its open design window takes the new name as tag and caption.
    virtual void SheetRenamed(const QString &oldName, const QString &newName) {}
    virtual void ShowPictureProperty() { notAvailable(); }
    virtual void SelectBackPicture() { notAvailable(); }
    virtual void mnuFormatLockControl_Click() { notAvailable(); }
    virtual void ApplyFontName(const QString &name) {}
    virtual void ApplyFontSize(const QString &size) {}
    // A position box (IDM_MNUCTRLX … IDM_MNUCTRLH) confirmed with a number of centimetres: applies it to
    // the selection and shows the applied value in the box; false (after its own message) puts the
    // box's previous text back.
    virtual bool CommitPositionBox(const QString &toolId, double centimetres)
    {
        notAvailable();
        return false;
    }
    virtual void ApplyFontBold() { notAvailable(); }
    virtual void ApplyFontItalic() { notAvailable(); }
    virtual void ApplyFontUnderline() { notAvailable(); }
    virtual void ShowFukusha() { notAvailable(); }
    virtual void ShowMoveBar() { notAvailable(); }
    virtual void CloseMoveBar() {}
    virtual void ShowTip() {}
    // Shows the property window and rebuilds its rows.
    virtual void ShowPropertyWindow() { notAvailable(); }
    virtual void UnloadPropertyWindow() {}
};

// Prefecture special-input sheets.
class SheetCommands {
public:
    virtual ~SheetCommands() = default;
    virtual void mnuViewSpread_Click() { notAvailable(); }
    virtual void NewSpreadFile() { notAvailable(); }
    virtual void OpenSpreadFile() { notAvailable(); }
    virtual void SaveSpreadFile() { notAvailable(); }
    virtual void SaveSpreadFileAs() { notAvailable(); }
    virtual void ShowSpreadOptions() { notAvailable(); }
    virtual void ChooseSpreadColor() { notAvailable(); }
    virtual void LoadSpreadSettings() {}
    // Unloads the sheet window when it is open.
    virtual void UnloadSpreadWindow() {}

    // The question before a changed sheet is dropped (new, open, shutdown): nothing when the sheet is
    // unchanged; Yes saves it (over its file, or under a name asked for). True to go on: unchanged, No,
    // or saved; false after Cancel or a save that left the sheet changed.
    bool QuerySaveSpread();
};

// Sibling data import and review scores.
class ImportCommands {
public:
    virtual ~ImportCommands() = default;
    virtual void mnuFileLoadQdt_Click(bool closeDocuments) { notAvailable(); }
    virtual void InitYTables() {}
    virtual bool LoadHyotenTable() { return true; }
};

// Shell windows built apart from the frame: the options dialog.
class ShellCommands {
public:
    virtual ~ShellCommands() = default;
    virtual void ShowOptionsDialog() { notAvailable(); }
};

// The document navigator (caption "メニュー", tag "MENU").
class NavigatorCommands {
public:
    virtual ~NavigatorCommands() = default;
    // The navigator window, or nullptr when it is not loaded.
    virtual QWidget *window() { return nullptr; }
    // Loads the navigator when it is not loaded, and shows it.
    virtual void Show() {}
    // Switches to the document tab and returns the 1-based position of the selected document node (0: none).
    virtual int SelectedDocumentPosition() { return 0; }
    // The 1-based position of the selected sheet node (0: none).
    virtual int SelectedSheetPosition() { return 0; }
    // The texts of the sheet list's nodes, in order.
    virtual QStringList SheetNodeTexts() { return {}; }
    // Asks the navigator to close (it closes the document windows first); false when it stayed open.
    virtual bool Close() { return true; }
    // Selects the node of a document (DocumentIndex 0-9; 10 and above change nothing).
    virtual void SyncDataList(int documentIndex) {}
    // Selects the sheet node named so (ignoring case) and makes it the current sheet.
    virtual void SyncList(const QString &sheetName) {}
    // Selects the sheet node at a 1-based position and handles it as a click.
    virtual void SetPrintNode(int position) {}
    // 0 while the document tab is shown, 1 on the sheet tab.
    virtual int ActivTabNo() { return 0; }
    // Rebuilds the sheet list.
    virtual void UpdateList() {}
    // Rebuilds the document list, then the sheet list.
    virtual void InitlstSheet() {}
    // Starts renaming the selected sheet node in place.
    virtual void StartRenameSelectedSheet() {}
};

DataFileCommands &dataFiles();
MasterCommands &masters();
LayoutFileCommands &layoutFiles();
PrintCommands &print();
EntryCommands &entry();
DesignerCommands &designer();
SheetCommands &sheets();
ImportCommands &import();
ShellCommands &shell();
NavigatorCommands &navigator();

// Each subsystem installs its implementation (nullptr puts the default back); the caller keeps
// ownership.
void setDataFiles(DataFileCommands *c);
void setMasters(MasterCommands *c);
void setLayoutFiles(LayoutFileCommands *c);
void setPrint(PrintCommands *c);
void setEntry(EntryCommands *c);
void setDesigner(DesignerCommands *c);
void setSheets(SheetCommands *c);
void setImport(ImportCommands *c);
void setShell(ShellCommands *c);
void setNavigator(NavigatorCommands *c);

// Installs every subsystem's commands and document windows; called once before the main frame loads.
void installSubsystems();

}  // namespace frameCommands
