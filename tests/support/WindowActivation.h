#pragma once

#include "support/EventLoopTurns.h"

#include <QApplication>
#include <QWidget>

namespace testsupport {

// Makes the window the active one, as a click on it does or a window over it that closes, and turns
// the event loop until the focus events have come; returns whether it is active.
inline bool activateWindow(QWidget *window)
{
    window->activateWindow();
    return turnEventLoopUntil([window] { return QApplication::activeWindow() == window; });
}

}  // namespace testsupport
