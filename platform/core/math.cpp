/*
 * Converts between Euler angles and quaternions, and moves rotations and points towards a target.
 * Both conversions rest on the same product, Ry * Rx * Rz, so its order can only be changed in
 * both together.
 */
#include "platform/core/math.hpp"

#include <algorithm>
#include <cmath>

namespace ft {
namespace {

float Wrap360(float degrees) {
    // fmod keeps the sign, so -90 becomes 270 below. A tiny negative such as -0.000001 rounds to
    // 360 once 360 is added, which the last line turns into 0.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}

}  // namespace

Quat EulerToQuat(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

Vec3 QuatToEuler(Quat q) {
    // R = Ry * Rx * Rz; glm stores columns, so m[c][r].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y = 0, z = 0;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or 270 degrees, y and z turn about the same axis and cannot be told
        // apart, so z stays 0 and y takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat Nlerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                               a.z + (b.z - a.z) * t));
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDelta;
}

}  // namespace ft
