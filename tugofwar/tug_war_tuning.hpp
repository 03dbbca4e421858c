#pragma once
// The designer-tuned numbers of the tug-of-war scene, read from its data file. Lengths are in
// centimetres, the unit the stage is laid out in.
#include <array>
#include <vector>

#include "tugofwar/tug_war_scenery_tuning.hpp"

namespace ft {

struct TugWarTuning {
    std::vector<float> levelTime{45, 42, 40, 38, 36, 34, 32, 30};
    float overtime = 20.0f;  // seconds at 00:00 before the match is lost on time
    float moveVal = -0.6f;   // rope step per tick; its sign makes the drift without taps pull the player in
    float tapWindow = 0.5f;  // seconds a tap keeps the power table in charge
    std::array<float, 4> powerBands{95, 85, 80, 70};  // band edges of the rope step, from the top
    float startRedVal = 70.0f;                        // power above which the members strain
    float endRedOffset = 0.2f;
    int playerSlots = 5;
    int opponents = 5;
    int defaultSlots = 1;  // slots that stay in the team with no grade saved
    float memberSpacing = 80.0f;
    float frontDistance = 100.0f;  // from a front member to its edge of the pit
    float pitWidth = 400.0f;
    int ropeParticles = 48;
    int winPoint = 25;   // particle after which the rope is cut when the player wins
    int losePoint = 21;  // and when the player loses
    TugWarSceneryTuning scenery;

    // The scene's data file over the built-in values; values that would break the match are refused.
    static TugWarTuning Load();
};

}  // namespace ft
