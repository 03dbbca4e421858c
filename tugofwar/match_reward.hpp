#pragma once
// The money a match pays: its base times the level number the captions show, and the credit of it
// to the player's account when it is collected.
#include <cstdint>

namespace ft {

// base × (displayLevel + 1), worked out in 64 bits and held within the 32-bit range money lives in.
int32_t ScaledMatchReward(int32_t base, int32_t displayLevel);
// Credits a collected reward: to the money manager while it lives, else straight to the stored money
// (1000 when the player never had any), saturating either way.
void CreditMatchReward(int32_t reward);

}  // namespace ft
