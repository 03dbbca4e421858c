/*
 * Passes the public calls of a World's physics on to Impl, which owns the Bullet world, the layer
 * table and the registered slots. A press goes from RoutePress through PressAt to a raycast, then
 * to the object that was hit.
 */
#include "platform/physics/physics_world.hpp"

#include <btBulletDynamicsCommon.h>

#include "platform/core/game_object.hpp"
#include "platform/physics/contact_delivery.hpp"
#include "platform/physics/free_bodies.hpp"
#include "platform/physics/physics_world_impl.hpp"
#include "platform/physics/secluded_triggers.hpp"

namespace ft {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// Defaulted here because the header only declares Impl, and unique_ptr needs the complete type to
// delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Of(const Component& component) {
    return component.gameObject()->world().GetSystem<PhysicsWorld>();
}

void PhysicsWorld::FixedStep(float dt) {
    impl_->Step(dt);
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) {
    return impl_->Raycast(origin, direction, maxDistance, hit);
}

void PhysicsWorld::BeforeSceneUnload() {
    impl_->ForgetDoomedPairs();
}

size_t PhysicsWorld::OverlapBox(Vec3 boxMin, Vec3 boxMax, std::vector<Collider*>& out) const {
    return impl_->OverlapBox(boxMin, boxMax, out);
}

bool PhysicsWorld::PressAt(Vec3 rayOrigin, Vec3 rayDirection) {
    RaycastHit hit;
    // hit is read only after a successful cast; the result is then true whether or not a behaviour
    // reacts to the press.
    if (!Raycast(rayOrigin, rayDirection, Physics::kInfinity, hit)) return false;
    physics_detail::SendPointerDown(*hit.collider->gameObject());
    return true;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Bullet asks the pair filter when a pair forms, not at every step, so existing pairs follow a
    // changed table only once they are formed anew.
    if (impl_->layers.Ignore(a, b, ignore)) impl_->RefilterPairs();
}

void PhysicsWorld::ResetLayerCollisions() {
    if (impl_->layers.Reset()) impl_->RefilterPairs();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return impl_->layers.Ignored(a, b);
}

size_t PhysicsWorld::touchingPairCount() const {
    return impl_->tracker.touchingCount();
}
// Counts registered slots, so free bodies and those currently out of the world are included.
size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}
size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}

size_t PhysicsWorld::simulatedObjectCount() const {
    // Secluded triggers are not among Bullet's objects, hence the sum: 10 objects there and 200
    // secluded triggers give 210.
    return static_cast<size_t>(impl_->world->getNumCollisionObjects()) + impl_->secluded->size();
}

size_t PhysicsWorld::freeBodyCount() const {
    return impl_->free->size();
}

size_t PhysicsWorld::secludedTriggerCount() const {
    return impl_->secluded->size();
}

bool RoutePress(bool interfaceTookIt, PhysicsWorld* physics, Vec3 rayOrigin, Vec3 rayDirection) {
    if (interfaceTookIt) return true;
    // Without a physics world, a press the interface left alone returns false.
    return physics && physics->PressAt(rayOrigin, rayDirection);
}

}  // namespace ft
