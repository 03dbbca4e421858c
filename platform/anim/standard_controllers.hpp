#pragma once
// Animator controllers that the game's characters share, built once on first use.
#include <memory>

#include "platform/anim/animator_controller.hpp"

namespace ft {

// The red-light runner: bools "isWalking", "isDying", "isJumping"; states "Idle" (default), "Run",
// "Dying" (falls and stays) and "Win" (reached by "isJumping" unless dying).
std::shared_ptr<const AnimatorController> MakeRunnerController();

// The bridge jumper: bools "inAir", "IsGrounded", "Finish", "Idle2", "isRunning", trigger "isJumping";
// states "Idle" (default), "Idle2", "Run", "Jump" and "Dance" (entered once "Finish" is set).
std::shared_ptr<const AnimatorController> MakeJumperController();

}  // namespace ft
