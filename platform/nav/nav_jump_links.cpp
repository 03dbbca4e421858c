#include "platform/nav/nav_jump_links.hpp"

#include <algorithm>
#include <cmath>

namespace ft {
namespace {

// Along one horizontal axis: the gap between two spans (negative when they overlap).
float Gap(float minA, float maxA, float minB, float maxB) {
    return std::max(minB - maxA, minA - maxB);
}

// A link across a gap along axis (0 = x, 2 = z) between footprints a and b, which overlap along the
// other axis; both ends pulled in from the facing edges so that they land on the eroded mesh.
NavLink Across(const NavFootprint& a, const NavFootprint& b, int axis, const NavBuildSettings& s) {
    const int other = 2 - axis;
    const float middle =
        0.5f * (std::max(a.min[other], b.min[other]) + std::min(a.max[other], b.max[other]));
    const float inset = s.agentRadius + 2.0f * s.cellSize;
    const bool aFirst = a.max[axis] <= b.min[axis];
    NavLink link;
    link.start[other] = link.end[other] = middle;
    link.start[axis] = aFirst ? a.max[axis] - inset : a.min[axis] + inset;
    link.end[axis] = aFirst ? b.min[axis] + inset : b.max[axis] - inset;
    link.start.y = a.max.y;
    link.end.y = b.max.y;
    link.arcHeight = s.jumpArcHeight;
    return link;
}

// A link between the facing corners of footprints apart along both axes.
NavLink Corner(const NavFootprint& a, const NavFootprint& b, const NavBuildSettings& s) {
    const float inset = s.agentRadius + 2.0f * s.cellSize;
    NavLink link;
    for (int axis : {0, 2}) {
        const bool aFirst = a.max[axis] <= b.min[axis];
        link.start[axis] = aFirst ? a.max[axis] - inset : a.min[axis] + inset;
        link.end[axis] = aFirst ? b.min[axis] + inset : b.max[axis] - inset;
    }
    link.start.y = a.max.y;
    link.end.y = b.max.y;
    link.arcHeight = s.jumpArcHeight;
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
