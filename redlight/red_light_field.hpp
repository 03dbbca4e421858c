#pragma once
// The world of the red-light scene: ground, walls and stands, start and finish lines, death zone, the
// doll with its turning head, eye lasers and light markers, the guns, the cutter blades and the 3D timer.
namespace ft {

class GameManager;
struct RedLightScenery;

void BuildRedLightField(GameManager& manager, const RedLightScenery& look);

}  // namespace ft
