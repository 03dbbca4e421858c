/*
 * Generates boxes, round solids, planes and discs as indexed triangle meshes. Each Make function
 * fills a local Mesh with positions, analytic normals and uvs, then passes it to Finish, which
 * orients, names and shares it. The round solids describe their side as a profile listed top to
 * bottom, which AddLathe revolves; flat ends come from AddDisc. Triangles may be wound either way
 * until Finish runs, so the vertex normals must be right by then.
 */
#include "platform/render/mesh_builders.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/render/mesh_building.hpp"

namespace ft {

using namespace mesh_building;

namespace mesh_building {

// Builders emit triangles in whatever order is natural for them; the analytic normals decide which
// side is out, so no builder has to reason about winding on its own.
void OrientOutward(Mesh& m) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vertex& a = m.vertices[m.indices[i]];
        const Vertex& b = m.vertices[m.indices[i + 1]];
        const Vertex& c = m.vertices[m.indices[i + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // Only a clear disagreement swaps two corners; a zero-area triangle gives 0 and stays as
        // it is.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f)
            std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

MeshPtr Finish(Mesh&& m, const char* name) {
    m.name = name;
    OrientOutward(m);
    // Orientation edits the indices, so it has to come before the mesh becomes const here.
    return std::make_shared<const Mesh>(std::move(m));
}

}  // namespace mesh_building

namespace {

constexpr float kTau = glm::two_pi<float>();

// A flat square of half-size (u, v) around centre c, facing n.
void AddFace(Mesh& m, Vec3 c, Vec3 n, Vec3 u, Vec3 v) {
    const uint32_t a = AddVertex(m, c - u - v, n, {0, 0});
    const uint32_t b = AddVertex(m, c + u - v, n, {1, 0});
    const uint32_t d = AddVertex(m, c + u + v, n, {1, 1});
    const uint32_t e = AddVertex(m, c - u + v, n, {0, 1});
    AddTriangle(m, a, b, d);
    AddTriangle(m, a, d, e);
}

// One point of a surface of revolution about Y: distance from the axis, height, and the outward
// normal in the (radial, up) plane.
struct ProfilePoint {
    float radius;
    float y;
    Vec2 normal;
};

// Revolves the profile (listed top to bottom) around Y; rings of zero radius make no thin triangles.
void AddLathe(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
    const auto first = static_cast<uint32_t>(m.vertices.size());
    // Each ring repeats its first position at the end so that u can reach 1 there instead of
    // jumping back to 0; 24 segments give 25 vertices.
    const auto ring = static_cast<uint32_t>(segments + 1);
    for (size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        for (int j = 0; j <= segments; ++j) {
            const float phi = kTau * static_cast<float>(j) / static_cast<float>(segments);
            const Vec3 radial{std::cos(phi), 0.0f, std::sin(phi)};
            const Vec3 n = glm::normalize(radial * p.normal.x + Vec3(0, p.normal.y, 0));
            // v falls from 1 on the first profile point to 0 on the last, so a profile needs at
            // least two points.
            const Vec2 uv{static_cast<float>(j) / static_cast<float>(segments),
                          1.0f - static_cast<float>(i) / static_cast<float>(profile.size() - 1)};
            AddVertex(m, radial * p.radius + Vec3(0, p.y, 0), n, uv);
        }
    }
    for (uint32_t i = 0; i + 1 < profile.size(); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            const uint32_t a = first + i * ring + j, b = a + 1, c = a + ring, d = c + 1;
            // On a ring of radius 0, a and b coincide, so only the other triangle has any area;
            // the next test does the same for c and d.
            if (profile[i].radius > 0.0f) AddTriangle(m, a, b, d);
            if (profile[i + 1].radius > 0.0f) AddTriangle(m, a, d, c);
        }
    }
}

// A flat disc at height y facing up (+1) or down (-1).
void AddDisc(Mesh& m, float radius, float y, float facing, int segments) {
    const Vec3 n{0, facing, 0};
    const uint32_t centre = AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    const auto first = static_cast<uint32_t>(m.vertices.size());
    for (int j = 0; j < segments; ++j) {
        const float phi = kTau * static_cast<float>(j) / static_cast<float>(segments);
        const Vec2 c{std::cos(phi), std::sin(phi)};
        AddVertex(m, {c.x * radius, y, c.y * radius}, n, c * 0.5f + 0.5f);
    }
    // With no seam in the uvs, the last triangle can wrap round to the first rim vertex: for 3
    // segments the rim pairs are 0-1, 1-2 and 2-0.
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j)
        AddTriangle(m, centre, first + j, first + (j + 1) % static_cast<uint32_t>(segments));
}

// Appends rings + 1 points, pole to equator for the top half and equator to pole for the bottom,
// so calling top then bottom keeps the order AddLathe expects.
void AddHemisphere(std::vector<ProfilePoint>& profile, float radius, float centreY, int rings, bool top) {
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rings);
        const float theta = top ? t * glm::half_pi<float>() : glm::half_pi<float>() * (1.0f + t);
        const Vec2 n{std::sin(theta), std::cos(theta)};
        // The pole's radius is set to exactly 0, since a sine computed near pi may miss it and
        // AddLathe tests for a radius above 0.
        profile.push_back({i == (top ? 0 : rings) ? 0.0f : n.x * radius, centreY + n.y * radius, n});
    }
}

}  // namespace

