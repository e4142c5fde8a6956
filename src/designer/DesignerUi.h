#pragma once

#include "designer/DesignerState.h"
#include "layout/mdlInitializeDesign.h"

#include <QString>
#include <functional>

class QLineEdit;
class frmDesign;
class ssActTlb;

// What the designer's windows share: the main frame's tools, the showing of a command's outcome, the
// active design window and the rules of the dialogs' text boxes.
namespace designerUi {

// The main frame's tools; nullptr when no main frame is loaded.
ssActTlb *tools();
// Switches tools with the toolbars' redrawing held.
void applyTools(const QList<ToolState> &states);
// Shows the outcome's messages (exclamation boxes, or stop boxes), switches its tools and, when it
// asks for it and the property window is shown, rebuilds the property window.
void showOutcome(const DesignOutcome &out);
// The font tools of the main toolbar as new objects take them ("ＭＳ 明朝" 10.5 without a frame).
mdlInitializeDesign::ToolbarFont toolbarFont();
// The active design window (gActiveDesignForm), or nullptr.
frmDesign *activeDesign();
// Rebuilds the property window when it is shown.
void refreshProperty();
// The last design window has closed: the position boxes lose the last object's values and captions,
// and no object is the reference any more.
void clearObjectTools();

// The font toolbar's colour tool gets a drop-down that shows the toolbar "色設定ツールバー" (made once).
void ensureColorToolbar();

// The text boxes of the designer's dialogs: the characters they take (Backspace and editing keys
// always pass), whether they select their whole text on focus, what Enter does (without a rule of its
// own, Enter applies the leave rule and goes on to the window's Enter button), and what leaving them
// does (false keeps the focus in the box).
struct BoxRules {
    QString allowed;  // empty: every character
    bool selectAllOnFocus = true;
    std::function<void()> onEnter;
    std::function<bool()> onLeave;
};
void setBoxRules(QLineEdit *box, BoxRules rules);

}  // namespace designerUi
