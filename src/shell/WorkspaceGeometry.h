#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Where the child windows go inside the frame's workspace. Every rule takes the workspace rectangle
// (pixels), so a test can ask it without a window.
namespace WorkspaceGeometry {

// The navigator from its stored left edge and width (pixels from the workspace's left edge): as high
// as the workspace and wholly inside it, at least leastWidth wide, and narrowed only as far as leaves
// leastWidth beside it for a document. The width the user gave it is kept wherever that room is left.
QRect Navigator(int left, int width, const QRect &workspace, int leastWidth);

// The width a navigator restored from the settings opens with: the stored width, held to half the
// workspace so that a document beside it keeps the other half (a width stored on a larger screen
// would leave it a sliver), and never below leastWidth. A width the user gives it in this run is
// not held so.
int RestoredNavigatorWidth(int width, const QRect &workspace, int leastWidth);

// A document window beside the navigator: from its right edge to the workspace's, as high as the
// workspace. It is never narrower than leastWidth: beside a navigator that leaves less it takes the
// workspace's right end, in front of the navigator's edge.
QRect BesideNavigator(const QRect &navigator, const QRect &workspace, int leastWidth);

// A window's place made usable: at least half the workspace wide and high, no larger than the
// workspace, and moved only as far as it takes to lie wholly inside it.
QRect Usable(const QRect &place, const QRect &workspace);

// Cascade: each window, in the order given (the front window last), steps `step` pixels right and
// down from the one before, starting at the corner again once a step would pass half the workspace.
// Each keeps the size given as far as it fits from its place; nothing is shrunk further.
QList<QRect> Cascade(const QList<QSize> &sizes, const QRect &workspace, int step);

}  // namespace WorkspaceGeometry
