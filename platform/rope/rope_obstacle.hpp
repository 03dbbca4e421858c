#pragma once
// A solid collider as the rope sees it: a sphere, a capsule or an oriented box in world space, with
// the one thing the rope asks of it, pushing its particles of some radius out of it.
#include <cstdint>
#include <span>

#include "platform/core/math.hpp"

namespace ft {

class Collider;

struct RopeObstacle {
    enum class Kind { Sphere, Capsule, Box };
    Kind kind = Kind::Sphere;
    Vec3 centre{0.0f};                              // sphere, box; capsule: one end of its inner segment
    Vec3 capsuleEnd{0.0f};                          // capsule: the other end
    Vec3 axes[3]{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box, unit length
    Vec3 halfSize{0.5f};                            // box
    float radius = 0.5f;                            // sphere, capsule

    // The collider's shape where its object stands now; false for shapes the rope passes through (meshes).
    static bool From(const Collider& collider, RopeObstacle& out);
    // Moves every point not held (held[i] != 0) out of the obstacle grown by radius.
    void PushOut(std::span<Vec3> points, std::span<const uint8_t> held, float particleRadius) const;

private:
    void PushOutOfBox(Vec3& p, float particleRadius) const;
};

}  // namespace ft
