#pragma once

// Layout lengths are twips of the printed page: 1440 to the inch, 567 to the centimetre.
namespace platform::twips {

constexpr double kPerInch = 1440.0;
constexpr double kPerMillimetre = 56.7;
constexpr double kPerCentimetre = 567.0;

constexpr double toPixels(double twips, double dpi) { return twips * dpi / kPerInch; }
constexpr double fromPixels(double pixels, double dpi) { return pixels * kPerInch / dpi; }
// Twips per device pixel at a resolution (15 on a 96 dpi screen).
constexpr double perPixel(double dpi) { return kPerInch / dpi; }
constexpr double toPoints(double twips) { return twips / 20.0; }
constexpr double fromPoints(double points) { return points * 20.0; }

}  // namespace platform::twips
