#include "shell/WorkspaceGeometry.h"

#include <algorithm>

namespace WorkspaceGeometry {

QRect Navigator(int left, int width, const QRect &workspace, int floorWidth)
{
    const int widest = std::max(floorWidth, workspace.width() / 2);
    const int w = std::min(std::clamp(width, floorWidth, widest), workspace.width());
    const int x = std::clamp(workspace.left() + left, workspace.left(), workspace.left() + workspace.width() - w);
    return QRect(x, workspace.top(), std::max(0, w), workspace.height());
}

QRect BesideNavigator(const QRect &navigator, const QRect &workspace)
{
    const int end = workspace.left() + workspace.width();
    const int leastWidth = workspace.width() - workspace.width() / 2;
    const int x = std::clamp(navigator.left() + navigator.width(), workspace.left(), end - leastWidth);
    return QRect(x, workspace.top(), end - x, workspace.height());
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
