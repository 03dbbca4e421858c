#pragma once
// Moving triggers of secluded layers (LayerTable::Secluded): no two of them can ever meet, so in
// Bullet's broadphase a crowd of them would only be leaves that move every step and a tree walked
// against itself for pairs that are thrown away. They stay out of it. Right after Bullet's own
// collision pass, each one's bounds are looked up in the broadphase's trees, and every pair the pair
// filter lets through goes to the dispatcher's near callback as Bullet's own pairs do: the same exact
// tests, the same contact manifolds, read back by the same contact gathering. Rays try them one by one.
#include <btBulletCollisionCommon.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <vector>

#include "platform/physics/layer_table.hpp"
#include "platform/physics/physics_world_impl.hpp"

namespace ft::physics_detail {

class SecludedTriggers {
public:
    explicit SecludedTriggers(btCollisionDispatcher& dispatcher) : dispatcher_(dispatcher) {}
    ~SecludedTriggers();
    SecludedTriggers(const SecludedTriggers&) = delete;
    SecludedTriggers& operator=(const SecludedTriggers&) = delete;

    // Whether the collider belongs here: a trigger that moves, standing in a secluded layer.
    static bool Wants(const ColliderSlot& s, const LayerTable& layers);

    void Add(ColliderSlot& s);
    void Remove(ColliderSlot& s);
    // The object leaves Bullet's world: what was held of its pairs with these triggers goes too.
    void Forget(const btCollisionObject& object);
    // Every pair of a trigger here and an object of the broadphase whose bounds meet, through the
    // dispatcher's near callback with the step's dispatch info.
    void Collide(const btDbvtBroadphase& broadphase, const btOverlapFilterCallback& filter,
                 const btDispatcherInfo& info);
    // Lets the ray's callback meet every trigger whose bounds the segment crosses.
    void RayTest(const btVector3& from, const btVector3& to,
                 btCollisionWorld::RayResultCallback& result) const;
    size_t size() const { return members_.size(); }

private:
    struct Member {
        ColliderSlot* slot = nullptr;
        btBroadphaseProxy proxy;  // stands in for the broadphase's own in a pair
    };
    // A pair whose narrow phase keeps state between steps (a contact manifold), as Bullet's pair
    // cache would hold it. Pairs that geometry answers hold nothing and are not kept.
    struct Held {
        const ColliderSlot* trigger;
        const btCollisionObject* other;
        btCollisionAlgorithm* algorithm;
        bool seen;  // met again in this step
        bool operator<(const Held& h) const {
            return trigger != h.trigger ? trigger < h.trigger : other < h.other;
        }
    };
    class Finder;

    void Meet(Member& m, btBroadphaseProxy& other, const btDispatcherInfo& info);
    void Release(Held& h);

    btCollisionDispatcher& dispatcher_;
    std::vector<Member> members_;
    std::vector<Held> held_;  // sorted
    btNodeStack stack_;       // the tree walk's, kept so that a walk allocates nothing
};

}  // namespace ft::physics_detail
