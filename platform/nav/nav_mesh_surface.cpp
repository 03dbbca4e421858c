/*
 * Turns colliders into walkable surfaces, has a mesh built from them and hands it to the World's
 * navigation. GatherSources picks the colliders, SurfaceOf gives each one's world-space triangles,
 * and BuildNavMesh collects the surfaces together with the colliders they came from. OnDestroy
 * clears the navigation mesh only if a build here succeeded.
 */
#include "platform/nav/nav_mesh_surface.hpp"

#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/nav/nav_mesh_debug_view.hpp"
#include "platform/nav/nav_world.hpp"
#include "platform/physics/collider.hpp"

namespace ft {

bool SurfaceOf(const Collider& collider, NavSurface& out) {
    const ShapeDesc d = collider.Describe();
    const Mat4 toWorld = collider.transform()->localToWorldMatrix();
    if (d.type == ShapeType::Box) {
        out = BoxSurface(toWorld, d.center, d.size);
        return true;
    }
    if (d.type != ShapeType::Mesh || !d.vertices || !d.indices) return false;
    out.vertices.clear();
    // Indices can be taken over unchanged because the vertices keep their order.
    for (const Vec3& v : *d.vertices) out.vertices.push_back(Vec3(toWorld * Vec4(v, 1.0f)));
    out.indices = *d.indices;
    return true;
}

std::vector<Collider*> NavMeshSurface::GatherSources() const {
    std::vector<Collider*> found;
    for (const Ref<Collider>& c : sources)
        if (c) found.push_back(c.get());
    // Tests the list, not the result: a list whose references are all dead yields nothing and does
    // not fall back to the marked colliders.
    if (!sources.empty()) return found;
    for (const auto& object : gameObject()->world().objects()) {
        if (!object->activeInHierarchy() || !object->GetComponent<NavWalkable>()) continue;
        for (const auto& component : object->components())
            if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->enabled() && !c->isTrigger)
                found.push_back(c);
    }
    return found;
}

bool NavMeshSurface::BuildNavMesh() {
    NavWorld* nav = NavWorld::Of(*this);
    if (!nav) {
        Log::Error("navigation mesh of \"" + gameObject()->name + "\": the World has no navigation");
        return false;
    }
    NavMeshSource source;
    source.settings = settings;
    source.links = links;
    // Parallel to source.surfaces: entry i is the collider behind surface i. A skipped collider
    // must be added to neither.
    std::vector<Ref<Collider>> owners;
    for (Collider* c : GatherSources()) {
        NavSurface surface;
        if (!SurfaceOf(*c, surface)) {
            Log::Warning("navigation mesh: \"" + c->gameObject()->name +
                         "\" is neither a box nor a mesh; left out");
            continue;
        }
        source.surfaces.push_back(std::move(surface));
        owners.emplace_back(c);
    }
    std::string error;
    auto mesh = NavMesh::Build(source, &error);
    // Returning here leaves the navigation as it was, with whatever mesh an earlier build gave it.
    if (!mesh) {
        Log::Error("navigation mesh of \"" + gameObject()->name + "\" not built: " + error);
        return false;
    }
    nav->SetNavMesh(std::move(mesh), std::move(owners));
    built_ = true;
    return true;
}

void NavMeshSurface::Start() {
    if (buildOnStart) BuildNavMesh();
    GameObject* view = NewObject("NavMeshDebugView", transform());
    view->AddComponent<NavMeshDebugView>();
}

void NavMeshSurface::OnDestroy() {
    if (!built_) return;
    if (NavWorld* nav = NavWorld::Of(*this)) nav->ClearNavMesh();
}

}  // namespace ft
