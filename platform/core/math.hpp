#pragma once
// Vector, rotation and colour types of the engine; rotations follow the game's convention of
// Euler angles in degrees applied Z, then X, then Y, with +Z forward, +Y up and +X right.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ft {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

inline constexpr Quat kIdentityRotation{1, 0, 0, 0};

// Rotation from Euler angles in degrees (Z, then X, then Y).
Quat EulerToQuat(Vec3 degrees);
// Euler angles in degrees, each in [0, 360), of a rotation (inverse of EulerToQuat).
Vec3 QuatToEuler(Quat q);
// Normalised linear interpolation from a to b, t clamped to [0, 1], along the shorter arc.
Quat Nlerp(Quat a, Quat b, float t);
// Moves current toward target by at most maxDelta, arriving exactly when closer than that.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);

}  // namespace ft
