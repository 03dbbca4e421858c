#pragma once
// Every scene of the game, registered by name, with the autoplay policy of each mini-game.
#include <string_view>

#include "shell/autoplay_policy.hpp"

namespace ft {

class World;
struct Settings;

// Every scene also builds the services object (the first copy survives, later ones remove themselves).
void RegisterScenes(World& world, const Settings& settings);
// The autoplay policy registered beside the scene, or nullptr (the loading screen has none).
AutoplayPolicyFactory AutoplayPolicyFor(std::string_view scene);

}  // namespace ft
