#pragma once
// Draws a mesh at its object's transform; material slot i paints sub-mesh i, and materials beyond
// the last sub-mesh paint that last sub-mesh again (an overlay pass). Disabled renderers draw nothing.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object_pool.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace ft {

class MeshRenderer : public Component {
public:
    MeshPtr mesh;
    PoolVector<MaterialPtr> materials;
    // A coarser mesh drawn in place of mesh from lodDistance away from the camera on (none: mesh at
    // every distance). It takes the same materials, so it needs the same sub-meshes.
    MeshPtr lodMesh;
    float lodDistance = 0;

    // The mesh to draw for a camera at eye, the renderer standing at position.
    const MeshPtr& MeshSeenFrom(Vec3 eye, Vec3 position) const;

    // The first material, or nullptr when there is none.
    MaterialPtr material() const { return materials.empty() ? nullptr : materials.front(); }
    // Replaces the first material (adds it when there is none).
    void SetMaterial(MaterialPtr m);

    // Every renderer that is enabled on an active object, in no particular order.
    static const std::vector<MeshRenderer*>& live();
    // The object's transform, held while the renderer is live: the queue reads it for every renderer
    // every frame, and going through the object each time costs a large crowd a cache miss apiece.
    const Transform& placement() const { return *placement_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int liveSlot_ = -1;
    const Transform* placement_ = nullptr;
};

// Adds a renderer of mesh with one material to object, for scene builders.
MeshRenderer* AddMeshRenderer(GameObject* object, MeshPtr mesh, MaterialPtr material);

}  // namespace ft
