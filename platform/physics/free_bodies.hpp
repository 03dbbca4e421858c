#pragma once
// Simulated bodies whose layers meet no layer at all: nothing can touch them, so they stay out of
// Bullet's world and its broadphase, where each would still cost bounds, pairs and a seat in the
// solver every step. They are stepped here by the formulas and in the order of Bullet's world for a
// body alone in its island, so a body keeps its trajectory when it moves between the two. Rays and
// box queries try them one by one.
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/physics/layer_table.hpp"
#include "platform/physics/physics_world_impl.hpp"

namespace ft::physics_detail {

// Holds the body's angular speed to its Rigidbody's limit, as the world does after contacts.
void LimitAngularSpeed(BodySlot& b);

class FreeBodies {
public:
    // Whether the body belongs here: simulated, and in no layer that meets any layer.
    static bool Wants(const BodySlot& b, const LayerTable& layers);

    void Add(BodySlot& b);
    // Leaves the body as Bullet's world would have it, ready to go there.
    void Remove(BodySlot& b);
    // One step of dt for every body, as Bullet's world steps a body alone in its island; an awake
    // body's transform takes its new pose at once, while the body is still at hand.
    void Step(btScalar dt);
    // The world's gravity, set on awake bodies that take it, as Bullet's world does.
    void SetGravity(const btVector3& gravity);
    // Lets the ray's callback meet every body whose bounds the segment crosses.
    void RayTest(const btVector3& from, const btVector3& to,
                 btCollisionWorld::RayResultCallback& result) const;
    // Calls visit(const btCollisionObject&) for every body whose bounds meet the box.
    template <class Visit>
    void ForEachInBox(const btVector3& boxMin, const btVector3& boxMax, Visit&& visit) const;

    size_t size() const { return flights_.size(); }

private:
    // A body in flight, with what its step reuses: Bullet keeps a rotation as a matrix and would turn
    // it back into a quaternion twice a step.
    struct Flight {
        BodySlot* slot = nullptr;
        btRigidBody* body = nullptr;  // the slot's, kept: the step fetches it ahead
        btQuaternion orientation;
        btMatrix3x3 basis;  // the matrix that orientation was read from or written to
        btScalar dt = 0, linearDamping = -1, angularDamping = -1;
        btScalar linearKeep = 1, angularKeep = 1;  // what damping leaves of each velocity over dt
        int revision = -1;                         // the body's update count as the last step left it
        btQuaternion turned;                       // this step's rotation, not yet normalised
    };

    static void Accelerate(Flight& f, btScalar dt);
    static void Move(Flight& f, btScalar dt);
    static void Prefetch(const Flight& f);
    static void Damp(Flight& f, btScalar dt, btVector3& linear, btVector3& angular);
    static bool Bounds(const BodySlot& b, btVector3& lo, btVector3& hi);

    std::vector<Flight> flights_;
    btVector3 gravity_{0, 0, 0};
};

template <class Visit>
void FreeBodies::ForEachInBox(const btVector3& boxMin, const btVector3& boxMax, Visit&& visit) const {
    btVector3 lo, hi;
    for (const Flight& f : flights_)
        if (Bounds(*f.slot, lo, hi) && TestAabbAgainstAabb2(lo, hi, boxMin, boxMax)) visit(*f.slot->body);
}

}  // namespace ft::physics_detail
