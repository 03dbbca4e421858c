#pragma once
// The designer-tuned numbers of the glass-bridge scene, read from its data file.
#include <cstdint>
#include <vector>

#include "glassbridge/bridge_scenery_tuning.hpp"
#include "glassbridge/nav_bot_tuning.hpp"

namespace ft {

struct GlassBridgeTuning {
    std::vector<float> levelTime{60, 55, 50, 45, 40};
    int rows = 8;
    // Per row, by level: the index (0 left, 1 right) of the fragile panel. Levels past a row's list
    // are laid out at random.
    std::vector<std::vector<int32_t>> fragileByLevel{{0, 1, 1}, {1, 1, 0}, {0, 0, 1}, {1, 0, 0},
                                                     {1, 1, 1}, {0, 1, 0}, {0, 0, 0}, {1, 0, 1}};
    int bots = 4;
    float botSpeed = 4.0f;  // the bots' zSpeed: gliding rate and walking factor
    float botWalk = 0.4f;   // the bots' way: walking speed is botWalk × botSpeed
    NavBotTuning navBots;   // the bots that cross on the navigation mesh
    BridgeSceneryTuning scenery;

    static constexpr int kMaxRows = 24;
    static constexpr int kMaxBots = 40;

    // The scene's data file over the built-in values.
    static GlassBridgeTuning Load();
    // The fragile-panel list of a row (empty past the tables: always random).
    const std::vector<int32_t>& FragileTable(int row) const;
};

}  // namespace ft
