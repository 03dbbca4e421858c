#include "platform/core/random.hpp"

namespace ft {
namespace {

// SplitMix64: tiny, fast, and the same sequence on every platform for a given seed.
uint64_t gState = 0x9E3779B97F4A7C15ull;

uint64_t Next() {
    uint64_t z = (gState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Random::InitState(uint64_t seed) { gState = seed; }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

float Random::Value() {
    constexpr uint32_t kSteps = (1u << 24) - 1;
    return static_cast<float>(static_cast<uint32_t>(Next() >> 40) % (kSteps + 1)) / kSteps;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace ft
