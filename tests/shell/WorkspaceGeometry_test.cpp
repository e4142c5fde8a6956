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

TEST(WorkspaceGeometry, TheNavigatorKeepsItsWidthAsFarAsADocumentHasRoomBesideIt)
{
    struct Case {
        const char *what;
        int left, width;
        QRect workspace, expected;
    };
    const Case cases[] = {
        {"the default width", 0, px(4545), Small, QRect(0, 0, 303, 600)},
        {"a stored place inside the workspace", px(300), px(6000), Large, QRect(20, 0, 400, 910)},
        {"widened by the user past half the workspace", 0, 560, QRect(0, 0, 796, 560), QRect(0, 0, 560, 560)},
        {"widened until a document would have no room", 0, 700, QRect(0, 0, 796, 560), QRect(0, 0, 796 - Floor, 560)},
        {"a width from a larger screen", 0, px(19200), Small, QRect(0, 0, 1366 - Floor, 600)},
        {"the same width on the large screen", 0, px(19200), Large, QRect(0, 0, 1280, 910)},
        {"saved at the right edge of a larger screen", px(26000), px(4545), Small, QRect(1063, 0, 303, 600)},
        {"narrower than the floor", 0, px(500), Small, QRect(0, 0, Floor, 600)},
        {"a workspace narrower than twice the floor", 0, px(19200), QRect(0, 0, 300, 400), QRect(0, 0, Floor, 400)},
        {"a workspace narrower than the floor", 0, px(4545), QRect(0, 0, 120, 400), QRect(0, 0, 120, 400)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WorkspaceGeometry::Navigator(c.left, c.width, c.workspace, Floor), c.expected) << c.what;
}

// A width from the settings may come from a larger screen: held to half the workspace, it leaves a
// document beside it the other half.
TEST(WorkspaceGeometry, AStoredNavigatorWidthLeavesADocumentHalfTheWorkspace)
{
    struct Case {
        const char *what;
        int width;
        QRect workspace;
        int expected;
    };
    const Case cases[] = {
        {"the default width", px(4545), Small, px(4545)},
        {"a width from a larger screen", px(26300), Small, 683},
        {"the same width on the larger screen", px(26300), Large, 960},
        {"a width up to half the workspace is kept", 683, Small, 683},
        {"narrower than the floor", px(500), Small, Floor},
        {"a workspace narrower than twice the floor", px(4545), QRect(0, 0, 300, 400), Floor},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WorkspaceGeometry::RestoredNavigatorWidth(c.width, c.workspace, Floor), c.expected) << c.what;
}

TEST(WorkspaceGeometry, ADocumentBesideTheNavigatorIsNeverNarrowerThanTheFloor)
{
    struct Case {
        const char *what;
        QRect navigator, workspace, expected;
    };
    const Case cases[] = {
        {"beside the default navigator", QRect(0, 0, 303, 600), Small, QRect(303, 0, 1063, 600)},
        {"beside a navigator moved right", QRect(20, 0, 400, 910), Large, QRect(420, 0, 1500, 910)},
        {"beside a widened navigator", QRect(0, 0, 560, 560), QRect(0, 0, 796, 560), QRect(560, 0, 236, 560)},
        // A navigator still filling the workspace (maximized) would leave the window no width at all.
        {"beside a navigator filling the workspace", QRect(0, 0, 1366, 600), Small, QRect(1366 - Floor, 0, Floor, 600)},
        {"beside a navigator past the right edge", QRect(1900, 0, 303, 600), Small, QRect(1366 - Floor, 0, Floor, 600)},
        {"in a workspace narrower than the floor", QRect(0, 0, 120, 400), QRect(0, 0, 120, 400), QRect(0, 0, 120, 400)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WorkspaceGeometry::BesideNavigator(c.navigator, c.workspace, Floor), c.expected) << c.what;
}

// A window restored from maximized, or shown again, at the size it asked for when its contents were
// still hidden (a title bar) is given a usable one; a larger one keeps its own.
TEST(WorkspaceGeometry, AUsablePlaceIsAtLeastHalfTheWorkspaceAndInsideIt)
{
    struct Case {
        const char *what;
        QRect place, workspace, expected;
    };
    const Case cases[] = {
        {"a title bar", QRect(24, 24, 120, 70), Small, QRect(24, 24, 683, 300)},
        {"large enough already", QRect(10, 20, 900, 500), Small, QRect(10, 20, 900, 500)},
        {"grown past the right and bottom edges", QRect(1200, 500, 120, 70), Small, QRect(683, 300, 683, 300)},
        {"larger than the workspace", QRect(-40, -10, 2000, 1000), Small, QRect(0, 0, 1366, 600)},
        {"an odd workspace", QRect(0, 0, 10, 10), QRect(0, 0, 795, 561), QRect(0, 0, 398, 281)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WorkspaceGeometry::Usable(c.place, c.workspace), c.expected) << c.what;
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
