// The character controller's move: out of any overlap, up by the step offset, along the ground
// sliding on what it meets, then down onto the ground. Only static and kinematic geometry blocks it.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/physics_world_impl.hpp"
#include "platform/physics/rigidbody.hpp"

namespace ft {

using namespace physics_detail;

namespace {

constexpr float kSkin = 0.01f;  // gap kept to surfaces, so that the next sweep starts outside them
constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
constexpr float kGroundNormalY = 0.05f;

// The controller that sweeps: its own object and the layers it stands in.
struct Mover {
    const btCollisionObject* self;
    const GameObject* owner;
    uint32_t layers;
    const LayerTable& table;
};

// Whether a controller's sweep should stop at this object.
bool Blocks(const btCollisionObject* object, const Mover& m) {
    if (object == m.self) return false;
    const auto* entry = static_cast<const Entry*>(object->getUserPointer());
    if (!m.table.Meet(m.layers, entry->layers)) return false;
    if (entry->kind == Entry::Kind::Body) {
        const auto* b = static_cast<const BodySlot*>(entry);
        return b->kinematic && b->rb->gameObject() != m.owner;
    }
    const auto* c = static_cast<const ColliderSlot*>(entry);
    if (c->trigger || c->collider->gameObject() == m.owner) return false;
    return !c->body || c->body->rb->gameObject() != m.owner;
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const Mover& mover)
        : ClosestConvexResultCallback(from, to), mover_(mover), direction_((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), mover_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface we move away from or along does not stop us (we may start touching it).
        if (n.dot(direction_) > -1.0e-3f) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    const Mover& mover_;
    btVector3 direction_;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    explicit OverlapCallback(const Mover& mover) : mover_(mover) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), mover_);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = -cp.getDistance();
        if (depth <= deepest) return 0;
        deepest = depth;
        // Bullet's normal points from the second object to the first.
        push = w0->getCollisionObject() == mover_.self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0;
    }

    const Mover& mover_;
    float deepest = 0;
    btVector3 push{0, 0, 0};
};

struct Hit {
    bool hit = false;
    float distance = 0;  // along the sweep, before the skin
    Vec3 normal{0.0f};
};

class Sweeper {
public:
    Sweeper(btCollisionWorld& world, ColliderSlot& slot, const LayerTable& table)
        : world_(world),
          object_(*slot.object),
          shape_(static_cast<btConvexShape*>(slot.shape.get())),
          mover_{&object_, slot.collider->gameObject(), slot.layers, table} {}

    Hit Sweep(Vec3 from, Vec3 delta) const {
        const float length = glm::length(delta);
        if (length < 1.0e-7f) return {};
        const btVector3 a = ToBt(from), b = ToBt(from + delta);
        SweepCallback cb(a, b, mover_);
        world_.convexSweepTest(shape_, btTransform(btQuaternion::getIdentity(), a),
                               btTransform(btQuaternion::getIdentity(), b), cb, 0);
        if (!cb.hasHit()) return {};
        return {true, cb.m_closestHitFraction * length, glm::normalize(FromBt(cb.m_hitNormalWorld))};
    }

    Vec3 Recover(Vec3 p) const {
        for (int i = 0; i < kRecoverIterations; ++i) {
            object_.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(p)));
            OverlapCallback cb(mover_);
            world_.contactTest(&object_, cb);
            if (cb.deepest <= 1.0e-4f) break;
            p += FromBt(cb.push) * (cb.deepest + kSkin * 0.5f);
        }
        return p;
    }

private:
    btCollisionWorld& world_;
    btCollisionObject& object_;
    btConvexShape* shape_;
    Mover mover_;
};

// Straight up or down by the distance; returns how far it went and the surface it stopped at.
float Vertical(const Sweeper& s, Vec3& p, float distance, Hit& hit) {
    hit = s.Sweep(p, Vec3(0, distance, 0));
    const float go = hit.hit ? std::max(0.0f, hit.distance - kSkin) : std::abs(distance);
    p.y += distance > 0 ? go : -go;
    return go;
}

Vec3 Slide(const Sweeper& s, Vec3 p, Vec3 move, float slopeCos, uint32_t& flags) {
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = glm::length(move);
        if (length < 1.0e-6f) break;
        const Hit h = s.Sweep(p, move);
        if (!h.hit) return p + move;
        const Vec3 dir = move / length;
        const float go = std::max(0.0f, h.distance - kSkin);
        p += dir * go;
        flags |= kCollidedSides;
        Vec3 n = h.normal;
        // Steeper than the slope limit, or overhanging: a wall, which we must not climb.
        if (n.y < slopeCos) {
            n.y = 0;
            if (glm::length(n) < 1.0e-4f) break;
            n = glm::normalize(n);
        }
        move = dir * (length - go);
        move -= n * glm::dot(move, n);
    }
    return p;
}

struct Pass {
    Vec3 position;
    uint32_t flags = kCollidedNone;
    bool steepLanding = false;
};

// Up by the step and any rise, across with sliding, then down by the fall and what the step took.
Pass Walk(const Sweeper& s, Vec3 p, Vec3 motion, float step, float slopeCos) {
    Pass pass;
    Hit hit;
    const float rise = std::max(motion.y, 0.0f);
    float climbed = 0;
    if (rise + step > 0) {
        climbed = Vertical(s, p, rise + step, hit);
        if (hit.hit) pass.flags |= kCollidedAbove;
    }
    p = Slide(s, p, Vec3(motion.x, 0, motion.z), slopeCos, pass.flags);
    const float fall = std::max(-motion.y, 0.0f) + std::max(climbed - rise, 0.0f);
    if (fall > 0) {
        Vertical(s, p, -fall, hit);
        if (hit.hit && hit.normal.y > kGroundNormalY) pass.flags |= kCollidedBelow;
        pass.steepLanding = hit.hit && hit.normal.y < slopeCos;
    }
    pass.position = p;
    return pass;
}

}  // namespace

uint32_t PhysicsWorld::Impl::MoveCharacter(ColliderSlot& slot, Vec3 motion, bool wasGrounded) {
    SyncCollider(slot);  // a size or a position code changed since the last step
    if (!slot.shape || !slot.inWorld) return kCollidedNone;
    const CharacterController& cc = *slot.controller;
    Transform& t = *cc.transform();
    const Vec3 start = slot.pose.position + slot.pose.rotation * (cc.center * slot.scale);

    const Sweeper sweeper(*world, slot, layers);
    const Vec3 from = sweeper.Recover(start);
    const float slopeCos = std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.0f, 90.0f)));
    const bool across = glm::length(Vec3(motion.x, 0, motion.z)) > 1.0e-6f;
    const float step = wasGrounded && across ? std::max(cc.stepOffset, 0.0f) : 0.0f;
    Pass pass = Walk(sweeper, from, motion, step, slopeCos);
    // Lifted by the step, the round bottom can come down on an edge or a slope too steep to stand
    // on: that is no step, so walk again without it and meet the obstacle as a wall.
    if (step > 0 && pass.steepLanding) pass = Walk(sweeper, from, motion, 0, slopeCos);

    t.SetPosition(t.position() + (pass.position - start));
    PlaceStandalone(slot, {t.position(), t.rotation()});
    return pass.flags;
}

}  // namespace ft
