#pragma once
// The world of the red-light scene: ground, start and finish lines, death zone, the doll with its
// turning head, eye lasers and light markers, the guns, the cutter blades and the 3D timer.
namespace ft {

class GameManager;

void BuildRedLightField(GameManager& manager);

}  // namespace ft
