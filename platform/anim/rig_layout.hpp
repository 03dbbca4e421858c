#pragma once
// Bone names and joint heights of the game's humanoid rig, shared by the builder and the clips.
// The character faces +Z with +X to its right; it stands 1.8 units tall with its feet at y = 0.
#include <string_view>

namespace ft::rig {

inline constexpr std::string_view kHips = "Hips";
inline constexpr std::string_view kSpine = "Spine";
inline constexpr std::string_view kHead = "Head";
inline constexpr std::string_view kUpperArmL = "UpperArm.L";
inline constexpr std::string_view kLowerArmL = "LowerArm.L";
inline constexpr std::string_view kUpperArmR = "UpperArm.R";
inline constexpr std::string_view kLowerArmR = "LowerArm.R";
inline constexpr std::string_view kUpperLegL = "UpperLeg.L";
inline constexpr std::string_view kLowerLegL = "LowerLeg.L";
inline constexpr std::string_view kUpperLegR = "UpperLeg.R";
inline constexpr std::string_view kLowerLegR = "LowerLeg.R";

inline constexpr float kHeight = 1.8f;
inline constexpr float kHipsHeight = 0.95f;   // hip joints, from the ground
inline constexpr float kSpineOffset = 0.07f;  // waist above the hips
inline constexpr float kTorsoHeight = 0.5f;
inline constexpr float kNeckOffset = 0.53f;  // neck above the waist
inline constexpr float kHeadRadius = 0.125f;
inline constexpr float kShoulderOffset = 0.46f;  // shoulders above the waist
inline constexpr float kShoulderHalfWidth = 0.26f;
inline constexpr float kUpperArmLength = 0.3f;
inline constexpr float kLowerArmLength = 0.28f;
inline constexpr float kHipHalfWidth = 0.11f;
inline constexpr float kUpperLegLength = 0.45f;
inline constexpr float kLowerLegLength = 0.42f;
inline constexpr float kFootHeight = 0.08f;
inline constexpr float kLyingHipsHeight = 0.14f;  // hips of a body flat on the ground

}  // namespace ft::rig
