#pragma once
// Where the cookie scene's pieces stand: the player sits behind the tin with the guard at their back.
#include "platform/core/math.hpp"

namespace ft::cookie_layout {

inline constexpr Vec3 kCookieCentre{0, 0.8f, 0};
inline constexpr float kTinDrop = 0.45f;  // from the cookie down to the tin's floor: room to fall
inline constexpr Vec3 kCameraPosition{0, 4.3f, -2.5f};
inline constexpr Vec3 kCameraEuler{60, 0, 0};
inline constexpr Vec3 kPlayerPosition{0, 0, -3.5f};
inline constexpr float kFigureScale = 1.3f;
inline constexpr Vec3 kGuardPosition{1.0f, 0, -4.7f};
inline constexpr Vec3 kViewpointPosition{1.9f, 2.3f, 0.4f};
inline constexpr Vec3 kViewpointLooksAt{0.4f, 1.1f, -4.0f};

}  // namespace ft::cookie_layout
