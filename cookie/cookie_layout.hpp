#pragma once
// Where the cookie scene's pieces stand: the player sits behind the tin with the guard at their back.
#include "platform/core/math.hpp"

namespace ft::cookie_layout {

inline constexpr Vec3 kCookieCentre{0, 0.8f, 0};
inline constexpr float kTinDrop = 0.45f;  // from the cookie down to the tin's floor: room to fall
inline constexpr Vec3 kCameraPosition{0, 4.3f, -2.5f};
inline constexpr Vec3 kCameraEuler{60, 0, 0};
inline constexpr Vec3 kPlayerPosition{0, 0, -2.4f};
inline constexpr float kFigureScale = 1.3f;
inline constexpr Vec3 kGuardPosition{1.1f, 0, -3.6f};
inline constexpr Vec3 kViewpointPosition{3.4f, 2.4f, -0.6f};
inline constexpr Vec3 kViewpointLooksAt{0.4f, 1.0f, -2.9f};

}  // namespace ft::cookie_layout
