#include "shell/MDIMain.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

TEST(MDIMain, StartsTitledAndClosesCleanly)
{
    MDIMain frame;
    frame.show();
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Ostrel"));
    EXPECT_TRUE(frame.isVisible());
    QTimer::singleShot(0, &frame, &QWidget::close);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    qApp->exec();
    EXPECT_FALSE(frame.isVisible());
}
