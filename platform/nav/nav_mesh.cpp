/*
 * Holds a single-tile Detour mesh built from a list of walkable surfaces, each of which is an area
 * that can be switched on and off at run time. Build colours the surfaces, gathers the links, has
 * the tile built, and then maps each polygon back to its surface or link. SetAreaEnabled uses
 * those maps to rewrite polygon flags, and the shared query filter skips polygons without the
 * enabled flag. Path and position queries therefore follow a switch at once, with no rebuild.
 */
#include "platform/nav/nav_mesh.hpp"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>

#include "platform/nav/nav_jump_links.hpp"
#include "platform/nav/nav_recast_build.hpp"

namespace ft {

static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "poly refs pass through our interface as 32 bits");

namespace {

// Sizes both the polygon and the corner buffer in FindPath; a route through more polygons is cut
// short and reported as partial.
constexpr int kMaxPathPolys = 256;
// Detour stores a polygon's area in six bits, so 63 is the highest id.
constexpr int kMaxAreaColour = 63;

// Footprints that come this close may end up in one voxel region.
bool Near(const NavFootprint& a, const NavFootprint& b, float margin) {
    // Boxes are apart as soon as one axis separates them by more than margin; a gap of exactly
    // margin still counts as near.
    for (int k = 0; k < 3; ++k)
        if (a.min[k] > b.max[k] + margin || b.min[k] > a.max[k] + margin) return false;
    return true;
}

// Neighbouring surfaces get different area ids, so Recast keeps their polygons apart.
std::vector<uint8_t> Colour(const std::vector<NavFootprint>& footprints, float margin) {
    // Greedy colouring: each surface takes the lowest id not used by an earlier one near it. Three
    // in a row, where only direct neighbours are near, get 1, 2, 1. If all 63 are taken the
    // surface keeps 1, and AreaOfPolygon then has only distance to tell it from a neighbour with
    // that id.
    std::vector<uint8_t> colours(footprints.size(), 1);
    for (size_t i = 0; i < footprints.size(); ++i) {
        std::array<bool, kMaxAreaColour + 1> used{};
        // Looking at earlier surfaces is enough, since each pair is compared when the later one
        // gets its turn.
        for (size_t j = 0; j < i; ++j)
            if (Near(footprints[i], footprints[j], margin)) used[colours[j]] = true;
        for (int c = 1; c <= kMaxAreaColour; ++c) {
            if (used[c]) continue;
            colours[i] = static_cast<uint8_t>(c);
            break;
        }
    }
    return colours;
}

// Zero for a point inside the box, otherwise the distance to the nearest point on it.
float DistanceTo(const NavFootprint& f, Vec3 p) {
    return glm::length(p - glm::clamp(p, f.min, f.max));
}

}  // namespace

// Everything behind NavMesh. Surfaces, footprints, colours and areaEnabled share one index, the
// area number; links and linkAreas share another, the link number.
struct NavMesh::Impl {
    NavBuildSettings settings;
    // The mesh does not own this memory, so the vector must not be resized or freed while the mesh
    // is in use.
    std::vector<uint8_t> tile;  // the mesh points into it
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    std::vector<NavFootprint> footprints;
    std::vector<uint8_t> colours;
    // Links from the source come first, then the generated ones.
    std::vector<NavLink> links;
    std::vector<std::array<int, 2>> linkAreas;  // -1: an end on no area
    // Ground polygons have -1 in polyLink, and link polygons have -1 in polyArea.
    std::vector<int> polyArea, polyLink;        // by polygon index in the tile
    std::vector<char> areaEnabled;
    uint64_t version = 0;
    int groundPolys = 0;

    // The body runs before the members are destroyed, so tile is still alive while the mesh is
    // freed.
    ~Impl() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
    // Init adds just one tile, hence index 0. The cast selects the const overload of getTile, as
    // Detour keeps the other one private.
    const dtMeshTile& Tile() const { return *static_cast<const dtNavMesh*>(mesh)->getTile(0); }
    // The base reference carries the tile's bits with a polygon index of 0, so the index can
    // simply be or-ed in. Index goes the other way.
    dtPolyRef Ref(int poly) const { return mesh->getPolyRefBase(&Tile()) | static_cast<dtPolyRef>(poly); }
    int Index(dtPolyRef ref) const { return static_cast<int>(mesh->decodePolyIdPoly(ref)); }

