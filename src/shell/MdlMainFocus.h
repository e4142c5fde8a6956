#pragma once

#include <Qt>

class QEvent;
class QWidget;

// Focus and selection helpers of the entry fields (the window half of MdlMain).
namespace MdlMain {

// A key-down helper for entry fields: Enter or Down without Shift, Ctrl or Alt moves on as Tab
// does, Up without a modifier moves back as Shift+Tab does. In both cases keyCode becomes 0 and the
// events the move raised (focus changes) are processed before it returns. Any other key is left alone.
void MoveFocusByKey(int &keyCode, Qt::KeyboardModifiers shift);

// Selects the whole text of a line edit, a combo box's editor or a text area; other controls and
// nullptr are left alone.
void SelectAllText(QWidget *control);

// The focus was lent to a menu (the menu bar that Alt or F10 wakes, or a popup) and is given back
// as it was: the control it left has not been left.
bool LentToMenu(Qt::FocusReason reason);

// Given every focus event of a control that selects its text when it gets the focus: true when
// the focus comes back from another window (a message box, a dialog) that took it from this
// control. The control is then as the user left it; selecting its text would let the next key
// replace what was typed. Menus and popup lists in between change nothing.
bool FocusCameBack(QWidget *control, const QEvent *event);

// Given every focus event of a control (FocusIn and FocusOut at least): selects its whole text when
// it gets the focus, except when the focus comes back from a menu it was lent to or from another
// window (the control is then as the user left it). True when the focus came so and was selected.
// later: the selection is made once the events pending are done, so that the mouse click that gave
// the focus does not put the caret over it.
bool SelectOnFocus(QWidget *control, const QEvent *event, bool later = false);

}  // namespace MdlMain
