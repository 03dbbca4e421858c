#pragma once
// The times between shown frames over a run, summed up as percentiles for the player's eye: the
// median says the rate, the 95th and 99th the stutter.
#include <string>
#include <vector>

namespace ft {

class FrameTimes {
public:
    void Record(float seconds) { seconds_.push_back(seconds); }
    size_t count() const { return seconds_.size(); }
    // The time that share (0..1) of the frames did not exceed, nearest rank; 0 with no frames.
    float Percentile(float share) const;
    // "frame times: N frames, median A ms, p95 B ms, p99 C ms, max D ms".
    std::string Summary() const;

private:
    std::vector<float> seconds_;
};

}  // namespace ft
