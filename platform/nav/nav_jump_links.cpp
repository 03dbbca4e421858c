#include "platform/nav/nav_jump_links.hpp"

#include <algorithm>
#include <cmath>

namespace ft {
namespace {

// Along one horizontal axis: the gap between two spans (negative when they overlap).
float Gap(float minA, float maxA, float minB, float maxB) {
    return std::max(minB - maxA, minA - maxB);
}

// A link from a to b at the tops' heights, its ends still to be placed.
NavLink Between(const NavFootprint& a, const NavFootprint& b, const NavBuildSettings& s) {
    NavLink link;
    link.start.y = a.max.y;
    link.end.y = b.max.y;
    link.arcHeight = s.jumpArcHeight;
    return link;
}

// Along one axis, each end pulled in from the edge of its footprint that faces the other, so that
// both land on the eroded mesh.
void PullIn(NavLink& link, const NavFootprint& a, const NavFootprint& b, int axis,
            const NavBuildSettings& s) {
    const float inset = s.agentRadius + 2.0f * s.cellSize;
    const bool aFirst = a.max[axis] <= b.min[axis];
    link.start[axis] = aFirst ? a.max[axis] - inset : a.min[axis] + inset;
    link.end[axis] = aFirst ? b.min[axis] + inset : b.max[axis] - inset;
}

// Across a gap along axis (0 = x, 2 = z) between footprints that overlap along the other axis.
NavLink Across(const NavFootprint& a, const NavFootprint& b, int axis, const NavBuildSettings& s) {
    const int other = 2 - axis;
    NavLink link = Between(a, b, s);
    link.start[other] = link.end[other] =
        0.5f * (std::max(a.min[other], b.min[other]) + std::min(a.max[other], b.max[other]));
    PullIn(link, a, b, axis, s);
    return link;
}

// Between the facing corners of footprints apart along both axes.
NavLink Corner(const NavFootprint& a, const NavFootprint& b, const NavBuildSettings& s) {
    NavLink link = Between(a, b, s);
    for (int axis : {0, 2}) PullIn(link, a, b, axis, s);
    return link;
}

}  // namespace

NavFootprint FootprintOf(const NavSurface& surface) {
    NavFootprint f;
    if (surface.vertices.empty()) return f;
    f.min = f.max = surface.vertices.front();
    for (const Vec3& v : surface.vertices) {
        f.min = glm::min(f.min, v);
        f.max = glm::max(f.max, v);
    }
    return f;
}

std::vector<NavLink> GenerateJumpLinks(const std::vector<NavFootprint>& footprints,
                                       const NavBuildSettings& settings) {
    std::vector<NavLink> links;
    if (settings.jumpDistance <= 0) return links;
    const float minOverlap = 2.0f * (settings.agentRadius + settings.cellSize);
    for (size_t i = 0; i < footprints.size(); ++i) {
        for (size_t j = i + 1; j < footprints.size(); ++j) {
            const NavFootprint& a = footprints[i];
            const NavFootprint& b = footprints[j];
            if (std::abs(a.max.y - b.max.y) > settings.jumpMaxDrop) continue;
            const float gapX = Gap(a.min.x, a.max.x, b.min.x, b.max.x);
            const float gapZ = Gap(a.min.z, a.max.z, b.min.z, b.max.z);
            // Side by side across a gap along one axis, or corner to corner: a diagonal neighbour may be
            // the only way on once the others are gone.
            if (gapZ > 0 && gapZ <= settings.jumpDistance && -gapX >= minOverlap)
                links.push_back(Across(a, b, 2, settings));
            else if (gapX > 0 && gapX <= settings.jumpDistance && -gapZ >= minOverlap)
                links.push_back(Across(a, b, 0, settings));
            else if (gapX > 0 && gapZ > 0 && std::hypot(gapX, gapZ) <= settings.jumpDistance)
                links.push_back(Corner(a, b, settings));
        }
    }
    return links;
}

}  // namespace ft
