#pragma once
// A sphere in its object's space; the largest axis of the scale scales its radius.
#include "platform/physics/collider.hpp"

namespace ft {

class SphereCollider : public Collider {
public:
    Vec3 center{0.0f};
    float radius = 0.5f;

    ShapeDesc Describe() const override {
        ShapeDesc d;
        d.type = ShapeType::Sphere;
        d.center = center;
        d.radius = radius;
        return d;
    }
};

}  // namespace ft
