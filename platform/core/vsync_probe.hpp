#pragma once
// Whether a swap that was granted vsync really waits for the display. Some drivers (the offscreen one
// among them) accept the swap interval and still return at once; the loop would then run unpaced. The
// verdict comes from the median time between the first frames, against the display's refresh period.
#include <array>
#include <optional>

namespace ft {

class VsyncProbe {
public:
    static constexpr int kFrames = 30;
    // Shorter frames than this share of the refresh period mean the swap did not wait.
    static constexpr float kShareOfRefresh = 0.75f;
    static constexpr int kAssumedRefreshHz = 60;

    // refreshHz: the display's refresh rate; 0 or less when the platform does not know it.
    explicit VsyncProbe(int refreshHz);

    // The time between two shown frames; ignored once the verdict is in.
    void Record(float seconds);
    // Empty while the first frames are still being timed.
    std::optional<bool> swapWaits() const { return swapWaits_; }

private:
    float threshold_;
    std::array<float, kFrames> seconds_{};
    int count_ = 0;
    std::optional<bool> swapWaits_;
};

}  // namespace ft
