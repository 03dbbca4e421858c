#include "glassbridge/shatter_templates.hpp"

#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/physics/rigidbody.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace ft {
namespace {

using Polygon = std::vector<Vec2>;

// Cells per template: 16, 20 and 24.
constexpr int kColumns = 4;
constexpr int kRowsOf[kShatterTemplates] = {4, 5, 6};
constexpr float kJitter = 0.35f;     // of a cell, around its grid centre
constexpr float kBurstSpeed = 0.8f;  // outward, from the panel's centre
constexpr float kSpin = 4.0f;        // radians per second at most, on each axis

// The part of the polygon on the near side of the line halfway from a to b.
Polygon ClipTowards(const Polygon& polygon, Vec2 a, Vec2 b) {
    const Vec2 normal = b - a;
    const float limit = glm::dot((a + b) * 0.5f, normal);
    Polygon out;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        const float dp = glm::dot(p, normal) - limit, dq = glm::dot(q, normal) - limit;
        if (dp <= 0) out.push_back(p);
        if ((dp < 0) != (dq < 0) && dp != dq) out.push_back(p + (q - p) * (dp / (dp - dq)));
    }
    return out;
}

Vec2 Centroid(const Polygon& polygon) {
    Vec2 sum(0.0f);
    for (Vec2 p : polygon) sum += p;
    return sum / static_cast<float>(polygon.size());
}

// One shard as every copy shares it: its mesh and where it sits in the panel.
struct Shard {
    MeshPtr mesh;
    Vec3 position{0.0f};
    Vec3 burst{0.0f};
    Vec3 spin{0.0f};
};

Shard MakeShard(const Polygon& cell, float thickness, std::minstd_rand& random) {
    const Vec2 centre = Centroid(cell);
    Polygon local;
    for (Vec2 p : cell) local.push_back(p - centre);
    // The outline lies in XY and is extruded along z; a quarter turn about x lays it flat in XZ.
    auto mesh = std::make_shared<Mesh>();
    mesh->Append(*MakeExtrudedPolygon(local, thickness),
                 glm::rotate(Mat4(1.0f), glm::half_pi<float>(), {1, 0, 0}));
    mesh->name = "Shard";
    Shard s;
    s.mesh = std::move(mesh);
    s.position = {centre.x, 0, centre.y};
    const Vec2 out = glm::length(centre) > 1e-4f ? glm::normalize(centre) : Vec2(0.0f);
    s.burst = Vec3(out.x, -0.5f, out.y) * kBurstSpeed;
    std::uniform_real_distribution<float> spin(-kSpin, kSpin);
    s.spin = {spin(random), spin(random), spin(random)};
    return s;
}

Prefab MakeTemplate(std::shared_ptr<const std::vector<Shard>> shards) {
    return [shards] {
        GameObject* root = NewObject("BrokenGlass");
        for (size_t i = 0; i < shards->size(); ++i) {
            const Shard& s = (*shards)[i];
            GameObject* piece = NewObject("Shard_" + std::to_string(i), root->transform());
            piece->transform()->localPosition = s.position;
            AddMeshRenderer(piece, s.mesh, nullptr);
            // No collider: shards touch nothing on their way down the drop, and a body without one
            // is stepped outside the collision world, with no shape to check or keep.
            auto* body = piece->AddComponent<Rigidbody>();
            body->SetVelocity(s.burst);
            body->SetAngularVelocity(s.spin);
        }
        return root;
    };
}

}  // namespace

std::vector<Polygon> CutPanel(Vec2 size, int columns, int rows, unsigned seed) {
    std::minstd_rand random(seed);
    std::uniform_real_distribution<float> jitter(-kJitter, kJitter);
    const Vec2 cell = size / Vec2(static_cast<float>(columns), static_cast<float>(rows));
    std::vector<Vec2> seeds;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            seeds.push_back(-size * 0.5f + cell * (Vec2(c, r) + 0.5f + Vec2(jitter(random), jitter(random))));
    const Vec2 h = size * 0.5f;
    const Polygon panel{{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    std::vector<Polygon> cells;
    for (size_t i = 0; i < seeds.size(); ++i) {
        Polygon polygon = panel;
        for (size_t j = 0; j < seeds.size() && polygon.size() >= 3; ++j)
            if (j != i) polygon = ClipTowards(polygon, seeds[i], seeds[j]);
        if (polygon.size() >= 3) cells.push_back(std::move(polygon));
    }
    return cells;
}

const std::vector<Prefab>& ShatterTemplates(Vec3 panelSize) {
    using Key = std::tuple<float, float, float>;
    static std::map<Key, std::vector<Prefab>> made;
    std::vector<Prefab>& templates = made[{panelSize.x, panelSize.y, panelSize.z}];
    if (!templates.empty()) return templates;
    for (int t = 0; t < kShatterTemplates; ++t) {
        std::minstd_rand random(static_cast<unsigned>(101 + t));
        auto shards = std::make_shared<std::vector<Shard>>();
        for (const Polygon& cell : CutPanel({panelSize.x, panelSize.z}, kColumns, kRowsOf[t], 17u + t))
            shards->push_back(MakeShard(cell, panelSize.y, random));
        templates.push_back(MakeTemplate(std::move(shards)));
    }
    return templates;
}

}  // namespace ft
