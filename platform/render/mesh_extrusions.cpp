// The extruded outline and the tube: shapes swept from a path rather than revolved or boxed.
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_building.hpp"
#include "platform/render/polygon_triangulation.hpp"

namespace ft {

using namespace mesh_building;

namespace {

// Adds the outline as a flat cap at z. tris index the outline's points, so they are shifted by the
// first cap vertex; the uvs run 0 to 1 across box.
void AddCapOfOutline(Mesh& m, const std::vector<Vec2>& outline, const std::vector<uint32_t>& tris, float z,
                     Bounds box) {
    const Vec3 n{0, 0, z < 0.0f ? -1.0f : 1.0f};
    const auto first = static_cast<uint32_t>(m.vertices.size());
    const Vec3 size = glm::max(box.size(), Vec3(1e-6f));
    for (Vec2 p : outline) AddVertex(m, {p, z}, n, {(p.x - box.min.x) / size.x, (p.y - box.min.y) / size.y});
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
        AddTriangle(m, first + tris[i], first + tris[i + 1], first + tris[i + 2]);
}

// Each edge gets four vertices of its own so that corners stay sharp; u is the running length
// along the outline and v goes from 0 to 1 across the depth.
void AddSidesOfOutline(Mesh& m, const std::vector<Vec2>& outline, float halfDepth) {
    const float sign = SignedArea2(outline) > 0.0f ? 1.0f : -1.0f;
    float along = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const float length = glm::distance(a, b);
        // A repeated point has no direction, and dividing by its length would give NaN.
        if (length <= 0.0f) continue;
        const Vec2 d = (b - a) / length;
        // For the counter-clockwise edge (0, 0) to (1, 0), d is (1, 0) and n is (0, -1), away from
        // the inside; a clockwise outline flips the sign.
        const Vec3 n{d.y * sign, -d.x * sign, 0.0f};  // outward, to the right of a counter-clockwise edge
        const uint32_t p = AddVertex(m, {a, -halfDepth}, n, {along, 0});
        const uint32_t q = AddVertex(m, {b, -halfDepth}, n, {along + length, 0});
        const uint32_t r = AddVertex(m, {b, halfDepth}, n, {along + length, 1});
        const uint32_t s = AddVertex(m, {a, halfDepth}, n, {along, 1});
        AddTriangle(m, p, q, r);
        AddTriangle(m, p, r, s);
        along += length;
    }
}

// Points of the path with repeats removed.
std::vector<Vec3> DistinctPoints(const std::vector<Vec3>& path) {
    std::vector<Vec3> out;
    // Each point is compared with the last one kept, so a path that comes back to an earlier
    // point, such as a closed loop, keeps both.
    for (Vec3 p : path)
        if (out.empty() || glm::distance(out.back(), p) > 1e-6f) out.push_back(p);
    return out;
}

Vec3 AnyPerpendicular(Vec3 t) {
    // t is a unit vector. Its cross product with Y shrinks to zero as t nears the vertical, so X
    // is used there.
    const Vec3 other = std::abs(t.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    return glm::normalize(glm::cross(t, other));
}

// Direction of the path at point i: the mean of the segments meeting there.
Vec3 TangentAt(const std::vector<Vec3>& pts, size_t i) {
    const Vec3 in = i > 0 ? glm::normalize(pts[i] - pts[i - 1]) : Vec3(0.0f);
    const Vec3 out = i + 1 < pts.size() ? glm::normalize(pts[i + 1] - pts[i]) : Vec3(0.0f);
    const Vec3 sum = in + out;
    // in and out cancel where the path doubles straight back; the outgoing direction is then used.
    return glm::length(sum) > 1e-4f ? glm::normalize(sum) : (glm::length(out) > 0.0f ? out : in);
}

void AddTubeCap(Mesh& m, Vec3 centre, Vec3 normal, const std::vector<Vec3>& ring) {
    const uint32_t c = AddVertex(m, centre, normal, {0.5f, 0.5f});
    const auto first = static_cast<uint32_t>(m.vertices.size());
    for (Vec3 p : ring) AddVertex(m, p, normal, {0.5f, 0.5f});
    const auto n = static_cast<uint32_t>(ring.size());
    for (uint32_t j = 0; j < n; ++j) AddTriangle(m, c, first + j, first + (j + 1) % n);
}

}  // namespace

MeshPtr MakeExtrudedPolygon(const std::vector<Vec2>& rawOutline, float depth) {
    // Points on straight stretches would leave T-junctions between the caps and the sides.
    const std::vector<Vec2> outline = SimplifyOutline(rawOutline);
    std::vector<uint32_t> tris;
    if (!TriangulatePolygon(outline, tris)) return nullptr;
    Mesh m;
    Bounds box{{outline[0], 0}, {outline[0], 0}};
    for (Vec2 p : outline) box.min = glm::min(box.min, Vec3(p, 0)), box.max = glm::max(box.max, Vec3(p, 0));
    const float h = depth * 0.5f;
    // Both caps use one triangulation in the same order; Finish reverses the triangles that
    // disagree with their normals.
    AddCapOfOutline(m, outline, tris, -h, box);
    AddCapOfOutline(m, outline, tris, h, box);
    AddSidesOfOutline(m, outline, h);
    return Finish(std::move(m), "Extrusion");
}

MeshPtr MakeSlab(const std::vector<Vec2>& outlineXZ, float thickness) {
    const MeshPtr upright = MakeExtrudedPolygon(outlineXZ, thickness);
    if (!upright) return nullptr;
    // A quarter turn about X lays the outline's y on z and its depth along y.
    Mesh m;
    // The matrix is given by columns and sends (x, y, z) to (x, -z, y); it is a rotation, so
    // Append sees no mirroring.
    m.Append(*upright, glm::mat4(glm::mat3(1, 0, 0, 0, 0, 1, 0, -1, 0)));
    // Append declared one range over everything; an empty list means the same.
    m.subMeshes.clear();
    return Finish(std::move(m), "Slab");
}

MeshPtr MakeTube(const std::vector<Vec3>& path, float radius, int sides) {
    const std::vector<Vec3> pts = DistinctPoints(path);
    if (pts.size() < 2) return nullptr;
    sides = std::max(sides, 3);
    Mesh m;
    // The ring's frame is carried along the path (parallel transport), so the tube does not twist.
    Vec3 normal = AnyPerpendicular(TangentAt(pts, 0));
    std::vector<Vec3> firstRing, ring;
    const auto ringSize = static_cast<uint32_t>(sides + 1);
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vec3 t = TangentAt(pts, i);
        // Drop the part of the old normal that lies along the new tangent. If almost nothing is
        // left, the frame restarts from any perpendicular.
        const Vec3 projected = normal - t * glm::dot(normal, t);
        normal = glm::length(projected) > 1e-4f ? glm::normalize(projected) : AnyPerpendicular(t);
        const Vec3 binormal = glm::cross(t, normal);
        ring.clear();
        for (int j = 0; j <= sides; ++j) {
            const float a = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(sides);
            const Vec3 n = normal * std::cos(a) + binormal * std::sin(a);
            // The vertex at j = sides repeats j = 0 for the texture seam, while ring leaves it out
            // because the cap closes itself. v grows by 1 per path point, whatever the spacing.
            AddVertex(m, pts[i] + n * radius, n,
                      {static_cast<float>(j) / static_cast<float>(sides), static_cast<float>(i)});
            if (j < sides) ring.push_back(pts[i] + n * radius);
        }
        if (i == 0) firstRing = ring;
        if (i == 0) continue;
        // This holds because the wall's vertices start at 0 and the caps come later: with 8 sides,
        // ring 1 starts at vertex 9.
        const auto base = static_cast<uint32_t>((i - 1) * ringSize);
        for (uint32_t j = 0; j < static_cast<uint32_t>(sides); ++j) {
            AddTriangle(m, base + j, base + j + 1, base + ringSize + j + 1);
            AddTriangle(m, base + j, base + ringSize + j + 1, base + ringSize + j);
        }
    }
    // The start cap looks back along the path; ring still holds the last point's circle for the
    // other cap.
    AddTubeCap(m, pts.front(), -TangentAt(pts, 0), firstRing);
    AddTubeCap(m, pts.back(), TangentAt(pts, pts.size() - 1), ring);
    return Finish(std::move(m), "Tube");
}

}  // namespace ft
