#include "platform/rope/rope_obstacle.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.hpp"
#include "platform/physics/collider.hpp"

namespace ft {
namespace {

bool PushFromPoint(Vec3& p, Vec3 nearest, float reach) {
    const Vec3 away = p - nearest;
    const float d2 = glm::dot(away, away);
    if (d2 >= reach * reach) return false;
    // A particle exactly on the centre has no way out it prefers: up is as good as any.
    const Vec3 normal = d2 > 1e-12f ? away / std::sqrt(d2) : Vec3(0, 1, 0);
    p = nearest + normal * reach;
    return true;
}

float MaxAbs(Vec3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

}  // namespace

bool RopeObstacle::From(const Collider& collider, RopeObstacle& out) {
    const ShapeDesc shape = collider.Describe();
    const Mat4 m = collider.transform()->localToWorldMatrix();
    const Vec3 scale{glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
    out.centre = Vec3(m * Vec4(shape.center, 1));
    switch (shape.type) {
        case ShapeType::Sphere:
            out.kind = Kind::Sphere;
            out.radius = shape.radius * MaxAbs(scale);
            return true;
        case ShapeType::Capsule: {
            out.kind = Kind::Capsule;
            const int axis = std::clamp(shape.direction, 0, 2);
            const Vec3 across = axis == 0 ? Vec3(0, scale.y, scale.z)
                              : axis == 1 ? Vec3(scale.x, 0, scale.z)
                                          : Vec3(scale.x, scale.y, 0);
            out.radius = shape.radius * MaxAbs(across);
            const float inner = std::max(0.0f, shape.height * scale[axis] * 0.5f - out.radius);
            const Vec3 dir = glm::normalize(Vec3(m[axis]));
            out.capsuleEnd = out.centre + dir * inner;
            out.centre -= dir * inner;
            return true;
        }
        case ShapeType::Box:
            out.kind = Kind::Box;
            for (int i = 0; i < 3; ++i) out.axes[i] = Vec3(m[i]) / std::max(scale[i], 1e-12f);
            out.halfSize = glm::abs(shape.size * scale) * 0.5f;
            return true;
        case ShapeType::Mesh:
            return false;
    }
    return false;
}

bool RopeObstacle::PushOut(Vec3& p, float particleRadius) const {
    switch (kind) {
        case Kind::Sphere:
            return PushFromPoint(p, centre, radius + particleRadius);
        case Kind::Capsule: {
            const Vec3 seg = capsuleEnd - centre;
            const float len2 = glm::dot(seg, seg);
            const float t = len2 > 1e-12f ? std::clamp(glm::dot(p - centre, seg) / len2, 0.0f, 1.0f) : 0.0f;
            return PushFromPoint(p, centre + seg * t, radius + particleRadius);
        }
        case Kind::Box:
            break;
    }
    const Vec3 rel = p - centre;
    Vec3 local{glm::dot(rel, axes[0]), glm::dot(rel, axes[1]), glm::dot(rel, axes[2])};
    const Vec3 clamped = glm::clamp(local, -halfSize, halfSize);
    if (clamped != local) {
        const Vec3 nearest = centre + axes[0] * clamped.x + axes[1] * clamped.y + axes[2] * clamped.z;
        return PushFromPoint(p, nearest, particleRadius);
    }
    // Inside: leave by the nearest face.
    int best = 0;
    float bestDepth = halfSize[0] - std::fabs(local[0]);
    for (int i = 1; i < 3; ++i) {
        const float depth = halfSize[i] - std::fabs(local[i]);
        if (depth < bestDepth) {
            bestDepth = depth;
            best = i;
        }
    }
    const float side = local[best] < 0 ? -1.0f : 1.0f;
    p += axes[best] * (side * (bestDepth + particleRadius));
    return true;
}

}  // namespace ft
