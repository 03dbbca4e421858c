#include "platform/audio/audio_device.hpp"

#include <algorithm>
#include <cmath>

namespace ft {

VoiceSettings SanitizeVoice(float volume, float pitch, bool loop) {
    // A NaN from scene data (a pitch of 6 / 0 gives inf, 0 / 0 NaN) must not reach the backend, and
    // both backends must agree on the pitch so their timings agree.
    const float v = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
    const float p = std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
    return {v, p, loop};
}

}  // namespace ft
