#pragma once
// Moves its object over the World's navigation mesh toward a destination, crossing links in an arc.
// While enabled and on the mesh it owns the object's position and its body follows, kinematic;
// disabled, or once the ground under it is switched off, it hands the body back to physics.
// Fields may change at any time and take effect at the next navigation step.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/nav/nav_crowd.hpp"

namespace ft {

class NavWorld;
class Rigidbody;

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second, turning to face where it goes
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;  // height of the object's origin above the mesh
    bool updateRotation = true;
    // Halts where it is, keeping the destination; false walks on toward it.
    bool isStopped = false;

    // Keeps the destination and steers toward it once on the mesh and not stopped; false when it
    // could not be asked for now (off the mesh, or no mesh near the target).
    bool SetDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    Vec3 velocity() const { return velocity_; }
    bool isOnNavMesh() const { return slot_ >= 0; }
    bool isOnOffMeshLink() const { return onLink_; }
    // Along the path to the destination; infinite while its end is out of sight, 0 when arrived.
    float remainingDistance() const { return remaining_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;
    void Place(NavCrowd& crowd);
    void Unplace(NavCrowd& crowd);
    void CheckFooting(NavCrowd& crowd);
    void Sync(NavCrowd& crowd);
    void Follow(NavCrowd& crowd, float dt);
    NavAgentParams Params() const { return {radius, height, speed, acceleration}; }
    void EnterLink(const NavCrowd& crowd, const NavAgentState& state);
    float ArcOffset(Vec3 foot) const;
    void Face(float dt);
    void TakeBody();
    void ReleaseBody();

    NavWorld* world_ = nullptr;
    int slot_ = -1;
    bool lost_ = false;  // fell off: waits for a re-enable before it is placed again
    Vec3 destination_{0.0f};
    bool hasDestination_ = false;
    bool destinationDirty_ = false;
    bool appliedStopped_ = false;
    NavAgentParams applied_;
    Ref<Rigidbody> body_;
    bool bodyWasKinematic_ = false;
    Vec3 velocity_{0.0f};
    Vec3 foot_{0.0f};
    float remaining_ = 0;
    uint32_t linkAhead_ = 0;
    bool onLink_ = false;
    Vec3 linkFrom_{0.0f}, linkTo_{0.0f};
    float linkArc_ = 0;
};

}  // namespace ft
