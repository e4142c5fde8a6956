#pragma once

#include <QCoreApplication>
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

// Lets events come until the condition holds, the thread asleep while none is pending: for work done
// on another thread whose end is posted as an event. There is no limit of turns or time, so a machine
// under load only makes it slower; the event that makes the condition hold must come.
template <class F>
void processEventsUntil(F condition)
{
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace testsupport
