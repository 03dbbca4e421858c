#pragma once
// Builds the World's navigation mesh from walkable colliders: an explicit list, or every collider on
// an object marked NavWalkable. Each collider becomes an area that lives and dies with it.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/nav/nav_mesh_source.hpp"

namespace ft {

class Collider;

// Marks the solid colliders of its object as ground for the navigation mesh.
class NavWalkable : public Component {};

class NavMeshSurface : public Behaviour {
public:
    NavBuildSettings settings;
    std::vector<Ref<Collider>> sources;  // empty: the colliders marked NavWalkable
    std::vector<NavLink> links;          // besides those generated across gaps
    bool buildOnStart = true;

    // Builds from the colliders as they stand now and hands the mesh to the World's navigation;
    // false, with the reason logged, when there is no navigation or nothing walkable.
    bool BuildNavMesh();
    // The walkable colliders the next build would use, in area order.
    std::vector<Collider*> GatherSources() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool built_ = false;
};

// A collider's shape in world space, if it is a box or a mesh; false for other shapes.
bool SurfaceOf(const Collider& collider, NavSurface& out);

}  // namespace ft
