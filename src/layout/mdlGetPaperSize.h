#pragma once

#include "layout/CSize.h"

#include <cstdint>

// Windows paper-size codes and the paper's size in twips.
namespace mdlGetPaperSize {

// Fills SIZE with the paper of code SizeNo laid out in Orientation (0 portrait: the longer side down;
// anything else landscape: the longer side across). A code outside the table gives 0 x 0.
void GetPaperSize(CSize &SIZE, int16_t SizeNo, int16_t Orientation);

}  // namespace mdlGetPaperSize
