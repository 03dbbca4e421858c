#pragma once
// What a collision callback receives: the other side of the contact, how fast the two met and where.
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"

namespace ft {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0.0f};      // world position of the contact
    Vec3 normal{0.0f};     // points from the other collider toward this one
    float separation = 0;  // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the body the other collider belongs to, or nullptr
    // The other body's object, or the other collider's object when it has no body.
    GameObject* gameObject = nullptr;
    // Velocity of the other side minus this side's, as they were before the contact was resolved.
    Vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;  // empty on exit

    Transform* transform() const { return gameObject ? gameObject->transform() : nullptr; }
};

}  // namespace ft
