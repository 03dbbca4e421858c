#pragma once
// The plain-Bullet peer of a trigger, written the way a Bullet user would: a ghost object whose
// overlapping objects are diffed by hand after each step into enters and exits.
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <vector>

namespace ft {

class GhostTrigger {
public:
    // What the ghost's overlaps are made of: bounding boxes that overlap, with Bullet's narrow phase
    // still run on those pairs as on any other (a ghost out of the box), or bounding boxes alone, the
    // narrow phase skipped for the ghost's pairs (the least a Bullet trigger can cost).
    enum class Overlaps { WithNarrowPhase, BoundsOnly };

    // A box trigger of half extents at centre, added to world; the world's pair cache learns of ghosts.
    GhostTrigger(btDiscreteDynamicsWorld& world, btVector3 halfExtents, btVector3 centre,
                 Overlaps overlaps = Overlaps::WithNarrowPhase);
    ~GhostTrigger();
    GhostTrigger(const GhostTrigger&) = delete;
    GhostTrigger& operator=(const GhostTrigger&) = delete;

    // Enters and exits since the last call, counted onto the totals.
    void Diff();
    long enters = 0, exits = 0;

private:
    btDiscreteDynamicsWorld& world_;
    btGhostPairCallback ghostPairs_;
    btBoxShape shape_;
    btPairCachingGhostObject ghost_;
    std::vector<const btCollisionObject*> inside_, before_;
};

}  // namespace ft
