/*
 * Uploads a mesh's vertices and indices on first request and hands back the same buffers until the
 * mesh dies. Entries are keyed by address but hold only a weak reference, so the cache never keeps
 * a mesh alive. Get replaces a dead entry it runs into, Sweep clears out the others, and both need
 * the GL context current.
 */
#include "platform/render/gl_mesh_cache.hpp"

#include <cstddef>

namespace ft {

GlMeshCache::~GlMeshCache() {
    for (auto& [key, m] : meshes_) Free(m);
}

void GlMeshCache::Free(GpuMesh& m) {
    gl::DeleteVertexArrays(1, &m.vao);
    gl::DeleteBuffers(1, &m.vertices);
    gl::DeleteBuffers(1, &m.indices);
}

const GpuMesh& GlMeshCache::Get(const MeshPtr& mesh) {
    auto it = meshes_.find(mesh.get());
    // An expired source under a matching key means the old mesh died and a new one took its
    // address, so the old buffers must not be reused.
    if (it != meshes_.end() && !it->second.source.expired()) return it->second;
    if (it != meshes_.end()) {
        Free(it->second);
        meshes_.erase(it);
    }
    GpuMesh m;
    m.source = mesh;
    gl::GenVertexArrays(1, &m.vao);
    gl::GenBuffers(1, &m.vertices);
    gl::GenBuffers(1, &m.indices);
    gl::BindVertexArray(m.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, m.vertices);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                   mesh->vertices.data(), GL_STATIC_DRAW);
    // The VAO records this binding, so it has to be made while the VAO is bound.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                   mesh->indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(Vertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(Vertex, normal)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    gl::BindVertexArray(0);
    // The reference points into the map and lasts until that entry is erased.
    return meshes_[mesh.get()] = m;
}

void GlMeshCache::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace ft
