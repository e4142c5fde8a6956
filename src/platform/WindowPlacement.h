#pragma once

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

}  // namespace platform::placement
