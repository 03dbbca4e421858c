#pragma once
// The rope's simulation, apart from any scene: particles moved by Verlet integration, pinned ones held
// where they are put, a few rounds of length constraints per step, obstacles pushed out of.
// Each free particle is also tethered to the pinned particles it hangs from: it may not stray farther
// from one than the rope between them is long, which keeps a long rope from stretching under its weight. Room
// is taken when the rope is laid; stepping and cutting allocate nothing.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/rope/rope_obstacle.hpp"

namespace ft {

struct RopeStepSettings {
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    int iterations = 8;
    float damping = 0.98f;  // of the velocity kept from one step to the next
    float radius = 0.0f;    // of a particle, against obstacles
};

class RopeSolver {
public:
    // count particles (at least 2) evenly from a to b; each segment rests at its laid length × slack.
    void Lay(Vec3 a, Vec3 b, int count, float slack = 1.0f);
    int count() const { return static_cast<int>(pos_.size()); }
    float restLength() const { return rest_; }

    Vec3 position(int i) const { return pos_[static_cast<size_t>(i)]; }
    // A pinned particle stays where MoveTo puts it; a free one follows the simulation.
    void SetPinned(int i, bool pinned);
    bool pinned(int i) const { return pinned_[static_cast<size_t>(i)] != 0; }
    // Puts a particle at p with no speed (a pinned one follows its holder this way).
    void MoveTo(int i, Vec3 p);

    void Step(float dt, const RopeStepSettings& settings, std::span<const RopeObstacle> obstacles = {});

    // Parts the rope between particles i and i+1; false for an index that has no particle after it.
    bool CutAt(int i);
    // Whether particles i and i+1 are still tied together.
    bool linked(int i) const { return linked_[static_cast<size_t>(i)] != 0; }
    // The bounds of every particle, grown by margin.
    void Bounds(float margin, Vec3& lo, Vec3& hi) const;

private:
    void Integrate(float dt, const RopeStepSettings& settings);
    void Relax(int i, int j);
    void Tether();
    void Tether(int from, int to, int dir);
    void Collide(std::span<const RopeObstacle> obstacles, float radius);

    std::vector<Vec3> pos_, prev_;
    std::vector<uint8_t> pinned_, linked_;
    float rest_ = 0;
};

}  // namespace ft
