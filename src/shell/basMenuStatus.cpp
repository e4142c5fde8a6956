#include "shell/basMenuStatus.h"

#include "shell/FrameCommands.h"
#include "shell/MDIMain.h"
#include "shell/MdlMainStartup.h"
#include "shell/mdlControlform.h"
#include "shell/ssActTlb.h"
#include "platform/grid/BlockText.h"
#include "platform/widgets/grid/SpreadGrid.h"

#include <QPointer>


namespace basMenuStatus {
namespace {

int gCurrentMode = MenuModeNoDocument;
// Whether the frame's paste stands for the text clipboard now: the edit tools were turned on for the
// control that has the keyboard, and neither turned off nor reset by a menu mode since.
bool gPasteFollowsClipboard = false;
// The grid undo follows (FollowGridUndo), until it loses the keyboard or a menu mode is set.
QPointer<platform::SpreadGrid> gUndoGrid;
const QString kUndoTool = QStringLiteral("IDM_MNUEDITUNDO");

void showGridUndo()
{
    ssActTlb *tools = mdlControlform::MainTools();
    if (!tools)
        return;
    const platform::SpreadGrid *grid = gUndoGrid;
    tools->setEnabled(kUndoTool, grid && !grid->editMode() && grid->canUndo());
}

}  // namespace

void InitToolModes(ssActTlb &tools)
{
    for (const mdlTools::ToolDef &def : mdlTools::tools())
        if (tools.exists(def.id))
            tools.setTag(def.id, def.mask);
}

void SetMenuMode(ssActTlb &tools, int mode)
{
    gCurrentMode = mode;
    gPasteFollowsClipboard = false;
    gUndoGrid = nullptr;
    for (const QString &id : tools.ids()) {
        const int mask = tools.tag(id);
        tools.setEnabled(id, mask != mdlTools::NoMask && (mask & mode) != 0);
    }
    if ((mode == MenuModeNoDocument || mode == MenuModeNavigatorData || mode == MenuModeSpread) && gMoveBarShow)
        frameCommands::designer().CloseMoveBar();
}

void EnableEditTools(ssActTlb &tools, bool flag)
{
    for (const char *id : {"IDM_MNUEDIT", "IDM_MNUEDITCUT", "IDM_MNUEDITCOPY", "IDM_MNUEDITDEL"})
        tools.setEnabled(QString::fromLatin1(id), flag);
    if (flag) {
        FollowClipboard(tools);
    } else {
        gPasteFollowsClipboard = false;
        tools.setEnabled(QStringLiteral("IDM_MNUEDITPASTE"), false);
    }
}

void FollowClipboard(ssActTlb &tools)
{
    gPasteFollowsClipboard = true;
    tools.setEnabled(QStringLiteral("IDM_MNUEDITPASTE"), platform::grid::clipboardHasText());
}

void ClipboardChanged(ssActTlb &tools)
{
    if (gPasteFollowsClipboard)
        tools.setEnabled(QStringLiteral("IDM_MNUEDITPASTE"), platform::grid::clipboardHasText());
}

void FollowGridUndo(platform::SpreadGrid &grid)
{
    const char *watched = "undoFollowed";
    if (!grid.property(watched).toBool()) {
        grid.setProperty(watched, true);
        platform::SpreadGrid *g = &grid;
        const auto follow = [g] {
            if (gUndoGrid == g)
                showGridUndo();
        };
        QObject::connect(g, &platform::SpreadGrid::undoAvailable, g, follow);
        QObject::connect(g, &platform::SpreadGrid::editModeChanged, g, follow);
        QObject::connect(g, &platform::SpreadGrid::focusLost, g, [g] {
            if (gUndoGrid != g)
                return;
            gUndoGrid = nullptr;
            showGridUndo();
        });
    }
    gUndoGrid = &grid;
    showGridUndo();
}

bool ToolExists(const ssActTlb *tools, const QString &key) { return tools && tools->exists(key); }

bool ToolExists(const ssActTlb *tools, int key) { return tools && key > 0 && key <= tools->ids().size(); }

void SetMenuMode(int mode)
{
    if (ssActTlb *tools = mdlControlform::MainTools()) {
        SetMenuMode(*tools, mode);
        mdlControlform::gMainForm->ShowModeHint(mode);
    } else {
        gCurrentMode = mode;
    }
}

void EnableEditTools(bool flag)
{
    if (ssActTlb *tools = mdlControlform::MainTools())
        EnableEditTools(*tools, flag);
}

void AddWindowListItem(const QString &caption)
{
    if (ssActTlb *tools = mdlControlform::MainTools()) {
        tools->addWindowListItem(caption);
        mdlControlform::gMainForm->TickActiveWindow();
    }
}

void RemoveWindowListItem(const QString &caption)
{
    if (ssActTlb *tools = mdlControlform::MainTools())
        tools->removeTool(caption);
}

int CurrentMenuMode() { return gCurrentMode; }

}  // namespace basMenuStatus
