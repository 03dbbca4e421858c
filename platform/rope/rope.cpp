/*
 * Simulates a rope as a chain of particles and shows it as one stretched cylinder per link. Awake
 * lays the chain and creates the segments; each fixed step then moves the held ends, collects
 * nearby colliders and advances the solver, and LateUpdate fits the cylinders to the result.
 * Segment i always stands for the link between particles i and i + 1, in cutting as in placing.
 */
#include "platform/rope/rope.hpp"

#include <cmath>
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace ft {
namespace {

// One unit cylinder for every segment of every rope: the renderer batches them by mesh.
const MeshPtr& SegmentMesh() {
    static const MeshPtr mesh = MakeCylinder(0.5f, 1.0f, 8);
    return mesh;
}

// The rotation that turns +Y onto dir (unit length).
Quat UpTo(Vec3 dir) {
    const float d = dir.y;
    // Near straight down the sum below shrinks toward zero and cannot be normalized, so a half
    // turn about X stands in.
    if (d < -0.9999f) return Quat(0, 1, 0, 0);
    const Vec3 axis{dir.z, 0, -dir.x};  // cross((0, 1, 0), dir)
    // 1 + cos and the sine-long axis normalize to the half-angle quaternion: dir (1, 0, 0) gives
    // (1, 0, 0, -1) / sqrt(2), a -90 degree turn about Z.
    return glm::normalize(Quat(1 + d, axis.x, axis.y, axis.z));
}

}  // namespace

void Rope::Awake() {
    const Vec3 here = transform()->position();
    const Vec3 a = startPoint ? startPoint->position() : here;
    const Vec3 b = endPoint ? endPoint->position() : here;
    solver_.Lay(a, b, particleCount, slack);
    // An end without a holder stays unpinned and hangs free.
    solver_.SetPinned(0, static_cast<bool>(startPoint));
    solver_.SetPinned(solver_.count() - 1, static_cast<bool>(endPoint));
    nearby_.reserve(kMaxObstacles);
    obstacles_.reserve(kMaxObstacles);
    segments_.reserve(static_cast<size_t>(solver_.count() - 1));
    for (int i = 0; i + 1 < solver_.count(); ++i) {
        GameObject* segment = gameObject()->world().CreateObject("Segment_" + std::to_string(i), transform());
        segments_.push_back(AddMeshRenderer(segment, SegmentMesh(), material));
    }
    PlaceSegments();
}

bool Rope::CutAt(int i) {
    if (!solver_.CutAt(i)) {
        Log::Warning("Rope: no place to cut after particle " + std::to_string(i) + " of " +
                     std::to_string(solver_.count()));
        return false;
    }
    // The segment is hidden, not erased, so the later indices still match their links.
    if (MeshRenderer* r = segments_[static_cast<size_t>(i)].get()) r->SetEnabled(false);
    return true;
}

void Rope::FixedUpdate() {
    Simulate(Time::deltaTime);
}

void Rope::Simulate(float dt) {
    // Holders go first, so that the bounds used to gather obstacles are taken after the ends have
    // moved.
    FollowHolders();
    GatherObstacles();
    solver_.Step(
        dt, {.gravity = Physics::gravity, .iterations = iterations, .damping = damping, .radius = thickness},
        obstacles_);
}

void Rope::FollowHolders() {
    if (startPoint) solver_.MoveTo(0, startPoint->position());
    if (endPoint) solver_.MoveTo(solver_.count() - 1, endPoint->position());
}

void Rope::GatherObstacles() {
    obstacles_.clear();
    nearby_.clear();
    const PhysicsWorld* physics = collisions_ ? PhysicsWorld::Of(*this) : nullptr;
    if (!physics) return;
    Vec3 lo, hi;
    // Room for a step's fall as well, so a particle cannot pass a collider it had not seen.
    solver_.Bounds(thickness + solver_.restLength(), lo, hi);
    physics->OverlapBox(lo, hi, nearby_);
    RopeObstacle o;
    for (const Collider* c : nearby_)
        if (!c->attachedRigidbody() && RopeObstacle::From(*c, o)) obstacles_.push_back(o);
}

void Rope::LateUpdate() {
    PlaceSegments();
}

void Rope::PlaceSegments() {
    for (int i = 0; i + 1 < solver_.count(); ++i) {
        MeshRenderer* r = segments_[static_cast<size_t>(i)].get();
        if (!r || !solver_.linked(i)) continue;
        const Vec3 a = solver_.position(i), b = solver_.position(i + 1);
        const float len = glm::length(b - a);
        Transform* t = r->transform();
        t->SetPosition((a + b) * 0.5f);
        // Coinciding particles have no direction; the guard avoids dividing by zero.
        t->SetRotation(len > 1e-6f ? UpTo((b - a) / len) : kIdentityRotation);
        // The mesh has radius 0.5, so doubling thickness makes the drawn radius equal the one the
        // solver collides with.
        t->localScale = {thickness * 2, len, thickness * 2};
    }
}

}  // namespace ft
