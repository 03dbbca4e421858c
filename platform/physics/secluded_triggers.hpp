#pragma once
// Moving triggers of secluded layers (LayerTable::Secluded): no two of them can ever meet, so in
// Bullet's broadphase a crowd of them would only be leaves that move every step and a tree walked
// against itself for pairs that are thrown away. They stay out of it, and the objects of Bullet's
// world whose layers meet a secluded layer (a scene's few zones) are listed. Right after Bullet's own
// collision pass, each trigger's bounds are tested against the bounds of those, and every pair the
// pair filter lets through goes to the dispatcher's near callback as Bullet's own pairs do: the same
// exact tests, the same contact manifolds, read back by the same contact gathering. Rays try the
// triggers one by one.
#include <btBulletCollisionCommon.h>

#include <vector>

#include "platform/physics/layer_table.hpp"
#include "platform/physics/physics_world_impl.hpp"

namespace ft::physics_detail {

class SecludedTriggers {
public:
    SecludedTriggers(btCollisionDispatcher& dispatcher, const LayerTable& layers)
        : dispatcher_(dispatcher), layers_(layers) {}
    ~SecludedTriggers();
    SecludedTriggers(const SecludedTriggers&) = delete;
    SecludedTriggers& operator=(const SecludedTriggers&) = delete;

    // Whether the collider belongs here: a trigger that moves, standing in a secluded layer.
    static bool Wants(const ColliderSlot& s, const LayerTable& layers);

    // uid: the id Bullet's broadphase would have given it, which orders its pairs as Bullet's.
    void Add(ColliderSlot& s, int uid);
    void Remove(ColliderSlot& s);
    // The trigger's object was placed anew.
    void Moved(const ColliderSlot& s);
    // The object entered Bullet's world (it carries its layers as user index): listed if it may meet these.
    void Enter(btCollisionObject& object);
    // The object leaves Bullet's world: its listing and what was held of its pairs go.
    void Forget(btCollisionObject& object);
    // Every pair of a trigger here and a listed object whose bounds meet, through the dispatcher's
    // near callback with the step's dispatch info.
    void Collide(const btOverlapFilterCallback& filter, const btDispatcherInfo& info);
    // Lets the ray's callback meet every trigger whose bounds the segment crosses.
    void RayTest(const btVector3& from, const btVector3& to,
                 btCollisionWorld::RayResultCallback& result) const;
    size_t size() const { return members_.size(); }

private:
    struct Member {
        ColliderSlot* slot = nullptr;
        // Stands in for the broadphase's own in a pair, and keeps the trigger's bounds as Bullet's
        // proxies do: worked out when it moves, read every step.
        btBroadphaseProxy proxy;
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

    void Meet(Member& m, btBroadphaseProxy& other, const btDispatcherInfo& info);
    void Release(Held& h);

    btCollisionDispatcher& dispatcher_;
    const LayerTable& layers_;
    std::vector<Member> members_;
    // Listed objects of Bullet's world; each keeps its place here + 1 as its third user index.
    std::vector<btCollisionObject*> listed_;
    std::vector<Held> held_;  // sorted
};

}  // namespace ft::physics_detail
