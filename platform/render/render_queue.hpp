#pragma once
// Sorts the live renderers of a frame into draw batches: opaque ones grouped by mesh, sub-mesh and
// material for instanced drawing, transparent ones ordered back to front (runs of the same mesh and
// material merged). Opaque instances wholly outside the camera's view are left out. Batches and
// their instance arrays are reused across frames.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/world_matrix_memo.hpp"

namespace ft {

class Camera;

// Per-instance data: the model matrix and the rows of its normal matrix (inverse transpose).
struct InstanceData {
    Mat4 model{1.0f};
    Vec4 normal0{1, 0, 0, 0}, normal1{0, 1, 0, 0}, normal2{0, 0, 1, 0};
};

// Holding the mesh and material keeps their addresses (the batch keys) from being reused meanwhile.
struct DrawBatch {
    MeshPtr mesh;
    // What the sun's shadow pass draws for these instances: the renderers' coarse stand-in, whose
    // shadow looks the same at the map's size (mesh itself without one).
    MeshPtr shadowMesh;
    Vec4 bound{0.0f};  // the mesh's bounding sphere in its own space: centre, radius
    int subMesh = 0;
    MaterialPtr material;
    std::vector<InstanceData> instances;
    uint64_t lastUsedFrame = 0;
};

// A span of transparent instances drawn with one call, in back-to-front order.
struct TransparentRun {
    MeshPtr mesh;
    int subMesh = 0;
    const Material* material = nullptr;
    uint32_t first = 0;  // into transparentInstances()
    uint32_t count = 0;
};

class RenderQueue {
public:
    // Unused batches are kept this many frames before their arrays are given back.
    static constexpr uint64_t kKeepUnusedFrames = 120;

    // Collects every live, drawable renderer as seen from camera.
    void Build(const Camera& camera);
    size_t batchCount() const { return batches_.size(); }

    // Opaque batches that hold at least one instance this frame.
    const std::vector<DrawBatch*>& opaque() const { return opaqueThisFrame_; }
    const std::vector<TransparentRun>& transparent() const { return runs_; }
    const std::vector<InstanceData>& transparentInstances() const { return sortedInstances_; }

private:
    struct Key {
        const Mesh* mesh;
        int subMesh;
        const Material* material;
        const Mesh* shadowMesh;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    static Key KeyOf(const DrawBatch& b) {
        return {b.mesh.get(), b.subMesh, b.material.get(), b.shadowMesh.get()};
    }
    struct Transparent {
        float depth;
        uint32_t order;  // breaks depth ties the same way every frame
        int subMesh;
        const Material* material;
        MeshPtr mesh;
        InstanceData data;
    };

    DrawBatch& BatchOf(const MeshPtr& mesh, int subMesh, const MaterialPtr& material,
                       const MeshPtr& shadowMesh);
    void AddOpaque(DrawBatch& batch, const InstanceData& data);
    void SortTransparent();
    void DropUnused();

    std::unordered_map<Key, size_t, KeyHash> index_;
    std::vector<std::unique_ptr<DrawBatch>> batches_;
    std::vector<DrawBatch*> opaqueThisFrame_;
    std::vector<Transparent> transparent_;
    std::vector<InstanceData> sortedInstances_;
    std::vector<TransparentRun> runs_;
    std::array<Vec4, 6> frustum_{};
    WorldMatrixMemo worlds_;  // planes, inside where dot(plane, (p, 1)) >= 0
    uint64_t frame_ = 0;
};

// The instance data of a world matrix.
InstanceData MakeInstance(const Mat4& model);
// A mesh's bounding sphere (centre, radius in its own space) placed by model into the world.
Vec4 PlacedSphere(const Mat4& model, Vec4 bound);

}  // namespace ft
