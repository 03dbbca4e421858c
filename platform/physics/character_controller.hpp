#pragma once
// An upright capsule moved only by Move: it slides along static and kinematic geometry, climbs
// steps up to stepOffset and slopes up to slopeLimit degrees, and enters triggers like a kinematic
// body. Simulated bodies bounce off it but do not block it.
#include <cstdint>

#include "platform/physics/collider.hpp"

namespace ft {

enum CollisionFlags : uint32_t {
    kCollidedNone = 0,
    kCollidedSides = 1,
    kCollidedAbove = 2,
    kCollidedBelow = 4
};

class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // caps included
    Vec3 center{0.0f};
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees

    // Moves by the displacement as far as the geometry allows; returns what it touched.
    uint32_t Move(Vec3 motion);
    // Whether the last Move touched ground below.
    bool isGrounded() const { return grounded_; }
    // The displacement the last Move achieved, per second of the step it ran in.
    Vec3 velocity() const { return velocity_; }
    uint32_t collisionFlags() const { return flags_; }
    ShapeDesc Describe() const override;

private:
    bool grounded_ = false;
    Vec3 velocity_{0.0f};
    uint32_t flags_ = kCollidedNone;
};

}  // namespace ft
