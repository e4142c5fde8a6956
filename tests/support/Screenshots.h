#pragma once

// Helpers of the programs that draw the review pictures and time the windows (run by hand).

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstdio>

namespace screenshots {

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
