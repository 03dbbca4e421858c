/*
 * Turns the live renderers into draw lists, once per Build. Each material slot goes one of two
 * ways: opaque ones are tested against the view and appended to a batch found through index_,
 * transparent ones are collected, sorted by depth and merged into runs. index_ maps a key to a
 * position in batches_, so the two must change together. The next Build empties and refills the
 * lists.
 */
#include "platform/render/render_queue.hpp"

#include <algorithm>
#include <functional>
#include <optional>

#include "platform/core/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace ft {

InstanceData MakeInstance(const Mat4& model) {
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
    // stretching x by 2 multiplies a normal's x by 0.5.
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
    // Stored as columns of the normal matrix, which the shader rebuilds as mat3(c0, c1, c2).
    return {model, Vec4(n[0], 0), Vec4(n[1], 0), Vec4(n[2], 0)};
}

namespace {

// The planes of a view-projection's frustum (left, right, bottom, top, near, far), normalised.
std::array<Vec4, 6> FrustumOf(const Mat4& viewProjection) {
    const Mat4 m = glm::transpose(viewProjection);  // rows of the matrix as columns
    std::array<Vec4, 6> planes{m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    // Unit normals make the dot product in InView a distance, comparable with a radius.
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
    return planes;
}

Vec4 BoundingSphere(const Mesh& mesh) {
    const Bounds b = mesh.bounds();
    return Vec4(b.center(), glm::length(b.size()) * 0.5f);
}

// Whether the mesh's bounding sphere, placed by model, reaches into the frustum.
bool InView(const std::array<Vec4, 6>& frustum, const Mat4& model, Vec4 bound) {
    // Only a sphere wholly behind one plane is refused, so one just outside a frustum corner may
    // still pass.
    const Vec4 placed = PlacedSphere(model, bound);
    for (const Vec4& p : frustum)
        if (glm::dot(Vec3(p), Vec3(placed)) + p.w < -placed.w) return false;
    return true;
}

}  // namespace

Vec4 PlacedSphere(const Mat4& model, Vec4 bound) {
    // The longest axis decides, so the sphere still covers a mesh scaled unevenly: scales 1, 3, 2
    // turn radius 1.5 into 4.5.
    const float scale =
        std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    return Vec4(Vec3(model * Vec4(Vec3(bound), 1.0f)), bound.w * scale);
}

size_t RenderQueue::KeyHash::operator()(const Key& k) const {
    const size_t a = std::hash<const void*>{}(k.mesh);
    const size_t b = std::hash<const void*>{}(k.material);
    const size_t c = std::hash<const void*>{}(k.shadowMesh);
    return a ^ (b * 0x9e3779b97f4a7c15ull) ^ (c * 0xc2b2ae3d27d4eb4full) ^
           (static_cast<size_t>(k.subMesh) << 7);
}

void RenderQueue::Build(const Camera& camera) {
    ++frame_;
    for (auto& b : batches_) b->instances.clear();
    opaqueThisFrame_.clear();
    transparent_.clear();
    frustum_ = FrustumOf(camera.projectionMatrix() * camera.viewMatrix());
    const Vec3 eye = camera.transform()->position();
    const Vec3 forward = camera.transform()->forward();
    // A character's parts and the bones they hang from: about twice as many transforms as renderers.
    worlds_.Begin(MeshRenderer::live().size() * 2);
    for (const MeshRenderer* r : MeshRenderer::live()) {
        const Mat4 model = worlds_.Compose(r->placement());
        const MeshPtr& mesh = r->MeshSeenFrom(eye, Vec3(model[3]));
        if (!mesh || mesh->indices.empty()) continue;
        const MeshPtr& shadowMesh = r->lodMesh && !r->lodMesh->indices.empty() ? r->lodMesh : mesh;
        // Made only once the renderer turns out to be seen: the normal matrix takes an inverse.
        std::optional<InstanceData> data;
        const int subCount = mesh->subMeshCount();
        for (size_t slot = 0; slot < r->materials.size(); ++slot) {
            const MaterialPtr& material = r->materials[slot];
            if (!material) continue;
            // Slots beyond the last sub-mesh draw that one again: with two sub-meshes, slots 0 to
            // 3 give 0, 1, 1, 1.
            const int sub = std::min(static_cast<int>(slot), subCount - 1);
            if (!material->transparent) {
                // Looked up before the view test, which needs its bound; this also marks the batch
                // as used, so being out of view does not get it dropped.
                DrawBatch& batch = BatchOf(mesh, sub, material, shadowMesh);
                if (!InView(frustum_, model, batch.bound)) continue;
                if (!data) data = MakeInstance(model);
                AddOpaque(batch, *data);
                continue;
            }
            if (!data) data = MakeInstance(model);
            // Depth is measured along the view direction to the mesh's centre, not its origin.
            // Nothing on this path tests the view.
            const Vec3 centre = Vec3(model * Vec4(mesh->bounds().center(), 1.0f));
            transparent_.push_back({glm::dot(centre - eye, forward),
                                    static_cast<uint32_t>(transparent_.size()), sub, material.get(), mesh,
                                    *data});
        }
    }
    SortTransparent();
    // Batches in opaqueThisFrame_ were stamped with this frame, so dropping old ones leaves those
    // pointers intact.
    DropUnused();
}

DrawBatch& RenderQueue::BatchOf(const MeshPtr& mesh, int subMesh, const MaterialPtr& material,
                                const MeshPtr& shadowMesh) {
    const Key key{mesh.get(), subMesh, material.get(), shadowMesh.get()};
    auto it = index_.find(key);
    if (it == index_.end()) {
        auto batch = std::make_unique<DrawBatch>();
        batch->mesh = mesh;
        batch->shadowMesh = shadowMesh;
        batch->bound = BoundingSphere(*mesh);
        batch->subMesh = subMesh;
        batch->material = material;
        it = index_.emplace(key, batches_.size()).first;
        batches_.push_back(std::move(batch));
    }
    DrawBatch& batch = *batches_[it->second];
    batch.lastUsedFrame = frame_;
    return batch;
}

void RenderQueue::AddOpaque(DrawBatch& batch, const InstanceData& data) {
    if (batch.instances.empty()) opaqueThisFrame_.push_back(&batch);
    batch.instances.push_back(data);
}

void RenderQueue::SortTransparent() {
    // Farthest first. Not a stable sort: that one takes a scratch buffer from the heap every frame.
    std::sort(transparent_.begin(), transparent_.end(), [](const Transparent& a, const Transparent& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    sortedInstances_.clear();
    runs_.clear();
    for (const Transparent& t : transparent_) {
        // Only neighbours in the sorted order merge, since joining across another draw would break
        // back to front: meshes A, A, B, A of one material give runs of 2, 1 and 1.
        const bool joins = !runs_.empty() && runs_.back().mesh == t.mesh &&
                           runs_.back().subMesh == t.subMesh && runs_.back().material == t.material;
        if (!joins)
            runs_.push_back(
                {t.mesh, t.subMesh, t.material, static_cast<uint32_t>(sortedInstances_.size()), 0});
        ++runs_.back().count;
        sortedInstances_.push_back(t.data);
    }
}

void RenderQueue::DropUnused() {
    for (size_t i = 0; i < batches_.size();) {
        // A batch last used in frame 10 survives frame 130 and goes in frame 131.
        if (frame_ - batches_[i]->lastUsedFrame <= kKeepUnusedFrames) {
            ++i;
            continue;
        }
        index_.erase(KeyOf(*batches_[i]));
        // The last batch fills the gap and i stays, so that one is checked next. If the dropped
        // batch is itself the last, filling would put its erased key back into index_.
        if (i + 1 != batches_.size()) {
            batches_[i] = std::move(batches_.back());
            const DrawBatch& moved = *batches_[i];
            index_[KeyOf(moved)] = i;
        }
        batches_.pop_back();
    }
}

}  // namespace ft
