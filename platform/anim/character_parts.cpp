#include "platform/anim/character_parts.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "platform/anim/character_rig.hpp"
#include "platform/anim/rig_layout.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_building.hpp"

namespace ft::character_parts {
namespace {

using namespace mesh_building;

constexpr float kHeadR = rig::kHeadRadius;
constexpr float kTorsoWidth = 0.44f, kTorsoDepth = 0.24f;

// The mesh moved by transform, as one sub-mesh.
MeshPtr Reshaped(const MeshPtr& mesh, const Mat4& transform, const char* name) {
    Mesh m;
    m.Append(*mesh, transform);
    m.subMeshes.clear();
    return Finish(std::move(m), name);
}

Mat4 Scaled(Vec3 s) {
    return glm::scale(Mat4(1.0f), s);
}

// Turns the Y axis of a mesh onto the given axis (X or Z).
Mat4 YOnto(Vec3 axis) {
    return glm::rotate(Mat4(1.0f), glm::half_pi<float>(), glm::cross(Vec3(0, 1, 0), axis));
}

// The mesh moved off the joint of the bone that carries it, sub-meshes and normals as they were.
MeshPtr Hung(const MeshPtr& mesh, Vec3 offset) {
    Mesh m = *mesh;
    for (Vertex& v : m.vertices) v.position += offset;
    return std::make_shared<const Mesh>(std::move(m));
}

// A part drawn by its bone's own object: both meshes hang the same way from the joint.
PartMesh Hung(const PartMesh& part, Vec3 offset) {
    return {Hung(part.near, offset), part.far ? Hung(part.far, offset) : nullptr};
}

// A limb far away: a box as thick as the capsule's rounded middle looks. It hangs from its joint.
PartMesh Limb(float radius, float length, int capRings) {
    return Hung({MakeCapsule(radius, length, 6, capRings), MakeBox({1.8f * radius, length, 1.8f * radius})},
                {0, -length / 2, 0});
}

// The torso, broader at the shoulders than at the waist, with the bib on its chest and back.
MeshPtr Torso(const MeshPtr& shape) {
    Mesh m = *shape;
    for (Vertex& v : m.vertices) v.position.x *= 0.84f + 0.16f * (v.position.y / rig::kTorsoHeight + 0.5f);
    Mesh bib;
    AddQuad(bib, {0, kBib.y, kBib.z}, {kBib.halfWidth, kBib.halfHeight}, {0, 0, 1});
    AddQuad(bib, {0, kBib.y, -kBib.z}, {kBib.halfWidth, kBib.halfHeight}, {0, 0, -1});
    m.Append(bib);
    return Finish(std::move(m), "Torso");
}

// Where the hair ends: low on the nape, above the brow in front.
bool IsHair(Vec3 p) {
    return p.y > -0.1f * kHeadR + 0.6f * p.z;
}

// The head sphere split into skin and hair; what only the hair covers stands a little proud.
Mesh HeadWithHair(int segments, int rings) {
    Mesh m = *MakeSphere(kHeadR, segments, rings);
    std::vector<uint32_t> skin, hair;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        // Judged at the middle of the longest edge: the two halves of a quad share it, so the
        // hairline follows whole quads instead of zigzagging through them.
        Vec3 middle{0.0f};
        float longest = -1;
        for (size_t k = 0; k < 3; ++k) {
            const Vec3 p = m.vertices[m.indices[i + k]].position;
            const Vec3 q = m.vertices[m.indices[i + (k + 1) % 3]].position;
            if (glm::distance(p, q) > longest) longest = glm::distance(p, q), middle = (p + q) * 0.5f;
        }
        std::vector<uint32_t>& into = IsHair(middle) ? hair : skin;
        into.insert(into.end(), m.indices.begin() + static_cast<long>(i),
                    m.indices.begin() + static_cast<long>(i) + 3);
    }
    std::vector<bool> onSkin(m.vertices.size(), false);
    for (uint32_t v : skin) onSkin[v] = true;
    std::vector<bool> raised(m.vertices.size(), false);
    for (uint32_t v : hair)
        if (!onSkin[v] && !raised[v]) {
            m.vertices[v].position *= 1.04f;
            raised[v] = true;
        }
    m.indices = skin;
    m.indices.insert(m.indices.end(), hair.begin(), hair.end());
    m.subMeshes = {{0, static_cast<uint32_t>(skin.size())},
                   {static_cast<uint32_t>(skin.size()), static_cast<uint32_t>(hair.size())}};
    return m;
}

// A filled ellipse in the face's plane (x right, y up, facing +Z).
void AddEllipse(Mesh& m, Vec2 centre, Vec2 radii, int segments) {
    const uint32_t middle = AddVertex(m, Vec3(centre, 0), {0, 0, 1}, {0.5f, 0.5f});
    const auto first = static_cast<uint32_t>(m.vertices.size());
    for (int j = 0; j < segments; ++j) {
        const float a = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
        AddVertex(m, Vec3(centre + radii * Vec2(std::cos(a), std::sin(a)), 0), {0, 0, 1}, {0, 0});
    }
    const auto n = static_cast<uint32_t>(segments);
    for (uint32_t j = 0; j < n; ++j) AddTriangle(m, middle, first + j, first + (j + 1) % n);
}

// The outline of a regular polygon of the given corner radius and stroke width, a corner on top
// turned by turn radians. Long sides are cut in steps so that, wrapped onto the head, they stay
// off its facets.
void AddOutline(Mesh& m, float radius, float width, int sides, float turn) {
    const int steps = std::max(1, 12 / sides);
    const auto corner = [&](int j) {
        const float a = glm::half_pi<float>() + turn +
                        glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(sides);
        return Vec2(std::cos(a), std::sin(a));
    };
    const auto first = static_cast<uint32_t>(m.vertices.size());
    for (int j = 0; j < sides; ++j)
        for (int k = 0; k < steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            const Vec2 d = glm::mix(corner(j), corner(j + 1), t);
            // The inner edge keeps the stroke's width square to the side.
            const float inset = width / std::cos(glm::pi<float>() / static_cast<float>(sides));
            AddVertex(m, Vec3(d * radius, 0), {0, 0, 1}, {0, 0});
            AddVertex(m, Vec3(d * (radius - inset), 0), {0, 0, 1}, {0, 0});
        }
    const auto n = static_cast<uint32_t>(sides * steps);
    for (uint32_t j = 0; j < n; ++j) {
        const uint32_t a = first + 2 * j, b = first + 2 * ((j + 1) % n);
        AddTriangle(m, a, b, b + 1);
        AddTriangle(m, a, b + 1, a + 1);
    }
}

// Lays the flat face marks onto the front of the head, just off its skin.
void WrapOntoHead(Mesh& marks) {
    for (Vertex& v : marks.vertices) {
        const Vec2 xy{v.position.x, v.position.y};
        v.position.z = std::sqrt(std::max(kHeadR * kHeadR - glm::dot(xy, xy), 0.0f)) + 0.003f;
        v.normal = glm::normalize(v.position);
    }
}

Mesh FaceMarks(Mask mask) {
    Mesh marks;
    switch (mask) {
        case Mask::None:
            for (float side : {-1.0f, 1.0f}) AddEllipse(marks, {side * 0.042f, 0.012f}, {0.016f, 0.021f}, 6);
            AddEllipse(marks, {0.0f, -0.05f}, {0.028f, 0.008f}, 6);
            break;
        case Mask::Circle:
            AddOutline(marks, 0.046f, 0.012f, 12, 0);
            break;
        case Mask::Triangle:
            AddOutline(marks, 0.052f, 0.013f, 3, 0);
            break;
        case Mask::Square:
            AddOutline(marks, 0.05f, 0.013f, 4, glm::quarter_pi<float>());
            break;
    }
    WrapOntoHead(marks);
    return marks;
}

MeshPtr Head(Mask mask) {
    Mesh m = HeadWithHair(10, 7);
    m.Append(FaceMarks(mask));
    return Finish(std::move(m), "Head");
}

// Far away the face is too small to show: its sub-mesh is there, empty, so the materials still match.
MeshPtr FarHead() {
    Mesh m = HeadWithHair(6, 5);
    m.subMeshes.push_back({static_cast<uint32_t>(m.indices.size()), 0});
    return Finish(std::move(m), "FarHead");
}

PartMeshes Build() {
    PartMeshes m;
    // The thighs cover the hip ends, so pointed ones do.
    m.pelvis = {Reshaped(MakeCapsule(0.1f, 0.36f, 6, 1), Scaled({1, 1, 1.1f}) * YOnto({1, 0, 0}), "Pelvis"),
                MakeBox({0.36f, 0.18f, 0.22f})};
    m.torso = {Torso(MakeRoundedBox({kTorsoWidth, rig::kTorsoHeight, kTorsoDepth}, 0.07f)),
               Torso(MakeBox({kTorsoWidth, rig::kTorsoHeight, kTorsoDepth}))};
    m.upperArm = Limb(0.058f, rig::kUpperArmLength, 2);
    m.lowerArm = Limb(0.052f, rig::kLowerArmLength, 2);
    m.hand = Hung({MakeSphere(0.055f, 6, 3), MakeBox(Vec3(0.09f))}, {0, -rig::kLowerArmLength - 0.03f, 0});
    m.upperLeg = Limb(0.08f, rig::kUpperLegLength, 2);
    // The knee and the ankle hide the ends, so pointed ones do.
    m.lowerLeg = Limb(0.068f, rig::kLowerLegLength, 1);
    const float shoeRadius = 0.055f;
    m.foot = Hung({Reshaped(MakeCapsule(shoeRadius, 0.24f, 6, 2),
                            Scaled({1, rig::kFootHeight / (2 * shoeRadius), 1}) * YOnto({0, 0, 1}), "Shoe"),
                   MakeBox({0.11f, rig::kFootHeight, 0.24f})},
                  {0, -rig::kLowerLegLength - rig::kFootHeight / 2, 0.04f});
    const Vec3 aboveNeck{0, rig::kHeadRadius, 0};
    const MeshPtr farHead = Hung(FarHead(), aboveNeck);
    for (Mask mask : {Mask::None, Mask::Circle, Mask::Triangle, Mask::Square})
        m.heads[static_cast<int>(mask)] = {Hung(Head(mask), aboveNeck), farHead};
    return m;
}

}  // namespace

