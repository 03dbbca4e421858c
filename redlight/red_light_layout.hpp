#pragma once
// Where things stand on the red-light field: the runners start at z = 0 and run toward +z.
#include "platform/core/math.hpp"

namespace ft::red_light_layout {

inline constexpr float kFieldHalfWidth = 24.0f;
inline constexpr float kDeathZoneStart = 2.0f;  // just past the start line
inline constexpr float kFinishZ = 100.0f;       // the finish line; the death zone ends here
inline constexpr float kTargetEndZ = 106.0f;    // where the bots walk to
inline constexpr float kDollZ = 116.0f;
inline constexpr Vec3 kPlayerStart{0.0f, 0.0f, -1.5f};
inline constexpr float kBotRowsStartZ = -2.0f;
inline constexpr float kBotSpacing = 1.5f;
inline constexpr int kBotsPerRow = 28;  // 1000 bots take 36 rows, in front of the back wall
inline constexpr float kBackWallZ = -60.0f;
// Saw blades from level 3: rows across the field, each row shifted by half a spacing.
inline constexpr float kBladeRowsZ[] = {35.0f, 65.0f};
inline constexpr float kBladeSpacing = 8.0f;
inline constexpr float kBladeRadius = 1.2f;

}  // namespace ft::red_light_layout
