/*
 * Turns the game's wish and its pause state into one flag for the platform's switch.
 */
#include "platform/core/screen_awake.hpp"

namespace ft {

ScreenAwake::~ScreenAwake() {
    Allow(true);
}

void ScreenAwake::Update(bool neverSleep, bool paused) {
    Allow(!neverSleep || paused);
}

void ScreenAwake::Allow(bool allowed) {
    // An empty allowed_ equals neither answer, so the first call reaches the saver.
    if (allowed_ == allowed) return;
    allowed_ = allowed;
    saver_->SetAllowed(allowed);
}

}  // namespace ft
