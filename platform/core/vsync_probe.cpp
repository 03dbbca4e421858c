#include "platform/core/vsync_probe.hpp"

#include <algorithm>

namespace ft {

VsyncProbe::VsyncProbe(int refreshHz)
    : threshold_(kShareOfRefresh / static_cast<float>(refreshHz > 0 ? refreshHz : kAssumedRefreshHz)) {}

void VsyncProbe::Record(float seconds) {
    if (swapWaits_) return;
    seconds_[static_cast<size_t>(count_++)] = seconds;
    if (count_ < kFrames) return;
    // The median, so that the hitches of a scene load among the first frames do not decide.
    auto middle = seconds_.begin() + kFrames / 2;
    std::nth_element(seconds_.begin(), middle, seconds_.end());
    swapWaits_ = *middle >= threshold_;
}

}  // namespace ft
