#include "shell/WorkspaceGeometry.h"

#include "platform/WindowPlacement.h"

#include <algorithm>

namespace WorkspaceGeometry {

QRect Navigator(int left, int width, const QRect &workspace, int leastWidth)
{
    const int widest = std::max(leastWidth, workspace.width() - leastWidth);
    const int w = std::min(std::clamp(width, leastWidth, widest), workspace.width());
    const int x = std::clamp(workspace.left() + left, workspace.left(), workspace.left() + workspace.width() - w);
    return QRect(x, workspace.top(), std::max(0, w), workspace.height());
}

int RestoredNavigatorWidth(int width, const QRect &workspace, int leastWidth)
{
    return std::max(leastWidth, std::min(width, workspace.width() / 2));
}

QRect BesideNavigator(const QRect &navigator, const QRect &workspace, int leastWidth)
{
    const int end = workspace.left() + workspace.width();
    const int leastRoom = std::min(leastWidth, workspace.width());
    const int x = std::clamp(navigator.left() + navigator.width(), workspace.left(), end - leastRoom);
    return QRect(x, workspace.top(), end - x, workspace.height());
}

QRect Usable(const QRect &place, const QRect &workspace)
{
    const QSize half(workspace.width() - workspace.width() / 2, workspace.height() - workspace.height() / 2);
    return platform::placement::FitInto(QRect(place.topLeft(), place.size().expandedTo(half)), workspace);
}

QList<QRect> Cascade(const QList<QSize> &sizes, const QRect &workspace, int step)
{
    step = std::max(1, step);
    const int places = std::max(1, std::min(workspace.width(), workspace.height()) / 2 / step + 1);
    QList<QRect> rects;
    for (int i = 0; i < sizes.size(); ++i) {
        const int offset = (i % places) * step;
        const int x = workspace.left() + offset;
        const int y = workspace.top() + offset;
        const int w = std::clamp(sizes[i].width(), 0, std::max(0, workspace.width() - offset));
        const int h = std::clamp(sizes[i].height(), 0, std::max(0, workspace.height() - offset));
        rects << QRect(x, y, w, h);
    }
    return rects;
}

}  // namespace WorkspaceGeometry
