#pragma once
// Hands a trigger or collision callback to every behaviour of a collider's object and, when the
// collider belongs to a body on another object, to the behaviours of the body's object too.
#include <cstdint>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/physics/collision.hpp"

namespace ft {

class Collider;

namespace physics_detail {

enum class ContactPhase : uint8_t { Enter, Stay, Exit };

// The behaviours that hear a collider, remembered between steps so that a trigger stay does not
// search the objects' components each time. It is checked against each object's component count
// and last component id: adding appends a new id at the end, removing shortens the list.
class Receivers {
public:
    // Refreshes the list if the objects' components changed; false if there are too many to copy.
    bool Refresh(Collider& self);
    static constexpr size_t kMax = 8;
    Behaviour* list[kMax];
    size_t ownCount = 0, count = 0;
    GameObject* bodyObject = nullptr;

private:
    struct Stamp {
        size_t size = 0;
        ObjectId last;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const GameObject& object);
    Stamp own_, body_;
    bool valid_ = false;
    bool fits_ = false;
};

// Enter and stay reach only active objects; an exit always arrives, so that it pairs its enter.
// The receivers, when given, stand in for a search of the objects.
void SendTrigger(ContactPhase phase, Collider& self, Collider& other, Receivers* receivers = nullptr);
void SendCollision(ContactPhase phase, Collider& self, const Collision& collision);
// A press on the object's collider, to the behaviours of that object.
void SendPointerDown(GameObject& object);
// The other side of a contact, as self's behaviours see it; contacts are left to the caller.
void DescribeOther(Collider& other, Vec3 relativeVelocity, Collision& out);

}  // namespace physics_detail
}  // namespace ft
