#pragma once

#include <QList>
#include <QMargins>
#include <QRect>

class QAbstractButton;
class QMainWindow;
class QWidget;

// Windows of their own that are not dialogs: code tables, tool bars, the property window, the print
// preview. Where no window manager draws them a frame, the keyboard may be their only way to be
// closed, and they must not keep it once they have done what was asked.
namespace platform {

// Escape closes the window, as it cancels a dialog. Closed while it had the keyboard, the window
// hands it back to the window that owns it.
void closeOnEscape(QWidget *window);

// Shows a tool window in front with the keyboard, as the command that opens it does: also where no
// window manager hands a new window the keyboard, Escape then closes it at once.
void showWithKeyboard(QWidget *window);

// Where a tool window of the outer size first opens: beside anchor (the window it serves) inside the
// workspace, else beside its left edge, else over its right edge; whole inside the workspace, so off
// the frame's menus and toolbars, and on the screen; and clear of the tool windows already open
// (taken, their outer places) wherever the workspace has room for that.
QRect firstToolPlace(const QSize &outer, const QRect &anchor, const QRect &workspace, const QRect &screen,
                     const QList<QRect> &taken = {});

// The outer places of the tool windows of owner that are shown, other than except.
QList<QRect> openToolPlaces(const QWidget *owner, const QWidget *except);

// Moves a tool window not placed yet to its first place beside anchor, inside the workspace of
// frame (its central widget), clear of the frame's other tool windows. The frame the desktop draws
// round it is reckoned in.
void placeBeside(QWidget &window, const QWidget *anchor, const QWidget *frame);

// The frame a desktop draws round a tool window, before the window is shown and can tell.
inline constexpr QMargins toolFrameGuess{4, 28, 4, 4};

// Gives the keyboard to a control of another window (after a tool window has acted on it): its
// window becomes the active one and the control takes the focus.
void returnFocus(QWidget *control);

// The frame's menus answer their letters from its tool windows too; woken there, the menu bar takes
// the frame's place for the keyboard while the frame is not active, and the frame, active again (a
// tool window closed), would give the keyboard to the menu bar, where arrows, Tab and typing do
// nothing. This gives it to the frame's control that last had it instead; so too when the menu bar
// lets the keyboard go (Escape, Alt) and the control it took it from has gone meanwhile: then the
// nearest container of that control that takes the keyboard gets it.
void keepKeyboardOffMenuBar(QMainWindow &frame);
// The control of the frame the menu bar gives the keyboard back to when it lets it go (the control
// it took it from, or that control's nearest container still there); null where there is none.
QWidget *keyboardAfterMenuBar(QMainWindow &frame);

// While the frame's menu bar has the keyboard (Alt woke it, or Escape closed the menu it opened), the
// title it stands on is lit as it is with its menu open, as on Windows: some styles light it only
// while the menu is open, and the keyboard would be in the menu bar with nothing to show where.
void markMenuBarKeyboard(QMainWindow &frame);

// A button of a window that names no button for Return (a tool window, a document window): reached
// with Tab, Return presses it, as Space does.
void pressWithReturn(QAbstractButton *button);
// The same for every push button of a window whose Return moves between its boxes (a dialog that
// names no default button).
void pressEveryButtonWithReturn(QWidget *window);

}  // namespace platform
