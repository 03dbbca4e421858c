#pragma once
// What a navigation mesh is built from: walkable surfaces as world-space triangles, off-mesh links
// that a jumper travels in an arc, and the size of the agents that walk it.
#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"

namespace ft {

// One walkable surface, switchable on and off as a whole once the mesh is built (its "area").
struct NavSurface {
    std::vector<Vec3> vertices;     // world space
    std::vector<uint32_t> indices;  // three per triangle; faces steeper than the slope limit are not walked
};

// A jump between two points on the mesh; an agent travels it in an arc of arcHeight above the line.
struct NavLink {
    Vec3 start{0.0f};
    Vec3 end{0.0f};
    bool bidirectional = true;
    float arcHeight = -1;  // below 0: the settings' jumpArcHeight
};

struct NavBuildSettings {
    float cellSize = 0.05f;    // horizontal voxel size
    float cellHeight = 0.02f;  // vertical voxel size
    float agentRadius = 0.25f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.25f;  // step height walked without a link
    float agentMaxSlope = 45.0f;  // degrees
    // Gaps between surfaces up to this wide (and jumpMaxDrop high) get a link each way; 0: none.
    float jumpDistance = 0.0f;
    float jumpMaxDrop = 1.0f;
    float jumpArcHeight = 0.5f;
};

struct NavMeshSource {
    std::vector<NavSurface> surfaces;
    std::vector<NavLink> links;  // besides the generated ones
    NavBuildSettings settings;
};

// A box (centre and size in the space of toWorld) as a surface of twelve triangles.
NavSurface BoxSurface(const Mat4& toWorld, Vec3 center, Vec3 size);

}  // namespace ft
