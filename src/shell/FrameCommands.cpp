#include "shell/FrameCommands.h"

#include "data/RecordSet.h"
#include "platform/Prompts.h"
#include "shell/MDIMain.h"
#include "shell/MdlMainStartup.h"
#include "shell/mdlControlform.h"

#include <QStatusBar>

namespace frameCommands {
namespace {

template <class T>
struct Slot {
    T fallback;
    T *current = nullptr;
    T &get() { return current ? *current : fallback; }
};

Slot<DataFileCommands> gData;
Slot<MasterCommands> gMasters;
Slot<LayoutFileCommands> gLayout;
Slot<PrintCommands> gPrint;
Slot<EntryCommands> gEntry;
Slot<DesignerCommands> gDesigner;
Slot<SheetCommands> gSheets;
Slot<ImportCommands> gImport;
Slot<ShellCommands> gShell;
Slot<NavigatorCommands> gNavigator;

}  // namespace

void notAvailable()
{
    if (MDIMain *frame = mdlControlform::gMainForm)
        frame->statusBar()->showMessage(QStringLiteral("この機能はまだ使用できません。"), 5000);
}

bool SheetCommands::QuerySaveSpread()
{
    if (!gSpreadChanged)
        return true;
    const int answer = platform::MsgBox(QStringLiteral("現在の都道府県特殊入力データは変更されています。保存しますか?"),
                                        platform::vbYesNoCancel + platform::vbExclamation, gAppTitle);
    if (answer == platform::vbCancel)
        return false;
    if (answer == platform::vbYes) {
        if (gSpreadHasFile)
            SaveSpreadFile();
        else
            SaveSpreadFileAs();
        return !gSpreadChanged;
    }
    return true;
}

DataFileCommands &dataFiles() { return gData.get(); }
MasterCommands &masters() { return gMasters.get(); }
LayoutFileCommands &layoutFiles() { return gLayout.get(); }
PrintCommands &print() { return gPrint.get(); }
EntryCommands &entry() { return gEntry.get(); }
DesignerCommands &designer() { return gDesigner.get(); }
SheetCommands &sheets() { return gSheets.get(); }
ImportCommands &import() { return gImport.get(); }
ShellCommands &shell() { return gShell.get(); }
NavigatorCommands &navigator() { return gNavigator.get(); }

void setDataFiles(DataFileCommands *c) { gData.current = c; }
void setMasters(MasterCommands *c) { gMasters.current = c; }
void setLayoutFiles(LayoutFileCommands *c) { gLayout.current = c; }
void setPrint(PrintCommands *c) { gPrint.current = c; }
void setEntry(EntryCommands *c) { gEntry.current = c; }
void setDesigner(DesignerCommands *c) { gDesigner.current = c; }
void setSheets(SheetCommands *c) { gSheets.current = c; }
void setImport(ImportCommands *c) { gImport.current = c; }
void setShell(ShellCommands *c) { gShell.current = c; }
void setNavigator(NavigatorCommands *c) { gNavigator.current = c; }

}  // namespace frameCommands
