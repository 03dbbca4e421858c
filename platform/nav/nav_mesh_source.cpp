#include "platform/nav/nav_mesh_source.hpp"

namespace ft {

NavSurface BoxSurface(const Mat4& toWorld, Vec3 center, Vec3 size) {
    NavSurface s;
    const Vec3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        s.vertices.push_back(Vec3(toWorld * Vec4(center + corner, 1.0f)));
    }
    // Corner bits: 1 = +x, 2 = +y, 4 = +z. Faces wound so that their normals point outwards.
    s.indices = {2, 6, 7, 2, 7, 3,   // top
                 0, 1, 5, 0, 5, 4,   // bottom
                 0, 4, 6, 0, 6, 2,   // -x
                 1, 3, 7, 1, 7, 5,   // +x
                 0, 2, 3, 0, 3, 1,   // -z
                 4, 5, 7, 4, 7, 6};  // +z
    return s;
}

}  // namespace ft
