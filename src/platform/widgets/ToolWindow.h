#pragma once

class QWidget;

// Windows of their own that are not dialogs: code tables, tool bars, the property window, the print
// preview. Where no window manager draws them a frame, the keyboard may be their only way to be
// closed, and they must not keep it once they have done what was asked.
namespace platform {

// Escape closes the window, as it cancels a dialog. Closed while it had the keyboard, the window
// hands it back to the window that owns it.
void closeOnEscape(QWidget *window);

// Gives the keyboard to a control of another window (after a tool window has acted on it): its
// window becomes the active one and the control takes the focus.
void returnFocus(QWidget *control);

}  // namespace platform
