#pragma once
// The scene "PlayArea_TugWar" as its builder makes it: the stage with both teams and the rope, the
// managers of the match, the teams and the money, the interface and the team shop.
#include "tugofwar/tug_war_tuning.hpp"

namespace ft {

// Builds the scene from its data file.
void BuildTugWarScene();
void BuildTugWarScene(const TugWarTuning& tuning);

}  // namespace ft
