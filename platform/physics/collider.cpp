#include "platform/physics/collider.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics_world_impl.hpp"

namespace ft {

void Collider::OnEnable() {
    world_ = PhysicsWorld::Of(*this);
    if (!world_) {
        Log::Warning("collider on \"" + gameObject()->name +
                     "\": the World has no physics; nothing touches it");
        return;
    }
    world_->impl().AddCollider(*this);
}

void Collider::OnDisable() {
    // The pairs it is in end here, with their exits, before the object goes away.
    if (world_ && slot_) world_->impl().RemoveCollider(*slot_);
    world_ = nullptr;
}

Rigidbody* Collider::attachedRigidbody() const {
    return slot_ && slot_->body ? slot_->body->rb : nullptr;
}

}  // namespace ft
