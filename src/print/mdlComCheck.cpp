#include "print/mdlComCheck.h"

#include <cmath>

namespace mdlComCheck {

double NormalizeDegrees(double angle)
{
    if (!std::isfinite(angle))
        return 0;
    // Far-out values are brought near first so the loop below stays short.
    if (std::abs(angle) > 1e6)
        angle = std::fmod(angle, 360.0);
    for (;;) {
        if (angle < -1e-12)
            angle += 360;
        else if (angle >= 359.999999999999)
            angle -= 360;
        if (std::abs(angle) <= 1e-12 || std::abs(angle - 360) <= 1e-12)
            angle = 0;
        if (angle >= -1e-12 && angle < 359.999999999999)
            return angle;
    }
}

}  // namespace mdlComCheck
