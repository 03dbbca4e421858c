#pragma once
// Bullet's dispatcher, but trigger pairs of a box and a capsule or sphere skip the narrow phase: a
// trigger only asks whether the two overlap, which their geometry answers exactly, while a runner
// deep inside a zone is the narrow phase's dearest case. The pairs found overlapping in a step are
// listed; every other pair gets Bullet's contact manifold as usual.
#include <btBulletCollisionCommon.h>

#include <utility>
#include <vector>

namespace ft::physics_detail {

class TriggerDispatcher : public btCollisionDispatcher {
public:
    explicit TriggerDispatcher(btCollisionConfiguration* config);

    // Trigger pairs answered by geometry that overlapped in the last step, in the pair cache's order.
    const std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>>& overlaps() const {
        return overlaps_;
    }
    // Forgets the last step's overlaps; call before each step.
    void BeginStep() { overlaps_.clear(); }

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> overlaps_;
};

}  // namespace ft::physics_detail
