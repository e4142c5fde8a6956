#include "shell/basDeviceBits.h"

#include <QGuiApplication>
#include <QScreen>

namespace basDeviceBits {

int GetColorBits()
{
    static int cache = 0;
    if (cache < 1) {
        const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                    ? QGuiApplication::primaryScreen()
                                    : nullptr;
        cache = screen ? screen->depth() : 0;
    }
    return cache;
}

}  // namespace basDeviceBits

namespace basComboBox {

float TwipsPerPixelX()
{
    const QScreen *screen =
        qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen || screen->logicalDotsPerInchX() <= 0)
        return 0;
    return float(1440.0 / screen->logicalDotsPerInchX());
}

}  // namespace basComboBox
