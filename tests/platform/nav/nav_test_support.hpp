#pragma once
// Walkable boxes for navigation tests: tops at y = 0, 0.2 thick.
#include <initializer_list>

#include "platform/nav/nav_mesh_source.hpp"

namespace ft::test {

struct TopBox {
    Vec3 centre;  // of the top face
    Vec2 size;    // x, z
};

inline NavSurface TopSurface(const TopBox& b) {
    const Mat4 at = glm::translate(Mat4(1.0f), b.centre - Vec3(0, 0.1f, 0));
    return BoxSurface(at, Vec3(0.0f), Vec3(b.size.x, 0.2f, b.size.y));
}

inline NavMeshSource Source(std::initializer_list<TopBox> boxes, float jumpDistance = 1.5f) {
    NavMeshSource s;
    for (const TopBox& b : boxes) s.surfaces.push_back(TopSurface(b));
    s.settings.jumpDistance = jumpDistance;
    return s;
}

}  // namespace ft::test
