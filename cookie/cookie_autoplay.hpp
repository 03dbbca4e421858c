#pragma once
// The cookie under --autoplay: picks a cookie, then taps the carve pieces away one by one, each at a
// point that the camera ray confirms is that piece, and never where the ray would meet the shape.
#include <memory>

#include "shell/autoplay_policy.hpp"

namespace ft {

std::unique_ptr<AutoplayPolicy> MakeCookieAutoplay();

}  // namespace ft
