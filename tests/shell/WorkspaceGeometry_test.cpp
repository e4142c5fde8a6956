#include "shell/WorkspaceGeometry.h"

#include <gtest/gtest.h>

namespace {

// Pixels at 15 twips each.
constexpr int px(int twips) { return (twips + 7) / 15; }
constexpr int Floor = px(2500);

// Workspaces of a maximized frame (menus, toolbars and status bar taken off) on the two screens.
const QRect Small(0, 0, 1366, 600);
const QRect Large(0, 0, 1920, 910);

}  // namespace

TEST(WorkspaceGeometry, TheNavigatorAlwaysLeavesRoomBesideIt)
{
    struct Case {
        const char *what;
        int left, width;
        QRect workspace, expected;
    };
    const Case cases[] = {
        {"the default width", 0, px(4545), Small, QRect(0, 0, 303, 600)},
        {"a stored place inside the workspace", px(300), px(6000), Large, QRect(20, 0, 400, 910)},
        {"the width saved while maximized (19200)", 0, px(19200), Small, QRect(0, 0, 683, 600)},
        {"the same on the large screen", 0, px(19200), Large, QRect(0, 0, 960, 910)},
        {"saved at the right edge of a larger screen", px(26000), px(4545), Small, QRect(1063, 0, 303, 600)},
        {"narrower than the floor", 0, px(500), Small, QRect(0, 0, Floor, 600)},
        {"a workspace narrower than twice the floor", 0, px(19200), QRect(0, 0, 300, 400), QRect(0, 0, Floor, 400)},
        {"a workspace narrower than the floor", 0, px(4545), QRect(0, 0, 120, 400), QRect(0, 0, 120, 400)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WorkspaceGeometry::Navigator(c.left, c.width, c.workspace, Floor), c.expected) << c.what;
}

TEST(WorkspaceGeometry, ADocumentBesideTheNavigatorIsNeverNarrowerThanHalfTheWorkspace)
{
    struct Case {
        const char *what;
        QRect navigator, workspace, expected;
    };
    const Case cases[] = {
        {"beside the default navigator", QRect(0, 0, 303, 600), Small, QRect(303, 0, 1063, 600)},
        {"beside a navigator moved right", QRect(20, 0, 400, 910), Large, QRect(420, 0, 1500, 910)},
        // A navigator still filling the workspace (maximized) would leave the window no width at all.
        {"beside a navigator filling the workspace", QRect(0, 0, 1366, 600), Small, QRect(683, 0, 683, 600)},
        {"beside a navigator past the right edge", QRect(1900, 0, 303, 600), Small, QRect(683, 0, 683, 600)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WorkspaceGeometry::BesideNavigator(c.navigator, c.workspace), c.expected) << c.what;
}

TEST(WorkspaceGeometry, CascadeStepsEachWindowAndKeepsItsSize)
{
    const int step = 24;
    struct Case {
        const char *what;
        QList<QSize> sizes;
        QRect workspace;
        QList<QRect> expected;
    };
    const Case cases[] = {
        {"the navigator and a document beside it",
         {QSize(303, 600), QSize(1063, 600)},
         Small,
         {QRect(0, 0, 303, 600), QRect(24, 24, 1063, 576)}},
        {"a maximized window is held to what is left from its place",
         {QSize(303, 910), QSize(1920, 910), QSize(465, 370)},
         Large,
         {QRect(0, 0, 303, 910), QRect(24, 24, 1896, 886), QRect(48, 48, 465, 370)}},
        {"past half the workspace the steps begin again at the corner",
         {QSize(100, 80), QSize(100, 80), QSize(100, 80), QSize(100, 80)},
         QRect(0, 0, 120, 100),
         {QRect(0, 0, 100, 80), QRect(24, 24, 96, 76), QRect(48, 48, 72, 52), QRect(0, 0, 100, 80)}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WorkspaceGeometry::Cascade(c.sizes, c.workspace, step), c.expected) << c.what;
}
