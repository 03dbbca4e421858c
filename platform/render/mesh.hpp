#pragma once
// Triangle geometry on the CPU: vertices (position, normal, uv), indices, and the index ranges that
// take one material each. Built once and shared, read-only, by every renderer that draws it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace ft {

struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec2 uv{0.0f};  // (0, 0) is the bottom-left of the texture
};

// A run of indices drawn with one material: material slot i of a renderer draws sub-mesh i.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

class Mesh {
public:
    std::string name;
    std::vector<Vertex> vertices;
    // Triangles wound so that cross(b - a, c - a) points out of the surface.
    std::vector<uint32_t> indices;
    // Empty means one sub-mesh covering every index.
    std::vector<SubMesh> subMeshes;

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    // Sub-mesh i; the whole index list when none are declared.
    SubMesh subMesh(int i) const;
    // Axis-aligned box around every vertex; all zeros for an empty mesh.
    Bounds bounds() const;
    // Appends other, moved by transform, as one more sub-mesh (normals follow the rotation and scale).
    void Append(const Mesh& other, const Mat4& transform = Mat4(1.0f));
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace ft
