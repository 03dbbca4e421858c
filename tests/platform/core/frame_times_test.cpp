/*
 * Feeds a hundred samples in descending order, so percentiles read off in recording order would
 * come out wrong, and checks that a percentile is zero before anything is recorded.
 */
#include "platform/core/frame_times.hpp"

#include <gtest/gtest.h>

namespace ft {
namespace {

TEST(FrameTimes, PercentilesByNearestRank) {
    FrameTimes times;
    EXPECT_EQ(times.Percentile(0.95f), 0.0f);
    for (int ms = 100; ms >= 1; --ms) times.Record(static_cast<float>(ms) / 1000.0f);
    EXPECT_FLOAT_EQ(times.Percentile(0.5f), 0.050f);
    EXPECT_FLOAT_EQ(times.Percentile(0.95f), 0.095f);
    EXPECT_FLOAT_EQ(times.Percentile(0.0f), 0.001f);
    EXPECT_EQ(times.Summary(),
              "frame times: 100 frames, median 50.00 ms, p95 95.00 ms, p99 99.00 ms, max 100.00 ms");
}

}  // namespace
}  // namespace ft
