#pragma once
// Every scene of the game, registered by name.
namespace ft {

class World;
struct Settings;

// Every scene also builds the services object (the first copy survives, later ones remove themselves).
void RegisterScenes(World& world, const Settings& settings);

}  // namespace ft
