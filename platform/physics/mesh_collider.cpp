/*
 * Takes in a triangle mesh, keeps the triangles whose vertex numbers are in range, and describes
 * it by pointers into the collider's own arrays plus a version number.
 */
#include "platform/physics/mesh_collider.hpp"

#include "platform/core/log.hpp"

namespace ft {

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
    // A bad index would read outside the vertex array inside the collision code: drop such triangles.
    std::vector<uint32_t> kept;
    kept.reserve(indices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] < vertices.size() && indices[i + 1] < vertices.size() &&
            indices[i + 2] < vertices.size())
            kept.insert(kept.end(), indices.begin() + static_cast<long>(i),
                        indices.begin() + static_cast<long>(i) + 3);
    }
    // Seven good indices keep six, so a leftover index is reported here too.
    if (kept.size() != indices.size())
        Log::Warning(
            "mesh collider: dropped triangles with vertex numbers outside the mesh or an incomplete "
            "triangle");
    vertices_ = std::move(vertices);
    indices_ = std::move(kept);
    // Describe hands out the same two addresses after a change of mesh, so the version is what
    // tells the new contents from the old.
    ++version_;
}

ShapeDesc MeshCollider::Describe() const {
    ShapeDesc d;
    d.type = ShapeType::Mesh;
    d.vertices = &vertices_;
    d.indices = &indices_;
    d.convex = convex;
    d.meshVersion = version_;
    return d;
}

}  // namespace ft
