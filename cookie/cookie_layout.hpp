#pragma once
// Where the cookie scene's pieces stand: the camera looks down on the tin; the player kneels beside it,
// out of view, with the guard at their back.
#include "platform/core/math.hpp"

namespace ft::cookie_layout {

inline constexpr Vec3 kCookieCentre{0, 0.8f, 0};
inline constexpr float kTinDrop = 0.45f;   // from the cookie down to the tin's floor: room to fall
inline constexpr float kTinMargin = 0.3f;  // from the cookie's rim out to the tin's
inline constexpr float kTinHeight = 0.06f;
inline constexpr Vec3 kCameraPosition{0, 4.3f, -2.5f};
inline constexpr Vec3 kCameraEuler{60, 0, 0};
inline constexpr Vec3 kPlayerPosition{-3.3f, 0, 0.3f};
inline constexpr float kFigureScale = 1.3f;
inline constexpr Vec3 kGuardPosition{-4.5f, 0, 1.4f};
inline constexpr Vec3 kViewpointPosition{0.7f, 2.3f, -2.6f};
inline constexpr Vec3 kViewpointLooksAt{-3.4f, 1.1f, 0.5f};

}  // namespace ft::cookie_layout
