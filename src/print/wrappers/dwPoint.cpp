/*
 * Stores doubles as whole 32-bit coordinates through one rounding helper that every setter and
 * OffsetPoint share.
 */
#include "print/wrappers/dwPoint.h"

#include <cmath>
#include <limits>

namespace {

void storeRounded(int32_t &field, double value)
{
    // Under the default rounding mode, 2.5 stores 2 and 3.5 stores 4. The range check runs on the
    // rounded value.
    const double r = std::nearbyint(value);
    if (std::isfinite(r) && r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max())
        field = int32_t(r);
}

}  // namespace

void dwPoint::setCx(double value) { storeRounded(m_x, value); }
void dwPoint::setCy(double value) { storeRounded(m_y, value); }

void dwPoint::SetPoint(double x, double y)
{
    storeRounded(m_x, x);
    storeRounded(m_y, y);
}

void dwPoint::CopyPoint(dwPoint &other) const
{
    other.m_x = m_x;
    other.m_y = m_y;
}

void dwPoint::OffsetPoint(double dx, double dy)
{
    // The sum is taken in double, so an offset past the int32 range leaves that coordinate as it
    // was instead of wrapping.
    storeRounded(m_x, double(m_x) + dx);
    storeRounded(m_y, double(m_y) + dy);
}
