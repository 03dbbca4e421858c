/*
 * Tracks the enabled mesh renderers in one shared list and picks the mesh to draw by distance.
 * OnEnable and OnDisable keep the list and each renderer's slot in it up to date.
 */
#include "platform/render/mesh_renderer.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/live_list.hpp"

namespace ft {

namespace {
LiveList<MeshRenderer>& Registry() {
    static LiveList<MeshRenderer> list;
    return list;
}
}  // namespace

void MeshRenderer::SetMaterial(MaterialPtr m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials.front() = std::move(m);
}

const MeshPtr& MeshRenderer::MeshSeenFrom(Vec3 eye, Vec3 position) const {
    if (!lodMesh) return mesh;
    const Vec3 away = position - eye;
    // Compares squares to spare a square root; at exactly lodDistance the coarse mesh is used.
    return glm::dot(away, away) >= lodDistance * lodDistance ? lodMesh : mesh;
}

const std::vector<MeshRenderer*>& MeshRenderer::live() {
    return Registry().items();
}
void MeshRenderer::OnEnable() {
    // Set before the renderer joins the list, whose readers may call placement().
    placement_ = transform();
    Registry().Add(this, liveSlot_);
}
void MeshRenderer::OnDisable() {
    Registry().Remove(liveSlot_);
}

MeshRenderer* AddMeshRenderer(GameObject* object, MeshPtr mesh, MaterialPtr material) {
    auto* r = object->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    if (material) r->materials.push_back(std::move(material));
    return r;
}

}  // namespace ft
