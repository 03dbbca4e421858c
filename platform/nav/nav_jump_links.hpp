#pragma once
// Off-mesh links across the gaps between walkable surfaces that a jumper can clear.
#include <vector>

#include "platform/nav/nav_mesh_source.hpp"

namespace ft {

// The world-space box around a surface's vertices.
struct NavFootprint {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
};

NavFootprint FootprintOf(const NavSurface& surface);

// One bidirectional link for every pair of footprints no more than settings.jumpMaxDrop apart in
// height that either face each other across a gap along x or z no wider than settings.jumpDistance
// (overlapping along the other axis by more than an agent's width), or lie corner to corner within
// that distance. Ends sit inside the eroded edges of each top.
std::vector<NavLink> GenerateJumpLinks(const std::vector<NavFootprint>& footprints,
                                       const NavBuildSettings& settings);

}  // namespace ft
