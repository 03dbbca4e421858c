#include "glassbridge/camera_follow.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/time.hpp"

namespace ft {

Vec3 CameraFollow::Goal() const {
    Vec3 p = target->position();
    p.x = middleX;
    p.y = std::max(p.y, lowestY);
    return p + offset;
}

void CameraFollow::Snap() {
    if (target) transform()->SetPosition(Goal());
}

void CameraFollow::LateUpdate() {
    if (!target) return;
    // Frame-rate independent easing: the same share of the way per second whatever the frame time.
    const float share = 1.0f - std::exp(-sharpness * Time::deltaTime);
    const Vec3 p = transform()->position();
    transform()->SetPosition(p + (Goal() - p) * share);
}

}  // namespace ft
