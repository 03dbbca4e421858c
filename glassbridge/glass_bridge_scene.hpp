#pragma once
// The glass-bridge scene: rows of two glass panels over a dark drop, the start and finish platforms,
// the jumping player, the walking bots and the interface.
#include "glassbridge/glass_bridge_tuning.hpp"

namespace ft {

inline constexpr const char* kGlassBridgeSceneName = "PlayArea_GlassBridge";

// Builds the scene from its data file.
void BuildGlassBridgeScene();
void BuildGlassBridgeScene(const GlassBridgeTuning& tuning);

}  // namespace ft
