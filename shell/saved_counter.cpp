#include "shell/saved_counter.hpp"

#include <algorithm>
#include <limits>

#include "platform/store/store.hpp"

namespace ft {

int32_t AddToStoredInt(std::string_view key, int64_t delta) {
    // A negative value was not written by the game: counting on from it would show "Level - 1" for ever.
    const int64_t sum = static_cast<int64_t>(ReadNonNegative(key)) + delta;
    const auto value = static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    Store::SetInt(key, value);
    return value;
}

int32_t ReadNonNegative(std::string_view key) {
    return std::max<int32_t>(0, Store::GetInt(key));
}

}  // namespace ft
