#pragma once
// The physics of a World, on Bullet. Each fixed step it takes in what code moved or changed, steps
// the simulation once, writes simulated bodies back to their transforms, then calls the trigger and
// collision callbacks. Changes made in callbacks are safe: the simulation is not running then.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/physics/physics.hpp"

namespace ft {

class Collider;
class Rigidbody;
class CharacterController;

class PhysicsWorld : public WorldSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The physics of the object's World, or nullptr.
    static PhysicsWorld* Of(const Component& component);

    void FixedStep(float dt) override;
    void BeforeSceneUnload() override;
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit);
    // The solid colliders whose bounds met the box [boxMin, boxMax] at the last step, appended to out
    // up to its capacity, so a caller that reserved room allocates nothing. Reads only; returns how
    // many were found, those that did not fit included.
    size_t OverlapBox(Vec3 boxMin, Vec3 boxMax, std::vector<Collider*>& out) const;
    // A press that the interface did not take: the nearest collider on the ray gets OnPointerDown on
    // the behaviours of its object. Returns whether the ray hit a collider.
    bool PressAt(Vec3 rayOrigin, Vec3 rayDirection);
    // Keeps colliders of layers a and b from touching (no contact, no trigger, no callback), or lets
    // them meet again; pairs already touching end at the next step.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // Every layer meets every other again (a new scene starts from there).
    void ResetLayerCollisions();

    // Trigger and collision pairs touching after the last step (diagnostics, tests).
    size_t touchingPairCount() const;
    size_t bodyCount() const;
    size_t colliderCount() const;
    // Collision objects the world steps: one per standalone collider and per body with a solid
    // collider or a simulated one, free bodies aside (diagnostics, tests).
    size_t simulatedObjectCount() const;
    // Simulated bodies kept out of Bullet's world because their layers meet no layer (diagnostics, tests).
    size_t freeBodyCount() const;
    // Moving triggers of secluded layers, whose pairs the world finds outside Bullet's broadphase
    // (diagnostics, tests).
    size_t secludedTriggerCount() const;

    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    Impl& impl() { return *impl_; }
    std::unique_ptr<Impl> impl_;
};

// Where a press goes once the interface had its say: nowhere if the interface took it, else into
// the world. Returns whether anything took the press.
bool RoutePress(bool interfaceTookIt, PhysicsWorld* physics, Vec3 rayOrigin, Vec3 rayDirection);

}  // namespace ft
