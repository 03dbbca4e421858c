#pragma once
// A capsule along one local axis (direction 0 x, 1 y, 2 z); height includes both caps.
#include "platform/physics/collider.hpp"

namespace ft {

class CapsuleCollider : public Collider {
public:
    Vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ShapeDesc Describe() const override {
        ShapeDesc d;
        d.type = ShapeType::Capsule;
        d.center = center;
        d.radius = radius;
        d.height = height;
        d.direction = direction;
        return d;
    }
};

}  // namespace ft
