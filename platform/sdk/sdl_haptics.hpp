#pragma once
// Vibration through SDL's haptic rumble (the phone's vibrator on Android, a rumble pad on desktop).
// Without a haptic device every Vibrate is a no-op, said once in the log.
#include <memory>

#include "platform/sdk/haptics.hpp"

namespace ft {

inline constexpr float kVibrateStrength = 0.75f;  // 0..1
inline constexpr unsigned kVibrateMilliseconds = 80;

std::unique_ptr<Haptics> MakeSdlHaptics();

}  // namespace ft
