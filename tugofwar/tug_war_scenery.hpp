#pragma once
// The two scenery sets round the tug-of-war stage, for the eye only, and the environment manager
// that shows the one the saved index picks: set 0 puts the stage among stands of spectators, set 1
// among lit pillars on a dark floor. Nothing here collides.
namespace ft {

struct TugWarSceneryTuning;

// floorY: the top of the pit's floor, the level the ground round the stage lies at.
void BuildTugWarScenery(const TugWarSceneryTuning& look, float floorY);

}  // namespace ft
