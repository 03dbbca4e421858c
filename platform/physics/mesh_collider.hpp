#pragma once
// A triangle mesh: exact (concave) for static and kinematic geometry, or its convex hull when
// convex is set. A body that simulates always collides with the hull.
#include <cstdint>
#include <vector>

#include "platform/physics/collider.hpp"

namespace ft {

class MeshCollider : public Collider {
public:
    bool convex = false;

    // Replaces the mesh; indices hold three vertex numbers per triangle.
    void SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    ShapeDesc Describe() const override;

private:
    std::vector<Vec3> vertices_;
    std::vector<uint32_t> indices_;
    uint64_t version_ = 0;
};

}  // namespace ft
