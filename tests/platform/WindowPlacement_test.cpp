#include "platform/WindowPlacement.h"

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