    bool Init(std::string& error);
    void MapPolygons();
    int AreaOfPolygon(int poly) const;
    int AreaNear(Vec3 p) const;
    void ApplyFlags(int area);
    bool LinkEnabled(int link) const;
};

// Needs tile to be filled already. After a failure the destructor releases whatever was allocated.
bool NavMesh::Impl::Init(std::string& error) {
    mesh = dtAllocNavMesh();
    query = dtAllocNavMeshQuery();
    if (!mesh || !query || dtStatusFailed(mesh->init(tile.data(), static_cast<int>(tile.size()), 0)) ||
        dtStatusFailed(query->init(mesh, 2048))) {
        error = "Detour refused the mesh";
        return false;
    }
    // A polygon passes only if it has this flag, so clearing its flags is enough to take it out of
    // every search with this filter.
    filter.setIncludeFlags(kNavEnabledFlag);
    filter.setExcludeFlags(0);
    return true;
}

// Several surfaces may share a colour, so among those with the polygon's colour the one whose box
// is closest to the polygon's centre wins. A tie goes to the lower index, and no match gives -1.
int NavMesh::Impl::AreaOfPolygon(int poly) const {
    const dtMeshTile& t = Tile();
    const dtPoly& p = t.polys[poly];
    Vec3 centre(0.0f);
    for (int v = 0; v < p.vertCount; ++v)
        centre += Vec3(t.verts[p.verts[v] * 3], t.verts[p.verts[v] * 3 + 1], t.verts[p.verts[v] * 3 + 2]);
    centre /= static_cast<float>(std::max<int>(p.vertCount, 1));
    int best = -1;
    float bestDistance = 0;
    for (size_t s = 0; s < footprints.size(); ++s) {
        if (colours[s] != p.getArea()) continue;
        const float d = DistanceTo(footprints[s], centre);
        if (best < 0 || d < bestDistance) best = static_cast<int>(s), bestDistance = d;
    }
    return best;
}

int NavMesh::Impl::AreaNear(Vec3 p) const {
    // Upward and downward, the climb height plus one voxel layer allows for the mesh not lying
    // exactly on the surface.
    const float reach[3] = {settings.agentRadius, settings.agentMaxClimb + settings.cellHeight,
                            settings.agentRadius};
    dtQueryFilter any;  // every polygon, enabled or not
    dtPolyRef ref = 0;
    float nearest[3];
    query->findNearestPoly(&p.x, reach, &any, &ref, nearest);
    return ref ? polyArea[static_cast<size_t>(Index(ref))] : -1;
}

// Meant to run once per mesh, as it adds to groundPolys and linkAreas. The ground polygons must be
// mapped before the link ends, because AreaNear looks its answer up in polyArea.
void NavMesh::Impl::MapPolygons() {
    const dtMeshTile& t = Tile();
    polyArea.assign(static_cast<size_t>(t.header->polyCount), -1);
    polyLink.assign(static_cast<size_t>(t.header->polyCount), -1);
    for (int i = 0; i < t.header->polyCount; ++i) {
        if (t.polys[i].getType() == DT_POLYTYPE_GROUND) {
            polyArea[static_cast<size_t>(i)] = AreaOfPolygon(i);
            ++groundPolys;
        }
    }
    // The userId of a connection is used as its index into links.
    for (int i = 0; i < t.header->offMeshConCount; ++i)
        polyLink[t.offMeshCons[i].poly] = static_cast<int>(t.offMeshCons[i].userId);
    for (const NavLink& l : links) linkAreas.push_back({AreaNear(l.start), AreaNear(l.end)});
}

bool NavMesh::Impl::LinkEnabled(int link) const {
    // Both ends must be on enabled areas; an end on no area never closes the link.
    for (int area : linkAreas[static_cast<size_t>(link)])
        if (area >= 0 && !areaEnabled[static_cast<size_t>(area)]) return false;
    return true;
}

