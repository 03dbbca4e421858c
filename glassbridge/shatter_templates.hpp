#pragma once
// Pre-cut shattered versions of a glass panel: each template is the panel cut into 16 to 24 convex
// cells, shards that fall under physics. Cells and meshes are made once per panel size and shared by
// every copy.
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/world.hpp"

namespace ft {

inline constexpr int kShatterTemplates = 3;

// The templates for a panel of the given size (x wide, y thick, z long).
const std::vector<Prefab>& ShatterTemplates(Vec3 panelSize);

// The cells of one template: convex outlines in the panel's XZ plane, counter-clockwise seen from +y.
std::vector<std::vector<Vec2>> CutPanel(Vec2 size, int columns, int rows, unsigned seed);

}  // namespace ft
