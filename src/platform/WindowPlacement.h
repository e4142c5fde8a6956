#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Where a window goes inside a rectangle: a screen's available area for top-level windows, the
// frame's workspace for its child windows. The rules take the rectangle as input, so they hold the
// same with or without a window behind them.
namespace platform::placement {

// The window held to the area: no wider or higher than the area, and moved no further than needed
// to lie wholly inside it. A window saved on a larger screen comes back whole on a smaller one.
QRect FitInto(const QRect &window, const QRect &area);

// A window of the given size, held to the area, half the free width from the area's left and a
// third of the free height from its top.
QRect CentreIn(const QSize &size, const QRect &area);

// The window, held to the area, moved the shortest way to where it covers none of the windows
// already there (taken): beside one of them or above or below it. Where the area holds no such
// place, it goes where it covers the least of them. Without a window manager to move them, two
// windows opened at one place would stay there.
QRect ClearOf(const QRect &window, const QList<QRect> &taken, const QRect &area);

}  // namespace platform::placement
