#include "platform/physics/character_controller.hpp"

#include "platform/core/time.hpp"
#include "platform/physics/physics_world_impl.hpp"

namespace ft {

uint32_t CharacterController::Move(Vec3 motion) {
    // Out of the world (disabled, inactive, no physics) a controller does not move, as a body would not.
    if (!slot_) return kCollidedNone;
    const Vec3 before = transform()->position();
    flags_ = world_->impl().MoveCharacter(*slot_, motion, grounded_);
    grounded_ = (flags_ & kCollidedBelow) != 0;
    const float dt = Time::deltaTime;
    velocity_ = dt > 0 ? (transform()->position() - before) / dt : Vec3(0.0f);
    return flags_;
}

ShapeDesc CharacterController::Describe() const {
    ShapeDesc d;
    d.type = ShapeType::Capsule;
    d.center = center;
    d.radius = radius;
    d.height = height;
    d.direction = 1;
    return d;
}

}  // namespace ft
