/*
 * Hooks a ghost object into a Bullet world's pair cache, then finds enters and exits by comparing
 * the ghost's current overlap list with the one kept from the previous Diff.
 */
#include "bench/common/ghost_trigger.hpp"

#include <algorithm>

namespace ft {

namespace {

bool IsGhost(const btBroadphaseProxy* proxy) {
    return btGhostObject::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject)) != nullptr;
}

void SkipGhostPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    if (IsGhost(pair.m_pProxy0) || IsGhost(pair.m_pProxy1)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

GhostTrigger::GhostTrigger(btDiscreteDynamicsWorld& world, btVector3 halfExtents, btVector3 centre,
                           Overlaps overlaps)
    : world_(world), shape_(halfExtents) {
    // The near callback belongs to the dispatcher, so it sees the other bodies' pairs too;
    // SkipGhostPairs hands those to Bullet's default.
    if (overlaps == Overlaps::BoundsOnly)
        static_cast<btCollisionDispatcher*>(world.getDispatcher())->setNearCallback(&SkipGhostPairs);
    // Set before the ghost is added, so that pairs found from then on reach its overlap list.
    world.getBroadphase()->getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs_);
    ghost_.setCollisionShape(&shape_);
    ghost_.setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
    ghost_.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world.addCollisionObject(&ghost_, btBroadphaseProxy::SensorTrigger,
                             btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::SensorTrigger);
}

GhostTrigger::~GhostTrigger() {
    // The ghost leaves first, while the callback is still there to clear its pairs.
    world_.removeCollisionObject(&ghost_);
    world_.getBroadphase()->getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
}

void GhostTrigger::Diff() {
    inside_.clear();
    for (int i = 0; i < ghost_.getNumOverlappingObjects(); ++i)
        inside_.push_back(ghost_.getOverlappingObject(i));
    std::sort(inside_.begin(), inside_.end());
    // Entered: inside now and not before; left: before and not now.
    size_t a = 0, b = 0;
    // Walks two sorted lists in step: with A < B < C, inside {A, C} and before {A, B}, A is passed
    // over, B is an exit and C an enter.
    while (a < inside_.size() || b < before_.size()) {
        if (b == before_.size() || (a < inside_.size() && inside_[a] < before_[b])) {
            ++enters, ++a;
        } else if (a == inside_.size() || before_[b] < inside_[a]) {
            ++exits, ++b;
        } else {
            ++a, ++b;
        }
    }
    inside_.swap(before_);
}

}  // namespace ft
