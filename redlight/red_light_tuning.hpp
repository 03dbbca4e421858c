#pragma once
// The designer-tuned numbers of the red-light scene, read from its data file.
#include <vector>

namespace ft {

// Where the camera rides on the runner: held upright, a phone shows the runner above the joystick and,
// at the finish, the doll's head below the top bar.
struct RunnerCamera {
    float height = 3.6f;    // above the runner's feet
    float distance = 9.0f;  // behind the runner
    float pitch = 10.5f;    // degrees down from level
    float fieldOfView = 66.0f;
};

struct RedLightTuning {
    std::vector<float> walkTime{5.0f, 4.0f, 3.5f, 3.0f};
    std::vector<float> stopTime{3.0f, 3.5f, 3.0f, 4.0f};
    std::vector<float> levelTime{60, 55, 50, 46, 42};
    float minutes = 1.0f;
    int bots = 40;
    float botSpeed = 4.0f;
    RunnerCamera camera;

    // The scene's data file over the built-in values; the tables are kept consistent.
    static RedLightTuning Load();
};

}  // namespace ft
