#pragma once
// The one seedable random generator of the game, with the engine's range conventions.
#include <cstdint>

namespace ft {

class Random {
public:
    static void InitState(uint64_t seed);
    // Integer in [min, max): the upper bound is excluded; min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max]: both bounds included.
    static float Range(float min, float max);
    // Float in [0, 1], both included.
    static float Value();
};

}  // namespace ft
