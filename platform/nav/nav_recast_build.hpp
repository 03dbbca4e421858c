#pragma once
// The Recast half of a mesh build: voxelises the surfaces and returns the data of one Detour tile.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/nav/nav_mesh_source.hpp"

namespace ft {

// The polygon flag of an enabled area; a query filter that includes only it skips the others.
inline constexpr uint16_t kNavEnabledFlag = 1;

// Triangles of surface i carry area id colours[i] (1..63), so that neighbouring surfaces never share
// a polygon. Link i becomes off-mesh connection i (user id i). False, with the reason, on failure.
bool BuildDetourTile(const NavMeshSource& source, const std::vector<uint8_t>& colours,
                     const std::vector<NavLink>& links, std::vector<uint8_t>& tile, std::string& error);

}  // namespace ft
