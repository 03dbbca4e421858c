/*
 * Runs surfaces through Recast and packs the result as one Detour tile. BuildDetourTile derives
 * the grid from the settings, Voxelise turns triangles into regions of walkable cells, Polygonise
 * turns those into polygons with a detail surface, and Pack adds the links and serialises it all.
 * Each stage needs the output of the one before, and the first to fail puts its reason in error
 * and ends the build.
 */
#include "platform/nav/nav_recast_build.hpp"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

namespace ft {
namespace {

// Lets unique_ptr release Recast objects with Recast's own free functions, on early returns too.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using Detail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

rcConfig ConfigFor(const NavMeshSource& source) {
    const NavBuildSettings& s = source.settings;
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the grid is not more generous than the
    // agent. With the default settings the radius is 0.25 / 0.05 = 5 cells, and the climb 0.25 /
    // 0.02 = 12.5 becomes 12 cells, or 0.24.
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
    c.maxSimplificationError = 1.3f;
    // Region sizes are counted in cells, so their real size changes with cellSize: at 0.05, 400
    // cells cover one square unit.
    c.minRegionArea = 8;
    c.mergeRegionArea = 400;
    // Detour refuses polygons with more corners than this.
    c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    c.detailSampleDist = 6.0f * c.cs;
    c.detailSampleMaxError = c.ch;
    // The first vertex seeds both bounds. With no vertices they stay zero, the grid comes out zero
    // cells wide, and BuildDetourTile rejects it.
    bool first = true;
    for (const NavSurface& surface : source.surfaces) {
        for (const Vec3& v : surface.vertices) {
            for (int k = 0; k < 3; ++k) {
                c.bmin[k] = first ? v[k] : std::min(c.bmin[k], v[k]);
                c.bmax[k] = first ? v[k] : std::max(c.bmax[k], v[k]);
            }
            first = false;
        }
    }
    c.bmax[1] += s.agentHeight;  // room to stand on the highest surface
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    return c;
}

// Walkable faces of each surface in its colour; steep ones stay out.
bool Rasterise(rcContext& ctx, const NavMeshSource& source, const std::vector<uint8_t>& colours,
               const rcConfig& c, rcHeightfield& solid) {
    // Smallest upward part of a unit normal that still counts as walkable: 45 degrees gives about
    // 0.707.
    const float minUp = std::cos(c.walkableSlopeAngle / 180.0f * 3.14159265f);
    for (size_t i = 0; i < source.surfaces.size(); ++i) {
        const NavSurface& s = source.surfaces[i];
        for (size_t t = 0; t + 2 < s.indices.size(); t += 3) {
            const Vec3 a = s.vertices[s.indices[t]], b = s.vertices[s.indices[t + 1]],
                       d = s.vertices[s.indices[t + 2]];
            const Vec3 n = glm::cross(b - a, d - a);
            const float length = glm::length(n);
            // Winding matters, as a face whose normal points down fails the test too. Zero-area
            // triangles are caught before the division. Rejected faces are still rasterised, as
            // unwalkable solid, so walls and ceilings can block the space around them.
            const uint8_t area = length > 0 && n.y / length > minUp ? colours[i] : RC_NULL_AREA;
            if (!rcRasterizeTriangle(&ctx, &a.x, &b.x, &d.x, area, solid, c.walkableClimb)) return false;
        }
    }
    return true;
}

bool Voxelise(rcContext& ctx, const NavMeshSource& source, const std::vector<uint8_t>& colours,
              const rcConfig& c, rcCompactHeightfield& chf, std::string& error) {
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch) ||
        !Rasterise(ctx, source, colours, c, *solid)) {
        error = "the surfaces could not be voxelised";
        return false;
    }
    // This filter can make spans walkable again, so it runs before the two that rule out ledges
    // and spans with too little headroom; run later, it could undo their work.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);
    // Erosion comes before the distance field and the regions, so that both see only cells where
    // the agent's centre may be. The && chain keeps that order and stops at the first failure.
    if (!rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, chf) ||
        !rcErodeWalkableArea(&ctx, c.walkableRadius, chf) || !rcBuildDistanceField(&ctx, chf) ||
        !rcBuildRegions(&ctx, chf, 0, c.minRegionArea, c.mergeRegionArea)) {
        error = "the walkable area could not be partitioned";
        return false;
    }
    return true;
}

