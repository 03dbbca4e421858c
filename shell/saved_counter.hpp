#pragma once
// Read-modify-write of stored counters that cannot overflow; negative values found are read as 0.
#include <cstdint>
#include <string_view>

namespace ft {

// Adds delta to the integer under key (a negative one read as 0), saturating at the 32-bit range; returns
// the value written.
int32_t AddToStoredInt(std::string_view key, int64_t delta);
// The stored integer, with a negative value (never written by the game) read as 0.
int32_t ReadNonNegative(std::string_view key);

}  // namespace ft
