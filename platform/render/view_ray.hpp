#pragma once
// A half-line in world space: where a press on the screen points into the scene.
#include "platform/core/math.hpp"

namespace ft {

struct ViewRay {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace ft
