#include "redlight/laser_aim.hpp"

#include <cmath>

namespace ft {

namespace {

// The direction from `from` to `to` as Euler angles: pitch (down positive), yaw from +z, no roll.
Vec3 AnglesToward(Vec3 from, Vec3 to) {
    const Vec3 d = to - from;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    return {glm::degrees(std::atan2(-d.y, flat)), glm::degrees(std::atan2(d.x, d.z)), 0};
}

}  // namespace

void LaserAim::Start() {
    for (Transform* beam : transform()->children())
        if (eyeCount_ < eyes_.size()) eyes_[eyeCount_++] = beam->localPosition;
}

// After the head has turned for the frame, so the beams leave the eyes where they are now.
void LaserAim::LateUpdate() {
    if (!target) return;
    const Vec3 aim = target->position() + Vec3(0, targetHeight, 0);
    for (size_t i = 0; i < eyeCount_ && i < transform()->children().size(); ++i) {
        Transform* beam = transform()->GetChild(static_cast<int>(i));
        const Vec3 eye = transform()->TransformPoint(eyes_[i]);
        // The beam's mesh is one unit long, centred: stretched to the distance and set midway.
        beam->SetPosition((eye + aim) * 0.5f);
        beam->SetEulerAngles(AnglesToward(eye, aim));
        beam->localScale = {1, 1, glm::length(aim - eye)};
    }
}

}  // namespace ft
