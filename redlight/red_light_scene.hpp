#pragma once
// The scene "PlayArea_RedLight" as its builder makes it: the field with its death zone, the doll, the
// guns, the runners, and the interface with its panels and dialogs.
#include "redlight/red_light_tuning.hpp"

namespace ft {

inline constexpr const char* kRedLightSceneName = "PlayArea_RedLight";

// Builds the scene from its data file.
void BuildRedLightScene();
void BuildRedLightScene(const RedLightTuning& tuning);

}  // namespace ft
