#pragma once
// Which interface element a press lands on. Canvases are searched from the top (highest
// sortingOrder) down; under a canvas, later siblings and children lie above earlier ones.
// An element takes presses when it is a Button, an interactable Slider, or a Graphic with
// raycastTarget; a Graphic hit inside a button's subtree resolves to that button. Inactive
// objects and disabled components are skipped. Nothing is allocated per call.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace ft {

class World;

// The topmost element under the point that takes presses, or nullptr (the press belongs to the world).
Component* HitTest(World& world, Vec2 screenPoint, Vec2 screenSize);

// Delivers a press: presses the hit Button (which does nothing if it is not interactable) or sets
// the hit Slider's value. Returns whether the interface took the press; false = pass it on.
bool DispatchPress(World& world, Vec2 screenPoint, Vec2 screenSize);

}  // namespace ft
