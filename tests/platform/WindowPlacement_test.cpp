#include "platform/WindowPlacement.h"

#include <QList>
#include <QRect>
#include <gtest/gtest.h>

namespace {

// Available areas (the screen less its panel) of the screens users run the program on.
const QRect Laptop(0, 0, 1366, 738);
const QRect Desktop(0, 0, 1920, 1050);
const QRect PanelAtLeftAndTop(64, 27, 1302, 741);

}  // namespace

TEST(WindowPlacement, TopLevelWindowsAreHeldToTheAvailableArea)
{
    struct Case {
        const char *what;
        QRect window, area, expected;
    };
    const Case cases[] = {
        {"a window that fits stays", QRect(100, 50, 640, 480), Laptop, QRect(100, 50, 640, 480)},
        {"the frame's 1280 x 800 on a 1366 x 768 screen", QRect(0, 0, 1280, 800), Laptop, QRect(0, 0, 1280, 738)},
        {"saved on a 1920 x 1080 screen, opened on 1366 x 768", QRect(600, 250, 1280, 800), Laptop,
         QRect(86, 0, 1280, 738)},
        {"saved larger than the whole smaller screen", QRect(-10, -10, 1920, 1050), Laptop, Laptop},
        {"left beyond the right and bottom edges", QRect(1800, 1000, 465, 370), Desktop, QRect(1455, 680, 465, 370)},
        {"the preview over the top panel", QRect(0, 0, 637, 415), PanelAtLeftAndTop, QRect(64, 27, 637, 415)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::placement::FitInto(c.window, c.area), c.expected) << c.what;
}

TEST(WindowPlacement, CentringTakesHalfTheFreeWidthAndAThirdOfTheFreeHeight)
{
    struct Case {
        const char *what;
        QSize size;
        QRect area, expected;
    };
    const Case cases[] = {
        {"the frame on a 1920 x 1080 screen", QSize(1280, 800), Desktop, QRect(320, 83, 1280, 800)},
        {"the frame on a 1366 x 768 screen", QSize(1280, 800), Laptop, QRect(43, 0, 1280, 738)},
        {"a dialog beside a panel", QSize(400, 300), PanelAtLeftAndTop, QRect(515, 174, 400, 300)},
        {"a dialog larger than the screen", QSize(1500, 900), Laptop, Laptop},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::placement::CentreIn(c.size, c.area), c.expected) << c.what;
}

// A window opened where others already are moves the shortest way to where it covers none of them,
// and stays inside the area; with no such place it covers as little of them as it can.
TEST(WindowPlacement, AWindowOpensClearOfTheWindowsAlreadyThere)
{
    const QRect workspace(0, 120, 1366, 600);
    const QRect property(1016, 120, 350, 480);
    struct Case {
        const char *what;
        QRect window;
        QList<QRect> taken;
        QRect area, expected;
    };
    const Case cases[] = {
        {"nothing there: where asked", QRect(1166, 120, 200, 120), {}, workspace, QRect(1166, 120, 200, 120)},
        {"clear already: where asked", QRect(100, 120, 200, 120), {property}, workspace, QRect(100, 120, 200, 120)},
        {"the move bar at the property window's place goes left of it", QRect(1166, 120, 200, 120), {property},
         workspace, QRect(816, 120, 200, 120)},
        {"the property window at the move bar's place goes below it", property, {QRect(1166, 120, 200, 120)},
         workspace, QRect(1016, 240, 350, 480)},
        {"below where that is nearer", QRect(1166, 120, 200, 120), {QRect(900, 100, 466, 60)}, workspace,
         QRect(1166, 160, 200, 120)},
        {"past two windows side by side, as high as the area", QRect(1166, 120, 200, 120),
         {QRect(1016, 120, 350, 600), QRect(700, 120, 316, 600)}, workspace, QRect(500, 120, 200, 120)},
        {"no room anywhere: covering the least", QRect(0, 0, 300, 300), {QRect(0, 0, 400, 400), QRect(400, 0, 200, 100)},
         QRect(0, 0, 600, 400), QRect(300, 100, 300, 300)},
        {"held to the area first", QRect(1300, 700, 200, 120), {}, workspace, QRect(1166, 600, 200, 120)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::placement::ClearOf(c.window, c.taken, c.area), c.expected) << c.what;
}