// Reads areaEnabled, so the new value must be stored first. Links touching the area are worked out
// from both ends: with areas 0 and 1 off, switching 0 on leaves a link between them closed.
void NavMesh::Impl::ApplyFlags(int area) {
    const uint16_t flags = areaEnabled[static_cast<size_t>(area)] ? kNavEnabledFlag : 0;
    for (size_t i = 0; i < polyArea.size(); ++i) {
        const int link = polyLink[i];
        if (polyArea[i] == area) mesh->setPolyFlags(Ref(static_cast<int>(i)), flags);
        if (link >= 0 && (linkAreas[static_cast<size_t>(link)][0] == area ||
                          linkAreas[static_cast<size_t>(link)][1] == area))
            mesh->setPolyFlags(Ref(static_cast<int>(i)), LinkEnabled(link) ? kNavEnabledFlag : 0);
    }
}

// A surface's position in the source becomes its area number. Returns null on failure, with the
// reason in error if the caller passed one.
std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshSource& source, std::string* error) {
    std::string why;
    auto impl = std::make_unique<Impl>();
    impl->settings = source.settings;
    for (const NavSurface& s : source.surfaces) impl->footprints.push_back(FootprintOf(s));
    // With a cell size of 0.2 and a climb of 0.4, surfaces up to 0.8 apart get different colours.
    impl->colours = Colour(impl->footprints, 2.0f * source.settings.cellSize + source.settings.agentMaxClimb);
    impl->links = source.links;
    // A negative arc height stands for the default from the settings.
    for (NavLink& l : impl->links)
        if (l.arcHeight < 0) l.arcHeight = source.settings.jumpArcHeight;
    const std::vector<NavLink> generated = GenerateJumpLinks(impl->footprints, source.settings);
    impl->links.insert(impl->links.end(), generated.begin(), generated.end());
    if (source.surfaces.empty()) {
        why = "there are no walkable surfaces";
    } else if (BuildDetourTile(source, impl->colours, impl->links, impl->tile, why) && impl->Init(why)) {
        impl->areaEnabled.assign(source.surfaces.size(), 1);
        impl->MapPolygons();
        return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
    }
    if (error) *error = why;
    return nullptr;
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because the unique_ptr can delete Impl only where the type is complete.
NavMesh::~NavMesh() = default;

const NavBuildSettings& NavMesh::settings() const {
    return impl_->settings;
}
int NavMesh::areaCount() const {
    return static_cast<int>(impl_->areaEnabled.size());
}
int NavMesh::polygonCount() const {
    return impl_->groundPolys;
}
const std::vector<NavLink>& NavMesh::links() const {
    return impl_->links;
}
uint64_t NavMesh::version() const {
    return impl_->version;
}

void NavMesh::SetAreaEnabled(int area, bool enabled) {
    // An unknown area or an unchanged state leaves the version alone, so a new version means that
    // some area really switched.
    if (area < 0 || area >= areaCount() || IsAreaEnabled(area) == enabled) return;
    impl_->areaEnabled[static_cast<size_t>(area)] = enabled;
    impl_->ApplyFlags(area);
    ++impl_->version;
}

bool NavMesh::IsAreaEnabled(int area) const {
    return area >= 0 && area < areaCount() && impl_->areaEnabled[static_cast<size_t>(area)];
}

bool NavMesh::IsLinkEnabled(int link) const {
    return link >= 0 && link < static_cast<int>(impl_->links.size()) && impl_->LinkEnabled(link);
}

// Considers enabled polygons only. Use onMesh only when this returns true.
bool NavMesh::SamplePosition(Vec3 point, Vec3 halfExtents, Vec3& onMesh) const {
    dtPolyRef ref = 0;
    impl_->query->findNearestPoly(&point.x, &halfExtents.x, &impl_->filter, &ref, &onMesh.x);
    return ref != 0;
}

int NavMesh::AreaAt(Vec3 point) const {
    // Within an agent's radius of a polygon is on its surface: the mesh is eroded by that much.
    const NavBuildSettings& s = impl_->settings;
    // The same reach as AreaNear, but with the mesh's filter, so a switched-off area is not found.
    const Vec3 reach(s.agentRadius, s.agentMaxClimb + s.cellHeight, s.agentRadius);
    dtPolyRef ref = 0;
    float nearest[3];
    impl_->query->findNearestPoly(&point.x, &reach.x, &impl_->filter, &ref, nearest);
    return ref ? impl_->polyArea[static_cast<size_t>(impl_->Index(ref))] : -1;
}

// The corners are cleared first, so they stay empty when the status is None.
NavPathStatus NavMesh::FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    corners.clear();
    const NavBuildSettings& s = impl_->settings;
    const Vec3 reach(4.0f * s.agentRadius, s.agentHeight, 4.0f * s.agentRadius);
    dtPolyRef start = 0, goal = 0;
    Vec3 a, b;
    impl_->query->findNearestPoly(&from.x, &reach.x, &impl_->filter, &start, &a.x);
    impl_->query->findNearestPoly(&to.x, &reach.x, &impl_->filter, &goal, &b.x);
    if (!start || !goal) return NavPathStatus::None;
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    const dtStatus found =
        impl_->query->findPath(start, goal, &a.x, &b.x, &impl_->filter, path, &count, kMaxPathPolys);
    if (dtStatusFailed(found) || count == 0) return NavPathStatus::None;
    // When the goal cannot be reached, Detour returns the path to the polygon closest to it. The
    // end point is then moved onto that last polygon, so the corners stop where the path does.
    const bool partial = path[count - 1] != goal;
    if (partial) impl_->query->closestPointOnPoly(path[count - 1], &b.x, &b.x, nullptr);
    float points[kMaxPathPolys * 3];
    int pointCount = 0;
    impl_->query->findStraightPath(&a.x, &b.x, path, count, points, nullptr, nullptr, &pointCount,
                                   kMaxPathPolys);
    for (int i = 0; i < pointCount; ++i)
        corners.emplace_back(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
    return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

// Appends three points per triangle of the enabled ground and leaves what is already in out.
void NavMesh::CollectTriangles(std::vector<Vec3>& out) const {
    const dtMeshTile& t = impl_->Tile();
    for (int i = 0; i < t.header->polyCount; ++i) {
        const dtPoly& p = t.polys[i];
        // Link polygons have no detail mesh, so they must be skipped before detailMeshes is
        // indexed.
        if (p.getType() != DT_POLYTYPE_GROUND || !(p.flags & kNavEnabledFlag)) continue;
        const dtPolyDetail& d = t.detailMeshes[i];
        for (int j = 0; j < d.triCount; ++j) {
            // Each detail triangle takes four bytes: three vertex indexes and one of edge flags.
            const unsigned char* tri = &t.detailTris[(d.triBase + static_cast<unsigned>(j)) * 4];
            for (int k = 0; k < 3; ++k) {
                // Indexes below vertCount name the polygon's own corners, and the rest count on
                // into its detail vertices. In a polygon of 4 corners, index 5 is detail vertex
                // vertBase + 1.
                const float* v = tri[k] < p.vertCount
                                     ? &t.verts[p.verts[tri[k]] * 3]
                                     : &t.detailVerts[(d.vertBase + tri[k] - p.vertCount) * 3];
                out.emplace_back(v[0], v[1], v[2]);
            }
        }
    }
}

// Still owned by this object; the pointer is good only as long as the NavMesh lives.
dtNavMesh* NavMesh::detour() const {
    return impl_->mesh;
}
const dtQueryFilter& NavMesh::filter() const {
    return impl_->filter;
}

// Gives the link's index in links(), or -1 for a ground polygon.
int NavMesh::LinkOfPolygon(uint32_t ref) const {
    const int i = impl_->Index(ref);
    return i >= 0 && i < static_cast<int>(impl_->polyLink.size()) ? impl_->polyLink[static_cast<size_t>(i)]
                                                                  : -1;
}

bool NavMesh::IsPolygonEnabled(uint32_t ref) const {
    unsigned short flags = 0;
    // Detour reports failure for a reference that is 0 or no longer valid, which reads as disabled
    // here.
    return dtStatusSucceed(impl_->mesh->getPolyFlags(ref, &flags)) && (flags & kNavEnabledFlag);
}

}  // namespace ft
