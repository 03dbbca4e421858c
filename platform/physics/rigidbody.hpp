#pragma once
// A body simulated by the physics world, or moved by its transform when kinematic. The colliders on
// its object and on descendants without a body of their own move with it. Parameter fields may
// change at any time and take effect at the next physics step; forces gather until that step. A spin
// changes by contacts, angular drag and maxAngularVelocity only: no gyroscopic term turns its axis.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace ft {

class PhysicsWorld;
namespace physics_detail {
struct BodySlot;
}

enum class ForceMode : uint8_t {
    Force,          // mass × distance / s², applied over the next step
    Acceleration,   // distance / s², applied over the next step whatever the mass
    Impulse,        // mass × distance / s, applied at once at the next step
    VelocityChange  // distance / s, applied at once at the next step whatever the mass
};

// Freeze flags, combinable with |.
enum RigidbodyConstraints : uint32_t {
    kConstraintsNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Component {
public:
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    uint32_t constraints = kConstraintsNone;
    float maxAngularVelocity = 7.0f;  // radians per second
    float drag = 0.0f;
    float angularDrag = 0.05f;

    Vec3 velocity() const;
    // Replaces the velocity, also one the contact solver produced in this step.
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 w);
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // True while the simulation has put the body to rest.
    bool IsSleeping() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    physics_detail::BodySlot* slot_ = nullptr;
    Vec3 velocity_{0.0f};  // kept while the body is out of the world
    Vec3 angularVelocity_{0.0f};
    Vec3 pendingForce_{0.0f};  // Force and Acceleration × mass, for the next step
    Vec3 pendingAcceleration_{0.0f};
    Vec3 pendingImpulse_{0.0f};
    Vec3 pendingVelocityChange_{0.0f};
};

}  // namespace ft
