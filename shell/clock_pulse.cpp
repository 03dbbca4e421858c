#include "shell/clock_pulse.hpp"

#include <cmath>
#include <numbers>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "shell/access_settings.hpp"
#include "shell/level_frame.hpp"

namespace ft {

void ClockPulse::Update() {
    if (!clock || !Pulse_Img) return;
    const bool show = clock->IS_GAME_RUNNING && clock->timeValue <= LevelFrame::kFastClockSeconds;
    if (show != shown_) {
        shown_ = show;
        // Read once as the pulse starts: the switch lives on the start panel, before play.
        still_ = show && ReducedMotion();
        phase_ = 0;
        Pulse_Img->gameObject()->SetActive(show);
    }
    if (!shown_) return;
    phase_ += Time::unscaledDeltaTime * kPulsesPerSecond;
    const float wave = 0.5f + 0.5f * std::cos(2 * std::numbers::pi_v<float> * phase_);
    Pulse_Img->color.a = still_ ? 1.0f : kLowAlpha + (1 - kLowAlpha) * wave;
}

}  // namespace ft
