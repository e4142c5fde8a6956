#pragma once

// Checks shared by the drawing code.
namespace mdlComCheck {

// The angle in degrees brought into [0, 360); values within 1e-12 of 0 or 360 become 0.
double NormalizeDegrees(double angle);

}  // namespace mdlComCheck
