#pragma once
// A rope between two holders: a particle rope (see RopeSolver) stepped once per physics step, its
// ends pinned to the holders' positions, pushed out of the scene's static solid colliders while its
// collisions are on, cut at a particle index, and drawn as one cylinder per segment (same mesh and
// material, so the renderer draws them as one instanced batch; the rope's own object stays unscaled). Bodies
// it passes through: the hands that hold it belong to them. Stepping and cutting allocate nothing.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/render/material.hpp"
#include "platform/rope/rope_solver.hpp"

namespace ft {

class Collider;
class MeshRenderer;
class Transform;

class Rope : public Behaviour {
public:
    static constexpr int kMaxObstacles = 32;

    Ref<Transform> startPoint;  // holds the first particle; optional
    Ref<Transform> endPoint;    // holds the last particle; optional
    int particleCount = 32;
    float slack = 1.02f;     // rest length over the holders' distance when the rope is made
    float thickness = 1.0f;  // radius of the drawn rope and of each particle against colliders
    int iterations = 8;
    float damping = 0.98f;
    MaterialPtr material;

    void SetCollisions(bool on) { collisions_ = on; }
    bool collisionsEnabled() const { return collisions_; }
    // Parts the rope between particles i and i+1; an index out of range logs and returns false.
    bool CutAt(int i);
    const RopeSolver& solver() const { return solver_; }
    // Obstacles the last step pushed the rope out of (0 with collisions off).
    int obstacleCount() const { return static_cast<int>(obstacles_.size()); }
    // Steps the simulation by dt now, as a physics step does (benchmarks, tests).
    void Simulate(float dt);

protected:
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void FollowHolders();
    void GatherObstacles();
    void PlaceSegments();

    RopeSolver solver_;
    bool collisions_ = false;
    std::vector<Collider*> nearby_;
    std::vector<RopeObstacle> obstacles_;
    std::vector<Ref<MeshRenderer>> segments_;
};

}  // namespace ft
