#pragma once
// The body every bridge crosser stands in, walking, jumping or navigating: a box with the feet at the
// object's origin, upright for good.
#include "platform/core/math.hpp"

namespace ft {

class BoxCollider;
class GameObject;
class Rigidbody;

inline constexpr Vec3 kJumperBodySize{0.6f, 1.8f, 0.5f};

struct JumperBody {
    Rigidbody* body;
    BoxCollider* box;
};

JumperBody AddJumperBody(GameObject* crosser, float mass, int layer);

}  // namespace ft
