#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Where the child windows go inside the frame's workspace. Every rule takes the workspace rectangle
// (pixels), so a test can ask it without a window.
namespace WorkspaceGeometry {

// The navigator from its stored left edge and width (pixels from the workspace's left edge): as high
// as the workspace, at least floorWidth wide and at most half the workspace (the floor when that is
// more), so a document window always has room beside it, and wholly inside the workspace. A width
// kept from a maximized navigator or from a larger screen comes back at that half.
QRect Navigator(int left, int width, const QRect &workspace, int floorWidth);

// A document window beside the navigator: from its right edge to the workspace's, as high as the
// workspace. It is never narrower than half the workspace: beside a navigator that leaves less it
// takes the right half, in front of the navigator's edge.
QRect BesideNavigator(const QRect &navigator, const QRect &workspace);

// Cascade: each window, in the order given (the front window last), steps `step` pixels right and
// down from the one before, starting at the corner again once a step would pass half the workspace.
// Each keeps its own size as far as it fits from its place; nothing is shrunk further.
QList<QRect> Cascade(const QList<QSize> &sizes, const QRect &workspace, int step);

}  // namespace WorkspaceGeometry
