#pragma once
// How red light plays itself: tap to start, run while the doll sings, freeze the moment she turns,
// step around the saw blades.
#include <memory>

#include "shell/autoplay_policy.hpp"

namespace ft {

std::unique_ptr<AutoplayPolicy> MakeRedLightAutoplay();

}  // namespace ft
