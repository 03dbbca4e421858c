#pragma once
// The procedural clips every character of the game shares, posing the bones that BuildCharacter makes.
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.hpp"

namespace ft {

class Animation;

namespace clip_names {
inline constexpr std::string_view kRun = "Armature|run_empty_5";
inline constexpr std::string_view kIdle = "Armature|idle_empty_6";
inline constexpr std::string_view kWin = "Armature|win_6";
inline constexpr std::string_view kPuddleFall = "Armature|puddle_fall";  // collapse and stay down
inline constexpr std::string_view kFall = "Fall";                        // the same collapse
inline constexpr std::string_view kDance = "Dance";
inline constexpr std::string_view kJump = "Jump";
inline constexpr std::string_view kStrain = "Strain";                           // lean back, pulling a rope
inline constexpr std::string_view kTripAtPlace = "Tripping_1_AtPlace";          // stumble and recover
inline constexpr std::string_view kTripPlaceChange = "Tripping_2_PlaceChange";  // stumble forward and go down
inline constexpr std::string_view kFlail = "Flail";  // arms and legs thrashing in a long fall
inline constexpr std::string_view kAim = "Aim";      // a guard's gun held at the shoulder, pointing ahead
}  // namespace clip_names

struct StandardClips {
    std::vector<ClipPtr> all;
    // The clip with the name, or nullptr.
    ClipPtr Find(std::string_view name) const;
};

// The shared set, built on first use: run, idle, win, both falls, dance, jump, strain, both trips, flail,
// aim.
const StandardClips& MakeStandardClips();

// Adds every standard clip to the player; the named one becomes its default clip.
void AddStandardClips(Animation& animation, std::string_view defaultClip = clip_names::kIdle);

}  // namespace ft
