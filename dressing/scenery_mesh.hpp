#pragma once
// Static scenery gathered into one mesh of one part, so a whole set of walls, stands or props takes a
// single draw call. Texture coordinates come from world position (each face projected along its main
// axis), so a pattern keeps one size across pieces of any size.
#include "platform/render/mesh.hpp"

namespace ft {

class SceneryMesh {
public:
    // One texture repeat per `tile` scene units.
    explicit SceneryMesh(float tile) : tile_(tile) {}

    // Adds a copy of piece, moved by transform.
    void Add(const Mesh& piece, const Mat4& transform = Mat4(1.0f));
    // Adds an axis-aligned box.
    void AddBox(Vec3 centre, Vec3 size);

    bool empty() const { return mesh_.indices.empty(); }
    // The gathered mesh as one part; the builder is left empty.
    MeshPtr Finish(const char* name);

    // A box centred on the origin, alone in its mesh, its pattern tiled as the builder tiles it.
    static MeshPtr TiledBox(Vec3 size, float tile, const char* name);

private:
    float tile_;
    Mesh mesh_;
};

}  // namespace ft
