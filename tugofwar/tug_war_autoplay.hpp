#pragma once
// The tug of war playing itself: it spends its money on the team, taps to start, then taps whenever
// the power sinks below the band that pulls hardest, as a player watching the slider would.
#include <memory>

#include "shell/autoplay_policy.hpp"

namespace ft {

std::unique_ptr<AutoplayPolicy> MakeTugOfWarAutoplay();

}  // namespace ft
