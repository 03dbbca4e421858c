/*
 * Turns a collider into a world-space sphere, capsule or oriented box, and moves rope particles to
 * the surface of that shape grown by their radius. From takes the snapshot, so PushOut works on
 * plain numbers and never goes back to the collider or its transform. Sphere, capsule and the
 * outside of a box all come down to a push away from one nearest point; a particle whose centre is
 * inside the box has its own rule.
 */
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
    // Compared squared, so a particle out of reach costs no square root.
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
            // The largest axis scale wins, so the shape stays a sphere: radius 0.5 under scale (1,
            // 2, 1) becomes 1.
            out.radius = shape.radius * MaxAbs(scale);
            return true;
        case ShapeType::Capsule: {
            out.kind = Kind::Capsule;
            const int axis = std::clamp(shape.direction, 0, 2);
            // Only the two axes across the capsule widen it; the third stretches its height.
            const Vec3 across = axis == 0   ? Vec3(0, scale.y, scale.z)
                                : axis == 1 ? Vec3(scale.x, 0, scale.z)
                                            : Vec3(scale.x, scale.y, 0);
            out.radius = shape.radius * MaxAbs(across);
            // Half the height less one cap: height 2 and radius 0.5 at scale 1 leave 0.5 each way.
            // A capsule shorter than its caps gets 0 and acts as a sphere.
            const float inner = std::max(0.0f, shape.height * scale[axis] * 0.5f - out.radius);
            const Vec3 dir = glm::normalize(Vec3(m[axis]));
            // Taken before the next line moves centre from the middle to the other end.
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

void RopeObstacle::PushOut(std::span<Vec3> points, std::span<const uint8_t> held,
                           float particleRadius) const {
    // One loop per kind: the step runs this for every particle in every round.
    switch (kind) {
        case Kind::Sphere:
            for (size_t i = 0; i < points.size(); ++i)
                if (!held[i]) PushFromPoint(points[i], centre, radius + particleRadius);
            return;
        case Kind::Capsule: {
            const Vec3 seg = capsuleEnd - centre;
            const float len2 = glm::dot(seg, seg);
            // With no inner length inv is 0, so t stays 0 and particles are pushed from centre.
            const float inv = len2 > 1e-12f ? 1.0f / len2 : 0.0f;
            for (size_t i = 0; i < points.size(); ++i) {
                if (held[i]) continue;
                const float t = std::clamp(glm::dot(points[i] - centre, seg) * inv, 0.0f, 1.0f);
                PushFromPoint(points[i], centre + seg * t, radius + particleRadius);
            }
            return;
        }
        case Kind::Box:
            for (size_t i = 0; i < points.size(); ++i)
                if (!held[i]) PushOutOfBox(points[i], particleRadius);
            return;
    }
}

void RopeObstacle::PushOutOfBox(Vec3& p, float particleRadius) const {
    const Vec3 rel = p - centre;
    const Vec3 local{glm::dot(rel, axes[0]), glm::dot(rel, axes[1]), glm::dot(rel, axes[2])};
    const Vec3 reach = halfSize + Vec3(particleRadius);
    if (std::fabs(local.x) >= reach.x || std::fabs(local.y) >= reach.y || std::fabs(local.z) >= reach.z)
        return;
    const Vec3 clamped = glm::clamp(local, -halfSize, halfSize);
    // Beside the box but within reach of it: pushing from the nearest surface point rounds edges
    // and corners. With halfSize 1 and radius 0.1, local (1.05, 0, 0) moves to 1.1, while (1.08,
    // 1.08, 0) is 0.113 from the edge and stays.
    if (clamped != local) {
        const Vec3 nearest = centre + axes[0] * clamped.x + axes[1] * clamped.y + axes[2] * clamped.z;
        PushFromPoint(p, nearest, particleRadius);
        return;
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
    // Depth 0.3 and radius 0.1 move the particle 0.4, from 0.7 to 1.1 in a half size of 1.
    p += axes[best] * (side * (bestDepth + particleRadius));
}

}  // namespace ft