bool Polygonise(rcContext& ctx, rcCompactHeightfield& chf, const rcConfig& c, rcPolyMesh& mesh,
                rcPolyMeshDetail& detail, std::string& error) {
    Contours contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, chf, c.maxSimplificationError, c.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, mesh) ||
        !rcBuildPolyMeshDetail(&ctx, mesh, chf, c.detailSampleDist, c.detailSampleMaxError, detail)) {
        error = "the walkable area could not be turned into polygons";
        return false;
    }
    // Recast can succeed with nothing left: with a radius of 0.25, erosion eats a strip narrower
    // than about 0.5 from both sides.
    if (mesh.npolys == 0) {
        error = "no surface is wide enough for an agent to stand on";
        return false;
    }
    // Detour's filter passes only polygons sharing a flag with its include mask, so the flag makes
    // a polygon usable, while its area keeps the colour of its surface.
    for (int i = 0; i < mesh.npolys; ++i) mesh.flags[i] = mesh.areas[i] != RC_NULL_AREA ? kNavEnabledFlag : 0;
    return true;
}

// Links as the parallel arrays Detour expects: six floats per link in verts, start then end, and
// one entry per link in the others.
struct LinkArrays {
    std::vector<float> verts, radii;
    std::vector<uint16_t> flags;
    std::vector<uint8_t> areas, dirs;
    std::vector<uint32_t> ids;
};

LinkArrays LinkArraysOf(const std::vector<NavLink>& links, float radius) {
    LinkArrays a;
    for (size_t i = 0; i < links.size(); ++i) {
        const NavLink& l = links[i];
        a.verts.insert(a.verts.end(), {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z});
        a.radii.push_back(radius);
        a.flags.push_back(kNavEnabledFlag);
        // Links share one area whatever surfaces they join, so a link's area says nothing about
        // its ends.
        a.areas.push_back(RC_WALKABLE_AREA);
        a.dirs.push_back(l.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        // The index into links, stored with the connection, leads from an off-mesh connection back
        // to its NavLink. The caller must therefore keep the order of links.
        a.ids.push_back(static_cast<uint32_t>(i));
    }
    return a;
}

bool Pack(const rcPolyMesh& mesh, const rcPolyMeshDetail& detail, const NavMeshSource& source,
          const std::vector<NavLink>& links, std::vector<uint8_t>& tile, std::string& error) {
    const NavBuildSettings& s = source.settings;
    const LinkArrays a = LinkArraysOf(links, s.agentRadius);
    // Holds bare pointers into mesh, detail and a, which must stay alive until dtCreateNavMeshData
    // has run.
    dtNavMeshCreateParams p{};
    p.verts = mesh.verts;
    p.vertCount = mesh.nverts;
    p.polys = mesh.polys;
    p.polyAreas = mesh.areas;
    p.polyFlags = mesh.flags;
    p.polyCount = mesh.npolys;
    p.nvp = mesh.nvp;
    p.detailMeshes = detail.meshes;
    p.detailVerts = detail.verts;
    p.detailVertsCount = detail.nverts;
    p.detailTris = detail.tris;
    p.detailTriCount = detail.ntris;
    p.offMeshConVerts = a.verts.data();
    p.offMeshConRad = a.radii.data();
    p.offMeshConFlags = a.flags.data();
    p.offMeshConAreas = a.areas.data();
    p.offMeshConDir = a.dirs.data();
    p.offMeshConUserID = a.ids.data();
    p.offMeshConCount = static_cast<int>(links.size());
    // World units here, unlike the cell counts in rcConfig.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    rcVcopy(p.bmin, mesh.bmin);
    rcVcopy(p.bmax, mesh.bmax);
    p.cs = s.cellSize;
    p.ch = s.cellHeight;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        error = "the polygons could not be packed for Detour";
        return false;
    }
    // Copied so that the caller owns plain bytes; the buffer came from Detour's allocator and has
    // to go back through dtFree.
    tile.assign(data, data + size);
    dtFree(data);
    return true;
}

}  // namespace

// Needs one colour per surface, in the same order, since Rasterise looks them up by surface index.
// tile is written only when all stages succeed.
bool BuildDetourTile(const NavMeshSource& source, const std::vector<uint8_t>& colours,
                     const std::vector<NavLink>& links, std::vector<uint8_t>& tile, std::string& error) {
    const rcConfig c = ConfigFor(source);
    if (c.width <= 0 || c.height <= 0) {
        error = "the surfaces have no extent";
        return false;
    }
    // False switches off Recast's logging and timers, so failures are reported through error
    // alone.
    rcContext ctx(false);
    Compact chf(rcAllocCompactHeightfield());
    PolyMesh mesh(rcAllocPolyMesh());
    Detail detail(rcAllocPolyMeshDetail());
    if (!chf || !mesh || !detail) {
        error = "out of memory";
        return false;
    }
    return Voxelise(ctx, source, colours, c, *chf, error) &&
           Polygonise(ctx, *chf, c, *mesh, *detail, error) &&
           Pack(*mesh, *detail, source, links, tile, error);
}

}  // namespace ft
