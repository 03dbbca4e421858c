#pragma once
// The designer-tuned numbers of the red-light scene, read from its data file.
#include <vector>

namespace ft {

struct RedLightTuning {
    std::vector<float> walkTime{5.0f, 4.0f, 3.5f, 3.0f};
    std::vector<float> stopTime{3.0f, 3.5f, 3.0f, 4.0f};
    std::vector<float> levelTime{60, 55, 50, 46, 42};
    float minutes = 1.0f;
    int bots = 40;
    float botSpeed = 4.0f;

    // The scene's data file over the built-in values; the tables are kept consistent.
    static RedLightTuning Load();
};

}  // namespace ft
