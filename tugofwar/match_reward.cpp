/*
 * Scales a match's base reward by level: 299 at display level 4 pays 1495, and a negative base
 * pays 0.
 */
#include "tugofwar/match_reward.hpp"

#include <algorithm>
#include <limits>

namespace ft {

int32_t ScaledMatchReward(int32_t base, int32_t displayLevel) {
    const int64_t scaled =
        static_cast<int64_t>(std::max(base, 0)) * (static_cast<int64_t>(std::max(displayLevel, 0)) + 1);
    return static_cast<int32_t>(std::min<int64_t>(scaled, std::numeric_limits<int32_t>::max()));
}

}  // namespace ft
