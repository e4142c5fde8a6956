#include "platform/WindowPlacement.h"

#include <algorithm>

namespace platform::placement {

QRect FitInto(const QRect &window, const QRect &area)
{
    const int w = std::clamp(window.width(), 0, std::max(0, area.width()));
    const int h = std::clamp(window.height(), 0, std::max(0, area.height()));
    const int x = std::clamp(window.x(), area.left(), area.left() + area.width() - w);
    const int y = std::clamp(window.y(), area.top(), area.top() + area.height() - h);
    return QRect(x, y, w, h);
}

QRect CentreIn(const QSize &size, const QRect &area)
{
    const int w = std::clamp(size.width(), 0, std::max(0, area.width()));
    const int h = std::clamp(size.height(), 0, std::max(0, area.height()));
    return QRect(area.left() + (area.width() - w) / 2, area.top() + (area.height() - h) / 3, w, h);
}

}  // namespace platform::placement
