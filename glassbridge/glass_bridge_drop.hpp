#pragma once
// What the bridge spans, for the eye only: its steel (rails, cross beams, pillars), the walls and floor
// of the drop far below, and rows of lamps down there that show how deep it goes. Nothing here collides.
namespace ft {

struct BridgeSceneryTuning;

// The bridge runs from the start platform's back to endZ.
void BuildDrop(const BridgeSceneryTuning& look, float endZ);

}  // namespace ft
