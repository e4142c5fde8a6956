#pragma once

// Screen facts used to choose images and to measure lists.
namespace basDeviceBits {

// Bits per pixel of the primary screen, read once and kept; 0 when there is no screen.
int GetColorBits();

}  // namespace basDeviceBits

namespace basComboBox {

// Twips per pixel across the primary screen (1440 / its logical dots per inch); 0 without a screen.
float TwipsPerPixelX();

}  // namespace basComboBox
