/*
 * Joins a body to the physics world while its component is enabled and hands motion requests on.
 * With a slot in the world, velocities are read from and written to the simulation; without one,
 * the stored copies answer. AddForce moves nothing itself but sums into one accumulator per mode.
 */
#include "platform/physics/rigidbody.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics_world_impl.hpp"

namespace ft {

void Rigidbody::OnEnable() {
    world_ = PhysicsWorld::Of(*this);
    if (!world_) {
        Log::Warning("rigid body on \"" + gameObject()->name +
                     "\": the World has no physics; it stays still");
        // world_ is null on this path, so OnDisable finds nothing to remove.
        return;
    }
    world_->impl().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_ && slot_) world_->impl().RemoveBody(*slot_);
    world_ = nullptr;
}

Vec3 Rigidbody::velocity() const {
    return slot_ ? world_->impl().BodyVelocity(*slot_) : velocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
    velocity_ = v;
    // Linear and angular velocity are set together, so the current spin is read back and passed
    // along unchanged; SetAngularVelocity mirrors this.
    if (slot_) world_->impl().SetBodyVelocity(*slot_, v, angularVelocity());
}

Vec3 Rigidbody::angularVelocity() const {
    return slot_ ? world_->impl().BodyAngularVelocity(*slot_) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    angularVelocity_ = w;
    if (slot_) world_->impl().SetBodyVelocity(*slot_, velocity(), w);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            pendingImpulse_ += force;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

bool Rigidbody::IsSleeping() const {
    return slot_ && world_->impl().BodySleeping(*slot_);
}

}  // namespace ft