MeshPtr MakeBox(Vec3 size) {
    Mesh m;
    const Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        const Vec3 u = axes[(axis + 1) % 3] * h[(axis + 1) % 3];
        const Vec3 v = axes[(axis + 2) % 3] * h[(axis + 2) % 3];
        for (float sign : {1.0f, -1.0f}) AddFace(m, axes[axis] * h[axis] * sign, axes[axis] * sign, u, v);
    }
    return Finish(std::move(m), "Box");
}

// The profile runs from the top pole (theta 0) to the bottom one (theta pi). With 24 segments and
// 16 rings this makes 24 * (14 * 2 + 2) = 720 triangles, as the two pole bands have one triangle
// per segment.
MeshPtr MakeSphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        const float theta = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        const Vec2 n{std::sin(theta), std::cos(theta)};
        profile.push_back({(i == 0 || i == rings) ? 0.0f : n.x * radius, n.y * radius, n});
    }
    Mesh m;
    AddLathe(m, profile, segments);
    return Finish(std::move(m), "Sphere");
}

MeshPtr MakeCapsule(float radius, float height, int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // Half the straight part: height 2 and radius 0.5 give 0.5. A height too small for the two
    // caps gives 0, so the shape becomes a sphere of the full radius.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<ProfilePoint> profile;
    AddHemisphere(profile, radius, half, capRings, true);
    AddHemisphere(profile, radius, -half, capRings, false);
    // Without a straight part the two equator rings coincide; one of them would make a zero-width band.
    if (half == 0.0f) profile.erase(profile.begin() + capRings + 1);
    Mesh m;
    AddLathe(m, profile, segments);
    return Finish(std::move(m), "Capsule");
}

MeshPtr MakeCylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    Mesh m;
    // The side and the discs have separate rim vertices, because there the normal turns sharply
    // from outward to up or down.
    AddLathe(m, {{radius, h, {1, 0}}, {radius, -h, {1, 0}}}, segments);
    AddDisc(m, radius, h, 1.0f, segments);
    AddDisc(m, radius, -h, -1.0f, segments);
    return Finish(std::move(m), "Cylinder");
}

