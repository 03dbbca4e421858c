#pragma once
// Shared steps of the mesh builders (not for game code).
#include "platform/render/mesh.hpp"

namespace ft::mesh_building {

inline uint32_t AddVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.vertices.push_back({p, n, uv});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

inline void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Flips every triangle whose winding disagrees with its vertex normals.
void OrientOutward(Mesh& m);

// Names, orients and shares the finished mesh.
MeshPtr Finish(Mesh&& m, const char* name);

}  // namespace ft::mesh_building
