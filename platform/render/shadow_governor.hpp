#pragma once
// Watches what the frames cost and steps the sun's shadow down while they miss the frame budget, and
// back up, one step at a time, once they are cheap again; a step up that soon fails waits longer before
// the next try, so the shadow does not flicker between two levels.
#include <array>
#include <optional>

namespace ft {

struct ShadowBudget;

// From the dearest shadow to none.
enum class ShadowLevel { Full, Reduced, Near, Off };
inline constexpr int kShadowLevelCount = 4;

// The level's name as the command line and the benchmarks give it: "full", "reduced", "near", "off".
const char* ShadowLevelName(ShadowLevel level);
// The level of a name; empty for a name that is none of them.
std::optional<ShadowLevel> ShadowLevelNamed(const char* name);

class ShadowGovernor {
public:
    // One frame's work in milliseconds: the game and the drawing up to the picture being done, not the
    // wait for the display or the frame clock.
    void Record(const ShadowBudget& budget, float workMs);
    ShadowLevel level() const { return pinned_.value_or(level_); }
    // A pinned level holds whatever the frames cost (screenshots must not depend on the machine's
    // load); empty lets the frames decide again, from the full shadow.
    void Pin(std::optional<ShadowLevel> level);
    bool pinned() const { return pinned_.has_value(); }

private:
    void JudgeWindow(const ShadowBudget& budget);
    void StepDown(const ShadowBudget& budget);
    void StepUp();
    // Whether a try at the level above is worth a window of possibly missed frames.
    bool WorthRetrying(const ShadowBudget& budget, int levelIndex, float meanMs) const;
    int& calmNeeded(const ShadowBudget& budget, int levelIndex);
    // Frames over the budget that step down from here: fewer on a level on trial.
    int missesToStepDown(const ShadowBudget& budget) const;

    ShadowLevel level_ = ShadowLevel::Full;
    std::optional<ShadowLevel> pinned_;
    int frames_ = 0, misses_ = 0;
    float totalMs_ = 0.0f;
    int calmWindows_ = 0;
    int windowsAtLevel_ = 0;
    bool cameUp_ = false;    // the present level was reached by a step up, not yet confirmed
    bool cameDown_ = false;  // ... by a step down, and has not yet held a window
    // Calm windows wanted before stepping up into each level; 0 until first needed (the budget's base).
    std::array<int, kShadowLevelCount> calmNeeded_{};
    // Per level, the mean frame one level below it in the first window after it last failed; 0 while it
    // has not failed since it last held.
    std::array<float, kShadowLevelCount> meanAfterFailure_{};
    int failedLevel_ = -1;  // the level just left by a step down, until the window below it is judged
};

}  // namespace ft
