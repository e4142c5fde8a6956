#pragma once

// Helpers of the programs that draw the review pictures and time the windows (run by hand).

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QTemporaryFile>
#include <QWidget>
#include <cstdio>

namespace screenshots {

// The offscreen platform with a 1920 × 1080 screen, as on a desktop: the platform's own screen is
// smaller than the pictures' 1280 × 800 frame, and windows are held to their screen. Call before the
// application is made.
inline void useOffscreenDesktop()
{
    static QTemporaryFile config;
    if (config.open()) {
        config.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080,
                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        config.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

// Draws the widget as it stands (after the pending events) into a PNG file and says so.
inline bool save(QWidget &w, const QString &path)
{
    QCoreApplication::processEvents();
    const bool ok = w.grab().toImage().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// Notes when a window has painted itself for the first time.
class FirstPaint : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace screenshots
