#include "platform/Clock.h"

#include <cmath>
#include <optional>

namespace platform::clock {

namespace {

std::optional<QDateTime> &fixedMoment()
{
    static std::optional<QDateTime> moment;
    return moment;
}

const QDate kOleEpoch(1899, 12, 30);

}  // namespace

QDateTime now()
{
    return fixedMoment() ? *fixedMoment() : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

void setFixed(const QDateTime &moment)
{
    fixedMoment() = moment;
}

void reset()
{
    fixedMoment().reset();
}

double toOleDate(const QDateTime &moment)
{
    const double days = double(kOleEpoch.daysTo(moment.date()));
    const double fraction = moment.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the fraction counts away from zero.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime fromOleDate(double days)
{
    if (!std::isfinite(days) || std::fabs(days) > 3e6)
        return QDateTime();
    const double whole = std::trunc(days);
    const double fraction = std::fabs(days - whole);
    QDate date = kOleEpoch.addDays(qint64(whole));
    int msecs = int(std::llround(fraction * 86400000.0));
    if (msecs >= 86400000) {
        date = date.addDays(1);
        msecs -= 86400000;
    }
    // The fraction is the time on the clock, not time elapsed since midnight: on a day when summer
    // time begins or ends the two differ.
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(msecs));
}

}  // namespace platform::clock