void AddQuad(Mesh& m, Vec3 centre, Vec2 half, Vec3 normal) {
    const uint32_t a = AddVertex(m, centre + Vec3(-half.x, -half.y, 0), normal, {0, 0});
    const uint32_t b = AddVertex(m, centre + Vec3(half.x, -half.y, 0), normal, {1, 0});
    const uint32_t c = AddVertex(m, centre + Vec3(half.x, half.y, 0), normal, {1, 1});
    const uint32_t d = AddVertex(m, centre + Vec3(-half.x, half.y, 0), normal, {0, 1});
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

const PartMeshes& Meshes() {
    static const PartMeshes meshes = Build();
    return meshes;
}

MaterialPtr MaterialOf(Color color) {
    static std::map<std::array<float, 4>, MaterialPtr> cache;
    MaterialPtr& slot = cache[{color.r, color.g, color.b, color.a}];
    if (!slot) slot = MakeMaterial(color, "Character");
    return slot;
}

const MaterialPtr& BibMaterial() {
    static const MaterialPtr bib = MaterialOf({0.96f, 0.96f, 0.94f, 1});
    return bib;
}

const MaterialPtr& NumberInk() {
    static const MaterialPtr ink = MaterialOf({0.08f, 0.08f, 0.09f, 1});
    return ink;
}

}  // namespace ft::character_parts
