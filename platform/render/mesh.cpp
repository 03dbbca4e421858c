/*
 * Answers sub-mesh and bounds queries on a mesh and merges one mesh into another. Append keeps
 * three lists in step: the vertices, the indices pointing into them, and the index ranges that
 * sub-mesh lookups read.
 */
#include "platform/render/mesh.hpp"

#include <algorithm>

namespace ft {

SubMesh Mesh::subMesh(int i) const {
    if (subMeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
    // An index out of range lands on the nearest sub-mesh: with 3 declared, 7 gives sub-mesh 2.
    return subMeshes[static_cast<size_t>(std::clamp(i, 0, subMeshCount() - 1))];
}

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    Bounds b{vertices[0].position, vertices[0].position};
    for (const Vertex& v : vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

void Mesh::Append(const Mesh& other, const Mat4& transform) {
    // Keep what was here as its own sub-mesh before adding the new one.
    if (subMeshes.empty() && !indices.empty())
        subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    const auto base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals at right angles to their surface under uneven scale; it
    // needs an invertible transform.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns the triangles inside out; swap two corners to keep them outward.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (const Vertex& v : other.vertices)
        vertices.push_back(
            {Vec3(transform * Vec4(v.position, 1.0f)), glm::normalize(normalMatrix * v.normal), v.uv});
    const auto first = static_cast<uint32_t>(indices.size());
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
    // The sub-meshes of other are not carried over; its triangles form one range.
    subMeshes.push_back({first, static_cast<uint32_t>(indices.size()) - first});
}

}  // namespace ft
