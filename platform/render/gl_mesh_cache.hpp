#pragma once
// GPU copies of meshes, made on first use and freed once the mesh itself is gone.
// Include only from the GL renderer's .cpp files.
#include <memory>
#include <unordered_map>

#include "platform/render/gl_api.hpp"
#include "platform/render/mesh.hpp"

namespace ft {

struct GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    std::weak_ptr<const Mesh> source;  // tells a live mesh from a new one at the same address
};

class GlMeshCache {
public:
    ~GlMeshCache();
    // The mesh's buffers, uploading it the first time; its VAO has the vertex attributes set up.
    const GpuMesh& Get(const MeshPtr& mesh);
    // Frees the buffers of meshes that no longer exist.
    void Sweep();

private:
    static void Free(GpuMesh& m);
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

}  // namespace ft
