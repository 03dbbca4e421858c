#pragma once
// What every scene of the game holds: a main camera, the sun, the sky and ambient light, and the shared
// sound manager (the first one made survives; later copies remove themselves).
#include "platform/core/math.hpp"

namespace ft {

class Camera;

struct SkyColors {
    Color top{0.25f, 0.45f, 0.85f, 1};
    Color horizon{0.75f, 0.85f, 0.95f, 1};
    Color bottom{0.35f, 0.35f, 0.38f, 1};
};

struct SceneBasics {
    SkyColors sky;
    Color ambient{0.45f, 0.45f, 0.5f, 1};
    Vec3 cameraPosition{0, 5, -10};
    Vec3 cameraEuler{20, 0, 0};
    float fieldOfView = 60;
    Vec3 sunEuler{50, -30, 0};
    float sunIntensity = 1.0f;
    float unitsPerMetre = 1.0f;  // the scene's length unit, for the sun's shadow reach and the haze
};

Camera* AddSceneBasics(const SceneBasics& basics);

}  // namespace ft
