#pragma once
// The contestant's number on the chest and the back of the tracksuit: three digits, leading zeros
// kept. Each digit is one renderer on the torso's object drawing one of ten shared meshes for its
// place, so a crowd of any numbers draws as at most thirty instanced batches and adds no object.
#include "platform/render/mesh.hpp"

namespace ft {

class GameObject;

inline constexpr int kNumberDigits = 3;
// The player's number in every trial; the others count on from the next one.
inline constexpr int kPlayerNumber = 1;

// The mesh of digit (0..9) in place (0: hundreds .. 2: units) near the camera, in the torso's frame:
// dark strokes just in front of the chest and back bibs, reading left to right from either side.
MeshPtr NumberDigitMesh(int place, int digit);
// What a digit turns into far away, where it would be a pixel: nothing to draw.
MeshPtr FarNumberDigitMesh();

// Adds the digit renderers of number (taken modulo 1000) to the torso's object.
void AddCharacterNumber(GameObject& torso, int number);
// Shows number on every tracksuit under character, inactive variants included; a character built
// without a number keeps none.
void SetCharacterNumber(GameObject* character, int number);

}  // namespace ft