MeshPtr MakeTaperedCylinder(float bottomRadius, float topRadius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    // The side leans in by the difference of the radii over the height; its normal leans up as much.
    const Vec2 side = glm::normalize(Vec2(height, bottomRadius - topRadius));
    Mesh m;
    // With radii 0.5 and 0.25 and height 1 the side normal is (1, 0.25) normalized, about (0.97,
    // 0.24).
    AddLathe(m, {{topRadius, h, side}, {bottomRadius, -h, side}}, segments);
    if (topRadius > 0.0f) AddDisc(m, topRadius, h, 1.0f, segments);
    if (bottomRadius > 0.0f) AddDisc(m, bottomRadius, -h, -1.0f, segments);
    return Finish(std::move(m), "TaperedCylinder");
}

MeshPtr MakeRoundedBox(Vec3 size, float radius) {
    const Vec3 h = size * 0.5f;
    // A radius of a full half side would leave zero-width quads in the middle of that face.
    const float r = std::clamp(radius, 1e-4f, 0.999f * std::min({h.x, h.y, h.z}));
    // The rounded surface lies at distance r from this inner box. Size 1 and radius 0.1 give h =
    // 0.5 and core = 0.4 on each axis.
    const Vec3 core = h - r;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Mesh m;
    for (int axis = 0; axis < 3; ++axis) {
        const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
        const float us[4] = {-h[ua], -core[ua], core[ua], h[ua]};
        const float vs[4] = {-h[va], -core[va], core[va], h[va]};
        for (float sign : {1.0f, -1.0f}) {
            const auto first = static_cast<uint32_t>(m.vertices.size());
            for (float v : vs)
                for (float u : us) {
                    // A point of the sharp box, pulled onto the rounding round its nearest core point.
                    const Vec3 sharp = axes[axis] * h[axis] * sign + axes[ua] * u + axes[va] * v;
                    const Vec3 inner = glm::clamp(sharp, -core, core);
                    // The lower limit on r keeps this difference from being zero. With h = 0.5 and
                    // r = 0.1, the corner (0.5, 0.5, 0.5) has inner (0.4, 0.4, 0.4) and ends at
                    // about 0.458 on each axis. The neighbouring faces reach the same position and
                    // normal, so they meet without a visible edge.
                    const Vec3 n = glm::normalize(sharp - inner);
                    AddVertex(m, inner + n * r, n, {(u / h[ua] + 1) * 0.5f, (v / h[va] + 1) * 0.5f});
                }
            for (uint32_t j = 0; j < 3; ++j)
                for (uint32_t i = 0; i < 3; ++i) {
                    const uint32_t a = first + j * 4 + i;
                    AddTriangle(m, a, a + 1, a + 5);
                    AddTriangle(m, a, a + 5, a + 4);
                }
        }
    }
    return Finish(std::move(m), "RoundedBox");
}

MeshPtr MakePlane(Vec2 size, int subdivisions) {
    const int n = std::max(subdivisions, 1);
    Mesh m;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            const Vec2 t{static_cast<float>(x) / static_cast<float>(n),
                         static_cast<float>(z) / static_cast<float>(n)};
            AddVertex(m, {(t.x - 0.5f) * size.x, 0.0f, (t.y - 0.5f) * size.y}, {0, 1, 0}, {t.x, t.y});
        }
    const auto row = static_cast<uint32_t>(n + 1);
    for (uint32_t z = 0; z < static_cast<uint32_t>(n); ++z)
        for (uint32_t x = 0; x < static_cast<uint32_t>(n); ++x) {
            const uint32_t a = z * row + x;
            // This order faces down, as x cross (x + z) is -Y; Finish turns the triangles over to
            // match the +Y normals.
            AddTriangle(m, a, a + 1, a + row + 1);
            AddTriangle(m, a, a + row + 1, a + row);
        }
    return Finish(std::move(m), "Plane");
}

MeshPtr MakeDisc(float radius, int segments) {
    Mesh m;
    AddDisc(m, radius, 0.0f, 1.0f, std::max(segments, 3));
    return Finish(std::move(m), "Disc");
}

}  // namespace ft
