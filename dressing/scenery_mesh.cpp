/*
 * Merges transformed pieces into one growing vertex and index list, replacing their texture
 * coordinates with ones projected from the final positions. Finish hands the result over and
 * clears the list, while the tile size stays for the next mesh.
 */
#include "dressing/scenery_mesh.hpp"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_builders.hpp"

namespace ft {
namespace {

// The face's coordinates along the two axes it spreads over.
Vec2 Projected(Vec3 p, Vec3 n) {
    const Vec3 a = glm::abs(n);
    // On a tie x wins over y and z, and y over z, so a slanted face still gets exactly one
    // projection.
    if (a.x >= a.y && a.x >= a.z) return {p.z, p.y};
    if (a.y >= a.z) return {p.x, p.z};
    return {p.x, p.y};
}

}  // namespace

void SceneryMesh::Add(const Mesh& piece, const Mat4& transform) {
    const auto first = static_cast<uint32_t>(mesh_.vertices.size());
    Mesh moved;
    // The transform is applied first because the projection needs the final position and normal.
    moved.Append(piece, transform);
    for (Vertex v : moved.vertices) {
        v.uv = Projected(v.position, v.normal) / tile_;
        mesh_.vertices.push_back(v);
    }
    // Indices count from the piece's own start: with 24 vertices already gathered, its index 0
    // becomes 24.
    for (uint32_t i : moved.indices) mesh_.indices.push_back(first + i);
}

void SceneryMesh::AddBox(Vec3 centre, Vec3 size) {
    static const MeshPtr unit = MakeBox();
    // Scaling acts before the move, so centre is not multiplied by size.
    Add(*unit, glm::scale(glm::translate(Mat4(1.0f), centre), size));
}

MeshPtr SceneryMesh::TiledBox(Vec3 size, float tile, const char* name) {
    SceneryMesh box(tile);
    box.AddBox(Vec3(0.0f), size);
    return box.Finish(name);
}

MeshPtr SceneryMesh::Finish(const char* name) {
    mesh_.name = name;
    auto done = std::make_shared<const Mesh>(std::move(mesh_));
    mesh_ = Mesh{};
    return done;
}

}  // namespace ft
