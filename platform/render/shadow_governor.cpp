#include "platform/render/shadow_governor.hpp"

#include <algorithm>
#include <cstring>

#include "platform/render/render_settings.hpp"

namespace ft {

namespace {

constexpr std::array<const char*, kShadowLevelCount> kNames{"full", "reduced", "near", "off"};

}  // namespace

const char* ShadowLevelName(ShadowLevel level) {
    return kNames[static_cast<size_t>(level)];
}

std::optional<ShadowLevel> ShadowLevelNamed(const char* name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (std::strcmp(kNames[i], name) == 0) return static_cast<ShadowLevel>(i);
    return std::nullopt;
}

void ShadowGovernor::Pin(std::optional<ShadowLevel> level) {
    pinned_ = level;
    level_ = ShadowLevel::Full;
    frames_ = misses_ = calmWindows_ = windowsAtLevel_ = 0;
    totalMs_ = 0.0f;
    cameUp_ = cameDown_ = false;
    calmNeeded_.fill(0);
    meanAfterFailure_.fill(0.0f);
    failedLevel_ = -1;
}

void ShadowGovernor::Record(const ShadowBudget& budget, float workMs) {
    if (pinned_) return;
    ++frames_;
    misses_ += workMs > budget.frameBudgetMs;
    totalMs_ += workMs;
    // A window that has missed enough is judged at once: every frame waiting for its end could miss too.
    if (frames_ < std::max(budget.windowFrames, 1) && misses_ < missesToStepDown(budget)) return;
    JudgeWindow(budget);
    frames_ = misses_ = 0;
    totalMs_ = 0.0f;
}

// A single slow frame (a scene loading, the system busy for a moment) is not a trend: only a window with
// several misses steps down, except on a level still on trial after a step. Stepping up wants a window
// without a miss whose frames leave room for the dearer level on average; a try that fails only makes the
// next one wait longer.
void ShadowGovernor::JudgeWindow(const ShadowBudget& budget) {
    ++windowsAtLevel_;
    const float meanMs = totalMs_ / static_cast<float>(frames_);
    if (failedLevel_ >= 0) {
        meanAfterFailure_[static_cast<size_t>(failedLevel_)] = meanMs;
        failedLevel_ = -1;
    }
    if (misses_ >= missesToStepDown(budget)) {
        StepDown(budget);
        return;
    }
    cameDown_ = false;
    if (cameUp_ && windowsAtLevel_ >= budget.confirmWindows) {
        // The step up held: the next fall from here starts the back-off afresh.
        calmNeeded(budget, static_cast<int>(level_)) = budget.calmWindowsToStepUp;
        meanAfterFailure_[static_cast<size_t>(level_)] = 0.0f;
        cameUp_ = false;
    }
    const bool calm = misses_ == 0 && meanMs <= budget.frameBudgetMs * budget.headroom;
    calmWindows_ = calm ? calmWindows_ + 1 : 0;
    const int above = static_cast<int>(level_) - 1;
    if (level_ != ShadowLevel::Full && calmWindows_ >= calmNeeded(budget, above) &&
        WorthRetrying(budget, above, meanMs))
        StepUp();
}

int ShadowGovernor::missesToStepDown(const ShadowBudget& budget) const {
    return std::max(cameUp_ || cameDown_ ? budget.trialMissesToStepDown : budget.missesToStepDown, 1);
}

bool ShadowGovernor::WorthRetrying(const ShadowBudget& budget, int levelIndex, float meanMs) const {
    const float before = meanAfterFailure_[static_cast<size_t>(levelIndex)];
    return before == 0.0f || meanMs <= before - budget.retryGain * budget.frameBudgetMs ||
           calmWindows_ >= budget.maxCalmWindows;
}

void ShadowGovernor::StepDown(const ShadowBudget& budget) {
    calmWindows_ = 0;
    if (level_ == ShadowLevel::Off) return;
    if (cameUp_) {
        int& wait = calmNeeded(budget, static_cast<int>(level_));
        wait = std::min(wait * 2, std::max(budget.maxCalmWindows, budget.calmWindowsToStepUp));
    }
    failedLevel_ = static_cast<int>(level_);
    level_ = static_cast<ShadowLevel>(static_cast<int>(level_) + 1);
    windowsAtLevel_ = 0;
    cameUp_ = false;
    cameDown_ = true;
}

void ShadowGovernor::StepUp() {
    level_ = static_cast<ShadowLevel>(static_cast<int>(level_) - 1);
    calmWindows_ = windowsAtLevel_ = 0;
    cameUp_ = true;
    cameDown_ = false;
}

int& ShadowGovernor::calmNeeded(const ShadowBudget& budget, int levelIndex) {
    int& wait = calmNeeded_[static_cast<size_t>(levelIndex)];
    if (wait == 0) wait = std::max(budget.calmWindowsToStepUp, 1);
    return wait;
}

}  // namespace ft
