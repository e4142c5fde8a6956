#pragma once

#include <QRect>

class QWidget;

// Top-level windows (the main frame, dialogs, tool windows) kept on the screen they open on.
namespace platform {

// The available area (the screen less its panels and docks) of the screen a window is on, or will
// open on: its own screen, else its parent's, else the primary screen.
QRect availableArea(const QWidget &window);

// Holds a top-level window to that area, in size and place. A window not sized yet takes the size
// it would open with first. A window frame drawn by the desktop counts as part of the window.
void fitToScreen(QWidget &window);

// A dialog not placed yet that the desktop would centre over its owner so that it covers the owner's
// menu bar is placed lower, below the bar, where it still fits on the screen; otherwise it is left to
// the desktop.
void keepOffMenuBar(QWidget &window);

// The same, and the window centred: half the free width across, a third of the free height down,
// below the menu bar of the main window that owns it where it fits there.
void centreOnScreen(QWidget &window);

}  // namespace platform
