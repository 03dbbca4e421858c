#pragma once
// The bridge's navigating bots: a navigation mesh over its panels and platforms, a landing volume on
// the start platform where the bots stand, and the bots, each bound for the far end of the finish.
#include <vector>

#include "glassbridge/nav_bot_tuning.hpp"
#include "platform/core/math.hpp"

namespace ft {

class GameObject;
class Transform;

// One navigating bot with its feet at position, bound for target; index picks its colours.
GameObject* BuildNavigatingBot(int index, Vec3 position, Transform* target, const NavBotTuning& tuning);

// Into the bridge scene being built (its "StartPlatform" and "FinishPlatform" must stand already);
// returns the bots made. Nothing is made when either platform is missing.
std::vector<GameObject*> SpawnNavigatingBots(const NavBotTuning& tuning);

}  // namespace ft
