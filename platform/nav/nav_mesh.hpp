#pragma once
// A navigation mesh built with Recast from walkable surfaces, queried with Detour. Every surface is
// an area of its own that can be switched off at run time: its polygons and the links that start or
// end on it are then left out of every path, and agents standing on it lose their footing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/nav/nav_mesh_source.hpp"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace ft {

enum class NavPathStatus { None, Partial, Complete };

class NavMesh {
public:
    // Builds the mesh and the links (the source's and the generated ones); nullptr, with the reason
    // in error, when nothing is walkable or the source is unusable.
    static std::unique_ptr<NavMesh> Build(const NavMeshSource& source, std::string* error = nullptr);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavBuildSettings& settings() const;
    int areaCount() const;
    int polygonCount() const;  // walkable polygons, links not counted
    // Every link of the mesh, given ones first; links Detour could not attach to polygons are dropped.
    const std::vector<NavLink>& links() const;

    void SetAreaEnabled(int area, bool enabled);
    bool IsAreaEnabled(int area) const;
    // A link is usable while the areas at both its ends are.
    bool IsLinkEnabled(int link) const;
    // Grows with every change of an area.
    uint64_t version() const;

    // The nearest point on an enabled polygon within halfExtents of point.
    bool SamplePosition(Vec3 point, Vec3 halfExtents, Vec3& onMesh) const;
    // The area of the enabled surface under point (a step above it, at most), or -1.
    int AreaAt(Vec3 point) const;
    // The corners of the straight path from one point to another over enabled polygons and links;
    // a partial path ends as near the goal as the mesh allows.
    NavPathStatus FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;
    // Three points per triangle of every enabled polygon, on its detail surface.
    void CollectTriangles(std::vector<Vec3>& out) const;

    // For the crowd: Detour's mesh, a query and the filter that leaves switched-off areas out.
    dtNavMesh* detour() const;
    const dtQueryFilter& filter() const;
    // The link an off-mesh polygon stands for, or -1.
    int LinkOfPolygon(uint32_t ref) const;
    bool IsPolygonEnabled(uint32_t ref) const;

private:
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace ft
