#pragma once
// The designer-tuned numbers of the red-light scene, read from its data file.
#include <vector>

#include "platform/core/math.hpp"

namespace ft {

// Colours and sizes of the field's dressing: the painted walls, the stands above them, the sand.
struct RedLightScenery {
    Color wall{0.96f, 0.80f, 0.66f, 1};
    Color band{0.24f, 0.58f, 0.62f, 1};
    Color seat{0.32f, 0.45f, 0.60f, 1};
    Color crowd{0.90f, 0.55f, 0.25f, 1};
    Color sand{0.88f, 0.76f, 0.55f, 1};
    int standTiers = 5;
    float standStep = 1.6f;  // height and depth of one tier
};

struct RedLightTuning {
    std::vector<float> walkTime{5.0f, 4.0f, 3.5f, 3.0f};
    std::vector<float> stopTime{3.0f, 3.5f, 3.0f, 4.0f};
    std::vector<float> levelTime{60, 55, 50, 46, 42};
    float minutes = 1.0f;
    int bots = 40;
    float botSpeed = 4.0f;
    RedLightScenery scenery;

    // The scene's data file over the built-in values; the tables are kept consistent.
    static RedLightTuning Load();
};

}  // namespace ft
