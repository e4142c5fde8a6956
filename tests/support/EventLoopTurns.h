#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <source_location>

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
// on another thread whose end is posted as an event. A machine under load only makes it slower; the
// limit is there so that an event that never comes fails the test at the caller's line instead of
// hanging the whole program until the test runner gives up. Returns whether the condition holds.
template <class F>
bool processEventsUntil(F condition, std::chrono::milliseconds limit = std::chrono::seconds(30),
                        std::source_location where = std::source_location::current())
{
    const QDeadlineTimer deadline(limit);
    // Waiting for more events sleeps until one comes: this one comes at the deadline (again, should
    // a coarse timer come a little early).
    QTimer wake;
    wake.setSingleShot(true);
    while (!condition()) {
        if (deadline.hasExpired()) {
            ADD_FAILURE_AT(where.file_name(), int(where.line()))
                << "the awaited condition did not come within " << limit.count() << " ms";
            return false;
        }
        if (!wake.isActive())
            wake.start(int(std::max<qint64>(1, deadline.remainingTime())));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace testsupport
