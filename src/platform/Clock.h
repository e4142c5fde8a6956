#pragma once

#include <QDate>
#include <QDateTime>

// "Now" for the whole program; tests fix it so that dates derived from today are predictable.
namespace platform::clock {

QDateTime now();
QDate today();
void setFixed(const QDateTime &moment);
void reset();

// VB dates: days since 1899-12-30 with the time of day as the fraction.
double toOleDate(const QDateTime &moment);
QDateTime fromOleDate(double days);

// Fixes the clock for a scope.
class ScopedFixedClock {
public:
    explicit ScopedFixedClock(const QDateTime &moment) { setFixed(moment); }
    ~ScopedFixedClock() { reset(); }
    ScopedFixedClock(const ScopedFixedClock &) = delete;
    ScopedFixedClock &operator=(const ScopedFixedClock &) = delete;
};

}  // namespace platform::clock
