#pragma once
// The clip names of the red-light runners' models.
namespace ft::runner_clips {

inline constexpr const char* kRun = "Armature|run_empty_5";
inline constexpr const char* kIdle = "Armature|idle_empty_6";
inline constexpr const char* kWin = "Armature|win_6";
inline constexpr const char* kFall = "Armature|puddle_fall";
inline constexpr float kRunSpeed = 0.5f;

}  // namespace ft::runner_clips
