#pragma once
// The two rope teams as the scene builder lays them out: member objects with their models by grade,
// accessories, strain effects, clips, body, collider and fall voice, in slots along the rope.
#include <vector>

#include "platform/core/math.hpp"

namespace ft {

class GameObject;
class Tap_Slider_Logic;
class Transform;
class TW_GameManager;
struct TugWarTuning;

// Grades a player member can reach: one model and one material each.
inline constexpr int kMemberGrades = 6;
inline constexpr int kOpponentLooks = 8;

struct TeamLayout {
    Transform* parent = nullptr;  // the rope assembly
    float pitHalf = 150;          // the pit spans z in [-pitHalf, pitHalf]
    float frontDistance = 100;
    float spacing = 80;
};

// The player's slots on the +z side, facing the pit; the first defaultSlots stay without a saved grade.
// Returns the holder the rope's end starts at (the last slot's hands).
Transform* BuildPlayerTeam(TW_GameManager& teams, const TeamLayout& layout, int slots, int defaultSlots,
                           Tap_Slider_Logic& slider, const TugWarTuning& tuning);
// The opponents on the -z side, facing the pit. Returns the hands of the last one, where the rope starts.
Transform* BuildOpponentTeam(TW_GameManager& teams, const TeamLayout& layout, int count);

}  // namespace ft
