#pragma once
// What a scene calls when something strikes: each answer is seen and heard, and the player's own hit is
// felt too. Every part is skipped when the scene lacks it; the sound and vibration switches still rule.
#include "shell/camera_shake.hpp"

namespace ft::Feedback {

// A shot or a shatter: the camera shakes, with a thump.
void Shake(Blow blow);
// The player is hit or loses: a red flash over the screen, the strongest shake and one vibration.
void Hit();

}  // namespace ft::Feedback
