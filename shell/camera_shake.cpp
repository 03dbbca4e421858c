/*
 * Moves the camera in LateUpdate and takes the move back through Settle in the next Update or on
 * disable, so offsets do not pile up. Begin sets the countdown that LateUpdate runs down and
 * Wobble turns into an offset.
 */
#include "shell/camera_shake.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"
#include "shell/access_settings.hpp"

namespace ft {
namespace {

constexpr float kTwoPi = 6.2831853f;

}  // namespace

void CameraShake::Shake(Blow blow) {
    if (!instance || ReducedMotion()) return;
    instance->Begin(instance->amplitudes[static_cast<size_t>(blow)]);
}

void CameraShake::Begin(float amplitude) {
    const float fade = shaking() ? left_ / seconds : 0.0f;
    // The strength left right now, by the same squared fall as in Wobble: a 0.22 hit at half time
    // is down to 0.055, so a 0.06 shot replaces it.
    const float now = amplitude_ * fade * fade;
    if (amplitude <= 0 || amplitude < now) return;
    amplitude_ = amplitude;
    left_ = seconds;
    elapsed_ = 0;
}

void CameraShake::Settle() {
    if (!displaced_) return;
    displaced_ = false;
    // A position other than the written one was set by something else, and restoring rest_ would
    // undo that.
    if (transform()->localPosition == written_) transform()->localPosition = rest_;
}

void CameraShake::LateUpdate() {
    if (!shaking()) return;
    elapsed_ += Time::deltaTime;
    left_ = std::max(0.0f, left_ - Time::deltaTime);
    if (!shaking()) return;
    rest_ = transform()->localPosition;
    written_ = rest_ + Wobble();
    transform()->localPosition = written_;
    displaced_ = true;
}

// Two sines out of step, across and up the view, under a fall that is quick at first and then soft.
Vec3 CameraShake::Wobble() const {
    const float fade = left_ / seconds;
    const float size = amplitude_ * fade * fade;
    const float phase = kTwoPi * frequency * elapsed_;
    const Vec3 sideways{std::sin(phase), 0.8f * std::sin(1.37f * phase + 1.1f), 0};
    return transform()->localRotation * (sideways * size);
}

}  // namespace ft
