/*
 * Pairs triggers kept outside Bullet's broadphase with listed objects of its world. Add and Enter
 * fill the two lists, Moved refreshes a trigger's bounds, and Collide sends pairs with meeting
 * bounds through Meet to the dispatcher's near callback. An algorithm that the callback creates is
 * held in held_, sorted by trigger and then object, and reused until the pair parts or either side
 * leaves. Both lists remove by moving their last entry into the gap, so the indices stored in
 * slots and objects must follow.
 */
#include "platform/physics/secluded_triggers.hpp"

#include <algorithm>

namespace ft::physics_detail {

SecludedTriggers::~SecludedTriggers() {
    // The held algorithms are given back to dispatcher_, so the dispatcher must outlive this
    // object.
    for (Held& h : held_) Release(h);
}

bool SecludedTriggers::Wants(const ColliderSlot& s, const LayerTable& layers) {
    return s.trigger && !s.controller && s.motion == Motion::Kinematic && (s.layers & layers.Secluded());
}

void SecludedTriggers::Add(ColliderSlot& s, int uid) {
    s.secluded = true;
    s.secludedIndex = members_.size();
    Member& m = members_.emplace_back();
    m.slot = &s;
    m.proxy.m_clientObject = s.object.get();
    m.proxy.m_uniqueId = uid;
    // Moved finds the member through secludedIndex, so the index and the member must exist before
    // this call.
    Moved(s);
}

void SecludedTriggers::Moved(const ColliderSlot& s) {
    // Widened by the contact threshold as Bullet widens every object's: a manifold keeps its points
    // that far.
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    btBroadphaseProxy& proxy = members_[s.secludedIndex].proxy;
    s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), proxy.m_aabbMin, proxy.m_aabbMax);
    proxy.m_aabbMin -= threshold;
    proxy.m_aabbMax += threshold;
}

void SecludedTriggers::Remove(ColliderSlot& s) {
    // A null object sorts ahead of this trigger's real pairs, so lower_bound lands on the first of
    // them and the loop walks the rest, which lie side by side.
    const Held first{&s, nullptr, nullptr, false};
    auto at = std::lower_bound(held_.begin(), held_.end(), first);
    auto end = at;
    for (; end != held_.end() && end->trigger == &s; ++end) Release(*end);
    held_.erase(at, end);
    members_[s.secludedIndex] = members_.back();
    // The slot that moved must learn its new index. If s was itself the last member, this writes
    // back the same value and the pop removes it.
    members_[s.secludedIndex].slot->secludedIndex = s.secludedIndex;
    members_.pop_back();
    s.secluded = false;
}

void SecludedTriggers::Enter(btCollisionObject& object) {
    if (!layers_.Meet(static_cast<uint32_t>(object.getUserIndex()), layers_.Secluded())) return;
    listed_.push_back(&object);
    object.setUserIndex3(static_cast<int>(listed_.size()));
}

void SecludedTriggers::Forget(btCollisionObject& object) {
    // Places start at 1, so zero or less means the object was not listed. With A, B, C listed,
    // forgetting A puts C at index 0 with place 1.
    if (const int place = object.getUserIndex3(); place > 0) {
        btCollisionObject* last = listed_.back();
        listed_[static_cast<size_t>(place - 1)] = last;
        last->setUserIndex3(place);
        listed_.pop_back();
        // Reset last: when the object is itself the final entry, the line that renumbers last has
        // just written its place again.
        object.setUserIndex3(0);
    }
    // held_ is sorted by trigger first, so one object's pairs may be scattered and the whole list
    // is searched.
    for (Held& h : held_)
        if (h.other == &object) Release(h);
    std::erase_if(held_, [](const Held& h) { return !h.algorithm; });
}

void SecludedTriggers::Collide(const btOverlapFilterCallback& filter, const btDispatcherInfo& info) {
    for (Member& m : members_) {
        for (btCollisionObject* other : listed_) {
            btBroadphaseProxy& proxy = *other->getBroadphaseHandle();
            if (TestAabbAgainstAabb2(m.proxy.m_aabbMin, m.proxy.m_aabbMax, proxy.m_aabbMin,
                                     proxy.m_aabbMax) &&
                filter.needBroadphaseCollision(&proxy, &m.proxy))
                Meet(m, proxy, info);
        }
    }
    // A held pair not met again has parted, as Bullet's pair cache would drop it.
    for (Held& h : held_)
        if (!h.seen) Release(h);
    std::erase_if(held_, [](const Held& h) { return !h.algorithm; });
    for (Held& h : held_) h.seen = false;
}

void SecludedTriggers::Meet(Member& m, btBroadphaseProxy& other, const btDispatcherInfo& info) {
    const auto* object = static_cast<const btCollisionObject*>(other.m_clientObject);
    const Held key{m.slot, object, nullptr, false};
    const auto at = std::lower_bound(held_.begin(), held_.end(), key);
    const bool held = at != held_.end() && !(key < *at);
    // The world's object first, as Bullet orders a pair by age and the trigger usually came later.
    btBroadphasePair pair;
    pair.m_pProxy0 = &other;
    pair.m_pProxy1 = &m.proxy;
    if (other.m_uniqueId > m.proxy.m_uniqueId) std::swap(pair.m_pProxy0, pair.m_pProxy1);
    // Handing back the held algorithm lets its manifold carry over from the previous step; null
    // leaves the callback to create one if the pair needs it.
    pair.m_algorithm = held ? at->algorithm : nullptr;
    dispatcher_.getNearCallback()(pair, dispatcher_, info);
    if (held) {
        at->seen = true;
        return;
    }
    // Inserting at the lower bound keeps held_ sorted. The pair starts as seen, or the sweep at
    // the end of Collide would release it at once.
    if (pair.m_algorithm) held_.insert(at, {m.slot, object, pair.m_algorithm, true});
}

void SecludedTriggers::Release(Held& h) {
    // As Bullet's pair cache lets go of a pair's algorithm, which gives back its manifold.
    if (!h.algorithm) return;
    // The destructor runs by hand because the dispatcher takes back only the memory. The null left
    // behind marks the entry for erasing and makes a second Release harmless.
    h.algorithm->~btCollisionAlgorithm();
    dispatcher_.freeCollisionAlgorithm(h.algorithm);
    h.algorithm = nullptr;
}

void SecludedTriggers::RayTest(const btVector3& from, const btVector3& to,
                               btCollisionWorld::RayResultCallback& result) const {
    const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
    btVector3 normal;
    for (const Member& m : members_) {
        btCollisionObject* object = m.slot->object.get();
        // btRayAabb takes the farthest fraction to consider and overwrites it with the entry
        // point, so it gets a copy. Bounds entered beyond the closest hit so far are skipped.
        btScalar fraction = result.m_closestHitFraction;
        if (!btRayAabb(from, to, m.proxy.m_aabbMin, m.proxy.m_aabbMax, fraction, normal)) continue;
        btCollisionWorld::rayTestSingle(start, end, object, object->getCollisionShape(),
                                        object->getWorldTransform(), result);
    }
}

}  // namespace ft::physics_detail
