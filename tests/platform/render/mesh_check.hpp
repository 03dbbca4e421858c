#pragma once
// Geometry checks shared by the mesh tests: closedness, orientation and enclosed volume.
#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/mesh.hpp"

namespace ft::test {

// Positions welded on a fine grid, so split vertices (seams, flat faces) count as one point.
inline std::tuple<long, long, long> Weld(Vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// True when every directed edge is matched by exactly one edge running the other way: the surface
// has no holes and its triangles agree on which side is out.
inline bool IsClosedAndConsistent(const Mesh& m) {
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            const auto a = Weld(m.vertices[m.indices[i + k]].position);
            const auto b = Weld(m.vertices[m.indices[i + (k + 1) % 3]].position);
            if (a == b) return false;  // a degenerate triangle
            ++edges[{a, b}];
        }
    for (const auto& [edge, count] : edges) {
        auto back = edges.find({edge.second, edge.first});
        if (count != 1 || back == edges.end() || back->second != 1) return false;
    }
    return !edges.empty();
}

// Volume enclosed by a closed mesh: positive when the triangles face outward.
inline float SignedVolume(const Mesh& m) {
    double v = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                   c = m.vertices[m.indices[i + 2]].position;
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

inline bool NormalsAreUnit(const Mesh& m) {
    for (const Vertex& v : m.vertices)
        if (std::abs(glm::length(v.normal) - 1.0f) > 1e-4f) return false;
    return true;
}

}  // namespace ft::test
