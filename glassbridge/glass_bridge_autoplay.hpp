#pragma once
// How the bridge plays itself: press start, note the panels that glow in the countdown, and jump,
// when standing still, onto the panel known to hold: the one that glowed, the partner of a broken
// one, or one a bot stood on.
#include <memory>

#include "shell/autoplay_policy.hpp"

namespace ft {

std::unique_ptr<AutoplayPolicy> MakeGlassBridgeAutoplay();

}  // namespace ft
