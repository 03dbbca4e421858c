// Rays into the world and the live state of bodies, read from and written to Bullet.
#include <btBulletDynamicsCommon.h>

#include <limits>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/free_bodies.hpp"
#include "platform/physics/physics_world_impl.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/secluded_triggers.hpp"

namespace ft {

using namespace physics_detail;

namespace {

// The child of a body made of several shapes that the ray meets first, by testing each on its own.
Collider* NearestChild(const BodySlot& b, const btVector3& from, const btVector3& to) {
    Collider* best = nullptr;
    float bestFraction = std::numeric_limits<float>::max();
    const btTransform bodyPose = b.body->getWorldTransform();
    const auto* compound = static_cast<const btCompoundShape*>(b.body->getCollisionShape());
    // Child i of the compound is b.children[i], because RebuildBodyShape adds the shapes in that
    // order.
    for (int i = 0; i < compound->getNumChildShapes() && i < static_cast<int>(b.children.size()); ++i) {
        // A new callback for each child gives that child's own hit; the fractions compare directly
        // because every test uses the same segment.
        btCollisionWorld::ClosestRayResultCallback one(from, to);
        btCollisionWorld::rayTestSingle(
            btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
            b.body.get(), compound->getChildShape(i), bodyPose * compound->getChildTransform(i), one);
        if (one.hasHit() && one.m_closestHitFraction < bestFraction) {
            bestFraction = one.m_closestHitFraction;
            best = b.children[static_cast<size_t>(i)]->collider;
        }
    }
    // If no child reports a hit on its own, the first one stands for the body, so children must
    // not be empty here.
    return best ? best : b.children.front()->collider;
}

// The object's user pointer leads to an Entry whose kind says which slot it is. A standalone
// collider names itself; a body has to be narrowed down to one of its children.
Collider* HitCollider(const btCollisionObject* object, const btVector3& from, const btVector3& to) {
    const auto* entry = static_cast<const Entry*>(object->getUserPointer());
    if (entry->kind == Entry::Kind::Collider) return static_cast<const ColliderSlot*>(entry)->collider;
    const auto& b = *static_cast<const BodySlot*>(entry);
    if (b.children.empty()) return nullptr;
    return b.children.size() == 1 ? b.children.front()->collider : NearestChild(b, from, to);
}

// Collects the solid colliders behind the broadphase entries a box meets; room is never grown.
class SolidsInBox : public btBroadphaseAabbCallback {
public:
    explicit SolidsInBox(std::vector<Collider*>& out) : out_(out) {}
    size_t found = 0;

    bool process(const btBroadphaseProxy* proxy) override {
        Take(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

    void Take(const btCollisionObject& object) {
        const auto* entry = static_cast<const Entry*>(object.getUserPointer());
        if (!entry) return;
        if (entry->kind == Entry::Kind::Collider) {
            const auto& c = *static_cast<const ColliderSlot*>(entry);
            if (!c.trigger && !c.controller) Keep(c.collider);
            return;
        }
        // The box was tested against the bounds of the whole body, so every child is kept, even
        // one that lies away from the box.
        for (const ColliderSlot* child : static_cast<const BodySlot*>(entry)->children) Keep(child->collider);
    }

private:
    void Keep(Collider* collider) {
        // Counted even when there is no room: with capacity 4 and six solids, found is 6 while
        // four are stored.
        ++found;
        if (out_.size() < out_.capacity()) out_.push_back(collider);
    }
    std::vector<Collider*>& out_;
};

}  // namespace

// Compares bounds only, so a collider can be listed without its shape touching the box. Free
// bodies are not in the broadphase and need the second pass. The list is appended to, not cleared,
// and the return value counts what was found rather than what was stored.
size_t PhysicsWorld::Impl::OverlapBox(Vec3 boxMin, Vec3 boxMax, std::vector<Collider*>& out) const {
    SolidsInBox collect(out);
    broadphase->aabbTest(ToBt(boxMin), ToBt(boxMax), collect);
    free->ForEachInBox(ToBt(boxMin), ToBt(boxMax),
                       [&collect](const btCollisionObject& o) { collect.Take(o); });
    return collect.found;
}

bool PhysicsWorld::Impl::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is turned away too; a zero direction would
    // otherwise be divided by its length.
    if (!(length > 1.0e-12f) || !(maxDistance > 0)) return false;
    // What code moved since the last step is where the ray should find it.
    SyncIn(false);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction / length * maxDistance);
    // One callback goes through all three tests and keeps the closest hit so far, so a later test
    // replaces it only with a nearer one.
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    world->rayTest(from, to, result);
    free->RayTest(from, to, result);
    secluded->RayTest(from, to, result);
    if (!result.hasHit()) return false;
    Collider* collider = HitCollider(result.m_collisionObject, from, to);
    // A body without solid colliders has nothing to name, and the ray then counts as a miss. The
    // caller's hit is written only past this point.
    if (!collider) return false;
    hit.point = FromBt(result.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(result.m_hitNormalWorld));
    // The segment is exactly maxDistance long, so a fraction of 0.25 with maxDistance 40 is a
    // distance of 10.
    hit.distance = result.m_closestHitFraction * maxDistance;
    hit.collider = collider;
    return true;
}

Vec3 PhysicsWorld::Impl::BodyVelocity(const BodySlot& b) const {
    return FromBt(b.body->getLinearVelocity());
}

Vec3 PhysicsWorld::Impl::BodyAngularVelocity(const BodySlot& b) const {
    return FromBt(b.body->getAngularVelocity());
}

void PhysicsWorld::Impl::SetBodyVelocity(BodySlot& b, Vec3 linear, Vec3 angular) {
    b.body->setLinearVelocity(ToBt(linear));
    b.body->setAngularVelocity(ToBt(angular));
    // SaveKinematicState skips a body marked still. Clearing the mark makes the next step derive a
    // kinematic body's velocity from its poses again, replacing what was set here.
    b.still = false;
    // Bullet does not move a sleeping body, so a new velocity would have no effect until something
    // woke it.
    if (!b.kinematic) b.body->activate(true);
}

bool PhysicsWorld::Impl::BodySleeping(const BodySlot& b) const {
    // A body outside the world, or a kinematic one, counts as awake whatever its activation state.
    return b.inWorld && !b.kinematic && b.body->getActivationState() == ISLAND_SLEEPING;
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    // The body's object comes first: a hit on a collider of a child object gives the transform
    // that carries the Rigidbody.
    if (Rigidbody* body = rigidbody()) return body->transform();
    return collider ? collider->transform() : nullptr;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) {
    PhysicsWorld* physics = World::Current().GetSystem<PhysicsWorld>();
    return physics && physics->Raycast(origin, direction, maxDistance, hit);
}

}  // namespace ft
