#pragma once

#include <QString>

class ssActTlb;

namespace platform {
class SpreadGrid;
}  // namespace platform

// Menu modes: which commands can be used depends on what the main frame shows. One mode is current;
// each tool's tag holds its ToolModeMask, and a tool is enabled when mask AND mode is not 0.
enum MenuMode : int {
    MenuModeNoDocument = 1,
    MenuModeNavigatorData = 2,
    MenuModeNavigatorDesign = 4,
    MenuModeEntry = 8,
    MenuModeDesigner = 16,
    MenuModeSpread = 32,
};

namespace basMenuStatus {

// Stores every tool's mask of the tool table in its tag.
void InitToolModes(ssActTlb &tools);
// Enables the tools whose mask shares a bit with mode, disables all others (a tool without a mask
// included); modes 1, 2 and 32 close the move bar.
void SetMenuMode(ssActTlb &tools, int mode);
// Edit menu, cut, copy, delete := flag; paste := flag and the clipboard holds text. On, paste goes on
// following the clipboard (FollowClipboard) until the tools are turned off or the menu mode changes.
void EnableEditTools(ssActTlb &tools, bool flag);
// Paste := the clipboard holds text, now and whenever the clipboard changes (another program copies,
// or takes its text away as it quits), until EnableEditTools(false) or SetMenuMode.
void FollowClipboard(ssActTlb &tools);
// The clipboard changed: paste follows it where FollowClipboard put it.
void ClipboardChanged(ssActTlb &tools);
// Undo (元に戻す) follows a grid that has just taken the keyboard (or kept it as its window came to
// the front): on while the grid offers a step back of cells changed at rest and no cell is being
// edited, off once the grid loses the keyboard or a menu mode is set. Undo reaches the grid as its key.
void FollowGridUndo(platform::SpreadGrid &grid);
bool ToolExists(const ssActTlb *tools, const QString &key);
bool ToolExists(const ssActTlb *tools, int key);

// The same on the main frame's tools (nothing when it is not loaded); the frame's status bar says
// what the mode leaves off where the user would look for it in vain.
void SetMenuMode(int mode);
void EnableEditTools(bool flag);
void AddWindowListItem(const QString &caption);
void RemoveWindowListItem(const QString &caption);
// The mode set last.
int CurrentMenuMode();

}  // namespace basMenuStatus
