#pragma once

#include <QEventLoop>
#include <QObject>
#include <QTimer>

namespace testsupport {

// Turns the event loop until the condition holds, or for 2000 turns at the most (a 1 ms timer needs
// one turn after it is due); returns whether it holds.
template <class F>
bool turnEventLoopUntil(F condition)
{
    QEventLoop loop;
    QTimer poll;
    int turns = 0;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition() || ++turns > 2000)
            loop.quit();
    });
    poll.start(0);
    loop.exec();
    return condition();
}

}  // namespace testsupport
