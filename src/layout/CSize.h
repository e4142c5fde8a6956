#pragma once

#include <cstdint>

// A size in twips: cx across, cy down.
class CSize {
public:
    int32_t cy = 0;
    int32_t cx = 0;
};
