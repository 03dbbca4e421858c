/*
 * Percentiles are picked from a copy of the recorded times, so recording stays a plain append and
 * a summary pays for four copies.
 */
#include "platform/core/frame_times.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ft {

float FrameTimes::Percentile(float share) const {
    if (seconds_.empty()) return 0.0f;
    std::vector<float> sorted = seconds_;
    // Ranks count from one: with 10 frames, a share of 0.95 gives ceil(9.5) = 10 and so index 9,
    // the longest; a share of 0 gives rank 0, which also takes index 0.
    const auto rank = static_cast<size_t>(std::ceil(std::clamp(share, 0.0f, 1.0f) * sorted.size()));
    const size_t index = rank == 0 ? 0 : rank - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index), sorted.end());
    return sorted[index];
}

std::string FrameTimes::Summary() const {
    char line[160];
    std::snprintf(line, sizeof line,
                  "frame times: %zu frames, median %.2f ms, p95 %.2f ms, p99 %.2f ms, max %.2f ms", count(),
                  Percentile(0.5f) * 1000.0f, Percentile(0.95f) * 1000.0f, Percentile(0.99f) * 1000.0f,
                  Percentile(1.0f) * 1000.0f);
    return line;
}

}  // namespace ft
