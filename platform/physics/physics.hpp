#pragma once
// Queries of the current World's physics and the world-wide gravity.
#include "platform/core/math.hpp"

namespace ft {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

inline constexpr Vec3 kEarthGravity{0.0f, -9.81f, 0.0f};

struct Physics {
    static inline Vec3 gravity = kEarthGravity;
    static constexpr float kInfinity = 1.0e6f;

    // The nearest collider (triggers included) along the ray within maxDistance; false if none or
    // if the World has no physics.
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit);
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit) {
        return Raycast(origin, direction, kInfinity, hit);
    }
};

}  // namespace ft
