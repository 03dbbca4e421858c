#pragma once
// Every scene of the game, registered by name.
namespace ft {

class World;

void RegisterScenes(World& world);

}  // namespace ft
