#pragma once
// The scene "PlayArea_Cookie" as its builder makes it: the tin with the four cookies, the needle, the
// seated player and the guard, the execution's viewpoint, and the interface with the cookie choice.
#include "cookie/cookie_tuning.hpp"

namespace ft {

inline constexpr const char* kCookieSceneName = "PlayArea_Cookie";

// Builds the scene from its data file.
void BuildCookieScene();
void BuildCookieScene(const CookieTuning& tuning);

}  // namespace ft
