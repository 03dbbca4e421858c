#pragma once
// Who crosses the bridge: the player's character and the walking bots that go ahead of it.
#include <vector>

namespace ft {

class Camera;
class GameObject;
class Glass_GameManager;
class UI;
struct GlassBridgeTuning;

// The player's character on the start platform, with the camera following it.
GameObject* BuildJumper(Glass_GameManager& manager, Camera& camera);

// Adds walking bots on the start platform and lists them, in their order of release, with the start
// controller. Callable again to add more; returns the bots made.
std::vector<GameObject*> SpawnBridgeBots(UI& starter, const GlassBridgeTuning& tuning);

}  // namespace ft
