#pragma once
// The base of every collider: a shape on an object, solid or a trigger, moving with the object's
// transform (and with the body it belongs to). Fields may change at any time; the physics world
// picks the changes up at its next step.
#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace ft {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct ColliderSlot;
}

enum class ShapeType : uint8_t { Box, Sphere, Capsule, Mesh };

// A collider's shape in its object's local space, before the transform's scale is applied.
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    Vec3 center{0.0f};
    Vec3 size{1.0f};                                 // box
    float radius = 0.5f;                             // sphere, capsule
    float height = 2.0f;                             // capsule, caps included
    int direction = 1;                               // capsule axis: 0 x, 1 y, 2 z
    const std::vector<Vec3>* vertices = nullptr;     // mesh
    const std::vector<uint32_t>* indices = nullptr;  // mesh, three per triangle
    bool convex = false;                             // mesh
    uint64_t meshVersion = 0;                        // mesh, grows with every SetMesh
    bool operator==(const ShapeDesc&) const = default;
};

class Collider : public Component {
public:
    bool isTrigger = false;
    int layer = 0;  // collision layer, 0 to 31; the world's layer table says which layers meet
    // Contact friction is the product of both sides'; a body takes the largest of its colliders'.
    float friction = 0.5f;

    // The shape this collider stands for now.
    virtual ShapeDesc Describe() const = 0;
    // The body this collider moves with (on its object or an ancestor), or nullptr.
    Rigidbody* attachedRigidbody() const;
    // Whether the collider is in the physics world (enabled, active, and a world exists).
    bool isRegistered() const { return slot_ != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class CharacterController;
    PhysicsWorld* world_ = nullptr;
    physics_detail::ColliderSlot* slot_ = nullptr;
};

}  // namespace ft
