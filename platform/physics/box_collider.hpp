#pragma once
// An axis-aligned box in its object's space; size may change at run time.
#include "platform/physics/collider.hpp"

namespace ft {

class BoxCollider : public Collider {
public:
    Vec3 center{0.0f};
    Vec3 size{1.0f};

    ShapeDesc Describe() const override {
        ShapeDesc d;
        d.type = ShapeType::Box;
        d.center = center;
        d.size = size;
        return d;
    }
};

}  // namespace ft
