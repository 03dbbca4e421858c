#pragma once
// Who crosses the bridge: the player's character and the walking bots that go ahead of it.
#include <vector>

namespace ft {

class GameObject;
class Glass_GameManager;
class UI;
struct GlassBridgeTuning;

// The player's character on the start platform.
GameObject* BuildJumper(Glass_GameManager& manager);

// Adds walking bots on the start platform and lists them, in their order of release, with the start
// controller. Callable again to add more; returns the bots made.
std::vector<GameObject*> SpawnBridgeBots(UI& starter, const GlassBridgeTuning& tuning);

}  // namespace ft
