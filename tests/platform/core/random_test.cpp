// The game's random generator: its range conventions and its reproducibility.
#include "platform/core/random.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace ft {
namespace {

// The set keeps each distinct draw, so its final size can match max - min only if the whole
// half-open range was hit. For {-3, 2} that means the five values -3 to 1.
TEST(Random, IntegerRangeExcludesItsUpperBound) {
    struct Case {
        int min, max;
    };
    Random::InitState(7);
    for (const Case c :
         {Case{0, 3}, Case{-3, 2}, Case{10, 11}, Case{INT_MIN, INT_MIN + 4}, Case{INT_MAX - 4, INT_MAX}}) {
        std::set<int> seen;
        // A span here holds at most five values, so 2000 draws leave practically no chance of
        // missing one, and the fixed seed makes the outcome repeatable.
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min)) << c.min << ".." << c.max;  // all reached
    }
}

TEST(Random, IntegerRangeWithNoRoomGivesItsLowerBound) {
    // Equal and reversed bounds both give min: (5, 3) yields 5, not 3.
    for (auto [min, max] : {std::pair{5, 5}, std::pair{5, 3}}) EXPECT_EQ(Random::Range(min, max), min);
    Random::InitState(3);
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(INT_MIN, INT_MAX);  // the widest span must not overflow
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatRangeIncludesBothBounds) {
    Random::InitState(11);
    bool sawMin = false, sawMax = false;
    // Value() has 2^24 evenly spaced outcomes: both ends turn up within a few tens of millions of draws.
    for (long i = 0; i < (1L << 27) && !(sawMin && sawMax); ++i) {
        const float v = Random::Range(-2.0f, 2.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 2.0f);
        sawMin |= v == -2.0f;
        sawMax |= v == 2.0f;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

// Reseeds on each call, so two calls never share generator state. Mixing the three kinds of draw
// also pins how they follow one another in one sequence.
std::vector<float> Draws(uint64_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::Range(0.0f, 1.0f));
        out.push_back(Random::Value());
    }
    return out;
}

TEST(Random, SameSeedSameSequence) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
}

}  // namespace
}  // namespace ft
