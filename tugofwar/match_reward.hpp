#pragma once
// The money a match pays: its base times the level number the captions show.
#include <cstdint>

namespace ft {

// base × (displayLevel + 1), worked out in 64 bits and held within the 32-bit range money lives in.
int32_t ScaledMatchReward(int32_t base, int32_t displayLevel);

}  // namespace ft
