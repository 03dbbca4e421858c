/*
 * Turns the flat cut of each cookie into scene objects. CutCookie supplies outlines in the
 * cookie's plane, and BuildPiece makes each one a slab with its own renderer, collider and
 * Cookie_Break, mapping the plane's y to the scene's z. Each cookie ends up as one inactive object
 * in the manager's list, from which the manager later activates one. The manager also receives the
 * crumbs prefab and the crack sound, while the tin and the needle stand in the scene on their own.
 */
#include "cookie/cookie_board.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

#include "cookie/cookie_break.hpp"
#include "cookie/cookie_game_manager.hpp"
#include "cookie/cookie_layers.hpp"
#include "cookie/cookie_layout.hpp"
#include "cookie/cookie_tuning.hpp"
#include "cookie/count_child_object.hpp"
#include "cookie/tap_needle.hpp"
#include "dressing/scenery_textures.hpp"
#include "platform/audio/sound_synth.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/mesh_collider.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace ft {
namespace {

using namespace cookie_layout;

constexpr Color kHoney{0.86f, 0.60f, 0.27f, 1};
constexpr Color kEmboss{0.58f, 0.34f, 0.12f, 1};
constexpr float kEmbossRadius = 0.014f;

struct Materials {
    MaterialPtr dough = MakeMaterial(kHoney, "Dough");
    MaterialPtr emboss = MakeMaterial(kEmboss, "Emboss");
};

// The list must not be empty, since the sum is divided by its size. The piece and its emboss both
// take this mean, so they agree on the piece's origin.
Vec2 MeanPoint(const std::vector<Vec2>& points) {
    Vec2 sum{0.0f};
    for (Vec2 p : points) sum += p;
    return sum / static_cast<float>(points.size());
}

// The line pressed into the dough along the shape, on the piece's top face.
void AddEmboss(GameObject* piece, const PieceOutline& outline, Vec2 centre, float top,
               const Materials& look) {
    // The piece's object sits at centre, so the line is stored relative to that point.
    std::vector<Vec3> path;
    for (Vec2 p : outline.shapeEdge) path.push_back({p.x - centre.x, top, p.y - centre.y});
    if (MeshPtr tube = MakeTube(path, kEmbossRadius, 6))
        AddMeshRenderer(NewObject("Emboss", piece->transform()), tube, look.emboss);
}

// The mesh's corners without the copies its flat shading needs: a hull of fewer points is cheaper to
// collide once the piece falls.
void WeldCorners(const Mesh& mesh, std::vector<Vec3>& vertices, std::vector<uint32_t>& indices) {
    // welded[i] is the place in vertices of the first kept corner within 1e-5 of mesh corner i.
    // Corners P, Q, P leave vertices {P, Q} and welded {0, 1, 0}, so a triangle index of 2 becomes
    // 0 while the triangles keep their order and winding.
    std::vector<uint32_t> welded(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3 p = mesh.vertices[i].position;
        size_t j = 0;
        while (j < vertices.size() && glm::distance(vertices[j], p) > 1e-5f) ++j;
        if (j == vertices.size()) vertices.push_back(p);
        welded[i] = static_cast<uint32_t>(j);
    }
    for (uint32_t index : mesh.indices) indices.push_back(welded[index]);
}

// A piece at the mean of its outline, pressed through its own exact (concave) collider.
GameObject* BuildPiece(std::string name, Transform* parent, const PieceOutline& outline, float thickness,
                       const Materials& look) {
    const Vec2 centre = MeanPoint(outline.points);
    std::vector<Vec2> local;
    for (Vec2 p : outline.points) local.push_back(p - centre);
    const MeshPtr mesh = MakeSlab(local, thickness);
    // Leaves before any object exists, so a failed slab puts no empty piece in the scene.
    if (!mesh) return nullptr;
    GameObject* piece = NewObject(std::move(name), parent);
    piece->transform()->localPosition = {centre.x, 0, centre.y};
    AddMeshRenderer(piece, mesh, look.dough);
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    WeldCorners(*mesh, vertices, indices);
    auto* collider = piece->AddComponent<MeshCollider>();
    collider->SetMesh(std::move(vertices), std::move(indices));
    // FallAway moves the piece to kFallenPiece once it breaks.
    collider->layer = cookie_layers::kIntactPiece;
    piece->AddComponent<Cookie_Break>();
    return piece;
}

GameObject* BuildCookie(CookieShape shape, const CookieTuning& tuning, const Materials& look) {
    const CookieCut cut = CutCookie(shape, tuning.cut);
    GameObject* cookie = NewObject("Cookie_" + std::string(ShapeName(shape)));
    cookie->transform()->localPosition = kCookieCentre;
    // CookieAutoplay finds this group by its name and taps only its children; the shape pieces
    // hang from the cookie itself, outside the group.
    GameObject* carve = NewObject("Carve_Pieces", cookie->transform());
    carve->AddComponent<Count_Child_Object>();
    for (size_t i = 0; i < cut.carve.size(); ++i)
        BuildPiece("Carve_" + std::to_string(i), carve->transform(), cut.carve[i], tuning.thickness, look);
    for (size_t i = 0; i < cut.shape.size(); ++i) {
        GameObject* piece = BuildPiece("Shape_" + std::to_string(i), cookie->transform(), cut.shape[i],
                                       tuning.thickness, look);
        if (!piece) continue;
        // The tag is what makes Break end the level; carve pieces go without it.
        piece->tag = "Cookie";
        AddEmboss(piece, cut.shape[i], MeanPoint(cut.shape[i].points), tuning.thickness / 2, look);
    }
    cookie->SetActive(false);
    return cookie;
}

void BuildTin(float radius, Color metal) {
    GameObject* tin = NewObject("Tin");
    tin->transform()->localPosition = kCookieCentre - Vec3(0, kTinDrop, 0);
    const float r = radius + kTinMargin;
    AddMeshRenderer(tin, MakeCylinder(r, kTinHeight, 48), PatternedMaterial(TinTexture(metal), "Tin"));
    // The box is as wide as the tin's diameter, so it reaches past the round metal at its four
    // corners.
    tin->AddComponent<BoxCollider>()->size = {2 * r, kTinHeight, 2 * r};
    std::vector<Vec3> rim;
    // 49 points for 48 steps: the last, at a full turn, falls on the first and closes the ring.
    for (int i = 0; i <= 48; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 48.0f;
        rim.push_back({r * std::cos(a), kTinHeight, r * std::sin(a)});
    }
    AddMeshRenderer(NewObject("Rim", tin->transform()), MakeTube(rim, 0.05f, 8),
                    MakeMaterial({metal.r * 0.8f, metal.g * 0.8f, metal.b * 0.8f, 1}, "TinRim"));
}

Prefab CrumbsPrefab() {
    return [] {
        GameObject* o = NewObject("Crumbs");
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->loop = false;
        ps->duration = 0.5f;
        // No steady stream: the 24 crumbs come in one burst, and maxParticles must not be below
        // burstCount or some would be missing.
        ps->rateOverTime = 0;
        ps->burstCount = 24;
        ps->maxParticles = 24;
        ps->startLifetime = {0.6f, 1.2f};
        ps->startSpeed = {0.4f, 1.4f};
        ps->startSize = {0.025f, 0.06f};
        ps->startColorPalette = {kHoney, kEmboss, {0.98f, 0.82f, 0.5f, 1}};
        ps->gravityModifier = 1.0f;
        ps->shape = ParticleShape::Sphere;
        ps->radius = 0.12f;
        ps->simulationSpace = SimulationSpace::World;
        return o;
    };
}

void BuildNeedle(float seconds) {
    auto* needle = NewObject("Tap_Needle")->AddComponent<Tap_Needle>();
    needle->showSeconds = seconds;
    GameObject* model = NewObject("Needle", needle->transform());
    // Leaning toward the player, its tip on the origin.
    GameObject* shaft = NewObject("Shaft", model->transform());
    shaft->transform()->SetLocalEulerAngles({-25, 0, 0});
    GameObject* steel = NewObject("Steel", shaft->transform());
    // Half the 1.2 length up, so the lower end stays at the shaft's origin and the shaft's tilt
    // turns the needle about its tip.
    steel->transform()->localPosition = {0, 0.6f, 0};
    AddMeshRenderer(steel, MakeCylinder(0.018f, 1.2f, 10), MakeMaterial({0.85f, 0.86f, 0.9f, 1}, "Needle"));
    model->SetActive(false);
    needle->Needle_Obj = model;
}

}  // namespace

void BuildCookieBoard(Cookie_Game_Manager& manager, const CookieTuning& tuning) {
    const Materials look;
    cookie_layers::KeepFallenPiecesApart();
    BuildTin(tuning.cut.radius, tuning.scenery.tin);
    // Appends to the list, so a second call on the same manager would add the cookies again.
    for (CookieShape shape : kCookieShapes)
        manager.All_Cookie_Obj.push_back(BuildCookie(shape, tuning, look));
    manager.Break_Particle_Obj = CrumbsPrefab();
    auto* crack = NewObject("CookieBreak_sound", manager.transform())->AddComponent<AudioSource>();
    crack->clip = Sounds::Get(SoundId::CookieCrack);
    manager.CookieBreak_sound = crack;
    BuildNeedle(tuning.needleSeconds);
}

}  // namespace ft
