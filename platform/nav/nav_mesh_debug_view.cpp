/*
 * Turns the navigation mesh into something to render: a translucent sheet for the polygons and
 * tubes for the links. Awake makes the renderer with its two materials, LateUpdate looks for a new
 * mesh or version, and Redraw then rebuilds the whole drawing. The materials in Awake must stay in
 * the order of the sub-meshes in Redraw.
 */
#include "platform/nav/nav_mesh_debug_view.hpp"

#include <memory>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/nav/nav_world.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace ft {
namespace {

constexpr float kLift = 0.03f;  // above the ground, so that it does not flicker with it
constexpr int kArcPoints = 12;

Mesh PolygonMesh(const NavMesh& nav) {
    std::vector<Vec3> points;
    nav.CollectTriangles(points);
    Mesh m;
    for (size_t i = 0; i + 2 < points.size(); i += 3) {
        // Makes the triangles face up by swapping the last two corners where needed: (0,0,0),
        // (1,0,0), (0,0,1) has its normal along -y, so it is emitted as first, third, second.
        const bool down = glm::cross(points[i + 1] - points[i], points[i + 2] - points[i]).y < 0;
        for (size_t k : {size_t{0}, down ? size_t{2} : size_t{1}, down ? size_t{1} : size_t{2}}) {
            m.indices.push_back(static_cast<uint32_t>(m.vertices.size()));
            m.vertices.push_back({points[i + k] + Vec3(0, kLift, 0), Vec3(0, 1, 0), Vec2(0.0f)});
        }
    }
    return m;
}

std::vector<Vec3> ArcOf(const NavLink& link) {
    std::vector<Vec3> path;
    // Both ends are included, so 12 steps give 13 points; the seventh, u = 0.5, is the top of the
    // arc.
    for (int i = 0; i <= kArcPoints; ++i) {
        const float u = static_cast<float>(i) / kArcPoints;
        path.push_back(glm::mix(link.start, link.end, u) +
                       Vec3(0, kLift + link.arcHeight * 4 * u * (1 - u), 0));
    }
    return path;
}

}  // namespace

void NavMeshDebugView::Awake() {
    auto ground = MakeMaterial(Color{0.1f, 0.6f, 0.95f, 0.45f}, "NavMeshPolygons");
    ground->transparent = ground->unlit = true;
    auto links = MakeMaterial(Color{1.0f, 0.55f, 0.1f, 1}, "NavMeshLinks");
    links->unlit = true;
    renderer_ = AddMeshRenderer(gameObject(), nullptr, ground);
    renderer_->materials.push_back(links);
}

void NavMeshDebugView::LateUpdate() {
    const NavWorld* nav = NavWorld::Of(*this);
    const NavMesh* mesh = nav ? nav->navMesh() : nullptr;
    renderer_->SetEnabled(shown && mesh);
    // The pointer shows a replaced mesh, the version a switched area. Changes made while hidden
    // are caught up when it is shown again.
    if (!shown || !mesh || (mesh == drawn_ && mesh->version() == drawnVersion_)) return;
    Redraw(*mesh);
}

void NavMeshDebugView::Redraw(const NavMesh& nav) {
    auto mesh = std::make_shared<Mesh>(PolygonMesh(nav));
    mesh->name = "NavMeshDebug";
    Mesh arcs;
    for (size_t i = 0; i < nav.links().size(); ++i) {
        if (!nav.IsLinkEnabled(static_cast<int>(i))) continue;
        if (MeshPtr tube = MakeTube(ArcOf(nav.links()[i]), 0.03f, 6)) arcs.Append(*tube);
    }
    // One sub-mesh for each material, the polygons (perhaps none) and then every arc.
    if (mesh->subMeshes.empty()) mesh->subMeshes.push_back({0, static_cast<uint32_t>(mesh->indices.size())});
    // Takes over only vertices and indices, so that the tubes go in as one part for the second
    // material.
    Mesh linkPart;
    linkPart.vertices = std::move(arcs.vertices);
    linkPart.indices = std::move(arcs.indices);
    mesh->Append(linkPart);
    renderer_->mesh = std::move(mesh);
    drawn_ = &nav;
    drawnVersion_ = nav.version();
}

}  // namespace ft
