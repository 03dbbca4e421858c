#pragma once
// Hands a trigger or collision callback to every behaviour of a collider's object and, when the
// collider belongs to a body on another object, to the behaviours of the body's object too.
#include <cstdint>

#include "platform/physics/collision.hpp"

namespace ft {

class Collider;

namespace physics_detail {

enum class ContactPhase : uint8_t { Enter, Stay, Exit };

// Enter and stay reach only active objects; an exit always arrives, so that it pairs its enter.
void SendTrigger(ContactPhase phase, Collider& self, Collider& other);
void SendCollision(ContactPhase phase, Collider& self, const Collision& collision);
// A press on the object's collider, to the behaviours of that object.
void SendPointerDown(GameObject& object);
// The other side of a contact, as self's behaviours see it; contacts are left to the caller.
void DescribeOther(Collider& other, Vec3 relativeVelocity, Collision& out);

}  // namespace physics_detail
}  // namespace ft
